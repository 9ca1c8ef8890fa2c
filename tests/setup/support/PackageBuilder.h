#pragma once
// What the package-building tool does to the setup data, done independently of the setup
// program so that a test catches a reader that drifts from the writer.

#include <QString>
#include <QStringList>

namespace setuptest {

// The tool's scrambling of one sensitive field.
QString ScrambleField(const QString& text);
// Fields joined by "*?", each scrambled when asked.
QString FieldEntry(const QStringList& fields, bool scrambled);

} // namespace setuptest
