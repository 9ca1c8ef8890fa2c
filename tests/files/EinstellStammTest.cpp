// The default group data dialog: the built-in table on a first start, the field limits and
// the speed input, the enable states, the profiles (save, overwrite, delete, a name with
// "/"), and closing: the offer to give the profile to the groups, the intergreen warning and
// what follows it.

#include "SettingsFixture.h"

#include "common/AppGlobals.h"
#include "common/ProgramSettings.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FKmh.h"
#include "dialogs/FProfilName.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"
#include "files/EEinstellStamm.h"
#include "files/ProfileStore.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstring>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;
using Spalte = TFormEinstellStamm::Spalte;

namespace {

// Indexed directly by Spalte in memo(), so the order must follow the enumerator values: RG, Ge,
// MinGr, Tue, Lang as 0 to 4. The speed columns are combo boxes and are reached through list()
// instead.
const char* const kMemoNames[5] = {"MemoRG", "MemoGe", "MemoMinGr", "MemoTue", "MemoLang"};

// Gives each test the built-in table in VORSTAMM and a dialog that is constructed but not yet
// shown. The tests call show() themselves, so they can first store profiles or change global data
// that the dialog reads on showing.
class EinstellStammTest : public kvtest::SettingsDialogTest {
protected:
    void SetUp() override
    {
        // VORSTAMM gets the built-in table before DefAlles and once more after it, so the table is
        // in place both while the rest of the data is set up and when the dialog is constructed,
        // whatever DefAlles does to it.
        SettingsDialogTest::SetUp();
        ProfileStore::SetDefault(VORSTAMM);
        DefAlles();
        ProfileStore::SetDefault(VORSTAMM);
        dialog = std::make_unique<TFormEinstellStamm>();
    }
    void TearDown() override
    {
        // The services belong to the class, not to one dialog, so functions installed by a test
        // would outlive it. They are emptied first, and the dialog is destroyed before the base
        // fixture takes its environment down.
        TFormEinstellStamm::setDienste({});
        dialog.reset();
        SettingsDialogTest::TearDown();
    }
    QPlainTextEdit* memo(Spalte s, int row)
    {
        // Rows count from 0 in the tests but from 1 in the widget names: memo(SpalteGe, 0) looks
        // for "MemoGe1". findChild returns null for a name that does not exist, and the callers
        // use the result unchecked.
        return dialog->findChild<QPlainTextEdit*>(QLatin1String(kMemoNames[s]) + QString::number(row + 1));
    }
    TUpDown* arrows(const char* name, int row)
    {
        return dialog->findChild<TUpDown*>(QLatin1String(name) + QString::number(row + 1));
    }
    QComboBox* list(bool einfahren, int row)
    {
        // einfahren picks the Ev list, otherwise the Rv list, with the same shift by one as in
        // memo(): list(true, 0) is "ComboBoxEv1", list(false, 1) is "ComboBoxRv2".
        return dialog->findChild<QComboBox*>((einfahren ? QStringLiteral("ComboBoxEv") : QStringLiteral("ComboBoxRv"))
                                             + QString::number(row + 1));
    }
    QComboBox* profiles() { return child<QComboBox>(*dialog, "ComboBoxProfil"); }
    QToolButton* speedButton(const char* name) { return child<QToolButton>(*dialog, name); }
    QStringList entries(QComboBox* box)
    {
        QStringList result;
        for (int i = 0; i < box->count(); ++i)
            result << box->itemText(i);
        return result;
    }
    // Types over a list's text, as a user does.
    static void typeInto(QComboBox* box, const QString& text)
    {
        box->setFocus();
        // Selecting all makes the first key replace the old text. Each key is a change of its own,
        // so the dialog also sees the partial texts, and the focus stays in the list: the input is
        // not finished until a caller moves it elsewhere.
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, text);
    }
    // The profile-name dialog proposes a name; the user enters another, or cancels.
    static void nameProfile(ScriptedDialogs& dialogs, const QString& proposed, const QString& name)
    {
        // This only registers what will happen, so it has to come before the click that opens the
        // name dialog. The strings are captured by copy because the handler runs later, inside
        // that click. An empty name stands for cancelling.
        dialogs.expect(QStringLiteral("FormProfilName"), [proposed, name](QDialog& d) {
            auto& names = static_cast<TFormProfilName&>(d);
            EXPECT_EQ(names.GetProfilName(), proposed);
            if (name.isEmpty()) {
                names.Button1Click();
                return;
            }
            names.SetProfilName(name);
            names.Button2Click();
        });
    }
    // Saves the dialog's rows as a new profile with an amber time of ge in row 0.
    void saveNew(const QString& name, int ge)
    {
        // SNeuClick enters the input mode, the amber time is edited there, and
        // SSpeichernUnterClick stores the rows. For a new profile the name dialog proposes text
        // 3603; a changed profile proposes its own name instead.
        dialog->SNeuClick();
        memo(TFormEinstellStamm::SpalteGe, 0)->setPlainText(QString::number(ge));
        ScriptedDialogs dialogs;
        nameProfile(dialogs, LoadStr(3603), name);
        dialog->SSpeichernUnterClick();
    }

    std::unique_ptr<TFormEinstellStamm> dialog;
};

