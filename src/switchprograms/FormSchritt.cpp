#include "switchprograms/FormSchritt.h"
#include "widgets/ToolIcons.h"

#include "checks/ErrorList.h"
#include "model/ControllerTypes.h"
#include "model/IntergreenQueries.h"
#include "common/AppGlobals.h"
#include "common/OneShotTimer.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "model/GeneralData.h"
#include "model/SwitchPrograms.h"
#include "printing/Canvas.h"
#include "common/InputChecks.h"
#include "text/StringTools.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/DisplayScaling.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

namespace EO = EditorOpeners;
using ProgRahmen::benannt;

namespace {

TFormSchritt::Schrittdauer& schrittdauerDialog()
{
    static TFormSchritt::Schrittdauer dialog;
    return dialog;
}

bool alleDauernNull(const EAS_TYP (&steps)[3]) { return steps[0].dauer == 0 && steps[1].dauer == 0 && steps[2].dauer == 0; }

} // namespace

TFormSchritt::Schrittdauer TFormSchritt::setSchrittdauer(Schrittdauer dialog)
{
    std::swap(schrittdauerDialog(), dialog);
    return dialog;
}

TFormSchritt::TFormSchritt(const QString& entryKey)
    : TProgEditor(entryKey, QSize(792, 546))
{
    Bild.SetzeMasse(ScaleFactor);
    Bild.Teil = &m_teil;
    Bild.Satz = &Satz;
    Bild.ZwZeitenAktuell = Pruefung.ZwZeitenAktuell;
    Bild.ZeitenEin = false;
    Bild.BerechneZwischenZeiten = [this] { Pruefung.BerechneZwischenZeiten(Satz.EA_EDIT, Satz.PWahl); };
    Pruefung.Freigabe = [this](bool ok) { freigabe(ok); };
    Pruefung.FehlerGefunden = [this] { fehlerGefunden(Pruefung.ProgErstFehler); };

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ProgRahmen::baueMenue(
        this, Menue, false, [this] { ButtonOkClick(); }, [this](int i) { MP1Click(i); },
        [this](int r) { setzeRaster(r); });
    layout->setMenuBar(Menue.MainMenu);
    buildToolBar();
    layout->addWidget(PanelZeichen);
    baueBildflaeche();
    layout->addWidget(ScrollBox, 1);
    buildBedien();
    layout->addWidget(PanelBedien);

    TimerSchritt = makeQtOneShotTimer([this] { TimerSchrittTimer(); }, this);
    bauMaus();
    routeKeys();
    // The tools, the picture and the menus edit the programs, the rest only shows: the
    // programs themselves tell a change.
    eingaben().vergleichen([this] {
        EAProg::SchrittSatz satz = Satz;
        satz.EditNachProg(satz.PWahl);
        return datenBytes(satz.EA_B);
    });
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        eingaben().selbstVerglichen(control);
}

TFormSchritt::~TFormSchritt() = default;

