#pragma once
// The placeholders of setup-data texts: built-in variables, user variables, environment
// values, the bracket functions, line breaks, language picks and component states.

#include <QString>

namespace setup {

struct SetupState;

QString ExpandText(const SetupState& state, const QString& text);
// Built-in variable 1 to 85; any other number gives empty text.
QString BuiltinValue(const SetupState& state, int number);
// The name of built-in variable 1 to 85 with its angle brackets; empty for 44 and others.
QString BuiltinName(int number);
QString PickLanguageText(const SetupState& state, const QString& text);
QString FormatAndExpand(const SetupState& state, const QString& format, const QString& argument);
QString FlagText(bool flag);

// How deep a value may refer to other values before the rest stays unexpanded: a value
// that names itself would otherwise expand without end.
inline constexpr int kExpandNestingLimit = 8;
// How long any text may grow while it expands: beyond it the text is left unexpanded and the
// log says why.
inline constexpr qint64 kExpandedLengthLimit = qint64(1) << 20;
// The work of one expansion, in characters searched or moved, and the characters it keeps for
// reuse: past either bound the text is left unexpanded and the log says why. The work bound
// lets a text of the full length be gone over some hundred times, a few seconds at most; the
// kept texts stay within a few MB.
inline constexpr qint64 kExpandWorkLimit = qint64(256) << 20;
inline constexpr qint64 kExpandKeptLimit = qint64(2) << 20;

} // namespace setup
