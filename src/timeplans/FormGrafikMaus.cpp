// The plan editor's mouse: the pointer tracking with its hit test and drag preview, the
// forwarding of the view's events to the current tool, the tools' common press, and the
// tools that draw, move, copy and delete intervals and groups; the keyboard cursor, which
// stands in for the pointer.

#include "timeplans/PlanWerkzeuge.h"
#include "common/EinerVon.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "plan/Licht.h"
#include "plan/PlanIntervals.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QLabel>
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

void TFormGrafik::zeigerNeuVerfolgen()
{
    if (!isVisible())
        return;
    // The pointer went off the plan (to the undo button, the scroll bar): nothing lies under
    // it to tell of, and what the panel told no longer holds.
    if (!m_zeigerDa) {
        PanelInfo->hide();
        return;
    }
    const QPoint p = m_zeigerImBlick + Ansicht.scrollPos();
    zeigerVerfolgen(p.x(), p.y(), false);
    vorschauZeigen();
}

void TFormGrafik::zeigerVerfolgen(int X, int Y, bool randScrollen)
{
    const float SF = Ansicht.Bild.ScaleFactor;
    const int n = aktiveGruppen();
    TWerkzeug& w = aktuellesWerkzeug();
    Edit.ZFunktion = w.code();

    // Near the edges of the visible plan the view scrolls; XM and YM still hold the previous
    // pointer position.
    if (randScrollen)
        Ansicht.randAbstaende(QPoint(X, Y), QPoint(XM, YM), size());
    m_zeigerDa = true;
    m_zeigerImBlick = QPoint(X, Y) - Ansicht.scrollPos();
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
    if (w.zeilenfest() && !ZVon && Edit.Grp.Nr != YS)
        ZulBereich = false;
    if (w.baender()) {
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
            ZulBereich = ShowPanel = w.bandSekunde(XS, Xok);
    }
    if (YPosScroll < 20 * SF)
        ZulBereich = ShowPanel = false;
    if (!w.sekundeErlaubt(XS))
        ZulBereich = ShowPanel = false;
    // Without groups the bands have no row to stand for.
    if (YS < 1 || YS > std::max(n, 1) || n == 0)
        ZulBereich = ShowPanel = false;
    m_zeigerImPlan = Xok && YS >= 1 && YS <= n;
    w.zeigerBewegt();
    InfoPanel(X, YPosScroll);
    if (ZulBereich)
        werkzeugVersuch(X, YPosScroll);
}

void TFormGrafik::werkzeugVersuch(int X, int YPosScroll)
{
    const int g = YS - 1;
    TWerkzeug& w = aktuellesWerkzeug();
    if (w.zeigtPosition()) {
        AnzPos = XS;
        ZeigePosition();
    }
    if (ZVon)
        ShowFehlerCursor = !TestVon(&PEDIT, Edit.Grp, IstVTR, w.code(), YS, XS);
    if (w.gesperrt(g))
        ShowFehlerCursor = true;
    SetCursorForm();

    const bool offen = Ansicht.Bild.ZAktiv && Edit.Grp.Nr == YS;
    if (!offen && !w.versuchtVorab())
        return;

    // The trial on the working copy, by the tool whose edit is pending; a refused step is
    // taken back.
    std::memcpy(&PSave, &PWork, sizeof PWork);
    AblehnGrund.clear();
    const int art = w.versuchsArt();
    const std::optional<bool> versucht = werkzeugFuer(art).versuch(art, g, X, YPosScroll);
    if (!versucht)
        return;
    const bool Can = *versucht;
    ShowFehlerCursor = !Can;
    SetCursorForm();
    if (!Can)
        std::memcpy(&PWork, &PSave, sizeof PWork);
    if (GrpFliessend && werkzeugFuer(Edit.Grp.Funktion).fliessend()) {
        BerechneZwischenZeiten(&PWork, PWahl);
        Ausgeben = true;
    }
}

// ---- The keyboard cursor ----

int TFormGrafik::tastZeile() const
{
    return std::clamp(m_tastZeile, 1, std::max(aktiveGruppen(), 1));
}

int TFormGrafik::tastSekunde() const
{
    return std::clamp(m_tastSekunde, 0, std::max(Ansicht.Bild.FLLS, 0));
}

