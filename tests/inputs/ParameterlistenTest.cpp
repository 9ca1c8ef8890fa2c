/*
 * Drives the three parameter-list windows, for extension times, list names and options, by key
 * presses, direct edits and button clicks, and checks what they show, store and print. Where a
 * test needs stored data it saves it before showing the form, because showing is what loads it.
 * After Ok or a close, the helpers read the database back, so the result is the stored state and
 * not the window's working copy. Answers to message boxes are queued before the action that raises
 * them. Printouts go to a recording printer, whose texts and positions are then compared.
 */
#include "EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/MessageHook.h"
#include "dialogs/FlagGrid.h"
#include "inputs/BezeichnungenParameterlisten.h"
#include "inputs/DehnzeitParameterlisten.h"
#include "inputs/OptionenParameterlisten.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "text/TextFields.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

class ParameterlistenTest : public kvtest::EditorTest {
protected:
    SaveStringVector gespeicherteNamen()
    {
        SaveStringVector namen;
        host.db.LoadData(&namen);
        return namen;
    }
    // nr selects one of the separately stored matrices of extension times; the outer index of the
    // result is the group and the inner one the list, both from 0.
    IntIntVector gespeicherteZeiten(int nr)
    {
        IntIntVector matrix;
        host.db.LoadData(nr, &matrix);
        return matrix;
    }
    OptionenParameterlistenData gespeicherteOptionen()
    {
        OptionenParameterlistenData d;
        host.db.LoadData(&d);
        return d;
    }
    // The stored matrices are rectangular: every row as long as the first.
    static IntIntVector volleMatrix()
    {
        IntIntVector matrix;
        for (int g = 0; g < 24; ++g)
            matrix.emplace_back(24, 0);
        return matrix;
    }
    // The position gives the list: the second text names list 2. The texts are read as UTF-8
    // because names such as "Früh" hold umlauts.
    void namen(std::initializer_list<const char*> texte)
    {
        SaveStringVector v;
        for (const char* t : texte)
            v.push_back(QString::fromUtf8(t));
        host.db.SaveData(&v);
    }
};

// Googletest builds a new fixture object for each test, so a form and its remembered cell never
// carry over from one test to the next.
class DehnzeitTest : public ParameterlistenTest {
protected:
    // The children are found by object name, so renaming one in the form makes these lookups
    // return null, and the helpers and tests use the pointers without checking.
    TFlagGrid* grid() { return form.findChild<TFlagGrid*>(QStringLiteral("Grid")); }
    QLabel* fehler() { return form.findChild<QLabel*>(QStringLiteral("LabelFehler")); }
    QPushButton* ok() { return form.findChild<QPushButton*>(QStringLiteral("ButtonOk")); }
    QString memoWert() { return form.findChild<QPlainTextEdit*>(QStringLiteral("MemoWert"))->toPlainText(); }
    // The keys go to the grid itself, not to MemoWert, which the tests only read as a display of
    // the current cell.
    void tippe(const char* keys) { QTest::keyClicks(grid(), QString::fromLatin1(keys)); }

    // Built for list set 1, the number that appears in the caption and under which the tests save.
    // It exists before the test body runs, so data saved there reaches it only when it is shown.
    TFormDehnzeitParameterlisten form{1};
};

} // namespace

TEST_F(DehnzeitTest, TypingKeepsTheLastThreeDigitsAgainst240)
{
    // The window must be visible first: Qt reports a child such as LabelFehler as not visible
    // while its window is hidden.
    kvtest::showActive(form);
    // wert is what remains after the last key. With "2405" the 5 pushes the 2 out of 240 and
    // leaves 405, which is over the limit; one more 0 leaves 050, that is 50, and the error goes
    // away. 240 and 241 mark the two sides of the limit.
    struct Fall {
        const char* name;
        const char* keys;
        int wert;
        bool zuGross;
    } faelle[] = {
        {"240 is allowed", "240", 240, false},
        {"a fourth digit shifts in", "2405", 405, true},
        {"and a fifth shifts the error out", "24050", 50, false},
        {"only the last three digits count", "1234", 234, false},
        {"letters are ignored", "1a2", 12, false},
        {"241 is too much", "241", 241, true},
    };
    // Each case types into a column of its own, so no case starts on a value left by the one
    // before.
    int spalte = 1;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A freshly selected cell starts a new number.
        ASSERT_TRUE(grid()->setCurrentCell(spalte, 3));
        tippe(f.keys);
        // Grid cells count from 1 because of the headings, wert() counts from 0: column 1, row 3
        // is wert(0, 2), the time of group 1 in list 3.
        EXPECT_EQ(form.wert(spalte - 1, 2), f.wert);
        EXPECT_EQ(memoWert(), QString::number(f.wert));
        EXPECT_EQ(fehler()->isVisible(), f.zuGross);
        EXPECT_EQ(ok()->isEnabled(), !f.zuGross);
        // Without this the grid would refuse to leave the cell, and the next case would fail at
        // its setCurrentCell.
        if (f.zuGross)
            QTest::keyClick(grid(), Qt::Key_Delete); // back within range before moving on
        ++spalte;
    }
}

