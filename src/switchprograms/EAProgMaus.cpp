// The interval editor's mouse: tools and cursors, the pointer mapped to a group and a
// second, the info panel, the preview in the drag copy PWork with its checks, the tools
// whose clicks start and finish operations on the working copy, the duration, red-time and
// shift commands, and the position line with the measuring point.

#include "switchprograms/EAProgWerkzeuge.h"

#include "common/AppGlobals.h"
#include "common/EinerVon.h"
#include "common/MessageHook.h"
#include "dialogs/FZeit.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"
#include "plan/PlanValidation.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/PlatformCursor.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace EAProg;

namespace {

// Tool numbers of the interval editor.
enum : int {
    // These numbers also appear as bare literals in TWerkzeug::abgelehnt, and TestBis gets
    // Grp.VFarbe in place of one, so a renumbering has to reach those places too.
    WzGruen = 1,
    WzRot = 3,
    WzGelb = 4,
    WzBlinken = 5,
    WzWechselblinker = 6,
    WzGruenblinken = 7,
    WzKopieren = 12,
    WzEinfuegen = 13,
    WzGrpLoeschen = 14,
    WzVerschieben = 15,
    WzAendern = 16,
    WzZeitLoeschen = 17,
    WzDauer = 40,
    WzRotzeit = 42,
    WzRotGelb = 61,
};

// The light codes over which TestVon and TestBis let a green, dark, red or red-yellow interval
// start or end.
bool frei(int c) { return c == 0 || c == 4 || c == 8 || c == 16; }
bool quittung(int kind) { return kind >= 8 && kind <= 19; }
// Does not wrap round the end of the cycle: 10 to 25 gives 15, while 25 to 10 and the empty pair
// 0/0 both give 0.
int dauer(int v, int b) { return v < b ? b - v : 0; }

// The kinds a copied group may go into: below 6, 6, 7, and 8 or more each form one class.
int einfuegeKlasse(int kind)
{
    // Kinds 2 and 5 both give 0 and kinds 9 and 14 both give 8, so each pair may exchange copies;
    // 6 and 7 match only themselves.
    if (kind < 6)
        return 0;
    return kind >= 8 ? 8 : kind;
}

// The interval of a drawing tool in a record.
struct Intervall {
    // Both point into the record passed to intervallDes, so writing through them changes that
    // record; both are null for a tool that draws no interval.
    int32_t* v;
    int32_t* b;
};
// Maps a tool number to its start and end fields in P, with g counted from 0. The dark flag
// matters for the green tool alone, because both buttons share one number. Callers that may pass
// other tools must test v for null.
Intervall intervallDes(EAP_TYP& P, int funktion, bool dunkel, int g)
{
    switch (funktion) {
    case WzGruen:
        return dunkel ? Intervall{&P.AusV[g], &P.AusB[g]} : Intervall{&P.GruenV[g], &P.GruenB[g]};
    case WzRot: return {&P.RotV[g], &P.RotB[g]};
    case WzRotGelb: return {&P.RGeV[g], &P.RGeB[g]};
    case WzGelb: return {&P.GelbV[g], &P.GelbB[g]};
    case WzBlinken:
    // Yellow flashing and green flashing share one pair of fields, so a group can hold only one of
    // them at a time.
    case WzGruenblinken: return {&P.BlinkenV[g], &P.BlinkenB[g]};
    // The alternating flasher is stored in the green fields, which is why TestVon and TestBis
    // check it against GrDa and the minimum green.
    case WzWechselblinker: return {&P.GruenV[g], &P.GruenB[g]};
    default: return {nullptr, nullptr};
    }
}

QString mitZahlen(int text, int a)
{
    return StringTools::substString(LoadStr(text), QStringLiteral("{1}"), QString::number(a));
}
QString mitZahlen(int text, int a, int b)
{
    return StringTools::substString(LoadStr(text), QStringLiteral("{1}"), QString::number(a), QStringLiteral("{2}"),
                                    QString::number(b));
}

} // namespace

// ---- Tools ----

void TFormEAProg::bauMaus()
{
    // The tools have to exist before the mouse handlers are wired, since each handler starts by
    // looking up the current tool.
    werkzeugeBauen();
    baueMaus(140, [this](int x, int y, bool vomPanel) { ImageMouseMove(x, y, vomPanel); });
    Image->onPress = [this](Qt::MouseButton b, int x, int y) { ImageMouseDown(b, x, y); };
    // A click on the position line acts at its own coordinates: x 0 lies left of the axis.
    PanelPos->installEventFilter(new ProgMaus::Weiterleitung(
        PanelPos, nullptr, [this](Qt::MouseButton b, int x, int y) { ImageMouseDown(b, x, y); }));
    PanelPos->setMouseTracking(true);
    // Lets the drawing part refresh the position line without knowing this window.
    Bild.ZeigePosition = [this] { ZeigePosition(); };

    // Button, tool number and cursor number. SGruen and SDunkel carry the same tool number;
    // InitZeichenGrp tells them apart by the sender and keeps the answer in Grp.GrD.
    const std::pair<QToolButton*, std::pair<int, int>> werkzeuge[] = {
        {SGruen, {WzGruen, 0}},         {SDunkel, {WzGruen, 0}},         {SRot, {WzRot, 0}},
        {SRotGelb, {WzRotGelb, 0}},     {SDauergelb, {WzGelb, 0}},       {SGelbblinken, {WzBlinken, 0}},
        {SWechselblinker, {WzWechselblinker, 0}}, {SGruenblinken, {WzGruenblinken, 0}},
        {SGrpKopieren, {WzKopieren, -12}}, {SGrpEinfuegen, {WzEinfuegen, -19}}, {SGrpLoeschen, {WzGrpLoeschen, -21}},
        {SZeitLoeschen, {WzZeitLoeschen, -21}}, {SZeitVerschieben, {WzVerschieben, 0}}, {SZeitAendern, {WzAendern, 0}}};
    for (const auto& [b, w] : werkzeuge) {
        // Plain copies for the lambda: in C++17 it cannot capture the structured bindings, and the
        // table itself is gone once this function returns.
        const int funktion = w.first;
        const int cursor = w.second;
        QToolButton* knopf = b;
        connect(knopf, &QToolButton::clicked, this, [this, knopf, funktion, cursor] { WerkzeugClick(knopf, funktion, cursor); });
    }
    connect(SUmlaufzeit, &QToolButton::clicked, this, [this] { SUmlaufzeitClick(); });
    connect(SRotzeit, &QToolButton::clicked, this, [this] { SRotzeitClick(); });
    // Shifting finishes within one click, so the button has no pressed state to keep.
    SPhasenplanVerschieben->setCheckable(false);
    connect(SPhasenplanVerschieben, &QToolButton::clicked, this, [this] { SPhasenplanVerschiebenClick(); });
    BitBtnMesspunkt->setEnabled(true);
    connect(BitBtnMesspunkt, &QPushButton::clicked, this, [this] { BitBtnMesspunktClick(); });
}

