/*
 * Drives the two re-routing dialogs through their real widgets and compares the results with the
 * global table RANGIER, the list texts and the recorded printout. Tests fill RANGIER and the group
 * names first, then call SetPass and show the list form, which builds its lines from that data.
 * Edit and New open the second form as a dialog, so its script and the answers for message boxes
 * are queued before the click that triggers them. Both forms work on the same global records, so a
 * test can read an outcome either from the list or from the table.
 */
#include "EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/Children.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/MessageHook.h"
#include "inputs/Verschieben1.h"
#include "inputs/Verschieben2.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/OutputRecords.h"
#include "text/TextFields.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

// Owns both forms and publishes them through the global pointers for the duration of one test.
// googletest creates a new object per test, so no form state carries over.
class VerschiebenTest : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the type is set after it, so that this choice is the one
        // the test sees.
        EditorTest::SetUp();
        AGD.ATyp = 2;
        FormVerschieben1 = &liste;
        FormVerschieben2 = &editor;
    }
    void TearDown() override
    {
        // The pointers are cleared here because the forms are members and die with the fixture
        // object right after TearDown; otherwise they would dangle into the next test.
        FormVerschieben1 = nullptr;
        FormVerschieben2 = nullptr;
        EditorTest::TearDown();
    }
    // Groups are given as 1 to n but index the table from 0, while the target group is stored as
    // given. setze(3, AusgangRotA, 7, AusgangGelb) therefore writes 7 into RANGIER[2][0].GrpZiel.
    // A target group of 0 means not re-routed, and output 4 with the own group as target means
    // switched off.
    static void setze(int g, int a, int ziel, int aus)
    {
        RANGIER[g - 1][a].GrpZiel = uint8_t(ziel);
        RANGIER[g - 1][a].AusZiel = uint8_t(aus);
    }
    static void name(int g, const char* text) { PutString10(QString::fromUtf8(text), SigGrpStamm[g - 1].Bezeichnung); }
    QStringList zeilen() { return kvtest::itemTexts(*listBox()); }
    QListWidget* listBox() { return liste.findChild<QListWidget*>(QStringLiteral("ListBox")); }
    QToolButton* speed(const char* n) { return liste.findChild<QToolButton*>(QLatin1String(n)); }
    // The small fixture: group 3 "K3" Rot A to unnamed group 7 Gelb, group 5 Grün switched off,
    // a re-routing of group 6 onto itself, one of group 27 and group 9 Rot A to group 10 "Z10".
    static void fixture()
    {
        name(3, "K3");
        name(10, "Z10");
        setze(3, AusgangRotA, 7, AusgangGelb);
        setze(5, AusgangGruen, 5, 4);
        setze(6, AusgangRotB, 6, AusgangRotB);
        setze(27, AusgangRotA, 1, AusgangRotA);
        setze(9, AusgangRotA, 10, AusgangRotA);
    }

    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so the
    // signal is emitted by hand to reach the form's handler. The function returns void because
    // ASSERT_GE needs that; a missing text ends this helper but not the calling test.
    static void choose(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }

    TFormVerschieben1 liste;
    TFormVerschieben2 editor;
};

} // namespace

