/*
 * Edits the intergreen matrix in a table, with one tab for each program or a single tab when the
 * programs share one matrix. Showing the window copies ZWI into TempZWI; typing, the up-down
 * buttons, pasting, clearing and copying change only that working copy, at the program index
 * PWahl, and Ok writes it back. TempZWI_M holds the shown matrix as it was last loaded, and
 * SetRiegel compares against it to decide whether to offer rebuilding the conflict matrix GRV. In
 * a cell, 0 means no entry, while an entered zero seconds is stored as ZwiNullSekunden. With
 * AD.ZwiBer other than 0 the window only displays.
 */
#include "intergreen/Zwischen.h"

#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "common/AppGlobals.h"
#include "common/FormHooks.h"
#include "common/MessageHook.h"
#include "dialogs/Copy.h"
#include "dialogs/EditorKeys.h"
#include "dialogs/FClear.h"
#include "dialogs/FKey.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "printing/Canvas.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"
#include "widgets/DrawGrid.h"
#include "widgets/FensterPlatz.h"
#include "widgets/UpDown.h"

#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace EO = EditorOpeners;

TFormZwischen* FormZwischen = nullptr;

namespace {

const QString kGruppe = QStringLiteral("{1}");

// "Programm {1}" with the number as given.
QString programm(const QString& zahl)
{
    // TabPChange finds the chosen program by comparing tab texts with this result, so the tabs
    // have to be built from the same plain number.
    return StringTools::substResourceString(9200, kGruppe, zahl);
}

// Takes a group index counted from 0. A group without a name gives an empty string, so the window
// title shows no empty brackets.
QString klammerName(int g)
{
    const QString name = GetGrpBez(g);
    return name.isEmpty() ? QString() : QStringLiteral(" (") + name + u')';
}

} // namespace

TFormZwischen::TFormZwischen(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FormZwischen"));
    setWindowTitle(QStringLiteral("Zwischenzeiten"));
    m_scale = TDisplayScaling(this).displaySkalierungsFaktor;
    buildForm();
    // Lets other code refresh the buttons and tabs of this window through the hook, without
    // knowing the class.
    FormHooks::install(FormHooks::Hook::ZwischenSetzeStatus, [this] {
        SetzeStatus();
        return true;
    });
}

TFormZwischen::~TFormZwischen()
{
    // The installed function holds this pointer, so it has to be replaced before the window is
    // gone.
    FormHooks::install(FormHooks::Hook::ZwischenSetzeStatus, {});
}

