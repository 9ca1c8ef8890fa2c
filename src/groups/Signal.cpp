/*
 * Edits the number of signal heads per group in a one-row grid, on the working copy TempKOEPFE.
 * FormShow fills the copy from VTR_KOEPFE and the Ok button writes it back once ZeigeFehler finds
 * no error, so a cancelled edit leaves the stored values alone. Digit keys, the up-down control
 * and pasting all go through setzeAnzahl, which acts on the selected column. Drucken reads the
 * stored values and not the open edit.
 */
#include "groups/Signal.h"

#include "checks/DataSetChecks.h"
#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FlagGrid.h"
#include "dialogs/SmallDialog.h"
#include "model/GeneralData.h"
#include "printing/PrintTools.h"
#include "common/InputChecks.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/UpDown.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstring>

TFormSignal* FormSignal = nullptr;

namespace {

constexpr int kSignalColWidth = 50;
constexpr int kSignalRowHeight = 16;

} // namespace

TFormSignal::TFormSignal() : TEditorForm(EditorOpeners::FSignal, Announce::Open)
{
    setWindowTitle(QStringLiteral("Anzahl Signalgeber pro Gruppe"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);

    Grid = new TFlagGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setColCount(kGruppen + 1);
    Grid->setRowCount(2);
    Grid->setFixedCols(1);
    Grid->setFixedRows(1);
    Grid->setDefaultColWidth(kSignalColWidth);
    Grid->setDefaultRowHeight(kSignalRowHeight);
    const int frame = 2 * Grid->frameWidth();
    // Each column and row takes one pixel more than its default size: 13 columns of 51 give 663
    // and 2 rows of 17 give 34, plus the frame on both sides. Since the scroll bars are off, a
    // smaller size would cut off cells.
    Grid->setGeometry(8, 8, (kGruppen + 1) * (kSignalColWidth + 1) + frame, 2 * (kSignalRowHeight + 1) + frame);
    Grid->setHeaderText([](int col, int row) -> TFlagGrid::Header {
        if (col == 0 && row == 0)
            return {LoadStr(6806)};
        if (row == 0)
            return {IntToAS(col), QPoint(7, 1)};
        return {};
    });
    // Column 0 is the header, so group g stands in column g and at index g - 1 of the array.
    Grid->setCellText([this](int col, int) { return IntToAS(TempKOEPFE[col - 1]); }, QPoint(8, 1));
    Grid->setSelected([this](int col, int) { zeigeAuswahl(col); });

    const int below = Grid->geometry().bottom() + 10;
    MemoWert = new QPlainTextEdit(this);
    MemoWert->setObjectName(QStringLiteral("MemoWert"));
    MakeOneLineMemo(MemoWert, 1, true);
    MemoWert->setReadOnly(true);
    MemoWert->setGeometry(8, below, 24, 21);
    UpDownWert = new TUpDown(this);
    UpDownWert->setObjectName(QStringLiteral("UpDownWert"));
    UpDownWert->setGeometry(33, below, 16, 21);
    UpDownWert->setAssociate(MemoWert);
    UpDownWert->setMin(0);
    UpDownWert->setMax(9);
    UpDownWert->setPosition(1);
    UpDownWert->setWrap(true);
    connect(UpDownWert, &TUpDown::clicked, this, [this] { setzeAnzahl(UpDownWert->position()); });

    auto button = [this, below](const char* name, const QString& caption, int index) {
        // The buttons sit 78 apart and end flush with the grid: index 2 starts at right - 74 and
        // is 75 wide, so its last pixel lies on the grid's right edge.
        return editorButton(this, name, caption, QRect(Grid->geometry().right() - 3 * 78 + 4 + index * 78, below, 75, 25));
    };
    ButtonClear = button("ButtonClear", QStringLiteral("Löschen"), 0);
    ButtonAbbruch = button("ButtonAbbruch", QStringLiteral("Abbrechen"), 1);
    ButtonOk = button("ButtonOk", QStringLiteral("Ok"), 2);
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    setClientSize(Grid->geometry().right() + 9, below + 25 + 8);
    routeKeys();
    // The grid and the up-down control edit the working copy.
    eingaben().vergleichen([this] { return datenBytes(TempKOEPFE); }, {Grid, UpDownWert});
}

// A data set with 16 groups gives 12 here, and a negative count gives 0, so the result can be used
// as a loop bound and as a column number.
int TFormSignal::aktiveGruppen() { return std::clamp(int(AD.phasenzahl), 0, kGruppen); }

// The leading :: selects the free function; without it the method would call itself without end.
bool TFormSignal::TestAktiveSignalgeber() { return ::TestAktiveSignalgeber(); }

int TFormSignal::GetAktiveSignalgeber() const
{
    int sum = 0;
    for (int g = 0; g < aktiveGruppen(); ++g)
        sum += TempKOEPFE[g];
    return sum;
}

// The checks don't exclude each other, so one call can show several messages. The limits for the
// controller types use the sum over all twelve groups, the minimum of two heads the sum over the
// active ones.
bool TFormSignal::ZeigeFehler()
{
    int S = 0;
    for (int g = 0; g < kGruppen; ++g)
        S += TempKOEPFE[g];
    EinErr = false;
    auto fehler = [this](int text) {
        TMsgBox::ShowMessageBox(text, 6801, MbOk | MbIconError);
        EinErr = true;
    };
    if (AGD.ATyp == 1 && S > 8)
        fehler(6800);
    if ((AGD.ATyp == 2 || AGD.ATyp == 6) && S > 24)
        fehler(6802);
    if (GetAktiveSignalgeber() < 2)
        fehler(6803);
    // A warning that leaves EinErr unset: with type 1, a sum of 6 warns and Ok still saves, while
    // a sum of 9 is an error and keeps the dialog open.
    if (AGD.ATyp == 1 && S >= 5 && S <= 8)
        TMsgBox::ShowMessageBox(AGD.VTRVersion < 2 ? 6804 : 6812, 6801, MbOk | MbIconWarning);
    return EinErr;
}

void TFormSignal::FormShow()
{
    const TDisplayScaling scaling(this);
    scaling.ScaleGridColWidth(Grid, 1);
    QFont font = Grid->canvasFont();
    font.setPointSize(8);
    Grid->setCanvasFont(font);
    std::memcpy(TempKOEPFE, VTR_KOEPFE, sizeof TempKOEPFE);
    const int aktiv = aktiveGruppen();
    // Groups that don't take part are cleared in the copy, so old counts there can't enter the
    // sums in ZeigeFehler. With 5 active groups the clearing starts at index 5, and Ok then stores
    // these zeros.
    for (int g = aktiv; g < 24; ++g)
        TempKOEPFE[g] = 0;
    Grid->setLimits(aktiv, 1);
    // The group count may have shrunk since the last time, so the selection moves back to the last
    // active column. With no active group it stays put, as column 0 is the header.
    if (Grid->col() > aktiv && aktiv >= 1)
        Grid->setCurrentCell(aktiv, 1);
    Grid->setFocus();
    // A count copied during an earlier showing can't be pasted into this one.
    WasDrin = false;
    EinErr = false;
    Grid->viewport()->update();
    Grid->meldeAuswahl();
}

void TFormSignal::FormHide() { Grid->setCurrentCell(1, 1); }

void TFormSignal::zeigeAuswahl(int col)
{
    QString caption = LoadStr(6805) + IntToAS(col);
    const QString name = GetGrpBez(col - 1);
    if (!name.isEmpty())
        caption += QStringLiteral(" (") + name + u')';
    setWindowTitle(caption);
    SetMemoText(MemoWert, QString::number(TempKOEPFE[col - 1]));
    UpDownWert->setPosition(TempKOEPFE[col - 1]);
}

// The value itself isn't checked here: the up-down control is limited to 0 to 9, a key gives one
// digit, and a pasted value comes from the same array. The block test must come before the index
// col - 1 is used.
void TFormSignal::setzeAnzahl(int value)
{
    const int col = Grid->col();
    if (!Grid->inBlock(col, 1))
        return;
    TempKOEPFE[col - 1] = value;
    EinErr = false;
    Grid->viewport()->update(Grid->cellRect(col, 1));
    Grid->meldeAuswahl();
}

// Ctrl+Insert and Shift+Insert copy and paste through Temp, not through the system clipboard. Both
// keys count as handled even if there is nothing to copy or paste.
bool TFormSignal::GridKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Insert && (event->modifiers() & Qt::ControlModifier)) {
        if (Grid->inBlock(Grid->col(), 1)) {
            Temp = TempKOEPFE[Grid->col() - 1];
            WasDrin = true;
        }
        return true;
    }
    if (event->key() == Qt::Key_Insert && (event->modifiers() & Qt::ShiftModifier)) {
        if (WasDrin)
            setzeAnzahl(Temp);
        return true;
    }
    const QString text = event->text();
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
        // A character's distance from '0' is its value: '7' is 55 and '0' is 48, which gives 7.
        setzeAnzahl(text[0].unicode() - u'0');
        return true;
    }
    return false;
}

