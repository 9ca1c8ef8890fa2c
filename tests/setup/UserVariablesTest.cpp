/*
 * Drives EvaluateVariable with single variable entries and checks what it leaves in the shared
 * state. An entry is six fields joined by "*?"; an ordinary one adds a "<Name>=value" line to the
 * section VariablesResult, under a running number from 0, so a test must read results in the order
 * it evaluated. Reserved names change fields of the state instead and take no number. Input boxes
 * are answered by a dialog presenter swapped in for the length of a test, and registry, files and
 * web pages are prepared before the entry that reads them.
 */
#include "ScriptedBoxes.h"
#include "SetupFixture.h"
#include "WebServer.h"

#include "SetupDialogs.h"
#include "SetupState.h"
#include "UserVariables.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace setup;

namespace {

// The input box answers from a script, and fails the test when it was not expected.
class ScriptedInput {
public:
    // The callback captures this object, so the object must stay in place until the destructor has
    // taken the presenter out again.
    ScriptedInput()
    {
        DialogPresenter p;
        p.input = [this](const QString&, const QString& prompt, QString* answer) {
            prompts << prompt;
            // An unplanned box records a failure and counts as cancelled, so the test runs on
            // instead of taking from an empty list.
            if (answers.isEmpty()) {
                ADD_FAILURE() << "unexpected input box " << prompt.toStdString();
                return false;
            }
            *answer = answers.takeFirst();
            // The text is handed over even when it starts with ESC; the return value alone tells
            // the caller of the cancel.
            return !answer->startsWith(u'\x1b');
        };
        p.openFile = [](const QString&) { return QString(); };
        p.selectFolder = [](const QString&) { return QString(); };
        m_before = SetDialogPresenter(std::move(p));
    }
    ~ScriptedInput() { SetDialogPresenter(std::move(m_before)); }
    QStringList answers; // an answer starting with ESC cancels
    QStringList prompts;

private:
    DialogPresenter m_before;
};

class UserVariablesTest : public setuptest::SetupFixture {
protected:
    UserVariablesTest()
    {
        state.InstallDir = QStringLiteral("C:\\Program Files\\Korvalinde");
        state.AppNameVersion = QStringLiteral("Korvalinde 1.0");
        state.Platform.system.useSystemProxy = false;
        state.SetupExe = QStringLiteral("C:\\Temp\\setup.exe");
    }
    // Empty fields keep their place: an empty fourth field gives "Where?*?*?default", so the later
    // fields do not move up.
    void evaluate(const QStringList& fields) { EvaluateVariable(state, fields.join(QStringLiteral("*?"))); }
    QString result(int key) const
    {
        return state.SetupData.readString(QStringLiteral("VariablesResult"), QString::number(key));
    }
};

// Four runs of one entry differ in the answer and the option: a folder is expanded, an empty
// answer is kept, ESC gives the default, and an empty answer under "-noemptyanswer" gives the
// default too.
TEST_F(UserVariablesTest, InputBoxAnswersAreExpandedAndEmptyAnswersFollowTheOption)
{
    ScriptedInput input;
    input.answers = {QStringLiteral("<INSTALLDIR>\\data"), QString(), QStringLiteral("\x1b"), QString()};
    const QStringList entry = {"<Folder2>", "INPUTBOX", "Where?", "", "default", "DEFAULT"};
    for (int i = 0; i < 3; ++i)
        evaluate(entry);
    setSetupParameters(QStringLiteral("-noemptyanswer"));
    evaluate(entry);
    EXPECT_EQ(input.prompts, QStringList(4, QStringLiteral("Where?")));
    EXPECT_EQ(result(0), QStringLiteral("<Folder2>=C:\\Program Files\\Korvalinde\\data"));
    EXPECT_EQ(result(1), QStringLiteral("<Folder2>="));
    EXPECT_EQ(result(2), QStringLiteral("<Folder2>=default"));
    EXPECT_EQ(result(3), QStringLiteral("<Folder2>=default"));
    EXPECT_EQ(state.VariablesCount, 4);

    // Five fields (the sixth empty) is no entry at all.
    EvaluateVariable(state, QStringLiteral("<X>*?INPUTBOX*?Ask*?*?v*?"));
    // The count stays at 4, and since all scripted answers are used up, a box opened here would
    // fail the test as well.
    EXPECT_EQ(state.VariablesCount, 4);
}

// The registry key does not exist, so the default applies: the text in parentheses is shown and
// the number in brackets becomes the value.
TEST_F(UserVariablesTest, MessageDefaultsShowAndGiveTheirValue)
{
    setuptest::ScriptedBoxes boxes;
    boxes.expect(QStringLiteral("Disk too small"), IDOK);
    evaluate({"<Space>", "HKLM\\SOFTWARE\\None", "Value", "STRING", "MSG(Disk too small)[50]", "DEFAULT"});
    EXPECT_EQ(result(0), QStringLiteral("<Space>=50"));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].flags, MB_OK | MB_ICONINFORMATION | MB_TOPMOST);

    state.SilentMode = true;
    evaluate({"<Space>", "HKLM\\SOFTWARE\\None", "Value", "STRING", "MSG(Quiet)[7]", "DEFAULT"});
    EXPECT_EQ(result(1), QStringLiteral("<Space>=7"));
}

