/*
 * Works the signal head editor through its own fields, buttons, menus and keys, and compares the
 * window with the working copy behind it. Showing the form loads the stored groups into that copy
 * and fills up with defaults; edits go from the panels into the heads of the active group; OK, or
 * Ja at closing, writes the groups back, while Abbrechen drops them. Boxes and dialogs hold up the
 * call that opens them, so a test queues their answers first. The number of active groups, the
 * group names and the head changed last are shared outside the form, so they are set before the
 * step that depends on them.
 */
#include "EquipmentFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "groups/ESignalgeberausstattungAuswahl.h"
#include "groups/ESignalgeberausstattungSymbole.h"
#include "groups/SignalgeberausstattungDataSignalgeber.h"
#include "text/TextFields.h"
#include "widgets/ContextMenuKey.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;
using Head = SignalgeberausstattungDataGruppeSignalgeber;
using Group = SignalgeberausstattungDataGruppe;
using Auswahl = TFormESignalgeberausstattungAuswahl;

namespace {

// SetUp() builds the form but does not show it. Since the working copy is loaded at showing, a
// test can still change the database or the number of active groups before open().
class EquipmentEditor : public kvtest::EquipmentTest {
protected:
    void SetUp() override
    {
        EquipmentTest::SetUp();
        make();
    }
    void open() { form->show(); }
    template <typename T>
    T* child(const char* name) const
    {
        // Yields null for a name that does not exist. The tests use the pointer at once, so
        // renaming a control in the form means renaming it here too.
        return form->findChild<T*>(QLatin1String(name));
    }
    QLineEdit* anzahl() const { return child<QLineEdit>("EditAnzahlSignalgeber"); }
    QComboBox* begriffig() const { return child<QComboBox>("ComboBoxBegriffig"); }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    // Refers to the group that is active at the moment of the call; after ClickGruppe() it has to
    // be called again to get the new one.
    Group& aktiv() { return *data().aktiveGruppe(); }
    // The field has the same object name in every panel, so the search starts at the box of the
    // wanted head and not at the form.
    QLineEdit* nameEdit(int head) const { return data().panel(head)->box()->findChild<QLineEdit*>(QStringLiteral("EditBezeichnung")); }
    QLabel* maskLabel(int head, int chamber, const char* name) const { return data().panel(head)->maskLabel(chamber, name); }
    SignalgeberausstattungData& data() const { return *form->controller(); }
    // Names every head of every group, as the editor requires before it stores.
    void nameAll()
    {
        // ClickGruppe() counts from 1, and the names follow it: the second head of group 3 becomes
        // "G3S2". The names go straight into the heads, not through the fields.
        for (int g = 1; g <= SignalgeberausstattungData::MaxAktiveGruppen(); ++g) {
            data().ClickGruppe(g);
            for (size_t n = 0; n < aktiv().Signalgeber.size(); ++n)
                aktiv().Signalgeber[n].setBezeichnung(QStringLiteral("G%1S%2").arg(g).arg(n + 1));
        }
        // Leaves group 1 active, which the tests expect after the call.
        data().ClickGruppe(1);
    }
    // Stored groups get one head while a default group has two, so the head count alone tells
    // later whether a group came from the database.
    void storeGroups(int count)
    {
        SignalgeberausstattungDataGruppeVector v;
        for (int i = 0; i < count; ++i) {
            v.emplace_back(i);
            v.back().setAnzahlSignalgeber(1);
            v.back().Signalgeber[0].setBezeichnung(QStringLiteral("gespeichert %1").arg(i + 1));
        }
        db().SaveData(&v);
    }
};

} // namespace

TEST_F(EquipmentEditor, TheWorkingCopyHoldsExactlyOneGroupPerActiveGroup)
{
    // Covers more groups stored than active, none stored, fewer stored than active, and 40 active,
    // which is cut to the 32 the editor can hold.
    const struct {
        int stored;
        int aktiv;
    } rows[] = {{8, 5}, {0, 5}, {2, 5}, {3, 32}, {0, 40}};
    for (const auto& r : rows) {
        // Each row starts from an empty database; otherwise the groups stored for the row before
        // would still be there.
        db().clear();
        storeGroups(r.stored);
        AD.phasenzahl = r.aktiv;
        // Loads a new working copy for this row. The hide() at the end of the loop is what makes
        // the next open() a fresh showing.
        open();
        const int n = std::min(r.aktiv, 32);
        ASSERT_EQ(int(data().gruppen().size()), n) << r.stored << " stored, " << r.aktiv << " active";
        for (int i = 0; i < 32; ++i)
            EXPECT_EQ(data().gruppenButtons()[size_t(i)]->isEnabled(), i < n) << "button " << i + 1;
        for (int i = 0; i < n; ++i) {
            // With 2 stored and 5 active, groups 1 and 2 have one head and groups 3 to 5 are
            // defaults with two.
            const bool wasStored = i < r.stored;
            EXPECT_EQ(data().gruppen()[size_t(i)].m_AnzahlSignalgeber, wasStored ? 1 : 2) << "group " << i + 1;
        }
        EXPECT_TRUE(data().gruppenButtons()[0]->isChecked());
        form->hide();
    }

    db().clear();
    storeGroups(8);
    AD.phasenzahl = 5;
    open();
    // OK refuses to store while a head has no name, so all heads are named first.
    nameAll();
    button("BtnOk")->click();
    EXPECT_FALSE(form->isVisible());
    SignalgeberausstattungDataGruppeVector back;
    db().LoadData(&back);
    // Eight groups were stored and five are active: saving replaces the stored set, so groups 6 to
    // 8 are gone afterwards.
    EXPECT_EQ(back.size(), 5u) << "saving stores the active groups only";
}

