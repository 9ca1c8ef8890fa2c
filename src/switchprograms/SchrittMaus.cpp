// The step editor's mouse: every click paints a whole step cell of a group, copies, inserts
// or deletes a group; the pointer mapping, the info panel and the scrolling follow the
// interval editor's.

#include "switchprograms/FormSchritt.h"

#include "common/MessageHook.h"
#include "model/GeneralData.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "widgets/PlatformCursor.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace {

// The codes kept in ZFunktion while a tool is active; 0 means no tool. Green and dark share
// SwGruen and are told apart by Grp.GrD.
enum : int { SwGruen = 1, SwRot = 3, SwGelb = 4, SwKopieren = 12, SwEinfuegen = 13, SwGrpLoeschen = 14, SwZeitLoeschen = 17 };

} // namespace

void TFormSchritt::bauMaus()
{
    baueMaus(124, [this](int x, int y, bool vomPanel) { ImageMouseMove(x, y, vomPanel); });
    Image->onPress = [this](Qt::MouseButton b, int x, int y) { ImageMouseDown(b, x, y); };
    const std::pair<QToolButton*, std::pair<int, int>> werkzeuge[] = {
        {SGruen, {SwGruen, 0}},           {SDunkel, {SwGruen, 0}},          {SRot, {SwRot, 0}},
        {SDauergelb, {SwGelb, 0}},        {SZeitLoeschen, {SwZeitLoeschen, 0}}, {SGrpKopieren, {SwKopieren, -12}},
        {SGrpEinfuegen, {SwEinfuegen, -19}}, {SGrpLoeschen, {SwGrpLoeschen, -21}}};
    for (const auto& [b, w] : werkzeuge) {
        // The lambda outlives the loop and needs its own copies; before C++20 it could not capture
        // the names of a structured binding either.
        QToolButton* knopf = b;
        const int funktion = w.first;
        const int cursor = w.second;
        connect(knopf, &QToolButton::clicked, this, [this, knopf, funktion, cursor] { WerkzeugClick(knopf, funktion, cursor); });
    }
}

void TFormSchritt::WerkzeugClick(QToolButton* Sender, int funktion, int cursor)
{
    // The code is set first because InitZeichenGrp puts it back to 0 when the click released the
    // button. In the other order a released tool would stay active.
    ZFunktion = funktion;
    InitZeichenGrp(Sender, Sender->isChecked(), cursor);
}

void TFormSchritt::InitZeichenGrp(QObject* Sender, bool DownInfo, int Cursor)
{
    Pruefung.BerechneZwischenZeiten(Satz.EA_EDIT, Satz.PWahl);
    AktCursor = Cursor;
    SetCursorForm();
    Grp.Nr = 0;
    // Any button other than SDunkel resets the dark flag, so a later click with SwGruen paints
    // green again.
    Grp.GrD = Sender == SDunkel;
    if (!DownInfo) {
        ZFunktion = 0;
        AktCursor = 0;
        SetCursorForm();
    }
}

void TFormSchritt::SetCursorForm() { Image->setCursor(QCursor(PlatformCursor(AktCursor))); }

// Finds the step under the pointer second XS, or -1. A step includes its first second but not its
// end, and a step of 0 s is passed over: with 10, 0 and 20 s, second 9 gives step 0 and second 10
// gives step 2. A third step with a duration also takes the seconds after its end; without one
// they give -1.
int TFormSchritt::GetSchritt() const
{
    const int d0 = Satz.EA_EDIT[0].dauer, d1 = Satz.EA_EDIT[1].dauer, d2 = Satz.EA_EDIT[2].dauer;
    if (d0 != 0 && XS < d0)
        return 0;
    if (d1 != 0 && d0 <= XS && XS < d0 + d1)
        return 1;
    if (d2 != 0 && XS >= d0 + d1)
        return 2;
    return -1;
}

