/*
 * Edits the weekly switching times: for each column (a program, dark or flashing) a table of
 * points by weekday, kept as minutes since midnight. FormShow copies the stored points to
 * TempSCHALT, PWahl names the column on show, and edits stay in the copy until ButtonOkClick
 * stores it. Typed digits, arrows and the two time buttons go through eintragen, which stores the
 * value first and then lets TestInput set Fehler. While Fehler is not 0, moves to another cell or
 * tab are refused and most buttons are off. Copy, paste and clear work on the selection that
 * auswahlNeu derives from an anchor and the current cell.
 */
#include "timeswitching/Schalt.h"

#include "checks/ProgramDataChecks.h"
#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FClear.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "timeswitching/PlanGrid.h"
#include "widgets/DisplayScaling.h"
#include "widgets/DrawGrid.h"
#include "widgets/UpDown.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>
#include <cstring>

TFormSchalt* FormSchalt = nullptr;

namespace {

// The tab texts in column order: programs 1..12, then dark and flashing.
int tabText(int spalte)
{
    if (spalte == TFormSchalt::kDunkelSpalte)
        return 6501;
    if (spalte == TFormSchalt::kBlinkenSpalte)
        return 6502;
    // Column 0 gives 6504 and column 11 gives 6515.
    return 6504 + spalte;
}

// Where the weekday headings start in their cells, Monday first.
constexpr int kTagX[7] = {13, 11, 11, 5, 15, 12, 12};

// A text placed by its top-left corner, as the grid's canvas placed it, clipped to the cell.
void zellenText(QPainter& p, const QRect& rect, int x, int y, const QString& text)
{
    // An offset beyond a narrow cell gives an empty box instead of a negative size.
    const QRect box(rect.left() + x, rect.top() + y, std::max(0, rect.width() - x), std::max(0, rect.height() - y));
    p.save();
    p.setClipRect(rect);
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    p.restore();
}

QPlainTextEdit* einZeichenMemo(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setGeometry(geometry);
    return memo;
}

} // namespace