TEST_F(UserVariablesTest, HaltEndsTheSetupWithFifteen)
{
    state.SilentMode = true;
    // The statement runs in a child process, so the exit does not end the test program.
    EXPECT_EXIT(evaluate({"<Stop>", "HKLM\\SOFTWARE\\None", "V", "STRING", "HALT(Not supported)", "DEFAULT"}),
                ::testing::ExitedWithCode(15), "");
}

TEST_F(UserVariablesTest, RegistryIniAndTextSources)
{
    Registry& reg = state.Platform.registry;
    // The largest DWORD has to come out unsigned, as 4294967295 and not as -1.
    reg.writeValue(QStringLiteral("HKLM\\SOFTWARE\\Vendor"), QStringLiteral("Mask"), {Registry::Type::Dword, {}, 0xFFFFFFFFu});
    reg.writeValue(QStringLiteral("HKLM\\SOFTWARE\\Vendor"), QStringLiteral("Name"), {Registry::Type::String, QStringLiteral("Tool"), 0});
    // Written to the 32-bit view alone: the row with "32-BIT" finds it, while the same row with
    // "DEFAULT" falls back to "d".
    reg.writeValue(QStringLiteral("HKLM\\SOFTWARE\\Vendor"), QStringLiteral("Old"), {Registry::Type::String, QStringLiteral("32"), 0},
                   Registry::View::Bits32);
    // 1.10 is the highest because its parts compare as numbers, 10 against 9; compared as text,
    // 1.9 would win.
    for (const char* version : {"1.9", "1.10", "1.2"})
        reg.createKey(QStringLiteral("HKCU\\Software\\Vendor\\Versions\\") + QLatin1String(version));
    writeFile(QStringLiteral("C:\\Data\\app.ini"), "[Main]\r\nPort=8080\r\nName=Station\r\n");
    writeFile(QStringLiteral("C:\\Data\\lines.txt"), "first\r\nsecond\r\n");

    struct Row {
        QStringList fields;
        const char* value;
    };
    // Text file lines count from 0, so "1" is "second" and "5" lies past the end. An unknown root
    // such as HKXX gives the default.
    const Row rows[] = {
        {{"<A>", "HKLM\\SOFTWARE\\Vendor", "Mask", "DWORD", "d", "DEFAULT"}, "4294967295"},
        {{"<A>", "HKLM\\SOFTWARE\\Vendor", "Name", "STRING", "d", "64-BIT"}, "Tool"},
        {{"<A>", "HKLM\\SOFTWARE\\Vendor", "Old", "STRING", "d", "32-BIT"}, "32"},
        {{"<A>", "HKLM\\SOFTWARE\\Vendor", "Old", "STRING", "d", "DEFAULT"}, "d"},
        {{"<A>", "HKXX\\SOFTWARE\\Vendor", "Name", "STRING", "d", "DEFAULT"}, "d"},
        {{"<A>", "HKCU\\Software\\Vendor\\Versions", "GETMAXREGKEY", "", "d", "DEFAULT"}, "1.10"},
        {{"<A>", "C:\\Data\\app.ini", "Main;Port", "INTEGER", "d", "DEFAULT"}, "8080"},
        {{"<A>", "C:\\Data\\app.ini", "Main;Name", "STRING", "d", "DEFAULT"}, "Station"},
        {{"<A>", "C:\\Data\\app.ini", "Main;None", "STRING", "d", "DEFAULT"}, "d"},
        {{"<A>", "C:\\Data\\lines.txt", "1", "", "d", "DEFAULT"}, "second"},
        {{"<A>", "C:\\Data\\lines.txt", "5", "", "d", "DEFAULT"}, "d"},
    };
    // Rows that fall back to the default store a result too, so the number advances with each row.
    int key = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fields.join(u'|').toStdString());
        evaluate(row.fields);
        EXPECT_EQ(result(key++).toStdString(), std::string("<A>=") + row.value);
    }
}

TEST_F(UserVariablesTest, GetUrlTakesTheFirstLineAndReservedNamesSetTheState)
{
    setuptest::WebServer server;
    // The value is the first line without its surrounding blanks. The second address has no reply
    // set up and gives the default "0".
    server.reply(QStringLiteral("/version.txt"), 200, "  2.4.1 \r\nnotes\r\n");
    evaluate({"<Latest>", "GETURL", server.url(QStringLiteral("/version.txt")), "", "0", "DEFAULT"});
    evaluate({"<Latest>", "GETURL", server.url(QStringLiteral("/missing")), "", "0", "DEFAULT"});
    EXPECT_EQ(result(0), QStringLiteral("<Latest>=2.4.1"));
    EXPECT_EQ(result(1), QStringLiteral("<Latest>=0"));

    // The reserved size is added to the total, 100 + 50 = 150, and no input box opens although the
    // entry names one.
    state.TotalSize = 100;
    evaluate({"<ExtraDataFileSize>", "INPUTBOX", "never asked", "", "50", "DEFAULT"});
    evaluate({"<InstallLevel>", "x", "", "", "3", "DEFAULT"});
    evaluate({"<ComboBoxIndex>", "x", "", "", "two", "DEFAULT"});
    EXPECT_EQ(state.TotalSize, 150);
    EXPECT_EQ(state.SetupData.readString(QStringLiteral("Setup"), QStringLiteral("TotalSize")), QStringLiteral("150"));
    EXPECT_FALSE(state.AllUsers);
    // "two" is not a number, which gives -1.
    EXPECT_EQ(state.ComboBoxIndex, -1);
    // Just the two <Latest> entries were counted.
    EXPECT_EQ(state.VariablesCount, 2);
}

} // namespace
