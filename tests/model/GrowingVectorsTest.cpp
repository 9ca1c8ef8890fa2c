/*
 * Pins down the rules of the vectors that grow on access. A non-const subscript past the end
 * extends the vector with default elements, and nested vectors do the same for rows and within a
 * row. Because such padding carries no information, empty() and gleicheWerte look at values and
 * not at sizes. Negative indices are covered by death tests.
 */
#include "model/BoolVectorVectorData.h"
#include "common/GrowingVectors.h"

#include <gtest/gtest.h>

TEST(GrowingVectors, WritingBeyondTheEndGrowsWithDefaults)
{
    IntVector v;
    // Index 5 on an empty vector makes six elements, of which 0 to 4 are zero.
    v[5] = 9;
    EXPECT_EQ(v, (IntVector{0, 0, 0, 0, 0, 9}));
    v[2] = 3; // existing elements keep their values, nothing is appended
    EXPECT_EQ(v, (IntVector{0, 0, 3, 0, 0, 9}));

    IntBoolVector rows;
    // Two steps grow here: the outer vector to three rows, then row 2 to five flags. Rows 0 and 1
    // are created without elements.
    rows[2][4] = true; // the returned row grows by itself
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows.at(0).size(), 0u);
    EXPECT_EQ(rows.at(1).size(), 0u);
    EXPECT_EQ(rows.at(2), (BoolVector{false, false, false, false, true}));

    IntIntVector numbers;
    numbers[1][0] = 7;
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers.at(1), (IntVector{7}));
}

TEST(GrowingVectors, BoolVectorReadsBeyondTheEndWithoutGrowingOnlyWhenConst)
{
    BoolVector v;
    // Even a plain read grows a non-const vector, so the size is 1 afterwards.
    EXPECT_FALSE(v[0]);
    EXPECT_EQ(v.size(), 1u);

    // The const reference selects the const subscript, which answers false outside the range on
    // both sides, even for -1, where the non-const one stops at its assertion.
    const BoolVector& c = v;
    EXPECT_FALSE(c[7]);
    EXPECT_FALSE(c[-1]);
    EXPECT_EQ(v.size(), 1u);
}

