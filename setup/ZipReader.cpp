#include "ZipReader.h"

#include "platform/CodePage.h"

#include <zlib.h>

namespace setup {

namespace {

constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kZip64LocatorSignature = 0x07064b50;
constexpr qint64 kEndSize = 22;
constexpr qint64 kMaxComment = 0xFFFF;
// Deflate cannot expand one byte into more than 1032 (a run of 258-byte matches at one bit
// each); the constant allows for the stream's few bytes of framing.
constexpr qint64 kMaxDeflateRatio = 1032;
constexpr qint64 kDeflateSlack = 1032;
// The output grows in steps, so a damaged stream is noticed before its declared size is
// ever allocated.
constexpr qint64 kInflateStep = qint64(1) << 20;

quint16 le16(const QByteArray& b, qsizetype at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

quint32 le32(const QByteArray& b, qsizetype at)
{
    return quint32(le16(b, at)) | quint32(le16(b, at + 2)) << 16;
}

} // namespace

quint32 Crc32Of(const QByteArray& data)
{
    return quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
}

QDateTime ZipEntry::modified() const
{
    const QDate date(1980 + (dosDate >> 9), (dosDate >> 5) & 0x0F, dosDate & 0x1F);
    const QTime time(dosTime >> 11, (dosTime >> 5) & 0x3F, (dosTime & 0x1F) * 2);
    return QDateTime(date, time, Qt::LocalTime);
}

bool ZipReader::isSafeName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(u':') || name.contains(QChar(0)))
        return false;
    const QStringList parts = QString(name).replace(u'\\', u'/').split(u'/');
    for (const QString& part : parts)
        if (part == QLatin1String(".."))
            return false;
    return true;
}

bool ZipReader::fail(const QString& message)
{
    m_error = message;
    return false;
}

bool ZipReader::readAt(qint64 position, qint64 count, QByteArray* out)
{
    if (position < 0 || count < 0 || position + count > m_length)
        return false;
    if (!m_file.seek(m_offset + position))
        return false;
    *out = m_file.read(count);
    return out->size() == count;
}

