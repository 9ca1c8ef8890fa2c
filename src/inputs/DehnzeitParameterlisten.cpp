/*
 * Edits and prints a table of times, one per signal group and parameter list, for the time number
 * given to the constructor. FormShow loads the stored matrix into the working copy data and pads
 * it; digits, the clipboard keys and the arrows then change single cells through setzeZelle. The
 * grid counts groups and lists from 1, while data counts them from 0. A typed value above kMaxWert
 * is kept and shown, but bereichPruefen holds the selection on it and the visible error label
 * blocks closing. The static methods work without an open dialog and then read the stored matrix.
 */
#include "inputs/DehnzeitParameterlisten.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/FlagGrid.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/SmallDialog.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "printing/PrintTools.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/UpDown.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Reading a time leaves a short stored matrix as it is.
int dehnzeitWert(const IntIntVector& matrix, int g, int l)
{
    // The group is tested first, because the second test already reads that row.
    if (g >= int(matrix.size()) || l >= int(matrix.at(size_t(g)).size()))
        return 0;
    return matrix.at(size_t(g)).at(size_t(l));
}

} // namespace

TFormDehnzeitParameterlisten::TFormDehnzeitParameterlisten(int dehnzeitNr)
    : TEditorForm(dehnzeitNr == 1 ? EditorOpeners::FParameterlistenDehnzeit1 : EditorOpeners::FParameterlistenDehnzeit2,
                  Announce::Open)
    , m_DehnzeitNr(dehnzeitNr)
{
    setWindowTitle(QStringLiteral("FormDehnzeitParameterlisten"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(632, 470);

    Grid = new TFlagGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setColCount(kGruppen + 1);
    Grid->setRowCount(kListen + 1);
    Grid->setFixedCols(1);
    Grid->setFixedRows(1);
    Grid->setDefaultColWidth(50);
    Grid->setDefaultRowHeight(16);
    Grid->setGeometry(0, 0, 632, 470 - 41);
    Grid->setLimits(kGruppen, kListen);
    Grid->setHeaderText([](int col, int row) -> TFlagGrid::Header {
        if (col == 0 && row == 0)
            return {LoadStr(9500), QPoint(1, 1)};
        if (row == 0)
            return {IntToAS(col), QPoint(2, 1)};
        return {QString::number(row), QPoint(18, 1)};
    });
    // The headings take up column 0 and row 0, so the cell in column 3, row 5 shows data[2][4].
    Grid->setCellText([this](int col, int row) { return IntToAS2(data[col - 1][row - 1]); }, QPoint(0, 1));
    Grid->setSelected([this](int col, int row) { zeigeAuswahl(col, row); });
    // The target cell is ignored: what decides is whether the cell being left holds a permitted
    // value.
    Grid->setSelectable([this](int, int) { return bereichPruefen(); });
    // A click on the chosen cell starts a new value, also over one too large to leave.
    connect(Grid, &TDrawGrid::currentCellEntered, this, [this](int col, int row) { NeuSelect = Grid->inBlock(col, row); });

    const int strip = 470 - 41;
    LabelFehler = new QLabel(QStringLiteral("Eingabe maximal 240 !"), this);
    LabelFehler->setObjectName(QStringLiteral("LabelFehler"));
    LabelFehler->setTextFormat(Qt::PlainText);
    LabelFehler->setStyleSheet(QStringLiteral("color: red;"));
    LabelFehler->setGeometry(8, strip + 12, 160, 17);
    LabelFehler->hide();
    MemoWert = new QPlainTextEdit(this);
    MemoWert->setObjectName(QStringLiteral("MemoWert"));
    MakeOneLineMemo(MemoWert, 3, true);
    MemoWert->setReadOnly(true);
    QFont font = MemoWert->font();
    font.setPointSize(12);
    MemoWert->setFont(font);
    MemoWert->setGeometry(200, strip + 8, 40, 25);
    UpDownWert = new TUpDown(this);
    UpDownWert->setObjectName(QStringLiteral("UpDownWert"));
    UpDownWert->setGeometry(241, strip + 8, 16, 25);
    UpDownWert->setAssociate(MemoWert);
    UpDownWert->setMin(0);
    UpDownWert->setMax(kMaxWert);
    UpDownWert->setWrap(true);
    UpDownWert->setPosition(1);
    // The control's range ends at kMaxWert, so its value clears the error display. Setting
    // NeuSelect makes the next typed digit replace this value and not extend it.
    connect(UpDownWert, &TUpDown::clicked, this, [this] {
        setzeZelle(UpDownWert->position());
        NeuSelect = true;
        fehlerAnzeigen(false);
    });
    // Entering the memo counts as leaving the cell, so a value that is too large sends the focus
    // back to the grid.
    onEnter(MemoWert, [this] {
        if (!bereichPruefen())
            Grid->setFocus();
    });

    ButtonLoeschen = editorButton(this, "ButtonLoeschen", QStringLiteral("Löschen"), QRect(632 - 3 * 80, strip + 8, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(632 - 2 * 80, strip + 8, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("OK"), QRect(632 - 80, strip + 8, 75, 25));
    connect(ButtonLoeschen, &QPushButton::clicked, this, [this] { ButtonLoeschenClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys();
    // The grid and the up-down control edit the working copy.
    eingaben().vergleichen([this] { return datenBytes(data); }, {Grid, UpDownWert});
}

IntIntVector TFormDehnzeitParameterlisten::gespeichert(int DehnzeitNr)
{
    // Stays empty without a database. The callers have to cope with that: FormShow pads the
    // matrix, Drucken reads it through dehnzeitWert.
    IntIntVector matrix;
    if (Database* db = hostDatabase())
        db->LoadData(DehnzeitNr, &matrix);
    return matrix;
}

QStringList TFormDehnzeitParameterlisten::listenNamen()
{
    SaveStringVector namen;
    if (Database* db = hostDatabase())
        db->LoadData(&namen);
    return QStringList(namen.begin(), namen.end());
}

bool TFormDehnzeitParameterlisten::DatenVorhanden(TFormDehnzeitParameterlisten* pDlg, int DehnzeitNr)
{
    // An open dialog counts with its unsaved entries. The pointer may be null, and an empty matrix
    // simply runs through no loop and gives false.
    const IntIntVector matrix = pDlg && pDlg->isVisible() ? pDlg->data : gespeichert(DehnzeitNr);
    for (const IntVector& zeile : matrix)
        for (int wert : zeile)
            if (wert != 0)
                return true;
    return false;
}

void TFormDehnzeitParameterlisten::FormShow()
{
    data = gespeichert(m_DehnzeitNr);
    m_namen = listenNamen();
    if (IMainWindowServices* services = mainWindowServices())
        services->SetECStatus();
    // Missing groups get a row of zeros, and short rows are filled up with zeros: the store
    // keeps every row only as long as the first, so a time typed beyond it would be lost.
    while (int(data.size()) < kGruppen)
        data.emplace_back(kListen, 0);
    // Rows are only lengthened, never cut. After this step the cells of the grid can be read and
    // written in data without a range check, as the methods below do.
    for (IntVector& zeile : data) {
        if (int(zeile.size()) < kListen)
            zeile.resize(kListen, 0);
    }
    const TDisplayScaling scaling(this);
    scaling.ScaleGridColWidth(Grid, 1);
    scaling.ScaleGridRowHeight(Grid);
    // The first digit typed after opening replaces the value of the selected cell.
    NeuSelect = true;
    ZuGross = false;
    LabelFehler->hide();
    ButtonOk->setEnabled(true);
    Grid->setFocus();
    Grid->viewport()->update();
    // Comes after loading and padding, because zeigeAuswahl, the grid's callback for the
    // selection, reads both data and m_namen.
    Grid->meldeAuswahl();
}

void TFormDehnzeitParameterlisten::FormHide()
{
    if (IMainWindowServices* services = mainWindowServices())
        services->SetECStatus();
}

void TFormDehnzeitParameterlisten::zeigeAuswahl(int col, int row)
{
    QString caption = StringTools::substResourceString(9501, QStringLiteral("{NR}"), QString::number(m_DehnzeitNr),
                                                       QStringLiteral("{GRUPPE}"), QString::number(col));
    const QString gruppe = GetGrpBez(col - 1);
    if (!gruppe.isEmpty())
        caption += QStringLiteral(" (") + gruppe + u')';
    // The list of names can be shorter than the list of rows, or empty without a database.
    if (row - 1 < m_namen.size() && !m_namen[row - 1].isEmpty())
        caption += QStringLiteral(", ") + m_namen[row - 1];
    setWindowTitle(caption);
    SetMemoText(MemoWert, QString::number(data[col - 1][row - 1]));
    // bereichPruefen needs the cell that was shown last, since it is asked when the selection is
    // about to move on.
    ColMerk = col;
    RowMerk = row;
}

void TFormDehnzeitParameterlisten::fehlerAnzeigen(bool zuGross)
{
    // The label is more than a display: FormCloseQuery reads its visibility to decide whether the
    // form may close.
    LabelFehler->setVisible(zuGross);
    ButtonOk->setEnabled(!zuGross);
}

bool TFormDehnzeitParameterlisten::bereichPruefen()
{
    // Looks at the remembered cell and not at the grid's current one, so the value tested is the
    // one last shown.
    const bool zuGross = data[ColMerk - 1][RowMerk - 1] > kMaxWert;
    fehlerAnzeigen(zuGross);
    if (zuGross)
        return false;
    // The cell is finished, so the next digit begins a new value wherever the selection goes.
    NeuSelect = true;
    return true;
}

void TFormDehnzeitParameterlisten::setzeZelle(int value)
{
    // The common way into the working copy for digits, paste, delete and the arrows. A position
    // outside the block of values is ignored, and the limit is not tested here.
    const int col = Grid->col();
    const int row = Grid->row();
    if (!Grid->inBlock(col, row))
        return;
    InputCol = col;
    InputRow = row;
    data[col - 1][row - 1] = value;
    Grid->viewport()->update(Grid->cellRect(col, row));
    // Reports the selection again although it has not moved, so that the memo follows the new
    // value.
    Grid->meldeAuswahl();
}

void TFormDehnzeitParameterlisten::GridKeyPress(int ziffer)
{
    const int col = Grid->col();
    const int row = Grid->row();
    if (!Grid->inBlock(col, row))
        return;
    int v = data[col - 1][row - 1];
    // The first digit replaces the old value, later ones are appended and only the last three
    // digits are kept. Typing 2, 4, 5 gives 2, 24 and 245; a further 1 gives 2451 % 1000 = 451. A
    // value that is too large can therefore be typed over without deleting it first.
    if (NeuSelect) {
        v = ziffer;
        NeuSelect = false;
    } else {
        v = (10 * v + ziffer) % 1000;
    }
    // The value is stored even when it exceeds the limit, so the cell shows what was typed while
    // the label reports the error.
    setzeZelle(v);
    ZuGross = v > kMaxWert;
    fehlerAnzeigen(ZuGross);
}

// The result goes back through eventFilter: true means the key is used up, false lets the grid
// handle it.
bool TFormDehnzeitParameterlisten::GridKeyDown(QKeyEvent* event)
{
    const int col = Grid->col();
    const int row = Grid->row();
    if (event->key() == Qt::Key_Insert && (event->modifiers() & Qt::ControlModifier)) {
        if (Grid->inBlock(col, row)) {
            Temp = data[col - 1][row - 1];
            // Remembers that something was copied, since Temp alone cannot tell a copied 0 from no
            // copy at all.
            WasDrin = true;
        }
        return true;
    }
    if (event->key() == Qt::Key_Insert && (event->modifiers() & Qt::ShiftModifier)) {
        if (WasDrin)
            setzeZelle(Temp);
        return true;
    }
    if (event->key() == Qt::Key_Delete) {
        setzeZelle(0);
        return true;
    }
    const QString text = event->text();
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
        GridKeyPress(text[0].unicode() - u'0');
        return true;
    }
    // Other characters are ignored; keys without text (arrows, F1) go on.
    return !text.isEmpty() && text[0].isPrint();
}

bool TFormDehnzeitParameterlisten::eventFilter(QObject* watched, QEvent* event)
{
    // The base class sees the event first; a key it consumes does not reach the cell editing.
    if (TEditorForm::eventFilter(watched, event))
        return true;
    if (watched == Grid && event->type() == QEvent::KeyPress)
        return GridKeyDown(static_cast<QKeyEvent*>(event));
    return false;
}

void TFormDehnzeitParameterlisten::ButtonOkClick()
{
    // Writes the whole working copy, including the zeros FormShow added.
    if (Database* db = hostDatabase())
        db->SaveData(m_DehnzeitNr, &data);
    closeByButton();
}

// Saves nothing itself; the next FormShow replaces the working copy with the stored matrix.
void TFormDehnzeitParameterlisten::ButtonAbbruchClick() { closeByButton(); }

void TFormDehnzeitParameterlisten::ButtonLoeschenClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    // Clears the working copy only; the stored matrix changes when the form saves.
    for (int g = 0; g < kGruppen; ++g)
        for (int l = 0; l < kListen; ++l)
            data[g][l] = 0;
    Grid->viewport()->update();
    // With zeros everywhere no cell can be above the limit, so OK becomes available again.
    fehlerAnzeigen(false);
    Grid->meldeAuswahl();
}

void TFormDehnzeitParameterlisten::FormCloseQuery(bool& CanClose)
{
    // Comes before the base class, so a value that is too large refuses the close before anything
    // else is decided. OkAb is reset so that it does not stay set after the refusal.
    if (LabelFehler->isVisible()) {
        CanClose = false;
        OkAb = false;
        return;
    }
    TEditorForm::FormCloseQuery(CanClose);
}

void TFormDehnzeitParameterlisten::Drucken(TFormDehnzeitParameterlisten* pDlg, int nr, IPrinter& P, int Kopieen)
{
    const QString headline = StringTools::substResourceString(9502, QStringLiteral("{1}"), QString::number(nr));
    // Prints what an open dialog shows, unsaved entries included, and otherwise the stored matrix.
    // The list names come from the store in both cases.
    const IntIntVector werte = pDlg && pDlg->isVisible() ? pDlg->data : gespeichert(nr);
    const QStringList namen = listenNamen();
    for (int K = 0; K < Kopieen; ++K) {
        int PRand = 0;
        int PStartX = 0;
        int PStartY = 0;
        MaskeDrucken(P, QRect(), headline, PRand, PStartX, PStartY);
        const int L = int(1.3 * PRand);
        int R = int(P.pageWidth() - 1.3 * PRand);
        const int Y = frac(P.pageHeight(), 0.1);
        const int H = frac(P.pageHeight(), 0.625) - Y;
        int B = R - L;
        // Of 26 parts of the width the names take 3.6 and the list numbers 1.5; the groups share
        // the rest equally.
        const int w0 = int(B * 3.6 / 26);
        const int w1 = int(B * 1.5 / 26);
        const int BS = (B - w0 - w1) / kGruppen;
        const int HS = H / 25;
        // BS is rounded down, so the columns can end short of the planned width. Width and right
        // edge are worked out again to make the outer line meet the last column.
        B = w0 + w1 + kGruppen * BS;
        R = L + B;
        P.canvas().setPenWidth(1);
        CanvasFont font = P.canvas().font();
        font.size = 8;
        font.bold = false;
        P.canvas().setFont(font);
        for (int j = 0; j <= kListen; ++j) {
            // Each row is computed from the full height and not as a multiple of HS, so the
            // rounding does not add up. With H = 610, HS is 24, and row 24 starts at 585 below the
            // top, not at 576.
            const int y = Y + H * j / 25;
            const int unten = Y + H * (j + 1) / 25;
            for (int k = 0; k <= kGruppen + 1; ++k) {
                // Column 0 holds the names, column 1 the list numbers, and the groups start at 2.
                // For k = 4 the offset is w0 + w1 + 2 * BS, the heading is 3 and the value comes
                // from group index 2.
                const int x = k == 0 ? L : k == 1 ? L + w0 : L + w0 + w1 + (k - 2) * BS;
                const int w = k == 0 ? w0 : k == 1 ? w1 : BS;
                if (j == 0) {
                    const QString text = k == 0 ? LoadStr(9503) : k == 1 ? LoadStr(9504) : QString::number(k - 1);
                    TextZentriert(P, text, x, y, w, HS);
                } else if (k == 0) {
                    TextLinks(P, j - 1 < namen.size() ? namen[j - 1] : QString(), x, y, w, HS);
                } else if (k == 1) {
                    TextZentriert(P, QString::number(j), x, y, w, HS);
                } else {
                    // The stored matrix has not been padded as in FormShow, so times it does not
                    // contain are read as 0.
                    LongRechts(P, dehnzeitWert(werte, k - 2, j - 1), x, y, w, HS);
                }
                StrichS(P, y, unten, 1, x);
            }
            // Each row draws the line below itself; only the heading row also needs one above.
            if (j == 0)
                StrichW(P, L, R, 1, Y);
            StrichS(P, Y, Y + H, 1, R);
            StrichW(P, L, R, 1, unten);
        }
        SeitenEnde(P, 1, 1, DirDaten);
        // A new page is started only between copies, so no empty page follows the last one.
        if (K < Kopieen - 1)
            P.newPage();
    }
}
