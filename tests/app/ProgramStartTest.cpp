// What main() does before and around the windows: --help and --version answered without a
// display, and the program's icon on the windows of the run as main() builds it.

#include "AppFixture.h"
#include "BuiltCommit.h"

#include "app/ProgramForms.h"
#include "app/ProgramStart.h"
#include "app/Version.h"
#include "common/AccessCodes.h"
#include "support/PseudoTerminal.h"
#include "support/ShippedCodes.h"
#include "support/TempHome.h"
#include "dialogs/FKey.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The environment of a terminal without any display.
QProcessEnvironment withoutADisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return env;
}

// The built program, started as from a terminal without any display, its input given.
ProgramRun runProgram(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess program;
    program.setProcessEnvironment(withoutADisplay());
    program.start(QStringLiteral(KV_PROGRAM_DIR "/Korvalinde100"), arguments);
    program.write(input);
    program.closeWriteChannel();
    if (!program.waitForFinished(120000)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    ProgramRun run;
    if (program.exitStatus() == QProcess::NormalExit)
        run.exitCode = program.exitCode();
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

// The commit the program was built from; a commit made since leaves the built program as it was.
QString builtCommit()
{
    const QString built = QStringLiteral(KV_BUILT_COMMIT);
    return built.isEmpty() ? QStringLiteral("HEAD") : built;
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

// The version the program tells is the project's followed by the number of commits up to the
// built one, so that a later package upgrades an earlier one; a tree without its history goes
// by the project's version alone.
TEST(ProgramStartTest, TheVersionCountsTheCommitsUpToTheBuiltOne)
{
    QProcess git;
    git.start(QStringLiteral("git"), {QStringLiteral("-C"), QStringLiteral(KV_SOURCE_DIR), QStringLiteral("rev-list"),
                                      QStringLiteral("--count"), builtCommit()});
    const bool geschichte = git.waitForFinished(30000) && git.exitStatus() == QProcess::NormalExit && git.exitCode() == 0;
    const QString commits = QString::fromLatin1(git.readAllStandardOutput()).trimmed();
    const QString erwartet = QStringLiteral("1.0.0.2000") + (geschichte ? u'+' + commits : QString());
    if (geschichte) {
        bool zahl = false;
        ASSERT_GT(commits.toInt(&zahl), 0);
        ASSERT_TRUE(zahl);
    }
    // A tree `git archive` exported names its commit time and commit instead.
    QString exportiert;
    if (!geschichte) {
        QFile quelle(QStringLiteral(KV_SOURCE_DIR "/cmake/SourceVersion.txt"));
        if (quelle.open(QIODevice::ReadOnly)) {
            static const QRegularExpression commit(QStringLiteral("^commit=([0-9a-f]{12,})$"),
                                                   QRegularExpression::MultilineOption);
            const QRegularExpressionMatch m = commit.match(QString::fromLatin1(quelle.readAll()));
            if (m.hasMatch())
                exportiert = m.captured(1).left(12);
        }
    }
    if (exportiert.isEmpty()) {
        EXPECT_EQ(QString::fromLatin1(ProgramVersion::full), erwartet);
        EXPECT_EQ(runProgram({QStringLiteral("--version")}).out, QStringLiteral("Korvalinde ") + erwartet + u'\n');
    } else {
        const QRegularExpression form(QStringLiteral("^1\\.0\\.0\\.2000\\+0\\.[0-9]{14}\\.") + exportiert + u'$');
        EXPECT_TRUE(form.match(QString::fromLatin1(ProgramVersion::full)).hasMatch()) << ProgramVersion::full;
        EXPECT_EQ(runProgram({QStringLiteral("--version")}).out,
                  QStringLiteral("Korvalinde ") + QString::fromLatin1(ProgramVersion::full) + u'\n');
    }
}

// The date the about box shows and the data files carry is the built commit's day, not the
// compiler's clock: two builds of one commit say the same.
TEST(ProgramStartTest, TheProgramsDateIsTheBuiltCommitsDay)
{
    QProcess git;
    QProcessEnvironment utc = QProcessEnvironment::systemEnvironment();
    utc.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    git.setProcessEnvironment(utc);
    git.start(QStringLiteral("git"), {QStringLiteral("-C"), QStringLiteral(KV_SOURCE_DIR), QStringLiteral("log"),
                                      QStringLiteral("-1"), QStringLiteral("--date=format-local:%b %e %Y"),
                                      QStringLiteral("--format=%cd"), builtCommit()});
    if (!git.waitForFinished(30000) || git.exitStatus() != QProcess::NormalExit || git.exitCode() != 0)
        GTEST_SKIP() << "no history to compare with";
    const QString tag = QString::fromLatin1(git.readAllStandardOutput()).chopped(1);
    ASSERT_EQ(tag.size(), 11) << tag.toStdString();
    EXPECT_EQ(QString::fromLatin1(ProgramVersion::date), tag);
}

// An administrator sets a code with one command; it is stored hashed, the other codes stay,
// and the program accepts the new code and no longer the old one.
TEST(ProgramStartTest, SetCodeWritesTheNewCodeHashedAndKeepsTheOthers)
{
    const QString file = kvtest::tempHome() + QStringLiteral("/Zugangscodes.ini");
    ASSERT_TRUE(QFile::copy(kvtest::shippedCodesFile(), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    const ProgramRun run = runProgram({QStringLiteral("--set-code"), QStringLiteral("service"), file}, "424242\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QStringLiteral("Servicecode set in ") + QFileInfo(file).canonicalFilePath() + u'\n');
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_FALSE(written.readAll().contains("424242"));
    AccessCodes::setFileName(file);
    EXPECT_TRUE(AccessCodes::isServiceCode(QStringLiteral("424242")));
    EXPECT_FALSE(AccessCodes::isServiceCode(kvtest::shippedCode(AccessCodes::Kind::Service)));
    EXPECT_TRUE(AccessCodes::isUnlockCode(kvtest::shippedCode(AccessCodes::Kind::Unlock)));
    EXPECT_EQ(AccessCodes::replaceMasterCode(kvtest::shippedCode(AccessCodes::Kind::Master)),
              kvtest::shippedCode(AccessCodes::Kind::FixedUser));
    AccessCodes::setFileName({});

    const struct {
        const char* name;
        QStringList arguments;
        QByteArray input;
        int exitCode;
    } refused[] = {
        {"unknown kind", {QStringLiteral("--set-code"), QStringLiteral("admin"), file}, "424242\n", 2},
        {"no kind", {QStringLiteral("--set-code")}, {}, 2},
        {"too long", {QStringLiteral("--set-code"), QStringLiteral("keyword"), file}, "sechs6\n", 1},
        {"no code", {QStringLiteral("--set-code"), QStringLiteral("unlock"), file}, {}, 1},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(runProgram(row.arguments, row.input).exitCode, row.exitCode);
    }
    AccessCodes::setFileName(file);
    EXPECT_TRUE(AccessCodes::isKeywordCode(kvtest::shippedCode(AccessCodes::Kind::Keyword))) << "nothing changed";
    EXPECT_TRUE(AccessCodes::isUnlockCode(kvtest::shippedCode(AccessCodes::Kind::Unlock)));
    AccessCodes::setFileName({});
}

namespace {

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The shipped codes file grown by comments to a few bytes below the reader's bound.
QByteArray codesNearTheBound(const QByteArray& comment)
{
    QByteArray content = contentOf(kvtest::shippedCodesFile());
    while (content.size() + comment.size() <= AccessCodes::MaxFileBytes - 8)
        content += comment;
    return content;
}

} // namespace

// What --set-code says is what it did: a codes file the program cannot read (control bytes
// in a comment) is left byte for byte and the command fails saying so, as is one the new
// entry would take past the reader's bound; a sound file, however near that bound and
// whatever its values hold, is written so that the program reads it back with the new code
// and every other entry as before, each of its other lines kept.
TEST(ProgramStartTest, SetCodeLeavesNoFileTheProgramCannotRead)
{
    const QString file = kvtest::tempHome() + QStringLiteral("/Zugangscodes-voll.ini");
    QByteArray ohneService = contentOf(kvtest::shippedCodesFile());
    const qsizetype service = ohneService.indexOf("Servicecode=");
    ASSERT_GE(service, 0);
    ohneService.remove(service, ohneService.indexOf('\n', service) + 1 - service);
    const auto nearTheBound = [](QByteArray content, const QByteArray& comment) {
        while (content.size() + comment.size() <= AccessCodes::MaxFileBytes - 8)
            content += comment;
        return content;
    };
    // Escaped control characters in a value of another section: the file reads, and what a
    // writer that escaped them anew would have grown stays as it is.
    const QByteArray escaped = "[Anzeige]\nFarbe=\"\\x1b[0m\\x7\\x1\"\nText=a\\x9b\n";
    const struct {
        const char* name;
        QByteArray content;
        const char* said; // what the refusal names; none where the file is written
    } rows[] = {
        {"control bytes in a comment", codesNearTheBound("; \x01\x02\x1b[0m" + QByteArray(60, 'x') + '\n'), "damaged"},
        {"a NUL line", codesNearTheBound(QByteArray(1, '\0') + QByteArray("\n;") + QByteArray(60, 'x') + '\n'), "damaged"},
        {"a new entry past the bound", nearTheBound(ohneService, "; " + QByteArray(70, 'x') + '\n'), "larger"},
        {"a sound file near the bound", codesNearTheBound("; " + QByteArray(70, 'x') + '\n'), nullptr},
        {"escaped control characters in values near the bound",
         nearTheBound(contentOf(kvtest::shippedCodesFile()) + escaped, "; " + QByteArray(70, 'x') + '\n'), nullptr},
    };
    // The lines of a file but its service code's.
    const auto otherLines = [](const QByteArray& content) {
        QList<QByteArray> lines = content.split('\n');
        lines.removeIf([](const QByteArray& line) { return line.startsWith("Servicecode="); });
        return lines;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_LE(row.content.size(), AccessCodes::MaxFileBytes);
        ASSERT_GT(row.content.size(), AccessCodes::MaxFileBytes - 100);
        QFile::remove(file);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(row.content);
        f.close();
        const ProgramRun run = runProgram({QStringLiteral("--set-code"), QStringLiteral("service"), file}, "424242\n");
        AccessCodes::setFileName(file);
        if (!row.said) {
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            EXPECT_TRUE(AccessCodes::isServiceCode(QStringLiteral("424242")));
            for (AccessCodes::Kind kind : {AccessCodes::Kind::Unlock, AccessCodes::Kind::Keyword, AccessCodes::Kind::Master})
                EXPECT_TRUE(AccessCodes::matches(kind, kvtest::shippedCode(kind)));
            EXPECT_EQ(AccessCodes::replaceMasterCode(kvtest::shippedCode(AccessCodes::Kind::Master)),
                      kvtest::shippedCode(AccessCodes::Kind::FixedUser));
            EXPECT_EQ(otherLines(contentOf(file)), otherLines(row.content)) << "comments and other entries kept";
        } else {
            EXPECT_NE(run.exitCode, 0);
            EXPECT_TRUE(run.err.contains(QLatin1String(row.said)) && run.err.contains(u"nothing was changed"))
                << run.err.toStdString();
            EXPECT_EQ(contentOf(file), row.content) << "left byte for byte";
            EXPECT_FALSE(AccessCodes::isServiceCode(QStringLiteral("424242")));
        }
        AccessCodes::setFileName({});
    }
}

// Run by an ordinary user, --set-code names the file it would change where the link beside the
// program leads (below /etc on an installation, not the link) and says that root can change
// it; the file stays as it was. A test running as root runs the program as nobody.
TEST(ProgramStartTest, SetCodeByAnOrdinaryUserNamesTheKeptFileAndThatRootCanChangeIt)
{
    QTemporaryDir base(QDir::tempPath() + QStringLiteral("/kv-setcode-XXXXXX"));
    ASSERT_TRUE(base.isValid());
    const QString etc = base.path() + QStringLiteral("/etc");
    const QString lib = base.path() + QStringLiteral("/lib");
    ASSERT_TRUE(QDir().mkpath(etc) && QDir().mkpath(lib));
    const QString kept = etc + QStringLiteral("/Zugangscodes.ini");
    const QString link = lib + QStringLiteral("/Zugangscodes.ini");
    ASSERT_TRUE(QFile::copy(kvtest::shippedCodesFile(), kept));
    ASSERT_TRUE(QFile::link(QStringLiteral("../etc/Zugangscodes.ini"), link));
    const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                          | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(base.path(), readable);
    QFile::setPermissions(lib, readable);
    QFile::setPermissions(kept, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray before = contentOf(kept);

    QProcess program;
    program.setProcessEnvironment(withoutADisplay());
    const QString self = QStringLiteral(KV_PROGRAM_DIR "/Korvalinde100");
    const QStringList arguments{QStringLiteral("--set-code"), QStringLiteral("service"), link};
    if (geteuid() == 0) {
        QFile::setPermissions(etc, readable);
        program.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                             QStringLiteral("--clear-groups"), QStringLiteral("--"), self}
                                                     + arguments);
    } else {
        QFile::setPermissions(etc, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        program.start(self, arguments);
    }
    program.write("424242\n");
    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(120000));
    const QString err = QString::fromUtf8(program.readAllStandardError());
    // Built under a home nobody may enter, the loader finds neither the program nor its libraries.
    if (geteuid() == 0 && (err.contains(u"Permission denied") || err.contains(u"error while loading shared libraries"))
        && !err.contains(u"korvalinde:"))
        GTEST_SKIP() << "nobody cannot start the built program here: " << err.toStdString();
    QFile::setPermissions(etc, readable | QFile::WriteOwner);
    EXPECT_EQ(program.exitCode(), 1) << err.toStdString();
    const QString shown = QFileInfo(kept).canonicalFilePath();
    EXPECT_TRUE(err.contains(QStringLiteral("only root can change ") + shown + QStringLiteral(": sudo korvalinde --set-code service"))) << err.toStdString();
    EXPECT_FALSE(err.contains(link)) << "the link is named instead of the file it leads to: " << err.toStdString();
    EXPECT_EQ(contentOf(kept), before);
}

// Two administrators changing two codes at the same moment: each command that says "set" finds
// its code in the file afterwards. Both are typed on terminals and get their second line at
// once, so both read the file, hash and write in the same moment.
TEST(ProgramStartTest, TwoSetCodeRunsAtOnceLoseNeitherCode)
{
    const QString file = kvtest::tempHome() + QStringLiteral("/Zugangscodes-both.ini");
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(kvtest::shippedCodesFile(), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    int lost = 0;
    constexpr int pairs = 20;
    for (int round = 0; round < pairs; ++round) {
        SCOPED_TRACE(round);
        struct Run {
            const char* kind;
            QByteArray code;
            kvtest::PseudoTerminal terminal;
            QProcess program;
            QByteArray err;
        };
        Run runs[2];
        runs[0].kind = "service";
        runs[0].code = QByteArray::number(500000 + round);
        runs[1].kind = "unlock";
        runs[1].code = QByteArray::number(700000 + round);
        const auto waitFor = [](Run& run, const QByteArray& prompt) {
            while (!run.err.contains(prompt) && run.program.waitForReadyRead(60000))
                run.err += run.program.readAllStandardError();
            return run.err.contains(prompt);
        };
        for (Run& run : runs) {
            ASSERT_TRUE(run.terminal.ok());
            run.program.setProcessEnvironment(withoutADisplay());
            run.program.setStandardInputFile(run.terminal.devicePath());
            run.program.setReadChannel(QProcess::StandardError);
            run.program.start(QStringLiteral(KV_PROGRAM_DIR "/Korvalinde100"),
                              {QStringLiteral("--set-code"), QLatin1String(run.kind), file});
        }
        for (Run& run : runs) {
            ASSERT_TRUE(waitFor(run, "New code: ")) << run.err.toStdString();
            run.terminal.send(run.code + '\n');
            ASSERT_TRUE(waitFor(run, "Again: ")) << run.err.toStdString();
        }
        for (Run& run : runs)
            run.terminal.send(run.code + '\n');
        bool said = true;
        for (Run& run : runs) {
            ASSERT_TRUE(run.program.waitForFinished(60000));
            run.err += run.program.readAllStandardError();
            EXPECT_EQ(run.program.exitCode(), 0) << run.err.toStdString();
            said = said && run.err.contains(" set in ");
        }
        ASSERT_TRUE(said);
        AccessCodes::setFileName(file);
        if (!AccessCodes::isServiceCode(QString::fromLatin1(runs[0].code)) || !AccessCodes::isUnlockCode(QString::fromLatin1(runs[1].code)))
            ++lost;
        AccessCodes::setFileName({});
    }
    EXPECT_EQ(lost, 0) << "of " << pairs << " pairs";
}

// On a terminal the code is asked twice without being shown; two codes that differ store
// nothing and fail the command, so a mistyped code never locks the administrator out.
TEST(ProgramStartTest, SetCodeOnATerminalStoresOnlyACodeTypedTwiceAlike)
{
    const QString file = kvtest::tempHome() + QStringLiteral("/Zugangscodes-tty.ini");
    const struct {
        const char* name;
        QByteArray first;
        QByteArray second;
        int exitCode;
    } rows[] = {
        {"the two differ", "424242\n", "424243\n", 1},
        {"the second empty", "424242\n", "\n", 1},
        {"the same twice", "424242\n", "424242\n", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(kvtest::shippedCodesFile(), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = contentOf(file);
        kvtest::PseudoTerminal terminal;
        ASSERT_TRUE(terminal.ok());
        QProcess program;
        program.setProcessEnvironment(withoutADisplay());
        program.setStandardInputFile(terminal.devicePath());
        program.setReadChannel(QProcess::StandardError);
        program.start(QStringLiteral(KV_PROGRAM_DIR "/Korvalinde100"), {QStringLiteral("--set-code"), QStringLiteral("service"), file});
        // Typed only once the prompt stands, as a user does: the program clears what was typed
        // ahead when it turns the echo off.
        QByteArray err;
        const auto waitFor = [&](const QByteArray& prompt) {
            while (!err.contains(prompt) && program.waitForReadyRead(60000))
                err += program.readAllStandardError();
            return err.contains(prompt);
        };
        ASSERT_TRUE(waitFor("New code: ")) << err.toStdString();
        terminal.send(row.first);
        ASSERT_TRUE(waitFor("Again: ")) << err.toStdString();
        terminal.send(row.second);
        ASSERT_TRUE(program.waitForFinished(60000));
        err += program.readAllStandardError();
        EXPECT_EQ(program.exitCode(), row.exitCode) << err.toStdString();
        EXPECT_FALSE(terminal.receivedNow().contains("4242")) << "the code is not shown";
        AccessCodes::setFileName(file);
        if (row.exitCode == 0) {
            EXPECT_TRUE(AccessCodes::isServiceCode(QStringLiteral("424242")));
        } else {
            EXPECT_TRUE(err.contains("the two codes differ; nothing was changed")) << err.toStdString();
            EXPECT_EQ(contentOf(file), before);
            EXPECT_TRUE(AccessCodes::isServiceCode(kvtest::shippedCode(AccessCodes::Kind::Service)));
        }
        AccessCodes::setFileName({});
    }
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
