/*
 * Checks three pickers that ask for the targets of a copy or clear action: a general list filled
 * by its caller, a list of programs, and one that offers cards, groups or programs. The tests set
 * the controller type and the source in the global data, open the picker, and compare the entries,
 * labels and layout with what that type allows. Afterwards they read the modal result, and
 * GetWahl() where the picker has one, as a caller would. Sources are passed zero-based while the
 * texts count from one. Some pickers are shared instances that outlive a test, so state left from
 * an earlier use matters.
 */
#include "support/Children.h"
#include "../model/DataSetFixture.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "dialogs/Copy.h"
#include "dialogs/CopyDVB.h"
#include "dialogs/CopyUeb.h"
#include "model/ControllerTypes.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstring>

using kvtest::ScriptedDialogs;

namespace {

using kvtest::button;
using kvtest::child;

using CopyPickers = kvtest::DataSetTest;

QString label(QWidget& w, const char* name) { return child<QLabel>(w, name)->text(); }

QStringList entries(QListWidget* list) { return kvtest::itemTexts(*list); }

// Clears all flags before setting the given ones, so a row of the table does not inherit programs
// from the row before. The numbers are zero-based: 0 releases "Programm 1".
void release(std::initializer_list<int> programs)
{
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    for (int p : programs)
        AD.ProgDa[p] = 1;
}

// Sends the key straight to the dialog, so the outcome does not depend on which child has the
// focus.
void pressEscape(QWidget& w)
{
    QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

} // namespace

TEST_F(CopyPickers, GeneralPickerCollectsTheCallersTargets)
{
    // The picker is made on first use and then kept with the caption its last caller set; an
    // earlier test, or this one in an earlier round, has used it already.
    delete FormCopy;
    // With the pointer null, getInstance() has to build a new picker. The checks for an empty
    // caption and the design size hold only for such a new one.
    FormCopy = nullptr;
    TFormCopy* form = TFormCopy::getInstance();
    EXPECT_EQ(TFormCopy::getInstance(), form);
    EXPECT_EQ(FormCopy, form);
    EXPECT_TRUE(form->windowTitle().isEmpty());
    EXPECT_EQ(form->size(), QSize(200, 189));

    form->setWindowTitle(QStringLiteral(" Programm 2 nach:"));
    form->Clear();
    for (int p : {1, 3, 4})
        form->AddItem(QStringLiteral("Programm %1").arg(p));
    form->CaptionGruppe(QStringLiteral("Ok"));
    ScriptedDialogs dialogs;
    // Three openings are scripted, one for each ShowModal call below, and are used up in this
    // order: confirm, cancel, Escape.
    dialogs.expect(QStringLiteral("FormCopy"), [&](QDialog&) {
        EXPECT_EQ(button(*form, "ButtonKopiere")->text(), QStringLiteral("Ok"));
        form->listBox()->item(0)->setSelected(true);
        form->listBox()->item(2)->setSelected(true);
        kvtest::saveScreenshot(form, QStringLiteral("TFormCopy"));
        button(*form, "ButtonKopiere")->click();
    });
    dialogs.expect(QStringLiteral("FormCopy"), [&](QDialog&) { button(*form, "ButtonCancel")->click(); });
    dialogs.expect(QStringLiteral("FormCopy"), [&](QDialog&) { pressEscape(*form); });
    EXPECT_EQ(form->ShowModal(), 6);
    // The selection must survive the closing of the dialog, because it can only be read by a
    // caller after ShowModal has returned.
    EXPECT_TRUE(form->listBox()->item(0)->isSelected());
    EXPECT_FALSE(form->listBox()->item(1)->isSelected());
    EXPECT_TRUE(form->listBox()->item(2)->isSelected());
    EXPECT_EQ(form->ShowModal(), 2);
    EXPECT_EQ(form->ShowModal(), 2) << "Escape cancels";

    // The button is hidden and the caption was changed to "Ok" above, so that Clear() can be seen
    // to undo both along with emptying the list.
    button(*form, "ButtonCancel")->hide();
    form->Clear();
    EXPECT_EQ(form->listBox()->count(), 0);
    EXPECT_EQ(button(*form, "ButtonKopiere")->text(), QStringLiteral("Gruppe"));
    EXPECT_EQ(button(*form, "ButtonCancel")->text(), QStringLiteral("Abbrechen"));
    EXPECT_FALSE(button(*form, "ButtonCancel")->isHidden());
}

TEST_F(CopyPickers, GeneralPickerIsWiderForEnglishTexts)
{
    // The table in use is swapped as a whole, and replace() hands back the previous one. It has to
    // be put back at the end, since the texts are global and later tests expect German. The picker
    // must be built in between, as its width of 298 instead of 200 depends on the language in
    // force.
    Texts::Table english = Texts::builtIn();
    english.insert(1000, QStringLiteral("en"));
    const Texts::Table german = Texts::replace(english);
    TFormCopy form;
    EXPECT_EQ(form.width(), 298);
    EXPECT_EQ(form.listBox()->width(), 298);
    Texts::replace(german);
}

TEST_F(CopyPickers, ProgramPickerListsReleasedProgramsOfTheControllerButTheSource)
{
    AGD.ATyp = ATypKSL24;
    AGD.KSLVersion = 15;
    // The rows below rest on a limit of six, which makes 0 to 5 the valid program numbers.
    ASSERT_EQ(GetProgTypLimit(), 6);
    struct Row {
        const char* name;
        std::initializer_list<int> released;
        int source;
        QStringList expected;
    };
    // In the first row program 7 lies beyond the limit and 2 is the source, which leaves 0, shown
    // as "Programm 1". In the last row source 1 drops out of 5, 0, 1, 4, and the rest appears in
    // ascending order as 1, 5 and 6, whatever the order of release.
    const Row rows[] = {
        {"beyond the limit", {0, 2, 7}, 2, {QStringLiteral("Programm 1")}},
        {"only the source", {3}, 3, {}},
        {"ascending", {5, 0, 1, 4}, 1, {QStringLiteral("Programm 1"), QStringLiteral("Programm 5"),
                                         QStringLiteral("Programm 6")}},
    };
    TFormCopyDVB* form = TFormCopyDVB::getInstance();
    EXPECT_EQ(FormCopyDVB, form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Bitte wählen"));
    EXPECT_EQ(form->size(), QSize(205, 246));
    EXPECT_TRUE(child<QLabel>(*form, "Label1")->font().bold());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        release(r.released);
        form->SetQuelle(r.source);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormCopyDVB"), [&](QDialog&) {
            // The choice must be 0 again at each opening, although the previous round ended with 1
            // on the same shared instance.
            EXPECT_EQ(form->GetWahl(), 0);
            EXPECT_EQ(label(*form, "Label1"), QStringLiteral("Programm %1 nach:").arg(r.source + 1));
            EXPECT_EQ(entries(form->listBox()), r.expected);
            if (r.expected.size() == 1)
                kvtest::saveScreenshot(form, QStringLiteral("TFormCopyDVB"));
            button(*form, "ButtonOk")->click();
        });
        EXPECT_EQ(form->ShowModal(), 1);
        EXPECT_EQ(form->GetWahl(), 1) << "OK, even with nothing to choose";
    }

    ScriptedDialogs dialogs;
    // Cancel and the close box both give the result 2 and a choice of 0, which is how a caller can
    // tell them from OK with an empty list.
    dialogs.expect(QStringLiteral("FormCopyDVB"), [&](QDialog&) { button(*form, "ButtonCancel")->click(); });
    dialogs.expect(QStringLiteral("FormCopyDVB"), [&](QDialog&) { form->close(); });
    EXPECT_EQ(form->ShowModal(), 2);
    EXPECT_EQ(form->GetWahl(), 0);
    EXPECT_EQ(form->ShowModal(), 2);
    EXPECT_EQ(form->GetWahl(), 0);
}

