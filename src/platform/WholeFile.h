#pragma once
// Whole files in and out. Writing: a buffered write answers success while the bytes still sit
// in memory, and the temporary file's final flush is not checked by its commit; so the content
// goes out in one write that is flushed and checked before the temporary file replaces the
// target. Reading: a path the user picks may name a device or a pipe whose size reads as 0, so
// every read takes regular files only and never more than the reader's limit.

#include <QByteArray>
#include <QString>

class QSaveFile;

namespace WholeFile {

// The file must be open for writing. On failure the temporary file is dropped, the target
// stays as it was, and the reason (the system's text) goes to `reason` when given.
bool commit(QSaveFile& file, const QByteArray& bytes, QString* reason = nullptr);

// The whole content into the file, through a temporary file beside it that replaces the
// target only once written and flushed; false with the system's text in `reason` otherwise,
// the target then as it was.
bool save(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

// Why a file of about `size` bytes could not be written at the path now, in the system's words
// (a full volume, a read-only or foreign folder), found by writing one beside it and dropping it
// again; empty when that write succeeds. For writers whose library keeps the system's answer to
// itself.
QString whyNotWritable(const QString& path, qint64 size = 4096);

enum class ReadResult {
    Ok,
    Unreadable, // missing, no regular file once links are followed (device, pipe, folder), or a read error
    TooLarge,   // more than the limit, whatever size the file reports
};

// The whole content of a regular file of at most `limit` bytes. Nothing here waits on a pipe
// or a device: those are refused before a byte is read. `bytes` is empty unless Ok.
// `reason`, when given, gets the system's text of an Unreadable.
ReadResult readBounded(const QString& path, qint64 limit, QByteArray& bytes, QString* reason = nullptr);

// readBounded, answering only whether the content is there.
bool read(const QString& path, qint64 limit, QByteArray& bytes);

// Whether the path names a regular file that can be opened for reading, again without waiting.
bool isReadableFile(const QString& path);

// A new content written whole and flushed to disk beside its target, renamed over it only when
// asked; so a caller replacing two files can have both written before either changes. A file
// not renamed is removed when the object goes.
class Staged {
public:
    Staged() = default;
    Staged(const Staged&) = delete;
    Staged& operator=(const Staged&) = delete;
    ~Staged();

    // False (with the system's text in `reason`) when the temporary file cannot be created,
    // written whole or flushed; the target is not touched then.
    bool write(const QString& target, const QByteArray& bytes, QString* reason = nullptr);
    // Puts the written file in the target's place; false when the rename fails.
    bool rename(QString* reason = nullptr);
    // Drops the written file; the target stays as it was.
    void discard();

    const QString& target() const { return m_target; }
    // The written file until it is renamed or dropped, so a caller can read it back first.
    const QString& staged() const { return m_temp; }

private:
    QString m_target;
    QString m_temp;
};

} // namespace WholeFile
