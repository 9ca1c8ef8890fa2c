/*
 * Drives the folder dialogs and their list widgets against real folders in temporary directories,
 * with a script standing in for the user. A test prepares a dialog, queues an action for each
 * dialog and an answer for each message box it expects, and then calls ShowModal. The queued
 * actions run inside that call, so they have to be queued before it, and the results are read once
 * it has returned. The fixture points the drive list at its own folders; that source and the
 * current directory belong to the whole process, so both are put back after each test.
 */
#include "support/Children.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "widgets/DirectoryListBox.h"
#include "widgets/DriveComboBox.h"
#include "widgets/FileListBox.h"
#include "dialogs/Ordner.h"
#include "dialogs/SelDir.h"
#include "dialogs/SelStand.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;

namespace {

using kvtest::button;
using kvtest::child;


// Two temp folders stand for two mounted media, and a third for one that was removed.
class Folders : public testing::Test {
protected:
    // Builds Daten with Sim and Alt on the first medium and Export on the second.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Daten/Sim")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Daten/Alt")));
        ASSERT_TRUE(QDir(stick.path()).mkpath(QStringLiteral("Export")));
        // This path is never created, so it acts as a medium that is not ready. It also lies below
        // the first medium, which gives a path on it two possible mount points.
        gone = root.path() + QStringLiteral("/ausgeworfen");
        // The lambda reads the fixture's members whenever the list of mount points is asked for,
        // so it must not stay installed longer than the fixture lives.
        previous = TDriveComboBox::setMountPointSource([this] { return QStringList{root.path(), stick.path(), gone}; });
        cwd = QDir::currentPath();
    }
    // Runs while the fixture's members still exist: the source that captured them is replaced, and
    // the process leaves the temporary folder before its QTemporaryDir removes it.
    void TearDown() override
    {
        TDriveComboBox::setMountPointSource(previous);
        QDir::setCurrent(cwd);
    }
    QString at(const QString& relative) const { return root.path() + u'/' + relative; }
    // Picks a drive as a user does. Qt emits activated only for a choice made by the user, not for
    // setCurrentIndex, so the signal is sent by hand with the index already changed.
    static void choose(TDriveComboBox* drives, const QString& root)
    {
        drives->setCurrentIndex(drives->findText(root));
        emit drives->activated(drives->currentIndex());
    }

    QTemporaryDir root, stick;
    QString gone, cwd;
    TDriveComboBox::Source previous;
};