// Sets one group's light for the whole step under the pointer. It reads Grp, so ImageMouseDown
// must have stored group and tool there first. Outside a step or the 32 groups no flag changes,
// but the chart is still repainted.
void TFormSchritt::PutGruppe()
{
    const int S = GetSchritt();
    const int g = Grp.Nr - 1;
    if (S >= 0 && g >= 0 && g < 32) {
        EAS_TYP& step = Satz.EA_EDIT[S];
        // All three flags are written together, so the new colour replaces the old one and no step
        // keeps two lights from separate clicks.
        const auto setze = [&](bool rot, bool gelb, bool gruen) {
            step.rotan[g] = rot ? 1 : 0;
            step.gelban[g] = gelb ? 1 : 0;
            step.gruenan[g] = gruen ? 1 : 0;
        };
        switch (Grp.Funktion) {
        case SwGruen: setze(false, false, !Grp.GrD); break;
        case SwRot: setze(true, false, false); break;
        case SwGelb: setze(false, true, false); break;
        case SwZeitLoeschen: setze(false, false, false); break;
        default: break;
        }
    }
    Bild.GibAus = true;
    FUpDate();
}

void TFormSchritt::GruppeEinfuegen(int g1)
{
    // Both numbers count from 1, and KopieDa 0 means that nothing was copied, which makes q -1 and
    // ends here. Copying group 3 to group 7 moves index 2 to index 6 in each step; the durations
    // stay as they are.
    const int g = g1 - 1, q = KopieDa - 1;
    if (g < 0 || g >= 32 || q < 0 || q >= 32)
        return;
    for (int k = 0; k < 3; ++k) {
        Satz.EA_EDIT[k].rotan[g] = PKopie[k].rotan[q];
        Satz.EA_EDIT[k].gelban[g] = PKopie[k].gelban[q];
        Satz.EA_EDIT[k].gruenan[g] = PKopie[k].gruenan[q];
    }
}

void TFormSchritt::GruppeLoeschen(int g1)
{
    const int g = g1 - 1;
    if (g < 0 || g >= 32)
        return;
    for (EAS_TYP& step : Satz.EA_EDIT)
        step.rotan[g] = step.gelban[g] = step.gruenan[g] = 0;
}

// Takes the group counted from 0, unlike GruppeEinfuegen and GruppeLoeschen, and does not check
// it, so the caller must pass 0 to 31.
bool TFormSchritt::IrgendwasDa(int g) const
{
    return std::any_of(std::begin(Satz.EA_EDIT), std::end(Satz.EA_EDIT), [g](const EAS_TYP& step) {
        return step.rotan[g] != 0 || step.gelban[g] != 0 || step.gruenan[g] != 0;
    });
}

void TFormSchritt::ZeigeVonBis(const QString& F)
{
    const int S = GetSchritt();
    if (S < 0) {
        Info.LabelFunktion1->clear();
        Info.LabelFunktion2->clear();
        return;
    }
    // The start is the sum of the steps before this one: with 10, 5 and 20 s, a pointer in the
    // second step shows 10 to 15.
    int von = 0;
    for (int k = 0; k < S; ++k)
        von += Satz.EA_EDIT[k].dauer;
    Info.LabelFunktion1->setText(F);
    Info.LabelFunktion2->setText(StringTools::substString(LoadStr(6716), QStringLiteral("{1}"), QString::number(von),
                                                          QStringLiteral("{2}"),
                                                          QString::number(von + Satz.EA_EDIT[S].dauer)));
}

