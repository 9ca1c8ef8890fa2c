/*
 * Computes a cycle and two green times per program from traffic volumes, saturation values and
 * intergreens, and has plans built from them at Ok. FormShow copies BPARMS to TEMP_PARMS; PWahl
 * picks the record there, SetData shows it, PutData reads it back, and OkSchritte copies all
 * records to BPARMS. The cycle must be computed before the greens, which are derived from the
 * cycle shown. InitFertig is false while code fills the fields, so their change signals compute
 * nothing. OkAb tells CloseQuery that a button has already decided.
 */
#include "coordination/AutoUmlauf.h"

#include "checks/EditorChecks.h"
#include "checks/ProgramDataChecks.h"
#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "coordination/AutoUmlaufRechnung.h"
#include "coordination/Auswahl.h"
#include "dialogs/FClear.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "functions/FunktionsWidgets.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "printing/PrintTools.h"
#include "printing/Printer.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DrawGrid.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include <cstring>

TFormAutoUmlauf* FormAutoUmlauf = nullptr;

namespace {

namespace AR = AutoUmlaufRechnung;

// Largest green beyond a group's minimum that Ok accepts for a traffic-actuated plan, tested for
// each group.
constexpr int kDehnzeitMax = 240;
// The largest cycle the up-down of the chosen cycle gives.
constexpr int kUmlaufWahlMax = 999;

QPlainTextEdit* umlaufMemo(QWidget* parent, const char* name, const QRect& geometry, int maxLength, bool rechts = false)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setGeometry(geometry);
    MakeOneLineMemo(m, maxLength);
    if (rechts) {
        QTextOption option = m->document()->defaultTextOption();
        option.setAlignment(Qt::AlignRight);
        m->document()->setDefaultTextOption(option);
    }
    return m;
}

// A text that is no integer, the empty one included, counts as 0.
int zahl(const QPlainTextEdit* memo) { return MemoText(memo).toInt(); }

// The sum of both intergreens between groups 1 and 2; always those of program 1.
int zwischenzeitSumme() { return GetZwiZeit(ZWI[0][0][1]) + GetZwiZeit(ZWI[0][1][0]); }

// The text doubles as a key: programmVonTab finds the program by comparing tab captions with it,
// so tabs must be named through this function. Index 0 is shown as 1.
QString programmText(int p) { return LoadStr(2701) + QString::number(p + 1); }

} // namespace