// Five records go in and three lines come out: group 6 points to itself and group 27 lies beyond
// the listed range. Building the list also changes the data, since it clears the self-reference
// and stores each line number in LBIndex.
TEST_F(VerschiebenTest, ListShowsEachReRoutingOfGroupsOneToTwentyFour)
{
    fixture();
    liste.SetPass(true);
    kvtest::showActive(liste);
    // An unnamed group shows as (x) as soon as the other group of the line has a name. Output
    // names are padded to the five characters of "Rot A", hence the blank after "Gelb" and the
    // double blank after "Grün".
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("Von Gruppe 3 (K3), Rot A -> nach Gruppe 7 (x), Gelb "),
                                     QStringLiteral("Gruppe 5, Grün  - Ausgang Aus"),
                                     QStringLiteral("Von Gruppe 9 (x), Rot A -> nach Gruppe 10 (Z10), Rot A")}));
    EXPECT_EQ(RANGIER[5][1].GrpZiel, 0) << "a re-routing onto itself is cleared";
    // Outputs without a line carry this marker instead of a row number, so they cannot be mistaken
    // for row 0.
    EXPECT_EQ(RANGIER[5][1].LBIndex, RangierNichtVerschoben);
    EXPECT_EQ(RANGIER[26][0].GrpZiel, 1) << "groups beyond 24 are left alone";
    // Group 9 Rot A is the third line, and LBIndex counts from 0.
    EXPECT_EQ(RANGIER[8][0].LBIndex, 2);
    EXPECT_EQ(listBox()->currentRow(), 0);
    kvtest::saveScreenshot(&liste, QStringLiteral("TFormVerschieben1"));

    // Without any name the parentheses go.
    PutString10(QString(), SigGrpStamm[2].Bezeichnung);
    // Names are read when the list is built, so the changed name needs a rebuild to show. Neither
    // group 3 nor group 7 has a name now.
    liste.ListBoxNeu();
    EXPECT_EQ(zeilen().first(), QStringLiteral("Von Gruppe 3, Rot A -> nach Gruppe 7, Gelb "));
}

// A line number stored in the data set that no rebuild refreshed (its output is not
// re-routed) must not turn Edit or Delete onto that output.
TEST_F(VerschiebenTest, EditAndDeleteHitTheEntryShownDespiteAStaleLineNumber)
{
    fixture();
    RANGIER[20][2].LBIndex = 0;
    liste.SetPass(true);
    kvtest::showActive(liste);

    ScriptedDialogs dialoge;
    // The script runs while the click on SChange is still being handled, so it has to be queued
    // beforehand. It must also close the dialog itself.
    dialoge.expect(QStringLiteral("FormVerschieben2"), [](QDialog& d) {
        EXPECT_EQ(d.findChild<QPlainTextEdit*>(QStringLiteral("MemoGruppeVon"))->toPlainText(), QStringLiteral("3"));
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("ComboBoxGruppeVon"))->currentText(), QStringLiteral("Rot A"));
        EXPECT_EQ(d.findChild<QPlainTextEdit*>(QStringLiteral("MemoGruppeNach"))->toPlainText(), QStringLiteral("7"));
        EXPECT_EQ(d.findChild<QComboBox*>(QStringLiteral("ComboBoxGruppeNach"))->currentText(), QStringLiteral("Gelb"));
        EXPECT_EQ(d.findChild<QGroupBox*>(QStringLiteral("GroupBoxVon"))->title(), QStringLiteral("Von (K3)"));
        // Group 7 has no name, so the title stands without parentheses.
        EXPECT_EQ(d.findChild<QGroupBox*>(QStringLiteral("GroupBoxNach"))->title(), QStringLiteral("Nach"));
        d.findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click();
    });
    speed("SChange")->click();
    // Nothing pending proves that the dialog did open; without this check the expectations inside
    // the script could be skipped unnoticed.
    EXPECT_EQ(dialoge.pending(), 0);

    ScriptedMessageBoxes boxes;
    // Deleting asks first, and the answer Ja lets it go ahead.
    boxes.expect(8308, Ja);
    speed("SClear")->click();
    EXPECT_EQ(RANGIER[2][0].GrpZiel, 0);
    EXPECT_EQ(RANGIER[20][2].LBIndex, 0) << "the stale byte stays as stored";
    EXPECT_EQ(zeilen().size(), 2);
    EXPECT_FALSE(speed("SClear")->isEnabled()) << "the rebuilt list has no selection";
    // Abbrechen keeps the deletion: the list works on the data set itself.
    liste.findChild<QPushButton*>(QStringLiteral("ButtonCancel"))->click();
    EXPECT_FALSE(liste.isVisible());
    EXPECT_EQ(RANGIER[2][0].GrpZiel, 0);
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(VerschiebenTest, WithoutTheKeywordTheListIsReadOnly)
{
    fixture();
    // Without the pass the lines are still built, but no row is selected and the three edit
    // buttons stay off.
    liste.SetPass(false);
    kvtest::showActive(liste);
    EXPECT_EQ(zeilen().size(), 3);
    EXPECT_FALSE(speed("SNeu")->isEnabled());
    EXPECT_FALSE(speed("SChange")->isEnabled());
    EXPECT_FALSE(speed("SClear")->isEnabled());
    EXPECT_TRUE(listBox()->selectedItems().isEmpty());
    // A double click opens nothing: any dialog would fail the test.
    listBox()->setCurrentRow(1);
    EXPECT_FALSE(speed("SChange")->isEnabled());
    // The rectangle is in viewport coordinates, so the double click has to be sent to the viewport
    // and not to the list widget.
    const QRect rect = listBox()->visualItemRect(listBox()->item(1));
    QTest::mouseDClick(listBox()->viewport(), Qt::LeftButton, {}, rect.center());
    // Calling the handler directly bypasses the disabled button, so the handler has to refuse by
    // itself.
    liste.SChangeClick();
    EXPECT_EQ(RANGIER[4][3].GrpZiel, 5);
}

