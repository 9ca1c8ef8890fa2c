/*
 * Runs single shortcut, INI, registry, association, environment and registration entries against a
 * Windows system that the fixture imitates, and checks what they leave behind. An entry is a list
 * of fields joined with "*?" and handed to an Apply function together with the shared state. The
 * results are then read back from the mapped files or the registry, and from the uninstall
 * records, the error flags and the log. Message boxes must be scripted before the step runs,
 * because it asks for its answer during the call.
 */
#include "ScriptedBoxes.h"
#include "SetupFixture.h"

#include "../support/FileSizeLimit.h"

#include "SetupState.h"
#include "ShellLink.h"
#include "ShellSteps.h"
#include "SystemSteps.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace setup;

namespace {

class ShellStepsTest : public setuptest::SetupFixture {
protected:
    ShellStepsTest()
    {
        // A per-user run without administrator rights; the tests rely on this when they expect the
        // user's own desktop and HKEY_CURRENT_USER.
        state.AllUsers = false;
        state.IsAdmin = false;
        state.InstallDir = QStringLiteral("C:\\Program Files\\Korvalinde");
        state.MainExe = QStringLiteral("C:\\Program Files\\Korvalinde\\kv.exe");
        state.AppNameVersion = QStringLiteral("Korvalinde 2.0");
        // The two desktops get different folders, so a link's place shows which of them was
        // chosen.
        state.Platform.system.setSpecialFolder(CSIDL_DESKTOPDIRECTORY, QStringLiteral("C:\\Users\\tester\\Desktop"));
        state.Platform.system.setSpecialFolder(CSIDL_COMMON_DESKTOPDIRECTORY, QStringLiteral("C:\\Users\\Public\\Desktop"));
        state.Platform.system.setSpecialFolder(CSIDL_PROFILE, QStringLiteral("C:\\Users\\tester"));
        for (const auto& [key, value] : {std::pair{"Uninstall", "1"}, {"AppName", "Korvalinde"}})
            state.SetupData.writeString(QStringLiteral("Setup"), QLatin1String(key), QLatin1String(value));
    }
    // Static, so that the lambdas without a capture in the table of refused steps can call it. No
    // separator is put after the last field.
    static QString entry(const QStringList& fields) { return fields.join(QStringLiteral("*?")); }
    // A file that is missing gives the same empty result as one without content, so tests that
    // need the file assert that the bytes are not empty.
    QByteArray bytesOf(const QString& windowsPath) const
    {
        QFile f(host(windowsPath));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST(ShellLinkFormat, WritesWhatItReadsAndRefusesOthers)
{
    ShellLink link;
    link.target = QStringLiteral("C:\\Program Files\\Korvalinde\\kv.exe");
    link.description = QStringLiteral("Signalplan-Werkzeug");
    link.arguments = QStringLiteral("/L \"x y\"");
    link.workingFolder = QStringLiteral("C:\\Program Files\\Korvalinde");
    link.iconFile = QStringLiteral("C:\\Program Files\\Korvalinde\\kv.ico");
    link.iconIndex = 2;
    link.showCommand = 7;
    link.runAsAdmin = true;
    const QByteArray bytes = WriteShellLink(link);
    // The first 20 bytes are the fixed start of the .lnk format, its header size and class
    // identifier, and do not depend on the link's contents.
    EXPECT_EQ(bytes.left(20).toHex(), QByteArray("4c0000000114020000000000c000000000000046"));
    // The link flags are a little-endian 32-bit value at offset 20. Run as administrator is bit
    // 13, which falls into the second byte, at offset 21, as 0x20 (8 + 5 = 13).
    EXPECT_EQ(quint8(bytes[21]) & 0x20, 0x20);
    const auto back = ReadShellLink(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->target, link.target);
    EXPECT_EQ(back->description, link.description);
    EXPECT_EQ(back->arguments, link.arguments);
    EXPECT_EQ(back->workingFolder, link.workingFolder);
    EXPECT_EQ(back->iconFile, link.iconFile);
    EXPECT_EQ(back->iconIndex, 2);
    EXPECT_EQ(back->showCommand, 7);
    EXPECT_TRUE(back->runAsAdmin);

    link.runAsAdmin = false;
    // An empty description must also survive the round trip, so the strings after it are still
    // read from the right place.
    link.description.clear();
    const QByteArray plain = WriteShellLink(link);
    EXPECT_EQ(quint8(plain[21]) & 0x20, 0);
    EXPECT_EQ(ReadShellLink(plain)->description, QString());
    // Two refusals: a link cut short by 10 bytes, and 76 zero bytes, which are as long as the
    // header but lack its fixed start.
    EXPECT_FALSE(ReadShellLink(plain.left(plain.size() - 10)));
    EXPECT_FALSE(ReadShellLink(QByteArray(76, '\0')));
}

TEST_F(ShellStepsTest, ShortcutsFolderScopeRunAsAdminAndRecords)
{
    writeFile(state.MainExe, "MZ");
    // A shortcut entry has ten fields. The first three are the folder, the link's name and the
    // target, the ninth is the window state and the tenth asks for administrator rights.
    ApplyShortcutEntry(state, entry({"<CommonDesktop>", "<AppName>", "<InstallDir>\\kv.exe", "Plans", "", "", "", "", "Maximized", "Yes"}));
    // A per-user run without rights puts the common desktop's link on the user's desktop.
    const QString link = QStringLiteral("C:\\Users\\tester\\Desktop\\Korvalinde.lnk");
    const QByteArray bytes = bytesOf(link);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_EQ(quint8(bytes[21]) & 0x20, 0x20);
    const auto read = ReadShellLink(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->target, state.MainExe);
    // The entry leaves the working folder empty, and the link gets the folder the program is in.
    EXPECT_EQ(read->workingFolder, state.InstallDir);
    // 3 is the Windows show command for a maximized window.
    EXPECT_EQ(read->showCommand, 3);
    EXPECT_EQ(uninstallRecords("Files"), QStringList{link});
    // The tree had no desktop folder: the run made it, so it goes with the uninstall. A
    // folder that was there before is never listed.
    EXPECT_EQ(uninstallRecords("Folders"), QStringList{"C:\\Users\\tester\\Desktop"});
    // The desktop folder exists by now, so this second link must not add another folder record.
    ApplyShortcutEntry(state, entry({"<Desktop>", "Second", "<InstallDir>\\kv.exe", "", "", "", "", "", "", "No"}));
    EXPECT_EQ(uninstallRecords("Folders"), QStringList{"C:\\Users\\tester\\Desktop"});

    // With the update checker the link starts the updater with the program as its argument.
    for (const auto& [key, value] : {std::pair{"Updater", "1"}, {"CheckUpdateOnLaunch", "1"}})
        state.SetupData.writeString(QStringLiteral("Setup"), QLatin1String(key), QLatin1String(value));
    // The updater is put in place before the entry is applied, since the link is going to point to
    // it.
    writeFile(state.InstallDir + QStringLiteral("\\Updater.exe"), "MZ");
    ApplyShortcutEntry(state, entry({"C:\\Links", "Plans", "<MainExe>", "", "", "", "", "", "", "No"}));
    const auto updater = ReadShellLink(bytesOf(QStringLiteral("C:\\Links\\Plans.lnk")));
    ASSERT_TRUE(updater);
    EXPECT_EQ(updater->target, state.InstallDir + QStringLiteral("\\Updater.exe"));
    // The program's path stands in quotes because it contains spaces and would otherwise fall
    // apart into several arguments.
    EXPECT_EQ(updater->arguments, QStringLiteral("/L \"") + state.MainExe + u'"');
    // The icon stays that of the program, so the detour through the updater does not show on the
    // link.
    EXPECT_EQ(updater->iconFile, state.MainExe);
    EXPECT_EQ(uninstallRecords("Folders"), (QStringList{"C:\\Users\\tester\\Desktop", "C:\\Links"}));

    // The options dialog's ticks gate on the whole entry; a wrong field count is no entry.
    state.CheckDesktop = false;
    // The link would go to C:\Links; <Desktop> appears merely in the description, yet the cleared
    // tick still drops the entry.
    ApplyShortcutEntry(state, entry({"C:\\Links", "Other", "<MainExe>", "see <Desktop>", "", "", "", "", "", "No"}));
    // Nine fields instead of ten.
    ApplyShortcutEntry(state, entry({"C:\\Links", "Short", "<MainExe>", "", "", "", "", "", ""}));
    EXPECT_FALSE(QFile::exists(host(QStringLiteral("C:\\Links\\Other.lnk"))));
    EXPECT_FALSE(QFile::exists(host(QStringLiteral("C:\\Links\\Short.lnk"))));
}

// A volume that fills while the shortcut is written: the shortcut is reported as not made,
// and neither a cut new one nor a cut replacement of the old one is left.
TEST_F(ShellStepsTest, AShortcutThatDoesNotFitIsToldAndLeavesNoCutFile)
{
    const QString link = QStringLiteral("C:\\Links\\Plans.lnk");
    // Long enough that the link cannot fit into the 100 bytes allowed below, whatever its other
    // fields take up.
    const QString longDescription(1400, u'd');
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "replacing a shortcut" : "a new shortcut");
        // Stays empty in the first round, where the comparison at the end then means that no file
        // was left. In the second round it holds the whole old link, which must survive byte for
        // byte.
        QByteArray old;
        if (existed) {
            ApplyShortcutEntry(state, entry({"C:\\Links", "Plans", "<MainExe>", "", "", "", "", "", "", "No"}));
            old = bytesOf(link);
            ASSERT_FALSE(old.isEmpty());
        }
        setuptest::ScriptedBoxes boxes;
        // Part of the box's text is enough here; the complete wording is checked in the next test.
        boxes.expect(QStringLiteral("Error creating shortcut"), IDOK);
        {
            // The inner block confines the limit to this one call, so that the checks after it run
            // without it.
            const kvtest::FileSizeLimit full(100);
            ApplyShortcutEntry(state, entry({"C:\\Links", "Plans", "<MainExe>", longDescription, "", "", "", "", "", "No"}));
        }
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(bytesOf(link), old);
    }
}

// A volume that takes no more (here a file-size limit of a few bytes): every step's box says
// what the system said where the language text names a denied access, and its log keeps the
// cause. Only the shortcut leaves the installation without the error flag, but reported.
TEST_F(ShellStepsTest, EveryStepTheSystemRefusesNamesTheSystemsCause)
{
    // The system's own text for the error EFBIG, which a write beyond the file-size limit ends
    // with.
    const QString cause = QStringLiteral("File too large");
    const struct {
        const char* name;
        // Takes the state as an argument, so the table needs no capture of the fixture.
        std::function<void(SetupState&)> apply;
        QString box;
        bool errorFlag;
    } rows[] = {
        {"shortcut", [](SetupState& s) { ApplyShortcutEntry(s, entry({"C:\\Links", "Plans", "<MainExe>", "", "", "", "", "", "", "No"})); },
         QStringLiteral("Error creating shortcut:\r\nC:\\Links\\Plans.lnk\r\n\r\nFile too large."), false},
        {"INI value", [](SetupState& s) { ApplyIniEntry(s, entry({"C:\\App\\app.ini", "Main", "Dir", "C:\\K", "", "No", "No"})); },
         QStringLiteral("Error writing INI value:\r\nC:\\App\\app.ini\r\n\r\nFile too large."), true},
        {"registry key",
         [](SetupState& s) { ApplyRegistryEntry(s, entry({"HKCU\\Software\\Korvalinde", "Dir", "REG_SZ", "C:\\K", "Yes", "No", "Default"})); },
         QStringLiteral("Error creating registry key:\r\nHKEY_CURRENT_USER\\Software\\Korvalinde\r\n\r\nFile too large.\r\n\r\nContinue anyway?"),
         true},
        {"association", [](SetupState& s) { ApplyAssociationEntry(s, entry({".kvd", "<InstallDir>\\kv.exe", "Data", "Korvalinde.Data", "", "", "", "0"})); },
         QStringLiteral("Error creating association for:\r\n.kvd\r\n\r\nFile too large."), true},
        {"environment variable", [](SetupState& s) { ApplyEnvironmentEntry(s, entry({"TOOL_HOME", "C:\\K", "OVERWRITE", "No", "User"})); },
         QStringLiteral("Unable to set Environment Variable: TOOL_HOME\r\n\r\nFile too large."), true},
    };
    // Both folders are made beforehand, so that it is the writing of the file that gets refused
    // and not a missing folder.
    QDir().mkpath(host(QStringLiteral("C:\\Links")));
    QDir().mkpath(host(QStringLiteral("C:\\App")));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one state, so flags and log are cleared first; an error left by one row
        // would otherwise pass for the result of the next.
        state.ErrorInstall = false;
        state.StepErrorReported = false;
        state.LogList.clear();
        setuptest::ScriptedBoxes boxes;
        // The registry step asks whether to go on and is answered with No; the other boxes just
        // inform and are closed with OK.
        boxes.expect(row.box, row.box.endsWith(QLatin1String("Continue anyway?")) ? IDNO : IDOK);
        {
            // 16 bytes are less than a link's header alone, and too few for what the other steps
            // have to write as well.
            const kvtest::FileSizeLimit full(16);
            row.apply(state);
        }
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(state.ErrorInstall, row.errorFlag);
        EXPECT_TRUE(state.ErrorInstall || state.StepErrorReported);
        // The cause may be logged in two forms: as a line of its own, "Error=File too large", or
        // in brackets within a longer line, "(File too large): ".
        EXPECT_TRUE(state.LogList.contains(QStringLiteral("Error=") + cause) || state.LogList.join(u'\n').contains(u'(' + cause + QStringLiteral("): ")))
            << state.LogList.join(u'\n').toStdString();
    }
}

