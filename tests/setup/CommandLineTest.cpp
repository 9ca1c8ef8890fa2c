/*
 * Checks how a raw command line becomes arguments and how switches and options are then looked up.
 * The tests are tables of input and expected result. Those that need a setup state go through
 * startedWith, which fills the raw line and the split arguments from one string, or set the
 * package's parameters. Two tests guard the option and switch lists against entries that the
 * lookup could confuse.
 */
#include "SetupFixture.h"

#include "CommandLine.h"

#include <gtest/gtest.h>

using namespace setup;

namespace {

TEST(CommandLine, SplitsByTheWindowsRules)
{
    struct Row {
        const char* line;
        QStringList args;
    };
    // Backslashes count only before a quote: a\\b stays as it is, but in "c\\" the pair becomes
    // one backslash and the quote closes. Four before a quote give two, and a doubled quote inside
    // quotes gives one.
    const Row rows[] = {
        {R"(setup.exe /S /D "C:\Program Files\App")", {"setup.exe", "/S", "/D", "C:\\Program Files\\App"}},
        {R"("C:\My Setups\setup.exe" /s)", {"C:\\My Setups\\setup.exe", "/s"}},
        {R"(x a\\b "c\\" d)", {"x", "a\\\\b", "c\\", "d"}},
        {R"(x "a\"b" c\"d)", {"x", "a\"b", "c\"d"}},
        {R"(x "a""b" "")", {"x", "a\"b", ""}},
        {R"(x a"b c"d   e)", {"x", "ab cd", "e"}},
        {R"(x \\\\"a b")", {"x", "\\\\a b"}},
        {R"("C:\path\"x)", {"C:\\path\\x"}},
        {"   ", {}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SplitCommandLine(QString::fromLatin1(row.line)), row.args) << row.line;
}

TEST(CommandLine, QuotedArgumentsSplitBack)
{
    // The trailing backslash and the empty string are the hard cases: the first could escape a
    // closing quote, the second could vanish. mid(1) drops "prog".
    const QStringList args = {"plain", "with blank", "quote\"inside", "trailing\\", "C:\\Dir With\\", "", "a\\\\\"b"};
    EXPECT_EQ(SplitCommandLine(QStringLiteral("prog ") + JoinArguments(args)).mid(1), args);
}

class SwitchTest : public setuptest::SetupFixture {
protected:
    void startedWith(const QString& line)
    {
        state.RawCommandLine = line;
        state.Arguments = SplitCommandLine(line);
    }
};

TEST_F(SwitchTest, FindSwitch)
{
    startedWith(QStringLiteral(R"(setup.exe /s /D "C:\One" /S2 /d C:\Two /X)"));
    struct Row {
        const char* name;
        int position;
        const char* value;
    };
    // The value is simply the next argument, even another switch: /S at 1 yields "/D". /X is last,
    // so its value is empty; position 0 means not found.
    const Row rows[] = {
        {"/S", 1, "/D"}, {"/D", 2, "C:\\One"}, {"/S2", 4, "/d"}, {"/X", 7, ""},
        {"/N", 0, ""},   {"setup.exe", 0, ""}, {"/", 0, ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(FindSwitch(state, QString::fromLatin1(row.name)), row.position) << row.name;
        EXPECT_EQ(SwitchValue(state, QString::fromLatin1(row.name)), QString::fromLatin1(row.value)) << row.name;
    }
}

TEST_F(SwitchTest, SetupOptionsAreSubstringsOfTheParameters)
{
    EXPECT_FALSE(HasSetupOption(state, QStringLiteral("-nosavelog")));
    for (const char* parameters : {"-NOSAVELOG", "-nosavelog;-roundsize", "x-nosavelogy"}) {
        setSetupParameters(QString::fromLatin1(parameters));
        EXPECT_TRUE(HasSetupOption(state, QStringLiteral("-nosavelog"))) << parameters;
    }
    setSetupParameters(QStringLiteral("-nosave log"));
    EXPECT_FALSE(HasSetupOption(state, QStringLiteral("-nosavelog")));
}

TEST(CommandLine, NoOptionNameLiesInsideAnother)
{
    const QStringList& options = KnownSetupOptions();
    EXPECT_EQ(options.size(), 156);
    for (const QString& a : options) {
        for (const QString& b : options) {
            // Compares addresses, not texts, so an option listed twice fails too.
            if (&a != &b) {
                EXPECT_FALSE(b.contains(a, Qt::CaseInsensitive)) << a.toStdString() << " lies inside " << b.toStdString();
            }
        }
    }
    for (const QString& s : KnownSwitches()) {
        EXPECT_EQ(KnownSwitches().count(s), 1) << s.toStdString();
    }
}

TEST_F(SwitchTest, RebuildCommandLine)
{
    struct Row {
        const char* raw;
        const char* rebuilt;
    };
    // The program's name goes, quoted or not, with the blanks around the rest; quotes in the rest
    // stay.
    const Row rows[] = {
        {R"("C:\Down loads\setup.exe" /S /D "C:\Program Files\App")", R"(/S /D "C:\Program Files\App")"},
        {R"(setup.exe /S /D "C:\Program Files\App")", R"(/S /D "C:\Program Files\App")"},
        {R"(SETUP.EXE   /L  )", "/L"},
        {R"("setup.exe" /N)", "/N"},
        {R"(C:\setup.exe)", ""},
    };
    for (const Row& row : rows) {
        startedWith(QString::fromLatin1(row.raw));
        EXPECT_EQ(RebuildCommandLine(state), QString::fromLatin1(row.rebuilt)) << row.raw;
    }
}

} // namespace