bool TFormGrafik::bildTaste(int key, Qt::KeyboardModifiers modifiers)
{
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier || aktiveGruppen() == 0)
        return false;
    m_tastZeile = tastZeile();
    m_tastSekunde = tastSekunde();
    switch (key) {
    case Qt::Key_Up:
        --m_tastZeile;
        break;
    case Qt::Key_Down:
        ++m_tastZeile;
        break;
    case Qt::Key_Left:
        --m_tastSekunde;
        break;
    case Qt::Key_Right:
        ++m_tastSekunde;
        break;
    case Qt::Key_Home:
        m_tastSekunde = 0;
        break;
    case Qt::Key_End:
        m_tastSekunde = Ansicht.Bild.FLLS;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        tastCursorVerfolgen();
        // A click where the cursor stands: press and release at one place, as a mouse gives.
        const QPoint p = Ansicht.punktBei(tastZeile(), tastSekunde());
        ImageMouseDown(Qt::LeftButton, p.x(), p.y());
        ImageMouseUp(Qt::LeftButton, p.x(), p.y());
        // What the click changed (a new cycle, a drawn green) shows in the panel at once.
        if (Ansicht.Image->hasFocus())
            tastCursorVerfolgen();
        return true;
    }
    default:
        return false;
    }
    tastCursorVerfolgen();
    return true;
}

void TFormGrafik::tastCursorVerfolgen(bool blickFolgt)
{
    if (aktiveGruppen() == 0)
        return;
    const QPoint p = Ansicht.punktBei(tastZeile(), tastSekunde());
    const TPlanBild& b = Ansicht.Bild;
    // The group names on the left and the panel beside the cursor stay in view.
    if (blickFolgt)
        Ansicht.ScrollBox->ensureVisible(p.x(), p.y(), b.x0(), 2 * b.FZAbst);
    zeigerVerfolgen(p.x(), p.y(), false);
    vorschauZeigen();
    Ansicht.Image->update();
}

void TFormGrafik::tastCursorInDenBlick()
{
    const TPlanBild& b = Ansicht.Bild;
    const QRect blick(Ansicht.scrollPos(), Ansicht.ScrollBox->viewport()->size());
    const int ppS = std::max(1, b.FPpS);
    const int zAbst = std::max(1, b.FZAbst);
    const QPoint null = Ansicht.punktBei(0, 0);
    const auto aufwaerts = [](int a, int n) { return a >= 0 ? (a + n - 1) / n : -(-a / n); };
    const auto abwaerts = [](int a, int n) { return a >= 0 ? a / n : -((-a + n - 1) / n); };
    // The seconds and rows whose point lies within the view by the margins given.
    const auto einpassen = [&](int mx, int my) {
        const int sVon = std::max(0, aufwaerts(blick.left() + mx - null.x(), ppS));
        const int sBis = std::min(b.FLLS, abwaerts(blick.right() - mx - null.x(), ppS));
        const int zVon = std::max(1, aufwaerts(blick.top() + my - null.y(), zAbst));
        const int zBis = std::min(aktiveGruppen(), abwaerts(blick.bottom() - my - null.y(), zAbst));
        if (sVon > sBis || zVon > zBis)
            return false;
        m_tastSekunde = std::clamp(tastSekunde(), sVon, sBis);
        m_tastZeile = std::clamp(tastZeile(), zVon, zBis);
        return true;
    };
    // Within the margins the keys keep to (tastCursorVerfolgen), so the next step toward the
    // middle moves the cursor, not the view; a box too small for them takes the bare view.
    if (!einpassen(b.x0(), 2 * b.FZAbst))
        einpassen(0, 0);
}

void TFormGrafik::bildFokus(bool da)
{
    // Coming back by Tab, Backtab or from another window keeps the view the user chose; the
    // cursor comes into it, so the keys act where the user looks.
    if (da) {
        tastCursorInDenBlick();
        tastCursorVerfolgen(false);
        return;
    }
    // The panel told of the cursor; the pointer, when it is over the picture, tells anew at
    // its next move.
    if (!Ansicht.Image->underMouse()) {
        m_zeigerDa = false;
        PanelInfo->hide();
    }
}

