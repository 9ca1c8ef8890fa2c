// The general data panel: the group count while typing and on leaving, what a change of it
// offers to delete, the delivery state, the site texts with their special characters, and
// the intergreen and operating modes.

#include "PanelFixture.h"
#include "OpenerFixture.h"
#include "support/ScriptedMessageBoxes.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "model/ControllerTypes.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "files/EEinstellStamm.h"
#include "model/ControllerImage.h"
#include "model/DataSet.h"
#include "checks/ErrorList.h"
#include "checks/PruefeAlles.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/SignalPrograms.h"
#include "dialogs/FMessageBox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using kvtest::PanelTest;
using kvtest::ScriptedMessageBoxes;
using kvtest::StandInEditor;

namespace {

using namespace MsgBoxAnswer;

// Types text the way the keyboard does, one key event per character, umlauts included.
void typeInto(QLineEdit* memo, const QString& text)
{
    // The character travels as the text of the event, under an unknown key code, so umlauts need
    // no keyboard layout. sendEvent delivers to the given field directly, whether or not it has
    // the focus, and returns after the event is handled; each character is thus fully processed
    // before the next one arrives.
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(memo, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(memo, &release);
    }
}

// Most tests here call the handlers for entering and leaving a field themselves, through
// typeGroups, and need no visible window. Those that check the focus itself show and activate the
// main window first.
class AllgemeinTest : public PanelTest {
protected:
    // Intergreens entered by hand unless a test computes them: a count change then asks
    // nothing about vehicle lengths.
    void SetUp() override
    {
        // The base class prepares the window and the data first, so that the zero written
        // afterwards stands.
        PanelTest::SetUp();
        AD.ZwiBer = 0;
    }

