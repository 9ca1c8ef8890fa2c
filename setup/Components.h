#pragma once
// The package's optional parts: the [Components] list, their conditions and sizes, and the
// files an unselected component leaves out of the installation.

#include <QString>

namespace setup {

struct SetupState;

// Field 1 to 5 of entry i, trimmed; a field counts only when a further "*?" follows it, the
// last one runs to the end. Empty when the entry or the field is missing.
QString ComponentField(const SetupState& state, int index, int field);
bool EvalComponentCondition(const SetupState& state, const QString& condition);
qint64 ComponentSize(const SetupState& state, int index);
// The size of the ticked components; also the run's total size from now on.
qint64 ComputeComponentsSize(SetupState& state);
// Sets the skip flags and the skipped-file list from the components that are not ticked.
void CollectSkippedComponentFiles(SetupState& state);
// Whether a raw path belongs to a file left out for an unselected component.
bool NamesSkippedFile(const SetupState& state, const QString& rawPath);

} // namespace setup