void TFormGrafik::ImageMouseDoubleClick(int X, int Y)
{
    // A double click arrives instead of the second press: its own action first, then the
    // press.
    aktuellesWerkzeug().doppelklick();
    ImageMouseDown(Qt::LeftButton, X, Y);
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
    TWerkzeug& w = aktuellesWerkzeug();
    Edit.ZFunktion = w.code();
    w.druecken();
}

void TFormGrafik::ImageMouseUp(Qt::MouseButton button, int X, int Y)
{
    if (button == Qt::LeftButton)
        aktuellesWerkzeug().loslassen(X, Y);
}

TFormGrafik::TWerkzeug& TFormGrafik::werkzeugFuer(int code)
{
    return ::werkzeugFuer<TWerkzeug>(AlleWerkzeuge, *Kein, code);
}

// ---- What every tool does ----

TFormGrafik::TWerkzeug::TWerkzeug(TFormGrafik& fenster, std::initializer_list<int> codes,
                                  std::initializer_list<int> vorab)
    : F(fenster), Codes(codes, vorab)
{
}

void TFormGrafik::TWerkzeug::armen()
{
    // The tools whose trial under the pointer runs before any click take their code into the
    // edit at once.
    if (versuchtVorab())
        F.Edit.Grp.Funktion = code();
}

int TFormGrafik::TWerkzeug::versuchsArt() const
{
    return F.Edit.Grp.Funktion;
}

void TFormGrafik::TWerkzeug::druecken()
{
    TFormGrafik& f = F;
    const auto danach = [&f] {
        f.vorschauZeigen();
        f.statusZeigen(f.ShowFehlerCursor ? f.AblehnGrund : QString());
    };
    const int YS = f.YS;
    // A press in another row is refused by the permitted area; the user is told why.
    if (f.IntervallOffen() && YS >= 1 && YS <= aktiveGruppen() && YS != f.Edit.Grp.Nr) {
        const QString text = StringTools::substString(
            QStringLiteral("Klick in Gruppe {1} nicht übernommen: erst {2} von Gruppe {3} in deren Zeile beenden "
                           "oder mit Esc verwerfen."),
            QStringLiteral("{1}"), QString::number(YS), QStringLiteral("{2}"), f.intervallName());
        f.statusZeigen(StringTools::substString(text, QStringLiteral("{3}"), QString::number(f.Edit.Grp.Nr)));
        f.CreateDehnList();
        return;
    }
    if (f.ZulBereich) {
        if (f.ZVon) {
            if (f.ShowFehlerCursor || abgelehnt(YS - 1)) {
                danach();
                return;
            }
            f.klickBeginnen(YS - 1, code());
            ersterKlick(YS - 1);
        } else if (!zweiterKlick()) {
            danach();
            return;
        }
    }
    danach();
    f.CreateDehnList();
}

bool TFormGrafik::TWerkzeug::abgelehnt(int g)
{
    const int kind = SigGrpStamm[g].KFBP;
    const int z = code();
    const auto ablehnen = [this](int text, bool nurGruen) {
        F.PanelInfo->hide();
        if (nurGruen) {
            F.werkzeug("SGruen")->setChecked(false);
            F.werkzeug("SDunkel")->setChecked(false);
        } else {
            F.SpeedButtonsAllUp(nullptr);
        }
        F.ZFunktion = 0;
        MessageHook::show(text, 1001, MbOk | MbIconInformation);
        return true;
    };
    if (z == 1 && kind == VorstammHilfssignal && SigGrpStamm[g].MinGr == 0)
        return ablehnen(4617, true);
    if (z == 6 && kind >= 8 && kind <= 19)
        return ablehnen(4627, false);
    if (kind == KFBPWechselblinker && einerVon(z, {1, 3, 4, 5, 64, 65}))
        return ablehnen(4624, false);
    if (kind >= 8 && kind <= 19
        && einerVon(z, {1, 3, 4, 5, 64, 65, 11, 12, 13, 14, 15, 16, 17, 31, 32, 53, 54, 55, 56, 59, 60, 62, 63}))
        return ablehnen(4624, false);
    if ((einerVon(z, {4, 5, 64, 65}) || F.Edit.Grp.GrD) && GruppeHatGruenBlinken(g))
        return ablehnen(4635, false);
    return false;
}