// Builds the controls and their connections once. What depends on the programs (tabs, group names,
// values, enabled state) is left to FormShow, which sets it anew at each opening.
TFormAutoUmlauf::TFormAutoUmlauf(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FormAutoUmlauf"));
    setWindowTitle(QStringLiteral("Umlaufzeit automatisch ermitteln"));
    setClientSize(560, 420);

    TabP = new QTabBar(this);
    TabP->setObjectName(QStringLiteral("TabP"));
    TabP->setGeometry(8, 8, 544, 24);
    TabP->setExpanding(false);
    connect(TabP, &QTabBar::currentChanged, this, [this](int index) { TabPChange(index); });

    LabelGruppe1 = FunktionsWidgets::label(this, "LabelGruppe1", LoadStr(2717), 16, 44);
    FunktionsWidgets::label(this, "LabelQ1", QStringLiteral("Verkehrsstärke (q1):"), 16, 66);
    MemoGruppe1 = umlaufMemo(this, "MemoGruppe1", QRect(160, 63, 50, 22), 4);
    FunktionsWidgets::label(this, "LabelFz1", QStringLiteral("Fz/h"), 216, 66);
    LabelGruppe2 = FunktionsWidgets::label(this, "LabelGruppe2", LoadStr(2718), 16, 96);
    FunktionsWidgets::label(this, "LabelQ2", QStringLiteral("Verkehrsstärke (q2):"), 16, 118);
    MemoGruppe2 = umlaufMemo(this, "MemoGruppe2", QRect(160, 115, 50, 22), 4);
    FunktionsWidgets::label(this, "LabelFz2", QStringLiteral("Fz/h"), 216, 118);

    FunktionsWidgets::label(this, "LabelParameter", QStringLiteral("Berechnungsparameter"), 300, 44);
    FunktionsWidgets::label(this, "LabelQs1", QStringLiteral("qs1:"), 300, 66);
    MemoSatt1 = umlaufMemo(this, "MemoSatt1", QRect(340, 63, 50, 22), 4);
    FunktionsWidgets::label(this, "LabelQs2", QStringLiteral("qs2:"), 300, 92);
    MemoSatt2 = umlaufMemo(this, "MemoSatt2", QRect(340, 89, 50, 22), 4);
    FunktionsWidgets::label(this, "LabelQsi", QStringLiteral("qsi:"), 300, 118);
    MemoSatti = umlaufMemo(this, "MemoSatti", QRect(340, 115, 50, 22), 4);
    // The ninth character of the name sets the row: '1' gives 66, '2' gives 66 + 26 = 92, 'i'
    // gives 66 + 52 = 118, level with the three saturation fields.
    for (const char* n : {"LabelFzS1", "LabelFzS2", "LabelFzSi"})
        FunktionsWidgets::label(this, n, QStringLiteral("Fz/h"), 396, 66 + 26 * int(n[8] == '2') + 52 * int(n[8] == 'i'));
    CBBearbeiten = new QCheckBox(QStringLiteral("Bearbeiten"), this);
    CBBearbeiten->setObjectName(QStringLiteral("CBBearbeiten"));
    CBBearbeiten->setGeometry(440, 64, 110, 20);
    // The signal is clicked, not toggled, so setChecked from code does not arrive here; code that
    // unticks the box has to call Saettigung itself.
    connect(CBBearbeiten, &QCheckBox::clicked, this, [this](bool an) {
        Saettigung(an);
        MemoGruppe1->setFocus();
    });

    FunktionsWidgets::label(this, "LabelUmR", QStringLiteral("Umlaufzeit errechnet:"), 16, 158);
    MemoUmR = umlaufMemo(this, "MemoUmR", QRect(160, 155, 60, 22), 6, true);
    FunktionsWidgets::label(this, "LabelUmW", QStringLiteral("Umlaufzeit gewählt:"), 16, 186);
    MemoUmW = umlaufMemo(this, "MemoUmW", QRect(160, 183, 42, 22), 4);
    MemoUmW->setReadOnly(true);
    UpDownUmW = new TUpDown(this);
    UpDownUmW->setObjectName(QStringLiteral("UpDownUmW"));
    UpDownUmW->setGeometry(203, 183, 17, 22);
    UpDownUmW->setAssociate(MemoUmW);
    UpDownUmW->setMin(0);
    UpDownUmW->setMax(kUmlaufWahlMax);
    UpDownUmW->setWrap(true);
    connect(UpDownUmW, &TUpDown::changing, this, [this] { UpDownUmW->setFocus(); });
    // A cycle picked by hand changes only the greens; the computed cycle stays. The memo must be
    // written before GruenBerechnen, which reads the cycle from it. Without a chosen program the
    // index would be negative, hence the early return.
    connect(UpDownUmW, &TUpDown::clicked, this, [this] {
        if (PWahl < 0)
            return;
        TEMP_PARMS[PWahl].TUmW = UpDownUmW->position();
        SetMemoText(MemoUmW, QString::number(UpDownUmW->position()));
        GruenBerechnen();
    });
    FunktionsWidgets::label(this, "LabelGruen1", QStringLiteral("Grünzeit Gruppe 1"), 16, 222);
    MemoGruen1 = umlaufMemo(this, "MemoGruen1", QRect(160, 219, 42, 22), 4);
    MemoGruen1->setReadOnly(true);
    FunktionsWidgets::label(this, "LabelGruen2", QStringLiteral("Grünzeit Gruppe 2"), 16, 250);
    MemoGruen2 = umlaufMemo(this, "MemoGruen2", QRect(160, 247, 42, 22), 4);
    MemoGruen2->setReadOnly(true);

    FunktionsWidgets::label(this, "LabelZwischen", QStringLiteral("Zwischenzeitmatrix"), 300, 158);
    Grid = new TDrawGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setColCount(3);
    Grid->setRowCount(3);
    Grid->setDefaultColWidth(64);
    Grid->setDefaultRowHeight(22);
    // Each cell gets one pixel beyond its 64 by 22, and the whole four more: 199 wide and 73 high.
    // With the scroll bars off, a smaller frame would cut the last row or column.
    Grid->setGeometry(300, 176, 3 * 65 + 4, 3 * 23 + 4);
    Grid->setDrawCell([this](QPainter& p, int c, int r, const QRect& rect, TDrawGrid::CellState) {
        GridDrawCell(p, c, r, rect);
    });
    Grid->setEnabled(false);

    LabelInfo = new QLabel(
        QStringLiteral("Dieses Fenster wurde geöffnet, weil sich die Zwischenzeiten und/oder Grün Min. Zeiten geändert haben."),
        this);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    LabelInfo->setTextFormat(Qt::PlainText);
    LabelInfo->setWordWrap(true);
    LabelInfo->setGeometry(16, 290, 530, 40);
    LabelInfo->setStyleSheet(QStringLiteral("color: red;"));
    LabelInfo->hide();
    // Takes the same place as LabelInfo; Hinweise sees to it that at most one of the two is
    // visible.
    Label999 = new QLabel(QStringLiteral("Umlaufzeit > 999 Sekunden"), this);
    Label999->setObjectName(QStringLiteral("Label999"));
    Label999->setTextFormat(Qt::PlainText);
    Label999->setGeometry(16, 290, 530, 20);
    Label999->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    Label999->hide();

    ButtonClear = makeButton(QStringLiteral("Löschen"), QStringLiteral("ButtonClear"), QRect(308, 384, 75, 25));
    ButtonAbbruch = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("ButtonAbbruch"), QRect(392, 384, 75, 25));
    ButtonOk = makeButton(QStringLiteral("Ok"), QStringLiteral("ButtonOk"), QRect(476, 384, 75, 25));
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });

    // Only these five inputs start a computation. The result fields are not connected, so writing
    // results does not set off another round.
    for (QPlainTextEdit* m : {MemoGruppe1, MemoGruppe2, MemoSatt1, MemoSatt2, MemoSatti}) {
        connect(m, &QPlainTextEdit::textChanged, this, [this, m] { EingabeGeaendert(m); });
    }
    routeKeys();
    // Made once and shown again at each Ok that has something to build.
    m_auswahl = new TFormAuswahl(this);
}

