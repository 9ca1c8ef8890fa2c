// The controller type and firmware version in the main window: the lists each type offers,
// the frame checksum start, the group limit, and the version and type changes with their
// conflicts, questions, conversions and rollback.

#include "PanelFixture.h"
#include "OpenerFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/AppGlobals.h"
#include "model/ControllerTypes.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "link/LinkState.h"
#include "model/ControllerImage.h"
#include "model/DataSet.h"
#include "dialogs/FMessageBox.h"
#include "intergreen/Rechnen.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "support/RecordingPrinter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using kvtest::PanelTest;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;

namespace {

using namespace MsgBoxAnswer;

// Both ends are included: versions(8, 15) gives the eight entries from 6.8x to 7.5x. The texts
// come from KSLVersionText, so the expected lists follow its wording.
QStringList versions(int from, int to)
{
    QStringList list;
    for (int v = from; v <= to; ++v)
        list << KSLVersionText(uint8_t(v));
    return list;
}

// Finds the button by its object name at any depth of the dialog. A missing one ends this helper
// before the click, with its name in the message.
void clickIn(QDialog& dialog, const char* button)
{
    auto* b = dialog.findChild<QPushButton*>(QLatin1String(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
}

// Adds a way to see whether a change rebuilt the tree: markTree before the step, then treeRebuilt
// or treeMarked after it. The mark lives in an item data role of its own and so does not alter the
// caption.
class TypTest : public PanelTest {
protected:
    // A rebuilt tree is told by its items: a mark put on the present ones is gone after a
    // rebuild, whatever addresses the new items happen to get.
    static constexpr int kMarkRole = Qt::UserRole + 77;
    void markTree()
    {
        // One marked item is enough, because a rebuild replaces the first one along with the rest;
        // an empty tree is left unmarked.
        if (QTreeWidgetItem* first = main->TreeNode(0))
            first->setData(0, kMarkRole, true);
    }
    bool treeMarked() const
    {
        const QTreeWidgetItem* first = main->TreeNode(0);
        return first && first->data(0, kMarkRole).toBool();
    }
    // An empty tree is not marked either, so the count is needed to keep a tree that was merely
    // cleared from passing as rebuilt.
    bool treeRebuilt() const { return main->TreeNodeCount() > 0 && !treeMarked(); }
};

// The three version lists share one place in the window: the KSL list, the VTR list, or the
// placeholder for types that offer neither. Each row states which is shown and what it contains.
TEST_F(TypTest, EachTypeOffersItsVersionLists)
{
    const struct {
        int typ;
        QStringList ksl; // empty: the KSL list is hidden
        QStringList vtr; // empty: the VTR list is hidden
        bool vtrEnabled;
        bool placeholder;
    } rows[] = {
        {ATypKSL24, versions(8, 15), {}, true, false},
        {ATypKSL48, versions(0, 15), {}, true, false},
        {ATypKSL12Master, versions(1, 15), {}, true, false},
        {ATypKSL12MasterSlave, versions(1, 15), {}, true, false},
        {ATypKSL3900, {}, {}, true, true},
        {ATypNurPlanung, {}, {}, true, true},
        {ATypVTRFunk, {}, {"5.04", "6.00", "7.00"}, true, false},
        {ATypVTRKabel, {}, {"5.04", "6.00"}, true, false},
        {ATypVTR88M, {}, {"5.04", "6.00"}, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(LoadStr(ATypTextId(r.typ)).toStdString());
        // The KSL version 10 is passed for the VTR types too, where the expected lists come from
        // the type alone.
        show(r.typ, 10);
        EXPECT_EQ(main->ComboBoxTyp->currentText(), LoadStr(ATypTextId(r.typ)));
        // The window itself is not shown in this test. isVisibleTo asks whether the list would
        // appear if it were, whereas isVisible would be false for all of them.
        EXPECT_EQ(main->ComboBoxVersion->isVisibleTo(main.get()), !r.ksl.isEmpty());
        if (!r.ksl.isEmpty()) {
            EXPECT_EQ(items(main->ComboBoxVersion), r.ksl);
        }
        EXPECT_EQ(main->ComboBoxVTRVersion->isVisibleTo(main.get()), !r.vtr.isEmpty());
        if (!r.vtr.isEmpty()) {
            EXPECT_EQ(items(main->ComboBoxVTRVersion), r.vtr);
            EXPECT_EQ(main->ComboBoxVTRVersion->isEnabled(), r.vtrEnabled);
        }
        EXPECT_EQ(main->ComboBoxNoVers->isVisibleTo(main.get()), r.placeholder);
        // The label is enabled when either real list is offered and disabled next to the
        // placeholder.
        EXPECT_EQ(main->LabelVersion->isEnabled(), !r.ksl.isEmpty() || !r.vtr.isEmpty());
    }
    // Holds after the last row of the table, the VTR 88 M, so that row has to stay at the end.
    EXPECT_EQ(AGD.VTRVersion, 1) << "the VTR 88 M always runs 6.00";

    // Set before show, because the list is filled there and takes the extra entry only when the
    // flag already stands.
    main->bTestVersionGeladen = true;
    show(ATypKSL48, 10);
    EXPECT_EQ(items(main->ComboBoxVersion).last(), QStringLiteral("Test"))
        << "offered once a test-version data set was loaded";
}

TEST_F(TypTest, TheVersionSetsTheFrameChecksumStart)
{
    // Without this flag the list would have no "Test" entry for the row that expects it.
    main->bTestVersionGeladen = true;
    const struct {
        const char* name;
        int typ;
        // The version byte as a data set might hold it, including values the type's list does not
        // offer.
        uint8_t stored;
        QString shown; // empty: no entry selected
        uint8_t psStart;
        // The byte expected afterwards. A value below the list may be replaced, 0 becoming 3 on
        // the KSL 12 master, while 20 stays 20 although the list shows 7.5x.
        uint8_t storedAfter;
    } rows[] = {
        {"6.3x", ATypKSL48, 3, "6.3x", 3, 3},
        {"6.4x skips 4", ATypKSL48, 4, "6.4x", 5, 4},
        {"6.5x", ATypKSL48, 5, "6.5x", 6, 5},
        {"7.5x", ATypKSL48, 15, "7.5x", 16, 15},
        {"Test", ATypKSL48, KSLVersionTest, "Test", 255, KSLVersionTest},
        {"6.0x where the list starts at 6.1x", ATypKSL12Master, 0, "6.3x", 3, 3},
        {"above 7.5x", ATypKSL48, 20, "7.5x", 16, 20},
        {"not offered for the KSL 24", ATypKSL24, 5, "", 6, 5},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Type and version are written straight into the data and the lists are then set by hand.
        // The type comes first because it decides which versions the list offers.
        AGD.ATyp = r.typ;
        AGD.KSLVersion = r.stored;
        main->SetComboAnlagentyp(r.typ);
        main->SetComboVersion();
        EXPECT_EQ(main->ComboBoxVersion->currentText(), r.shown);
        // Up to 6.3x the start equals the version; from 6.4x on it is one higher, so 3 gives 3, 4
        // gives 5 and 15 gives 16. The test version gives 255, and 20 counts as the last listed
        // version and gives 16.
        EXPECT_EQ(PS_START, r.psStart);
        EXPECT_EQ(AGD.KSLVersion, r.storedAfter);
    }
}

TEST_F(TypTest, TheGroupLimitFollowsTheListedType)
{
    const struct {
        int typ;
        // The index in the VTR list, where 0 is 5.04, 1 is 6.00 and 2 is 7.00. It makes a
        // difference for the radio type: 4 groups at 6.00 and 8 at 7.00.
        int vtrIndex;
        int limit;
    } rows[] = {
        {ATypKSL3900, 0, 24}, {ATypKSL48, 0, 24},   {ATypKSL24, 0, 24},   {ATypKSL12Master, 0, 8},
        {ATypKSL12MasterSlave, 0, 12}, {ATypVTRKabel, 0, 12}, {ATypVTR88M, 1, 12}, {ATypNurPlanung, 0, 32},
        {ATypVTRFunk, 1, 4}, {ATypVTRFunk, 2, 8},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(LoadStr(ATypTextId(r.typ)).toStdString() + " " + std::to_string(r.vtrIndex));
        main->SetComboAnlagentyp(r.typ);
        main->SetComboPosVis();
        // Chosen after the type, since the entries of this list depend on it.
        main->ComboBoxVTRVersion->setCurrentIndex(r.vtrIndex);
        EXPECT_EQ(main->MaxGrpZahl(), r.limit);
    }
    // Between the list's event and the message the list decides, not the stored type.
    show(ATypKSL48, 10);
    // The stored type is still the KSL 48 with its limit of 24. The 8 expected next can therefore
    // come only from the entry now selected in the list.
    main->ComboBoxTyp->setCurrentIndex(main->ComboBoxTyp->findText(LoadStr(11647)));
    EXPECT_EQ(main->MaxGrpZahl(), 8);
    // With no entry selected the limit is the widest one, 32, the same as for planning only.
    main->ComboBoxTyp->setCurrentIndex(-1);
    EXPECT_EQ(main->MaxGrpZahl(), 32);
}

// Each conflict refuses the change with its box; the data set is left byte for byte.
TEST_F(TypTest, ConflictsRefuseATypeChange)
{
    // Each row brings its own conflicting data and the boxes it must raise. The general part then
    // checks that the type, the records and the list are as before.
    const struct {
        const char* name;
        int from;
        uint8_t version;
        int to;
        // Enters the conflict into a data set that has just been reset to its defaults.
        std::function<void()> enter;
        // Lists the expected boxes in their order together with the answer to each; a plain notice
        // is closed with Ok and a question is declined with Nein.
        std::function<void(ScriptedMessageBoxes&)> script;
    } rows[] = {
        {"green flashing on the VTR family", ATypKSL48, 10, ATypVTRKabel, [] { AD.GruenBlinken[0] = 1; },
         [](ScriptedMessageBoxes& b) { b.expect(11926, Ok); }},
        {"an alternating flasher on the older KSL", ATypKSL48, 10, ATypKSL3900, [] { SigGrpStamm[1].KFBP = 7; },
         [](ScriptedMessageBoxes& b) { b.expect(11926, Ok); }},
        {"a dark green under amber flashing", ATypKSL48, 10, ATypVTR88M,
         [] {
             // The dark green runs from 10 to 20 and the amber flashing from 18 to 30 in a cycle
             // of 60, so they overlap from 18 to 20.
             PD[2].umlaufzeit = 60;
             PD[2].gruenvon1[0] = 10;
             PD[2].gruenbis1[0] = 20;
             PD[2].Gr1Dunkel[0] = 1;
             PD[2].gelbblinkv1[0] = 18;
             PD[2].gelbblinkb1[0] = 30;
         },
         [](ScriptedMessageBoxes& b) { b.expect(11927, Ok); }},
        {"second greens and a second sync input, each told", ATypKSL48, 10, ATypVTRFunk,
         [] {
             // Two independent conflicts in two different programs. Both have to be reported, so
             // the check must not stop at the first one.
             PD[0].gruenvon2[3] = 5;
             PD[1].anforderzeit2 = 7;
         },
         [](ScriptedMessageBoxes& b) { b.expect(11747, Ok).expect(11748, Ok); }},
        {"from the older KSL even after a refusal", ATypKSL3900, 10, ATypVTRKabel,
         [] {
             // The green flashing is refused first, and the entry in the other program must still
             // be reported after it.
             AD.GruenBlinken[0] = 1;
             PD[5].Ziel2[2] = 1;
         },
         [](ScriptedMessageBoxes& b) { b.expect(11926, Ok).expect(11749, Ok); }},
        {"red in a fault switch-off step", ATypKSL48, 10, ATypVTRKabel,
         [] {
             // The step has a duration of 0, so the red alone has to be enough for the conflict.
             AUSSCH2[1][2].dauer = 0;
             AUSSCH2[1][2].rotan[4] = 1;
         },
         [](ScriptedMessageBoxes& b) { b.expect(11771, Ok); }},
        {"a cycle above 240 s for the 48 family", ATypNurPlanung, 10, ATypKSL48, [] { PD[0].umlaufzeit = 300; },
         [](ScriptedMessageBoxes& b) { b.expectText(LoadStr(11734) + LoadStr(11737) + LoadStr(11743), Ok); }},
        {"power cards declined for the KSL 12", ATypKSL48, 10, ATypKSL12Master,
         [] { UEBERWACHUNGEN.Kartenzahl[2] = 2; }, [](ScriptedMessageBoxes& b) { b.expect(11760, Nein); }},
        {"program change on demand declined for the VTR family", ATypKSL48, 10, ATypVTRKabel,
         [] { PWD.PZEIT[0] = 12; }, [](ScriptedMessageBoxes& b) { b.expect(11767, Nein); }},
    };
    // The controller image is no part of the data set's defaults.
    EATYPE ausschalt2[6][3];
    // Copied once and put back before each row, because DefAlles does not reset it and the fault
    // switch-off row would otherwise cause its conflict in the rows after it.
    std::memcpy(ausschalt2, AUSSCH2, sizeof AUSSCH2);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DefAlles();
        std::memcpy(AUSSCH2, ausschalt2, sizeof AUSSCH2);
        // Entered after the reset, which would wipe it, and before show, so that the window
        // already displays this data.
        r.enter();
        show(r.from, r.version);
        // Taken after show, which sets the type and version of the row; an earlier copy would
        // differ for that reason alone.
        const std::vector<uint8_t> before = fixedRecords();
        {
            ScriptedMessageBoxes boxes;
            r.script(boxes);
            chooseType(r.to);
            // Nothing may be left over: a box that never came would otherwise go unnoticed, as the
            // data is unchanged either way.
            EXPECT_EQ(boxes.pending(), 0);
        }
        EXPECT_EQ(AGD.ATyp, r.from);
        // Compared inside EXPECT_TRUE so that a failure does not print two complete byte lists.
        EXPECT_TRUE(fixedRecords() == before) << "the data set changed";
        EXPECT_EQ(main->ComboBoxTyp->currentText(), LoadStr(ATypTextId(r.from))) << "the list shows the type again";
    }
}

// What the type change is asked and converts when it goes to the VTR radio type from a KSL 48
// with twelve groups, switch-on programs and program 8 released: declining at the end gives
// back every fixed record as it was before the change, accepting keeps every conversion.
TEST_F(TypTest, TheFinalQuestionListsEveryChangeAndDecliningRestoresAll)
{
    // The same preparation for both answers. They differ only in the last question, so the two
    // halves show the same changes once undone and once kept.
    for (int answer : {Nein, Ja}) {
        SCOPED_TRACE(answer == Ja ? "kept" : "declined");
        DefAlles();
        // Starts at 5.04, a value the radio type does not keep, so that both the change to 6.00
        // and its way back can be seen.
        AGD.VTRVersion = 0;
        for (int p = 0; p < 8; ++p)
            AD.ProgDa[p] = 1;
        PutString32(QStringLiteral("Abend"), PROGBEZ[7]);
        // The three program numbers cover three situations: 8 is a program that loses its release,
        // while 99 and 13 are special values that must pass through unchanged.
        AD.StartProg = 8;
        AD.NotProg = 99;
        AD.HandProg = 13;
        EP_P[0].Dauer = 10;
        show(ATypKSL48, 10, 12);
        const std::vector<uint8_t> before = fixedRecords();

        // The parts follow the order in which the changes are made: groups, switch programs,
        // deleted program data, releases, and the start program. Numbers in it are padded to four
        // characters, hence "   4" and "   8".
        const QString changes = StringTools::substResourceString(11751, QStringLiteral("{1}"), QStringLiteral("   4"))
                                + LoadStr(11757)
                                + StringTools::substResourceString(11773, QStringLiteral("{1}"), QStringLiteral("   8"))
                                + LoadStr(11774) + LoadStr(11775);
        ScriptedMessageBoxes boxes;
        ScriptedDialogs dialogs;
        // The questions are queued here before the change begins, because chooseType runs through
        // all of them and returns only afterwards.
        boxes.expectText(StringTools::substResourceString(11750, QStringLiteral("{1}"), QStringLiteral("4")), Ja);
        dialogs.expect(QStringLiteral("FormAbUm"), [](QDialog& d) {
            auto* list = d.findChild<QListWidget*>(QStringLiteral("ListBox"));
            ASSERT_NE(list, nullptr);
            // Only EP_P was given a duration, so it is the only kind of switch program the window
            // lists.
            EXPECT_EQ(list->count(), 1);
            EXPECT_EQ(list->item(0)->text(), LoadStr(11754));
            EXPECT_FALSE(list->isEnabled());
            clickIn(d, "ButtonUmschalten");
        });
        boxes.expect(11766, Ja);
        // Programs 5 to 8 all lose their release, but only program 8 has data of its own, the name
        // "Abend", and so only it is asked about.
        boxes.expectText(StringTools::substResourceString(11772, QStringLiteral("{1}"), QStringLiteral("8")), Ja);
        // The one answer that varies. The earlier questions are all accepted, so at this point
        // each change has been agreed to and declining has something to take back.
        boxes.expectText(StringTools::substResourceString(11770, QStringLiteral("{1}"), changes), answer);
        chooseType(ATypVTRFunk);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(dialogs.pending(), 0);

        if (answer == Nein) {
            EXPECT_TRUE(fixedRecords() == before) << "a fixed record kept a change";
            EXPECT_EQ(AGD.ATyp, ATypKSL48);
            EXPECT_EQ(AGD.VTRVersion, 0) << "the radio type's firmware went back with the rest";
            EXPECT_EQ(AD.phasenzahl, 12);
            EXPECT_EQ(EP_P[0].Dauer, 10);
            EXPECT_EQ(AD.ProgDa[7], 1);
            EXPECT_EQ(GetString32(PROGBEZ[7]), QStringLiteral("Abend"));
            // UstNum follows the type: 2 for the KSL 48 and 1 for the VTR radio type after an
            // accepted change.
            EXPECT_EQ(UstNum, 2);
            continue;
        }
        EXPECT_EQ(AGD.ATyp, ATypVTRFunk);
        EXPECT_EQ(AGD.VTRVersion, 1);
        EXPECT_EQ(UstNum, 1);
        EXPECT_EQ(AD.phasenzahl, 4);
        EXPECT_EQ(main->MemoGrpZahl->text(), QStringLiteral("4"));
        // The slider's end has to drop to 4 along with the group count, or the user could raise
        // the number above the type's limit again.
        EXPECT_EQ(main->TrackBarGrpZahl->maximum(), 4);
        EXPECT_EQ(EP_P[0].Dauer, 0);
        for (int p = 4; p < 8; ++p)
            EXPECT_EQ(AD.ProgDa[p], 0) << "program " << p + 1;
        EXPECT_TRUE(GetString32(PROGBEZ[7]).isEmpty());
        // Program 8 is gone, so the start number moves to the lowest program still released, which
        // is 1.
        EXPECT_EQ(AD.StartProg, 1);
        EXPECT_EQ(AD.NotProg, 99) << "flashing is no program";
        EXPECT_EQ(AD.HandProg, 13) << "none stays none";
        EXPECT_EQ(main->ComboBoxTyp->currentText(), LoadStr(11651));
        EXPECT_TRUE(main->ComboBoxVTRVersion->isVisibleTo(main.get()));
    }
}

TEST_F(TypTest, SwitchOverWindowCancelledLeavesTheSwitchPrograms)
{
    // Durations in two kinds of switch program, so that the window must list both, as 11754 and
    // 11756.
    EP_P[3].Dauer = 20;
    AP2_P[1].Dauer = 5;
    show(ATypKSL48, 10);
    const std::vector<uint8_t> before = fixedRecords();
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormAbUm"), [](QDialog& d) {
        auto* list = d.findChild<QListWidget*>(QStringLiteral("ListBox"));
        ASSERT_NE(list, nullptr);
        // Stops on a wrong count, since the second item is read below.
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), LoadStr(11754));
        EXPECT_EQ(list->item(1)->text(), LoadStr(11756));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label1"))->text(), LoadStr(11752));
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label2"))->text(), LoadStr(11753));
        clickIn(d, "ButtonAbbrechen");
    });
    // No message box is scripted, because cancelling the window has to end the change without a
    // further question.
    chooseType(ATypVTRKabel);
    EXPECT_EQ(AGD.ATyp, ATypKSL48);
    EXPECT_TRUE(fixedRecords() == before);
}

