// The editors of the whole program as the user meets them beside the main window: quitting
// asks each editor that holds edits its question first, a message box belongs to the editor
// that asked it, and a window opens where the user last saw it.

#include "AppFixture.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "dialogs/ModalRunner.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/HauptLifecycle.h"
#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FKmh.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/SmallDialog.h"
#include "inputs/GrVer.h"
#include "inputs/MeldereingangSetzen.h"
#include "intergreen/Zwischen.h"
#include "model/ControllerTypes.h"
#include "model/GroupMatrices.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "safety/ESignalsicherungPruefen.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "timeswitching/SchaltErw.h"
#include "widgets/DrawGrid.h"
#include "widgets/TimeField.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;
namespace EO = EditorOpeners;

namespace {

// The main window of the whole program after its first showing, with two named groups and
// one program; its timers held still and the end of the program recorded.
class EditorWindowsTest : public kvtest::MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        forms = std::make_unique<TProgramForms>(QStringList{QStringLiteral("Korvalinde100")});
        ASSERT_NE(FormHaupt, nullptr);
        HauptLifecycle::setTerminator([this] { ++ended; });
        FSpeichern = 1;
        AutoOeffnen = 0;
        Verlassen = Ende = IOAktiv = false;
        FormHaupt->ShowInitExecuted = true;
        FormHaupt->FormShowInit();
        FormHaupt->mS250->stop();
        FormHaupt->IO->stop();
        AD.phasenzahl = 2;
        AD.ProgDa[0] = 1;
        PD[0].lfnummer = 1;
        PD[0].umlaufzeit = 60;
        PutString10(QStringLiteral("K1"), SigGrpStamm[0].Bezeichnung);
        PutString10(QStringLiteral("K2"), SigGrpStamm[1].Bezeichnung);
        FormHaupt->show();
        FormHaupt->PutPufferAlles();
    }
    void TearDown() override
    {
        HauptLifecycle::setTerminator({});
        FSpeichern = 0;
        Verlassen = Ende = IOAktiv = false;
        forms.reset();
        MainWindowTest::TearDown();
    }

    // The editor as the user opens it, in front and active.
    static QWidget* oeffnen(const QString& key)
    {
        EXPECT_TRUE(EO::open(key)) << key.toStdString();
        QWidget* w = EO::existingWindow(key);
        if (!w)
            return nullptr;
        w->activateWindow();
        (void)QTest::qWaitForWindowActive(w, 2000);
        return w;
    }
    // Typed over a memo's text, as the user types.
    static void tippen(QPlainTextEdit* memo, const QString& text)
    {
        memo->setFocus();
        memo->selectAll();
        QTest::keyClicks(memo, text);
    }

    std::unique_ptr<TProgramForms> forms;
    int ended = 0;
};

TEST_F(EditorWindowsTest, QuittingAsksEachEditorWithEditsAndAbbrechenKeepsTheProgramOpen)
{
    QWidget* stamm = oeffnen(EO::FStamm);
    ASSERT_NE(stamm, nullptr);
    auto* name = stamm->findChild<QPlainTextEdit*>(QStringLiteral("MemoBez1"));
    ASSERT_NE(name, nullptr);
    tippen(name, QStringLiteral("Nord"));
    QWidget* kommentar = oeffnen(EO::FKommentar);
    ASSERT_NE(kommentar, nullptr);
    tippen(kommentar->findChild<QPlainTextEdit*>(), QStringLiteral("Baustelle"));
    // Another editor only looked at asks nothing.
    QWidget* zwischen = oeffnen(EO::FZwischen);
    ASSERT_NE(zwischen, nullptr);

    // Each editor with edits asks in turn; "Nein" drops the comment, "Abbrechen" at the
    // master data keeps the program and that editor open with the name typed.
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, Nein);
        boxes.expect(14404, Abbrechen);
        EXPECT_FALSE(FormHaupt->close());
        EXPECT_EQ(boxes.pending(), 0);
        ASSERT_EQ(boxes.shown().size(), 2u);
        EXPECT_EQ(boxes.shown()[0].flags & MbButtonsMask, MbYesNoCancel);
    }
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(Ende);
    EXPECT_TRUE(FormHaupt->isVisible());
    EXPECT_FALSE(kommentar->isVisible());
    EXPECT_TRUE(stamm->isVisible());
    EXPECT_EQ(MemoText(name), QStringLiteral("Nord"));
    EXPECT_EQ(GetString10(SigGrpStamm[0].Bezeichnung).trimmed(), QStringLiteral("K1")) << "nothing taken over yet";

    // "Ja" takes the name over as the editor's own OK does; then the changed data set is
    // offered for saving, and "Nein" there ends the program.
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, Ja);
        boxes.expect(11733, Nein);
        EXPECT_TRUE(FormHaupt->close());
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(GetString10(SigGrpStamm[0].Bezeichnung).trimmed(), QStringLiteral("Nord"));
    EXPECT_FALSE(stamm->isVisible());
}

// A box an editor asks belongs to that editor: answered, the user is back in the editor and
// not in the main window.
TEST_F(EditorWindowsTest, AMessageBoxReturnsToTheEditorThatAskedIt)
{
    QWidget* stamm = oeffnen(EO::FStamm);
    ASSERT_NE(stamm, nullptr);
    auto* farbfolge = stamm->findChild<QComboBox*>(QStringLiteral("ComboBoxODu1"));
    ASSERT_NE(farbfolge, nullptr);
    QPointer<QWidget> gehoertZu;
    ScriptedMessageBoxes boxes;
    boxes.setInspector([&gehoertZu](TMsgBox& box) { gehoertZu = box.parentWidget(); });
    boxes.expect(7626, Ok);
    farbfolge->setFocus();
    farbfolge->setCurrentIndex(4);
    Q_EMIT farbfolge->activated(4);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(gehoertZu.data(), stamm);
    EXPECT_EQ(QApplication::activeWindow(), stamm);
    stamm->findChild<QPushButton*>(QStringLiteral("ButtonAbbruch"))->click();

    // The same for the timing plan editor's question before it clears the program.
    QWidget* plan = oeffnen(EO::FPhasenplan);
    ASSERT_NE(plan, nullptr);
    gehoertZu = nullptr;
    boxes.expectContaining(QStringLiteral("löschen"), Nein);
    // Pressed with the mouse, as the user presses it: the press tells whose code asks.
    QTest::mouseClick(plan->findChild<QPushButton*>(QStringLiteral("ButtonClear")), Qt::LeftButton);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(gehoertZu.data(), plan);
    EXPECT_EQ(QApplication::activeWindow(), plan);
    plan->findChild<QPushButton*>(QStringLiteral("ButtonAbbruch"))->click();
}

// A window opens where the user last saw it: the master data editor centred over the main
// window at every opening, the error list and the intergreen matrix where they were closed,
// the matrix the first time over the main window rather than in the screen's corner.
TEST_F(EditorWindowsTest, WindowsOpenWhereTheyWereClosedOrCentredWithoutWandering)
{
    // The main window in the middle of the screen, as it starts, so nothing lies off it.
    FormHaupt->move(300, 200);
    QApplication::processEvents();
    // The window's own area is centred over the main window.
    const QPoint mitte = FormHaupt->frameGeometry().center();
    std::vector<QPoint> orte;
    for (int i = 0; i < 3; ++i) {
        QWidget* stamm = oeffnen(EO::FStamm);
        ASSERT_NE(stamm, nullptr);
        orte.push_back(stamm->pos());
        EXPECT_LE((stamm->geometry().center() - mitte).manhattanLength(), 2) << "opening " << i + 1;
        stamm->findChild<QPushButton*>(QStringLiteral("ButtonAbbruch"))->click();
        ASSERT_FALSE(stamm->isVisible());
    }
    EXPECT_EQ(orte[1], orte[0]);
    EXPECT_EQ(orte[2], orte[0]);

    // Closed by its own buttons or moved aside first, each comes back where it was left.
    struct Fenster {
        const QString* key;
        const char* schliessen;
    };
    for (const Fenster f : {Fenster{&EO::FZwischen, "ButtonAbbruch"}, Fenster{&EO::FFehlerHinweise, "ButtonOk"}}) {
        SCOPED_TRACE(f.key->toStdString());
        QWidget* w = oeffnen(*f.key);
        ASSERT_NE(w, nullptr);
        if (*f.key == EO::FZwischen) {
            EXPECT_LE((w->geometry().center() - mitte).manhattanLength(), 2) << "first over the main window";
        }
        for (int i = 0; i < 3; ++i) {
            const QPoint ort = i == 1 ? w->pos() + QPoint(40, 30) : w->pos();
            w->move(ort);
            w->findChild<QPushButton*>(QString::fromLatin1(f.schliessen))->click();
            ASSERT_FALSE(w->isVisible());
            w = oeffnen(*f.key);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->pos(), ort) << "opening " << i + 2;
        }
        w->hide();
    }
}


