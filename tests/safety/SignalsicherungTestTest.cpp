/*
 * Checks the safety test of a signal controller in two layers. The pure tests hand raw record
 * bytes or truth tables straight to SisiRecords and SisiLogik. The engine tests drive the
 * fixture's engine e, whose state moves on with each answer or timer tick, and compare its fields
 * and the calls collected in host.log with the expected ones. The order matters there: show()
 * opens a run, the records 130 to 135 have to arrive next, then ComboBoxTestWahlCloseUp picks a
 * test, and after that poll() feeds state answers. SB_TEST and the SPZ and GRP values hold the
 * request to the controller, so a simulated controller reads them to decide its next answer.
 */
#include "safety/SignalsicherungTestFixture.h"

#include "text/StringTools.h"
#include "text/Texts.h"

#include <gtest/gtest.h>

namespace {

using namespace kvtest;

// ---- Pure tables ----

TEST(SisiRecordsTest, HostilityCardsAndMonitoringUnpackLeastSignificantBitFirst)
{
    SisiAnlage a;
    // 24 leading bytes that this test leaves at zero, then 24 x 24 hostility bits in 72 bytes (24
    // to 95), then 96 card bits in 12 bytes (96 to 107).
    QByteArray r132(108, '\0');
    // Feind[i][j] is bit (24i + j) mod 8 of byte (24i + j) / 8.
    const struct {
        // The pairs sit on the edges: (0,7) and (0,8) lie on both sides of a byte boundary, and
        // (23,23) is bit 575, the top bit of byte 95, right before the card list.
        int i, j;
    } paare[] = {{0, 0}, {0, 7}, {0, 8}, {1, 0}, {2, 23}, {23, 23}, {10, 3}};
    for (const auto& p : paare) {
        const int bit = 24 * p.i + p.j;
        // Pair (10,3) is bit 243, so bit 3 of byte 24 + 30 = 54. The OR is needed because pairs
        // share bytes: (0,0) and (0,7) together make byte 24 0x81.
        r132[24 + bit / 8] = char(uint8_t(r132[24 + bit / 8]) | (1 << (bit % 8)));
    }
    // 0x21 sets bits 0 and 5. A card's index is 4 * group + card, both from zero, so 5 is the
    // second card of the second group; bit 7 of the last byte gives 11 * 8 + 7 = 95.
    r132[96] = char(0x21);  // group 1 card 1, group 2 card 2
    r132[107] = char(0x80); // group 24 card 4
    SisiRecords::nimm132(reinterpret_cast<const uint8_t*>(r132.constData()), a);
    // The total catches stray bits, which looking up the expected pairs alone would not show.
    int gesetzt = 0;
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 24; ++j)
            gesetzt += a.Feind[i][j];
    EXPECT_EQ(gesetzt, int(std::size(paare)));
    for (const auto& p : paare)
        EXPECT_TRUE(a.Feind[p.i][p.j]) << p.i << "," << p.j;
    EXPECT_FALSE(a.Feind[7][0]);
    std::vector<int> karten;
    for (int k = 0; k < 96; ++k)
        if (a.Kartenliste[k])
            karten.push_back(k);
    EXPECT_EQ(karten, (std::vector<int>{0, 5, 95}));

    // 180 bytes hold 15 rows of 24 half-byte values, the high half first: 0x9A gives 9 and then
    // 10. Row 14, column 23 is value 359, the low half of byte 179.
    QByteArray r135(180, '\0');
    r135[0] = char(0x9A);
    r135[179] = char(0x0F);
    SisiRecords::nimm135(reinterpret_cast<const uint8_t*>(r135.constData()), a);
    EXPECT_EQ(a.sisi(0, 0), 9);
    EXPECT_EQ(a.sisi(0, 1), 10);
    EXPECT_EQ(a.sisi(14, 22), 0);
    EXPECT_EQ(a.sisi(14, 23), 15);
}

