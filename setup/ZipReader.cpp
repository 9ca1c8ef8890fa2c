/*
 * Reads a ZIP archive that lies in a byte range of a file, by handing libzip a callback source
 * that shows just that range. ZipReader::open sets up the range, lets findMend prepare a repair of
 * the end record, and has checkEntries judge the whole directory before an entry can be unpacked.
 * The method pump then streams one entry block by block into a sink; extract and read differ only
 * in the sink they pass. Refusals go through fail, which leaves a fault and a message for the
 * caller. Entries carry libzip's index, so they are meaningful only for the archive they were
 * listed from.
 */
#include "ZipReader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QIODevice>

#include <zip.h>

#include <algorithm>
#include <cstring>

namespace setup {

namespace {

// Deflate cannot expand one byte into more than 1032 (a run of 258-byte matches at one bit
// each); the constant allows for the stream's few bytes of framing. Other methods are held
// to the same bound: an entry out of proportion to its data is damaged.
constexpr quint64 kMaxDeflateRatio = 1032;
constexpr quint64 kDeflateSlack = 1032;
// One block of 64 KiB is the unit in which pump unpacks and hands on data.
constexpr qint64 kReadBlock = qint64(1) << 16;

// Serves error messages only; a number without a name here is shown as it is, so the message still
// tells the method.
QString methodName(qint32 method)
{
    switch (method) {
    case ZIP_CM_STORE: return QStringLiteral("stored");
    case 1: return QStringLiteral("shrunk");
    case 6: return QStringLiteral("imploded");
    case ZIP_CM_DEFLATE: return QStringLiteral("deflate");
    case ZIP_CM_DEFLATE64: return QStringLiteral("deflate64");
    case ZIP_CM_BZIP2: return QStringLiteral("bzip2");
    case ZIP_CM_LZMA: return QStringLiteral("LZMA");
    case 93: return QStringLiteral("Zstandard");
    case ZIP_CM_XZ: return QStringLiteral("xz");
    case 97: return QStringLiteral("WavPack");
    case 98: return QStringLiteral("PPMd");
    default: return QStringLiteral("method ") + QString::number(method);
    }
}

QString encryptionName(quint16 method)
{
    switch (method) {
    case ZIP_EM_TRAD_PKWARE: return QStringLiteral("traditional PKWARE encryption");
    case ZIP_EM_AES_128: return QStringLiteral("AES-128");
    case ZIP_EM_AES_192: return QStringLiteral("AES-192");
    case ZIP_EM_AES_256: return QStringLiteral("AES-256");
    default: return QStringLiteral("an unknown encryption");
    }
}

// Opens the file anew, because the failed open that leads here has already freed the range and its
// file handle.
bool startsWithLocalHeader(const QString& hostPath, qint64 offset)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return false;
    return file.read(4) == QByteArray("PK\x03\x04", 4);
}

// The casts to quint8 come before widening, since a signed char of 0xFF would otherwise spread
// ones over the upper bytes. The caller must make sure that four bytes exist from the given
// position.
quint32 le32(const QByteArray& b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 | quint32(quint8(b[at + 3])) << 24;
}

// The byte range of the file that holds the archive, as libzip reads it. Info-ZIP, writing
// ZIP64 into a pipe, sets the end record's directory offset to 0xFFFFFFFF ("see the ZIP64
// record") but writes no ZIP64 record: the directory then lies right before the end record,
// and the range reads as if the offset had been written there.
struct RangeSource {
    QFile file;
    qint64 start = 0;
    qint64 length = 0;
    // Counted from the start of the range, not of the file, as libzip's seek and tell expect.
    qint64 position = 0;
    qint64 mendAt = -1; // where the mended offset stands in the range
    QByteArray mend{};
    // Holds the last failure of a callback until libzip fetches it with ZIP_SOURCE_ERROR.
    zip_error_t error{};