// An editor as the user works it by the keyboard alone: Esc is its "Abbrechen" and leaves the
// data as they were, Enter its "Ok" and takes the edits over, without a question either way.
// The matrix keeps Enter for its cells: there Tab reaches "Ok", which Enter then presses.
TEST_F(EditorWindowsTest, EscCancelsAndEnterConfirmsAnEditorFromTheKeyboard)
{
    AD.ZwiBer = 0; // intergreens by hand: the interlock's Ok asks nothing of the calculation
    const auto taste = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    // Tab on to the control named, as the user does to leave a field with a meaning of its own
    // for Enter.
    const auto tabBis = [&taste](const char* name) {
        for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != QLatin1String(name); ++i)
            taste(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName().toStdString(), name);
    };
    struct Editor {
        const QString* key;
        std::function<void()> edit;      // by keys only
        std::function<bool()> stored;    // the edit is in the data set
        const char* enterAt;             // where Enter confirms; null where the focus may stay
        const char* okFrage = nullptr;   // what the editor's own Ok asks, answered "Nein"
    };
    auto* gruppe = &SigGrpStamm[0];
    const Editor editors[] = {
        // Enter in a group's name field is the name's own: Tab leaves it.
        // The name field has the focus; entered anew by the keys, its text is offered for
        // replacement.
        {&EO::FStamm,
         [&taste] {
             taste(Qt::Key_Tab);
             taste(Qt::Key_Backtab);
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nord"));
         },
         [gruppe] { return GetString10(gruppe->Bezeichnung).trimmed() == QStringLiteral("Nord"); }, "ComboBoxTyp1"},
        {&EO::FMeldereingaengesetzen, [&taste] { taste(Qt::Key_Space); },
         // What it shows when opened anew, from the stored data.
         [] {
             EO::open(EO::FMeldereingaengesetzen);
             auto* grid = dynamic_cast<TFormMeldereingangSetzen*>(EO::existingWindow(EO::FMeldereingaengesetzen));
             const bool set = grid && grid->zelle(0, 0);
             if (grid)
                 grid->hide();
             return set;
         },
         nullptr},
        // Enter in the matrix toggles its cell: Tab reaches "Ok".
        {&EO::FGrnVer,
         [&taste] {
             taste(Qt::Key_Right);
             taste(Qt::Key_Space);
         },
         [] { return GRV[0][1][0] == 1 && GRV[0][0][1] == 1; }, "ButtonOk"},
        {&EO::FEinProg, {}, {}, nullptr, "Einschaltprogramm"},
    };
    for (const Editor& e : editors) {
        SCOPED_TRACE(e.key->toStdString());
        ScriptedMessageBoxes boxes; // any box fails the test
        // Looked at only: Esc and Enter both close it.
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            QWidget* w = oeffnen(*e.key);
            ASSERT_NE(w, nullptr);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            if (key == Qt::Key_Return && e.enterAt)
                tabBis(e.enterAt);
            if (key == Qt::Key_Return && e.okFrage)
                boxes.expectContaining(QString::fromUtf8(e.okFrage), Nein);
            taste(key);
            EXPECT_FALSE(w->isVisible()) << "closed by " << QKeySequence(key).toString().toStdString();
        }
        if (!e.edit)
            continue;
        // Edited, Esc asks as the close box does, "Nein" closing without the edit, and Enter
        // takes it over.
        QWidget* w = oeffnen(*e.key);
        e.edit();
        boxes.expect(14404, Nein);
        taste(Qt::Key_Escape);
        EXPECT_EQ(boxes.pending(), 0) << "Esc after an edit asks";
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(e.stored()) << "Esc took the edit over";
        w = oeffnen(*e.key);
        e.edit();
        if (e.enterAt)
            tabBis(e.enterAt);
        if (e.okFrage)
            boxes.expectContaining(QString::fromUtf8(e.okFrage), Nein);
        taste(Qt::Key_Return);
        EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(e.stored()) << "Enter did not take the edit over";
        EXPECT_EQ(boxes.pending(), 0);
    }
}

// Closing by the close box or Alt+F4 asks its question only when a value changed: moving
// about the fields or the matrix asks nothing, one typed character does.
TEST_F(EditorWindowsTest, TheCloseBoxAsksOnlyWhenAValueChanged)
{
    for (const QString* key : {&EO::FStamm, &EO::FGrnVer}) {
        SCOPED_TRACE(key->toStdString());
        QWidget* w = oeffnen(*key);
        ASSERT_NE(w, nullptr);
        for (Qt::Key move : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Backtab, Qt::Key_Right})
            QTest::keyClick(QApplication::focusWidget(), move);
        {
            ScriptedMessageBoxes boxes;
            EXPECT_TRUE(w->close());
            EXPECT_EQ(boxes.shown().size(), 0u);
        }
        w = oeffnen(*key);
        if (*key == EO::FGrnVer)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), *key == EO::FGrnVer ? Qt::Key_Space : Qt::Key_7);
        {
            ScriptedMessageBoxes boxes;
            boxes.expect(14404, Nein);
            EXPECT_TRUE(w->close());
            EXPECT_EQ(boxes.pending(), 0);
        }
    }
    EXPECT_EQ(GRV[0][0][1], 0) << "Nein dropped the toggle";
}

// Every menu of the main window opens with Alt and its letter, and the letters within each
// menu are distinct, so loading, saving, printing and the window list need no mouse.
TEST_F(EditorWindowsTest, AltAndALetterOpenEachMainMenu)
{
    std::function<void(QMenu*)> distinct = [&distinct](QMenu* menu) {
        std::set<QChar> letters;
        for (QAction* a : menu->actions()) {
            const QString text = a->text();
            const qsizetype amp = text.indexOf(u'&');
            if (amp < 0 || amp + 1 >= text.size() || !a->isVisible())
                continue;
            EXPECT_TRUE(letters.insert(text.at(amp + 1).toLower()).second)
                << menu->title().toStdString() << ": " << text.toStdString();
            if (a->menu())
                distinct(a->menu());
        }
    };
    std::set<QChar> menuLetters;
    for (QAction* a : FormHaupt->menuBar()->actions()) {
        if (!a->isVisible() || !a->menu())
            continue;
        QMenu* menu = a->menu();
        SCOPED_TRACE(menu->title().toStdString());
        const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
        ASSERT_FALSE(mnemonic.isEmpty());
        EXPECT_TRUE(menuLetters.insert(a->text().at(a->text().indexOf(u'&') + 1).toLower()).second);
        distinct(menu);
        FormHaupt->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FormHaupt, 2000));
        const QKeyCombination k = mnemonic[0];
        QTest::keyClick(FormHaupt, k.key(), k.keyboardModifiers());
        EXPECT_TRUE(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Escape);
        menu->hide();
    }
    EXPECT_EQ(menuLetters.size(), 5u) << "Datei, Fensterliste, Drucken, Sprache, ?";
    EXPECT_TRUE(FormHaupt->DateiMenu->title().startsWith(u'&'));
}

