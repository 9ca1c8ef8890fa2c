/*
 * Edits and prints the table of longest green times. FormShow copies GRMAX into TempGRMAX, and
 * typing, stepping, pasting and clearing change only that copy until ButtonOkClick writes it back.
 * ColMerk and RowMerk name the cell being edited; they follow the grid only after a move is
 * accepted, so the select callback can still check the cell being left. A value above the limit
 * may be typed, but it holds the user in the cell and locks "Ok" once PruefeGrenze has found it.
 * Drucken reads GRMAX and so ignores an open edit.
 */
#include "coordination/GrMax.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FormTools.h"
#include "dialogs/SmallDialog.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "printing/PrintTools.h"
#include "printing/Printer.h"
#include "common/InputChecks.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DrawGrid.h"
#include "widgets/UpDown.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cstring>

TFormGrMax* FormGrMax = nullptr;

namespace {

// One heading column and 32 groups; with the heading row and 12 programs below, this matches
// TempGRMAX[32][12].
constexpr int kGrMaxSpalten = 33;
constexpr int kGrMaxZeilen = 13;

QString zweiStellen(int32_t v) { return QString::number(v).rightJustified(2, u' '); }

} // namespace

TFormGrMax::TFormGrMax() : TEditorForm(EditorOpeners::FGrMax)
{
    setObjectName(QStringLiteral("FormGrMax"));
    setWindowTitle(LoadStr(4802));
    setClientSize(900, 380);

    Grid = new TDrawGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setColCount(kGrMaxSpalten);
    Grid->setRowCount(kGrMaxZeilen);
    Grid->setFixedCols(1);
    Grid->setFixedRows(1);
    Grid->setDefaultRowHeight(22);
    // Each row takes 22 pixels plus one for the grid line, and 4 are added for the frame; with the
    // scroll bars off, a row that did not fit could not be reached.
    Grid->setGeometry(8, 8, 884, 13 * 23 + 4);
    QFont font = Grid->canvasFont();
    font.setPointSize(8);
    Grid->setCanvasFont(font);
    Grid->setDrawCell([this](QPainter& p, int c, int r, const QRect& rect, TDrawGrid::CellState) {
        GridDrawCell(p, c, r, rect, Grid->hasFocus());
    });
    // Decides whether the grid may move to a cell. ColMerk and RowMerk still name the old cell
    // here, so PruefeGrenze checks the value being left, not the one being entered. An accepted
    // move sets NeuSelect, so the next digit replaces the value instead of extending it.
    Grid->setSelectCell([this](int c, int r) {
        if (m_zurueck)
            return true;
        if (!imTyp(c, r))
            return false;
        if (!PruefeGrenze())
            return false;
        NeuSelect = true;
        return true;
    });
    // A click on the chosen cell starts a new value, also over one beyond the limit.
    connect(Grid, &TDrawGrid::currentCellEntered, this, [this](int c, int r) { NeuSelect = imTyp(c, r); });
    // Runs after the move is accepted; from here on wert() means the new cell.
    connect(Grid, &TDrawGrid::currentCellChanged, this, [this](int c, int r) {
        ColMerk = c;
        RowMerk = r;
        Zeige();
    });
    Grid->installEventFilter(this);

    MemoWert = new QPlainTextEdit(this);
    MemoWert->setObjectName(QStringLiteral("MemoWert"));
    MemoWert->setGeometry(8, 318, 40, 22);
    MakeOneLineMemo(MemoWert, 3);
    MemoWert->setReadOnly(true);
    UpDownWert = new TUpDown(this);
    UpDownWert->setObjectName(QStringLiteral("UpDownWert"));
    UpDownWert->setGeometry(49, 318, 17, 22);
    UpDownWert->setAssociate(MemoWert);
    UpDownWert->setMin(0);
    UpDownWert->setMax(240);
    UpDownWert->setPosition(1);
    UpDownWert->setWrap(true);
    // The position lies between the control's minimum and maximum, so the error can be cleared
    // without a check. The next digit typed starts a new value.
    connect(UpDownWert, &TUpDown::clicked, this, [this] {
        if (!imTyp(ColMerk, RowMerk))
            return;
        wert() = UpDownWert->position();
        NeuSelect = true;
        Zeige();
        Fehler(false);
    });

    LabelFehler = new QLabel(QStringLiteral("Eingabe maximal 240 !"), this);
    LabelFehler->setObjectName(QStringLiteral("LabelFehler"));
    LabelFehler->setTextFormat(Qt::PlainText);
    LabelFehler->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    LabelFehler->setGeometry(90, 320, 300, 20);
    LabelFehler->hide();

    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(650, 345, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(733, 345, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(816, 345, 75, 25));
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    // Leaving the grid for OK or the value display checks the cell it left.
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonOk, MemoWert}) {
        onEnter(w, [this] {
            if (!PruefeGrenze())
                Grid->setFocus();
        });
    }
    routeKeys({Grid});
    // The grid and the up-down control edit the working copy.
    eingaben().vergleichen([this] { return datenBytes(TempGRMAX); }, {Grid, UpDownWert});
}