    // Finds the end record in the last 22 bytes plus at most a 64 KiB comment, and the mend
    // it needs, if any.
    void findMend()
    {
        constexpr qint64 kEndSize = 22;
        const qint64 tailSize = std::min<qint64>(length, kEndSize + 0xFFFF);
        // Leaving without a mend is no failure: the range is then read as it stands, and libzip
        // judges it.
        if (tailSize < kEndSize || !file.seek(start + length - tailSize))
            return;
        const QByteArray tail = file.read(tailSize);
        if (tail.size() != tailSize)
            return;
        // Walks backwards and takes a signature only if the comment length stored behind it ends
        // exactly at the end of the range. Signature bytes that merely occur in data or in a
        // comment are thus passed over unless that length fits too.
        for (qsizetype at = tail.size() - kEndSize; at >= 0; --at) {
            if (le32(tail, at) != 0x06054b50 || at + kEndSize + (quint8(tail[at + 20]) | quint8(tail[at + 21]) << 8) != tail.size())
                continue;
            // Turns the place in the tail into a place in the range: with a length of 100000 the
            // tail has 65557 bytes, and a record at 65535 in it stands at 99978.
            const qint64 end = length - tailSize + at;
            // A ZIP64 locator takes the 20 bytes right before the end record. Where it exists, the
            // marker offset is genuine and must stay as it is.
            const bool hasLocator = at >= 20 && le32(tail, at - 20) == 0x07064b50;
            if (le32(tail, at + 16) != 0xFFFFFFFFu || hasLocator)
                return;
            // The directory's size is in the record, so its start follows: an end record at 1000
            // and a size of 200 give 800. The result must stay below the marker value 0xFFFFFFFF
            // and must point at a directory header, or nothing is mended.
            const qint64 directory = end - qint64(le32(tail, at + 12));
            if (directory < 0 || directory > 0xFFFFFFFEll || !file.seek(start + directory) || file.read(4) != QByteArray("PK\x01\x02", 4))
                return;
            mendAt = end + 16;
            mend = QByteArray(4, '\0');
            // Little-endian, as the field is stored: 800, which is 0x320, becomes the bytes 20 03
            // 00 00.
            for (int i = 0; i < 4; ++i)
                mend[i] = char((quint64(directory) >> (8 * i)) & 0xFF);
            return;
        }
    }