void TFormZwischen::buildForm()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(this);
    QMenu* MDatei = bar->addMenu(QStringLiteral("Datei"));
    MDatei->setObjectName(QStringLiteral("MDatei"));
    auto action = [this, MDatei](const char* name, const QString& text, void (TFormZwischen::*handler)()) {
        QAction* a = MDatei->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    MKopier = action("MKopier", QStringLiteral("Kopieren"), &TFormZwischen::ButtonKopierClick);
    MClear = action("MClear", QStringLiteral("Löschen"), &TFormZwischen::ButtonClearClick);
    MAbbruch = action("MAbbruch", QStringLiteral("Abbrechen"), &TFormZwischen::ButtonAbbruchClick);
    MDatei->addSeparator();
    MOk = action("MOk", QStringLiteral("Daten übernehmen"), &TFormZwischen::ButtonOkClick);
    layout->setMenuBar(bar);

    TabP = MatrixTabs(this, [this] { TabPChange(); });
    layout->addWidget(TabP);

    Grid = MatrixGrid(this);
    Grid->setDrawCell([this](QPainter& painter, int c, int r, const QRect& rect, TDrawGrid::CellState state) {
        GridDrawCell(painter, c, r, rect, state.selected, state.focused);
    });
    Grid->setSelectCell([this](int c, int r) { return GridSelectCell(c, r); });
    connect(Grid, &TDrawGrid::currentCellChanged, this, [this] { zeigeAuswahl(); });
    // A click on the chosen cell starts a new value as a click on another does.
    connect(Grid, &TDrawGrid::currentCellEntered, this, [this](int c, int r) { NeuSelect = c <= MaxGrp && r <= MaxGrp; });
    // The filter sees key presses before the grid does, so digits, Insert, Delete and Enter act as
    // editing keys here.
    Grid->installEventFilter(this);
    layout->addWidget(Grid, 1);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(panel);
    MemoWert = new QPlainTextEdit(QStringLiteral("0"), panel);
    MemoWert->setObjectName(QStringLiteral("MemoWert"));
    // The box only displays the value; input comes through the table keys and the up-down buttons.
    MemoWert->setReadOnly(true);
    MemoWert->setFixedSize(40, 26);
    MemoWert->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoWert->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UpDownWert = new TUpDown(panel);
    UpDownWert->setObjectName(QStringLiteral("UpDownWert"));
    UpDownWert->setAssociate(MemoWert);
    UpDownWert->setMin(0);
    UpDownWert->setMax(99);
    UpDownWert->setWrap(true);
    UpDownWert->setFixedSize(17, 26);
    connect(UpDownWert, &TUpDown::clicked, this, [this] { UpDownWertChanging(); });
    row->addWidget(MemoWert);
    row->addWidget(UpDownWert);
    row->addStretch(1);
    auto button = [this, panel, row](const char* name, const QString& text, void (TFormZwischen::*handler)()) {
        auto* b = new QPushButton(text, panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, handler);
        row->addWidget(b);
        return b;
    };
    ButtonKopier = button("ButtonKopier", QStringLiteral("Kopieren"), &TFormZwischen::ButtonKopierClick);
    ButtonClear = button("ButtonClear", QStringLiteral("Löschen"), &TFormZwischen::ButtonClearClick);
    ButtonAbbruch = button("ButtonAbbruch", QStringLiteral("Abbrechen"), &TFormZwischen::ButtonAbbruchClick);
    ButtonOk = button("ButtonOk", QStringLiteral("Ok"), &TFormZwischen::ButtonOkClick);
    layout->addWidget(panel);
}

// ---- state ----

void TFormZwischen::CalcZwMasken()
{
    // 2 stands for one matrix shared by the programs. 1 leaves them separate, but digits are then
    // taken only in the first program, see darfTippen. The value 0, which opens the others for
    // typing, is not set here.
    AGD.EineZwMaske = ZwischenGleich() ? 2 : 1;
}

void TFormZwischen::tabsAufbauen(bool jeProgramm)
{
    // Removing and adding tabs changes the current tab. Without the block TabPChange would run in
    // the middle of the rebuild, could ask the question of SetRiegel and would reload the
    // snapshot.
    const QSignalBlocker block(TabP);
    while (TabP->count() > 0)
        TabP->removeTab(0);
    if (jeProgramm) {
        for (int n = 1; n <= MaxProg; ++n)
            TabP->addTab(programm(QString::number(n)));
    } else {
        TabP->addTab(Tab1Bez);
    }
    TabP->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(int((jeProgramm ? 71 : 98) * m_scale)));
    nProgs = jeProgramm;
}

void TFormZwischen::SetzeStatus()
{
    ButtonKopier->setVisible(AGD.EineZwMaske != 2);
    // isHidden() tells what was set on the button itself; isVisible() would also be false while
    // the window is not yet on screen.
    MKopier->setVisible(!ButtonKopier->isHidden());
    // Switches from the single tab to one tab for each program when EineZwMaske has dropped below
    // 2 while the window was open. The chosen index is kept; -1 becomes 0.
    if (TabP->count() < 4 && AGD.EineZwMaske < 2 && UstNum == 2) {
        const int current = TabP->currentIndex();
        tabsAufbauen(true);
        TabP->setCurrentIndex(std::max(current, 0));
    }
}