TEST_F(TypTest, AcceptedChangesConvertWhatTheNewTypeNeeds)
{
    {
        SCOPED_TRACE("the KSL 24 starts at 6.8x");
        // Version 3 is 6.3x, below the first entry of the KSL 24. The change has to lift it to 8,
        // as the old value could not be shown in the new list.
        show(ATypKSL48, 3);
        chooseType(ATypKSL24);
        EXPECT_EQ(AGD.ATyp, ATypKSL24);
        EXPECT_EQ(AGD.KSLVersion, 8);
        EXPECT_EQ(main->ComboBoxVersion->currentText(), QStringLiteral("6.8x"));
        EXPECT_EQ(main->ComboBoxVersion->itemText(0), QStringLiteral("6.8x"));
    }
    {
        SCOPED_TRACE("step programs alone go with 7.0x");
        DefAlles();
        // A step program without any other switch-on data. The change takes the version from 11 to
        // 10 without a question, which is why no box is scripted here.
        EP_S[0][0].dauer = 5;
        show(ATypNurPlanung, 11);
        chooseType(ATypKSL48);
        EXPECT_EQ(AGD.ATyp, ATypKSL48);
        EXPECT_EQ(AGD.KSLVersion, 10);
    }
    {
        SCOPED_TRACE("the summary names the power cards that go, group by group");
        DefAlles();
        // Twelve groups, the number the target type allows, so no question about surplus groups
        // gets in between.
        AD.phasenzahl = 12;
        UEBERWACHUNGEN.Kartenzahl[0] = 3;
        UEBERWACHUNGEN.Kartenzahl[11] = 2; // the last group the KSL 12 keeps
        UEBERWACHUNGEN.Kartenzahl[12] = 4; // beyond its twelve: not its business
        show(ATypKSL48, 10, 12);
        // One line for each affected group, with the group's number first and then the cards that
        // go: group 1 drops from 3 to 1 and loses 2, group 12 drops from 2 to 1 and loses 1. Index
        // 12 is group 13 and must not be listed.
        const QString changes =
            LoadStr(11761)
            + StringTools::substResourceString(11785, QStringLiteral("{1}"), QStringLiteral("1"), QStringLiteral("{2}"),
                                               QStringLiteral("2"))
            + StringTools::substResourceString(11785, QStringLiteral("{1}"), QStringLiteral("12"), QStringLiteral("{2}"),
                                               QStringLiteral("1"));
        ScriptedMessageBoxes boxes;
        boxes.expect(11760, Ja);
        boxes.expectText(StringTools::substResourceString(11770, QStringLiteral("{1}"), changes), Ja);
        chooseType(ATypKSL12MasterSlave);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(AGD.ATyp, ATypKSL12MasterSlave);
        EXPECT_EQ(UEBERWACHUNGEN.Kartenzahl[0], 1);
        EXPECT_EQ(UEBERWACHUNGEN.Kartenzahl[11], 1);
    }
    {
        SCOPED_TRACE("moved outputs beyond the KSL 12's groups");
        DefAlles();
        // Index 14 is group 15, beyond the twelve of the target type, while index 10 is group 11
        // and still within them. One has to be reset and the other kept.
        RANGIER[14][0].GrpZiel = 3;
        RANGIER[14][0].LBIndex = 0;
        RANGIER[10][1].GrpZiel = 2;
        show(ATypKSL48, 10);
        // Marked only after show, so that the rebuild seen later comes from the type change.
        markTree();
        ScriptedMessageBoxes boxes;
        boxes.expect(11762, Ja);
        boxes.expectText(StringTools::substResourceString(11770, QStringLiteral("{1}"), LoadStr(11763)), Ja);
        chooseType(ATypKSL12MasterSlave);
        EXPECT_EQ(AGD.ATyp, ATypKSL12MasterSlave);
        EXPECT_EQ(RANGIER[14][0].GrpZiel, 0);
        // Not 0 but a value of its own stands for an output that has not been moved; the target
        // group goes back to 0 with it.
        EXPECT_EQ(RANGIER[14][0].LBIndex, RangierNichtVerschoben);
        EXPECT_EQ(RANGIER[10][1].GrpZiel, 2) << "group 11 is one of the twelve";
        EXPECT_TRUE(treeRebuilt()) << "the tree is rebuilt for the KSL 12";

        SCOPED_TRACE("between the KSL 12 types the tree stays");
        // Continues with the data the step before left, now on the twelve-group type. The master
        // has only 8 groups, so the entry of group 11, kept until now, is the one that goes.
        markTree();
        boxes.expect(11762, Ja);
        boxes.expectText(StringTools::substResourceString(11770, QStringLiteral("{1}"), LoadStr(11763)), Ja);
        chooseType(ATypKSL12Master);
        EXPECT_EQ(AGD.ATyp, ATypKSL12Master);
        EXPECT_EQ(RANGIER[10][1].GrpZiel, 0);
        EXPECT_TRUE(treeMarked());
    }
    {
        SCOPED_TRACE("the VTR record of program change on demand is reset for the KSL");
        DefAlles();
        // A single entry in the VTR record is enough to raise the question before the change to a
        // KSL.
        PWVTR_DAT.PAN[0][0] = 1;
        show(ATypVTRKabel, 10);
        ScriptedMessageBoxes boxes;
        boxes.expect(11767, Ja);
        boxes.expectText(StringTools::substResourceString(11770, QStringLiteral("{1}"), LoadStr(11769)), Ja);
        chooseType(ATypKSL48);
        EXPECT_EQ(AGD.ATyp, ATypKSL48);
        EXPECT_EQ(PWVTR_DAT.PAN[0][0], 0);
        EXPECT_EQ(UstNum, 2);
    }
}