// An invalid head count keeps the heads and the window open, but never without a word and
// never without a way out: the close box says what the count takes, "Abbrechen" drops it.
TEST_F(EquipmentEditor, AnInvalidHeadCountKeepsTheHeadsSaysWhyAndCanBeCancelled)
{
    open();
    const QString bereich = QStringLiteral("Eingabe muß 1 bis 4 sein");
    // One above the range, one below it, no entry at all and something that is not a number.
    for (const char* text : {"5", "0", "", "x"}) {
        anzahl()->setText(QString::fromLatin1(text));
        // The invalid text sets the flag but does not reach the group, which goes on with its two
        // heads.
        EXPECT_TRUE(data().AnzahlSignalgeberUngueltig) << text;
        EXPECT_EQ(aktiv().Signalgeber.size(), 2u);
        // Copying, deleting and storing are blocked while the count is invalid; Abbrechen has to
        // stay enabled as the way out.
        for (const char* name : {"BtnKopier", "BitBtnLoeschen", "BtnOk"})
            EXPECT_FALSE(button(name)->isEnabled()) << name;
        EXPECT_TRUE(button("BtnAbbruch")->isEnabled()) << text;
        EXPECT_EQ(anzahl()->toolTip(), bereich) << text;
        EXPECT_EQ(anzahl()->palette().color(QPalette::Text), QColor(Qt::red)) << text;
        {
            ScriptedMessageBoxes boxes;
            // The box at closing uses the same text as the tool tip of the field.
            boxes.expectText(bereich, Ok);
            form->close();
            EXPECT_EQ(boxes.pending(), 0) << text;
        }
        EXPECT_TRUE(form->isVisible()) << "the close box says why and keeps the window";
    }
    button("BtnAbbruch")->click();
    EXPECT_FALSE(form->isVisible()) << "Abbrechen drops the invalid count";
    open();
    // The showing after a cancel loads the group again, so the field has its old count and neither
    // flag nor tool tip is left over.
    EXPECT_EQ(anzahl()->text(), QStringLiteral("2")) << "reopened with the count it had";
    EXPECT_FALSE(data().AnzahlSignalgeberUngueltig);
    EXPECT_TRUE(anzahl()->toolTip().isEmpty());
    anzahl()->setText(QStringLiteral("3"));
    EXPECT_FALSE(data().AnzahlSignalgeberUngueltig);
    EXPECT_EQ(aktiv().Signalgeber.size(), 3u);
    EXPECT_TRUE(button("BtnOk")->isEnabled());
    // Three heads enable the columns with index 0 to 2; the fourth column stays there but
    // disabled.
    EXPECT_TRUE(data().panel(2)->box()->isEnabled());
    EXPECT_FALSE(data().panel(3)->box()->isEnabled());
}

TEST_F(EquipmentEditor, FewerHeadsAskOnlyWhenAHeadThatGoesWasChanged)
{
    open();
    anzahl()->setText(QStringLiteral("3"));
    // Takes back the flags set up to here, so that the heads count as unchanged when the third one
    // goes.
    aktiv().setModified(false); // as loaded from a file
    anzahl()->setText(QStringLiteral("2"));
    EXPECT_EQ(aktiv().Signalgeber.size(), 2u) << "an untouched head goes without a question";

    anzahl()->setText(QStringLiteral("3"));
    // Typing a name into the field must mark this head as changed, which the next line makes sure
    // of before the question is tested.
    nameEdit(2)->setText(QStringLiteral("Neu"));
    ASSERT_TRUE(aktiv().Signalgeber[2].m_modified);
    {
        ScriptedMessageBoxes boxes;
        // With Nein the head stays, and the field has to go back from "2" to "3" so that it agrees
        // with the group again.
        boxes.expect(13102, Nein);
        anzahl()->setText(QStringLiteral("2"));
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(anzahl()->text(), QStringLiteral("3"));
    EXPECT_EQ(aktiv().Signalgeber.size(), 3u);
    {
        ScriptedMessageBoxes boxes;
        // Going from three heads to one removes two of them, yet one answer is enough: the
        // question is not repeated per head.
        boxes.expect(13102, Ja);
        anzahl()->setText(QStringLiteral("1"));
    }
    EXPECT_EQ(aktiv().Signalgeber.size(), 1u);
    EXPECT_FALSE(data().panel(1)->box()->isEnabled());
}

TEST_F(EquipmentEditor, FewerChambersAskAndEraseTheChambersAbove)
{
    open();
    Head& h = aktiv().Signalgeber[0];
    // Index 2 is the third chamber, which lies above the new count of two. Its white must be gone
    // after the reduction.
    h.setMaskeFarbe(2, Head::clWeiss);
    // Gives the second head a chamber count of its own, one more than the group's, to see it go
    // back to 0 when the group's count falls.
    aktiv().Signalgeber[1].setAnzahlMaskenAnpassung(1);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(13102, Nein);
        // Index 1 means two chambers. Setting the index from code does not emit activated(), the
        // signal of a choice by the user, so the handler is called directly.
        begriffig()->setCurrentIndex(1);
        data().ComboBoxBegriffigChange();
    }
    // After Nein the box has to return to index 2, or it would show two chambers for a group that
    // still has three.
    EXPECT_EQ(begriffig()->currentIndex(), 2) << "No keeps three chambers";
    EXPECT_EQ(aktiv().m_AnzahlBegriffig, 3);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(13102, Ja);
        begriffig()->setCurrentIndex(1);
        data().ComboBoxBegriffigChange();
    }
    EXPECT_EQ(aktiv().m_AnzahlBegriffig, 2);
    for (const Head& head : aktiv().Signalgeber) {
        EXPECT_EQ(head.m_AnzahlMaskenAnpassung, 0);
        EXPECT_EQ(head.getAnzahlMaskenGesamt(), 2);
        // The vectors hold four chambers whatever the visible count is. The two above it are reset
        // to red and 200, so nothing old comes back when the count rises again.
        for (int k = 2; k < 4; ++k) {
            EXPECT_EQ(head.MaskeFarbeVec[size_t(k)], Head::clRot) << "chamber " << k + 1 << " is a default chamber";
            EXPECT_EQ(head.MaskeDurchmesserVec[size_t(k)], 200.0f);
        }
    }
    // The label's parent is the part of the panel that is shown or hidden as one chamber, so it is
    // asked instead of the label.
    EXPECT_TRUE(maskLabel(0, 1, "LabelMaskeFarbe")->parentWidget()->isVisibleTo(form.get()));
    EXPECT_FALSE(maskLabel(0, 2, "LabelMaskeFarbe")->parentWidget()->isVisibleTo(form.get()));
    begriffig()->setCurrentIndex(3);
    data().ComboBoxBegriffigChange(); // more chambers never ask
    EXPECT_EQ(aktiv().Signalgeber[0].getAnzahlMaskenGesamt(), 4);
}

