#pragma once
// The string table: every user-visible text is loaded by its number.

#include <QHash>
#include <QString>

namespace Texts {

using Table = QHash<int, QString>;

// The text of a number; the empty text when the table has no entry.
QString get(int id);

// Parses "number<TAB>text" lines; "\r", "\n" and "\\" in a text are escapes. Lines that do
// not start with a number are skipped. Texts keep their blanks byte for byte.
Table parse(const QByteArray& utf8);

// The built-in German table, parsed once.
const Table& builtIn();

// Replaces the table in use (a language file, or a test's own table) and returns the one
// that was in use; an empty argument goes back to the built-in table.
Table replace(Table table);

} // namespace Texts

// The name the rest of the program loads texts with.
inline QString LoadStr(int id) { return Texts::get(id); }

// Marks a text number kept in a table for later loading, so the check that every number
// the program uses has an entry finds it too.
constexpr int TextId(int id) { return id; }