// ZFunktion must be set first, because armen runs on the tool it selects. InitZeichenGrp comes
// last and sets ZFunktion back to 0 if the click released the button.
void TFormEAProg::WerkzeugClick(QToolButton* Sender, int funktion, int cursor)
{
    ZFunktion = funktion;
    aktuellesWerkzeug().armen();
    InitZeichenGrp(Sender, Sender->isChecked(), cursor);
}

void TFormEAProg::werkzeugeBauen()
{
    // Kein stays out of AlleWerkzeuge: it is the fallback that werkzeugFuer hands over for codes
    // the other tools do not claim, so callers get a usable tool even for code 0.
    Kein = std::make_unique<TKeinWerkzeug>(*this);
    Zeichnen = std::make_unique<TIntervallWerkzeug>(*this);
    Gruppe = std::make_unique<TGruppenWerkzeug>(*this);
    Zeit = std::make_unique<TZeitWerkzeug>(*this);
    Zeitachse = std::make_unique<TZeitachseWerkzeug>(*this);
    AlleWerkzeuge = {Zeichnen.get(), Gruppe.get(), Zeit.get(), Zeitachse.get()};
}

TFormEAProg::TWerkzeug& TFormEAProg::werkzeugFuer(int code)
{
    // The leading :: reaches the free template; without it the member of the same name would hide
    // it.
    return ::werkzeugFuer<TWerkzeug>(AlleWerkzeuge, *Kein, code);
}

// Puts the window in the state before a first click: a pending edit is dropped, the next click
// counts as the first, and PWork equals the working copy again. DownInfo false means the button
// was released, which leaves no tool active.
void TFormEAProg::InitZeichenGrp(QObject* Sender, bool DownInfo, int Cursor)
{
    // Previews may have left the intergreens of PWork in Pruefung, so they are computed again from
    // the working copy.
    Pruefung.BerechneZwischenZeiten(&Satz.EAP_EDIT, Satz.PWahl, false);
    ShowFehlerCursor = false;
    AktCursor = Cursor;
    SetCursorForm();
    if (Bild.ZAktiv) {
        // Has to run before Grp.Nr and Grp.GrD are overwritten below, as CancelGruppe finds the
        // interval through them.
        CancelGruppe();
        Bild.ZAktiv = false;
        FUpDate();
    }
    ZVon = true;
    Grp.Nr = 0;
    Grp.GrD = Sender == SDunkel;
    if (!DownInfo) {
        ZFunktion = 0;
        AktCursor = 0;
        SetCursorForm();
    }
    PWork = Satz.EAP_EDIT;
}

void TFormEAProg::werkzeugAus(QToolButton* b)
{
    // setChecked does not emit clicked, so releasing the button here does not run its click
    // handler again.
    b->setChecked(false);
    ZFunktion = 0;
}

void TFormEAProg::SetCursorForm()
{
    // The error cursor only covers AktCursor; the tool's own cursor returns as soon as
    // ShowFehlerCursor is cleared.
    const QCursor c(PlatformCursor(ShowFehlerCursor ? -18 : AktCursor));
    Image->setCursor(c);
    PanelPos->setCursor(c);
}

// Packs the pointer state for the editing functions outside this class. The tool number is a
// parameter because ZFunktion may already be 0 when the edit is carried out.
EAProg::MausLage TFormEAProg::mausLage(int funktion) const
{
    MausLage m;
    m.YOben = YOben;
    m.ZFunktion = funktion;
    m.VorneSchieben = VorneSchieben;
    return m;
}

// Empties the interval of a drawing that was begun but not finished. For moving, edge changes and
// the other tools intervallDes yields null and the working copy stays as it is, since their steps
// live in PWork until the second click.
void TFormEAProg::CancelGruppe()
{
    if (Grp.Nr < 1 || Grp.Nr > 32)
        return;
    const Intervall i = intervallDes(Satz.EAP_EDIT, Grp.Funktion, Grp.GrD, Grp.Nr - 1);
    if (i.v)
        *i.v = *i.b = 0;
}

// Writes Grp.Von and Grp.Bis into the working copy when a drawing ends. A pair of 0/0 removes the
// interval.
void TFormEAProg::PutGruppe()
{
    if (Grp.Nr < 1 || Grp.Nr > 32)
        return;
    const int g = Grp.Nr - 1;
    EAP_TYP& E = Satz.EAP_EDIT;
    const Intervall i = intervallDes(E, Grp.Funktion, Grp.GrD, g);
    if (!i.v)
        return;
    *i.v = Grp.Von;
    *i.b = Grp.Bis;
    // Flashing that fills the whole green is dropped: with green 10 to 30, flashing 10 to 30
    // becomes 0/0, while 25 to 30 is kept.
    if (Grp.Funktion == WzGruenblinken && E.BlinkenV[g] == E.GruenV[g] && E.BlinkenB[g] == E.GruenB[g])
        E.BlinkenV[g] = E.BlinkenB[g] = 0;
}

// ---- Start and end tests ----

bool TFormEAProg::TestVon(const EAP_TYP* P, int Farbe, int g1, int z) const
{
    // Tells whether an interval of this tool may start at second z of group g1, counted from 1.
    // The drawing tools ask for two things: the group has no such interval yet, and the light at z
    // leaves room for one. Tools without a case here may start anywhere in the cycle.
    const int g = g1 - 1;
    // A start at the very end of the program is refused because no second would be left for the
    // interval.
    if (g < 0 || g >= 32 || z == P->Dauer)
        return false;
    const int c = EAProg::FLicht(P, g, z);
    const int kind = SigGrpStamm[g].KFBP;
    switch (Farbe) {
    case WzGruen:
        // Green and dark are looked up separately, so an existing green does not count as an
        // existing dark interval, and the other way round.
        return (Grp.GrD ? !DunkelDa(P, g) : !GrDa(P, g)) && frei(c);
    case WzRot:
        return !RotDa(P, g) && frei(c);
    case WzRotGelb:
        return !RotGeDa(P, g) && frei(c) && kind != 6;
    case WzGelb:
        return !GeDauDa(P, g) && !einerVon(c, {4, 5, 16}) && !(kind == 6 && GeBliDa(P, g));
    case WzBlinken:
        return !GeBliDa(P, g) && !einerVon(c, {4, 5, 8});
    case WzWechselblinker:
        return !GrDa(P, g) && !einerVon(c, {2, 4, 5});
    case WzGruenblinken:
        // Green flashing starts inside an existing green, unlike the other tools, which need free
        // room. A start of 0 in BlinkenV counts as no flashing stored.
        return c == 2 && P->BlinkenV[g] == 0 && GruppeHatGruenBlinken(g) && !GB_im_Gruen(P, g);
    default:
        return true;
    }
}

