/*
 * Shows and edits the assignments in a working copy, data, which FormShow fills from the database
 * and the grid paints from directly. The entry panel holds its values in its four lists and writes
 * them into one row of data only in ButtonPanelOkClick, which then sorts the rows; ButtonOkClick
 * alone saves the whole list. While the panel is open, closing the window and its OK are refused.
 * Printing works on a second list, druckData, so DatenVorhanden has to load it before Drucken is
 * called.
 */
#include "functions/ZuordnungUebergangProg.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "printing/PrintTools.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/DrawGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <array>

TFormZuordnungUebergangProg* FormZuordnungUebergangProg = nullptr;

namespace {

QString zuoText(int id, int n) { return StringTools::substResourceString(id, QStringLiteral("{1}"), QString::number(n)); }

QLabel* zuoFettLabel(QWidget* parent, const char* name, const QString& text, int x, int y)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// The position and width here are only starting values; panelBreiteAnpassen resets both each time
// the panel opens.
QComboBox* zuoListe(QWidget* parent, const char* name, int y)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setGeometry(140, y, 150, 22);
    return c;
}

// Reads the number stored with the item, not its position, because the program lists leave out
// numbers and the two differ. No selection gives 0, which no item carries.
int zuoNummer(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); }

// Selects the item carrying the number; a number no item carries leaves the selection.
void zuoWaehle(QComboBox* c, int nummer)
{
    const int i = c->findData(nummer);
    if (i >= 0)
        c->setCurrentIndex(i);
}

// Puts the remembered position back: none stays none only for an empty list.
void zuoPosition(QComboBox* c, int pos)
{
    if (c->count() == 0)
        return;
    // A position beyond the new list falls back to the first item: position 5 in a list of 4
    // becomes 0.
    c->setCurrentIndex(pos >= 0 && pos < c->count() ? pos : 0);
}

} // namespace