TEST_F(DehnzeitTest, AValueAbove240HoldsTheSelectionAndTheWindow)
{
    kvtest::showActive(form);
    ASSERT_TRUE(grid()->setCurrentCell(2, 2));
    tippe("300");
    EXPECT_FALSE(grid()->setCurrentCell(3, 2)) << "the move is refused";
    EXPECT_EQ(grid()->col(), 2);
    form.close();
    EXPECT_TRUE(form.isVisible()) << "no close while the error stands";
    // Delete clears the value; the label stays until the next check, which passes.
    QTest::keyClick(grid(), Qt::Key_Delete);
    // Cell (2, 2) is wert(1, 1). Delete changes the value at once, but the check that hides the
    // label runs only with the next move.
    EXPECT_EQ(form.wert(1, 1), 0);
    EXPECT_TRUE(fehler()->isVisible());
    EXPECT_TRUE(grid()->setCurrentCell(3, 2));
    EXPECT_FALSE(fehler()->isVisible());
    // The up-down writes its value and clears the error at once.
    ASSERT_TRUE(grid()->setCurrentCell(4, 2));
    tippe("999");
    form.findChild<TUpDown*>(QStringLiteral("UpDownWert"))->click(true);
    EXPECT_FALSE(fehler()->isVisible());
    // Only the upper limit is pinned here, not the exact value the up-down makes of 999.
    EXPECT_LE(form.wert(3, 1), 240);
    // Ctrl+Insert and Shift+Insert copy a value to another cell.
    ASSERT_TRUE(grid()->setCurrentCell(5, 5));
    tippe("77");
    QTest::keyClick(grid(), Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_TRUE(grid()->setCurrentCell(6, 6));
    QTest::keyClick(grid(), Qt::Key_Insert, Qt::ShiftModifier);
    // This is the target cell (6, 6), counted from 0; the source cell (5, 5) would be wert(4, 4).
    EXPECT_EQ(form.wert(5, 5), 77);
}

TEST_F(DehnzeitTest, CaptionValueAndRememberedCellFollowTheSelection)
{
    // Index 2 is group 3, whose name the caption shows in brackets.
    PutString10(QStringLiteral("K3"), SigGrpStamm[2].Bezeichnung);
    namen({"", "Morgens"});
    IntIntVector matrix = volleMatrix();
    // Group 3, list 2, so cell (3, 2) below must show 17.
    matrix[2][1] = 17;
    host.db.SaveData(1, &matrix);
    kvtest::showActive(form);
    ASSERT_TRUE(grid()->setCurrentCell(3, 2));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Parameterliste Dehnzeit 1, Gruppe: 3  (K3), Morgens"));
    EXPECT_EQ(memoWert(), QStringLiteral("17"));
    // The remembered cell is kept in grid coordinates, from 1, unlike the indices of wert().
    EXPECT_EQ(form.colMerk(), 3);
    EXPECT_EQ(form.rowMerk(), 2);
    ASSERT_TRUE(grid()->setCurrentCell(4, 1));
    // With no name to show for group 4 or list 1, the caption drops the brackets and the comma but
    // keeps the blank after the group number.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Parameterliste Dehnzeit 1, Gruppe: 4 "));
    EXPECT_EQ(memoWert(), QStringLiteral("0"));
    kvtest::saveScreenshot(&form, QStringLiteral("TFormDehnzeitParameterlisten"));
}

TEST_F(DehnzeitTest, AShortStoredMatrixComesBackWithTwentyFourRowsAfterOk)
{
    // Two groups of one list each.
    IntIntVector matrix;
    matrix[0].push_back(5);
    matrix[1].push_back(6);
    host.db.SaveData(1, &matrix);
    kvtest::showActive(form);
    // Indices beyond the stored rows must read as 0, because the stored matrix has just two rows
    // of one value.
    EXPECT_EQ(form.wert(20, 20), 0);
    // A time of list 5 of group 1 lies beyond the stored rows' length; it must survive the
    // store, which keeps every row as long as the first.
    ASSERT_TRUE(grid()->setCurrentCell(1, 5));
    tippe("33");
    ok()->click();
    EXPECT_FALSE(form.isVisible());
    // Cell (1, 5) comes back as stored[0][4]. The old 5 and 6 must keep their places while the
    // matrix grows to 24 by 24.
    IntIntVector stored = gespeicherteZeiten(1);
    ASSERT_EQ(stored.size(), 24u);
    EXPECT_EQ(stored[0][0], 5);
    EXPECT_EQ(stored[1][0], 6);
    EXPECT_EQ(stored[0][4], 33);
    EXPECT_EQ(stored[23].size(), 24u);

    // Löschen and Abbrechen store nothing.
    kvtest::showActive(form);
    ScriptedMessageBoxes boxes;
    // The answer has to be queued before the click, since the question is asked while click() is
    // still running.
    boxes.expect(14402, Ja);
    form.findChild<QPushButton*>(QStringLiteral("ButtonLoeschen"))->click();
    // With a form given, the answer follows the open window, which Löschen has emptied; with
    // nullptr it comes from the database, which Löschen leaves alone. After Abbrechen the same
    // call with the form finds the stored lists again.
    EXPECT_FALSE(TFormDehnzeitParameterlisten::DatenVorhanden(&form, 1)) << "the open window's working copy";
    EXPECT_TRUE(TFormDehnzeitParameterlisten::DatenVorhanden(nullptr, 1)) << "the stored lists";
    form.findChild<QPushButton*>(QStringLiteral("ButtonAbbruch"))->click();
    EXPECT_TRUE(TFormDehnzeitParameterlisten::DatenVorhanden(&form, 1));
    // Nothing pending means that the expected question was really asked.
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(ParameterlistenTest, ExtensionTimesPrintWithoutTheirWindowWithTheListNames)
{
    namen({"Früh", "", "Abend"});
    IntIntVector matrix = volleMatrix();
    // Group 24, list 3: the value belongs in the row named "Abend".
    matrix[23][2] = 123;
    host.db.SaveData(2, &matrix);
    EXPECT_TRUE(TFormDehnzeitParameterlisten::DatenVorhanden(nullptr, 2));
    EXPECT_FALSE(TFormDehnzeitParameterlisten::DatenVorhanden(nullptr, 1));
    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
    // nullptr prints the stored lists without a window. The first 2 is the list set, the last one
    // the page: the output is found on the second page, index 1. The options printout passes 1 and
    // is found at index 0.
    TFormDehnzeitParameterlisten::Drucken(nullptr, 2, printer, 2);
    ASSERT_EQ(printer.pages().size(), 2u);
    const QStringList texts = printer.texts(1);
    EXPECT_TRUE(texts.contains(QStringLiteral("Parameterliste Dehnzeit 2")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Bezeichnung")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Früh")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Abend")));
    EXPECT_TRUE(texts.contains(QStringLiteral("123")));
    // 24 groups in 24 lists, plus the group headings 1..24 and the list numbers 1..24.
    EXPECT_EQ(texts.count(QStringLiteral("0")), 24 * 24 - 1);
    const kvtest::DrawOp* wert = printer.findText(1, QStringLiteral("123"));
    const kvtest::DrawOp* abend = printer.findText(1, QStringLiteral("Abend"));
    ASSERT_NE(wert, nullptr);
    ASSERT_NE(abend, nullptr);
    // The two checks together say that the vertical extents of name and value overlap. This holds
    // for texts of different height in one row, where comparing the top edges would not.
    EXPECT_LT(abend->from.y(), wert->from.y() + wert->textSize.height()) << "list 3 is one row";
    EXPECT_GT(abend->from.y() + abend->textSize.height(), wert->from.y());
}

TEST_F(ParameterlistenTest, NamesAreLoadedShownAndStoredAsTwentyFour)
{
    TFormBezeichnungenParameterlisten form;
    auto edit = [&](int n) { return form.findChild<QLineEdit*>(QStringLiteral("EditParam%1").arg(n)); };
    kvtest::showActive(form);
    // The names stand in two columns of twelve, so list 13 begins the second one, 240 to the right
    // of list 1.
    EXPECT_EQ(edit(13)->geometry().left(), edit(1)->geometry().left() + 240) << "lists 13..24 on the right";
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LabelParam24"))->text(), QStringLiteral("Parameterliste 24"));
    form.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    EXPECT_TRUE(gespeicherteNamen().empty()) << "24 empty names hold what no list holds: Ok stored nothing";
    EXPECT_FALSE(host.db.getChanged());
    EXPECT_FALSE(form.GetDatenVorhanden());

    // 30 stored names: the first 24 are shown and kept.
    SaveStringVector dreissig;
    // More names than the window has edits, so a store can be told from none by the count: 30
    // means untouched, 24 means written.
    for (int i = 1; i <= 30; ++i)
        dreissig.push_back(QStringLiteral("L%1").arg(i));
    host.db.SaveData(&dreissig);
    kvtest::showActive(form);
    EXPECT_EQ(edit(24)->text(), QStringLiteral("L24"));
    edit(2)->setText(QStringLiteral("Nacht"));
    ScriptedMessageBoxes boxes;
    boxes.expect(9400, Nein);
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(gespeicherteNamen().size(), 30u) << "Nein stores nothing";
    kvtest::showActive(form);
    // Showing the form has loaded the stored names again, so the edit dropped by Nein must be
    // repeated.
    edit(2)->setText(QStringLiteral("Nacht"));
    boxes.expect(9400, Ja);
    form.close();
    // An ASSERT, because the next line reads element 1, the name of list 2.
    ASSERT_EQ(gespeicherteNamen().size(), 24u);
    EXPECT_EQ(gespeicherteNamen()[1], QStringLiteral("Nacht"));
    EXPECT_TRUE(form.GetDatenVorhanden());

    // Löschen empties the edits only; Abbrechen then stores nothing.
    kvtest::showActive(form);
    boxes.expect(14402, Ja);
    form.findChild<QPushButton*>(QStringLiteral("BitBtnLoeschen"))->click();
    EXPECT_FALSE(form.GetDatenVorhanden()) << "the visible edits count";
    form.findChild<QPushButton*>(QStringLiteral("BtnAbbruch"))->click();
    // Once the window is closed the stored names count again, and Abbrechen has left them as they
    // were.
    EXPECT_TRUE(form.GetDatenVorhanden());
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(ParameterlistenTest, OptionTextsAndValuesMapBothWays)
{
    TFormOptionenParameterlisten form;
    struct Fall {
        int aktion;
        const char* text;
    } faelle[] = {{aKeineAktion, "Keine Aktion"},
                  {aAktiveParameterlistebeenden, "Aktive Parameterliste beenden"},
                  {aParameterliste1, "Parameterliste 1 laden"},
                  {12, "Parameterliste 11 laden"},
                  {aParameterliste24, "Parameterliste 24 laden"}};
    // The value of a list is its number plus one, as 0 and 1 are taken by "Keine Aktion" and
    // "Aktive Parameterliste beenden": 12 loads list 11.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(form.KonvertAktionString(Aktion(f.aktion)), QString::fromUtf8(f.text));
        EXPECT_EQ(form.KonvertStringAktion(QString::fromUtf8(f.text)), f.aktion);
    }
    // Runs each value from 0 to the last list through both conversions, which also covers the
    // lists missing from the table.
    for (int a = 0; a <= aParameterliste24; ++a)
        EXPECT_EQ(form.KonvertStringAktion(form.KonvertAktionString(Aktion(a))), a);
    // A text without a list number must fall back to no action.
    EXPECT_EQ(form.KonvertStringAktion(QStringLiteral("ohne Zahl")), aKeineAktion);
}

TEST_F(ParameterlistenTest, OptionsStoreChoicesKeepUnlistedActionsAndTellWhetherTheyDiffer)
{
    // ProgDa counts programs from 0: index 1 releases program 2, index 5 locks program 6. Both are
    // set before the form is shown, which enables its boxes accordingly.
    AD.ProgDa[1] = 1;
    AD.ProgDa[5] = 0;
    OptionenParameterlistenData stored;
    // 30 lies above the last list action, so no item of the box can stand for it.
    stored.SetAktion(atDehnzeit, 2, Aktion(30));
    host.db.SaveData(&stored);
    TFormOptionenParameterlisten form;
    kvtest::showActive(form);
    auto box = [&](const QString& name) { return form.findChild<QComboBox*>(name); };
    EXPECT_EQ(box(QStringLiteral("CBAktion_1_2"))->currentIndex(), -1) << "a value above 25 has no item";
    EXPECT_FALSE(box(QStringLiteral("CBAktion_4_6"))->isEnabled()) << "program 6 is not released";
    EXPECT_TRUE(box(QStringLiteral("CBAktion_6_1"))->isEnabled());
    kvtest::saveScreenshot(&form, QStringLiteral("TFormOptionenParameterlisten"));
    // The item index equals the action value, so index 25 is stored as action 25.
    box(QStringLiteral("CBBetriebsart"))->setCurrentIndex(25); // manual, program 1: load list 24
    form.findChild<QCheckBox*>(QStringLiteral("CbNotUhrenbetrieb"))->setChecked(false);
    EXPECT_TRUE(form.DatenVorhanden());
    form.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    EXPECT_FALSE(form.isVisible());
    OptionenParameterlistenData d = gespeicherteOptionen();
    EXPECT_EQ(d.GetAktion(atManuell, 1), 25);
    // The box showed no selection for this action; storing its index -1 would have lost the 30.
    EXPECT_EQ(d.GetAktion(atDehnzeit, 2), 30) << "the stored action stays";
    EXPECT_FALSE(d.GetBetriebsart(bNotprogrammUhrbetrieb));

    // Löschen shows the defaults; OK stores them, after which nothing differs.
    kvtest::showActive(form);
    ScriptedMessageBoxes boxes;
    boxes.expect(14402, Ja);
    form.findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
    // While the window is open its visible choices are compared with the defaults; the database
    // still holds the choices stored above.
    EXPECT_FALSE(form.DatenVorhanden());
    form.findChild<QCheckBox*>(QStringLiteral("CbManuellDunkel"))->setChecked(false);
    boxes.expect(11200, Nein);
    form.close();
    EXPECT_TRUE(form.DatenVorhanden()) << "the close box's Nein stored nothing";
    kvtest::showActive(form);
    boxes.expect(14402, Ja);
    form.findChild<QPushButton*>(QStringLiteral("btnDelete"))->click();
    form.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    // Now the defaults themselves are stored, so the closed form finds no difference either.
    EXPECT_FALSE(form.DatenVorhanden());
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(ParameterlistenTest, OptionsPrintoutShowsTheStoredOptions)
{
    OptionenParameterlistenData stored;
    stored.SetAktion(atManuell, 3, aParameterliste1);
    stored.SetAktion(atDunkelschaltung, 6, aParameterliste24);
    stored.SetBetriebsart(bExternAllRot, false);
    host.db.SaveData(&stored);
    TFormOptionenParameterlisten form;
    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
    // The form is never shown here, so the printout has to take the options from the database and
    // not from the boxes.
    form.Drucken(printer, 1);
    ASSERT_EQ(printer.pages().size(), 1u);
    const QStringList texts = printer.texts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("Optionen Parameterlisten")));
    EXPECT_EQ(texts.count(QStringLiteral("Parameterliste 1 laden")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("Parameterliste 24 laden")), 1);
    // The single Nein is the option switched off above; the other seven yes/no options keep their
    // default Ja.
    EXPECT_EQ(texts.count(QStringLiteral("Nein")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("Ja")), 7);
    EXPECT_EQ(texts.count(QStringLiteral("Programm 3:")), 2);
    const kvtest::DrawOp* ueberschrift = printer.findText(0, QStringLiteral("Verhalten bei aktiven Sondermaksen:"));
    ASSERT_NE(ueberschrift, nullptr);
    EXPECT_TRUE(ueberschrift->font.bold);
    const kvtest::DrawOp* liste1 = printer.findText(0, QStringLiteral("Parameterliste 1 laden"));
    const kvtest::DrawOp* programm3 = printer.findText(0, QStringLiteral("Programm 3:"));
    // "Programm 3:" is printed twice, so the equal height ties the choice to the row of the
    // occurrence that findText returns.
    EXPECT_EQ(liste1->from.y(), programm3->from.y()) << "manual choice of program 3 in its row";
    EXPECT_FALSE(liste1->font.bold);
}
