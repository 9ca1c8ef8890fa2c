#include "safety/SafetyFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/SmallDialog.h"
#include "safety/Ueberwachung.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

class UeberwachungTest : public kvtest::SafetyFormTest<TFormUeberwachung> {
protected:
    QPlainTextEdit* memo(const char* name) { return child<QPlainTextEdit>(QLatin1String(name)); }
    void tippe(const QString& text) { memo("MemoKarten")->setPlainText(text); }
};

// One flag edited on program 3, group 4, card 2 and OK: of the whole record only that byte
// changes; groups 25 to 32 and the reserves come back as they were.
TEST_F(UeberwachungTest, OkWritesBackOnlyTheEditedByte)
{
    UEBER_TYP& u = UEBERWACHUNGEN;
    u.Kartenzahl[3] = 2;
    // Programs differ (in a group never visited), so each has its own tab.
    u.GelbStatus[1][5][0] = 0;
    for (int g = 24; g < 32; ++g) {
        u.Kartenzahl[g] = 3;
        u.UlaUe[g][1] = 0;
        u.RotBDef[7][g][2] = 1;
        u.RotAus[0][g][3] = 1;
        u.GruenAusOder[4][g] = 0;
    }
    std::memset(u.Reserve1, 0x5A, sizeof u.Reserve1);
    std::memset(u.Reserve2, 0xA5, sizeof u.Reserve2);
    const UEBER_TYP vorher = u;
    open();
    ASSERT_FALSE(form->alleGleich());
    tabs("TabP")->setCurrentIndex(2);
    gruppe(3)->click();
    tabs("TabK")->setCurrentIndex(1);
    ASSERT_EQ(form->pWahl(), 2);
    ASSERT_EQ(form->gWahl(), 3);
    ASSERT_EQ(form->kWahl(), 1);
    ASSERT_TRUE(box("CBStatusGelb")->isChecked());
    box("CBStatusGelb")->click();
    button("ButtonOk")->click();
    EXPECT_FALSE(form->isVisible());

    const auto* a = reinterpret_cast<const unsigned char*>(&vorher);
    const auto* b = reinterpret_cast<const unsigned char*>(&UEBERWACHUNGEN);
    const size_t erwartet = offsetof(UEBER_TYP, GelbStatus) + 2 * 128 + 3 * 4 + 1;
    std::vector<size_t> geaendert;
    for (size_t i = 0; i < sizeof(UEBER_TYP); ++i) {
        if (a[i] != b[i])
            geaendert.push_back(i);
    }
    EXPECT_EQ(geaendert, std::vector<size_t>{erwartet});
    EXPECT_EQ(std::memcmp(a + offsetof(UEBER_TYP, Reserve1), b + offsetof(UEBER_TYP, Reserve1),
                          sizeof(UEBER_TYP) - offsetof(UEBER_TYP, Reserve1)),
              0);
    EXPECT_FALSE(AD.SisiNotcheck);
}

// The entry decides the card tabs and boxes, the total and whether the dialog is blocked;
// while blocked the selected group counts as one card.
TEST_F(UeberwachungTest, CardCountEntry)
{
    struct Fall {
        const char* text;
        bool blockiert;
        int tabs;
        int summe;
    } faelle[] = {
        {"0", true, 1, 8}, {"5", true, 4, 12}, {"x", true, 1, 8}, {"", true, 1, 8}, {"3", false, 3, 10}, {"1", false, 1, 8},
    };
    open();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        tippe(QString::fromLatin1(f.text));
        EXPECT_EQ(form->EinErr(), f.blockiert);
        EXPECT_EQ(tabs("TabK")->count(), f.tabs);
        for (int c = 1; c < 4; ++c) {
            for (const char* farbe : {"Rot", "Gelb", "Gruen"}) {
                const QString name = QStringLiteral("CB%1K%2").arg(QLatin1String(farbe)).arg(c + 1);
                EXPECT_EQ(!child<QCheckBox>(name)->isHidden(), c < f.tabs) << name.toStdString();
            }
        }
        EXPECT_EQ(form->summeKarten(), f.summe);
        EXPECT_EQ(MemoText(memo("MemoKartenGesamt")), QString::number(f.summe));
        EXPECT_EQ(safetyMain.kartenzahl, QString::number(f.summe));
        for (const char* b : {"ButtonOk", "ButtonAbbruch", "ButtonClear", "ButtonKopier"})
            EXPECT_EQ(button(b)->isEnabled(), !f.blockiert) << b;
        // A blocked dialog keeps its group.
        gruppe(2)->click();
        EXPECT_EQ(form->gWahl(), f.blockiert ? 0 : 2);
        EXPECT_EQ(gruppe(form->gWahl())->isChecked(), true);
        gruppe(0)->click();
    }
}