TEST_F(ShellStepsTest, AssociationKeepsACopyOfTheTypeItReplaces)
{
    Registry& registry = state.Platform.registry;
    const auto view = Registry::View::Bits64;
    const QString classes = QStringLiteral("HKCU\\SOFTWARE\\Classes\\");
    // Sets up an extension that already points to the type, and a type that already has an open
    // command. That command is what the step has to save before it writes its own.
    registry.writeValue(classes + QStringLiteral(".kvd"), QString(), {Registry::Type::String, QStringLiteral("Korvalinde.Data"), 0}, view);
    registry.writeValue(classes + QStringLiteral("Korvalinde.Data\\shell\\open\\command"), QString(),
                        {Registry::Type::String, QStringLiteral("old.exe \"%1\""), 0}, view);
    ApplyAssociationEntry(state, entry({".kvd", "<InstallDir>\\kv.exe", "Korvalinde data", "Korvalinde.Data", "application/x-kvd", "", "", "1"}));
    const auto text = [&](const QString& key, const QString& name = {}) {
        const auto v = registry.readValue(classes + key, name, view);
        return v ? v->text : QStringLiteral("<none>");
    };
    // The old command moves along into a type named with "_copy" at the end, while the original
    // name carries the new one.
    EXPECT_EQ(text(QStringLiteral("Korvalinde.Data_copy\\shell\\open\\command")), QStringLiteral("old.exe \"%1\""));
    EXPECT_EQ(text(QStringLiteral("Korvalinde.Data\\shell\\open\\command")),
              QStringLiteral("\"C:\\Program Files\\Korvalinde\\kv.exe\" \"%1\""));
    EXPECT_EQ(text(QStringLiteral("Korvalinde.Data")), QStringLiteral("Korvalinde data"));
    // No icon file is given, so the program itself serves as one, with the entry's last field, 1,
    // as the icon index.
    EXPECT_EQ(text(QStringLiteral("Korvalinde.Data\\DefaultIcon")), QStringLiteral("C:\\Program Files\\Korvalinde\\kv.exe,1"));
    EXPECT_EQ(text(QStringLiteral(".kvd"), QStringLiteral("Content Type")), QStringLiteral("application/x-kvd"));
    // An empty field writes no value at all, not an empty one.
    EXPECT_FALSE(registry.readValue(classes + QStringLiteral(".kvd"), QStringLiteral("PerceivedType"), view));
    EXPECT_TRUE(registry.readValue(classes + QStringLiteral(".kvd\\OpenWithProgIds"), QStringLiteral("Korvalinde.Data"), view));
    // The extension was there before, so only the type key is the product's.
    EXPECT_EQ(uninstallRecords("RegistryKeys"), QStringList{"3HKEY_CURRENT_USER\\SOFTWARE\\Classes\\Korvalinde.Data"});

    // A new extension without a type name gets "<ext>file", with both keys recorded.
    state.UninstallData.clear();
    // The extension is given without its dot, which the step adds: the key is ".kvx", and the type
    // name is made from "kvx" and "file". The data was cleared just before, so the records below
    // come from this entry alone.
    ApplyAssociationEntry(state, entry({"kvx", "C:\\kv.exe", "Export", "", "", "", "", "0"}));
    EXPECT_EQ(text(QStringLiteral(".kvx")), QStringLiteral("kvxfile"));
    EXPECT_EQ(uninstallRecords("RegistryKeys"), (QStringList{"3HKEY_CURRENT_USER\\SOFTWARE\\Classes\\.kvx", "3HKEY_CURRENT_USER\\SOFTWARE\\Classes\\kvxfile"}));
}

