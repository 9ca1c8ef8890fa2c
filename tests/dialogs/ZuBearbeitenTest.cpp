/*
 * Drives a dialog that lists the functions holding data and takes an entry off once its editor has
 * been viewed and closed, or when the user dismisses it. The tests write straight into global
 * records such as MW, PWD and DVB and then show the dialog, which builds its list at that moment.
 * The fixture registers plain widgets as the editors, so opening one is checked by the widget's
 * visibility. While an editor is open the dialog polls it by a timer; the tests call the timer's
 * handler themselves, so the order is: view, hide the editor, tick.
 */
#include "../model/DataSetFixture.h"
#include "support/Children.h"
#include "support/Screenshot.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/ZuBearbeiten.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/ProgramChangeRecords.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

namespace {

// The expected texts are compared letter for letter, so a changed spelling on either side fails
// the tests. They stand in the order in which the full list shows them.
const QString kZuordnung = QStringLiteral("Zuordnung Meldereingänge");
const QString kProgrammwechsel = QStringLiteral("Programmwechsel auf Anforderung");
const QString kDehnung = QStringLiteral("Dehnung vorzeitg beenden");
const QString kMelder = QStringLiteral("Automatische Meldervorspeicherung");
const QString kVorgesp = QStringLiteral("Vorgespeicherte Anforderungen löschen");
const QString kAutomatik = QStringLiteral("Signalzeitenplanautomatik");
const QString kGruen = QStringLiteral("Max. Grünzeiten");

// Editors as the main window will have them: windows of their own, open while shown.
class ReviewList : public kvtest::DataSetTest {
protected:
    void SetUp() override
    {
        kvtest::DataSetTest::SetUp();
        // With 2 the program-change entry depends on PWD and opens FPWD; with 1 it depends on
        // PWVTR_DAT and opens FPwD_VTR.
        UstNum = 2;
        // Eight keys for seven list texts: FPWD and FPwD_VTR share one text.
        for (const QString& key : {EditorOpeners::FZuAnf, EditorOpeners::FPWD, EditorOpeners::FPwD_VTR,
                                   EditorOpeners::FDvAb, EditorOpeners::FMelder, EditorOpeners::FVorgespAnf,
                                   EditorOpeners::FPha_Aut, EditorOpeners::FGrMax})
            addEditor(key);
    }
    void TearDown() override
    {
        // The openers hold bare pointers into the map, so they go before the widgets are
        // destroyed. A test that removed a key itself has it removed here a second time.
        for (const auto& [key, editor] : editors)
            EditorOpeners::remove(key);
        // UstNum is global; a test that set it to 1 must not pass that on to the next.
        UstNum = 2;
    }

    void addEditor(const QString& key)
    {
        auto& editor = editors[key];
        editor = std::make_unique<QWidget>();
        editor->setObjectName(key);
        QWidget* window = editor.get();
        // The opener hands out the existing widget instead of making one, so a test can hide the
        // very editor the dialog is watching.
        EditorOpeners::add(key, {[window] { return window; }, {}, {}});
    }

    // at() throws for a key that was not added, where operator[] would quietly make an empty
    // entry.
    QWidget* editor(const QString& key) { return editors.at(key).get(); }

    // Data for the first four entries, in released program 1.
    static void fourEntries()
    {
        MW[0].VN[3][4] = 1;
        PWD.PZIEL[0] = 2;
        DVB[0].AutoDeakt = 5;
        // Zero counts as data here: the list is empty before these writes, and this one alone
        // brings the fourth entry.
        MEL_VOR[7][0] = 0;
    }

    static QStringList entries(TFormZuBearbeiten& form) { return kvtest::itemTexts(*form.listBox()); }

    static QPushButton* button(TFormZuBearbeiten& form, const char* name)
    {
        // The name must be the object name of a push button in the dialog; for any other findChild
        // gives null, and callers use the result directly.
        return form.findChild<QPushButton*>(QLatin1String(name));
    }

    std::map<QString, std::unique_ptr<QWidget>> editors;
};

} // namespace

