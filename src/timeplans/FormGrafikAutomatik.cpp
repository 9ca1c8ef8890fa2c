// The plan editor's whole-program tools: the automatic and half-automatic cycle, filling the
// rows, the cycle, red-time and shift commands, adapting all groups to the minimum
// intergreen, and clearing and copying programs.

#include "timeplans/PlanWerkzeuge.h"
#include "common/EinerVon.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/Copy.h"
#include "dialogs/FClear.h"
#include "dialogs/FZeit.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"
#include "plan/Licht.h"
#include "plan/PlanIntervals.h"
#include "plan/PlanPunkte.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QAction>
#include <QFrame>
#include <QListWidget>
#include <QVector>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <cstring>

namespace {

// p counts from 0 while the text shows it from 1, so p = 0 puts "1" in place of {1}. The shift
// messages below pass a group index the same way.
QString mitProgramm(int text, int p)
{
    return StringTools::substResourceString(text, QStringLiteral("{1}"), QString::number(p + 1));
}

} // namespace

// ---- Automatic cycle ----

void TFormGrafik::nachAutomatik()
{
    WarAuto = true;
    // The rows were emptied as by the group delete, which takes their fill flags too.
    std::fill(std::begin(Ansicht.Bild.Fuellen), std::end(Ansicht.Bild.Fuellen), false);
    ShowAlle(&PEDIT);
    SetFLLS(PEDIT.umlaufzeit);
    FBild();
    // The undo step comes last, when PEDIT, the fields and the picture already agree on the new
    // plan.
    SEdit();
}

void TFormGrafik::CreateUmlauf()
{
    // The automatic takes the clicked row as YS, counted from 1, whereas AlleZwAnpassen passes YS
    // - 1. When it returns false, neither the view nor the undo steps are touched.
    if (Auto.CreateUmlauf(&PEDIT, PWahl, YS))
        nachAutomatik();
}

void TFormGrafik::CreateUmlaufHA()
{
    if (!Auto.CreateUmlaufHA(&PEDIT, PWahl, YS))
        return;
    // Unlike after the full automatic, the fill flags stay as they are and the point fields are
    // not refilled.
    WarAuto = true;
    SetFLLS(PEDIT.umlaufzeit);
    FBild();
    SEdit();
}

void TFormGrafik::SFuellenClick()
{
    AlleFunktionenAus();
    if (AutoFuell)
        return;
    // This sets flags of the view for groups that have something in PEDIT and clears none. The
    // program itself does not change, so no undo step is made.
    for (int g = 0; g < 32; ++g) {
        if (IrgendwasDa(&PEDIT, g))
            Ansicht.Bild.Fuellen[g] = true;
    }
    FUpDate();
}

// ---- Cycle time, red time, shifting ----

void TFormGrafik::SUmlaufzeitClick()
{
    QToolButton* b = werkzeug("SUmlaufzeit");
    SpeedButtonsAllUp(b);
    ZFunktion = 0;
    // A press that released the button only switches the tool off; ZFunktion is already 0 by then.
    if (!b->isChecked())
        return;
    const int r = ZeitFragen(PanelInfo, 1, PEDIT.umlaufzeit);
    const int Z = FormZeit ? FormZeit->GetZeit() : 0;
    // Answer 3 arms tool 40, and the new cycle end is then picked by a click in the plan. Answer 2
    // lengthens the cycle at once by Z, and any other answer just releases the button.
    if (r == 3) {
        ZFunktion = Edit.Grp.Funktion = 40;
        InitZeichenGrp(b, b->isChecked(), 0);
        return;
    }
    // The check gets the resulting cycle, not the increment: with 90 s and Z = 20 it is asked
    // about 110. It runs before PEDIT changes, so a refusal leaves nothing to undo.
    if (r == 2 && !CheckUmlaufzeitGr240Message(PEDIT.umlaufzeit + Z)) {
        UmlaufVergroessern(&PEDIT, Z);
        SetFLLS(PEDIT.umlaufzeit);
        MessLinie0SetzenGrUmlauf(&PEDIT);
        FBild();
        SEdit();
        CreateDehnList();
    }
    b->setChecked(false);
    ZFunktion = 0;
}