bool TFormEAProg::TestBis(const EAP_TYP* P, int Farbe, int g1, int z) const
{
    // Judges z as the end of an interval that began at Grp.Von. P is normally PWork, which already
    // holds the interval being tried, so the duration checks below measure the new length.
    const int g = g1 - 1;
    if (g < 0 || g >= 32)
        return false;
    const int c = EAProg::FLicht(P, g, z);
    // An end may touch the start of another interval even though the light at z already belongs to
    // that one, because the end second itself is not part of the interval.
    const bool grenze = z == 0 || einerVon(z, {P->AusV[g], P->BlinkenV[g], P->GelbV[g], P->RotV[g], P->RGeV[g], P->GruenV[g]});
    // Finds intervals that would be swallowed. With Grp.Von 5 and a red starting at 20, an end at
    // 20 passes, but at 21 the red lies inside and the end is refused. The strict comparison with
    // Grp.Von keeps the interval from counting its own start.
    const auto beginnt = [&](int v) { return v > Grp.Von && v < z; };
    const bool dunkelB = beginnt(P->AusV[g]), rotB = beginnt(P->RotV[g]), rgB = beginnt(P->RGeV[g]),
               gruenB = beginnt(P->GruenV[g]), gelbB = beginnt(P->GelbV[g]), blinkB = beginnt(P->BlinkenV[g]);
    const int minGr = SigGrpStamm[g].MinGr;
    switch (Farbe) {
    case WzGruen:
        // Dark tolerates no other start within it, whereas green may run over the start of yellow
        // or flashing.
        if (Grp.GrD)
            return (frei(c) || grenze) && !(dunkelB || rotB || rgB || gruenB || gelbB || blinkB)
                && (PlanTyp == 104 || dauer(P->AusV[g], P->AusB[g]) >= minGr);
        // With a minimum green of 5 and a start at 10, the error cursor stays until the pointer
        // reaches 15, and until then the second click is ignored. Plan type 104 has no such
        // minimum.
        return (frei(c) || grenze) && !(dunkelB || rotB || rgB || gruenB)
            && (PlanTyp == 104 || dauer(P->GruenV[g], P->GruenB[g]) >= minGr);
    case WzRot:
    case WzRotGelb:
        return (frei(c) || grenze) && !(dunkelB || rotB || rgB || gruenB);
    case WzGelb:
        return (!einerVon(c, {4, 5, 16, 32}) || grenze) && !(dunkelB || rgB || blinkB);
    case WzBlinken:
        return (!einerVon(c, {4, 5, 8, 32}) || grenze) && !(dunkelB || rgB || gelbB);
    case WzWechselblinker:
        return (!einerVon(c, {4, 5, 8, 32}) || grenze) && !(dunkelB || rgB || gelbB || gruenB)
            && dauer(P->GruenV[g], P->GruenB[g]) >= minGr;
    case WzGruenblinken:
        // The flashing has to end within the green, its last limit included, and cannot be longer
        // than the green.
        return P->GruenV[g] <= z && z <= P->GruenB[g] && z - Grp.Von <= dauer(P->GruenV[g], P->GruenB[g])
            && GruppeHatGruenBlinken(g);
    default:
        return true;
    }
}

// ---- Pointer ----

void TFormEAProg::ImageMouseMove(int X, int Y, bool vomPanel)
{
    int s = 0;
    const int yVis = mausAbbilden(X, Y, vomPanel, Bild, GetZeigeMess() != 0 ? 50 : 0, s);
    const int n = AD.phasenzahl;
    const bool inX = XS >= 0 && XS <= Bild.FLLS;
    TWerkzeug& w = aktuellesWerkzeug();
    // Once the first click has fixed a group, a tool bound to its row accepts no other row.
    if (w.zeilenfest() && !ZVon && YS != Grp.Nr)
        ZulBereich = false;
    // Tools that act on the whole program also take the strips above the first and below the last
    // group. YS is snapped to 1 or n so that the code after this still gets a valid group.
    if (w.baender()) {
        bool band = false;
        if (YS == 0 && yVis > 80) {
            YS = 1;
            band = true;
        }
        if (YS >= n && yVis < Bild.FZAbst * (n + 3) + 80) {
            YS = n;
            band = true;
        }
        if (band)
            ZulBereich = ShowPanel = w.bandSekunde(XS, inX);
    }
    // These two refusals come after the strips because they must override what bandSekunde has
    // just allowed.
    if (yVis < 20)
        ZulBereich = ShowPanel = false;
    if (!w.sekundeErlaubt(XS))
        ZulBereich = ShowPanel = false;
    if (ZulBereich) {
        panelAnMaus(X, yVis, Bild.FDick);
    } else if (!ZVon && !w.panelAmZeiger()) {
        // With an edit pending and the pointer outside the permitted area, the panel stays visible
        // beside the row of the clicked group; the scroll value converts from image to visible
        // coordinates.
        PanelInfo->move(PanelInfo->x(), Bild.FZAbst * Grp.Nr + 4 * Bild.FZAbst - Bild.FDick / 4
                                            - ScrollBox->verticalScrollBar()->value());
        ShowPanel = true;
    }
    panelSichtbar(vomPanel);
    infoPanelTexte();
    if (!ZulBereich)
        return;

    if (w.zeigtPosition()) {
        AnzPos = s;
        ZeigePosition();
    }
    // Before the first click only the start is tested, against the working copy; the end tests
    // belong to the preview below.
    if (ZVon)
        ShowFehlerCursor = !TestVon(&Satz.EAP_EDIT, w.code(), YS, XS);
    SetCursorForm();
    // A preview needs a pending edit in the pointer's own row, or a tool that tries its step
    // before any click.
    if (!(Bild.ZAktiv && Grp.Nr == YS) && !w.versuchtVorab())
        return;
    // A step that fails is undone, so PWork keeps the last accepted position. The second click of
    // a move or an edge change copies from it.
    std::memcpy(&PSave, &PWork, sizeof PWork);
    const bool ok = vorschau();
    ShowFehlerCursor = !ok;
    SetCursorForm();
    if (!ok)
        std::memcpy(&PWork, &PSave, sizeof PWork);
    // Asked of the tool whose edit is pending, not of the selected one. After a refused step the
    // recalculation runs on the restored PWork.
    if (werkzeugFuer(Grp.Funktion).fliessend()) {
        Pruefung.BerechneZwischenZeiten(&PWork, Satz.PWahl, false);
        Bild.Ausgeben = true;
    }
}