TEST_F(ReviewList, ListsTheFunctionsWithDataInTheirOrder)
{
    // One dialog object is shown four times, with the data changed while it is hidden, so each
    // showing has to collect the entries afresh.
    TFormZuBearbeiten form;
    form.show();
    EXPECT_TRUE(entries(form).isEmpty());
    EXPECT_FALSE(button(form, "ButtonAnsehen")->isEnabled());
    EXPECT_FALSE(button(form, "ButtonIgnorieren")->isEnabled());
    EXPECT_TRUE(form.close()) << "an empty list can be closed at once";

    MW[0].Zeit[31] = 0;
    // One field is enough for an entry: PAN does it here, PZIEL in fourEntries.
    PWD.PAN[0][0] = 1;
    form.show();
    EXPECT_EQ(entries(form), QStringList({kZuordnung, kProgrammwechsel}));
    EXPECT_EQ(form.listBox()->currentRow(), 0);
    form.hide();

    // This fills the first two records again in other fields, yet each function is listed once:
    // two old entries, two new ones and the three below make seven.
    fourEntries();
    ANF_LOE[0][0] = 1;
    PHA_AUT[0][1][2] = 1;
    GRMAX[0][0] = 40;
    form.show();
    EXPECT_EQ(entries(form), QStringList({kZuordnung, kProgrammwechsel, kDehnung, kMelder, kVorgesp, kAutomatik,
                                          kGruen}));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Bitte Daten überprüfen"));
    EXPECT_EQ(form.size(), QSize(412, 168));
    kvtest::saveScreenshot(&form, QStringLiteral("TFormZuBearbeiten"));
    form.hide();

    // Only the released programs count.
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    // The records stay filled and only the release changes. None of the data belongs to the
    // program at index 5, so the list must come out empty.
    AD.ProgDa[5] = 1;
    form.show();
    EXPECT_TRUE(entries(form).isEmpty());
}

TEST_F(ReviewList, SecondFamilyListsItsOwnProgramChange)
{
    UstNum = 1;
    // With UstNum at 2 this value alone would list the program change.
    PWD.PZIEL[0] = 2;
    TFormZuBearbeiten form;
    form.show();
    EXPECT_TRUE(entries(form).isEmpty()) << "the first family's record";
    form.hide();

    PWVTR_DAT.Nachforder2 = 1;
    form.show();
    EXPECT_EQ(entries(form), QStringList({kProgrammwechsel}));
    // Both families show the same text, so only the editor that opens tells which record the entry
    // stands for.
    form.ButtonAnsehenClick();
    EXPECT_TRUE(editor(EditorOpeners::FPwD_VTR)->isVisible());
    EXPECT_FALSE(editor(EditorOpeners::FPWD)->isVisible());
}

TEST_F(ReviewList, DismissingSelectsTheEntryAboveAndTheLastClosesTheWindow)
{
    fourEntries();
    TFormZuBearbeiten form;
    // -1 means not finished yet; QDialog's own results are 0 and 1, and the dialog is expected to
    // end with 2.
    int finished = -1;
    QObject::connect(&form, &QDialog::finished, [&](int result) { finished = result; });
    form.open();
    ASSERT_EQ(form.listBox()->count(), 4);

    // Removing row 3 of 4 selects row 2. Removing row 0 has no row above it, so the selection
    // stays at 0.
    form.listBox()->setCurrentRow(3);
    form.ButtonIgnorierenClick();
    EXPECT_EQ(entries(form), QStringList({kZuordnung, kProgrammwechsel, kDehnung}));
    EXPECT_EQ(form.listBox()->currentRow(), 2);

    form.listBox()->setCurrentRow(0);
    form.ButtonIgnorierenClick();
    EXPECT_EQ(entries(form), QStringList({kProgrammwechsel, kDehnung}));
    EXPECT_EQ(form.listBox()->currentRow(), 0);

    EXPECT_FALSE(form.close());
    // QDialog rejects on Escape by default, so the dialog has to hold that back just as it refuses
    // close().
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &escape);
    EXPECT_TRUE(form.isVisible()) << "neither the close box nor Escape while entries remain";

    // Two entries are left: the first click leaves one and the window open, the second empties the
    // list and ends the dialog.
    button(form, "ButtonIgnorieren")->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(finished, -1);
    button(form, "ButtonIgnorieren")->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(finished, 2);
}