    // The user enters the group-count field, types the text and leaves the field.
    void typeGroups(const QString& text, bool leave = true)
    {
        // Entering comes first because it notes the current count in GrpZahlEnter, to which a
        // refused entry returns. Setting the text already runs the handling of typed input, which
        // may change AD.phasenzahl; the questions and the range check follow on leaving. With
        // leave false a test can look at the state between the two.
        main->MemoGrpZahlEnter();
        main->MemoGrpZahl->setText(text);
        if (leave)
            main->MemoGrpZahlExit(main->MemoGrpZahl);
    }
};

TEST_F(AllgemeinTest, AGroupCountOutsideTheTypesRangeIsRefusedOnLeaving)
{
    // Typing and leaving apply different limits. For the 48 type a typed 25 goes into
    // AD.phasenzahl at once although the type ends at 24, while 0, 33 and an empty field leave the
    // 6 alone. Leaving refuses all five rows and brings the 6 back into the count, the field and
    // the track bar.
    const struct {
        const char* text;
        int typ;
        bool changesWhileTyping;
        QString message;
    } rows[] = {
        {"0", ATypKSL48, false, QStringLiteral("Eingabe muß 1 bis 24 sein")},
        {"33", ATypKSL48, false, QStringLiteral("Eingabe muß 1 bis 24 sein")},
        {"25", ATypKSL48, true, QStringLiteral("Eingabe muß 1 bis 24 sein")},
        {"9", ATypKSL12Master, true, QStringLiteral("Eingabe muß 1 bis 8 sein")},
        {"", ATypKSL48, false, LoadStr(14401)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        show(r.typ, 10, 6);
        ScriptedMessageBoxes boxes;
        boxes.expectText(r.message, Ok);
        typeGroups(QString::fromLatin1(r.text), false);
        EXPECT_EQ(AD.phasenzahl, r.changesWhileTyping ? QString::fromLatin1(r.text).toInt() : 6);
        main->MemoGrpZahlExit(main->MemoGrpZahl);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(AD.phasenzahl, 6) << "the count from entering the field comes back";
        EXPECT_EQ(main->MemoGrpZahl->text(), QStringLiteral("6"));
        EXPECT_EQ(main->TrackBarGrpZahl->value(), 6);
    }
    // The flag is set beforehand to show that an accepted count, here 7 after 6, clears it. No box
    // is scripted, as a valid count with nothing to delete asks nothing.
    AD.SisiNotcheck = 1;
    typeGroups(QStringLiteral("7"));
    EXPECT_EQ(AD.phasenzahl, 7);
    EXPECT_EQ(main->TrackBarGrpZahl->value(), 7);
    EXPECT_EQ(AD.SisiNotcheck, 0);
}

// Leaving the field by the focus runs the check once; the check's own box taking the focus
// is no second leaving.
TEST_F(AllgemeinTest, LeavingTheFieldByTheFocusChecksOnce)
{
    show(ATypKSL48, 10, 6);
    main->show();
    main->activateWindow();
    // Qt gives a widget the keyboard focus only in an active window; without this wait the enter
    // and leave handling would not run.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->MemoGrpZahl->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(main->MemoGrpZahl->hasFocus());
    // The 6 shows that gaining the focus ran the enter handling, which this test does not call
    // itself.
    EXPECT_EQ(GrpZahlEnter, 6);
    main->MemoGrpZahl->setText(QStringLiteral("30"));
    ScriptedMessageBoxes boxes;
    boxes.expectText(QStringLiteral("Eingabe muß 1 bis 24 sein"), Ok);
    // Moving the focus away runs the check within this call, so its box must be scripted by now.
    main->MemoStandort1->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(AD.phasenzahl, 6);
}

// Enter applies the group count and keeps the field; leaving the field asks its question
// while the focus is still there, so what the user types next goes into the next field and
// never into the question.
TEST_F(AllgemeinTest, TheGroupCountIsAppliedByEnterAndAsksBeforeTheNextFieldHasTheFocus)
{
    show(ATypKSL48, 10, 2);
    // Computed intergreens without vehicle lengths make a third group raise question 11727, which
    // serves here to show when a question comes.
    AD.ZwiBer = 1;
    ZB.MitFahrzeuglaenge = 0;
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    main->MemoGrpZahl->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(main->MemoGrpZahl->hasFocus());
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11727, Nein);
        // Focus gained by Tab selects the field's text, so the 3 replaces the 2 instead of being
        // appended to it.
        QTest::keyClicks(main->MemoGrpZahl, QStringLiteral("3"));
        QTest::keyClick(main->MemoGrpZahl, Qt::Key_Return);
        EXPECT_EQ(boxes.pending(), 0) << "Enter applies the count";
        // Enter also renews the remembered count, so a later leaving compares with 3 and no longer
        // with 2.
        EXPECT_EQ(GrpZahlEnter, 3);
        EXPECT_TRUE(main->MemoGrpZahl->hasFocus());
        EXPECT_EQ(main->MemoGrpZahl->selectedText(), QStringLiteral("3")) << "ready for the next count";
    }

