#include "model/CommentFile.h"

#include "platform/CodePage1252.h"
#include "platform/WholeFile.h"

#include <QFile>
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
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

} // namespace

bool ReadKommentarPfad(const QString& path, QStringList& lines)
{
    lines.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size > KommentarMaxBytes)
        return false;
    const QByteArray bytes = file.readAll();
    if (bytes.size() != size || file.error() != QFileDevice::NoError)
        return false;
    lines = splitLines(CodePage1252::toUnicode(bytes));
    return true;
}

bool StoreKommentarPfad(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes.append(CodePage1252::fromUnicode(line));
        bytes.append("\r\n", 2);
    }
    return WholeFile::commit(file, bytes);
}
