#pragma once
// Reads the archives the setup program carries: the small part of the ZIP format that the
// package tool writes (stored and deflated entries, no encryption, no ZIP64), found within a
// byte range of a larger file such as the setup program itself.

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>

namespace setup {

struct ZipEntry {
    QString name;          // as stored, "/" separated
    quint16 versionMadeBy = 0; // the high byte names the system: 0 DOS, 3 Unix, 10 Windows NTFS …
    quint16 method = 0;    // 0 stored, 8 deflated
    quint16 flags = 0;
    quint32 crc32 = 0;
    quint32 compressedSize = 0;
    quint32 size = 0;
    quint16 dosTime = 0;
    quint16 dosDate = 0;
    quint32 externalAttributes = 0;
    quint32 localHeaderOffset = 0; // from the start of the archive
    bool isFolder() const { return name.endsWith(u'/'); }
    // The local time the DOS fields hold, in their 2-second steps.
    QDateTime modified() const;
    // The Windows attributes (read-only, hidden, system, archive …) of the low byte.
    quint8 dosAttributes() const { return quint8(externalAttributes & 0xFF); }
    // The Unix mode of an entry made on a Unix system (file type and permission bits); 0 for
    // entries of any other system.
    quint32 unixMode() const { return (versionMadeBy >> 8) == 3 ? externalAttributes >> 16 : 0; }
    bool isLink() const { return (unixMode() & 0170000) == 0120000; }
};

class ZipReader {
public:
    // The archive is the byte range [offset, offset + length) of the file; a length below 0
    // runs to the end of the file.
    bool open(const QString& hostPath, qint64 offset = 0, qint64 length = -1);
    QString error() const { return m_error; }
    void close();
    const QList<ZipEntry>& entries() const { return m_entries; }

    // The entry's bytes; empty with an error on a damaged entry or a CRC mismatch. An entry
    // that declares more than its compressed bytes can hold is damaged and refused before
    // anything is allocated for it.
    bool read(const ZipEntry& entry, QByteArray* data);

    // A name that would leave the target folder or name a drive is refused.
    static bool isSafeName(const QString& name);

private:
    bool fail(const QString& message);
    bool readAt(qint64 position, qint64 count, QByteArray* out);

    QFile m_file;
    qint64 m_offset = 0;
    qint64 m_length = 0;
    QList<ZipEntry> m_entries;
    QString m_error;
};

quint32 Crc32Of(const QByteArray& data);

} // namespace setup