TEST_F(CopyPickers, MonitoringPickerForATwelveOutputMasterHasNoCardsAndEightGroups)
{
    AGD.ATyp = ATypKSL12Master;
    // Index 1 is the second group. Its name appears in brackets after the number, as "Gruppe 2
    // (Nord)"; groups without a name show the number alone.
    PutString10(QStringLiteral("Nord"), SigGrpStamm[1].Bezeichnung);
    TFormCopyUeb* form = TFormCopyUeb::getInstance();
    EXPECT_EQ(FormCopyUeb, form);
    form->SetMode(true);
    // The arguments are the source group, card and program, all zero-based, then the number of
    // cards and whether all programs share the settings. Here that is group 3, card 1 and program
    // 5, with one card and separate settings.
    form->SetQuelle(2, 0, 4, 1, false);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormCopyUeb"), [&](QDialog&) {
        EXPECT_FALSE(button(*form, "Button1")->isVisible());
        EXPECT_EQ(button(*form, "Button2")->y(), 37);
        EXPECT_EQ(button(*form, "Button3")->y(), 77);
        // Without the card button the other two move up by 40. The form, its list and the bottom
        // buttons are each 150 less than in the full layout: 395 - 150 = 245, 321 - 150 = 171 and
        // 365 - 150 = 215.
        EXPECT_EQ(form->height(), 245);
        EXPECT_EQ(button(*form, "ButtonCancel")->y(), 215);
        EXPECT_EQ(button(*form, "ButtonOk")->y(), 215);
        EXPECT_EQ(form->listBox()->height(), 171);
        EXPECT_EQ(button(*form, "Button2")->text(), QStringLiteral("Gruppe kopieren"));
        EXPECT_EQ(button(*form, "Button3")->text(), QStringLiteral("Programm kopieren"));

        button(*form, "Button2")->click();
        EXPECT_EQ(label(*form, "Label1"), QStringLiteral("Programm 5"));
        EXPECT_EQ(label(*form, "Label2"), QStringLiteral("Gruppe 3 nach"));
        const QStringList expected = {QStringLiteral("Gruppe 1"), QStringLiteral("Gruppe 2 (Nord)"),
                                      QStringLiteral("Gruppe 4"), QStringLiteral("Gruppe 5"),
                                      QStringLiteral("Gruppe 6"), QStringLiteral("Gruppe 7"),
                                      QStringLiteral("Gruppe 8")};
        // The master has eight groups and the source, group 3, is left out, so seven entries
        // remain.
        EXPECT_EQ(entries(form->listBox()), expected);
        form->listBox()->item(1)->setSelected(true);
        kvtest::saveScreenshot(form, QStringLiteral("TFormCopyUeb"));
        button(*form, "ButtonOk")->click();
    });
    EXPECT_EQ(form->ShowModal(), 1);
    EXPECT_EQ(form->GetWahl(), 2);
}