bool ZipReader::open(const QString& hostPath, qint64 offset, qint64 length)
{
    m_entries.clear();
    m_error.clear();
    m_file.close();
    m_file.setFileName(hostPath);
    if (!m_file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open the archive"));
    const qint64 fileSize = m_file.size();
    if (offset < 0 || offset > fileSize)
        return fail(QStringLiteral("the archive lies outside the file"));
    m_offset = offset;
    m_length = length < 0 ? fileSize - offset : std::min(length, fileSize - offset);

    // The end record sits in the last 22 bytes plus at most a 64 KiB comment.
    const qint64 tailSize = std::min(m_length, kEndSize + kMaxComment);
    QByteArray tail;
    if (tailSize < kEndSize || !readAt(m_length - tailSize, tailSize, &tail))
        return fail(QStringLiteral("no end record"));
    qsizetype end = -1;
    for (qsizetype at = tail.size() - kEndSize; at >= 0; --at) {
        if (le32(tail, at) == kEndSignature && at + kEndSize + le16(tail, at + 20) == tail.size()) {
            end = at;
            break;
        }
    }
    if (end < 0)
        return fail(QStringLiteral("no end record"));
    if (end >= 20 && le32(tail, end - 20) == kZip64LocatorSignature)
        return fail(QStringLiteral("ZIP64 archives are not supported"));
    const quint16 disk = le16(tail, end + 4);
    const quint16 count = le16(tail, end + 10);
    const quint32 centralSize = le32(tail, end + 12);
    const quint32 centralOffset = le32(tail, end + 16);
    if (count == 0xFFFF || centralSize == 0xFFFFFFFF || centralOffset == 0xFFFFFFFF)
        return fail(QStringLiteral("ZIP64 archives are not supported"));
    if (disk != 0 || le16(tail, end + 8) != count)
        return fail(QStringLiteral("split archives are not supported"));

    QByteArray central;
    if (!readAt(centralOffset, centralSize, &central))
        return fail(QStringLiteral("the central directory lies outside the archive"));
    qsizetype at = 0;
    for (int i = 0; i < count; ++i) {
        if (at + 46 > central.size() || le32(central, at) != kCentralSignature)
            return fail(QStringLiteral("damaged central directory"));
        ZipEntry e;
        e.versionMadeBy = le16(central, at + 4);
        e.flags = le16(central, at + 8);
        e.method = le16(central, at + 10);
        e.dosTime = le16(central, at + 12);
        e.dosDate = le16(central, at + 14);
        e.crc32 = le32(central, at + 16);
        e.compressedSize = le32(central, at + 20);
        e.size = le32(central, at + 24);
        const quint16 nameLength = le16(central, at + 28);
        const quint16 extraLength = le16(central, at + 30);
        const quint16 commentLength = le16(central, at + 32);
        e.externalAttributes = le32(central, at + 38);
        e.localHeaderOffset = le32(central, at + 42);
        if (at + 46 + nameLength + extraLength + commentLength > central.size())
            return fail(QStringLiteral("damaged central directory"));
        const QByteArray rawName = central.mid(at + 46, nameLength);
        // Bit 11 marks UTF-8 names. Without it the format means code page 437, but the archivers
        // of Unix systems write the system's UTF-8 unflagged: bytes that are valid UTF-8 are read
        // as such (a name in code page 437 with letters beyond ASCII is almost never valid UTF-8).
        e.name = (e.flags & 0x0800) || isValidUtf8(rawName) ? QString::fromUtf8(rawName) : fromCp437(rawName);
        at += 46 + nameLength + extraLength + commentLength;
        if (e.flags & 0x0001)
            return fail(QStringLiteral("encrypted entry: ") + e.name);
        if (e.size == 0xFFFFFFFF || e.compressedSize == 0xFFFFFFFF || e.localHeaderOffset == 0xFFFFFFFF)
            return fail(QStringLiteral("ZIP64 archives are not supported"));
        if (!isSafeName(e.name))
            return fail(QStringLiteral("unsafe entry name: ") + e.name);
        if (e.method != 0 && e.method != 8)
            return fail(QStringLiteral("unsupported compression: ") + e.name);
        m_entries.push_back(e);
    }
    return true;
}

bool ZipReader::read(const ZipEntry& entry, QByteArray* data)
{
    data->clear();
    QByteArray local;
    if (!readAt(entry.localHeaderOffset, 30, &local) || le32(local, 0) != kLocalSignature)
        return fail(QStringLiteral("damaged local header: ") + entry.name);
    const qint64 dataStart = qint64(entry.localHeaderOffset) + 30 + le16(local, 26) + le16(local, 28);
    const qint64 declared = entry.size;
    const qint64 packedSize = entry.compressedSize;
    if (entry.method == 0 ? declared != packedSize : declared > packedSize * kMaxDeflateRatio + kDeflateSlack)
        return fail(QStringLiteral("damaged entry, its size does not fit its data: ") + entry.name);
    QByteArray packed;
    if (!readAt(dataStart, packedSize, &packed))
        return fail(QStringLiteral("entry runs past the archive: ") + entry.name);

    QByteArray out;
    if (entry.method == 0) {
        out = packed;
    } else {
        z_stream zs{};
        if (inflateInit2(&zs, -MAX_WBITS) != Z_OK)
            return fail(QStringLiteral("cannot inflate: ") + entry.name);
        zs.next_in = reinterpret_cast<Bytef*>(packed.data());
        zs.avail_in = uInt(packed.size());
        qint64 produced = 0;
        int rc = Z_OK;
        for (;;) {
            // One byte more than declared is room enough to see a stream that runs longer.
            const qint64 room = std::min(std::max(kInflateStep, produced), declared - produced + 1);
            out.resize(qsizetype(produced + room));
            zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
            zs.avail_out = uInt(room);
            rc = inflate(&zs, Z_NO_FLUSH);
            produced += room - qint64(zs.avail_out);
            if (rc != Z_OK || produced > declared)
                break;
        }
        inflateEnd(&zs);
        out.resize(qsizetype(std::min(produced, declared)));
        if (rc != Z_STREAM_END || produced != declared)
            return fail(QStringLiteral("damaged compressed data: ") + entry.name);
    }
    if (quint32(out.size()) != entry.size || Crc32Of(out) != entry.crc32)
        return fail(QStringLiteral("CRC error: ") + entry.name);
    *data = out;
    return true;
}

void ZipReader::close()
{
    m_file.close();
    m_entries.clear();
}

} // namespace setup
