// The plan editor's mouse: the pointer tracking with its hit test and drag preview, and the
// press that turns the armed tool into an edit of PEDIT.

#include "timeplans/FormGrafik.h"
#include "common/EinerVon.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "plan/Licht.h"
#include "plan/PlanIntervals.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The group kinds a group move or copy keeps within.
int gruppenKlasse(int kind)
{
    if (kind <= 5)
        return 0;
    if (kind == 6 || kind == 7)
        return kind;
    return 8;
}

} // namespace

void TFormGrafik::ImageMouseMove(int X, int Y)
{
    zeigerVerfolgen(X, Y);
    // The trial moved the open interval's end; the rubber band follows it.
    vorschauZeigen();
}

void TFormGrafik::zeigerVerfolgen(int X, int Y)
{
    const float SF = Ansicht.Bild.ScaleFactor;
    const int n = aktiveGruppen();
    Edit.ZFunktion = ZFunktion;

    // Near the edges of the visible plan the view scrolls; XM and YM still hold the previous
    // pointer position.
    Ansicht.randAbstaende(QPoint(X, Y), QPoint(XM, YM), size());
    const int YPosScroll = Y - Ansicht.scrollPos().y();
    XM = X;
    YM = Y;

    // Hit test: the row under the pointer and its nearest second line.
    YS = Ansicht.zeileBei(Y, Edit.YOben);
    XS = Ansicht.sekundeBei(X);
    const bool Xok = XS >= 0 && XS <= Ansicht.Bild.FLLS;
    const bool Yok = YS >= 1 && YS <= n;
    ZulBereich = ShowPanel = Xok && Yok;

    // An open interval stays in its own row.
    if (ZFunktion != 0 && ZFunktion != 41 && !ZVon && Edit.Grp.Nr != YS)
        ZulBereich = false;
    if (einerVon(ZFunktion, {21, 22, 23, 73, 51, 52, 40, 41, 42})) {
        bool band = false;
        if (YS == 0 && YPosScroll > 80 * SF) {
            YS = 1;
            band = true;
        }
        if (YS >= n && YPosScroll < 80 * SF + Ansicht.Bild.FZAbst * (n + 3)) {
            YS = n;
            band = true;
        }
        if (band)
            ZulBereich = ShowPanel = ZFunktion == 40 ? XS >= 0 : Xok;
    }
    if (YPosScroll < 20 * SF)
        ZulBereich = ShowPanel = false;
    // The controller runs no cycle beyond its limit, 999 s on the 12-program types too.
    if (ZFunktion == 40 && XS > UmlaufGrenze())
        ZulBereich = ShowPanel = false;
    // Without groups the bands have no row to stand for.
    if (YS < 1 || YS > std::max(n, 1) || n == 0)
        ZulBereich = ShowPanel = false;
    MinZwAnpassbar = false;
    InfoPanel(X, YPosScroll);
    if (ZulBereich)
        werkzeugVersuch(X, YPosScroll);
}

