/*
 * Edits a symmetric yes/no matrix of signal group pairs for up to twelve programs and serves as
 * the base window for other matrix editors. Each showing copies GRV into the working copy TempGRV;
 * mouse and keys toggle pairs there, and only Ok writes back. PWahl, chosen by the tabs, is the
 * program that painting, toggling, clearing and copying work on. The shared AGD.EineZwMaske
 * decides how much is offered: 2 means one matrix for all programs, 1 shows the programs but
 * leaves only the first editable, 0 opens them all. An Ok that changes the first matrix while
 * AD.ZwiBer is set leads on to the intergreen calculation.
 */
#include "inputs/GrVer.h"

#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "checks/ProgramDataChecks.h"
#include "checks/PlanPointChecks.h"
#include "common/AppGlobals.h"
#include "common/FormHooks.h"
#include "common/MessageHook.h"
#include "dialogs/Copy.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FClear.h"
#include "dialogs/FKey.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FlagGrid.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "model/GeneralData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "printing/Canvas.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"

#include <QFrame>
#include <QHideEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

#include <cmath>

namespace EO = EditorOpeners;

TFormGrVer* FormGrVer = nullptr;

namespace {

// The window's design client area and its button strip.
constexpr int kClientBreite = 866;
constexpr int kClientHoehe = 651;
constexpr int kPanelHoehe = 35;

const QColor kSilber(0xC0, 0xC0, 0xC0);

// n counts from 1. The caption is also the key by which PChange finds the program of a tab, so the
// tabs and that lookup must both build it here.
QString programmTab(int n) { return LoadStr(5000) + QString::number(n); }

CanvasFont gridFont() { return CanvasFont{QStringLiteral("MS Sans Serif"), 8, false, Qt::black}; }

} // namespace

// Used for the interlocks themselves; it delegates first, so the grid exists before it is
// registered and before the hook can reach the window.
TFormGrVer::TFormGrVer(QWidget*) : TFormGrVer(EO::FGrnVer, Announce::Open)
{
    setObjectName(QStringLiteral("FormGrVer"));
    // WerteGeaendert compares the matrices, so a cell toggled twice ends up as no change.
    eingaben().selbstVerglichen(Grid);
    // The hook holds a bare this, which is why the destructor has to replace it with an empty one.
    FormHooks::install(FormHooks::Hook::GrVerSetzeStatus, [this] {
        SetzeStatus();
        return true;
    });
}