TFormZuordnungUebergangProg::TFormZuordnungUebergangProg()
    : TEditorForm(EditorOpeners::FZuordnungUebergangsProgs, Announce::Open)
{
    setWindowTitle(QStringLiteral("Zuordnung Übergangsprogramme"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);

    zuoFettLabel(this, "Label1", QStringLiteral("Übergangsprogramme:"), 8, 6);
    Grid = new TDrawGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setColCount(5);
    // One row more than the list for the headings, so grid row r shows data[r - 1] throughout.
    Grid->setRowCount(kZeilen + 1);
    Grid->setFixedCols(1);
    Grid->setFixedRows(1);
    Grid->setDefaultRowHeight(16);
    Grid->setDrawCell([this](QPainter& painter, int col, int row, const QRect& rect, TDrawGrid::CellState) {
        GridDrawCell(painter, col, row, rect);
    });
    // The whole row is the selection: a new current cell repaints the rows it left and entered.
    connect(Grid, &TDrawGrid::currentCellChanged, this, [this] { Grid->viewport()->update(); });
    // Row 0 holds the headings and opens nothing. The edit handler takes its row from the grid's
    // current cell, not from this signal.
    connect(Grid, &TDrawGrid::cellDoubleClicked, this, [this](int, int row) {
        if (row >= 1 && !panelOffen())
            PopUpEintragBearbeitenClick();
    });
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    auto eintrag = [this](const char* name, const QString& text) {
        QAction* a = PopupMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    PopupNeuerEintrag = eintrag("PopupNeuerEintrag", QStringLiteral("Neuer Eintrag"));
    PopUpEintragBearbeiten = eintrag("PopUpEintragBearbeiten", QStringLiteral("Eintrag bearbeiten"));
    PopUpEintragLoeschen = eintrag("PopUpEintragLoeschen", QStringLiteral("Eintrag löschen"));
    // Needs no connection: choosing any entry closes a QMenu, and this one does nothing more.
    PopUpAbbrechen = eintrag("PopUpAbbrechen", QStringLiteral("Abbrechen"));
    connect(PopupNeuerEintrag, &QAction::triggered, this, [this] { PopupNeuerEintragClick(); });
    connect(PopUpEintragBearbeiten, &QAction::triggered, this, [this] { PopUpEintragBearbeitenClick(); });
    connect(PopUpEintragLoeschen, &QAction::triggered, this, [this] { PopUpEintragLoeschenClick(); });
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (panelOffen())
            return;
        // Must run before the menu opens, since it decides which entries are visible for the
        // current row.
        PopupMenuPopup();
        PopupMenu->popup(Grid->mapToGlobal(pos));
    });

    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(0, 0, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(0, 0, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(0, 0, 75, 25));
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });

    PanelEingabe = new QFrame(this);
    PanelEingabe->setObjectName(QStringLiteral("PanelEingabe"));
    PanelEingabe->setFrameShape(QFrame::Panel);
    PanelEingabe->setFrameShadow(QFrame::Raised);
    PanelEingabe->setAutoFillBackground(true);
    PanelEingabe->resize(300, 249);
    zuoFettLabel(PanelEingabe, "LabelUebergang", QStringLiteral("Übergangsprogramm:"), 10, 24);
    zuoFettLabel(PanelEingabe, "LabelVon", QStringLiteral("Von Programm:"), 10, 64);
    zuoFettLabel(PanelEingabe, "LabelNach", QStringLiteral("Nach Programm:"), 10, 104);
    zuoFettLabel(PanelEingabe, "LabelGsp", QStringLiteral("GSP:"), 10, 144);
    ComboBoxPanelUebergansprogramm = zuoListe(PanelEingabe, "ComboBoxPanelUebergansprogramm", 20);
    ComboBoxPanelVon = zuoListe(PanelEingabe, "ComboBoxPanelVon", 60);
    ComboBoxPanelNach = zuoListe(PanelEingabe, "ComboBoxPanelNach", 100);
    ComboBoxPanelGsp = zuoListe(PanelEingabe, "ComboBoxPanelGsp", 140);
    // activated fires only on a choice by the user, not on setCurrentIndex, so code that fills or
    // sets these lists must call the handlers itself. The transition program shares the handler of
    // the Von list, which ends by rebuilding the sync points as well.
    connect(ComboBoxPanelUebergansprogramm, &QComboBox::activated, this, [this] { ComboBoxPanelVonChange(); });
    connect(ComboBoxPanelVon, &QComboBox::activated, this, [this] { ComboBoxPanelVonChange(); });
    connect(ComboBoxPanelNach, &QComboBox::activated, this, [this] { ComboBoxPanelNachChange(); });
    connect(ComboBoxPanelGsp, &QComboBox::activated, this, [this] { updateOkButton(); });
    ButtonPanelAbbruch = editorButton(PanelEingabe, "ButtonPanelAbbruch", QStringLiteral("Abbrechen"),
                                      QRect(60, 210, 110, 25));
    ButtonPanelOk = editorButton(PanelEingabe, "ButtonPanelOk", QStringLiteral("Übernehmen"), QRect(178, 210, 110, 25));
    connect(ButtonPanelAbbruch, &QPushButton::clicked, this, [this] { ButtonPanelAbbruchClick(); });
    connect(ButtonPanelOk, &QPushButton::clicked, this, [this] { ButtonPanelOkClick(); });
    // Lets eventFilter see the mouse events of the panel, by which the user drags it.
    PanelEingabe->installEventFilter(this);

    // State 0 is plain list editing and state 1 the open entry panel, the value panelOffen() tests
    // for. A further control that must not be used beside the panel belongs in this list.
    for (QWidget* w : {static_cast<QWidget*>(Grid), static_cast<QWidget*>(ButtonClear),
                       static_cast<QWidget*>(ButtonAbbruch), static_cast<QWidget*>(ButtonOk)})
        enablePanelEingabe.addEnable(0, w);
    enablePanelEingabe.addVisible(1, PanelEingabe);
    enablePanelEingabe.setEnabled(0);

    // The grid is exactly as wide and high as its cells; the window follows it.
    const TDisplayScaling scaling(this);
    const float f = scaling.displaySkalierungsFaktor;
    // The widths are cut to whole pixels after scaling; at a factor of 1 they add up to 720 before
    // lines and border.
    const int breiten[5] = {int(20 * f), int(250 * f), int(250 * f), int(150 * f), int(50 * f)};
    int gridBreite = scaling.einPixel + 2 * scaling.zweiPixel;
    for (int c = 0; c < 5; ++c) {
        Grid->setColWidth(c, breiten[c]);
        gridBreite += breiten[c] + scaling.einPixel;
    }
    int gridHoehe = scaling.einPixel + scaling.zweiPixel;
    // Runs up to and including kZeilen, which makes 31 rows with the heading row.
    for (int r = 0; r <= kZeilen; ++r)
        gridHoehe += Grid->rowHeight(r) + scaling.einPixel;
    Grid->setGeometry(8, 26, gridBreite, gridHoehe);
    const int unten = 26 + gridHoehe + 8;
    // The buttons are placed from the right edge of the grid leftwards, each 75 wide with gaps of
    // 6, so they follow any change of the column widths.
    ButtonOk->move(8 + gridBreite - 75, unten);
    ButtonAbbruch->move(8 + gridBreite - 2 * 75 - 6, unten);
    ButtonClear->move(8 + gridBreite - 3 * 75 - 12, unten);
    setClientSize(gridBreite + 16, unten + 25 + 8);
    PanelEingabe->move(Grid->x() + (Grid->width() - PanelEingabe->width()) / 2,
                       Grid->y() + (Grid->height() - PanelEingabe->height()) / 2);
    routeKeys();
    // The list, its menu and the entry panel edit the working copy, which tells a change
    // itself: the assignments in their order, without the editor's order numbers.
    eingaben().vergleichen([this] {
        std::vector<std::array<int, 4>> zuordnungen;
        for (const ZuordnungUebergangsProgRecord& r : data.records)
            zuordnungen.push_back({r.Von, r.Nach, r.Uebergangsprogramm, r.Gsp});
        return datenBytes(zuordnungen);
    });
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        eingaben().selbstVerglichen(control);
}