void TFormGrafik::werkzeugVersuch(int X, int YPosScroll)
{
    const int g = YS - 1;
    const bool dauerGruen = PEDIT.gruenvon1[g] == 0 && PEDIT.gruenbis1[g] == PEDIT.umlaufzeit && !PEDIT.Gr1Dunkel[g];
    if (ZFunktion != 0) {
        AnzPos = XS;
        ZeigePosition();
    }
    if (ZVon)
        ShowFehlerCursor = !TestVon(&PEDIT, Edit.Grp, IstVTR, ZFunktion, YS, XS);
    if (dauerGruen && ZFunktion == WerkzeugZeitVerschieben)
        ShowFehlerCursor = true;
    SetCursorForm();

    const bool offen = Ansicht.Bild.ZAktiv && Edit.Grp.Nr == YS;
    if (!offen
        && !einerVon(ZFunktion, {31, 16, 41, 74, 40, 42, 53, 55, 62, 63, 64, 65, 21, 22, 23, 73, 51, 52, 18, 13}))
        return;

    // The trial on the working copy; a refused step is taken back.
    std::memcpy(&PSave, &PWork, sizeof PWork);
    GRPGRAF_TYP& Grp = Edit.Grp;
    const int art = ZFunktion == 13 ? 13 : Grp.Funktion;
    bool Can = true;
    switch (art) {
    case FarbeGruen:
    case FarbeWechselblinker:
    case FarbeGelbDauer:
    case FarbeGelbBlink:
    case FarbeGruenBlinken:
        IntervallEintragen(&PWork, g, art, Grp.Farbe2, Grp.Von, XS, Grp.GrD);
        Grp.MinGr = SigGrpStamm[g].MinGr;
        Can = TestBis(&PWork, Grp, art, YS, XS);
        break;
    case WerkzeugZeitVerschieben:
        Edit.Verschieben(&PWork, YS, XS);
        Can = !TestAlleUeberlapp(&PWork, YS);
        break;
    case WerkzeugZeitAendern:
        Can = zeitAendernVersuch(g);
        break;
    case 31:
    case 53:
    case 55:
    case 62:
    case 63:
    case 64:
    case 65:
    case 21:
    case 22:
    case 23:
    case 73:
    case 51:
    case 52:
        Can = punktVersuch(art, g);
        break;
    case 40:
    case 42:
        Can = zeitachseVersuch();
        break;
    case 41:
        Can = ZVon ? quellGruenVersuch(g) : minZwVersuch(g);
        // The panel was filled before the trial; a place that can be adapted says so.
        if (Can) {
            MinZwAnpassbar = true;
            InfoPanel(X, YPosScroll);
        }
        break;
    case 74:
        Can = quellGruenVersuch(g);
        break;
    case 11:
    case 12:
    case 13: {
        const int quelle = ZFunktion == 13 ? KopieDa : Grp.NrMerker;
        Can = Grp.GrBlinken == GruppeHatGruenBlinken(g) && quelle != YS
            && gruppenKlasse(Grp.Signaltyp) == gruppenKlasse(SigGrpStamm[g].KFBP);
        break;
    }
    default:
        return;
    }
    if (ZFunktion == 13 && KopieDa == 0)
        Can = false;
    ShowFehlerCursor = !Can;
    SetCursorForm();
    if (!Can)
        std::memcpy(&PWork, &PSave, sizeof PWork);
    if (GrpFliessend && einerVon(Grp.Funktion, {1, 4, 5, 6, 7, 15, 16})) {
        BerechneZwischenZeiten(&PWork, PWahl);
        Ausgeben = true;
    }
}

void TFormGrafik::ImageMouseDoubleClick(int X, int Y)
{
    // A double click arrives instead of the second press: its own action first, then the
    // press.
    ImageDblClick();
    ImageMouseDown(Qt::LeftButton, X, Y);
}

bool TFormGrafik::werkzeugAbgelehnt()
{
    const int g = YS - 1;
    const int kind = SigGrpStamm[g].KFBP;
    const auto ablehnen = [this](int text, bool nurGruen) {
        PanelInfo->hide();
        if (nurGruen) {
            werkzeug("SGruen")->setChecked(false);
            werkzeug("SDunkel")->setChecked(false);
        } else {
            SpeedButtonsAllUp(nullptr);
        }
        ZFunktion = 0;
        MessageHook::show(text, 1001, MbOk | MbIconInformation);
        return true;
    };
    if (ZFunktion == 1 && kind == VorstammHilfssignal && SigGrpStamm[g].MinGr == 0)
        return ablehnen(4617, true);
    if (ZFunktion == 6 && kind >= 8 && kind <= 19)
        return ablehnen(4627, false);
    if (kind == KFBPWechselblinker && einerVon(ZFunktion, {1, 3, 4, 5, 64, 65}))
        return ablehnen(4624, false);
    if (kind >= 8 && kind <= 19
        && einerVon(ZFunktion, {1, 3, 4, 5, 64, 65, 11, 12, 13, 14, 15, 16, 17, 31, 32, 53, 54, 55, 56, 59, 60, 62, 63}))
        return ablehnen(4624, false);
    if ((einerVon(ZFunktion, {4, 5, 64, 65}) || Edit.Grp.GrD) && GruppeHatGruenBlinken(g))
        return ablehnen(4635, false);
    return false;
}