// The shared construction, also for editors with another entry key. It installs no hook, since
// SetzeStatus calls from outside are meant for the interlocks alone.
TFormGrVer::TFormGrVer(const QString& entryKey, Announce announce) : TEditorForm(entryKey, announce)
{
    setWindowTitle(QStringLiteral("Grünverriegelungen"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    m_scale = TDisplayScaling(this).displaySkalierungsFaktor;
    buildForm();
    routeKeys();
    // Mouse presses are delivered to the viewport and not to the grid, so eventFilter has to be
    // installed there to see them.
    Grid->viewport()->installEventFilter(this);
}

// Only the window that installed the hook removes it; otherwise closing down a derived editor
// would cut off a living interlock window.
TFormGrVer::~TFormGrVer()
{
    if (istVerriegelung())
        FormHooks::install(FormHooks::Hook::GrVerSetzeStatus, {});
}

void TFormGrVer::buildForm()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window takes its size from its contents, so resizing the grid or its scroll box is
    // enough to resize the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* bar = new QMenuBar(this);
    QMenu* MDatei = bar->addMenu(QStringLiteral("Datei"));
    MDatei->setObjectName(QStringLiteral("MDatei"));
    // Menu entries and buttons are bound to the same handlers, so both ways run the same checks.
    auto action = [this, MDatei](const char* name, const QString& text, void (TFormGrVer::*handler)()) {
        QAction* a = MDatei->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    MKopier = action("MKopier", QStringLiteral("Kopieren"), &TFormGrVer::ButtonKopierClick);
    MClear = action("MClear", QStringLiteral("Löschen"), &TFormGrVer::ButtonClearClick);
    MAbbruch = action("MAbbruch", QStringLiteral("Abbrechen"), &TFormGrVer::ButtonAbbruchClick);
    MDatei->addSeparator()->setObjectName(QStringLiteral("N1"));
    MOk = action("MOk", QStringLiteral("Daten übernehmen"), &TFormGrVer::ButtonOkClick);
    layout->setMenuBar(bar);

    Bevel2 = new QFrame(this);
    Bevel2->setObjectName(QStringLiteral("Bevel2"));
    Bevel2->setFrameShape(QFrame::HLine);
    Bevel2->setFrameShadow(QFrame::Raised);
    Bevel2->setFixedHeight(2);
    layout->addWidget(Bevel2);

    TabP = MatrixTabs(this, [this] { TabPChange(); });
    TabP->setDrawBase(false);
    layout->addWidget(TabP);

    Grid = MatrixGrid(this);
    Grid->setDrawCell([this](QPainter& painter, int c, int r, const QRect& rect, TDrawGrid::CellState state) {
        GridDrawCell(painter, c, r, rect, state);
    });
    Grid->setSelectCell([this](int c, int r) { return GridSelectCell(c, r); });
    connect(Grid, &TDrawGrid::currentCellChanged, this, [this] { zeigeAuswahl(); });
    connect(Grid, &TDrawGrid::cellDoubleClicked, this, [this] { GridDblClick(); });
    // The grid takes the design client area less the tab row and the button strip.
    Grid->setFixedSize(kClientBreite, kClientHoehe - kPanelHoehe - 2 - TabP->sizeHint().height());
    ScrollBoxGrid = new QScrollArea(this);
    ScrollBoxGrid->setObjectName(QStringLiteral("ScrollBoxGrid"));
    ScrollBoxGrid->setFrameShape(QFrame::NoFrame);
    ScrollBoxGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBoxGrid->setWidget(Grid);
    // The cell cursor stays in view when the keys move it.
    connect(Grid, &TDrawGrid::currentCellChanged, this,
            [this] { ScrollBoxGrid->ensureVisible(0, Grid->cellRect(Grid->col(), Grid->row()).bottom(), 0, 2); });
    layout->addWidget(ScrollBoxGrid);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(kPanelHoehe);
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(4, 3, 4, 3);
    row->addStretch(1);
    auto button = [this](const char* name, const QString& text, void (TFormGrVer::*handler)()) {
        QPushButton* b = editorButton(Panel1, name, text, QRect(0, 0, 75, 29));
        b->setFixedSize(75, 29);
        connect(b, &QPushButton::clicked, this, handler);
        return b;
    };
    ButtonClear = button("ButtonClear", QStringLiteral("Löschen"), &TFormGrVer::ButtonClearClick);
    ButtonAbbruch = button("ButtonAbbruch", QStringLiteral("Abbrechen"), &TFormGrVer::ButtonAbbruchClick);
    ButtonKopier = button("ButtonKopier", QStringLiteral("Kopieren"), &TFormGrVer::ButtonKopierClick);
    ButtonOk = button("ButtonOk", QStringLiteral("Ok"), &TFormGrVer::ButtonOkClick);
    for (QPushButton* b : {ButtonClear, ButtonAbbruch, ButtonKopier, ButtonOk})
        row->addWidget(b);
    // In the interlocks Löschen and Kopieren change the matrices the window compares itself:
    // one answered "Nein" or cancelled changes nothing. The editors built on this window
    // compare no data of their own.
    if (istVerriegelung()) {
        eingaben().selbstVerglichen(ButtonClear);
        eingaben().selbstVerglichen(ButtonKopier);
    }
    layout->addWidget(Panel1);
    passeAnBildschirm();
}

// Limits the height of the scroll box to what the screen leaves after menu, tabs and buttons. With
// a grid 700 high, 600 usable and 100 for the rest, the box becomes 500 high and scrolls. Without
// a screen the full grid height is kept.
void TFormGrVer::passeAnBildschirm()
{
    const QSize grid = Grid->size();
    int hoehe = grid.height();
    if (screen()) {
        // What the window holds besides the grid's box, as its layout adds it up.
        layout()->invalidate();
        const int uebrig = layout()->totalMinimumSize().height() - ScrollBoxGrid->minimumHeight();
        hoehe = std::min(hoehe, clientHeightOnScreen(this) - uebrig);
        // Applied after the screen limit, so four rows stay visible even where the screen has less
        // room than that.
        hoehe = std::max(hoehe, 4 * Grid->rowHeight(1));
    }
    const bool rollt = hoehe < grid.height();
    ScrollBoxGrid->setVerticalScrollBarPolicy(rollt ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The box grows by the width of the bar; otherwise the bar would cover the last column, which
    // cannot be scrolled to because the horizontal bar is off.
    const int leiste = rollt ? ScrollBoxGrid->verticalScrollBar()->sizeHint().width() : 0;
    ScrollBoxGrid->setFixedSize(grid.width() + leiste, hoehe);
}

bool TFormGrVer::event(QEvent* event)
{
    // Its first showing may have had no frame to go by; with the window manager's own the
    // grid's box fits again, before the window is placed with it.
    if (event->type() == frameKnownEvent()) {
        passeAnBildschirm();
        // Applies the new box size now instead of at the next layout pass, so the base class
        // handles the event with the final size.
        layout()->activate();
    }
    return TEditorForm::event(event);
}

// ---- state ----

void TFormGrVer::CalcZwMasken() { AGD.EineZwMaske = ZwischenGleich() ? 2 : 1; }

// Replaces all tabs; breite is a design width, so 71 at a scale of 1.5 gives 106 pixels. Emptying
// and filling the bar moves its current index, and the blocked signals keep TabPChange from
// running on a half-filled bar. The caller selects the tab afterwards.
void TFormGrVer::tabsNeu(const QStringList& captions, int breite)
{
    const QSignalBlocker block(TabP);
    while (TabP->count() > 0)
        TabP->removeTab(0);
    for (const QString& caption : captions)
        TabP->addTab(caption);
    TabP->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(int(breite * m_scale)));
}

// Finds the program by the caption of its tab, not by the tab's index, because a bar may leave
// programs out. The result is 0-based, or -1 when no tab is selected or no program has that
// caption. Of equal captions the last one wins.
int TFormGrVer::gewaehltesProgramm(const std::function<QString(int)>& text) const
{
    const int index = TabP->currentIndex();
    if (index < 0)
        return -1;
    const QString caption = TabP->tabText(index);
    int found = -1;
    for (int i = 0; i < MaxProg; ++i) {
        if (text(i) == caption)
            found = i;
    }
    return found;
}

// Brings buttons and tabs in line with AGD.EineZwMaske; it also runs through the hook when that
// value changes during a showing. Fewer than four tabs is taken as the sign that the bar still
// holds the single shared tab, which then gives way to one tab per program.
void TFormGrVer::SetzeStatus()
{
    ButtonKopier->setVisible(AGD.EineZwMaske != 2);
    // isHidden() reads the button's own flag. isVisible() would be false until the window itself
    // is showing, and the menu entry would vanish with it.
    MKopier->setVisible(!ButtonKopier->isHidden());
    if (TabP->count() < 4 && AGD.EineZwMaske < 2 && UstNum == 2) {
        QStringList tabs;
        for (int n = 1; n <= MaxProg; ++n)
            tabs << programmTab(n);
        tabsNeu(tabs, 71);
        nProgs = true;
        // The blocker inside tabsNeu ended with that call. Unblocked, this selection would come
        // back here through PChange.
        const QSignalBlocker block(TabP);
        TabP->setCurrentIndex(PWahl);
        zeigeAuswahl();
    }
}

// Treats the matrix of program p as one run of 1024 flags, so TempGRV has to stay a plain nested
// array. The stored GRV is untouched until Ok.
void TFormGrVer::ClearGrVer(int p) { std::fill(&TempGRV[p][0][0], &TempGRV[p][0][0] + 32 * 32, false); }

// ---- showing and hiding ----

void TFormGrVer::FormShow()
{
    // Must run before FormInit, which derives nProgs and the tabs from the value set here.
    CalcZwMasken();
    FormInit();
    passeAnBildschirm();
}

void TFormGrVer::hideEvent(QHideEvent* event)
{
    // A spontaneous hide comes from the window system, such as minimising, and keeps the current
    // mask. A real hide sets it back to 1 or 2, so a 0 that opened all programs does not outlast
    // the showing.
    if (!event->spontaneous())
        CalcZwMasken();
    TEditorForm::hideEvent(event);
}

// Reads the limits and the "yes" picture afresh for each showing. It has to come before tabs are
// built or cells painted, as both depend on these values.
void TFormGrVer::zeigenVorbereiten()
{
    JaBitmap = TFlagGrid::jaBild();
    MaxGrp = GetGrpTypLimit(AGD);
    MaxProg = GetProgTypLimit();
}

// For editors that bring their own tab list. The grid keeps its outer size here, and copying is
// offered only if a second free program exists as a target.
void TFormGrVer::zeigeProgramme(const QStringList& tabs, int breite)
{
    tabsNeu(tabs, breite);
    gridSkalieren(false);
    ButtonKopier->setVisible(UstNum == 2 && GetProgFrei() > 1);
    MKopier->setVisible(!ButtonKopier->isHidden());
}

// PWahl and the tab are set separately because the blocked signal keeps PChange from linking them.
// The first tab must therefore stand for the program that ErstProgFrei returns.
void TFormGrVer::ersteFreigegebene()
{
    PWahl = ErstProgFrei();
    {
        const QSignalBlocker block(TabP);
        TabP->setCurrentIndex(0);
    }
    Grid->setFocus();
    Grid->viewport()->update();
    zeigeAuswahl();
}

// Returns 0-based program indices. The current program is left out, so a copy never has itself as
// target.
QVector<int> TFormGrVer::freigegebeneZiele() const
{
    QVector<int> ziele;
    for (int j = 0; j < MaxProg; ++j) {
        if (j != PWahl && AD.ProgDa[j] != 0)
            ziele.append(j);
    }
    return ziele;
}

// A visible copy button means several programs are free, which is when the dialog with "one or
// all" is used; otherwise a plain question is enough.
void TFormGrVer::loeschenFreigegeben(const QString& einProgramm, const QString& alle,
                                     const std::function<void(int)>& clear)
{
    loeschen(
        !ButtonKopier->isHidden(), einProgramm, alle, [this] { return FrageProgClear(PWahl) == MsgBoxAnswer::Ja; },
        clear);
}

// With anpassen false only columns and rows are scaled. With true the grid is also sized to its
// cells: for einPixel 1 and zweiPixel 2 the width starts at 1 + 2 * 2 = 5, the height at 1 + 2 =
// 3, and each column or row adds its size plus 1.
void TFormGrVer::gridSkalieren(bool anpassen)
{
    const TDisplayScaling scaling(this);
    scaling.ScaleGridColWidth(Grid, 1);
    scaling.ScaleGridRowHeight(Grid);
    if (!anpassen)
        return;
    // The window fits the grid: every cell and its line, and the frame.
    int breite = scaling.einPixel + 2 * scaling.zweiPixel;
    int hoehe = scaling.einPixel + scaling.zweiPixel;
    for (int i = 0; i < kZellen; ++i) {
        breite += Grid->colWidth(i) + scaling.einPixel;
        hoehe += Grid->rowHeight(i) + scaling.einPixel;
    }
    Grid->setFixedSize(breite, hoehe);
    // Reads the size of the grid, so it has to follow setFixedSize.
    passeAnBildschirm();
    Grid->viewport()->update();
}

// Sets up the interlock window for a showing: limits first, then tabs, grid size, working copy and
// finally the selection, each step using what the ones before it have set.
void TFormGrVer::FormInit()
{
    zeigenVorbereiten();
    Tab1Bez = LoadStr(5001);
    nProgs = UstNum == 2 && AGD.EineZwMaske < 2;
    QStringList tabs;
    if (nProgs) {
        for (int n = 1; n <= MaxProg; ++n)
            tabs << programmTab(n);
    } else {
        tabs << Tab1Bez;
    }
    tabsNeu(tabs, nProgs ? 71 : 108);
    // The corner shows its "Von/Nach" whole; the groups' columns share the rest.
    Grid->setColWidth(0, MatrixCornerWidth(Grid, LoadStr(5017), std::max(1, int(std::lround(m_scale))), 52));
    // Comes after the corner column has its width, because the sum over all columns becomes the
    // width of the grid.
    gridSkalieren(true);
    // All twelve matrices are loaded, even beyond MaxProg, because Ok and WerteGeaendert compare
    // and write all twelve. Any stored value other than 0 counts as yes.
    for (int q = 0; q < 12; ++q)
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j)
                TempGRV[q][i][j] = GRV[q][i][j] != 0;
    // SetzeStatus may select the tab of PWahl and show its title, so a program left from the last
    // showing must not remain here.
    PWahl = 0;
    SetzeStatus();
    {
        const QSignalBlocker block(TabP);
        TabP->setCurrentIndex(PWahl);
    }
    Grid->setFocus();
    zeigeAuswahl();
}

// The next showing starts at the first pair again. The picture is given up until zeigenVorbereiten
// fetches it, and zeichneJa draws nothing in the meantime.
void TFormGrVer::FormHide()
{
    Grid->setCurrentCell(1, 1);
    JaBitmap = QPixmap();
}

void TFormGrVer::FormCloseQuery(bool& CanClose)
{
    // Read before the base class runs, so that nothing it does to OkAb can change the branch
    // below. The button handlers deal with CheckAnf themselves; a close by other means needs the
    // call here.
    const bool perKnopf = OkAb;
    TEditorForm::FormCloseQuery(CanClose);
    // "Nein" lets the close go and drops the working copy, as Abbrechen does.
    if (!perKnopf && CanClose) {
        if (IMainWindowServices* services = mainWindowServices())
            services->CheckAnf();
    }
}

void TFormGrVer::FormKeyDown(int& key) { HelpGrund(key); }

// Adds the comparison of TempGRV with GRV to the base class's answer. It compares yes with yes, so
// a stored 5 and a ticked cell count as equal. For the derived editors the base class's answer
// stands alone.
bool TFormGrVer::WerteGeaendert()
{
    if (TEditorForm::WerteGeaendert())
        return true;
    if (!istVerriegelung())
        return false;
    for (int q = 0; q < 12; ++q)
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j)
                if (TempGRV[q][i][j] != (GRV[q][i][j] != 0))
                    return true;
    return false;
}

