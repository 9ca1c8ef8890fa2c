// The editors of the whole program as the user meets them beside the main window: quitting
// asks each editor that holds edits its question first, a message box belongs to the editor
// that asked it, and a window opens where the user last saw it.

#include "AppFixture.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"

#include "app/HauptLifecycle.h"
#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/SmallDialog.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "text/TextFields.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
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
    plan->findChild<QPushButton*>(QStringLiteral("ButtonClear"))->click();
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

} // namespace