TEST_F(EinstellStammTest, AFirstStartListsOnlyTheBuiltInProfileAndShowsItsTable)
{
    // A current profile that does not exist is set before showing, so the fallback to the built-in
    // one has to happen in show().
    ProgramSettings::setProfilAktuell(QStringLiteral("gibt es nicht"));
    show(*dialog);
    EXPECT_TRUE(main->FEinstellStamm->isVisible());
    EXPECT_EQ(entries(profiles()), QStringList{QStringLiteral("Standard")});
    EXPECT_EQ(profiles()->currentIndex(), 0);
    EXPECT_EQ(ProfilAktuell, u"Standard") << "without stored profiles the built-in one is current";

    // Expected texts of one table row exactly as displayed, so the speeds include their formatting
    // and the decimal comma.
    struct Row {
        const char* rg;
        const char* ge;
        const char* minGr;
        const char* rv;
        const char* tue;
        const char* ev;
        const char* lang;
    };
    // A speed kept in km/h also shows its m/s value in brackets, 30 / 3.6 = 8,333; one kept in m/s
    // stands alone. Row 1 is for pedestrians, row 2 for trams, and row 5 for the auxiliary
    // signals, which hold zeros throughout.
    const Row rows[6] = {
        {"1", "4", "10", "30 km/h (8,333 m/s)", "4", "40 km/h (11,111 m/s)", "6"},
        {"0", "0", "8", "1,2 m/s", "0", "1,5 m/s", "0"},
        {"0", "0", "10", "30 km/h (8,333 m/s)", "5", "20 km/h (5,556 m/s)", "15"},
        {"0", "0", "10", "30 km/h (8,333 m/s)", "4", "40 km/h (11,111 m/s)", "6"},
        {"1", "4", "10", "4 m/s", "1", "5 m/s", "6"},
        {"0", "0", "0", "0 m/s", "0", "0 m/s", "0"},
    };
    for (int r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        const Row& row = rows[r];
        EXPECT_EQ(memo(TFormEinstellStamm::SpalteRG, r)->toPlainText(), QString::fromUtf8(row.rg));
        EXPECT_EQ(memo(TFormEinstellStamm::SpalteGe, r)->toPlainText(), QString::fromUtf8(row.ge));
        EXPECT_EQ(memo(TFormEinstellStamm::SpalteMinGr, r)->toPlainText(), QString::fromUtf8(row.minGr));
        EXPECT_EQ(list(false, r)->currentText(), QString::fromUtf8(row.rv));
        EXPECT_EQ(memo(TFormEinstellStamm::SpalteTue, r)->toPlainText(), QString::fromUtf8(row.tue));
        EXPECT_EQ(list(true, r)->currentText(), QString::fromUtf8(row.ev));
        EXPECT_EQ(memo(TFormEinstellStamm::SpalteLang, r)->toPlainText(), QString::fromUtf8(row.lang));
        EXPECT_FALSE(memo(TFormEinstellStamm::SpalteRG, r)->isEnabled()) << "display mode";
    }
    EXPECT_EQ(entries(list(false, 1)), (QStringList{QStringLiteral("1 m/s"), QStringLiteral("1,2 m/s"), QStringLiteral("1,5 m/s")}));
    EXPECT_EQ(entries(list(false, 2)).size(), 5);
    EXPECT_EQ(entries(list(true, 4)), QStringList{QStringLiteral("5 m/s")});
    // The list shows "1,2 m/s", which is also its second entry, yet the index stays -1: the text
    // is set without choosing an entry.
    EXPECT_EQ(list(false, 1)->currentIndex(), -1) << "no entry is selected after filling";
    EXPECT_EQ(arrows("UpDownRG", 1)->max(), 20) << "pedestrian times go up to 20 s";
    EXPECT_EQ(arrows("UpDownRG", 0)->max(), 9);
    kvtest::saveScreenshot(dialog.get(), QStringLiteral("TFormEinstellStamm"));

    // The groups hold the built-in defaults: closing asks nothing.
    ScriptedMessageBoxes none;
    click(*dialog, "ButtonOk");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(main->FEinstellStamm->isVisible());
}

