/*
 * Feeds command entries of a package to ProcessCommand and checks what they run, record, download
 * or unpack. An entry is a list of fields joined by "*?"; the tests pass it with a moment and then
 * look at the state's flags, exit code and log, at the files on disk and at the helper program's
 * log. Windows paths are turned into real ones by host(). Message boxes are answered by a script
 * that has to be filled before the command that shows them. Several tests build on files and state
 * left by their earlier steps, so the order of the steps matters.
 */
#include "Archivers.h"
#include "ScriptedBoxes.h"
#include "SetupFixture.h"
#include "WebServer.h"
#include "ZipWriter.h"

#include "Commands.h"
#include "SetupState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace setup;

namespace {

// Describes a 64-bit installation of version 2.5, which the bitness field, the <INSTALLDIR> token
// and the IF conditions of the entries are measured against.
class CommandsTest : public setuptest::SetupFixture {
protected:
    CommandsTest()
    {
        state.InstallDir = QStringLiteral("C:\\Program Files\\Korvalinde");
        state.AppNameVersion = QStringLiteral("Korvalinde 2.5");
        state.SetupExe = QStringLiteral("C:\\Temp\\setup.exe");
        state.Win64Bit = true;
        // The web servers of these tests run locally, so a proxy set up on the machine must not
        // come between.
        state.Platform.system.useSystemProxy = false;
        state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppVersion"), QStringLiteral("2.5"));
    }
    static QString entry(const QStringList& fields) { return fields.join(QStringLiteral("*?")); }
    void run(CommandMoment when, const QStringList& fields) { ProcessCommand(state, when, entry(fields)); }
    // A file that cannot be opened gives "<missing>", so a comparison tells it from a file that is
    // there but empty.
    QByteArray fileText(const QString& windowsPath) const
    {
        QFile file(host(windowsPath));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Records are numbered from 0 within their section. The sections checked here each receive one
    // record, so the default key is enough.
    QString uninstallRecord(const char* section, int key = 0) const
    {
        return state.UninstallData.readString(QLatin1String(section), QString::number(key));
    }
};

TEST_F(CommandsTest, EntriesActOnlyWithSevenFieldsAtTheirMomentAndBitness)
{
    installHelper(QStringLiteral("C:\\Tools\\tool.exe"));
    // Six fields: nothing runs, whatever the when field says.
    run(CommandMoment::BeforeInstallation, {"C:\\Tools\\tool.exe", "six", "NORMAL", "BEFORE INSTALLATION", "YES", ""});
    // Seven fields, but the entry's moment is not the one being processed.
    run(CommandMoment::ClickInstall, {"C:\\Tools\\tool.exe", "other moment", "NORMAL", "before installation", "YES", "", "NO"});
    // The bitness field 32 rules the entry out, since the state says 64-bit.
    run(CommandMoment::BeforeInstallation, {"C:\\Tools\\tool.exe", "only32", "NORMAL", "before installation", "YES", "32", "NO"});
    // The one entry that fits: its moment is in lower case, so the comparison ignores case, and 64
    // matches the state.
    run(CommandMoment::BeforeInstallation, {"C:\\Tools\\tool.exe", "lower case", "HIDE", "before installation", "YES", "64", "NO"});
    const QStringList log = helperLog();
    ASSERT_EQ(log.size(), 1);
    // The helper logs its arguments separated by tabs, so this also shows that "lower case"
    // arrived as two arguments, not as one.
    EXPECT_TRUE(log[0].endsWith(QStringLiteral("\tlower\tcase")));
    EXPECT_EQ(state.LastExitCode, QStringLiteral("0"));
}

TEST_F(CommandsTest, ConditionsSetHaltStopAndExit)
{
    setuptest::ScriptedBoxes boxes;
    // Only two boxes are scripted. The entries named "Never" have conditions that fail, and
    // "Quiet" runs in silent mode, so none of them may ask for one.
    boxes.expect(QStringLiteral("Too new"), IDOK).expect(QStringLiteral("Wait"), IDOK);
    run(CommandMoment::ClickInstall, {"IF <APPVERSION> > 2.0", "HALT(Too new)", "", "CLICK INSTALL", "", "", "NO"});
    EXPECT_TRUE(state.HaltRequested);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].flags, MB_OK | MB_ICONWARNING | MB_TOPMOST);
    // 2.5 < 2.0 is false, so HALT does not act; the flag left by the entry before is taken back
    // all the same.
    run(CommandMoment::ClickInstall, {"IF <APPVERSION> < 2.0", "HALT(Never)", "", "CLICK INSTALL", "", "", "NO"});
    EXPECT_FALSE(state.HaltRequested) << "a later entry clears the flags";
    // Quoted texts are compared without regard to case, so "ABC" equals "abc" and the stop is
    // requested.
    run(CommandMoment::ClickInstall, {"IF \"ABC\" = \"abc\"", "STOP(Wait)", "", "CLICK INSTALL", "", "", "NO"});
    EXPECT_TRUE(state.StopRequested);
    // Versions are compared by their parts, with a missing part counting as zero: 2.5 equals
    // 2.5.0, so != fails and the stop flag from the last entry is cleared.
    run(CommandMoment::ClickInstall, {"IF 2.5 != 2.5.0", "STOP(Never)", "", "CLICK INSTALL", "", "", "NO"});
    EXPECT_FALSE(state.StopRequested);
    state.SilentMode = true;
    // Silent mode drops the box but not its effect: the halt is still requested.
    run(CommandMoment::ClickInstall, {"IF <APPVERSION> = 2.5", "HALT(Quiet)", "", "CLICK INSTALL", "", "", "NO"});
    EXPECT_TRUE(state.HaltRequested);
    EXPECT_EQ(boxes.pending(), 0);