// The field the focus left shows no highlight any more, though every field of the row had
// its text selected on entering; only the field typed into shows its selection.
TEST_F(EditorWindowsTest, TheFieldTheFocusLeftShowsNoHighlight)
{
    QWidget* stamm = oeffnen(EO::FStamm);
    ASSERT_NE(stamm, nullptr);
    auto* links = stamm->findChild<QPlainTextEdit*>(QStringLiteral("MemoBez1"));
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), links);
    // Entered by the keys, the field and every field of the row have their text selected.
    QTest::keyClick(links, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), links);
    ASSERT_TRUE(links->textCursor().hasSelection());
    const QColor highlight = links->palette().color(QPalette::Active, QPalette::Highlight);
    const auto highlighted = [&highlight](QWidget* field) {
        const QImage pixels = field->grab().toImage();
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (pixels.pixelColor(x, y) == highlight)
                    return true;
        return false;
    };
    EXPECT_TRUE(highlighted(links)) << "the field with the focus shows its selection";
    QTest::keyClick(links, Qt::Key_Tab);
    QWidget* jetzt = QApplication::focusWidget();
    ASSERT_NE(jetzt, links);
    EXPECT_FALSE(highlighted(links)) << "left behind highlighted";
    // The other fields the entering selected show nothing either.
    for (QPlainTextEdit* field : stamm->findChildren<QPlainTextEdit*>()) {
        if (field != jetzt && field->isVisible() && field->textCursor().hasSelection()) {
            EXPECT_FALSE(highlighted(field)) << field->objectName().toStdString();
        }
    }
    kvtest::saveScreenshot(stamm, QStringLiteral("FormStamm_Fokus"));
}

// A double click on a tree entry leaves the editor it opened in front and active, owned by
// the main window, although the second click raised the main window as a window manager
// does.
TEST_F(EditorWindowsTest, ADoubleClickOnATreeEntryLeavesTheEditorActive)
{
    const auto aktiv = [](QWidget* w) {
        return QTest::qWaitFor([w] { return QGuiApplication::focusWindow() == w->windowHandle(); }, 2000);
    };
    FormHaupt->activateWindow();
    ASSERT_TRUE(aktiv(FormHaupt));
    QTreeWidget* tree = FormHaupt->TreeView;
    QTreeWidgetItem* node = FormHaupt->TreeNode(FormHaupt->iTNSignalgruppenStammdaten);
    ASSERT_NE(node, nullptr);
    tree->scrollToItem(node);
    const QPoint at = tree->visualItemRect(node).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
    QWidget* stamm = EO::existingWindow(EO::FStamm);
    ASSERT_NE(stamm, nullptr);
    ASSERT_TRUE(stamm->isVisible());
    ASSERT_TRUE(aktiv(stamm));
    ASSERT_NE(stamm->windowHandle(), nullptr);
    EXPECT_EQ(stamm->windowHandle()->transientParent(), FormHaupt->windowHandle()) << "owned by the main window";
    // The second press: the window manager raises and activates the main window, and the
    // press arrives as the double click, then its release.
    FormHaupt->raise();
    FormHaupt->activateWindow();
    ASSERT_TRUE(aktiv(FormHaupt));
    QMouseEvent zweiter(QEvent::MouseButtonDblClick, QPointF(at), tree->viewport()->mapToGlobal(QPointF(at)),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &zweiter);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(aktiv(stamm)) << "the editor is in front and active again";
    EXPECT_EQ(QApplication::activeWindow(), stamm);

    // A later click on the main window is the user's: the main window stays in front.
    QTest::mouseClick(FormHaupt->PanelGrund, Qt::LeftButton);
    FormHaupt->activateWindow();
    ASSERT_TRUE(aktiv(FormHaupt));
    QTest::mouseRelease(FormHaupt->PanelGrund, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::focusWindow(), FormHaupt->windowHandle());
    stamm->hide();
}

// At the end of the program the safety test window asks its own question when its result
// list was not saved; "Abbrechen" keeps the program open, "Nein" lets it end.
TEST_F(EditorWindowsTest, QuittingAsksTheSafetyTestWindowToSaveItsList)
{
    auto* test = dynamic_cast<TFormESignalsicherungPruefen*>(EO::window(EO::FSignalsicherungPruefen));
    ASSERT_NE(test, nullptr);
    test->show();
    test->AddDGAuswertung(QStringLiteral("Prüfung 1"), QStringLiteral("in Ordnung"), false);
    test->engine().auswertungDataVector.Modified = true;
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(7263, Abbrechen);
        EXPECT_FALSE(FormHaupt->close());
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(test->isVisible());
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(7263, Nein);
        EXPECT_TRUE(FormHaupt->close());
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(ended, 1);
}

// The timing plan and the intergreen matrix ask at the end only when a value changed: clicks
// that select cells, groups or programs ask nothing.
TEST_F(EditorWindowsTest, QuittingAfterMereClicksInThePlanAndTheIntergreensAsksNothing)
{
    AD.ZwiBer = 0; // intergreens entered by hand, which the matrix edits
    FormHaupt->PutPufferAlles();
    QWidget* plan = oeffnen(EO::FPhasenplan);
    ASSERT_NE(plan, nullptr);
    QWidget* bild = plan->findChild<QWidget*>(QStringLiteral("Image"));
    ASSERT_NE(bild, nullptr);
    QTest::mouseClick(bild, Qt::LeftButton, {}, QPoint(bild->width() / 2, bild->height() / 3));
    auto* zwischen = dynamic_cast<TFormZwischen*>(oeffnen(EO::FZwischen));
    ASSERT_NE(zwischen, nullptr);
    auto* grid = zwischen->findChild<TDrawGrid*>(QStringLiteral("Grid"));
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 1).center());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 2).center());
    {
        ScriptedMessageBoxes boxes; // any question fails the test
        EXPECT_TRUE(FormHaupt->close());
        EXPECT_EQ(boxes.shown().size(), 0u);
    }
    EXPECT_EQ(ended, 1);
}

TEST_F(EditorWindowsTest, QuittingAfterAnIntergreenWasTypedAsksForIt)
{
    AD.ZwiBer = 0;
    auto* zwischen = dynamic_cast<TFormZwischen*>(oeffnen(EO::FZwischen));
    ASSERT_NE(zwischen, nullptr);
    auto* grid = zwischen->findChild<TDrawGrid*>(QStringLiteral("Grid"));
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 1).center());
    QTest::keyClick(grid, Qt::Key_5);
    ASSERT_NE(zwischen->wert(0, 1, 0), 0);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, Abbrechen);
        EXPECT_FALSE(FormHaupt->close());
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(ended, 0);
    zwischen->hide();
}

} // namespace