// Creates an empty file, or empties an existing one; the parent folder must exist. The QFile
// destructor closes it.
void touch(const QString& file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST_F(Folders, FolderListShowsThePathDownAndTheFoldersInside)
{
    TDirectoryListBox list;
    list.setDirectory(at(QStringLiteral("Daten")));
    const QStringList texts = kvtest::itemTexts(list);
    const QStringList parts = at(QStringLiteral("Daten")).split(u'/', Qt::SkipEmptyParts);
    // Splitting drops the empty part before the leading separator, so the root is put in by hand.
    // A path /a/b/Daten gives the rows "/", "a", "b", "Daten", followed by the subfolders in name
    // order, although Sim was created before Alt.
    QStringList expected{QStringLiteral("/")};
    expected << parts << QStringLiteral("Alt") << QStringLiteral("Sim");
    EXPECT_EQ(texts, expected);
    // The current row is the opened folder itself, not the first folder inside it.
    EXPECT_EQ(TDirectoryListBox::pathOf(list.currentItem()), at(QStringLiteral("Daten")));

    // Two levels are missing here, so the list has to climb past "fehlt" as well before it reaches
    // a folder that exists.
    list.setDirectory(at(QStringLiteral("Daten/fehlt/auch")));
    EXPECT_EQ(list.directory(), at(QStringLiteral("Daten"))) << "a missing folder opens its nearest parent";

    // A leading dot hides a folder on Unix. It is created after the list was filled, so the
    // directory is set again before the search.
    QDir(at(QStringLiteral("Daten"))).mkdir(QStringLiteral(".versteckt"));
    list.setDirectory(at(QStringLiteral("Daten")));
    EXPECT_TRUE(list.findItems(QStringLiteral(".versteckt"), Qt::MatchExactly).isEmpty());
}

TEST_F(Folders, DriveListNamesTheMountPointOfAFolder)
{
    TDriveComboBox drives;
    // The removed medium counts too: being listed does not depend on being ready.
    EXPECT_EQ(drives.count(), 3);
    EXPECT_EQ(drives.driveOf(at(QStringLiteral("Daten/Sim"))), root.path());
    EXPECT_EQ(drives.driveOf(gone), gone) << "the longest mount point that holds it";
    // The path starts with the same characters as the first mount point but names a sibling of it,
    // so comparing text without looking at the separator would match wrongly. No mount point holds
    // it, hence the empty result.
    EXPECT_EQ(drives.driveOf(root.path() + QStringLiteral("x")), QString()) << "not a prefix of a name";
    EXPECT_TRUE(TDriveComboBox::isReady(stick.path()));
    EXPECT_FALSE(TDriveComboBox::isReady(gone));
}

TEST_F(Folders, NewFolderIsCreatedAndListed)
{
    TFormGetStandDir chooser;
    chooser.SetPfad(at(QStringLiteral("Daten")));
    ScriptedDialogs dialogs;
    // The click opens the second dialog from inside this action, so the action queued next runs
    // and finishes before click() returns. The lines after the click therefore see the list with
    // the new folder in it.
    dialogs.expect(QStringLiteral("FormGetStandDir"), [&](QDialog&) {
        child<QToolButton>(chooser, "SpeedButtonNOrdner")->click();
        auto* list = child<TDirectoryListBox>(chooser, "DirectoryListBox");
        EXPECT_EQ(list->directory(), at(QStringLiteral("Daten"))) << "the selection stays";
        EXPECT_EQ(list->findItems(QStringLiteral("Kreuzung 7"), Qt::MatchExactly).size(), 1);
        button(chooser, "ButtonCancel")->click();
    });
    dialogs.expect(QStringLiteral("FormOrdner"), [&](QDialog& d) {
        EXPECT_EQ(child<QLabel>(d, "LabelAktuell")->text(), at(QStringLiteral("Daten")));
        auto* name = child<QLineEdit>(d, "MemoPfad");
        EXPECT_EQ(name->text(), QStringLiteral("Neuer Ordner"));
        // The suggested name is selected, so typing replaces it.
        EXPECT_EQ(name->selectedText(), QStringLiteral("Neuer Ordner"));
        EXPECT_EQ(name->maxLength(), 255);
        name->setText(QStringLiteral("Kreuzung 7"));
        button(d, "ButtonOk")->click();
    });
    chooser.ShowModal();
    // The chooser was left by its cancel button, yet the folder remains: cancelling gives up the
    // choice, not the folder already created.
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("Daten/Kreuzung 7"))).isDir());
}