    // EXIT takes the list away, so the walk ends without running anything more.
    installHelper(QStringLiteral("C:\\Tools\\tool.exe"));
    state.SilentMode = false;
    state.SetupData.writeString(QStringLiteral("Commands"), QStringLiteral("0"),
                                entry({"IF 1 = 1", "EXIT", "", "AFTER INSTALLATION", "", "", "NO"}));
    // This entry has the moment being walked and names an installed helper, so it would leave a
    // line in the helper's log if the walk went on after EXIT.
    state.SetupData.writeString(QStringLiteral("Commands"), QStringLiteral("1"),
                                entry({"C:\\Tools\\tool.exe", "x", "", "AFTER INSTALLATION", "YES", "", "NO"}));
    // Ending the walk by EXIT still counts as success for the caller.
    EXPECT_TRUE(ProcessCommands(state, CommandMoment::AfterInstallation));
    EXPECT_FALSE(state.SetupData.hasSection(QStringLiteral("Commands")));
    EXPECT_TRUE(helperLog().isEmpty());
}

TEST_F(CommandsTest, DownloadAndUnpack)
{
    setuptest::WebServer plain;
    setuptest::WebServer secure(true);
    // The secure server's certificate comes from a test CA, which has to be known to the state
    // before the first https download.
    state.Platform.system.extraCaCertificates = setuptest::WebServer::testCa();
    const QByteArray zip = setuptest::WriteZip({{QStringLiteral("docs/readme.txt"), "read me"}, {QStringLiteral("a.txt"), "A"}});
    secure.reply(QStringLiteral("/pkg/data.zip"), 200, zip);
    plain.reply(QStringLiteral("/pkg/data.zip"), 200, zip);
    plain.reply(QStringLiteral("/notes.txt"), 200, "notes");

    // With the second field empty the file goes to the installation folder under the name at the
    // end of the address, here data.zip. Later steps unpack this file again, so it has to stay.
    run(CommandMoment::AfterInstallation, {"DOWNLOAD:" + secure.url(QStringLiteral("/pkg/data.zip")), "", "HIDE", "AFTER INSTALLATION", "YES", "", "NO"});
    EXPECT_EQ(state.LastExitCode, QStringLiteral("0"));
    ASSERT_TRUE(QFile::exists(host(QStringLiteral("C:\\Program Files\\Korvalinde\\data.zip"))));
    // The quotes around the destination are not part of the path, and the folders on the way to
    // docs\readme.txt are made while unpacking.
    run(CommandMoment::AfterInstallation, {"ZIP:<INSTALLDIR>\\data.zip", "\"C:\\Out\\Unpacked\"", "", "AFTER INSTALLATION", "", "", "NO"});
    QFile readme(host(QStringLiteral("C:\\Out\\Unpacked\\docs\\readme.txt")));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    EXPECT_EQ(readme.readAll(), "read me");

    // Plain data may come over http; an archive may not.
    run(CommandMoment::AfterInstallation, {"DOWNLOAD:" + plain.url(QStringLiteral("/notes.txt")), "C:\\Out\\notes.txt", "HIDE", "AFTER INSTALLATION", "YES", "", "NO"});
    EXPECT_EQ(state.LastExitCode, QStringLiteral("0"));
    // One option asks for a halt and the other for an installation with errors, so a single
    // refused download has to set both flags below.
    setSetupParameters(QStringLiteral("-haltifdwnfail -errorifdwnfail"));
    setuptest::ScriptedBoxes boxes;
    boxes.expect(QStringLiteral("Download failed"), IDOK);
    run(CommandMoment::AfterInstallation, {"DOWNLOAD:" + plain.url(QStringLiteral("/pkg/data.zip")), "C:\\Out\\insecure.zip", "", "AFTER INSTALLATION", "YES", "", "NO"});
    EXPECT_EQ(state.LastExitCode, QStringLiteral("1"));
    EXPECT_TRUE(state.HaltRequested);
    EXPECT_TRUE(state.ErrorInstall);
    EXPECT_FALSE(QFile::exists(host(QStringLiteral("C:\\Out\\insecure.zip"))));
    EXPECT_TRUE(state.LogList.contains(QStringLiteral("Error=Command Download: Failed")));

    // Any name that is not plain data may be run or unpacked: a program without an ending and
    // an archive of another kind need https too.
    state.HaltRequested = false;
    setSetupParameters(QString());
    // Both addresses answer with 200, so a failure below comes from the rule about https and not
    // from a file the server lacks.
    plain.reply(QStringLiteral("/tool"), 200, "#!/bin/sh\n");
    plain.reply(QStringLiteral("/data.7z"), 200, "7z");
    for (const char* name : {"tool", "data.7z"}) {
        SCOPED_TRACE(name);
        run(CommandMoment::AfterInstallation, {"DOWNLOAD:" + plain.url(QStringLiteral("/") + QLatin1String(name)), "C:\\Out\\" + QString::fromLatin1(name),
                                "HIDE", "AFTER INSTALLATION", "YES", "", "NO"});
        EXPECT_EQ(state.LastExitCode, QStringLiteral("1"));
        EXPECT_FALSE(QFile::exists(host(QStringLiteral("C:\\Out\\") + QLatin1String(name))));
    }
    // What came as plain data is never unpacked, whatever it holds. An archive refused so, or
    // for being damaged, is named with the reason, and the installation ends as one with
    // errors whatever the package's options say.
    state.ErrorInstall = false;
    // The body is the same valid archive as before, under a name that passes as plain data. The
    // download therefore succeeds, and the refusal to unpack rests on how the file came, not on
    // what is in it.
    plain.reply(QStringLiteral("/notes2.txt"), 200, zip);
    run(CommandMoment::AfterInstallation, {"DOWNLOAD:" + plain.url(QStringLiteral("/notes2.txt")), "C:\\Out\\notes2.txt", "HIDE", "AFTER INSTALLATION", "YES", "", "NO"});
    EXPECT_EQ(state.LastExitCode, QStringLiteral("0"));
    EXPECT_FALSE(state.ErrorInstall);
    boxes.expect(QStringLiteral("Error extracting files\r\n\r\nC:\\Out\\notes2.txt: not unpacked, the archive came without https"), IDOK);
    run(CommandMoment::AfterInstallation, {"ZIP:C:\\Out\\notes2.txt", "C:\\Out\\N", "", "AFTER INSTALLATION", "", "", "NO"});
    // The archive holds a.txt at its top, so that file would be here if anything had been
    // unpacked.
    EXPECT_FALSE(QFile::exists(host(QStringLiteral("C:\\Out\\N\\a.txt"))));
    EXPECT_TRUE(state.LogList.contains(QStringLiteral("Error=Not unpacked, the archive came without https: C:\\Out\\notes2.txt")));
    EXPECT_TRUE(state.ErrorInstall);

    state.ErrorInstall = false;
    // Written straight to disk and not downloaded, so the rule about https does not apply and the
    // damage itself is what gets reported.
    writeFile(QStringLiteral("C:\\Out\\broken.zip"), "not an archive");
    boxes.expect(QStringLiteral("Error extracting files\r\n\r\nC:\\Out\\broken.zip: damaged: not a ZIP archive"), IDOK);
    run(CommandMoment::AfterInstallation, {"ZIP:C:\\Out\\broken.zip", "C:\\Out\\B", "", "AFTER INSTALLATION", "", "", "NO"});
    EXPECT_TRUE(state.ErrorInstall);

    // A folder the file system does not give is no fault of the archive, but the installation
    // lacks what the archive holds all the same: an installation with errors whatever the
    // package's options say, the system's words in the box.
    writeFile(QStringLiteral("C:\\Out\\taken"), "a file where the folder should be");
    // Both rounds expect the same box and the same flag, which shows that the option makes no
    // difference here.
    for (const bool option : {false, true}) {
        SCOPED_TRACE(option ? "-errorifzipfail" : "no option");
        state.ErrorInstall = false;
        setSetupParameters(option ? QStringLiteral("-errorifzipfail") : QString());
        boxes.expect(QStringLiteral("Error extracting files\r\n\r\nC:\\Program Files\\Korvalinde\\data.zip: cannot create the folder C:\\Out\\taken: File exists"), IDOK);
        // Unpacks the data.zip that the first download stored: a sound archive that came over
        // https, so only the destination can fail.
        run(CommandMoment::AfterInstallation, {"ZIP:<INSTALLDIR>\\data.zip", "C:\\Out\\taken", "", "AFTER INSTALLATION", "", "", "NO"});
        EXPECT_TRUE(state.ErrorInstall);
    }
    // An archive that is not there is as the options say.
    for (const bool option : {false, true}) {
        SCOPED_TRACE(option ? "missing, -errorifzipfail" : "missing, no option");
        state.ErrorInstall = false;
        setSetupParameters(option ? QStringLiteral("-errorifzipfail") : QString());
        run(CommandMoment::AfterInstallation, {"ZIP:C:\\Out\\none.zip", "C:\\Out\\M", "", "AFTER INSTALLATION", "", "", "NO"});
        EXPECT_FALSE(state.ErrorInstall);
    }
    // Every box scripted above was really shown.
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(CommandsTest, UninstallTimeEntriesAreRecordedWithTheExitCodeToken)
{
    // A value other than 0, so that a token replaced too early would show up as 3 in the records.
    state.LastExitCode = QStringLiteral("3");
    const QStringList after = {"<INSTALLDIR>\\cleanup.exe", "/code <ExitCode>", "HIDE", "After Uninstallation", "YES", "64", "NO"};
    // An entry meant for the uninstallation does nothing while commands after the installation are
    // processed; the record comes from the next call with UninstallRecords.
    run(CommandMoment::AfterInstallation, after);
    run(CommandMoment::UninstallRecords, after);
    run(CommandMoment::UninstallRecords, {"<INSTALLDIR>\\stop.exe", "/code <exitcode>", "NORMAL", "START UNINSTALLATION", "NO", "", "YES"});
    // The record keeps five of the seven fields: the moment is given by the section, and the
    // bitness has already been checked. <INSTALLDIR> is resolved now, while <ExitCode> stays a
    // token.
    EXPECT_EQ(uninstallRecord("ExecAfterUninstall"),
              QStringLiteral("C:\\Program Files\\Korvalinde\\cleanup.exe*?/code <ExitCode>*?HIDE*?YES*?NO"));
    // The entry wrote <exitcode>; the record holds it in the one spelling <ExitCode>, so whoever
    // reads it has a single form to look for.
    EXPECT_EQ(uninstallRecord("ExecAtUninstallStart"),
              QStringLiteral("C:\\Program Files\\Korvalinde\\stop.exe*?/code <ExitCode>*?NORMAL*?NO*?YES"));
    // With this option the token is replaced while recording, by the 3 set above. Empty fields
    // keep their separators, so the positions in the record do not shift.
    setSetupParameters(QStringLiteral("-exitcodeun"));
    run(CommandMoment::UninstallRecords, {"x.exe", "/code <ExitCode>", "", "BEFORE UNINSTALLATION", "", "", "NO"});
    EXPECT_EQ(uninstallRecord("ExecBeforeUninstall"), QStringLiteral("x.exe*?/code 3*?*?*?NO"));
    EXPECT_TRUE(helperLog().isEmpty());
}

// Archives of the stock archivers, unpacked by a "ZIP:" command: names in UTF-8 without the
// flag, the exec bit and read-only attribute as a payload file keeps them. A link entry is
// refused (the archive is not unpacked, the box names it), never written as a file holding the
// link's text.
TEST_F(CommandsTest, ZipCommandUnpacksStockArchivesWithTheirAttributes)
{
    QTemporaryDir work;
    const QString tree = work.filePath(QStringLiteral("tree"));
    // A name ending in "/" makes an empty folder, which has to survive packing and unpacking as an
    // entry of its own.
    setuptest::WriteTree(tree, {{QString::fromUtf8("groß/Ärger.txt"), "Umlaute\n"}, {QStringLiteral("bin/tool"), "not a script"},
                                {QStringLiteral("ro.txt"), "read only"}, {QStringLiteral("empty/"), {}}});
    // The permissions have to be set before the archive is made, since zip stores the mode it
    // finds.
    QFile::setPermissions(tree + QStringLiteral("/bin/tool"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(tree + QStringLiteral("/ro.txt"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // The "-" makes zip write the archive to standard output; "-r" with "." takes in the whole
    // tree, the empty folder included.
    writeFile(QStringLiteral("C:\\Out\\info.zip"), setuptest::InfoZip(tree, {QStringLiteral("-r"), QStringLiteral("-"), QStringLiteral(".")}));
    run(CommandMoment::AfterInstallation, {"ZIP:C:\\Out\\info.zip", "C:\\Out\\Info", "", "AFTER INSTALLATION", "", "", "NO"});
    EXPECT_EQ(fileText(QString::fromUtf8("C:\\Out\\Info\\groß\\Ärger.txt")), "Umlaute\n");
    EXPECT_TRUE(QFileInfo(host(QStringLiteral("C:\\Out\\Info\\empty"))).isDir());
    // The mode bits themselves: tests may run as root, to whom every file is writable.
    EXPECT_TRUE(QFile::permissions(host(QStringLiteral("C:\\Out\\Info\\bin\\tool"))) & QFileDevice::ExeOwner);
    EXPECT_FALSE(QFile::permissions(host(QStringLiteral("C:\\Out\\Info\\ro.txt"))) & QFileDevice::WriteOwner);
    EXPECT_EQ(fileText(QStringLiteral("C:\\Out\\Info\\ro.txt")), "read only");

    // With "-nofileattrb" the attributes stay as the system gives them, as for the payload.
    setSetupParameters(QStringLiteral("-nofileattrb"));
    // The same archive goes to another folder, so the attributes seen there come from this run and
    // the option alone makes the difference.
    run(CommandMoment::AfterInstallation, {"ZIP:C:\\Out\\info.zip", "C:\\Out\\Plain", "", "AFTER INSTALLATION", "", "", "NO"});
    EXPECT_TRUE(QFile::permissions(host(QStringLiteral("C:\\Out\\Plain\\ro.txt"))) & QFileDevice::WriteOwner);
    EXPECT_FALSE(QFile::permissions(host(QStringLiteral("C:\\Out\\Plain\\bin\\tool"))) & QFileDevice::ExeOwner);
    setSetupParameters(QString());

    // Added after the first archive was made, so that one holds no link and could be unpacked.
    ASSERT_TRUE(QFile::link(QStringLiteral("ro.txt"), tree + QStringLiteral("/link")));
    // "-y" stores the link as a link; without it zip would follow it and pack a second copy of
    // ro.txt. The archive is written beside the tree, not into it, so it cannot pack itself.
    writeFile(QStringLiteral("C:\\Out\\links.zip"), setuptest::InfoZip(tree, {QStringLiteral("-ry"), QStringLiteral("../links.zip"), QStringLiteral(".")}, QStringLiteral("../links.zip")));
    setuptest::ScriptedBoxes boxes;
    boxes.expect(QStringLiteral("Error extracting files\r\n\r\nC:\\Out\\links.zip: link entries are not extracted: link"), IDOK);
    // Makes sure that the flag checked below is raised by the next command and not left over from
    // an earlier one.
    EXPECT_FALSE(state.ErrorInstall);
    run(CommandMoment::AfterInstallation, {"ZIP:C:\\Out\\links.zip", "C:\\Out\\Links", "", "AFTER INSTALLATION", "", "", "NO"});
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(state.ErrorInstall) << "an installation without the archive's files is one with errors";
    EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\Out\\Links\\link"))));
    // ro.txt is an ordinary entry of the same archive; its absence shows that one link refuses the
    // archive as a whole.
    EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\Out\\Links\\ro.txt")))) << "nothing is unpacked";
    // Looks for part of a line, so the words the log puts before the reason may change without
    // breaking the test.
    EXPECT_TRUE(std::any_of(state.LogList.begin(), state.LogList.end(),
                            [](const QString& line) { return line.contains(QLatin1String("link entries are not extracted: link")); }))
        << state.LogList.join(u'\n').toStdString();
}

// A link in the destination that leads out of the tree: an entry on its way (with "/" or
// "\" between the names) ends the run with 9 before any entry is written, and nothing
// appears outside.
TEST_F(CommandsTest, ZipCommandThroughALinkOutOfTheTreeEndsWithNineBeforeWriting)
{
    QTemporaryDir outside;
    QTemporaryDir work;
    const QString tree = work.filePath(QStringLiteral("tree"));
    // In the archive lnk is an ordinary folder; only the destination has a link of that name.
    // a.txt is packed first, so unpacking entry by entry would write it before reaching the bad
    // one.
    setuptest::WriteTree(tree, {{QStringLiteral("a.txt"), "first"}, {QStringLiteral("lnk/file"), "through the link"}});
    // The second archive is made with Python because its entry needs a real backslash in the name:
    // after the C++ and Python escapes it reads lnk\file.
    const std::pair<const char*, QByteArray> archives[] = {
        {"zip, slashes", setuptest::InfoZip(tree, {QStringLiteral("-r"), QStringLiteral("-"), QStringLiteral("a.txt"), QStringLiteral("lnk")})},
        {"python, backslashes",
         setuptest::PythonZip(tree, QStringLiteral("with zipfile.ZipFile(sys.stdout.buffer, 'w') as z:\n"
                                                   "    z.writestr('a.txt', 'first')\n"
                                                   "    z.writestr('lnk\\\\file', 'through the link')\n"))},
    };
    QDir().mkpath(host(QStringLiteral("C:\\Apps\\unpacked")));
    // The destination is prepared once for both archives, and the link in it points to a folder
    // that has to stay empty.
    ASSERT_TRUE(QFile::link(outside.path(), host(QStringLiteral("C:\\Apps\\unpacked")) + QStringLiteral("/lnk")));
    state.SilentMode = true;
    for (const auto& [name, archive] : archives) {
        SCOPED_TRACE(name);
        // An empty result means the packing tool failed, and the test would then prove nothing
        // about links.
        ASSERT_FALSE(archive.isEmpty());
        writeFile(QStringLiteral("C:\\Out\\evil.zip"), archive);
        // The command runs in a child process, so its exit does not end the tests and its changes
        // to the state are lost here. What it writes to disk remains, which is why the checks
        // after it look at files.
        EXPECT_EXIT(run(CommandMoment::AfterInstallation, {"ZIP:C:\\Out\\evil.zip", "C:\\Apps\\unpacked", "", "AFTER INSTALLATION", "", "", "NO"}),
                    ::testing::ExitedWithCode(9), "");
        EXPECT_TRUE(QDir(outside.path()).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C:\\Apps\\unpacked\\a.txt"))));
    }
}

} // namespace
