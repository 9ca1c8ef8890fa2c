/*
 * Exercises the TFormAnforderungUnterdruecken dialog through its widgets and compares the outcome
 * with its working record, the database and the printout. The fixture fills the global program
 * data first, because the tabs and the ranges of the dialog follow from it. A test then opens the
 * form, types into memos or toggles grid cells, and ends with OK or cancel. form->daten() holds
 * edits still in the dialog, while stored() reads the database, so a test can tell edited from
 * saved. Programs and groups count from 0 in the records but from 1 in captions and grid columns.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "functions/FormProbe.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/CopyDVB.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FlagGrid.h"
#include "functions/AnforderungUnterdruecken.h"
#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"
#include "text/TextFields.h"
#include "widgets/UpDown.h"

#include <QLabel>
#include <QListWidget>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

// A test may reset the form and open it again within one body. The global data and the database
// outlast that, so a later round starts from what an earlier one saved.
class AnforderungUnterdrueckenTest : public kvtest::FormTest<TFormAnforderungUnterdruecken> {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        AGD.ATyp = 4; // KSL 48 master, test version: 8 groups, 12 programs
        AGD.KSLVersion = 99;
        UstNum = 2;
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        // Programs 1 and 3 are released, so tab 0 stands for index 0 and tab 1 for index 2; a tab
        // number is not a program index.
        AD.ProgDa[0] = AD.ProgDa[2] = 1;
        for (int p = 0; p < 12; ++p)
            PD[p].umlaufzeit = 100;
        // Different cycles separate the cases: 81 is too large for program 3 but would fit the 100
        // of program 1, and program 6 has no cycle at all.
        PD[2].umlaufzeit = 80;
        PD[5].umlaufzeit = 0;
    }
    TFlagGrid* grid(int n) { return child<TFlagGrid>(QStringLiteral("Grid%1").arg(n)); }
    QTabBar* tabs() { return child<QTabBar>(QStringLiteral("TabP")); }
    void clickTab(int i) { QTest::mouseClick(tabs(), Qt::LeftButton, {}, tabs()->tabRect(i).center()); }
    // Leaves the memo for the first grid, as a click elsewhere does, and lets the check run.
    void leave(QPlainTextEdit* m)
    {
        (void)m;
        grid(1)->setFocus();
        QCoreApplication::processEvents();
    }
    // Grid column col is group col, and column 0 is the fixed one. The events go to the viewport,
    // since that is the widget in a Qt scroll area that receives mouse input.
    void press(int g, int col)
    {
        QTest::mousePress(grid(g)->viewport(), Qt::LeftButton, {}, grid(g)->cellRect(col, 1).center());
        QTest::mouseRelease(grid(g)->viewport(), Qt::LeftButton, {}, grid(g)->cellRect(col, 1).center());
    }
    // Moves the current cell by call and not by mouse, so the key toggles only if an earlier press
    // has armed the grids.
    void space(int g, int col)
    {
        grid(g)->setFocus();
        grid(g)->setCurrentCell(col, 1);
        QTest::keyClick(grid(g), Qt::Key_Space);
    }
    // Reads the dialog's working record, not the saved one. Indices count from 0, so space(2, 3)
    // on program 1 is seen as flag(2, 0, 2). A g other than 1 or 2 selects the third table.
    bool flag(int g, int p, int c)
    {
        AnforderungUnterdrueckenData& d = form->daten();
        return (g == 1 ? d.FunktionAktivieren : g == 2 ? d.AnforderungUnterdrueckenBeiGruppe : d.FunktionDeaktivieren)[p][c];
    }
    // Loads into a new record on each call, so unsaved edits of the open dialog don't show in the
    // result.
    AnforderungUnterdrueckenData stored()
    {
        AnforderungUnterdrueckenData d;
        host.db.LoadData(&d);
        return d;
    }
};

// The caption pads the program number to two characters right after "Programm"; tabs and the
// entries of the cycle seconds put one blank before an unpadded number.
TEST_F(AnforderungUnterdrueckenTest, CaptionsTabsAndEntries)
{
    // A third released program with a two-digit number gives tab 2 the index 9 and brings out the
    // difference in padding between caption and tab.
    AD.ProgDa[9] = 1;
    open();
    ASSERT_EQ(tabs()->count(), 3);
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("Programm 1"));
    EXPECT_EQ(tabs()->tabText(2), QStringLiteral("Programm 10"));
    EXPECT_EQ(child<QLabel>(QStringLiteral("LabelP10"))->text(), QStringLiteral("Programm 10"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Anforderungen unterdrücken: Programm 1 / Gruppe 1"));
    grid(1)->setCurrentCell(7, 1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Anforderungen unterdrücken: Programm 1 / Gruppe 7"));
    grid(1)->setCurrentCell(8, 1);
    clickTab(2);
    EXPECT_EQ(form->pWahl(), 9);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Anforderungen unterdrücken: Programm10 / Gruppe 8"));
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("ButtonKopier"))->isVisibleTo(form.get()));
    click("ButtonAbbruch");
    form.reset();

    AD.ProgDa[2] = AD.ProgDa[9] = 0;
    open();
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("ButtonKopier"))->isVisibleTo(form.get()))
        << "one released program: nothing to copy to";
    ScriptedMessageBoxes boxes;
    boxes.expectText(QStringLiteral("Programm 1 löschen ?"), Ja);
    click("ButtonClear");
    EXPECT_EQ(boxes.pending(), 0) << "clear asks about the shown program only";
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormAnforderungUnterdruecken_einProgramm"));
}

// An entry outside its range is refused with its text when it is left and keeps the focus;
// while it is wrong, tab change, copy and OK are refused and the record keeps its value.
TEST_F(AnforderungUnterdrueckenTest, RangeRefusals)
{
    struct Fall {
        const char* name;
        QString memo;
        const char* eingabe;
        QString meldung;
        QString caption;
        const char* danach; // the memo's text after the box
    } faelle[] = {
        {"lock time not a number", QStringLiteral("MemoSperrzeit"), "9x9", QStringLiteral("Eingabe muß 0 bis 999 sein"),
         QStringLiteral("Ungültiger Wert"), "9x9"},
        {"self-deactivation empty", QStringLiteral("MemoAutomatischDeaktivieren"), "", 
         QStringLiteral("Eingabe muß 0 bis 999 sein"), QStringLiteral("Ungültiger Wert"), ""},
        {"program 3 beyond its cycle of 80", progMemo(2), "81", QStringLiteral("Eingabe muß 0 bis 80 sein"),
         QStringLiteral("Ungültiger Wert"), "81"},
        {"program 6 without cycle time", progMemo(5), "1",
         QStringLiteral("Keine Umlaufzeit eingegeben,\r\nEingabewert ungültig !"), QStringLiteral("Fehler"), "0"},
    };
    // The rows share one database: row 3 ends by saving 5 for program 3, row 4 saves the 0 that
    // program 6 was set back to, and the checks after the loop read both.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        open();
        QPlainTextEdit* m = memo(f.memo);
        kvtest::typeOver(m, QString::fromLatin1(f.eingabe));
        // A text of 0 afterwards means that the dialog has corrected the entry itself. Any other
        // text is still wrong and has to be replaced before OK can work.
        const bool bleibtFalsch = QString::fromLatin1(f.danach) != QStringLiteral("0");
        EXPECT_EQ(form->EinErr(), true);
        if (bleibtFalsch) {
            // Every action that would take the entry is refused while it is wrong.
            EXPECT_FALSE(child<QPushButton>(QStringLiteral("ButtonOk"))->isEnabled());
            EXPECT_FALSE(child<QPushButton>(QStringLiteral("ButtonKopier"))->isEnabled());
            // Disabled buttons swallow clicks, so the handlers are called directly to show that
            // they refuse on their own as well.
            form->ButtonOkClick();
            form->ButtonKopierClick();
            EXPECT_TRUE(form->isVisible());
            clickTab(1);
            EXPECT_EQ(tabs()->currentIndex(), 0);
        }
        ScriptedMessageBoxes boxes;
        boxes.expectText(f.meldung, Ok);
        boxes.setInspector([&](TMsgBox& box) { EXPECT_EQ(box.windowTitle(), f.caption); });
        leave(m);
        EXPECT_EQ(boxes.pending(), 0);
        EXPECT_EQ(form->focusWidget(), m) << "the entry keeps the focus";
        EXPECT_EQ(m->toPlainText(), QString::fromLatin1(f.danach));
        // 5 fits all three ranges concerned: 0 to 999 for the two times and 0 to 80 for program 3.
        if (bleibtFalsch)
            kvtest::typeOver(m, QStringLiteral("5"));
        EXPECT_FALSE(form->EinErr());
        click("ButtonOk");
        EXPECT_FALSE(form->isVisible());
        form.reset();
    }
    EXPECT_EQ(stored().FunktionDeaktivierenInUmlaufsekunde[5], 0);
    EXPECT_EQ(stored().FunktionDeaktivierenInUmlaufsekunde[2], 5);
}

// A stored record counts as data once it holds a value or a set flag; cancelling stores
// nothing.
TEST_F(AnforderungUnterdrueckenTest, GetChangedOnceStored)
{
    // This form is never opened, so the answer has to be available without a shown dialog.
    TFormAnforderungUnterdruecken leer;
    EXPECT_FALSE(leer.GetChanged());
    open();
    click("ButtonAbbruch");
    EXPECT_FALSE(form->GetChanged());
    open();
    click("ButtonOk");
    EXPECT_TRUE(stored().FunktionDeaktivierenInUmlaufsekunde.empty()) << "OK without a change stores nothing";
    EXPECT_FALSE(form->GetChanged()) << "zeros and unset flags are no data";
    open();
    // Program 4 isn't released, yet its cycle second can be entered while program 1 is shown; 4
    // lies within its cycle of 100.
    kvtest::typeOver(memo(progMemo(3)), QStringLiteral("4"));
    click("ButtonOk");
    EXPECT_TRUE(form->GetChanged());
    EXPECT_TRUE(form->DatenVorhanden());
}

// Copying takes the shown program's current values and flags to the target, but not its cycle
// second; a stored second above the cycle shows as 0.
TEST_F(AnforderungUnterdrueckenTest, CopyLeavesTheCycleSecond)
{
    AnforderungUnterdrueckenData d;
    // Index 2 is program 3, the copy target. Its 90 and its flag for group 7 are there to be
    // displaced, the one by 0 on display, the other by the copied flag row.
    d.FunktionDeaktivierenInUmlaufsekunde[0] = 30;
    d.FunktionDeaktivierenInUmlaufsekunde[2] = 90; // above program 3's cycle of 80
    d.AnforderungUnterdrueckenBeiGruppe[2][6] = true;
    host.db.SaveData(&d);
    open();
    EXPECT_EQ(memo(progMemo(2))->toPlainText(), QStringLiteral("0"));
    kvtest::typeOver(memo(QStringLiteral("MemoSperrzeit")), QStringLiteral("12"));
    kvtest::typeOver(memo(QStringLiteral("MemoAutomatischDeaktivieren")), QStringLiteral("7"));
    // This edits the target's own field before the copy, so 25 would be lost if the copy took the
    // source's 30 along.
    kvtest::typeOver(memo(progMemo(2)), QStringLiteral("25"));
    // The press arms toggling and the space sets the flag; column 2 lands at index 1.
    press(1, 2);
    space(1, 2);
    ASSERT_TRUE(flag(1, 0, 1));
    kvtest::ScriptedDialogs dialoge;
    dialoge.expect(QStringLiteral("FormCopyDVB"), [](QDialog& dlg) {
        auto* liste = dlg.findChild<QListWidget*>(QStringLiteral("ListBox"));
        // Two programs are released and the shown one is not offered, which leaves one target.
        ASSERT_EQ(liste->count(), 1);
        liste->item(0)->setSelected(true);
        static_cast<TFormCopyDVB&>(dlg).ButtonOkClick();
    });
    click("ButtonKopier");
    EXPECT_EQ(dialoge.pending(), 0);
    AnforderungUnterdrueckenData& w = form->daten();
    EXPECT_EQ(w.Sperrzeit[2], 12);
    EXPECT_EQ(w.AutomatischDeaktivieren[2], 7);
    EXPECT_TRUE(w.FunktionAktivieren[2][1]);
    EXPECT_FALSE(w.AnforderungUnterdrueckenBeiGruppe[2][6]) << "the flag rows are replaced";
    EXPECT_EQ(w.FunktionDeaktivierenInUmlaufsekunde[2], 25) << "the target's own cycle second stays";
    EXPECT_EQ(w.FunktionDeaktivierenInUmlaufsekunde[0], 30);
    click("ButtonOk");
    EXPECT_EQ(stored().FunktionDeaktivierenInUmlaufsekunde[2], 25);
    EXPECT_EQ(stored().FunktionDeaktivierenInUmlaufsekunde[0], 30);
    EXPECT_EQ(stored().Sperrzeit[2], 12);
}

// Toggling needs a last press on an editable cell of one of the grids; an activating input
// clears and blocks its column in the other two grids; hatched columns never change.
TEST_F(AnforderungUnterdrueckenTest, TogglingFollowsPressActivationAndGroupLimit)
{
    open();
    space(2, 3);
    EXPECT_FALSE(flag(2, 0, 2)) << "no press yet";
    press(2, 0);
    space(2, 3);
    EXPECT_FALSE(flag(2, 0, 2)) << "the press lay on the fixed column";
    // The press in grid 3 also arms grid 2: one press serves all three grids, so both spaces below
    // take effect.
    press(3, 3);
    space(2, 3);
    space(3, 3);
    EXPECT_TRUE(flag(2, 0, 2));
    EXPECT_TRUE(flag(3, 0, 2));
    space(1, 3);
    EXPECT_TRUE(flag(1, 0, 2));
    EXPECT_FALSE(flag(2, 0, 2));
    EXPECT_FALSE(flag(3, 0, 2));
    space(2, 3);
    QTest::mouseDClick(grid(3)->viewport(), Qt::LeftButton, {}, grid(3)->cellRect(3, 1).center());
    EXPECT_FALSE(flag(2, 0, 2)) << "blocked while the input activates";
    EXPECT_FALSE(flag(3, 0, 2));

    // With 8 groups, columns 9 to 24 are hatched. They match flag indices 8 to 23, the range of
    // the loop below.
    ASSERT_EQ(grid(2)->maxCol(), 8);
    EXPECT_FALSE(grid(2)->setCurrentCell(9, 1));
    QTest::mouseDClick(grid(2)->viewport(), Qt::LeftButton, {}, grid(2)->cellRect(12, 1).center());
    for (int c = 8; c < 24; ++c)
        EXPECT_FALSE(flag(2, 0, c)) << c;
    EXPECT_FALSE(grid(2)->kannWechsel());
    space(2, 4);
    EXPECT_FALSE(flag(2, 0, 3)) << "the press on the hatched column disarmed toggling";
    click("ButtonOk");
    EXPECT_TRUE(stored().FunktionAktivieren[0][2]);
}

TEST_F(AnforderungUnterdrueckenTest, WithoutAReleasedProgramTheDialogRefusesToOpen)
{
    std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
    ScriptedMessageBoxes boxes;
    boxes.expect(5921, Ok);
    // The form is created and shown by hand, since it is expected to stay hidden; queued events
    // are processed before the checks.
    form = std::make_unique<TFormAnforderungUnterdruecken>();
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_FALSE(form->isVisible());
}

// The printout shows the stored record on two pages, all 12 programs whatever is released,
// the numbers of page 2 as three digits; collated copies keep the pages of a copy together.
TEST_F(AnforderungUnterdrueckenTest, PrintoutOfTheStoredRecord)
{
    AGD.ATyp = ATypKSL48;
    AGD.KSLVersion = 6; // below 7.x: the other printouts show 6 programs
    AnforderungUnterdrueckenData d;
    // Marks at the outer corners, program 1 with group 1 and program 12 with group 24, would go
    // missing if a row or column were left out.
    d.FunktionAktivieren[11][23] = true;
    d.AnforderungUnterdrueckenBeiGruppe[0][0] = true;
    d.FunktionDeaktivieren[3][4] = true;
    d.Sperrzeit[11] = 5;
    d.AutomatischDeaktivieren[0] = 120;
    d.FunktionDeaktivierenInUmlaufsekunde[6] = 42;
    host.db.SaveData(&d);
    open();
    // 77 is typed for program 1 but never saved, so it must not turn up in the printout as 077.
    kvtest::typeOver(memo(QStringLiteral("MemoSperrzeit")), QStringLiteral("77"));
    for (bool collate : {true, false}) {
        SCOPED_TRACE(collate);
        kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(true);
        form->SetKopieen(collate, 2);
        form->Drucken(printer);
        ASSERT_EQ(printer.pages().size(), 4u);
        // Two copies of two pages come out as 1, 2, 1, 2 when collated and as 1, 1, 2, 2
        // otherwise, so page 2 is first met at index 1 or 2.
        const int seite2 = collate ? 1 : 2;
        for (int s = 0; s < 4; ++s) {
            EXPECT_TRUE(printer.texts(s).contains(QStringLiteral("Anforderungen unterdrücken"))) << s;
            EXPECT_TRUE(printer.texts(s).contains(QStringLiteral("P12"))) << s;
        }
        const QStringList eins = printer.texts(0);
        // Page 1 carries the first two flag tables with one mark each; the mark in
        // FunktionDeaktivieren is the single X on page 2.
        EXPECT_EQ(eins.count(QStringLiteral("X")), 2);
        EXPECT_TRUE(eins.contains(QStringLiteral("Aktivieren über Meldereingang:")));
        const QStringList zwei = printer.texts(seite2);
        EXPECT_EQ(zwei.count(QStringLiteral("X")), 1);
        for (const char* zahl : {"005", "120", "042"})
            EXPECT_TRUE(zwei.contains(QLatin1String(zahl))) << zahl;
        EXPECT_FALSE(zwei.contains(QStringLiteral("077"))) << "the open edit is not printed";
        EXPECT_TRUE(zwei.contains(QStringLiteral("Deaktivieren in Umlaufsekunde")));
    }
    if (!kvtest::pdfToolsAvailable())
        return;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("AnforderungUnterdruecken.pdf"));
    {
        // The inner scope destroys printer and writer before the file is read again, so the PDF is
        // complete by then.
        QPdfWriter writer(file);
        setUpPrintDevice(writer, true);
        TPaintPrinter printer(writer);
        ASSERT_TRUE(printer.beginDoc());
        form->SetKopieen(true, 1);
        form->Drucken(printer);
        ASSERT_TRUE(printer.endDoc());
    }
    EXPECT_EQ(kvtest::pdfPageCount(file), 2);
    kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("AnforderungUnterdrueckenDruck_Seite1"));
    kvtest::pdfPageToScreenshot(file, 2, QStringLiteral("AnforderungUnterdrueckenDruck_Seite2"));
}

TEST_F(AnforderungUnterdrueckenTest, Screenshot)
{
    AnforderungUnterdrueckenData d;
    // The three flags sit in different columns because an activating input would block its column
    // in the other two grids.
    d.FunktionAktivieren[0][0] = true;
    d.AnforderungUnterdrueckenBeiGruppe[0][3] = true;
    d.FunktionDeaktivieren[0][5] = true;
    d.Sperrzeit[0] = 20;
    d.FunktionDeaktivierenInUmlaufsekunde[2] = 40;
    host.db.SaveData(&d);
    open();
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormAnforderungUnterdruecken"));
    click("ButtonAbbruch");
}

} // namespace