TEST_F(EquipmentEditor, AMissingHeadNameBlocksTheGroupSwitch)
{
    // The form is shown as the active window because the test checks the focus, and
    // QApplication::focusWidget() is null without an active window.
    kvtest::showActive(*form);
    aktiv().Signalgeber[0].setBezeichnung(QStringLiteral("A"));
    {
        ScriptedMessageBoxes boxes;
        // Head 1 has been named, so the message must point to head 2, counted from 1.
        boxes.expectText(QStringLiteral("Bezeichnung bei Signalgeber 2 fehlt!"), Ok);
        data().gruppenButtons()[3]->click();
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("Bezeichnung bei Signalgeber 2 fehlt!"));
    }
    EXPECT_EQ(data().aktiveGruppeIdx(), 0);
    // The click would check button 4; the refused switch has to give the check mark back to button
    // 1, since group 1 is still shown.
    EXPECT_TRUE(data().gruppenButtons()[0]->isChecked());
    EXPECT_FALSE(data().gruppenButtons()[3]->isChecked());
    // The focus goes to the field that is missing its name.
    EXPECT_EQ(QApplication::focusWidget(), nameEdit(1));

    nameEdit(1)->setText(QStringLiteral("B"));
    data().gruppenButtons()[3]->click();
    EXPECT_EQ(data().aktiveGruppeIdx(), 3);
    // The active group's button is bold, and the former one has to lose its bold font.
    EXPECT_TRUE(data().gruppenButtons()[3]->font().bold());
    EXPECT_FALSE(data().gruppenButtons()[0]->font().bold());
}

TEST_F(EquipmentEditor, ClosingAsksSavesOnlyWithNamesAndCancelDiscards)
{
    open();
    nameEdit(0)->setText(QStringLiteral("A"));
    {
        ScriptedMessageBoxes boxes;
        // A single edit is enough for the question at closing. No name check follows after Nein,
        // although other heads are still unnamed.
        boxes.expect(6904, Nein);
        form->close();
    }
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(db().SignalgeberausstattungDatenVorhanden()) << "Nein closes without saving";

    open();
    // The working copy is loaded again at each showing, so an edit that was not stored does not
    // survive the reopening.
    EXPECT_TRUE(aktiv().Signalgeber[0].m_Bezeichnung.isEmpty()) << "the edit of the last showing is gone";
    {
        // Has no answer queued: closing straight after loading must not count as a change.
        ScriptedMessageBoxes boxes;
        form->close();
        EXPECT_TRUE(boxes.shown().empty()) << "nothing changed, nothing asked";
    }
    open();
    nameEdit(0)->setText(QStringLiteral("A"));
    {
        ScriptedMessageBoxes boxes;
        // Two boxes follow each other: Ja to saving, then the complaint about a missing name. The
        // second one stops both the saving and the closing.
        boxes.expect(6904, Ja).expectContaining(QStringLiteral("Bezeichnung bei Signalgeber"), Ok);
        form->close();
    }
    EXPECT_TRUE(form->isVisible()) << "a head without a name keeps the window open";
    EXPECT_FALSE(db().SignalgeberausstattungDatenVorhanden());

    // Writes to the heads directly, and the closing must still notice the change and ask.
    nameAll();
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(6904, Ja);
        form->close();
    }
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(db().SignalgeberausstattungDatenVorhanden());
    // Storing also marks the database as changed.
    EXPECT_TRUE(db().getChanged());

    open();
    nameEdit(0)->setText(QStringLiteral("verworfen"));
    button("BtnAbbruch")->click(); // no question
    EXPECT_FALSE(form->isVisible());
    open();
    // Shows the name that nameAll() gave and Ja stored, not the one typed before Abbrechen.
    EXPECT_EQ(aktiv().Signalgeber[0].m_Bezeichnung, QStringLiteral("G1S1"));
}