void TFormSchritt::buildToolBar()
{
    PanelZeichen = benannt(new QFrame(this), "PanelZeichen");
    PanelZeichen->setFixedHeight(31);
    auto* zeile = new QHBoxLayout(PanelZeichen);
    zeile->setContentsMargins(0, 0, 0, 0);
    auto* knoepfe = benannt(new QFrame(PanelZeichen), "PanelButtons");
    knoepfe->setFixedSize(270, 30);
    zeile->addWidget(knoepfe);
    int x = 4;
    const auto werkzeug = [&](const char* name, const QString& hint, const char* text) {
        auto* b = benannt(new QToolButton(knoepfe), name);
        b->setToolTip(hint);
        b->setText(QString::fromUtf8(text));
        b->setAutoRaise(true);
        b->setGeometry(x, 2, 25, 25);
        ToolIcons::apply(b);
        x += 27;
        return b;
    };
    SDunkel = werkzeug("SDunkel", QStringLiteral("Signal Aus zeichnen"), "Aus");
    SDauergelb = werkzeug("SDauergelb", QStringLiteral("Gelbzeit zeichnen"), "Ge");
    SRot = werkzeug("SRot", QStringLiteral("Rotzeit zeichnen"), "Ro");
    SGruen = werkzeug("SGruen", QStringLiteral("Grünzeit zeichnen"), "Gr");
    ProgRahmen::trenner(knoepfe, "Bevel1", x);
    x += 6;
    SSchritteAendern = werkzeug("SSchritteAendern", QStringLiteral("Schrittdauer verändern"), "S");
    ProgRahmen::trenner(knoepfe, "Bevel2", x);
    x += 6;
    SGrpKopieren = werkzeug("SGrpKopieren", QStringLiteral("Gruppe kopieren"), "Gk");
    SGrpEinfuegen = werkzeug("SGrpEinfuegen", QStringLiteral("Gruppe einfügen"), "Ge");
    SZeitLoeschen = werkzeug("SZeitLoeschen", QStringLiteral("Zeit löschen"), "Zl");
    SGrpLoeschen = werkzeug("SGrpLoeschen", QStringLiteral("Gruppe löschen"), "Gl");
    for (QToolButton* b : {SDunkel, SDauergelb, SRot, SGruen, SGrpKopieren, SGrpEinfuegen, SZeitLoeschen, SGrpLoeschen}) {
        b->setCheckable(true);
        m_werkzeuge.add(b);
    }
    connect(SSchritteAendern, &QToolButton::clicked, this, [this] {
        if (schrittdauerDialog())
            schrittdauerDialog()(*this);
    });

    auto* info = new QHBoxLayout;
    info->setSpacing(4);
    const auto label = [&](const char* name, const QString& text) {
        auto* l = benannt(new QLabel(text, PanelZeichen), name);
        l->setTextFormat(Qt::PlainText);
        info->addWidget(l);
        return l;
    };
    label("LabelInfo", QStringLiteral("Info !"));
    label("LabelHoechste", QStringLiteral("Höchste Zwischenzeit aus Matrix:"));
    LabelMaxZwi = label("LabelMaxZwi", QString());
    label("LabelSekunden", QStringLiteral("Sekunden"));
    zeile->addLayout(info);
    zeile->addStretch(1);
}

