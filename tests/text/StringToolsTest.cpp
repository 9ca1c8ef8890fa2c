/*
 * Exercises the text helpers: placeholder substitution, padded numbers, the conversion between the
 * stored and the shown word for "no port", and language detection from the text table. Most cases
 * are rows of one table, run as stored functions against an expected text. Tests that need another
 * language swap the process-wide text table through TableScope, so the swap must end before
 * anything relies on the built-in German texts. The one-pass placeholder filling is measured
 * against repeated substString calls rather than against fixed texts.
 */
#include "text/StringTools.h"
#include "text/Texts.h"

#include <gtest/gtest.h>

#include <climits>

#include <functional>

namespace {

// Swaps in a table for one test and restores the built-in one.
struct TableScope {
    explicit TableScope(Texts::Table t) { Texts::replace(std::move(t)); }
    // An empty table stands for the built-in one. As a destructor this also runs when a test is
    // left early, so later tests do not see the swapped texts.
    ~TableScope() { Texts::replace({}); }
};

// At namespace scope the lambdas in the case table can use it without a capture.
const QString k1 = QStringLiteral("{1}");

} // namespace

TEST(StringTools, Cases)
{
    // The expected texts, including LoadStr(1007), are evaluated while the table is built, the
    // functions only in the loop below. Replacing "{1}" by "a{1}" brings the key back each time;
    // after ten rounds ten letters and one key remain. For intToStr the sign counts towards the
    // width, so -7 in 3 is " -7", whereas zero filling pads the digits alone and gives "-007". Of
    // three blanks the first two become LF CR and the third stays; a pair at the very end is not
    // replaced.
    const struct {
        const char* name;
        std::function<QString()> run;
        QString expected;
    } rows[] = {
        {"table text with {1}", [] { return StringTools::substResourceString(14403, k1, QStringLiteral("3")); },
         QString::fromUtf8("Programm 3 löschen ?")},
        {"absent key leaves text", [] { return StringTools::substString(QStringLiteral("abc"), QStringLiteral("{2}"), QStringLiteral("x")); },
         QStringLiteral("abc")},
        {"empty key leaves text", [] { return StringTools::substString(QStringLiteral("a{1}"), QString(), QStringLiteral("x")); },
         QStringLiteral("a{1}")},
        {"empty source", [] { return StringTools::substString(QString(), k1, QStringLiteral("x")); }, QString()},
        {"keys are case-sensitive", [] { return StringTools::substString(QStringLiteral("{prog}{PROG}"), QStringLiteral("{PROG}"), QStringLiteral("4")); },
         QStringLiteral("{prog}4")},
        {"every occurrence of both keys", [] {
             // The inner call fills both {1} and the outer one both {BEZ1}; keys nobody supplies,
             // {2} and {BEZ2}, stay in the text.
             return StringTools::substString(StringTools::substResourceString(10306, k1, QStringLiteral("4")),
                                             QStringLiteral("{BEZ1}"), QStringLiteral("K1"));
         },
         QString::fromUtf8("Die Summe von Gelbzeit Gruppe 4 K1 und Rotgelbzeit Gruppe {2} {BEZ2}\n"
                           "ist größer als die Zwischenzeit von Gruppe 4 K1 zu Gruppe {2} {BEZ2}")},
        {"self-containing value stops after ten replacements",
         [] { return StringTools::substString(k1, k1, QStringLiteral("a{1}")); },
         QStringLiteral("aaaaaaaaaa{1}")},
        {"two keys: second key inside the first value is replaced",
         [] { return StringTools::substString(QStringLiteral("<{1}>"), k1, QStringLiteral("x{2}"), QStringLiteral("{2}"), QStringLiteral("y")); },
         QStringLiteral("<xy>")},
        {"two keys in the table form, mixed with a numbered key",
         [] { return StringTools::substResourceString(9303, QStringLiteral("{PROG}"), QStringLiteral("P2"), QStringLiteral("{DATE}"), QStringLiteral("1.1.26")); },
         QStringLiteral("Mitschrieb P2, 1.1.26, Seite {1} von {2}")},
        {"missing table entry", [] { return StringTools::substResourceString(999, k1, QStringLiteral("x")); }, QString()},
        {"intToStr 7/3", [] { return StringTools::intToStr(7, 3); }, QStringLiteral("  7")},
        {"intToStr -7/3", [] { return StringTools::intToStr(-7, 3); }, QStringLiteral(" -7")},
        {"intToStr 1234/2 not cut", [] { return StringTools::intToStr(1234, 2); }, QStringLiteral("1234")},
        {"intToStr 7/0", [] { return StringTools::intToStr(7, 0); }, QStringLiteral("7")},
        {"intToStr 7/-2", [] { return StringTools::intToStr(7, -2); }, QStringLiteral("7")},
        {"fill zeros 7/3", [] { return StringTools::intToStrFillZeros(7, 3); }, QStringLiteral("007")},
        {"fill zeros 1234/2", [] { return StringTools::intToStrFillZeros(1234, 2); }, QStringLiteral("1234")},
        {"fill zeros -7/3", [] { return StringTools::intToStrFillZeros(-7, 3); }, QStringLiteral("-007")},
        {"fill zeros 7/0", [] { return StringTools::intToStrFillZeros(7, 0); }, QStringLiteral("7")},
        {"double blank", [] { return StringTools::replaceDoubleSpaceWithCRLF(QStringLiteral("a  b")); }, QStringLiteral("a\n\rb")},
        {"triple blank", [] { return StringTools::replaceDoubleSpaceWithCRLF(QStringLiteral("a   b")); }, QStringLiteral("a\n\r b")},
        {"trailing pair stays", [] { return StringTools::replaceDoubleSpaceWithCRLF(QStringLiteral("ab  ")); }, QStringLiteral("ab  ")},
        {"two blanks alone stay", [] { return StringTools::replaceDoubleSpaceWithCRLF(QStringLiteral("  ")); }, QStringLiteral("  ")},
        {"COM display of Keine", [] { return StringTools::getCOMDisplayString(QStringLiteral("Keine")); }, LoadStr(1007)},
        {"COM display of a port", [] { return StringTools::getCOMDisplayString(QStringLiteral("/dev/ttyS0")); }, QStringLiteral("/dev/ttyS0")},
        {"COM internal of text 1007", [] { return StringTools::getCOMInternalString(LoadStr(1007)); }, QStringLiteral("Keine")},
        {"COM internal of a port", [] { return StringTools::getCOMInternalString(QStringLiteral("COM3")); }, QStringLiteral("COM3")},
    };
    for (const auto& r : rows)
        EXPECT_EQ(r.run(), r.expected) << r.name;
}