bool TFormEAProg::vorschau()
{
    const int g = YS - 1;
    // YS can lie outside the groups; this test keeps the tools from indexing with -1 or 32.
    if (g < 0 || g >= 32)
        return false;
    // The tool whose edit is pending tries the step.
    const int art = aktuellesWerkzeug().versuchsArt();
    return werkzeugFuer(art).versuch(art, g);
}

// ---- Info panel ----

void TFormEAProg::ZeigeVonBis(const QString& F)
{
    if (ZVon) {
        Info.LabelFunktion1->setText(F);
        Info.LabelFunktion2->setText(mitZahlen(3345, XS));
        return;
    }
    // Dragging to the left of the start shows 0 instead of a negative length: start 10 and pointer
    // 25 give 15, pointer 7 gives 0.
    const int D = std::max(0, XS - Grp.Von);
    Info.LabelFunktion1->setText(F + QStringLiteral(" (") + QString::number(D) + u')');
    Info.LabelFunktion2->setText(mitZahlen(3346, Grp.Von, XS));
}

void TFormEAProg::ZeigeVonBisZAendern(int V, int B)
{
    Info.LabelFunktion1->setText(mitZahlen(3347, std::max(0, B - V)));
    Info.LabelFunktion2->setText(mitZahlen(3346, V, B));
}

void TFormEAProg::infoPanelTexte()
{
    // Tools that fill only the first line, such as copying and deleting, leave these dashes
    // standing in the second.
    Info.LabelFunktion1->setText(QStringLiteral("----"));
    Info.LabelFunktion2->setText(QStringLiteral("----"));
    TWerkzeug& wz = aktuellesWerkzeug();
    wz.infoZeilen();
    Info.LabelPosition->setText(QString::number(XS));
    // During a pending edit the clicked group is shown, even if the pointer has strayed into
    // another row.
    Info.LabelGruppe->setText(QString::number(ZVon ? YS : Grp.Nr));
    // The conflicting groups come from the latest intergreen calculation, which can be that of a
    // preview; the marks further down come from the stored working copy.
    const QString liste = ProgMaus::feindListe(Pruefung.ZwZeitenAktuellInt, YS, AD.phasenzahl);
    const int w = std::max({Info.breite(Info.LabelFunktion1), Info.breite(Info.LabelFunktion2),
                            liste.isEmpty() ? 0 : Info.LabelFeindGrp->fontMetrics().horizontalAdvance(liste)});
    Info.feind(PanelInfo, liste, wz.zwischenzeitHinweis(), ScaleFactor, int(140 * ScaleFactor), w);
    Info.marken(PanelInfo, Pruefung.Markierungen(EAProg::TEAProgPruefung::Sekunden(&Satz.EAP_EDIT), YS - 1));
}

// ---- Clicks ----

void TFormEAProg::ImageMouseDown(Qt::MouseButton Button, int X, int Y)
{
    // Row and second of the edit are YS and XS from the last ImageMouseMove; the click's own X
    // only moves the position line.
    Q_UNUSED(Y);
    if (Button != Qt::LeftButton)
        return;
    // Done before the area check, so the position line follows clicks where no tool may act.
    if (AnzPosSoll(ProgMaus::plotSekunde(X, Bild.FZAbst, Bild.FPpS)))
        ZeigePosition();
    if (!ZulBereich)
        return;
    aktuellesWerkzeug().druecken();
}

// ---- Duration, red time and shifting the whole program ----

void TFormEAProg::SUmlaufzeitClick()
{
    ZFunktion = 0;
    EAP_TYP& E = Satz.EAP_EDIT;
    if (SUmlaufzeit->isChecked()) {
        // Below 2 the tool is switched off, 2 adds the entered seconds at once, and a higher
        // answer goes on to picking the end with the mouse.
        const int r = ZeitFragen(PanelInfo, 4, 0, E.Dauer > 0);
        if (r < 2) {
            werkzeugAus(SUmlaufzeit);
            return;
        }
        const int z = FormZeit->GetZeit();
        if (r == 2) {
            PanelInfo->hide();
            if (DauerAenderungErlaubt(E.Dauer, z)) {
                E.Dauer += z;
                // FLLS repeats the duration for the drawing, and MessLinie0SetzenGrUmlauf compares
                // with the new Dauer, so both assignments precede that call and the redraw.
                Bild.FLLS = E.Dauer;
                MessLinie0SetzenGrUmlauf(&E);
                FBild();
                SEdit();
                MessageHook::show(3361, 1001, MbOk | MbIconInformation);
            }
            werkzeugAus(SUmlaufzeit);
            return;
        }
    }
    // Grp.Funktion is set before any click because this tool previews under the bare pointer and
    // versuchsArt reads it there.
    ZFunktion = Grp.Funktion = WzDauer;
    InitZeichenGrp(SUmlaufzeit, SUmlaufzeit->isChecked(), 0);
}

void TFormEAProg::SRotzeitClick()
{
    ZFunktion = 0;
    EAP_TYP& E = Satz.EAP_EDIT;
    if (SRotzeit->isChecked()) {
        const int r = ZeitFragen(PanelInfo, 2, 0, true);
        if (r < 2) {
            werkzeugAus(SRotzeit);
            return;
        }
        // The sign carries the direction: answer 3 with 5 seconds gives -5 and takes red out,
        // otherwise +5 puts red in. RotDelta and the panel text both rely on it.
        Zeitachse->RotAnders = r == 3 ? -FormZeit->GetZeit() : FormZeit->GetZeit();
    }
    const int RotAnders = Zeitachse->RotAnders;
    // Zero seconds would change nothing, so the tool does not start.
    if (RotAnders == 0) {
        werkzeugAus(SRotzeit);
        return;
    }
    PanelInfo->hide();
    if (!DauerAenderungErlaubt(E.Dauer, RotAnders))
        return;
    ZFunktion = Grp.Funktion = WzRotzeit;
    InitZeichenGrp(SRotzeit, SRotzeit->isChecked(), -14);
}