// Each key that confirms takes an edit over: Return, Enter and the keypad's Enter, which
// arrives with the keypad's modifier.
TEST_F(EditorWindowsTest, EveryEnterKeyConfirmsAnEditor)
{
    AD.ZwiBer = 0; // intergreens by hand: the interlock's Ok asks nothing of the calculation
    struct Taste {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const Taste tasten[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Enter", Qt::Key_Enter, Qt::NoModifier},
        {"the keypad's Enter", Qt::Key_Enter, Qt::KeypadModifier},
    };
    const auto tabBis = [](const char* name) {
        for (int i = 0; i < 40 && QApplication::focusWidget()->objectName() != QLatin1String(name); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName().toStdString(), name);
    };
    int n = 0;
    for (const Taste& t : tasten) {
        SCOPED_TRACE(t.name);
        ScriptedMessageBoxes boxes; // any box fails the test
        const QString name = QStringLiteral("Nord%1").arg(++n);
        QWidget* w = oeffnen(EO::FStamm);
        ASSERT_NE(w, nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClicks(QApplication::focusWidget(), name);
        tabBis("ComboBoxTyp1");
        QTest::keyClick(QApplication::focusWidget(), t.key, t.modifiers);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(GetString10(SigGrpStamm[0].Bezeichnung).trimmed(), name);

        std::memset(GRV, 0, sizeof GRV);
        w = oeffnen(EO::FGrnVer);
        ASSERT_NE(w, nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        tabBis("ButtonOk");
        QTest::keyClick(QApplication::focusWidget(), t.key, t.modifiers);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(GRV[0][1][0], 1);
        EXPECT_EQ(GRV[0][0][1], 1);
    }
}

// From the keyboard the tree opens the entry its cursor stands on: again after its editor was
// closed, though that choice cleared the selection, and with Space as with Return.
TEST_F(EditorWindowsTest, TheTreesKeysOpenTheEntryWhoseEditorJustClosedAgain)
{
    QTreeWidget* tree = FormHaupt->TreeView;
    QTreeWidgetItem* node = FormHaupt->TreeNode(FormHaupt->iTNSignalgruppenStammdaten);
    ASSERT_NE(node, nullptr);
    const auto zurueckImBaum = [this, tree] {
        FormHaupt->TimerEnHauptTimer(); // the opener's lock runs out
        FormHaupt->activateWindow();
        (void)QTest::qWaitForWindowActive(FormHaupt, 2000);
        tree->setFocus();
    };
    zurueckImBaum();
    tree->setCurrentItem(node);
    ScriptedMessageBoxes boxes; // any box fails the test
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QTest::keyClick(tree, key);
        QWidget* stamm = EO::existingWindow(EO::FStamm);
        ASSERT_NE(stamm, nullptr);
        EXPECT_TRUE(stamm->isVisible());
        EXPECT_FALSE(node->isSelected()) << "the choice clears the selection";
        QApplication::processEvents(); // what the opener posted
        stamm->activateWindow();
        (void)QTest::qWaitForWindowActive(stamm, 2000);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_FALSE(stamm->isVisible());
        zurueckImBaum();
        EXPECT_EQ(tree->currentItem(), node) << "the cursor stays on the entry";
    }
}

// Ok on an editor the user only looked at leaves the data set as it was: quitting asks
// nothing, and the file saved afterwards is the file saved before, byte for byte.
TEST_F(EditorWindowsTest, OkWithoutAChangeLeavesTheDataSetAndItsFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString vorher = dir.filePath(QStringLiteral("vorher.kvd"));
    ASSERT_TRUE(AllesSpeichern(vorher));
    FormHaupt->PutPufferAlles();
    QFile f(vorher);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    const QString* editors[] = {&EO::FAnforderungenUnterdruecken, &EO::FPWD, &EO::FPWDE,
                                &EO::FAllrotVorrang, &EO::FParameterlistenBezeichnungen,
                                &EO::FParameterlistenDehnzeit1, &EO::FParameterlistenOptionen};
    int n = 0;
    for (const QString* key : editors) {
        SCOPED_TRACE(key->toStdString());
        ScriptedMessageBoxes boxes; // any box fails the test
        QWidget* w = oeffnen(*key);
        ASSERT_NE(w, nullptr);
        QAbstractButton* ok = nullptr;
        for (const char* name : {"ButtonOk", "ButtonOK", "BtnOk", "btnOK"})
            ok = ok ? ok : w->findChild<QAbstractButton*>(QLatin1String(name));
        ASSERT_NE(ok, nullptr);
        for (int i = 0; i < 60 && QApplication::focusWidget() != ok; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), ok);
        QTest::keyClick(ok, Qt::Key_Space);
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(FormHaupt->AndersAlles()) << "quitting would ask to save";
        const QString danach = dir.filePath(QStringLiteral("danach%1.kvd").arg(++n));
        ASSERT_TRUE(AllesSpeichern(danach));
        QFile g(danach);
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        const QByteArray neu = g.readAll();
        EXPECT_EQ(neu.size(), bytes.size());
        EXPECT_TRUE(neu == bytes) << "the saved file changed";
    }
}

// Every entry the main window's menus show, the window list's entries of the open windows,
// the print menu with its "PC-Daten" and the tree's context menu have a letter of their own
// within their menu; two entries of one caption, of which the controller type shows one,
// share theirs. A menu takes its letters as it opens.
TEST_F(EditorWindowsTest, EveryMenuEntryHasALetterOfItsOwn)
{
    for (const QString* key : {&EO::FStamm, &EO::FGrnVer, &EO::FAllrotVorrang, &EO::FKommentar})
        ASSERT_NE(oeffnen(*key), nullptr);
    int eintraege = 0;
    std::function<void(QMenu*)> pruefen = [&pruefen, &eintraege](QMenu* menu) {
        menu->popup(QPoint(0, 0));
        std::map<QChar, QString> buchstaben;
        for (QAction* a : menu->actions()) {
            const QString text = a->text();
            if (a->isSeparator() || text.isEmpty() || !a->isVisible())
                continue;
            ++eintraege;
            const QString wo = menu->title().toStdString().empty() ? menu->objectName() : menu->title();
            const qsizetype amp = text.indexOf(u'&');
            EXPECT_TRUE(amp >= 0 && amp + 1 < text.size()) << wo.toStdString() << ": " << text.toStdString();
            if (amp >= 0 && amp + 1 < text.size()) {
                const auto [it, neu] = buchstaben.emplace(text.at(amp + 1).toLower(), text);
                EXPECT_TRUE(neu || it->second == text)
                    << wo.toStdString() << ": " << text.toStdString() << " and " << it->second.toStdString();
            }
            if (a->menu())
                pruefen(a->menu());
        }
        menu->hide();
    };
    for (QAction* a : FormHaupt->menuBar()->actions()) {
        if (a->menu() && a->isVisible())
            pruefen(a->menu());
    }
    auto* fenster = FormHaupt->findChild<QMenu*>(QStringLiteral("FensterMenu"));
    int offen = 0;
    for (QAction* a : fenster->actions())
        offen += a->isVisible() && !a->isSeparator() ? 1 : 0;
    EXPECT_GE(offen, 4) << "the open windows' entries";
    pruefen(FormHaupt->findChild<QMenu*>(QStringLiteral("PopupMenuTreeView")));
    EXPECT_GT(eintraege, 60);
}

// The editors' menus and their Ok, Abbrechen and Löschen buttons have letters of their own
// within their window, the menus' entries within their menu, and Alt with the letter of "Ok"
// confirms: a form, the matrix, the plan editor and a switch program.
TEST_F(EditorWindowsTest, EditorMenusAndButtonsHaveLettersOfTheirOwn)
{
    AD.ZwiBer = 0; // intergreens by hand: the interlock's Ok asks nothing of the calculation
    for (const QString* key : {&EO::FStamm, &EO::FGrnVer, &EO::FPhasenplan, &EO::FEinProg, &EO::FAllrotVorrang}) {
        SCOPED_TRACE(key->toStdString());
        ScriptedMessageBoxes boxes;
        if (*key == EO::FEinProg)
            boxes.expectContaining(QStringLiteral("Einschaltprogramm"), Nein);
        QWidget* w = oeffnen(*key);
        ASSERT_NE(w, nullptr);
        std::map<QChar, QString> fenster;
        const auto buchstabe = [](const QString& text) {
            const qsizetype amp = text.indexOf(u'&');
            return amp >= 0 && amp + 1 < text.size() ? text.at(amp + 1).toLower() : QChar();
        };
        const auto eigen = [&buchstabe](std::map<QChar, QString>& schon, const QString& text) {
            const QChar c = buchstabe(text);
            EXPECT_FALSE(c.isNull()) << text.toStdString();
            const auto [it, neu] = schon.emplace(c, text);
            EXPECT_TRUE(neu || c.isNull()) << text.toStdString() << " and " << it->second.toStdString();
        };
        for (QMenuBar* bar : w->findChildren<QMenuBar*>()) {
            for (QAction* a : bar->actions()) {
                if (!a->isVisible() || !a->menu())
                    continue;
                eigen(fenster, a->text());
                std::map<QChar, QString> menu;
                for (QAction* e : a->menu()->actions()) {
                    if (e->isVisible() && !e->isSeparator() && !e->text().isEmpty())
                        eigen(menu, e->text());
                }
            }
        }
        QPushButton* ok = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            const QString name = b->objectName();
            const bool okAbbrechenLoeschen = name.startsWith(QLatin1String("ButtonOk"))
                || name == QLatin1String("ButtonOK") || name == QLatin1String("ButtonAbbruch")
                || name == QLatin1String("ButtonClear");
            if (b->window() != w || b->text().isEmpty() || !b->isVisibleTo(w) || !okAbbrechenLoeschen)
                continue;
            eigen(fenster, b->text());
            if (QString(b->text()).remove(u'&') == QStringLiteral("Ok") || QString(b->text()).remove(u'&') == QStringLiteral("OK"))
                ok = b;
        }
        ASSERT_NE(ok, nullptr);
        kvtest::saveWindowScreenshot(w, QStringLiteral("Buchstaben_") + *key);
        if (*key == EO::FPhasenplan)
            boxes.expectContaining(QStringLiteral("Daten ergänzen"), Nein);
        const QKeyCombination k = QKeySequence::mnemonic(ok->text())[0];
        QTest::keyClick(QApplication::focusWidget(), k.key(), k.keyboardModifiers());
        EXPECT_TRUE(ok->isDown()) << "Alt and the letter press Ok";
        // A button pressed by its letter shows itself pressed before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([w] { return !w->isVisible(); }, 5000)) << "and Ok closed it";
    }
}

