/*
 * Tests the form that assigns signal groups to the outputs of a KSL 12, where Zu12 holds one group
 * number per output and 0 stands for none. The controller type and the number of active groups are
 * set first, because they decide how many outputs count and which groups must appear. The form
 * copies the stored list into its fields when shown, and only an accepted OK writes it back. The
 * checks CheckZuord12(2) and Check1Zu1 work on the stored list, so they can be called without
 * showing the form.
 */
#include "EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "inputs/Zu12.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/OutputRecords.h"
#include "text/TextFields.h"
#include "widgets/UpDown.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

// Starts each test as a KSL 12 master with eight active groups; tests that need the slave change
// the type themselves.
class Zu12Test : public kvtest::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        AGD.ATyp = ATypKSL12Master;
        AD.phasenzahl = 8;
        InitWar = true;
    }
    void TearDown() override
    {
        // InitWar is global and would otherwise stay set for tests of other fixtures.
        InitWar = false;
        EditorTest::TearDown();
    }
    // The list position counts from 0, the outputs and the field names from 1: list[0] belongs to
    // output 1 and Memo1.
    static void setList(const std::array<int, 12>& list)
    {
        for (int i = 0; i < 12; ++i)
            Zu12[i] = list[size_t(i)];
    }
    QPlainTextEdit* memo(int i) { return form.findChild<QPlainTextEdit*>(QStringLiteral("Memo%1").arg(i)); }
    QPushButton* button(const char* name) { return form.findChild<QPushButton*>(QLatin1String(name)); }
    void type(int i, const QString& text)
    {
        kvtest::typeInto(memo(i), text);
        // Lets the form finish any work it has queued for the new text before the test reads
        // labels and buttons.
        QCoreApplication::processEvents();
    }

    TFormZu12 form;
};

} // namespace

// A list is valid when each required group stands exactly once on the outputs of the type.
// Required are the active groups, capped at 8 for the master and 12 with the slave, so ten groups
// on a master need just 1 to 8. The order does not matter for validity, but it does for the
// one-to-one check.
TEST_F(Zu12Test, StoredListIsCheckedPerActiveGroupAndForOneToOne)
{
    struct Fall {
        const char* name;
        int typ;
        int gruppen;
        // With four active groups, 9 may appear twice, since it is not required. In the master
        // case with 8 at the ninth position, group 8 counts as missing because the master has
        // eight outputs.
        std::array<int, 12> list;
        bool gueltig;
        bool einsZuEins;
    } faelle[] = {
        {"master, standard list", ATypKSL12Master, 8, {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}, true, true},
        {"master, ten groups need only eight", ATypKSL12Master, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}, true, true},
        {"master, two swapped", ATypKSL12Master, 8, {2, 1, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}, true, false},
        {"master, group 1 twice, 2 missing", ATypKSL12Master, 8, {1, 1, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}, false, false},
        {"master, inactive group repeated", ATypKSL12Master, 4, {1, 2, 3, 4, 9, 9, 0, 12, 0, 0, 0, 0}, true, true},
        {"master, group 8 only on the slave", ATypKSL12Master, 8, {1, 2, 3, 4, 5, 6, 7, 0, 8, 0, 0, 0}, false, false},
        {"master, no groups", ATypKSL12Master, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, true},
        {"slave, standard list", ATypKSL12MasterSlave, 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true, true},
        {"slave, groups moved to the slave", ATypKSL12MasterSlave, 12, {1, 2, 3, 4, 5, 6, 7, 12, 9, 10, 11, 8}, true,
         false},
        {"slave, slave outputs empty", ATypKSL12MasterSlave, 12, {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}, false, false},
        {"slave, twelve of fourteen groups", ATypKSL12MasterSlave, 14, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, true,
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        AGD.ATyp = f.typ;
        AD.phasenzahl = f.gruppen;
        setList(f.list);
        // The argument selects the source to check, and 2 is the stored list.
        EXPECT_EQ(form.CheckZuord12(2), f.gueltig);
        EXPECT_EQ(form.Check1Zu1(), f.einsZuEins);
        // Any other source sees no group at any output.
        EXPECT_EQ(form.CheckZuord12(3), f.gruppen == 0);
        EXPECT_EQ(form.gLimit(), f.typ == ATypKSL12MasterSlave ? 12 : 8);
    }
}