void TFormGrafik::TWerkzeug::doppelklick()
{
    // The double click on an extension point opens its dialog.
    TFormGrafik& f = F;
    if (f.XS == 0 || f.YS == 0 || !f.ZulBereich)
        return;
    const int g = f.YS - 1;
    if (PEDIT.Dehnpunkt[0][g] == f.XS)
        f.EditDehnpunkt(&PEDIT, f.YS, 0, f.XM, f.YM);
    else if (PEDIT.Dehnpunkt[1][g] == f.XS)
        f.EditDehnpunkt(&PEDIT, f.YS, 1, f.XM, f.YM);
}

bool TFormGrafik::TWerkzeug::taste(int key)
{
    // Esc drops an interval that is held or begun.
    if (key != Qt::Key_Escape || !F.Ansicht.Bild.ZAktiv || F.ZVon)
        return false;
    F.IntervallVerwerfen();
    return true;
}

void TFormGrafik::TWerkzeug::intervallFassen()
{
    F.ZVon = false;
    F.Ansicht.Bild.ZAktiv = true;
}

bool TFormGrafik::TWerkzeug::intervallLoslassen()
{
    TFormGrafik& f = F;
    if (f.ShowFehlerCursor || f.Edit.Grp.Nr != f.YS)
        return false;
    f.AktCursor = 0;
    f.SetCursorForm();
    f.ZVon = true;
    f.Ansicht.Bild.ZAktiv = false;
    return true;
}