TEST_F(CopyPickers, MonitoringPickerCopyModeForTheFortyEightType)
{
    AGD.ATyp = ATypKSL12Master;
    TFormCopyUeb form;
    form.SetMode(true);
    form.show(); // a short layout first: the next show must restore the design
    form.hide();
    // The type changes while the picker is hidden. The next show must lay out the buttons and
    // sizes for the new type.
    AGD.ATyp = ATypKSL48;
    form.SetQuelle(0, 1, 11, 3, false);
    form.show();
    EXPECT_TRUE(button(form, "Button1")->isVisible());
    EXPECT_EQ(button(form, "Button1")->y(), 37);
    EXPECT_EQ(button(form, "Button2")->y(), 77);
    EXPECT_EQ(button(form, "Button3")->y(), 117);
    EXPECT_EQ(form.height(), 395);
    EXPECT_EQ(button(form, "ButtonCancel")->y(), 365);
    EXPECT_EQ(form.listBox()->height(), 321);
    EXPECT_TRUE(button(form, "Button1")->isEnabled());
    EXPECT_TRUE(button(form, "Button3")->isEnabled());

    // Each of the three handlers sets the choice to its own number, replaces the list and rewrites
    // the labels. They are called one after another without closing the form, so nothing of the
    // previous kind may remain.
    form.Button1Click();
    EXPECT_EQ(form.GetWahl(), 1);
    EXPECT_EQ(label(form, "Label1"), QStringLiteral("Gruppe 1"));
    EXPECT_EQ(label(form, "Label2"), QStringLiteral("Karte 2 nach"));
    EXPECT_EQ(entries(form.listBox()), QStringList({QStringLiteral("Karte 1"), QStringLiteral("Karte 3")}));

    form.Button2Click();
    EXPECT_EQ(form.GetWahl(), 2);
    EXPECT_EQ(form.listBox()->count(), 23) << "24 groups but the source";
    EXPECT_EQ(form.listBox()->item(0)->text(), QStringLiteral("Gruppe 2"));

    form.Button3Click();
    EXPECT_EQ(form.GetWahl(), 3);
    EXPECT_TRUE(label(form, "Label1").isEmpty());
    EXPECT_EQ(label(form, "Label2"), QStringLiteral("Programm 12 nach"));
    EXPECT_EQ(form.listBox()->count(), 11);
    // The source is the twelfth program, so the eleven entries end with "Programm 11".
    EXPECT_EQ(form.listBox()->item(10)->text(), QStringLiteral("Programm 11"));
    form.hide();

    // One card leaves no other card to copy to, and shared settings leave no other program. Only
    // the group button stays usable.
    form.SetQuelle(0, 0, 0, 1, true);
    form.show();
    EXPECT_EQ(form.GetWahl(), 0) << "each show starts without a choice";
    EXPECT_EQ(form.listBox()->count(), 0);
    EXPECT_FALSE(button(form, "Button1")->isEnabled()) << "one card";
    EXPECT_TRUE(button(form, "Button2")->isEnabled());
    EXPECT_FALSE(button(form, "Button3")->isEnabled()) << "settings shared by all programs";
}