// ---- the buttons ----

void TFormGrVer::ButtonAbbruchClick()
{
    // The working copy is simply left as it is; FormInit overwrites it at the next showing.
    closeByButton();
    if (IMainWindowServices* services = mainWindowServices())
        services->CheckAnf();
}

void TFormGrVer::ButtonClearClick() { ClearKnopf(); }

void TFormGrVer::ButtonKopierClick() { DoCopy(); }

// The entry key tells the interlocks from the editors that reuse this window, so a derived editor
// must pass a different key to the constructor.
bool TFormGrVer::istVerriegelung() const { return entryKey() == EO::FGrnVer; }

// Only the first program's matrix decides what happens to the intergreens. If it was emptied, they
// are deleted after a question; if it was changed otherwise, they are recalculated; if neither,
// the data is just stored.
void TFormGrVer::ButtonOkClick()
{
    OkAb = true;
    // The derived editors only write their data.
    if (!istVerriegelung()) {
        OkKnopf();
        return;
    }
    bool changed = false;
    bool empty = true;
    bool zwiEmpty = true;
    for (int i = 0; i < 32; ++i) {
        for (int j = 0; j < 32; ++j) {
            changed = changed || TempGRV[0][i][j] != (GRV[0][i][j] != 0);
            empty = empty && !TempGRV[0][i][j];
            zwiEmpty = zwiEmpty && ZWI[0][i][j] == 0;
        }
    }
    // Asks only if something would be lost: no interlock is left, yet at least one value in ZWI[0]
    // is not 0. "Nein" is preselected, and any answer but "Ja" returns with the window open and
    // nothing written.
    if (empty && !zwiEmpty && AD.ZwiBer) {
        if (TMsgBox::ShowMessageBox(LoadStr(5006), LoadStr(5007), MbYesNo | MbIconWarning | MbDefButton2) != MsgBoxAnswer::Ja) {
            OkAb = false;
            return;
        }
        // Without interlocks the intergreens and everything computed for them go.
        DefZwischen();
        DefRe_Erg();
        DefZB();
        // The intergreens have just been removed, so the recalculation below must not start for
        // this change.
        changed = false;
    }
    // From here on GRV equals TempGRV, which is why changed had to be worked out before this call.
    OkKnopf();
    IMainWindowServices* services = mainWindowServices();
    if (!(AD.ZwiBer && changed)) {
        if (services)
            services->CheckAnf();
        return;
    }
    TMsgBox::ShowMessageBox(LoadStr(5008), LoadStr(5009), MbIconInformation);
    if (!TestGRVDa(0, AD.phasenzahl)) {
        if (services)
            services->CheckAnf();
        return;
    }
    if (!CheckEvRv()) {
        TMsgBox::ShowMessageBox(LoadStr(5010) + LoadStr(5011) + LoadStr(5012), LoadStr(5013), MbIconError);
        return;
    }
    // Without a calculation window, or if it does not open, the chain ends here with the
    // interlocks already stored.
    auto* calc = EO::windowAs<EO::IIntergreenCalculation>(EO::FBerechnen);
    if (!calc || !EO::open(EO::FBerechnen))
        return;
    calc->SpeicherEingaben();
}