TEST_F(EinstellStammTest, TheSpeedInputReadsNumberAndUnitAndRefusesTheRest)
{
    // result is the return value of TIn: 0 for a speed taken, 1 for no number at all, 2 for a
    // number out of bounds, 4 for one that cannot be read, such as two decimal commas. kmh and
    // inKmh are compared only for result 0.
    struct Row {
        const char* text;
        bool messages;
        int result;
        float kmh;
        bool inKmh;
        // The message shown (text number), 3608 with the bounds 1 and 99, or 0 for none.
        int message;
        // The unit chooser's answer when it is asked: 1 km/h, 2 m/s; 0 not asked.
        int unitAnswer;
    };
    // The bounds apply to the number as typed, not to the speed in km/h: "99 m/s" passes although
    // it is 99 * 3.6 = 356.4 km/h, while "0,5 m/s" fails because 0.5 is below 1. Spaces inside a
    // number are dropped, and the bracket of the dialog's own display text is ignored, so
    // displayed speeds can be read back. "120" without a unit is refused without the unit being
    // asked for.
    const Row rows[] = {
        {"1,2 m/s", true, 0, 4.32f, false, 0, 0},
        {"1.2m/s", true, 0, 4.32f, false, 0, 0},
        {"50 km/h", true, 0, 50.0f, true, 0, 0},
        {"30 km/h (8,333 m/s)", true, 0, 30.0f, true, 0, 0},
        {"4 5 km/h", true, 0, 45.0f, true, 0, 0},
        {"99 m/s", true, 0, 356.4f, false, 0, 0},
        {"25", true, 0, 25.0f, true, 0, 1},
        {"25", true, 0, 90.0f, false, 0, 2},
        {"", true, 1, 0, false, 3609, 0},
        {"km/h", true, 1, 0, false, 3606, 0},
        {",", true, 1, 0, false, 3606, 0},
        {"1,2,3", true, 4, 0, false, 3607, 0},
        {"120", true, 2, 0, false, 3608, 0},
        {"0,5 m/s", true, 2, 0, false, 3608, 0},
        {"120", false, 2, 0, false, 0, 0},
        {"", false, 1, 0, false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << '"' << row.text << "\" messages " << row.messages);
        ScriptedMessageBoxes boxes;
        ScriptedDialogs dialogs;
        // Text 3608 has the bounds filled in, so the finished sentence is expected; the other
        // messages can be matched by their text number.
        if (row.message == 3608)
            boxes.expectText(QStringLiteral("Eingabe muß 1 bis 99 sein"), 1);
        else if (row.message)
            boxes.expect(row.message, 1);
        if (row.unitAnswer)
            dialogs.expect(QStringLiteral("FormKmh"), [answer = row.unitAnswer](QDialog& d) {
                auto& unit = static_cast<TFormKmh&>(d);
                answer == 1 ? unit.ButtonkmhClick() : unit.ButtonmpsClick();
            });
        EXPECT_EQ(dialog->TIn(QString::fromUtf8(row.text), 1, 99, row.messages), row.result);
        if (row.message) {
            EXPECT_EQ(lastBox(boxes).caption, LoadStr(1004));
            EXPECT_EQ(lastBox(boxes).flags, 0x10);
        }
        if (row.result == 0) {
            EXPECT_NEAR(dialog->tInKmh(), row.kmh, 1e-3);
            EXPECT_EQ(dialog->tInDimkmh(), row.inKmh);
        }
    }
    // Without messages a number without a unit keeps the unit of the speed before.
    EXPECT_EQ(dialog->TIn(QStringLiteral("7 m/s"), 1, 99, false), 0);
    EXPECT_EQ(dialog->TIn(QStringLiteral("8"), 1, 99, false), 0);
    EXPECT_FALSE(dialog->tInDimkmh());
    // The 8 is taken as m/s from the call before: 8 * 3.6 = 28.8 km/h. With messages on, the unit
    // chooser would have been asked, as in the rows with "25".
    EXPECT_NEAR(dialog->tInKmh(), 28.8, 1e-3);
}

TEST_F(EinstellStammTest, ASpeedTypedIntoTheListIsTakenWhenTheListIsLeft)
{
    show(*dialog);
    // The fields are disabled in display mode, so the input mode has to be entered before anything
    // is typed.
    dialog->SNeuClick();
    QComboBox* rv = list(false, 1);
    typeInto(rv, QStringLiteral("1,2 m/s"));
    EXPECT_FALSE(dialog->einErr());
    // Leaving the list is what takes the speed over; until then einErr() only tells whether the
    // text would be accepted.
    memo(TFormEinstellStamm::SpalteTue, 1)->setFocus();
    settleAfterBox(*dialog);
    // Edits go straight into the global VORSTAMM in km/h, 1.2 * 3.6 = 4.32, before any profile is
    // saved. The unit is kept beside the speed, 0 for m/s and 1 for km/h, so that the text can be
    // shown again as entered.
    EXPECT_NEAR(VORSTAMM[1].Rv, 4.32f, 1e-4);
    EXPECT_EQ(VORSTAMM[1].DimkmhRv, 0);
    EXPECT_EQ(rv->currentText(), u"1,2 m/s");

    // A value out of range is refused and the list keeps the focus.
    {
        ScriptedMessageBoxes boxes;
        // "1" and "12" are within 1 to 99, so the error arises with the last key. The message is
        // scripted only after the typing, because it belongs to leaving the list.
        typeInto(rv, QStringLiteral("120"));
        EXPECT_TRUE(dialog->einErr()) << "checked at every change, silently";
        boxes.expectText(QStringLiteral("Eingabe muß 1 bis 99 sein"), 1);
        memo(TFormEinstellStamm::SpalteTue, 1)->setFocus();
        settleAfterBox(*dialog);
        EXPECT_EQ(QApplication::focusWidget(), rv);
        EXPECT_FALSE(dialog->einErr()) << "after the message the error state is cleared";
        EXPECT_NEAR(VORSTAMM[1].Rv, 4.32f, 1e-4) << "nothing taken";
        // Leaves a valid text behind; otherwise moving the focus on in the next block would bring
        // up the range message again.
        typeInto(rv, QStringLiteral("1,5 m/s"));
    }

    // A number without a unit asks for it.
    {
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormKmh"), [](QDialog& d) { static_cast<TFormKmh&>(d).ButtonkmhClick(); });
        typeInto(list(true, 0), QStringLiteral("45"));
        memo(TFormEinstellStamm::SpalteTue, 0)->setFocus();
        settleAfterBox(*dialog);
        EXPECT_FLOAT_EQ(VORSTAMM[0].Ev, 45.0f);
        EXPECT_EQ(VORSTAMM[0].DimkmhEv, 1);
        // The typed "45" is rewritten in the full display form once the unit is known: 45 / 3.6 =
        // 12,5 m/s.
        EXPECT_EQ(list(true, 0)->currentText(), u"45 km/h (12,5 m/s)");
    }

    // Picking an entry takes it at once.
    QComboBox* tram = list(false, 2);
    tram->setFocus();
    // Index 0 is just a known starting point. Each Down key then moves one entry on, to 30 and
    // then 40 km/h, and VORSTAMM follows while the focus is still in the list.
    tram->setCurrentIndex(0);
    QTest::keyClick(tram, Qt::Key_Down);
    EXPECT_EQ(tram->currentIndex(), 1);
    EXPECT_FLOAT_EQ(VORSTAMM[2].Rv, 30.0f);
    QTest::keyClick(tram, Qt::Key_Down);
    EXPECT_FLOAT_EQ(VORSTAMM[2].Rv, 40.0f);
    EXPECT_EQ(VORSTAMM[2].DimkmhRv, 1);

    ScriptedMessageBoxes boxes;
    // Closing in the input mode asks text 3601. Answer 6 is Yes and gives up the edits, 7 is No
    // and keeps the dialog open. With Yes the tram's 40 km/h goes back to the profile's 30.
    boxes.expect(3601, 6);
    click(*dialog, "ButtonOk");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FLOAT_EQ(VORSTAMM[2].Rv, 30.0f) << "unsaved edits are dropped, the speeds too";
    EXPECT_FLOAT_EQ(VORSTAMM[1].Rv, 4.32f);
}