TEST_F(Folders, NewFolderRefusesForbiddenCharacters)
{
    TDirectoryListBox list;
    list.setDirectory(at(QStringLiteral("Daten")));
    TFormOrdner form;
    form.setFolderList(&list);
    const QString forbidden = QStringLiteral("<>|*?/\\");
    // Each of the seven characters is tried alone in the middle of a name, such as "a<b", with a
    // fresh box script so that the count of two boxes holds for every round.
    for (QChar c : forbidden) {
        const QString name = QStringLiteral("a") + c + QStringLiteral("b");
        const QString text = StringTools::substResourceString(5601, QStringLiteral("{1}"), name,
                                                              QStringLiteral("{2}"), QStringLiteral("<>|*?/\\"));
        ScriptedMessageBoxes boxes;
        // The same refusal comes twice and is answered differently: 1 keeps the dialog open for a
        // correction, 2 closes it.
        boxes.expectText(text, 1).expectText(text, 2);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormOrdner"), [&](QDialog& d) {
            auto* edit = child<QLineEdit>(d, "MemoPfad");
            edit->setText(name);
            form.ButtonOkClick();
            EXPECT_TRUE(d.isVisible()) << "OK: the name can be corrected";
            // The refused name is selected again, ready to be typed over.
            EXPECT_EQ(edit->selectedText(), name);
            form.ButtonOkClick();
            EXPECT_FALSE(d.isVisible()) << "Abbrechen closes";
        });
        form.ShowModal();
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Eingabefehler"));
        EXPECT_EQ(boxes.shown()[0].flags, 1);
    }
    // Files are listed as well as folders, so a stray file left by one of the refused names would
    // also show up.
    EXPECT_EQ(QDir(at(QStringLiteral("Daten"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Alt"), QStringLiteral("Sim")}))
        << "nothing created";
}

TEST_F(Folders, NewFolderNamesThatCreateNothing)
{
    TDirectoryListBox list;
    list.setDirectory(at(QStringLiteral("Daten")));
    TFormOrdner form;
    form.setFolderList(&list);
    ScriptedDialogs dialogs;
    // An existing folder and the empty name close without a word.
    for (const QString& name : {QStringLiteral("Sim"), QString()}) {
        // One action is queued for each showing, because the same form is shown again for the next
        // name.
        dialogs.expect(QStringLiteral("FormOrdner"), [&](QDialog& d) {
            child<QLineEdit>(d, "MemoPfad")->setText(name);
            form.ButtonOkClick();
        });
        EXPECT_EQ(form.ShowModal(), 1) << qPrintable(name);
        // The folder and the name are joined with a separator even when the name is empty: "Sim"
        // gives Daten/Sim, the empty name gives Daten/ with the separator at its end.
        EXPECT_EQ(form.dirKomplett(), at(QStringLiteral("Daten/")) + name);
    }

    // A file of that name stands in the way.
    touch(at(QStringLiteral("Daten/Datei")));
    ScriptedMessageBoxes boxes;
    boxes.expect(5600, 1);
    dialogs.expect(QStringLiteral("FormOrdner"), [&](QDialog& d) {
        child<QLineEdit>(d, "MemoPfad")->setText(QStringLiteral("Datei"));
        form.ButtonOkClick();
    });
    form.ShowModal();
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The caption carries the full path that is blocked. The flags are 0 here, while the box for
    // forbidden characters has 1 and can be answered in two ways.
    EXPECT_EQ(boxes.shown()[0].caption, at(QStringLiteral("Daten/Datei")));
    EXPECT_EQ(boxes.shown()[0].flags, 0);
}

// The root already ends in a separator, so adding another would give "//". The empty name keeps
// the test from creating anything in the real root folder.
TEST_F(Folders, NewFolderBelowTheRootFolderGetsNoDoubleSeparator)
{
    TDirectoryListBox list;
    list.setDirectory(QStringLiteral("/"));
    TFormOrdner form;
    form.setFolderList(&list);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormOrdner"), [&](QDialog& d) {
        child<QLineEdit>(d, "MemoPfad")->setText(QString());
        form.ButtonOkClick();
    });
    form.ShowModal();
    EXPECT_EQ(form.dirKomplett(), QStringLiteral("/"));
}

TEST_F(Folders, DataFolderChooserGivesBackTheChosenOrTheCallersFolder)
{
    TFormGetStandDir chooser;
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Datenpfad wählen"));
    chooser.SetCaption(QStringLiteral("Standarddatenpfad"));
    chooser.SetPfad(at(QStringLiteral("Daten")));
    // The current directory is set to a folder other than the one being browsed, so the check
    // after the dialog can show that browsing did not change it.
    QDir::setCurrent(stick.path());
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormGetStandDir"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Standarddatenpfad"));
        EXPECT_EQ(child<QLineEdit>(d, "MemoPfad")->text(), at(QStringLiteral("Daten")));
        EXPECT_EQ(child<TDriveComboBox>(d, "DriveComboBox")->drive(), root.path());
        EXPECT_TRUE(button(d, "OK")->isDefault());
        auto* list = child<TDirectoryListBox>(d, "DirectoryListBox");
        // value(0) gives a null item if Sim is not listed, where an index into an empty list would
        // be out of range.
        list->setCurrentItem(list->findItems(QStringLiteral("Sim"), Qt::MatchExactly).value(0));
        // OK is the default button, which normally takes Enter in a dialog, so the list has to
        // consume the key itself.
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(child<QLineEdit>(d, "MemoPfad")->text(), at(QStringLiteral("Daten/Sim")));
        EXPECT_TRUE(d.isVisible()) << "Enter in the list opens the folder, it does not press OK";
        kvtest::saveScreenshot(&d, QStringLiteral("TFormGetStandDir"));
        // Cancelled while the dialog stands on Daten/Sim, so that folder and the caller's Daten
        // can be told apart in the result.
        button(d, "ButtonCancel")->click();
    });
    EXPECT_EQ(chooser.ShowModal(), 2);
    EXPECT_EQ(chooser.GetPfad(), at(QStringLiteral("Daten"))) << "cancelled: the caller's folder";
    // A caption that was set lasts for one showing; the second showing below ends with the
    // standard title as well.
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Datenpfad wählen"));
    // Compared in canonical form because the current path comes back with symbolic links resolved,
    // and the temporary folder may be reached through one.
    EXPECT_EQ(QDir::currentPath(), QDir(stick.path()).canonicalPath());

    dialogs.expect(QStringLiteral("FormGetStandDir"), [&](QDialog& d) {
        child<TDirectoryListBox>(d, "DirectoryListBox")->setDirectory(at(QStringLiteral("Daten/Alt")));
        button(d, "OK")->click();
    });
    EXPECT_EQ(chooser.ShowModal(), 1);
    EXPECT_EQ(chooser.GetPfad(), at(QStringLiteral("Daten/Alt")));
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Datenpfad wählen"));
}

