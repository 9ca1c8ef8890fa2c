// Feeds bytes to the package trailer search from memory, as the end of a setup package: the
// trailer it finds must lie inside the bytes, its archive before it.
//
// Run: trailer_fuzz -max_total_time=600 -timeout=5 corpus/trailer

#include "Package.h"

#include <QBuffer>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QByteArray bytes;
    bytes.setRawData(reinterpret_cast<const char*>(data), uint(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    for (qint64 lowest : {qint64(0), qint64(size / 2)}) {
        const setup::PackageTrailer trailer = setup::FindPackageTrailer(buffer, lowest);
        if (trailer.found && (qint64(trailer.position) + 14 > qint64(size) || trailer.size > trailer.position))
            std::abort();
    }
    return 0;
}
