/*
 * Runs the window in which twelve interval programs are edited, checked and taken over. Satz.EAP_B
 * holds the programs and Satz.EAP_EDIT the working copy of the one numbered Satz.PWahl;
 * EditNachProg and ProgNachEdit carry data between them, so a change of PWahl needs the first
 * before it and the second after it. FormShow fills EAP_B from the data set and keeps a snapshot,
 * Undo records the working copy, Pruefung checks it and Bild paints it. OkAktionen writes EAP_B
 * back, and ProgrammWiederherstellen puts the snapshot back if that has happened.
 */
#include "switchprograms/EAProgWerkzeuge.h"
#include "widgets/ToolIcons.h"

#include "switchprograms/ProgRahmen.h"

#include "checks/ErrorList.h"
#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "checks/SignalzeitPruefungen.h"
#include "common/AppGlobals.h"
#include "common/OneShotTimer.h"
#include "dialogs/Copy.h"
#include "dialogs/FClear.h"
#include "dialogs/FConsole.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "model/Database.h"
#include "model/DataSetHost.h"
#include "model/GeneralData.h"
#include "printing/Canvas.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace EO = EditorOpeners;
using ProgRahmen::benannt;
using ProgRahmen::trenner;

namespace {

// The working set of the plan type lives in these records of the data set.
EAP_TYP* intervallSatz(int planTyp)
{
    switch (planTyp) {
    case 101:
        return EP_P;
    case 102:
        return AP1_P;
    case 103:
        return AP2_P;
    default:
        // Type 104 ends here too. Callers take null as the sign that the programs are not in one
        // of these record sets and then test for 104 themselves.
        return nullptr;
    }
}

} // namespace

// ---- Construction ----

TFormEAProg::TFormEAProg(const QString& entryKey)
    : TProgEditor(entryKey, QSize(989, 579))
{
    Bild.SetzeMasse(ScaleFactor);
    Bild.Teil = &m_teil;
    Bild.ZwZeitenAktuell = Pruefung.ZwZeitenAktuell;
    // The lambda reads Satz when it is called, so the picture gets the intergreens of the program
    // chosen at that moment, not of the one chosen at construction.
    Bild.BerechneZwischenZeiten = [this] { Pruefung.BerechneZwischenZeiten(&Satz.EAP_EDIT, Satz.PWahl, false); };
    Pruefung.Freigabe = [this](bool ok) { freigabe(ok); };
    Pruefung.FehlerGefunden = [this] { fehlerGefunden(Pruefung.ProgErstFehler); };
    TPlanBild::TextLegende();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildMenu();
    layout->setMenuBar(MainMenu);
    buildToolBar();
    layout->addWidget(PanelZeichen);

    baueBildflaeche();
    PanelPos = benannt(new QFrame(Image), "PanelPos");
    PanelPos->setStyleSheet(QStringLiteral("background: black"));
    PanelPos->setGeometry(0, 0, 1, 1);
    layout->addWidget(ScrollBox, 1);
    buildBedien();
    layout->addWidget(PanelBedien);

    TimerRefresh = benannt(new QTimer(this), "TimerRefresh");
    TimerRefresh->setInterval(100);
    connect(TimerRefresh, &QTimer::timeout, this, [this] { TimerRefreshTimer(); });
    TimerRefresh->start();
    TimerDauer0 = makeQtOneShotTimer([this] { TimerDauer0Timer(); }, this);

    bauMaus();
    // Both values are read while the buttons stand where buildToolBar put them: 36 for the first
    // and 62 - 36 = 26 for the step. DunkelZeitVisible moves these very buttons later, so reading
    // them afterwards would give other numbers.
    ersterButton = SGelbblinken->x();
    abstandButtons = SDunkel->x() - SGelbblinken->x();
    routeKeys();
    // The tools, the picture and the menus edit the programs, the rest only shows: the
    // programs themselves tell a change, each as the editor shows it.
    eingaben().vergleichen([this] {
        // The comparison works on a copy, so storing the pending working copy in its program here
        // changes nothing in the editor itself.
        EAProg::EAProgSatz satz = Satz;
        satz.EditNachProg(satz.PWahl);
        QByteArray bytes;
        for (int p = 0; p < 12; ++p) {
            // Each program passes through the working copy before its bytes are taken, so whatever
            // that passage does to a program is the same in both states compared and does not
            // count as a change.
            satz.ProgNachEdit(p);
            alsBytes(bytes, satz.EAP_EDIT);
        }
        return bytes;
    });
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        eingaben().selbstVerglichen(control);
}

TFormEAProg::~TFormEAProg() = default;

QToolButton* TFormEAProg::werkzeug(const char* name, const QString& hint, int x)
{
    auto* b = benannt(new QToolButton(PanelButtons), name);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    b->setGeometry(x, 2, 25, 25);
    return b;
}

void TFormEAProg::buildMenu()
{
    ProgRahmen::baueMenue(
        this, Menue, true, [this] { ButtonOkClick(); }, [this](int i) { MP1Click(i); },
        [this](int r) { setzeRaster(r); });
    MainMenu = Menue.MainMenu;
    MBeenden = Menue.MBeenden;
    MProgWahl = Menue.MProgWahl;
    std::copy(std::begin(Menue.MP), std::end(Menue.MP), std::begin(MP));
    MKlein = Menue.MKlein;
    MMittel = Menue.MMittel;
    MGross = Menue.MGross;
    MZeitenEinblenden = benannt(new QAction(QStringLiteral("Zeiten einblenden"), this), "MZeitenEinblenden");
    // The entry goes in front of the first one of the menu. With an empty menu value(0) gives
    // null, and insertAction then appends.
    Menue.MAnsicht->insertAction(Menue.MAnsicht->actions().value(0), MZeitenEinblenden);
    MZeitenEinblenden->setCheckable(true);
    // triggered is sent for the user's choice but not for setChecked, so FormShow and
    // SZeitenEinblendenClick can set the tick without running the handler again.
    connect(MZeitenEinblenden, &QAction::triggered, this, [this] { MZeitenEinblendenClick(); });
}

