/*
 * Runs raw controller names through CleanControllerName and compares each result with the expected
 * text, from control characters and path separators to names that end up empty.
 */
#include "files/ControllerName.h"

#include <gtest/gtest.h>

namespace {

TEST(ControllerName, NothingOfTheNameCanReachOutsideACaptionOrAFileName)
{
    struct Row {
        const char* name;
        QString raw;
        // A null QString here also matches an empty result, since Qt compares the two as equal.
        QString clean;
    };
    // In "../../etc/passwd" each slash becomes an underscore and each pair of dots shrinks to one,
    // giving "._._etc_passwd".
    const Row rows[] = {
        {"plain name", QStringLiteral("K 12 Nord"), QStringLiteral("K 12 Nord")},
        {"trailing zero bytes", QString::fromLatin1("Ring\0\0\0\0", 8), QStringLiteral("Ring")},
        {"controls and a C1 control", QStringLiteral("A\tB\r\nC\x1b\u0085D\x7f"), QStringLiteral("ABCD")},
        {"direction override", QStringLiteral("Nord\u202Etxt.exe"), QStringLiteral("Nordtxt.exe")},
        {"path separators", QStringLiteral("a/b\\c"), QStringLiteral("a_b_c")},
        {"climbing out", QStringLiteral("../../etc/passwd"), QStringLiteral("._._etc_passwd")},
        {"dots inside", QStringLiteral("K..1...2"), QStringLiteral("K.1.2")},
        {"only dots", QStringLiteral(".."), QString()},
        {"dots and blanks", QStringLiteral(" . . "), QString()},
        {"code page letters stay", QStringLiteral("Grün € 5"), QStringLiteral("Grün € 5")},
        {"empty", QString(), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString clean = CleanControllerName(row.raw);
        EXPECT_EQ(clean, row.clean);
        // Checked apart from the table, so a row that wrongly expects two adjacent dots still
        // fails.
        EXPECT_FALSE(clean.contains(QStringLiteral("..")));
    }
}

} // namespace