TFormAutoUmlauf::~TFormAutoUmlauf()
{
    // Cleared only when it points here, so destroying another instance leaves the global one
    // usable.
    if (FormAutoUmlauf == this)
        FormAutoUmlauf = nullptr;
}

// Restricts the five input fields to digits; returning true swallows the event. The base class
// sees each key first, and a key it consumes is not examined further.
bool TFormAutoUmlauf::eventFilter(QObject* watched, QEvent* event)
{
    auto* memo = qobject_cast<QPlainTextEdit*>(watched);
    const bool eingabe = memo && (memo == MemoGruppe1 || memo == MemoGruppe2 || memo == MemoSatt1
                                  || memo == MemoSatt2 || memo == MemoSatti);
    if (eingabe && event->type() == QEvent::KeyPress) {
        if (TSmallDialog::eventFilter(watched, event))
            return true;
        auto* key = static_cast<QKeyEvent*>(event);
        // Swallowed while text is selected; without a selection Backspace reaches the field.
        if (key->key() == Qt::Key_Backspace)
            return memo->textCursor().hasSelection();
        const QString text = key->text();
        // Keys that type no character (arrows, Tab) are no entry and pass.
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        // What remains is printable: one digit passes, anything else, a sign, a separator or a
        // space, is swallowed.
        return !(text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9');
    }
    // The selection is queued because the focus change is still under way at this point; it runs
    // once control is back in the event loop.
    if (memo && event->type() == QEvent::FocusOut && eingabe) {
        // Leaving an input selects every memo, so the next entry replaces what it shows.
        QMetaObject::invokeMethod(this, [this] { FelderAuswaehlen(); }, Qt::QueuedConnection);
    }
    return TSmallDialog::eventFilter(watched, event);
}

bool TFormAutoUmlauf::WasDa() { return !TestDefAutoUmlauf_All(false); }

// Judges the working copy, so changes not yet taken over by Ok count.
bool TFormAutoUmlauf::TestDef(int p) const { return TestDefParm(TEMP_PARMS[p]); }

// Resets one record of the working copy; BPARMS keeps the old values until Ok.
void TFormAutoUmlauf::ProgClear(int p)
{
    // The reserve of the record travels through unchanged.
    PARM_TYP& r = TEMP_PARMS[p];
    // 16 values of 4 bytes make 64 bytes. This size governs both copies, so it has to match the
    // record's Reserve.
    int32_t reserve[16];
    std::memcpy(reserve, r.Reserve, sizeof reserve);
    DefParm(r);
    std::memcpy(r.Reserve, reserve, sizeof reserve);
}

void TFormAutoUmlauf::FormShow()
{
    EditorOpeners::setNormal(this);
    OkAb = false;
    InitFertig = false;
    if (IMainWindowServices* services = mainWindowServices())
        services->SonderDialogShow(this);
    EditorOpeners::setOpen(EditorOpeners::FAutoUmlauf, true);
    MaxProg = GetProgTypLimit();
    // All editing happens on this copy. Cancelling needs no undo, since the next opening
    // overwrites it from BPARMS.
    std::memcpy(TEMP_PARMS, BPARMS, sizeof TEMP_PARMS);

    // Removing and adding tabs changes the current index; the blocker keeps those signals from
    // TabPChange. It lives to the end of the function and so covers setCurrentIndex below as well.
    const QSignalBlocker blocker(TabP);
    while (TabP->count() > 0)
        TabP->removeTab(0);
    for (int p = 0; p < 12; ++p) {
        // Only programs marked in ProgDa get a tab, so tab and program index can differ: with
        // programs 1 and 3 marked, tab index 1 stands for program index 2.
        if (AD.ProgDa[p])
            TabP->addTab(programmText(p));
    }
    // Set directly, because with the tab signals blocked TabPChange will not follow the selection.
    // A negative value means that there is no program to work on.
    PWahl = ErstProgFrei();
    TabP->setCurrentIndex(0);
    LabelGruppe1->setText(LoadStr(2717) + GetGrpBezKlammer(0));
    LabelGruppe1->adjustSize();
    LabelGruppe2->setText(LoadStr(2718) + GetGrpBezKlammer(1));
    LabelGruppe2->adjustSize();

    // Without a released program no record is chosen: nothing to enter, only to leave.
    for (QWidget* w : std::initializer_list<QWidget*>{MemoGruppe1, MemoGruppe2, MemoUmR, UpDownUmW, CBBearbeiten, ButtonClear})
        w->setEnabled(PWahl >= 0);
    // Has to come before the computations, which take their input from the memos and not from the
    // record.
    SetData();
    FelderAuswaehlen();
    Saettigung(false);
    CBBearbeiten->setChecked(false);
    SetCaption();
    if (PWahl >= 0) {
        // UMWNeu decides whether the computed cycle replaces the chosen one or the stored choice
        // stays.
        UmlaufBerechnen(UMWNeu);
        GruenBerechnen();
    }
    Hinweise();
    UpDownPosition();
    Grid->viewport()->update();
    MemoGruppe1->setFocus();
    InitFertig = true;
}

void TFormAutoUmlauf::FormHide()
{
    InitFertig = false;
    // Once Ende is set, neither the main window services nor the open flag is touched.
    if (Ende)
        return;
    if (IMainWindowServices* services = mainWindowServices())
        services->SonderDialogHide(this);
    EditorOpeners::setOpen(EditorOpeners::FAutoUmlauf, false);
}

// Recomputes the chosen program and replaces its chosen cycle. Both flags are stored before the
// test for a program, so they also reach a later FormShow. InitFertig goes back to its former
// value, which lets the call work whether the window is shown or not.
void TFormAutoUmlauf::NeuRechnen(bool showInfo)
{
    UMWNeu = true;
    ShowInfo = showInfo;
    if (PWahl < 0)
        return;
    const bool war = InitFertig;
    InitFertig = false;
    UmlaufBerechnen(true);
    GruenBerechnen();
    UpDownPosition();
    Grid->viewport()->update();
    InitFertig = war;
}

// Fills the fields from the chosen record without computing anything. With no program every memo
// is emptied and the up-down disabled. The former InitFertig is restored on both ways out, so
// callers that have it switched off already are not disturbed.
void TFormAutoUmlauf::SetData()
{
    const bool war = InitFertig;
    InitFertig = false;
    if (PWahl < 0) {
        for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>())
            SetMemoText(m, QString());
        UpDownUmW->setEnabled(false);
        InitFertig = war;
        return;
    }
    const PARM_TYP& r = TEMP_PARMS[PWahl];
    SetMemoText(MemoGruppe1, QString::number(r.q1));
    SetMemoText(MemoGruppe2, QString::number(r.q2));
    SetMemoText(MemoSatt1, QString::number(r.qs1));
    SetMemoText(MemoSatt2, QString::number(r.qs2));
    SetMemoText(MemoSatti, QString::number(r.qsi));
    SetMemoText(MemoUmW, QString::number(r.TUmW));
    SetMemoText(MemoGruen1, QString::number(r.Gr1));
    SetMemoText(MemoGruen2, QString::number(r.Gr2));
    SetMemoText(MemoUmR, AR::FloatToStrF(r.TUmR, 5, 2));
    // The chosen cycle can be changed only when the computed one exceeds 1; UmlaufBerechnen
    // applies the same rule.
    UpDownUmW->setEnabled(r.TUmR > 1.0f);
    InitFertig = war;
}

