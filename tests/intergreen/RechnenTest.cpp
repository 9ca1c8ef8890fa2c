// The intergreen calculation window: showing the rows, editing them, taking them over into
// the intergreen matrices, and the printout.

#include "IntergreenFixture.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogTestSupport.h"
#include "dialogs/EFehler.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FGeschw.h"
#include "groups/TueLang.h"
#include "intergreen/Rechnen.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "printing/Canvas.h"
#include "printing/PrintContributors.h"
#include "printing/Printer.h"
#include "support/PdfTools.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/Screenshot.h"
#include "text/Texts.h"
#include "widgets/DrawGrid.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

using kvtest::ScriptedDialogs;
using kvtest::ScriptedMessageBoxes;

namespace {

// The name field is padded with blanks and gets no terminating zero. At most 10 bytes are copied,
// so the 11 letters of "Breitername" arrive as "Breiternam".
void name(int g, const char* text)
{
    std::memset(SigGrpStamm[g].Bezeichnung, ' ', sizeof SigGrpStamm[g].Bezeichnung);
    std::memcpy(SigGrpStamm[g].Bezeichnung, text, std::min<size_t>(std::strlen(text), 10));
}

// Pixels of that colour in the cell.
int pixels(const QImage& image, const QRect& cell, const QColor& colour)
{
    // Counts exact matches only, so blended edge pixels of text do not count. QRect's bottom and
    // right are the last pixels inside, hence <= in both loops. Cell and image must use the same
    // coordinates, which holds for a viewport grabbed at a pixel ratio of 1.
    int n = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

// Builds the calculation window and its error dialog for each test and publishes both through
// their global pointers. A test enters its data after SetUp and before zeige, because the window
// takes its working copy from the data set when it is shown.
class RechnenTest : public kvtest::IntergreenTest {
protected:
    void SetUp() override
    {
        // The data set is reset before the forms are built, so that they never see what an earlier
        // test left behind.
        IntergreenTest::SetUp();
        fehler = std::make_unique<TFormFehler>();
        FormFehler = fehler.get();
        form = std::make_unique<TFormRechnen>();
        FormRechnen = form.get();
        grid = form->findChild<TDrawGrid*>(QStringLiteral("Grid"));
        edit = form->findChild<QLineEdit*>(QStringLiteral("EditValue"));
        ok = form->findChild<QPushButton*>(QStringLiteral("ButtonOK"));
        label = form->findChild<QLabel*>(QStringLiteral("LabelFehler"));
    }
    void TearDown() override
    {
        // The global pointer is cleared before its window is destroyed, so nothing can reach a
        // dead form through it. The window goes before the error dialog, the reverse of SetUp.
        FormRechnen = nullptr;
        form.reset();
        FormFehler = nullptr;
        fehler.reset();
    }

    // Three named groups, each with 36 km/h, 6 m and 2 s; 1 and 2 conflict with 0.
    void dreiGruppen()
    {
        AD.phasenzahl = 3;
        for (int g = 0; g < 3; ++g)
            gruppe(g, 36, 36, 6, 2);
        name(0, "K1");
        name(1, "K2");
        name(2, "F3");
        SigGrpStamm[2].KFBP = 1;
        // Gives four directed pairs in the order (0,1), (0,2), (1,0), (2,0). They are rows 0 to 3
        // of the working copy and rows 1 to 4 of the grid, whose row 0 is the heading.
        feindlich(0, 1);
        feindlich(0, 2);
        Wegstrecken.UWeg[0][1] = 20; // 2 s + 2 s
        // 36 km/h are 10 m/s, so 30 m give 3 s + 2 s = 5 s, 12.5 m give 3.25 s, raised to 4, and
        // 10 m give 3 s. The 6 m of vehicle length are added only while MitFahrzeuglaenge is set.
        Wegstrecken.UWeg[1][0] = 30;
        Wegstrecken.UWeg[0][2] = 12.5f;
        Wegstrecken.UWeg[2][0] = 10;
    }
    void zeige()
    {
        form->show();
        // Delivers the pending show, layout and paint events, so that geometry and images read
        // afterwards are those of the finished window.
        QApplication::processEvents();
    }
    // Column and row are grid cells, one row more than the index in the working copy. A failed
    // ASSERT leaves only this helper, and the calling test goes on.
    void waehle(int col, int row) { ASSERT_TRUE(grid->setCurrentCell(col, row)) << col << " " << row; }
    void tippe(int key, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // Events go straight to the entry box while it is open and otherwise to the grid, whatever
        // has the focus. The target is looked up again for the release, because the press may have
        // opened or closed the box.
        QApplication::sendEvent(edit->isHidden() ? static_cast<QObject*>(grid) : edit, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(edit->isHidden() ? static_cast<QObject*>(grid) : edit, &release);
    }
    // The name must match exactly, including the different prefix of MPDeleteLine; findChild gives
    // null for an unknown one.
    QAction* item(const char* objectName) { return form->findChild<QAction*>(QString::fromLatin1(objectName)); }

    std::unique_ptr<TFormFehler> fehler;
    std::unique_ptr<TFormRechnen> form;
    // These four belong to the form as its children and are found by object name; they must not be
    // used once the form is reset.
    TDrawGrid* grid = nullptr;
    QLineEdit* edit = nullptr;
    QPushButton* ok = nullptr;
    QLabel* label = nullptr;
};

TEST_F(RechnenTest, ShowsOneRowPerPathAndSavesAScreenshot)
{
    dreiGruppen();
    // With vehicle lengths on, the last pair gives (10 m + 6 m) / 10 m/s + 2 s = 3.6 s, raised to
    // 4.
    ZB.MitFahrzeuglaenge = 1;
    ZB.Rv[1][0] = 18; // own clearing speed: framed
    Wegstrecken.ZwZeit[2][0] = 3;
    Wegstrecken.ZwZeitM[2][0] = 1; // hand-entered 3 below the computed 4: red frame
    SigGrpStamm[0].DimkmhRv = 1;
    zeige();
    // One heading row and four pairs with one path each; the cursor starts on the passing distance
    // of the first.
    EXPECT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->col(), 5);
    EXPECT_EQ(grid->row(), 1);
    // The sixteen columns fill the table to the scroll bar: no empty column beside the last.
    EXPECT_EQ(grid->cellRect(15, 0).right() + 1 + grid->gridLineWidth(), grid->viewport()->width());
    // This goes past the form's own menu action, so the grid's row count has to follow by hand
    // below. The first pair now fills grid rows 1 and 2, and the others move down to rows 3, 4 and
    // 5.
    form->workingCopy().InsertNewRow(0);
    // 8 m are shorter than the first path's 20 m, so row 1 stays the pair's largest and the one
    // that shows its intergreen.
    form->workingCopy().getERechnenZwischenzeitWegData(1)->m_UWeg = 8;
    form->workingCopy().getERechnenZwischenzeitWegData(1)->setSpurkennungR(QStringLiteral("links"));
    grid->setRowCount(6);
    kvtest::saveScreenshot(form.get(), QStringLiteral("FormRechnen"));

    // The chosen intergreen is drawn once per pair, in its largest row; the row colours
    // alternate by pair.
    const QImage image = grid->viewport()->grab().toImage();
    const QColor grau(224, 224, 224);
    const QColor rot(255, 0, 0);
    const QColor fuchsia(255, 0, 255);
    // The bounds are loose on purpose of the check: they tell a filled cell or a frame from none,
    // without fixing line widths or the text drawn on top.
    EXPECT_GT(pixels(image, grid->cellRect(15, 3), grau), 100) << "the second pair is grey";
    EXPECT_EQ(pixels(image, grid->cellRect(15, 2), grau), 0) << "the first pair is white";
    EXPECT_GT(pixels(image, grid->cellRect(15, 5), rot), 20) << "hand-entered";
    EXPECT_EQ(pixels(image, grid->cellRect(15, 1), rot), 0);
    EXPECT_GT(pixels(image, grid->cellRect(8, 4), fuchsia), 20) << "own clearing speed";
    EXPECT_GT(pixels(image, grid->cellRect(0, 4), fuchsia), 20) << "the row holds own values";
    EXPECT_EQ(pixels(image, grid->cellRect(8, 1), fuchsia), 0);
    EXPECT_EQ(TFormRechnen::GetVStr(36, true), QStringLiteral("36 km/h"));
    // The speed is held in km/h and divided by 3.6 for m/s: 36 gives 10, and 5.4 gives 1.5,
    // written with a decimal comma.
    EXPECT_EQ(TFormRechnen::GetVStr(36, false), QStringLiteral("10 m/s"));
    EXPECT_EQ(TFormRechnen::GetVStr(5.4f, false), QStringLiteral("1,5 m/s"));
}

// Each heading line fits its column with room to spare, and the heading row stays in view
// while the rows scroll beneath it.
TEST_F(RechnenTest, TheHeadingsFitTheirColumnsAndStayInViewWhileTheRowsScroll)
{
    dreiGruppen();
    zeige();
    // The font has to be the one the headings are drawn in; with another the measured widths would
    // say nothing about the columns.
    const QFontMetrics fm(toQFont(CanvasFont{QStringLiteral("MS Sans Serif"), 8, false, Qt::black}));
    // Text ids of the heading lines, one entry per grid column in grid order; 0 stands for a line
    // that is not there.
    const int koepfe[16][3] = {
        {6301, 6302, 0},    {6303, 6304, 0},    {6370, 6371, 6372}, {6305, 6304, 0},
        {6370, 6371, 6373}, {6306, 6307, 6308}, {6309, 6310, 6308}, {6311, 6312, 6313},
        {6311, 6314, 6315}, {6316, 6320, 6317}, {6318, 6319, 6308}, {6318, 6314, 6315},
        {6316, 6320, 6317}, {6321, 6322, 6323}, {6324, 6325, 6323}, {6326, 6327, 6323},
    };
    for (int c = 0; c < 16; ++c) {
        for (int id : koepfe[c]) {
            if (id != 0) {
                // The 4 extra pixels are the room a heading must have beyond its bare text width.
                EXPECT_LE(fm.horizontalAdvance(LoadStr(id)) + 4, grid->colWidth(c))
                    << "column " << c << ": " << qPrintable(LoadStr(id));
            }
        }
    }
    EXPECT_LE(form->width(), 1366) << "the widened table still fits a laptop screen";
    // right() is the last pixel inside the cell, so + 1 and the grid line give the place where a
    // seventeenth column would start. That has to be the viewport's edge.
    EXPECT_EQ(grid->cellRect(15, 0).right() + 1 + grid->gridLineWidth(), grid->viewport()->width());

    ASSERT_EQ(grid->fixedRows(), 1);
    // Far more rows than the four calculation rows, set only to make the table scroll; the checks
    // below read nothing but geometry.
    grid->setRowCount(80);
    grid->setTopRow(40);
    EXPECT_EQ(grid->topRow(), 40);
    EXPECT_FALSE(grid->cellRect(5, 0).isEmpty()) << "the heading stays";
    EXPECT_TRUE(grid->cellRect(5, 1).isEmpty()) << "the first row scrolled away";
}

TEST_F(RechnenTest, TypingADistanceOpensTheEditBoxAndEnterStoresIt)
{
    dreiGruppen();
    zeige();
    waehle(5, 1);
    // The character typed on the grid both opens the box and becomes its text; the old 20 is
    // replaced, not extended.
    tippe(Qt::Key_7, QStringLiteral("7"));
    ASSERT_FALSE(edit->isHidden());
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
    // The press goes to the open box and closes it, so the release already arrives at the grid.
    tippe(Qt::Key_Return);
    EXPECT_TRUE(edit->isHidden());
    EXPECT_EQ(form->workingCopy().UWeg(0), 7.0f);
    EXPECT_EQ(grid->row(), 2) << "Enter moves on to the next row";

    // Eight characters: the eighth digit is refused; a value above 9999.99 is put back.
    form->PMChangeClick();
    // The cursor is on the second row now, whose stored distance is 12.5; the box is emptied so
    // that the length is counted from nothing.
    edit->clear();
    const QString dp = QLocale().decimalPoint();
    tippe(Qt::Key_1, QStringLiteral("1"));
    tippe(dp == QStringLiteral(",") ? Qt::Key_Comma : Qt::Key_Period, dp);
    // Six presses, but five digits arrive: with the leading 1 and the separator the text stops at
    // seven characters.
    for (int i = 0; i < 6; ++i)
        tippe(Qt::Key_1, QStringLiteral("1"));
    EXPECT_EQ(edit->text(), QStringLiteral("1") + dp + QStringLiteral("11111"));
    // The selected digit is replaced, so the text keeps its seven characters and the length rule
    // has no reason to refuse the key.
    edit->setSelection(0, 1);
    tippe(Qt::Key_2, QStringLiteral("2"));
    EXPECT_EQ(edit->text(), QStringLiteral("2") + dp + QStringLiteral("11111")) << "with a selection it passes";
    tippe(Qt::Key_Escape);
    EXPECT_EQ(form->workingCopy().UWeg(1), 12.5f) << "Esc drops the text";
    form->PMChangeClick();
    edit->setText(QStringLiteral("12"));
    // This key makes 122, which parses and is remembered. The 123456 set next is above the
    // maximum, and the following key event puts 122 back.
    tippe(Qt::Key_2, QStringLiteral("2"));
    edit->setText(QStringLiteral("123456"));
    // Shift brings no character of its own, so the check runs on the text exactly as it was set.
    tippe(Qt::Key_Shift);
    EXPECT_EQ(edit->text(), QStringLiteral("122")) << "the last number that parsed";
    // The restored number is selected as a whole, so the next digit typed replaces it.
    EXPECT_EQ(edit->selectedText(), edit->text());
}

// A distance typed with a point reads as the same typed with a comma, whatever the locale:
// neither separator is dropped, so "5.5" never becomes 55 m and a shorter intergreen.
TEST_F(RechnenTest, APointOrACommaInATypedDistanceGiveTheSameMetresAndIntergreen)
{
    const QLocale vorher;
    // The default locale is global to the process; the guard restores it even when an ASSERT
    // leaves the test early.
    const auto zurueck = qScopeGuard([&vorher] { QLocale::setDefault(vorher); });
    dreiGruppen();
    zeige();
    // The form works out the expected time itself, with 5.5 m put into the row for a moment and
    // the old distance restored. That way the test repeats no formula and still tells 5.5 m from
    // 55 m, which would take ten times as long to clear.
    const float erwartet = [this] {
        ERechnenZwischenzeitWegData* row = form->workingCopy().getERechnenZwischenzeitWegData(0);
        const float alt = row->m_UWeg;
        row->m_UWeg = 5.5f;
        const float tzr = form->workingCopy().Tzr(0);
        row->m_UWeg = alt;
        return tzr;
    }();
    struct Trenner {
        int key;
        const char* text;
    };
    // One locale with a decimal comma and one with a point, so each separator is tried as the
    // native and as the foreign one.
    for (const QLocale& locale : {QLocale(QLocale::German, QLocale::Germany), QLocale::c()}) {
        QLocale::setDefault(locale);
        for (const Trenner t : {Trenner{Qt::Key_Comma, ","}, Trenner{Qt::Key_Period, "."}}) {
            SCOPED_TRACE(testing::Message() << locale.name().toStdString() << " \"" << t.text << "\"");
            // Enter moves the cursor down at the end of each pass, so the first row has to be
            // chosen again.
            waehle(5, 1);
            tippe(Qt::Key_5, QStringLiteral("5"));
            tippe(t.key, QString::fromLatin1(t.text));
            tippe(Qt::Key_5, QStringLiteral("5"));
            EXPECT_EQ(edit->text(), QStringLiteral("5") + QString::fromLatin1(t.text) + QStringLiteral("5"));
            if (t.key == Qt::Key_Period && locale.language() == QLocale::German)
                kvtest::saveScreenshot(form.get(), QStringLiteral("TFormRechnen_PunktImWeg"));
            tippe(Qt::Key_Return);
            EXPECT_TRUE(edit->isHidden());
            EXPECT_EQ(form->workingCopy().UWeg(0), 5.5f);
            EXPECT_EQ(form->workingCopy().Tzr(0), erwartet);
        }
    }
    kvtest::saveScreenshot(form.get(), QStringLiteral("TFormRechnen_PunktImWegUebernommen"));
}

// The row menu changes a passing time or a vehicle length through the value dialog; only
// its OK takes the number.
TEST_F(RechnenTest, RowMenuChangesPassingTimeAndLengthInTheValueDialog)
{
    ZB.MitFahrzeuglaenge = 1;
    TFormTueLang dialog;
    EditorOpeners::addForm(EditorOpeners::FTueLang, FormTueLang);
    FormTueLang = &dialog;
    dreiGruppen();
    zeige();
    struct Case {
        int col;
        const char* heading;
        const char* typed;
        bool ok;
        float expected;
    };
    // The cases build on each other: the third types 7 and cancels, and expects the 4 that the
    // first one stored. Column 13 is the passing time, column 6 the vehicle length, both of the
    // clearing group K1.
    const Case cases[] = {{13, "Tü Zeit (K1)", "4", true, 4}, {6, "Fahrzeuglänge (K1)", "9", true, 9},
                          {13, "Tü Zeit (K1)", "7", false, 4}};
    for (const Case& c : cases) {
        waehle(c.col, 1);
        kvtest::ScriptedDialogs dialogs;
        QString heading;
        // The answer has to be waiting before PMChangeClick, because that call returns only after
        // the dialog has been closed.
        dialogs.expect(QStringLiteral("FormTueLang"), [&](QDialog& d) {
            auto& value = static_cast<TFormTueLang&>(d);
            heading = value.findChild<QLabel*>(QStringLiteral("LabelBez1"))->text();
            value.findChild<QPlainTextEdit*>(QStringLiteral("MemoZeit"))->setPlainText(QLatin1String(c.typed));
            if (c.ok)
                value.Button2Click();
            else
                value.Button1Click();
        });
        form->PMChangeClick();
        // Shows that the dialog was really opened; if it never came, the answer would still be
        // pending.
        EXPECT_EQ(dialogs.pending(), 0) << c.col;
        EXPECT_EQ(heading, QString::fromUtf8(c.heading));
        const float now = c.col == 13 ? form->workingCopy().TueOrDefault(0) : form->workingCopy().FLOrDefault(0);
        EXPECT_EQ(now, c.expected) << c.col;
    }
    // The dialog is a local object, so the global pointer is cleared before it goes out of scope.
    FormTueLang = nullptr;
    EditorOpeners::remove(EditorOpeners::FTueLang);
}

TEST_F(RechnenTest, OkTakesTheIntergreensOver)
{
    dreiGruppen();
    gruppe(3, 36, 0); // conflicts with 0 but has no entering speed
    // dreiGruppen sets the count to 3, so it is raised only afterwards; otherwise group 3 would be
    // left out altogether.
    AD.phasenzahl = 4;
    feindlich(0, 3);
    Wegstrecken.UWeg[2][0] = 0; // missing: asked for, ignored
    ZWI[5][1][0] = 8;
    zeige();
    ScriptedDialogs dialogs;
    // The row with no distance is reported by its grid row, 4 for the pair (2,0). Button3 goes on
    // without the value, while Button1 in the next test returns to the entry.
    dialogs.expect(QStringLiteral("FormFehler"), [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Eingabe in Zeile 4 fehlt !"));
        d.findChild<QPushButton*>(QStringLiteral("Button3"))->click();
    });
    ok->click();
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_FALSE(form->isVisible());
    // The matrix is indexed by program, entering group and clearing group: the pair (0,1) with its
    // 4 s is found at [1][0], and (1,0) with 3 s + 2 s at [0][1].
    EXPECT_EQ(ZWI[0][1][0], 4);
    EXPECT_EQ(ZWI[0][0][1], 5);
    EXPECT_EQ(ZWI[0][2][0], 4) << "12.5 m: 1.25 s + 2 s, raised";
    // A conflict that comes to 0 s is written as ZwiNullSekunden, also for a pair the calculation
    // leaves out for want of a speed.
    EXPECT_EQ(ZWI[0][0][2], ZwiNullSekunden) << "no passing distance: 0 s";
    EXPECT_EQ(ZWI[0][3][0], ZwiNullSekunden) << "a conflict without speeds";
    EXPECT_EQ(ZWI[5][1][0], 0) << "programs 2 to 12 are emptied";
    EXPECT_EQ(Wegstrecken.UWeg[0][1], 20.0f);
}

TEST_F(RechnenTest, MissingInputChangeKeepsTheWindowOpen)
{
    dreiGruppen();
    Wegstrecken.UWeg[1][0] = 0;
    zeige();
    ScriptedDialogs dialogs;
    // Button1 returns to the entry: Ok is broken off before anything is written, and the cursor
    // goes to the cell that lacks its value.
    dialogs.expect(QStringLiteral("FormFehler"),
                   [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("Button1"))->click(); });
    ok->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(grid->col(), 5);
    // Grid row 3 is the pair (1,0), whose distance was removed above.
    EXPECT_EQ(grid->row(), 3);
    EXPECT_EQ(ZWI[0][1][0], 0) << "nothing taken over";

    // The refused Ok changed no row: the close box asks nothing.
    ScriptedMessageBoxes boxes;
    form->close();
    EXPECT_FALSE(form->isVisible());
    // A question about unsaved changes would be listed here.
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(RechnenTest, DoubleClickRaisesTheChosenIntergreenUpToTheLimit)
{
    dreiGruppen();
    zeige();
    // A double click on the last column adds one second to the time in use, 4 s here, and marks
    // the result as hand-entered.
    form->GridDblClick(15, 1);
    EXPECT_EQ(form->workingCopy().Tzw(0), 5.0f);
    EXPECT_TRUE(form->workingCopy().TzwM(0));
    waehle(15, 1);
    // On this column the delete action takes back the hand-entered time, and the computed 4 s
    // apply again.
    form->PMLoeschenClick(); // "Zurücksetzen"
    EXPECT_EQ(form->workingCopy().Tzw(0), 4.0f);
    EXPECT_FALSE(form->workingCopy().TzwM(0));

    // Set directly to the limit, so the next double click would have to step over it.
    form->workingCopy().getERechnenZwischenzeitWegData(0)->setTzw(99);
    form->GridDblClick(15, 1);
    EXPECT_EQ(form->workingCopy().Tzw(0), 99.0f) << "100 s is above the limit of 99";
    EXPECT_FALSE(label->isHidden());
    EXPECT_EQ(label->text(), QStringLiteral("Tz > 99 Sekunden !"));

    // A typed distance that gives more than the limit locks OK.
    waehle(5, 2);
    form->PMChangeClick();
    // 1200 m at 10 m/s are 120 s, and with 2 s of passing time 122 s, well above 99.
    edit->setText(QStringLiteral("1200"));
    tippe(Qt::Key_Return);
    // The value is a state and not a row number: it is 1 here with the second row at fault and 1
    // in the next test with the first.
    EXPECT_EQ(form->fehler(), 1);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(grid->setCurrentCell(5, 3)) << "only the faulty row can be selected";
}

// The limit itself is an intergreen the controller takes; only a second more locks OK. The
// distance typed gives 97 s of clearing plus the 2 s passing time, or a little more.
TEST_F(RechnenTest, AnIntergreenOnTheLimitIsTakenAndOneAboveLocksOk)
{
    dreiGruppen();
    zeige();
    const auto tippeWeg = [&](const char* metres) {
        waehle(5, 1);
        form->PMChangeClick();
        // setText passes no key filter, so the range is judged when Return takes the text.
        edit->setText(QString::fromLatin1(metres));
        tippe(Qt::Key_Return);
    };
    // 970 m / 10 m/s + 2 s = 99 s, exactly the limit.
    tippeWeg("970");
    ASSERT_EQ(form->workingCopy().Tzw(0), 99.0f);
    EXPECT_EQ(form->fehler(), 0);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(label->isHidden());
    EXPECT_EQ(grid->row(), 2) << "Enter moves on as after any value that is taken";

    // 971 m give 97.1 s + 2 s = 99.1 s, raised to the full second 100, the first value that is too
    // high.
    tippeWeg("971");
    ASSERT_EQ(form->workingCopy().Tzw(0), 100.0f);
    EXPECT_EQ(form->fehler(), 1);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(label->text(), QStringLiteral("Tz > 99 Sekunden !"));

    // The same edge with the planning-only limit of 999 s.
    AGD.ATyp = ATypNurPlanung;
    const struct {
        int seconds;
        bool locked;
    } rows[] = {{998, false}, {999, false}, {1000, true}};
    for (const auto& r : rows) {
        // TestErgebnis returns whether the time is too high and also sets the button and the
        // label. The first row has to release the lock that 971 m left behind.
        EXPECT_EQ(form->TestErgebnis(r.seconds), r.locked) << r.seconds;
        EXPECT_EQ(ok->isEnabled(), !r.locked) << r.seconds;
        EXPECT_EQ(label->isHidden(), !r.locked) << r.seconds;
    }
}

TEST_F(RechnenTest, OkRefusesAnIntergreenAboveTheLimit)
{
    dreiGruppen();
    AGD.ATyp = ATypNurPlanung; // limit 999
    zeige();
    // Written straight into the working copy, the time has passed none of the checks of an entry,
    // so Ok itself has to find it. Row index 2 is grid row 3, where the cursor is sent.
    form->workingCopy().getERechnenZwischenzeitWegData(2)->setTzw(1000);
    ok->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ZWI[0][1][0], 0) << "nothing written";
    EXPECT_EQ(label->text(), QStringLiteral("Tz > 999 Sekunden !"));
    EXPECT_EQ(grid->row(), 3);
}

TEST_F(RechnenTest, PopupMenuOffersWhatTheCellAllows)
{
    dreiGruppen();
    zeige();
    // Columns decide what the menu offers; on this one it works on whole rows, so a cell action
    // such as copying is hidden.
    waehle(1, 1);
    form->PopupMenu1Popup();
    EXPECT_TRUE(item("PMAddLine")->isVisible());
    EXPECT_TRUE(item("PMAddLine")->isEnabled());
    EXPECT_FALSE(item("MPDeleteLine")->isEnabled()) << "a pair with one row";
    EXPECT_FALSE(item("PMKopieren")->isVisible());
    // Nine more rows bring the first pair to ten, the most it may have. With three other pairs and
    // the heading the grid has 10 + 3 + 1 = 14 rows.
    for (int i = 0; i < 9; ++i)
        form->PMAddLineClick();
    EXPECT_EQ(grid->rowCount(), 14);
    form->PopupMenu1Popup();
    EXPECT_FALSE(item("PMAddLine")->isEnabled()) << "10 rows";
    EXPECT_TRUE(item("MPDeleteLine")->isEnabled());

    waehle(8, 1);
    form->PopupMenu1Popup();
    EXPECT_EQ(item("PMChange")->text(), QStringLiteral("Räumgeschwindigkeit ändern"));
    EXPECT_TRUE(item("PMStandard")->isVisible());
    waehle(15, 1);
    form->PopupMenu1Popup();
    EXPECT_EQ(item("PMLoeschen")->text(), QStringLiteral("Zurücksetzen"));

    // Copy and paste of a passing distance.
    waehle(5, 1);
    form->PMKopierenClick();
    // Grid rows 1 to 10 are the first pair and row 11 is (0,2), so row 12 is (1,0). Its own
    // distance is 30, and the 20 found below can only come from the paste.
    waehle(5, 12);
    form->PopupMenu1Popup();
    EXPECT_TRUE(item("PMEinfuegen")->isEnabled());
    form->PMEinfuegenClick();
    EXPECT_EQ(form->workingCopy().UWeg(11), 20.0f);
}

// The pair menu opens from the keyboard on the focused cell, by the Menu key and by
// Shift+F10, with the items of that cell, below it.
TEST_F(RechnenTest, MenuKeyAndShiftF10OpenThePairMenuOnTheFocusedCell)
{
    dreiGruppen();
    // The keys go to the focused widget, and that needs an active window, which showing alone does
    // not ensure.
    kvtest::showActive(*form);
    auto* menu = form->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    ASSERT_TRUE(menu);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    // The expected entry differs with the column, which shows that the menu was filled for the
    // focused cell and not left over from the pass before.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int col;
        const char* shown;
    } cases[] = {
        {Qt::Key_Menu, Qt::NoModifier, 8, "PMStandard"},
        {Qt::Key_F10, Qt::ShiftModifier, 8, "PMStandard"},
        {Qt::Key_Menu, Qt::NoModifier, 1, "PMAddLine"},
        {Qt::Key_F10, Qt::ShiftModifier, 15, "PMLoeschen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << (c.mods ? " Shift+F10" : " Menu"));
        waehle(c.col, 2);
        QTest::keyClick(QApplication::focusWidget(), c.key, c.mods);
        ASSERT_TRUE(menu->isVisible());
        EXPECT_TRUE(item(c.shown)->isVisible());
        const QRect cell = grid->cellRect(c.col, 2);
        // The cell's rectangle is relative to the viewport while the menu's position is on the
        // screen, so the corner is converted first.
        const QPoint unter = grid->viewport()->mapToGlobal(cell.bottomLeft());
        // bottomLeft is the last pixel row inside the cell; one pixel of tolerance above it and
        // one cell height below it are allowed.
        EXPECT_GE(menu->y(), unter.y() - 1) << "below the cell, not at the pointer";
        EXPECT_LE(menu->y(), unter.y() + cell.height());
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_TRUE(form->isVisible()) << "Esc closed the menu only";
        // The offscreen platform gives the focus back only with the window's activation.
        kvtest::showActive(*form);
        ASSERT_EQ(QApplication::focusWidget(), grid);
    }
}

// Enter ends the entry of a cell and moves to the next row in every column, the speed and
// the passing-time columns included; it never takes the window's OK.
TEST_F(RechnenTest, EnterMovesOnInEveryColumnAndKeepsTheWindowOpen)
{
    ScriptedMessageBoxes boxes;
    dreiGruppen();
    kvtest::showActive(*form);
    // A mix of columns: with and without an entry box, with a value dialog, and the one for the
    // chosen time. None may let Return through to the window's default button.
    for (int col : {0, 1, 2, 5, 8, 13, 15}) {
        SCOPED_TRACE(col);
        waehle(col, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(grid->row(), 2);
        EXPECT_EQ(grid->col(), col);
    }
    EXPECT_EQ(ZWI[0][1][0], 0) << "nothing taken over";
}

TEST_F(RechnenTest, TheRecalculationReplacesTheWorkingCopyAndReports)
{
    dreiGruppen();
    // True means that the matrix has changed. The second call finds the same times and returns
    // false.
    EXPECT_TRUE(form->RZNeuBerechnen(false));
    EXPECT_EQ(ZWI[0][1][0], 4);
    // Index 7 is the eighth program: the recalculation fills it too, whereas Ok empties the
    // programs after the first.
    EXPECT_EQ(ZWI[7][1][0], 4);
    EXPECT_FALSE(form->RZNeuBerechnen(false));
    // 0.5 km/h still counts as a speed, but 20 m then take 144 s, far above the limit of 99.
    SigGrpStamm[0].Rv = 0.5f;
    ScriptedMessageBoxes boxes;
    boxes.expectText(QStringLiteral("Tz > 99 Sekunden !"), MsgBoxAnswer::Ok);
    // The refusal returns false just as an unchanged result does; the message box is what tells
    // them apart.
    EXPECT_FALSE(form->RZNeuBerechnen(false));
    EXPECT_EQ(ZWI[0][1][0], 4) << "the matrix keeps its last valid times";
}

// Text pasted into the entry box passes no key filter: a NaN, an infinity or a negative
// distance is refused as a text that is no number is, and the row keeps its distance.
TEST_F(RechnenTest, TheEditBoxRefusesADistanceThatIsNoNumberOfMetres)
{
    dreiGruppen();
    // Column 10 holds the entering distance, which is in use only while this option is on.
    ZB.MitEinfahrzeiten = 1;
    zeige();
    for (const int spalte : {5, 10}) {
        // The first three are no usable distance, and 10001 is a proper number but above the
        // maximum of 9999.99.
        for (const char* text : {"nan", "-50", "inf", "10001"}) {
            SCOPED_TRACE(testing::Message() << "column " << spalte << ": " << text);
            waehle(spalte, 1);
            form->PMChangeClick();
            ASSERT_FALSE(edit->isHidden());
            edit->setText(QString::fromLatin1(text));
            ScriptedMessageBoxes boxes;
            // The answer is scripted before Return is sent, because the message comes up while
            // that key is handled.
            boxes.expect(6201, MsgBoxAnswer::Ok);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(edit, &enter);
            EXPECT_EQ(boxes.pending(), 0);
            EXPECT_FALSE(edit->isHidden()) << "the box stays open";
            EXPECT_EQ(form->workingCopy().UWeg(0), 20.0f);
            EXPECT_EQ(form->workingCopy().getERechnenZwischenzeitWegData(0)->m_EWeg, 0.0f);
            // Leaves the refused text behind and closes the box, so that the next pass can open it
            // afresh.
            tippe(Qt::Key_Escape);
        }
    }
}

// A pair whose rows give no time is named in the error label, OK and the recalculation
// write nothing for it; before, the NaN became -1 and a negative vehicle length 0 s.
TEST_F(RechnenTest, APairWithoutAComputableIntergreenIsNamedAndNothingIsWritten)
{
    dreiGruppen();
    zeige();
    // Put into the working copy directly, since the entry box would refuse it; the calculation
    // itself has to notice it.
    form->workingCopy().getERechnenZwischenzeitWegData(0)->m_UWeg = std::numeric_limits<float>::quiet_NaN();
    ok->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(label->text(), QStringLiteral("Gruppe 1 nach Gruppe 2: keine Zwischenzeit berechenbar !"));
    EXPECT_FALSE(label->isHidden());
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(ZWI[0][1][0], 0) << "nothing written";
    EXPECT_EQ(Wegstrecken.ZwZeit[0][1], 0);
    EXPECT_EQ(grid->row(), 1);

    // A double click cannot cover the fault with a hand-entered time.
    form->GridDblClick(15, 1);
    // Raising the time would mark the pair as hand-entered and so hide that its distance gives no
    // result.
    EXPECT_FALSE(form->workingCopy().getERechnenZwischenzeitWegData(0)->getTzwM());

    // Drops the window's copy with the NaN, so the second half tests the recalculation with a
    // different fault.
    form->ButtonAbbruchClick();
    ZB.MitFahrzeuglaenge = 1;
    SigGrpStamm[1].FLang = -30; // group 2 clears 30 m with a vehicle of -30 m: no time
    // The copy must have the dimensions of ZWI, since its size governs both the copying and the
    // comparison. The whole matrix is compared, so a change in any program would show.
    int32_t zwi[12][32][32];
    std::memcpy(zwi, ZWI, sizeof zwi);
    ScriptedMessageBoxes boxes;
    boxes.expectText(QStringLiteral("Gruppe 2 nach Gruppe 1: keine Zwischenzeit berechenbar !\r\n"
                                    "Die Zwischenzeitmatrix bleibt unverändert."),
                     MsgBoxAnswer::Ok);
    EXPECT_FALSE(form->RZNeuBerechnen(false));
    EXPECT_EQ(boxes.pending(), 0);
    EXPECT_EQ(std::memcmp(zwi, ZWI, sizeof zwi), 0);
}

// Prints the calculation into a PDF file through the same three steps a print contributor goes
// through: ask for content, set the copies, print.
class RechnenDruckTest : public RechnenTest {
protected:
    QString drucke(int copies, bool collate)
    {
        // The name is the same on each call, so a second printout replaces the first; a test must
        // read one before it makes the next.
        const QString file = dir.filePath(QStringLiteral("Berechnung.pdf"));
        PrintContributors::Contributor contributor{
            [](PrintChoice) {
                // The pages are counted during preparation, so GetSeiten has a meaning only after
                // it. The lambdas capture nothing and reach the window through its global pointer.
                FormRechnen->DruckVorbereiten();
                return FormRechnen->GetSeiten() != 0 ? 0 : PrintContributors::kNichts;
            },
            [](bool c, int n) { FormRechnen->SetKopieen(c, n); },
            [](IPrinter& p, PrintChoice) { FormRechnen->Drucken(p); },
            {},
            {}};
        // This has to come first, as it runs the preparation on which the copies and the printing
        // build.
        EXPECT_EQ(contributor.missing({}), 0);
        contributor.setCopies(collate, copies);
        QPdfWriter writer(file);
        setUpPrintDevice(writer, true);
        TPaintPrinter printer(writer);
        EXPECT_TRUE(printer.beginDoc());
        contributor.print(printer, {});
        // Ends the document before the path is handed out; the writer goes out of scope on return,
        // so the caller reads a finished file.
        EXPECT_TRUE(printer.endDoc());
        return file;
    }
    // Removes the directory with the printed file when the test object is destroyed.
    QTemporaryDir dir;
};

TEST_F(RechnenDruckTest, PrintsTwentyFiveRowsAPageWithoutTouchingTheDataSet)
{
    if (!kvtest::pdfToolsAvailable())
        GTEST_SKIP() << "pdftotext missing";
    DruckDruckInfo = 1;
    // Thirty rows at 25 a page give one full page and one with five rows.
    alleFeindlich(6); // 30 pairs
    for (int a = 0; a < 6; ++a)
        for (int b = 0; b < 6; ++b)
            Wegstrecken.UWeg[a][b] = a == b ? 0.0f : float(10 + a + b);
    // A hand-entered time for the first pair, printed as "5 Eh".
    Wegstrecken.ZwZeit[0][1] = 5;
    Wegstrecken.ZwZeitM[0][1] = 1;
    name(0, "Breitername");
    ZWI[0][1][0] = 77; // stale: a real recalculation would change it
    // Copies taken before printing, so that even a single changed byte in the fixed records is
    // noticed afterwards.
    const WEGE_TYP wege = Wegstrecken;
    const bool changed = host.db.getChanged();

    const QString pdf = drucke(1, true);
    EXPECT_EQ(ZWI[0][1][0], 77);
    EXPECT_EQ(std::memcmp(&wege, &Wegstrecken, sizeof wege), 0);
    EXPECT_EQ(host.db.getChanged(), changed);
    EXPECT_EQ(kvtest::pdfPageCount(pdf), 2);
    // The extracted text separates pages by form feeds; empty parts are skipped because one also
    // follows the last page.
    const QStringList pages = kvtest::pdfText(pdf, false).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Seite 1 von 2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Seite 2 von 2")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Zwischenzeitberechnung nach RiLSA")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("5 Eh"))) << "hand-entered";
    EXPECT_TRUE(pages[0].contains(QStringLiteral("36 km/h (10 m/s)")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("30")));
    // The line break in front ties the 26 to the start of a line, where the row number stands; a
    // 26 elsewhere on the page would not count.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("\n26 "))) << "row 26 is on page 2";
    kvtest::pdfPageToScreenshot(pdf, 1, QStringLiteral("Zwischenzeitberechnung_Seite1"));

    // Not collated: the copies of each page together.
    const QString two = drucke(2, false);
    EXPECT_EQ(kvtest::pdfPageCount(two), 4);
    const QStringList copies = kvtest::pdfText(two, false).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(copies.size(), 4);
    // Uncollated order is 1, 1, 2, 2. The second and third sheets are the ones that differ from
    // the collated order 1, 2, 1, 2.
    EXPECT_TRUE(copies[1].contains(QStringLiteral("Seite 1 von 2")));
    EXPECT_TRUE(copies[2].contains(QStringLiteral("Seite 2 von 2")));
}