void TFormZwischen::NeuEintragen()
{
    // Replaces the working copy with the present data set, dropping whatever it held. NoCheck then
    // makes Ok close a display-only window without writing.
    std::memcpy(TempZWI, ZWI, sizeof(TempZWI));
    Grid->viewport()->update();
    zeigeAuswahl();
    NoCheck = true;
}

void TFormZwischen::LadeZwi(int P)
{
    // Takes the snapshot against which Anders measures changes. A change therefore means different
    // since the last load, not different from the data set.
    std::memcpy(TempZWI_M, TempZWI[P], sizeof(TempZWI_M));
}

bool TFormZwischen::Anders() const
{
    return std::memcmp(TempZWI_M, TempZWI[PWahl], sizeof(TempZWI_M)) != 0;
}

void TFormZwischen::ClearZwischen(int p)
{
    std::memset(TempZWI[p], 0, sizeof(TempZWI[p]));
}

void TFormZwischen::SpeicherEditPuffer()
{
    // With a shared matrix only slot 0 is edited, so it is spread over the other eleven slots
    // together with its conflicts before everything is written. Programs read from any slot then
    // agree.
    if (UstNum == 2 && AGD.EineZwMaske == 2) {
        for (int q = 1; q < 12; ++q) {
            std::memcpy(TempZWI[q], TempZWI[0], sizeof(TempZWI[q]));
            std::memcpy(GRV[q], GRV[0], sizeof(GRV[q]));
        }
    }
    std::memcpy(ZWI, TempZWI, sizeof(ZWI));
}

// Offers to rebuild the conflicts of the shown program from its intergreens. An unchanged matrix
// returns Nein without a question; a Nein or Abbrechen from the user returns with GRV untouched,
// and the caller decides what that means.
int TFormZwischen::SetRiegel()
{
    const QString frage = UstNum == 2 && AGD.EineZwMaske < 2
                              ? StringTools::substResourceString(9201, kGruppe, QString::number(PWahl + 1))
                              : LoadStr(9202);
    if (!Anders())
        return MsgBoxAnswer::Nein;
    const int answer = TMsgBox::ShowMessageBox(frage, LoadStr(1006), MbYesNoCancel);
    if (answer != MsgBoxAnswer::Ja)
        return answer;
    if (QWidget* grVer = EO::existingWindow(EO::FGrnVer); grVer && grVer->isVisible())
        grVer->close();
    // The conflicts are built anew, so pairs without any entry lose theirs. One direction is
    // enough to set both: a value only at [2][5] gives a 1 at [2][5] and at [5][2]. An entered
    // zero seconds counts as well, since it is not stored as 0.
    std::memset(GRV[PWahl], 0, sizeof(GRV[PWahl]));
    for (int k = 0; k < 32; ++k) {
        for (int l = 0; l < 32; ++l) {
            if (TempZWI[PWahl][k][l] != 0) {
                GRV[PWahl][k][l] = 1;
                GRV[PWahl][l][k] = 1;
            }
        }
    }
    // Renews the snapshot, so the same change is not asked about again on the next call.
    LadeZwi(PWahl);
    return answer;
}

// ---- showing and closing ----