TEST_F(EquipmentEditor, CopyingAGroupKeepsTheTargetsNames)
{
    open();
    // Group 1 gets three heads A, B and C, group 2 keeps two heads X and Y. The copy therefore has
    // to add a head to the target.
    anzahl()->setText(QStringLiteral("3"));
    for (int n = 0; n < 3; ++n)
        aktiv().Signalgeber[size_t(n)].setBezeichnung(QString(QChar(u'A' + n)));
    // A mark on the third head by which the copied chambers can be recognised in the target.
    aktiv().Signalgeber[2].setMaskeFarbe(0, Head::clWeiss);
    data().ClickGruppe(2);
    aktiv().Signalgeber[0].setBezeichnung(QStringLiteral("X"));
    aktiv().Signalgeber[1].setBezeichnung(QStringLiteral("Y"));
    data().ClickGruppe(1);

    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormESignalgeberausstattungAuswahl"), [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("Btn2"))->click();
        auto* list = d.findChild<QListWidget*>(QStringLiteral("ListBoxZiele"));
        // Five active groups without the source leave four targets, so the first row is group 2.
        ASSERT_EQ(list->count(), 4);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Gruppe 2"));
        list->item(0)->setSelected(true);
        d.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    });
    button("BtnKopier")->click();
    const Group& ziel = data().gruppen()[1];
    ASSERT_EQ(ziel.Signalgeber.size(), 3u);
    EXPECT_EQ(ziel.Signalgeber[0].m_Bezeichnung, QStringLiteral("X"));
    EXPECT_EQ(ziel.Signalgeber[1].m_Bezeichnung, QStringLiteral("Y"));
    // The target had no third head and so no name to keep: the new head comes without a name and
    // does not take over "C".
    EXPECT_EQ(ziel.Signalgeber[2].m_Bezeichnung, QString());
    EXPECT_EQ(ziel.Signalgeber[2].MaskeFarbeVec[0], Head::clWeiss);
    // The id of the added head has to match its place in the target group.
    EXPECT_EQ(ziel.Signalgeber[2].id, 2);
}

TEST_F(EquipmentEditor, CopyingAHeadStartsFromTheHeadChangedLastWhileItExists)
{
    open();
    anzahl()->setText(QStringLiteral("4"));
    // The chooser proposes the head changed last as the source. If there was no change, or that
    // head no longer exists, it falls back to head 1.
    const struct {
        const char* name;
        int changed;       // head changed before the copy, -1 none
        int heads;         // head count at the copy
        const char* label; // the chooser's caption
    } rows[] = {
        {"no change since the group was shown", -1, 4, "Signalgeber 1 nach:"},
        {"head 3 changed", 2, 4, "Signalgeber 3 nach:"},
        {"head 4 changed, then removed", 3, 2, "Signalgeber 1 nach:"},
    };
    for (const auto& r : rows) {
        data().ClickGruppe(1);
        anzahl()->setText(QStringLiteral("4"));
        // Shows the group anew after the count was raised, so that the row starts without a head
        // changed last.
        data().ClickGruppe(1);
        if (r.changed >= 0)
            aktiv().Signalgeber[size_t(r.changed)].setMaskeFarbe(0, Head::clGruen);
        ScriptedMessageBoxes boxes;
        // True for the last row alone: index 3 was changed and two heads remain, so a changed head
        // goes and the editor asks. In the row before, four heads remain and nothing is removed.
        if (r.heads < 4 && r.changed >= r.heads)
            boxes.expect(13102, Ja);
        anzahl()->setText(QString::number(r.heads));
        QString label;
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormESignalgeberausstattungAuswahl"), [&label](QDialog& d) {
            // Only the caption is read and the dialog is cancelled, so that no row alters the
            // heads for the next one.
            label = d.findChild<QLabel*>(QStringLiteral("LabelCaption"))->text();
            d.findChild<QPushButton*>(QStringLiteral("BtnAbbruch"))->click();
        });
        button("BtnKopier")->click();
        EXPECT_EQ(label, QLatin1String(r.label)) << r.name;
    }

    // The copy itself: head 1's chambers onto heads 2 and 3, names stay.
    anzahl()->setText(QStringLiteral("3"));
    aktiv().Signalgeber[0].setMaskeFarbe(1, Head::clWeiss);
    aktiv().Signalgeber[2].setBezeichnung(QStringLiteral("drei"));
    // One value shared by all heads, counted from 0. It is set by hand so that head 1 is the
    // source, whatever the setters above have left in it.
    Head::LetzterGeaenderterSignalgeber = 0;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormESignalgeberausstattungAuswahl"), [](QDialog& d) {
        auto* list = d.findChild<QListWidget*>(QStringLiteral("ListBoxZiele"));
        // With head 1 as the source the list holds heads 2 and 3.
        list->selectAll();
        d.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    });
    button("BtnKopier")->click();
    EXPECT_EQ(aktiv().Signalgeber[1].MaskeFarbeVec[1], Head::clWeiss);
    EXPECT_EQ(aktiv().Signalgeber[2].MaskeFarbeVec[1], Head::clWeiss);
    EXPECT_EQ(aktiv().Signalgeber[2].m_Bezeichnung, QStringLiteral("drei"));

    // The source is the user's choice: the chooser starts on the head changed last, and
    // another head chosen there is copied instead, onto the heads listed for it.
    aktiv().Signalgeber[2].setMaskeFarbe(2, Head::clGelb);
    // Set again after the colour change on head 3, so that the chooser starts on head 1 and
    // picking head 3 is a real change.
    Head::LetzterGeaenderterSignalgeber = 0;
    dialogs.expect(QStringLiteral("FormESignalgeberausstattungAuswahl"), [](QDialog& d) {
        auto* quelle = d.findChild<QComboBox*>(QStringLiteral("ComboQuelle"));
        ASSERT_NE(quelle, nullptr);
        EXPECT_TRUE(quelle->isVisible());
        ASSERT_EQ(quelle->count(), 3);
        EXPECT_EQ(quelle->currentText(), QStringLiteral("Signalgeber 1"));
        quelle->setCurrentIndex(2);
        // A new index set from code does not emit activated(), so the signal is sent by hand to
        // have the caption and the list follow the new source.
        emit quelle->activated(2);
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LabelCaption"))->text(), QStringLiteral("Signalgeber 3 nach:"));
        auto* list = d.findChild<QListWidget*>(QStringLiteral("ListBoxZiele"));
        // Three heads without the new source leave heads 1 and 2, and selecting the first row
        // alone must leave head 2 as it is.
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Signalgeber 1"));
        list->item(0)->setSelected(true);
        kvtest::saveScreenshot(&d, QStringLiteral("SignalgeberKopierenQuelle"));
        d.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    });
    button("BtnKopier")->click();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(aktiv().Signalgeber[0].MaskeFarbeVec[2], Head::clGelb) << "head 3 was copied onto head 1";
    EXPECT_NE(aktiv().Signalgeber[1].MaskeFarbeVec[2], Head::clGelb) << "head 2 was not chosen";
    dialogs.expect(QStringLiteral("FormESignalgeberausstattungAuswahl"), [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("Btn2"))->click();
        // The choice of a source head makes no sense for groups, so the box disappears as soon as
        // Btn2 is clicked.
        EXPECT_FALSE(d.findChild<QComboBox*>(QStringLiteral("ComboQuelle"))->isVisible()) << "a group copy takes the shown group";
        d.findChild<QPushButton*>(QStringLiteral("BtnAbbruch"))->click();
    });
    button("BtnKopier")->click();
}