TEST_F(Folders, DataFolderChooserSwitchesOnlyToReadyMedia)
{
    TFormGetStandDir chooser;
    chooser.SetPfad(at(QStringLiteral("Daten")));
    ScriptedMessageBoxes boxes;
    // Only one box is expected for two switches: the ready medium is taken without a word, the
    // missing one is reported.
    boxes.expect(12901, 1);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormGetStandDir"), [&](QDialog& d) {
        auto* drives = child<TDriveComboBox>(d, "DriveComboBox");
        auto* list = child<TDirectoryListBox>(d, "DirectoryListBox");
        choose(drives, stick.path());
        EXPECT_EQ(list->directory(), stick.path());
        // The drive list already stands on the missing medium when the dialog hears of the choice,
        // so the dialog has to set it back to the medium of the folder list.
        choose(drives, gone);
        EXPECT_EQ(list->directory(), stick.path()) << "the list stays where it was";
        EXPECT_EQ(drives->drive(), stick.path()) << "and the drive list with it";
        button(d, "OK")->click();
    });
    chooser.ShowModal();
    EXPECT_EQ(chooser.GetPfad(), stick.path());
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].caption, QStringLiteral("Fehler"));
    EXPECT_EQ(boxes.shown()[0].flags, 0);
}

TEST_F(Folders, ExportFolderFromListAndName)
{
    // Each row joins the listed folder and the typed name. The name always counts as relative to
    // that folder, even with a separator in front: Daten and "\Sim\Neu" give Daten/Sim/Neu.
    const struct {
        const char* name;
        const char* list;   // relative to the first medium
        QString subDir;
        QString result;
    } rows[] = {
        {"name inside the listed folder", "Daten", QStringLiteral("Sim"), at(QStringLiteral("Daten/Sim"))},
        {"empty name: the listed folder", "Daten", QString(), at(QStringLiteral("Daten"))},
        {"one-character name", "Daten/Sim", QStringLiteral("x"), at(QStringLiteral("Daten/Sim/x"))},
        {"a leading separator stays inside the listed folder", "Daten", QStringLiteral("/Sim"),
         at(QStringLiteral("Daten/Sim"))},
        {"so does the other separator", "Daten", QStringLiteral("\\Sim\\Neu"), at(QStringLiteral("Daten/Sim/Neu"))},
        {"a whole path is taken inside too", "Daten", stick.path() + QStringLiteral("/Export"),
         at(QStringLiteral("Daten")) + stick.path() + QStringLiteral("/Export")},
        {"doubled separators are joined", "Daten", QStringLiteral("Sim//"), at(QStringLiteral("Daten/Sim"))},
    };
    for (const auto& r : rows) {
        // With the target already there, OK has no reason to ask about creating it, and the row
        // tests the joining alone.
        QDir().mkpath(r.result); // creation has its own test
        TFormGetDir form;
        form.SetDirTyp(1);
        form.PutDirectory(at(QLatin1String(r.list)));
        form.SetSubDir(r.subDir);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormGetDir"), [&](QDialog&) { form.OKClick(); });
        EXPECT_EQ(form.ShowModal(), 1) << r.name;
        EXPECT_EQ(form.TellDirectory(), r.result) << r.name;
    }
}