TEST_F(EinstellStammTest, EachFieldAcceptsItsOwnRange)
{
    struct Row {
        Spalte spalte;
        int row;
        const char* text;
        // The range of the message on leaving; empty for a valid value, "-" for "Eingabe fehlt.".
        const char* range;
    };
    // The limits depend on the row as well as the column: RG accepts 20 in row 1, the pedestrians.
    // MinGr has a lower limit of 5, so 4 is refused there, and an empty field gets a message of
    // its own instead of a range.
    const Row rows[] = {
        {TFormEinstellStamm::SpalteRG, 0, "9", ""},        {TFormEinstellStamm::SpalteRG, 1, "20", ""},
        {TFormEinstellStamm::SpalteRG, 1, "21", "0 bis 20"}, {TFormEinstellStamm::SpalteGe, 3, "x", "0 bis 9"},
        {TFormEinstellStamm::SpalteMinGr, 0, "5", ""},     {TFormEinstellStamm::SpalteMinGr, 0, "4", "5 bis 99"},
        {TFormEinstellStamm::SpalteMinGr, 4, "99", ""},    {TFormEinstellStamm::SpalteTue, 2, "", "-"},
        {TFormEinstellStamm::SpalteLang, 0, "25", ""},     {TFormEinstellStamm::SpalteLang, 0, "26", "0 bis 25"},
    };
    show(*dialog);
    dialog->SNeuClick();
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << kMemoNames[r.spalte] << r.row + 1 << " \"" << r.text << '"');
        QPlainTextEdit* field = memo(r.spalte, r.row);
        // The field needs the focus first, because the message comes when it is left. einErr(), in
        // contrast, reacts to the new text at once and without a message.
        field->setFocus();
        field->setPlainText(QString::fromUtf8(r.text));
        const bool valid = !*r.range;
        EXPECT_EQ(dialog->einErr(), !valid);
        ScriptedMessageBoxes boxes;
        if (QString::fromUtf8(r.range) == u"-")
            boxes.expect(14401, 1);
        else if (!valid)
            boxes.expectText(QStringLiteral("Eingabe muß ") + QString::fromUtf8(r.range) + QStringLiteral(" sein"), 1);
        memo(TFormEinstellStamm::SpalteTue, 4)->setFocus();
        settleAfterBox(*dialog);
        // Shows that the scripted message really appeared, not merely that no other one did.
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(QApplication::focusWidget(), valid ? memo(TFormEinstellStamm::SpalteTue, 4) : field);
        // 5 lies within the range of each field in the table, so moving to the next row raises no
        // second message for this one.
        field->setPlainText(QStringLiteral("5"));
    }

    // The vehicle-length arrows step past 25; such a value is an error all the same.
    QPlainTextEdit* lang = memo(TFormEinstellStamm::SpalteLang, 0);
    lang->setFocus();
    lang->setPlainText(QStringLiteral("25"));
    // The arrows follow the focus on the dialog's timer; a busy machine may not have run it yet.
    dialog->TimerEnableTimer();
    // The arrows are not held at the field's limit of 25: one step up gives 26, which the field
    // check then reports.
    arrows("UpDownLang", 0)->click(true);
    EXPECT_EQ(lang->toPlainText(), u"26");
    EXPECT_TRUE(dialog->einErr());
    dialog->TimerEnableTimer();
    EXPECT_FALSE(child<QPushButton>(*dialog, "ButtonOk")->isEnabled());
    EXPECT_TRUE(arrows("UpDownLang", 0)->isEnabled()) << "its own field has the focus";
    EXPECT_FALSE(arrows("UpDownRG", 0)->isEnabled());
    // Back to a valid length before the focus moves to another field, which would otherwise be
    // refused with a message.
    lang->setPlainText(QStringLiteral("6"));

    // A one-character field takes one character.
    QPlainTextEdit* rg = memo(TFormEinstellStamm::SpalteRG, 0);
    rg->setFocus();
    // The "1" replaces the selected text and fills the field, so the "2" is not accepted.
    rg->selectAll();
    QTest::keyClicks(rg, QStringLiteral("12"));
    EXPECT_EQ(rg->toPlainText(), u"1");

    // The auxiliary signals' row is never editable.
    for (int c = 0; c < 5; ++c)
        EXPECT_FALSE(memo(Spalte(c), 5)->isEnabled());
    EXPECT_FALSE(list(false, 5)->isEnabled());
    EXPECT_FALSE(arrows("UpDownGe", 5)->isEnabled());
    ScriptedMessageBoxes boxes;
    // Closing the window itself asks the same question as ButtonOk, since the dialog is still in
    // the input mode.
    boxes.expect(3601, 6);
    dialog->close();
}

