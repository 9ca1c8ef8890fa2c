// What main() does before and around the windows: --help and --version answered without a
// display, and the program's icon on the windows of the run as main() builds it.

#include "AppFixture.h"

#include "app/ProgramForms.h"
#include "app/ProgramStart.h"
#include "app/Version.h"
#include "dialogs/FKey.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out;
};

// The built program, started as from a terminal without any display.
ProgramRun runProgram(const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(KV_PROGRAM_DIR "/Korvalinde100"), arguments);
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    ProgramRun run;
    if (program.exitStatus() == QProcess::NormalExit)
        run.exitCode = program.exitCode();
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    return run;
}

} // namespace

TEST(ProgramStartTest, HelpAndVersionAnswerWithoutADisplayAndExitZero)
{
    const QString version = QStringLiteral("Korvalinde ") + QLatin1String(ProgramVersion::full) + u'\n';
    const struct {
        const char* name;
        QStringList arguments;
        QString expected;
    } rows[] = {
        {"help", {QStringLiteral("--help")}, QString::fromUtf8(ProgramStart::usage())},
        {"short help", {QStringLiteral("-h")}, QString::fromUtf8(ProgramStart::usage())},
        {"version", {QStringLiteral("--version")}, version},
        {"after a data file", {QStringLiteral("kreuzung.kvd"), QStringLiteral("--version")}, version},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramRun run = runProgram(row.arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, row.expected);
    }
    const QString usage = QString::fromUtf8(ProgramStart::usage());
    EXPECT_TRUE(usage.contains(u"/console"));
    EXPECT_TRUE(usage.contains(u"FILE.kvd"));
    EXPECT_TRUE(QString::fromLatin1(ProgramVersion::full).startsWith(u"1.0.0.2000"));
}

TEST(ProgramStartTest, OtherArgumentsAreLeftToTheProgram)
{
    const char* argv[] = {"Korvalinde100", "/console", "kreuzung.kvd", "--helper"};
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_FALSE(ProgramStart::answerInfoRequest(4, argv, out).has_value());
    EXPECT_EQ(std::ftell(out), 0) << "nothing written";
    std::fclose(out);
}

using kvtest::MainWindowTest;

TEST_F(MainWindowTest, EveryWindowShowsTheProgramsIcon)
{
    ProgramStart::setUpApplication(*qApp);
    {
        TProgramForms forms({QStringLiteral("Korvalinde100")});
        const QImage expected(QStringLiteral(KV_SOURCE_DIR "/resources/desktop/korvalinde-48.png"));
        ASSERT_FALSE(expected.isNull());
        for (QWidget* window : {static_cast<QWidget*>(FormHaupt), static_cast<QWidget*>(keyDialog())}) {
            SCOPED_TRACE(qPrintable(window->objectName()));
            const QImage shown = window->windowIcon().pixmap(48, 48).toImage().convertToFormat(expected.format());
            EXPECT_EQ(shown, expected);
        }
    }
    qApp->setWindowIcon(QIcon());
}