void TFormGrafik::SRotzeitClick()
{
    QToolButton* b = werkzeug("SRotzeit");
    SpeedButtonsAllUp(b);
    ZFunktion = 0;
    if (!b->isChecked())
        return;
    const int r = ZeitFragen(PanelInfo, 2, PEDIT.umlaufzeit);
    if (r != 2 && r != 3) {
        b->setChecked(false);
        return;
    }
    int& RotAnders = Umlauf->RotAnders;
    // The answer decides the sign: 5 s entered become +5 with answer 2 (insert) and -5 with answer
    // 3 (remove). The tool's trial and click both read this value, so it must be set before tool
    // 42 is armed.
    RotAnders = r == 2 ? FormZeit->GetZeit() : -FormZeit->GetZeit();
    // Removing the whole cycle or more would leave no program to place the click in.
    if (RotAnders == 0 || PEDIT.umlaufzeit + RotAnders < 1
        || CheckUmlaufzeitGr240Message(PEDIT.umlaufzeit + RotAnders)) {
        PanelInfo->hide();
        b->setChecked(false);
        return;
    }
    ZFunktion = Edit.Grp.Funktion = 42;
    InitZeichenGrp(b, true, -14);
}

bool TFormGrafik::umlaufSetzen(int neu, bool& geloescht)
{
    const int u = PEDIT.umlaufzeit;
    // TestGrUmlauf judges the points against the cycle stored in the program, so the new value is
    // written first and taken back if a point would lie behind it.
    PEDIT.umlaufzeit = neu;
    if (TestGrUmlauf(&PEDIT, true)) {
        PEDIT.umlaufzeit = u;
        // The refused trial may have changed what the point test governs, OK and the program
        // choice. Testing again with the old cycle, without a message, brings that back.
        TestGrUmlauf(&PEDIT, false);
        return false;
    }
    // Reached only once the new cycle is accepted. On a refusal geloescht keeps the caller's
    // value, so callers must initialise it.
    geloescht = ClWDHinterUmlauf(&PEDIT);
    SetFLLS(PEDIT.umlaufzeit);
    MessLinie0SetzenGrUmlauf(&PEDIT);
    FBild();
    SEdit();
    return true;
}

void TFormGrafik::SPhasenplanVerschiebenClick()
{
    AlleFunktionenAus();
    if (ZeitFragen(PanelInfo, 3, PEDIT.umlaufzeit) != 3)
        return;
    PhasenplanVerschieben(&PEDIT, FormZeit->GetZeit());
    SEdit();
    ShowAlle(&PEDIT);
    CreateDehnList();
    // Every switching time and extension arrow moves: the whole picture is drawn anew, so no
    // label or arrow of the old place stays under the new rows.
    FBild();
}

// ---- Adapting all groups to one green ----

void TFormGrafik::AlleZwAnpassen()
{
    const TMinZwAlle::Ergebnis e = MinAlle.AlleZwAnpassen(&PEDIT, PWahl, YS - 1);
    if (e == TMinZwAlle::Ergebnis::Abgelehnt)
        return;
    WarAuto = true;
    // When only the cycle was changed the tool is disarmed. After any other accepted result it
    // stays armed, and a further click can go on with the next group.
    if (e == TMinZwAlle::Ergebnis::NurUmlauf) {
        werkzeug("SMinAlle")->setChecked(false);
        ZFunktion = 0;
    }
    SetFLLS(PEDIT.umlaufzeit);
    FBild();
    SEdit();
}

// ---- The time axis tool ----

bool TFormGrafik::TUmlaufWerkzeug::bandSekunde(int XS, bool Xok) const
{
    // The cycle tool must also reach seconds behind the present cycle end, or it could never
    // lengthen the plan. The red-time tool needs a place the caller has found valid.
    return code() == 40 ? XS >= 0 : Xok;
}

bool TFormGrafik::TUmlaufWerkzeug::sekundeErlaubt(int XS) const
{
    // The controller runs no cycle beyond its limit, 999 s on the 12-program types too.
    return code() != 40 || XS <= UmlaufGrenze();
}