TEST_F(TypTest, PickingTheTypeInForceChangesNothing)
{
    show(ATypVTRFunk, 10);
    // Set to 7.00 after show, so that picking the same type again has a version it can visibly
    // change.
    AGD.VTRVersion = 2;
    const std::vector<uint8_t> before = fixedRecords();
    main->ComboBoxTyp->setCurrentIndex(main->ComboBoxTyp->findText(LoadStr(11651)));
    // Setting the index from code stands for the choice in the list, and the handler is then
    // called directly.
    main->ComboBoxTypChange();
    EXPECT_EQ(AGD.VTRVersion, 1) << "the radio type is always picked at 6.00";
    // Puts back the one value that is allowed to change, so that the comparison covers all the
    // others.
    AGD.VTRVersion = 2;
    EXPECT_TRUE(fixedRecords() == before);
    EXPECT_EQ(main->WunschTyp, ATypVTRFunk);

    // A text that is no entry waits for nothing.
    main->ComboBoxTyp->setCurrentIndex(-1);
    main->ComboBoxTypChange();
    EXPECT_EQ(main->WunschTyp, -1);
    // Delivers the queued message at once. Had the invalid choice left a type change waiting, it
    // would take place here and show in the check after it.
    QCoreApplication::sendPostedEvents(main.get(), WM_USER_UPDATETREE);
    EXPECT_EQ(AGD.ATyp, ATypVTRFunk);
}