TEST(SisiRecordsTest, Record130TakesTypeAndRefusesCountsOutsideTheTables)
{
    // Both limits are inclusive: 24 groups and 4 cards pass, 25 and 5 do not. Zero groups are
    // refused, while zero cards per group are accepted.
    const struct {
        const char* name;
        uint8_t grpZahl;
        uint8_t kpg;
        bool ok;
    } faelle[] = {
        {"one group", 1, 0, true}, {"24 groups, 4 cards", 24, 4, true}, {"no group", 0, 1, false},
        {"25 groups", 25, 1, false}, {"five cards", 8, 5, false},
    };
    for (const auto& f : faelle) {
        QByteArray d = SisiBytes::record130('7', f.grpZahl, f.kpg, 0xFFFFFF);
        SisiAnlage a;
        // A marker value: a refused record has to leave the group count as it was.
        a.GrpZahl = 77;
        EXPECT_EQ(SisiRecords::nimm130(reinterpret_cast<const uint8_t*>(d.constData()), a), f.ok) << f.name;
        if (!f.ok) {
            EXPECT_EQ(a.GrpZahl, 77) << f.name;
            continue;
        }
        // The type character is stored with an offset: '7' is 55, so STEU_TYP becomes 9.
        EXPECT_EQ(a.STEU_TYP, '7' - 46) << f.name;
        EXPECT_EQ(a.GrpZahl, f.grpZahl) << f.name;
        EXPECT_EQ(a.KPG[0], f.kpg) << f.name;
        EXPECT_EQ(a.ProgName.left(4), "PROG") << f.name;
    }
}