// Takes the fields over into the record of PWahl, which must still name the program on display.
// True without a program, as there is nothing to store; false leaves the record untouched, and the
// callers then stay where they are.
bool TFormAutoUmlauf::PutData()
{
    if (PWahl < 0)
        return true;
    // The computed cycle is read back as it is shown; a text that is no number stops here
    // and nothing of the program is stored.
    // "." and "," alike are the decimal separator, as in every number the user types here.
    const std::optional<double> umR = Dezimalzahl(MemoUmR->toPlainText());
    if (!umR) {
        MessageHook::show(QStringLiteral("'") + MemoUmR->toPlainText() + QStringLiteral("' ist kein gültiger Gleitkommawert."),
                          LoadStr(1004), MbOk | MbIconError);
        return false;
    }
    PARM_TYP& r = TEMP_PARMS[PWahl];
    r.q1 = zahl(MemoGruppe1);
    r.q2 = zahl(MemoGruppe2);
    r.qs1 = zahl(MemoSatt1);
    r.qs2 = zahl(MemoSatt2);
    r.qsi = zahl(MemoSatti);
    r.TUmR = float(*umR);
    r.TUmW = zahl(MemoUmW);
    r.Gr1 = zahl(MemoGruen1);
    r.Gr2 = zahl(MemoGruen2);
    return true;
}

void TFormAutoUmlauf::SetCaption()
{
    QString titel = LoadStr(2700);
    if (PWahl >= 0)
        titel += GetProgNrBez(PWahl, IntToAS);
    setWindowTitle(titel);
}