void TFormSchritt::ImageMouseMove(int X, int Y, bool vomPanel)
{
    int s = 0;
    const int yVis = mausAbbilden(X, Y, vomPanel, Bild, 0, s);
    if (yVis < 20)
        ZulBereich = ShowPanel = false;
    if (ZulBereich)
        panelAnMaus(X, yVis, Bild.FDick);
    panelSichtbar(vomPanel);

    // The dashes stay where the tool sets no text: both lines without a tool, the second one for
    // copy, insert and delete group.
    Info.LabelFunktion1->setText(QStringLiteral("----"));
    Info.LabelFunktion2->setText(QStringLiteral("----"));
    switch (ZFunktion) {
    case SwGruen: ZeigeVonBis(LoadStr(Grp.GrD ? 6709 : 6708)); break;
    case SwRot: ZeigeVonBis(LoadStr(6705)); break;
    case SwGelb: ZeigeVonBis(LoadStr(6707)); break;
    case SwZeitLoeschen: ZeigeVonBis(LoadStr(6720)); break;
    case SwKopieren: Info.LabelFunktion1->setText(LoadStr(6717)); break;
    case SwEinfuegen: Info.LabelFunktion1->setText(LoadStr(6718)); break;
    case SwGrpLoeschen: Info.LabelFunktion1->setText(LoadStr(6719)); break;
    default: break;
    }
    Info.LabelPosition->setText(QString::number(XS));
    Info.LabelGruppe->setText(QString::number(YS));
    const QString liste = ProgMaus::feindListe(Pruefung.ZwZeitenAktuellInt, YS, AD.phasenzahl);
    const int w = liste.isEmpty() ? 0 : Info.LabelFeindGrp->fontMetrics().horizontalAdvance(liste);
    Info.feind(PanelInfo, liste, ZFunktion == SwGruen || ZFunktion == 16, ScaleFactor, int(124 * ScaleFactor), w);
    Info.marken(PanelInfo, Pruefung.Markierungen(EAProg::TSchrittPruefung::Sekunden(Satz.EA_EDIT), YS - 1));

    // The labels are refreshed outside the plot as well; position, intergreens and cursor follow
    // only inside it.
    if (!ZulBereich)
        return;
    if (ZFunktion != 0) {
        AnzPos = XS;
        Pruefung.BerechneZwischenZeiten(Satz.EA_EDIT, Satz.PWahl);
    }
    SetCursorForm();
}

void TFormSchritt::ImageMouseDown(Qt::MouseButton Button, int X, int Y)
{
    Q_UNUSED(Y);
    if (Button != Qt::LeftButton)
        return;
    const int AP = ProgMaus::plotSekunde(X, Bild.FZAbst, Bild.FPpS);
    // The click moves the position even when it hits no group, as long as it lies within the
    // chart. XOffset is turned from pixels into seconds: at 8 pixels per second and an offset of
    // -40, second 12 becomes 17. The lower bound of 1 avoids a division by zero.
    if (AP >= 0 && AP <= Bild.FLLS)
        AnzPos = AP - Bild.XOffset / std::max(1, Bild.FPpS);
    if (!ZulBereich)
        return;
    Grp.Nr = YS;
    Grp.Funktion = ZFunktion;
    Grp.Von = XS;
    // Ends a tool that works for one click only; the colour tools stay active for further cells.
    // setChecked does not emit clicked, so WerkzeugClick does not run and cursor and ZFunktion are
    // reset here.
    const auto einKlick = [this](QToolButton* b) {
        AktCursor = 0;
        SetCursorForm();
        b->setChecked(false);
        ZFunktion = 0;
    };
    switch (ZFunktion) {
    case SwGruen:
    case SwRot:
    case SwGelb:
    case SwZeitLoeschen:
        PutGruppe();
        return;
    case SwGrpLoeschen:
        GruppeLoeschen(YS);
        einKlick(SGrpLoeschen);
        Bild.GibAus = true;
        FUpDate();
        return;
    case SwKopieren:
        // The whole program is copied and KopieDa remembers which group is meant, so changing or
        // deleting that group later does not alter what gets inserted.
        std::copy(std::begin(Satz.EA_EDIT), std::end(Satz.EA_EDIT), std::begin(PKopie));
        einKlick(SGrpKopieren);
        KopieDa = YS;
        return;
    case SwEinfuegen:
        if (KopieDa == 0)
            return;
        // The question comes only when the target group already has a light. Any answer but yes
        // changes nothing and leaves the insert tool active for another group.
        if (IrgendwasDa(YS - 1) && MessageHook::show(6715, 6714, MbYesNo | MbIconQuestion | MbDefButton2) != MsgBoxAnswer::Ja)
            return;
        GruppeEinfuegen(YS);
        einKlick(SGrpEinfuegen);
        Bild.GibAus = true;
        FUpDate();
        return;
    default:
        return;
    }
}
