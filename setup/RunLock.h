#pragma once
// Locks the system drops with the process that holds them, so a killed run never locks out
// the next: one setup at a time for one installation, and the temporary folders of live runs
// told from those that killed runs left.

#include <QString>

namespace setup {

struct SetupState;

// Holds an exclusive lock on the file (made when missing) until ReleaseFileLocks or the end
// of the process; false at once when another process holds it. A file a read-only or full
// volume, or a folder the user may not write, cannot take is no other run's: true, with
// nothing held, and the run fails where it writes, with that cause. Started programs do not inherit it.
bool HoldFileLock(const QString& hostPath);
// Releases every file lock this process holds and removes the files, so a finished run leaves
// none behind (a run that was killed leaves a file nobody holds, which the next one takes).
void ReleaseFileLocks();

// The same for a folder, which keeps its place as long as it exists.
bool HoldFolderLock(const QString& hostFolder);
void ReleaseFolderLock(const QString& hostFolder);
bool HoldsFolderLock(const QString& hostFolder);
// True, with the lock then held, when no process holds the folder (this one included): a
// folder a killed run left.
bool TakeAbandonedFolder(const QString& hostFolder);

// Waits for the folder's lock; for the short steps that must not interleave with another
// run's. Released by the destructor.
class FolderGuard {
public:
    explicit FolderGuard(const QString& hostFolder);
    ~FolderGuard();
    FolderGuard(const FolderGuard&) = delete;
    FolderGuard& operator=(const FolderGuard&) = delete;

private:
    int m_fd = -1;
};

} // namespace setup