// Numbers below 1 give an empty text, which is how free rows stay blank in the grid. The name
// table is read for 1 to 12 only; a higher number, or a program without a name, gets the text with
// the number alone.
QString TFormZuordnungUebergangProg::GetProgrammUndName(int nr)
{
    if (nr < 1)
        return QString();
    const QString name = nr <= 12 ? GetString32(PROGBEZ[nr - 1]) : QString();
    if (name.isEmpty())
        return zuoText(7407, nr);
    return StringTools::substResourceString(7408, QStringLiteral("{1}"), QString::number(nr), QStringLiteral("{2}"),
                                            name);
}

// Gives each row without an order number the next one above the highest in use; sortId values 0,
// 5, 0 become 6, 5, 7. ButtonPanelOkClick finds a row again by this number after sorting, so this
// has to follow each load.
void TFormZuordnungUebergangProg::nummeriere()
{
    int groesste = 0;
    for (int i = 0; i < kZeilen; ++i)
        groesste = std::max(groesste, data[i].sortId);
    for (int i = 0; i < kZeilen; ++i) {
        if (data[i].sortId == 0)
            data[i].sortId = ++groesste;
    }
}

void TFormZuordnungUebergangProg::FormShow()
{
    OkAb = false;
    // Cleared before loading, so that without a database the window does not show the rows of its
    // last use.
    data.clear();
    if (const Database* db = hostDatabase())
        db->LoadData(&data);
    nummeriere();
    enablePanelEingabe.setEnabled(0);
    Grid->setCurrentCell(1, 1);
    Grid->setFocus();
    Grid->viewport()->update();
    // The point (-1, -1) means that no drag is under way; eventFilter tests for it.
    MovePanelAktiv = QPoint(-1, -1);
    PanelEingabe->move((width() - PanelEingabe->width()) / 2, (height() - PanelEingabe->height()) / 2);
}

// An open entry panel blocks closing and has to be ended by its own buttons first. The inherited
// check is not reached in that case.
void TFormZuordnungUebergangProg::FormCloseQuery(bool& CanClose)
{
    if (panelOffen()) {
        CanClose = false;
        return;
    }
    TEditorForm::FormCloseQuery(CanClose);
}