// The maximum of the up-down control is the one place the limit is kept, so typing and stepping
// cannot disagree.
int TFormGrMax::limit() const { return UpDownWert->max(); }

// Takes grid coordinates, where 0 is the heading, and tells whether the planned type has this
// group and program.
bool TFormGrMax::imTyp(int col, int row) const { return col >= 1 && row >= 1 && col <= MaxGrp && row <= MaxProg; }

// Turns grid coordinates into array indices: column 5, row 3 is TempGRMAX[4][2]. Callers must ask
// imTyp first, as a heading cell would give index -1.
int32_t& TFormGrMax::wert() { return TempGRMAX[ColMerk - 1][RowMerk - 1]; }

void TFormGrMax::FormShow()
{
    // The groups share the grid's width beside the heading column, which holds "P12" behind
    // its indent and the corner text.
    const int kopf = QFontMetrics(Grid->canvasFont()).horizontalAdvance(LoadStr(4803)) + 6;
    // The 32 group columns share what the heading and the 33 grid lines leave. With a viewport of
    // 880, a heading of 40 and lines of 1 pixel, that is 807 / 32 = 25 pixels each. The next line
    // keeps at least 8.
    const int breite = (Grid->viewport()->width() - kopf - kGrMaxSpalten * Grid->gridLineWidth()) / (kGrMaxSpalten - 1);
    Grid->setDefaultColWidth(std::max(breite, 8));
    Grid->setColWidth(0, kopf);
    ColMerk = 1;
    RowMerk = 1;
    std::memcpy(TempGRMAX, GRMAX, sizeof TempGRMAX);
    MaxGrp = GetGrpTypLimit(AGD);
    MaxProg = GetProgTypLimit();
    // Must be set before anything is checked, since limit() reads it back. Both limits fit the
    // three digits that GridKey keeps.
    UpDownWert->setMax(M7P() ? 999 : 240);
    LabelFehler->setText(M7P() ? QStringLiteral("Eingabe maximal 999 !") : QStringLiteral("Eingabe maximal 240 !"));
    Fehler(false);
    Grid->setFocus();
    NeuSelect = true;
    // A value copied during an earlier opening cannot be pasted in this one.
    WasDrin = false;
    Zeige();
    Grid->viewport()->update();
}

void TFormGrMax::FormHide()
{
    // Going back to the first cell is no choice of the user: nothing is checked.
    m_zurueck = true;
    Grid->setCurrentCell(1, 1);
    m_zurueck = false;
    ColMerk = 1;
    RowMerk = 1;
}

void TFormGrMax::FormCloseQuery(bool& CanClose)
{
    // As long as the limit message stands, the window stays open, whichever way the closing was
    // asked for.
    if (LabelFehler->isVisibleTo(this)) {
        CanClose = false;
        OkAb = false;
        return;
    }
    TEditorForm::FormCloseQuery(CanClose);
}

// Sets or clears the message and the lock on "Ok" as well as answering. With a limit of 240, 240
// passes and 241 fails; a cell outside the type passes, as it has no value to check.
bool TFormGrMax::PruefeGrenze()
{
    const bool zuGross = imTyp(ColMerk, RowMerk) && wert() > limit();
    Fehler(zuGross);
    return !zuGross;
}