TEST_F(EquipmentEditor, DeletingResetsHeadsOrGroupsToTheirDefaults)
{
    open();
    anzahl()->setText(QStringLiteral("3"));
    // Heads 2 and 3 both become white, but only head 3 is selected for deletion; head 2 shows that
    // the others are left alone.
    aktiv().Signalgeber[2].setMaskeFarbe(0, Head::clWeiss);
    aktiv().Signalgeber[1].setMaskeFarbe(0, Head::clWeiss);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormESignalgeberausstattungAuswahl"), [](QDialog& d) {
        auto* list = d.findChild<QListWidget*>(QStringLiteral("ListBoxZiele"));
        ASSERT_EQ(list->count(), 2) << "the first head is never offered";
        // The list begins with head 2, so row 1 is head 3, which has index 2 in the group.
        list->item(1)->setSelected(true); // head 3
        d.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    });
    button("BitBtnLoeschen")->click();
    // Deleting puts a head back to its defaults, here red; it does not remove it, so index 2 can
    // still be read.
    EXPECT_EQ(aktiv().Signalgeber[2].MaskeFarbeVec[0], Head::clRot);
    EXPECT_EQ(aktiv().Signalgeber[1].MaskeFarbeVec[0], Head::clWeiss);

    dialogs.expect(QStringLiteral("FormESignalgeberausstattungAuswahl"), [](QDialog& d) {
        d.findChild<QPushButton*>(QStringLiteral("Btn3"))->click();
        auto* list = d.findChild<QListWidget*>(QStringLiteral("ListBoxZiele"));
        ASSERT_EQ(list->count(), 1);
        // Btn3 offers one row for all active groups together, and it has to be selected before OK
        // is enabled.
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Gruppe 1 bis 5"));
        list->item(0)->setSelected(true);
        d.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    });
    button("BitBtnLoeschen")->click();
    // The three heads of group 1 are back to the default of two, and the field follows.
    EXPECT_EQ(aktiv().Signalgeber.size(), 2u) << "every group is back to its defaults";
    EXPECT_EQ(anzahl()->text(), QStringLiteral("2"));
}

