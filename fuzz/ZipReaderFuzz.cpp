// Feeds bytes to the setup program's ZIP reader as an archive file, the whole file or, as the
// setup reads the archive it carries, a range that starts a few bytes in; every entry the
// directory lists is read, in memory and streamed into a file as the installation writes
// it. An archive opens or is refused; an entry reads whole, of the size its directory gives,
// or is refused with a reason of the archive's.
//
// Run: zip_fuzz -max_total_time=600 -timeout=5 -rss_limit_mb=2048 corpus/zip

#include "FuzzTemp.h"
#include "ZipReader.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir(kvfuzz::tempRoot());
    static const QString path = dir.filePath(QStringLiteral("a.zip"));
    static const QString outPath = dir.filePath(QStringLiteral("entry"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    // A first byte below 4 says how many bytes lie before the archive.
    const qint64 offset = size > 0 && data[0] < 4 ? data[0] : 0;
    static setup::ZipReader zip;
    if (!zip.open(path, offset)) {
        if (zip.error().isEmpty() || zip.fault() == setup::ZipFault::None)
            std::abort();
        return 0;
    }
    QSet<QString> names;
    QByteArray bytes;
    for (const setup::ZipEntry& e : zip.entries()) {
        if (!setup::ZipReader::isSafeName(e.name))
            std::abort();
        // No name stands twice in an archive that opened.
        QString placed = e.name;
        while (placed.startsWith(QLatin1String("./")))
            placed.remove(0, 2);
        while (placed.endsWith(u'/'))
            placed.chop(1);
        if (names.contains(placed))
            std::abort();
        names.insert(placed);
        e.modified();
        if (zip.read(e, &bytes) && quint64(bytes.size()) != e.size)
            std::abort();
        QFile out(outPath);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        const bool streamed = zip.extract(e, out);
        out.close();
        if (streamed ? quint64(QFile(outPath).size()) != e.size : !zip.archiveAtFault())
            std::abort();
    }
    zip.close();
    return 0;
}