// Cards that are added take part in the red shutdown; cards taken away store no shutdown.
TEST_F(UeberwachungTest, AddedCardsShutDownOnRedAndRemovedOnesStoreNone)
{
    open();
    tippe(QStringLiteral("3"));
    EXPECT_TRUE(box("CBRotK2")->isChecked());
    EXPECT_TRUE(box("CBRotK3")->isChecked());
    EXPECT_FALSE(box("CBGelbK2")->isChecked());
    // Two red cards: the logic choice appears.
    EXPECT_FALSE(child<QComboBox>(QStringLiteral("ComboBoxLogikRot"))->isHidden());
    EXPECT_TRUE(child<QComboBox>(QStringLiteral("ComboBoxLogikGelb"))->isHidden());
    child<QComboBox>(QStringLiteral("ComboBoxLogikRot"))->setCurrentIndex(0);
    gruppe(1)->click();
    EXPECT_EQ(form->temp().Kartenzahl[0], 3);
    EXPECT_EQ(form->temp().RotAus[0][0][2], 1);
    EXPECT_EQ(form->temp().RotAusOder[0][0], 0);
    gruppe(0)->click();
    tippe(QStringLiteral("1"));
    gruppe(1)->click();
    EXPECT_EQ(form->temp().Kartenzahl[0], 1);
    EXPECT_EQ(form->temp().RotAus[0][0][1], 0);
    EXPECT_EQ(form->temp().RotAus[0][0][2], 0);
    // One card alone always reports on its own, whatever the hidden combo shows.
    EXPECT_EQ(form->temp().RotAusOder[0][0], 1);
}