void TFormZwischen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, for example after minimizing. Going on
    // would reload the working copy and lose the user's edits.
    if (event->spontaneous())
        return;
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    OkAb = false;
    if (IMainWindowServices* services = mainWindowServices()) {
        services->setWindowEntryVisible(EO::FZwischen, true);
        services->SetECStatus();
    }
    NoCheck = false;
    // Has to come before tabsAufbauen is chosen below, which depends on EineZwMaske.
    CalcZwMasken();
    // Without editing, the value box, the up-down buttons, Clear and Cancel disappear, and Ok gets
    // a different caption.
    const bool editierbar = AD.ZwiBer == 0;
    MemoWert->setVisible(editierbar);
    UpDownWert->setVisible(editierbar);
    ButtonClear->setVisible(editierbar);
    ButtonAbbruch->setVisible(editierbar);
    MClear->setVisible(editierbar);
    MAbbruch->setVisible(editierbar);
    UpDownWert->setMax((Ist_KSL48A() && AGD.KSLVersion > 39) || AGD.ATyp == ATypNurPlanung ? 999 : 99);
    MOk->setText(editierbar ? LoadStr(9204) : LoadStr(9203));
    ButtonOk->setText(editierbar ? LoadStr(9205) : LoadStr(9203));
    MaxGrp = GetGrpTypLimit(AGD);
    // MaxProg and Tab1Bez have to be set before tabsAufbauen, which reads them.
    MaxProg = GetProgTypLimit();
    Tab1Bez = LoadStr(9206);
    tabsAufbauen(UstNum == 2 && AGD.EineZwMaske < 2);

    Grid->setColWidth(0, MatrixCornerWidth(Grid, LoadStr(9211), int(m_scale), int(52 * m_scale)));
    for (int c = 1; c < kZellen; ++c)
        Grid->setColWidth(c, int(24 * m_scale));
    for (int r = 0; r < kZellen; ++r)
        Grid->setRowHeight(r, int(16 * m_scale));
    // The window fits the grid: every cell and its line, and the frame.
    const int one = int(std::lround(m_scale));
    const int two = int(std::lround(2 * m_scale));
    int breite = one + 2 * two;
    int hoehe = one + two;
    for (int i = 0; i < kZellen; ++i) {
        breite += Grid->colWidth(i) + one;
        hoehe += Grid->rowHeight(i) + one;
    }
    Grid->setFixedSize(breite, hoehe);
    adjustSize();

    std::memcpy(TempZWI, ZWI, sizeof(TempZWI));
    NeuSelect = true;
    WasDrin = false;
    // After the rebuild the tab bar already stands on its first tab, so setting index 0 below
    // reports no change and TabPChange does not run. PWahl and the snapshot are therefore set
    // directly.
    PWahl = 0;
    SetzeStatus();
    TabP->setCurrentIndex(0);
    Grid->setCurrentCell(1, 1);
    NeuSelect = true;
    Grid->setFocus();
    LadeZwi(0);
    Grid->viewport()->update();
    zeigeAuswahl();
    // The first time over the main window, then where the user left it.
    if (!FensterPlatz::wiederherstellen(this))
        centreOverMainWindow(this);
}

bool TFormZwischen::EingabenOffen()
{
    // Every edit of the window lands in the working copy at once.
    return isVisible() && AD.ZwiBer == 0 && std::memcmp(TempZWI, ZWI, sizeof TempZWI) != 0;
}

void TFormZwischen::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Minimizing also hides the window, but it is still in use then, so position, mode and menu
    // entry stay as they are.
    if (event->spontaneous())
        return;
    FensterPlatz::merken(this);
    // Sets the mode back to 1 or 2, so an EineZwMaske of 0 set while the window was open does not
    // outlast it.
    CalcZwMasken();
    Grid->setCurrentCell(1, 1);
    if (Ende)
        return;
    if (IMainWindowServices* services = mainWindowServices()) {
        services->setWindowEntryVisible(EO::FZwischen, false);
        services->SetECStatus();
    }
}

void TFormZwischen::closeEvent(QCloseEvent* event)
{
    if (AD.ZwiBer != 0) {
        event->accept();
        return;
    }
    // OkAb tells that the window was already left through Ok or Cancel, so closing it asks nothing
    // more.
    if (OkAb) {
        OkAb = false;
        event->accept();
        return;
    }
    // Without open edits this counts as a Nein and the window closes without a question.
    const Uebernahme antwort = EingabenOffen() ? FrageUebernehmen() : Uebernahme::Nein;
    if (antwort != Uebernahme::Nein) {
        // The close is refused even for Ja, because ButtonOkClick hides the window itself. If the
        // user then cancels the question of SetRiegel, the window stays open with the edits in it.
        // Any other answer just keeps it open.
        event->ignore();
        if (antwort == Uebernahme::Ja)
            ButtonOkClick();
        return;
    }
    event->accept();
    ButtonAbbruchClick();
}