void TFormGrafik::IntervallVerwerfen()
{
    ZVon = true;
    Ansicht.Bild.ZAktiv = false;
    Edit.Grp.Nr = 0;
    for (TWerkzeug* w : AlleWerkzeuge)
        w->verworfen();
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
    LabelStatus->setText(aktuellesWerkzeug().hinweis());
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

void TFormGrafik::klickBeginnen(int g, int code)
{
    GRPGRAF_TYP& Grp = Edit.Grp;
    std::memcpy(&PWork, &PEDIT, sizeof PEDIT);
    Grp.Nr = Grp.NrMerker = YS;
    Grp.Funktion = code;
    Grp.Farbe2 = F1Da(&PEDIT, g, code);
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

// ---- Drawing intervals ----

TFormGrafik::TIntervallWerkzeug::TIntervallWerkzeug(TFormGrafik& f)
    : TWerkzeug(f, {FarbeGruen, FarbeGelbDauer, FarbeGelbBlink, FarbeWechselblinker, FarbeGruenBlinken})
{
}

std::optional<bool> TFormGrafik::TIntervallWerkzeug::versuch(int art, int g, int, int)
{
    TFormGrafik& f = F;
    GRPGRAF_TYP& Grp = f.Edit.Grp;
    IntervallEintragen(&f.PWork, g, art, Grp.Farbe2, Grp.Von, f.XS, Grp.GrD);
    Grp.MinGr = SigGrpStamm[g].MinGr;
    const bool ok = TestBis(&f.PWork, Grp, art, f.YS, f.XS);
    const int dauer = Gett(Grp.Von, f.XS, &f.PWork);
    if (!ok && art == FarbeGruen && dauer > 0 && dauer < Grp.MinGr)
        f.AblehnGrund = StringTools::substString(
            StringTools::substString(
                StringTools::substString(QStringLiteral("Grün von Gruppe {1} nicht übernommen: {2} s sind kürzer als "
                                                        "ihre Mindestfreigabe von {3} s."),
                                         QStringLiteral("{1}"), QString::number(f.YS)),
                QStringLiteral("{2}"), QString::number(dauer)),
            QStringLiteral("{3}"), QString::number(Grp.MinGr));
    return ok;
}

void TFormGrafik::TIntervallWerkzeug::druecken()
{
    const bool warOffen = F.IntervallOffen();
    ZiehStart = -1;
    TWerkzeug::druecken();
    // A press that began an interval may be dragged to its end.
    if (!warOffen && F.IntervallOffen())
        ZiehStart = F.XS;
}

void TFormGrafik::TIntervallWerkzeug::loslassen(int X, int Y)
{
    const int start = ZiehStart;
    ZiehStart = -1;
    if (start < 0 || !F.IntervallOffen())
        return;
    // The release point decides, whatever the last movement reported.
    F.ImageMouseMove(X, Y);
    // Within a second of the press it was a click: the interval stays open for the second.
    if (std::abs(F.XS - start) <= 1)
        return;
    F.ImageMouseDown(Qt::LeftButton, X, Y);
}

bool TFormGrafik::TIntervallWerkzeug::zwischenzeitHinweis() const
{
    return code() == FarbeGruen;
}

QString TFormGrafik::TIntervallWerkzeug::hinweis() const
{
    if (!F.ZVon)
        return {};
    return QStringLiteral("Klick in eine Gruppenzeile setzt den Anfang, Ziehen zeichnet bis zum Loslassen.");
}

void TFormGrafik::TIntervallWerkzeug::ersterKlick(int g)
{
    if (code() == FarbeWechselblinker && !F.TStammWB(g))
        return;
    intervallFassen();
}

bool TFormGrafik::TIntervallWerkzeug::zweiterKlick()
{
    TFormGrafik& f = F;
    GRPGRAF_TYP& Grp = f.Edit.Grp;
    const int g = Grp.Nr - 1;
    if (Grp.Nr != f.YS)
        return true;
    if (f.ShowFehlerCursor)
        return false;
    Grp.Bis = f.XS;
    if (Grp.Von == Grp.Bis)
        Grp.Von = Grp.Bis = 0;
    f.ZVon = true;
    f.Ansicht.Bild.ZAktiv = false;
    const bool ohneAnf = PEDIT.BlOhneAnf[g] && PEDIT.AbfrageAnf1[g] != 0;
    if (code() == FarbeGelbDauer && ohneAnf
        && MessageHook::show(4444, 1001, MbYesNo | MbIconInformation) == MsgBoxAnswer::Ja)
        PEDIT.BlOhneAnf[g] = 0;
    if (code() == FarbeGruenBlinken && ohneAnf) {
        if (GruppeHatGruenBlinken(g)
            || MessageHook::show(4445, 1001, MbYesNo | MbIconInformation) == MsgBoxAnswer::Ja)
            PEDIT.BlOhneAnf[g] = 0;
    }
    f.Edit.PutGruppe();
    f.FUpDate();
    f.SEdit();
    return true;
}

void TFormGrafik::TRotWerkzeug::ersterKlick(int g)
{
    TFormGrafik& f = F;
    f.Ansicht.Bild.Fuellen[g] = true;
    f.Edit.Grp.Bis = f.XS;
    f.Edit.PutGruppe();
    f.FUpDate();
    f.SEdit();
}

// ---- Moving an interval ----

bool TFormGrafik::TZeitVerschiebenWerkzeug::gesperrt(int g) const
{
    // A green through the whole cycle has no edge to take.
    return PEDIT.gruenvon1[g] == 0 && PEDIT.gruenbis1[g] == PEDIT.umlaufzeit && !PEDIT.Gr1Dunkel[g];
}

std::optional<bool> TFormGrafik::TZeitVerschiebenWerkzeug::versuch(int, int, int, int)
{
    TFormGrafik& f = F;
    f.Edit.Verschieben(&f.PWork, f.YS, f.XS);
    return !TestAlleUeberlapp(&f.PWork, f.YS);
}

void TFormGrafik::TZeitVerschiebenWerkzeug::ersterKlick(int g)
{
    TFormGrafik& f = F;
    if (!gesperrt(g) && f.Edit.GetFZ(&PEDIT, f.YS, f.XS)) {
        f.AktCursor = -9;
        f.SetCursorForm();
        intervallFassen();
    }
}

bool TFormGrafik::TZeitVerschiebenWerkzeug::zweiterKlick()
{
    TFormGrafik& f = F;
    GRPGRAF_TYP& Grp = f.Edit.Grp;
    const int g = Grp.Nr - 1;
    if (!intervallLoslassen())
        return false;
    if (std::memcmp(&PEDIT, &f.PWork, sizeof PEDIT) == 0)
        return false;
    GruppeKopieren(&PEDIT, &f.PWork, Grp.Nr, Grp.Nr);
    if (Grp.VFarbe == FarbeGruen) {
        if (Grp.wartepunkt > 0)
            PEDIT.wartepunkt[g] = Check0(&PEDIT, Grp.wartepunktVerschoben);
        if (Grp.Dehnpunkt1 > 0)
            PEDIT.Dehnpunkt[0][g] = Check0(&PEDIT, Grp.Dehnpunkt1Verschoben);
        if (Grp.Dehnpunkt2 > 0)
            PEDIT.Dehnpunkt[1][g] = Check0(&PEDIT, Grp.Dehnpunkt2Verschoben);
    }
    f.FUpDate();
    f.SEdit();
    if (f.irgendwelcheAnfZiel())
        MessageHook::show(4438, 1001, MbOk | MbIconInformation);
    return true;
}

// ---- Moving, copying, inserting and deleting groups ----

int TFormGrafik::TGruppenWerkzeug::versuchsArt() const
{
    // The insert tries its own placing, whatever edit came before.
    return code() == 13 ? 13 : TWerkzeug::versuchsArt();
}

std::optional<bool> TFormGrafik::TGruppenWerkzeug::versuch(int art, int g, int, int)
{
    if (art == 18)
        return std::nullopt;
    const GRPGRAF_TYP& Grp = F.Edit.Grp;
    const bool einfuegen = code() == 13;
    const int quelle = einfuegen ? KopieDa : Grp.NrMerker;
    bool Can = Grp.GrBlinken == GruppeHatGruenBlinken(g) && quelle != F.YS
        && gruppenKlasse(Grp.Signaltyp) == gruppenKlasse(SigGrpStamm[g].KFBP);
    if (einfuegen && KopieDa == 0)
        Can = false;
    return Can;
}

bool TFormGrafik::TGruppenWerkzeug::zielUeberschreiben() const
{
    return !IrgendwasDa(&PEDIT, F.YS - 1) || MessageHook::show(4419, 1006, MbYesNo | MbIconInformation | MbDefButton2) == MsgBoxAnswer::Ja;
}

void TFormGrafik::TGruppenWerkzeug::ersterKlick(int)
{
    TFormGrafik& f = F;
    const int YS = f.YS;
    const auto zeigerNull = [&f] {
        f.AktCursor = 0;
        f.SetCursorForm();
    };
    const auto loslassen = [&f] {
        f.SpeedButtonsAllUp(nullptr);
        f.ZFunktion = 0;
    };
    switch (code()) {
    case 11:
        f.AktCursor = -7;
        f.SetCursorForm();
        std::memcpy(&PKopie, &PEDIT, sizeof PEDIT);
        f.ZFunktion = 18;
        KopieDa = YS;
        return;
    case 18:
        if (KopieDa == 0 || KopieDa == YS || !zielUeberschreiben())
            return;
        zeigerNull();
        if (GruppeKopierenTest(&PEDIT, &PKopie, YS, KopieDa))
            f.gruppeLoeschen(KopieDa);
        f.FUpDate();
        f.werkzeug("SGrpVerschieben")->setChecked(false);
        f.ZFunktion = 0;
        f.SEdit();
        return;
    case 12:
        zeigerNull();
        std::memcpy(&PKopie, &PEDIT, sizeof PEDIT);
        loslassen();
        KopieDa = YS;
        return;
    case 13:
        if (KopieDa == 0 || !zielUeberschreiben())
            return;
        zeigerNull();
        GruppeKopierenTest(&PEDIT, &PKopie, YS, KopieDa);
        f.FUpDate();
        loslassen();
        f.SEdit();
        return;
    default:
        return;
    }
}

void TFormGrafik::TLoeschWerkzeug::ersterKlick(int g)
{
    TFormGrafik& f = F;
    f.AktCursor = 0;
    f.SetCursorForm();
    if (code() == 14) {
        f.gruppeLoeschen(f.YS);
    } else {
        f.Edit.ZeitLoeschen(&PEDIT, f.YS, f.XS);
        if (!IrgendwasDa(&PEDIT, g))
            f.Ansicht.Bild.Fuellen[g] = false;
    }
    f.FUpDate();
    f.SpeedButtonsAllUp(nullptr);
    f.ZFunktion = 0;
    f.SEdit();
}