TEST_F(Folders, ExportFolderNameCannotLeaveTheChosenFolder)
{
    // Each name climbs out of Daten in its own way: directly, after first going down
    // (Daten/Sim/../../Fremd ends beside Daten), and with the other separator behind a leading
    // one.
    for (const QString& name : {QStringLiteral(".."), QStringLiteral("Sim/../../Fremd"), QStringLiteral("\\..\\Fremd")}) {
        SCOPED_TRACE(name.toStdString());
        TFormGetDir form;
        form.SetDirTyp(1);
        form.PutDirectory(at(QStringLiteral("Daten")));
        form.SetSubDir(name);
        ScriptedMessageBoxes boxes;
        // The only box is the refusal; the question about creating a folder, 12807 in the next
        // tests, is not reached.
        boxes.expect(12808, 1);
        ScriptedDialogs dialogs;
        dialogs.expect(QStringLiteral("FormGetDir"), [&](QDialog& d) {
            button(d, "OK")->click();
            EXPECT_TRUE(d.isVisible()) << "refused: the dialog stays";
            // A refused OK leaves the modal loop running, so the action has to end it or ShowModal
            // would not return.
            button(d, "Abbrechen")->click();
        });
        EXPECT_EQ(form.ShowModal(), 2);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].flags, 0);
        EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("Fremd"))));
    }
}

TEST_F(Folders, ExportFolderOfTheRootGetsOneSeparator)
{
    TFormGetDir form;
    form.SetDirTyp(1);
    form.PutDirectory(QStringLiteral("/"));
    // The tmp folder normally exists on a Unix system, so no question about creating it is
    // expected.
    form.SetSubDir(QStringLiteral("tmp"));
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormGetDir"), [&](QDialog&) { form.OKClick(); });
    form.ShowModal();
    EXPECT_EQ(form.TellDirectory(), QStringLiteral("/tmp"));
}

TEST_F(Folders, ExportFolderIsCreatedOnlyWhenTheUserSaysSo)
{
    TFormGetDir form;
    form.SetDirTyp(1);
    form.PutDirectory(at(QStringLiteral("Daten")));
    form.SetSubDir(QStringLiteral("Neu/Tief"));
    const QString wanted = at(QStringLiteral("Daten/Neu/Tief"));

    ScriptedMessageBoxes boxes;
    // The same question comes twice: 7 declines and 6 agrees.
    boxes.expect(12807, 7).expect(12807, 6);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormGetDir"), [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Morvanedaten erstellen in..."));
        EXPECT_EQ(child<QLabel>(d, "LabelEV")->text(), QStringLiteral("Verzeichnisname:"));
        // isVisible can be true only while the dialog itself is shown, so labels are checked from
        // inside the action.
        EXPECT_FALSE(child<QLabel>(d, "LabelDirAlt")->isVisible());
        kvtest::saveScreenshot(&d, QStringLiteral("TFormGetDir"));
        button(d, "OK")->click();
        EXPECT_TRUE(d.isVisible()) << "declined: the dialog stays";
        EXPECT_FALSE(QFileInfo::exists(wanted));
        // After the refusal both the list and the typed name are unchanged, so the second OK asks
        // about the same folder.
        EXPECT_EQ(child<TDirectoryListBox>(d, "DirectoryListBox")->directory(), at(QStringLiteral("Daten")));
        EXPECT_EQ(child<QLineEdit>(d, "DirEingabe")->text(), QStringLiteral("Neu/Tief"));
        button(d, "OK")->click();
    });
    EXPECT_EQ(form.ShowModal(), 1);
    EXPECT_TRUE(QFileInfo(wanted).isDir()) << "created with its missing parent";
    EXPECT_EQ(form.TellDirectory(), wanted);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].caption, wanted);
    EXPECT_EQ(boxes.shown()[0].flags, 4);
}