// Leaves ZWI as it is and does not reset the working copy; the next showEvent overwrites that from
// the data set.
void TFormZwischen::ButtonAbbruchClick()
{
    OkAb = true;
    hide();
    if (IMainWindowServices* services = mainWindowServices())
        services->CheckAnf();
}

void TFormZwischen::ButtonOkClick()
{
    // Unchanged, Ok writes nothing: the shared matrix is not copied into the programs' own
    // slots either, so a look at the matrix leaves the data set as it was.
    if (std::memcmp(TempZWI, ZWI, sizeof(ZWI)) == 0) {
        OkAb = true;
        hide();
        if (IMainWindowServices* services = mainWindowServices())
            services->CheckAnf();
        return;
    }
    // Has to be found out before SpeicherEditPuffer, after which both matrices are equal.
    const bool prog1Anders = std::memcmp(TempZWI[0], ZWI[0], sizeof(ZWI[0])) != 0;
    // A display-only window asks nothing about conflicts. After NeuEintragen it closes without
    // writing; otherwise it goes on to the write below.
    if (AD.ZwiBer != 0) {
        OkAb = true;
        hide();
        if (NoCheck)
            return;
    } else if (SetRiegel() == MsgBoxAnswer::Abbrechen) {
        // Cancelling keeps the window open with all edits. A Nein goes on: the intergreens are
        // saved and the conflicts stay as they were.
        return;
    }
    SpeicherEditPuffer();
    OkAb = true;
    hide();
    IMainWindowServices* services = mainWindowServices();
    // The recalculation comes after the write, so that it finds the new values, and only when the
    // first program was changed by editing.
    if (services && services->KannAutoUmlauf() && prog1Anders && AD.ZwiBer == 0)
        EO::AutoUmlaufNeuBerechnen(true);
    if (services)
        services->CheckAnf();
}

void TFormZwischen::TabPChange()
{
    // Has to run while PWahl still names the program being left, because the question and the
    // rebuilt conflicts belong to that one.
    SetRiegel();
    const QString caption = TabP->tabText(TabP->currentIndex());
    // The program is taken from the tab text. If no program text matches, as can happen with the
    // single tab, PWahl keeps its value.
    for (int i = 0; i < 12; ++i) {
        if (programm(QString::number(i + 1)) == caption)
            PWahl = i;
    }
    SetzeStatus();
    // From here on changes are measured against the newly shown program.
    LadeZwi(PWahl);
    Grid->viewport()->update();
    zeigeAuswahl();
}

// ---- the table ----

void TFormZwischen::GridDrawCell(QPainter& painter, int ACol, int ARow, const QRect& Rect, bool selected, bool focused)
{
    TPainterCanvas canvas(painter);
    canvas.setFont(CanvasFont{QStringLiteral("MS Sans Serif"), 8, false, Qt::black});
    canvas.setBrushSolid(true);
    const int d1 = int(m_scale);
    if (ACol == 0 || ARow == 0) {
        canvas.setBrushColour(palette().button().color());
        canvas.fillRect(Rect);
        if (ACol == 0 && ARow == 0)
            canvas.textOut(Rect.left() + d1, Rect.top() + d1, LoadStr(9211));
        else if (ARow == 0)
            canvas.textOut(Rect.left() + 2 * d1, Rect.top() + d1, IntToAS(ACol));
        else
            canvas.textOut(Rect.left() + d1, Rect.top() + d1, QStringLiteral("     ") + IntToAS(ARow));
        return;
    }
    // Cells beyond the controller's number of groups get a grey cross, and GridSelectCell refuses
    // them.
    if (ACol > MaxGrp || ARow > MaxGrp) {
        canvas.setBrushColour(Qt::white);
        canvas.fillRect(Rect);
        DiagCross(canvas, Rect, QColor(0xC0, 0xC0, 0xC0), 8);
        return;
    }
    // The working copy is indexed by column and then row, both from 0, while the table counts from
    // 1 after its heading cells. Cell (3, 5) shows [2][4], and its counterpart is [4][2].
    const int32_t value = TempZWI[PWahl][ACol - 1][ARow - 1];
    const int32_t mirror = TempZWI[PWahl][ARow - 1][ACol - 1];
    const bool diagonal = ACol == ARow;
    QColor clCell = Qt::white;
    // A pair filled in one direction only is marked yellow in both of its cells. With 5 at [2][4]
    // and 0 at [4][2], cells (3, 5) and (5, 3) both light up; an entered zero seconds counts as
    // filled.
    if (!diagonal && ((value != 0) != (mirror != 0)))
        clCell = QColor(0xFF, 0xFF, 0x00);
    canvas.setBrushColour(clCell);
    canvas.fillRect(Rect);
    if (diagonal)
        DiagCross(canvas, Rect, Qt::black, 8);
    else if (value > 0)
        canvas.textOut(Rect.left(), Rect.top() + d1, IntToAS2(GetZwiZeit(value)));
    if (selected) {
        canvas.setBrushSolid(false);
        canvas.setPenColour(focused ? Qt::red : Qt::black);
        // QRect::right() and bottom() name the last pixel inside the cell, so the 1 leads to the
        // edge just past it.
        canvas.rectangle(Rect.left(), Rect.top(), Rect.right() + 1, Rect.bottom() + 1);
    }
}

