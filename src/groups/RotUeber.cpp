/*
 * Edits a table of flags, signal groups across and programs down, in a clickable grid. FormShow
 * copies RotUeber into TempRotUeber, and the grid's callbacks read and change that copy alone.
 * "OK" copies it back, while "Abbrechen" just closes, and the next showing overwrites what was
 * left in it. Drucken works on RotUeber, so changes not yet confirmed do not appear on paper.
 */
#include "groups/RotUeber.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FlagGrid.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/OutputRecords.h"
#include "printing/PrintTools.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"

#include <QFrame>
#include <QPushButton>

#include <algorithm>
#include <cstring>

TFormRotUeber* FormRotUeber = nullptr;

namespace {

constexpr int kRotBreite = 655;
constexpr int kRotHoehe = 170;

} // namespace

TFormRotUeber::TFormRotUeber() : TEditorForm(EditorOpeners::FRotUeber)
{
    setWindowTitle(QStringLiteral("Rotüberwachungen"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(kRotBreite, kRotHoehe);

    Grid = new TFlagGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // One header column and 24 groups; the 7 rows are a header and 6 programs. FormShow passes the
    // limits of the current controller to the grid.
    Grid->setColCount(25);
    Grid->setRowCount(7);
    Grid->setFixedCols(1);
    Grid->setFixedRows(1);
    Grid->setDefaultColWidth(50);
    Grid->setDefaultRowHeight(16);
    QFont font = Grid->canvasFont();
    font.setPointSize(8);
    Grid->setCanvasFont(font);
    Grid->setGeometry(0, 0, kRotBreite, kRotHoehe - 33);
    // The grid counts its header cells, the array does not: column 3, row 2 is TempRotUeber[2][1].
    // Column 0 or row 0 would reach outside the array, so the callback must be asked for flag
    // cells only.
    Grid->setFlag([this](int col, int row) { return TempRotUeber[col - 1][row - 1] != 0; });
    Grid->setToggle([this](int col, int row) {
        int32_t& v = TempRotUeber[col - 1][row - 1];
        // Any value other than 0 counts as set and becomes 0, so a toggle leaves only 0 or 1.
        v = v == 0 ? 1 : 0;
    });
    // Row 0 carries the group numbers and column 0 the programs as "P1", "P2" and so on; the
    // corner has a text of its own and has to be tested first, as it also matches row 0.
    Grid->setHeaderText([](int col, int row) -> TFlagGrid::Header {
        if (col == 0 && row == 0)
            return {LoadStr(6403)};
        if (row == 0)
            return {IntToAS(col)};
        return {QStringLiteral("P") + QString::number(row), QPoint(18, 1)};
    });
    Grid->setSelected([this](int col, int row) { zeigeAuswahl(col, row); });

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(0, kRotHoehe - 33, kRotBreite, 33);

    auto button = [this](const char* name, const QString& caption, int x) {
        return editorButton(this, name, caption, QRect(x, kRotHoehe - 29, 75, 25));
    };
    ButtonClear = button("ButtonClear", QStringLiteral("Löschen"), 420);
    ButtonAbbruch = button("ButtonAbbruch", QStringLiteral("Abbrechen"), 498);
    ButtonOk = button("ButtonOk", QStringLiteral("Ok"), 576);
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys({Grid});
    // The grid edits the working copy.
    eingaben().vergleichen([this] { return datenBytes(TempRotUeber); }, {Grid});
}

// Puts the program and group of the selected cell into the window title. It takes grid coordinates
// from 1, hence the - 1 for the lookups by index; a group without a name gets no empty brackets.
void TFormRotUeber::zeigeAuswahl(int col, int row)
{
    QString caption = StringTools::substResourceString(6400, QStringLiteral("{1}"), GetProgNrBez(row - 1, IntToAS))
                      + StringTools::substResourceString(6401, QStringLiteral("{1}"), IntToAS(col));
    const QString name = GetGrpBez(col - 1);
    if (!name.isEmpty())
        caption += QStringLiteral(" (") + name + u')';
    setWindowTitle(caption);
}

void TFormRotUeber::FormShow()
{
    OkAb = false;
    MaxGrp = GetGrpTypLimit(AGD);
    MaxProg = GetProgTypLimit();
    Grid->setLimits(MaxGrp, MaxProg);
    const TDisplayScaling scaling(this);
    scaling.ScaleGridColWidth(Grid, 1);
    // Copies by the size of the working copy, so both arrays must keep the same type and
    // dimensions. It has to come before the repaint, which reads the flags from the copy.
    std::memcpy(TempRotUeber, RotUeber, sizeof TempRotUeber);
    Grid->setFocus();
    Grid->viewport()->update();
    Grid->meldeAuswahl();
}

// Moves the selection back to the first flag cell, so the next showing does not start at the cell
// used last.
void TFormRotUeber::FormHide() { Grid->setCurrentCell(1, 1); }

void TFormRotUeber::Wechsel() { Grid->Wechsel(); }

void TFormRotUeber::ButtonOkClick()
{
    // The whole table goes back, including cells beyond the limits shown in the grid.
    std::memcpy(RotUeber, TempRotUeber, sizeof TempRotUeber);
    closeByButton();
}

void TFormRotUeber::ButtonAbbruchClick() { closeByButton(); }

// Clearing sets every flag to 1, not to 0, also for groups and programs outside the current
// limits. Only the working copy changes, so "Abbrechen" still undoes it.
void TFormRotUeber::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    for (auto& group : TempRotUeber)
        std::fill(std::begin(group), std::end(group), 1);
    Grid->viewport()->update();
}

void TFormRotUeber::Drucken(IPrinter& P)
{
    for (int K = 1; K <= Kopieen; ++K) {
        int PRand = 0;
        int PStartX = 0;
        int PStartY = 0;
        MaskeDrucken(P, Rechteck1, LoadStr(6402), PRand, PStartX, PStartY);
        const int W = P.pageWidth();
        const int Hp = P.pageHeight();
        // The first family monitors 12 groups in 4 programs, the others 24 in 6.
        const bool vtr = UstNum == 1;
        FlagTabelle t;
        // The smaller table is indented twice as far, by four margins instead of two on either
        // side.
        t.LRand = PRand * (vtr ? 4 : 2);
        t.RRand = W - PRand * (vtr ? 4 : 2);
        t.Y = frac(Hp, 0.15);
        // The height is the bottom edge less the top. 0.272 - 0.15 leaves 12.2 % of the page for 5
        // rows and 0.32 - 0.15 leaves 17 % for 7, so a row is about 2.4 % high in both cases.
        t.H = frac(Hp, vtr ? 0.272 : 0.32) - t.Y;
        // Both counts include the header: 12 groups + 1 and 4 programs + 1, or 24 + 1 and 6 + 1.
        t.SCount = vtr ? 13 : 25;
        t.ZCount = vtr ? 5 : 7;
        t.ecke = LoadStr(6404);
        t.eckeZentriert = true;
        t.zeilenPrefix = QStringLiteral("P");
        // The indices are used as they come, without the - 1 that the grid's callbacks need.
        DruckeFlagTabelle(P, t, [](int g, int p) { return RotUeber[g][p] != 0; });
        SeitenEnde(P, 1, 1, DirDaten);
        if (K < Kopieen)
            P.newPage();
    }
}
