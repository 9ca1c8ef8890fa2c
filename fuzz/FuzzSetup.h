#pragma once
// What every file-reader fuzz target needs once per process: a core application (unless the
// target made its own) and a quiet message hook; and, for the readers whose INI reader takes
// only a file, a folder for that file (on a memory file system where there is one).

#include "FuzzTemp.h"

#include "common/MessageHook.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kvfuzz {

class Setup {
public:
    Setup()
    {
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            m_app = std::make_unique<QCoreApplication>(argc, argv);
        MessageHook::install([](const QString&, const QString&, int) { return 1; });
        // Qt's warnings about damaged input ("Empty key passed" …) come by the thousand and
        // bury the fuzzer's own report in the log. A fatal message still ends the run.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    }

    // A file of that name in a folder of its own, made at the first call.
    QString path(const char* fileName)
    {
        if (!m_dir)
            m_dir = std::make_unique<QTemporaryDir>(tempRoot());
        return m_dir->filePath(QString::fromLatin1(fileName));
    }

private:
    std::unique_ptr<QCoreApplication> m_app;
    std::unique_ptr<QTemporaryDir> m_dir;
};

} // namespace kvfuzz