namespace {

// The tools that draw an interval with two clicks or a drag.
bool intervallWerkzeug(int code)
{
    return einerVon(code, {FarbeGruen, FarbeGelbDauer, FarbeGelbBlink, FarbeWechselblinker, FarbeGruenBlinken});
}

} // namespace

bool TFormGrafik::IntervallOffen() const
{
    return !ZVon && Ansicht.Bild.ZAktiv && intervallWerkzeug(Edit.Grp.Funktion) && Edit.Grp.Nr >= 1;
}

void TFormGrafik::ImageMouseDown(Qt::MouseButton button, int X, int Y)
{
    if (button != Qt::LeftButton)
        return;
    const int AP = Ansicht.sekundeBei(X);
    if (AP >= 0 && AP <= Ansicht.Bild.FLLS) {
        AnzPos = AP;
        ZeigePosition();
    }
    Edit.ZFunktion = ZFunktion;
    const bool warOffen = IntervallOffen();
    ZiehStart = -1;
    const auto danach = [&] {
        if (!warOffen && IntervallOffen())
            ZiehStart = XS;
        vorschauZeigen();
        statusZeigen();
    };
    // A press in another row is refused by the permitted area; the user is told why.
    if (warOffen && YS >= 1 && YS <= aktiveGruppen() && YS != Edit.Grp.Nr) {
        const QString text = StringTools::substString(
            QStringLiteral("Klick in Gruppe {1} nicht übernommen: erst {2} von Gruppe {3} in deren Zeile beenden "
                           "oder mit Esc verwerfen."),
            QStringLiteral("{1}"), QString::number(YS), QStringLiteral("{2}"), intervallName());
        statusZeigen(StringTools::substString(text, QStringLiteral("{3}"), QString::number(Edit.Grp.Nr)));
        CreateDehnList();
        return;
    }
    if (ZulBereich) {
        if (ZVon) {
            if (ShowFehlerCursor || werkzeugAbgelehnt()) {
                danach();
                return;
            }
            ersterKlick();
        } else if (!zweiterKlick()) {
            danach();
            return;
        }
    }
    danach();
    CreateDehnList();
}

void TFormGrafik::ImageMouseUp(Qt::MouseButton button, int X, int Y)
{
    if (button != Qt::LeftButton)
        return;
    const int start = ZiehStart;
    ZiehStart = -1;
    if (start < 0 || !IntervallOffen())
        return;
    // The release point decides, whatever the last movement reported.
    ImageMouseMove(X, Y);
    // Within a second of the press it was a click: the interval stays open for the second.
    if (std::abs(XS - start) <= 1)
        return;
    ImageMouseDown(Qt::LeftButton, X, Y);
}

void TFormGrafik::IntervallVerwerfen()
{
    ZVon = true;
    Ansicht.Bild.ZAktiv = false;
    Edit.Grp.Nr = 0;
    ZiehStart = -1;
    ShowFehlerCursor = false;
    // Every tool that opens an interval or takes hold of one arms with the default pointer.
    AktCursor = 0;
    std::memcpy(&PWork, &PEDIT, sizeof PEDIT);
    SetCursorForm();
    // The flowing display drew the preview into the picture.
    FUpDate();
    vorschauZeigen();
    statusZeigen();
}