void TFormEAProg::SPhasenplanVerschiebenClick()
{
    // Ends a pending edit first, as its preview copy would still hold the times from before the
    // shift.
    AlleFunktionenAus();
    EAP_TYP& E = Satz.EAP_EDIT;
    if (ZeitFragen(PanelInfo, 5, VerschiebenGrenze(E.Dauer), true) < 2)
        return;
    const int offset = FormZeit->GetZeit();
    // An offset of 0 leaves the program as it is and records no edit.
    if (offset < 1)
        return;
    ProgrammVerschieben(&E, offset);
    Bild.FLLS = E.Dauer;
    FBild();
    SEdit();
}

// ---- Position line and measuring point ----

bool TFormEAProg::AnzPosSoll(int AS)
{
    // Moves the position line only to seconds that exist on the axis; otherwise AnzPos keeps its
    // old value and the result is false. Except for plan type 103 the axis runs on for 20 seconds
    // past FLLS.
    const int FLLS = Bild.FLLS;
    const int grenze = PlanTyp == 103 ? FLLS : FLLS + 20;
    if (AS < 0 || AS > grenze)
        return false;
    // The axis has a gap between its two parts. With FLLS 30, the positions 31 to 34 are refused
    // and 35 is the first of the second part.
    if (PlanTyp == 101 && !(AS <= FLLS || AS >= FLLS + 5))
        return false;
    // The same gap at a fixed place: 16 to 19 are refused.
    if (PlanTyp == 102 && !(AS <= 15 || AS >= 20))
        return false;
    AnzPos = AS;
    return true;
}

void TFormEAProg::ZeigePosition()
{
    // The time axis starts five row heights from the left, with FPpS pixels for each second.
    PanelPos->move(5 * Bild.FZAbst + AnzPos * Bild.FPpS, PanelPos->y());
    EditPos->setText(QString::number(CalcPosition(AnzPos)) + QStringLiteral(" s"));
    EditAbstand->setText(QString::number(HoleAbstand()) + QStringLiteral(" s"));
}

// Turns an axis position into the second to display. Plan types 101 and 102 join the switch
// program to a signal program on one axis, so one of their two parts counts in that program's
// cycle.
int TFormEAProg::CalcPosition(int AP) const
{
    const int FLLS = Bild.FLLS;
    const PD_TYP& sp = PD[std::clamp(Satz.PWahl, 0, 11)];
    // Behind the gap, counting starts at ezp: with FLLS 30, position 35 shows ezp itself and 37
    // shows ezp + 2.
    if (PlanTyp == 101)
        return AP > FLLS ? AP - FLLS - 5 + sp.ezp : AP;
    if (PlanTyp != 102)
        return AP;
    if (AP > 15)
        return AP - 20;
    // The first part covers the 15 seconds up to azp and wraps at the cycle. With azp 10 and a
    // cycle of 80, position 0 shows 75, position 3 shows 78 and position 15 shows 10.
    int p = sp.azp - 15;
    if (p < 0)
        p += sp.umlaufzeit;
    p += AP;
    if (p >= sp.umlaufzeit)
        p -= sp.umlaufzeit;
    return p;
}

// Signed distance from the measuring point. Both sides of the gap stand for the same moment, so
// its 5 positions are taken out when the distance crosses it: for plan type 102, from 10 to 22 is
// 7 seconds and from 22 to 10 is -7.
int TFormEAProg::HoleAbstand() const
{
    const int d = AnzPos - Bild.Messpunkt;
    const int grenze = PlanTyp == 101 ? Bild.FLLS : 15;
    if (PlanTyp != 101 && PlanTyp != 102)
        return d;
    if (AnzPos > grenze && grenze >= Bild.Messpunkt)
        return d - 5;
    if (Bild.Messpunkt > grenze && grenze >= AnzPos)
        return d + 5;
    return d;
}

void TFormEAProg::BitBtnMesspunktClick()
{
    AlleFunktionenAus();
    Bild.ZeigeMesslinie = true;
    // The measuring point is set to the current position, which is why the distance can be written
    // as 0 without HoleAbstand.
    Bild.Messpunkt = AnzPos;
    FUpDate();
    EditMesspunkt->setText(QString::number(CalcPosition(Bild.Messpunkt)) + QStringLiteral(" s"));
    EditAbstand->setText(QStringLiteral("0 s"));
}

// Returns the position line to the start in any case, the measuring point only if its line is
// shown.
void TFormEAProg::MessLinie0Setzen()
{
    AnzPos = 0;
    if (!Bild.ZeigeMesslinie)
        return;
    Bild.Messpunkt = 0;
    // Position 0 need not read as 0 s: for plan type 102 it is the second 15 before azp.
    EditMesspunkt->setText(QString::number(CalcPosition(0)) + QStringLiteral(" s"));
    EditAbstand->setText(QStringLiteral("0 s"));
}

// Used after a change of duration: position line and measuring point go back to 0 only where they
// now lie beyond the end. A point exactly on the new end stays.
void TFormEAProg::MessLinie0SetzenGrUmlauf(const EAP_TYP* P)
{
    if (AnzPos > P->Dauer)
        AnzPos = 0;
    if (!Bild.ZeigeMesslinie || Bild.Messpunkt <= P->Dauer)
        return;
    Bild.Messpunkt = 0;
    EditMesspunkt->setText(QString::number(CalcPosition(0)) + QStringLiteral(" s"));
    EditAbstand->setText(QStringLiteral("0 s"));
}

// ---- What every tool does ----

TFormEAProg::TWerkzeug::TWerkzeug(TFormEAProg& fenster, std::initializer_list<int> codes,
                                  std::initializer_list<int> vorab)
    : F(fenster), Codes(codes, vorab)
{
}

// By default the preview continues the edit that is open, whichever tool button is selected
// meanwhile.
int TFormEAProg::TWerkzeug::versuchsArt() const
{
    return F.Grp.Funktion;
}

// Runs the two-click sequence shared by the tools. While ZVon is true, a click fills Grp and calls
// ersterKlick; a tool that needs a second click sets ZVon to false there. The second click counts
// only in the same row and without the error cursor.
void TFormEAProg::TWerkzeug::druecken()
{
    TFormEAProg& f = F;
    EAProg::GRPGRAF_TYP& Grp = f.Grp;
    if (!f.ZVon) {
        // The second click goes to the tool whose edit is open.
        if (!f.ShowFehlerCursor && f.YS == Grp.Nr && f.ZFunktion != 0)
            f.werkzeugFuer(Grp.Funktion).zweiterKlick();
        return;
    }
    if (f.ShowFehlerCursor || f.ZFunktion == 0 || f.YS < 1 || f.YS > 32)
        return;
    const int g = f.YS - 1;
    if (abgelehnt(g))
        return;
    // The preview starts from the current working copy, and Grp is filled completely before
    // ersterKlick, which reads it and may replace Von with the start of the interval found.
    f.PWork = f.Satz.EAP_EDIT;
    Grp.Nr = Grp.NrMerker = f.YS;
    Grp.Funktion = code();
    Grp.Von = f.XS;
    Grp.GrBlinken = GruppeHatGruenBlinken(g);
    Grp.Signaltyp = SigGrpStamm[g].KFBP;
    ersterKlick(g);
}