TEST_F(EquipmentEditor, PopupEntriesSetTheChamberAndTheVisibleChambersFollowTheRule)
{
    open();
    // The rows build on each other. A pseudo colour sets its own symbol and empties diameter and
    // lamp. The next real colour brings back what the chamber had before, first 200 and LED, later
    // 300 and Lampe, but leaves the symbol as it is.
    const struct {
        const char* entry;
        TColor farbe;
        const char* symbol;
        float durchmesser;
        TLeuchtmittel lm;
        const char* farbText;
    } rows[] = {
        {"MFarbeHilfssignal", Head::clHilfssignal, "0075", 0, lmNone, "Hilfssignal"},
        {"MFarbeRot", Head::clRot, "0075", 200, lmLED, "Rot"},
        {"MDurchmesser300", Head::clRot, "0075", 300, lmLED, "Rot"},
        {"MLeuchtmittelLampe", Head::clRot, "0075", 300, lmLampe, "Rot"},
        {"MFarbeTonVibration", Head::clTonVibration, "0154", 0, lmNone, "Ton / Vibration"},
        {"MFarbeGruen", Head::clGruen, "0154", 300, lmLampe, "Grün"},
        {"MDurchmesser100", Head::clGruen, "0154", 100, lmLampe, "Grün"},
    };
    QLabel* label = maskLabel(1, 2, "LabelMaskeFarbe");
    // The Tag holds the place of the label as head times 100 plus chamber, both from 0: head 1 and
    // chamber 2 give 102.
    EXPECT_EQ(label->property("Tag").toInt(), 102);
    for (const auto& r : rows) {
        // ContextClick() is given just the name of the entry, so ContextPopup() has to come first
        // to say which label the menu belongs to.
        form->ContextPopup(label);
        form->ContextClick(QLatin1String(r.entry));
        const Head& h = aktiv().Signalgeber[1];
        EXPECT_EQ(h.getMaskFarbe(2), r.farbe) << r.entry;
        EXPECT_EQ(h.getMaskeSymbolName(2), QLatin1String(r.symbol)) << r.entry;
        EXPECT_TRUE(h.getMaskeSymbolSystem(2));
        EXPECT_EQ(h.getMaskeDurchmesser(2), r.durchmesser) << r.entry;
        EXPECT_EQ(h.getMaskeLeuchtmittel(2), r.lm) << r.entry;
        EXPECT_EQ(label->text(), QString::fromUtf8(r.farbText)) << r.entry;
        // The label is wide for a pseudo colour, which has no diameter to show beside it.
        EXPECT_EQ(label->width(), istPseudoFarbe(r.farbe) ? 101 : 35) << r.entry;
        EXPECT_EQ(maskLabel(1, 2, "LabelMaskeDurchmesser")->text(),
                  r.durchmesser > 0 ? QString::number(double(r.durchmesser)) : QString());
    }
    EXPECT_EQ(aktiv().Signalgeber[0].MaskeFarbeVec[2], Head::clGruen) << "the other head stays";

    // The submenu of visible chambers on head 1's first picture.
    form->ContextPopup(maskLabel(0, 0, "ImageMaske"));
    QMenu* kammern = form->findChild<QMenu*>(QStringLiteral("MKammerKammern"));
    ASSERT_NE(kammern, nullptr);
    // The chambers can be changed one at a time from the end: the last visible one can be switched
    // off and the next one on, and the first stays on. With three visible, entries 3 and 4 are
    // enabled. Switching off the third gives an adjustment of -1, switching it on again 0, and
    // adding the fourth 1.
    const struct {
        const char* entry; // chosen after the check, empty: none
        bool checked[4];
        bool enabled[4];
        int anpassung;
    } steps[] = {
        {"MKKKammer3", {true, true, true, false}, {false, false, true, true}, -1},
        {"MKKKammer3", {true, true, false, false}, {false, true, true, false}, 0},
        {"MKKKammer4", {true, true, true, false}, {false, false, true, true}, 1},
        {"", {true, true, true, true}, {false, false, false, true}, 1},
    };
    for (const auto& s : steps) {
        // Brings the check marks and enabled states up to date before they are read, since the
        // entry chosen in the step before has changed the count.
        form->MKammerKammernClick();
        const QList<QAction*> a = kammern->actions();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(a[i]->isChecked(), s.checked[i]) << s.entry << " entry " << i;
            EXPECT_EQ(a[i]->isEnabled(), s.enabled[i]) << s.entry << " entry " << i;
        }
        if (*s.entry) {
            form->ContextClick(QLatin1String(s.entry));
            EXPECT_EQ(aktiv().Signalgeber[0].m_AnzahlMaskenAnpassung, s.anpassung) << s.entry;
        }
    }
}

