#pragma once
// Licence texts often come as RTF, which the text views of this toolkit do not read: this
// reader keeps the words and the paragraph breaks and drops the formatting.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace setup {

bool LooksLikeRtf(const QByteArray& bytes);
// The paragraphs of an RTF document; 8-bit characters are taken as code page 1252.
QStringList RtfParagraphs(const QByteArray& rtf);

} // namespace setup