std::optional<bool> TFormGrafik::TUmlaufWerkzeug::versuch(int, int, int, int)
{
    TFormGrafik& f = F;
    const int XS = f.XS;
    if (code() == 40) {
        if (FarbeHinterZeit(&PEDIT, XS))
            return false;
        const int u = PEDIT.umlaufzeit;
        // The intergreen test reads the cycle from the program, so the second under the pointer is
        // put into PEDIT for the test only. Nothing may return between here and the restoring
        // line, or a mere pointer movement would change the plan.
        PEDIT.umlaufzeit = XS;
        const bool ok = f.BerechneZwischenZeiten(&PEDIT, f.PWahl);
        PEDIT.umlaufzeit = u;
        return ok;
    }
    const auto nichtAllesRot = [&f] {
        f.AblehnGrund = QStringLiteral("Rotzeit nur in einer Sekunde, in der alle Gruppen Rot zeigen.");
        return false;
    };
    if (!TestAllrot(&PEDIT, XS))
        return nichtAllesRot();
    if (RotAnders < 0) {
        // XS itself is tested above, so only the remaining seconds to be removed follow. With
        // RotAnders = -4 and XS = 20, z runs 3, 2, 1 and tests 23, 22, 21; TestUmlauf handles
        // seconds that pass the cycle end.
        for (int z = -RotAnders - 1; z >= 1; --z) {
            if (!TestAllrot(&PEDIT, TestUmlauf(&PEDIT, XS + z)))
                return nichtAllesRot();
        }
    }
    // The red time is tried on a copy, since RotDelta alters the whole plan; PEDIT changes only at
    // the click.
    PD_TYP probe = PEDIT;
    RotDelta(&probe, XS, RotAnders);
    const bool ok = f.BerechneZwischenZeiten(&probe, f.PWahl);
    // The intergreens are tested on the whole plan, so a fault elsewhere refuses the red
    // time too: the user is told which pairs to mend first.
    if (!ok)
        f.AblehnGrund = QStringLiteral("Rotzeit nicht eingefügt, die Zwischenzeiten des Plans sind verletzt: ") + f.OkGrundZwi;
    return ok;
}

void TFormGrafik::TUmlaufWerkzeug::ersterKlick(int)
{
    if (code() == 40)
        umlaufzeitKlick();
    else
        rotzeitKlick();
}

void TFormGrafik::TUmlaufWerkzeug::rotzeitKlick()
{
    TFormGrafik& f = F;
    // Both request times are kept from before RotDelta, because the message at the end depends on
    // whether they moved.
    const int az1 = PEDIT.anforderzeit1;
    const int az2 = PEDIT.anforderzeit2;
    RotDelta(&PEDIT, f.XS, RotAnders);
    f.SetFLLS(PEDIT.umlaufzeit);
    f.MessLinie0SetzenGrUmlauf(&PEDIT);
    f.FBild();
    f.ShowAlle(&PEDIT);
    f.AktCursor = 0;
    f.SetCursorForm();
    f.ZFunktion = 0;
    f.werkzeug("SRotzeit")->setChecked(false);
    f.SEdit();
    f.TestGrUmlauf(&PEDIT, true);
    const bool A = f.irgendwelcheAnfZiel();
    const bool S = az1 != PEDIT.anforderzeit1 || az2 != PEDIT.anforderzeit2;
    // One message covers both hints: 4429 when request targets exist and a request time moved,
    // 4428 for the targets alone, 4430 for the moved time alone.
    if (A || S)
        MessageHook::show(A && S ? 4429 : A ? 4428 : 4430, 1001, MbOk | MbIconInformation);
}

void TFormGrafik::TUmlaufWerkzeug::umlaufzeitKlick()
{
    TFormGrafik& f = F;
    bool W = false;
    // A refusal returns before the tool is disarmed, so the user can click another second straight
    // away.
    if (!f.umlaufSetzen(f.XS, W))
        return;
    if (W)
        MessageHook::show(4427, 1001, MbOk | MbIconInformation);
    f.TestGrUmlauf(&PEDIT, true);
    f.ZFunktion = 0;
    f.werkzeug("SUmlaufzeit")->setChecked(false);
}

// ---- The automatic ----

void TFormGrafik::TAutomatikWerkzeug::armen()
{
    TWerkzeug::armen();
    if (code() == 75)
        F.Auto.Gedrueckt();
    // Each arming starts with no group locked, whatever an earlier use of the tool left behind.
    if (code() == 74)
        std::fill(std::begin(F.MinAlle.Locked), std::end(F.MinAlle.Locked), false);
}

bool TFormGrafik::TAutomatikWerkzeug::zeilenfest() const
{
    // The adapted group is another than the source green's.
    return code() != 41;
}

bool TFormGrafik::TAutomatikWerkzeug::baender() const
{
    return code() == 41;
}

bool TFormGrafik::TAutomatikWerkzeug::panelAmZeiger() const
{
    return code() == 41;
}

std::optional<bool> TFormGrafik::TAutomatikWerkzeug::versuch(int art, int g, int X, int YPosScroll)
{
    if (art == 74)
        return quellGruenVersuch(g);
    // Tools 75 and 76 have no trial under the pointer, and the empty result says so, which differs
    // from a refusal.
    if (art != 41)
        return std::nullopt;
    // Before the first click the trial looks for the source green; after it, for a group that can
    // be adapted to that green.
    const bool Can = F.ZVon ? quellGruenVersuch(g) : minZwVersuch(g);
    // The panel was filled before the trial; a place that can be adapted says so.
    if (Can) {
        MinZwAnpassbar = true;
        F.InfoPanel(X, YPosScroll);
    }
    return Can;
}