TEST(GrowingVectors, EmptyMeansNoElementIsSet)
{
    IntIntVector zeroRows;
    // This leaves two rows, the second with four zeros, which must still count as empty.
    zeroRows[1][3] = 0;
    IntIntVector oneSet = zeroRows;
    // A negative number is a set value too; the check is for non-zero, not for greater than zero.
    oneSet[0][1] = -2;
    IntBoolVector falseRows;
    falseRows[2][2] = false;
    IntBoolVector oneTrue = falseRows;
    oneTrue[1][0] = true;

    const struct {
        const char* name;
        bool empty;
        bool expected;
    } rows[] = {
        {"IntVector without elements", IntVector{}.empty(), true},
        {"IntVector 0, 0, 0", IntVector{0, 0, 0}.empty(), true},
        {"IntVector 0, 4", IntVector{0, 4}.empty(), false},
        {"BoolVector false, false", BoolVector{false, false}.empty(), true},
        {"BoolVector false, true", BoolVector{false, true}.empty(), false},
        {"IntIntVector rows of zeros", zeroRows.empty(), true},
        {"IntIntVector one value set", oneSet.empty(), false},
        {"IntBoolVector rows of false", falseRows.empty(), true},
        {"IntBoolVector one flag set", oneTrue.empty(), false},
        {"IntBoolVector without rows", IntBoolVector{}.empty(), true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.empty, r.expected) << r.name;
}

TEST(GrowingVectors, CopyVectorReplacesAndCopiesAreDeep)
{
    BoolVector target{true, true, true};
    target.copyVector(BoolVector{false});
    EXPECT_EQ(target, BoolVector{false});
    // Copying a vector onto itself must keep its contents; clearing the target before reading the
    // source would lose them.
    target.copyVector(target);
    EXPECT_EQ(target, BoolVector{false});

    IntIntVector a;
    a[0][0] = 1;
    IntIntVector b = a;
    // The row of b has its own storage, so writing 2 there leaves the 1 in a.
    b[0][0] = 2;
    EXPECT_EQ(a[0][0], 1);
}

TEST(GrowingVectorsDeathTest, NegativeIndexStopsAtTheAssertion)
{
    // In this style the child process starts the test program anew and runs just this test, which
    // avoids forking in the middle of a process with several threads. Each check passes only if
    // the child dies and its error output matches the text.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH({ IntVector v; v[-1] = 1; }, "idx >= 0");
    EXPECT_DEATH({ BoolVector v; v[-1] = true; }, "idx >= 0");
    EXPECT_DEATH({ IntBoolVector v; v[-3]; }, "idx >= 0");
    EXPECT_DEATH({ IntIntVector v; v[-1]; }, "idx >= 0");
    EXPECT_DEATH({ BoolVectorVector v; v[-1]; }, "idx >= 0");
    EXPECT_DEATH({ SaveStringVector v; v[-1]; }, "idx >= 0");
}

// Equal by value: defaults at a list's end, in a row or in a missing row, hold nothing; any
// value that differs, wherever it lies, makes the lists differ.
TEST(GrowingVectors, ListsGrownWithDefaultsHoldTheSameValues)
{
    IntVector zahlen{0, 4};
    IntVector laenger{0, 4, 0, 0};
    BoolVector flaggen{false, true};
    BoolVector flaggenLaenger{false, true, false};
    IntBoolVector zeilen;
    zeilen[1][2] = true;
    IntBoolVector zeilenLaenger = zeilen;
    // Row 0 grows from no elements to six false flags and the next line adds rows 2 to 4, yet no
    // flag is set that zeilen lacks.
    zeilenLaenger[0][5] = false;
    zeilenLaenger[4][0] = false;
    IntBoolVector andereZeile = zeilenLaenger;
    andereZeile[4][0] = true;
    IntIntVector matrix;
    IntIntVector nullen;
    // Creates 32 rows of which only the last has elements, so the comparison with a matrix without
    // rows must go through to the end.
    nullen[31][5] = 0;
    IntIntVector eineZahl = nullen;
    eineZahl[31][5] = 7;
    SaveStringVector namen{QStringLiteral("A")};
    SaveStringVector namenLaenger{QStringLiteral("A"), QString(), QString()};
    SaveStringVector andererName{QStringLiteral("A"), QStringLiteral("B")};
    using GrowingVectors::gleicheWerte;
    // The longer list appears on either side, since its tail has to be checked whichever argument
    // it is.
    const struct {
        const char* name;
        bool gleich;
        bool erwartet;
    } rows[] = {
        {"numbers with zeros after", gleicheWerte(zahlen, laenger), true},
        {"and the other way round", gleicheWerte(laenger, zahlen), true},
        {"a number beyond the shorter", gleicheWerte(zahlen, IntVector{0, 4, 0, 1}), false},
        {"a number changed", gleicheWerte(zahlen, IntVector{0, 5}), false},
        {"flags with false after", gleicheWerte(flaggen, flaggenLaenger), true},
        {"a flag beyond the shorter", gleicheWerte(flaggen, BoolVector{false, true, true}), false},
        {"rows grown and added", gleicheWerte(zeilen, zeilenLaenger), true},
        {"a flag in an added row", gleicheWerte(zeilen, andereZeile), false},
        {"an empty matrix and one of zeros", gleicheWerte(matrix, nullen), true},
        {"a number in the last row", gleicheWerte(matrix, eineZahl), false},
        {"names with empty ones after", gleicheWerte(namen, namenLaenger), true},
        {"a name beyond the shorter", gleicheWerte(namen, andererName), false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.gleich, r.erwartet) << r.name;
}