TEST_F(Zu12Test, OkRefusesDuplicatesFirstThenMissingOutputsAndStoresAValidList)
{
    PutString10(QStringLiteral("K2"), SigGrpStamm[1].Bezeichnung);
    kvtest::showActive(form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Gruppenzuordnungsliste KSL12 (aktive Gruppen: 8)"));
    EXPECT_FALSE(memo(9)->isEnabled()) << "slave outputs are off without the slave";
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LabelGrpBez2"))->text(), GetGrpBezKlammer(1));
    kvtest::saveScreenshot(&form, QStringLiteral("TFormZu12"));

    ScriptedMessageBoxes boxes;
    // Group 1 on two outputs and group 2 on none: the duplicate is reported.
    type(2, QStringLiteral("1"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LabelGrpBez2"))->text(), QString());
    boxes.expect(8801, Ok);
    button("ButtonOK")->click();
    // Group 2 on no output at all.
    type(2, QStringLiteral("0"));
    boxes.expect(8802, Ok);
    button("ButtonOK")->click();
    EXPECT_EQ(Zu12[1], 2) << "nothing is stored after a message";
    EXPECT_TRUE(form.isVisible());
    // Guards the two indexed reads that follow.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(QString(boxes.shown()[0].text).remove(u'\r'),
              QStringLiteral("Innerhalb der aktiven Gruppen darf immer\nnur 1 Ausgang einer Gruppe zugeordnet sein !"));
    EXPECT_EQ(QString(boxes.shown()[1].text).remove(u'\r'),
              QStringLiteral("Die Zuordnung der Ausgänge bei KSL 12\nstimmt nicht und muß überprüft werden !"));

    // Swapping groups 1 and 2 is valid and stored.
    type(1, QStringLiteral("2"));
    type(2, QStringLiteral("1"));
    button("ButtonOK")->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Zu12[0], 2);
    EXPECT_EQ(Zu12[1], 1);
    // Each group still has its output, so the list is valid, but it is no longer in the standard
    // order.
    EXPECT_FALSE(form.Check1Zu1());
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(Zu12Test, BadEntryLocksTheButtonsAndLoeschenOnlyChangesTheFields)
{
    // The swapped list is valid, so Abbrechen is locked later because of the bad entry and not
    // because of the stored data.
    setList({2, 1, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0});
    kvtest::showActive(form);
    ScriptedMessageBoxes boxes;
    // 13 is just above the permitted range of 0 to 12. The lock takes effect while typing, before
    // the field is left.
    kvtest::typeInto(memo(3), QStringLiteral("13"));
    EXPECT_FALSE(button("ButtonOK")->isEnabled());
    EXPECT_FALSE(button("ButtonAbbruch")->isEnabled());
    EXPECT_FALSE(button("ButtonClear")->isEnabled());
    // Leaving the field names the range and brings the focus back.
    boxes.expectText(QStringLiteral("Eingabe muß 0 bis 12 sein"), Ok);
    memo(4)->setFocus();
    // The reaction to the lost focus may wait in the event queue, so the queue is emptied before
    // the message is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.pending(), 0);
    kvtest::showActive(form); // the box gave the window back
    EXPECT_TRUE(memo(3)->hasFocus());
    form.close();
    EXPECT_TRUE(form.isVisible()) << "no close while an entry is bad";

    type(3, QStringLiteral("3"));
    EXPECT_TRUE(button("ButtonClear")->isEnabled());
    boxes.expect(8803, Ja);
    // After the confirmation the fields hold 1 to 12 in order, including the four slave fields
    // that are off for this type. Zu12 stays untouched until OK.
    button("ButtonClear")->click();
    EXPECT_EQ(memo(1)->toPlainText(), QStringLiteral("1"));
    EXPECT_EQ(memo(12)->toPlainText(), QStringLiteral("12"));
    button("ButtonAbbruch")->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Zu12[0], 2) << "Abbrechen keeps the stored list";
    EXPECT_EQ(boxes.pending(), 0);
}

TEST_F(Zu12Test, AnInvalidStoredListCanBeLeftOnlyThroughAValidOk)
{
    // Group 1 stands twice and group 2 is missing, so the form opens with Abbrechen already
    // locked.
    setList({1, 1, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0});
    kvtest::showActive(form);
    EXPECT_FALSE(button("ButtonAbbruch")->isEnabled());
    form.close();
    EXPECT_TRUE(form.isVisible()) << "the close box does nothing";
    // Correcting output 2 from 1 to 2 restores the order 1 to 8, which OK accepts and stores.
    type(2, QStringLiteral("2"));
    button("ButtonOK")->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.Check1Zu1());
}

