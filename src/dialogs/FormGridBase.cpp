/*
 * Runs the window around one matrix of yes/no flags. Painting and toggling go through
 * m_pDataVector, which is null until the subclass's LoadData points it at the working matrix when
 * the window is shown. "Ok" hands that matrix to SaveData before closing, while "Abbrechen" closes
 * without storing. Grid cells count from 1 because of the headers and the matrix from 0, so a cell
 * maps to the entry one lower in both directions. Printing loads the stored data into a matrix of
 * its own.
 */
#include "dialogs/FormGridBase.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/FlagGrid.h"
#include "model/BoolVectorVectorData.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "printing/PrintTools.h"
#include "common/InputChecks.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"

#include <QFrame>
#include <QPushButton>

TFormGridBase::TFormGridBase(const QString& entryKey, const QString& designCaption) : TEditorForm(entryKey)
{
    setWindowTitle(designCaption);
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(655, 258);

    Grid = new TFlagGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setColCount(kSpalten);
    Grid->setRowCount(kZeilen);
    Grid->setFixedCols(1);
    Grid->setFixedRows(1);
    Grid->setDefaultColWidth(50);
    Grid->setDefaultRowHeight(16);
    // The lower 33 pixels belong to the button strip: the grid ends at 225, Bevel1 starts there
    // and the buttons sit 4 pixels further down at 229.
    Grid->setGeometry(0, 0, 655, 258 - 33);
    Grid->setFlag([this](int col, int row) { return flag(col, row); });
    // Wechsel calls this for cells of the block only, so col and row are at least 1 and the
    // subtraction cannot go below 0.
    Grid->setToggle([this](int col, int row) {
        if (m_pDataVector)
            (*m_pDataVector)[col - 1][row - 1] = !(*m_pDataVector)[col - 1][row - 1];
    });
    Grid->setHeaderText([this](int col, int row) -> TFlagGrid::Header {
        if (col == 0 && row == 0)
            return {EckText()};
        if (row == 0)
            return {IntToAS(col)};
        // With UstNum 2, row 3 reads "P3"; with other values the row headers stay blank.
        if (UstNum == 2)
            return {QStringLiteral("P") + QString::number(row), QPoint(18, 1)};
        return {};
    });
    Grid->setSelected([this](int col, int row) { zeigeAuswahl(col, row); });

    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(0, 258 - 33, 655, 33);

    auto button = [this](const char* name, const QString& caption, int x) {
        return editorButton(this, name, caption, QRect(x, 229, 75, 25));
    };
    ButtonClear = button("ButtonClear", QStringLiteral("Löschen"), 420);
    ButtonAbbruch = button("ButtonAbbruch", QStringLiteral("Abbrechen"), 498);
    ButtonOk = button("ButtonOk", QStringLiteral("Ok"), 576);
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys();
    // The grid edits the matrix: the close asks only when a flag differs from its opening.
    eingaben().vergleichen(
        [this] {
            // The state is 32 * 12 = 384 characters, group by group, so two states are equal
            // exactly when all these flags are.
            QByteArray flags;
            // Every flag "Löschen" clears, beyond the groups shown as well.
            for (int g = 0; g < 32; ++g)
                for (int p = 0; p < 12; ++p)
                    flags.append(gesetzt(g, p) ? '1' : '0');
            return flags;
        },
        {Grid});
}

TFormGridBase::~TFormGridBase() = default;

// A missing matrix and entries beyond its size read as not set, so this works before LoadData has
// run. g and p must not be negative.
bool TFormGridBase::gesetzt(int g, int p) const
{
    // Read without growing the matrix, which painting it does.
    if (!m_pDataVector || g >= int(m_pDataVector->size()))
        return false;
    const BoolVector& row = m_pDataVector->at(size_t(g));
    return p < int(row.size()) && row[size_t(p)];
}

QString TFormGridBase::EckText() const { return LoadStr(UstNum == 2 ? 4702 : 4701); }
QString TFormGridBase::GruppeText() const { return LoadStr(4700); }
QString TFormGridBase::DruckEckText() const { return LoadStr(4703); }

bool TFormGridBase::flag(int col, int row) const
{
    return m_pDataVector && (*m_pDataVector)[col - 1][row - 1];
}

// The group number shown counts from 1, the lookups from 0: column 5 shows group 5 but asks
// GetGrpBez for 4. A group without a name gets no brackets.
void TFormGridBase::zeigeAuswahl(int col, int row)
{
    QString caption = GetCaption(true) + GetProgNrBez(row - 1, IntToAS) + GruppeText() + IntToAS(col);
    const QString name = GetGrpBez(col - 1);
    if (!name.isEmpty())
        caption += QStringLiteral(" (") + name + u')';
    setWindowTitle(caption);
}

// The limits come first because painting, selecting and reporting test against them, and LoadData
// precedes the repaint that reads the flags. The selection is reported by hand at the end, since
// showing the window need not change the current cell and the caption would stay as it was.
void TFormGridBase::FormShow()
{
    MaxGrp = GetGrpTypLimit(AGD);
    MaxRow = UstNum == 1 ? 1 : GetProgTypLimit();
    Grid->setLimits(MaxGrp, MaxRow);
    const TDisplayScaling scaling(this);
    scaling.ScaleGridColWidth(Grid, 1);
    scaling.ScaleGridRowHeight(Grid);
    LoadData();
    Grid->setFocus();
    Grid->viewport()->update();
    Grid->meldeAuswahl();
}

void TFormGridBase::FormHide() { Grid->setCurrentCell(1, 1); }

// Clears the working matrix only after a "Ja"; the stored data stays as it is until "Ok".
void TFormGridBase::ButtonClearClick()
{
    if (EinErr() || FrageClear() != MsgBoxAnswer::Ja)
        return;
    ClearData();
    Grid->viewport()->update();
}

void TFormGridBase::ButtonAbbruchClick()
{
    if (EinErr())
        return;
    closeByButton();
}

void TFormGridBase::ButtonOkClick()
{
    if (EinErr())
        return;
    SaveData();
    closeByButton();
}

void TFormGridBase::Drucken(IPrinter& P)
{
    const QString headline = GetCaption(false);
    BoolVectorVector stored;
    LadeGespeichert(stored);
    // Each copy is a complete page 1 of 1. The page break stands between copies only, so with
    // Kopieen 2 newPage runs once, after K = 0, and no blank page follows the last.
    for (int K = 0; K < Kopieen; ++K) {
        int PRand = 0;
        int PStartX = 0;
        int PStartY = 0;
        MaskeDrucken(P, Rechteck1, headline, PRand, PStartX, PStartY);
        DruckeJaNeinTabelle(P, PRand, DruckEckText(), [&stored](int g, int p) { return bool(stored[g][p]); });
        SeitenEnde(P, 1, 1, DirDaten);
        if (K < Kopieen - 1)
            P.newPage();
    }
}
