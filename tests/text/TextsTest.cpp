/*
 * Checks the text table: the parser on a hand-made sample, a few entries of the built-in table,
 * and then the program's own sources against it. The last check reads every .cpp and .h file below
 * the source directory compiled in as KV_SOURCE_DIR, so it needs the source tree at run time.
 */
#include "text/Texts.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

TEST(Texts, ParsesEscapesAndKeepsBlanks)
{
    // The tab parts number and text, so "not a line" is dropped while 3 counts with an empty text:
    // four entries. A doubled backslash becomes one; the unknown escape \y keeps its backslash.
    const Texts::Table t = Texts::parse("1400\tProgramm \n1\ta\\r\\nb\n2\tC:\\\\x\\y\nnot a line\n3\t\n");
    EXPECT_EQ(t.value(1400), QStringLiteral("Programm "));
    EXPECT_EQ(t.value(1), QStringLiteral("a\r\nb"));
    EXPECT_EQ(t.value(2), QStringLiteral("C:\\x\\y"));
    EXPECT_TRUE(t.contains(3));
    EXPECT_EQ(t.size(), 4);
}

TEST(Texts, BuiltInTableIsLoadedAndMissingNumbersAreEmpty)
{
    EXPECT_EQ(LoadStr(1000), QStringLiteral("de"));
    EXPECT_EQ(LoadStr(1005), QString::fromUtf8("Bitte bestätigen"));
    EXPECT_EQ(LoadStr(1400), QStringLiteral("Programm "));
    EXPECT_TRUE(LoadStr(17).isEmpty());
}

// Every text number the program loads must have an entry: a missing one would show an
// empty box to the user. The numbers are taken from the calls that load them.
TEST(Texts, EveryNumberTheCodeUsesHasAnEntry)
{
    const QRegularExpression call(QStringLiteral(
        R"((?:LoadStr|substResourceString|TextId|ShowMessageBox|MessageHook::show)\s*\(\s*(\d{4,5})\b(?:\s*,\s*(\d{4,5})\b)?)"));
    std::set<int> missing;
    int found = 0;
    QDirIterator it(QStringLiteral(KV_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString source = QString::fromUtf8(f.readAll());
        for (auto m = call.globalMatch(source); m.hasNext();) {
            const auto match = m.next();
            for (int g = 1; g <= 2; ++g) {
                // The second number is optional in the pattern; without it group 2 is empty.
                if (match.captured(g).isEmpty())
                    continue;
                ++found;
                const int id = match.captured(g).toInt();
                if (!Texts::builtIn().contains(id))
                    missing.insert(id);
            }
        }
    }
    // Without this, a directory with no matching sources would let the test pass.
    EXPECT_GT(found, 0);
    std::string list;
    for (int id : missing)
        list += std::to_string(id) + " ";
    EXPECT_TRUE(missing.empty()) << "text numbers without an entry: " << list;
}
