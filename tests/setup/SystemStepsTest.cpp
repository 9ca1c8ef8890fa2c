/*
 * Applies single entries of a setup's lists for registry values, INI files and environment
 * variables, and checks both the resulting system state and the records kept for the uninstaller.
 * An entry is one string of fields joined by a separator; each Apply function expands placeholders
 * in it, writes through the simulated platform in state and adds to UninstallData. A failed write
 * shows a box and sets ErrorInstall, which stays set for the run. The last test covers components:
 * their conditions, their sizes and the files left out when they are not ticked.
 */
#include "ScriptedBoxes.h"
#include "SetupFixture.h"

#include "Components.h"
#include "SetupState.h"
#include "SystemSteps.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace setup;

namespace {

// Starts as a per-user installation without administrator rights, which decides where HKLM, HKCR
// and default scopes end up. Tests change AllUsers when they need the other case.
class SystemStepsTest : public setuptest::SetupFixture {
protected:
    SystemStepsTest()
    {
        state.AllUsers = false;
        state.IsAdmin = false;
        state.AppNameVersion = QStringLiteral("Korvalinde 2.0");
        state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("Uninstall"), QStringLiteral("1"));
        state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppName"), QStringLiteral("Korvalinde"));
    }
    // Builds an entry the way the setup data stores it, with "*?" between the fields. A missing
    // field therefore shortens the list and does not count as an empty one.
    static QString entry(const QStringList& fields) { return fields.join(QStringLiteral("*?")); }
    // Reads back from the 64-bit view unless told otherwise; a value written under another view
    // has to be asked for with that view.
    std::optional<Registry::Value> value(const QString& key, const QString& name, Registry::View view = Registry::View::Bits64) const
    {
        return state.Platform.registry.readValue(key, name, view);
    }
};

TEST_F(SystemStepsTest, RegistryValuesByType)
{
    // What goes into the entry and what must be stored. Strings and binary data are compared
    // through text, a DWORD through number, and the side not used stays empty or 0.
    struct Row {
        const char* type;
        const char* data;
        Registry::Type stored;
        const char* text;
        quint64 number;
    };
    // Type names are matched without regard to case. A DWORD keeps its low 32 bits, so 4294967297,
    // which is 2^32 + 1, is stored as 1, and $ marks hexadecimal. Binary bytes need a separator
    // between them: "0102" has none and yields only 01. %PATH% is stored as written, while
    // <AppName> is expanded.
    const Row rows[] = {
        {"REG_SZ", "<AppName> data", Registry::Type::String, "Korvalinde data", 0},
        {"reg_expand_sz", "%PATH%;x", Registry::Type::ExpandString, "%PATH%;x", 0},
        {"REG_DWORD", "4294967295", Registry::Type::Dword, "", 4294967295u},
        {"REG_DWORD", "4294967297", Registry::Type::Dword, "", 1},
        {"REG_DWORD", "$FF", Registry::Type::Dword, "", 255},
        {"REG_BINARY", "0A 1B FF", Registry::Type::Binary, "0a1bff", 0},
        {"REG_BINARY", "0a,1b,ff", Registry::Type::Binary, "0a1bff", 0},
        {"REG_BINARY", "01", Registry::Type::Binary, "01", 0},
        {"REG_BINARY", "0102", Registry::Type::Binary, "01", 0},
        {"REG_BINARY", "", Registry::Type::Binary, "", 0},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.type << " " << row.data);
        // A name of its own for each row, so no row meets a value written by the one before.
        const QString name = QStringLiteral("v") + QString::number(n++);
        // The fields are key, name, type, data, overwrite, remove on uninstall, and view. The key
        // here carries a trailing backslash and a placeholder, and the value is read back under
        // the plain key.
        EXPECT_TRUE(ApplyRegistryEntry(state, entry({"HKCU\\Software\\<AppName>\\", name, row.type, row.data, "Yes", "Yes", "Default"})));
        const auto v = value(QStringLiteral("HKCU\\Software\\Korvalinde"), name);
        // Must stop the test, since the lines below dereference v.
        ASSERT_TRUE(v);
        EXPECT_EQ(v->type, row.stored);
        EXPECT_EQ(v->text, QLatin1String(row.text));
        EXPECT_EQ(v->number, row.number);
    }
    // Data that is no number is a failed write: logged, flagged, and the user may stop the list;
    // the box names the data, not a denied access.
    setuptest::ScriptedBoxes boxes;
    // The short root HKCU appears written out in the box and in the log.
    boxes.expect(QStringLiteral("HKEY_CURRENT_USER\\Software\\Korvalinde: bad\r\n\r\nthe data is no number: ten.\r\n\r\nContinue anyway?"), IDNO);
    EXPECT_FALSE(ApplyRegistryEntry(state, entry({"HKCU\\Software\\Korvalinde", "bad", "REG_DWORD", "ten", "Yes", "Yes", "Default"})));
    EXPECT_TRUE(state.ErrorInstall);
    EXPECT_TRUE(state.LogList.contains(QStringLiteral("Error writing registry value: HKEY_CURRENT_USER\\Software\\Korvalinde: bad")));
}

