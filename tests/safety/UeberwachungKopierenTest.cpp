#include "safety/SafetyFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/MessageHook.h"
#include "safety/Ueberwachung.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

using UeberwachungKopierenTest = kvtest::SafetyFormTest<TFormUeberwachung>;

// Each guard against adapted cards and the card limit, with programs edited separately or
// as one and with firmware 6.0x, which has no adaptation and so never trips the guards that
// ask for one, except the card-clear guard that reads the flags directly.
TEST_F(UeberwachungKopierenTest, Guards)
{
    struct Fall {
        const char* name;
        bool kopie;
        int knopf;
        std::vector<int> eintraege;
        bool alleGleich;
        int version;
        int text; // 0: no message, the operation runs
    } faelle[] = {
        {"copy cards", true, 1, {0}, false, 7, 8025},
        {"copy cards, 6.0x", true, 1, {0}, false, 0, 0},
        {"copy cards, as one", true, 1, {0}, true, 7, 0},
        {"copy groups", true, 2, {1}, false, 7, 8027},
        {"copy groups, 6.0x", true, 2, {1}, false, 0, 0},
        {"copy groups, as one", true, 2, {1}, true, 7, 0},
        {"copy programs", true, 3, {1}, false, 7, 8029},
        {"copy programs, 6.0x", true, 3, {0}, false, 0, 0},
        {"clear cards", false, 1, {1}, false, 7, 8030},
        {"clear cards, 6.0x", false, 1, {1}, false, 0, 8030},
        {"clear cards, as one", false, 1, {1}, true, 7, 0},
        {"clear groups", false, 2, {0, 4}, false, 7, 8031},
        {"clear groups, 6.0x", false, 2, {0, 4}, false, 0, 0},
        {"clear groups, as one", false, 2, {4}, true, 7, 0},
        {"clear some programs", false, 3, {0, 3}, false, 7, 8032},
        {"clear some programs, 6.0x", false, 3, {0, 3}, false, 0, 0},
        {"clear all programs", false, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false, 7, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        DefUeber();
        AGD.KSLVersion = uint8_t(f.version);
        if (!f.alleGleich)
            UEBERWACHUNGEN.GelbDef[1][7][0] = 1;
        UEBERWACHUNGEN.Kartenzahl[0] = 2;
        // Card 2 of groups 1 and 5 is adapted.
        UEBERWACHUNGEN.Kartenzahl[4] = 2;
        UEBERWACHUNGEN.UlaUe[4][1] = 0;
        UEBERWACHUNGEN.UlaUe[0][1] = 0;
        open();
        ASSERT_EQ(form->alleGleich(), f.alleGleich);
        const UEBER_TYP vorher = form->temp();
        {
            ScriptedDialogs dialoge;
            choose(dialoge, f.knopf, f.eintraege);
            ScriptedMessageBoxes boxes;
            if (f.text)
                boxes.expect(f.text, Ok);
            press(f.kopie ? "ButtonKopier" : "ButtonClear");
            EXPECT_EQ(dialoge.pending(), 0);
            EXPECT_EQ(boxes.pending(), 0);
            if (f.text) {
                EXPECT_EQ(boxes.shown().front().caption, QStringLiteral("Fehler"));
            }
        }
        const bool gleich = std::memcmp(&vorher, &form->temp(), sizeof vorher) == 0;
        EXPECT_EQ(gleich, f.text != 0);
        form.reset();
    }
}

// In copy mode the list leaves the source out: entry i is target i below the source and
// i + 1 from it on.
TEST_F(UeberwachungKopierenTest, CopyEntriesSkipTheSource)
{
    UEBERWACHUNGEN.GelbDef[1][0][0] = 1; // programs apart
    UEBERWACHUNGEN.Kartenzahl[3] = 3;
    open();
    gruppe(3)->click();
    tabs("TabK")->setCurrentIndex(1);
    form->findChild<QCheckBox*>(QStringLiteral("CBDefektGelb"))->click();
    {
        ScriptedDialogs dialoge;
        choose(dialoge, 1, {0, 1});
        press("ButtonKopier");
    }
    const UEBER_TYP& u = form->temp();
    EXPECT_EQ(u.GelbDef[0][3][0], 1);
    EXPECT_EQ(u.GelbDef[0][3][2], 1);
    // A copied card shuts down on amber, as it monitors amber.
    EXPECT_EQ(u.GelbAus[0][3][0], 1);
    EXPECT_EQ(u.GelbAus[0][3][2], 1);
    {
        ScriptedDialogs dialoge;
        choose(dialoge, 2, {2, 3});
        press("ButtonKopier");
    }
    for (int g : {2, 4}) {
        EXPECT_EQ(u.Kartenzahl[g], 3) << g;
        EXPECT_EQ(u.GelbDef[0][g][1], 1) << g;
        EXPECT_EQ(u.GelbDef[1][g][1], 0) << "other programs keep their lamps";
    }
    EXPECT_EQ(u.Kartenzahl[5], 1);
    EXPECT_EQ(form->summeKarten(), 8 + 3 * 2);
    {
        ScriptedDialogs dialoge;
        choose(dialoge, 3, {0, 5});
        press("ButtonKopier");
    }
    EXPECT_EQ(u.GelbDef[1][3][1], 1);
    EXPECT_EQ(u.GelbDef[6][3][1], 1);
    EXPECT_EQ(u.GelbDef[5][3][1], 0);
    EXPECT_EQ(u.GelbDef[0][3][1], 1);
}

// A 4-card group copied onto three 1-card groups adds 9 cards: allowed up to 48 in all,
// refused with 8028 past it.
TEST_F(UeberwachungKopierenTest, GroupCopyKeepsTheCardLimit)
{
    struct Fall {
        const char* name;
        int gruppen;
        bool erlaubt;
    } faelle[] = {{"to 48", 39, true}, {"to 49", 40, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        DefUeber();
        AD.phasenzahl = 24;
        // Groups 13 to 24 hold the cards beyond the first twelve groups' one each.
        for (int g = 12; g < 24; ++g)
            UEBERWACHUNGEN.Kartenzahl[g] = 1;
        int rest = f.gruppen - 24 - 3;
        for (int g = 12; g < 24 && rest > 0; ++g) {
            const int mehr = std::min(rest, 3);
            UEBERWACHUNGEN.Kartenzahl[g] += mehr;
            rest -= mehr;
        }
        UEBERWACHUNGEN.Kartenzahl[0] = 4;
        open();
        ASSERT_EQ(form->summeKarten(), f.gruppen);
        {
            ScriptedDialogs dialoge;
            choose(dialoge, 2, {0, 1, 2});
            ScriptedMessageBoxes boxes;
            if (!f.erlaubt)
                boxes.expect(8028, Ok);
            press("ButtonKopier");
            EXPECT_EQ(boxes.pending(), 0);
        }
        EXPECT_EQ(form->temp().Kartenzahl[3], f.erlaubt ? 4 : 1);
        EXPECT_EQ(form->summeKarten(), f.erlaubt ? 48 : f.gruppen);
        form.reset();
    }
}

// Clearing restores the defaults: a single card shuts down on red, a group on card 1 only;
// clearing a program resets the shared card counts and adaptations too. Cancelling the
// chooser changes nothing, not even the store of the shown card.
TEST_F(UeberwachungKopierenTest, ClearRestoresDefaults)
{
    UEBERWACHUNGEN.GelbDef[1][0][0] = 1; // programs apart
    UEBERWACHUNGEN.Kartenzahl[0] = 3;
    UEBERWACHUNGEN.Kartenzahl[2] = 4;
    UEBERWACHUNGEN.Leistung[2][3] = 7;
    for (int k = 0; k < 3; ++k) {
        UEBERWACHUNGEN.RotAus[0][0][k] = 0;
        UEBERWACHUNGEN.RotBDef[0][0][k] = 1;
        UEBERWACHUNGEN.GelbAus[0][0][k] = 1;
    }
    open();
    tabs("TabK")->setCurrentIndex(2);
    form->findChild<QCheckBox*>(QStringLiteral("CBStatusGruen"))->click();
    {
        ScriptedDialogs dialoge;
        choose(dialoge, 0, {});
        press("ButtonClear");
    }
    EXPECT_EQ(form->temp().GruenStatus[0][0][2], 1) << "a cancelled choice stores nothing";
    {
        ScriptedDialogs dialoge;
        choose(dialoge, 1, {1});
        press("ButtonClear");
    }
    const UEBER_TYP& u = form->temp();
    EXPECT_EQ(u.RotBDef[0][0][1], 0);
    EXPECT_EQ(u.RotAus[0][0][1], 1);
    EXPECT_EQ(u.GelbAus[0][0][1], 0);
    EXPECT_EQ(u.GruenStatus[0][0][2], 0) << "the shown card was stored first";
    {
        ScriptedDialogs dialoge;
        choose(dialoge, 2, {0});
        press("ButtonClear");
    }
    EXPECT_EQ(u.Kartenzahl[0], 1);
    EXPECT_EQ(u.RotAus[0][0][0], 1);
    EXPECT_EQ(u.RotAus[0][0][2], 0);
    EXPECT_EQ(form->kWahl(), 0) << "the shown card went away";
    EXPECT_EQ(tabs("TabK")->count(), 1);
    {
        ScriptedDialogs dialoge;
        choose(dialoge, 3, {1});
        press("ButtonClear");
    }
    EXPECT_EQ(u.Kartenzahl[2], 1);
    EXPECT_EQ(u.Leistung[2][3], 1);
    EXPECT_EQ(u.GelbDef[1][0][0], 0);
    EXPECT_EQ(form->summeKarten(), 8);
}

} // namespace