TEST_F(EinstellStammTest, TheButtonsFollowTheProfileAndTheInputMode)
{
    // Written before show(), so the list is filled with it, after the built-in profile.
    ASSERT_TRUE(ProfileStore::write(QStringLiteral("Land"), VORSTAMM));
    show(*dialog);
    ASSERT_EQ(entries(profiles()), (QStringList{QStringLiteral("Standard"), QStringLiteral("Land")}));
    // The enable states are set by the timer. Calling its handler directly before each check makes
    // the result independent of when the timer next runs.
    dialog->TimerEnableTimer();
    // The built-in profile can only serve as the start of a new one; a stored profile can be
    // changed or deleted but offers no SNeu. Saving needs the input mode in both cases.
    EXPECT_TRUE(speedButton("SNeu")->isEnabled());
    EXPECT_FALSE(speedButton("SChange")->isEnabled());
    EXPECT_FALSE(speedButton("SClear")->isEnabled());
    EXPECT_FALSE(speedButton("SSpeichernUnter")->isEnabled());

    profiles()->setCurrentIndex(1);
    dialog->ComboBoxProfilChange();
    EXPECT_EQ(ProfilAktuell, u"Land");
    dialog->TimerEnableTimer();
    EXPECT_FALSE(speedButton("SNeu")->isEnabled());
    EXPECT_TRUE(speedButton("SChange")->isEnabled());
    EXPECT_TRUE(speedButton("SClear")->isEnabled());

    dialog->SChangeClick();
    dialog->TimerEnableTimer();
    EXPECT_TRUE(speedButton("SSpeichernUnter")->isEnabled());
    EXPECT_FALSE(speedButton("SChange")->isEnabled());
    // The profile cannot be switched during input, which would replace the rows being edited.
    EXPECT_FALSE(profiles()->isEnabled());
    EXPECT_TRUE(memo(TFormEinstellStamm::SpalteRG, 0)->isEnabled());

    memo(TFormEinstellStamm::SpalteMinGr, 0)->setPlainText(QStringLiteral("3"));
    dialog->TimerEnableTimer();
    EXPECT_FALSE(speedButton("SSpeichernUnter")->isEnabled()) << "not with an invalid field";
    EXPECT_FALSE(child<QPushButton>(*dialog, "ButtonOk")->isEnabled());
    memo(TFormEinstellStamm::SpalteMinGr, 0)->setFocus();
    dialog->TimerEnableTimer();
    EXPECT_TRUE(arrows("UpDownMinGr", 0)->isEnabled()) << "a wrong value can be stepped right";
    // 3 is below the lower limit of 5, and 4 would still be an error. As a single step clears the
    // error, the arrows bring the value up into the range rather than just adding one.
    arrows("UpDownMinGr", 0)->click(true);
    EXPECT_FALSE(dialog->einErr());
    dialog->TimerEnableTimer();
    EXPECT_TRUE(speedButton("SSpeichernUnter")->isEnabled());

    ScriptedMessageBoxes boxes;
    boxes.expect(3601, 7);
    click(*dialog, "ButtonOk");
    EXPECT_TRUE(dialog->isVisible()) << "No keeps the dialog in its input mode";
    boxes.expect(3601, 6);
    click(*dialog, "ButtonOk");
    EXPECT_FALSE(dialog->isVisible());
}