// Paints straight from data, with no text kept in the grid, so each change to data needs a
// viewport update to become visible.
void TFormZuordnungUebergangProg::GridDrawCell(QPainter& painter, int col, int row, const QRect& rect)
{
    const float f = TDisplayScaling(this).displaySkalierungsFaktor;
    const QPoint ab(rect.left() + int(f), rect.top() + int(f));
    const QColor knopf = palette().color(QPalette::Button);
    painter.setPen(Qt::black);
    if (row == 0) {
        static const int kKopf[5] = {7402, 7403, 7404, 7405, 7406};
        painter.fillRect(rect, knopf);
        const QString text = LoadStr(kKopf[col]);
        // Headings are centred by shifting the left edge by half the free width: a text 50 wide in
        // a cell of 250 starts 100 in.
        const int x = rect.left() + (rect.width() - painter.fontMetrics().horizontalAdvance(text)) / 2;
        painter.drawText(QRect(x, ab.y(), rect.right() - x + 1, rect.height()), Qt::AlignLeft | Qt::AlignTop, text);
        return;
    }
    if (col == 0) {
        painter.fillRect(rect, knopf);
        painter.drawText(QRect(ab, rect.bottomRight()), Qt::AlignLeft | Qt::AlignTop, QString::number(row));
        return;
    }
    // Compares the row alone, so all cells right of the number column take the highlight together.
    painter.fillRect(rect, row == Grid->row() ? QColor(0, 255, 255) : QColor(Qt::white));
    ZuordnungUebergangsProgRecord& r = data[row - 1];
    QString text;
    if (col == 1)
        text = GetProgrammUndName(r.Von);
    else if (col == 2)
        text = GetProgrammUndName(r.Nach);
    else if (col == 3 && r.Uebergangsprogramm >= 1)
        text = zuoText(7400, r.Uebergangsprogramm);
    else if (col == 4 && r.Gsp >= 1)
        text = zuoText(7401, r.Gsp);
    painter.drawText(QRect(ab, rect.bottomRight()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void TFormZuordnungUebergangProg::PopupMenuPopup()
{
    // The lower bound of 1 maps a missing current row or the heading row to the first entry,
    // keeping the index below from going negative.
    const int r = std::max(Grid->row(), 1);
    const bool belegt = data[r - 1].Von > 0;
    PopUpEintragBearbeiten->setVisible(belegt);
    PopUpEintragLoeschen->setVisible(belegt);
    // Von equal to 0 marks a free row. A new entry is offered only while the last row is free,
    // which PopupNeuerEintragClick relies on.
    PopupNeuerEintrag->setVisible(data[kZeilen - 1].Von == 0);
}

// Walks up from the last row to the first free one after the used rows: with three rows in use it
// starts at index 29 and stops at 3, because data[2] is used. If the last row were used, the walk
// would end on it at once and the entry would be overwritten.
void TFormZuordnungUebergangProg::PopupNeuerEintragClick()
{
    neuerEintrag = true;
    aktiveZeile = kZeilen - 1;
    while (aktiveZeile > 0 && data[aktiveZeile - 1].Von == 0)
        --aktiveZeile;
    OeffnePopupDialog();
}

void TFormZuordnungUebergangProg::PopUpEintragBearbeitenClick()
{
    // With this flag off, ComboBoxPanelNachChange leaves the row's own sync point in the list.
    neuerEintrag = false;
    aktiveZeile = std::max(Grid->row(), 1) - 1;
    OeffnePopupDialog();
}

// Fills the lists with default choices first and then selects the values of the row. The order
// matters: the Nach list depends on Von, and the sync points depend on the other three, so each
// handler has to run before the next value can be selected.
void TFormZuordnungUebergangProg::OeffnePopupDialog()
{
    ComboBoxPanelUebergansprogramm->clear();
    for (int i = 1; i <= 12; ++i)
        ComboBoxPanelUebergansprogramm->addItem(zuoText(7400, i), i);
    ComboBoxPanelUebergansprogramm->setCurrentIndex(0);
    ComboBoxPanelVon->clear();
    for (int j = 0; j < 12; ++j) {
        // Only programs marked present in AD are offered, so the position in the list is not the
        // program number; that travels as item data.
        if (AD.ProgDa[j])
            ComboBoxPanelVon->addItem(GetProgrammUndName(j + 1), j + 1);
    }
    zuoPosition(ComboBoxPanelVon, 0);
    ComboBoxPanelVonChange();

    // A copy: what is chosen in the panel stays out of data until ButtonPanelOkClick.
    const ZuordnungUebergangsProgRecord r = data[aktiveZeile];
    // A free row holds 0 here, which matches no item, so a new entry keeps the defaults set above.
    zuoWaehle(ComboBoxPanelUebergansprogramm, r.Uebergangsprogramm);
    zuoWaehle(ComboBoxPanelVon, r.Von);
    ComboBoxPanelVonChange();
    zuoWaehle(ComboBoxPanelNach, r.Nach);
    ComboBoxPanelNachChange();
    zuoWaehle(ComboBoxPanelGsp, r.Gsp);
    // Has to follow the filling, because it measures the list contents.
    panelBreiteAnpassen();
    enablePanelEingabe.setEnabled(1);
    PanelEingabe->raise();
    updateOkButton();
}

// The lists are as wide as their longest entry, at least their design width, so a program
// name shows whole; the panel grows with them and stays inside the window.
void TFormZuordnungUebergangProg::panelBreiteAnpassen()
{
    QComboBox* const listen[] = {ComboBoxPanelUebergansprogramm, ComboBoxPanelVon, ComboBoxPanelNach,
                                 ComboBoxPanelGsp};
    int breite = 150;
    for (QComboBox* c : listen) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        breite = std::max(breite, c->sizeHint().width());
    }
    // The lists start beside the longest caption.
    int links = 140;
    // QRect::right() is the last pixel inside the label, hence the 1 before the gap of 6.
    for (QLabel* l : PanelEingabe->findChildren<QLabel*>())
        links = std::max(links, l->geometry().right() + 1 + 6);
    // Caps the width so that lists, captions and the right margin of 10 still fit into the window.
    breite = std::min(breite, width() - links - 10);
    for (QComboBox* c : listen)
        c->setGeometry(links, c->y(), breite, c->height());
    // With links 140 and breite 150 the panel is 300 wide and the buttons land at 178 and 60, the
    // places the constructor gave them.
    const int panel = links + breite + 10;
    PanelEingabe->resize(panel, PanelEingabe->height());
    ButtonPanelOk->move(panel - 122, ButtonPanelOk->y());
    ButtonPanelAbbruch->move(panel - 240, ButtonPanelAbbruch->y());
    // The inner max keeps the upper bound from dropping below 0 when the panel is wider than the
    // window; std::clamp is undefined if its bounds are reversed.
    PanelEingabe->move(std::clamp(PanelEingabe->x(), 0, std::max(0, width() - panel)), PanelEingabe->y());
}

// Rebuilds the Nach list without the program chosen as Von, then the sync points. It keeps the
// position, not the program: with programs 1 to 4 present and position 1 chosen, Von 1 gives the
// list 2, 3, 4 and so program 3, while a change to Von 4 gives 1, 2, 3 and so program 2.
void TFormZuordnungUebergangProg::ComboBoxPanelVonChange()
{
    const int pos = ComboBoxPanelNach->currentIndex();
    const QString von = ComboBoxPanelVon->currentText();
    ComboBoxPanelNach->clear();
    for (int j = 0; j < 12; ++j) {
        const QString text = GetProgrammUndName(j + 1);
        // The comparison by text works because both lists build their items with
        // GetProgrammUndName.
        if (AD.ProgDa[j] && text != von)
            ComboBoxPanelNach->addItem(text, j + 1);
    }
    zuoPosition(ComboBoxPanelNach, pos);
    ComboBoxPanelNachChange();
}

// Offers only the sync points that no other row uses with the same three programs. If two rows
// already hold this combination with sync points 1 and 2, a new entry is offered 3 to 6, while
// editing the second row offers 2 to 6.
void TFormZuordnungUebergangProg::ComboBoxPanelNachChange()
{
    const int pos = ComboBoxPanelGsp->currentIndex();
    const bool alleGewaehlt = ComboBoxPanelVon->currentIndex() >= 0 && ComboBoxPanelNach->currentIndex() >= 0
                              && ComboBoxPanelUebergansprogramm->currentIndex() >= 0;
    const int von = zuoNummer(ComboBoxPanelVon);
    const int nach = zuoNummer(ComboBoxPanelNach);
    const int ueb = zuoNummer(ComboBoxPanelUebergansprogramm);
    auto vergeben = [&](int gsp) {
        // Without a full choice there is nothing to compare, so all six stay on offer.
        if (!alleGewaehlt)
            return false;
        for (int i = 0; i < kZeilen; ++i) {
            const ZuordnungUebergangsProgRecord& r = data[i];
            if (r.Von != von || r.Nach != nach || r.Uebergangsprogramm != ueb || r.Gsp != gsp)
                continue;
            // The edited entry's own sync point stays on offer.
            if (!neuerEintrag && i == aktiveZeile)
                continue;
            return true;
        }
        return false;
    };
    ComboBoxPanelGsp->clear();
    for (int i = 1; i <= 6; ++i) {
        if (!vergeben(i))
            ComboBoxPanelGsp->addItem(zuoText(7401, i), i);
    }
    // When all six are taken the list is empty and has no selection, and updateOkButton then locks
    // the accept button.
    zuoPosition(ComboBoxPanelGsp, pos);
    updateOkButton();
}

void TFormZuordnungUebergangProg::updateOkButton()
{
    ButtonPanelOk->setEnabled(ComboBoxPanelUebergansprogramm->currentIndex() >= 0
                              && ComboBoxPanelVon->currentIndex() >= 0 && ComboBoxPanelNach->currentIndex() >= 0
                              && ComboBoxPanelGsp->currentIndex() >= 0);
}

void TFormZuordnungUebergangProg::ButtonPanelOkClick()
{
    // Also covers direct calls of this public method, which do not pass through the button.
    if (!ButtonPanelOk->isEnabled())
        return;
    ZuordnungUebergangsProgRecord& r = data[aktiveZeile];
    r.Von = zuoNummer(ComboBoxPanelVon);
    r.Nach = zuoNummer(ComboBoxPanelNach);
    r.Uebergangsprogramm = zuoNummer(ComboBoxPanelUebergansprogramm);
    r.Gsp = zuoNummer(ComboBoxPanelGsp);
    // Remembered before sorting, because afterwards r may refer to a different entry.
    const int sortId = r.sortId;
    data.sortRecords();
    int zeile = 0;
    for (int i = 0; i < kZeilen; ++i) {
        if (data[i].sortId == sortId) {
            zeile = i;
            break;
        }
    }
    // The state changes before the focus is set, since Qt gives the focus only to an enabled
    // widget.
    enablePanelEingabe.setEnabled(0);
    // zeile counts from 0, and the heading row adds 1; the edited entry is thus selected wherever
    // the sort has put it.
    Grid->setCurrentCell(1, zeile + 1);
    Grid->viewport()->update();
    Grid->setFocus();
}

// Nothing has to be undone, as the choices live only in the panel's lists.
void TFormZuordnungUebergangProg::ButtonPanelAbbruchClick()
{
    enablePanelEingabe.setEnabled(0);
    Grid->setFocus();
}

void TFormZuordnungUebergangProg::PopUpEintragLoeschenClick()
{
    // No is the default button, so a hasty Enter deletes nothing.
    if (MessageHook::show(7409, 1005, MbYesNo | MbDefButton2) != MsgBoxAnswer::Ja)
        return;
    data.erase(std::max(Grid->row(), 1) - 1);
    Grid->viewport()->update();
}

void TFormZuordnungUebergangProg::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    // Empties the working copy only; the stored list stays until ButtonOkClick saves.
    data.clear();
    Grid->viewport()->update();
}

void TFormZuordnungUebergangProg::ButtonOkClick()
{
    // Saving now would leave out the choices still held in the panel.
    if (panelOffen())
        return;
    if (Database* db = hostDatabase())
        db->SaveData(&data);
    closeByButton();
}

void TFormZuordnungUebergangProg::ButtonAbbruchClick() { closeByButton(); }

// Drags the panel with the left button: the press stores the starting point, each move shifts the
// panel, and a release ends the drag. The event still goes on to the inherited filter.
bool TFormZuordnungUebergangProg::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type typ = event->type();
    if (watched == PanelEingabe
        && (typ == QEvent::MouseButtonPress || typ == QEvent::MouseMove || typ == QEvent::MouseButtonRelease)) {
        const auto* maus = static_cast<QMouseEvent*>(event);
        // Converted to window coordinates because the panel moves under the mouse; positions
        // relative to the panel would shift with it and make the drag jump.
        const QPoint punkt = PanelEingabe->mapToParent(maus->position().toPoint());
        if (typ == QEvent::MouseButtonPress && maus->button() == Qt::LeftButton) {
            MovePanelAktiv = punkt;
            MovePanelStart = PanelEingabe->pos();
            PanelEingabe->setCursor(Qt::SizeAllCursor);
        } else if (typ == QEvent::MouseMove && MovePanelAktiv.x() != -1 && MovePanelAktiv.y() != -1) {
            PanelVerschieben(punkt);
        } else if (typ == QEvent::MouseButtonRelease) {
            MovePanelAktiv = QPoint(-1, -1);
            PanelEingabe->unsetCursor();
        }
    }
    return TEditorForm::eventFilter(watched, event);
}