void TFormGrVer::OkKnopf()
{
    // Unchanged, Ok writes nothing: the shared matrix is not copied into the programs' own
    // slots, nor a stored value other than 1 rewritten, so a look leaves the data set as it was.
    bool anders = false;
    for (int q = 0; q < 12 && !anders; ++q)
        for (int i = 0; i < 32 && !anders; ++i)
            for (int j = 0; j < 32 && !anders; ++j)
                anders = TempGRV[q][i][j] != (GRV[q][i][j] != 0);
    if (!anders) {
        closeByButton();
        return;
    }
    // With one shared matrix only TempGRV[0] was edited, so it is spread to programs 2 to 12
    // before writing. In the other cases each program keeps its own.
    if (UstNum == 2 && AGD.EineZwMaske == 2) {
        for (int q = 1; q < 12; ++q)
            std::copy(&TempGRV[0][0][0], &TempGRV[0][0][0] + 32 * 32, &TempGRV[q][0][0]);
    }
    for (int q = 0; q < 12; ++q)
        for (int i = 0; i < 32; ++i)
            for (int j = 0; j < 32; ++j)
                GRV[q][i][j] = TempGRV[q][i][j] ? 1 : 0;
    closeByButton();
}

// Clears through the given clear function, so that derived editors can reuse the questions for
// their own data. frage is asked only when there is no choice between one program and all.
void TFormGrVer::loeschen(bool mitDialog, const QString& einProgramm, const QString& alle,
                          const std::function<bool()>& frage, const std::function<void(int)>& clear)
{
    if (PWahl < 0)
        return;
    if (mitDialog) {
        if (!FormClear)
            return;
        FormClear->SetStr1(einProgramm);
        FormClear->SetStr2(alle);
        FormClear->SetStr3(QString());
        const int result = FormClear->ShowModal();
        // 10 clears the current program, 11 clears the first MaxProg programs, and any other
        // result changes nothing.
        if (result == 10) {
            clear(PWahl);
        } else if (result == 11) {
            for (int q = 0; q < MaxProg; ++q)
                clear(q);
        }
    } else if (frage()) {
        clear(PWahl);
    }
    Grid->viewport()->update();
}