// The up-down runs from 1 to 4 and wraps both ways.
TEST_F(UeberwachungTest, UpDownWraps)
{
    struct Fall {
        const char* name;
        int von;
        bool hoch;
        const char* nach;
    } faelle[] = {{"up from 4", 4, true, "1"}, {"down from 1", 1, false, "4"}, {"up from 2", 2, true, "3"}};
    open();
    auto* upDown = child<TUpDown>(QStringLiteral("UpDownKarten"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tippe(QString::number(f.von));
        upDown->click(f.hoch);
        EXPECT_EQ(MemoText(memo("MemoKarten")), QLatin1String(f.nach));
        EXPECT_EQ(tabs("TabK")->count(), QString::fromLatin1(f.nach).toInt());
    }
}

// 48 power cards are allowed; one more shows the warning and blocks the dialog.
TEST_F(UeberwachungTest, TotalAtTheLimitAndOnePast)
{
    struct Fall {
        const char* name;
        int letzte;
        bool fehler;
    } faelle[] = {{"48", 3, false}, {"49", 4, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        AD.phasenzahl = 13;
        for (int g = 1; g < 12; ++g)
            UEBERWACHUNGEN.Kartenzahl[g] = 4;
        UEBERWACHUNGEN.Kartenzahl[12] = f.letzte;
        // Groups beyond the active ones do not count.
        UEBERWACHUNGEN.Kartenzahl[13] = 4;
        open();
        EXPECT_EQ(form->summeKarten(), 44 + f.letzte + 1);
        EXPECT_EQ(form->fehler1(), f.fehler);
        EXPECT_EQ(child<QLabel>(QStringLiteral("LabelFehler1"))->isVisible(), f.fehler);
        EXPECT_EQ(button("ButtonOk")->isEnabled(), !f.fehler);
        tabs("TabP")->setCurrentIndex(0);
        gruppe(5)->click();
        EXPECT_EQ(form->gWahl(), f.fehler ? 0 : 5);
        // Closing by the frame is refused while blocked, and asks otherwise.
        if (f.fehler) {
            EXPECT_FALSE(form->close());
            EXPECT_TRUE(form->isVisible());
        }
        form.reset();
    }
}

// The red report: "und" needs both red outputs, the "oder" caption names the one
// monitored, and a card monitoring neither stores 0 and loses its red shutdown.
TEST_F(UeberwachungTest, RedAOrBRule)
{
    struct Fall {
        const char* name;
        bool A, B;
        bool und; // choose "und" after setting the boxes
        const char* oderText;
        bool oderFrei, undFrei, oderAn, undAn, rotK1;
        uint8_t gespeichert;
    } faelle[] = {
        {"red A only", true, false, false, "Rot A defekt", true, false, true, false, true, 1},
        {"red B only", false, true, false, "Rot B defekt", true, false, true, false, true, 1},
        {"both, or", true, true, false, "Rot A oder Rot B defekt", true, true, true, false, true, 1},
        {"both, and", true, true, true, "Rot A oder Rot B defekt", true, true, false, true, true, 0},
        {"neither", false, false, false, "Rot A oder Rot B defekt", false, false, false, false, false, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        DefUeber();
        open();
        if (box("CBDefektRotB")->isChecked() != f.B)
            box("CBDefektRotB")->click();
        if (box("CBDefektRotA")->isChecked() != f.A)
            box("CBDefektRotA")->click();
        if (f.und)
            radio("RadioButtonUnd")->click();
        EXPECT_EQ(radio("RadioButtonOder")->text(), QString::fromUtf8(f.oderText));
        EXPECT_EQ(radio("RadioButtonOder")->isEnabled(), f.oderFrei);
        EXPECT_EQ(radio("RadioButtonUnd")->isEnabled(), f.undFrei);
        EXPECT_EQ(radio("RadioButtonOder")->isChecked(), f.oderAn);
        EXPECT_EQ(radio("RadioButtonUnd")->isChecked(), f.undAn);
        EXPECT_EQ(box("CBRotK1")->isChecked(), f.rotK1);
        EXPECT_EQ(box("CBRotK1")->isEnabled(), f.A || f.B);
        button("ButtonOk")->click();
        EXPECT_EQ(UEBERWACHUNGEN.RotDefOder[0][0][0], f.gespeichert);
        EXPECT_EQ(UEBERWACHUNGEN.RotAus[0][0][0], f.rotK1 ? 1 : 0);
        form.reset();
    }
}

// A lamp box of an adapted card: refused with firmware 6.6x and newer; with 6.0x the user
// may switch the adaptation off instead.
TEST_F(UeberwachungTest, LampBoxOfAnAdaptedCard)
{
    struct Fall {
        const char* name;
        int version;
        int text;
        int antwort;
        bool bleibt;
    } faelle[] = {{"7.x", 7, 8038, Ok, false}, {"6.0x, Ja", 0, 8036, Ja, true}, {"6.0x, Nein", 0, 8036, Nein, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        DefUeber();
        AGD.KSLVersion = uint8_t(f.version);
        UEBERWACHUNGEN.UlaUe[0][0] = 0;
        UEBERWACHUNGEN.RotADef[0][0][0] = 0;
        UEBERWACHUNGEN.RotAus[0][0][0] = 0;
        open();
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(f.text, f.antwort);
            box("CBDefektGelb")->click();
            EXPECT_EQ(boxes.pending(), 0);
        }
        EXPECT_EQ(box("CBDefektGelb")->isChecked(), f.bleibt);
        EXPECT_EQ(box("CBGelbK1")->isChecked(), f.bleibt);
        button("ButtonOk")->click();
        EXPECT_EQ(UEBERWACHUNGEN.GelbDef[0][0][0], f.bleibt ? 1 : 0);
        EXPECT_EQ(UEBERWACHUNGEN.UlaUe[0][0], f.bleibt ? 1 : 0);
        form.reset();
    }
}

// Programs alike up to the type's limit are edited as one: one tab, no program in the
// caption, and OK makes all twelve alike. Separate programs show twelve tabs and the
// program in the caption; the card count is set on the first program only.
TEST_F(UeberwachungTest, ProgramTabsAndCaption)
{
    open();
    EXPECT_TRUE(form->alleGleich());
    ASSERT_EQ(tabs("TabP")->count(), 1);
    EXPECT_EQ(tabs("TabP")->tabText(0), QStringLiteral("Signalsicherungen"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Signalsicherung, Gruppe  1, Karte  1"));
    box("CBDefektGruen")->click();
    button("ButtonOk")->click();
    for (int p = 0; p < 12; ++p) {
        EXPECT_EQ(UEBERWACHUNGEN.GruenDef[p][0][0], 1) << p;
        EXPECT_EQ(UEBERWACHUNGEN.GruenAus[p][0][0], 1) << p;
    }
    form.reset();

    UEBERWACHUNGEN.GelbDef[1][0][0] = 1;
    AD.phasenzahl = 12;
    open();
    EXPECT_FALSE(form->alleGleich());
    ASSERT_EQ(tabs("TabP")->count(), 12);
    EXPECT_EQ(tabs("TabP")->tabText(11), QStringLiteral("Prog. 12"));
    tabs("TabP")->setCurrentIndex(4);
    gruppe(9)->click();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Signalsicherung - Programm  5, Gruppe 10, Karte  1"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("LabelGruppe"))->text(), QStringLiteral("für Gruppe 10"));
    EXPECT_FALSE(memo("MemoKarten")->isEnabled());
    EXPECT_TRUE(child<TUpDown>(QStringLiteral("UpDownKarten"))->isHidden());
    tabs("TabP")->setCurrentIndex(0);
    EXPECT_TRUE(memo("MemoKarten")->isEnabled());
    EXPECT_FALSE(child<TUpDown>(QStringLiteral("UpDownKarten"))->isHidden());
    EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("GroupBoxBlind"))->isHidden());
    kvtest::saveScreenshot(form.get(), QStringLiteral("FormUeberwachung"));
}

// Abbrechen and a close answered "Nein" drop the edit; a close answered "Ja" stores it.
TEST_F(UeberwachungTest, LeavingTheDialog)
{
    struct Fall {
        const char* name;
        bool schliessen;
        int antwort;
        bool gespeichert;
    } faelle[] = {{"Abbrechen", false, 0, false}, {"close, Nein", true, Nein, false}, {"close, Ja", true, Ja, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        DefUeber();
        open();
        EXPECT_TRUE(EditorOpeners::isOpen(EditorOpeners::FUeberwachung));
        box("CBDefektGruen")->click();
        if (f.schliessen) {
            ScriptedMessageBoxes boxes;
            boxes.expect(14404, f.antwort);
            form->close();
            EXPECT_EQ(boxes.pending(), 0);
        } else {
            button("ButtonAbbruch")->click();
        }
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(EditorOpeners::isOpen(EditorOpeners::FUeberwachung));
        EXPECT_EQ(UEBERWACHUNGEN.GruenDef[0][0][0], f.gespeichert ? 1 : 0);
        form.reset();
    }
}

// The main window's total is the stored record's, over the active groups, shown or not.
TEST_F(UeberwachungTest, CardSumOfTheStoredRecord)
{
    form = std::make_unique<TFormUeberwachung>();
    UEBERWACHUNGEN.Kartenzahl[2] = 4;
    UEBERWACHUNGEN.Kartenzahl[8] = 4;
    static_cast<EditorOpeners::ICardSum&>(*form).ZeigeKartensumme();
    EXPECT_EQ(safetyMain.kartenzahl, QStringLiteral("11"));
}

} // namespace
