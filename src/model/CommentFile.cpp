/*
 * Turns comment text into lines and back. Reading from a path and from memory share the same
 * decoding and splitting, and storing builds the complete bytes before they go to the file.
 */
#include "model/CommentFile.h"

#include "platform/CodePage1252.h"
#include "platform/WholeFile.h"

#include <QSaveFile>

namespace {

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF is one line end; without this skip the LF would add an empty line.
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // Only a last line without a line end is still left here.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

} // namespace

bool ReadKommentarPfad(const QString& path, QStringList& lines)
{
    lines.clear();
    QByteArray bytes;
    if (!WholeFile::read(path, KommentarMaxBytes, bytes))
        return false;
    return ReadKommentarBytes(bytes, lines);
}

bool ReadKommentarBytes(const QByteArray& bytes, QStringList& lines)
{
    lines.clear();
    if (bytes.size() > KommentarMaxBytes)
        return false;
    lines = splitLines(CodePage1252::toUnicode(bytes));
    return true;
}

QByteArray KommentarBytes(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes.append(CodePage1252::fromUnicode(line));
        // An empty last line survives a round trip: "a" and "" become a CR LF CR LF, which splits
        // back into both.
        bytes.append("\r\n", 2);
    }
    return bytes;
}

bool StoreKommentarPfad(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return WholeFile::commit(file, KommentarBytes(lines));
}