// ZielSchonBesetzt gets a source and a target and looks for another output already using that
// target. On a hit it returns that output through its last two arguments, as group number and
// output index.
TEST_F(VerschiebenTest, ConflictTestSkipsTheSourceAndTheEntryBeingEdited)
{
    setze(3, AusgangRotA, 3, 4); // group 3 Rot A switched off
    setze(7, AusgangGelb, 1, AusgangRotA);
    setze(9, AusgangRotA, 2, AusgangRotB);
    struct Fall {
        const char* name;
        int typ;
        // Source group, source output, target group and target output of the entry being edited;
        // four zeros stand for a new entry. With {7, AusgangGelb, 1, 0} the record of group 7 is
        // left out of the search, even when the source moves to group 8.
        int vorgabe[4];
        int QG, QA, ZG, ZA;
        bool besetzt;
        // Compared only when a conflict is expected, so the other cases leave them at 0.
        int GDa = 0, ADa = 0;
    } faelle[] = {
        {"switching off a second output of a group", 2, {0, 0, 0, 0}, 3, AusgangRotB, 3, 4, true, 3, AusgangRotA},
        {"a target another output uses", 2, {0, 0, 0, 0}, 2, AusgangRotA, 1, AusgangRotA, true, 7, AusgangGelb},
        {"the entry being edited keeps its target", 2, {7, AusgangGelb, 1, 0}, 7, AusgangGelb, 1, AusgangRotA, false},
        {"the entry being edited moves its source", 2, {7, AusgangGelb, 1, 0}, 8, AusgangRotB, 1, AusgangRotA, false},
        {"no target group", 2, {0, 0, 0, 0}, 4, AusgangRotA, 0, AusgangRotA, false},
        {"group 9 counts with 24 groups", 2, {0, 0, 0, 0}, 4, AusgangRotA, 2, AusgangRotB, true, 9, AusgangRotA},
        {"group 9 is beyond the KSL 12 master", ATypKSL12Master, {0, 0, 0, 0}, 4, AusgangRotA, 2, AusgangRotB, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The type decides how many groups are searched: group 9 is a conflict with type 2 but is
        // not looked at with the KSL 12 master.
        AGD.ATyp = f.typ;
        editor.SetVorgaben(f.vorgabe[0], f.vorgabe[1], f.vorgabe[2], f.vorgabe[3]);
        editor.show();
        int GDa = -1;
        int ADa = -1;
        EXPECT_EQ(editor.ZielSchonBesetzt(f.QG, f.QA, f.ZG, f.ZA, GDa, ADa), f.besetzt);
        if (f.besetzt) {
            EXPECT_EQ(GDa, f.GDa);
            EXPECT_EQ(ADa, f.ADa);
        }
        // show does nothing on a visible widget, so the form is hidden to let the next case open
        // it afresh with its own presets.
        editor.hide();
    }
}

TEST_F(VerschiebenTest, NewEntryRefusedForAUsedTargetThenStoredForAFreeOne)
{
    fixture();
    liste.SetPass(true);
    kvtest::showActive(liste);
    ScriptedMessageBoxes boxes;
    ScriptedDialogs dialoge;
    // The fields unlock in a fixed order: source group, source output, target group, target
    // output, OK. The script checks each lock before it takes the next step.
    dialoge.expect(QStringLiteral("FormVerschieben2"), [&](QDialog& d) {
        auto* von = d.findChild<QPlainTextEdit*>(QStringLiteral("MemoGruppeVon"));
        auto* nach = d.findChild<QPlainTextEdit*>(QStringLiteral("MemoGruppeNach"));
        auto* comboVon = d.findChild<QComboBox*>(QStringLiteral("ComboBoxGruppeVon"));
        auto* comboNach = d.findChild<QComboBox*>(QStringLiteral("ComboBoxGruppeNach"));
        auto* ok = d.findChild<QPushButton*>(QStringLiteral("ButtonOk"));
        EXPECT_FALSE(comboVon->isEnabled()) << "no source yet";
        EXPECT_FALSE(nach->isEnabled());
        kvtest::typeInto(von, QStringLiteral("4"));
        EXPECT_TRUE(comboVon->isEnabled());
        EXPECT_EQ(comboVon->currentText(), QStringLiteral("Bitte wählen"));
        EXPECT_FALSE(nach->isEnabled()) << "no source output yet";
        choose(comboVon, QStringLiteral("Rot B"));
        EXPECT_EQ(comboVon->findText(QStringLiteral("Bitte wählen")), -1) << "the placeholder goes once chosen";
        EXPECT_TRUE(nach->isEnabled());
        kvtest::typeInto(nach, QStringLiteral("7"));
        EXPECT_TRUE(comboNach->isEnabled());
        EXPECT_FALSE(ok->isEnabled());
        choose(comboNach, QStringLiteral("Gelb"));
        EXPECT_TRUE(ok->isEnabled());
        // Group 7 Gelb is already the target of group 3 Rot A in the fixture, so OK has to answer
        // with a message.
        boxes.expectContaining(QStringLiteral("Das gewählte Ziel"), Ok);
        ok->click();
        // The dialog stays open after the refusal, so the entry can be corrected without typing it
        // again.
        ASSERT_TRUE(d.isVisible());
        ASSERT_FALSE(boxes.shown().empty());
        // Carriage returns are removed so that the expected text can use plain line feeds.
        EXPECT_EQ(QString(boxes.shown().back().text).remove(u'\r'),
                  QStringLiteral("Das gewählte Ziel Gruppe 7, Gelb\nwird schon von Gruppe 3 (K3), Rot A\nverwendet !"));
        EXPECT_EQ(RANGIER[3][1].GrpZiel, 0);
        // No record of the fixture leads to group 7 Grün, so changing just the target output is
        // enough.
        choose(comboNach, QStringLiteral("Grün"));
        ok->click();
        EXPECT_FALSE(d.isVisible());
    });
    speed("SNeu")->click();
    EXPECT_EQ(dialoge.pending(), 0);
    EXPECT_EQ(RANGIER[3][1].GrpZiel, 7);
    EXPECT_EQ(RANGIER[3][1].AusZiel, AusgangGruen);
    EXPECT_TRUE(zeilen().contains(QStringLiteral("Von Gruppe 4, Rot B -> nach Gruppe 7, Grün ")));
}

TEST_F(VerschiebenTest, ChangingTheSourceMovesTheReRoutingAndAusgangAusKeepsTheOwnGroup)
{
    fixture();
    liste.SetPass(true);
    kvtest::showActive(liste);
    ScriptedDialogs dialoge;
    dialoge.expect(QStringLiteral("FormVerschieben2"), [&](QDialog& d) {
        auto* comboVon = d.findChild<QComboBox*>(QStringLiteral("ComboBoxGruppeVon"));
        auto* comboNach = d.findChild<QComboBox*>(QStringLiteral("ComboBoxGruppeNach"));
        auto* nach = d.findChild<QPlainTextEdit*>(QStringLiteral("MemoGruppeNach"));
        // A new source output loads the target stored for it. Group 3 Rot B has none, so the 7 of
        // the old entry gives way to 0.
        choose(comboVon, QStringLiteral("Rot B"));
        EXPECT_EQ(nach->toPlainText(), QStringLiteral("0")) << "the new source has no target yet";
        kvtest::typeInto(nach, QStringLiteral("8"));
        // Switching off is stored as a route to the own group, so the typed 8 is replaced by the
        // source group 3 and the field disappears.
        choose(comboNach, QStringLiteral("Ausgang Aus"));
        EXPECT_FALSE(nach->isVisible());
        EXPECT_EQ(nach->toPlainText(), QStringLiteral("3"));
        d.findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    });
    speed("SChange")->click(); // line 0: group 3 Rot A
    EXPECT_EQ(RANGIER[2][0].GrpZiel, 0) << "the old source is released";
    EXPECT_EQ(RANGIER[2][1].GrpZiel, 3);
    EXPECT_EQ(RANGIER[2][1].AusZiel, 4);
    EXPECT_EQ(zeilen().first(), QStringLiteral("Gruppe 3 (K3), Rot B - Ausgang Aus"));
}

TEST_F(VerschiebenTest, PrintoutBreaksAfterThirtyFourLinesInCopyOrPageOrder)
{
    // 35 re-routings: every output of groups 1 to 8 and three of group 9.
    name(3, "K3");
    name(10, "Z10");
    // Eight groups with four outputs and one with three give 35 records, one more than a page
    // holds. The target 24 - g runs from 23 down to 15, so no group points to itself and no target
    // occurs twice.
    for (int g = 1; g <= 9; ++g)
        for (int a = 0; a < (g == 9 ? 3 : 4); ++a)
            setze(g, a, 24 - g, a);
    ASSERT_EQ(TFormVerschieben1::DruckZeilen().size(), 35);
    // A name stands two blanks after the number, padded to 12 characters; no name, 12 blanks.
    EXPECT_EQ(TFormVerschieben1::DruckZeilen().first(),
              QStringLiteral("Gruppe  1              Rot A nach Gruppe 23              Rot A"));
    // Groups 1 and 2 take the indexes 0 to 7, so index 8 is the first output of group 3.
    EXPECT_EQ(TFormVerschieben1::DruckZeilen()[8],
              QStringLiteral("Gruppe  3  (K3)        Rot A nach Gruppe 21              Rot A"));
    setze(10, AusgangGruen, 10, 4);
    EXPECT_EQ(TFormVerschieben1::DruckZeilen().last(), QStringLiteral("Gruppe 10  (Z10)       Grün  Ausgang aus"));
    // The extra record is taken out again; with 36 lines the second page would hold two instead of
    // one.
    setze(10, AusgangGruen, 0, 0);

    struct Fall {
        bool collate;
        // Entry lines per page for two copies of 34 + 1 lines: collated gives whole copies in
        // turn, otherwise each page is printed twice before the next one.
        std::vector<int> lines;
    } faelle[] = {{true, {34, 1, 34, 1}}, {false, {34, 34, 1, 1}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.collate);
        liste.SetKopieen(f.collate, 2);
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
        liste.Drucken(printer);
        ASSERT_EQ(printer.pages().size(), 4u);
        std::vector<int> lines;
        for (int p = 0; p < 4; ++p) {
            const auto ops = printer.ops(p, [](const kvtest::DrawOp& op) {
                // Counts the entry lines alone, as the heading does not start with this word.
                return op.kind == kvtest::DrawOp::Text && op.text.startsWith(QStringLiteral("Gruppe"));
            });
            lines.push_back(int(ops.size()));
            ASSERT_FALSE(ops.empty());
            EXPECT_EQ(ops.front().font.name, QStringLiteral("Courier New"));
        }
        EXPECT_EQ(lines, f.lines);
        EXPECT_TRUE(printer.texts(0).contains(QStringLiteral("Rangierte Ausgänge")));
    }
    // A copy count of 0 still prints the list once, on two pages.
    liste.SetKopieen(true, 0);
    kvtest::TRecordingPrinter single = kvtest::TRecordingPrinter::a4(false);
    liste.Drucken(single);
    EXPECT_EQ(single.pages().size(), 2u);
}