// The steps build on each other: the profile saved first is then changed, overwritten and deleted.
// Each save attempt, even a cancelled or refused one, ends in display mode (eingabeAktiv() is 0),
// from which the next SChangeClick starts.
TEST_F(EinstellStammTest, ProfilesAreSavedOverwrittenOnlyWhenConfirmedAndDeleted)
{
    const QString name = QStringLiteral("Stadt/Land");
    show(*dialog);
    saveNew(name, 3);
    EXPECT_EQ(dialog->eingabeAktiv(), 0);
    EXPECT_EQ(profiles()->currentText(), name);
    EXPECT_EQ(ProfilAktuell, name);
    EXPECT_EQ(ProfileStore::names(), QStringList{name}) << "a name with '/' is kept whole";
    VORSTAMM_TYP stored[6];
    // Read back from the store, because VORSTAMM also holds edits that were never saved.
    ASSERT_TRUE(ProfileStore::read(name, stored));
    EXPECT_EQ(stored[0].Ge, 3);

    // A cancelled name stores nothing.
    {
        dialog->SChangeClick();
        memo(TFormEinstellStamm::SpalteGe, 0)->setPlainText(QStringLiteral("5"));
        ScriptedDialogs dialogs;
        // When a profile is changed, its own name is proposed; the empty second name cancels the
        // dialog.
        nameProfile(dialogs, name, QString());
        dialog->SSpeichernUnterClick();
        ASSERT_TRUE(ProfileStore::read(name, stored));
        EXPECT_EQ(stored[0].Ge, 3);
        EXPECT_EQ(dialog->eingabeAktiv(), 0);
    }

    const QString overwrite = QStringLiteral("Profil \"Stadt/Land\" überschreiben?");
    // No comes before Yes on purpose of the check: the stored amber time must still be 3 after No
    // and becomes 5 after Yes. In the other order the stored 5 would contradict the value expected
    // for No.
    for (int answer : {7, 6}) {
        SCOPED_TRACE(answer);
        dialog->SChangeClick();
        memo(TFormEinstellStamm::SpalteGe, 0)->setPlainText(QStringLiteral("5"));
        ScriptedDialogs dialogs;
        ScriptedMessageBoxes boxes;
        nameProfile(dialogs, name, name);
        boxes.expectText(overwrite, answer);
        dialog->SSpeichernUnterClick();
        EXPECT_EQ(lastBox(boxes).caption, LoadStr(1005));
        EXPECT_EQ(lastBox(boxes).flags, 0x124) << "its safe answer is Nein";
        ASSERT_TRUE(ProfileStore::read(name, stored));
        EXPECT_EQ(stored[0].Ge, answer == 6 ? 5 : 3);
        EXPECT_EQ(dialog->eingabeAktiv(), 0) << "display mode in either case";
        // The built-in profile and this one; overwriting adds no second entry of the same name.
        EXPECT_EQ(profiles()->count(), 2);
    }

    // Deleting: No keeps it, Yes removes it and goes back to the built-in profile.
    {
        ScriptedMessageBoxes boxes;
        boxes.expectText(QStringLiteral("Profil \"Stadt/Land\" löschen?"), 7);
        dialog->SClearClick();
        EXPECT_EQ(profiles()->count(), 2);
        boxes.expectText(QStringLiteral("Profil \"Stadt/Land\" löschen?"), 6);
        dialog->SClearClick();
    }
    EXPECT_EQ(entries(profiles()), QStringList{QStringLiteral("Standard")});
    EXPECT_EQ(profiles()->currentIndex(), 0);
    EXPECT_EQ(ProfilAktuell, u"Standard");
    EXPECT_TRUE(ProfileStore::names().isEmpty());
    EXPECT_EQ(memo(TFormEinstellStamm::SpalteGe, 0)->toPlainText(), u"4") << "the built-in table again";

    // A profile that is already gone leaves the list as it is.
    saveNew(QStringLiteral("Weg"), 2);
    // Removed from the store behind the dialog's back, so the deletion confirmed below finds
    // nothing to remove. The entry then stays listed and current.
    ASSERT_TRUE(ProfileStore::remove(QStringLiteral("Weg")));
    ScriptedMessageBoxes boxes;
    boxes.expectText(QStringLiteral("Profil \"Weg\" löschen?"), 6);
    dialog->SClearClick();
    EXPECT_EQ(profiles()->currentText(), u"Weg");
    EXPECT_EQ(ProfilAktuell, u"Weg");
}

// How closing in display mode offers the profile to the groups.
struct ClosingRow {
    // Also becomes the last part of the test's name, so it has to be unique and consist of letters
    // and digits.
    const char* name;
    // Runs after the dialog is shown and before it is closed, and edits the global group data.
    std::function<void()> change;
    // 0: not asked; else the answer to text 3602.
    int answer;
    // Runs after closing, when the groups have either taken the profile's values or kept their
    // own.
    std::function<void()> check;
};

// GoogleTest finds this function by its name and uses it to print the parameter; the std::function
// members have no readable form of their own.
void PrintTo(const ClosingRow& row, std::ostream* os) { *os << row.name; }

class EinstellStammClosing : public EinstellStammTest, public ::testing::WithParamInterface<ClosingRow> {};

TEST_P(EinstellStammClosing, OffersTheProfileToTheGroupsWhenTheyDiffer)
{
    show(*dialog);
    GetParam().change();
    ScriptedMessageBoxes boxes;
    // No box is scripted for rows with answer 0, which stand for closing without a question.
    if (GetParam().answer)
        boxes.expect(3602, GetParam().answer);
    click(*dialog, "ButtonOk");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(boxes.pending(), 0);
    if (GetParam().answer) {
        EXPECT_EQ(lastBox(boxes).flags, 0x124) << "its safe answer is Nein";
    }
    GetParam().check();
}