void TFormGrafik::TAutomatikWerkzeug::doppelklick()
{
    // Tool 41 takes two clicks, never the extension point's dialog.
    if (code() != 41)
        TWerkzeug::doppelklick();
}

void TFormGrafik::TAutomatikWerkzeug::ersterKlick(int)
{
    switch (code()) {
    case 41:
        // The first click only switches to the second phase. The trial under the pointer has
        // already stored the source green's limits in MinAlle.
        F.ZVon = false;
        break;
    case 74:
        F.AlleZwAnpassen();
        break;
    case 75:
        F.CreateUmlauf();
        break;
    case 76:
        F.CreateUmlaufHA();
        break;
    default:
        break;
    }
}

bool TFormGrafik::TAutomatikWerkzeug::zweiterKlick()
{
    if (code() != 41)
        return true;
    if (F.MinAlle.LiSchie)
        LinksSchieben();
    else
        RechtsSchieben();
    // The tool returns to its first click even when the shift was refused or cancelled. The group
    // number is cleared only now because both shifts read it as the source group.
    F.ZVon = true;
    F.Ansicht.Bild.ZAktiv = false;
    F.Edit.Grp.Nr = 0;
    return true;
}

bool TFormGrafik::TAutomatikWerkzeug::quellGruenVersuch(int g)
{
    TFormGrafik& f = F;
    const int L = Licht(&PEDIT, g, f.XS);
    // Green counts alone or together with steady or blinking yellow; any other light refuses the
    // place.
    if (L != LichtGruen && L != (LichtGruen | LichtGelbDauer) && L != (LichtGruen | LichtGelbBlink))
        return false;
    f.Edit.GruenHolen(&PEDIT, g, f.XS);
    // The limits are copied because the trial of the second phase loads the target's green into
    // the same Edit.
    f.MinAlle.GAnfQG = f.Edit.Grp.Von;
    f.MinAlle.GEndeQG = f.Edit.Grp.Bis;
    return true;
}

bool TFormGrafik::TAutomatikWerkzeug::minZwVersuch(int g)
{
    TFormGrafik& f = F;
    // Only PWork is shifted here, as a preview. Edit.Grp.Nr counts from 1 and g from 0, hence the
    // subtraction for the source group alone.
    if (!f.MinAlle.LR_Schieben(&f.PWork, f.PWahl, f.Edit.Grp.Nr - 1, g))
        return false;
    f.Edit.GruenHolen(&f.PWork, g, f.MinAlle.ZielAnf);
    return true;
}

bool TFormGrafik::TAutomatikWerkzeug::minZwErlaubt()
{
    TFormGrafik& f = F;
    f.PanelInfo->hide();
    // The consent is asked for only when the previewed shift has no fault, so the user is not
    // questioned about a shift that cannot be done.
    return !TMinZwAlle::LR_Fehler(&f.PWork, f.Edit.Grp.Nr - 1, f.YS - 1)
        && TMinZwAlle::Zugestimmt(f.PWahl, f.Edit.Grp.Nr - 1, f.YS - 1, f.ShowFehlerCursor);
}

void TFormGrafik::TAutomatikWerkzeug::LinksSchieben()
{
    if (!minZwErlaubt())
        return;
    TFormGrafik& f = F;
    const int s = f.Edit.Grp.Nr - 1;
    const int t = f.YS - 1;
    const int C = PEDIT.umlaufzeit;
    switch (f.MinAlle.Links(&PEDIT, t, f.Edit.Grp.V2)) {
    case TMinZwAlle::Anpassung::VorNull:
        MessageHook::show(mitProgramm(4437, s), LoadStr(1004), MbOk | MbIconError);
        return;
    case TMinZwAlle::Anpassung::UmlaufGekuerzt: {
        const int neu = PEDIT.umlaufzeit;
        // Links has already written the shorter cycle into PEDIT. The old one is put back so that
        // umlaufSetzen can fall back on it: going from 90 to 84, PEDIT holds 90 again before 84 is
        // tried, and keeps 90 if a point lies behind 84.
        PEDIT.umlaufzeit = C;
        bool W = false;
        if (!f.umlaufSetzen(neu, W))
            return;
        f.PanelInfo->hide();
        if (f.MinAlle.Reduziert)
            MessageHook::show(4434, 1001, MbOk | MbIconInformation);
        if (W)
            MessageHook::show(4435, 1001, MbOk | MbIconInformation);
        return;
    }
    case TMinZwAlle::Anpassung::Verschoben:
        // The cycle is unchanged in this case, so the rows are redrawn without a new scale.
        f.FUpDate();
        f.SEdit();
        if (f.irgendwelcheAnfZiel())
            MessageHook::show(4436, 1001, MbOk | MbIconInformation);
        return;
    default:
        return;
    }
}