void TFormGrMax::Fehler(bool zeigen)
{
    LabelFehler->setVisible(zeigen);
    ButtonOk->setEnabled(!zeigen);
}

// Repaints the grid and brings the title and the value display in line with the current cell. The
// title names the program and the group, with the group's own name in brackets if it has one.
void TFormGrMax::Zeige()
{
    Grid->viewport()->update();
    if (!imTyp(ColMerk, RowMerk))
        return;
    const int p = RowMerk - 1;
    const int g = ColMerk - 1;
    QString titel = LoadStr(4800) + GetProgNrBez(p, zweiStellen);
    titel += LoadStr(4801) + zweiStellen(ColMerk);
    if (!GetGrpBez(g).isEmpty())
        titel += QStringLiteral(" (") + GetGrpBez(g) + QLatin1Char(')');
    setWindowTitle(titel);
    SetMemoText(MemoWert, QString::number(wert()));
}

bool TFormGrMax::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        // Navigation keys have to reach the grid, whose moves run through the select callback and
        // its check.
        const bool navigation = k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down
                                || k == Qt::Key_Home || k == Qt::Key_End || k == Qt::Key_PageUp || k == Qt::Key_PageDown
                                || k == Qt::Key_Tab || k == Qt::Key_Backtab;
        // Esc is the window's, as in every editor: it closes, or asks after an edit.
        if (navigation || k == Qt::Key_Escape)
            return TEditorForm::eventFilter(watched, event);
        GridKey(key);
        // Other keys end here, so the grid's own key handling does not see them as well.
        return true;
    }
    return TEditorForm::eventFilter(watched, event);
}

// Digits build up a value, Delete sets 0, Ctrl+Insert copies and Shift+Insert pastes. Typed and
// pasted values are not refused here; the limit is applied when the cell is left or at "Ok".
void TFormGrMax::GridKey(QKeyEvent* event)
{
    const int k = event->key();
    const bool imFeld = imTyp(ColMerk, RowMerk);
    const QString text = event->text();
    if (text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9') {
        if (!imFeld)
            return;
        const int ziffer = text.at(0).unicode() - u'0';
        int32_t& v = wert();
        if (NeuSelect) {
            v = ziffer;
            NeuSelect = false;
        } else {
            // Keeps the last three digits. Typing 1, 2, 5 and 7 in a newly chosen cell gives 1,
            // 12, 125 and then 257, since 1257 % 1000 drops the leading 1.
            v = (v * 10 + ziffer) % 1000;
        }
        // Typing only takes the message away, never raises it: on the way to a valid number the
        // value may pass through one that is too large.
        if (v <= limit())
            Fehler(false);
        Zeige();
        return;
    }
    if (k == Qt::Key_Delete) {
        if (imFeld) {
            wert() = 0;
            Zeige();
        }
        return;
    }
    if (k == Qt::Key_Insert) {
        if (!imFeld)
            return;
        // Ctrl is asked first, so Ctrl+Shift+Insert copies.
        if (event->modifiers() & Qt::ControlModifier) {
            Temp = wert();
            // Until something has been copied, Shift+Insert does nothing, so the initial 0 in Temp
            // is not pasted over a value.
            WasDrin = true;
        } else if ((event->modifiers() & Qt::ShiftModifier) && WasDrin) {
            wert() = Temp;
            Zeige();
        }
        return;
    }
    int key = k;
    HelpGrund(key);
}