// Works from the start of the drag, not from the last move, so rounding or a stop at an edge does
// not add up. A panel at 200, pressed at 250 and dragged to 280, goes to 230.
void TFormZuordnungUebergangProg::PanelVerschieben(const QPoint& formPunkt)
{
    int left = MovePanelStart.x() + (formPunkt.x() - MovePanelAktiv.x());
    int top = MovePanelStart.y() + (formPunkt.y() - MovePanelAktiv.y());
    left = std::min(std::max(left, 0), width() - PanelEingabe->width());
    // Vertically the panel stays within the grid, not just the window. The upper limit is applied
    // last and wins if the two conflict.
    top = std::min(std::max(top, Grid->y() + 1), Grid->y() + Grid->height() - PanelEingabe->height());
    PanelEingabe->move(left, top);
}

// Loads into druckData, so neither the check nor the printout touches an open edit.
bool TFormZuordnungUebergangProg::DatenVorhanden()
{
    druckData.clear();
    if (const Database* db = hostDatabase())
        db->LoadData(&druckData);
    return druckData.changed();
}

// The page break comes before each copy but the first, so three copies make two breaks and no
// empty page at the end. SetKopieen turns 0 into 1.
int TFormZuordnungUebergangProg::Drucken(IPrinter& P)
{
    for (int k = 0; k < Kopieen; ++k) {
        if (k > 0)
            P.newPage();
        SeiteDrucken(P);
    }
    return Kopieen;
}