// The built-in profile is current in each row, so Yes (6) brings its values into the groups and No
// (7) leaves the changed group alone. A single differing group, or just the unit of a speed, is
// enough for the question; a difference in minimum green alone is not.
const ClosingRow kClosingRows[] = {
    {"AmberOfOneGroupAnsweredYes", [] { SigGrpStamm[16].Ge = 3; }, 6,
     [] {
         for (const STAMM_TYP& s : SigGrpStamm)
             EXPECT_EQ(s.Ge, 4);
     }},
    {"AmberOfOneGroupAnsweredNo", [] { SigGrpStamm[16].Ge = 3; }, 7, [] { EXPECT_EQ(SigGrpStamm[16].Ge, 3); }},
    {"EveryGroupTakesItsOwnKind",
     [] {
         // KFBP decides which table row a group is compared with and filled from.
         SigGrpStamm[3].KFBP = VorstammFussgaenger;
         SigGrpStamm[4].KFBP = VorstammStrassenbahn;
     },
     6,
     [] {
         // 8 s and 1,2 m/s = 4.32 km/h come from the pedestrian row; the 15 m and 5 s checked for
         // group 4 come from the tram row. Group 0 keeps the values of its own kind.
         EXPECT_EQ(SigGrpStamm[3].MinGr, 8);
         EXPECT_FLOAT_EQ(SigGrpStamm[3].Rv, 4.32f);
         EXPECT_EQ(SigGrpStamm[3].DimkmhRv, 0);
         EXPECT_FLOAT_EQ(SigGrpStamm[4].FLang, 15.0f);
         EXPECT_EQ(SigGrpStamm[4].Tue, 5);
         EXPECT_EQ(SigGrpStamm[0].RG, 1);
     }},
    {"OnlyTheUnitOfASpeed", [] { SigGrpStamm[0].DimkmhEv = 0; }, 6, [] { EXPECT_EQ(SigGrpStamm[0].DimkmhEv, 1); }},
    {"OnlyMinimumGreenAsksNothing", [] { SigGrpStamm[2].MinGr = 15; }, 0, [] { EXPECT_EQ(SigGrpStamm[2].MinGr, 15); }},
    {"AKindWithoutDefaultsIsLeftAlone",
     [] {
         // No table row belongs to this kind, so its amber time of 0 does not count as a
         // difference.
         SigGrpStamm[7].KFBP = KFBPQuittung;
         SigGrpStamm[7].Ge = 0;
     },
     0, [] { EXPECT_EQ(SigGrpStamm[7].Ge, 0); }},
};

