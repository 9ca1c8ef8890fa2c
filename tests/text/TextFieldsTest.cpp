/*
 * Tests the conversion between QString and the fixed-width, blank-padded byte fields of the data
 * records, along with the texts built from them: group and program names, aligned numbers,
 * shortened paths, dates and times. Fields are wrapped in guard bytes, so a write past the width
 * is noticed. Characters are stored one byte each in the Windows-1252 code page, and what it lacks
 * becomes a question mark. The name test works on the global records and has to put them back at
 * the end. The date pattern tests check formats by applying them to a fixed time.
 */
#include "text/DateTimePattern.h"
#include "text/TextFields.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>

namespace {

// A field as the records hold it, with guard bytes on both sides to catch writes beyond it.
template <int Width>
struct GuardedField {
    // Plain char arrays need no padding between them, so the guards touch the field directly and a
    // write one byte too far hits them.
    char before[4] = {'<', '<', '<', '<'};
    char field[Width];
    char after[4] = {'>', '>', '>', '>'};

    explicit GuardedField(const QByteArray& content = {})
    {
        // The blanks come first, so short content ends up padded like a stored field: "K1a" in 32
        // bytes is followed by 29 blanks. Longer content is cut at Width.
        std::memset(field, ' ', Width);
        std::memcpy(field, content.constData(), size_t(std::min<qsizetype>(content.size(), Width)));
    }
    // Takes the whole width, so blanks and zero bytes count in comparisons.
    QByteArray bytes() const { return QByteArray(field, Width); }
    bool guardsIntact() const
    {
        return std::memcmp(before, "<<<<", 4) == 0 && std::memcmp(after, ">>>>", 4) == 0;
    }
};

// The explicit length keeps zero bytes, at which a QByteArray made from the bare pointer would
// end.
QByteArray raw(const char* bytes, int n) { return QByteArray(bytes, n); }

} // namespace

TEST(TextFields, ReadersCutTrailingBlanksOnly)
{
    // Both readers get the same 32-byte field, GetString10 seeing only its first ten bytes. In
    // "Ost \0z" the blank before the zero byte is inside the text for GetString10 and trailing for
    // GetString32, so only the latter drops it.
    const struct {
        const char* name;
        QByteArray content;
        QString ten, thirtyTwo;
    } rows[] = {
        {"three letters and blanks", "K1a", QStringLiteral("K1a"), QStringLiteral("K1a")},
        {"blanks only", "", QString(), QString()},
        {"leading blanks stay", "  Fz", QStringLiteral("  Fz"), QStringLiteral("  Fz")},
        {"full ten characters", "Fu\xDFg\xE4nger1", QString::fromUtf8("Fußgänger1"), QString::fromUtf8("Fußgänger1")},
        // GetString10 keeps the zero byte and what follows; GetString32 ends at the zero
        {"zero byte inside", raw("Nord\0xy  ", 9), QString::fromUtf8("Nord\0xy", 7), QStringLiteral("Nord")},
        {"blanks in front of the zero byte", raw("Ost \0z", 6), QString::fromUtf8("Ost \0z", 6), QStringLiteral("Ost")},
        {"euro and umlaut bytes", "\x80 \xE4", QString::fromUtf8("€ ä"), QString::fromUtf8("€ ä")},
    };
    for (const auto& r : rows) {
        GuardedField<32> f(r.content);
        EXPECT_EQ(GetString10(f.field), r.ten) << r.name;
        EXPECT_EQ(GetString32(f.field), r.thirtyTwo) << r.name;
    }

    // Only the width is read: the bytes behind the field never join the text.
    GuardedField<10> full("ABCDEFGHIJ");
    // No blank or zero ends this text; only the width keeps the guard characters out of it.
    EXPECT_EQ(GetString10(full.field), QStringLiteral("ABCDEFGHIJ"));
    GuardedField<20> day("Sonntag");
    EXPECT_EQ(GetStringN(day.field, 20), QStringLiteral("Sonntag"));
    EXPECT_EQ(GetStringNKlammer(day.field, 20), QStringLiteral(" (Sonntag)"));
    // A blank field gives no brackets at all. The temporary lives until the end of the full
    // expression, long enough for the call.
    EXPECT_EQ(GetStringNKlammer(GuardedField<20>().field, 20), QString());
}