    const struct {
        const char* name;
        QString count;
        std::function<void()> leave;
    } ways[] = {
        {"Tab", QStringLiteral("4"), [this] { QTest::keyClick(main->MemoGrpZahl, Qt::Key_Tab); }},
        {"a click into the site field", QStringLiteral("5"),
         [this] { QTest::mouseClick(main->MemoStandort1, Qt::LeftButton, {}, QPoint(5, 5)); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        main->MemoGrpZahl->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(main->MemoGrpZahl->hasFocus());
        // In the first round the field still has the focus and setFocus changes nothing. The
        // explicit selection makes sure that the 4 replaces the 3 and does not turn it into 34.
        main->MemoGrpZahl->selectAll();
        QTest::keyClicks(main->MemoGrpZahl, w.count);
        ScriptedMessageBoxes boxes;
        boxes.expect(11727, Nein);
        const QWidget* fokusBeiFrage = nullptr;
        // The inspector runs while the box is up. The main window's focusWidget names the field
        // that holds the focus within that window, even when the box is the active window, so it
        // tells whether the next field already had it.
        boxes.setInspector([&](TMsgBox&) { fokusBeiFrage = main->focusWidget(); });
        w.leave();
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(boxes.shown().size(), 1u) << "asked once";
        EXPECT_EQ(fokusBeiFrage, main->MemoGrpZahl) << "asked before the next field has the focus";
        EXPECT_FALSE(main->MemoGrpZahl->hasFocus());
        // Declining the vehicle lengths does not take the count back: 4 and then 5 are applied.
        EXPECT_EQ(AD.phasenzahl, w.count.toInt());
    }
    ASSERT_TRUE(main->MemoStandort1->hasFocus());
    // These characters go to the field that the click reached. Had a question still been open,
    // they could have answered it, which the two checks on the vehicle lengths below would show.
    QTest::keyClicks(main->MemoStandort1, QStringLiteral("Nordring 1"));
    EXPECT_EQ(main->MemoStandort1->text(), QStringLiteral("Nordring 1"));
    EXPECT_FALSE(main->CBMitFahrzeuglaenge->isChecked()) << "no keystroke answered a question";
    EXPECT_EQ(ZB.MitFahrzeuglaenge, 0);
}

TEST_F(AllgemeinTest, TheTrackBarAndTheFieldFollowEachOther)
{
    show(ATypKSL48, 10, 4);
    // Index 4 is the fifth group, which joins the sum when the bar reaches 5: its 3 cards and the
    // 4 of the first four groups make 7.
    UEBERWACHUNGEN.Kartenzahl[4] = 3;
    main->TrackBarGrpZahlEnter();
    main->TrackBarGrpZahl->setValue(5); // as a drag does
    EXPECT_EQ(AD.phasenzahl, 5);
    EXPECT_EQ(main->MemoGrpZahl->text(), QStringLiteral("5"));
    EXPECT_EQ(main->LabelKartenzahl->text(), QStringLiteral("7")) << "power cards of the five groups";
    main->TrackBarGrpZahlExit();
    // Leaving the bar takes the new count over as the remembered one, just as Enter does in the
    // field.
    EXPECT_EQ(GrpZahlEnter, 5);
}

TEST_F(AllgemeinTest, FewerGroupsOfferToDeleteTheirIntergreens)
{
    show(ATypKSL48, 10, 12);
    // With 8 groups left, indices 0 to 7 stay active. The entries at 8 and 9 lie outside and are
    // to go, in both matrices and in different programs; the one at [1][0] must survive.
    ZWI[0][8][9] = 5;
    GRV[3][9][8] = 1;
    ZWI[2][1][0] = 4; // between active groups
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11725, Ja);
        typeGroups(QStringLiteral("8"));
        EXPECT_EQ(boxes.pending(), 0);
        // The question names both matrices it clears.
        ASSERT_FALSE(boxes.shown().empty());
        EXPECT_TRUE(boxes.shown().back().text.contains(QStringLiteral("Zwischenzeiten und Verriegelungen")))
            << boxes.shown().back().text.toStdString();
    }
    for (int p = 0; p < 12; ++p) {
        for (int i = 0; i < 32; ++i) {
            for (int j = 0; j < 32; ++j) {
                // A cell belongs to the deleted part as soon as one of its two groups is outside,
                // so a value between group 3 and group 9 goes as well.
                if (i >= 8 || j >= 8) {
                    ASSERT_EQ(ZWI[p][i][j], 0);
                    ASSERT_EQ(GRV[p][i][j], 0);
                }
            }
        }
    }
    EXPECT_EQ(ZWI[2][1][0], 4);

    // Leaving the track bar after the field runs nothing twice.
    main->TrackBarGrpZahlExit();

    // Group 11 was already inactive at 8 groups, yet going down to 6 still asks about it: the
    // search covers everything outside the new count, not just the groups dropped in this step.
    ZWI[1][10][2] = 3;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11725, Nein);
        typeGroups(QStringLiteral("6"));
    }
    EXPECT_EQ(ZWI[1][10][2], 3) << "declined: kept outside the active groups";
}