QString TFormGrafik::intervallName() const
{
    switch (Edit.Grp.Funktion) {
    case FarbeGruen:
        if (Edit.Grp.GrD)
            return LoadStr(4454);
        if (Edit.Grp.Nr >= 1 && SigGrpStamm[Edit.Grp.Nr - 1].KFBP == 3)
            return LoadStr(4455);
        return LoadStr(4456);
    case FarbeGelbDauer:
        return LoadStr(4458);
    case FarbeGelbBlink:
        return LoadStr(4459);
    case FarbeWechselblinker:
        return LoadStr(4629);
    case FarbeGruenBlinken:
        return QStringLiteral("Grünblinken");
    default:
        return QString();
    }
}

void TFormGrafik::statusZeigen(const QString& hinweis)
{
    if (!LabelStatus)
        return;
    if (!hinweis.isEmpty()) {
        LabelStatus->setText(hinweis);
        return;
    }
    if (IntervallOffen()) {
        QString text = QStringLiteral("Gruppe {1}: {2} ab {3} s begonnen, der nächste Klick in dieser Zeile setzt "
                                      "das Ende, Esc verwirft es.");
        text = StringTools::substString(text, QStringLiteral("{1}"), QString::number(Edit.Grp.Nr));
        text = StringTools::substString(text, QStringLiteral("{2}"), intervallName());
        LabelStatus->setText(StringTools::substString(text, QStringLiteral("{3}"), QString::number(Edit.Grp.Von)));
        return;
    }
    if (ZVon && intervallWerkzeug(ZFunktion)) {
        LabelStatus->setText(QStringLiteral("Klick in eine Gruppenzeile setzt den Anfang, Ziehen zeichnet bis zum "
                                            "Loslassen."));
        return;
    }
    LabelStatus->clear();
}

void TFormGrafik::vorschauZeigen()
{
    if (!IntervallOffen()) {
        Ansicht.vorschau({});
        return;
    }
    const GRPGRAF_TYP& Grp = Edit.Grp;
    const int g = Grp.Nr - 1;
    const PD_TYP& P = PWork;
    int von = 0, bis = 0;
    switch (Grp.Funktion) {
    case FarbeGelbDauer:
        von = Grp.Farbe2 ? P.gelbdauerv2[g] : P.gelbdauerv1[g];
        bis = Grp.Farbe2 ? P.gelbdauerb2[g] : P.gelbdauerb1[g];
        break;
    case FarbeGelbBlink:
    case FarbeGruenBlinken:
        von = Grp.Farbe2 ? P.gelbblinkv2[g] : P.gelbblinkv1[g];
        bis = Grp.Farbe2 ? P.gelbblinkb2[g] : P.gelbblinkb1[g];
        break;
    default:
        von = Grp.Farbe2 ? P.gruenvon2[g] : P.gruenvon1[g];
        bis = Grp.Farbe2 ? P.gruenbis2[g] : P.gruenbis1[g];
        break;
    }
    // Until a trial wrote the slot, the interval is its start alone.
    if (von != Grp.Von)
        bis = Grp.Von;
    Ansicht.vorschau(Ansicht.band(g, Grp.Von, bis));
}

void TFormGrafik::ersterKlick()
{
    const int g = YS - 1;
    klickBeginnen(g);
    if (punktKlick(g) || gruppenKlick(g))
        return;
    GRPGRAF_TYP& Grp = Edit.Grp;
    switch (ZFunktion) {
    case FarbeRot:
        Ansicht.Bild.Fuellen[g] = true;
        Grp.Bis = XS;
        Edit.PutGruppe();
        FUpDate();
        SEdit();
        break;
    case WerkzeugZeitVerschieben: {
        const bool dauer = PEDIT.gruenvon1[g] == 0 && PEDIT.gruenbis1[g] == PEDIT.umlaufzeit && !PEDIT.Gr1Dunkel[g];
        if (!dauer && Edit.GetFZ(&PEDIT, YS, XS)) {
            AktCursor = -9;
            SetCursorForm();
            ZVon = false;
            Ansicht.Bild.ZAktiv = true;
        }
        break;
    }
    case WerkzeugZeitAendern:
        zeitAendernFassen(g);
        break;
    case 40:
        umlaufzeitKlick();
        break;
    case 42:
        rotzeitKlick();
        break;
    case 41:
        ZVon = false;
        break;
    case 74:
        AlleZwAnpassen();
        break;
    case 75:
        CreateUmlauf();
        break;
    case 76:
        CreateUmlaufHA();
        break;
    case FarbeWechselblinker:
        if (!TStammWB(g))
            break;
        [[fallthrough]];
    case FarbeGruen:
    case FarbeGelbDauer:
    case FarbeGelbBlink:
    case FarbeGruenBlinken:
        ZVon = false;
        Ansicht.Bild.ZAktiv = true;
        break;
    default:
        break;
    }
}