// With program tabs the user picks one or all. With the single shared tab only the shared matrix
// can be cleared, after a yes/no question.
void TFormGrVer::ClearKnopf()
{
    loeschen(
        nProgs, programmTab(PWahl + 1), LoadStr(5004),
        [this] {
            return TMsgBox::ShowMessageBox(StringTools::substResourceString(5002, QStringLiteral("{1}"), Tab1Bez),
                                           LoadStr(5003), MbYesNo | MbDefButton2) == MsgBoxAnswer::Ja;
        },
        [this](int q) { ClearGrVer(q); });
}

// Lets the user pick several targets and calls copy for each one. Row i of the list stands for
// ziele[i], so the list must keep the order in which it was filled: with targets 0, 2, 3, choosing
// the second row copies to program index 2.
void TFormGrVer::kopieren(const QString& titel, const QVector<int>& ziele, const std::function<QString(int)>& eintrag,
                          const QString& ok, int versatzX, int versatzY, const std::function<void(int)>& copy)
{
    if (PWahl < 0)
        return;
    TFormCopy* picker = TFormCopy::getInstance();
    picker->setWindowTitle(titel);
    picker->Clear();
    for (int z : ziele)
        picker->AddItem(eintrag(z));
    picker->move(x() + versatzX, y() + versatzY);
    picker->CaptionGruppe(ok);
    // Any result other than 6 leaves all targets as they were.
    if (picker->ShowModal() != 6)
        return;
    QListWidget* list = picker->listBox();
    for (int i = 0; i < ziele.size() && i < list->count(); ++i) {
        if (list->item(i)->isSelected())
            copy(ziele[i]);
    }
    Grid->viewport()->update();
}