// In every grid a value is typed into, a click on the cell already chosen makes the next digit
// start a new value, as a click on another cell does; OK stores it and the reopened window
// shows it.
TEST_F(EditorWindowsTest, AClickOnTheChosenCellStartsANewValueInEveryGrid)
{
    AD.ZwiBer = 0; // intergreens by hand
    std::memset(ZWI, 0, sizeof ZWI);
    FormHaupt->PutPufferAlles();
    const auto memo = [](QWidget* w, const char* name) {
        return w->findChild<QPlainTextEdit*>(QLatin1String(name))->toPlainText();
    };
    const struct {
        const char* name;
        QString key;
        int col, row;
        const char* vorher; // typed after the first click
        const char* nachher; // typed after the click on the same cell
        int frage; // the question OK asks (0: none), answered No
        std::function<QString(QWidget*)> zeigt;
        const char* erwartet;
    } faelle[] = {
        {"intergreen matrix", EO::FZwischen, 2, 1, "7", "8", 9202, [&](QWidget* w) { return memo(w, "MemoWert"); }, "8"},
        {"extension-time list 1", EO::FParameterlistenDehnzeit1, 1, 1, "5", "3", 0,
         [&](QWidget* w) { return memo(w, "MemoWert"); }, "3"},
        {"week automatic", EO::FSchalt, 1, 1, "0745", "9", 0,
         [&](QWidget* w) { return memo(w, "MemoStd") + u':' + memo(w, "MemoMin"); }, "0:9"},
        {"week automatic over a time in error", EO::FSchalt, 1, 1, "2401", "9", 0,
         [&](QWidget* w) { return memo(w, "MemoStd") + u':' + memo(w, "MemoMin"); }, "0:9"},
        {"maximum greens", EO::FGrMax, 1, 1, "4", "2", 0, [&](QWidget* w) { return memo(w, "MemoWert"); }, "2"},
        {"maximum greens over a value beyond the limit", EO::FGrMax, 1, 1, "245", "7", 0,
         [&](QWidget* w) { return memo(w, "MemoWert"); }, "7"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QWidget* w = oeffnen(f.key);
        ASSERT_NE(w, nullptr);
        auto* grid = w->findChild<TDrawGrid*>(QStringLiteral("Grid"));
        ASSERT_NE(grid, nullptr);
        const QPoint mitte = grid->cellRect(f.col, f.row).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, mitte);
        QTest::keyClicks(grid, QLatin1String(f.vorher));
        // Later, a plain click on the same cell, away from the first click's place.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, mitte + QPoint(3, 0), 500);
        QTest::keyClicks(grid, QLatin1String(f.nachher));
        EXPECT_EQ(f.zeigt(w).toStdString(), f.erwartet) << "shown";
        {
            ScriptedMessageBoxes boxes;
            if (f.frage)
                boxes.expect(f.frage, Nein);
            auto* ok = w->findChild<QPushButton*>(QStringLiteral("ButtonOk"));
            ASSERT_TRUE(ok->isEnabled());
            ok->click();
            EXPECT_EQ(boxes.pending(), 0);
        }
        EXPECT_FALSE(w->isVisible());
        w = oeffnen(f.key);
        ASSERT_NE(w, nullptr);
        grid = w->findChild<TDrawGrid*>(QStringLiteral("Grid"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(f.col, f.row).center());
        EXPECT_EQ(f.zeigt(w).toStdString(), f.erwartet) << "stored";
        w->hide();
    }
}

// The day plans' start time takes what is typed: a click on the minutes and two digits
// replace them; entered by Tab, four digits give the whole time; a digit or letter the
// field cannot take is refused aloud and what was typed before stays.
TEST_F(EditorWindowsTest, TheStartTimeOfADayPlanTakesWhatIsTypedByClickAndByTab)
{
    int verweigert = 0;
    const auto vorher = TTimeField::setRefuser([&verweigert] { ++verweigert; });
    std::memset(&SCH_ERW, 0, sizeof SCH_ERW);
    FormHaupt->PutPufferAlles();
    const struct {
        const char* name;
        bool perTab;
        // Where a click lands in the field: 0 the hours, 1 the minutes (-1: none).
        int abschnitt;
        const char* tasten;
        int minuten; // stored (hours * 60 + minutes)
        int verweigert;
    } faelle[] = {
        {"a click on the minutes", false, 1, "45", 6 * 60 + 45, 0},
        {"a click on the hours", false, 0, "09", 9 * 60 + 30, 0},
        {"by Tab", true, -1, "0715", 7 * 60 + 15, 0},
        {"by Tab, a digit the hours cannot take", true, -1, "25315", 23 * 60 + 15, 1},
        {"by Tab, a digit that cannot begin the hours' two", true, -1, "3", 3 * 60 + 30, 0},
        {"by Tab, a letter", true, -1, "07a15", 7 * 60 + 15, 1},
        {"by Tab, one digit of the hours", true, -1, "1", 1 * 60 + 30, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        verweigert = 0;
        std::memset(&SCH_ERW, 0, sizeof SCH_ERW);
        std::memset(SCH_ERW.WoPlan, 1, sizeof SCH_ERW.WoPlan); // every day on plan 1
        auto* w = dynamic_cast<TFormSchaltErw*>(oeffnen(EO::FSchaltErw));
        ASSERT_NE(w, nullptr);
        w->PM1_NeuClick();
        auto* zeit = w->findChild<TTimeField*>(QStringLiteral("TimePicker"));
        ASSERT_NE(zeit, nullptr);
        ASSERT_TRUE(zeit->isVisible());
        zeit->setTime(QTime(6, 30));
        auto* ziel = w->findChild<QComboBox*>(QStringLiteral("ComboBoxStartPr"));
        ziel->setFocus(Qt::MouseFocusReason);
        if (f.perTab) {
            QTest::keyClick(ziel, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), zeit);
        } else {
            QLineEdit* zeile = zeit->findChild<QLineEdit*>();
            // Between the section's two digits, where the pointer finds them.
            int x = 0;
            while (x < zeile->width() && zeile->cursorPositionAt(QPoint(x, zeile->height() / 2)) < f.abschnitt * 3 + 1)
                ++x;
            ASSERT_LT(x, zeile->width());
            QTest::mouseClick(zeile, Qt::LeftButton, {}, QPoint(x, zeile->height() / 2));
            ASSERT_TRUE(zeit->hasFocus());
        }
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(f.tasten));
        EXPECT_EQ(verweigert, f.verweigert);
        EXPECT_EQ(zeit->time(), QTime(f.minuten / 60, f.minuten % 60)) << qPrintable(zeit->time().toString());
        if (f.perTab) {
            // Tab leaves the field as it leaves any other, the time as typed.
            QTest::keyClick(zeit, Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), zeit);
            EXPECT_EQ(zeit->time(), QTime(f.minuten / 60, f.minuten % 60));
        }
        w->findChild<QPushButton*>(QStringLiteral("ButtonUeber"))->click();
        {
            ScriptedMessageBoxes boxes;
            w->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
        }
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(SCH_ERW.Startzeit[0][0], f.minuten);
    }
    TTimeField::setRefuser(vorher);
}