TEST_F(SystemStepsTest, RegistryKeysRootsAndRecords)
{
    // Every level the entry creates is listed, outermost first, under the view's letter.
    ApplyRegistryEntry(state, entry({"HKLM\\Software\\Valmerik\\Korvalinde", "Dir", "REG_SZ", "C:\\K", "Yes", "Yes", "64-bit"}));
    // Without rights for the whole machine, an HKLM entry of a per-user installation is written
    // below HKCU, and the records name the place really used.
    EXPECT_TRUE(value(QStringLiteral("HKCU\\Software\\Valmerik\\Korvalinde"), QStringLiteral("Dir")));
    EXPECT_FALSE(value(QStringLiteral("HKLM\\Software\\Valmerik\\Korvalinde"), QStringLiteral("Dir")));
    // The registry starts empty, so even Software is created by this entry and listed. The leading
    // 6 stands for the 64-bit view the entry asked for.
    EXPECT_EQ(uninstallRecords("RegistryKeys"), (QStringList{"6HKEY_CURRENT_USER\\Software", "6HKEY_CURRENT_USER\\Software\\Valmerik",
                                                    "6HKEY_CURRENT_USER\\Software\\Valmerik\\Korvalinde"}));
    EXPECT_EQ(uninstallRecords("RegistryValues"), QStringList{"6HKEY_CURRENT_USER\\Software\\Valmerik\\Korvalinde*?Dir"});

    // A value meant to stay keeps its key, and with it the keys above.
    ApplyRegistryEntry(state, entry({"HKCU\\Software\\Valmerik\\Korvalinde", "Keep", "REG_SZ", "1", "Yes", "No", "64-bit"}));
    // The three keys recorded above must be gone, or the uninstaller would delete the key that
    // holds the value meant to stay. Joining the records accepts blank ones as well as none.
    EXPECT_EQ(uninstallRecords("RegistryKeys").join(QString()), QString());

    // An existing value is only replaced with overwrite "YES", and then not recorded again.
    ApplyRegistryEntry(state, entry({"HKCU\\Software\\Valmerik\\Korvalinde", "Dir", "REG_SZ", "D:\\Other", "No", "Yes", "64-bit"}));
    // Overwrite is "No", so the first data survives, and the count below shows that the skipped
    // write added no second record.
    EXPECT_EQ(value(QStringLiteral("HKCU\\Software\\Valmerik\\Korvalinde"), QStringLiteral("Dir"))->text, QStringLiteral("C:\\K"));
    EXPECT_EQ(uninstallRecords("RegistryValues").size(), 1);

    // Classes of a per-user run without rights go below the user's classes; the 32-bit view is kept.
    ApplyRegistryEntry(state, entry({"HKCR\\.abc", "", "REG_SZ", "abcfile", "Yes", "No", "32-bit"}));
    // The empty name is the key's default value. It has to be read from the 32-bit view, where the
    // entry put it.
    EXPECT_EQ(value(QStringLiteral("HKCU\\Software\\Classes\\.abc"), QString(), Registry::View::Bits32)->text, QStringLiteral("abcfile"));
    // The default root follows the scope of the installation; unknown roots and keys without
    // a path are left alone.
    state.AllUsers = true;
    // HKDE is the root that depends on the scope: with AllUsers now true it leads to HKLM.
    ApplyRegistryEntry(state, entry({"HKDE\\Software\\Korvalinde", "All", "REG_SZ", "1", "Yes", "No", "Default"}));
    EXPECT_TRUE(value(QStringLiteral("HKLM\\Software\\Korvalinde"), QStringLiteral("All")));
    // Keeps the registry file's whole content, so that a stray key or value written by the next
    // three entries would show up, wherever it landed.
    const QString before = QString::fromUtf8([&] {
        QFile f(state.Platform.registry.filePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }());
    // An unknown root and a root without a path are skipped, yet the result is true: the caller
    // goes on with the list and no box appears.
    for (const char* key : {"HKXX\\Software\\K", "HKCU"})
        EXPECT_TRUE(ApplyRegistryEntry(state, entry({key, "v", "REG_SZ", "1", "Yes", "Yes", "Default"})));
    // Only six fields, the view is missing. Such an entry is passed over as well.
    EXPECT_TRUE(ApplyRegistryEntry(state, entry({"HKCU\\Software\\K", "v", "REG_SZ", "1", "Yes", "Yes"})));
    QFile after(state.Platform.registry.filePath());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(after.readAll()), before);
}