TEST_F(RechnenDruckTest, NothingToPrintWithoutRows)
{
    // No group has a speed and no pair conflicts after SetUp, so the preparation finds no rows.
    // The window need not have been shown for it.
    FormRechnen->DruckVorbereiten();
    EXPECT_EQ(FormRechnen->GetSeiten(), 0);
}

} // namespace

// The row-number column shows the cursor like every other column: the keys that act on the
// whole row are pressed there, and the user sees where they go.
TEST_F(RechnenTest, TheCursorIsDrawnOnTheRowNumberColumnToo)
{
    dreiGruppen();
    zeige();
    // The focus is set and checked first, so that the cursor is looked for while the keys really
    // go to the grid.
    grid->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(grid->setCurrentCell(0, 2));
    ASSERT_TRUE(grid->hasFocus());
    const QImage image = grid->viewport()->grab().toImage();
    const QColor blau(0, 0, 255);
    EXPECT_GT(pixels(image, grid->cellRect(0, 2), blau), 20) << "the cursor on the row number";
    // The row above is the counterpart: blue there would mean that the colour does not mark the
    // cursor.
    EXPECT_EQ(pixels(image, grid->cellRect(0, 1), blau), 0);
}

// The row actions by keys alone: on a row's group the Menu key offers adding and deleting a
// calculation row, on the clearing speed and the passing time their change; the arrows and
// Return choose an entry, which does what the click on it does.
TEST_F(RechnenTest, TheRowActionsAreReachedByTheMenuKeyAndTheArrows)
{
    dreiGruppen();
    zeige();
    grid->setFocus(Qt::TabFocusReason);
    QMenu* menu = form->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    ASSERT_NE(menu, nullptr);
    // Opens the row menu by the Menu key and goes down to the entry, as the keys do.
    const auto waehleImMenu = [&](int col, int row, const char* eintrag) -> bool {
        waehle(col, row);
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, Qt::Key_Menu);
        if (!menu->isVisible())
            return false;
        QAction* ziel = form->findChild<QAction*>(QLatin1String(eintrag));
        // Goes down until the wanted entry is active; twelve steps are the cap that ends the
        // search when the arrows cannot reach it. On success the menu stays open, and the caller
        // must close it with Return or Escape.
        for (int i = 0; i < 12 && menu->activeAction() != ziel; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        return menu->activeAction() == ziel && ziel->isEnabled();
    };
    const int zeilen = grid->rowCount();
    ASSERT_TRUE(waehleImMenu(1, 1, "PMAddLine"));
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(grid->rowCount(), zeilen + 1) << "a calculation row added";
    // Row 2 is the one just added. The pair has two rows now, which is what makes deleting
    // possible.
    ASSERT_TRUE(waehleImMenu(1, 2, "MPDeleteLine"));
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(grid->rowCount(), zeilen) << "and deleted again";
    for (const int spalte : {8, 13}) {
        SCOPED_TRACE(spalte);
        EXPECT_TRUE(waehleImMenu(spalte, 1, "PMChange")) << "its change is offered";
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
    }
}