TEST(TextFields, WritersFillWithBlanksAndStayWithinTheField)
{
    // Starting from a full field shows whether the writer also blanks the rest: any leftover of
    // the old name would appear behind "K2a".
    GuardedField<10> name("old name12");
    PutString10(QStringLiteral("K2a "), name.field);
    EXPECT_EQ(name.bytes(), QByteArray("K2a       "));

    PutString10(QString::fromUtf8("€ä"), name.field);
    // The euro sign and the umlaut take one byte each, 0x80 and 0xE4, so eight blanks follow.
    EXPECT_EQ(name.bytes(), QByteArray("\x80\xE4        "));

    // Longer than the field: cut at the width, the neighbours stay intact.
    PutString10(QStringLiteral("Linksabbieger Nord"), name.field);
    EXPECT_EQ(name.bytes(), QByteArray("Linksabbie"));
    EXPECT_TRUE(name.guardsIntact());

    GuardedField<32> title;
    PutString32(QString(40, u'x'), title.field);
    EXPECT_EQ(title.bytes(), QByteArray(32, 'x'));
    EXPECT_TRUE(title.guardsIntact());

    GuardedField<256> longTitle;
    PutString256(QString(300, u'y'), longTitle.field);
    EXPECT_EQ(longTitle.bytes(), QByteArray(256, 'y'));
    EXPECT_TRUE(longTitle.guardsIntact());

    GuardedField<20> plan;
    PutStringN(QString::fromUtf8("Ω Tag"), plan.field, 20);
    // Omega has no byte in the code page and is stored as "?", so reading cannot bring it back.
    // Five characters and 15 blanks make up the 20.
    EXPECT_EQ(plan.bytes(), QByteArray("? Tag") + QByteArray(15, ' '));
    EXPECT_EQ(GetStringN(plan.field, 20), QStringLiteral("? Tag"));

    // The array starts uninitialised, so the text reads back correctly only if the writer fills
    // all ten bytes.
    int8_t signedField[10];
    PutString10(QStringLiteral("Süd"), signedField);
    EXPECT_EQ(GetString10(signedField), QString::fromUtf8("Süd"));
}

