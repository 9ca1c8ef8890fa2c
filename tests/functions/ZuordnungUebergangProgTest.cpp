/*
 * Drives the dialog that lists transition program assignments as a user would and checks its list,
 * entry panel, menu, storage and printout. A test writes a list to the fixture's database, opens
 * the form on it, works the grid, the combo boxes and the buttons by object name, and then
 * compares the form's working list with what the database holds. The global tables AD.ProgDa and
 * PROGBEZ decide which programs can be chosen and how they are labelled, so they are set before
 * each test. The list must be stored before the form is opened, and the form must be open before
 * its controls are looked up.
 */
#include "inputs/EditorFixture.h"

#include "dialogs/DialogTestSupport.h"
#include "functions/FormProbe.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"

#include "common/MessageHook.h"
#include "functions/ZuordnungUebergangProg.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "printing/Printer.h"
#include "widgets/ContextMenuKey.h"
#include "widgets/DrawGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <utility>

using kvtest::ScriptedMessageBoxes;
using namespace MsgBoxAnswer;

namespace {

// Builds one list row. A sortId left at 0 counts as a missing order number, which the form fills
// in when it loads the list.
ZuordnungUebergangsProgRecord eintrag(int von, int nach, int ueb, int gsp, int sortId = 0)
{
    ZuordnungUebergangsProgRecord r;
    r.Von = von;
    r.Nach = nach;
    r.Uebergangsprogramm = ueb;
    r.Gsp = gsp;
    r.sortId = sortId;
    return r;
}

QStringList items(const QComboBox* box)
{
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

// Holds the form under test and the shortcuts to its controls. They go through the form pointer,
// so open() has to come first.
class ZuordnungUebergangProgTest : public kvtest::EditorTest {
public:
    // Public, as the table's checks reach the fixture.
    void SetUp() override
    {
        EditorTest::SetUp();
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        // Index n - 1 stands for program n: entries 0, 2 and 3 release programs 1, 3 and 4, which
        // the combo box checks rely on.
        AD.ProgDa[0] = AD.ProgDa[2] = AD.ProgDa[3] = 1;
        // Blank names make the labels plain "Programm n", with no name in brackets.
        std::memset(PROGBEZ, ' ', sizeof PROGBEZ);
    }
    void TearDown() override
    {
        // The form goes first, while what the base fixture set up is still there.
        form.reset();
        EditorTest::TearDown();
    }
    // Replaces the stored list. A form that is already open keeps its own working copy.
    void store(const std::vector<ZuordnungUebergangsProgRecord>& records)
    {
        ZuordnungUebergangsProgData d;
        d.records = records;
        host.db.SaveData(&d);
    }
    // Loads the list afresh from the database, so a check sees what was saved and not what the
    // form holds in memory.
    ZuordnungUebergangsProgData stored()
    {
        ZuordnungUebergangsProgData d;
        host.db.LoadData(&d);
        return d;
    }
    void open()
    {
        form = std::make_unique<TFormZuordnungUebergangProg>();
        kvtest::showActive(*form);
    }
    template <typename T>
    T* child(const QString& name)
    {
        return kvtest::named<T>(*form, name);
    }
    QComboBox* combo(const char* name) { return child<QComboBox>(QLatin1String(name)); }
    TDrawGrid* grid() { return child<TDrawGrid>(QStringLiteral("Grid")); }
    QAction* action(const char* name) { return form->findChild<QAction*>(QLatin1String(name)); }
    void click(const char* name) { child<QPushButton>(QLatin1String(name))->click(); }
    // Chooses the item with the text in the list, as the user does.
    void choose(const char* name, const QString& text)
    {
        // Setting the index alone does not emit activated(), which Qt reserves for a choice by the
        // user, so the signal is sent by hand. A failed ASSERT_GE leaves just this helper; the
        // calling test runs on.
        QComboBox* c = combo(name);
        const int i = c->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    }
    // Reads the visibility the menu handler gave the action, so PopupMenuPopup() has to run after
    // the cursor has moved. The key must name an existing action.
    bool offered(const QString& key) { return action(key.toLatin1().constData())->isVisible(); }

    std::unique_ptr<TFormZuordnungUebergangProg> form;
};

// The list's menu opens from the keyboard, by the Menu key and by Shift+F10, below the row the
// cursor stands on, once the program installs the keys for its controls.
TEST_F(ZuordnungUebergangProgTest, MenuKeyAndShiftF10OpenTheListsMenuAtTheCurrentRow)
{
    // The test owns the returned object, so it is destroyed when the test ends.
    const std::unique_ptr<QObject> keys(ContextMenuKey::installFor(*qApp));
    open();
    auto* menu = form->findChild<QMenu*>(QStringLiteral("PopupMenu"));
    ASSERT_TRUE(menu);
    for (auto [key, mods] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers(Qt::NoModifier)},
                             std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        SCOPED_TRACE(key);
        grid()->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), grid());
        QTest::keyClick(grid(), key, mods);
        ASSERT_TRUE(menu->isVisible());
        const QRect cell = grid()->cellRect(grid()->col(), grid()->row());
        // bottomLeft() is the last pixel line inside the cell. For a cell 20 high whose top is at
        // 100 on the screen it gives 119, and the menu may then start anywhere from 118 to 139.
        const QPoint unter = grid()->viewport()->mapToGlobal(cell.bottomLeft());
        EXPECT_GE(menu->y(), unter.y() - 1) << "below the current row";
        EXPECT_LE(menu->y(), unter.y() + cell.height());
        QTest::keyClick(menu, Qt::Key_Escape);
        // Makes the form the active window again after the menu closes, since focusWidget() in the
        // next round depends on it.
        kvtest::showActive(*form);
    }
}