// Computes the cycle from the memos and writes it to the record and the fields. TUmWNeu also
// replaces the chosen cycle by the proposed one; with false the chosen cycle stays. Inputs that
// Rechenbar rejects end the call early, and the former results remain on display.
void TFormAutoUmlauf::UmlaufBerechnen(bool TUmWNeu)
{
    if (PWahl < 0)
        return;
    if (!AR::Rechenbar({MemoText(MemoGruppe1), MemoText(MemoGruppe2), MemoText(MemoSatt1), MemoText(MemoSatt2),
                        MemoText(MemoSatti)}))
        return;
    const int tz = zwischenzeitSumme();
    FTz = tz;
    Fq1 = zahl(MemoGruppe1);
    Fq2 = zahl(MemoGruppe2);
    Fqs1 = zahl(MemoSatt1);
    Fqs2 = zahl(MemoSatt2);
    const AR::Umlauf u = AR::UmlaufBerechnen(zahl(MemoGruppe1), zahl(MemoGruppe2), zahl(MemoSatt1), zahl(MemoSatt2), tz);
    FTU = u.C;
    PARM_TYP& r = TEMP_PARMS[PWahl];
    const bool war = InitFertig;
    InitFertig = false;
    r.TUmR = u.TUmR;
    if (u.imBereich) {
        SetMemoText(MemoUmR, AR::FloatToStrF(u.C, 5, 2));
    } else {
        SetMemoText(MemoUmR, QStringLiteral("0"));
        // Out of range the greens are cleared at once. The callers run GruenBerechnen next, which
        // writes them again if its inputs can be computed.
        r.Gr1 = r.Gr2 = 0;
        SetMemoText(MemoGruen1, QStringLiteral("0"));
        SetMemoText(MemoGruen2, QStringLiteral("0"));
    }
    if (TUmWNeu) {
        r.TUmW = u.gewaehlt;
        SetMemoText(MemoUmW, QString::number(u.gewaehlt));
    }
    // Must be set before Hinweise, which picks the notice by it.
    Gr999 = !u.imBereich;
    InitFertig = war;
    UpDownUmW->setEnabled(u.C > 1.0);
    Hinweise();
}

// Computes both greens for the cycle in MemoUmW, so that memo has to be up to date. The minimum
// greens are fetched ahead of the early returns because OkSchritte uses them later for its
// extension limit. InitFertig need not be switched off, as the two green fields have no change
// handler.
void TFormAutoUmlauf::GruenBerechnen()
{
    MinGr1 = SigGrpStamm[0].MinGr;
    MinGr2 = SigGrpStamm[1].MinGr;
    if (PWahl < 0)
        return;
    if (!AR::Rechenbar({MemoText(MemoGruppe1), MemoText(MemoGruppe2), MemoText(MemoSatt1), MemoText(MemoSatt2),
                        MemoText(MemoSatti), MemoText(MemoUmW)}))
        return;
    const int tz = zwischenzeitSumme();
    FTz = tz;
    Fqsi = zahl(MemoSatti);
    const AR::Gruen g = AR::GruenBerechnen(zahl(MemoGruppe1), zahl(MemoGruppe2), zahl(MemoSatt1), zahl(MemoSatt2),
                                           zahl(MemoSatti), zahl(MemoUmW), tz, MinGr1, MinGr2);
    FGruen1 = g.gr1;
    FGruen2 = g.gr2;
    PARM_TYP& r = TEMP_PARMS[PWahl];
    r.Gr1 = g.gr1;
    r.Gr2 = g.gr2;
    SetMemoText(MemoGruen1, QString::number(g.gr1));
    SetMemoText(MemoGruen2, QString::number(g.gr2));
}

// The notice about a cycle out of range takes precedence; the one about changed times shows only
// without it.
void TFormAutoUmlauf::Hinweise()
{
    Label999->setVisible(Gr999);
    LabelInfo->setVisible(!Gr999 && ShowInfo);
}

// Brings the up-down in line with the memo after a computation; otherwise the next click would
// step from the old cycle. A text that is no number gives position 0.
void TFormAutoUmlauf::UpDownPosition()
{
    bool ok = false;
    const int v = MemoText(MemoUmW).toInt(&ok);
    UpDownUmW->setPosition(ok ? v : 0);
}

void TFormAutoUmlauf::FelderAuswaehlen() { SelectAllMemos(this); }

// Without a chosen program the saturation fields stay locked even when editing is asked for.
void TFormAutoUmlauf::Saettigung(bool an)
{
    for (QPlainTextEdit* m : {MemoSatt1, MemoSatt2, MemoSatti})
        m->setEnabled(an && PWahl >= 0);
}

void TFormAutoUmlauf::EingabeGeaendert(QPlainTextEdit* memo)
{
    if (!InitFertig)
        return;
    if (MemoText(memo).isEmpty()) {
        // An emptied field goes back to its neutral value; that change computes.
        const bool volumen = memo == MemoGruppe1 || memo == MemoGruppe2;
        // Setting the text raises the change signal again. That nested call finds a filled field
        // and computes, which is why this one only selects the text and returns. An emptied q1
        // becomes 0, an emptied qs1 becomes 1500.
        SetMemoText(memo, volumen ? QStringLiteral("0") : QStringLiteral("1500"));
        // With the text selected, the next digit replaces the filled-in value instead of being
        // added to it.
        memo->selectAll();
        return;
    }
    // A changed input also replaces the chosen cycle, so one set by hand with the up-down is given
    // up.
    UmlaufBerechnen(true);
    GruenBerechnen();
    UpDownPosition();
}

// Maps a tab to its program through the caption, as unmarked programs leave gaps in the numbering.
// If no caption matches, the current program is kept.
int TFormAutoUmlauf::programmVonTab(int index) const
{
    const QString text = TabP->tabText(index);
    for (int p = 0; p < MaxProg && p < 12; ++p) {
        if (text == programmText(p))
            return p;
    }
    return PWahl;
}