TEST_F(EquipmentEditor, CaptionsNameTheGroupAndArrowsStayWithinOneToFour)
{
    // The name field is padded with blanks to ten characters and gets no terminating zero here;
    // the caption must drop the blanks. Index 2 belongs to group 3.
    std::memcpy(SigGrpStamm[2].Bezeichnung, "K1        ", 10);
    open();
    data().ClickGruppe(3);
    EXPECT_EQ(child<QLabel>("LbGruppenbezeichnung")->text(), QStringLiteral("für Gruppe 3 (K1)"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Signalgeberausstattung - Gruppe 3 (K1)"));
    data().ClickGruppe(2);
    // A group without a name appears without brackets, and nothing of "(K1)" may remain from the
    // group shown before.
    EXPECT_EQ(child<QLabel>("LbGruppenbezeichnung")->text(), QStringLiteral("für Gruppe 2"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Signalgeberausstattung - Gruppe 2"));

    // The arrows stop at 4 and at 1 instead of wrapping round, and leave an empty field empty
    // instead of inventing a count.
    const struct {
        const char* before;
        bool up;
        const char* after;
    } rows[] = {{"4", true, "4"}, {"1", false, "1"}, {"2", true, "3"}, {"2", false, "1"}, {"", true, ""}};
    for (const auto& r : rows) {
        {
            ScriptedMessageBoxes boxes; // nothing was changed, nothing asks
            anzahl()->setText(QLatin1String(r.before));
            form->UpDownAnzahlSignalgeberClick(r.up);
            // The arrow's effect is put off to a timer. Calling its handler directly saves the
            // wait, and the timer must not be running any more afterwards.
            form->TimerAsyncCallTimer();
        }
        EXPECT_EQ(anzahl()->text(), QLatin1String(r.after)) << r.before << (r.up ? " up" : " down");
        EXPECT_FALSE(form->findChild<QTimer*>(QStringLiteral("TimerAsyncCall"))->isActive());
    }
}

TEST_F(EquipmentEditor, EnterMovesToTheNextActiveHeadsName)
{
    kvtest::showActive(*form);
    anzahl()->setText(QStringLiteral("3"));
    nameEdit(0)->setFocus();
    // From the third head Return goes back to the first: the fourth column is disabled and is
    // passed over.
    for (int expected : {1, 2, 0}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), nameEdit(expected));
    }
    anzahl()->setText(QStringLiteral("1"));
    nameEdit(0)->setFocus();
    QTest::keyClick(nameEdit(0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), nameEdit(0)) << "a single head keeps the focus";
}

TEST_F(EquipmentEditor, AColumnBeyondTheHeadCountIsEmptyAndDisabled)
{
    open();
    nameEdit(0)->setText(QStringLiteral("Nord"));
    EXPECT_TRUE(aktiv().Signalgeber[0].m_modified);
    // Clears the flags, so that a flag seen afterwards can only come from the refresh.
    // UpdateDaten() writes into the same fields whose edits mark a head as changed.
    aktiv().setModified(false);
    data().UpdateDaten(0);
    EXPECT_FALSE(aktiv().getModified()) << "refreshing a panel flags nothing";

    // The group has two heads, so the fourth column has none behind it: its box stays in place
    // with its title, but is disabled, not bold and without name or chambers.
    SignalgeberausstattungDataSignalgeber* p = data().panel(3);
    EXPECT_EQ(p->box()->title(), QStringLiteral("Signalgeber 4"));
    EXPECT_FALSE(p->box()->isEnabled());
    EXPECT_FALSE(p->box()->font().bold());
    EXPECT_TRUE(data().panel(0)->box()->font().bold());
    EXPECT_TRUE(nameEdit(3)->text().isEmpty());
    for (int k = 0; k < 4; ++k)
        EXPECT_FALSE(p->maskePanel(k)->isVisibleTo(form.get()));
    // Head index 2 and chamber index 2 give 202, by the rule of head times 100 plus chamber.
    EXPECT_EQ(data().panel(2)->maskLabel(2, "ImageMaske")->property("Tag").toInt(), 202);
    // The columns stand 160 pixels apart and the group buttons 19, the disabled ones included.
    EXPECT_EQ(data().panel(3)->box()->x() - data().panel(0)->box()->x(), 3 * 160);
    EXPECT_EQ(data().gruppenButtons()[31]->x() - data().gruppenButtons()[0]->x(), 31 * 19);
    EXPECT_EQ(data().gruppenButtons()[31]->text(), QStringLiteral("32"));
}

TEST_F(EquipmentEditor, ShowsItsWindowListEntryWhileOpen)
{
    open();
    // The entry belongs to the showing and not to the form object, which lives on after Abbrechen.
    EXPECT_TRUE(EditorOpeners::isOpen(EditorOpeners::MSignalgeberausstattung));
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormESignalgeberausstattung"));
    button("BtnAbbruch")->click();
    EXPECT_FALSE(EditorOpeners::isOpen(EditorOpeners::MSignalgeberausstattung));
}

// The chambers' controls that carry a menu take the focus by Tab, from the head's name down
// the chambers and on to its check box, show the focus frame, and open their menu below them
// by the Menu key and by Shift+F10; an entry chosen by key sets the chamber.
TEST_F(EquipmentEditor, TabReachesTheChambersMenusAndTheMenuKeysOpenThem)
{
    // Owned by this test, so the handler for the menu keys is destroyed at its end and does not
    // reach the tests that follow.
    const std::unique_ptr<QObject> keys(ContextMenuKey::installFor(*qApp));
    kvtest::showActive(*form);
    nameEdit(0)->setFocus();
    // The order is the order of the Tab stops inside one chamber, so the rows must not be
    // rearranged.
    const struct {
        const char* label;
        const char* menu;
    } stops[] = {{"ImageMaske", "PopupMenuKammer"},
                 {"LabelMaskeFarbe", "PopupMenuFarbe"},
                 {"LabelMaskeDurchmesser", "PopupMenuDurchmesser"},
                 {"LabelMaskeLeuchtmittel", "PopupMenuLeuchtmittel"}};
    const int kammern = aktiv().Signalgeber[0].getAnzahlMaskenGesamt();
    // The colour label of the second chamber is used at the end of the test, so there must be at
    // least two.
    ASSERT_GE(kammern, 2);
    for (int k = 0; k < kammern; ++k) {
        for (const auto& stop : stops) {
            // Only the first chamber's picture has a menu, of the visible chambers.
            if (k > 0 && std::strcmp(stop.label, "ImageMaske") == 0)
                continue;
            SCOPED_TRACE(std::string(stop.label) + " " + std::to_string(k));
            // Sent to whatever has the focus, so each stop is reached from the one before and a
            // wrong order shows at the first stop that differs.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QLabel* label = maskLabel(0, k, stop.label);
            ASSERT_EQ(QApplication::focusWidget(), label) << QApplication::focusWidget()->objectName().toStdString();
            QMenu* menu = form->popupMenu(stop.menu);
            for (auto [key, mods] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers(Qt::NoModifier)},
                                     std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
                QTest::keyClick(label, key, mods);
                ASSERT_TRUE(menu->isVisible()) << key;
                // Opened by key there is no mouse position to go by; the menu's top edge has to
                // meet the lower edge of the label.
                EXPECT_EQ(menu->y(), label->mapToGlobal(QPoint(0, label->height())).y()) << "below the label";
                QTest::keyClick(menu, Qt::Key_Escape);
                EXPECT_FALSE(menu->isVisible());
                kvtest::showActive(*form);
                // The focus has to be back on the same label once the menu is closed, or the next
                // Tab would start from elsewhere.
                ASSERT_EQ(QApplication::focusWidget(), label);
            }
        }
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), data().panel(0)->box()->findChild<QCheckBox*>()) << "after the chambers";

    // The frame shows on the focused label: it looks otherwise than without the focus.
    QLabel* farbe = maskLabel(0, 1, "LabelMaskeFarbe");
    farbe->setFocus(Qt::TabFocusReason);
    // Grabbed with the focus and compared below with the same label without it; the text and
    // colour stay the same, so the difference comes from the frame.
    const QImage mitFokus = farbe->grab().toImage();
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormESignalgeberausstattung_Fokus"));
    nameEdit(0)->setFocus();
    EXPECT_NE(mitFokus, farbe->grab().toImage());

    // "Rot" chosen by key in the second chamber's colour menu.
    farbe->setFocus(Qt::TabFocusReason);
    QTest::keyClick(farbe, Qt::Key_Menu);
    QMenu* menu = form->popupMenu("PopupMenuFarbe");
    ASSERT_TRUE(menu->isVisible());
    // One step down reaches the entry "Rot", and Return chooses it.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(aktiv().Signalgeber[0].getMaskFarbe(1), Head::clRot);
    EXPECT_EQ(farbe->text(), QStringLiteral("Rot"));
}