// What the dialog makes of the stored list and what the entry panel offers.
TEST_F(ZuordnungUebergangProgTest, ListAndEntryPanel)
{
    // One row of the table: the list to store, and a check that runs once the form is open on it.
    // The lambdas capture nothing and get the fixture as their argument.
    struct Fall {
        const char* name;
        std::vector<ZuordnungUebergangsProgRecord> liste;
        std::function<void(ZuordnungUebergangProgTest&)> pruefe;
    };
    const Fall faelle[] = {
        {"a short list is shown in 30 rows; Ok without a change stores nothing",
         {eintrag(1, 3, 1, 1)},
         [](ZuordnungUebergangProgTest& t) {
             EXPECT_EQ(t.form->liste().size(), 30);
             t.click("ButtonOk");
             EXPECT_EQ(t.stored().size(), 1) << "the empty rows shown are not an edit";
             EXPECT_EQ(t.stored().records[0].Von, 1);
         }},
        {"missing order numbers come after the largest",
         {eintrag(1, 3, 1, 1, 5), eintrag(1, 4, 1, 1), eintrag(3, 1, 2, 1, 3)},
         [](ZuordnungUebergangProgTest& t) {
             // The largest number given is 5, so the row without one gets 6 and the existing 3
             // stays. The empty rows count on from there: rows 3 to 29 get 7 to 33.
             const auto& r = t.form->liste().records;
             EXPECT_EQ(r[0].sortId, 5);
             EXPECT_EQ(r[1].sortId, 6);
             EXPECT_EQ(r[2].sortId, 3);
             EXPECT_EQ(r[3].sortId, 7);
             EXPECT_EQ(r[29].sortId, 33);
         }},
        {"a sync point taken by the same change and transition program is refused",
         {eintrag(1, 3, 1, 2)},
         [](ZuordnungUebergangProgTest& t) {
             // The column comes first, then the row. Row 0 is the heading, so row 5 shows
             // records[4], which is empty here and offers no editing.
             t.grid()->setCurrentCell(1, 5);
             t.form->PopupMenuPopup();
             ASSERT_TRUE(t.offered(QStringLiteral("PopupNeuerEintrag")));
             EXPECT_FALSE(t.offered(QStringLiteral("PopUpEintragBearbeiten")));
             t.form->PopupNeuerEintragClick();
             ASSERT_TRUE(t.form->panelOffen());
             EXPECT_EQ(items(t.combo("ComboBoxPanelVon")),
                       (QStringList{QStringLiteral("Programm 1"), QStringLiteral("Programm 3"), QStringLiteral("Programm 4")}));
             EXPECT_EQ(items(t.combo("ComboBoxPanelNach")), (QStringList{QStringLiteral("Programm 3"), QStringLiteral("Programm 4")}))
                 << "the old program is no new one";
             // The panel starts on change 1 to 3 with transition program 1, the same as the stored
             // entry, so GSP2 drops out of the six.
             EXPECT_EQ(items(t.combo("ComboBoxPanelGsp")).size(), 5);
             EXPECT_FALSE(items(t.combo("ComboBoxPanelGsp")).contains(QStringLiteral("GSP2")));
             t.choose("ComboBoxPanelUebergansprogramm", QStringLiteral("Übergangsprogramm 2"));
             EXPECT_TRUE(items(t.combo("ComboBoxPanelGsp")).contains(QStringLiteral("GSP2")))
                 << "another transition program may use the same sync point";
             t.choose("ComboBoxPanelUebergansprogramm", QStringLiteral("Übergangsprogramm 1"));
             t.choose("ComboBoxPanelGsp", QStringLiteral("GSP3"));
             t.click("ButtonPanelOk");
             EXPECT_FALSE(t.form->panelOffen());
             // The new entry lands directly behind the existing one, although the cursor stood on
             // row 5.
             EXPECT_EQ(t.form->liste().records[1].Gsp, 3);
         }},
        {"an edited entry keeps its own sync point on offer",
         {eintrag(1, 3, 1, 2), eintrag(1, 3, 1, 4)},
         [](ZuordnungUebergangProgTest& t) {
             t.grid()->setCurrentCell(1, 1);
             t.form->PopupMenuPopup();
             EXPECT_TRUE(t.offered(QStringLiteral("PopUpEintragBearbeiten")));
             EXPECT_TRUE(t.offered(QStringLiteral("PopUpEintragLoeschen")));
             t.form->PopUpEintragBearbeitenClick();
             EXPECT_EQ(t.combo("ComboBoxPanelGsp")->currentText(), QStringLiteral("GSP2"));
             // GSP4 is missing because the second entry holds it for the same change and
             // transition program; GSP2 belongs to the entry being edited.
             EXPECT_EQ(items(t.combo("ComboBoxPanelGsp")),
                       (QStringList{QStringLiteral("GSP1"), QStringLiteral("GSP2"), QStringLiteral("GSP3"),
                                    QStringLiteral("GSP5"), QStringLiteral("GSP6")}));
             t.click("ButtonPanelAbbruch");
             EXPECT_FALSE(t.form->panelOffen());
         }},
        {"30 rows in use: no new entry",
         std::vector<ZuordnungUebergangsProgRecord>(30, eintrag(1, 3, 1, 1)),
         [](ZuordnungUebergangProgTest& t) {
             t.form->PopupMenuPopup();
             EXPECT_FALSE(t.offered(QStringLiteral("PopupNeuerEintrag")));
         }},
        {"no released program: nothing to choose, nothing to take over",
         {},
         [](ZuordnungUebergangProgTest& t) {
             // Cleared after the form is open: the panel fills its boxes from AD.ProgDa when it
             // opens.
             std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
             t.form->PopupNeuerEintragClick();
             EXPECT_EQ(t.combo("ComboBoxPanelVon")->count(), 0);
             EXPECT_EQ(t.combo("ComboBoxPanelNach")->count(), 0);
             EXPECT_FALSE(t.child<QPushButton>(QStringLiteral("ButtonPanelOk"))->isEnabled());
             t.form->close();
             EXPECT_TRUE(t.form->isVisible()) << "no close while the panel is open";
             t.click("ButtonPanelAbbruch");
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        store(f.liste);
        // SetUp() runs once for the whole table, and a check may clear the released programs, so
        // they are set again for each case.
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        AD.ProgDa[0] = AD.ProgDa[2] = AD.ProgDa[3] = 1;
        open();
        f.pruefe(*this);
        form.reset();
    }
}

// "Übernehmen" puts the entry at its sorted place, old program 0 last, and keeps it
// selected; deleting a row moves the later ones up.
TEST_F(ZuordnungUebergangProgTest, SortedPlaceAndDelete)
{
    store({eintrag(0, 3, 1, 1), eintrag(3, 4, 1, 1), eintrag(4, 1, 2, 6)});
    open();
    // Row 3 is records[2], the change from 4 to 1 with sync point 6.
    grid()->setCurrentCell(1, 3);
    form->PopUpEintragBearbeitenClick();
    choose("ComboBoxPanelVon", QStringLiteral("Programm 1"));
    // With old program 4 the new ones on offer are 1 and 3, and 1 is at the first position. With
    // old program 1 they are 3 and 4, so the first position now means 3.
    EXPECT_EQ(combo("ComboBoxPanelNach")->currentText(), QStringLiteral("Programm 3"))
        << "the position, not the program, carries over";
    click("ButtonPanelOk");
    const auto& r = form->liste().records;
    EXPECT_EQ(r[0].Von, 1);
    EXPECT_EQ(r[0].Gsp, 6);
    EXPECT_EQ(r[1].Von, 3);
    // The first of the empty rows, which lie between the two entries with an old program and the
    // one with old program 0.
    EXPECT_FALSE(r[2].changed());
    EXPECT_EQ(r[29].Von, 0) << "old program 0 sorts after the others, the empty rows too";
    EXPECT_EQ(r[29].Nach, 3);
    EXPECT_EQ(grid()->row(), 1);

    ScriptedMessageBoxes boxes;
    boxes.expect(7409, Ja);
    form->PopUpEintragLoeschenClick();
    // Nothing pending means the question really came up and was answered with Ja.
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(form->liste().records[0].Von, 3);
    // The last entry moves from index 29 to 28, as the list shrinks by one row and is not filled
    // up again.
    EXPECT_EQ(form->liste().records[28].Nach, 3);
    EXPECT_EQ(form->liste().size(), 29);
    click("ButtonAbbruch");
    // The edited list now starts with 3, so a 0 here shows that the database still has the
    // original order.
    EXPECT_EQ(stored().records[0].Von, 0) << "cancel stores nothing";
}

TEST_F(ZuordnungUebergangProgTest, ProgramTextsWithAndWithoutName)
{
    EXPECT_EQ(TFormZuordnungUebergangProg::GetProgrammUndName(3), QStringLiteral("Programm 3"));
    // Copies five characters without a terminator; the blanks from SetUp() fill the rest of the
    // field.
    std::memcpy(PROGBEZ[2], "Nacht", 5);
    EXPECT_EQ(TFormZuordnungUebergangProg::GetProgrammUndName(3), QStringLiteral("Programm 3 (Nacht)"));
    EXPECT_EQ(TFormZuordnungUebergangProg::GetProgrammUndName(0), QString());
}

// The printout reads the stored list: one page per copy, a slot not in use shows only its
// number.
TEST_F(ZuordnungUebergangProgTest, Printout)
{
    store({eintrag(1, 3, 12, 6), eintrag(3, 1, 2, 1)});
    open();
    form->PopupNeuerEintragClick();
    click("ButtonPanelOk");
    // A second, unshown form does the printing. The entry just taken over in the open form has not
    // been stored, as its Ok button was not pressed.
    TFormZuordnungUebergangProg druck;
    EXPECT_TRUE(druck.DatenVorhanden());
    kvtest::TRecordingPrinter printer = kvtest::TRecordingPrinter::a4(false);
    druck.SetKopieen(false, 2);
    EXPECT_EQ(druck.Drucken(printer), 2);
    ASSERT_EQ(printer.pages().size(), 2u);
    for (int s = 0; s < 2; ++s) {
        const QStringList t = printer.texts(s);
        EXPECT_TRUE(t.contains(QStringLiteral("Zuordnung Übergangsprogramme")));
        EXPECT_TRUE(t.contains(QStringLiteral("Übergangsprogramm 12")));
        EXPECT_TRUE(t.contains(QStringLiteral("GSP 6")));
        // Counts whole texts, so "Übergangsprogramm 12" does not match. Program 1 is the old
        // program of the first entry and the new one of the second.
        EXPECT_EQ(t.count(QStringLiteral("Programm 1")), 2);
        EXPECT_FALSE(t.contains(QStringLiteral("Programm 4"))) << "the open edit is not printed";
        EXPECT_TRUE(t.contains(QStringLiteral("01")));
        EXPECT_FALSE(t.contains(QStringLiteral("03"))) << "the stored list has two rows";
    }
    store({});
    // The same object notices the emptied list, so it looks at the database again on each call.
    EXPECT_FALSE(druck.DatenVorhanden());

    store({eintrag(1, 3, 12, 6), eintrag(3, 1, 2, 1), eintrag(4, 1, 3, 2)});
    ASSERT_TRUE(druck.DatenVorhanden());
    if (!kvtest::pdfToolsAvailable())
        return;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Zuordnung.pdf"));
    {
        // The block ends the printer and then the writer before the file is read back.
        QPdfWriter writer(file);
        setUpPrintDevice(writer, true);
        TPaintPrinter pdf(writer);
        ASSERT_TRUE(pdf.beginDoc());
        druck.SetKopieen(false, 1);
        druck.Drucken(pdf);
        ASSERT_TRUE(pdf.endDoc());
    }
    EXPECT_EQ(kvtest::pdfPageCount(file), 1);
    // Just the third entry, added for this part, uses transition program 3, so the text shows that
    // the newly stored list was printed.
    EXPECT_TRUE(kvtest::pdfText(file).contains(QStringLiteral("Übergangsprogramm 3")));
    kvtest::pdfPageToScreenshot(file, 1, QStringLiteral("ZuordnungUebergangDruck"));
}

TEST_F(ZuordnungUebergangProgTest, Screenshot)
{
    std::memcpy(PROGBEZ[2], "Nacht", 5);
    store({eintrag(1, 3, 1, 2), eintrag(3, 4, 2, 1), eintrag(4, 1, 3, 6)});
    open();
    grid()->setCurrentCell(1, 2);
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormZuordnungUebergangProg"));
    form->PopUpEintragBearbeitenClick();
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormZuordnungUebergangProg_Eintrag"));
    // The panel is cancelled first, because the form does not close while it is open.
    click("ButtonPanelAbbruch");
    click("ButtonAbbruch");
}

} // namespace