// Six groups down to five and back, their intergreens and interlocks deleted on the way: the
// pedestrian group that comes back has greens and no conflicts, and where its green is moved
// across the main road's the whole check names it.
TEST_F(AllgemeinTest, AGroupThatComesBackWithoutItsInterlocksIsNamedWhereItsGreenMeetsAnother)
{
    show(ATypKSL48, 40, 6);
    // All programs but the first are switched off, so the message sought at the end can come from
    // program 1 alone.
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    AD.ProgDa[0] = 1;
    PD[0].umlaufzeit = 40;
    for (int g = 0; g < 6; ++g) {
        // In the cycle of 40, group 1 is green from 2 to 20 and group 6 from 25 to 35, so the two
        // do not meet yet. The other groups have no green.
        PD[0].gruenvon1[g] = g == 0 ? 2 : (g == 5 ? 25 : 0);
        PD[0].gruenbis1[g] = g == 0 ? 20 : (g == 5 ? 35 : 0);
    }
    for (int p = 0; p < 12; ++p) {
        // The conflict is entered in both directions and in all 12 programs, so none is left over
        // if the deletion covers them all.
        ZWI[p][0][5] = ZWI[p][5][0] = 5;
        GRV[p][0][5] = GRV[p][5][0] = 1;
    }
    {
        ScriptedMessageBoxes boxes;
        // Going down to 5 asks first about the matrices and then about the program data. Going
        // back to 6 raises no question and does not bring the deleted interlocks back.
        boxes.expect(11725, Ja);
        boxes.expect(11730, Nein); // group 6's greens stay
        typeGroups(QStringLiteral("5"));
        typeGroups(QStringLiteral("6"));
    }
    EXPECT_EQ(GRV[0][5][0], 0);
    // Green from 10 to 18 now lies wholly inside group 1's 2 to 20. With the interlock gone
    // nothing marks the two as conflicting, which is the case the whole check has to name.
    PD[0].gruenvon1[5] = 10; // the pedestrian green moved into the main road's
    PD[0].gruenbis1[5] = 18;
    TFehlerListe list;
    PruefeAlles(list, nullptr);
    bool genannt = false;
    // The line is compared after simplified(), so the padding and indentation of the list do not
    // matter. Groups and programs are named from 1: index 5 is group 6, program index 0 is program
    // 1.
    for (const QString& l : list.text().split(u'\n'))
        genannt = genannt || l.simplified() == QStringLiteral("Gruppe 6 ist zu keiner Gruppe feindlich, in Programm 1 "
                                                              "aber gleichzeitig mit Gruppe(n) 1 grün !");
    EXPECT_TRUE(genannt) << list.text().toStdString();
}

TEST_F(AllgemeinTest, FewerGroupsOfferToDeleteNamesHeadsAndProgramData)
{
    show(ATypVTRKabel, 10, 10);
    // Each kind of data sits at an index from 7 to 9, outside the five groups that remain, so each
    // raises its own box. The matrices hold nothing there, and their question 11725 does not come.
    PutString10(QStringLiteral("Fuss 9"), SigGrpStamm[8].Bezeichnung);
    VTR_KOEPFE[9] = 2;
    KOEPFE[9] = 2;
    PD[0].gruenvon1[7] = 3;
    PD[0].gruenbis1[7] = 9;
    ScriptedMessageBoxes boxes;
    // The boxes are expected in this order: names, heads, program data. The one about the heads
    // takes only an Ok, and the heads are cleared after it.
    boxes.expect(11728, Ja).expect(11729, Ok).expect(11730, Ja);
    typeGroups(QStringLiteral("5"));
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_TRUE(GetGrpBez(8).isEmpty());
    EXPECT_EQ(VTR_KOEPFE[9], 0);
    EXPECT_EQ(KOEPFE[9], 0) << "the controller image follows for the VTR family";
    EXPECT_EQ(PD[0].gruenbis1[7], 0);

    // Heads already 0 are not reported.
    boxes.expect(11730, Nein);
    // Index 3 is the fourth group, the first one outside a count of 3. The question is declined,
    // so its green end of 9 stays.
    PD[0].gruenvon1[3] = 3;
    PD[0].gruenbis1[3] = 9;
    typeGroups(QStringLiteral("3"));
    EXPECT_EQ(PD[0].gruenbis1[3], 9);
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(AllgemeinTest, TheKSL12AssignmentIsCheckedAfterAChange)
{
    show(ATypKSL12MasterSlave, 10, 10);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14950, Ok); // the list is not in the program
        // No opener is registered for the assignment list at this point, so the change from 10 to
        // 9 ends in a message instead of the check.
        typeGroups(QStringLiteral("9"));
    }
    StandInEditor list(EditorOpeners::FZu12);
    EditorOpeners::add(EditorOpeners::FZu12, {[&list]() -> QWidget* { return &list; }, {}, {}});
    list.assignmentConsistent = false;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11731, Ok);
        typeGroups(QStringLiteral("8"));
    }
    EXPECT_EQ(list.zuord12Source, 2);
    EXPECT_TRUE(list.isVisible()) << "the list opens to be checked";
    list.hide();
    EditorOpeners::remove(EditorOpeners::FZu12);
}