void TFormGrVer::DoCopy()
{
    // All programs except the current one are offered, whether released or not. The copies go into
    // the working copy, so Abbrechen still discards them.
    QVector<int> ziele;
    for (int j = 0; j < MaxProg; ++j) {
        if (j != PWahl)
            ziele.append(j);
    }
    kopieren(
        LoadStr(5020) + QString::number(PWahl + 1) + LoadStr(5005), ziele,
        [](int j) { return LoadStr(5000) + IntToS2(j + 1); }, LoadStr(5021), int(250 * m_scale), int(300 * m_scale),
        [this](int t) { std::copy(&TempGRV[PWahl][0][0], &TempGRV[PWahl][0][0] + 32 * 32, &TempGRV[t][0][0]); });
}

// ---- tabs and the grid ----

void TFormGrVer::TabPChange() { PChange(); }

// The caption of the shared tab matches no program, so the lookup gives -1 and PWahl stays as it
// is.
void TFormGrVer::PChange()
{
    if (const int i = gewaehltesProgramm([](int q) { return programmTab(q + 1); }); i >= 0)
        PWahl = i;
    SetzeStatus();
    Grid->viewport()->update();
    zeigeAuswahl();
}

// Remembers whether the press hit the square of existing groups, because the double click signal
// is handled later without a position. For a last cell with left 100 and width 20, x up to 120
// still counts. An empty corner rectangle rules the change out.
void TFormGrVer::GridMouseDown(const QPoint& pos)
{
    const QRect first = Grid->cellRect(1, 1);
    const QRect last = Grid->cellRect(MaxGrp, MaxGrp);
    // Both corners belong to the square, as the grids count them.
    KannWechsel = !first.isEmpty() && !last.isEmpty() && pos.x() >= first.left() && pos.y() >= first.top() &&
                  pos.x() <= last.left() + last.width() && pos.y() <= last.top() + last.height();
}