TEST_F(Folders, ExportFolderThatCannotBeCreatedKeepsTheDialogOpen)
{
    // A file cannot have a folder below it, so Daten/Sim/Block/Sim cannot be created, whatever
    // rights the user running the test has.
    touch(at(QStringLiteral("Daten/Sim/Block")));
    TFormGetDir form;
    form.SetDirTyp(1);
    form.PutDirectory(at(QStringLiteral("Daten")));
    form.SetSubDir(QStringLiteral("Block/Sim"));
    ScriptedMessageBoxes boxes;
    // The user agrees to the creation first; the second box then reports that it failed.
    boxes.expect(12807, 6).expect(12808, 1);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormGetDir"), [&](QDialog& d) {
        // The list moves on after PutDirectory, so the wanted folder is built from where the list
        // stands at OK: Daten/Sim and "Block/Sim", not Daten.
        child<TDirectoryListBox>(d, "DirectoryListBox")->setDirectory(at(QStringLiteral("Daten/Sim")));
        form.OKClick();
        EXPECT_EQ(child<TDirectoryListBox>(d, "DirectoryListBox")->directory(), at(QStringLiteral("Daten/Sim")));
        EXPECT_TRUE(d.isVisible());
        button(d, "Abbrechen")->click();
    });
    EXPECT_EQ(form.ShowModal(), 2);
    // The list stood on Daten/Sim at the end, but cancelling gives back the folder passed to
    // PutDirectory.
    EXPECT_EQ(form.TellDirectory(), at(QStringLiteral("Daten"))) << "cancelled: the caller's folder";
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].caption, at(QStringLiteral("Daten/Sim/Block/Sim")));
    EXPECT_EQ(boxes.shown()[1].flags, 0);
}

TEST_F(Folders, ExportChooserListsDataFilesAndRefusesMediaNotReady)
{
    touch(at(QStringLiteral("Daten/KSL48.DAT")));
    touch(at(QStringLiteral("Daten/alt.dat")));
    touch(at(QStringLiteral("Daten/Plan.kvd")));
    TFormGetDir form;
    form.SetDirTyp(1);
    form.PutDirectory(at(QStringLiteral("Daten")));
    ScriptedMessageBoxes boxes;
    boxes.expect(12806, 1);
    ScriptedDialogs dialogs;
    dialogs.expect(QStringLiteral("FormGetDir"), [&](QDialog& d) {
        auto* files = child<TFileListBox>(d, "FileListBox");
        // The extension is matched in either case and Plan.kvd is left out. The order ignores case
        // too, since by character codes "KSL48.DAT" would come before "alt.dat".
        EXPECT_EQ(kvtest::itemTexts(*files), (QStringList{QStringLiteral("alt.dat"), QStringLiteral("KSL48.DAT")}));

        auto* drives = child<TDriveComboBox>(d, "DriveComboBox");
        auto* list = child<TDirectoryListBox>(d, "DirectoryListBox");
        choose(drives, gone);
        EXPECT_EQ(list->directory(), at(QStringLiteral("Daten")));
        EXPECT_EQ(drives->drive(), root.path());
        choose(drives, stick.path());
        EXPECT_EQ(list->directory(), stick.path());
        // The file list follows the drive change; the second medium holds only the Export folder,
        // so no file is left to show.
        EXPECT_EQ(files->count(), 0);
        form.AbbrechenClick();
    });
    EXPECT_EQ(form.ShowModal(), 2);
}