// The base class sees each event first. A key that GridKeyDown doesn't handle returns false and so
// goes on to the grid.
bool TFormSignal::eventFilter(QObject* watched, QEvent* event)
{
    if (TEditorForm::eventFilter(watched, event))
        return true;
    if (watched == Grid && event->type() == QEvent::KeyPress)
        return GridKeyDown(static_cast<QKeyEvent*>(event));
    return false;
}

void TFormSignal::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    // Clears the working copy alone; the stored counts stay until Ok, and Ok refuses this state
    // until at least two heads are entered again.
    std::memset(TempKOEPFE, 0, sizeof TempKOEPFE);
    EinErr = false;
    Grid->viewport()->update();
    Grid->meldeAuswahl();
}

void TFormSignal::ButtonOkClick()
{
    if (ZeigeFehler()) {
        Grid->setFocus();
        return;
    }
    std::memcpy(VTR_KOEPFE, TempKOEPFE, sizeof VTR_KOEPFE);
    closeByButton();
}

void TFormSignal::ButtonAbbruchClick() { closeByButton(); }

void TFormSignal::Drucken(IPrinter& P)
{
    for (int K = 1; K <= Kopieen; ++K) {
        int PRand = 0;
        int PStartX = 0;
        int PStartY = 0;
        MaskeDrucken(P, Rechteck1, LoadStr(6807), PRand, PStartX, PStartY);
        const int B = P.pageWidth();
        const int H = P.pageHeight();
        const int Z = frac(H, 0.02);
        // The start values from MaskeDrucken are replaced by shares of the page size, so the table
        // keeps its proportions at any printer resolution.
        PRand = frac(B, 0.088);
        PStartY = frac(H, 0.12);
        CanvasFont font = P.canvas().font();
        font.bold = true;
        P.canvas().setFont(font);
        P.canvas().textOut(PRand, PStartY, LoadStr(6808));
        font.bold = false;
        P.canvas().setFont(font);
        PStartY += 3 * Z;
        P.canvas().textOut(PRand, PStartY, LoadStr(6809));
        P.canvas().textOut(PRand + frac(B, 0.048), PStartY, LoadStr(6810));
        P.canvas().textOut(PRand + frac(B, 0.115), PStartY, LoadStr(6811));
        PStartY += int(1.5 * Z);
        // Every row the record can hold for the family, whatever the active group count.
        for (int g = 1; g <= kGruppen; ++g) {
            P.canvas().textOut(PRand + frac(B, 0.01), PStartY, IntToS2(g));
            P.canvas().textOut(PRand + frac(B, 0.048), PStartY, GetGrpBez(g - 1));
            P.canvas().textOut(PRand + frac(B, 0.135), PStartY, QString::number(VTR_KOEPFE[g - 1]));
            PStartY += Z;
        }
        SeitenEnde(P, 1, 1, DirDaten);
        // A new page is started between copies and not after the last: 3 copies call newPage
        // twice.
        if (K < Kopieen)
            P.newPage();
    }
}
