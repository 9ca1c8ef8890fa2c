// The plan editor's whole-program tools: the automatic and half-automatic cycle, filling the
// rows, the cycle, red-time and shift commands, adapting all groups to the minimum
// intergreen, and clearing and copying programs.

#include "timeplans/FormGrafik.h"

#include "common/AppGlobals.h"
#include "common/ControllerTypes.h"
#include "common/MessageHook.h"
#include "dialogs/Copy.h"
#include "dialogs/FClear.h"
#include "dialogs/FZeit.h"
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
    SEdit();
}

void TFormGrafik::CreateUmlauf()
{
    if (Auto.CreateUmlauf(&PEDIT, PWahl, YS))
        nachAutomatik();
}

void TFormGrafik::CreateUmlaufHA()
{
    if (!Auto.CreateUmlaufHA(&PEDIT, PWahl, YS))
        return;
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
    if (!b->isChecked())
        return;
    const int r = ZeitFragen(PanelInfo, 1, PEDIT.umlaufzeit);
    const int Z = FormZeit ? FormZeit->GetZeit() : 0;
    if (r == 3) {
        ZFunktion = Edit.Grp.Funktion = 40;
        InitZeichenGrp(b, b->isChecked(), 0);
        return;
    }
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

void TFormGrafik::rotzeitKlick()
{
    const int az1 = PEDIT.anforderzeit1;
    const int az2 = PEDIT.anforderzeit2;
    RotDelta(&PEDIT, XS, RotAnders);
    SetFLLS(PEDIT.umlaufzeit);
    MessLinie0SetzenGrUmlauf(&PEDIT);
    FBild();
    ShowAlle(&PEDIT);
    AktCursor = 0;
    SetCursorForm();
    ZFunktion = 0;
    werkzeug("SRotzeit")->setChecked(false);
    SEdit();
    TestGrUmlauf(&PEDIT, true);
    const bool A = irgendwelcheAnfZiel();
    const bool S = az1 != PEDIT.anforderzeit1 || az2 != PEDIT.anforderzeit2;
    if (A || S)
        MessageHook::show(A && S ? 4429 : A ? 4428 : 4430, 1001, MbOk | MbIconInformation);
}

bool TFormGrafik::umlaufSetzen(int neu, bool& geloescht)
{
    const int u = PEDIT.umlaufzeit;
    PEDIT.umlaufzeit = neu;
    if (TestGrUmlauf(&PEDIT, true)) {
        PEDIT.umlaufzeit = u;
        TestGrUmlauf(&PEDIT, false);
        return false;
    }
    geloescht = ClWDHinterUmlauf(&PEDIT);
    SetFLLS(PEDIT.umlaufzeit);
    MessLinie0SetzenGrUmlauf(&PEDIT);
    FBild();
    SEdit();
    return true;
}

void TFormGrafik::umlaufzeitKlick()
{
    bool W = false;
    if (!umlaufSetzen(XS, W))
        return;
    if (W)
        MessageHook::show(4427, 1001, MbOk | MbIconInformation);
    TestGrUmlauf(&PEDIT, true);
    ZFunktion = 0;
    werkzeug("SUmlaufzeit")->setChecked(false);
}

bool TFormGrafik::zeitachseVersuch()
{
    if (ZFunktion == 40) {
        if (FarbeHinterZeit(&PEDIT, XS))
            return false;
        const int u = PEDIT.umlaufzeit;
        PEDIT.umlaufzeit = XS;
        const bool ok = BerechneZwischenZeiten(&PEDIT, PWahl);
        PEDIT.umlaufzeit = u;
        return ok;
    }
    if (!TestAllrot(&PEDIT, XS))
        return false;
    if (RotAnders < 0) {
        for (int z = -RotAnders - 1; z >= 1; --z) {
            if (!TestAllrot(&PEDIT, TestUmlauf(&PEDIT, XS + z)))
                return false;
        }
    }
    PD_TYP probe = PEDIT;
    RotDelta(&probe, XS, RotAnders);
    return BerechneZwischenZeiten(&probe, PWahl);
}

void TFormGrafik::SPhasenplanVerschiebenClick()
{
    AlleFunktionenAus();
    if (ZeitFragen(PanelInfo, 3, PEDIT.umlaufzeit) != 3)
        return;
    PhasenplanVerschieben(&PEDIT, FormZeit->GetZeit());
    SEdit();
    FZeilen();
    ShowAlle(&PEDIT);
    CreateDehnList();
}

// ---- Adapting all groups to one green ----

void TFormGrafik::AlleZwAnpassen()
{
    const TMinZwAlle::Ergebnis e = MinAlle.AlleZwAnpassen(&PEDIT, PWahl, YS - 1);
    if (e == TMinZwAlle::Ergebnis::Abgelehnt)
        return;
    WarAuto = true;
    if (e == TMinZwAlle::Ergebnis::NurUmlauf) {
        werkzeug("SMinAlle")->setChecked(false);
        ZFunktion = 0;
    }
    SetFLLS(PEDIT.umlaufzeit);
    FBild();
    SEdit();
}

bool TFormGrafik::quellGruenVersuch(int g)
{
    const int L = Licht(&PEDIT, g, XS);
    if (L != LichtGruen && L != (LichtGruen | LichtGelbDauer) && L != (LichtGruen | LichtGelbBlink))
        return false;
    Edit.GruenHolen(&PEDIT, g, XS);
    MinAlle.GAnfQG = Edit.Grp.Von;
    MinAlle.GEndeQG = Edit.Grp.Bis;
    return true;
}

bool TFormGrafik::minZwVersuch(int g)
{
    if (!MinAlle.LR_Schieben(&PWork, PWahl, Edit.Grp.Nr - 1, g))
        return false;
    Edit.GruenHolen(&PWork, g, MinAlle.ZielAnf);
    return true;
}

bool TFormGrafik::minZwErlaubt()
{
    PanelInfo->hide();
    return !TMinZwAlle::LR_Fehler(&PWork, Edit.Grp.Nr - 1, YS - 1)
        && TMinZwAlle::Zugestimmt(PWahl, Edit.Grp.Nr - 1, YS - 1, ShowFehlerCursor);
}

void TFormGrafik::LinksSchieben()
{
    if (!minZwErlaubt())
        return;
    const int s = Edit.Grp.Nr - 1;
    const int t = YS - 1;
    const int C = PEDIT.umlaufzeit;
    switch (MinAlle.Links(&PEDIT, t, Edit.Grp.V2)) {
    case TMinZwAlle::Anpassung::VorNull:
        MessageHook::show(mitProgramm(4437, s), LoadStr(1004), MbOk | MbIconError);
        return;
    case TMinZwAlle::Anpassung::UmlaufGekuerzt: {
        const int neu = PEDIT.umlaufzeit;
        PEDIT.umlaufzeit = C;
        bool W = false;
        if (!umlaufSetzen(neu, W))
            return;
        PanelInfo->hide();
        if (MinAlle.Reduziert)
            MessageHook::show(4434, 1001, MbOk | MbIconInformation);
        if (W)
            MessageHook::show(4435, 1001, MbOk | MbIconInformation);
        return;
    }
    case TMinZwAlle::Anpassung::Verschoben:
        FUpDate();
        SEdit();
        if (irgendwelcheAnfZiel())
            MessageHook::show(4436, 1001, MbOk | MbIconInformation);
        return;
    default:
        return;
    }
}

void TFormGrafik::RechtsSchieben()
{
    if (!minZwErlaubt())
        return;
    const int s = Edit.Grp.Nr - 1;
    const int t = YS - 1;
    const TMinZwAlle::Anpassung a =
        MinAlle.Rechts(&PEDIT, PWahl, s, t, Edit.Grp.V2, Feindlich(CalcZInd(PWahl), s, t));
    if (a == TMinZwAlle::Anpassung::Nichts)
        return;
    SetFLLS(PEDIT.umlaufzeit);
    FBild();
    SEdit();
    if (a == TMinZwAlle::Anpassung::Verschoben && irgendwelcheAnfZiel())
        MessageHook::show(4436, 1001, MbOk | MbIconInformation);
}

// ---- Clearing and copying programs ----

void TFormGrafik::DefPROG(int Prog)
{
    ::DefPROG(&PE_A[Prog], Prog, AD.ProgDa[Prog] != 0);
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
        if (MessageHook::show(mitProgramm(4543, PWahl), LoadStr(1005), MbYesNo | MbIconInformation)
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
        ziele.append(j);
    }
    copy->CaptionGruppe(LoadStr(4548));
    copy->move(x() + 415, y() + 385);
    PanelInfo->hide();
    if (copy->ShowModal() != 6)
        return;
    EditNachProg(PWahl);
    QListWidget* list = copy->listBox();
    for (int i = 0; i < ziele.size(); ++i) {
        if (list->item(i)->isSelected())
            ProgrammKopieren(&PE_A[ziele[i]], &PE_A[PWahl], ziele[i]);
    }
}
