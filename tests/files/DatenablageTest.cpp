// The data folders dialog: a folder chosen with a change button and what each way of
// closing makes of it, folders that are gone when it is shown, and "Löschen".

#include "SettingsFixture.h"

#include "common/AppGlobals.h"
#include "widgets/DirectoryListBox.h"
#include "dialogs/SelStand.h"
#include "files/EDatenablage.h"
#include "support/FirstFocus.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTest>

using kvtest::Closing;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;

namespace {

// Drives the data folders dialog through its buttons and memos and compares the global folder
// variables behind it. The dialog is built in SetUp but reads the variables when it is shown, so a
// test may set them in between. A changed folder reaches its variable at once, while "Löschen"
// changes the memos and leaves the variables until OK. Choosers and message boxes open inside a
// click, so their answers have to be scripted before that click.
class DatenablageTest : public kvtest::SettingsDialogTest {
protected:
    void SetUp() override
    {
        SettingsDialogTest::SetUp();
        dialog = std::make_unique<TFormDatenablage>();
    }
    void TearDown() override
    {
        // Destroyed before the base teardown, the reverse of SetUp, so the dialog does not outlive
        // what the base fixture prepared for it.
        dialog.reset();
        SettingsDialogTest::TearDown();
    }
    QString memo(const char* name) { return child<QPlainTextEdit>(*dialog, name)->toPlainText(); }
    // A folder in this test's home, created.
    static QString folder(const QString& name)
    {
        const QString path = kvtest::tempHome() + u'/' + name;
        // mkpath also creates missing parents and accepts a folder that is already there, so a
        // name may be used twice.
        QDir().mkpath(path);
        return path;
    }
    // The folder chooser is shown with the memo's folder and answers with this one.
    static void choose(ScriptedDialogs& dialogs, const QString& start, const QString& chosen)
    {
        // The handler runs during a later click, after this function has returned, so both paths
        // are captured by value.
        dialogs.expect(QStringLiteral("FormGetStandDir"), [start, chosen](QDialog& d) {
            // The cast is unchecked; it relies on the name expected above belonging to this class.
            auto& chooser = static_cast<TFormGetStandDir&>(d);
            EXPECT_EQ(chooser.GetPfad(), start);
            EXPECT_EQ(chooser.windowTitle(), u"Datenpfad Eprom Files");
            // The folder is set on the list box directly, without walking through the tree, and
            // OKClick then accepts it.
            chooser.findChild<TDirectoryListBox*>(QStringLiteral("DirectoryListBox"))->setDirectory(chosen);
            chooser.OKClick();
        });
    }

