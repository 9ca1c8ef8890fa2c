#include "SetupFixture.h"

#include "CommandLine.h"
#include "Expander.h"

#include <QDate>
#include <QElapsedTimer>

#include <cstdio>

#include <gtest/gtest.h>

using namespace setup;

namespace {

class ExpanderTest : public setuptest::SetupFixture {
protected:
    ExpanderTest()
    {
        state.InstallDir = QStringLiteral("C:\\Program Files\\Korvalinde");
        state.Language = QStringLiteral("German");
        state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppName"), QStringLiteral("Korvalinde"));
        state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppVersion"), QStringLiteral("1.0"));
        state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppEdition"), QStringLiteral("<APPNAME> Pro"));
        writeFile(QStringLiteral("C:\\Data\\file.txt"));
        writeFile(QStringLiteral("C:\\Data\\Sub\\keep"));
    }
    std::string expand(const QString& text) const { return ExpandText(state, text).toStdString(); }
};

TEST_F(ExpanderTest, OrderAndEdgeCases)
{
    state.LastExitCode = QStringLiteral("-1");
    struct Row {
        const char* text;
        const char* expanded;
    };
    const Row rows[] = {
        {"", ""},
        {"plain", "plain"},
        {"<installdir>\\x", "C:\\Program Files\\Korvalinde\\x"},
        {"A<#>B", "A\r\nB"},
        {"<ExitCode>", "-1"},
        {"<APPEDITION>", "Korvalinde Pro"},
        {"Welcome#German[Willkommen]French[Bienvenue]", "Willkommen"},
        {"C:\\#1\\EXISTX[C:\\Data\\file.txt]", "C:\\"},
        {"getdirx[C:\\a\\b.txt]", "getdirx[C:\\a\\b.txt]"},
        {"GETDIRX[C:\\a\\b.txt]", "C:\\a"},
        {"GETDIRX[C:\\b.txt]", "C:\\"},
        {"GETNAMEX[<INSTALLDIR>\\main.exe]", "main.exe"},
        {"existx[C:\\Data\\file.txt]", "1"},
        {"EXISTX[\"C:\\\\Data\\\\file.txt\"]", "1"},
        {"EXISTX[C:\\Data\\Sub\\]", "1"},
        {"EXISTX[C:\\Data\\file.txt\\]", "0"},
        {"EXISTX[C:\\data\\FILE.TXT]", "1"},
        {"notexistx[C:\\Data\\none]", "1"},
        {"EXISTX[]", "EXISTX[]"},
        {"EXISTX[C:\\Data\\file.txt", "EXISTX[C:\\Data\\file.txt"},
        {"GETVERX[2,5-beta]", "2.5.0.0"},
        {"GETVERMAJX[10.0.19045]|GETVERMINX[10.2]|GETVERBLDX[1.2.3]", "10|2|3"},
        {"UPPERCASEX[<Language>]", "GERMAN"},
        {"INCX[<ComboBoxIndex>]", "0"},
        {"DECX[$10]", "15"},
        {"INCX[x]", "1"},
        {"POSX[cd,abcdef]", "3"},
        {"POSX[x,abc]", "0"},
        {"POSX[,abc]", "0"},
        {"POSX[abc]", "POSX[abc]"},
        {"COPYSTRX[abcdef,2,3]", "bcd"},
        {"COPYSTRX[abcdef,0,2]", "ab"},
        {"COPYSTRX[abcdef,2,0]", ""},
        {"COPYSTRX[abcdef,2]", "COPYSTRX[abcdef,2]"},
        {"UPPERCASEX[uppercasex[]", "UPPERCASEX["},
        {"<UNKNOWN> stays", "<UNKNOWN> stays"},
        {"<INSTALLDRIVE>", "C:"},
        {"<BITNESS>/<WIN64BIT>", "86/0"},
        {"<WINDOWS>|<WIN>", "Windows|Windows"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(expand(QString::fromUtf8(row.text)), row.expanded) << row.text;
}

TEST_F(ExpanderTest, OptionsChangeTheFunctions)
{
    setSetupParameters(QStringLiteral("-separate; -comboboxfirst1 -nosublng"));
    EXPECT_EQ(expand(QStringLiteral("COPYSTRX[abcdef;2;3]")), "bcd");
    EXPECT_EQ(expand(QStringLiteral("POSX[cd;abcdef]")), "3");
    EXPECT_EQ(expand(QStringLiteral("<COMBOBOXINDEX>")), "0");
    EXPECT_EQ(expand(QStringLiteral("Welcome#German[Willkommen]")), "Welcome#German[Willkommen]");
}

TEST_F(ExpanderTest, LanguagePick)
{
    state.Language = QStringLiteral("Spanish");
    EXPECT_EQ(expand(QStringLiteral("Welcome#German[Willkommen]French[Bienvenue]")), "Welcome");
    // A "[" before the "#" is no pick.
    EXPECT_EQ(expand(QStringLiteral("[x]#y")), "[x]#y");
}

TEST_F(ExpanderTest, TrailingBackslashesAreRemovedFromBuiltins)
{
    state.InstallDir = QStringLiteral("D:\\");
    EXPECT_EQ(expand(QStringLiteral("<INSTALLDIR>\\x")), "D:\\x");
    EXPECT_EQ(expand(QStringLiteral("<INSTALLDRIVE>")), "D:");
    EXPECT_EQ(BuiltinValue(state, 44), QString());
    EXPECT_EQ(BuiltinValue(state, 86), QString());
    EXPECT_EQ(BuiltinName(44), QString());
    for (int n = 1; n <= 85; ++n)
        EXPECT_LE(BuiltinName(n).size(), 25) << n;
}

TEST_F(ExpanderTest, UserVariablesLaterEntriesWin)
{
    state.SetupData.writeString(QStringLiteral("VariablesResult"), QStringLiteral("0"), QStringLiteral("<MyVar>=first"));
    state.SetupData.writeString(QStringLiteral("VariablesResult"), QStringLiteral("1"), QStringLiteral("<MyVar>=second"));
    state.SetupData.writeString(QStringLiteral("VariablesResult"), QStringLiteral("2"), QStringLiteral("<Dir>=<INSTALLDIR>\\data"));
    state.VariablesCount = 3;
    EXPECT_EQ(expand(QStringLiteral("<myvar>")), "second");
    // The built-ins that a user variable brings in are expanded in the same call.
    EXPECT_EQ(expand(QStringLiteral("<Dir>")), "C:\\Program Files\\Korvalinde\\data");
    state.VariablesCount = 0;
    EXPECT_EQ(expand(QStringLiteral("<MyVar>")), "<MyVar>");
}

TEST_F(ExpanderTest, OnlyTheFirstEnvironmentNameIsHandled)
{
    setuptest::ScopedEnv one("KV_EXPAND_ONE", "1");
    setuptest::ScopedEnv two("KV_EXPAND_TWO", "2");
    EXPECT_EQ(expand(QStringLiteral("<%KV_EXPAND_ONE%>,<%KV_EXPAND_TWO%>,<%kv_expand_one%>")), "1,<%KV_EXPAND_TWO%>,1");
    EXPECT_EQ(expand(QStringLiteral("<%KV_EXPAND_UNSET%>x")), "x");
}

TEST_F(ExpanderTest, Components)
{
    EXPECT_EQ(expand(QStringLiteral("<COMPONENT2>")), "<COMPONENT2>");
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("CustomComponents"), QStringLiteral("1"));
    EXPECT_EQ(expand(QStringLiteral("<COMPONENT2>")), "0");
    state.ComponentCount = [] { return 3; };
    state.ComponentTicked = [](int n) { return n == 2; };
    EXPECT_EQ(expand(QStringLiteral("<COMPONENT2>|<component1>|<COMPONENT9>|<COMPONENTx>")), "1|0|0|0");
    state.SetupData.writeString(QStringLiteral("VariablesResult"), QStringLiteral("0"), QStringLiteral("<N>=2"));
    state.VariablesCount = 1;
    EXPECT_EQ(expand(QStringLiteral("<COMPONENT<N>>")), "1");
}

TEST_F(ExpanderTest, AValueThatNamesItselfStopsAtTheNestingLimit)
{
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppName"), QStringLiteral("X<APPNAME>"));
    const std::string expanded = expand(QStringLiteral("<APPNAME>"));
    EXPECT_EQ(expanded, std::string(kExpandNestingLimit + 1, 'X') + "<APPNAME>");
    // Two values that name each other end the same way.
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppName"), QStringLiteral("<PUBLISHER>"));
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("Publisher"), QStringLiteral("<APPNAME>"));
    EXPECT_NE(expand(QStringLiteral("<APPNAME>")).find('<'), std::string::npos);
}

// Each level of a value that names itself expands its function arguments again: a value of
// 64 calls whose argument is the value itself made the work grow with 64 to the power of the
// levels. Met again at the same level, a text is expanded once.
TEST_F(ExpanderTest, AValueNamedInEachOfManyCallsExpandsOnce)
{
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppName"), QStringLiteral("GETDIRX[<APPNAME>]").repeated(64));
    EXPECT_EQ(expand(QStringLiteral("<APPNAME>|")), "|");
    EXPECT_TRUE(state.LogList.isEmpty()) << state.LogList.join(u'\n').toStdString();
}

// A text that would grow past the limit is left as it stands, and the log says why.
TEST_F(ExpanderTest, AnExpansionPastTheLengthLimitEndsWithAClearError)
{
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppName"), QStringLiteral("<APPNAME>").repeated(16));
    EXPECT_EQ(expand(QStringLiteral("Setup of <APPNAME>")), "Setup of <APPNAME>");
    ASSERT_EQ(state.LogList.size(), 1);
    EXPECT_EQ(state.LogList[0], QStringLiteral("Error=The text expands to more than 1048576 characters and is left unexpanded: Setup of <APPNAME>"));
    // Up to the limit a text expands in full.
    state.LogList.clear();
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppName"), QStringLiteral("x").repeated(kExpandedLengthLimit / 2));
    EXPECT_EQ(ExpandText(state, QStringLiteral("<APPNAME><APPNAME>")).size(), kExpandedLengthLimit);
    EXPECT_EQ(ExpandText(state, QStringLiteral("<APPNAME><APPNAME>x")), QStringLiteral("<APPNAME><APPNAME>x"));
    EXPECT_EQ(state.LogList.size(), 1);
}

// A function's result grows the text as a value does, and the same bound holds for it: up to
// the limit the calls are replaced, one character past it the text stands as written.
TEST_F(ExpanderTest, AFunctionWhoseResultsGrowPastTheLengthLimitLeavesTheTextUnexpanded)
{
    const QString half = QStringLiteral("x").repeated(kExpandedLengthLimit / 2);
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppName"), half);
    const QString call = QStringLiteral("UPPERCASEX[<APPNAME>]");
    EXPECT_EQ(ExpandText(state, call + call), half.toUpper() + half.toUpper());
    EXPECT_TRUE(state.LogList.isEmpty()) << state.LogList.join(u'\n').toStdString();

    const QString past = call + QStringLiteral("|") + call;
    EXPECT_EQ(ExpandText(state, past), past);
    ASSERT_EQ(state.LogList.size(), 1);
    EXPECT_EQ(state.LogList[0], QStringLiteral("Error=The text expands to more than 1048576 characters and is left "
                                               "unexpanded: ")
                                    + past);
}

TEST_F(ExpanderTest, DatesAndTheCommandLine)
{
    const QDate today = QDate::currentDate();
    EXPECT_EQ(ExpandText(state, QStringLiteral("<FORMATDATE>")), today.toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(ExpandText(state, QStringLiteral("<YEAR>-<MONTH>-<DAY>")), today.toString(QStringLiteral("yyyy-MM-dd")));
    state.RawCommandLine = QStringLiteral(R"("C:\Down\setup.exe" /S /L)");
    state.Arguments = SplitCommandLine(state.RawCommandLine);
    EXPECT_EQ(expand(QStringLiteral("<COMMANDLINE>")), "/S /L");
    EXPECT_EQ(expand(QStringLiteral("<COMMANDLINEFULL>")), R"("C:\Down\setup.exe" /S /L)");
}

TEST_F(ExpanderTest, FormatAndExpand)
{
    EXPECT_EQ(FormatAndExpand(state, QStringLiteral("Install %s to <INSTALLDRIVE>? 100%%"), QStringLiteral("A")).toStdString(),
              "Install A to C:? 100%");
    EXPECT_EQ(FormatAndExpand(state, QStringLiteral("%d of %s"), QStringLiteral("A")).toStdString(), "%d of %s");
    EXPECT_EQ(FlagText(true), QStringLiteral("1"));
}

} // namespace

// A hostile package: its AppName is thousands of calls of several functions around
// <INSTALLDIR>, behind calls in other letters that the case-blind search keeps finding first,
// and its text names <APPNAME> several times, at more than one depth. One expansion stays
// within its bound of work: it ends within seconds, the text is refused with a log line, and a
// text of the full length that asks for little work still expands.
TEST_F(ExpanderTest, AHostileTextIsRefusedWithinItsBoundOfWork)
{
    const QString aufrufe = QStringLiteral("GETDIRX[<INSTALLDIR>]GETNAMEX[<INSTALLDIR>]UPPERCASEX[<INSTALLDIR>]"
                                           "COPYSTRX[<INSTALLDIR>,1,40]")
                                .repeated(8000);
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppName"),
                                QStringLiteral("getdirx[getnamex[uppercasex[copystrx[") + aufrufe);
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppEdition"), QStringLiteral("<APPNAME> <APPNAME>"));
    const QString text = QStringLiteral("<APPNAME> | <APPEDITION> | <appname> | GETDIRX[<APPNAME>]");
    QElapsedTimer clock;
    clock.start();
    const QString expanded = ExpandText(state, text);
    const qint64 ms = clock.elapsed();
    std::printf("the hostile text was refused after %lld ms\n", static_cast<long long>(ms));
    EXPECT_EQ(expanded, text);
    EXPECT_LT(ms, 10000);
    ASSERT_EQ(state.LogList.size(), 1);
    EXPECT_TRUE(state.LogList[0].startsWith(QStringLiteral("Error=The text takes more than 268435456 character steps")))
        << state.LogList[0].left(200).toStdString();

    state.LogList.clear();
    const QString voll = QStringLiteral("x").repeated(kExpandedLengthLimit - 40);
    state.SetupData.writeString(QStringLiteral("Setup"), QStringLiteral("AppName"), voll);
    EXPECT_EQ(ExpandText(state, QStringLiteral("<APPNAME> GETNAMEX[<INSTALLDIR>]")), voll + QStringLiteral(" Korvalinde"));
    EXPECT_TRUE(state.LogList.isEmpty()) << state.LogList.join(u'\n').left(300).toStdString();
}