// Shows a message and returns true if the group's kind does not admit the tool. The first matching
// case decides the text.
bool TFormEAProg::TWerkzeug::abgelehnt(int g)
{
    const int kind = SigGrpStamm[g].KFBP;
    const int z = code();
    int text = 0;
    if (z == WzGruen && kind == 5 && SigGrpStamm[g].MinGr == 0) {
        // Only the green button is released here; the other refusals switch off all tools through
        // AlleFunktionenAus.
        F.SGruen->setChecked(false);
        F.ZFunktion = 0;
        text = 3394;
    } else if (z == WzWechselblinker && quittung(kind)) {
        text = 3395;
    } else if ((kind == 7 && einerVon(z, {1, 3, 4, 5, 61}))
               || (quittung(kind) && einerVon(z, {1, 3, 4, 5, 61, 12, 13, 14, 15, 16, 17, 42}))) {
        text = 3396;
    } else if (z == WzBlinken && GruppeHatGruenBlinken(g)) {
        text = 3397;
    }
    if (text == 0)
        return false;
    if (text != 3394)
        F.AlleFunktionenAus();
    F.PanelInfo->hide();
    MessageHook::show(text, 1001, MbOk | MbIconInformation);
    return true;
}

// Ends a tool that is done after one click. It sets ZFunktion to 0, so callers pass later steps
// their tool number explicitly.
void TFormEAProg::TWerkzeug::einKlick(QToolButton* b)
{
    F.AktCursor = 0;
    F.SetCursorForm();
    F.werkzeugAus(b);
}

void TFormEAProg::TWerkzeug::zeile1(int text)
{
    F.Info.LabelFunktion1->setText(LoadStr(text));
}

// ---- Drawing intervals ----

TFormEAProg::TIntervallWerkzeug::TIntervallWerkzeug(TFormEAProg& f)
    : TWerkzeug(f, {WzGruen, WzRot, WzRotGelb, WzGelb, WzBlinken, WzWechselblinker, WzGruenblinken})
{
}

// Enters the interval from the first click to the pointer in PWork and lets TestBis judge it. The
// pointers cannot be null, as intervallDes covers all seven codes of this tool; ImageMouseMove
// takes a failed entry back.
bool TFormEAProg::TIntervallWerkzeug::versuch(int art, int g)
{
    TFormEAProg& f = F;
    const Intervall i = intervallDes(f.PWork, art, f.Grp.GrD, g);
    *i.v = f.Grp.Von;
    *i.b = f.XS;
    return f.TestBis(&f.PWork, art, f.YS, f.XS);
}

bool TFormEAProg::TIntervallWerkzeug::fliessend() const
{
    return GrpFliessend != 0;
}

void TFormEAProg::TIntervallWerkzeug::infoZeilen()
{
    int text = 0;
    switch (code()) {
    case WzGruen: text = F.Grp.GrD ? 3320 : 3319; break;
    case WzRot: text = 3316; break;
    case WzRotGelb: text = 3321; break;
    case WzGelb: text = 3348; break;
    case WzBlinken: text = 3349; break;
    case WzWechselblinker: text = 3392; break;
    default: text = 3393; break;
    }
    F.ZeigeVonBis(LoadStr(text));
}

bool TFormEAProg::TIntervallWerkzeug::zwischenzeitHinweis() const
{
    return code() == WzGruen;
}

void TFormEAProg::TIntervallWerkzeug::ersterKlick(int g)
{
    if (code() == WzWechselblinker && SigGrpStamm[g].KFBP != KindWechselblinker) {
        MessageHook::show(3398, 1001, MbOk | MbIconInformation);
        // ZVon is still true, so nothing has begun and the next click counts as a first one again.
        return;
    }
    // The first flag makes the next click the second one, the other switches on the preview in
    // ImageMouseMove.
    F.ZVon = false;
    F.Bild.ZAktiv = true;
}

void TFormEAProg::TIntervallWerkzeug::zweiterKlick()
{
    TFormEAProg& f = F;
    EAProg::GRPGRAF_TYP& Grp = f.Grp;
    Grp.Bis = f.XS;
    // An interval without length is stored as 0/0, the mark for none, instead of, say, 12/12.
    if (Grp.Von == Grp.Bis)
        Grp.Von = Grp.Bis = 0;
    f.ZVon = true;
    f.Bild.ZAktiv = false;
    f.PutGruppe();
    f.FUpDate();
    f.SEdit();
}

// ---- Copying, inserting and deleting groups and times ----

TFormEAProg::TGruppenWerkzeug::TGruppenWerkzeug(TFormEAProg& f)
    : TWerkzeug(f, {WzKopieren, WzEinfuegen, WzGrpLoeschen, WzZeitLoeschen}, {WzEinfuegen})
{
}

int TFormEAProg::TGruppenWerkzeug::versuchsArt() const
{
    // The insert tries its own placing, whatever edit came before.
    return code() == WzEinfuegen ? WzEinfuegen : TWerkzeug::versuchsArt();
}

// Only inserting can be refused. It needs a copied group, a different target row, the same answer
// about green flashing and the same class of kind.
bool TFormEAProg::TGruppenWerkzeug::versuch(int art, int g)
{
    if (art != WzEinfuegen)
        return true;
    const int KopieDa = F.KopieDa;
    if (KopieDa < 1 || KopieDa > 32 || KopieDa == F.YS)
        return false;
    const int quelle = KopieDa - 1;
    return GruppeHatGruenBlinken(quelle) == GruppeHatGruenBlinken(g)
        && einfuegeKlasse(SigGrpStamm[quelle].KFBP) == einfuegeKlasse(SigGrpStamm[g].KFBP);
}

void TFormEAProg::TGruppenWerkzeug::infoZeilen()
{
    switch (code()) {
    case WzKopieren: zeile1(3350); break;
    case WzEinfuegen: zeile1(3351); break;
    case WzGrpLoeschen: zeile1(3352); break;
    default: zeile1(3353); break;
    }
}