void TFormEAProg::buildToolBar()
{
    PanelZeichen = benannt(new QFrame(this), "PanelZeichen");
    PanelZeichen->setFixedHeight(31);
    auto* zeile = new QHBoxLayout(PanelZeichen);
    zeile->setContentsMargins(0, 0, 0, 0);
    PanelButtons = benannt(new QFrame(PanelZeichen), "PanelButtons");
    PanelButtons->setFixedSize(480, 30);
    zeile->addWidget(PanelButtons);

    SRueck = werkzeug("SRueck", QStringLiteral("Rückgängig"), 4);
    SRueck->setText(QStringLiteral("↶"));
    connect(SRueck, &QToolButton::clicked, this, [this] { SRueckClick(); });
    trenner(PanelButtons, "Bevel1", 31);
    SGelbblinken = werkzeug("SGelbblinken", QStringLiteral("Blinkenzeit zeichnen"), 36);
    SDunkel = werkzeug("SDunkel", QStringLiteral("Dunkelzeit zeichnen"), 62);
    // SDunkel and SDauergelb share x = 62. That works because SDunkel is hidden below, and
    // DunkelZeitVisible moves SDauergelb away before it shows SDunkel.
    SDauergelb = werkzeug("SDauergelb", QStringLiteral("Gelbzeit zeichnen"), 62);
    SRot = werkzeug("SRot", QStringLiteral("Rotzeit zeichnen"), 88);
    SRotGelb = werkzeug("SRotGelb", QStringLiteral("Rot/Gelbzeit zeichnen"), 114);
    SGruen = werkzeug("SGruen", QStringLiteral("Grünzeit zeichnen"), 140);
    SDunkel->hide();
    QFrame* bevel8 = trenner(PanelButtons, "Bevel8", 167);
    SWechselblinker = werkzeug("SWechselblinker", QStringLiteral("Wechselblinker zeichnen"), 172);
    SGruenblinken = werkzeug("SGruenblinken", QStringLiteral("Grünblinken Bereich festlegen"), 198);
    QFrame* bevel13 = trenner(PanelButtons, "Bevel13", 225);
    SUmlaufzeit = werkzeug("SUmlaufzeit", QStringLiteral("Dauer setzen / Vergrößern"), 230);
    SRotzeit = werkzeug("SRotzeit", QStringLiteral("Rotzeiten ändern"), 256);
    SPhasenplanVerschieben =
        werkzeug("SPhasenplanVerschieben", QStringLiteral("Signalzeitenplan verschieben"), 282);
    SPhasenplanVerschieben->hide();
    QFrame* bevel9 = trenner(PanelButtons, "Bevel9", 283);
    SGrpKopieren = werkzeug("SGrpKopieren", QStringLiteral("Gruppe kopieren"), 288);
    SGrpEinfuegen = werkzeug("SGrpEinfuegen", QStringLiteral("Gruppe einfügen"), 314);
    SGrpLoeschen = werkzeug("SGrpLoeschen", QStringLiteral("Gruppe löschen"), 340);
    SZeitVerschieben = werkzeug("SZeitVerschieben", QStringLiteral("Zeit verschieben"), 366);
    SZeitAendern = werkzeug("SZeitAendern", QStringLiteral("Zeit Ändern"), 392);
    SZeitLoeschen = werkzeug("SZeitLoeschen", QStringLiteral("Zeit löschen"), 418);
    QFrame* bevel2 = trenner(PanelButtons, "Bevel2", 445);
    SZeitenEinblenden = werkzeug("SZeitenEinblenden", QStringLiteral("Zeiten einblenden"), 450);
    QFrame* bevel6 = trenner(PanelButtons, "Bevel6", 476);
    SZeitenEinblenden->setCheckable(true);
    SZeitenEinblenden->setText(QStringLiteral("t"));
    connect(SZeitenEinblenden, &QToolButton::clicked, this, [this] { SZeitenEinblendenClick(); });

    // These are the buttons that arm a tool. SRueck and SZeitenEinblenden are left out: the first
    // acts at once, the second is a lasting setting, and neither may take part in the choice of
    // one tool.
    const std::pair<QToolButton*, const char*> bilder[] = {
        {SGelbblinken, "Bl"}, {SDunkel, "Du"},    {SDauergelb, "Ge"},   {SRot, "Ro"},       {SRotGelb, "RG"},
        {SGruen, "Gr"},       {SWechselblinker, "WB"}, {SGruenblinken, "GB"}, {SUmlaufzeit, "D"}, {SRotzeit, "Rz"},
        {SPhasenplanVerschieben, "Sv"}, {SGrpKopieren, "Gk"}, {SGrpEinfuegen, "Ge"}, {SGrpLoeschen, "Gl"},
        {SZeitVerschieben, "Zv"}, {SZeitAendern, "Zä"}, {SZeitLoeschen, "Zl"}};
    for (const auto& [b, text] : bilder) {
        b->setText(QString::fromUtf8(text));
        b->setCheckable(true);
        m_werkzeuge.add(b);
    }
    for (QToolButton* b : PanelButtons->findChildren<QToolButton*>())
        ToolIcons::apply(b);
    // Everything to the right of the drawing tools, separators included. DunkelZeitVisible shifts
    // this list as a block, so a new button on that side must be entered here or it will be
    // overlapped.
    m_nachDunkel = {bevel8,        SWechselblinker, SGruenblinken, bevel13,          SUmlaufzeit,  SRotzeit,
                    SPhasenplanVerschieben, bevel9, SGrpKopieren, SGrpEinfuegen, SGrpLoeschen, SZeitVerschieben,
                    SZeitAendern,  SZeitLoeschen,   bevel2,        SZeitenEinblenden, bevel6};
    // The part to the right of SRotzeit, which makes room for SPhasenplanVerschieben. These
    // widgets are in the list above as well, because both shifts can apply to them one after the
    // other.
    m_nachPhasenplan = {bevel6, SZeitenEinblenden, bevel2, SGrpKopieren, SGrpEinfuegen, SGrpLoeschen,
                        SZeitVerschieben, SZeitAendern, SZeitLoeschen, bevel9};

    CBUebergaenge = benannt(new QComboBox(PanelZeichen), "CBUebergaenge");
    CBUebergaenge->setFixedWidth(220);
    CBUebergaenge->hide();
    connect(CBUebergaenge, &QComboBox::activated, this, [this] { CBUebergaengeChange(); });
    zeile->addWidget(CBUebergaenge);

    PanelZwischenzeit = benannt(new QFrame(PanelZeichen), "PanelZwischenzeit");
    auto* zwi = new QHBoxLayout(PanelZwischenzeit);
    zwi->setContentsMargins(2, 0, 2, 0);
    auto* info = benannt(new QLabel(QStringLiteral("Info !"), PanelZwischenzeit), "LabelInfo");
    auto* hoechste =
        benannt(new QLabel(QStringLiteral("Höchste Zwischenzeit aus Matrix:"), PanelZwischenzeit), "LabelHoechste");
    LabelMaxZwi = benannt(new QLabel(PanelZwischenzeit), "LabelMaxZwi");
    LabelSekunden = benannt(new QLabel(QStringLiteral("Sekunden"), PanelZwischenzeit), "LabelSekunden");
    for (QLabel* l : {info, hoechste, LabelMaxZwi, LabelSekunden}) {
        l->setTextFormat(Qt::PlainText);
        // The row never squeezes a caption below the width its text takes.
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(l->text()));
        zwi->addWidget(l);
    }
    zwi->setSpacing(3);
    zeile->addWidget(PanelZwischenzeit);
    zeile->addStretch(1);
}

