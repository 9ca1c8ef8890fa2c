#pragma once
// The check value a file of this program carries over its own content, so that a reader
// tells a file written whole from one cut, changed or joined to another. It proves that
// the bytes are those the writer produced, not who wrote them: the computation is no secret.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Pruefwert {

// Sixteen upper-case hexadecimal digits.
QString ueberBytes(const QByteArray& bytes);
// Over the lines as a file holds them: each followed by CR LF.
QString ueberZeilen(const QStringList& lines, qsizetype count);
// Whether text has the form ueberBytes gives.
bool istPruefwert(QStringView text);

} // namespace Pruefwert