INSTANTIATE_TEST_SUITE_P(Groups, EinstellStammClosing, ::testing::ValuesIn(kClosingRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The automatic cycle dialog as its area will register it.
class FakeAutoUmlauf : public QDialog, public EditorOpeners::IAutoUmlaufDialog {
public:
    // The scripted dialogs recognise a dialog by this name, so it must match the one in
    // expectCycleDialog.
    FakeAutoUmlauf() { setObjectName(QStringLiteral("FormAutoUmlauf")); }
    void SetUMWNeu(bool neu) override { umwNeu = neu; }
    void SetShowInfo(bool show) override { showInfo = show; }
    // Both start as false, so finding them true while the dialog runs proves that they were set
    // before it was opened.
    bool umwNeu = false;
    bool showInfo = false;
};

// Adds the state and the services with which closing goes on from the changed groups to the
// intergreens and then to the cycle dialog. The services are replaced by recorders, so a test can
// tell what was called and how often.
class EinstellStammIntergreens : public EinstellStammTest {
protected:
    void SetUp() override
    {
        EinstellStammTest::SetUp();
        AD.ZwiBer = 1;
        AD.phasenzahl = 4;
        // The intergreen is 5 when the dialog is shown, and the recomputation service turns it
        // into 6. That difference is what makes the cycle dialog follow.
        ZWI[0][0][1] = 5;
        TEinstellStammDienste d;
        d.RZNeuBerechnen = [this](bool mitHand) {
            recomputed.push_back(mitHand);
            ZWI[0][0][1] = 6;
        };
        d.KannAutoUmlauf = [] { return true; };
        d.CheckAnf = [this] { ++checks; };
        TFormEinstellStamm::setDienste(d);
        // The opener hands out the fixture's own member, so the dialog is neither created nor
        // owned by the opener.
        EditorOpeners::add(EditorOpeners::FAutoUmlauf, {[this]() -> QWidget* { return &autoUmlauf; }, {}, {}});
    }
    void TearDown() override
    {
        // The registered function captures this fixture, so it must be gone before the fixture is.
        EditorOpeners::remove(EditorOpeners::FAutoUmlauf);
        EinstellStammTest::TearDown();
    }
    // The cycle dialog is expected to run once, set to work the cycle times out anew.
    void expectCycleDialog(ScriptedDialogs& dialogs)
    {
        // The flags are checked while the dialog runs, and accept() ends it so that closing can
        // carry on.
        dialogs.expect(QStringLiteral("FormAutoUmlauf"), [this](QDialog& d) {
            EXPECT_TRUE(autoUmlauf.umwNeu);
            EXPECT_TRUE(autoUmlauf.showInfo);
            d.accept();
        });
    }

    FakeAutoUmlauf autoUmlauf;
    // One entry for each recomputation, holding its mitHand argument: whether hand-entered
    // intergreens are recomputed too.
    std::vector<bool> recomputed;
    int checks = 0;
};

TEST_F(EinstellStammIntergreens, AChangedClearingSpeedIsNamedAloneBeforeTheRecomputation)
{
    show(*dialog);
    // Changed after showing, so the profile's 30 km/h differs from it and answering Yes to 3602
    // changes a clearing speed.
    SigGrpStamm[1].Rv = 50;
    ScriptedMessageBoxes boxes;
    ScriptedDialogs dialogs;
    boxes.expect(3602, 6);
    // The warning is put together from one text for each kind of changed value, closed by 7612:
    // 7608 stands for Rv and 7610 for Ev, while 7609 and 7611 appear when Tue and FLang change
    // together.
    boxes.expectText(LoadStr(7608) + LoadStr(7612), 1);
    // The recomputed intergreens differ from those at showing.
    expectCycleDialog(dialogs);
    click(*dialog, "ButtonOk");
    EXPECT_EQ(lastBox(boxes).caption, LoadStr(7625));
    EXPECT_EQ(lastBox(boxes).flags, 0x31);
    // No intergreen was entered by hand here, so there is no question about them and the argument
    // is false.
    EXPECT_EQ(recomputed, std::vector<bool>{false});
    EXPECT_EQ(checks, 1);
}

TEST_F(EinstellStammIntergreens, CancellingTheWarningRecomputesNothing)
{
    show(*dialog);
    SigGrpStamm[1].Tue = 7;
    SigGrpStamm[2].FLang = 9;
    ScriptedMessageBoxes boxes;
    boxes.expect(3602, 6);
    // Answer 2 cancels. The groups were already filled after the Yes to 3602, so cancelling stops
    // only the recomputation and what follows it, not the new group values.
    boxes.expectText(LoadStr(7609) + LoadStr(7611) + LoadStr(7612), 2);
    click(*dialog, "ButtonOk");
    EXPECT_TRUE(recomputed.empty());
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(SigGrpStamm[1].Tue, 4) << "the groups have the profile's values";
}

TEST_F(EinstellStammIntergreens, HandEnteredIntergreensAskWhetherTheyAreRecomputedToo)
{
    // One hand-entered value is enough for question 7615 to be asked after the warning.
    Wegstrecken.ZwZeitM[0][1] = 5;
    for (int answer : {7, 6}) {
        SCOPED_TRACE(answer);
        show(*dialog);
        // Set anew in each pass, since the Yes to 3602 puts the profile's speed back.
        SigGrpStamm[1].Ev = 10;
        ScriptedMessageBoxes boxes;
        ScriptedDialogs dialogs;
        boxes.expect(3602, 6);
        boxes.expectText(LoadStr(7610) + LoadStr(7612), 1);
        boxes.expect(7615, answer);
        // In the first pass the intergreen goes from 5 to 6, so the cycle dialog follows. In the
        // second it is already 6 when the dialog is shown and stays 6, so nothing differs and no
        // cycle dialog is expected.
        if (answer == 7)
            expectCycleDialog(dialogs);
        click(*dialog, "ButtonOk");
    }
    EXPECT_EQ(recomputed, (std::vector<bool>{false, true}));
}

TEST_F(EinstellStammIntergreens, OnlyTimesChangedRecomputeNothingButMinimumGreenOffersTheCycle)
{
    show(*dialog);
    SigGrpStamm[1].Ge = 3;
    // Minimum green alone would not bring up question 3602; the changed amber time does. Yes then
    // also resets the 20 s to the profile's 10, and that change leads to the cycle dialog without
    // an intergreen warning.
    SigGrpStamm[1].MinGr = 20;
    ScriptedMessageBoxes boxes;
    ScriptedDialogs dialogs;
    boxes.expect(3602, 6);
    expectCycleDialog(dialogs);
    click(*dialog, "ButtonOk");
    EXPECT_TRUE(recomputed.empty());
    EXPECT_EQ(checks, 1);
}

TEST_F(EinstellStammIntergreens, ARecomputationThatIsNotThereSaysSo)
{
    // Undoes what SetUp installed. The warning still appears, and message 14950 takes the place of
    // the recomputation once it is confirmed; the dialog closes all the same.
    TFormEinstellStamm::setDienste({});
    EditorOpeners::remove(EditorOpeners::FAutoUmlauf);
    show(*dialog);
    SigGrpStamm[1].Rv = 50;
    ScriptedMessageBoxes boxes;
    boxes.expect(3602, 6);
    boxes.expectText(LoadStr(7608) + LoadStr(7612), 1);
    boxes.expect(14950, 1);
    click(*dialog, "ButtonOk");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(EinstellStammTest, EnglishTextsNarrowTheReleaseLabelAndMoveTheLastRowsLabel)
{
    // Copied by value, so both rectangles survive the destruction of the dialog they were measured
    // in.
    const QRect freigabe = child<QLabel>(*dialog, "LabelFreigabe")->geometry();
    const QRect last = child<QLabel>(*dialog, "LabelZeile6")->geometry();
    // The label adjustments happen in the constructor, so after the language text is replaced a
    // new dialog is needed. It is not shown before it is measured.
    dialog.reset();
    Texts::replace({{1000, QStringLiteral("en")}});
    dialog = std::make_unique<TFormEinstellStamm>();
    EXPECT_EQ(child<QLabel>(*dialog, "LabelFreigabe")->width(), freigabe.width() - 19);
    EXPECT_EQ(child<QLabel>(*dialog, "LabelZeile6")->pos(), last.topLeft() + QPoint(-1, 2));
}

} // namespace