    std::unique_ptr<TFormDatenablage> dialog;
};

class DatenablageClosing : public DatenablageTest, public ::testing::WithParamInterface<Closing> {};

TEST_P(DatenablageClosing, AChosenFolderIsInUseAtOnceAndStaysOnlyWhenTakenOver)
{
    // Taken from the variable and not written out, so the test holds for whatever folder the base
    // fixture has set.
    const QString before = DirEPROMFiles;
    const QString chosen = folder(QStringLiteral("Eigene Eproms"));
    show(*dialog);
    EXPECT_TRUE(main->FDatenablage->isVisible());
    EXPECT_EQ(memo("MemoEpromFiles"), before);
    {
        // The chooser's script lives just for this click and is gone before the closing step
        // scripts message boxes.
        ScriptedDialogs dialogs;
        choose(dialogs, before, chosen);
        click(*dialog, "ButtonChangeEpromFiles");
    }
    EXPECT_EQ(FormGetStandDir, nullptr) << "the chooser is gone again";
    EXPECT_EQ(DirEPROMFiles, chosen) << "in use before OK";
    EXPECT_EQ(memo("MemoEpromFiles"), chosen);

    ScriptedMessageBoxes boxes;
    close(*dialog, GetParam(), boxes);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(main->FDatenablage->isVisible());
    // The chooser has already changed the variable, so a closing that does not store has to put
    // the old folder back, not merely skip a write.
    const bool taken = kvtest::stores(GetParam());
    EXPECT_EQ(DirEPROMFiles, taken ? chosen : before);
    EXPECT_EQ(SpeicherPfad, taken) << "the folders are written back at the end only after OK";
}

INSTANTIATE_TEST_SUITE_P(Ways, DatenablageClosing,
                         ::testing::Values(Closing::Ok, Closing::Abbrechen, Closing::CloseBoxJa, Closing::CloseBoxNein),
                         [](const auto& info) { return kvtest::closingName(info.param); });

TEST_F(DatenablageTest, AFolderThatIsGoneShowsItsDefaultAndAbbrechenKeepsThat)
{
    // Neither folder is created, so both paths name nothing on disk when the dialog looks for
    // them.
    DirDatenStandard = kvtest::tempHome() + QStringLiteral("/weg");
    DirDatenOEPNV = kvtest::tempHome() + QStringLiteral("/auch weg");
    show(*dialog);
    EXPECT_EQ(memo("MemoStandard"), Default_Daten + QStringLiteral("/Korvalindedaten"));
    EXPECT_EQ(memo("MemoOEPNV"), Default_Daten + QStringLiteral("/Daten Fernwartung"))
        << "this dialog's own fallback for the public-transport folder";
    EXPECT_FALSE(QFileInfo(Default_Daten + QStringLiteral("/Daten Fernwartung")).exists()) << "not created here";
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(*dialog, "ButtonChangeStandard"));
    // The memos only display: a click goes on to the row's change button.
    QTest::mouseClick(child<QPlainTextEdit>(*dialog, "MemoQuin")->viewport(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(*dialog, "ButtonChangeQuin"));
    kvtest::saveScreenshot(dialog.get(), QStringLiteral("TFormDatenablage"));
    click(*dialog, "ButtonAbbruch");
    // Abbrechen does not bring the missing paths back: the fallback shown in the memo has become
    // the variable's value.
    EXPECT_EQ(DirDatenStandard, Default_Daten + QStringLiteral("/Korvalindedaten"));
    EXPECT_EQ(DirDatenOEPNV, Default_Daten + QStringLiteral("/Daten Fernwartung"));
}

TEST_F(DatenablageTest, LoeschenShowsTheDefaultsWhichOnlyOkTakesAndCreates)
{
    const QString own = folder(QStringLiteral("eigen"));
    // All five start at one folder that is no default, so a default appearing in any row can be
    // told from the starting value.
    DirDatenStandard = DirEPROMFiles = DirDatenQuin = DirDatenOEPNV = DirDatenSimu = own;
    // The order must match TFormDatenablage::Zeile, because the loops cast the index to it. A new
    // row needs an entry here and in the variables table below, or the loops read past the end.
    const char* const memos[] = {"MemoStandard", "MemoEpromFiles", "MemoQuin", "MemoOEPNV", "MemoSimulation"};
    // Abbrechen comes first: it leaves the variables at the own folder, which the second round
    // needs as its start. OK overwrites them, so it has to be last.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "Ok" : "Abbrechen");
        show(*dialog);
        ScriptedMessageBoxes boxes;
        // Answer 6 lets the reset go ahead.
        boxes.expect(14402, 6);
        click(*dialog, "ButtonLoeschen");
        for (int r = 0; r < TFormDatenablage::ZeilenZahl; ++r)
            EXPECT_EQ(memo(memos[r]), TFormDatenablage::Vorgabe(TFormDatenablage::Zeile(r)));
        EXPECT_EQ(DirDatenStandard, own) << "the variables wait for OK";
        click(*dialog, ok ? "ButtonOk" : "ButtonAbbruch");
    }
    const QString* const variables[] = {&DirDatenStandard, &DirEPROMFiles, &DirDatenQuin, &DirDatenOEPNV, &DirDatenSimu};
    for (int r = 0; r < TFormDatenablage::ZeilenZahl; ++r) {
        EXPECT_EQ(*variables[r], TFormDatenablage::Vorgabe(TFormDatenablage::Zeile(r)));
        // After OK the defaults must exist on disk, whereas merely showing a fallback creates no
        // folder.
        EXPECT_TRUE(QFileInfo(*variables[r]).isDir()) << qPrintable(*variables[r]);
    }
}

TEST_F(DatenablageTest, ACancelledChooserLeavesTheFolder)
{
    show(*dialog);
    // Read after the showing, which may itself replace a missing folder by its default.
    const QString before = DirDatenSimu;
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormGetStandDir"), [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), u"Datenpfad Simulation mit CPU / Mitschreiben aus CPU");
        static_cast<TFormGetStandDir&>(d).ButtonCancelClick();
    });
    click(*dialog, "ButtonChangeSimulation");
    EXPECT_EQ(DirDatenSimu, before);
    // OK after a cancelled chooser stores the memo's folder, which must still be the old one.
    click(*dialog, "ButtonOk");
    EXPECT_EQ(DirDatenSimu, before);
}

} // namespace

// The window opens with a visible focus, on a control where Space closes nothing.
TEST_F(DatenablageTest, TheFocusCanBeSeenFromTheFirstShowing)
{
    // The dialog is handed over without having been shown, since the check concerns its first
    // showing.
    const kvtest::FirstFocus focus = kvtest::firstFocus(*dialog, QStringLiteral("TFormDatenablage_Fokus"));
    // An ASSERT, because the lines below dereference the control.
    ASSERT_TRUE(focus.control) << "a control of the window has the focus";
    EXPECT_TRUE(focus.seen) << focus.control->objectName().toStdString();
    EXPECT_FALSE(focus.closes()) << focus.control->objectName().toStdString();
    EXPECT_FALSE(focus.screenshot.isEmpty());
}