// A planner gives group 1 three heads and their names, by keys alone and by clicks: the count
// typed and left rebuilds the head columns and keeps every name typed of a head that stays,
// the focus goes where Tab or the click sent it, and OK stores the names. OK first names the
// head of another group that still lacks its name, and shows that group.
TEST_F(EquipmentEditor, ANewHeadCountKeepsTheTypedNamesByKeysAndByClicks)
{
    // With two active groups, group 2 is the only one left to complain about once group 1 has its
    // names.
    AD.phasenzahl = 2;
    for (const bool perTaste : {true, false}) {
        SCOPED_TRACE(perTaste ? "by keys" : "by clicks");
        // The pass before has stored its groups; without clearing them the second pass would start
        // with three named heads instead of two empty ones.
        db().clear();
        kvtest::showActive(*form);
        ASSERT_EQ(aktiv().m_AnzahlSignalgeber, 2);
        // Types into whatever has the focus and not into a given field, so a focus that went
        // astray shows up as a name in the wrong place.
        const auto tippen = [](const char* text) { QTest::keyClicks(QApplication::focusWidget(), QLatin1String(text)); };
        const auto taste = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        // Clicks the middle of the control after a wait of 600 ms, longer than Qt's default double
        // click interval of 400 ms, so that two clicks in a row stay two single clicks.
        const auto klick = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2), 600); };
        // The first name before the count changes, the others after it.
        if (perTaste) {
            begriffig()->setFocus(Qt::TabFocusReason);
            // The limit of 20 keeps the loop from running on if Tab never gets to the name; the
            // check that follows then reports it.
            for (int i = 0; i < 20 && QApplication::focusWidget() != nameEdit(0); ++i)
                taste(Qt::Key_Tab);
        } else {
            klick(nameEdit(0));
        }
        ASSERT_EQ(QApplication::focusWidget(), nameEdit(0));
        tippen("Nord");
        if (perTaste) {
            begriffig()->setFocus(Qt::TabFocusReason);
            taste(Qt::Key_Tab);
        } else {
            klick(anzahl());
        }
        ASSERT_EQ(QApplication::focusWidget(), anzahl());
        // Has to replace the 2 in the field. Added to it, it would give 23 or 32, which is an
        // invalid count.
        tippen("3");
        if (perTaste) {
            // Past the up-down, to the first head's name.
            taste(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), nameEdit(0)) << "Tab goes on to the first head's name";
            taste(Qt::Key_Return);
        } else {
            // The click goes to a column that the new count is just rebuilding; the focus must
            // still end up in this field.
            klick(nameEdit(1));
        }
        EXPECT_EQ(QApplication::focusWidget(), nameEdit(1));
        EXPECT_EQ(nameEdit(0)->text(), QStringLiteral("Nord")) << "the rebuild kept the name typed before";
        tippen("Sued");
        if (perTaste)
            taste(Qt::Key_Return);
        else
            klick(nameEdit(2));
        ASSERT_EQ(QApplication::focusWidget(), nameEdit(2));
        tippen("West");
        ASSERT_EQ(aktiv().Signalgeber.size(), 3u);
        // Compares both the fields and the heads behind them, since a rebuild could lose a name in
        // either place.
        for (const auto& [kopf, name] : {std::pair{0, "Nord"}, {1, "Sued"}, {2, "West"}}) {
            EXPECT_EQ(nameEdit(kopf)->text(), QLatin1String(name));
            EXPECT_EQ(aktiv().Signalgeber[size_t(kopf)].m_Bezeichnung, QLatin1String(name));
        }

        // Group 2 still has heads without names: OK says so and shows it.
        {
            ScriptedMessageBoxes boxes;
            // Group 1 is complete, so the head 1 named here is that of group 2.
            boxes.expectText(QStringLiteral("Bezeichnung bei Signalgeber 1 fehlt!"), Ok);
            if (perTaste) {
                button("BtnOk")->setFocus(Qt::TabFocusReason);
                taste(Qt::Key_Return);
            } else {
                klick(button("BtnOk"));
            }
            EXPECT_EQ(boxes.pending(), 0);
        }
        ASSERT_TRUE(form->isVisible());
        // Index 1 is group 2: the editor switches to it, so that the missing name can be typed
        // without looking for the group.
        EXPECT_EQ(data().aktiveGruppeIdx(), 1);
        EXPECT_EQ(QApplication::focusWidget(), nameEdit(0)) << "the name that is missing";
        // Group 2 has its two default heads, so two names complete it and the second OK can store.
        tippen("Ost");
        if (perTaste)
            taste(Qt::Key_Return);
        else
            klick(nameEdit(1));
        tippen("Ost2");
        if (perTaste) {
            button("BtnOk")->setFocus(Qt::TabFocusReason);
            taste(Qt::Key_Return);
        } else {
            klick(button("BtnOk"));
        }
        ASSERT_FALSE(form->isVisible());

        kvtest::showActive(*form);
        // Reads the names back from a fresh showing, on group 1 whichever group the window opens
        // with.
        data().ClickGruppe(1);
        ASSERT_EQ(aktiv().Signalgeber.size(), 3u) << "stored";
        EXPECT_EQ(anzahl()->text(), QStringLiteral("3"));
        for (const auto& [kopf, name] : {std::pair{0, "Nord"}, {1, "Sued"}, {2, "West"}})
            EXPECT_EQ(nameEdit(kopf)->text(), QLatin1String(name)) << "stored";
        // Nothing was changed since the showing; closing the window here lets the second pass
        // begin with a new one.
        button("BtnAbbruch")->click();
    }
}
