// Feeds bytes to the setup program's ZIP reader as an archive file, the whole file or, as the
// setup reads the archive it carries, a range that starts a few bytes in; every entry the
// directory lists is read. An archive opens or is refused; an entry reads whole, of the size
// its directory gives, or is reported damaged.
//
// Run: zip_fuzz -max_total_time=600 -timeout=5 -rss_limit_mb=2048 corpus/zip

#include "FuzzTemp.h"
#include "ZipReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir(kvfuzz::tempRoot());
    static const QString path = dir.filePath(QStringLiteral("a.zip"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    // A first byte below 4 says how many bytes lie before the archive.
    const qint64 offset = size > 0 && data[0] < 4 ? data[0] : 0;
    static setup::ZipReader zip;
    if (!zip.open(path, offset))
        return 0;
    QByteArray bytes;
    for (const setup::ZipEntry& e : zip.entries()) {
        if (!setup::ZipReader::isSafeName(e.name))
            std::abort();
        e.modified();
        if (zip.read(e, &bytes) && quint32(bytes.size()) != e.size)
            std::abort();
    }
    zip.close();
    return 0;
}