TEST_F(AllgemeinTest, TheDeliveryStateIsOnlyForOneGroupOfThe48Family)
{
    show(ATypKSL48, 10, 1);
    main->CBAusZeigen();
    // isVisibleTo tells whether the check box would show if the main window were shown; the window
    // itself stays hidden in this test, where isVisible would be false in any case.
    EXPECT_TRUE(main->CheckBoxAuslieferung->isVisibleTo(main.get()));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11732, Nein);
        // A click ticks the box before the question comes, so a No has to take the tick back as
        // well as leave AD.Auslieferung at 0.
        main->CheckBoxAuslieferung->click();
    }
    EXPECT_FALSE(main->CheckBoxAuslieferung->isChecked());
    EXPECT_EQ(AD.Auslieferung, 0);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11732, Ja);
        main->CheckBoxAuslieferung->click();
    }
    EXPECT_EQ(AD.Auslieferung, 1);

    // A second group ends the delivery state without a question: the check box disappears and the
    // stored 1 goes back to 0.
    typeGroups(QStringLiteral("2"));
    EXPECT_FALSE(main->CheckBoxAuslieferung->isVisibleTo(main.get()));
    EXPECT_EQ(AD.Auslieferung, 0);

    // One group is not enough by itself; for this other type the check box stays hidden at the
    // same count.
    show(ATypVTRKabel, 10, 1);
    main->CBAusZeigen();
    EXPECT_FALSE(main->CheckBoxAuslieferung->isVisibleTo(main.get()));
}

TEST_F(AllgemeinTest, SpecialCharactersAreSpelledOut)
{
    // Each row pairs a field of the window, given as a pointer to member, with the bytes in AD
    // that it writes. Both are compared, as the spelled-out text has to reach the stored record
    // and not just the display. In the last row Ł has no place in the code page and becomes a
    // question mark, while € has one and stays.
    const struct {
        const char* name;
        QLineEdit* TFormHaupt::*memo;
        int8_t* field;
        QString typed;
        QString stored;
    } rows[] = {
        {"Straße", &TFormHaupt::MemoStandort1, AD.standort1, QStringLiteral("Straße"), QStringLiteral("Strasse")},
        {"two in one word", &TFormHaupt::MemoStandort2, AD.standort2, QStringLiteral("Größe"),
         QStringLiteral("Groesse")},
        {"capitals", &TFormHaupt::MemoAuftrag, AD.auftrag, QStringLiteral("ÄÖÜ"), QStringLiteral("AeOeUe")},
        {"beyond the code page", &TFormHaupt::MemoBauwerk, AD.Bauwerksnummer, QStringLiteral("Łeß€"),
         QStringLiteral("?ess€")},
    };
    show(ATypKSL48, 10);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QLineEdit* memo = main.get()->*r.memo;
        typeInto(memo, r.typed);
        EXPECT_EQ(memo->text(), r.stored);
        EXPECT_EQ(GetString32(r.field), r.stored);
        EXPECT_EQ(main->PosCur, -1);
    }

    // Typed in the middle, the caret stands after the inserted letters.
    main->MemoStandort1->setText(QStringLiteral("Strae 5"));
    // The caret stands after "Stra", at 4. The ß becomes two letters, so it has to end at 6; left
    // at 5, the next character typed would land between the two s.
    main->MemoStandort1->setCursorPosition(4);
    typeInto(main->MemoStandort1, QStringLiteral("ß"));
    EXPECT_EQ(main->MemoStandort1->text(), QStringLiteral("Strasse 5"));
    EXPECT_EQ(main->MemoStandort1->cursorPosition(), 6);

    // A replacement in a full field: the field keeps its first 32 characters.
    const QString full = QStringLiteral("Hauptstraße ") + QString(20, u'x');
    // "Hauptstraße " has 12 characters and the x's add 20, which fills the 32 places exactly.
    // Spelling out the ß makes it 33, so the last x is cut off.
    ASSERT_EQ(full.size(), 32);
    main->MemoStandort1->setText(full);
    EXPECT_EQ(main->MemoStandort1->text(), (QStringLiteral("Hauptstrasse ") + QString(20, u'x')).left(32));
    EXPECT_EQ(GetString32(AD.standort1), main->MemoStandort1->text());

    // The refresh shows what is stored, trailing blanks left out.
    PutString32(QStringLiteral("Marktplatz"), AD.auftrag);
    main->SetData();
    EXPECT_EQ(main->MemoAuftrag->text(), QStringLiteral("Marktplatz"));
}