    // Gives 0 at the end of the range even if the file goes on behind it. The request is clipped
    // to the range first, so a short read of the file is an error and not an end.
    zip_int64_t read(char* out, zip_uint64_t wanted)
    {
        const qint64 n = std::min<qint64>(qint64(wanted), length - position);
        if (n <= 0)
            return 0;
        if (!file.seek(start + position) || file.read(out, n) != n) {
            zip_error_set(&error, ZIP_ER_READ, EIO);
            return -1;
        }
        // A read may cover the mended field wholly, partly or not at all, so only the overlap is
        // replaced. With mendAt at 1016, a read from 1018 puts mend[2] and mend[3] into out[0] and
        // out[1]. The file on disk is not changed.
        for (qint64 i = std::max(mendAt, position); mendAt >= 0 && i < std::min(mendAt + 4, position + n); ++i)
            out[i - position] = mend[i - mendAt];
        position += n;
        return n;
    }
};

// The function libzip calls for each operation on the source; userdata is the RangeSource. A
// result of -1 makes libzip ask for the error kept there.
zip_int64_t rangeCallback(void* userdata, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto* source = static_cast<RangeSource*>(userdata);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source->position = 0;
        return 0;
    case ZIP_SOURCE_READ:
        return source->read(static_cast<char*>(data), length);
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = zip_uint64_t(source->length);
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    // The single place where a range handed over to libzip is deleted; the object must not be
    // touched after this command.
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    // libzip's helper resolves the seek origin and refuses a target outside 0 to length, recording
    // the error itself.
    case ZIP_SOURCE_SEEK: {
        const zip_int64_t to = zip_source_seek_compute_offset(zip_uint64_t(source->position), zip_uint64_t(source->length), data, length,
                                                              &source->error);
        if (to < 0)
            return -1;
        source->position = to;
        return 0;
    }
    case ZIP_SOURCE_TELL:
        return source->position;
    // Seek and tell must be among these, because libzip opens an archive only from a seekable
    // source. No write command is offered, which matches the read-only open.
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
                                              ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

ZipReader::~ZipReader()
{
    close();
}

// Backslashes are replaced before cleanPath, which would otherwise take them for ordinary
// characters on Linux: "A\.\B\" becomes "A/./B/", then "A/B", then "a/b".
QString ZipReader::placedName(QString name)
{
    return QDir::cleanPath(name.replace(u'\\', u'/')).toCaseFolded();
}

// Refuses ".." only as a whole path part: "a..b" passes, while "a/../b" is refused although it
// would stay inside the folder. A colon is refused anywhere in the name, not just after a drive
// letter.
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

// Returns false so that callers can record the reason and leave in one statement.
bool ZipReader::fail(ZipFault fault, const QString& message)
{
    m_fault = fault;
    m_error = message;
    return false;
}

bool ZipReader::open(const QString& hostPath, qint64 offset, qint64 length)
{
    close();
    m_error.clear();
    m_fault = ZipFault::None;
    auto* range = new RangeSource;
    zip_error_init(&range->error);
    range->file.setFileName(hostPath);
    if (!range->file.open(QIODevice::ReadOnly)) {
        const QString why = range->file.errorString();
        delete range;
        return fail(ZipFault::CannotOpen, QStringLiteral("cannot open the archive: ") + why);
    }
    const qint64 fileSize = range->file.size();
    // Clips the range to the file before testing for emptiness: in a file of 1000 bytes, offset
    // 900 with length 300 leaves 100 bytes, and offset 1000 leaves none. A negative offset or one
    // past the end gets the same fault.
    if (offset < 0 || offset > fileSize || (length < 0 ? fileSize - offset : std::min(length, fileSize - offset)) == 0) {
        delete range;
        return fail(ZipFault::Truncated, QStringLiteral("truncated: the archive is empty"));
    }
    range->start = offset;
    range->length = length < 0 ? fileSize - offset : std::min(length, fileSize - offset);
    // Must run before libzip opens the source, since opening already reads the end record.
    range->findMend();

    zip_error_t error;
    zip_error_init(&error);
    // The source owns the range from here on, and the archive owns the source once open.
    zip_source_t* source = zip_source_function_create(rangeCallback, range, &error);
    if (!source) {
        delete range;
    } else {
        m_archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!m_archive)
            zip_source_free(source);
    }
    if (!m_archive) {
        // Code and text are taken out before zip_error_fini, which releases the text that
        // zip_error_strerror returned.
        const int code = zip_error_code_zip(&error);
        const QString detail = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        switch (code) {
        case ZIP_ER_NOZIP:
            // A cut archive has lost its directory at the end, but still starts as one.
            if (startsWithLocalHeader(hostPath, offset))
                return fail(ZipFault::Truncated, QStringLiteral("truncated: the archive ends before its directory"));
            return fail(ZipFault::Damaged, QStringLiteral("damaged: not a ZIP archive"));
        case ZIP_ER_MULTIDISK:
            return fail(ZipFault::Unsupported, QStringLiteral("cannot be read: the archive is split over several parts"));
        case ZIP_ER_INCONS:
            return fail(ZipFault::Damaged, QStringLiteral("damaged: the archive's directory is inconsistent"));
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
            return fail(ZipFault::CannotOpen, QStringLiteral("cannot read the archive: ") + detail);
        default:
            return fail(ZipFault::Damaged, QStringLiteral("damaged: ") + detail);
        }
    }
    zip_error_fini(&error);
    if (!checkEntries()) {
        // Entries accepted before the refused one go as well, so a failed open leaves no partial
        // list. Fault and message stay as checkEntries set them.
        m_entries.clear();
        zip_discard(m_archive);
        m_archive = nullptr;
        return false;
    }
    return true;
}

// Stops at the first entry that breaks a rule. The order of the tests decides which fault is
// reported when an entry breaks several.
bool ZipReader::checkEntries()
{
    const zip_int64_t count = zip_get_num_entries(m_archive, 0);
    QHash<QString, QString> placed;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_archive, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return fail(ZipFault::Damaged, QStringLiteral("damaged: entry ") + QString::number(i) + QStringLiteral(" cannot be read"));
        ZipEntry e;
        e.index = zip_uint64_t(i);
        // The library reads the name by the UTF-8 flag, as UTF-8 when its bytes are valid
        // UTF-8 (as the archivers of Unix systems write it unflagged), else in code page 437.
        e.name = QString::fromUtf8(st.name);
        e.method = st.comp_method;
        e.encryption = st.encryption_method;
        e.crc32 = st.crc;
        e.compressedSize = st.comp_size;
        e.size = st.size;
        e.modifiedAt = QDateTime::fromSecsSinceEpoch(qint64(st.mtime));
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // If the attributes cannot be read, the entry keeps its zeros and is not refused for it.
        if (zip_file_get_external_attributes(m_archive, e.index, 0, &system, &attributes) == 0) {
            e.system = system;
            e.externalAttributes = attributes;
        }
        if (std::strlen(st.name) == 0 || !isSafeName(e.name))
            return fail(ZipFault::UnsafeName, QStringLiteral("unsafe entry name, its place lies outside the target: ") + e.name);
        if (e.encryption != ZIP_EM_NONE)
            return fail(ZipFault::Unsupported, QStringLiteral("encrypted entry (") + encryptionName(e.encryption) + QStringLiteral("): ") + e.name);
        // The answer depends on how the installed libzip was built, so a method with a name in
        // methodName can still be refused.
        if (!zip_compression_method_supported(e.method, 0))
            return fail(ZipFault::Unsupported,
                        QStringLiteral("unsupported compression (") + methodName(e.method) + QStringLiteral("): ") + e.name);
        // The placed form is only the key; the value keeps the name as written for the message. If
        // "a/b" is followed by "A/B", the second is refused with " (as a/b)" added, while an exact
        // repeat gets no addition.
        const QString key = placedName(e.name);
        if (const auto twin = placed.constFind(key); twin != placed.cend())
            return fail(ZipFault::Duplicate, QStringLiteral("the name stands twice in the archive: ") + e.name
                                                 + (*twin == e.name ? QString() : QStringLiteral(" (as ") + *twin + u')'));
        placed.insert(key, e.name);
        m_entries.push_back(e);
    }
    return true;
}

