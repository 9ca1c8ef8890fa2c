#pragma once
// What every file-reader fuzz target needs once per process: a core application, a quiet
// message hook, and a temporary file the bytes of each run are written to, since the readers
// take file names.

#include "common/MessageHook.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kvfuzz {

class Setup {
public:
    explicit Setup(const char* fileName)
    {
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QCoreApplication>(argc, argv);
        MessageHook::install([](const QString&, const QString&, int) { return 1; });
        m_file = m_dir.filePath(QString::fromLatin1(fileName));
    }

    // The file holding the bytes; empty when it cannot be written.
    QString write(const uint8_t* data, size_t size) const
    {
        QFile f(m_file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
        return f.write(bytes) == bytes.size() ? m_file : QString();
    }

private:
    std::unique_ptr<QCoreApplication> m_app;
    QTemporaryDir m_dir;
    QString m_file;
};

} // namespace kvfuzz