// CalcZwMasken sets only 1 or 2, so programs after the first can be changed only once the mask has
// been set to 0 during the showing.
bool TFormGrVer::darfWechseln() const { return PWahl == 0 || AGD.EineZwMaske == 0; }

void TFormGrVer::GridDblClick() { wechselnWennErlaubt(KannWechsel); }

void TFormGrVer::wechselnWennErlaubt(bool imQuadrat)
{
    if (imQuadrat && PWahl >= 0 && darfWechseln())
        Wechsel();
}

// Reports the key as used even if the cell may not be changed, so that Return on a locked cell is
// not passed on.
bool TFormGrVer::GridKeyDown(int key)
{
    if (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // The keys work on the cell under the cell cursor, whether or not the mouse was used.
    const int c = Grid->col();
    const int r = Grid->row();
    wechselnWennErlaubt(c >= 1 && r >= 1 && c <= MaxGrp && r <= MaxGrp);
    return true;
}

bool TFormGrVer::GridKeyPress(QChar key)
{
    // Only the interlocks unlock the other programs; the derived editors edit every one.
    if (key != u'\\' || !istVerriegelung())
        return false;
    // The dialog is offered only with UstNum 2 and while AD.ZwiBer is not set. In the other cases
    // the key is still swallowed.
    TFormKey* dialog = UstNum != 2 || AD.ZwiBer ? nullptr : keyDialog();
    if (!dialog)
        return true;
    dialog->SetSForm(TFormKey::KeyFreischalt | TFormKey::KeyMeldung);
    dialog->ShowModal();
    return true;
}

// Groups above MaxGrp are painted as crossed-out cells and cannot take the cell cursor.
bool TFormGrVer::GridSelectCell(int ACol, int ARow) { return ACol <= MaxGrp && ARow <= MaxGrp; }

void TFormGrVer::redrawCell(int ACol, int ARow) { Grid->viewport()->update(Grid->cellRect(ACol, ARow)); }

// An interlock holds in both directions. For column 3 and row 5 the flag [2][4] is inverted and
// [4][2] gets the same value, so even an unequal pair ends up symmetric. On the diagonal nothing
// changes, as a group has no interlock with itself.
void TFormGrVer::Wechsel()
{
    const int c = Grid->col();
    const int r = Grid->row();
    if (c != r) {
        const bool neu = !TempGRV[PWahl][c - 1][r - 1];
        TempGRV[PWahl][c - 1][r - 1] = neu;
        TempGRV[PWahl][r - 1][c - 1] = neu;
    }
    redrawCell(r, c);
    redrawCell(c, r);
}

bool TFormGrVer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid->viewport()) {
        // The second press of a double click arrives as the double click: it decides alone.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            GridMouseDown(pos);
            int c = 0;
            int r = 0;
            // Moves the cell cursor under the mouse before the grid reports the double click,
            // since Wechsel works on the cursor's cell and not on the mouse position.
            if (event->type() == QEvent::MouseButtonDblClick && Grid->mouseToCell(pos, c, r))
                Grid->setCurrentCell(c, r);
        }
        return TEditorForm::eventFilter(watched, event);
    }
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (GridKeyDown(key->key()) || (!key->text().isEmpty() && GridKeyPress(key->text().at(0)))) {
            // A key used here goes no further, so the help call that FormKeyDown makes for other
            // keys has to be made here.
            int code = key->key();
            HelpGrund(code);
            return true;
        }
    }
    return TEditorForm::eventFilter(watched, event);
}

// ---- painting ----

void TFormGrVer::GridDrawCell(QPainter& painter, int ACol, int ARow, const QRect& Rect, TDrawGrid::CellState State)
{
    ZeichneZelle(painter, ACol, ARow, Rect, State);
}