// Stores the fields under the old program before PWahl moves on; the other way round they would
// land in the new program's record. Changes while InitFertig is false, or with no tab left, are
// ignored.
void TFormAutoUmlauf::TabPChange(int index)
{
    if (!InitFertig || index < 0)
        return;
    if (!PutData()) {
        // The bar has already switched, so the old tab is selected again. Its signals are blocked,
        // or this would run the whole change a second time.
        const QSignalBlocker blocker(TabP);
        for (int i = 0; i < TabP->count(); ++i) {
            if (TabP->tabText(i) == programmText(PWahl))
                TabP->setCurrentIndex(i);
        }
        return;
    }
    PWahl = programmVonTab(index);
    InitFertig = false;
    SetCaption();
    SetData();
    // False keeps the cycle stored for this program; only the computed one is renewed.
    UmlaufBerechnen(false);
    GruenBerechnen();
    UpDownPosition();
    FelderAuswaehlen();
    // Editing the saturation values has to be switched on again for each program. setChecked
    // raises no click, hence the explicit call that follows.
    CBBearbeiten->setChecked(false);
    Saettigung(false);
    InitFertig = true;
    MemoGruppe1->setFocus();
}

// Clears records of the working copy only, so cancelling the window brings them back.
void TFormAutoUmlauf::ButtonClearClick()
{
    if (PWahl < 0)
        return;
    // With fewer than two programs a plain question is enough. Otherwise FormClear offers the
    // choice: 10 clears the program on the tab, 11 all twelve records, any other result nothing.
    if (GetProgFrei() < 2) {
        if (FrageProgClear(PWahl) != MsgBoxAnswer::Ja)
            return;
        ProgClear(PWahl);
    } else {
        if (!FormClear)
            return;
        FormClear->SetStr1(programmText(PWahl));
        FormClear->SetStr2(LoadStr(2702));
        FormClear->SetStr3(QString());
        const int r = FormClear->ShowModal();
        if (r == 10)
            ProgClear(PWahl);
        else if (r == 11)
            for (int p = 0; p < 12; ++p)
                ProgClear(p);
        else
            return;
    }
    // Shows the cleared values as they are: SetData holds InitFertig off, so no computation
    // overwrites them.
    SetData();
    UpDownPosition();
    MemoGruppe1->setFocus();
}

// Carries out Ok up to the point of building, for both the button and CloseQuery. Bleibt keeps the
// window open, Schliessen closes it without building, Erzeugen asks the caller to close and build.
// The chosen plan type goes back through wahl, which is 0 when every record holds its defaults.
TFormAutoUmlauf::OkErgebnis TFormAutoUmlauf::OkSchritte(int& wahl)
{
    // Upper limit for the cycle of a fixed-time plan, depending on M7P().
    const int grenze = M7P() ? 999 : 240;
    bool nichts = true;
    for (int p = 0; p < 12; ++p)
        nichts = nichts && TestDef(p);
    wahl = 0;
    if (!nichts) {
        // Only 10 and 11 are plan types; the smaller result is the cancel of the choice, and
        // nothing has been stored by then.
        wahl = m_auswahl->ShowModal();
        if (wahl < 10)
            return OkErgebnis::Bleibt;
    }
    if (!PutData())
        return OkErgebnis::Bleibt;
    // From here on BPARMS holds the entries. A limit that fails below keeps the window open but
    // does not take the copy back.
    std::memcpy(BPARMS, TEMP_PARMS, sizeof BPARMS);
    OkAb = true;
    if (nichts)
        return OkErgebnis::Schliessen;
    if (wahl == 11 && zahl(MemoUmW) > grenze) {
        MessageHook::show(grenze == 999 ? 2721 : 2720, 1004, MbOk | MbIconError);
        return OkErgebnis::Bleibt;
    }
    // Counts only the green above the minimum: with a minimum of 10 a green of 250 gives 240 and
    // passes, 251 gives 241 and is refused.
    if (wahl == 10 && (zahl(MemoGruen1) - MinGr1 > kDehnzeitMax || zahl(MemoGruen2) - MinGr2 > kDehnzeitMax)) {
        MessageHook::show(2722, 1004, MbOk | MbIconError);
        return OkErgebnis::Bleibt;
    }
    if (!AllePlaenePassen())
        return OkErgebnis::Bleibt;
    return OkErgebnis::Erzeugen;
}