void TFormEAProg::TGruppenWerkzeug::ersterKlick(int g)
{
    TFormEAProg& f = F;
    EAP_TYP& E = f.Satz.EAP_EDIT;
    const int YS = f.YS;
    switch (code()) {
    case WzKopieren:
        // The whole program is kept, so later changes to the source group do not alter what gets
        // inserted. Nothing is edited yet, hence no SEdit.
        PKopie = E;
        einKlick(f.SGrpKopieren);
        f.KopieDa = YS;
        return;
    case WzEinfuegen:
        if (f.KopieDa == 0)
            return;
        // Asked before einKlick: a No leaves the insert tool active so that another group can be
        // chosen.
        if (IrgendwasDa(&E, g)
            && MessageHook::show(3342, 3343, MbYesNo | MbIconQuestion | MbDefButton2) != MsgBoxAnswer::Ja)
            return;
        einKlick(f.SGrpEinfuegen);
        if (GruppeEinfuegen(&E, &PKopie, YS, f.KopieDa, f.Grp)) {
            f.FUpDate();
            f.SEdit();
        }
        return;
    case WzGrpLoeschen:
        einKlick(f.SGrpLoeschen);
        GruppeLoeschen(&E, YS);
        f.FUpDate();
        f.SEdit();
        return;
    default:
        einKlick(f.SZeitLoeschen);
        ZeitLoeschen(&E, YS, f.XS, f.mausLage(WzZeitLoeschen));
        f.FUpDate();
        f.SEdit();
        return;
    }
}

// ---- Moving an interval and one of its edges ----

TFormEAProg::TZeitWerkzeug::TZeitWerkzeug(TFormEAProg& f) : TWerkzeug(f, {WzVerschieben, WzAendern}, {WzAendern})
{
}

void TFormEAProg::TZeitWerkzeug::armen()
{
    // The edge change tries under the pointer before any click.
    if (code() == WzAendern)
        F.Grp.Funktion = WzAendern;
}

// Each step passes the unchanged working copy as the source, so pointer movements do not add up. A
// move has to stay within the cycle and must not overlap the group's other intervals.
bool TFormEAProg::TZeitWerkzeug::versuch(int art, int g)
{
    TFormEAProg& f = F;
    if (art == WzAendern)
        return aendernVersuch(g);
    Verschieben(&f.PWork, f.Satz.EAP_EDIT, f.YS, f.XS, f.mausLage(WzVerschieben), f.Grp);
    return ImUmlauf(&f.PWork, g) && TEAProgPruefung::TestAlleUeberlapp(&f.PWork, g);
}

// Works in two phases. Before the first click it looks for an edge near the pointer and decides
// which one would move; afterwards it tries the new edge in PWork and checks limits, overlaps and
// minimum green.
bool TFormEAProg::TZeitWerkzeug::aendernVersuch(int g)
{
    TFormEAProg& f = F;
    EAP_TYP& E = f.Satz.EAP_EDIT;
    EAP_TYP& PWork = f.PWork;
    EAProg::GRPGRAF_TYP& Grp = f.Grp;
    const int YS = f.YS;
    const int XS = f.XS;
    Grp.MinGr = SigGrpStamm[g].MinGr;
    if (f.ZVon) {
        // The second before the pointer is tried too, so that an interval ending exactly at XS is
        // found through its last second.
        const bool vorher = GetFZ(&E, YS, XS - 1, f.mausLage(WzAendern), Grp);
        const bool hier = GetFZ(&E, YS, XS, f.mausLage(WzAendern), Grp);
        MerkZeitVorneAendern = Grp.Von;
        // At most one second from the edge counts as near: for 10 to 30, second 11 takes the
        // start, 29 the end, and 20 neither. In a very short interval where both fit, the start
        // wins.
        const bool vorne = Grp.VX - Grp.Von < 2;
        const bool hinten = Grp.Bis - Grp.VX < 2;
        f.VorneSchieben = vorne;
        return (vorher || hier) && (vorne || hinten);
    }
    Verschieben(&PWork, E, YS, XS, f.mausLage(WzAendern), Grp);
    bool ok = f.TestBis(&PWork, Grp.VFarbe, YS, XS);
    if (f.VorneSchieben)
        ok = ok && TEAProgPruefung::TestAlleUeberlapp(&PWork, g);
    const int d = GruenDauer(&PWork, g, Grp);
    if (Grp.GrBlinken && Grp.GrBlimGruen) {
        // The green has to stay longer than its flashing and reach the minimum: with 4 seconds of
        // flashing and a minimum of 5, a green of 5 passes and one of 4 does not.
        if (d <= Grp.GrBlDauer || d == 0 || d < Grp.MinGr)
            ok = false;
        if (Grp.GrBlMitte) {
            // The green on the far side of the flashing is fixed. With green 10 to 40 and flashing
            // 20 to 25, moving the start leaves 15 behind the flashing, so 20 seconds are needed
            // and the start can go no further than 20.
            const int rest = f.VorneSchieben ? dauer(Grp.GrBlBis, PWork.GruenB[g]) : dauer(PWork.GruenV[g], Grp.GrBlVon);
            if (d < Grp.GrBlDauer + rest)
                ok = false;
        }
    } else if (f.PlanTyp != 104 && d > 0 && d < Grp.MinGr) {
        ok = false;
    }
    return ok;
}

bool TFormEAProg::TZeitWerkzeug::fliessend() const
{
    // The edge change recomputes the intergreens at every step, the move only with the
    // flowing display.
    return F.Grp.Funktion == WzAendern || GrpFliessend != 0;
}

void TFormEAProg::TZeitWerkzeug::infoZeilen()
{
    TFormEAProg& f = F;
    const EAProg::GRPGRAF_TYP& Grp = f.Grp;
    const int XS = f.XS;
    if (code() == WzVerschieben) {
        zeile1(3356);
        // Both limits shift by the distance from the grabbed second: 10 to 30, grabbed at 15 with
        // the pointer at 18, shows 13 to 33.
        f.Info.LabelFunktion2->setText(f.ZVon ? QString()
                                              : mitZahlen(3355, XS + Grp.Von - Grp.VX, XS + Grp.Bis - Grp.VX));
        return;
    }
    zeile1(3357);
    if (f.ZVon)
        return;
    if (f.VorneSchieben)
        f.ZeigeVonBisZAendern(XS, Grp.Bis);
    else
        f.ZeigeVonBisZAendern(MerkZeitVorneAendern, XS);
}

bool TFormEAProg::TZeitWerkzeug::zwischenzeitHinweis() const
{
    return code() == WzAendern;
}