TEST_F(Zu12Test, SpinButtonWrapsAndTheNameFollows)
{
    PutString10(QStringLiteral("Z12"), SigGrpStamm[11].Bezeichnung);
    setList({1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0});
    kvtest::showActive(form);
    auto* upDown = form.findChild<TUpDown*>(QStringLiteral("UpDown9"));
    ASSERT_NE(upDown, nullptr);
    AGD.ATyp = ATypKSL12MasterSlave;
    // Field 9 belongs to the slave and was off when the form was first shown. Hiding and showing
    // it again makes the form apply the new type.
    form.hide();
    kvtest::showActive(form);
    // Down from 0 goes to 12, and up from 12 returns to 0, where the name label is empty.
    upDown->click(false);
    EXPECT_EQ(memo(9)->toPlainText(), QStringLiteral("12"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LabelGrpBez9"))->text(), GetGrpBezKlammer(11));
    upDown->click(true);
    EXPECT_EQ(memo(9)->toPlainText(), QStringLiteral("0"));
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("LabelGrpBez9"))->text(), QString());
}

TEST_F(Zu12Test, PrintoutHasTheSlaveBlockOnlyWithTheSlave)
{
    PutString10(QStringLiteral("K1"), SigGrpStamm[0].Bezeichnung);
    // Outputs 9 and 10 are empty while 11 and 12 hold groups, although only eight groups are
    // active; the printout follows the stored list, not the active groups.
    setList({1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 11, 12});
    struct Fall {
        int typ;
        bool slave;
    } faelle[] = {{ATypKSL12Master, false}, {ATypKSL12MasterSlave, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.typ);
        AGD.ATyp = f.typ;
        // A copy count of 0 still prints one page.
        form.SetKopieen(0);
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
        form.Drucken(printer);
        ASSERT_EQ(printer.pages().size(), 1u);
        const QStringList texts = printer.texts(0);
        EXPECT_TRUE(texts.contains(QStringLiteral("Signalgruppen Zuordnungsliste KSL 12")));
        // The name follows the number after two blanks, padded to 12 characters.
        const kvtest::DrawOp* first = printer.findText(0, QStringLiteral("Steckplatz 1 / Ausgang 1 = Gruppe 01  (K1)       "));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->font.name, QStringLiteral("Courier New"));
        EXPECT_EQ(first->font.size, 10);
        // Each slot has two outputs, so output 8 is slot 4, output 2. A group without a name is
        // padded with blanks to the same width.
        EXPECT_TRUE(texts.contains(QStringLiteral("Steckplatz 4 / Ausgang 2 = Gruppe 08             ")));
        EXPECT_EQ(texts.contains(QStringLiteral("Ausgänge Slave")), f.slave);
        // Slot numbers start again at the slave: output 12 is the fourth slave output and so slot
        // 2, output 2.
        EXPECT_EQ(texts.contains(QStringLiteral("Steckplatz 2 / Ausgang 2 = Gruppe 12             ")), f.slave);
        const kvtest::DrawOp* master = printer.findText(0, QStringLiteral("Ausgänge Master"));
        ASSERT_NE(master, nullptr);
        EXPECT_TRUE(master->font.bold);
    }
}