TEST(SisiLogikTest, RedOfACardFollowsItsLampsAndLogic)
{
    // mask 1: card 1. rotA/rotB: lamp present; logik bit set: "oder".
    const struct {
        // defA and defB are the declared defects. A defect of a lamp that is not fitted has no
        // effect, so the third row, with A defective but B the lone lamp, expects no red defect.
        bool defA, defB;
        uint8_t rotA, rotB, logik;
        bool defekt;
    } faelle[] = {
        {true, false, 0, 0, 0, false}, // no red lamp at all
        {false, true, 0, 1, 0, true},  // only red B: B counts
        {true, false, 0, 1, 0, false},
        {true, false, 1, 0, 0, true}, // only red A: A counts
        {false, true, 1, 0, 0, false},
        {true, false, 1, 1, 0, false}, // both, "und"
        {true, true, 1, 1, 0, true},
        {false, true, 1, 1, 1, true}, // both, "oder"
        {false, false, 1, 1, 1, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(SisiLogik::CalcRotDef(f.defA, f.defB, f.rotA, f.rotB, f.logik, 1), f.defekt)
            << f.defA << f.defB << int(f.rotA) << int(f.rotB) << int(f.logik);
}

TEST(SisiLogikTest, ColourOffByOneOrByAllMonitoredCards)
{
    using K = std::array<bool, 4>;
    // ueberwacht is a bit mask with card 1 in bit 0, so 3 monitors cards 1 and 2. With mask 0 both
    // results are false: "all monitored cards defective" does not hold for an empty set. A
    // monitored card that is missing drops out, except card 1.
    const struct {
        const char* name;
        K defekt;
        uint8_t ueberwacht;
        K vorhanden;
        bool oder, und;
    } faelle[] = {
        {"nothing monitored", {true, true, false, false}, 0, {true, true, false, false}, false, false},
        {"one of two defective", {true, false, false, false}, 3, {true, true, false, false}, true, false},
        {"both defective", {true, true, false, false}, 3, {true, true, false, false}, true, true},
        {"missing card 2 does not count", {false, true, false, false}, 3, {true, false, false, false}, false, false},
        {"card 1 counts without presence", {true, false, false, false}, 1, {false, false, false, false}, true, true},
        {"unmonitored defect", {false, false, true, false}, 3, {true, true, true, false}, false, false},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(SisiLogik::CalcAusOder(f.defekt, f.ueberwacht, f.vorhanden), f.oder) << f.name;
        EXPECT_EQ(SisiLogik::CalcAusAnd(f.defekt, f.ueberwacht, f.vorhanden), f.und) << f.name;
    }
}

TEST(SisiLogikTest, RedChannelsAlternateAAndBCardByCard)
{
    std::vector<int> rot;
    uint8_t d = 0;
    int karten = 0;
    // fertig reports that a card is complete, which for red happens after lamp B: 0 goes to 4 with
    // card 1 still open, 4 goes to 1 with card 1 done. Four cards therefore take eight steps.
    while (karten < 4) {
        rot.push_back(d);
        bool fertig = false;
        d = SisiLogik::naechsterDefCount(d, fertig);
        karten += fertig;
    }
    EXPECT_EQ(rot, (std::vector<int>{0, 4, 1, 5, 2, 6, 3, 7}));
    std::vector<int> gelb;
    // From channel 8 on a card has one lamp per colour, so each step completes a card.
    d = 8;
    for (int i = 0; i < 4; ++i) {
        gelb.push_back(d);
        bool fertig = false;
        d = SisiLogik::naechsterDefCount(d, fertig);
        EXPECT_TRUE(fertig);
    }
    EXPECT_EQ(gelb, (std::vector<int>{8, 9, 10, 11}));
}

// ---- The run over the answer buffer ----

TEST_F(SisiEngineTest, ReadsTheSixRecordsInOrderAndFillsTheHeader)
{
    show();
    EXPECT_EQ(host.log, (QStringList{"poll 130"}));
    lieferAnlage();
    // Each record that is accepted triggers the request for the next one; after 135 the first
    // "test" request goes out instead of another poll.
    EXPECT_EQ(host.log, (QStringList{"poll 130", "poll 131", "poll 132", "poll 133", "poll 134", "poll 135", "test"}));
    EXPECT_EQ(e.m_ControlDataState, cdsRunning);
    EXPECT_EQ(e.auswahl.titel, QStringLiteral("PROG, Ort 1, Ort 2"));
    EXPECT_EQ(e.auswertungDataVector.Programmname, QStringLiteral("PROG"));
    EXPECT_EQ(e.auswertungDataVector.Protokollnummer, QStringLiteral("P-0042"));
    EXPECT_EQ(e.auswertungDataVector.AnzahlGruppen, QStringLiteral("3"));
    EXPECT_EQ(e.auswahl.ggGruppe1.max, 3);
    // Inactive group 3 loses its cards for the autotest only.
    EXPECT_TRUE(e.anlage.Kartenliste[8]);
    // Index 8 is 4 * 2 + 0, the first card of group 3. The two lists are kept apart so that the
    // manual tests can still reach that card.
    EXPECT_FALSE(e.anlage.KartenlisteAG[8]);
}

TEST_F(SisiEngineTest, WrongTypeHidesWithoutAskingForMore)
{
    host.typOk = false;
    show();
    // Drops the "poll 130" that show() has already logged, so that the comparison below covers the
    // reaction to the answer alone.
    host.log.clear();
    // The answer has to be in place before the tick, because the tick is what evaluates it.
    antwort(130, SisiBytes::record130('9', 3, 1, 0x3));
    e.TimerTick();
    // The missing "poll 131" is the point here: the run stops at the first record.
    EXPECT_EQ(host.log, (QStringList{"timer off", "wrong type", "hide"}));
}

TEST_F(SisiEngineTest, ARecordBeyondTheTablesIsRefused)
{
    show();
    host.log.clear();
    antwort(130, SisiBytes::record130('7', 30, 1, 0x3));
    e.TimerTick();
    // Has to be an ASSERT, since the next lines index into the list.
    ASSERT_EQ(host.log.size(), 3);
    EXPECT_EQ(host.log[1], "message " + LoadStr(7265));
    EXPECT_EQ(host.log[2], "close") << "why comes before the close asks about the results";
    EXPECT_TRUE(e.Ausgeloest);
}

TEST_F(SisiEngineTest, TimeOutClosesBeforeRunningAndRestartsWhileRunning)
{
    show();
    host.log.clear();
    // Four ticks without an answer are tolerated; the fifth is the time-out.
    for (int i = 0; i < 4; ++i)
        e.TimerTick();
    EXPECT_TRUE(host.log.isEmpty());
    e.TimerTick();
    EXPECT_EQ(host.log, (QStringList{"timer off", "message " + LoadStr(7216), "close"}));

    show();
    lieferAnlage();
    e.ComboBoxTestWahlCloseUp(2);
    host.log.clear();
    for (int i = 0; i < 5; ++i)
        e.TimerTick();
    // Once running, the same five silent ticks start the reading again from record 130 without a
    // message, and the chosen test survives.
    EXPECT_EQ(host.log, (QStringList{"poll 130"}));
    EXPECT_EQ(e.TestWahl, 2);
}

TEST_F(SisiEngineTest, KeySwitchLeavingTaktenEndsTestModeOnce)
{
    show();
    lieferAnlage();
    // The choices used in these tests are 1 for green against green, 2 for status, 3 for lamps and
    // 4 for the autotest.
    e.ComboBoxTestWahlCloseUp(1);
    // Skips the seven entries from the start-up: six polls and one "test".
    EXPECT_EQ(host.log.mid(7), (QStringList{"log 311 01", "testEA 1"}));
    e.ComboBoxTestWahlCloseUp(2);
    // Changing from one test to another logs the new choice but does not switch test mode on a
    // second time.
    EXPECT_EQ(host.log.mid(9), (QStringList{"log 311 02"}));
    host.log.clear();
    // A state byte without bit 0x10 means that the key switch has left its position.
    poll(0x00);
    EXPECT_EQ(e.auswahl.status, LoadStr(7205));
    EXPECT_EQ(host.log, (QStringList{"testEA 2", "log 311 00", "test"}));
    EXPECT_EQ(e.TestWahl, 0);
    EXPECT_FALSE(e.auswahl.testWahlEnabled);
    host.log.clear();
    // TestWahl is already 0 by now, so the same state must not send the end of test mode again.
    poll(0x00);
    EXPECT_EQ(host.log, (QStringList{"test"}));
}

TEST_F(SisiEngineTest, StatusLineAndErrorStateFromTheStateBytes)
{
    // s is the state byte: 0x10 key switch in position, 0x20 data bus fault, 0x80 not LSA off. The
    // simulation row has 0x20 set and 0x10 missing and still expects no error, so a simulated run
    // passes over both. lauf goes into answer byte 0, and text 0 stands for an empty status line.
    const struct {
        const char* name;
        uint8_t lauf, s;
        bool simu;
        int text;
        bool fehler;
    } faelle[] = {
        {"ready", 0, 0x10, false, 0, false},
        {"data bus", 0, 0x30, false, 7203, true},
        {"data bus in simulation", 0, 0x20, true, 0, false},
        {"not LSA off", 0, 0x90, false, 7204, true},
        {"key switch", 0, 0x00, false, 7205, true},
        {"running", 2, 0x10, false, 7206, true},
    };
    for (const auto& f : faelle) {
        // Showing again for each row matters because an error resets the chosen test and disables
        // the choice.
        show();
        lieferAnlage(f.simu);
        e.ComboBoxTestWahlCloseUp(2);
        e.auswahl.testWahlIndex = 2;
        poll(f.s, {{0, f.lauf}});
        EXPECT_EQ(e.auswahl.status, f.text ? LoadStr(f.text) : QString()) << f.name;
        EXPECT_EQ(e.TestWahl, f.fehler ? 0 : 2) << f.name;
        EXPECT_EQ(e.auswahl.testWahlEnabled, !f.fehler) << f.name;
    }
}

TEST_F(SisiEngineTest, ThreeFaultAnswersEndTheRunOneAnswerLate)
{
    // Each pair is an offset in the answer and the byte put there. The emergency stop ends the run
    // as the others do but has no message of its own.
    const struct {
        const char* name;
        std::vector<std::pair<int, uint8_t>> bytes;
        QString meldung;
    } faelle[] = {
        {"card fault", {{11, 0x3E}, {16, 0x04}, {17, 0x02}}, LoadStr(7210) + LoadStr(7211) + LoadStr(7212)},
        {"filament measurement", {{16, 0x00}, {17, 0x02}}, LoadStr(7249) + LoadStr(7250)},
        {"emergency stop", {{16, 0x04}, {17, 0x00}}, QString()},
    };
    for (const auto& f : faelle) {
        show();
        lieferAnlage();
        e.ComboBoxTestWahlCloseUp(1);
        host.log.clear();
        for (int i = 0; i < 3; ++i)
            poll(0x10, f.bytes);
        EXPECT_FALSE(host.log.contains("close")) << f.name;
        // The third fault completes the count, but the run closes while the following answer is
        // handled, hence a fourth poll.
        poll(0x10, f.bytes);
        EXPECT_TRUE(host.log.contains("testEA 4")) << f.name;
        EXPECT_TRUE(host.log.contains("close")) << f.name;
        // contains() compares whole entries, so the parts of the text have to arrive joined in one
        // message and in this order.
        EXPECT_EQ(host.log.contains("message " + f.meldung), !f.meldung.isEmpty()) << f.name;
        EXPECT_TRUE(e.Ausgeloest);
    }
    // An autotest ended that way leaves the next showing at rest, its controls usable.
    show();
    lieferAnlage();
    e.ComboBoxTestWahlCloseUp(4);
    e.ABtnStartClick();
    for (int i = 0; i < 4; ++i)
        poll(0x10, {{11, 0x3E}});
    EXPECT_TRUE(host.log.contains("close"));
    // 303 02 is the entry that the stop button writes; an end forced by faults does not produce
    // it.
    EXPECT_FALSE(host.log.contains("log 303 02"));
    ASSERT_FALSE(e.auswertungDataVector.empty());
    // No check was finished before the faults, so the line reports 0 out of the planned total.
    EXPECT_EQ(e.auswertungDataVector.back().Pruefung,
              StringTools::substResourceString(7269, QStringLiteral("{1}"), QStringLiteral("0"), QStringLiteral("{2}"),
                                               QString::number(e.GesTestZahl)))
        << "the protocol says the autotest was cut short";
    EXPECT_TRUE(e.auswertungDataVector.back().SchriftRot);
    show();
    EXPECT_EQ(e.a_ControlDataState, atsNone);
    EXPECT_TRUE(e.auswahl.aSteuerungEnabled);
    // Two fault answers and a sound one do not.
    show();
    lieferAnlage();
    host.log.clear();
    poll(0x10, {{11, 0x3E}});
    poll(0x10, {{11, 0x3E}});
    // The sound answer restarts the count: four faults arrive in all, but no three in a row.
    poll(0x10);
    poll(0x10, {{11, 0x3E}});
    poll(0x10, {{11, 0x3E}});
    EXPECT_FALSE(host.log.contains("close"));
}

TEST_F(SisiEngineTest, GreenGreenWritesOneLinePerPairAndSwitchesOffOnTrigger)
{
    show();
    lieferAnlage();
    e.ComboBoxTestWahlCloseUp(1);
    e.auswahl.ggGruen1.checked = true;
    e.auswahl.ggGruen2.checked = true;
    poll(0x10);
    EXPECT_EQ(int(SB_TEST), 4);
    EXPECT_EQ(int(SB_TEST2), 4);
    EXPECT_EQ(int(SPZ_TEST), 2);
    EXPECT_EQ(int(GRP_TEST2), 1);
    host.log.clear();
    // Both greens come on; two answers later the controller's monitoring switches them off.
    poll(0x10, {{5, 0x10}, {10, 0x10}});
    // Seeing both greens is not a verdict yet; the controller still has to take them away.
    poll(0x10, {{5, 0x10}, {10, 0x10}});
    EXPECT_TRUE(e.auswertungDataVector.empty()) << "no verdict before the controller has shown one";
    EXPECT_TRUE(e.auswahl.ggGruen2.checked);
    poll(0x10);
    // Triggered: green 2 unchecked, green 1 held back for six answers.
    EXPECT_FALSE(e.auswahl.ggGruen2.checked);
    EXPECT_EQ(e.DCNT1, 6);
    // The request is withdrawn on the triggering answer itself, while the protocol line follows
    // one answer later.
    EXPECT_EQ(int(SB_TEST), 0);
    poll(0x10);
    // The pair follows the line that says with which data set pairs were compared: none,
    // the one in memory is not the controller's.
    ASSERT_EQ(e.auswertungDataVector.size(), 2u);
    EXPECT_TRUE(e.auswertungDataVector[0].Pruefung.startsWith(QStringLiteral("Kein Vergleich mit Datensatz")));
    EXPECT_EQ(e.auswertungDataVector[1].Pruefung,
              QStringLiteral("Prüfen - Grünverriegelung Gruppe 1 / Karte 01 (K1) zu Gruppe 2 / Karte 01 (K2) "));
    EXPECT_EQ(e.auswertungDataVector[1].Meldung, LoadStr(7214));
    EXPECT_FALSE(e.auswertungDataVector[1].SchriftRot);
    EXPECT_EQ(host.log.filter("log 115").size(), 1);
    // Each side is written as group, card and the card's name padded to ten characters.
    EXPECT_TRUE(host.log.contains("log 115 0101K1        0201K2        01"));
}

TEST_F(SisiEngineTest, StatusCheckIsWrittenOnTheSixthAnswer)
{
    show();
    lieferAnlage();
    e.ComboBoxTestWahlCloseUp(2);
    // Answer byte 3 carries the reported lamps; 0x30 is red A together with amber.
    poll(0x10, {{3, 0x30}});
    // Red A and amber reported: the check is about amber, the boxes cleared.
    EXPECT_EQ(int(e.SB_MERK), 2);
    for (int i = 0; i < 5; ++i)
        poll(0x10, {{3, 0x30}});
    EXPECT_TRUE(e.auswertungDataVector.empty());
    // The first report and five more leave the list empty. This one, the sixth after the first,
    // writes the line.
    poll(0x10, {{3, 0x30}});
    ASSERT_EQ(e.auswertungDataVector.size(), 1u);
    EXPECT_EQ(e.auswertungDataVector[0].Pruefung, QStringLiteral("Prüfen - Statusüberwachung Gelb Gruppe 1 / Karte 01 (K1) "));
    EXPECT_EQ(e.auswahl.sShape[2].farbe, SisiFarbe::Gelb);

}

// The verdict of a status check is what the controller reported, the configuration only
// says whether a silence is a failure.
TEST_F(SisiEngineTest, StatusVerdictIsTheControllersTripNotTheConfiguration)
{
    // In the log entry the two digits after 01 follow the trip: 010100 when the controller
    // tripped, 010000 when it stayed silent. The line turns red in one case, a monitored lamp
    // without a trip.
    const struct {
        const char* name;
        bool ueberwacht, loestAus;
        QString meldung;
        bool rot;
        const char* tagebuch;
    } faelle[] = {
        {"monitored, trips", true, true, LoadStr(7214), false, "log 111 0101K1        010100"},
        {"monitored, silent", true, false, LoadStr(7215) + LoadStr(7251), true, "log 111 0101K1        010000"},
        {"not monitored, trips", false, true, LoadStr(7214), false, "log 111 0101K1        010100"},
        {"not monitored, silent", false, false, LoadStr(7215) + LoadStr(7252), false, "log 111 0101K1        010000"},
    };
    for (const auto& f : faelle) {
        show();
        lieferAnlage();
        // Index 120 is row 5, column 0 of the table from record 135, the red A status mask of
        // group 1. It has to be cleared after lieferAnlage(), which fills the table.
        if (!f.ueberwacht)
            e.anlage.SISI_DAT[24 * 5 + 0] = 0;
        e.ComboBoxTestWahlCloseUp(2);
        e.auswahl.sBox[0].checked = true;
        host.log.clear();
        // A controller whose monitoring works reports red A while it is asked to switch it.
        for (int i = 0; i < 40 && e.auswertungDataVector.empty(); ++i)
            poll(0x10, {{3, uint8_t(f.loestAus && SB_TEST == 1 ? 0x10 : 0)}});
        // The loop gives up after 40 answers, so a check that writes nothing fails here instead of
        // hanging.
        ASSERT_EQ(e.auswertungDataVector.size(), 1u) << f.name;
        EXPECT_EQ(e.auswertungDataVector[0].Pruefung,
                  QStringLiteral("Prüfen - Statusüberwachung Rot A Gruppe 1 / Karte 01 (K1) ")) << f.name;
        EXPECT_EQ(e.auswertungDataVector[0].Meldung, f.meldung) << f.name;
        EXPECT_EQ(e.auswertungDataVector[0].SchriftRot, f.rot) << f.name;
        EXPECT_EQ(host.log.filter("log 111"), QStringList{f.tagebuch}) << f.name;
        // The row that is neither monitored nor tripped is left out, so nothing is stated about
        // when its request ends.
        if (f.ueberwacht || f.loestAus) {
            EXPECT_EQ(int(SB_TEST), 0) << f.name << ": the request ends";
            EXPECT_FALSE(e.auswahl.sBox[0].checked) << f.name;
        }
    }
}

// The protocol's time is when its first check ran; a later line or a clear list's time from
// before does not move it.
TEST_F(SisiEngineTest, TheFirstLineOfTheListGivesTheProtocolItsTime)
{
    show();
    lieferAnlage();
    e.ComboBoxTestWahlCloseUp(2);
    // A stale time on an empty list; the first line has to replace it.
    e.auswertungDataVector.Zeit = 1.0;
    e.auswahl.sBox[0].checked = true;
    for (int i = 0; i < 40 && e.auswertungDataVector.empty(); ++i)
        poll(0x10);
    ASSERT_EQ(e.auswertungDataVector.size(), 1u);
    EXPECT_GT(e.auswertungDataVector.Zeit, 40000.0);
    // A second marker, planted when the list already has a line, which the next line must leave
    // alone.
    e.auswertungDataVector.Zeit = 2.0;
    e.auswahl.sBox[1].checked = true;
    for (int i = 0; i < 40 && e.auswertungDataVector.size() < 2; ++i)
        poll(0x10);
    ASSERT_EQ(e.auswertungDataVector.size(), 2u);
    EXPECT_EQ(e.auswertungDataVector.Zeit, 2.0);
}

TEST_F(SisiEngineTest, LampTestDeclaredRedDefectsWithUndLogic)
{
    show();
    lieferAnlage();
    e.ComboBoxTestWahlCloseUp(3);
    e.auswahl.lBox[0].checked = true;
    // A controller whose red goes off when red A and red B of card 1 are both defective.
    const auto antwort = [this] {
        // Lamp n is bit n of SPZ_TEST2: red A of card 1 is 0x01 and red B is 0x10. Red goes dark
        // at 0x11, as the "und" logic demands.
        const bool aus = (SPZ_TEST2 & 0x01) && (SPZ_TEST2 & 0x10);
        poll(0x10, {{5, uint8_t(SB_TEST == 9 && !aus ? 0x10 : 0)}});
    };
    antwort();
    e.LampeClick(0); // red A card 1
    antwort();
    EXPECT_EQ(int(SPZ_TEST2), 1);
    EXPECT_EQ(int(SB_TEST), 9);
    EXPECT_FALSE(e.RotAus) << "red A alone with logic und";
    // Enough answers for the red A check to finish and write its two lines before the next lamp is
    // declared.
    for (int i = 0; i < 8; ++i)
        antwort();
    e.LampeClick(4); // red B card 1
    antwort();
    EXPECT_TRUE(e.RotAus);
    EXPECT_EQ(e.auswertungDataVector.size(), 2u) << "red B waits for the controller's answer";
    antwort();
    antwort();
    EXPECT_EQ(int(SPZ_TEST2), 255);
    QStringList meldungen;
    for (const auto& z : e.auswertungDataVector)
        meldungen << z.Meldung;
    // Each declared defect gives a verdict and then a 7241 line: no trip (7215) for red A alone, a
    // trip (7214) once red B joins it.
    EXPECT_EQ(meldungen, (QStringList{LoadStr(7215) + LoadStr(7251), LoadStr(7241), LoadStr(7214) + LoadStr(7251),
                                      LoadStr(7241)}));
}

TEST_F(SisiEngineTest, AutotestPairsInNestedOrder)
{
    const struct {
        const char* name;
        bool nurFeindlich;
        std::vector<std::pair<int, int>> paare;
    } faelle[] = {
        {"hostile only", true, {{0, 1}, {1, 0}}},
        {"all groups", false, {{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 1}}},
    };
    for (const auto& f : faelle) {
        show();
        // The mask 0x7 makes three groups active, so without the hostile filter there are 3 * 2 =
        // 6 ordered pairs. Each direction counts as a check of its own.
        lieferAnlage(false, 0x7);
        e.auswahl.aNurFeindlich = f.nurFeindlich;
        e.CalcAnzahlTests();
        EXPECT_EQ(e.GTestZahl, int(f.paare.size())) << f.name;
        std::vector<std::pair<int, int>> paare;
        e.gv = e.gn = e.kv = e.kn = 0;
        // A group is not paired with itself, so the walk starts at the first permitted partner,
        // here (0, 1).
        while (!e.TFVor[e.gv][e.gn])
            ++e.gn;
        bool weiter = true;
        while (weiter) {
            paare.emplace_back(e.gv, e.gn);
            // The short circuit makes the nesting: VonWeiter moves the first group on when
            // NachWeiter has no partner left, as from (0, 2) to (1, 0).
            weiter = e.NachWeiter(true) || e.VonWeiter(true);
        }
        EXPECT_EQ(paare, f.paare) << f.name;
    }
}

TEST_F(SisiEngineTest, AutotestRunsEveryCountedCheckAndEnds)
{
    show();
    lieferAnlage(true);
    e.ComboBoxTestWahlCloseUp(4);
    e.auswahl.aLampenFarbe[1].checked = true;
    poll(0x10);
    EXPECT_TRUE(e.auswahl.aStartEnabled);
    e.ABtnStartClick();
    host.log.clear();
    // The limit keeps an autotest that does not end from blocking the test run.
    for (int i = 0; i < 2000 && e.a_ControlDataState != atsNone; ++i)
        poll(0x10);
    EXPECT_EQ(e.a_ControlDataState, atsNone);
    // Two groups with one card each: 2 green pairs (1 to 2 and 2 to 1), 2 * 4 status colours, and
    // 2 * 3 lamps, which are red A, red B and the colour switched on above.
    EXPECT_EQ(e.GesTestZahl, 2 + 8 + 6);
    EXPECT_EQ(e.auswahl.aProgressPos, e.GesTestZahl);
    EXPECT_TRUE(host.log.contains("log 303 00"));
    // The simulation reports no status trip: the eight status checks failed, and the
    // message says so.
    EXPECT_TRUE(host.log.contains("message " + LoadStr(7253) + "\n8 von 16 Prüfungen nicht bestanden!"))
        << host.log.filter("message").join('|').toStdString();
    // Groups 1 and 2 are active; group 3 is never switched.
    for (const QString& l : host.log.filter("log 11"))
        EXPECT_FALSE(l.mid(8).startsWith("03")) << l.toStdString();
}

TEST_F(SisiEngineTest, AutotestLampChannelsRunRedAAndBCardByCard)
{
    show();
    lieferAnlage(true, 0x1);
    // Set after lieferAnlage(), because record 130 fills KPG.
    e.anlage.KPG[0] = 2;
    e.ComboBoxTestWahlCloseUp(4);
    e.auswahl.aGruenGruen.checked = false;
    e.auswahl.aStatus.checked = false;
    e.ABtnStartClick();
    std::vector<int> kanaele;
    for (int i = 0; i < 2000 && e.a_ControlDataState != atsNone; ++i) {
        poll(0x10);
        // One channel lasts for several answers, so it is noted when it changes. The test for an
        // empty list has to come before back().
        if (e.a_ControlDataState == atsChkA && (kanaele.empty() || kanaele.back() != e.DefCount))
            kanaele.push_back(e.DefCount);
    }
    EXPECT_EQ(kanaele, (std::vector<int>{0, 4, 1, 5}));
}

// An autotest that reaches its end with checks it could not make (a card the controller
// counts but does not list) ends with the line that says how many it made.
TEST_F(SisiEngineTest, AnAutotestEndingShortOfItsTotalSaysSo)
{
    show();
    lieferAnlage(true, 0x1);
    e.anlage.KPG[0] = 2;
    // The second card has a red A lamp, so its status counts.
    e.anlage.SISI_DAT[0] |= 0x2;
    e.ComboBoxTestWahlCloseUp(4);
    e.auswahl.aGruenGruen.checked = false;
    e.auswahl.aLampen.checked = false;
    // Leaves colour 0, red A, as the one status check, which makes one per counted card.
    for (int i = 1; i < 4; ++i)
        e.auswahl.aStatusFarbe[size_t(i)].checked = false;
    e.ABtnStartClick();
    host.log.clear();
    for (int i = 0; i < 500 && e.a_ControlDataState != atsNone; ++i)
        poll(0x10);
    ASSERT_EQ(e.a_ControlDataState, atsNone);
    EXPECT_EQ(e.GesTestZahl, 2);
    // Both cards are counted through KPG and the lamp mask, but Kartenliste has just the first, so
    // one of the two checks is made.
    EXPECT_EQ(e.TestCount, 1);
    ASSERT_FALSE(e.auswertungDataVector.empty());
    EXPECT_EQ(e.auswertungDataVector.back().Pruefung, QStringLiteral("Autotest beendet nach 1 von 2 Prüfungen"));
    EXPECT_TRUE(e.auswertungDataVector.back().SchriftRot);
    // An autotest that falls short is logged with the same code as one that was stopped by hand.
    EXPECT_TRUE(host.log.contains("log 303 02"));
    EXPECT_FALSE(host.log.contains("message " + LoadStr(7253)));
}

TEST_F(SisiEngineTest, StopBeforeTheEndKeepsTheOptions)
{
    show();
    lieferAnlage(true);
    e.ComboBoxTestWahlCloseUp(4);
    e.auswahl.aStatusFarbe[1].checked = false;
    e.ABtnStartClick();
    // Two answers get the autotest under way, so that the stop meets a running one.
    poll(0x10);
    poll(0x10);
    host.log.clear();
    e.ABtnStoppClick();
    EXPECT_EQ(host.log, (QStringList{"log 303 02"}));
    // The option was changed from its default before the start; a stop must not reset it.
    EXPECT_FALSE(e.auswahl.aStatusFarbe[1].checked);
    EXPECT_TRUE(e.auswahl.aSteuerungEnabled);
}

} // namespace

namespace {

using namespace kvtest;

// An autotest with nothing to check (groups without power cards) ends complete, and its
// closing line does not say that it passed.
TEST_F(SisiEngineTest, AnAutotestWithNothingToCheckPassesNothing)
{
    show();
    // The same six records as in a normal start, but with 0 cards per group in record 130. Their
    // order has to match the numbers 130 to 135 given out below.
    const QByteArray records[] = {SisiBytes::record130('7', 3, 0, 0x3), SisiBytes::record131(), SisiBytes::record132(),
                                  QByteArray(144, 'a'), QByteArray(144, 'b'), SisiBytes::record135()};
    for (int i = 0; i < 6; ++i) {
        antwort(uint8_t(130 + i), records[i]);
        e.TimerTick();
    }
    e.ComboBoxTestWahlCloseUp(4);
    // The lamp checks stay switched on, but without cards they add nothing to the total.
    e.auswahl.aGruenGruen.checked = e.auswahl.aStatus.checked = false;
    poll(0x10);
    e.ABtnStartClick();
    for (int i = 0; i < 5 && e.a_ControlDataState != atsNone; ++i)
        poll(0x10);
    ASSERT_EQ(e.a_ControlDataState, atsNone);
    ASSERT_FALSE(e.auswertungDataVector.empty());
    // Zero planned and zero made counts as complete, so the wording differs from a run that was
    // cut short; the red line and text 7270 keep it from reading as a pass.
    EXPECT_EQ(e.auswertungDataVector.back().Pruefung, QStringLiteral("Autotest abgeschlossen nach 0 Prüfungen"));
    EXPECT_EQ(e.auswertungDataVector.back().Meldung, LoadStr(7270));
    EXPECT_TRUE(e.auswertungDataVector.back().SchriftRot);
}

} // namespace