// Works on BPARMS, so it has to run after the copy in OkSchritte. Programs that are not released
// or hold only defaults are passed over. The first plan that does not fit ends the loop, so one
// message appears at a time.
bool TFormAutoUmlauf::AllePlaenePassen()
{
    // Every program the generation builds, not only the one on the tab: a plan whose greens
    // and intergreens outrun its cycle is not built at all.
    const int tz = zwischenzeitSumme();
    const int minGr1 = SigGrpStamm[0].MinGr;
    const int minGr2 = SigGrpStamm[1].MinGr;
    for (int p = 0; p < 12; ++p) {
        if (!programmFreigegeben(p) || TestDefAutoUmlauf(p))
            continue;
        const PARM_TYP& r = BPARMS[p];
        const int noetig = AR::BenoetigterUmlauf({r.Gr1, r.Gr2}, tz);
        if (noetig <= r.TUmW)
            continue;
        // The search starts one above the chosen cycle, which has just proved too short: with 60
        // chosen and 65 needed it runs from 61 to 999. A result of 0 or less means that none fits,
        // and the other text then names the upper limit instead.
        const int passend =
            AR::KleinsterPassenderUmlauf(r.q1, r.q2, r.qs1, r.qs2, r.qsi, tz, minGr1, minGr2, r.TUmW + 1, kUmlaufWahlMax);
        const QString text = StringTools::substPlaceholders(
            LoadStr(passend > 0 ? 2723 : 2724), {QString::number(p + 1), QString::number(noetig), QString::number(r.TUmW),
                                                  QString::number(passend > 0 ? passend : kUmlaufWahlMax)});
        MessageHook::show(text, LoadStr(1004), MbOk | MbIconError);
        return false;
    }
    return true;
}

// Translates the modal result for the generator, 11 to 1 and otherwise 0, then opens the plan
// editor. The plan type is set before the editor is opened.
void TFormAutoUmlauf::Erzeugen(int wahl)
{
    ProgrammeErzeugen(wahl == 11 ? 1 : 0);
    // The new programs are shown in the plan editor when the program has one.
    if (!EditorOpeners::has(EditorOpeners::FPhasenplan))
        return;
    if (auto* editor = EditorOpeners::windowAs<EditorOpeners::IPlanTypEditor>(EditorOpeners::FPhasenplan))
        editor->SetPlanTyp(100);
    if (QWidget* w = EditorOpeners::window(EditorOpeners::FPhasenplan))
        EditorOpeners::setNormal(w);
    EditorOpeners::open(EditorOpeners::FPhasenplan);
}

void TFormAutoUmlauf::ButtonOkClick()
{
    int wahl = 0;
    const OkErgebnis e = OkSchritte(wahl);
    if (e == OkErgebnis::Bleibt)
        return;
    // Closes before building, so this window is gone when the plan editor comes up. OkSchritte has
    // set OkAb, which lets CloseQuery pass without a question.
    closeWith(1);
    if (e == OkErgebnis::Erzeugen)
        Erzeugen(wahl);
}

void TFormAutoUmlauf::ButtonAbbruchClick()
{
    // Cancel is a decision already, so CloseQuery need not ask whether to take the entries over.
    OkAb = true;
    closeWith(2);
}

// Decides whether the window may close. After a button the flag is used up and closing goes ahead;
// otherwise the user is asked, and a yes runs the same steps as Ok. False keeps the window open.
bool TFormAutoUmlauf::CloseQuery()
{
    if (OkAb) {
        OkAb = false;
        return true;
    }
    switch (FrageUebernehmen()) {
    case Uebernahme::Ja: break;
    case Uebernahme::Nein: return true;
    case Uebernahme::Bleiben: return false;
    }
    int wahl = 0;
    const OkErgebnis e = OkSchritte(wahl);
    if (e == OkErgebnis::Bleibt)
        return false;
    // OkSchritte has set the flag for a button's close. This close is already being decided, so it
    // is taken back and cannot let a later one through unasked.
    OkAb = false;
    if (e == OkErgebnis::Erzeugen)
        Erzeugen(wahl);
    return true;
}

// Paints one cell of the intergreen matrix: headings in row and column 0, crosses on the diagonal,
// times elsewhere. It reads ZWI of program 1, the same entries that zwischenzeitSumme adds up.
void TFormAutoUmlauf::GridDrawCell(QPainter& painter, int col, int row, const QRect& rect)
{
    painter.fillRect(rect, Qt::white);
    painter.setPen(Qt::black);
    const int kreuz = 8;
    if (col == 0 && row == 0) {
        painter.fillRect(rect, palette().color(QPalette::Button));
        painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, LoadStr(2703));
        return;
    }
    if (col == 0 || row == 0) {
        painter.fillRect(rect, palette().color(QPalette::Button));
        const QString text = row == 0 ? QString::number(col) : QStringLiteral("     ") + QString::number(row);
        painter.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        return;
    }
    if (col > 2 || row > 2) {
        DiagCross(painter, rect, QColor(192, 192, 192), kreuz);
        return;
    }
    // Rows are "from", columns "to".
    const int wert = ZWI[0][col - 1][row - 1];
    // The opposite direction of the same pair. Yellow marks a pair with only one entry: 5 against
    // 0 is marked, 5 against 6 or 0 against 0 is not.
    const int gegen = ZWI[0][row - 1][col - 1];
    if (col != row && ((wert == 0) != (gegen == 0)))
        painter.fillRect(rect, Qt::yellow);
    if (col == row) {
        DiagCross(painter, rect, Qt::black, kreuz);
        return;
    }
    // An entry of 0 leaves the cell blank; others are converted by GetZwiZeit before they are
    // shown.
    if (wert > 0)
        painter.drawText(rect.adjusted(0, 2, -4, 0), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                         IntToAS2(GetZwiZeit(wert)));
}