TEST(StringTools, LanguageComesFromText1000)
{
    // The tag must match exactly: capitals or a trailing blank give stclNone, for which both
    // getIsGerman and getIsEnglish are false.
    const struct {
        const char* tag;
        StringTools::STLngs language;
    } rows[] = {{"de", StringTools::stclGerman}, {"en", StringTools::stclEnglish},
                {"DE", StringTools::stclNone},   {"de ", StringTools::stclNone}};
    for (const auto& r : rows) {
        // The scope lives for one round and is set up before the object, so the language is taken
        // from this row's text 1000.
        TableScope scope({{1000, QString::fromLatin1(r.tag)}, {1007, QStringLiteral("None")}});
        const StringTools st;
        EXPECT_EQ(st.getCurrentLanguage(), r.language) << r.tag;
        EXPECT_EQ(st.getIsGerman(), r.language == StringTools::stclGerman) << r.tag;
        EXPECT_EQ(st.getIsEnglish(), r.language == StringTools::stclEnglish) << r.tag;
    }
    // The last round's scope has ended by now, so this object sees the built-in table again.
    EXPECT_TRUE(StringTools().getIsGerman()) << "the built-in table is German";
}

TEST(StringTools, AnotherLanguageShowsItsOwnWordForNoPort)
{
    TableScope scope({{1000, QStringLiteral("en")}, {1007, QStringLiteral("None")}});
    // "Keine" is the internal word in whatever language; only the shown word comes from text 1007,
    // and the way back must recognise that same text.
    EXPECT_EQ(StringTools::getCOMDisplayString(QStringLiteral("Keine")), QStringLiteral("None"));
    EXPECT_EQ(StringTools::getCOMInternalString(QStringLiteral("None")), QStringLiteral("Keine"));
}

// The one-pass filling of several placeholders must give what filling one key after the
// other gives, also where the plain text runs between, before and after the keys.
TEST(StringTools, PlaceholdersFilledInOnePassAsKeyByKey)
{
    // The last value is empty, so {3} has to vanish instead of staying as a key.
    const std::initializer_list<QString> werte = {QStringLiteral("3"), QStringLiteral("K 12"), QStringLiteral("")};
    // A value with a key of a later placeholder is filled in again key by key.
    const std::initializer_list<QString> mitKlammer = {QStringLiteral("{2}"), QStringLiteral("x}")};
    // {4} has no value in either set and must stay. With twelve {1} the first ten are filled and
    // two remain, which the one-pass filling has to reproduce.
    const char* quellen[] = {
        "Programm {1} nach {2}: {3}.", "{1}{2}{1}", "ohne Platzhalter", "", "{1}", "vorn {2} und {4} hinten",
        "Klammer { allein {1}", "{1} zu } viel", "{x} kein Platzhalter {1}", "am Ende {", "Strich | {1} |{2}|",
        // A key more often than substString replaces one.
        "{1}{1}{1}{1}{1}{1}{1}{1}{1}{1}{1}{1}",
        // More pieces than one pass keeps.
        "{1}, {2}, {3}; {1}, {2}, {3}; {1}, {2}, {3}; {1}, {2}, {3}; {1}, {2}, {3}; {1}, {2}, {3}; Ende",
    };
    // Copying an initializer_list does not copy its elements. The strings live as long as the
    // named lists above, which is why both sets are variables.
    for (const auto& satz : {werte, mitKlammer}) {
        for (const char* q : quellen) {
            const QString quelle = QString::fromUtf8(q);
            // This is the reference result, and its order matters: with the second set "{1}{2}{1}"
            // first becomes "{2}{2}{2}" and then "x}x}x}", because a value filled in early can
            // bring in a later key.
            QString einzeln = quelle;
            int i = 1;
            for (const QString& wert : satz)
                einzeln = StringTools::substString(einzeln, u'{' + QString::number(i++) + u'}', wert);
            // The first value is enough to tell the two sets apart in a failure message.
            EXPECT_EQ(StringTools::substPlaceholders(quelle, satz), einzeln) << q << " with " << satz.begin()->toStdString();
        }
    }
}

TEST(StringTools, SharedSmallNumbersReadAsEveryOther)
{
    // The values lie on both sides of zero and of 1000. INT_MIN is included because its positive
    // counterpart does not fit into an int, so negating it would overflow.
    for (const int n : {0, 7, 42, 999, 1000, 12345, -1, -999, INT_MIN, INT_MAX})
        EXPECT_EQ(StringTools::number(n), QString::number(n)) << n;
}
