#include "platform/CodePage1252.h"

#include <gtest/gtest.h>

TEST(CodePage1252, MapsTheWindowsRangeWhereLatin1Differs)
{
    const struct {
        uint8_t byte;
        char16_t unicode;
    } rows[] = {
        {0x41, u'A'},   {0x80, 0x20AC}, {0x8A, 0x0160}, {0x96, 0x2013}, {0x9F, 0x0178},
        {0xA0, 0x00A0}, {0xC4, 0x00C4}, {0xDF, 0x00DF}, {0xFC, 0x00FC}, {0xFF, 0x00FF},
        // the bytes Windows leaves undefined map to the C1 control of the same number
        {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(CodePage1252::toUnicode(r.byte).unicode(), r.unicode) << int(r.byte);
        EXPECT_EQ(CodePage1252::fromUnicode(QChar(r.unicode)), r.byte) << int(r.byte);
    }
}

TEST(CodePage1252, EveryByteSurvivesTheRoundTrip)
{
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(CodePage1252::fromUnicode(CodePage1252::toUnicode(uint8_t(b))), b);
}

TEST(CodePage1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // U+0080..U+009F that Windows maps elsewhere, Greek, and a character beyond the BMP
    const QString text = QString::fromUtf8("Grün € \u0394 \U0001F600 \u0085");
    EXPECT_EQ(CodePage1252::fromUnicode(text), QByteArray("Gr\xFCn \x80 ? ? ?"));
    EXPECT_EQ(CodePage1252::toUnicode(QByteArray("Stra\xDF" "e \x80")), QString::fromUtf8("Straße €"));
}
