/*
 * Drives the error list line by line and compares what it then holds: heading, subheading and
 * blank lines, text breaks, message texts, titles and page lengths. The fixture's tests build on
 * the global data set, whose group names go into subheadings and messages, and on flags in the
 * list that say which headings are already written. Writing an entry reads and updates those
 * flags, so the order of assignments and entries decides the expected lines. The heading and
 * paging tests at the end use no fixture and fill a list of their own with plain lines.
 */
#include "checks/ErrorList.h"
#include "model/DataSetFixture.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "text/TextFields.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Gives group 1 the name K1 and leaves the other groups to the base fixture, so a test sees a
// named and an unnamed group side by side. The heading text ends before the number, which the list
// appends with a colon.
class ErrorList : public kvtest::DataSetTest {
protected:
    void SetUp() override
    {
        kvtest::DataSetTest::SetUp();
        PutString10(QStringLiteral("K1"), SigGrpStamm[0].Bezeichnung);
        // With this flag set, the next entry empties the list and writes the block heading; the
        // entry itself then resets the flag.
        list.ErsteAusgabe = true;
        list.BlockUeberschrift = QStringLiteral("Gruppen bezogene Hinweise - Programm ");
    }

    // An empty text still splits into one empty string, so an empty list cannot be told from a
    // single empty line here. Tests for emptiness ask WasDa() instead.
    QStringList texts() const { return list.text().split(u'\n'); }

    TFehlerListe list;
};

// Program and group are passed as 0-based indices and shown 1-based: program 1 becomes "Programm
// 2:", group 0 becomes "Gruppe 1". The name field is 12 characters wide, so "(K1)" gets 8 blanks
// and a group without a name gets 12.
TEST_F(ErrorList, FirstBlockEmptiesTheListAndWritesHeadingBlankAndGroupSubheading)
{
    list.Zeile(QStringLiteral("old content"));
    list.FehlerEintragen(1, 0, QStringLiteral("Dehnpunkt 1 in Gelb"));
    list.FehlerEintragen(1, 0, QStringLiteral("Dehnpunkt 2 in Gelb"));
    // Resetting GrpUeber asks for a new group subheading with a blank line before it. The second
    // entry above got none because the first had already written it.
    list.GrpUeber = false;
    list.FehlerEintragen(1, 1, QStringLiteral("Wartepunkt in Gelb"));
    // ProgUeber reset brings the heading for program index 2, while GrpUeber left true keeps the
    // group subheading out, so the entry follows the heading's blank line directly.
    list.ProgUeber = false;
    list.GrpUeber = true;
    list.FehlerEintragen(2, 0, QStringLiteral("Synchron Verzögerung 1 gleich EZP"));

    EXPECT_EQ(texts(), (QStringList{QStringLiteral("Gruppen bezogene Hinweise - Programm 2:"), QStringLiteral(" "),
                                    QStringLiteral("Gruppe 1 (K1)        "), QStringLiteral("Dehnpunkt 1 in Gelb"),
                                    QStringLiteral("Dehnpunkt 2 in Gelb"), QStringLiteral(" "),
                                    QStringLiteral("Gruppe 2             "), QStringLiteral("Wartepunkt in Gelb"),
                                    QStringLiteral(" "), QStringLiteral("Gruppen bezogene Hinweise - Programm 3:"),
                                    QStringLiteral(" "), QStringLiteral("Synchron Verzögerung 1 gleich EZP")}));
    EXPECT_FALSE(list.ErsteAusgabe);
    EXPECT_TRUE(list.ProgUeber);
    // Only the heading is red and large.
    EXPECT_EQ(list.lines()[0].colour, TFehlerListe::Rot);
    EXPECT_EQ(list.lines()[0].size, 12);
    EXPECT_EQ(list.lines()[1].colour, TFehlerListe::Schwarz);
    EXPECT_EQ(list.lines()[3].size, TFehlerListe::NormalGroesse);
    // The entry operations count nothing.
    EXPECT_EQ(list.Hinweise + list.ZwischenFehler + list.UeberlappFehler1 + list.UeberlappFehler2, 0);
}

