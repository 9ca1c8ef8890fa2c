#pragma once
// The [Shortcuts], [Extensions] and [Others] steps of the installation: link files, file
// associations with their backup, and the registrations this system can or cannot make.

#include <QString>

namespace setup {

struct SetupState;

void ApplyShortcutEntry(SetupState& state, const QString& entry);
void ApplyAssociationEntry(SetupState& state, const QString& entry);
void ApplyOthersEntry(SetupState& state, const QString& entry);

} // namespace setup