TEST_F(SystemStepsTest, IniModes)
{
    // The file exists beforehand, which is why its keys are recorded one at a time further down.
    writeFile(QStringLiteral("C:\\App\\app.ini"), "[Main]\r\nPath=C:\\A\r\nName=old\r\nGone=x\r\n");
    // The fields are file, section, key, value, mode, record for the uninstaller, and write only
    // if the file exists.
    const auto apply = [&](const char* key, const char* value, const char* mode, const char* record = "Yes") {
        ApplyIniEntry(state, entry({"C:\\App\\app.ini", "Main", key, value, mode, record, "No"}));
    };
    // The value is attached as it stands, without a separator being added: "C:\A" and ";C:\B" give
    // "C:\A;C:\B". PREPEND puts "new-" before "old" in the same way.
    apply("Path", ";C:\\B", "APPEND");
    apply("Name", "new-", "PREPEND");
    // REMOVE deletes a key that is there. If the key is missing, as on the next line, the value is
    // written instead.
    apply("Gone", "", "REMOVE");
    apply("Missing", "written", "REMOVE");
    // Name exists by now, so SKIP leaves it at "new-old".
    apply("Name", "skipped", "SKIP");
    // Written like the others, but with record "No", so Plain must not turn up among the uninstall
    // records.
    apply("Plain", "<AppName>", "Overwrite", "No");
    IniDocument doc;
    doc.load(host(QStringLiteral("C:\\App\\app.ini")), IniDocument::Encoding::ByBom);
    const QString main = QStringLiteral("Main");
    EXPECT_EQ(doc.readString(main, QStringLiteral("Path")), QStringLiteral("C:\\A;C:\\B"));
    EXPECT_EQ(doc.readString(main, QStringLiteral("Name")), QStringLiteral("new-old"));
    EXPECT_FALSE(doc.hasKey(main, QStringLiteral("Gone")));
    EXPECT_EQ(doc.readString(main, QStringLiteral("Missing")), QStringLiteral("written"));
    EXPECT_EQ(doc.readString(main, QStringLiteral("Plain")), QStringLiteral("Korvalinde"));
    // Keys of a file that was there are recorded one by one; a removed key is not.
    EXPECT_EQ(uninstallRecords("INIValues"), (QStringList{"C:\\App\\app.ini*?Main*?Path", "C:\\App\\app.ini*?Main*?Name", "C:\\App\\app.ini*?Main*?Missing"}));

    // A new file is recorded whole, with the folders made for it; "only if it exists" skips.
    ApplyIniEntry(state, entry({"C:\\New\\Sub\\new.ini", "S", "K", "V", "", "Yes", "No"}));
    // The file was created by this entry, so the uninstaller gets the file itself and no single
    // key. The two folders are listed from the outside in, as they were made.
    EXPECT_EQ(uninstallRecords("Files"), QStringList{"C:\\New\\Sub\\new.ini"});
    EXPECT_EQ(uninstallRecords("Folders"), (QStringList{"C:\\New", "C:\\New\\Sub"}));
    ApplyIniEntry(state, entry({"C:\\None\\x.ini", "S", "K", "V", "", "Yes", "Yes"}));
    EXPECT_FALSE(QFile::exists(host(QStringLiteral("C:\\None\\x.ini"))));
    EXPECT_TRUE(state.LogList.contains(QStringLiteral("INI File skipped as file does not exist: C:\\None\\x.ini")));

    // After a failed write the same file is passed over silently until another file succeeds.
    state.Platform.paths.setFaultHook([](const QString& path) { return path.endsWith(QLatin1String("app.ini")); });
    {
        setuptest::ScriptedBoxes boxes;
        // One box for two failing writes: the entry for A reports the error, the one for B on the
        // same file adds nothing.
        boxes.expect(QStringLiteral("Error writing INI value:\r\nC:\\App\\app.ini"), IDOK);
        apply("A", "1", "");
        apply("B", "2", "");
    }
    EXPECT_TRUE(state.ErrorInstall);
    state.Platform.paths.setFaultHook({});
    // The fault is gone, but the file is still marked as failed, so C is not written. The
    // successful write to new.ini clears the mark, and D reaches app.ini again.
    apply("C", "3", "");
    ApplyIniEntry(state, entry({"C:\\New\\Sub\\new.ini", "S", "K2", "V", "", "No", "No"}));
    apply("D", "4", "");
    doc.load(host(QStringLiteral("C:\\App\\app.ini")), IniDocument::Encoding::ByBom);
    EXPECT_FALSE(doc.hasKey(main, QStringLiteral("C")));
    EXPECT_EQ(doc.readString(main, QStringLiteral("D")), QStringLiteral("4"));
}