TEST_F(TypTest, ReleasesAboveTheLimitAreWithdrawn)
{
    // The rows cover numbers that stay, numbers that move to the lowest remaining release, and
    // numbers that have no release left to move to.
    const struct {
        const char* name;
        std::vector<int> released; // program numbers
        // Numbers 1 to 12 would be programs; 13 for start and hand, and 98 or 99 for notProg, are
        // special values outside the releases.
        int start, hand, notProg;
        int answer; // to the question for program 8's data
        int startAfter, handAfter, notAfter;
        QString info;
    } rows[] = {
        {"kept data, numbers in range kept", {1, 2, 8}, 2, 13, 99, Nein, 2, 13, 99, LoadStr(11774)},
        {"deleted data, numbers moved to the lowest release", {3, 8}, 8, 7, 8, Ja, 3, 3, 3,
         StringTools::substResourceString(11773, QStringLiteral("{1}"), QStringLiteral("   8")) + LoadStr(11774)
             + LoadStr(11775) + LoadStr(11776) + LoadStr(11777)},
        {"no release left", {8}, 8, 8, 8, Nein, 13, 13, 98,
         LoadStr(11774) + LoadStr(11775) + LoadStr(11776) + LoadStr(11777)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DefAlles();
        // All releases are cleared first, because the defaults may hold some and the lowest
        // release decides the expected numbers.
        std::fill(std::begin(AD.ProgDa), std::end(AD.ProgDa), uint8_t(0));
        // Program numbers start at 1 and the array at 0, so program 8 is ProgDa[7].
        for (int n : r.released)
            AD.ProgDa[n - 1] = 1;
        AD.StartProg = r.start;
        AD.HandProg = r.hand;
        AD.NotProg = r.notProg;
        PutString32(QStringLiteral("Nacht"), PROGBEZ[7]);
        // The text is built up from one change to the next; without clearing it, the report of the
        // previous row would still be in it.
        main->InfoString.clear();
        ScriptedMessageBoxes boxes;
        // Only program 8 has both a release beyond the limit and data of its own, so exactly one
        // question is expected in every row.
        boxes.expectText(StringTools::substResourceString(11772, QStringLiteral("{1}"), QStringLiteral("8")), r.answer);
        main->ClearZuvieleFreigaben(ATypKSL48, 9); // six programs below 7.0x
        EXPECT_EQ(AD.ProgDa[7], 0) << "the release goes whatever the answer";
        EXPECT_EQ(GetString32(PROGBEZ[7]).isEmpty(), r.answer == Ja);
        // In the second row programs 3 and 8 are released and the limit is six: 3 stays, and start
        // 8, hand 7 and notProg 8 all move to 3. With only program 8 released nothing remains, and
        // they become 13, 13 and 98.
        EXPECT_EQ(AD.StartProg, r.startAfter);
        EXPECT_EQ(AD.HandProg, r.handAfter);
        EXPECT_EQ(AD.NotProg, r.notAfter);
        // The report names only what happened: 11773 appears when the data was deleted, and 11775
        // to 11777 appear when the start, hand and notProg numbers were moved.
        EXPECT_EQ(main->InfoString, r.info);
    }
}

TEST_F(TypTest, VersionConflictsKeepTheVersion)
{
    const struct {
        const char* name;
        uint8_t from;
        // The target as the list shows it, since chooseVersion picks the entry by its text.
        QString to;
        std::function<void()> enter;
        QString text;
    } rows[] = {
        {"green flashing below 6.9x", 10, "6.8x", [] { AD.GruenBlinken[1] = 1; }, LoadStr(11926)},
        {"dark with amber flashing from 7.2x", 10, "7.2x",
         [] {
             // The dark green runs from 5 to 15 and the amber from 10 to 12, so here the amber
             // lies wholly within it.
             PD[0].umlaufzeit = 40;
             PD[0].gruenvon1[0] = 5;
             PD[0].gruenbis1[0] = 15;
             PD[0].Gr1Dunkel[0] = 1;
             PD[0].gelbdauerv1[0] = 10;
             PD[0].gelbdauerb1[0] = 12;
         },
         LoadStr(11927)},
        {"dark switch-on programs before 7.5x", 15, "7.4x",
         [] {
             EP_P[0].AusV[0] = 0;
             EP_P[0].AusB[0] = 5;
         },
         LoadStr(11934)},
        {"a cycle above 240 s below the test version", KSLVersionTest, "7.0x",
         [this] {
             // Set before show, so that the list can offer the test version the row starts from;
             // the lambda captures this for that purpose.
             main->bTestVersionGeladen = true;
             PD[0].umlaufzeit = 300;
         },
         LoadStr(11734) + LoadStr(11737) + LoadStr(11743)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DefAlles();
        // The data is entered before show and the copy is taken after it, so the comparison shows
        // only what the version change itself did.
        r.enter();
        show(ATypKSL48, r.from); // a refresh alone reports nothing that needs a click
        const std::vector<uint8_t> before = fixedRecords();
        ScriptedMessageBoxes boxes;
        boxes.expectText(r.text, Ok);
        chooseVersion(r.to);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(AGD.KSLVersion, r.from);
        // The list has already moved to the chosen entry when the conflict is found, so it has to
        // be set back as well as the data.
        EXPECT_EQ(main->ComboBoxVersion->currentText(), KSLVersionText(r.from));
        EXPECT_TRUE(fixedRecords() == before);
    }
}

// Going below 7.0x with program 7 released cuts the releases; the final question lists the
// cuts, and declining it gives everything back.
TEST_F(TypTest, AVersionChangeIsOneTransactionToo)
{
    for (int answer : {Nein, Ja}) {
        SCOPED_TRACE(answer == Ja ? "kept" : "declined");
        DefAlles();
        // Index 6 is program 7, the first one beyond the six programs allowed below 7.0x.
        AD.ProgDa[6] = 1;
        PutString32(QStringLiteral("Markt"), PROGBEZ[6]);
        show(ATypKSL48, 10);
        const std::vector<uint8_t> before = fixedRecords();
        // Marked after show and before the change, so that only the version change can remove the
        // mark.
        markTree();
        ScriptedMessageBoxes boxes;
        // Three boxes in this order: the question about the releases, the one about program 7's
        // data, and the summary with its list of changes. Only the last answer differs between the
        // two rounds.
        boxes.expect(11744, Ja);
        boxes.expectText(StringTools::substResourceString(11772, QStringLiteral("{1}"), QStringLiteral("7")), Ja);
        boxes.expectText(StringTools::substResourceString(
                             11745, QStringLiteral("{1}"),
                             StringTools::substResourceString(11773, QStringLiteral("{1}"), QStringLiteral("   7"))
                                 + LoadStr(11774)),
                         answer);
        chooseVersion(QStringLiteral("6.9x"));
        EXPECT_EQ(boxes.pending(), 0);
        if (answer == Nein) {
            EXPECT_TRUE(fixedRecords() == before);
            EXPECT_EQ(main->ComboBoxVersion->currentText(), QStringLiteral("7.0x"));
            continue;
        }
        // Version 9 is 6.9x, and the frame checksum start follows it as 9 + 1 = 10.
        EXPECT_EQ(AGD.KSLVersion, 9);
        EXPECT_EQ(AD.ProgDa[6], 0);
        EXPECT_EQ(PS_START, 10);
        EXPECT_TRUE(treeRebuilt()) << "the tree follows the version";
    }
}

TEST_F(TypTest, TheVTRVersionAsksBeforeItDropsAFunction)
{
    {
        SCOPED_TRACE("more than four radio groups");
        // Six groups are more than the four the radio type has at 6.00, but fit the eight it has
        // at 7.00.
        show(ATypVTRFunk, 10, 6);
        AGD.VTRVersion = 2;
        // Brings the window up to the version just written into the data, so that the choice below
        // starts from 7.00.
        main->SetData();
        ScriptedMessageBoxes boxes;
        // Declined: back at 7.00, with the notice that goes with it.
        boxes.expect(11919, Nein).expect(11920, Ok);
        chooseVTRVersion(1);
        EXPECT_EQ(AGD.VTRVersion, 2);
        EXPECT_EQ(main->ComboBoxVTRVersion->currentText(), QStringLiteral("7.00"));
        // The same choice again, this time accepted: the question comes once more, but the notice
        // 11920 does not.
        boxes.expect(11919, Ja);
        chooseVTRVersion(1);
        EXPECT_EQ(AGD.VTRVersion, 1);
        EXPECT_EQ(boxes.pending(), 0);
    }
    {
        SCOPED_TRACE("program change on demand below 6.00");
        DefAlles();
        // One entry for program change on demand is enough for the question when going from 6.00
        // to 5.04, which is index 0.
        PWVTR_DAT.PZEIT[1] = 30;
        AGD.VTRVersion = 1;
        show(ATypVTRKabel, 10);
        ScriptedMessageBoxes boxes;
        boxes.expect(11746, Nein);
        chooseVTRVersion(0);
        EXPECT_EQ(AGD.VTRVersion, 1);
        EXPECT_EQ(boxes.pending(), 0);
    }
}

// The intergreen calculation printed for a plan names the firmware of the planned type, as the
// main window shows it: a KSL 3900 has no firmware list of its own, so its page names none,
// even though the data set still holds the KSL family's version byte of 7.5x.
TEST_F(TypTest, TheIntergreenPrintoutNamesTheFirmwareOfThePlannedType)
{
    // The rows without a firmware use the same version byte as the KSL 48 at 7.5x, so a page that
    // took its line from the stored byte alone would fail them.
    const struct {
        const char* name;
        int typ;
        uint8_t version;
        const char* firmware; // the version line of the information block; none when empty
    } rows[] = {
        {"KSL 3900 plan", ATypKSL3900, 15, ""},
        {"KSL 48 at 7.5x", ATypKSL48, 15, "Version 7.5x"},
        {"KSL 24 at 7.2x", ATypKSL24, 12, "Version 7.2x"},
        {"VTR by cable at 6.00", ATypVTRKabel, 15, "Version 6.00"},
        {"planning only", ATypNurPlanung, 15, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Set in every row, though only the VTR plan is expected to print it.
        AGD.VTRVersion = 1;
        show(r.typ, r.version, 2);
        // Two groups in conflict with each other, entered in both directions, and the clearance
        // data below give the calculation something to print.
        GRV[0][0][1] = GRV[0][1][0] = 1;
        for (int g = 0; g < 2; ++g) {
            SigGrpStamm[g].Rv = 36;
            SigGrpStamm[g].Ev = 36;
        }
        Wegstrecken.UWeg[0][1] = 20;
        Wegstrecken.UWeg[1][0] = 30;

        TFormRechnen rechnen;
        // Prepares the pages before they are counted and printed. Exactly one is required, as only
        // page 0 is examined further down.
        rechnen.DruckVorbereiten();
        ASSERT_EQ(rechnen.GetSeiten(), 1);
        rechnen.SetKopieen(true, 1);
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(true);
        rechnen.Drucken(printer);
        const QStringList texts = printer.texts(0);
        // Makes sure that the calculation was really printed. Without this, an empty page would
        // meet the expectation of the rows that name no firmware.
        ASSERT_TRUE(texts.contains(QStringLiteral("Zwischenzeitberechnung nach RiLSA")));
        // Picks out every line that begins with "Version ", so a second or an unwanted version
        // line would show up in the comparison.
        const QStringList versionen = texts.filter(QRegularExpression(QStringLiteral("^Version ")));
        // An empty string begins with its end mark, which counts as false here, so those rows
        // expect no line at all.
        EXPECT_EQ(versionen, r.firmware[0] ? QStringList{QLatin1String(r.firmware)} : QStringList());
    }
}

TEST_F(TypTest, ScreenshotOfThePanel)
{
    show(ATypKSL24, 15);
    // The picture takes in the whole window, so the tree is built for the chosen type before the
    // window is shown.
    main->AssembleTreeView();
    main->show();
    EXPECT_EQ(main->ComboBoxTyp->currentText(), QStringLiteral("KSL 24"));
    EXPECT_EQ(main->ComboBoxVersion->currentText(), QStringLiteral("7.5x"));
    EXPECT_EQ(main->ComboBoxCOMSteu->currentText(), LoadStr(1007));
    EXPECT_EQ(main->ComboBoxCOMPrint->currentText(), LoadStr(1007));
    // An empty result means that no picture was saved, so this also checks that the file was
    // written.
    EXPECT_FALSE(kvtest::saveScreenshot(main.get(), QStringLiteral("TFormHaupt_Panel")).isEmpty());
}

} // namespace
