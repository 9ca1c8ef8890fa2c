/*
 * Tests a dialog that lists the parts a data set still lacks and lets the user edit or ignore them
 * one after another. Editing opens an editor through EditorOpeners, directly or by way of the main
 * window, and a timer then watches until that editor is closed, upon which its entry goes. Once
 * the list is empty, the action chosen by SetCallMode() runs on the main window. Here the editors
 * are bare widgets and the main window records its calls. Tests hide a widget to close an editor
 * and call the timer handler themselves.
 */
#include "../model/DataSetFixture.h"
#include "support/Children.h"
#include "support/Screenshot.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/Fortgeschritten.h"
#include "dialogs/MainWindowServices.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SwitchPrograms.h"
#include "text/TextFields.h"
#include "widgets/FocusFrame.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace EO = EditorOpeners;

namespace {

// Entry texts as the list shows them, declared in list order. entryOf() and the comparisons need
// the exact wording.
const QString kGruppen = QStringLiteral("Signalgruppenstammdaten unvollständig");
const QString kZwi = QStringLiteral("Zwischenzeitmatrix");
const QString kGrv = QStringLiteral("Verriegelungsmatrix");
const QString kEin = QStringLiteral("Einschaltprogramme");
const QString kAus = QStringLiteral("gezielte Ausschaltprogramme");
const QString kSisi = QStringLiteral("Signalsicherung");

// The main window as the list reaches it: what it went on with, and its two switch-program
// openers, which open the interval editors here.
class Main : public IMainWindowServices {
public:
    QWidget window;
    QStringList calls;
    QWidget* mainWidget() override { return &window; }
    QString versionsnummerKomplett() const override { return {}; }
    bool consoleMenuVisible() const override { return false; }
    void setConsoleMarkVisible(bool) override {}
    void DatenSpeichern() override { calls << QStringLiteral("speichern"); }
    void DatenSpeichernUnter() override { calls << QStringLiteral("speichern unter"); }
    void StartSenden() override { calls << QStringLiteral("senden"); }
    // The two switch-program entries reach their editors by way of the main window, so these
    // overrides have to open something for the entries to work.
    void Einschaltprog() override { EO::open(EO::FEinProg); }
    void Ausschaltprog1() override { EO::open(EO::FAus1Prog); }
};

class MissingData : public kvtest::DataSetTest {
protected:
    void SetUp() override
    {
        kvtest::DataSetTest::SetUp();
        AGD.ATyp = ATypKSL48;
        setMainWindowServices(&main);
        for (const QString* key : {&EO::FStamm, &EO::FZwischen, &EO::FGrnVer, &EO::FBerechnen, &EO::FEinProg,
                                   &EO::FEinSchritt, &EO::FAus1Prog, &EO::FAus1Schritt, &EO::FUeberwachung,
                                   &EO::FUeberwachungKSL12}) {
            auto& editor = editors[*key];
            editor = std::make_unique<QWidget>();
            editor->setObjectName(*key);
            // The map owns the widget and the opener captures the bare pointer. This holds as long
            // as the opener is removed before the map is destroyed, which TearDown() sees to.
            QWidget* window = editor.get();
            EO::add(*key, {[window] { return window; }, {}, {}});
        }
    }
    void TearDown() override
    {
        for (const auto& [key, editor] : editors)
            EO::remove(key);
        // Forgets which editors were open, so the next test does not start with a leftover one.
        EO::clearOpen();
        setMainWindowServices(nullptr);
    }
    QWidget* editor(const QString& key) { return editors.at(key).get(); }
    static QStringList entries(TFormFortgeschritten& form) { return kvtest::itemTexts(*form.listBox()); }
    static QPushButton* button(TFormFortgeschritten& form, const char* name)
    {
        return form.findChild<QPushButton*>(QLatin1String(name));
    }
    static void entryOf(TFormFortgeschritten& form, const QString& text)
    {
        // Without a match value(0) gives a null pointer, which leaves the list with no current
        // item, so a wrong text shows up in the checks that follow.
        form.listBox()->setCurrentItem(form.listBox()->findItems(text, Qt::MatchExactly).value(0));
    }