void TFormZwischen::zeigeAuswahl()
{
    const int c = Grid->col();
    const int r = Grid->row();
    // On a heading cell, or with no cell chosen, the index below would become negative.
    if (c < 1 || r < 1)
        return;
    MemoWert->setPlainText(QString::number(GetZwiZeit(TempZWI[PWahl][c - 1][r - 1])));
    QString caption = nProgs ? StringTools::substResourceString(9209, QStringLiteral("{1}"), GetProgNrBez(PWahl, IntToAS))
                             : LoadStr(9210);
    // Placeholders 2 and 3 take the number and name of the row's group, 4 and 5 those of the
    // column's group. Names are looked up from 0, hence the - 1.
    caption = StringTools::substString(caption, QStringLiteral("{2}"), IntToAS(r));
    caption = StringTools::substString(caption, QStringLiteral("{3}"), klammerName(r - 1));
    caption = StringTools::substString(caption, QStringLiteral("{4}"), IntToAS(c));
    caption = StringTools::substString(caption, QStringLiteral("{5}"), klammerName(c - 1));
    setWindowTitle(caption);
}

bool TFormZwischen::GridSelectCell(int ACol, int ARow)
{
    const bool erlaubt = ACol <= MaxGrp && ARow <= MaxGrp;
    // Moving to another cell makes the next digit start a new value instead of extending the old
    // one.
    NeuSelect = erlaubt;
    return erlaubt;
}

void TFormZwischen::SetCell()
{
    Grid->viewport()->update();
    zeigeAuswahl();
}

// The first program can be typed into in every mode, the others only when EineZwMaske is 0.
bool TFormZwischen::darfTippen() const
{
    return PWahl == 0 || AGD.EineZwMaske == 0;
}

// Changes the working copy only. The current cell has to be a table cell, not a heading, and
// callers that write a value keep off the diagonal themselves.
void TFormZwischen::setzeWert(int32_t value)
{
    TempZWI[PWahl][Grid->col() - 1][Grid->row() - 1] = value;
    SetCell();
}

// Rolls digits through two places: 5, then 7 gives 57, and a further 3 gives (57 % 10) * 10 + 3 =
// 73. ZwiNullSekunden is a marker and not a number of seconds, so it counts as 0 here.
int32_t TFormZwischen::Input2(int32_t Key, int32_t Wert, bool neu)
{
    const int32_t alt = Wert == ZwiNullSekunden ? 0 : Wert;
    return neu ? Key : (alt % 10) * 10 + Key;
}

