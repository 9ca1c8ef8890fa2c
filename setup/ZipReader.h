#pragma once
// Reads the archives the setup program carries through libzip (ZIP64, data descriptors, both
// name encodings), found within a byte range of a larger file such as the setup program
// itself. On top of the library it keeps the setup's own rules: no name twice, no name that
// leaves the target folder, no encrypted entry, and no entry that unpacks to more than it
// declares.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class QIODevice;
struct zip;

namespace setup {

struct ZipEntry {
    QString name;              // "/" separated, UTF-8 by its flag or as valid UTF-8, else code page 437
    quint64 index = 0;         // the library's number of the entry
    quint8 system = 0;         // the system it was made on: 0 DOS, 3 Unix, 10 Windows NTFS …
    qint32 method = 0;         // 0 stored, 8 deflated …
    quint16 encryption = 0;
    quint32 crc32 = 0;
    quint64 compressedSize = 0;
    quint64 size = 0;
    quint32 externalAttributes = 0;
    QDateTime modifiedAt{};
    bool isFolder() const { return name.endsWith(u'/'); }
    // The local time the DOS fields hold, in their 2-second steps.
    QDateTime modified() const { return modifiedAt; }
    // The Windows attributes (read-only, hidden, system, archive …) of the low byte.
    quint8 dosAttributes() const { return quint8(externalAttributes & 0xFF); }
    // The Unix mode of an entry made on a Unix system (file type and permission bits); 0 for
    // entries of any other system.
    quint32 unixMode() const { return system == 3 ? externalAttributes >> 16 : 0; }
    bool isLink() const { return (unixMode() & 0170000) == 0120000; }
};

// What is wrong when the reader refuses: the archive itself, or the file system around it.
enum class ZipFault {
    None,
    CannotOpen,  // the archive file could not be opened: the file system refused
    Damaged,
    Truncated,
    Unsupported, // a compression method, an encryption or a split archive it cannot read
    Duplicate,
    UnsafeName,
    TooLarge,
    Link,        // an entry that is a symbolic link: never unpacked
    WriteFailed, // the output refused the bytes: the file system again
};

class ZipReader {
public:
    ZipReader() = default;
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;
    ~ZipReader();

    // The archive is the byte range [offset, offset + length) of the file; a length below 0
    // runs to the end of the file. Every entry is checked here, so a refused archive has
    // nothing of it written.
    bool open(const QString& hostPath, qint64 offset = 0, qint64 length = -1);
    QString error() const { return m_error; }
    ZipFault fault() const { return m_fault; }
    // True when the archive, not the file system, is at fault.
    bool archiveAtFault() const { return m_fault != ZipFault::None && m_fault != ZipFault::CannotOpen && m_fault != ZipFault::WriteFailed; }
    void close();
    const QList<ZipEntry>& entries() const { return m_entries; }

    // Streams the entry's bytes to the output as they unpack, never more than it declares;
    // the first bytes are kept in head when asked for. False with the fault on a damaged
    // entry, a CRC mismatch or an output that refused the bytes.
    bool extract(const ZipEntry& entry, QIODevice& out, QByteArray* head = nullptr);
    // The entry's bytes in memory, grown as they unpack; empty with an error on failure.
    bool read(const ZipEntry& entry, QByteArray* data);

    // A name that would leave the target folder or name a drive is refused.
    static bool isSafeName(const QString& name);
    // The form in which an entry is placed: "\\" separates folders as "/" does, "." and
    // repeated separators fold away, and letter case counts for nothing, since the tree the
    // entries land in finds its names without regard to case and the setup data's files are
    // looked up the same way. So "a/b", "./a/b", "a/b/", "a\\b", "a/./b" and "A/B" all place
    // one thing; two entries of one placed form are refused.
    static QString placedName(QString name);

private:
    bool fail(ZipFault fault, const QString& message);
    bool checkEntries();
    bool pump(const ZipEntry& entry, const std::function<bool(const char*, qint64)>& sink);

    zip* m_archive = nullptr;
    QList<ZipEntry> m_entries;
    QString m_error;
    ZipFault m_fault = ZipFault::None;
};

} // namespace setup
