#pragma once
// What every file-reader fuzz target needs once per process: a core application and a quiet
// message hook; and, for the readers that still take a file name, a temporary file the bytes of
// each run are written to (on a memory file system where there is one).

#include "common/MessageHook.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kvfuzz {

inline QString tempRoot()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/kvfuzz-XXXXXX")
                                                     : QDir::tempPath() + QStringLiteral("/kvfuzz-XXXXXX");
}

class Setup {
public:
    explicit Setup(const char* fileName)
        : m_dir(tempRoot())
    {
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QCoreApplication>(argc, argv);
        MessageHook::install([](const QString&, const QString&, int) { return 1; });
        m_file = m_dir.filePath(QString::fromLatin1(fileName));
    }

    const QString& path() const { return m_file; }

    // The file holding the bytes; empty when it cannot be written.
    QString write(const uint8_t* data, size_t size) const
    {
        QFile f(m_file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        const auto n = qint64(size);
        return f.write(reinterpret_cast<const char*>(data), n) == n ? m_file : QString();
    }

private:
    std::unique_ptr<QCoreApplication> m_app;
    QTemporaryDir m_dir;
    QString m_file;
};

} // namespace kvfuzz