TEST_F(ErrorList, GeneralBlockHasNoNumberNoSubheadingAndLeadingBreaksBecomeABlankLine)
{
    list.BlockUeberschrift = QStringLiteral("\r\nAllgemeine Hinweise");
    // The leading LF becomes a line of one space, even directly after the heading's own blank
    // line; Leerzeile would add none there.
    list.FehlerEintragenAllgemein(QStringLiteral("\nEinschaltprogramm fehlt"));
    // A leading CR LF gives two lines before the text, one of a single space and one empty,
    // whereas CR LF inside a text is one break.
    list.FehlerEintragenAllgemein(QStringLiteral("\r\nZwischenzeitfehler:"));
    list.FehlerEintragenAllgemein(QStringLiteral("a\r\nb\nc"));
    // The heading's own break shows as an empty line; CR LF loses its CR only.
    EXPECT_EQ(texts(), (QStringList{QString(), QStringLiteral("Allgemeine Hinweise"), QStringLiteral(" "),
                                    QStringLiteral(" "), QStringLiteral("Einschaltprogramm fehlt"),
                                    QStringLiteral(" "), QString(), QStringLiteral("Zwischenzeitfehler:"),
                                    QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

// A break anywhere in a text of any length makes the next line, whether CR or LF; other
// control characters below them stay in the line.
TEST_F(ErrorList, ABreakAtAnyPlaceOfATextStartsTheNextLine)
{
    // The 58 characters hold no break of their own, so the one put in is the only one. With length
    // 3 and place 1 the text "a", LF, "c" must give "a" and "c"; a break at either end leaves an
    // empty line on that side.
    const QString zeichen = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUV");
    for (qsizetype laenge = 1; laenge <= zeichen.size(); ++laenge) {
        for (qsizetype stelle = 0; stelle < laenge; ++stelle) {
            for (const QChar umbruch : {QChar(u'\n'), QChar(u'\r')}) {
                QString text = zeichen.left(laenge);
                text[stelle] = umbruch;
                list.ListeLoeschen();
                list.Zeile(text);
                // ASSERT ends the test at the first wrong pair of length and place; thousands of
                // combinations are tried.
                ASSERT_EQ(texts(), (QStringList{text.left(stelle), text.mid(stelle + 1)}))
                    << "length " << laenge << " break at " << stelle << (umbruch == u'\n' ? " LF" : " CR");
            }
        }
        QString steuer = zeichen.left(laenge);
        // Even lengths get a tab, odd ones a form feed, in the middle of the text; at length 1 it
        // is the whole text.
        steuer[laenge / 2] = QChar(laenge % 2 == 0 ? u'\t' : u'\x0C');
        list.ListeLoeschen();
        list.Zeile(steuer);
        ASSERT_EQ(list.lines().size(), 1u) << "length " << laenge;
        EXPECT_EQ(list.lines()[0].text, steuer);
    }
}

TEST_F(ErrorList, BlankLineOnlyAfterANonBlankLine)
{
    // On an empty list the call writes nothing, so the list still counts as empty. Two calls in a
    // row after "x" give one blank line.
    list.Leerzeile();
    EXPECT_FALSE(list.WasDa());
    list.Zeile(QStringLiteral("x"));
    list.Leerzeile();
    list.Leerzeile();
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("x"), QStringLiteral(" ")}));
    list.ListeLoeschen();
    EXPECT_FALSE(list.WasDa());
}

TEST_F(ErrorList, PairMessageNamesBothGroups)
{
    PutString10(QStringLiteral("FG12"), SigGrpStamm[11].Bezeichnung);
    // Numbers take two places, right-aligned, so group index 0 shows as " 1" and index 11 as "12".
    // Together with the 12-character name field this keeps the messages of all pairs in line.
    list.ErstelleMeldung(QStringLiteral("Gruppe "), 0, QStringLiteral(" zu Gruppe "), 11);
    EXPECT_EQ(list.Meldung, QStringLiteral("Gruppe  1 (K1)         zu Gruppe 12 (FG12)      "));
}

// The names a check run writes out once hold for that run only: a rename afterwards shows.
TEST_F(ErrorList, PairMessagesOfARunShareItsGroupTextsAndLaterOnesReadTheNamesAnew)
{
    PutString10(QStringLiteral("FG12"), SigGrpStamm[11].Bezeichnung);
    {
        // The run lasts as long as this object, hence the extra braces. It needs a name: an
        // unnamed temporary would be destroyed at the end of its own statement, before the first
        // message.
        const TFehlerListe::GruppenTexte run(list);
        list.ErstelleMeldung(QStringLiteral("Gruppe "), 0, QStringLiteral(" zu Gruppe "), 11);
        EXPECT_EQ(list.Meldung, QStringLiteral("Gruppe  1 (K1)         zu Gruppe 12 (FG12)      "));
        PutString10(QStringLiteral("Neu"), SigGrpStamm[0].Bezeichnung);
        list.ErstelleMeldung(QStringLiteral("Gruppe "), 0, QStringLiteral(" zu Gruppe "), 11);
        EXPECT_EQ(list.Meldung, QStringLiteral("Gruppe  1 (K1)         zu Gruppe 12 (FG12)      "))
            << "within the run the names are those it began with";
    }
    PutString10(QStringLiteral("Neu"), SigGrpStamm[0].Bezeichnung);
    list.ErstelleMeldung(QStringLiteral("Gruppe "), 0, QStringLiteral(" zu Gruppe "), 11);
    EXPECT_EQ(list.Meldung, QStringLiteral("Gruppe  1 (Neu)        zu Gruppe 12 (FG12)      "));
}

// The group names the writers of a whole check share are those of the run's start; outside a
// run, and in the next one, a rename shows.
TEST_F(ErrorList, GroupNamesOfARunAreThoseItBeganWith)
{
    const QString k1 = QStringLiteral("(K1)        ");
    EXPECT_EQ(list.GruppenBez12(0), k1);
    {
        const TFehlerListe::GruppenTexte run(list);
        PutString10(QStringLiteral("Neu"), SigGrpStamm[0].Bezeichnung);
        EXPECT_EQ(list.GruppenBez12(0), k1);
        // The texts kept for a run must reach index 31, the last of the 32 groups.
        EXPECT_EQ(list.GruppenBez12(31), GetGrpBez12(31)) << "the last group";
    }
    EXPECT_EQ(list.GruppenBez12(0), QStringLiteral("(Neu)       "));
    PutString10(QStringLiteral("K9"), SigGrpStamm[0].Bezeichnung);
    EXPECT_EQ(list.GruppenBez12(0), QStringLiteral("(K9)        "));
    // A second run on the same list must take up the current name K9, not the K1 kept by the first
    // run.
    const TFehlerListe::GruppenTexte next(list);
    EXPECT_EQ(list.GruppenBez12(0), QStringLiteral("(K9)        "));
}

TEST_F(ErrorList, MatrixIndexFollowsTheSingleMatrixState)
{
    // With the value 2 all programs share the table at index 0; with 1 each program index selects
    // its own.
    AGD.EineZwMaske = 2;
    EXPECT_EQ(TFehlerListe::CalcZInd(5), 0);
    AGD.EineZwMaske = 1;
    EXPECT_EQ(TFehlerListe::CalcZInd(5), 5);
}

TEST_F(ErrorList, TitleByPlanType)
{
    const std::pair<int, const char*> cases[] = {{100, "Aktuelle Fehlerliste (Signalzeitenpläne)"},
                                                 {101, "Aktuelle Fehlerliste (Einschaltprogramme)"},
                                                 {102, "Aktuelle Fehlerliste (Ausschaltprogramme gezielt)"},
                                                 {103, "Aktuelle Fehlerliste (Ausschaltprogramme Störung)"},
                                                 {104, "Aktuelle Fehlerliste (Übergangsprogramm)"},
                                                 {0, "Aktuelle Fehlerliste"}};
    for (const auto& [typ, title] : cases) {
        list.SetPlanTyp(typ);
        // The narrow literals hold umlauts as UTF-8 and must be decoded as such to match.
        EXPECT_EQ(list.Titel(), QString::fromUtf8(title)) << typ;
    }
}

TEST(ErrorListHeadings, RecognisedByTheirBeginning)
{
    for (const char* heading :
         {"Signalzeitenplan - Programm 1:", "Bei Einschaltprogramm nach Signalzeitenplan - Programm 2:",
          "Bei Signalzeitenplan nach Ausschaltprogramm - Programm 3:", "Einschaltprogramm - Programm 1:",
          "Ausschaltprogramm - Programm 1:", "Gruppen bezogene Hinweise - Programm 1:", "Sonstige Hinweise - Programm 1:",
          "Allgemeine Hinweise", "Zusammenfassung:"})
        EXPECT_TRUE(TFehlerListe::CheckUeberschrift(QString::fromUtf8(heading))) << heading;
    // The comparison starts at the first character: one leading space is enough to make a heading
    // an ordinary line, and so is an empty text.
    for (const char* other : {"Übergangsprogramm - Programm 1:", " Signalzeitenplan - Programm 1:", "Gruppe 1", ""})
        EXPECT_FALSE(TFehlerListe::CheckUeberschrift(QString::fromUtf8(other))) << other;
}

// A list of n lines with a heading at the given 1-based line numbers.
TFehlerListe listOf(int n, std::initializer_list<int> headings = {})
{
    TFehlerListe list;
    for (int i = 1; i <= n; ++i) {
        // Headings differ from the other lines in their wording alone, so the text used here has
        // to be one that CheckUeberschrift accepts.
        const bool heading = std::find(headings.begin(), headings.end(), i) != headings.end();
        list.Zeile(heading ? QStringLiteral("Sonstige Hinweise - Programm 1:") : QStringLiteral("Zeile %1").arg(i));
    }
    return list;
}

TEST(ErrorListPages, HeadingsNearThePageFootStartTheNextPage)
{
    struct Case {
        const char* name;
        int lines;
        std::initializer_list<int> headings;
        int firstPage;
        int pages;
    };
    const Case cases[] = {
        {"empty", 0, {}, 0, 0},
        {"30 lines", 30, {}, 30, 1},
        {"34 lines fill a page", 34, {}, 34, 1},
        {"35 lines need two", 35, {}, 34, 2},
        {"heading on line 31 stays", 40, {31}, 34, 2},
        {"heading on line 32 moves", 40, {32}, 31, 2},
        {"heading on line 34 moves", 40, {34}, 33, 2},
        {"heading on line 35 is the next page's anyway", 40, {35}, 34, 2},
        {"heading on line 33 of a short list", 33, {33}, 32, 2},
        {"first heading near the foot counts", 40, {33, 34}, 32, 2},
        {"five full pages", 170, {}, 34, 5},
    };
    for (const Case& c : cases) {
        TFehlerListe list = listOf(c.lines, c.headings);
        EXPECT_EQ(list.GetZeilen(0), c.firstPage) << c.name;
        // GetSeiten answers with the number of lines, 170 for the list of five pages; the number
        // of pages comes from SollSeiten.
        EXPECT_EQ(list.GetSeiten(), c.lines) << c.name;
        EXPECT_EQ(list.SollSeiten(), c.pages) << c.name;
    }
}

} // namespace
