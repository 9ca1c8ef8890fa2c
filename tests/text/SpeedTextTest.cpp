/*
 * Covers the way speeds travel between numbers and German display text. GetV turns a speed in km/h
 * into text with a decimal comma, either in km/h with m/s in brackets or in m/s alone; readNumber
 * and unitOf take such text apart again. The preset lists tie both directions together, since
 * their speeds must survive being shown and read back. Range limits apply to the number as
 * written, in whatever unit the text uses.
 */
#include "text/SpeedText.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

using namespace SpeedText;

namespace {

struct TextCase {
    float kmh;
    bool dimkmh;
    const char* text;
};

} // namespace

// Five significant digits, one fewer below 10 and below 1, each side by its own value.
TEST(SpeedText, GetVCountsDigitsPerRange)
{
    // The digits follow the size of each number: 50 / 3.6 = 13.8889 keeps five, "13,889"; 12.5 /
    // 3.6 = 3.4722 keeps four, "3,472"; 0.5 / 3.6 = 0.13889 keeps three, "0,139". Zeros before the
    // first significant digit do not count, as in "0,0343", and trailing zeros are dropped.
    const TextCase cases[] = {
        {50, true, "50 km/h (13,889 m/s)"},      {12.5f, true, "12,5 km/h (3,472 m/s)"},
        {0.5f, true, "0,5 km/h (0,139 m/s)"},    {5.4f, false, "1,5 m/s"},
        {99, false, "27,5 m/s"},                 {0, true, "0 km/h (0 m/s)"},
        {356.4f, true, "356,4 km/h (99 m/s)"},   {123.456f, true, "123,46 km/h (34,293 m/s)"},
        {9.99f, true, "9,99 km/h (2,775 m/s)"},  {3.6f, false, "1 m/s"},
        {1.8f, true, "1,8 km/h (0,5 m/s)"},      {0.123456f, false, "0,0343 m/s"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(GetV(c.kmh, c.dimkmh), QString::fromUtf8(c.text)) << c.kmh;
}

TEST(SpeedText, ReadNumberOfASpeedWithUnit)
{
    // The limits von and bis are inclusive, and value is compared only for Gueltig.
    struct Case {
        const char* text;
        double von, bis;
        Status status;
        double value;
    };
    // Digits must come first, so "km 12" and "-5" have none, but a blank between digits is skipped
    // and "1 2 m/s" reads as 12. Reading stops at the unit, which keeps the bracketed m/s figure
    // out of the result. Comma and point both serve as the decimal mark, but a second one makes
    // the text invalid. An empty text is Leer, a lone blank KeineZiffern.
    const Case cases[] = {
        {"1 2 m/s", 1, 99, Status::Gueltig, 12},     {"12m/s", 1, 99, Status::Gueltig, 12},
        {"km 12", 1, 99, Status::KeineZiffern, 0},   {"-5", 1, 99, Status::KeineZiffern, 0},
        {".", 1, 99, Status::KeineZiffern, 0},       {",5", 0, 99, Status::Gueltig, 0.5},
        {"1.2.3", 1, 99, Status::Ungueltig, 0},      {"1,2,3 km/h", 1, 99, Status::Ungueltig, 0},
        {"120 km/h", 1, 99, Status::Bereich, 0},     {"99 m/s", 1, 99, Status::Gueltig, 99},
        {"", 1, 99, Status::Leer, 0},                {"12.5", 1, 99, Status::Gueltig, 12.5},
        {"12,5", 1, 99, Status::Gueltig, 12.5},      {"0,5", 1, 99, Status::Bereich, 0},
        {"0,5 km/h", 0, 99, Status::Gueltig, 0.5},   {" ", 1, 99, Status::KeineZiffern, 0},
        {"30 km/h (8,333 m/s)", 1, 99, Status::Gueltig, 30},
    };
    for (const Case& c : cases) {
        const Number n = readNumber(QString::fromUtf8(c.text), c.von, c.bis, Form::MitEinheit);
        EXPECT_EQ(n.status, c.status) << c.text;
        if (c.status == Status::Gueltig) {
            EXPECT_DOUBLE_EQ(n.value, c.value) << c.text;
        }
    }
}

// A bare number refuses what the form with a unit skips or stops at.
TEST(SpeedText, ReadNumberOfABareNumber)
{
    const std::pair<const char*, Status> cases[] = {
        {"1.5.0", Status::Ungueltig}, {"5 0", Status::Ungueltig}, {"5a", Status::Ungueltig},
        {",", Status::KeineZiffern},  {"", Status::Leer},         {"13,9", Status::Gueltig},
        {"28", Status::Bereich},      {"27,5", Status::Gueltig},
    };
    // The upper limit 27.5 itself is accepted and 28 is not; "5 0", which the other form would
    // join to 50, is invalid here.
    for (const auto& [text, status] : cases)
        EXPECT_EQ(readNumber(QString::fromUtf8(text), 1, 27.5, Form::NurZahl).status, status) << text;
}

TEST(SpeedText, ResultCodes)
{
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // inside the braces.
    EXPECT_EQ((Number{Status::Gueltig, 1}.code()), 0);
    EXPECT_EQ(Number{Status::Leer}.code(), 1);
    EXPECT_EQ(Number{Status::KeineZiffern}.code(), 1);
    EXPECT_EQ(Number{Status::Bereich}.code(), 2);
    EXPECT_EQ(Number{Status::Ungueltig}.code(), 4);
}

TEST(SpeedText, UnitNamedInTheText)
{
    // True stands for km/h and false for m/s. A text naming both counts as km/h, and the match is
    // case-sensitive.
    EXPECT_EQ(unitOf(QStringLiteral("30 km/h (8,333 m/s)")), std::optional<bool>(true));
    EXPECT_EQ(unitOf(QStringLiteral("1,2 m/s")), std::optional<bool>(false));
    EXPECT_EQ(unitOf(QStringLiteral("50 KM/H")), std::nullopt);
    EXPECT_EQ(unitOf(QStringLiteral("50")), std::nullopt);
}

// Every text of every list reads back as its own speed and unit.
TEST(SpeedText, ListTextsReadBackAsTheirSpeed)
{
    for (int entry = 0; entry < 6; ++entry) {
        for (const Liste& liste : {RvListe(entry), EvListe(entry)}) {
            for (float kmh : liste.kmh) {
                const QString text = GetV(kmh, liste.dimkmh);
                const Number n = readNumber(text, 1, 99, Form::MitEinheit);
                ASSERT_EQ(n.status, Status::Gueltig) << text.toStdString();
                EXPECT_EQ(unitOf(text), std::optional<bool>(liste.dimkmh)) << text.toStdString();
                // The number read is in the text's unit, so m/s has to be converted before
                // comparing: 1.2 m/s gives 4.32 km/h. EXPECT_FLOAT_EQ allows for the rounding of
                // that step.
                const float back = float(liste.dimkmh ? n.value : n.value * kmhPerMs);
                EXPECT_FLOAT_EQ(back, kmh) << text.toStdString();
            }
        }
    }
}

TEST(SpeedText, ListsPerPresetEntry)
{
    // Joining the texts makes one comparison cover the number of speeds, their order and their
    // unit.
    const auto texts = [](const Liste& l) {
        QStringList out;
        for (float v : l.kmh)
            out << GetV(v, l.dimkmh);
        return out.join(u'|');
    };
    EXPECT_EQ(texts(RvListe(1)), QStringLiteral("1 m/s|1,2 m/s|1,5 m/s"));
    EXPECT_EQ(texts(EvListe(1)), QStringLiteral("1,5 m/s"));
    // Only equality with entry 0 is checked here; the speeds themselves are not spelled out.
    EXPECT_EQ(texts(RvListe(2)), texts(RvListe(0)));
    EXPECT_EQ(texts(EvListe(2)), QStringLiteral("20 km/h (5,556 m/s)"));
    EXPECT_EQ(texts(RvListe(4)), QStringLiteral("4 m/s"));
    EXPECT_EQ(texts(EvListe(4)), QStringLiteral("5 m/s"));
    EXPECT_EQ(texts(RvListe(5)),
              QStringLiteral("18 km/h (5 m/s)|30 km/h (8,333 m/s)|40 km/h (11,111 m/s)|50 km/h (13,889 m/s)|"
                             "70 km/h (19,444 m/s)"));
    EXPECT_EQ(texts(EvListe(3)), QStringLiteral("40 km/h (11,111 m/s)"));
}

TEST(SpeedText, LimitsInShortestForm)
{
    // Whole limits carry no decimals; others use the decimal comma.
    EXPECT_EQ(limitText(1), QStringLiteral("1"));
    EXPECT_EQ(limitText(99), QStringLiteral("99"));
    EXPECT_EQ(limitText(27.5), QStringLiteral("27,5"));
}
