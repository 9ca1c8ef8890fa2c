// Closing the program: refused during a transfer, the save question with its three answers by
// the window's close button and by "Beenden", the settings written back, the windows closed
// without refreshing the main window, and the timers stopped.

#include "LifecycleFixture.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "model/DataSet.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "dialogs/FMessageBox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTimer>

namespace {

namespace EO = EditorOpeners;
using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;

using namespace MsgBoxAnswer;

// Parameter of the suite: each TEST_P below runs once for each value, so both ways of ending have
// to pass the same checks.
enum class Way { CloseButton, Beenden };

class Schliessen : public kvtest::LifecycleTest, public ::testing::WithParamInterface<Way> {
protected:
    // The base fixture goes first because it provides the main window used here. Both timers are
    // started so that a later isActive() of false proves that the end stopped them, not that they
    // never ran.
    void SetUp() override
    {
        kvtest::LifecycleTest::SetUp();
        registerCheckWindows();
        main->show();
        main->mS250->start();
        main->IO->start();
    }
    // Closes the way of the test; whether the window let itself be closed.
    bool close()
    {
        // QWidget::close() answers whether the close event was accepted, so a refusal by the
        // window comes back as false.
        if (GetParam() == Way::CloseButton)
            return main->close();
        // The click handler's outcome is read from the end counter. That counter is not reset
        // between calls in one test: after a first end this branch would answer true even for a
        // refused second attempt.
        main->MBeendenClick();
        return ended > 0;
    }
    // Reads the controller type back from the settings file. A missing key gives -1, which the
    // tests take as "no settings written", so a test must not store -1 itself.
    static int storedType()
    {
        QSettings ini(settingsFile(), QSettings::IniFormat);
        return ini.value(QStringLiteral("SecInt/LATYP"), -1).toInt();
    }
};

TEST_P(Schliessen, DuringATransferNothingIsAskedAndTheWindowStays)
{
    // The data set is changed on purpose: without the running transfer, this close would bring up
    // the save question.
    nameGroup(0, "A");
    IOAktiv = true;
    // Preset to true so that a refusal which wrongly set it to false would show.
    Ende = true;
    EXPECT_FALSE(close());
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(Ende) << "the last answer stands";
    EXPECT_TRUE(main->mS250->isActive());
    EXPECT_EQ(storedType(), -1) << "no settings written";
}

TEST_P(Schliessen, AnUnchangedDataSetEndsAtOnceAndWritesTheSettings)
{
    AGD.ATyp = 3;
    // Takes the current data as the reference for "unchanged". It has to follow the assignment of
    // ATyp, or that assignment could itself count as an unsaved change and raise the question.
    main->PutPufferAlles();
    EXPECT_TRUE(close());
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Ende);
    EXPECT_EQ(storedType(), 3);
    EXPECT_FALSE(main->mS250->isActive());
    EXPECT_FALSE(main->IO->isActive());
}

TEST_P(Schliessen, NeinEndsWithoutSavingAbbrechenStays)
{
    nameGroup(0, "A");
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(11733, Abbrechen);
        EXPECT_FALSE(close());
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].flags, 3);
        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(Ende);
        // After Abbrechen the program goes on working, so its timer must not have been stopped
        // before the answer was known.
        EXPECT_TRUE(main->mS250->isActive());
    }
    {
        ScriptedMessageBoxes boxes;
        // Abbrechen left the change to the group in place, so the same question comes a second
        // time.
        boxes.expect(11733, Nein);
        EXPECT_TRUE(close());
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(Ende);
        // Nein drops the data set only; the settings are still written.
        EXPECT_NE(storedType(), -1);
        EXPECT_TRUE(QDir(DirDatenStandard).entryList(QDir::Files).isEmpty()) << "nothing saved";
    }
}