// Paints from the working copy, so edits show before they are stored. Cells beyond the type get
// only a cross, although the copy holds values for them.
void TFormGrMax::GridDrawCell(QPainter& painter, int col, int row, const QRect& rect, bool focused) const
{
    const auto text = [&](int dx, const QString& t) {
        painter.drawText(rect.adjusted(dx, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, t);
    };
    if (col == 0 || row == 0) {
        painter.fillRect(rect, palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::ButtonText));
        if (col == 0 && row == 0)
            text(1, LoadStr(4803));
        else if (row == 0)
            text(2, zweiStellen(col));
        else
            text(18, QStringLiteral("P") + QString::number(row));
        return;
    }
    painter.fillRect(rect, Qt::white);
    if (!imTyp(col, row)) {
        DiagCross(painter, rect, QColor(192, 192, 192), 8);
        return;
    }
    painter.setPen(Qt::black);
    text(0, QString::number(TempGRMAX[col - 1][row - 1]).rightJustified(3, u' '));
    if (col == Grid->col() && row == Grid->row()) {
        painter.setPen(focused ? Qt::red : Qt::black);
        painter.setBrush(Qt::NoBrush);
        // With a thin pen Qt draws a rectangle one pixel wider and higher than given; without the
        // -1 the frame would run into the grid lines.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void TFormGrMax::ButtonOkClick()
{
    // Only the current cell needs checking here, as the select callback checks a cell whenever it
    // is left.
    if (!PruefeGrenze())
        return;
    std::memcpy(GRMAX, TempGRMAX, sizeof GRMAX);
    closeByButton();
}

void TFormGrMax::ButtonAbbruchClick() { closeByButton(); }

void TFormGrMax::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    // Zeroes the whole working copy, including cells beyond the planned type. GRMAX keeps its
    // values until "Ok".
    std::memset(TempGRMAX, 0, sizeof TempGRMAX);
    Fehler(false);
    Zeige();
}

// Prints one page per copy with all 32 groups and 12 programs of GRMAX, whatever the planned type
// uses.
void TFormGrMax::Drucken(IPrinter& P)
{
    ICanvas& c = P.canvas();
    for (int K = 0; K < Kopieen; ++K) {
        int PRand = 0, PStartX = 0, PStartY = 0;
        // Has to come first, as the margins below are worked out from the PRand it returns.
        MaskeDrucken(P, Rechteck1, LoadStr(4802), PRand, PStartX, PStartY);
        const int PW = P.pageWidth();
        const int PH = P.pageHeight();
        const int LRand = int(PRand * 1.3);
        int RRand = int(PW - PRand * 1.3);
        const int Y = int(PH * 0.15);
        const int H = int(PH * 0.4 - Y);
        int B = RRand - LRand;
        const int B1S = int(1.8 * B / kGrMaxSpalten);
        const int BS = (B - B1S) / (kGrMaxSpalten - 1);
        const int HS = H / kGrMaxZeilen;
        // The width is added up again from the rounded columns, so the right border meets the last
        // one. With B = 3300, B1S is 180 and BS is 3120 / 32 = 97, which makes B 3284 and moves
        // the border 16 units left.
        B = B1S + (kGrMaxSpalten - 1) * BS;
        RRand = LRand + B;
        c.setPenWidth(1);
        CanvasFont font = c.font();
        font.size = 8;
        font.bold = false;
        c.setFont(font);
        for (int Z = 0; Z < kGrMaxZeilen; ++Z) {
            // Each edge is worked out from the full height instead of adding up HS, so rounding
            // does not build up and the last line falls exactly on Y + H.
            const int top = Y + H * Z / kGrMaxZeilen;
            const int bottom = Y + H * (Z + 1) / kGrMaxZeilen;
            for (int i = 0; i < kGrMaxSpalten; ++i) {
                const int x = i == 0 ? LRand : LRand + B1S + (i - 1) * BS;
                if (i == 0 && Z == 0) {
                    TextLinks(P, LoadStr(4804), x, top, B1S, HS);
                    StrichS(P, Y, Y + H, 1, RRand);
                } else if (i == 0) {
                    TextZentriert(P, QString::number(Z), x, top, B1S, HS);
                } else if (Z == 0) {
                    PGrpNum(P, i, x, top, BS, HS);
                } else {
                    LongRechts(P, GRMAX[i - 1][Z - 1], x, top, BS, HS);
                }
                StrichS(P, top, bottom, 1, x);
            }
            if (Z == 0)
                StrichW(P, LRand, RRand, 1, Y);
            StrichW(P, LRand, RRand, 1, bottom);
        }
        SeitenEnde(P, 1, 1, DirDaten);
        // Only between copies; a call after the last one would add an empty page.
        if (K < Kopieen - 1)
            P.newPage();
    }
}