void TFormGrafik::klickBeginnen(int g)
{
    GRPGRAF_TYP& Grp = Edit.Grp;
    std::memcpy(&PWork, &PEDIT, sizeof PEDIT);
    Grp.Nr = Grp.NrMerker = YS;
    Grp.Funktion = ZFunktion;
    Grp.Farbe2 = F1Da(&PEDIT, g, ZFunktion);
    Grp.Von = XS == PEDIT.umlaufzeit ? 0 : XS;
    Grp.wartepunkt = PEDIT.wartepunkt[g];
    Grp.Dehnpunkt1 = PEDIT.Dehnpunkt[0][g];
    Grp.Dehnpunkt2 = PEDIT.Dehnpunkt[1][g];
    Grp.Anf1 = PEDIT.AbfrageAnf1[g];
    Grp.Anf2 = PEDIT.AbfrageAnf2[g];
    Grp.Ziel1 = PEDIT.Ziel1[g];
    Grp.Ziel2 = PEDIT.Ziel2[g];
    Grp.GrBlinken = GruppeHatGruenBlinken(g);
    Grp.Signaltyp = SigGrpStamm[g].KFBP;
}

bool TFormGrafik::gruppenKlick(int g)
{
    const auto zeigerNull = [this] {
        AktCursor = 0;
        SetCursorForm();
    };
    const auto loslassen = [this] {
        SpeedButtonsAllUp(nullptr);
        ZFunktion = 0;
    };
    const auto zielUeberschreiben = [this] {
        return !IrgendwasDa(&PEDIT, YS - 1) || MessageHook::show(4419, 1006, MbYesNo | MbIconInformation) == MsgBoxAnswer::Ja;
    };
    switch (ZFunktion) {
    case 11:
        AktCursor = -7;
        SetCursorForm();
        std::memcpy(&PKopie, &PEDIT, sizeof PEDIT);
        ZFunktion = 18;
        KopieDa = YS;
        return true;
    case 18:
        if (KopieDa == 0 || KopieDa == YS || !zielUeberschreiben())
            return true;
        zeigerNull();
        if (GruppeKopierenTest(&PEDIT, &PKopie, YS, KopieDa))
            gruppeLoeschen(KopieDa);
        FUpDate();
        werkzeug("SGrpVerschieben")->setChecked(false);
        ZFunktion = 0;
        SEdit();
        return true;
    case 12:
        zeigerNull();
        std::memcpy(&PKopie, &PEDIT, sizeof PEDIT);
        loslassen();
        KopieDa = YS;
        return true;
    case 13:
        if (KopieDa == 0 || !zielUeberschreiben())
            return true;
        zeigerNull();
        GruppeKopierenTest(&PEDIT, &PKopie, YS, KopieDa);
        FUpDate();
        loslassen();
        SEdit();
        return true;
    case 14:
        zeigerNull();
        gruppeLoeschen(YS);
        FUpDate();
        loslassen();
        SEdit();
        return true;
    case 17:
        zeigerNull();
        Edit.ZeitLoeschen(&PEDIT, YS, XS);
        if (!IrgendwasDa(&PEDIT, g))
            Ansicht.Bild.Fuellen[g] = false;
        FUpDate();
        loslassen();
        SEdit();
        return true;
    default:
        return false;
    }
}