TEST_P(Schliessen, JaSavesFirstAndEndsOnlyOnceTheFileIsWritten)
{
    nameGroup(0, "A");
    {
        SCOPED_TRACE("the save dialog cancelled");
        ScriptedMessageBoxes boxes;
        boxes.expect(11733, Ja);
        ScriptedDialogs dialogs;
        cancelSave(dialogs);
        EXPECT_FALSE(close());
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_EQ(ended, 0);
        // Verlassen carries the wish to end into the save. A cancelled save has to clear it, or
        // the next successful save would close the program, which the following block tries out.
        EXPECT_FALSE(Verlassen);
        EXPECT_FALSE(Ende);
    }
    {
        SCOPED_TRACE("a later save does not end the program");
        ScriptedDialogs dialogs;
        chooseToSave(dialogs, path(QStringLiteral("spaeter.kvd")));
        main->MDatenSpeichernUnterClick();
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("spaeter.kvd"))));
        EXPECT_EQ(ended, 0);
    }
    // The save to spaeter.kvd made the data set unchanged; a new name is needed for the question
    // to appear again.
    nameGroup(0, "B");
    {
        SCOPED_TRACE("saved, then ended");
        ScriptedMessageBoxes boxes;
        boxes.expect(11733, Ja);
        ScriptedDialogs dialogs;
        chooseToSave(dialogs, path(QStringLiteral("ende.kvd")));
        // The answer of close() is left unused here; the end is judged by the counter, which must
        // be exactly 1, so a save and a close that both ended the program would be noticed.
        close();
        EXPECT_EQ(dialogs.pending(), 0);
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("ende.kvd"))));
        EXPECT_EQ(ended, 1);
        EXPECT_TRUE(Ende);
        EXPECT_FALSE(Verlassen);
        EXPECT_NE(storedType(), -1);
        EXPECT_FALSE(main->mS250->isActive());
    }
}

// A settings file that cannot be written is told in the program's language, with the file
// the user has to look after; the program still ends.
TEST_P(Schliessen, ASettingsFileThatCannotBeWrittenIsToldInGerman)
{
    main->PutPufferAlles();
    const QString file = settingsFile();
    // mkpath() fails where a plain file has the same name, so a settings file already there goes
    // first.
    QFile::remove(file);
    // A folder at this path makes the write fail for the superuser too, whom read-only permissions
    // would not stop.
    ASSERT_TRUE(QDir().mkpath(file)) << "a folder where the file should be";
    ScriptedMessageBoxes boxes;
    boxes.expectContaining(QStringLiteral("Die Einstellungen konnten nicht gespeichert werden."), Ok);
    EXPECT_TRUE(close());
    EXPECT_EQ(boxes.pending(), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].text.contains(file));
    EXPECT_FALSE(boxes.shown()[0].text.contains(QStringLiteral("Failed")));
    EXPECT_EQ(ended, 1);
    // Left in place, the folder would go on blocking writes to the settings path.
    QDir(file).removeRecursively();
}

INSTANTIATE_TEST_SUITE_P(Ways, Schliessen, ::testing::Values(Way::CloseButton, Way::Beenden),
                         [](const ::testing::TestParamInfo<Way>& info) {
                             // Names the instances, for example
                             // Ways/Schliessen.NeinEndsWithoutSavingAbbrechenStays/Beenden,
                             // instead of numbering them 0 and 1.
                             return info.param == Way::CloseButton ? "CloseButton" : "Beenden";
                         });

class SchliessenFenster : public kvtest::LifecycleTest {};

// The windows closed at the end leave the main window's window list and enable states alone.
TEST_F(SchliessenFenster, TheWindowsOfTheTableAreClosedWithoutRefreshingTheMainWindow)
{
    comment->show();
    auto* zu12 = registerEditor(EO::FZu12);
    auto* stamm = registerEditor(EO::FStamm);
    zu12->show();
    stamm->show();
    // These are the main window's own entries, separate from the windows shown above. They must be
    // on before the end, otherwise finding them on afterwards would prove nothing.
    ASSERT_TRUE(main->FKommentar->isVisible());
    ASSERT_TRUE(main->FZu12->isVisible());
    main->PutPufferAlles();

    ScriptedMessageBoxes boxes; // the windows were only shown, so none of them asks
    main->MBeendenClick();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(comment->isVisible());
    EXPECT_FALSE(zu12->isVisible());
    EXPECT_TRUE(stamm->isVisible()) << "the other editors go down with the application";
    EXPECT_TRUE(main->FKommentar->isVisible()) << "hidden on the way out, the entry is left";
    EXPECT_TRUE(main->FZu12->isVisible());
}

} // namespace