// The speed boxes of the group master data take the typed speed: a click into the shown
// speed and 20 typed store 20 km/h; Tab into the entering speed and 50 typed store 50 km/h;
// a text that is no speed is refused aloud and stores nothing.
TEST_F(EditorWindowsTest, TheSpeedBoxesStoreTheTypedSpeedByClickAndByTab)
{
    const auto setzen = [] {
        SigGrpStamm[0].Rv = 30;
        SigGrpStamm[0].DimkmhRv = 1;
        SigGrpStamm[0].Ev = 40;
        SigGrpStamm[0].DimkmhEv = 1;
        FormHaupt->PutPufferAlles();
    };
    const auto box = [](QWidget* w, const char* name) { return w->findChild<QComboBox*>(QLatin1String(name)); };
    const auto ok = [](QWidget* w) {
        ScriptedMessageBoxes boxes; // OK asks nothing
        w->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
        EXPECT_EQ(boxes.shown().size(), 0u);
        EXPECT_FALSE(w->isVisible());
    };
    // Where a click lands in a box's text: its left edge, its middle, its right end.
    for (const double wo : {0.05, 0.5, 0.95}) {
        SCOPED_TRACE(wo);
        setzen();
        QWidget* w = oeffnen(EO::FStamm);
        ASSERT_NE(w, nullptr);
        QComboBox* rv = box(w, "ComboBoxRv1");
        ASSERT_TRUE(rv->currentText().startsWith(QStringLiteral("30 km/h"))) << qPrintable(rv->currentText());
        QLineEdit* zeile = rv->lineEdit();
        QTest::mouseClick(zeile, Qt::LeftButton, {}, QPoint(int(zeile->width() * wo), zeile->height() / 2));
        QTest::keyClicks(zeile, QStringLiteral("20"));
        EXPECT_EQ(rv->currentText(), QStringLiteral("20"));
        // A number without its unit asks for it as the box is left: km/h.
        kvtest::ScriptedDialogs einheit;
        const auto kmh = [](QDialog& d) { static_cast<TFormKmh&>(d).ButtonkmhClick(); };
        einheit.expect(QStringLiteral("FormKmh"), kmh).expect(QStringLiteral("FormKmh"), kmh);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents(); // the box's leaving is handled after the focus moved
        EXPECT_EQ(QApplication::focusWidget(), box(w, "ComboBoxEv1"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50"));
        EXPECT_EQ(box(w, "ComboBoxEv1")->currentText(), QStringLiteral("50"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents(); // the box's leaving is handled after the focus moved
        EXPECT_EQ(einheit.pending(), 0);
        ok(w);
        EXPECT_EQ(SigGrpStamm[0].Rv, 20.0f);
        EXPECT_EQ(SigGrpStamm[0].Ev, 50.0f);
    }
    setzen();
    QWidget* w = oeffnen(EO::FStamm);
    ASSERT_NE(w, nullptr);
    QComboBox* rv = box(w, "ComboBoxRv1");
    QTest::mouseClick(rv->lineEdit(), Qt::LeftButton, {}, QPoint(4, rv->lineEdit()->height() / 2));
    QTest::keyClicks(rv->lineEdit(), QStringLiteral("schnell"));
    {
        ScriptedMessageBoxes boxes;
        boxes.expect(7617, Ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents(); // the box's leaving is handled after the focus moved
        EXPECT_EQ(boxes.pending(), 0);
    }
    EXPECT_EQ(w->focusWidget(), rv) << "the box keeps the focus";
    w->findChild<QPushButton*>(QStringLiteral("ButtonAbbruch"))->click();
    EXPECT_EQ(SigGrpStamm[0].Rv, 30.0f);
}

// Enter in the week automatic's grid confirms the cell and goes to the next point of the day;
// over a time in error it holds the cell and says why; it never closes the window as OK.
TEST_F(EditorWindowsTest, EnterInTheWeekAutomaticGridConfirmsTheCellAndKeepsTheWindow)
{
    const auto memo = [](QWidget* w, const char* name) {
        return w->findChild<QPlainTextEdit*>(QLatin1String(name))->toPlainText();
    };
    QWidget* w = oeffnen(EO::FSchalt);
    ASSERT_NE(w, nullptr);
    auto* grid = w->findChild<TDrawGrid*>(QStringLiteral("Grid"));
    ASSERT_NE(grid, nullptr);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    QTest::keyClicks(grid, QStringLiteral("0745"));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_TRUE(w->isVisible()) << "Enter closed the window";
    EXPECT_EQ(grid->row(), 2);
    QTest::keyClicks(grid, QStringLiteral("2401"));
    QTest::keyClick(grid, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(grid->row(), 2) << "a time in error holds its cell";
    EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("LabelFehler18"))->isVisible());
    QTest::keyClicks(grid, QStringLiteral("0800"));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->row(), 3);
    w->findChild<QPushButton*>(QStringLiteral("ButtonOk"))->click();
    EXPECT_FALSE(w->isVisible());
    w = oeffnen(EO::FSchalt);
    grid = w->findChild<TDrawGrid*>(QStringLiteral("Grid"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 1).center());
    EXPECT_EQ((memo(w, "MemoStd") + u':' + memo(w, "MemoMin")).toStdString(), "7:45");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(1, 2).center());
    EXPECT_EQ((memo(w, "MemoStd") + u':' + memo(w, "MemoMin")).toStdString(), "8:0");
    w->hide();
}

// In the day plans a point edited from the plan goes back to the plan: after "Übernehmen" and
// after the point's "Abbrechen" the focus is on the plan's grid; the two "Abbrechen" have
// letters of their own, as every lettered button of the window has.
TEST_F(EditorWindowsTest, TheDayPlansTakeAnEditedPointBackToThePlanAndHaveLettersOfTheirOwn)
{
    std::memset(&SCH_ERW, 0, sizeof SCH_ERW);
    FormHaupt->PutPufferAlles();
    for (const char* knopf : {"ButtonUeber", "ButtonAbbrechen"}) {
        SCOPED_TRACE(knopf);
        auto* w = dynamic_cast<TFormSchaltErw*>(oeffnen(EO::FSchaltErw));
        ASSERT_NE(w, nullptr);
        w->PM1_NeuClick();
        auto* zeit = w->findChild<TTimeField*>(QStringLiteral("TimePicker"));
        ASSERT_TRUE(zeit->hasFocus());
        QTest::keyClicks(zeit, QStringLiteral("0630"));
        QSet<QChar> buchstaben;
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (!b->isVisible())
                continue;
            const qsizetype i = b->text().indexOf(u'&');
            const bool abbrechen = b->objectName() == QLatin1String("ButtonAbbruch") || b->objectName() == QLatin1String("ButtonAbbrechen");
            if (!abbrechen && i < 0)
                continue;
            ASSERT_GE(i, 0) << qPrintable(b->objectName() + u' ' + b->text());
            EXPECT_FALSE(buchstaben.contains(b->text()[i + 1].toLower())) << qPrintable(b->text());
            buchstaben.insert(b->text()[i + 1].toLower());
        }
        auto* b = w->findChild<QPushButton*>(QLatin1String(knopf));
        b->setFocus(Qt::TabFocusReason);
        QTest::keyClick(b, Qt::Key_Space);
        EXPECT_EQ(QApplication::focusWidget(), w->findChild<TDrawGrid*>(QStringLiteral("GridPlan")));
        w->findChild<QPushButton*>(QStringLiteral("ButtonAbbruch"))->click();
        w->hide();
    }
}

// The speed boxes of the group defaults take the typed speed as those of the group master data
// do: after "Neues Profil", a click into the shown 30 km/h (at its left edge, middle or right
// end) and 20 typed give 20 km/h once the box is left.
TEST_F(EditorWindowsTest, TheGroupDefaultsSpeedBoxesTakeTheTypedSpeedByClick)
{
    for (const double wo : {0.05, 0.5, 0.95}) {
        SCOPED_TRACE(wo);
        VORSTAMM[0].Rv = 30;
        VORSTAMM[0].DimkmhRv = 1;
        QWidget* w = oeffnen(EO::FEinstellStamm);
        ASSERT_NE(w, nullptr);
        auto* neu = w->findChild<QAbstractButton*>(QStringLiteral("SNeu"));
        ASSERT_NE(neu, nullptr);
        QTest::mouseClick(neu, Qt::LeftButton);
        auto* rv = w->findChild<QComboBox*>(QStringLiteral("ComboBoxRv1"));
        ASSERT_TRUE(rv->isEnabled());
        ASSERT_TRUE(rv->currentText().startsWith(QStringLiteral("30 km/h"))) << qPrintable(rv->currentText());
        QLineEdit* zeile = rv->lineEdit();
        QTest::mouseClick(zeile, Qt::LeftButton, {}, QPoint(int(zeile->width() * wo), zeile->height() / 2));
        QCoreApplication::processEvents(); // the field left by the click is checked
        ASSERT_TRUE(rv->hasFocus());
        QTest::keyClicks(zeile, QStringLiteral("20"));
        EXPECT_EQ(rv->currentText(), QStringLiteral("20"));
        kvtest::ScriptedDialogs einheit;
        einheit.expect(QStringLiteral("FormKmh"), [](QDialog& d) { static_cast<TFormKmh&>(d).ButtonkmhClick(); });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents(); // the box's leaving is handled after the focus moved
        EXPECT_EQ(einheit.pending(), 0);
        EXPECT_EQ(VORSTAMM[0].Rv, 20.0f);
        EXPECT_EQ(VORSTAMM[0].DimkmhRv, 1);
        ScriptedMessageBoxes boxes;
        boxes.expect(3601, Ja); // the new profile's edits are dropped on closing
        w->close();
        w->hide();
    }
}

// Enter confirms the group master data with the speed just typed into a box, which the
// focus never left: it is stored, not the speed the box showed before.
TEST_F(EditorWindowsTest, EnterInTheGroupMasterDataStoresTheSpeedTypedIntoTheFocusedBox)
{
    SigGrpStamm[0].Rv = 30;
    SigGrpStamm[0].DimkmhRv = 1;
    FormHaupt->PutPufferAlles();
    QWidget* w = oeffnen(EO::FStamm);
    ASSERT_NE(w, nullptr);
    QComboBox* rv = w->findChild<QComboBox*>(QStringLiteral("ComboBoxRv1"));
    QTest::mouseClick(rv->lineEdit(), Qt::LeftButton, {}, QPoint(rv->lineEdit()->width() / 2, rv->lineEdit()->height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClicks(rv->lineEdit(), QStringLiteral("20 km/h"));
    {
        ScriptedMessageBoxes boxes; // OK asks nothing
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(w->isVisible()) << "Enter confirmed";
    EXPECT_EQ(SigGrpStamm[0].Rv, 20.0f);
    w->hide();
}

// A grid that has the focus when its window opens draws its cursor as focused: the keys go
// there, and the cursor says so before the user has pressed one.
TEST_F(EditorWindowsTest, AGridFocusedAsItsWindowOpensDrawsItsCursorFocused)
{
    AD.ZwiBer = 0;
    QWidget* w = oeffnen(EO::FZwischen);
    ASSERT_NE(w, nullptr);
    auto* grid = w->findChild<TDrawGrid*>(QStringLiteral("Grid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->hasFocus());
    // What the screen shows: the window as it was painted since it opened, not a fresh paint.
    QCoreApplication::processEvents();
    const QRect zelle = grid->cellRect(grid->col(), grid->row());
    const QPoint links = grid->viewport()->mapTo(w, QPoint(zelle.left(), zelle.center().y()));
    const QImage gemalt = w->screen()->grabWindow(w->winId()).toImage();
    ASSERT_FALSE(gemalt.isNull());
    EXPECT_EQ(QColor(gemalt.pixel(links * gemalt.devicePixelRatio())).name().toStdString(), QColor(Qt::red).name().toStdString());
    w->hide();
}

// Reached by Tab, each tool of the plan editor names itself in the status line, as its
// tooltip does for the pointer; leaving it gives the status line back.
TEST_F(EditorWindowsTest, ThePlanEditorsToolsNameThemselvesInTheStatusLineWhenReachedByKeys)
{
    QWidget* plan = oeffnen(EO::FPhasenplan);
    ASSERT_NE(plan, nullptr);
    auto* status = plan->findChild<QLabel*>(QStringLiteral("LabelStatus"));
    ASSERT_NE(status, nullptr);
    const QString vorher = status->text();
    int genannt = 0;
    QSet<QWidget*> gesehen;
    for (int i = 0; i < 300; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* fokus = QApplication::focusWidget();
        if (gesehen.contains(fokus))
            break;
        gesehen.insert(fokus);
        auto* tool = qobject_cast<QToolButton*>(fokus);
        if (!tool || tool->toolTip().isEmpty())
            continue;
        ++genannt;
        EXPECT_EQ(status->text(), tool->toolTip()) << qPrintable(tool->objectName());
    }
    EXPECT_GT(genannt, 10) << "the tools were reached by Tab";
    auto* bild = plan->findChild<QWidget*>(QStringLiteral("Image"));
    bild->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(status->text(), vorher) << "the status line is given back";
    plan->hide();
}

namespace {

// The group master data with intergreens computed from speeds, so a changed speed would bring
// the warning that the intergreens are recomputed.
class StammGeschwindigkeitTest : public EditorWindowsTest {};

} // namespace

// A speed the box refuses keeps the editor open on that box: Tab after "0.9" is refused with
// the box's range, and OK then, by the mouse or by Enter, tells the same once more and leaves
// the focus there; no warning about a change comes first, and nothing of the window, the name
// typed besides included, is stored.
TEST_F(StammGeschwindigkeitTest, ARefusedSpeedKeepsTheEditorOpenOnItsBox)
{
    for (const bool maus : {true, false}) {
        SCOPED_TRACE(maus ? "OK clicked" : "Enter");
        AD.ZwiBer = 1;
        GRV[0][0][1] = GRV[0][1][0] = 1;
        ZWI[0][0][1] = ZWI[0][1][0] = 4;
        SigGrpStamm[0].Rv = 4.32f; // 1,2 m/s
        SigGrpStamm[0].DimkmhRv = 0;
        FormHaupt->PutPufferAlles();
        QWidget* w = oeffnen(EO::FStamm);
        ASSERT_NE(w, nullptr);
        auto* name = w->findChild<QPlainTextEdit*>(QStringLiteral("MemoBez2"));
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Ost"));
        QComboBox* rv = w->findChild<QComboBox*>(QStringLiteral("ComboBoxRv1"));
        QLineEdit* zeile = rv->lineEdit();
        QTest::mouseClick(zeile, Qt::LeftButton, {}, QPoint(zeile->width() / 2, zeile->height() / 2));
        QCoreApplication::processEvents();
        ASSERT_TRUE(rv->hasFocus());
        zeile->selectAll();
        QTest::keyClicks(zeile, QStringLiteral("0.9"));
        {
            ScriptedMessageBoxes boxes;
            boxes.expectContaining(QStringLiteral("1 bis 99"), Ok);
            QTest::keyClick(zeile, Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(boxes.pending(), 0);
        }
        EXPECT_EQ(w->focusWidget(), rv) << "back on the refused box";
        // Offscreen the window manager hands the activation back only later.
        if (QApplication::activeWindow() != w)
            QApplication::setActiveWindow(w);
        EXPECT_EQ(rv->currentText(), QStringLiteral("0.9")) << "with what was typed";
        {
            ScriptedMessageBoxes boxes; // the refusal alone, no warning before it
            boxes.expectContaining(QStringLiteral("1 bis 99"), Ok);
            if (maus) {
                auto* ok = w->findChild<QPushButton*>(QStringLiteral("ButtonOk"));
                ASSERT_TRUE(ok->isEnabled());
                QTest::mouseClick(ok, Qt::LeftButton);
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
            QCoreApplication::processEvents();
            EXPECT_EQ(boxes.pending(), 0);
            EXPECT_EQ(boxes.shown().size(), 1u);
        }
        EXPECT_TRUE(w->isVisible()) << "the editor stays open";
        EXPECT_TRUE(rv->hasFocus()) << "on the refused box";
        EXPECT_EQ(rv->currentText(), QStringLiteral("0.9")) << "with what was typed";
        EXPECT_FLOAT_EQ(SigGrpStamm[0].Rv, 4.32f);
        EXPECT_EQ(GetString10(SigGrpStamm[1].Bezeichnung).trimmed(), QStringLiteral("K2")) << "nothing is taken";
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, Nein);
        w->close();
        w->hide();
    }
}

// Enter in an intergreen cell confirms the value typed there and keeps the editor: the next
// digit starts a new value, and nothing is taken over until the editor's OK.
TEST_F(EditorWindowsTest, EnterInAnIntergreenCellConfirmsTheCellAndKeepsTheEditor)
{
    AD.ZwiBer = 0;
    GRV[0][0][1] = GRV[0][1][0] = 1;
    FormHaupt->PutPufferAlles();
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers()},
                                         {Qt::Key_Enter, Qt::KeypadModifier}}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "keypad Enter");
        auto* zwischen = dynamic_cast<TFormZwischen*>(oeffnen(EO::FZwischen));
        ASSERT_NE(zwischen, nullptr);
        auto* grid = zwischen->findChild<TDrawGrid*>(QStringLiteral("Grid"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 1).center());
        QTest::keyClick(grid, Qt::Key_5);
        {
            ScriptedMessageBoxes boxes; // nothing asked
            QTest::keyClick(grid, key, modifiers);
        }
        EXPECT_TRUE(zwischen->isVisible()) << "Enter closed the editor";
        QTest::keyClick(grid, Qt::Key_7);
        EXPECT_EQ(zwischen->wert(0, 1, 0), 7) << "a new value, not 57";
        EXPECT_EQ(ZWI[0][1][0], 0) << "not taken over";
        ScriptedMessageBoxes boxes;
        boxes.expect(14404, Nein);
        zwischen->close();
        zwischen->hide();
    }
}

// A box asked by the code a click in a modal dialog starts, while the dialog stays open,
// belongs to that dialog, whichever window the window manager has made active meanwhile:
// answered, the user is back in the dialog.
TEST_F(EditorWindowsTest, ABoxAskedFromAModalDialogThatStaysOpenBelongsToTheDialog)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("Liste"));
    dialog.setModal(true);
    auto* knopf = new QPushButton(QStringLiteral("Prüfen"), &dialog);
    QObject::connect(knopf, &QPushButton::clicked, &dialog,
                     [] { TMsgBox::ShowMessageBox(QStringLiteral("Weiter prüfen ?"), QStringLiteral("Prüfen"), MbYesNo); });
    QPointer<QWidget> besitzer;
    ScriptedMessageBoxes boxes;
    boxes.expectText(QStringLiteral("Weiter prüfen ?"), Nein);
    boxes.setInspector([&besitzer](TMsgBox& box) { besitzer = box.parentWidget(); });
    kvtest::ScriptedDialogs dialoge;
    dialoge.expect(QStringLiteral("Liste"), [knopf](QDialog& d) {
        // The main window is activated meanwhile, as a window manager may do.
        QApplication::setActiveWindow(FormHaupt);
        QTest::mouseClick(knopf, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        d.reject();
    });
    ModalRunner::run(dialog);
    EXPECT_EQ(dialoge.pending(), 0);
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(besitzer, &dialog) << "the box belongs to "
                                 << (besitzer ? qPrintable(besitzer->objectName()) : "nobody");
}

// The intergreen cells keep their rolling entry (1, 12, 23), but what they cannot take is said
// where it is typed: a character that is no digit is refused with the cell's range and leaves
// the value, and a roll that would leave 0 s between two groups in conflict is refused. A 0
// typed as a new value, or a roll to 0 s between groups without conflict, is taken.
TEST_F(EditorWindowsTest, TheIntergreenCellsSayWhatTheyCannotTake)
{
    AD.ZwiBer = 0;
    const bool dreistellig = M7P();
    const QString bereich = QStringLiteral("Eingabe muß 0 bis ") + QString::number(dreistellig ? 999 : 99);
    const QString nullFeindlich = LoadStr(15302);
    const struct {
        const char* name;
        bool feindlich;
        int32_t vorher;
        const char* getippt;
        QStringList meldungen;
        int32_t zweistellig;
        int32_t dreistelligGespeichert;
    } faelle[] = {
        {"a comma", true, 5, "4,5", {bereich}, 45, 45},
        {"a point", true, 5, "3.5", {bereich}, 35, 35},
        {"a letter", false, 5, "a", {bereich}, 5, 5},
        {"rolled to 0 s in conflict", true, 5, "100", dreistellig ? QStringList() : QStringList{nullFeindlich}, 10, 100},
        {"rolled further to 0 s in conflict", true, 5, "1000",
         dreistellig ? QStringList{nullFeindlich} : QStringList{nullFeindlich, nullFeindlich}, 10, 100},
        {"0 typed anew in conflict", true, 5, "0", {}, ZwiNullSekunden, ZwiNullSekunden},
        {"rolled to 0 s without conflict", false, 5, "1000", {}, ZwiNullSekunden, ZwiNullSekunden},
        {"digits only", true, 5, "123", {}, 23, 123},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        std::memset(GRV, 0, sizeof GRV);
        GRV[0][0][1] = GRV[0][1][0] = f.feindlich ? 1 : 0;
        ZWI[0][0][1] = ZWI[0][1][0] = f.vorher;
        FormHaupt->PutPufferAlles();
        auto* zwischen = dynamic_cast<TFormZwischen*>(oeffnen(EO::FZwischen));
        ASSERT_NE(zwischen, nullptr);
        auto* grid = zwischen->findChild<TDrawGrid*>(QStringLiteral("Grid"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(2, 1).center());
        {
            ScriptedMessageBoxes boxes;
            for (const QString& m : f.meldungen)
                boxes.expectContaining(m, Ok);
            QTest::keyClicks(grid, QString::fromLatin1(f.getippt));
            EXPECT_EQ(boxes.pending(), 0);
        }
        EXPECT_EQ(zwischen->wert(0, 1, 0), dreistellig ? f.dreistelligGespeichert : f.zweistellig);
        ScriptedMessageBoxes boxes;
        if (zwischen->EingabenOffen())
            boxes.expect(14404, Nein);
        zwischen->close();
        zwischen->hide();
    }
}