TEST_F(AllgemeinTest, TheCharacterTestReplacesOneCharacterByPriority)
{
    // One call replaces at most one character, and posZ gives its place counted from 1, or 0 if
    // there was none. In "üÄ" the Ä at place 2 goes first and the ü is left as it is. A ß at place
    // 32 would need place 33 for its second s, so it is removed instead.
    const struct {
        QString in;
        QString out;
        int posZ;
    } rows[] = {
        {QStringLiteral("abc"), QStringLiteral("abc"), 0},
        {QStringLiteral("üÄ"), QStringLiteral("üAe"), 2}, // Ä goes before ü
        {QStringLiteral("ßö"), QStringLiteral("ßoe"), 2},
        {QString(31, u'a') + QStringLiteral("ß"), QString(31, u'a'), 32}, // the last place is dropped
    };
    for (const auto& r : rows) {
        EXPECT_EQ(main->TestChar(r.in), r.out) << r.in.toStdString();
        EXPECT_EQ(main->PosZ, r.posZ) << r.in.toStdString();
    }
}

TEST_F(AllgemeinTest, ComputedIntergreensFollowTheGroupCountWithVehicleLengths)
{
    AD.ZwiBer = 1;
    ZB.MitFahrzeuglaenge = 0;
    SigGrpStamm[0].KFBP = 0;
    SigGrpStamm[1].KFBP = 2;
    SigGrpStamm[2].KFBP = 1;
    // The 1.0 marks a length that nobody has touched: after the change group 2 has lost it to a
    // default value and group 3 still has it.
    SigGrpStamm[1].FLang = 1.0f;
    SigGrpStamm[2].FLang = 1.0f;
    show(ATypKSL48, 10, 2);
    {
        ScriptedMessageBoxes boxes;
        // The third group is what brings the offer of vehicle lengths. Accepting it sets the
        // lengths by kind: group 1 with kind 0 takes VORSTAMM[0], group 2 with kind 2 takes
        // VORSTAMM[2], and group 3 with kind 1 is left alone.
        boxes.expect(11727, Ja).expect(11796, Ok);
        typeGroups(QStringLiteral("3"));
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(ZB.MitFahrzeuglaenge, 1);
    EXPECT_TRUE(main->CBMitFahrzeuglaenge->isChecked());
    EXPECT_EQ(SigGrpStamm[0].FLang, VORSTAMM[0].FLang);
    EXPECT_EQ(SigGrpStamm[1].FLang, VORSTAMM[2].FLang) << "trams from their own defaults";
    EXPECT_EQ(SigGrpStamm[2].FLang, 1.0f) << "other kinds keep theirs";

    // Down to two groups the lengths are offered off again; with intergreens the user is
    // told they are recomputed, and the calculation window is to show them.
    ZWI[0][1][0] = 6;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11726, Ja);
        boxes.expectText(LoadStr(11798) + LoadStr(11799), Ok);
        boxes.expectContaining(QString(), Ok); // the calculation window is not in the program
        typeGroups(QStringLiteral("2"));
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(ZB.MitFahrzeuglaenge, 0);
    EXPECT_FALSE(main->CBMitFahrzeuglaenge->isChecked());
}

