/*
 * Moves whole files between disk and memory over plain system calls, with commit() alone working
 * on a QSaveFile. Reading opens without waiting, checks the descriptor's kind and then fills a
 * buffer up to a limit. Writing goes through Staged: write() puts the flushed content in a hidden
 * file beside the target and rename() swaps it in. A filled m_temp marks content still waiting, so
 * rename() needs a successful write() before it and discard() does nothing without one.
 */
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WholeFile {

namespace {

// Opened without blocking, so a FIFO with no writer does not hold the caller; O_NOCTTY keeps
// a terminal device from becoming the program's controlling terminal.
int openForReading(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty())
        return -1;
    return ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

// Asks the open descriptor, not the path, so the kind checked is that of the very file then read.
bool isRegular(int fd)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// Closes its descriptor on every way out of a function; -1 is allowed and left alone. Copying is
// barred, as two owners would close the same number twice.
class Fd {
public:
    explicit Fd(int fd) : m_fd(fd) {}
    ~Fd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A write may take only part: of 10 bytes with 4 taken, the next round starts at the fifth
        // with 6 left. A result of 0 counts as failure, so the loop cannot spin.
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

} // namespace

bool commit(QSaveFile& file, const QByteArray& bytes, QString* reason)
{
    const bool written =
        file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError;
    if (!written) {
        if (reason)
            *reason = file.errorString();
        // The reason is read before this, since cancelling sets an error of its own.
        file.cancelWriting();
        return false;
    }
    if (file.commit())
        return true;
    if (reason)
        *reason = file.errorString();
    return false;
}

ReadResult readBounded(const QString& path, qint64 limit, QByteArray& bytes, QString* reason)
{
    bytes.clear();
    const Fd fd(openForReading(path));
    if (fd.get() < 0) {
        if (reason)
            *reason = systemText(errno);
        return ReadResult::Unreadable;
    }
    if (!isRegular(fd.get())) {
        if (reason)
            *reason = QStringLiteral("Not a regular file");
        return ReadResult::Unreadable;
    }
    // The reported size only sizes the buffer; the read itself stops one byte past the limit,
    // so a file that grows or lies about its size is still caught.
    struct stat st {};
    ::fstat(fd.get(), &st);
    if (st.st_size > limit)
        return ReadResult::TooLarge;
    QByteArray content;
    // One byte more than reported lets the end be seen without growing: 3000 bytes get a buffer of
    // 3001, and once all are in, the next read answers 0.
    content.resize(qsizetype(std::min<qint64>(st.st_size, limit) + 1));
    qint64 have = 0;
    for (;;) {
        if (have == content.size()) {
            if (have > limit)
                return ReadResult::TooLarge;
            // Always grows, as have is at most limit here; a full buffer would make read answer 0
            // and pass for the end. A file reporting size 0 starts with 1 byte, then gets 4098 if
            // the limit allows.
            content.resize(qsizetype(std::min<qint64>(have * 2 + 4096, limit + 1)));
        }
        const ssize_t n = ::read(fd.get(), content.data() + have, size_t(content.size() - have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (reason)
                *reason = systemText(errno);
            return ReadResult::Unreadable;
        }
        if (n == 0)
            break;
        have += n;
    }
    if (have > limit)
        return ReadResult::TooLarge;
    content.resize(qsizetype(have));
    bytes = std::move(content);
    return ReadResult::Ok;
}

bool read(const QString& path, qint64 limit, QByteArray& bytes)
{
    return readBounded(path, limit, bytes) == ReadResult::Ok;
}

bool isReadableFile(const QString& path)
{
    const Fd fd(openForReading(path));
    return fd.get() >= 0 && isRegular(fd.get());
}

bool save(const QString& path, const QByteArray& bytes, QString* reason)
{
    Staged staged;
    return staged.write(path, bytes, reason) && staged.rename(reason);
}

QString whyNotWritable(const QString& path, qint64 size)
{
    Staged probe;
    QString reason;
    // At least one byte, so that the volume has to take some content; the probe's destructor
    // removes the file.
    if (probe.write(path, QByteArray(qsizetype(std::max<qint64>(size, 1)), '\0'), &reason))
        return QString();
    return reason;
}

Staged::~Staged() { discard(); }

bool Staged::write(const QString& link, const QByteArray& bytes, QString* reason)
{
    discard();
    // A link keeps pointing where it did: the file it names is the one replaced.
    const QFileInfo linkInfo(link);
    // A link whose file is missing still gives its target, so the new file is created there.
    const QString target = !linkInfo.isSymLink() ? link
                           : linkInfo.exists()   ? linkInfo.canonicalFilePath()
                                                 : linkInfo.symLinkTarget();
    const QFileInfo info(target);
    if (info.isDir()) {
        if (reason)
            *reason = systemText(EISDIR);
        return false;
    }
    // The same folder keeps both names on one file system, which the rename requires; mkostemp
    // fills in the X's in place.
    QByteArray temp = QFile::encodeName(info.absolutePath() + u'/' + u'.' + info.fileName() + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        if (reason)
            *reason = systemText(errno);
        return false;
    }
    // The new file keeps the permissions of the one it replaces; a first file gets what the
    // user's mask leaves of read and write for all.
    struct stat old {};
    mode_t mode = 0;
    if (::stat(QFile::encodeName(target).constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        // The mask can only be read by setting it, hence the second call. With a mask of 022 the
        // mode becomes 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    const bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept before close() can overwrite it.
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok || !closed) {
        ::unlink(temp.constData());
        if (reason)
            *reason = systemText(ok ? errno : error);
        return false;
    }
    m_target = target;
    m_temp = QFile::decodeName(temp);
    return true;
}

bool Staged::rename(QString* reason)
{
    if (m_temp.isEmpty())
        return false;
    if (::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData()) != 0) {
        if (reason)
            *reason = systemText(errno);
        discard();
        return false;
    }
    // Cleared so that the destructor does not unlink a name that is no longer its own.
    m_temp.clear();
    // The rename itself is made durable with the folder.
    const Fd folder(::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that cannot be opened leaves the answer true, as the target is already replaced.
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return true;
}

void Staged::discard()
{
    if (m_temp.isEmpty())
        return;
    ::unlink(QFile::encodeName(m_temp).constData());
    m_temp.clear();
}

} // namespace WholeFile