// Hands bytes to the sink before the entry is proven whole, because the CRC is known only at the
// end. After a false result the output may hold part or all of the data, and the caller must not
// keep it.
bool ZipReader::pump(const ZipEntry& entry, const std::function<bool(const char*, qint64)>& sink)
{
    if (!m_archive)
        return fail(ZipFault::CannotOpen, QStringLiteral("the archive is not open"));
    m_fault = ZipFault::None;
    m_error.clear();
    const QString& name = entry.name;
    // Stored data is not compressed, so its two sizes have to be equal.
    if (entry.method == ZIP_CM_STORE && entry.size != entry.compressedSize)
        return fail(ZipFault::Damaged, QStringLiteral("damaged entry, its size does not fit its data: ") + name);
    // Judged by the declared sizes before anything is unpacked: 10 compressed bytes allow 10 *
    // 1032 + 1032 = 11352 bytes, and a declared 11353 is refused.
    if (entry.size > entry.compressedSize * kMaxDeflateRatio + kDeflateSlack)
        return fail(ZipFault::TooLarge, QStringLiteral("too large, it declares ") + QString::number(entry.size)
                                            + QStringLiteral(" bytes, more than its ") + QString::number(entry.compressedSize)
                                            + QStringLiteral(" compressed bytes can unpack to: ") + name);
    zip_file_t* file = zip_fopen_index(m_archive, entry.index, 0);
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(m_archive));
        if (code == ZIP_ER_READ || code == ZIP_ER_SEEK || code == ZIP_ER_EOF)
            return fail(ZipFault::Truncated, QStringLiteral("truncated, the entry lies past the end of the archive: ") + name);
        return fail(ZipFault::Damaged, QStringLiteral("damaged entry (") + QString::fromUtf8(zip_strerror(m_archive)) + QStringLiteral("): ") + name);
    }
    QByteArray block(kReadBlock, Qt::Uninitialized);
    quint64 produced = 0;
    bool ok = true;
    for (;;) {
        const zip_int64_t n = zip_fread(file, block.data(), zip_uint64_t(block.size()));
        if (n < 0) {
            const int code = zip_error_code_zip(zip_file_get_error(file));
            if (code == ZIP_ER_CRC)
                ok = fail(ZipFault::Damaged, QStringLiteral("CRC error: ") + name);
            else if (code == ZIP_ER_READ || code == ZIP_ER_EOF || code == ZIP_ER_SEEK)
                ok = fail(ZipFault::Truncated, QStringLiteral("truncated, the entry runs past the end of the archive: ") + name);
            else if (code == ZIP_ER_INCONS && produced < entry.size)
                ok = fail(ZipFault::Damaged, QStringLiteral("damaged entry, it ends before its declared size: ") + name);
            else
                ok = fail(ZipFault::Damaged, QStringLiteral("damaged compressed data: ") + name);
            break;
        }
        // Reading goes on until libzip reports the end, not just until the declared size is
        // reached, since the CRC is compared at that end.
        if (n == 0)
            break;
        produced += quint64(n);
        // Tested before the sink sees the block, so the output does not receive more bytes than
        // declared.
        if (produced > entry.size) {
            ok = fail(ZipFault::Damaged, QStringLiteral("damaged compressed data: ") + name + QStringLiteral(" unpacks to more than the ")
                                             + QString::number(entry.size) + QStringLiteral(" bytes it declares"));
            break;
        }
        if (!sink(block.constData(), n)) {
            ok = fail(ZipFault::WriteFailed, QStringLiteral("cannot write the file"));
            break;
        }
    }
    // Each break of the loop leads here, so the handle is closed after a failure too.
    zip_fclose(file);
    // Tested only while no fault is set, so that a more exact earlier message is not overwritten.
    if (ok && produced != entry.size)
        ok = fail(ZipFault::Damaged, QStringLiteral("damaged entry, it ends before its declared size: ") + name);
    return ok;
}