// The same with three places: 123 followed by 4 gives 1234 % 1000 = 234.
int32_t TFormZwischen::Input3(int32_t Key, int32_t Wert, bool neu)
{
    const int32_t alt = Wert == ZwiNullSekunden ? 0 : Wert;
    return neu ? Key : (alt * 10 + Key) % 1000;
}

bool TFormZwischen::GridKeyPress(QChar key)
{
    if (AD.ZwiBer != 0)
        return false;
    // QChar::isDigit() also accepts the digits of other scripts; the second test limits it to 0 to
    // 9.
    if (key.isDigit() && key.unicode() < 0x80) {
        // The key counts as used although nothing is entered, so it does not travel on to other
        // handlers.
        if (Grid->col() == Grid->row() || !darfTippen())
            return true;
        const int32_t alt = TempZWI[PWahl][Grid->col() - 1][Grid->row() - 1];
        const int32_t d = key.digitValue();
        // With two places a 0 typed after 50 gives (50 % 10) * 10 + 0 = 0, which is the case the
        // next test catches.
        int32_t neu = M7P() ? Input3(d, alt, NeuSelect) : Input2(d, alt, NeuSelect);
        // A roll that pushes the digits of an intergreen out and leaves 0 s between two
        // groups in conflict would take their protection away unseen: it is refused, and the
        // cell keeps its value. A 0 typed as a new value is the user's word.
        if (neu == 0 && !NeuSelect && alt != 0 && alt != ZwiNullSekunden
            && GRV[PWahl][Grid->col() - 1][Grid->row() - 1] != 0) {
            MessageHook::show(15302, 1004, MbIconError);
            return true;
        }
        NeuSelect = false;
        // A typed 0 is stored as the marker, because a plain 0 would mean an empty cell.
        setzeWert(neu == 0 ? ZwiNullSekunden : neu);
        return true;
    }
    if (key == u'\\' && UstNum == 2) {
        if (TFormKey* dialog = keyDialog()) {
            dialog->SetSForm(TFormKey::KeyFreischalt | TFormKey::KeyMeldung);
            dialog->ShowModal();
            return true;
        }
    }
    // A character a cell cannot take ("4,5", "3.5", a letter) is refused where it is typed,
    // with the cell's range, so the seconds it leaves are no surprise.
    if (key.isPrint() && !key.isSpace() && key != u'\\') {
        // The message appears only where a digit would have been accepted; elsewhere the character
        // is swallowed silently.
        if (Grid->col() != Grid->row() && darfTippen())
            MessageHook::show(StringTools::substResourceString(14400, QStringLiteral("{1}"), QStringLiteral("0"),
                                                               QStringLiteral("{2}"), M7P() ? QStringLiteral("999")
                                                                                            : QStringLiteral("99")),
                              LoadStr(1004), MbIconError);
        return true;
    }
    return false;
}

bool TFormZwischen::GridKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (AD.ZwiBer != 0)
        return false;
    if (key == Qt::Key_Insert && (modifiers & Qt::ControlModifier)) {
        // Keeps the stored value itself, marker included. WasDrin tells a copied 0 from nothing
        // copied yet, and showEvent resets it.
        Temp = TempZWI[PWahl][Grid->col() - 1][Grid->row() - 1];
        WasDrin = true;
        return true;
    }
    if (key == Qt::Key_Insert && (modifiers & Qt::ShiftModifier)) {
        // A pasted value never lands on the diagonal, where the table shows none.
        if (WasDrin && darfTippen() && Grid->col() != Grid->row()) {
            // An empty source cell is pasted as zero seconds, so pasting does not empty a cell;
            // Delete does that.
            if (Temp == 0)
                Temp = ZwiNullSekunden;
            setzeWert(Temp);
        }
        return true;
    }
    // Tied to the Clear button, so the key works only where clearing is offered. It stores a plain
    // 0, the empty state, and not the zero seconds marker.
    if (key == Qt::Key_Delete && !ButtonClear->isHidden()) {
        setzeWert(0);
        return true;
    }
    // Enter confirms the typed value where it was typed: the next digit starts a new one, and
    // the editor stays open (its OK is a button of its own).
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        NeuSelect = true;
        return true;
    }
    return false;
}