TFormSchalt::TFormSchalt() : TEditorForm(EditorOpeners::FSchalt, Announce::Open)
{
    setObjectName(QStringLiteral("FormSchalt"));
    setWindowTitle(QStringLiteral("Wochenautomatik - Startzeit"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);

    TabC = new QTabBar(this);
    TabC->setObjectName(QStringLiteral("TabC"));
    TabC->setExpanding(false);
    TabC->setGeometry(8, 6, 640, 24);
    // The tab bar has already switched when this signal arrives, so a refused change is undone by
    // selecting the tab whose data is still PWahl. The blocker keeps that step from calling this
    // handler again. Index -1, no tab, and a return to the same column need no work.
    connect(TabC, &QTabBar::currentChanged, this, [this](int index) {
        if (index < 0 || TabC->tabData(index).toInt() == PWahl)
            return;
        if (!TabCChanging()) {
            const QSignalBlocker block(TabC);
            for (int i = 0; i < TabC->count(); ++i) {
                if (TabC->tabData(i).toInt() == PWahl)
                    TabC->setCurrentIndex(i);
            }
            return;
        }
        TabCChange(index);
    });

    Grid = new TDrawGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColCount(8);
    Grid->setRowCount(kPunkte + 1);
    Grid->setFixedCols(1);
    Grid->setFixedRows(1);
    Grid->setDefaultRowHeight(16);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setGeometry(8, 34, 640, 190);
    Grid->setDrawCell([this](QPainter& p, int c, int r, const QRect& rect, TDrawGrid::CellState) {
        GridDrawCell(p, c, r, rect);
    });
    Grid->setSelectCell([this](int c, int r) { return GridSelectCell(c, r); });
    // A click on the chosen cell starts a new time, also over one in error, which the new
    // time replaces.
    connect(Grid, &TDrawGrid::currentCellEntered, this, [this](int, int r) { NeuSelect = r <= MaxSchalt; });
    // Each move of the current cell puts the anchor on the new cell and so reduces the selection
    // to it; selectRange therefore has to set its anchor after the move.
    connect(Grid, &TDrawGrid::currentCellChanged, this, [this](int c, int r) {
        m_ankerSpalte = c;
        m_ankerZeile = r;
        auswahlNeu();
    });
    connect(Grid, &TDrawGrid::cellPressed, this, [this](int c, int r, Qt::MouseButton b, Qt::KeyboardModifiers m) {
        if (b == Qt::RightButton) {
            PlanGrid::popup(PopupMenu1, *Grid);
            return;
        }
        if ((m & Qt::ShiftModifier) && m_bereichAn && c == Grid->col() && r == Grid->row())
            selectRange(m_ankerSpalte, m_ankerZeile, c, r);
    });

    auto label = [this](const char* name, const QString& text, const QRect& geometry) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(geometry);
        return l;
    };
    label("LabelStd", QStringLiteral("Stunde:"), QRect(8, 236, 50, 18));
    MemoStd = einZeichenMemo(this, "MemoStd", QRect(60, 232, 30, 24));
    UpDownStd = new TUpDown(this);
    UpDownStd->setObjectName(QStringLiteral("UpDownStd"));
    UpDownStd->setGeometry(90, 232, 16, 24);
    label("LabelMin", QStringLiteral("Minute:"), QRect(120, 236, 50, 18));
    MemoMin = einZeichenMemo(this, "MemoMin", QRect(172, 232, 30, 24));
    UpDownMin = new TUpDown(this);
    UpDownMin->setObjectName(QStringLiteral("UpDownMin"));
    UpDownMin->setGeometry(202, 232, 16, 24);
    // Hours end at 23 and minutes at 59, so the arrows reach 23:59 at most; 24:00 is entered with
    // Button24 or typed.
    const struct {
        TUpDown* upDown;
        QPlainTextEdit* memo;
        int max;
    } upDowns[] = {{UpDownStd, MemoStd, 23}, {UpDownMin, MemoMin, 59}};
    for (const auto& u : upDowns) {
        u.upDown->setAssociate(u.memo);
        u.upDown->setMin(0);
        u.upDown->setMax(u.max);
        u.upDown->setWrap(true);
        // Both before and after the step: the cell ends with the time the arrows show.
        connect(u.upDown, &TUpDown::changing, this, [this](bool) { UpDownStdClick(); });
        connect(u.upDown, &TUpDown::clicked, this, [this](bool) { UpDownStdClick(); });
    }
    Button0 = editorButton(this, "Button0", QStringLiteral("00:00"), QRect(236, 232, 60, 25));
    Button24 = editorButton(this, "Button24", QStringLiteral("24:00"), QRect(302, 232, 60, 25));
    connect(Button0, &QPushButton::clicked, this, [this] { Button0Click(); });
    connect(Button24, &QPushButton::clicked, this, [this] { Button24Click(); });

    LabelFehler20 = label("LabelFehler20", QString(), QRect(8, 266, 420, 18));
    LabelFehler18 = label("LabelFehler18", QStringLiteral("Zeit nur bis 24:00! "), QRect(430, 266, 218, 18));
    for (QLabel* l : {LabelFehler20, LabelFehler18}) {
        l->setTextFormat(Qt::PlainText);
        l->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        l->hide();
    }

    auto button = [this](const char* name, const QString& caption, int index) {
        return editorButton(this, name, caption, QRect(168 + index * 80, 292, 75, 25));
    };
    ButtonKopier = button("ButtonKopier", QStringLiteral("Kopieren"), 0);
    ButtonEinf = button("ButtonEinf", QStringLiteral("Einfügen"), 1);
    ButtonClear = button("ButtonClear", QStringLiteral("Löschen"), 2);
    ButtonOk = button("ButtonOk", QStringLiteral("Ok"), 3);
    ButtonAbbruch = button("ButtonAbbruch", QStringLiteral("Abbrechen"), 4);
    connect(ButtonKopier, &QPushButton::clicked, this, [this] { ButtonKopierClick(); });
    connect(ButtonEinf, &QPushButton::clicked, this, [this] { ButtonEinfClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    connect(PlanGrid::action(PopupMenu1, "PMKopieren", QStringLiteral("Schaltpunkt(e) kopieren ")), &QAction::triggered,
            this, [this] { ButtonKopierClick(); });
    connect(PlanGrid::action(PopupMenu1, "PMEinf", QStringLiteral("Schaltpunkt(e) einfügen")), &QAction::triggered,
            this, [this] { ButtonEinfClick(); });
    connect(PlanGrid::action(PopupMenu1, "PMClear", QStringLiteral("Schaltpunkt(e) löschen")), &QAction::triggered,
            this, [this] { ClearSelected(); });

    // The filter sees the grid's keys before the grid does, which lets digits, Enter and Shift
    // with the arrows be handled in eventFilter.
    Grid->installEventFilter(this);
    setClientSize(656, 326);
    routeKeys({Grid});
    // The grid, its arrows and buttons edit the working copy, the fields below only show the
    // chosen cell: the switching points themselves tell a change.
    eingaben().vergleichen([this] { return datenBytes(TempSCHALT.Punkt); });
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        eingaben().selbstVerglichen(control);
}

// 485 gives "08:05". Values above a day are not cut: typing 9999 makes 6039 minutes and shows
// "100:39" until it is replaced.
QString TFormSchalt::IntToPunkt(int value)
{
    return QString::number(value / 60).rightJustified(2, u'0') + u':' + QString::number(value % 60).rightJustified(2, u'0');
}

// ---- showing ----

void TFormSchalt::FormShow()
{
    OkAb = false;
    const TDisplayScaling scaling(this);
    Grid->setColWidth(0, int(98 * scaling.displaySkalierungsFaktor));
    ClearFehler();
    // Both limits come first: MaxProg decides which tabs are built, and MaxSchalt which rows the
    // selection at the end may cover.
    MaxProg = GetProgTypLimit();
    // With UstNum 1 only four points can be chosen. The working copy still holds all kPunkte of
    // them, so the values of the other rows are kept.
    MaxSchalt = UstNum == 1 ? 4 : kPunkte;
    {
        // Removing and adding tabs changes the current tab; without the blocker the change handler
        // would run on a half-built bar.
        const QSignalBlocker block(TabC);
        while (TabC->count() > 0)
            TabC->removeTab(0);
        for (int p = 0; p < 12; ++p) {
            // Programs come in steps: a MaxProg of 4 allows programs 1 to 4, 6 allows 1 to 6, and
            // anything above 6 all twelve, each only if its ProgDa is set.
            const int grenze = p < 4 ? 0 : p < 6 ? 4 : 6;
            // The column goes into the tab's data, because tab index and column differ as soon as
            // a program is left out.
            if (AD.ProgDa[p] != 0 && MaxProg > grenze)
                TabC->setTabData(TabC->addTab(LoadStr(tabText(p))), p);
        }
        // These two tabs are added without a condition, so there is a first tab to take PWahl from
        // even if no program is present.
        TabC->setTabData(TabC->addTab(LoadStr(6501)), kDunkelSpalte);
        TabC->setTabData(TabC->addTab(LoadStr(6502)), kBlinkenSpalte);
        TabC->setCurrentIndex(0);
    }
    std::memcpy(TempSCHALT.Punkt, SCHALT.Punkt, sizeof TempSCHALT.Punkt);
    PWahl = TabC->tabData(0).toInt();
    SetCaption();
    scaling.ScaleGridColWidth(Grid, 1);
    scaling.ScaleGridRowHeight(Grid);
    Grid->setFocus();
    // A block copied during an earlier showing can no longer be pasted.
    WasDrin = false;
    NeuSelect = true;
    Home();
}

void TFormSchalt::SetCaption()
{
    // Dark and flashing share one caption without a program number.
    if (PWahl >= kDunkelSpalte) {
        setWindowTitle(LoadStr(6539));
        return;
    }
    // A blank before a one-digit number only: "Programm 3", "Programm10".
    setWindowTitle(LoadStr(6540) + GetProgNrBez(PWahl, IntToS1) + LoadStr(6541));
}

// Asked before PWahl changes, since the error belongs to a cell of the column still on show.
bool TFormSchalt::TabCChanging()
{
    if (Fehler == 0)
        return true;
    ZeigeFehler();
    return false;
}

void TFormSchalt::TabCChange(int index)
{
    const QString text = TabC->tabText(index);
    // The column is looked up by the tab's text and the first match wins, so the texts of the
    // columns must differ from each other.
    for (int spalte = 0; spalte < kSpalten; ++spalte) {
        if (LoadStr(tabText(spalte)) == text) {
            PWahl = spalte;
            break;
        }
    }
    // PWahl has to be set by now: the caption, the redraw and the fields filled by Home all read
    // it.
    SetCaption();
    Grid->viewport()->update();
    Home();
}

void TFormSchalt::Home()
{
    // Through another cell, so that the grid always reports the move to Monday / point 1.
    Grid->setCurrentCell(2, 2);
    Grid->setCurrentCell(1, 1);
    m_ankerSpalte = 1;
    m_ankerZeile = 1;
    auswahlNeu();
}

// ---- selection ----

bool TFormSchalt::GridSelectCell(int, int row)
{
    // A row beyond the limit is refused first and silently, so a click there brings up no error
    // text.
    if (row > MaxSchalt)
        return false;
    if (Fehler != 0) {
        ZeigeFehler();
        return false;
    }
    // After a move the next digit starts a new time instead of continuing the old one.
    NeuSelect = true;
    return true;
}

// Selects the rectangle between two corners, with the second one as current cell. From column 1,
// row 1 to column 3, row 2 it covers six cells and SpSel becomes 3. If the grid refuses the move,
// the old selection stays.
void TFormSchalt::selectRange(int col1, int row1, int col2, int row2)
{
    if (!m_bereichAn)
        return;
    if (!Grid->setCurrentCell(col2, row2))
        return;
    // The move has just set the anchor to the target cell, so the first corner is put back and the
    // selection built again.
    m_ankerSpalte = col1;
    m_ankerZeile = row1;
    auswahlNeu();
}

// Derives the selection from the anchor and the current cell; taking the smaller and larger of
// each lets a range grow up or left as well. Grid rows and columns start at 1, Selektiert at 0.
// SpSel counts the days that have a selected cell, which pasting needs.
void TFormSchalt::auswahlNeu()
{
    const int c1 = std::min(m_ankerSpalte, Grid->col()), c2 = std::max(m_ankerSpalte, Grid->col());
    const int r1 = std::min(m_ankerZeile, Grid->row()), r2 = std::max(m_ankerZeile, Grid->row());
    std::memset(Selektiert, 0, sizeof Selektiert);
    SpSel = 0;
    for (int c = 1; c <= kTage; ++c) {
        bool belegt = false;
        for (int r = 1; r <= MaxSchalt; ++r) {
            Selektiert[r - 1][c - 1] = c >= c1 && c <= c2 && r >= r1 && r <= r2;
            belegt = belegt || Selektiert[r - 1][c - 1];
        }
        SpSel += belegt ? 1 : 0;
    }
    zeigeZelle();
    Grid->viewport()->update();
}

// The hour and minute of the current cell in the memos and their arrows.
void TFormSchalt::zeigeZelle()
{
    const int row = Grid->row(), col = Grid->col();
    if (!nutzbar(row) || col < 1)
        return;
    int wert = TempSCHALT.Punkt[row - 1][col - 1][PWahl];
    // The arrows cannot show 24:00 or more, so the fields fall back to 0:00. The stored time and
    // the cell keep their value.
    if (wert >= kMax || wert < 0)
        wert = 0;
    MemoStd->setPlainText(QString::number(wert / 60));
    MemoMin->setPlainText(QString::number(wert % 60));
    UpDownStd->setPosition(wert / 60);
    UpDownMin->setPosition(wert % 60);
}

// ---- painting ----

void TFormSchalt::GridDrawCell(QPainter& p, int col, int row, const QRect& rect)
{
    const TDisplayScaling scaling(this);
    const double s = scaling.displaySkalierungsFaktor;
    const int oben = int(1 * s);
    const QColor face = palette().color(QPalette::Button);
    if (row == 0 || col == 0) {
        p.fillRect(rect, face);
        // The text ids follow each other: 6519 for the corner, 6520 to 6526 for the weekdays and
        // from 6527 on for the points.
        if (row == 0 && col == 0)
            zellenText(p, rect, int(9 * s), oben, LoadStr(6519));
        else if (row == 0)
            zellenText(p, rect, int(kTagX[col - 1] * s), oben, LoadStr(6519 + col));
        else
            zellenText(p, rect, int(9 * s), oben, LoadStr(6526 + row));
        return;
    }
    p.fillRect(rect, Qt::white);
    if (!nutzbar(row)) {
        DiagCross(p, rect, QColor(0xc0, 0xc0, 0xc0), 8);
        return;
    }
    zellenText(p, rect, int(19 * s), oben, IntToPunkt(TempSCHALT.Punkt[row - 1][col - 1][PWahl]));
    if (!Selektiert[row - 1][col - 1])
        return;
    p.save();
    p.setPen(QPen(Grid->hasFocus() ? Qt::red : Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    // drawRect puts its right and bottom lines one pixel outside the given size, so the frame is
    // drawn one smaller to stay within the cell.
    p.drawRect(rect.adjusted(0, 0, -1, -1));
    p.restore();
}

void TFormSchalt::ZeichneZellen()
{
    // After an edit only the current cell counts as selected.
    m_ankerSpalte = Grid->col();
    m_ankerZeile = Grid->row();
    auswahlNeu();
}

// ---- entering values ----

void TFormSchalt::GridKeyPress(QChar key)
{
    if (key < u'0' || key > u'9')
        return;
    if (!nutzbar(Grid->row()) || Grid->col() < 1)
        return;
    const uint16_t ziffer = uint16_t(key.unicode() - u'0');
    // The first digit after a move or a finished entry drops the old digits, and with them the
    // error of the time being replaced.
    if (NeuSelect) {
        NeuSelect = false;
        Input[0] = Input[1] = Input[2] = 0;
        Input[3] = ziffer;
        ClearFehler();
    } else {
        // The digits move left and each one is stored and tested at once: 1, 2, 3, 0 give 00:01,
        // 00:12, 01:23 and 12:30 (600 + 120 + 30 = 750). A fifth digit pushes out the first.
        Input[0] = Input[1];
        Input[1] = Input[2];
        Input[2] = Input[3];
        Input[3] = ziffer;
    }
    // The last two digits are minutes without a limit of 59.
    eintragen(Input[0] * 600 + Input[1] * 60 + Input[2] * 10 + Input[3]);
}

// The old error is cleared before the entry, because eintragen ends with a test that may set a new
// one. NeuSelect makes a digit typed afterwards start a new time.
void TFormSchalt::UpDownStdClick()
{
    ClearFehler();
    NeuSelect = true;
    eintragen(UpDownStd->position() * 60 + UpDownMin->position());
}

// In a usable cell 0 passes the test, as it is within the limit and SchonDa ignores it; the button
// thus also lifts an error of that cell.
void TFormSchalt::Button0Click()
{
    eintragen(0);
    if (Fehler != 0) {
        ZeigeFehler();
        Grid->setFocus();
    } else {
        ClearFehler();
    }
}

// kMax itself is allowed, but another column may already use it on that day; then the reason is
// shown at once.
void TFormSchalt::Button24Click()
{
    eintragen(kMax);
    if (Fehler != 0) {
        ZeigeFehler();
        Grid->setFocus();
    } else {
        ClearFehler();
    }
}

// Stores the value before testing it, so that a wrong time is visible in its cell. It cannot be
// kept that way: ButtonOkClick refuses while Fehler is set.
void TFormSchalt::eintragen(int value)
{
    const int row = Grid->row(), col = Grid->col();
    if (!nutzbar(row) || col < 1)
        return;
    TempSCHALT.Punkt[row - 1][col - 1][PWahl] = value;
    ZeichneZellen();
    TestInput(value);
}

// Returns the first other column that has this time on the given day (0 for Monday), or -1. 0 is
// what clearing writes and may occur any number of times. Columns without a tab are searched too,
// while the same time twice within the current column is not reported.
int TFormSchalt::SchonDa(int value, int tag) const
{
    if (value == 0)
        return -1;
    for (int spalte = 0; spalte < kSpalten; ++spalte) {
        if (spalte == PWahl)
            continue;
        for (int punkt = 0; punkt < kPunkte; ++punkt) {
            if (TempSCHALT.Punkt[punkt][tag][spalte] == value)
                return spalte;
        }
    }
    return -1;
}

// Sets Fehler anew: bit 1 for a time used by another column, with that column in SchonProg, and
// bit 2 for one above kMax. 25:30 is 1530 minutes and sets bit 2. No text is shown yet, because
// the next digit may mend the time.
void TFormSchalt::TestInput(int value)
{
    Fehler = 0;
    const int spalte = SchonDa(value, Grid->col() - 1);
    if (spalte >= 0) {
        SchonProg = spalte;
        Fehler |= 1;
    }
    if (value > kMax)
        Fehler |= 2;
    setzeFreigaben(Fehler == 0);
}

// ButtonAbbruch is not in the list, so it stays usable during an error. Range selection goes off
// with the others, as it would have to leave the cell.
void TFormSchalt::setzeFreigaben(bool frei)
{
    for (QPushButton* b : {ButtonEinf, ButtonKopier, ButtonClear, ButtonOk})
        b->setEnabled(frei);
    m_bereichAn = frei;
}

// SchonProg is read only under bit 1, since TestInput sets it only then. A program is named by its
// number, column 2 as "3".
void TFormSchalt::ZeigeFehler()
{
    if (Fehler & 1) {
        const QString ziel = SchonProg == kDunkelSpalte    ? LoadStr(6501)
                             : SchonProg == kBlinkenSpalte ? LoadStr(6502)
                                                           : QString::number(SchonProg + 1);
        LabelFehler20->setText(LoadStr(6500) + ziel + LoadStr(6503));
        LabelFehler20->show();
    }
    if (Fehler & 2)
        LabelFehler18->show();
}

// Resets the state without looking at the value, so it belongs before a new entry or after the
// wrong time has been replaced.
void TFormSchalt::ClearFehler()
{
    Fehler = 0;
    LabelFehler20->hide();
    LabelFehler18->hide();
    setzeFreigaben(true);
}

// ---- copy, paste, clear ----

void TFormSchalt::ButtonKopierClick()
{
    // The whole column is copied, and the selection is kept beside it as a mask that tells pasting
    // which of the values count.
    for (int punkt = 0; punkt < kPunkte; ++punkt) {
        for (int tag = 0; tag < kTage; ++tag)
            Kopie[punkt][tag] = uint16_t(TempSCHALT.Punkt[punkt][tag][PWahl]);
    }
    std::memcpy(KopieSelektiert, Selektiert, sizeof KopieSelektiert);
    SpKopieSel = SpSel;
    bool gefunden = false;
    // The selection is a rectangle, so the first selected cell found row by row is its upper left
    // corner. Pasting measures its offsets from there.
    for (int punkt = 0; punkt < kPunkte && !gefunden; ++punkt) {
        for (int tag = 0; tag < kTage && !gefunden; ++tag) {
            if (Selektiert[punkt][tag]) {
                YSourceBlock = punkt;
                XSourceBlock = tag;
                gefunden = true;
            }
        }
    }
    WasDrin = true;
    Home();
}

void TFormSchalt::ButtonEinfClick()
{
    // Without a copy made since the window was shown there is nothing to paste.
    if (!WasDrin)
        return;
    bool gefunden = false;
    for (int punkt = 0; punkt < kPunkte && !gefunden; ++punkt) {
        for (int tag = 0; tag < kTage && !gefunden; ++tag) {
            if (Selektiert[punkt][tag]) {
                YDestBlock = punkt;
                XDestBlock = tag;
                gefunden = true;
            }
        }
    }
    // A copy one day wide is repeated for each selected day: Monday's points pasted on a selection
    // from Tuesday to Friday run with k = 0..3. A wider block is pasted once. The count has to be
    // taken before the cell is set below, as that move rebuilds the selection and SpSel.
    const int wiederholungen = SpKopieSel <= 1 ? std::max(SpSel, 1) : 1;
    // Every target cell, with the copied value; targets outside the grid are left out.
    auto jedesZiel = [&](auto&& tun) {
        for (int k = 0; k < wiederholungen; ++k) {
            for (int punkt = 0; punkt < kPunkte; ++punkt) {
                for (int tag = 0; tag < kTage; ++tag) {
                    if (!KopieSelektiert[punkt][tag])
                        continue;
                    // Keeps the cell's distance from the corner: with the source corner at point 1
                    // and the target corner at 4, the copied point 2 goes to 4 + 2 - 1 = 5.
                    const int zp = YDestBlock + punkt - YSourceBlock;
                    const int zt = XDestBlock + tag - XSourceBlock + k;
                    if (zp >= 0 && zp < kPunkte && zt >= 0 && zt < kTage)
                        tun(zp, zt, Kopie[punkt][tag]);
                }
            }
        }
    };
    const int sp = SpSel;
    Grid->setCurrentCell(XDestBlock + 1, YDestBlock + 1);
    SpSel = sp;
    // Each target is checked against the other columns of its own day: a block spanning
    // several days must not bring a duplicate into any of them.
    bool doppelt = false;
    jedesZiel([&](int, int zt, int wert) { doppelt = doppelt || SchonDa(wert, zt) >= 0; });
    if (doppelt) {
        TMsgBox::ShowMessageBox(6537, 6538, MbOk | MbIconError);
        Home();
        return;
    }
    // Written in a second pass, after all targets have been checked, so a duplicate leaves the
    // column as it was instead of half pasted.
    jedesZiel([&](int zp, int zt, int wert) { TempSCHALT.Punkt[zp][zt][PWahl] = wert; });
    ZeichneZellen();
    NeuSelect = true;
    ClearFehler();
}

void TFormSchalt::ClearSelected()
{
    // Clears in the column on show only. The zeros need no TestInput, being within the limit and
    // ignored by SchonDa.
    for (int punkt = 0; punkt < kPunkte; ++punkt) {
        for (int tag = 0; tag < kTage; ++tag) {
            if (Selektiert[punkt][tag])
                TempSCHALT.Punkt[punkt][tag][PWahl] = 0;
        }
    }
    zeigeZelle();
    Grid->viewport()->update();
    NeuSelect = true;
}

void TFormSchalt::ButtonClearClick()
{
    if (!FormClear)
        return;
    FormClear->SetStr1(LoadStr(6516));
    FormClear->SetStr2(LoadStr(6517));
    FormClear->SetStr3(LoadStr(6518));
    const int result = FormClear->ShowModal();
    // Below 10 nothing is cleared. 10 clears the selected cells, 11 all points of the column on
    // show, and a higher result every column.
    if (result < 10)
        return;
    if (result == 10) {
        ClearSelected();
    } else if (result == 11) {
        for (auto& punkt : TempSCHALT.Punkt) {
            for (auto& tag : punkt)
                tag[PWahl] = 0;
        }
    } else {
        std::memset(TempSCHALT.Punkt, 0, sizeof TempSCHALT.Punkt);
    }
    Grid->viewport()->update();
    NeuSelect = true;
    // The error must be gone before Home, because GridSelectCell refuses to move while Fehler is
    // set.
    ClearFehler();
    Home();
    Grid->setFocus();
}

// ---- leaving ----

void TFormSchalt::ButtonOkClick()
{
    // A time in error keeps the window open and shows the reason; NeuSelect lets the next digit
    // replace it.
    if (Fehler != 0) {
        NeuSelect = true;
        ZeigeFehler();
        return;
    }
    // Stores all columns at once, not just the one on show.
    std::memcpy(SCHALT.Punkt, TempSCHALT.Punkt, sizeof SCHALT.Punkt);
    closeByButton();
}

// Nothing has to be undone: the next FormShow loads the working copy again.
void TFormSchalt::ButtonAbbruchClick() { closeByButton(); }

// ---- keys ----

bool TFormSchalt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Both Insert combinations are tested before the general Shift branch, which would
        // otherwise take Shift+Insert. They go on to FormKeyDown afterwards.
        if (key->key() == Qt::Key_Insert && (key->modifiers() & Qt::ControlModifier)) {
            ButtonKopierClick();
        } else if (key->key() == Qt::Key_Insert && (key->modifiers() & Qt::ShiftModifier)) {
            ButtonEinfClick();
        } else if (!key->text().isEmpty() && key->text().at(0).isDigit()) {
            // isDigit also accepts digits of other scripts; GridKeyPress drops them, and the key
            // counts as handled either way.
            GridKeyPress(key->text().at(0));
            return true;
        } else if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                   !(key->modifiers() & ~Qt::KeypadModifier)) {
            // Enter confirms the cell and goes to the next point of the day, as leaving the
            // cell does: a time in error holds the cell and says why; it never closes the window.
            if (Grid->row() < MaxSchalt)
                Grid->setCurrentCell(Grid->col(), Grid->row() + 1);
            else if (Fehler != 0)
                ZeigeFehler();
            else
                NeuSelect = true;
            return true;
        } else if (m_bereichAn && (key->modifiers() & Qt::ShiftModifier)) {
            // Shift with the arrows widens the selected range from its corner.
            const int ankerSpalte = m_ankerSpalte, ankerZeile = m_ankerZeile;
            int c = Grid->col(), r = Grid->row();
            switch (key->key()) {
            case Qt::Key_Left: --c; break;
            case Qt::Key_Right: ++c; break;
            case Qt::Key_Up: --r; break;
            case Qt::Key_Down: ++r; break;
            default: return TEditorForm::eventFilter(watched, event);
            }
            // Left, right and upper edge are checked here; a row below the last usable one is
            // refused by GridSelectCell when selectRange tries to move there.
            if (c >= 1 && c <= kTage && r >= 1)
                selectRange(ankerSpalte, ankerZeile, c, r);
            // Also at the edge the key is used up, so the grid does not move by itself and lose
            // the range.
            return true;
        }
        int code = key->key();
        // The code is passed on as a variable and tested afterwards: 0 means the key has been
        // dealt with and the grid must not get it.
        FormKeyDown(code);
        if (code == 0)
            return true;
    }
    return TEditorForm::eventFilter(watched, event);
}