void TFormEAProg::buildBedien()
{
    PanelBedien = benannt(new QFrame(this), "PanelBedien");
    // The measuring fields and the buttons take a row each: in one row they need more than
    // the width the window can be made as small as.
    PanelBedien->setFixedHeight(70);
    auto* zeilen = new QVBoxLayout(PanelBedien);
    zeilen->setContentsMargins(8, 4, 8, 4);
    zeilen->setSpacing(4);
    auto* zeile = new QHBoxLayout;
    zeilen->addLayout(zeile);
    // The helpers capture the variable zeile by reference. Once it is pointed at the second layout
    // further down, the same knopf call fills the second row.
    auto label = [&](const char* name, const QString& text) {
        auto* l = benannt(new QLabel(text, PanelBedien), name);
        zeile->addWidget(l);
        return l;
    };
    auto edit = [&](const char* name) {
        auto* e = benannt(new QLineEdit(PanelBedien), name);
        e->setReadOnly(true);
        e->setFixedWidth(50);
        zeile->addWidget(e);
        return e;
    };
    label("LabelPos", QStringLiteral("Position:"));
    EditPos = edit("EditPos");
    LabelMp = label("LabelMp", QStringLiteral("Messpunkt:"));
    EditMesspunkt = edit("EditMesspunkt");
    LabelAMp = label("LabelAMp", QStringLiteral("Abstand zum Messpunkt:"));
    EditAbstand = edit("EditAbstand");
    CheckBoxMessAus = benannt(new QCheckBox(QStringLiteral("Messfunktion aus"), PanelBedien), "CheckBoxMessAus");
    zeile->addWidget(CheckBoxMessAus);
    // toggled is sent for setChecked too, so when FormShow changes the tick the handler runs just
    // as it does for a click.
    connect(CheckBoxMessAus, &QCheckBox::toggled, this, [this] { CheckBoxMessAusClick(); });
    const auto knopf = [&](const char* name, const QString& text) {
        QPushButton* b = editorButton(PanelBedien, name, text, QRect(0, 0, 75, 25));
        b->setFixedSize(75, 25);
        zeile->addWidget(b);
        return b;
    };
    BitBtnMesspunkt = knopf("BitBtnMesspunkt", QStringLiteral("Messpunkt"));
    zeile->addStretch(1);
    zeile = new QHBoxLayout;
    zeilen->addLayout(zeile);
    zeile->addStretch(1);
    auto* bevel = benannt(new QFrame(PanelBedien), "BevelBedien");
    bevel->setFrameShape(QFrame::VLine);
    zeile->addWidget(bevel);
    ButtonClear = knopf("ButtonClear", QStringLiteral("Löschen"));
    ButtonAbbruch = knopf("ButtonAbbruch", QStringLiteral("Abbrechen"));
    ButtonOk = knopf("ButtonOk", QStringLiteral("OK"));
    ButtonKopier = knopf("ButtonKopier", QStringLiteral("Kopieren"));
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonKopier, &QPushButton::clicked, this, [this] { ButtonKopierClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

// ---- What the program asks ----

void TFormEAProg::SetPlanTyp(int typ)
{
    // The check and the picture keep their own copy of the type, so all three are set together.
    // FormShow branches on PlanTyp and needs it set beforehand.
    PlanTyp = typ;
    Pruefung.PlanTyp = typ;
    Bild.PlanTyp = typ;
}

void TFormEAProg::ProgrammCheck(std::span<const EAP_TYP> programs)
{
    Pruefung.database = hostDatabase();
    Pruefung.ProgrammCheck(programs, fehlerListe());
}

// ---- Showing and hiding ----

EAP_TYP* TFormEAProg::datensatz() { return intervallSatz(PlanTyp); }

void TFormEAProg::FormShow()
{
    Pruefung.database = hostDatabase();
    // The file must be open before the SEdit call further down, which writes the state on opening
    // as record 0. Without that record the first edit would have nothing to return to.
    Undo.Oeffnen(DirTemp);
    SWechselblinker->setEnabled(VGG70());
    SGruenblinken->setEnabled(VGG70() && PlanTyp != 103);
    Pruefung.ZFehlerAktiv = false;
    OkAb = false;
    IstVTR = Ist_VTR();
    MaxProg = GetProgTypLimit();
    resize(GetBreit(), GetHoch());
    if (PlanTyp == 104) {
        // Type 104 offers all twelve programs, whatever limit GetProgTypLimit gave.
        MaxProg = 12;
        if (const Database* db = hostDatabase()) {
            db->LoadData(&Uebergangsdaten);
            db->LoadData(&ZuordnungUebergangsdaten);
        }
        for (int i = 0; i < 12; ++i)
            Satz.EAP_B[i] = Uebergangsdaten[i];
        DunkelZeitVisible(true);
        PhasenplanVerschiebenVisible();
    } else if (EAP_TYP* d = datensatz()) {
        // The size is that of the whole array EAP_B, so the record set must hold as many programs
        // as it does.
        std::memcpy(Satz.EAP_B, d, sizeof Satz.EAP_B);
        DunkelZeitVisible(PlanTyp != 103 && VGG75());
    }
    // The snapshot for cancelling. It has to be taken after EAP_B is filled and before anything
    // can be edited.
    std::memcpy(EAP_Abbruch, Satz.EAP_B, sizeof EAP_Abbruch);
    SpeichernWiederrufen = false;
    PanelZwischenzeit->setVisible(PlanTyp != 104);
    SGruen->setEnabled(PlanTyp != 103);
    SRotGelb->setEnabled(PlanTyp != 103);
    SRueck->setEnabled(false);
    GetProgZahl();
    // This runs after GetProgZahl, which sets PWahl itself and would otherwise overwrite the jump
    // to the first program with an error.
    if (FehlerZeigen) {
        if (ProgErstFehler >= 0)
            Satz.PWahl = ProgErstFehler;
        else if (FormConsole)
            FormConsole->WriteLine(3274, QStringLiteral("ProgErstFehler < 0 (") + QString::number(ProgErstFehler) + u')');
        FehlerZeigen = false;
    }
    Satz.ProgNachEdit(Satz.PWahl);
    SEdit();
    // The intergreens left from an earlier showing are cleared before they are calculated for the
    // program now chosen.
    for (int g = 0; g < 32; ++g) {
        Bild.ZwZeitenMerk[g].clear();
        Pruefung.ZwZeitenAktuell[g].clear();
    }
    Pruefung.ZuordnungUebergangsdaten = ZuordnungUebergangsdaten;
    Pruefung.BerechneZwischenZeiten(&Satz.EAP_EDIT, Satz.PWahl, false);
    for (int g = 0; g < 32; ++g)
        Bild.PAUSMerk.GruenV[g] = 12345;
    Bild.ZAktiv = false;
    ZVon = true;
    // geometrie passes FLLS on to CalcSW, so the duration must be set before the picture is
    // measured.
    Bild.FLLS = Satz.EAP_EDIT.Dauer;
    Bild.SetzeMasse(ScaleFactor);
    SetzeComboboxUebergaenge();
    geometrie();
    (ButtonOk->isEnabled() ? static_cast<QWidget*>(ButtonOk) : ButtonAbbruch)->setFocus();
    Bild.Messpunkt = 0;
    EditMesspunkt->setText(QStringLiteral("0 s"));
    EditAbstand->setText(QStringLiteral("----"));
    MZeitenEinblenden->setChecked(GetZeitenEin() != 0);
    SZeitenEinblenden->setChecked(GetZeitenEin() != 0);
    Bild.ZeigeMesslinie = false;
    MessLinie0Setzen();
    // PWork is what the refresh timer paints, so it starts out equal to the working copy.
    PWork = Satz.EAP_EDIT;
    const int r = GetRaster();
    ProgRahmen::rasterHaken(Menue, r);
    ButtonKopier->setVisible(PZahl > 1);
    MProgWahl->setEnabled(!NurP1);
    CheckProg();
    FBild();
    Bild.SF = Bild.SFV = 0;
    ScrollBox->horizontalScrollBar()->setValue(0);
    ScrollBox->verticalScrollBar()->setValue(0);
    zeigeMaxZwi(Satz.PWahl);
    CheckBoxMessAus->setChecked(GetZeigeMess() == 0);
    // The question about a missing duration comes 800 ms later, after this method has returned and
    // the window could be painted. FormHide and closeEvent stop the timer so that it does not ask
    // for a window that is gone.
    TimerDauer0->start(800);
}

void TFormEAProg::FormHide()
{
    TimerDauer0->stop();
}

void TFormEAProg::FormKeyDown(int& key) { HelpGrund(key); }

void TFormEAProg::FormCloseQuery(bool& CanClose)
{
    // OkAb marks a close that was already decided, for instance by TimerDauer0Timer, so no
    // question follows.
    if (OkAb)
        return;
    // Programs as the editor showed them leave nothing to take over.
    if (!WerteGeaendert()) {
        // This has an effect only if OK had already written the programs and the window then
        // stayed open, as after the hints were answered with Abbrechen.
        ProgrammWiederherstellen();
        return;
    }
    // While OK is disabled, changed programs cannot be taken over, so the close is refused without
    // a question.
    if (!ButtonOk->isEnabled()) {
        CanClose = false;
        return;
    }
    switch (FrageUebernehmen()) {
    case Uebernahme::Ja:
        // OkAktionen copies only EAP_B, so the working copy has to be stored in its program first
        // or the latest edits would be missing.
        Satz.EditNachProg(Satz.PWahl);
        OkAktionen();
        break;
    case Uebernahme::Nein:
        ProgrammWiederherstellen();
        break;
    case Uebernahme::Bleiben:
        CanClose = false;
        break;
    }
}

void TFormEAProg::closeEvent(QCloseEvent* event)
{
    TimerDauer0->stop();
    TEditorForm::closeEvent(event);
    // A refused close leaves the window in use, so the undo file must survive it. Only an accepted
    // close goes on to delete the file.
    if (!event->isAccepted())
        return;
    schliessenAufraeumen();
    FormClose();
}

void TFormEAProg::FormClose()
{
    DeleteEditFiles();
    nachSchliessen();
}

// ---- Program choice ----

void TFormEAProg::GetProgZahl()
{
    if (PlanTyp == 104) {
        Satz.PWahl = 0;
        PZahl = 12;
        for (QAction* a : MP) {
            a->setVisible(true);
            a->setEnabled(true);
        }
        return;
    }
    const ProgRahmen::Wahl w = ProgRahmen::programmWahl(Menue, IstVTR);
    Satz.PWahl = w.PWahl;
    PZahl = w.PZahl;
    NurP1 = w.NurP1;
    // No program released never reaches a shown editor; the copy stays inside the set.
    if (Satz.PWahl == 12)
        Satz.PWahl = 0;
}

void TFormEAProg::CheckProg()
{
    ProgRahmen::checkProg(Menue, Satz.PWahl, PlanTyp == 104 || !IstVTR);
}

void TFormEAProg::MP1Click(int index)
{
    // The order matters: a half-finished edit is dropped, the working copy is stored under the old
    // number, and only then does PWahl change. Going from 0 to 3 stores program 0 and then loads
    // program 3.
    AlleFunktionenAus();
    Satz.EditNachProg(Satz.PWahl);
    Satz.PWahl = index;
    // The question may preset the duration in EAP_B, so it comes before ShowProg loads the program
    // into the working copy.
    DauerFragen(false);
    ShowProg();
}

void TFormEAProg::ShowProg()
{
    CheckProg();
    Satz.ProgNachEdit(Satz.PWahl);
    Bild.FLLS = Satz.EAP_EDIT.Dauer;
    SetzeComboboxUebergaenge();
    geometrie();
    Bild.Messpunkt = 0;
    MessLinie0Setzen();
    FUpDate();
    // Choosing a program is recorded as a step of its own. Each record carries the program number,
    // so undo also leads back to the program shown before.
    SEdit();
    zeigeMaxZwi(Satz.PWahl);
}

// ---- Undo ----

void TFormEAProg::SEdit()
{
    if (!Undo.Gut())
        return;
    Undo.SEdit(Satz.EAP_EDIT, Satz.PWahl);
    // Record 0 is the state on opening and cannot be undone. With SpNum 1 the button is off, and
    // the first edit makes it 2 and turns the button on.
    SRueck->setEnabled(Undo.SpNum > 1);
}

void TFormEAProg::SRueckClick()
{
    if (!Undo.Rueck(Satz.EAP_EDIT, Satz.PWahl))
        return;
    // The working copy already holds the earlier state here, so if an open edit is dropped, the
    // rows are repainted from that state.
    AlleFunktionenAus();
    CheckProg();
    Bild.FLLS = Satz.EAP_EDIT.Dauer;
    // The earlier state can be shorter than the present one. A measuring point at 75 is pulled
    // back to 60 when the duration returns to 60.
    Bild.Messpunkt = std::min(Bild.Messpunkt, Bild.FLLS);
    MessLinie0SetzenGrUmlauf(&Satz.EAP_EDIT);
    geometrie();
    FUpDate();
    SRueck->setEnabled(Undo.SpNum > 1);
}

void TFormEAProg::DeleteEditFiles() { Undo.Schliessen(); }

// ---- Tools ----

void TFormEAProg::AllSpeedFormUp()
{
    for (QToolButton* b : findChildren<QToolButton*>()) {
        // The display of times is a setting and no tool, so it keeps its state when the tools are
        // released.
        if (b != SZeitenEinblenden && b->isCheckable())
            b->setChecked(false);
    }
}

void TFormEAProg::AlleFunktionenAus()
{
    AllSpeedFormUp();
    // The trial of an open edit lives in PWork. Repainting the rows from the working copy removes
    // it from the picture.
    if (Bild.ZAktiv) {
        CancelGruppe();
        Bild.ZAktiv = false;
        FZeilen(&Satz.EAP_EDIT);
    }
    ZFunktion = 0;
    ZVon = true;
    ShowFehlerCursor = false;
    AktCursor = 0;
    SetCursorForm();
}

void TFormEAProg::PanelZeichenAllUp()
{
    for (QToolButton* b : {SGruen, SDauergelb, SGelbblinken, SRot, SRotGelb, SUmlaufzeit, SRotzeit, SGrpKopieren,
                           SGrpEinfuegen, SGrpLoeschen, SZeitVerschieben, SZeitAendern, SZeitLoeschen})
        b->setChecked(false);
}

void TFormEAProg::DunkelZeitVisible(bool v)
{
    // The shifts below are relative to the current positions, so a second call with the same value
    // would move the buttons twice.
    if (v == isDunkelZeitVisible)
        return;
    const int d = v ? abstandButtons : -abstandButtons;
    PanelButtons->setFixedWidth(PanelButtons->width() + d);
    for (QWidget* w : m_nachDunkel)
        w->move(w->x() + d, w->y());
    // Slot k lies at 36 + 26k, so slot 3 is at 114.
    const auto setze = [this](QToolButton* b, int k) { b->move(ersterButton + k * abstandButtons, b->y()); };
    // With the dark tool the order is green 36, dark 62, red 88, red-amber 114, amber 140 and
    // flashing 166, and the separator after them moves from 167 to 193. Without it the order runs
    // the other way: flashing 36, amber 62, red 88, red-amber 114 and green 140.
    if (v) {
        setze(SGruen, 0);
        setze(SRot, 2);
        setze(SRotGelb, 3);
        setze(SDauergelb, 4);
        setze(SGelbblinken, 5);
    } else {
        setze(SGruen, 4);
        setze(SRotGelb, 3);
        setze(SRot, 2);
        setze(SDauergelb, 1);
        setze(SGelbblinken, 0);
    }
    SDunkel->setVisible(v);
    isDunkelZeitVisible = v;
}

void TFormEAProg::PhasenplanVerschiebenVisible()
{
    // The button is shown once and stays. The flag keeps a later showing of the window from making
    // room for it again.
    if (m_phasenplanSichtbar)
        return;
    PanelButtons->setFixedWidth(PanelButtons->width() + abstandButtons);
    for (QWidget* w : m_nachPhasenplan)
        w->move(w->x() + abstandButtons, w->y());
    // The place is taken from SRotzeit, so it fits with or without the shift for the dark tool.
    // With that shift SRotzeit is at 282 and this button goes to 308.
    SPhasenplanVerschieben->move(SRotzeit->x() + abstandButtons, SPhasenplanVerschieben->y());
    SPhasenplanVerschieben->show();
    m_phasenplanSichtbar = true;
}

// ---- OK, cancel, clear, copy ----

void TFormEAProg::OkAktionen()
{
    // From here on the data set differs from what it held on opening, and the flag lets
    // ProgrammWiederherstellen put the snapshot back.
    SpeichernWiederrufen = true;
    if (EAP_TYP* d = datensatz()) {
        std::memcpy(d, Satz.EAP_B, sizeof Satz.EAP_B);
        return;
    }
    if (PlanTyp != 104)
        return;
    // No value of a group may lie beyond the end of its program: a 70 in a program of duration 60
    // becomes 60. The limit is applied to EAP_B itself, so the editor holds the same values as the
    // data set.
    for (EAP_TYP& p : Satz.EAP_B) {
        for (int g = 0; g < 32; ++g) {
            for (int32_t* b : {&p.AusB[g], &p.BlinkenB[g], &p.GelbB[g], &p.RotB[g], &p.RGeB[g], &p.GruenB[g]})
                *b = std::min(*b, p.Dauer);
        }
    }
    for (int i = 0; i < 12; ++i)
        Uebergangsdaten[i] = Satz.EAP_B[i];
    if (Database* db = hostDatabase())
        db->SaveData(&Uebergangsdaten);
}

void TFormEAProg::ProgrammWiederherstellen()
{
    if (!SpeichernWiederrufen)
        return;
    // The flag is cleared first, so the snapshot is written back once even if cancelling and
    // closing both come here.
    SpeichernWiederrufen = false;
    if (EAP_TYP* d = datensatz()) {
        std::memcpy(d, EAP_Abbruch, sizeof EAP_Abbruch);
        return;
    }
    if (PlanTyp != 104)
        return;
    for (int i = 0; i < 12; ++i)
        Uebergangsdaten[i] = EAP_Abbruch[i];
    if (Database* db = hostDatabase())
        db->SaveData(&Uebergangsdaten);
}

void TFormEAProg::ButtonOkClick()
{
    Satz.EditNachProg(Satz.PWahl);
    int fehler = -1;
    for (int i = 0; i < 12 && fehler < 0; ++i) {
        const bool frei = PlanTyp == 104 || AD.ProgDa[i] != 0;
        // The calculation stands first in the condition and so runs for unreleased programs too;
        // their failure is merely not counted. The loop ends at the first failure that counts.
        if (!Pruefung.BerechneZwischenZeiten(&Satz.EAP_B[i], i, true) && frei)
            fehler = i;
    }
    FehlerZeigen = false;
    if (fehler >= 0) {
        // A program beyond the limit cannot be shown, so in that case the choice stays as it is
        // and only the error list is filled.
        if (fehler < MaxProg) {
            AlleFunktionenAus();
            Satz.EditNachProg(Satz.PWahl);
            Satz.PWahl = fehler;
            ShowProg();
        }
        Pruefung.ProgrammCheck(Satz.EAP_B, fehlerListe());
        return;
    }
    // The programs are written before the following checks and questions. If one of those keeps
    // the window open, Abbrechen can still restore the snapshot.
    OkAktionen();

    TFehlerListe& liste = fehlerListe();
    SignalzeitPruefungen s(liste, hostDatabase());
    bool ProgUeber = false, GrpUeber = false, Erst = true;
    int Hinweise = 0;
    if (PlanTyp == 101) {
        s.MinGruenDunkelFehlerBeiEinschaltprogramm(ProgUeber, GrpUeber, Erst, Hinweise);
    } else if (PlanTyp == 104) {
        s.MinGruenDunkelFehlerBeiProgrammwechsel(ProgUeber, GrpUeber, Erst, Hinweise);
        s.ZwischenzeitfehlerBeiProgrammwechsel(ProgUeber, GrpUeber, Erst, Hinweise);
    } else {
        s.MinGruenDunkelFehlerBeiSchaltprogramm(PlanTyp, ProgUeber, GrpUeber, Erst, Hinweise);
    }
    bool innere = false;
    for (int p = 0; p < 12; ++p) {
        // This flag starts afresh for each program, while the other two and the running count
        // carry on from the checks above.
        ProgUeber = false;
        const int gelistet = Pruefung.InnereGruenzeitenEintragen(liste, ProgUeber, GrpUeber, Erst, p, Satz.EAP_B[p]);
        Hinweise += gelistet;
        innere = innere || gelistet > 0;
    }
    if (s.ErsteProgrammNrMitFehler != -1 || innere) {
        liste.Zeile(QStringLiteral(" "));
        EAProg::TProgrammPruefungBasis::hinweisZeile(liste, Hinweise);
        // Without the question window the hints are listed and closing goes on.
        auto* frage = EO::windowAs<EO::IErrorListQuestion>(EO::FFehlerHinweise);
        if (frage && frage->Fragen(true) == EO::PruefAntwort::Abbrechen)
            return;
    }

    QString meldung;
    if (Ist_KSL48A_Plan() && AD.StartProg < 13 && PlanTyp == 101) {
        // StartProg counts from 1 and the arrays from 0, so start program 5 is looked up at index
        // 4. EP_P already holds the edited programs because OkAktionen has run.
        const int p = AD.StartProg - 1;
        if (p >= 0 && p < 12 && AD.ProgDa[p] && EP_P[p].Dauer == 0)
            meldung = StringTools::substString(LoadStr(3331), QStringLiteral("{1}"), QString::number(AD.StartProg),
                                               QStringLiteral("{2}"), GetProgBez(p));
    } else if (PlanTyp == 101 || PlanTyp == 102) {
        // Only types 101 and 102 come here, and datensatz has records for both, so the pointer is
        // not null.
        const EAP_TYP* d = datensatz();
        QStringList fehlend;
        for (int p = 0; p < 12; ++p) {
            if (AD.ProgDa[p] && d[p].Dauer == 0)
                fehlend << StringTools::substString(LoadStr(3335), QStringLiteral("{1}"),
                                                    GetProgNrBez(p));
        }
        if (!fehlend.isEmpty())
            meldung = StringTools::substString(LoadStr(3334), QStringLiteral("{TYP}"),
                                               LoadStr(PlanTyp == 101 ? 3332 : 3333), QStringLiteral("{PROGS}"),
                                               fehlend.join(QStringLiteral("\r\n")));
    }
    // Ja keeps the window open so that the missing programs can be entered. With any other answer
    // it closes.
    if (!meldung.isEmpty()
        && TMsgBox::ShowMessageBox(meldung, LoadStr(3336), MbYesNo | MbIconInformation) == MsgBoxAnswer::Ja)
        return;
    closeByButton();
}

void TFormEAProg::ButtonAbbruchClick()
{
    ProgrammWiederherstellen();
    closeByButton();
}

void TFormEAProg::ButtonClearClick()
{
    AlleFunktionenAus();
    PanelInfo->hide();
    const QString nummer = QString::number(Satz.PWahl + 1);
    const int r = ProgRahmen::frageLoeschen(
        PZahl, StringTools::substString(LoadStr(3364), QStringLiteral("{1}"), nummer), LoadStr(3365),
        StringTools::substString(LoadStr(3366), QStringLiteral("{1}"), nummer), LoadStr(3367));
    // 10 resets the chosen program and 11 all twelve; any other answer leaves everything
    // unchanged. The reset happens in EAP_B, so the working copy has to be loaded again
    // afterwards.
    if (r == 10) {
        Satz.DefPROG(Satz.PWahl);
    } else if (r == 11) {
        for (int p = 0; p < 12; ++p)
            Satz.DefPROG(p);
    } else {
        return;
    }
    ScrollBox->horizontalScrollBar()->setValue(0);
    ScrollBox->verticalScrollBar()->setValue(0);
    Satz.ProgNachEdit(Satz.PWahl);
    Bild.FLLS = Satz.EAP_EDIT.Dauer;
    Bild.Messpunkt = 0;
    MessLinie0Setzen();
    FBild();
    TestDauer0(true);
}

void TFormEAProg::ButtonKopierClick()
{
    PanelInfo->hide();
    const auto ziele = ProgRahmen::frageKopieren(
        this, StringTools::substString(LoadStr(3368), QStringLiteral("{1}"), QString::number(Satz.PWahl + 1)),
        LoadStr(3370),
        [this](int j) { return j != Satz.PWahl && j < MaxProg && (PlanTyp == 104 || AD.ProgDa[j]); },
        [](int j) { return StringTools::substString(LoadStr(3369), QStringLiteral("{1}"), QString::number(j + 1)); });
    if (!ziele)
        return;
    // The working copy is the source of the copy. It is stored in its own program first and then
    // written to each chosen target.
    Satz.EditNachProg(Satz.PWahl);
    for (int j : *ziele)
        Satz.EditNachProg(j);
}

// ---- Transition selector and view toggles ----

void TFormEAProg::SetzeComboboxUebergaenge()
{
    CBUebergaenge->setVisible(PlanTyp == 104);
    // The old assignment is dropped before the type is tested, so types other than 104 are left
    // with none.
    Bild.Zuordnung = nullptr;
    Pruefung.GewaehlteZuordnung = -1;
    if (PlanTyp != 104)
        return;
    CBUebergaenge->clear();
    CBUebergaenge->addItem(LoadStr(8504), -1);
    for (int k = 0; k < ZuordnungUebergangsdaten.size(); ++k) {
        const ZuordnungUebergangsProgRecord& z = ZuordnungUebergangsdaten.records[size_t(k)];
        // Uebergangsprogramm counts from 1, so the program with PWahl 2 finds the records that
        // name 3.
        if (!z.changed() || z.Uebergangsprogramm != Satz.PWahl + 1)
            continue;
        QString text = LoadStr(8505);
        text = StringTools::substString(text, QStringLiteral("{1}"), QString::number(z.Von));
        text = StringTools::substString(text, QStringLiteral("{2}"), QString::number(z.Nach));
        text = StringTools::substString(text, QStringLiteral("{3}"), QString::number(z.Gsp));
        // Each entry carries its record number, because skipped records make the row in the list
        // differ from it. If records 4 and 9 match, they stand in rows 1 and 2.
        CBUebergaenge->addItem(text, k);
    }
    CBUebergaenge->setCurrentIndex(CBUebergaenge->count() > 1 ? 1 : 0);
    // activated is not sent for a choice made by code, so the handler is called directly.
    CBUebergaengeChange();
}

void TFormEAProg::CBUebergaengeChange()
{
    // Row 0 means no assignment and gives -1, as does an empty list with its index of -1.
    const int k = CBUebergaenge->currentIndex() > 0 ? CBUebergaenge->currentData().toInt() : -1;
    Pruefung.GewaehlteZuordnung = k;
    Bild.Zuordnung = k >= 0 ? &ZuordnungUebergangsdaten.records[size_t(k)] : nullptr;
    if (isVisible())
        FBild();
}

void TFormEAProg::SZeitenEinblendenClick()
{
    // The setting is stored first and the menu tick read back from it, so that button, menu and
    // painting agree.
    PutZeitenEin(SZeitenEinblenden->isChecked() ? 1 : 0);
    MZeitenEinblenden->setChecked(GetZeitenEin() != 0);
    FUpDate();
}

void TFormEAProg::MZeitenEinblendenClick()
{
    // The menu item has already changed its tick when this runs.
    SZeitenEinblenden->setChecked(MZeitenEinblenden->isChecked());
    SZeitenEinblendenClick();
}

void TFormEAProg::CheckBoxMessAusClick()
{
    PutZeigeMess(CheckBoxMessAus->isChecked() ? 0 : 1);
    // Switching the measuring on or off sets the point back to 0, and the two fields below are
    // reset to match it.
    Bild.Messpunkt = 0;
    const bool m = GetZeigeMess() != 0;
    for (QWidget* w : std::initializer_list<QWidget*>{LabelMp, LabelAMp, EditMesspunkt, EditAbstand})
        w->setEnabled(m);
    Bild.ZeigeMesslinie = m;
    EditMesspunkt->setText(QString::number(Bild.Messpunkt) + QStringLiteral(" s"));
    EditAbstand->setText(QStringLiteral("----"));
    FUpDate();
}

void TFormEAProg::TimerRefreshTimer()
{
    // The drag copy of the mouse editing sets Ausgeben; without it nothing waits.
    if (!Bild.Ausgeben)
        return;
    // However many movements fall within one 100 ms interval, the rows are painted once, from the
    // latest state of PWork.
    FZeilen(&PWork);
    Bild.Ausgeben = false;
}

bool TFormEAProg::DauerFragen(bool Anfang)
{
    // The duration is compared before and after the question, because the return value only says
    // whether to go on and not whether a duration was entered.
    const int32_t vorher = Satz.EAP_B[Satz.PWahl].Dauer;
    const bool weiter = Pruefung.TestDauer0(Satz, Anfang);
    // A duration preset by the user's "Ja" is a change the close asks about like any other.
    if (Satz.EAP_B[Satz.PWahl].Dauer != vorher)
        eingaben().durchAntwortBearbeitet();
    return weiter;
}

void TFormEAProg::TimerDauer0Timer()
{
    TimerDauer0->stop();
    if (!DauerFragen(true)) {
        // This must be set before close(), or FormCloseQuery could ask about taking over programs
        // although the editor is being left.
        OkAb = true;
        close();
        return;
    }
    // The question may have set a duration, so the length is read again before the picture is
    // measured.
    Bild.FLLS = Satz.EAP_EDIT.Dauer;
    FBild();
}

void TFormEAProg::TestDauer0(bool Anfang)
{
    TimerDauer0->stop();
    if (!DauerFragen(Anfang))
        return;
    if (Anfang) {
        Bild.FLLS = Satz.EAP_EDIT.Dauer;
        FBild();
    }
}

// ---- Picture ----

template <typename Paint>
void TFormEAProg::male(Paint paint)
{
    // Every painting goes through here, so the picture works with the current program, grid and
    // settings each time. The canvas lives only for this call, which is why the pointer to it is
    // taken back before the painter ends.
    QPainter painter(&bild());
    TPainterCanvas canvas(painter);
    Bild.Canvas = &canvas;
    Bild.Edit = &Satz.EAP_EDIT;
    Bild.PWahl = Satz.PWahl;
    Bild.Raster = GetRaster();
    Bild.ZeitenEin = GetZeitenEin() != 0;
    // The width painted for is remembered so that resizeEvent can tell whether it has changed.
    Bild.Sichtbreite = ScrollBox->viewport()->width();
    paint();
    Bild.Canvas = nullptr;
    painter.end();
    // The legend explains the picture: it must be seen whole without scrolling.
    Image->setProperty("mustBeSeen", QRect(0, 0, Bild.LegendeRechts, 2 * Bild.FZAbst));
    setWindowTitle(Bild.Caption);
}

void TFormEAProg::geometrie()
{
    Bild.PWahl = Satz.PWahl;
    Bild.Raster = GetRaster();
    Bild.CalcSW(Bild.FLLS);
    // The height is the active groups plus six rows. With 8 groups and a row distance of 20 the
    // picture is 280 high, and the position line, which covers three rows fewer, is 220.
    setzeBereich(QSize(Bild.CalcPpS(), (Bild.AktiveGruppen() + 6) * Bild.FZAbst));
    PanelPos->setGeometry(5 * Bild.FZAbst + Bild.XOffset, 0, 1, (Bild.AktiveGruppen() + 3) * Bild.FZAbst);
}

void TFormEAProg::resizeEvent(QResizeEvent* event)
{
    TProgEditor::resizeEvent(event);
    // A change of height alone needs no new painting, since the picture depends on the visible
    // width and not on the visible height.
    if (isVisible() && Bild.Sichtbreite > 0 && Bild.Sichtbreite != ScrollBox->viewport()->width())
        FUpDate();
}

void TFormEAProg::FBild()
{
    // The area is measured before it is painted. FUpDate alone is enough where the duration and
    // the number of rows stay the same.
    geometrie();
    FUpDate();
}

void TFormEAProg::FUpDate()
{
    male([this] { Bild.FUpDate(); });
    Image->update();
}

void TFormEAProg::FZeilen(const EAP_TYP* P)
{
    male([this, P] {
        for (int g = 1; g <= Bild.AktiveGruppen(); ++g) {
            // The counter shows whether FGruppeSoll really painted the row. Rows that left it
            // unchanged are not refreshed on the screen, which keeps the repeated calls during a
            // drag cheap.
            const int vorher = Bild.GemalteZeilen;
            Bild.FGruppeSoll(P, g);
            if (Bild.GemalteZeilen != vorher)
                Image->update(0, Bild.BoxOben(g - 1) - Bild.FDick, Image->width(), 2 * Bild.FDick + 2);
        }
    });
}

int TFormEAProg::GemalteZeilen()
{
    // Reading resets the counter, so each call returns the rows painted since the one before.
    const int n = Bild.GemalteZeilen;
    Bild.GemalteZeilen = 0;
    return n;
}