TEST_F(ReviewList, AViewedEntryGoesWhenItsEditorIsClosedAgain)
{
    fourEntries();
    TFormZuBearbeiten form;
    form.open();
    EXPECT_FALSE(form.timer()->isActive());
    EXPECT_EQ(form.timer()->interval(), 100);

    button(form, "ButtonAnsehen")->click();
    QWidget* zuAnf = editor(EditorOpeners::FZuAnf);
    EXPECT_TRUE(zuAnf->isVisible());
    EXPECT_TRUE(form.timer()->isActive());

    // A second view while the first editor is open does nothing, for any entry.
    form.listBox()->setCurrentRow(2);
    form.ButtonAnsehenClick();
    EXPECT_FALSE(editor(EditorOpeners::FDvAb)->isVisible());

    // A tick by hand replaces the wait of 100 ms. It looks at the editor and leaves the entry
    // alone while that is visible.
    form.TimerBearbeitenTimer();
    EXPECT_EQ(form.listBox()->count(), 4) << "the editor is still open";
    EXPECT_FALSE(form.close());

    zuAnf->hide();
    form.TimerBearbeitenTimer();
    EXPECT_EQ(entries(form), QStringList({kProgrammwechsel, kDehnung, kMelder}));
    EXPECT_FALSE(form.timer()->isActive());

    // Now another entry can be viewed, by double click as well.
    QListWidgetItem* dehnung = form.listBox()->item(1);
    form.listBox()->setCurrentItem(dehnung);
    // The signal is emitted directly, so this checks what the dialog does on a double click, not
    // the mouse handling.
    emit form.listBox()->itemDoubleClicked(dehnung);
    EXPECT_TRUE(editor(EditorOpeners::FDvAb)->isVisible());
}

TEST_F(ReviewList, TheTimerFindsTheViewedEntryAfterOthersWereDismissed)
{
    fourEntries();
    TFormZuBearbeiten form;
    form.open();
    form.listBox()->setCurrentRow(2);
    form.ButtonAnsehenClick();
    ASSERT_TRUE(editor(EditorOpeners::FDvAb)->isVisible());

    // Dismissing row 0 moves the viewed entry from row 2 to row 1. The tick must therefore find it
    // by the entry and not by the remembered row, or it would take off kMelder.
    form.listBox()->setCurrentRow(0);
    form.ButtonIgnorierenClick();
    EXPECT_TRUE(form.timer()->isActive()) << "still waiting for the open editor";

    editor(EditorOpeners::FDvAb)->hide();
    form.TimerBearbeitenTimer();
    EXPECT_EQ(entries(form), QStringList({kProgrammwechsel, kMelder}));

    // Dismissing the entry whose editor is open stops waiting for it.
    form.listBox()->setCurrentRow(1);
    form.ButtonAnsehenClick();
    ASSERT_TRUE(editor(EditorOpeners::FMelder)->isVisible());
    form.ButtonIgnorierenClick();
    EXPECT_EQ(entries(form), QStringList({kProgrammwechsel}));
    EXPECT_FALSE(form.timer()->isActive());
    // The FMelder widget is still visible here, so what blocks a second view is the waiting, not
    // an open window as such.
    form.ButtonAnsehenClick();
    EXPECT_TRUE(editor(EditorOpeners::FPWD)->isVisible()) << "the list is not stuck";
}

TEST_F(ReviewList, AnEditorTheProgramDoesNotHaveIsShownDisabled)
{
    EditorOpeners::remove(EditorOpeners::FDvAb);
    fourEntries();
    TFormZuBearbeiten form;
    form.open();
    EXPECT_TRUE(button(form, "ButtonAnsehen")->isEnabled());
    const QColor normal = form.listBox()->item(0)->foreground().color();
    const QColor greyed = form.listBox()->item(2)->foreground().color();
    EXPECT_EQ(greyed, form.palette().color(QPalette::Disabled, QPalette::Text));
    EXPECT_NE(normal, greyed);

    form.listBox()->setCurrentRow(2);
    EXPECT_FALSE(button(form, "ButtonAnsehen")->isEnabled());
    EXPECT_TRUE(button(form, "ButtonIgnorieren")->isEnabled());
    // The direct call gets past the disabled button, so the handler itself must cope with an entry
    // that has no editor.
    form.ButtonAnsehenClick();
    EXPECT_FALSE(form.timer()->isActive()) << "nothing was opened, nothing is waited for";
    // A tick with nothing opened must not mistake the missing editor for one that was closed.
    form.TimerBearbeitenTimer();
    EXPECT_EQ(form.listBox()->count(), 4) << "not opened is not done";

    form.ButtonIgnorierenClick();
    EXPECT_EQ(entries(form), QStringList({kZuordnung, kProgrammwechsel, kMelder}));
}