void TFormZwischen::UpDownWertChanging()
{
    const int position = UpDownWert->position();
    // A digit typed after using the buttons starts a new value rather than extending the one just
    // set.
    NeuSelect = true;
    if (Grid->col() != Grid->row())
        setzeWert(position == 0 ? ZwiNullSekunden : position);
}

bool TFormZwischen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == Grid) {
        // Key codes come before characters: Enter and Delete also carry a text, and once handled
        // here they do not reach GridKeyPress.
        if (GridKeyDown(key->key(), key->modifiers()))
            return true;
        if (!key->text().isEmpty() && GridKeyPress(key->text().at(0)))
            return true;
    }
    // The buttons share this filter and get only the help keys from it, as does the table for keys
    // it did not use.
    if (HelpGrund(key))
        return true;
    return QWidget::eventFilter(watched, event);
}

void TFormZwischen::keyPressEvent(QKeyEvent* event)
{
    // Help comes first, then the keys common to the editors; what neither uses goes to Qt's own
    // handling.
    if (!HelpGrund(event) && !EditorKeys::handle(this, event))
        QWidget::keyPressEvent(event);
}

// ---- copying and clearing ----

void TFormZwischen::ButtonKopierClick()
{
    TFormCopy* copy = TFormCopy::getInstance();
    copy->setWindowTitle(StringTools::substResourceString(9212, kGruppe, QString::number(PWahl + 1)));
    copy->Clear();
    // Maps list rows to program indexes, since the current program is left out of the list. With
    // program 2 shown the rows are 1, 3, 4 and so on, so row 1 means index 2.
    QVector<int> ziele;
    for (int n = 1; n <= MaxProg; ++n) {
        if (n - 1 == PWahl)
            continue;
        copy->AddItem(programm(IntToS2(n)));
        ziele.append(n - 1);
    }
    copy->move(x() + int(250 * m_scale), y() + int(300 * m_scale));
    copy->CaptionGruppe(LoadStr(9205));
    // Any result other than 6 leaves without copying.
    if (copy->ShowModal() != 6) {
        NeuSelect = true;
        return;
    }
    // Settles the conflicts of the source first, because GRV is copied along with the matrix
    // below.
    SetRiegel();
    QListWidget* list = copy->listBox();
    for (int i = 0; i < ziele.size(); ++i) {
        if (!list->item(i)->isSelected())
            continue;
        const int t = ziele[i];
        // The intergreens go into the working copy and reach the data set only with Ok.
        std::memcpy(TempZWI[t], TempZWI[PWahl], sizeof(TempZWI[t]));
        std::memcpy(GRV[t], GRV[PWahl], sizeof(GRV[t]));
    }
}

void TFormZwischen::ButtonClearClick()
{
    if (nProgs) {
        if (FormClear) {
            FormClear->SetStr1(programm(QString::number(PWahl + 1)));
            FormClear->SetStr2(LoadStr(9208));
            FormClear->SetStr3(QString());
            const int result = FormClear->ShowModal();
            // Result 10 clears the shown program and 11 clears all programs up to MaxProg; any
            // other result changes nothing.
            if (result == 10)
                ClearZwischen(PWahl);
            else if (result == 11)
                for (int q = 0; q < MaxProg; ++q)
                    ClearZwischen(q);
        }
    } else if (TMsgBox::ShowMessageBox(StringTools::substResourceString(9207, kGruppe, Tab1Bez), LoadStr(1005), MbYesNo | MbDefButton2) ==
               MsgBoxAnswer::Ja) {
        // With a single tab this empties only the shown slot; for a shared matrix
        // SpeicherEditPuffer carries it to the others on Ok. The conflicts stay until SetRiegel
        // notices the change and the user agrees.
        ClearZwischen(PWahl);
    }
    Grid->viewport()->update();
    zeigeAuswahl();
    NeuSelect = true;
}
