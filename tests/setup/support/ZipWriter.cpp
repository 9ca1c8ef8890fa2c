/*
 * Builds a ZIP archive in memory, in one pass over the entries. Each entry's local header and data
 * go to the archive while its directory record goes to a second buffer, which is appended at the
 * end and followed by the end record. Both headers take their values from the same variables, so a
 * deliberately wrong CRC or size appears alike in both.
 */
#include "ZipWriter.h"

#include <zlib.h>

namespace setuptest {

namespace {

// Low byte first, as ZIP requires: 0x1234 is written as 34 12.
void put16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xFF)).append(char(v >> 8));
}

void put32(QByteArray& b, quint32 v)
{
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}

QByteArray rawDeflate(const QByteArray& data)
{
    z_stream zs{};
    // Negative window bits give a bare deflate stream without zlib's header and checksum, which is
    // what ZIP entries hold.
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // Room for the worst case, so that the single deflate call can finish.
    QByteArray out(qsizetype(deflateBound(&zs, uLong(data.size()))), '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

} // namespace

QByteArray WriteZip(const std::vector<ZipInput>& entries)
{
    QByteArray archive;
    QByteArray central;
    for (const ZipInput& e : entries) {
        const QByteArray name = e.rawName.isEmpty() ? e.name.toUtf8() : e.rawName;
        const bool deflated = e.deflate && e.method < 0;
        const QByteArray packed = deflated ? rawDeflate(e.data) : e.data;
        const quint32 crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(e.data.constData()), uInt(e.data.size()))) ^ e.crcXor;
        // Taken before the local header is appended, since the directory must point at its start.
        const quint32 offset = quint32(archive.size());
        // With method 12 the header says 12 and the data stays as given, even if deflate is set;
        // with -1 it is 8 or 0.
        const quint16 method = e.method >= 0 ? quint16(e.method) : deflated ? 8 : 0;
        // Ten bytes with a sizeChange of 5 are declared as 15; the packed size stays true.
        const quint32 size = quint32(e.data.size() + e.sizeChange);

        put32(archive, 0x04034b50);
        put16(archive, 20);
        put16(archive, e.flags);
        put16(archive, method);
        put16(archive, e.dosTime);
        put16(archive, e.dosDate);
        put32(archive, crc);
        put32(archive, quint32(packed.size()));
        put32(archive, size);
        put16(archive, quint16(name.size()));
        put16(archive, 0);
        archive += name;
        archive += packed;

        put32(central, 0x02014b50);
        put16(central, e.versionMadeBy);
        put16(central, 20);
        put16(central, e.flags);
        put16(central, method);
        put16(central, e.dosTime);
        put16(central, e.dosDate);
        put32(central, crc);
        put32(central, quint32(packed.size()));
        put32(central, size);
        put16(central, quint16(name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, e.attributes);
        put32(central, offset);
        central += name;
    }
    // Must be read before the directory is appended, or it would point behind it.
    const quint32 centralOffset = quint32(archive.size());
    archive += central;
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    put16(archive, quint16(entries.size()));
    put16(archive, quint16(entries.size()));
    put32(archive, quint32(central.size()));
    put32(archive, centralOffset);
    put16(archive, 0);
    return archive;
}

} // namespace setuptest