// A value with a line break (a user's answer expanded into it) would end the line in the
// other program's file and add its rest as an entry of its own: it is refused, the file left
// as it was, and the run is one with errors.
TEST_F(SystemStepsTest, AnIniValueWithALineBreakIsRefused)
{
    // Kept as raw bytes: the comparison at the end also notices changed line ends or a rewritten
    // file with the same keys.
    const QByteArray before = "[Main]\r\nPath=C:\\A\r\n";
    writeFile(QStringLiteral("C:\\App\\app.ini"), before);
    setuptest::ScriptedBoxes boxes;
    boxes.expect(QStringLiteral("Error writing INI value:\r\nC:\\App\\app.ini\r\n\r\nthe entry holds a line break."), IDOK);
    // A variable's result is stored as its name, an equals sign and its value. Expanded into the
    // entry, this one would leave "Path=C:\B" and a separate line "Evil=1".
    state.SetupData.writeString(QStringLiteral("VariablesResult"), QStringLiteral("0"), QStringLiteral("<Answer>=C:\\B\nEvil=1"));
    // The results are put in by hand here, so their number has to be set as well.
    state.VariablesCount = 1;
    ApplyIniEntry(state, entry({"C:\\App\\app.ini", "Main", "Path", "<Answer>", "", "Yes", "No"}));
    EXPECT_EQ(boxes.pending(), 0);
    QFile file(host(QStringLiteral("C:\\App\\app.ini")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_TRUE(state.ErrorInstall);
}

TEST_F(SystemStepsTest, EnvironmentPathAppendAndPrepend)
{
    const QString key = QStringLiteral("HKCU\\Environment");
    Registry& registry = state.Platform.registry;
    // Made here so that the rows are about the values; the test after this one covers missing
    // keys.
    registry.createKey(key, Registry::View::Bits64);
    // Writes an expandable string, so a row can tell whether the step kept the type of an existing
    // variable or stored a plain string.
    const auto set = [&](const QString& name, const QString& text) {
        registry.writeValue(key, name, {Registry::Type::ExpandString, text, 0}, Registry::View::Bits64);
    };
    struct Row {
        const char* mode;
        const char* before; // nullptr: the variable does not exist
        const char* value;
        const char* after;
        Registry::Type type;
        const char* record; // empty: none
    };
    // A part already in the list, compared without regard to case, is not added again; PREPEND
    // moves it to the front. Neither is recorded, since the uninstaller would otherwise remove a
    // part the user already had. Semicolons at the ends are dropped: ";C:\A;" plus "C:\Tools"
    // gives "C:\A;C:\Tools". REMOVE leaves PATH alone. A record starting with U holds the added
    // part, D marks a variable that was not there, and W holds the old value.
    const Row rows[] = {
        {"APPEND", "C:\\A;c:\\tools", "C:\\Tools", "C:\\A;c:\\tools", Registry::Type::ExpandString, ""},
        {"APPEND", "C:\\A", "C:\\Tools", "C:\\A;C:\\Tools", Registry::Type::ExpandString, "UUPATH*?C:\\Tools"},
        {"APPEND", ";C:\\A;", "C:\\Tools", "C:\\A;C:\\Tools", Registry::Type::ExpandString, "UUPATH*?C:\\Tools"},
        {"PREPEND", "C:\\A;C:\\B;C:\\C", "C:\\B", "C:\\B;C:\\A;C:\\C", Registry::Type::ExpandString, ""},
        {"PREPEND", "C:\\B;C:\\A", "C:\\B", "C:\\B;C:\\A", Registry::Type::ExpandString, ""},
        {"PREPEND", "C:\\A;", "C:\\B", "C:\\B;C:\\A", Registry::Type::ExpandString, "UUPATH*?C:\\B"},
        {"REMOVE", "C:\\A", "", "C:\\A", Registry::Type::ExpandString, ""},
        {"APPEND", nullptr, "C:\\Tools", "C:\\Tools", Registry::Type::String, "DUPATH"},
        {"OVERWRITE", "C:\\A", "C:\\X", "C:\\X", Registry::Type::String, "WUPATH*?C:\\A"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.mode << " " << (row.before ? row.before : "(none)") << " " << row.value);
        // Each row starts without PATH, so a row with nullptr really meets a missing variable and
        // not the result of the row before.
        registry.deleteValue(key, QStringLiteral("PATH"), Registry::View::Bits64);
        if (row.before)
            set(QStringLiteral("PATH"), QLatin1String(row.before));
        // Leaves only this row's records for the comparison below.
        state.UninstallData.clear();
        ApplyEnvironmentEntry(state, entry({"PATH", row.value, row.mode, "Yes", "Default"}));
        const auto v = registry.readValue(key, QStringLiteral("PATH"), Registry::View::Bits64);
        // Holds for the REMOVE row too, because PATH must survive it.
        ASSERT_TRUE(v);
        EXPECT_EQ(v->text, QLatin1String(row.after));
        EXPECT_EQ(v->type, row.type);
        EXPECT_EQ(uninstallRecords("Environment").join(u'|'), QLatin1String(row.record));
    }
    // Removing another variable keeps its value for the uninstaller.
    set(QStringLiteral("KV_HOME"), QStringLiteral("C:\\K"));
    state.UninstallData.clear();
    // Other variables are really deleted, unlike PATH, and the record carries the old value so
    // that it can be restored.
    ApplyEnvironmentEntry(state, entry({"KV_HOME", "", "REMOVE", "Yes", "User"}));
    EXPECT_FALSE(registry.readValue(key, QStringLiteral("KV_HOME"), Registry::View::Bits64));
    EXPECT_EQ(uninstallRecords("Environment"), QStringList{"WUKV_HOME*?C:\\K"});
    // A scope Windows does not have fails and says so.
    setuptest::ScriptedBoxes boxes;
    // "Machine" is not among the scopes used elsewhere here, which are Default, User and System.
    boxes.expect(QStringLiteral("Unable to set Environment Variable: KV_HOME"), IDOK);
    ApplyEnvironmentEntry(state, entry({"KV_HOME", "x", "OVERWRITE", "Yes", "Machine"}));
    EXPECT_TRUE(state.ErrorInstall);
}

// A fresh tree has no environment keys yet; Windows always has both, so the step makes them.
TEST_F(SystemStepsTest, EnvironmentOnAFreshTreeCreatesTheKeys)
{
    Registry& registry = state.Platform.registry;
    // System goes to HKLM although the fixture is a per-user run without rights: the scope named
    // in the entry decides, not AllUsers.
    for (const auto& [scope, key] : {std::pair{"User", "HKCU\\Environment"},
                                     {"System", "HKLM\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment"}}) {
        SCOPED_TRACE(scope);
        // Makes sure the key is really missing; otherwise the test would prove nothing about its
        // creation.
        ASSERT_FALSE(registry.keyExists(QLatin1String(key), Registry::View::Bits64));
        ApplyEnvironmentEntry(state, entry({"KV_HOME", "C:\\K", "OVERWRITE", "Yes", scope}));
        const auto v = registry.readValue(QLatin1String(key), QStringLiteral("KV_HOME"), Registry::View::Bits64);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->text, QStringLiteral("C:\\K"));
    }
    EXPECT_FALSE(state.ErrorInstall);
}

TEST_F(SystemStepsTest, ComponentConditionsSizesAndSkippedFiles)
{
    struct Condition {
        const char* text;
        bool holds;
    };
    // Versions are compared part by part as numbers, so 2.10 is above 2.9 because 10 is above 9.
    // Text is compared without regard to case, placeholders are expanded first, and an empty
    // condition does not hold.
    for (const Condition c : {Condition{"", false}, {"1", true}, {"yes", true}, {"0", false}, {"no", false},
                              {"2.10 > 2.9", true}, {"2.9 > 2.10", false}, {"1.0 < 1.1", true}, {"Abc = aBC", true},
                              {"abc != ABC", false}, {"<AppName> = korvalinde", true}}) {
        EXPECT_EQ(EvalComponentCondition(state, QLatin1String(c.text)), c.holds) << c.text;
    }
    // This option turns the meaning of a bare 0 and 1 around. It is cleared again below, before
    // the components are set up.
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("SetupParameters"), QStringLiteral("-compotrueif0"));
    EXPECT_TRUE(EvalComponentCondition(state, QStringLiteral("0")));
    EXPECT_FALSE(EvalComponentCondition(state, QStringLiteral("1")));
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("SetupParameters"), QString());

    // The sizes behind $SIZE: the whole package, its source files, its add-on files and the setup
    // itself.
    for (const auto& [key, value] : {std::pair{"TotalSize", "1000"}, {"SourceSize", "600"}, {"AddonSize", "400"}, {"SetupFSize", "10"}})
        state.SetupData.writeString(QStringLiteral("Setup"), QLatin1String(key), QLatin1String(value));
    // The first four fields are name, description, files and size. $ALLFILES and $ADDONFILES stand
    // for whole groups, and a list of files ends with a semicolon.
    const QStringList components{
        "All*?everything*?$ALLFILES*?$SIZE*?1*?1",
        "Extras*?add-ons*?$ADDONFILES*?$SIZE*?1*?1",
        "Docs*?manuals*?manual.pdf;guide.pdf;*?$SIZE*?1*?1",
        "Tools*?tools*?tool.exe;*?250*?0*?1",
    };
    for (int i = 0; i < components.size(); ++i)
        state.SetupData.writeString(QStringLiteral("Components"), QString::number(i), components[i]);
    std::vector<bool> ticks{true, true, true, true};
    state.ComponentCount = [&] { return int(ticks.size()); };
    // Components are counted from 1 in this callback but from 0 in ComponentField and
    // ComponentSize, hence the i - 1. Both callbacks hold ticks by reference, so assigning new
    // ticks below is enough to change the selection.
    state.ComponentTicked = [&](int i) { return ticks[size_t(i - 1)]; };
    EXPECT_EQ(ComponentField(state, 2, 2), QStringLiteral("manual.pdf;guide.pdf;"));
    EXPECT_EQ(ComponentField(state, 3, 5), QStringLiteral("1"));
    // There is no component 7; the result is an empty string, not a failure.
    EXPECT_EQ(ComponentField(state, 7, 1), QString());
    EXPECT_EQ(ComponentSize(state, 0), 1000);
    // $SIZE has a value only for the file groups. For a component with named files it counts as 0,
    // while Tools brings its own 250.
    EXPECT_EQ(ComponentSize(state, 2), 0);
    EXPECT_EQ(ComponentSize(state, 3), 250);
    // "All" replaces what came before it; later parts add; the same ticks give the same sum.
    EXPECT_EQ(ComputeComponentsSize(state), 1000 + 400 + 250);
    EXPECT_EQ(ComputeComponentsSize(state), 1000 + 400 + 250);
    EXPECT_EQ(state.TotalSize, 1650);
    ticks = {false, true, false, false};
    // Without All the sum starts from the setup's own size of 10, to which the ticked add-ons add
    // 400.
    EXPECT_EQ(ComputeComponentsSize(state), 10 + 400);

    CollectSkippedComponentFiles(state);
    EXPECT_TRUE(state.SkipSourceFiles);
    EXPECT_TRUE(state.SkipAddonFiles);
    // The named files of the unticked Docs and Tools, in upper case and each closed by a
    // semicolon.
    EXPECT_EQ(state.SkippedFiles, QStringLiteral("MANUAL.PDF;GUIDE.PDF;TOOL.EXE;"));
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("MainExe"), QStringLiteral("tool.exe"));
    // The placeholder becomes "tool.exe", which is found although the list is in upper case.
    EXPECT_TRUE(NamesSkippedFile(state, QStringLiteral("<MainExe>")));
    EXPECT_TRUE(NamesSkippedFile(state, QStringLiteral("guide.pdf")));
    // With a folder in front the name no longer matches an entry of the list.
    EXPECT_FALSE(NamesSkippedFile(state, QStringLiteral("<InstallDir>\\guide.pdf")));
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("SetupParameters"), QStringLiteral("-AllowSkippedFiles"));
    // The option switches the test off, so guide.pdf, found two checks earlier, no longer counts
    // as skipped.
    EXPECT_FALSE(NamesSkippedFile(state, QStringLiteral("guide.pdf")));
}

} // namespace