TEST_F(ShellStepsTest, RegistrationsThisSystemCannotMakeSaySo)
{
    writeFile(QStringLiteral("C:\\App\\ctl.ocx"), "MZ");
    writeFile(QStringLiteral("C:\\App\\Plan.ttf"), "font");
    QStringList fonts;
    // Stands in for the system's font loading: it notes each path it is given and reports success.
    state.AddFontResource = [&](const QString& path) {
        fonts << path;
        return true;
    };
    {
        setuptest::ScriptedBoxes boxes;
        // Five entries follow but three boxes: the font that exists succeeds silently, and the
        // type library is mentioned in the log alone. The boxes are listed in the order in which
        // the entries raise them.
        boxes.expect(QStringLiteral("Unable to register DLL/OCX:\r\nC:\\App\\ctl.ocx\r\n\r\n3:LoadLibrary failed"), IDOK)
            .expect(QStringLiteral("File not found:\r\nC:\\App\\gone.ttf"), IDOK)
            .expect(QStringLiteral("File RegAsm.exe not found."), IDOK);
        ApplyOthersEntry(state, entry({"DLL/ActiveX", "C:\\App\\ctl.ocx", "Yes"}));
        ApplyOthersEntry(state, entry({"Font", "C:\\App\\Plan.ttf", "Yes"}));
        ApplyOthersEntry(state, entry({"Font", "C:\\App\\gone.ttf", "Yes"}));
        ApplyOthersEntry(state, entry({".NET Assembly", "C:\\App\\ctl.ocx", "Yes"}));
        ApplyOthersEntry(state, entry({"Type Library", "C:\\App\\ctl.ocx", "Yes"}));
    }
    // The missing font is turned away before the loading function is called, so it appears neither
    // here nor in the records.
    EXPECT_EQ(fonts, QStringList{"C:\\App\\Plan.ttf"});
    EXPECT_EQ(uninstallRecords("Fonts"), QStringList{"C:\\App\\Plan.ttf"});
    // A registration that failed leaves no record, so the uninstall will not try to undo it.
    EXPECT_FALSE(state.UninstallData.hasSection(QStringLiteral("ActiveX")));
    EXPECT_TRUE(state.ErrorInstall);
    EXPECT_TRUE(state.LogList.contains(
        QStringLiteral("Error: Registration of DLL/ActiveX failed: \"C:\\App\\ctl.ocx\" with code 3:LoadLibrary failed")));
    EXPECT_TRUE(state.LogList.contains(QStringLiteral("Type library not registered, no component model on this system: C:\\App\\ctl.ocx")));
}

} // namespace