// The first four bytes may arrive in several blocks: after a block of 3 bytes, head takes just 1
// from the next. A short write counts as a refusal and ends the unpacking.
bool ZipReader::extract(const ZipEntry& entry, QIODevice& out, QByteArray* head)
{
    if (head)
        head->clear();
    return pump(entry, [&](const char* bytes, qint64 n) {
        if (head && head->size() < 4)
            head->append(bytes, std::min<qint64>(n, 4 - head->size()));
        return out.write(bytes, n) == n;
    });
}

// Collects into a local array and hands it over only after pump succeeds, so damaged data does not
// reach the caller. The declared size is not used to reserve memory. The pointer must not be null.
bool ZipReader::read(const ZipEntry& entry, QByteArray* data)
{
    data->clear();
    QByteArray out;
    if (!pump(entry, [&](const char* bytes, qint64 n) {
            out.append(bytes, n);
            return true;
        }))
        return false;
    *data = out;
    return true;
}

// May be called repeatedly, also with nothing open. Discarding the archive frees its source and
// with it the range and the open file. Fault and message are kept, so they can still be asked for
// afterwards.
void ZipReader::close()
{
    if (m_archive)
        zip_discard(m_archive);
    m_archive = nullptr;
    m_entries.clear();
}

} // namespace setup