// The values a pair's row changes in a dialog, by keys alone: the Menu key on the cell,
// the arrows to "Wert ändern", Return; in the dialog the shown value is chosen, the typed
// digits replace it and Return takes them into the row.
TEST_F(RechnenTest, TheRowsValueDialogsAreWorkedByKeysAlone)
{
    // A vehicle length is accepted only while its option is on, so the last case depends on this
    // line.
    ZB.MitFahrzeuglaenge = 1;
    ZB.MitEinfahrzeiten = 1;
    TFormTueLang wertDialog;
    EditorOpeners::addForm(EditorOpeners::FTueLang, FormTueLang);
    FormTueLang = &wertDialog;
    TFormGeschw geschwDialog;
    FormGeschw = &geschwDialog;
    // Declared after the dialogs and so run before they are destroyed, also when an ASSERT ends
    // the test early: the globals do not outlive the objects they point to.
    const auto aufraeumen = qScopeGuard([] {
        FormTueLang = nullptr;
        FormGeschw = nullptr;
        EditorOpeners::remove(EditorOpeners::FTueLang);
    });
    dreiGruppen();
    kvtest::showActive(*form);
    QMenu* menu = form->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    ASSERT_NE(menu, nullptr);
    QAction* aendern = item("PMChange");
    const struct {
        const char* name;
        int col;
        const char* dialog;
        const char* tasten;
        // A function rather than a number, because the value has to be read after the dialog has
        // changed it.
        std::function<float()> wert;
        float erwartet;
    } faelle[] = {
        {"clearing speed", 8, "FormGeschw", "18", [&] { return form->workingCopy().RvOrDefault(0); }, 18},
        {"entering speed", 11, "FormGeschw", "45", [&] { return form->workingCopy().EvOrDefault(0); }, 45},
        {"passing time", 13, "FormTueLang", "4", [&] { return form->workingCopy().TueOrDefault(0); }, 4},
        {"vehicle length", 6, "FormTueLang", "9", [&] { return form->workingCopy().FLOrDefault(0); }, 9},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The window manager's part: the editor active again after the dialog.
        kvtest::showActive(*form);
        waehle(f.col, 1);
        grid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(grid, Qt::Key_Menu);
        ASSERT_TRUE(menu->isVisible());
        // Same capped search as with the mouse-free row actions: if the entry is not reached
        // within twelve steps, the next ASSERT ends the test.
        for (int i = 0; i < 12 && menu->activeAction() != aendern; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), aendern);
        ASSERT_TRUE(aendern->isEnabled());
        ScriptedDialogs dialogs;
        QString gezeigt, nachTippen;
        // An ASSERT inside this handler leaves the handler only, not the test; the checks after
        // the dialog still run.
        dialogs.expect(QLatin1String(f.dialog), [&](QDialog& d) {
            kvtest::showActive(d);
            QWidget* feld = QApplication::focusWidget();
            ASSERT_NE(feld, nullptr);
            ASSERT_EQ(feld->window(), &d) << "the dialog opens with its field focused";
            auto* memo = qobject_cast<QPlainTextEdit*>(feld);
            ASSERT_NE(memo, nullptr);
            gezeigt = memo->toPlainText();
            // No clearing beforehand: the digits replace the shown value only if the dialog has
            // selected it on opening, and would otherwise be added to it.
            QTest::keyClicks(feld, QLatin1String(f.tasten));
            nachTippen = memo->toPlainText();
            QTest::keyClick(feld, Qt::Key_Return);
            EXPECT_FALSE(d.isVisible()) << "Return takes the value";
        });
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_EQ(dialogs.pending(), 0);
        // There must have been a value to replace, or the next check would prove nothing.
        EXPECT_FALSE(gezeigt.isEmpty());
        EXPECT_EQ(nachTippen, QLatin1String(f.tasten)) << "typing replaced " << qPrintable(gezeigt);
        EXPECT_FLOAT_EQ(f.wert(), f.erwartet);
    }
}
