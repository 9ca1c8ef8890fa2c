#pragma once
// Where a fuzz target keeps the files its reader takes only by name: on a memory file system
// where there is one. Kept apart from FuzzSetup.h, which the setup program's targets cannot
// include.

#include <QDir>
#include <QString>

namespace kvfuzz {

inline QString tempRoot()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/kvfuzz-XXXXXX")
                                                     : QDir::tempPath() + QStringLiteral("/kvfuzz-XXXXXX");
}

} // namespace kvfuzz