// Prints the stored records of BPARMS, not the working copy, as two blocks: the inputs on top, the
// computed times below. Positions are fractions of the page size, so the layout follows the
// printer's resolution. Each program has one column.
void TFormAutoUmlauf::Drucken(IPrinter& P)
{
    ICanvas& c = P.canvas();
    const int B = P.pageWidth();
    const int H = P.pageHeight();
    const double zeile = 0.03 * H;
    const int rand = int(0.088 * B);
    const int n = GetProgTypLimit();
    // Columns are 3.4 percent of the width apart. At a width of 1000 and a margin of 88 the first
    // headings stand at 338 and 372; the values begin 4 further left.
    const auto kopfX = [&](int j) { return rand + int(0.25 * B + j * 0.034 * B); };
    const auto wertX = [&](int j) { return rand + int(0.246 * B + j * 0.034 * B); };
    const int einheitX = rand + int(0.28 * B + n * 0.034 * B);
    const auto fett = [&](bool an) {
        CanvasFont f = c.font();
        f.bold = an;
        c.setFont(f);
    };
    const auto kopf = [&](int y) {
        fett(true);
        c.textOut(rand, y, LoadStr(2719));
        for (int j = 0; j < n; ++j)
            c.textOut(kopfX(j), y, QString::number(j + 1));
        fett(false);
    };
    // Writes one table row: its name, one value per program, then the unit to the right of the
    // last column. The function passed in picks and formats the value from the record.
    const auto reihe = [&](int y, const QString& text, const QString& einheit, auto wert) {
        c.textOut(rand, y, text);
        for (int j = 0; j < n; ++j)
            c.textOut(wertX(j), y, wert(BPARMS[j]));
        c.textOut(einheitX, y, einheit);
    };
    const auto mitGruppe = [](int id, int g) { return StringTools::substResourceString(id, QStringLiteral("{1}"), GetGrpBez12(g)); };
    for (int k = 0; k < Kopieen; ++k) {
        int PRand = 0, PStartX = 0, PStartY = 0;
        MaskeDrucken(P, Rechteck1, LoadStr(2704), PRand, PStartX, PStartY);
        // The page frame leaves its 8-point type. A computed cycle with its leading blanks is
        // wider than its column: the texts are written without background, so the blanks of
        // one column do not wipe the end of the one before.
        c.setBrushSolid(false);
        const int y0 = int(0.16 * H);
        kopf(y0);
        const QString kfz = LoadStr(2710);
        int y = y0;
        y += int(zeile);
        // Later rows are measured from this line, not from the one before, so rounding does not
        // add up. With a row height of 31.5 the offsets are 31, 63 and 94; adding rounded steps
        // would give 31, 62 and 93.
        const int ersteWertzeile = y;
        reihe(y, LoadStr(2705), kfz, [](const PARM_TYP& r) { return IntToS4(r.qsi); });
        y = ersteWertzeile + int(zeile);
        reihe(y, mitGruppe(2706, 0), kfz, [](const PARM_TYP& r) { return IntToS4(r.qs1); });
        y = ersteWertzeile + int(2 * zeile);
        reihe(y, mitGruppe(2707, 1), kfz, [](const PARM_TYP& r) { return IntToS4(r.qs2); });
        y = ersteWertzeile + int(3 * zeile);
        reihe(y, mitGruppe(2708, 0), kfz, [](const PARM_TYP& r) { return IntToS4(r.q1); });
        y = ersteWertzeile + int(4 * zeile);
        reihe(y, mitGruppe(2709, 1), kfz, [](const PARM_TYP& r) { return IntToS4(r.q2); });

        const int y2 = ersteWertzeile + int(7 * zeile);
        fett(true);
        c.textOut(rand + int(B * (n * 0.017 + 0.16)), y2, LoadStr(2711));
        fett(false);
        const int y3 = y2 + int(1.5 * zeile);
        kopf(y3);
        const QString sek = LoadStr(2716);
        reihe(y3 + int(zeile), LoadStr(2712), sek, [](const PARM_TYP& r) {
            QString t = AR::FloatToStrF(r.TUmR, 5, 2);
            // Two blanks stand in for each missing leading digit: 120 gets none, 67.5 gets two and
            // 5 gets four.
            if (r.TUmR < 100.0f)
                t.prepend(QStringLiteral("  "));
            if (r.TUmR < 10.0f)
                t.prepend(QStringLiteral("  "));
            return t;
        });
        reihe(y3 + int(2 * zeile), LoadStr(2713), sek, [](const PARM_TYP& r) { return IntToS3(r.TUmW); });
        reihe(y3 + int(3 * zeile), LoadStr(2714) + GetGrpBez12(0), sek, [](const PARM_TYP& r) { return IntToS3(r.Gr1); });
        reihe(y3 + int(4 * zeile), LoadStr(2715) + GetGrpBez12(1), sek, [](const PARM_TYP& r) { return IntToS3(r.Gr2); });
        SeitenEnde(P, 1, 1, DirDaten);
        // Only between copies, so no empty page follows the last one.
        if (k < Kopieen - 1)
            P.newPage();
    }
}
