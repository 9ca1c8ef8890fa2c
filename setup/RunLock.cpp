/*
 * Takes advisory flock() locks on files and folders, so that a second process asking for the same
 * one is refused or made to wait. The Hold functions keep their locks as open descriptors in two
 * process-wide tables keyed by path, until a release function closes them. FolderGuard stays
 * outside the tables and drops its lock with its scope.
 */
#include "RunLock.h"

#include <QFile>
#include <QHash>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace setup {

namespace {

QHash<QString, int>& heldFiles()
{
    static QHash<QString, int> held;
    return held;
}

QHash<QString, int>& heldFolders()
{
    static QHash<QString, int> held;
    return held;
}

bool sameFile(int fd, const QByteArray& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

} // namespace

bool HoldFileLock(const QString& hostPath)
{
    // A second open of the same file would be refused by this process's own lock.
    if (heldFiles().contains(hostPath))
        return true;
    const QByteArray path = QFile::encodeName(hostPath);
    // A finished run removes its file while holding it: a lock won on a file that is no longer
    // the one of that name is tried again on the new one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int error = errno;
            struct stat existing {};
            const bool missing = ::lstat(path.constData(), &existing) != 0;
            // True here means going on without a lock, because the file could not be created, for
            // example on a read-only or full disk. An existing file that may not be opened gives
            // false.
            return error == EROFS || error == ENOSPC || error == EDQUOT || (error == EACCES && missing);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        if (sameFile(fd, path)) {
            heldFiles().insert(hostPath, fd);
            return true;
        }
        ::close(fd);
    }
    return false;
}

void ReleaseFileLocks()
{
    // Unlinking comes before closing: otherwise another process could lock the file in between and
    // then lose its name.
    for (auto it = heldFiles().cbegin(); it != heldFiles().cend(); ++it) {
        ::unlink(QFile::encodeName(it.key()).constData());
        ::close(it.value());
    }
    heldFiles().clear();
}

bool HoldFolderLock(const QString& hostFolder)
{
    if (heldFolders().contains(hostFolder))
        return true;
    const int fd = ::open(QFile::encodeName(hostFolder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    heldFolders().insert(hostFolder, fd);
    return true;
}

void ReleaseFolderLock(const QString& hostFolder)
{
    if (heldFolders().contains(hostFolder))
        ::close(heldFolders().take(hostFolder));
}

bool HoldsFolderLock(const QString& hostFolder)
{
    return heldFolders().contains(hostFolder);
}

// True only for a lock newly won; a folder this process already holds gives false.
bool TakeAbandonedFolder(const QString& hostFolder)
{
    return !heldFolders().contains(hostFolder) && HoldFolderLock(hostFolder);
}

// Waits without limit, even for a lock this process itself took through HoldFolderLock. If the
// folder cannot be opened, the guard holds nothing.
FolderGuard::FolderGuard(const QString& hostFolder)
{
    m_fd = ::open(QFile::encodeName(hostFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd >= 0)
        while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
}

FolderGuard::~FolderGuard()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace setup