void TFormSchritt::buildBedien()
{
    PanelBedien = benannt(new QFrame(this), "PanelBedien");
    PanelBedien->setFixedHeight(44);
    ButtonClear = editorButton(PanelBedien, "ButtonClear", QStringLiteral("Löschen"), QRect(8, 8, 75, 25));
    ButtonKopier = editorButton(PanelBedien, "ButtonKopier", QStringLiteral("Kopieren"), QRect(88, 8, 75, 25));
    ButtonAbbruch = editorButton(PanelBedien, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(168, 8, 75, 25));
    ButtonOk = editorButton(PanelBedien, "ButtonOk", QStringLiteral("OK"), QRect(248, 8, 75, 25));
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonKopier, &QPushButton::clicked, this, [this] { ButtonKopierClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

// ---- What the program asks ----

void TFormSchritt::SetPlanTyp(int typ)
{
    PlanTyp = typ;
    Pruefung.PlanTyp = typ;
    Bild.PlanTyp = typ;
}

void TFormSchritt::ProgrammCheck(EAS_TYP (*programs)[3]) { Pruefung.ProgrammCheck(programs[0], fehlerListe()); }

// ---- Showing and hiding ----

EAS_TYP (*TFormSchritt::datensatz())[3]
{
    switch (PlanTyp) {
    case 102:
        return AP1_S;
    case 103:
        return AP2_S;
    default:
        return EP_S;
    }
}

void TFormSchritt::FormShow()
{
    IstVTR = Ist_VTR();
    Pruefung.ZFehlerAktiv = false;
    OkAb = false;
    resize(GetBreit(), GetHoch());
    MaxProg = GetProgTypLimit();
    std::memcpy(Satz.EA_B, datensatz(), sizeof Satz.EA_B);
    SGruen->setEnabled(PlanTyp != 103);
    std::memcpy(EA_V, Satz.EA_B, sizeof EA_V);
    GetProgZahl();
    if (FehlerZeigen && ProgErstFehler >= 0)
        Satz.PWahl = ProgErstFehler;
    FehlerZeigen = false;
    ProgNachEdit(Satz.PWahl);
    for (QString& t : Pruefung.ZwZeitenAktuell)
        t.clear();
    Pruefung.BerechneZwischenZeiten(Satz.EA_EDIT, Satz.PWahl);
    Bild.GibAus = true;
    Bild.ZAktiv = false;
    Bild.FLLS = Satz.Gesamtdauer;
    Bild.SetzeMasse(ScaleFactor);
    geometrie();
    (ButtonOk->isEnabled() ? static_cast<QWidget*>(ButtonOk) : ButtonAbbruch)->setFocus();
    ProgRahmen::rasterHaken(Menue, GetRaster());
    ButtonKopier->setVisible(PZahl > 1);
    Menue.MProgWahl->setEnabled(!NurP1);
    CheckProg();
    FBild();
    Bild.SF = Bild.SFV = 0;
    ScrollBox->horizontalScrollBar()->setValue(0);
    ScrollBox->verticalScrollBar()->setValue(0);
    starteTimerSchritt();
    zeigeMaxZwi(Satz.PWahl);
}

void TFormSchritt::FormHide()
{
    TimerSchritt->stop();
}

void TFormSchritt::FormKeyDown(int& key) { HelpGrund(key); }

void TFormSchritt::FormCloseQuery(bool& CanClose)
{
    if (OkAb)
        return;
    // Programs as the editor showed them leave nothing to take over.
    const bool geaendert = WerteGeaendert();
    if (geaendert && !ButtonOk->isEnabled()) {
        CanClose = false;
        return;
    }
    // Yes runs the whole OK, which closes by itself when it succeeds.
    SchliessenFragen(geaendert, CanClose, [this] { ButtonOkClick(); });
}

void TFormSchritt::closeEvent(QCloseEvent* event)
{
    TimerSchritt->stop();
    TEditorForm::closeEvent(event);
    if (!event->isAccepted())
        return;
    schliessenAufraeumen();
    nachSchliessen();
}

// ---- Program choice and tools ----

void TFormSchritt::GetProgZahl()
{
    const ProgRahmen::Wahl w = ProgRahmen::programmWahl(Menue, IstVTR);
    Satz.PWahl = w.PWahl == 12 ? 0 : w.PWahl;
    PZahl = w.PZahl;
    NurP1 = w.NurP1;
}

void TFormSchritt::CheckProg() { ProgRahmen::checkProg(Menue, Satz.PWahl, !IstVTR); }

void TFormSchritt::ProgNachEdit(int Prog)
{
    Satz.ProgNachEdit(Prog);
    SetEnables();
}

void TFormSchritt::SetEnables()
{
    const bool d = Satz.Gesamtdauer != 0;
    for (QToolButton* b : {SDunkel, SDauergelb, SGrpKopieren, SGrpEinfuegen, SZeitLoeschen, SGrpLoeschen})
        b->setEnabled(d);
    SGruen->setEnabled(d && PlanTyp != 103);
    SRot->setEnabled(d && (Ist_KSL48A_Plan() || PlanTyp != 103));
    SSchritteAendern->setEnabled(bool(schrittdauerDialog()));
}

void TFormSchritt::PanelZeichenAllUp()
{
    for (QToolButton* b : {SGruen, SDunkel, SDauergelb, SGrpKopieren, SGrpEinfuegen, SGrpLoeschen})
        b->setChecked(false);
}

void TFormSchritt::AllSpeedFormUp() { m_werkzeuge.allUp(); }

void TFormSchritt::AlleFunktionenAus()
{
    AllSpeedFormUp();
    Bild.ZAktiv = false;
    ZFunktion = 0;
    AktCursor = 0;
    SetCursorForm();
}

void TFormSchritt::MP1Click(int index)
{
    AlleFunktionenAus();
    Satz.EditNachProg(Satz.PWahl);
    Satz.PWahl = index;
    ProgNachEdit(Satz.PWahl);
    CheckProg();
    Bild.FLLS = Satz.Gesamtdauer;
    geometrie();
    FUpDate();
    starteTimerSchritt();
    zeigeMaxZwi(Satz.PWahl);
}

void TFormSchritt::starteTimerSchritt()
{
    if (Satz.Gesamtdauer == 0)
        TimerSchritt->start(100);
}

void TFormSchritt::TimerSchrittTimer()
{
    TimerSchritt->stop();
    if (schrittdauerDialog())
        schrittdauerDialog()(*this);
}

// ---- OK, cancel, clear, copy ----

void TFormSchritt::ButtonOkClick()
{
    TimerSchritt->stop();
    Satz.EditNachProg(Satz.PWahl);
    int fehler = -1;
    for (int i = 0; i < 12 && fehler < 0; ++i) {
        if (!Pruefung.BerechneZwischenZeiten(Satz.EA_B[i], i) && AD.ProgDa[i])
            fehler = i;
    }
    FehlerZeigen = false;
    if (fehler >= 0) {
        if (fehler < 4 || !IstVTR)
            MP1Click(fehler);
        Pruefung.ProgrammCheck(Satz.EA_B[0], fehlerListe());
        return;
    }
    if (!hinweiseBestaetigt())
        return;
    EAS_TYP(*d)[3] = datensatz();
    if (std::memcmp(Satz.EA_B, EA_V, sizeof EA_V) != 0)
        std::memcpy(d, Satz.EA_B, sizeof Satz.EA_B);

    const int typText = PlanTyp == 102 ? 6711 : PlanTyp == 103 ? 6712 : 6710;
    QString meldung = StringTools::substString(LoadStr(6713), QStringLiteral("{1}"), LoadStr(typText));
    bool fehlt = false;
    if (Ist_KSL48A_Plan() && AD.StartProg < 13 && PlanTyp == 101) {
        const int p = AD.StartProg - 1;
        if (p >= 0 && p < 12 && AD.ProgDa[p] && alleDauernNull(EP_S[p])) {
            fehlt = true;
            meldung = StringTools::substString(LoadStr(6743), QStringLiteral("{1}"),
                                               GetProgNrBez(p));
        }
    } else {
        for (int p = 0; p < 12; ++p)
            fehlt = fehlt || (AD.ProgDa[p] && alleDauernNull(d[p]));
    }
    // The question goes through the program's message box, the one every box of the
    // program uses, with the caption, buttons and icon of the platform's box.
    if (fehlt && TMsgBox::ShowMessageBox(meldung, LoadStr(6714), MbYesNo | MbIconInformation) == MsgBoxAnswer::Ja)
        return;
    closeByButton();
}

// The greens inside the programs shorter than their minimum green are hints, listed as the
// whole check lists them; "Abbrechen" on the list keeps the window open with nothing written.
bool TFormSchritt::hinweiseBestaetigt()
{
    TFehlerListe& liste = fehlerListe();
    bool ProgUeber = false, GrpUeber = false, Erst = true;
    int hinweise = 0;
    for (int p = 0; p < 12; ++p) {
        ProgUeber = false;
        hinweise += Pruefung.InnereGruenzeitenEintragen(liste, ProgUeber, GrpUeber, Erst, p, Satz.EA_B[p]);
    }
    if (hinweise == 0)
        return true;
    liste.Zeile(QStringLiteral(" "));
    EAProg::TProgrammPruefungBasis::hinweisZeile(liste, hinweise);
    auto* frage = EO::windowAs<EO::IErrorListQuestion>(EO::FFehlerHinweise);
    return !frage || frage->Fragen(true) != EO::PruefAntwort::Abbrechen;
}

void TFormSchritt::ButtonAbbruchClick() { closeByButton(); }

void TFormSchritt::ButtonClearClick()
{
    AlleFunktionenAus();
    PanelInfo->hide();
    const QString programm = LoadStr(6726) + QString::number(Satz.PWahl + 1);
    const int r = ProgRahmen::frageLoeschen(PZahl, programm + LoadStr(6721), LoadStr(6722), programm, LoadStr(6723));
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
    ProgNachEdit(Satz.PWahl);
    Bild.FLLS = Satz.Gesamtdauer;
    FBild();
}

void TFormSchritt::ButtonKopierClick()
{
    PanelInfo->hide();
    const auto ziele = ProgRahmen::frageKopieren(
        this, LoadStr(6724) + QString::number(Satz.PWahl + 1) + LoadStr(6725), LoadStr(6744),
        [this](int j) { return j != Satz.PWahl && j < MaxProg && AD.ProgDa[j]; },
        [](int j) { return LoadStr(6726) + QString::number(j + 1); });
    if (!ziele)
        return;
    Satz.EditNachProg(Satz.PWahl);
    for (int j : *ziele)
        Satz.EditNachProg(j);
}

// ---- Picture ----

void TFormSchritt::geometrie()
{
    Bild.PWahl = Satz.PWahl;
    Bild.Raster = GetRaster();
    Bild.CalcSW(Bild.FLLS);
    setzeBereich(QSize(Bild.CalcPpS(), (Bild.AktiveGruppen() + 6) * Bild.FZAbst));
}

void TFormSchritt::FBild()
{
    geometrie();
    FUpDate();
}

void TFormSchritt::FUpDate()
{
    QPainter painter(&bild());
    TPainterCanvas canvas(painter);
    Bild.Canvas = &canvas;
    Bild.PWahl = Satz.PWahl;
    Bild.FUpDate();
    Bild.Canvas = nullptr;
    painter.end();
    // The legend explains the picture: it must be seen whole without scrolling.
    Image->setProperty("mustBeSeen", QRect(0, 0, Bild.LegendeRechts, 2 * Bild.FZAbst));
    setWindowTitle(Bild.Caption);
    Image->update();
}