bool TFormGrafik::zweiterKlick()
{
    GRPGRAF_TYP& Grp = Edit.Grp;
    const int g = Grp.Nr - 1;
    switch (ZFunktion) {
    case 41:
        if (MinAlle.LiSchie)
            LinksSchieben();
        else
            RechtsSchieben();
        ZVon = true;
        Ansicht.Bild.ZAktiv = false;
        Grp.Nr = 0;
        return true;
    case WerkzeugZeitAendern:
        return zeitAendernSetzen();
    case WerkzeugZeitVerschieben: {
        if (!zeitLoslassen())
            return false;
        if (std::memcmp(&PEDIT, &PWork, sizeof PEDIT) == 0)
            return false;
        GruppeKopieren(&PEDIT, &PWork, Grp.Nr, Grp.Nr);
        if (Grp.VFarbe == FarbeGruen) {
            if (Grp.wartepunkt > 0)
                PEDIT.wartepunkt[g] = Check0(&PEDIT, Grp.wartepunktVerschoben);
            if (Grp.Dehnpunkt1 > 0)
                PEDIT.Dehnpunkt[0][g] = Check0(&PEDIT, Grp.Dehnpunkt1Verschoben);
            if (Grp.Dehnpunkt2 > 0)
                PEDIT.Dehnpunkt[1][g] = Check0(&PEDIT, Grp.Dehnpunkt2Verschoben);
        }
        FUpDate();
        SEdit();
        if (irgendwelcheAnfZiel())
            MessageHook::show(4438, 1001, MbOk | MbIconInformation);
        return true;
    }
    case FarbeGruen:
    case FarbeGelbDauer:
    case FarbeGelbBlink:
    case FarbeWechselblinker:
    case FarbeGruenBlinken: {
        if (Grp.Nr != YS)
            return true;
        if (ShowFehlerCursor)
            return false;
        Grp.Bis = XS;
        if (Grp.Von == Grp.Bis)
            Grp.Von = Grp.Bis = 0;
        ZVon = true;
        Ansicht.Bild.ZAktiv = false;
        const bool ohneAnf = PEDIT.BlOhneAnf[g] && PEDIT.AbfrageAnf1[g] != 0;
        if (ZFunktion == FarbeGelbDauer && ohneAnf
            && MessageHook::show(4444, 1001, MbYesNo | MbIconInformation) == MsgBoxAnswer::Ja)
            PEDIT.BlOhneAnf[g] = 0;
        if (ZFunktion == FarbeGruenBlinken && ohneAnf) {
            if (GruppeHatGruenBlinken(g)
                || MessageHook::show(4445, 1001, MbYesNo | MbIconInformation) == MsgBoxAnswer::Ja)
                PEDIT.BlOhneAnf[g] = 0;
        }
        Edit.PutGruppe();
        FUpDate();
        SEdit();
        return true;
    }
    default:
        return true;
    }
}

bool TFormGrafik::zeitLoslassen()
{
    if (ShowFehlerCursor || Edit.Grp.Nr != YS)
        return false;
    AktCursor = 0;
    SetCursorForm();
    ZVon = true;
    Ansicht.Bild.ZAktiv = false;
    return true;
}

void TFormGrafik::gruppeLoeschen(int g1)
{
    GruppeLoeschen(&PEDIT, g1);
    if (g1 >= 1 && g1 <= 32)
        Ansicht.Bild.Fuellen[g1 - 1] = false;
}

bool TFormGrafik::irgendwelcheAnfZiel() const
{
    const int n = aktiveGruppen();
    for (int g = 0; g < n; ++g) {
        if (PEDIT.AbfrageAnf1[g] || PEDIT.AbfrageAnf2[g] || PEDIT.Ziel1[g] || PEDIT.Ziel2[g])
            return true;
    }
    return false;
}