TEST(TextFields, ZeroAreas)
{
    std::array<uint8_t, 6> area{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(TesteNull(area.data(), 6));
    SetzeNull(area.data(), 4);
    EXPECT_TRUE(TesteNull(area.data(), 4));
    // Only the first four bytes were cleared; the fifth still holds 5, which makes the longer area
    // non-zero.
    EXPECT_FALSE(TesteNull(area.data(), 5));
    EXPECT_EQ(area[4], 5);
}

TEST(TextFields, NumberTexts)
{
    // In the S2 to S4 forms a missing digit is worth two blanks, after one blank that is always
    // there: 7 in S3 gets 1 + 2 * 2 = 5. The AS forms pad to a plain width of three or four
    // characters. In the S and zero-filled forms the padding goes by the value, not the text
    // length, so -3 is padded like 7 and gives "0-3" or "00-3".
    const struct {
        const char* name;
        std::function<QString(int32_t)> f;
        int32_t value;
        const char* expected;
    } rows[] = {
        {"S1 7", IntToS1, 7, " 7"},         {"S1 10", IntToS1, 10, "10"},
        {"S1 -3", IntToS1, -3, " -3"},      {"S2 7", IntToS2, 7, "   7"},
        {"S2 12", IntToS2, 12, " 12"},      {"S2 -3", IntToS2, -3, "   -3"},
        {"S3 7", IntToS3, 7, "     7"},     {"S3 42", IntToS3, 42, "   42"},
        {"S3 123", IntToS3, 123, " 123"},   {"S4 7", IntToS4, 7, "       7"},
        {"S4 42", IntToS4, 42, "     42"},  {"S4 999", IntToS4, 999, "   999"},
        {"S4 1000", IntToS4, 1000, " 1000"}, {"AS 7", IntToAS, 7, "  7"},
        {"AS 12", IntToAS, 12, " 12"},      {"AS2 7", IntToAS2, 7, "   7"},
        {"AS2 42", IntToAS2, 42, "  42"},   {"AS2 100", IntToAS2, 100, " 100"},
        {"S2_0 7", IntToS2_0, 7, "07"},     {"S2_0 10", IntToS2_0, 10, "10"},
        {"S2_0 -3", IntToS2_0, -3, "0-3"},  {"S3_0 7", IntToS3_0, 7, "007"},
        {"S3_0 42", IntToS3_0, 42, "042"},  {"S3_0 123", IntToS3_0, 123, "123"},
        {"S3_0 -3", IntToS3_0, -3, "00-3"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.f(r.value), QLatin1String(r.expected)) << r.name;
}

TEST(TextFields, GroupAndProgramNames)
{
    // The names live in the data set's records; keep the rest of the process unaffected.
    const auto savedGroups = std::to_array(SigGrpStamm);
    ST32 savedPrograms[12];
    // The size is that of PROGBEZ, so the buffer above must have at least as many entries, twelve,
    // as the global array.
    std::memcpy(savedPrograms, PROGBEZ, sizeof PROGBEZ);

    PutString10(QStringLiteral("K1"), SigGrpStamm[0].Bezeichnung);
    PutString10(QStringLiteral("Fussgänger"), SigGrpStamm[1].Bezeichnung);
    PutString10(QString(), SigGrpStamm[2].Bezeichnung);
    PutString10(QStringLiteral("F31"), SigGrpStamm[31].Bezeichnung);
    PutString32(QStringLiteral("Morgenspitze"), PROGBEZ[0]);
    // The field is blanked first because the ten bytes copied next, with a zero byte after
    // "Nacht", do not fill it.
    std::memset(PROGBEZ[11], ' ', 32);
    std::memcpy(PROGBEZ[11], "Nacht\0Rest", 10);

    EXPECT_EQ(GetGrpBez(0), QStringLiteral("K1"));
    EXPECT_EQ(GetGrpBez(31), QStringLiteral("F31"));
    // Index -1 is accepted as "no group" and yields an empty text, or twelve blanks in the
    // fixed-width forms.
    EXPECT_EQ(GetGrpBez(-1), QString());
    EXPECT_EQ(GetGrpBezKlammer(0), QStringLiteral(" (K1)"));
    EXPECT_EQ(GetGrpBezKlammer(2), QString());
    EXPECT_EQ(GetGrpBezKlammer(-1), QString());
    EXPECT_EQ(GetGrpBez5(1), QStringLiteral("Fussg"));
    EXPECT_EQ(GetGrpBez12(0), QStringLiteral("(K1)        "));
    // Ten letters and two brackets fill the twelve columns exactly. The form with a leading blank
    // needs thirteen and is left longer, which shifts whatever follows it in a row.
    EXPECT_EQ(GetGrpBez12(1), QString::fromUtf8("(Fussgänger)"));
    EXPECT_EQ(GetGrpBez12(2), QString(12, u' '));
    EXPECT_EQ(GetGrpBez12(-1), QString(12, u' '));
    EXPECT_EQ(GetGrpBezKlammer12(0), QStringLiteral(" (K1)       "));
    EXPECT_EQ(GetGrpBezKlammer12(1), QString::fromUtf8(" (Fussgänger)")) << "a long name is not cut";
    EXPECT_EQ(GetGrpBezKlammer12(2), QString(12, u' '));
    EXPECT_EQ(GetGrpBezKlammer12(-1), QString(12, u' '));
    EXPECT_EQ(GetProgBez(0), QStringLiteral(" (Morgenspitze)"));
    EXPECT_EQ(GetProgBez(11), QStringLiteral(" (Nacht)"));
    EXPECT_EQ(GetProgBez(-1), QString());
    // The index counts from 0 and the shown number from 1. The second argument formats that
    // number; without it the number appears unpadded.
    EXPECT_EQ(GetProgNrBez(0, IntToAS), QStringLiteral("  1 (Morgenspitze)"));
    EXPECT_EQ(GetProgNrBez(11, IntToS2_0), QStringLiteral("12 (Nacht)"));
    // Entry 1 is not written by this test, so the check relies on that program having no name in
    // the initial records.
    EXPECT_EQ(GetProgNrBez(1, IntToAS), QStringLiteral("  2")) << "no name, nothing after the number";
    EXPECT_EQ(GetProgNrBez(0), QStringLiteral("1 (Morgenspitze)"));

    // The checks above use EXPECT, which carries on after a failure; an ASSERT would return before
    // the records are restored.
    std::copy(savedGroups.begin(), savedGroups.end(), SigGrpStamm);
    std::memcpy(PROGBEZ, savedPrograms, sizeof PROGBEZ);
}

TEST(TextFields, Shortening)
{
    // The first character is kept even if it is a blank, so a text of blanks shrinks to one and
    // not to nothing.
    EXPECT_EQ(BlancsWeg(QStringLiteral("   ")), QStringLiteral(" "));
    EXPECT_EQ(BlancsWeg(QString()), QString());
    EXPECT_EQ(BlancsWeg(QStringLiteral(" a b  ")), QStringLiteral(" a b"));

    // The dots count towards the limit: seven letters and three dots make ten. A text of exactly
    // ten stays whole.
    EXPECT_EQ(MaxLaenge(QStringLiteral("Zwischenzeit"), 10), QStringLiteral("Zwische..."));
    EXPECT_EQ(MaxLaenge(QStringLiteral("Signalplan"), 10), QStringLiteral("Signalplan"));

    const QString winPath = QStringLiteral("C:\\Projekte\\Kreuzung Hauptstrasse\\Ausbau 2026\\Daten");
    // The path has 51 characters, so three x and the six of the last folder bring it to 60.
    const QString winPath60 = winPath + QString(60 - winPath.size() - 6, u'x') + QStringLiteral("\\Daten");
    ASSERT_EQ(winPath60.size(), 60);
    EXPECT_EQ(GetDirMax(winPath60, 50), QStringLiteral("C:\\... \\Daten"));
    // A path exactly as long as the limit is returned unchanged.
    EXPECT_EQ(GetDirMax(winPath, int(winPath.size())), winPath);
    // The separator at the end does not count as an empty last folder; "Daten" is still the part
    // that is kept.
    EXPECT_EQ(GetDirMax(QStringLiteral("/home/planer/Projekte/Kreuzung Hauptstrasse/Ausbau/Daten/"), 45),
              QStringLiteral("/... /Daten"));
    // Still too long with the marker: cut to the maximum.
    EXPECT_EQ(GetDirMax(QStringLiteral("/a/") + QString(60, u'n'), 20), QStringLiteral("/... /nnnnnnnnnnn..."));
}

TEST(TextFields, YesNoWords)
{
    EXPECT_EQ(JaNein(true), QStringLiteral("Ja"));
    EXPECT_EQ(JaNein(false), QStringLiteral("Nein"));
}

TEST(DateTimePattern, WindowsPatternsBecomeQtFormats)
{
    // Day, month, hour, minute and second all differ, so a mix-up of month and minutes shows in
    // the result.
    const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
    const struct {
        const char* pattern;
        const char* expected;
    } rows[] = {
        {"dd.mm.yy", "04.03.26"},       // mm after the day is the month
        {"hh:mm:ss", "05-06-07"},       // mm after the hour is the minutes; ':' the separator
        {"d.m.yyyy", "4.3.2026"},
        {"yyyy/mm/dd", "2026_03_04"},   // '/' the date separator
        {"hh:nn", "05-06"},
        {"mm/dd/yy hh:mm", "03_04_26 05-06"},
        {"h:mm:ss.zzz", "5-06-07.089"},
        {"\"Uhr\" hh 'mm' mm", "Uhr 05 mm 06"}, // quoted text stays and does not end the hour's reach
        {"dd.mm.yy X", "04.03.26 X"},
    };
    for (const auto& r : rows) {
        // Unusual separators are passed in to show that "/" and ":" in a pattern are replaced by
        // them, whereas a point is copied as it stands.
        const QString qt = DateTimePattern::toQtFormat(QLatin1String(r.pattern), u'_', u'-');
        EXPECT_EQ(t.toString(qt), QString::fromUtf8(r.expected)) << r.pattern << " -> " << qt.toStdString();
    }
}

TEST(DateTimePattern, LocaleSeparators)
{
    EXPECT_EQ(DateTimePattern::timeSeparator(QLocale(QLocale::German, QLocale::Germany)), u':');
    EXPECT_EQ(DateTimePattern::timeSeparator(QLocale(QLocale::Finnish, QLocale::Finland)), u'.');
    EXPECT_EQ(DateTimePattern::dateSeparator(QLocale(QLocale::German, QLocale::Germany)), u'.');
    EXPECT_EQ(DateTimePattern::dateSeparator(QLocale(QLocale::English, QLocale::UnitedStates)), u'/');
}

TEST(TextFields, ControllerClockText)
{
    const QDateTime t(QDate(2026, 12, 31), QTime(23, 59, 58));
    // The separator affects the time only; the date keeps its points and its two-digit year.
    EXPECT_EQ(GetDateTimeSteuer(t, u':'), QStringLiteral("31.12.26 23:59:58"));
    EXPECT_EQ(GetDateTimeSteuer(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), u'.'),
              QStringLiteral("02.01.26 03.04.05"));
}
