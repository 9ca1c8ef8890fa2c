/*
 * Lets the user pick programs, groups and a headline, then passes them to a registered print
 * target. The group choice lives in DehnWahl, which the grid merely paints: column n stands for
 * entry n-1, and columns above MaxGrp are crossed out and cannot be chosen. A double click or the
 * space bar flips an entry through Wechsel. FormShow reads the group count and clears the choices
 * before it starts the timer, which keeps the print button in step with the program boxes until
 * FormHide stops it.
 */
#include "FWahlMaxSignal.h"

#include "widgets/DrawGrid.h"
#include "FMessageBox.h"
#include "FormTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "model/GeneralData.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

TFormWahlMaxSignal* FormWahlMaxSignal = nullptr;

namespace {

// Borrowed and not deleted here; whoever registers a target must keep it alive or set null before
// it goes.
IIndMaxSignalPrint* g_print = nullptr;

constexpr int kGroups = 32;
constexpr int kPrograms = 12;
constexpr int kColWidth = 24;
constexpr int kRowHeight = 16;

} // namespace

IIndMaxSignalPrint* indMaxSignalPrint() { return g_print; }
void setIndMaxSignalPrint(IIndMaxSignalPrint* target) { g_print = target; }

TFormWahlMaxSignal::TFormWahlMaxSignal(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormWahlMaxSignal"));
    setWindowTitle(LoadStr(8600));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setClientSize(828, 252);

    GroupBox2 = new QGroupBox(QStringLiteral("Erstellen für Programm:"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    GroupBox2->setGeometry(8, 8, 812, 50);
    CheckBoxP = new QCheckBox(QStringLiteral("1"), GroupBox2);
    CheckBoxP->setObjectName(QStringLiteral("CheckBoxP"));
    CheckBoxP->setGeometry(12, 22, 50, 17);
    PCheckBoxP[0] = CheckBoxP;
    // The first box is the pattern for the others, set 60 pixels apart: box 2 stands at x = 72,
    // box 12 at 672.
    for (int i = 1; i < kPrograms; ++i) {
        auto* box = new QCheckBox(QString::number(i + 1), GroupBox2);
        box->setObjectName(QStringLiteral("CheckBoxP") + QString::number(i + 1));
        box->setFont(CheckBoxP->font());
        box->setLayoutDirection(CheckBoxP->layoutDirection());
        box->setGeometry(CheckBoxP->x() + 60 * i, CheckBoxP->y(), CheckBoxP->width(), CheckBoxP->height());
        PCheckBoxP[i] = box;
    }

    GroupBox1 = new QGroupBox(QStringLiteral("Druckdaten:"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(8, 64, 812, 136);
    Label1 = new QLabel(QStringLiteral("Seitenüberschrift:"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(12, 24);
    Label1->adjustSize();
    MemoUeberschrift = new QPlainTextEdit(GroupBox1);
    MemoUeberschrift->setObjectName(QStringLiteral("MemoUeberschrift"));
    MemoUeberschrift->setGeometry(std::max(110, Label1->x() + Label1->width() + 6), 20, 260, 21);
    MakeOneLineMemo(MemoUeberschrift, 32);
    Label2 = new QLabel(QStringLiteral("Berücksichtigte Dehnpunkte von Gruppe:"), GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(12, 56, 260, 14);

    Grid = new TDrawGrid(GroupBox1);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setColCount(kGroups + 1);
    Grid->setRowCount(2);
    Grid->setFixedCols(1);
    Grid->setFixedRows(1);
    Grid->setDefaultColWidth(kColWidth);
    Grid->setDefaultRowHeight(kRowHeight);
    const int frame = 2 * Grid->frameWidth();
    // Each cell takes one pixel more for its grid line: 33 columns of 25 give 825 pixels and 2
    // rows of 17 give 34, plus the frame on both sides. With the scroll bars off, a smaller size
    // would cut cells off.
    Grid->setGeometry(4, 76, (kGroups + 1) * (kColWidth + 1) + frame, 2 * (kRowHeight + 1) + frame);
    Grid->setDrawCell([this](QPainter& canvas, int col, int row, const QRect& rect, TDrawGrid::CellState) {
        GridDrawCell(canvas, col, row, rect);
    });
    Grid->setSelectCell([this](int col, int row) { return GridSelectCell(col, row); });
    // Mouse presses reach the viewport, not the grid itself, so the filter has to sit there.
    Grid->viewport()->installEventFilter(this);
    connect(Grid, &TDrawGrid::cellDoubleClicked, this, [this] { GridDblClick(); });
    connect(Grid, &TDrawGrid::currentCellChanged, this, [this] { showSelectedGroup(); });

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Bevel1->setGeometry(0, 208, 828, 44);
    ButtonClear = makeButton(QStringLiteral("Löschen"), QStringLiteral("ButtonClear"), QRect(584, 218, 75, 25));
    ButtonDrucken = makeButton(QStringLiteral("Drucken"), QStringLiteral("ButtonDrucken"), QRect(664, 218, 75, 25));
    ButtonOk = makeButton(QStringLiteral("Schließen"), QStringLiteral("ButtonOk"), QRect(744, 218, 75, 25));
    Bevel1->lower();

    // Polls the boxes instead of following their signals, so the print button can lag a change by
    // about 200 ms.
    TimerED = new QTimer(this);
    TimerED->setObjectName(QStringLiteral("TimerED"));
    TimerED->setInterval(200);
    connect(TimerED, &QTimer::timeout, this, &TFormWahlMaxSignal::ButtonDruckenEnable);

    connect(ButtonClear, &QPushButton::clicked, this, &TFormWahlMaxSignal::ButtonClearClick);
    connect(ButtonDrucken, &QPushButton::clicked, this, &TFormWahlMaxSignal::ButtonDruckenClick);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormWahlMaxSignal::ButtonOkClick);
    routeKeys();
}

void TFormWahlMaxSignal::FormShow()
{
    setWindowState(Qt::WindowNoState);
    JaBitmap = QPixmap(QStringLiteral(":/pictures/Ja.png"));
    // Held to the size of DehnWahl: a count of 40 becomes 32. Painting, selecting and flipping
    // rely on this bound to stay inside the array.
    MaxGrp = std::clamp(int(AD.phasenzahl), 0, kGroups);
    MaxRow = 1;
    // The fixed column is hidden; the grid loses its width once.
    if (Grid->colWidth(0) != 0) {
        Grid->setColWidth(0, 0);
        Grid->resize(Grid->width() - kColWidth, Grid->height());
    }
    Grid->setCurrentCell(1, 1);
    QFont canvas = Grid->canvasFont();
    canvas.setPointSize(8);
    Grid->setCanvasFont(canvas);
    ButtonClearClick();
    // Called directly because cell 1,1 may already have been the current one, in which case no
    // change signal need come.
    showSelectedGroup();
    TimerED->start();
    MemoUeberschrift->setFocus();
}

void TFormWahlMaxSignal::FormHide()
{
    TimerED->stop();
    Grid->setCurrentCell(1, 1);
    // GridDrawCell copes with the null pixmap, and FormShow loads the picture again.
    JaBitmap = QPixmap();
}

void TFormWahlMaxSignal::ButtonClearClick()
{
    MemoUeberschrift->clear();
    // Cleared means that all groups count but no program is chosen; a program whose ProgDa entry
    // is 0 cannot be ticked at all.
    std::fill(std::begin(DehnWahl), std::end(DehnWahl), true);
    for (int i = 0; i < kPrograms; ++i) {
        PCheckBoxP[i]->setChecked(false);
        PCheckBoxP[i]->setEnabled(AD.ProgDa[i] != 0);
    }
    Grid->viewport()->update();
}

void TFormWahlMaxSignal::ButtonDruckenEnable()
{
    const bool any = std::any_of(std::begin(PCheckBoxP), std::end(PCheckBoxP), [](QCheckBox* box) { return box->isChecked(); });
    ButtonDrucken->setEnabled(any);
}

void TFormWahlMaxSignal::ButtonDruckenClick()
{
    IIndMaxSignalPrint* target = indMaxSignalPrint();
    if (!target) {
        TMsgBox::ShowMessageBox(LoadStr(14950), LoadStr(1001), MbIconInformation);
        return;
    }
    // Groups and programs go over with zero-based numbers, and before the print call that uses
    // them. All 32 groups are sent: those above MaxGrp are still true from the last clearing,
    // since Wechsel cannot reach them.
    for (int g = 0; g < kGroups; ++g)
        target->SetDListIndMax(g, DehnWahl[g]);
    for (int p = 0; p < kPrograms; ++p)
        target->SetPListIndMax(p, PCheckBoxP[p]->isChecked());
    target->TextUeberschrift(MemoText(MemoUeberschrift));
    target->IndMaxSignalPrint();
}

void TFormWahlMaxSignal::ButtonOkClick() { closeWith(2); }

void TFormWahlMaxSignal::GridDrawCell(QPainter& canvas, int col, int row, const QRect& rect)
{
    if (col == 0)
        return;
    if (row == 0) {
        canvas.fillRect(rect, palette().color(QPalette::Button));
        canvas.setPen(palette().color(QPalette::ButtonText));
        canvas.drawText(rect.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, IntToAS(col));
        return;
    }
    canvas.fillRect(rect, Qt::white);
    if (col > MaxGrp || row > MaxRow) {
        DiagCross(canvas, rect, QColor(192, 192, 192), 8);
        return;
    }
    if (DehnWahl[col - 1] && !JaBitmap.isNull())
        canvas.drawPixmap(rect.topLeft() + QPoint(6, 4), JaBitmap);
    if (col == Grid->col() && row == Grid->row()) {
        canvas.setPen(Grid->hasFocus() ? Qt::red : Qt::black);
        canvas.setBrush(Qt::NoBrush);
        // One pixel less each way, since drawRect with a one-pixel pen paints one pixel past the
        // width and height it is given.
        canvas.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void TFormWahlMaxSignal::showSelectedGroup()
{
    const int col = Grid->col();
    // With no groups, or the current cell outside them, the title stays as it is.
    if (col < 1 || col > MaxGrp)
        return;
    QString caption = LoadStr(8600) + LoadStr(8601) + IntToAS(col);
    const QString name = GetGrpBez(col - 1);
    if (!name.isEmpty())
        caption += QStringLiteral(" (") + name + u')';
    setWindowTitle(caption);
}

bool TFormWahlMaxSignal::GridSelectCell(int col, int row) const { return col <= MaxGrp && row <= MaxRow; }

// Notes on the first press of a double click whether it hit a selectable cell. GridSelectCell
// refuses a crossed-out column, so the current cell stays on a real group; without this note a
// double click out there would flip that group instead.
void TFormWahlMaxSignal::GridMouseDown(const QPoint& pos)
{
    const QRect first = Grid->cellRect(1, 1);
    // At least column 1, so that a cell is named even with no groups; the test for MaxGrp >= 1
    // below still makes the answer false.
    const QRect last = Grid->cellRect(std::max(MaxGrp, 1), MaxRow);
    // The bottom-right corner lies just past the last cell's pixels, as the grids count it.
    KannWechsel = MaxGrp >= 1 && pos.x() >= first.left() && pos.y() >= first.top() &&
                  pos.x() <= last.left() + last.width() && pos.y() <= last.top() + last.height();
}

void TFormWahlMaxSignal::GridDblClick()
{
    if (KannWechsel)
        Wechsel();
}

void TFormWahlMaxSignal::Wechsel()
{
    const int col = Grid->col();
    if (col < 1 || col > MaxGrp)
        return;
    DehnWahl[col - 1] = !DehnWahl[col - 1];
    Grid->viewport()->update(Grid->cellRect(col, Grid->row()));
}

void TFormWahlMaxSignal::FormKeyDown(int& key, QWidget* target)
{
    // Only with the grid as target, so that a space typed in the headline flips nothing.
    if (target == Grid && key == Qt::Key_Space)
        Wechsel();
    HelpGrund(key);
}

bool TFormWahlMaxSignal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid->viewport() && event->type() == QEvent::MouseButtonPress)
        GridMouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
    // The frame around the current cell is red with the focus and black without, so gaining or
    // losing it needs a repaint.
    if (watched == Grid && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        Grid->viewport()->update();
    return TSmallDialog::eventFilter(watched, event);
}