TEST_F(CopyPickers, MonitoringPickerClearMode)
{
    AGD.ATyp = ATypKSL24;
    TFormCopyUeb form;
    // Copy mode with one card and shared settings disables two of the buttons. This is done first
    // so that the switch to clear mode has something to undo.
    form.SetMode(true);
    form.SetQuelle(0, 0, 0, 1, true);
    form.show();
    form.hide();

    form.SetMode(false);
    form.SetQuelle(5, 0, 4, 2, true);
    form.show();
    EXPECT_TRUE(label(form, "Label2").isEmpty());
    EXPECT_EQ(button(form, "Button1")->text(), QStringLiteral("Karte löschen"));
    EXPECT_EQ(button(form, "Button2")->text(), QStringLiteral("Gruppe löschen"));
    EXPECT_EQ(button(form, "Button3")->text(), QStringLiteral("Programm löschen"));
    for (const char* name : {"Button1", "Button2", "Button3"})
        EXPECT_TRUE(button(form, name)->isEnabled()) << name << " stays restricted from copy mode";
    // Clearing may hit the source itself, so unlike in copy mode it is listed too: two cards give
    // two entries.
    form.Button1Click();
    EXPECT_EQ(entries(form.listBox()), QStringList({QStringLiteral("Karte 1"), QStringLiteral("Karte 2")}));
    form.Button2Click();
    EXPECT_EQ(form.listBox()->count(), 24) << "the source group too";
    form.Button3Click();
    // With shared settings the programs cannot be cleared one by one, so a single entry stands for
    // all twelve.
    EXPECT_EQ(entries(form.listBox()), QStringList({QStringLiteral("Programm 1-12")}));
    EXPECT_TRUE(label(form, "Label2").isEmpty());
    form.hide();

    // The same source, now with separate settings: each program gets its own entry, and the label
    // names the source program, index 4, as number 5.
    form.SetQuelle(5, 0, 4, 2, false);
    form.show();
    EXPECT_EQ(label(form, "Label2"), QStringLiteral("gewähltes Programm 5"));
    form.Button3Click();
    EXPECT_EQ(form.listBox()->count(), 12);
    EXPECT_EQ(label(form, "Label2"), QStringLiteral("gewähltes Programm 5"));
    form.hide();

    // Only the type changes and SetQuelle is not called again. The number of groups must follow
    // the type and drop from 24 to 12.
    AGD.ATyp = ATypKSL12MasterSlave;
    form.show();
    form.Button2Click();
    EXPECT_EQ(form.listBox()->count(), 12);
    EXPECT_EQ(form.listBox()->item(11)->text(), QStringLiteral("Gruppe 12"));
}

TEST_F(CopyPickers, MonitoringPickerCancelAndCloseForgetTheChosenKind)
{
    AGD.ATyp = ATypKSL48;
    TFormCopyUeb form;
    form.SetQuelle(0, 0, 0, 2, false);
    ScriptedDialogs dialogs;
    // A kind is chosen before leaving in both openings, the first time even twice, so a choice
    // that was not reset would show up as 2 or 3 instead of 0.
    dialogs.expect(QStringLiteral("FormCopyUeb"), [&](QDialog&) {
        form.Button1Click();
        form.Button2Click();
        button(form, "ButtonCancel")->click();
    });
    dialogs.expect(QStringLiteral("FormCopyUeb"), [&](QDialog&) {
        form.Button3Click();
        form.close();
    });
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_EQ(form.GetWahl(), 0);
    EXPECT_EQ(form.ShowModal(), 2);
    EXPECT_EQ(form.GetWahl(), 0) << "the close box cancels as well";
}