void TFormEAProg::TZeitWerkzeug::ersterKlick(int g)
{
    TFormEAProg& f = F;
    EAP_TYP& E = f.Satz.EAP_EDIT;
    EAProg::GRPGRAF_TYP& Grp = f.Grp;
    const int XS = f.XS;
    if (code() == WzVerschieben) {
        // A click beside every interval starts nothing, because ZVon remains true.
        if (!GetFZ(&E, f.YS, XS, f.mausLage(WzVerschieben), Grp))
            return;
        f.AktCursor = -9;
        f.SetCursorForm();
        f.ZVon = false;
        f.Bild.ZAktiv = true;
        return;
    }
    const int c = EAProg::FLicht(&E, g, XS);
    // VFarbe still comes from the search under the pointer. At the end of a green 10 to 30 the
    // pointer is at 30, where the light may already be another; 29 still finds the green.
    const int t = Grp.VFarbe == 1 && !einerVon(c, {2, 10, 18}) ? XS - 1 : XS;
    GetFZ(&E, f.YS, t, f.mausLage(WzAendern), Grp);
    f.AktCursor = -14;
    f.SetCursorForm();
    f.ZVon = false;
    f.Bild.ZAktiv = true;
    // Cleared for each new edge change, since aendernVersuch reads them at every step and would
    // otherwise apply the flashing of an earlier group.
    Grp.GrBlimGruen = Grp.GrBlLinks = Grp.GrBlRechts = Grp.GrBlMitte = false;
    if (Grp.GrBlinken && Grp.VFarbe == 1 && !Grp.GrD) {
        Grp.GrBlVon = E.BlinkenV[g];
        Grp.GrBlBis = E.BlinkenB[g];
        Grp.GrBlimGruen = Ueberlapp(Grp.GrBlVon, Grp.GrBlBis, Grp.Von, Grp.Bis);
        Grp.GrBlLinks = Grp.Von == Grp.GrBlVon;
        Grp.GrBlRechts = !Grp.GrBlLinks && Grp.Bis == Grp.GrBlBis;
        // Also true if the flashing does not touch the green, so it counts only together with
        // GrBlimGruen.
        Grp.GrBlMitte = !Grp.GrBlLinks && !Grp.GrBlRechts;
        Grp.GrBlDauer = Grp.GrBlBis - Grp.GrBlVon;
    }
}

void TFormEAProg::TZeitWerkzeug::zweiterKlick()
{
    TFormEAProg& f = F;
    EAP_TYP& E = f.Satz.EAP_EDIT;
    EAProg::GRPGRAF_TYP& Grp = f.Grp;
    f.AktCursor = 0;
    f.SetCursorForm();
    f.ZVon = true;
    f.Bild.ZAktiv = false;
    // An edit that ends where it began adds no undo step.
    if (std::memcmp(&f.PWork, &E, sizeof E) == 0)
        return;
    // Only the edited group is taken over from PWork.
    GruppeKopieren(&E, &f.PWork, Grp.Nr, Grp.Nr);
    if (Grp.Funktion == WzAendern) {
        Set0_NichtDa(&E);
        f.FBild();
    } else {
        f.FUpDate();
    }
    f.SEdit();
}

// ---- The time axis ----

TFormEAProg::TZeitachseWerkzeug::TZeitachseWerkzeug(TFormEAProg& f)
    : TWerkzeug(f, {WzDauer, WzRotzeit}, {WzDauer, WzRotzeit})
{
}

// The duration may be dragged past the present end to lengthen the program; red time can change
// only within the axis.
bool TFormEAProg::TZeitachseWerkzeug::bandSekunde(int XS, bool inX) const
{
    return code() == WzDauer ? XS >= 0 : inX;
}

bool TFormEAProg::TZeitachseWerkzeug::sekundeErlaubt(int XS) const
{
    // The duration stops at 240 seconds unless M7P() holds.
    return code() != WzDauer || M7P() || XS <= 240;
}

bool TFormEAProg::TZeitachseWerkzeug::versuch(int art, int)
{
    TFormEAProg& f = F;
    EAP_TYP& E = f.Satz.EAP_EDIT;
    const int XS = f.XS;
    if (art == WzDauer) {
        // The end cannot be placed before a second that still carries a colour.
        if (FarbeHinterZeit(&E, XS))
            return false;
        const int alt = E.Dauer;
        // The check reads the duration from the record, so the working copy holds the trial value
        // for a moment. It must be put back before returning, or mere pointer movement would
        // change the program.
        E.Dauer = XS;
        const bool ok = f.Pruefung.BerechneZwischenZeiten(&E, f.Satz.PWahl, false);
        E.Dauer = alt;
        return ok;
    }
    // Red time may change only at a second where all groups are red. For lengthening, this is the
    // whole test.
    if (!TEAProgPruefung::TestAllrot(&E, XS))
        return false;
    if (RotAnders >= 0)
        return true;
    // Every second to be removed has to be all red: with XS 20 and RotAnders -5, these are 20 to
    // 24.
    for (int t = XS + 1; t < XS + std::abs(RotAnders); ++t) {
        if (!TEAProgPruefung::TestAllrot(&E, t))
            return false;
    }
    // Taking out red brings the greens closer together, so the intergreens are checked on a copy
    // that has already been shortened.
    EAP_TYP kopie = E;
    RotDelta(&kopie, XS, RotAnders);
    return f.Pruefung.BerechneZwischenZeiten(&kopie, f.Satz.PWahl, false);
}

void TFormEAProg::TZeitachseWerkzeug::infoZeilen()
{
    if (code() == WzDauer)
        zeile1(3354);
    else
        zeile1(RotAnders >= 0 ? 3359 : 3358);
}

// Both time-axis edits are complete with one click, so ZVon stays true and there is no second
// click to handle.
void TFormEAProg::TZeitachseWerkzeug::ersterKlick(int)
{
    TFormEAProg& f = F;
    EAP_TYP& E = f.Satz.EAP_EDIT;
    if (code() == WzDauer) {
        E.Dauer = f.Bild.FLLS = f.XS;
        f.MessLinie0SetzenGrUmlauf(&E);
        f.FBild();
        f.werkzeugAus(f.SUmlaufzeit);
        // Setting the end is an edit like any other: the next undo takes back only it.
        f.SEdit();
        return;
    }
    RotDelta(&E, f.XS, RotAnders);
    // Read again only after RotDelta, so that the axis shows the duration resulting from the
    // change.
    f.Bild.FLLS = E.Dauer;
    f.MessLinie0SetzenGrUmlauf(&E);
    f.FBild();
    einKlick(f.SRotzeit);
    f.SEdit();
}