// Paints headers and cells that belong to no group or program, and returns true if the cell is
// finished. Callers may index TempGRV only after false, because only then are PWahl and both group
// numbers in range.
bool TFormGrVer::zeichneRand(QPainter& painter, int ACol, int ARow, const QRect& Rect, const QString& ecke, int versatz)
{
    TPainterCanvas canvas(painter);
    canvas.setFont(gridFont());
    canvas.setBrushSolid(true);
    if (ACol == 0 || ARow == 0) {
        canvas.setBrushColour(palette().button().color());
        canvas.fillRect(Rect);
        QString text;
        if (ACol == 0 && ARow == 0)
            text = ecke;
        else if (ARow == 0)
            text = IntToAS(ACol);
        else
            text = QStringLiteral("     ") + IntToAS(ARow);
        if (!text.isEmpty())
            canvas.textOut(Rect.left() + versatz, Rect.top() + versatz, text);
        return true;
    }
    if (ACol > MaxGrp || ARow > MaxGrp || PWahl < 0) {
        canvas.setBrushColour(Qt::white);
        canvas.fillRect(Rect);
        DiagCross(canvas, Rect, kSilber, 8);
        return true;
    }
    return false;
}

void TFormGrVer::zeichneWeiss(QPainter& painter, const QRect& Rect) { painter.fillRect(Rect, Qt::white); }

// The offset from the corner grows with versatz: 6 and 4 pixels at 1, 12 and 8 at 2.
void TFormGrVer::zeichneJa(QPainter& painter, const QRect& Rect, int versatz)
{
    if (!JaBitmap.isNull())
        painter.drawPixmap(Rect.topLeft() + QPoint(6, 4) * versatz, JaBitmap);
}

void TFormGrVer::zeichneAuswahlRahmen(QPainter& painter, const QRect& Rect, TDrawGrid::CellState State)
{
    if (!State.selected)
        return;
    TPainterCanvas canvas(painter);
    canvas.setBrushSolid(false);
    canvas.setPenColour(State.focused ? Qt::red : Qt::black);
    canvas.rectangle(Rect.left(), Rect.top(), Rect.right() + 1, Rect.bottom() + 1);
}

void TFormGrVer::ZeichneZelle(QPainter& painter, int ACol, int ARow, const QRect& Rect, TDrawGrid::CellState State)
{
    // The scale as a whole factor of at least 1: 1.25 gives 1, 1.5 gives 2.
    const int f = std::max(1, int(std::lround(m_scale)));
    if (!zeichneRand(painter, ACol, ARow, Rect, LoadStr(5017), f)) {
        zeichneWeiss(painter, Rect);
        if (ACol == ARow)
            DiagCross(painter, Rect, Qt::black, 8);
        if (TempGRV[PWahl][ACol - 1][ARow - 1])
            zeichneJa(painter, Rect, f);
    }
    // Drawn last and unfilled, so the frame lies over the cell's content instead of being painted
    // over by it.
    zeichneAuswahlRahmen(painter, Rect, State);
}

QString TFormGrVer::mitNummer(int id, const QString& nummer)
{
    return StringTools::substResourceString(id, QStringLiteral("{1}"), nummer);
}

// g is 0-based. A group without a name gives an empty string, so the title shows no empty
// brackets.
QString TFormGrVer::klammerName(int g)
{
    const QString name = GetGrpBez(g);
    return name.isEmpty() ? QString() : QStringLiteral(" (") + name + u')';
}

// Names the row's group first and then the column's. Numbers are shown from 1, while klammerName
// takes them from 0.
QString TFormGrVer::AuswahlTitel(int ACol, int ARow) const
{
    QString caption = nProgs ? LoadStr(5014) + GetProgNrBez(PWahl, IntToAS) : LoadStr(5001);
    caption += StringTools::substResourceString(5015, QStringLiteral("{1}"), IntToAS(ARow)) + klammerName(ARow - 1);
    caption += StringTools::substResourceString(5016, QStringLiteral("{1}"), IntToAS(ACol)) + klammerName(ACol - 1);
    return caption;
}

// On a header cell or without a program the title stays as it was, which also keeps AuswahlTitel
// from being called with a group or program index of -1.
void TFormGrVer::zeigeAuswahl()
{
    const int c = Grid->col();
    const int r = Grid->row();
    if (c < 1 || r < 1 || PWahl < 0)
        return;
    setWindowTitle(AuswahlTitel(c, r));
}