// Leaves the font it measured with set on the canvas. SeiteDrucken relies on this and calls it
// with an empty text just to switch between bold and regular.
int TFormZuordnungUebergangProg::DruckenTextWidth(IPrinter& P, bool bold, const QString& text)
{
    CanvasFont font = P.canvas().font();
    font.bold = bold;
    P.canvas().setFont(font);
    return P.canvas().textWidth(text);
}

void TFormZuordnungUebergangProg::SeiteDrucken(IPrinter& P)
{
    const int W = P.pageWidth();
    const int H = P.pageHeight();
    MaskeDrucken(P, Rechteck1, LoadStr(7410), PRand, PStartX, PStartY);
    // Sample entries in the regular font give the column widths over which the headings are
    // centred.
    const int bUeb = DruckenTextWidth(P, false, zuoText(7416, 1));
    const int bProg = DruckenTextWidth(P, false, zuoText(7417, 1));
    const int bGsp = DruckenTextWidth(P, false, zuoText(7418, 1));
    ICanvas& c = P.canvas();
    const int yKopf = int(0.09 * H);
    DruckenTextWidth(P, true, QString());
    c.textOut(int(0.11 * W), yKopf, LoadStr(7411));
    const struct {
        int text;
        double x;
        int probe;
    } kopf[] = {{7412, 0.16, bUeb}, {7413, 0.30, bProg}, {7414, 0.43, bProg}, {7415, 0.56, bGsp}};
    for (const auto& k : kopf) {
        const QString text = LoadStr(k.text);
        // The width is measured before the text is drawn, which also puts the heading in bold. A
        // heading wider than its column moves left: 140 over a column of 100 starts 20 earlier.
        c.textOut(int(k.x * W) + (k.probe - DruckenTextWidth(P, true, text)) / 2, yKopf, text);
    }
    // Back to the regular font, as the last heading left bold set.
    DruckenTextWidth(P, false, QString());
    for (int i = 0; i < kZeilen && i < druckData.size(); ++i) {
        // Positions are fractions of the page height: the first row lies at 0.117 and the
        // thirtieth at 0.117 + 0.017 * 29 = 0.610.
        const int y = int((0.117 + 0.017 * i) * H);
        c.textOut(int(0.11 * W), y, IntToS2_0(i + 1));
        const ZuordnungUebergangsProgRecord& r = druckData[i];
        // Comes after the row number, so unused rows still print their number.
        if (!r.changed())
            continue;
        c.textOut(int(0.16 * W), y, zuoText(7416, r.Uebergangsprogramm));
        c.textOut(int(0.30 * W), y, zuoText(7417, r.Von));
        c.textOut(int(0.43 * W), y, zuoText(7417, r.Nach));
        c.textOut(int(0.56 * W), y, zuoText(7418, r.Gsp));
    }
    SeitenEnde(P, 1, 1, DirDaten);
}