TEST_F(ReviewList, OnlyTheMainWindowWaitsWhileTheListIsOpen)
{
    fourEntries();
    QWidget main;
    QPushButton mainButton(QStringLiteral("Haupt"), &main);
    main.resize(300, 200);
    main.show();
    int mainClicks = 0;
    QObject::connect(&mainButton, &QPushButton::clicked, [&] { ++mainClicks; });

    // The detector-assignment editor as a window of its own with a button.
    QWidget* zuAnf = editor(EditorOpeners::FZuAnf);
    auto* editorButton = new QPushButton(QStringLiteral("Übernehmen"), zuAnf);
    zuAnf->resize(200, 100);
    int editorClicks = 0;
    QObject::connect(editorButton, &QPushButton::clicked, [&] { ++editorClicks; });

    // open() makes the dialog modal for its parent's window only. The editor has no parent, so it
    // stays usable, while main is blocked.
    TFormZuBearbeiten form(&main);
    form.open();
    ASSERT_TRUE(form.isVisible());
    form.ButtonAnsehenClick();
    ASSERT_TRUE(zuAnf->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(zuAnf));

    // Clicks as the window system delivers them, so modality applies.
    auto click = [](QPushButton& b) {
        // The click goes to the QWindow, so the button's centre is mapped to window coordinates.
        // The window must have been shown before, as it has no handle until it is created.
        QWindow* window = b.window()->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, b.mapTo(b.window(), b.rect().center()));
    };
    click(mainButton);
    click(*editorButton);
    EXPECT_EQ(mainClicks, 0) << "the main window waits for the list";
    EXPECT_EQ(editorClicks, 1) << "the editor opened from the list works";
    EXPECT_TRUE(form.isVisible());

    zuAnf->hide();
    form.TimerBearbeitenTimer();
    // The tick took one of four entries; the loop dismisses the other three, and the last one
    // closes the dialog, which ends the loop.
    while (form.isVisible())
        form.ButtonIgnorierenClick();
    click(mainButton);
    EXPECT_EQ(mainClicks, 1);
}

// Return on the list views the entry instead of dismissing it; on "Ignorieren", where the user
// went by Tab, it dismisses. The button Return presses is the one marked.
TEST_F(ReviewList, ReturnOnTheListViewsTheEntryAndOnIgnorierenDismissesIt)
{
    fourEntries();
    struct Row {
        int tabs; // from the first showing, where "Ansehen" has the focus
        const char* focus;
        const char* pressed;
    };
    // Tab leads from "Ansehen" to "Ignorieren" and then to the list, hence one and two steps.
    for (const Row& row : {Row{2, "ListBox", "ButtonAnsehen"}, Row{1, "ButtonIgnorieren", "ButtonIgnorieren"}}) {
        SCOPED_TRACE(row.focus);
        // The first row leaves this editor open. Without hiding it and clearing the openers'
        // record, the second row would find it visible although nothing was viewed.
        editor(EditorOpeners::FZuAnf)->hide();
        EditorOpeners::clearOpen();
        TFormZuBearbeiten form;
        form.open();
        form.activateWindow();
        // There is no focus widget until the window is active, and the key presses below go to
        // that widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        for (int i = 0; i < row.tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(row.focus));
        EXPECT_TRUE(button(form, row.pressed)->isDefault());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const bool angesehen = std::strcmp(row.pressed, "ButtonAnsehen") == 0;
        EXPECT_EQ(editor(EditorOpeners::FZuAnf)->isVisible(), angesehen);
        // Viewing keeps the four entries while the editor is open; dismissing leaves three.
        EXPECT_EQ(form.listBox()->count(), angesehen ? 4 : 3);
    }
}