    Main main;
    std::map<QString, std::unique_ptr<QWidget>> editors;
};

} // namespace

// The list holds exactly the parts the advanced mode finds missing, in their order.
TEST_F(MissingData, ListsTheMissingPartsInTheirOrder)
{
    struct Row {
        const char* name;
        std::function<void()> set;
        QStringList listed;
    };
    const Row rows[] = {
        {"a new data set of the 48 family", [] {}, {kGruppen, kZwi, kGrv, kEin, kAus, kSisi}},
        {"only group names missing",
         [] {
             // These five assignments fill one part each, in list order after the group names:
             // intergreens, interlocks, switch-on programs, switch-off programs and monitoring.
             // One value that is not 0 is enough, and it need not be in the first program, as
             // AP1_P[3] shows.
             ZWI[0][0][1] = 5;
             GRV[0][0][1] = 1;
             EP_S[0][0].dauer = 5;
             AP1_P[3].GruenV[0] = 1;
             AD.SisiNotcheck = 1;
         },
         {kGruppen}},
        {"group names of group 24 count, of 25 not",
         [] { PutString10(QStringLiteral("K25"), SigGrpStamm[24].Bezeichnung); },
         {kGruppen, kZwi, kGrv, kEin, kAus, kSisi}},
        {"names, intergreens", [] {
             // Index 23 is group 24, the last one whose name counts; the row before used index 24
             // and changed nothing. The intergreen sits in ZWI[4], so matrices beyond the first
             // count too.
             PutString10(QStringLiteral("K24"), SigGrpStamm[23].Bezeichnung);
             ZWI[4][2][1] = 3;
         },
         {kGrv, kEin, kAus, kSisi}},
        {"switch-on programs in interval form", [] { EP_P[0].GruenV[0] = 1; }, {kGruppen, kZwi, kGrv, kAus, kSisi}},
        {"monitoring defaults confirmed", [] { AD.SisiNotcheck = 1; }, {kGruppen, kZwi, kGrv, kEin, kAus}},
        {"a controller outside the 48 family", [] { AGD.ATyp = ATypKSL3900; }, {kGruppen, kZwi, kGrv, kEin, kAus}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The global data is reset for each row, and the controller type is set before row.set()
        // so that a row can still replace it.
        kvtest::defaultDataSet();
        AGD.ATyp = ATypKSL48;
        row.set();
        TFormFortgeschritten form;
        form.show();
        EXPECT_EQ(entries(form), row.listed);
        EXPECT_EQ(form.listBox()->currentRow(), 0);
        EXPECT_TRUE(button(form, "ButtonBearbeiten")->isEnabled());
        EXPECT_TRUE(button(form, "ButtonIgnorieren")->isEnabled());
        EXPECT_FALSE(form.timer()->isActive());
        if (row.listed.size() == 6) {
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Fehlende Daten"));
            kvtest::saveScreenshot(&form, QStringLiteral("TFormFortgeschritten"));
        }
    }
}

// Once the list is empty the asked-for action runs, exactly once; "Abbrechen" runs none.
TEST_F(MissingData, AnEmptyListGoesOnWithTheActionOfItsCallMode)
{
    struct Row {
        int mode;
        QStringList calls;
    };
    const Row rows[] = {{1, {QStringLiteral("speichern")}},
                        {2, {QStringLiteral("speichern unter")}},
                        {3, {QStringLiteral("senden")}},
                        {0, {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        main.calls.clear();
        // A name for the first group takes the group entry off the list, which leaves five entries
        // and so five clicks.
        PutString10(QStringLiteral("K1"), SigGrpStamm[0].Bezeichnung);
        TFormFortgeschritten form;
        int finished = -1;
        QObject::connect(&form, &QDialog::finished, [&](int result) { finished = result; });
        form.SetCallMode(row.mode);
        form.open();
        ASSERT_EQ(form.listBox()->count(), 5);
        // Four clicks leave one entry. Until the fifth nothing may be called and the dialog has to
        // stay, since the action belongs to the empty list and not to a single click.
        for (int i = 0; i < 4; ++i)
            button(form, "ButtonIgnorieren")->click();
        EXPECT_TRUE(main.calls.isEmpty());
        EXPECT_TRUE(form.isVisible());
        button(form, "ButtonIgnorieren")->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(finished, 2);
        EXPECT_EQ(main.calls, row.calls);
    }

    TFormFortgeschritten form;
    form.SetCallMode(1);
    main.calls.clear();
    form.open();
    entryOf(form, kGrv);
    button(form, "ButtonBearbeiten")->click();
    ASSERT_TRUE(editor(EO::FGrnVer)->isVisible());
    button(form, "ButtonCancel")->click();
    EXPECT_FALSE(form.isVisible());
    // The result is 2 here as well as after an emptied list, so it does not tell the two endings
    // apart; the recorded calls do.
    EXPECT_EQ(form.result(), 2);
    EXPECT_TRUE(editor(EO::FGrnVer)->isVisible()) << "open editors stay open";
    EXPECT_TRUE(main.calls.isEmpty()) << "nothing is saved or sent";
}

// Each entry opens its editor, and goes once that editor is closed again; with computed
// intergreens and no interlocks in program 1 the intergreen entry opens the interlocks, and
// both entries go when that editor closes.
TEST_F(MissingData, EachEntryGoesWhenItsEditorClosesAgain)
{
    struct Row {
        const char* name;
        std::function<void()> set;
        QString entry;
        const QString* editor;
        QStringList left;
    };
    const QStringList alle = {kGruppen, kZwi, kGrv, kEin, kAus, kSisi};
    // Takes the given entries out of the full list and keeps the order of the rest, as the dialog
    // must.
    auto ohne = [&](std::initializer_list<QString> weg) {
        QStringList l = alle;
        for (const QString& w : weg)
            l.removeAll(w);
        return l;
    };
    // Three rows turn on AD.ZwiBer. With 1 and an empty GRV the intergreen entry leads to FGrnVer
    // and four of six entries remain; started from the interlock entry, the same editor takes away
    // just that one and leaves five.
    const Row rows[] = {
        {"group names", [] {}, kGruppen, &EO::FStamm, ohne({kGruppen})},
        {"intergreens by hand", [] { AD.ZwiBer = 0; }, kZwi, &EO::FZwischen, ohne({kZwi})},
        {"computed intergreens without interlocks", [] { AD.ZwiBer = 1; }, kZwi, &EO::FGrnVer, ohne({kZwi, kGrv})},
        {"interlocks", [] { AD.ZwiBer = 1; }, kGrv, &EO::FGrnVer, ohne({kGrv})},
        {"switch-on programs", [] {}, kEin, &EO::FEinProg, ohne({kEin})},
        {"targeted switch-off programs", [] {}, kAus, &EO::FAus1Prog, ohne({kAus})},
        {"monitoring of the KSL 48", [] {}, kSisi, &EO::FUeberwachung, ohne({kSisi})},
        {"monitoring of the KSL 12", [] { AGD.ATyp = ATypKSL12Master; }, kSisi, &EO::FUeberwachungKSL12, ohne({kSisi})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        kvtest::defaultDataSet();
        AGD.ATyp = ATypKSL48;
        row.set();
        TFormFortgeschritten form;
        form.open();
        entryOf(form, row.entry);
        button(form, "ButtonBearbeiten")->click();
        QWidget* w = editor(*row.editor);
        ASSERT_TRUE(w->isVisible());
        EXPECT_TRUE(form.timer()->isActive());
        // The handler is called directly, so no test waits for the interval. The first call sees a
        // visible editor and must change nothing; after hide() the second one removes the entry
        // and stops the timer.
        form.TimerBearbeitenTimer();
        EXPECT_EQ(entries(form).size(), alle.size()) << "still open";
        w->hide();
        form.TimerBearbeitenTimer();
        EXPECT_EQ(entries(form), row.left);
        EXPECT_FALSE(form.timer()->isActive());
        form.ButtonCancelClick();
    }

    // Computed intergreens with interlocks in program 1 open the calculation; the interlock
    // entry stays.
    kvtest::defaultDataSet();
    AGD.ATyp = ATypKSL48;
    AD.ZwiBer = 1;
    AD.phasenzahl = 4;
    // A single interlock in the first matrix takes the interlock entry off the list, which leaves
    // five, and makes the intergreen entry lead to FBerechnen instead of FGrnVer.
    GRV[0][0][1] = 1;
    TFormFortgeschritten form;
    form.open();
    ASSERT_EQ(entries(form), QStringList({kGruppen, kZwi, kEin, kAus, kSisi}));
    entryOf(form, kZwi);
    // A double click has to act like the button "Bearbeiten"; emitting the signal avoids working
    // out a mouse position.
    emit form.listBox()->itemDoubleClicked(form.listBox()->currentItem());
    ASSERT_TRUE(editor(EO::FBerechnen)->isVisible());
    editor(EO::FBerechnen)->hide();
    form.TimerBearbeitenTimer();
    EXPECT_EQ(entries(form), QStringList({kGruppen, kEin, kAus, kSisi}));
    EXPECT_EQ(form.listBox()->currentRow(), 0) << "the entry above the removed one";
}

// While an editor is open no second one opens, also when the first entry is the one waiting;
// dropping other entries meanwhile does not confuse which entry goes when it closes.
TEST_F(MissingData, OnePendingEditAtATimeAndTheRightEntryGoes)
{
    TFormFortgeschritten form;
    form.open();
    // Row 0 is chosen on purpose: a pending index of 0 must count as a pending edit and not as
    // none.
    form.listBox()->setCurrentRow(0);
    button(form, "ButtonBearbeiten")->click();
    ASSERT_TRUE(editor(EO::FStamm)->isVisible());
    form.listBox()->setCurrentRow(2);
    button(form, "ButtonBearbeiten")->click();
    EXPECT_FALSE(editor(EO::FGrnVer)->isVisible()) << "the pending edit of the first entry blocks";

    // Dropping the intergreens moves the later entries up by one while the edit is pending. When
    // the group editor closes, the group entry has to go and not whichever one is selected at that
    // moment.
    form.listBox()->setCurrentRow(1);
    button(form, "ButtonIgnorieren")->click();
    EXPECT_EQ(entries(form), QStringList({kGruppen, kGrv, kEin, kAus, kSisi}));
    EXPECT_TRUE(form.timer()->isActive()) << "still waiting for the open editor";
    editor(EO::FStamm)->hide();
    form.TimerBearbeitenTimer();
    EXPECT_EQ(entries(form), QStringList({kGrv, kEin, kAus, kSisi}));

    // An editor the program does not have is not waited for: the entry stays.
    EO::remove(EO::FGrnVer);
    // Row 0 is now the interlock entry, whose editor is no longer registered. The timer must stay
    // off, because waiting for a window that does not come would block further edits; the click on
    // row 1 shows that it does not.
    form.listBox()->setCurrentRow(0);
    button(form, "ButtonBearbeiten")->click();
    EXPECT_FALSE(form.timer()->isActive());
    form.TimerBearbeitenTimer();
    EXPECT_EQ(form.listBox()->count(), 4);
    form.listBox()->setCurrentRow(1);
    button(form, "ButtonBearbeiten")->click();
    EXPECT_TRUE(editor(EO::FEinProg)->isVisible()) << "the list is not stuck";
}

TEST_F(MissingData, TheEditorsOpenedFromTheListStayUsable)
{
    QPushButton mainButton(QStringLiteral("Haupt"), &main.window);
    main.window.resize(300, 200);
    main.window.show();
    int mainClicks = 0;
    QObject::connect(&mainButton, &QPushButton::clicked, [&] { ++mainClicks; });
    QWidget* stamm = editor(EO::FStamm);
    auto* editorButton = new QPushButton(QStringLiteral("Ok"), stamm);
    stamm->resize(200, 100);
    int editorClicks = 0;
    QObject::connect(editorButton, &QPushButton::clicked, [&] { ++editorClicks; });

    // open() makes the form modal to its parent window, so the parent has to be passed for the
    // main window to be held back. The editors have no parent and stay outside the block.
    TFormFortgeschritten form(&main.window);
    form.open();
    ASSERT_TRUE(form.isVisible());
    button(form, "ButtonBearbeiten")->click();
    ASSERT_TRUE(stamm->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(stamm));
    // The click goes to the window handle and not to the button, so that it takes the path on
    // which Qt holds back input for windows blocked by a modal dialog. The position is therefore
    // mapped to window coordinates.
    auto click = [](QPushButton& b) {
        QWindow* window = b.window()->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, b.mapTo(b.window(), b.rect().center()));
    };
    click(mainButton);
    click(*editorButton);
    EXPECT_EQ(mainClicks, 0) << "the main window waits for the list";
    EXPECT_EQ(editorClicks, 1) << "the editor opened from the list works";
    stamm->hide();
    form.TimerBearbeitenTimer();
    form.ButtonCancelClick();
    // With the dialog gone the same click arrives, which proves that the earlier count of 0 came
    // from the blocking and not from a missed position.
    click(mainButton);
    EXPECT_EQ(mainClicks, 1);
}

// Return presses the button the user went to by Tab and, from the list, "Bearbeiten": it never
// gives the save up nor drops an entry unless the user went to that button. The button Return
// presses is marked otherwise than the one with the focus frame, from the first showing on.
TEST_F(MissingData, ReturnPressesTheFocusedButtonOrBearbeitenAndTheDefaultLooksApart)
{
    const std::unique_ptr<QObject> frames(FocusFrame::installFor(*qApp));
    struct Row {
        int tabs; // from the first showing, where "Bearbeiten" has the focus
        const char* focus;
        const char* pressed; // the button whose action Return took
    };
    const Row rows[] = {{0, "ButtonBearbeiten", "ButtonBearbeiten"},
                        {1, "ButtonIgnorieren", "ButtonIgnorieren"},
                        {2, "ButtonCancel", "ButtonCancel"},
                        {3, "ListBox", "ButtonBearbeiten"}};
    std::map<std::string, QImage> bearbeiten;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.focus);
        // The editors outlive the round, so one opened by Return before has to be closed and
        // forgotten; otherwise the visibility check below would see the old state.
        editor(EO::FStamm)->hide();
        EO::clearOpen();
        main.calls.clear();
        TFormFortgeschritten form;
        form.SetCallMode(1);
        form.open();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        for (int i = 0; i < row.tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(row.focus));
        // Exactly one button may be the default: the focused one, or "Bearbeiten" while the list
        // has the focus, as in the row with three tabs.
        for (const char* name : {"ButtonBearbeiten", "ButtonIgnorieren", "ButtonCancel"})
            EXPECT_EQ(button(form, name)->isDefault(), std::strcmp(name, row.pressed) == 0) << name << " is marked";
        bearbeiten[row.focus] = button(form, "ButtonBearbeiten")->grab().toImage();
        kvtest::saveScreenshot(&form, QStringLiteral("TFormFortgeschritten_%1").arg(QLatin1String(row.focus)));

        const int vorher = form.listBox()->count();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        const bool bearbeitet = std::strcmp(row.pressed, "ButtonBearbeiten") == 0;
        EXPECT_EQ(editor(EO::FStamm)->isVisible(), bearbeitet) << "the entry's editor opened";
        // From six entries one goes if "Ignorieren" was pressed. Five are then left, so the save
        // asked for by call mode 1 must not run in that round either.
        EXPECT_EQ(form.listBox()->count(), vorher - (std::strcmp(row.pressed, "ButtonIgnorieren") == 0 ? 1 : 0));
        EXPECT_EQ(form.isVisible(), std::strcmp(row.pressed, "ButtonCancel") != 0) << "the save is given up";
        EXPECT_TRUE(main.calls.isEmpty());
    }
    // "Bearbeiten" as the button Return presses, focused or not, and as neither.
    EXPECT_NE(bearbeiten["ListBox"], bearbeiten["ButtonBearbeiten"]) << "the default looks like the focused button";
    // Three pictures of the same button are compared: default without focus when the list has it,
    // default with focus, and neither when "Abbrechen" has it. The first has to differ from both
    // others, or the user could not see what Return will press.
    EXPECT_NE(bearbeiten["ListBox"], bearbeiten["ButtonCancel"]) << "the default is not marked";
}
