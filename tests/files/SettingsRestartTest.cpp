// What the settings dialogs stored survives the end of the run and the next start, and the
// user code reaches the settings file only scrambled.

#include "SettingsFixture.h"

#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "dialogs/DialogTestSupport.h"
#include "widgets/DirectoryListBox.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FProfilName.h"
#include "dialogs/SelStand.h"
#include "files/EBenutzerdaten.h"
#include "files/EDatenablage.h"
#include "files/EEinstellAllg.h"
#include "files/EEinstellDruck.h"
#include "files/EEinstellStamm.h"
#include "files/ProfileStore.h"
#include "model/DataSet.h"
#include "model/GroupMasterData.h"
#include "platform/CodePage1252.h"
#include "platform/SettingsLocation.h"
#include "support/ScriptedDialogs.h"
#include "support/TempHome.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;

namespace {

// Both calls follow the base set-up because building the main window there reads settings into
// globals; the defaults set earlier could be overwritten.
class SettingsRestartTest : public kvtest::SettingsDialogTest {
protected:
    void SetUp() override
    {
        SettingsDialogTest::SetUp();
        ProfileStore::SetDefault(VORSTAMM);
        DefAlles();
    }
};

// Changes one or two values in each of the five settings dialogs, restarts, and then checks the
// globals, the bytes of the settings file and two newly built dialogs. The inner block destroys
// the first dialogs before the restart, so none of them outlives the main window it was used with.
TEST_F(SettingsRestartTest, WhatTheDialogsStoredIsThereAfterARestart)
{
    const QString folder = kvtest::tempHome() + QStringLiteral("/Export Simulator");
    {
        TEinstellAllg allg;
        show(allg);
        child<QCheckBox>(allg, "CBFProgPlanung")->setChecked(true);
        child<QPlainTextEdit>(allg, "MemoUmlauf")->setPlainText(QStringLiteral("75"));
        click(allg, "ButtonOk");

        TEinstellDruck druck;
        show(druck);
        // The button gets the focus and no click; the value expected for it after the restart is
        // AnzGrpSeite 1.
        child<QRadioButton>(druck, "RB32")->setFocus();
        child<QCheckBox>(druck, "CBDruckFeind")->setChecked(false);
        click(druck, "ButtonOk");

        TFormDatenablage ablage;
        show(ablage);
        // The folder is created before the chooser is pointed at it.
        QDir().mkpath(folder);
        ScriptedDialogs dialogs;
        // Registered before the click on ButtonChangeQuin, because the chooser runs inside that
        // click and the callback has to choose the folder and close it. The cast in the callback
        // relies on the object name alone to mean this class.
        dialogs.expect(QStringLiteral("FormGetStandDir"), [&](QDialog& d) {
            auto& chooser = static_cast<TFormGetStandDir&>(d);
            chooser.findChild<TDirectoryListBox*>(QStringLiteral("DirectoryListBox"))->setDirectory(folder);
            chooser.OKClick();
        });
        click(ablage, "ButtonChangeQuin");
        click(ablage, "ButtonOk");

        TFormBenutzerdaten benutzer;
        show(benutzer);
        child<QPlainTextEdit>(benutzer, "MemoOrt")->setPlainText(QStringLiteral("Kleinstadt"));
        auto* code = child<QLineEdit>(benutzer, "EditCode");
        code->setFocus();
        // Typed as key events because QLineEdit emits textEdited for typing but not for setText().
        QTest::keyClicks(code, QStringLiteral("Gz7k2q"));
        click(benutzer, "ButtonOk");

        TFormEinstellStamm stamm;
        show(stamm);
        // The order matters: the new profile is begun first, then gets its value 5, and is then
        // saved under a name.
        stamm.SNeuClick();
        stamm.findChild<QPlainTextEdit*>(QStringLiteral("MemoGe1"))->setPlainText(QStringLiteral("5"));
        ScriptedDialogs names;
        names.expect(QStringLiteral("FormProfilName"), [](QDialog& d) {
            auto& f = static_cast<TFormProfilName&>(d);
            // QSettings uses the slash to separate groups and advises against the backslash in
            // keys, so this name checks that a profile name need not be usable as a plain key.
            f.SetProfilName(QStringLiteral("A/B\\C"));
            f.Button2Click();
        });
        stamm.SSpeichernUnterClick();
        ScriptedMessageBoxes boxes;
        // The click on OK brings up this box, so its answer has to be waiting; 7 is also what the
        // fixture answers for CloseBoxNein.
        boxes.expect(3602, 7);
        click(stamm, "ButtonOk");
    }
    const QString scrambled = TFormBenutzerdaten::Verschluesseln(QStringLiteral("Gz7k2q"));
    // Checked before the restart, so that a difference found later comes from storing or loading
    // and not from the dialog.
    ASSERT_EQ(Benutzercode, scrambled);

    restart();
    // What the next start read back, before any dialog shows it.
    EXPECT_EQ(FProgPlanung, 1);
    EXPECT_EQ(DefUmlauf, 75);
    EXPECT_EQ(AnzGrpSeite, 1);
    EXPECT_EQ(DruckFeind, 0);
    EXPECT_EQ(DirDatenQuin, folder);
    EXPECT_EQ(SOrt, u"Kleinstadt");
    EXPECT_EQ(Benutzercode, scrambled);
    EXPECT_EQ(ProfilAktuell, u"A/B\\C");
    // Exactly one entry with the name intact: it was neither split at its separators nor stored
    // twice.
    EXPECT_EQ(ProfileStore::names(), QStringList{QStringLiteral("A/B\\C")});

    QFile file(SettingsLocation::filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("Gz7k2q")) << "the code never stands in the file";
    // Also rules out the code written as lower-case hex digits, where "Gz" would appear as 477a.
    EXPECT_FALSE(text.contains(CodePage1252::fromUnicode(QStringLiteral("Gz7k2q")).toHex()));
    EXPECT_FALSE(text.contains(CodePage1252::fromUnicode(scrambled))) << "nor its scrambled bytes as such";

    TFormBenutzerdaten benutzer;
    show(benutzer);
    // displayText() gives what the field paints and not its content, so the six typed characters
    // appear as six mask characters.
    EXPECT_EQ(child<QLineEdit>(benutzer, "EditCode")->displayText(), u"######");
    EXPECT_EQ(child<QPlainTextEdit>(benutzer, "MemoOrt")->toPlainText(), u"Kleinstadt");
    // Leaves by the cancel button, so that looking at the data does not store it again.
    click(benutzer, "ButtonAbbruch");

    TFormEinstellStamm stamm;
    show(stamm);
    EXPECT_EQ(stamm.findChild<QComboBox*>(QStringLiteral("ComboBoxProfil"))->currentText(), u"A/B\\C");
    EXPECT_EQ(stamm.findChild<QPlainTextEdit*>(QStringLiteral("MemoGe1"))->toPlainText(), u"5");
    // MemoGe1 counts from one and the array from zero, so the 5 belongs to index 0.
    EXPECT_EQ(VORSTAMM[0].Ge, 5);
}

TEST_F(SettingsRestartTest, TheProgramMakesTheDialogsAtTheirFirstOpeningByTheirEntries)
{
    // The fixture's main window goes first, as TProgramForms builds the program's own set of
    // forms, and FormHaupt below has to mean that one.
    main.reset();
    TProgramForms forms({QStringLiteral("Korvalinde100")});
    // The settings dialogs are made when they are first opened.
    for (QWidget* form : {static_cast<QWidget*>(FormBenutzerdaten), static_cast<QWidget*>(FormDatenablage),
                          static_cast<QWidget*>(EinstellAllg), static_cast<QWidget*>(EinstellDruck),
                          static_cast<QWidget*>(FormEinstellStamm)})
        EXPECT_EQ(form, nullptr);

    struct Row {
        QString entry;
        // A function and not the pointer itself: the globals are still null when the table is
        // built, so their value has to be fetched after the opening.
        QWidget* (*form)();
        // A pointer to member, applied to FormHaupt when the row is tested.
        QAction* TFormHaupt::*action;
    };
    const Row rows[] = {
        {QStringLiteral("FBenutzerdaten"), []() -> QWidget* { return FormBenutzerdaten; }, &TFormHaupt::FBenutzerdaten},
        {QStringLiteral("FDatenablage"), []() -> QWidget* { return FormDatenablage; }, &TFormHaupt::FDatenablage},
        {QStringLiteral("FEinstellAllg"), []() -> QWidget* { return EinstellAllg; }, &TFormHaupt::FEinstellAllg},
        {QStringLiteral("FEinstellDruck"), []() -> QWidget* { return EinstellDruck; }, &TFormHaupt::FEinstellDruck},
        {QStringLiteral("FEinstellStamm"), []() -> QWidget* { return FormEinstellStamm; }, &TFormHaupt::FEinstellStamm},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(qPrintable(row.entry));
        EXPECT_FALSE(EditorOpeners::isOpen(row.entry));
        // Stops the test when the entry opens nothing, since the steps below need the form.
        ASSERT_TRUE(EditorOpeners::open(row.entry));
        QApplication::processEvents();
        QWidget* form = row.form();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE((FormHaupt->*row.action)->isVisible());
        EXPECT_TRUE(EditorOpeners::isOpen(row.entry));
        ScriptedMessageBoxes boxes;
        // Closing unchanged asks nothing.
        form->close();
        EXPECT_FALSE(form->isVisible());
        // The open state has to follow the closing of the window, even though the form object
        // still exists.
        EXPECT_FALSE(EditorOpeners::isOpen(row.entry));
    }
    // Set before forms is destroyed at the end of this scope; TearDown() puts it back to false for
    // the next test.
    Ende = true;
}

} // namespace
