// The main of the setup tests: offscreen platform, one QApplication, a temporary HOME,
// TMPDIR and mapped root, and message boxes that fail a test unless it scripted them.

#include "../../support/RunTests.h"
#include "ScriptedBoxes.h"

#include "platform/PathMap.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>


int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QTemporaryDir homes(QDir::tempPath() + QStringLiteral("/kvsetup-XXXXXX"));
    if (!homes.isValid())
        return 2;
    for (const char* folder : {"home", "tmp", "root"})
        QDir(homes.path()).mkpath(QString::fromLatin1(folder));
    qputenv("HOME", (homes.path() + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (homes.path() + QStringLiteral("/home/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (homes.path() + QStringLiteral("/home/.local/share")).toLocal8Bit());
    qputenv("TMPDIR", (homes.path() + QStringLiteral("/tmp")).toLocal8Bit());
    qputenv(setup::PathMap::kRootVariable, (homes.path() + QStringLiteral("/root")).toLocal8Bit());
    QApplication app(argc, argv);
    setuptest::failOnUnexpectedBoxes();
    return kvtest::runAllTests();
}