void TFormGrafik::TAutomatikWerkzeug::RechtsSchieben()
{
    if (!minZwErlaubt())
        return;
    TFormGrafik& f = F;
    const int s = f.Edit.Grp.Nr - 1;
    const int t = f.YS - 1;
    const TMinZwAlle::Anpassung a =
        f.MinAlle.Rechts(&PEDIT, f.PWahl, s, t, f.Edit.Grp.V2, Feindlich(CalcZInd(f.PWahl), s, t));
    if (a == TMinZwAlle::Anpassung::Nichts)
        return;
    // Every result except Nichts comes through here, and the cycle may differ afterwards, so the
    // scale is set anew. The hint about request targets follows a plain shift only.
    f.SetFLLS(PEDIT.umlaufzeit);
    f.FBild();
    f.SEdit();
    if (a == TMinZwAlle::Anpassung::Verschoben && f.irgendwelcheAnfZiel())
        MessageHook::show(4436, 1001, MbOk | MbIconInformation);
}

// ---- Clearing and copying programs ----

void TFormGrafik::DefPROG(int Prog)
{
    ::DefPROG(&PE_A[Prog], Prog, AD.ProgDa[Prog] != 0);
    // The flags belong to the rows of the view, not to a program, so they are cleared whichever
    // program is reset.
    std::fill(std::begin(Ansicht.Bild.Fuellen), std::end(Ansicht.Bild.Fuellen), false);
    Ansicht.scrollZumAnfang();
}

void TFormGrafik::ButtonClearClick()
{
    // The maximum view shows a computed plan in PEDIT, not the program.
    if (Ansicht.Bild.MaxPlan)
        return;
    AlleFunktionenAus();
    bool geloescht = false;
    if (PZahl == 1) {
        PanelInfo->hide();
        // With a single program a plain question is enough, and its default button is No.
        if (MessageHook::show(mitProgramm(4543, PWahl), LoadStr(1005), MbYesNo | MbIconInformation | MbDefButton2)
            == MsgBoxAnswer::Ja) {
            DefPROG(PWahl);
            geloescht = true;
        }
    } else if (FormClear) {
        PanelInfo->hide();
        FormClear->SetStr1(mitProgramm(4544, PWahl));
        FormClear->SetStr2(LoadStr(4545));
        FormClear->SetStr3(QString());
        const int r = FormClear->ShowModal();
        // Answer 10 clears the program shown, 11 all twelve, including those not in use; any other
        // answer clears nothing.
        if (r == 10) {
            DefPROG(PWahl);
            geloescht = true;
        } else if (r == 11) {
            for (int p = 0; p < 12; ++p)
                DefPROG(p);
            WarAuto = false;
            geloescht = true;
        }
    }
    if (geloescht) {
        // DefPROG resets the stored program in PE_A only. PEDIT has to be loaded from it before
        // the scale and picture below are built from PEDIT.
        ProgNachEdit(PWahl);
        std::memcpy(PE_AV, PE_A, sizeof PE_A);
        SetFLLS(PEDIT.umlaufzeit);
        MessLinie0Setzen();
        FBild();
    }
    ShowAlle(&PEDIT);
}

void TFormGrafik::ButtonKopierClick()
{
    if (Ansicht.Bild.MaxPlan)
        return;
    TFormCopy* copy = TFormCopy::getInstance();
    copy->Clear();
    copy->setWindowTitle(mitProgramm(4546, PWahl));
    QVector<int> ziele;
    for (int j = 0; j < 12; ++j) {
        if (j == PWahl || j >= MaxProg || !AD.ProgDa[j])
            continue;
        copy->AddItem(mitProgramm(4547, j));
        // ziele runs parallel to the list, so a row leads back to its program. With program 0
        // shown and 1, 2 and 4 available, rows 0, 1, 2 stand for 1, 2, 4.
        ziele.append(j);
    }
    copy->CaptionGruppe(LoadStr(4548));
    copy->move(x() + 415, y() + 385);
    PanelInfo->hide();
    if (copy->ShowModal() != 6)
        return;
    // The plan under work is in PEDIT, so it is written back first; otherwise the copies would get
    // the state before the latest edits.
    EditNachProg(PWahl);
    QListWidget* list = copy->listBox();
    for (int i = 0; i < ziele.size(); ++i) {
        if (list->item(i)->isSelected())
            ProgrammKopieren(&PE_A[ziele[i]], &PE_A[PWahl], ziele[i]);
    }
}