TEST_F(AllgemeinTest, SwitchingToComputedIntergreensAsksFirst)
{
    AD.ZwiBer = 0;
    show(ATypKSL48, 10, 4);
    ZWI[0][1][0] = 5;
    // Values in programs 1 and 5 show that the intergreens are cleared in more than the first
    // program, and the two interlocks show that GRV is treated differently there.
    ZWI[4][2][1] = 7;
    GRV[0][1][0] = 1;
    GRV[5][1][0] = 1;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11787, Nein);
        // The click moves the radio button before the question is asked, so declining has to move
        // it back to manual and leave the matrices as they were.
        main->RadioButtonBerechnen->click();
    }
    EXPECT_TRUE(main->RadioButtonManuell->isChecked());
    EXPECT_EQ(AD.ZwiBer, 0);
    EXPECT_EQ(ZWI[4][2][1], 7);
    EXPECT_FALSE(main->CBMitFahrzeuglaenge->isEnabled());
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11787, Ja);
        main->RadioButtonBerechnen->click();
    }
    EXPECT_TRUE(main->RadioButtonBerechnen->isChecked());
    EXPECT_EQ(AD.ZwiBer, 1);
    EXPECT_EQ(ZWI[0][1][0], 0);
    EXPECT_EQ(ZWI[4][2][1], 0);
    EXPECT_EQ(GRV[0][1][0], 1) << "program 1's interlocks stay";
    EXPECT_EQ(GRV[5][1][0], 0);
    EXPECT_TRUE(main->CBMitFahrzeuglaenge->isEnabled());

    // No box is scripted for the way back, as returning to manual entry is expected to ask
    // nothing.
    main->RadioButtonManuell->click();
    EXPECT_EQ(AD.ZwiBer, 0);
}

TEST_F(AllgemeinTest, EditorsClosingSetThePlanChecksDue)
{
    // All the flags start out false, so each one found true afterwards was set by the request.
    CheckPhasenplan = CheckProgEin = CheckProgAus1 = CheckAlles = false;
    main->CheckZwZUebergangsprogramm = false;
    // The default group data dialog reaches the main window's request.
    TEinstellStammDienste stamm = TFormEinstellStamm::setDienste({});
    // Setting empty services returned the ones in place, which lets the test call the main
    // window's own request. They are put back afterwards so that the main window can withdraw them
    // itself.
    ASSERT_TRUE(stamm.CheckAnf);
    stamm.CheckAnf();
    TFormEinstellStamm::setDienste(stamm);
    EXPECT_TRUE(CheckPhasenplan && CheckProgEin && CheckProgAus1 && main->CheckZwZUebergangsprogramm);
    // The request covers the plan checks and the transition programs; the whole check becomes due
    // through PruefeAllesAnf alone.
    EXPECT_FALSE(CheckAlles);
    main->PruefeAllesAnf();
    EXPECT_TRUE(CheckAlles);
    // The request leads into the main window, so it must not outlive it: a dialog closing later
    // would otherwise call into a destroyed object.
    main.reset();
    EXPECT_FALSE(TFormEinstellStamm::setDienste({}).CheckAnf) << "gone with the main window";
}

TEST_F(AllgemeinTest, TheOperatingModeIsStoredByAClickOnly)
{
    AD.festzeit = 0;
    show(ATypKSL48, 10);
    EXPECT_TRUE(main->RadioButtonFest->isChecked()) << "the refresh always shows fixed time";
    EXPECT_EQ(AD.festzeit, 0);
    // Display and data differ at this point, with fixed time shown and 0 stored. Going to the
    // phase button first makes the later click on fixed time a real change of button, and that one
    // writes the 1.
    main->RadioButtonPhasen->click();
    EXPECT_EQ(AD.festzeit, 0);
    main->RadioButtonFest->click();
    EXPECT_EQ(AD.festzeit, 1);
    main->RadioButtonPhasen->click();
    EXPECT_EQ(AD.festzeit, 0);
}

} // namespace
