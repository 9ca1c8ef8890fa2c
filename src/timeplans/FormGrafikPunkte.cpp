// The plan editor's special points: their fields, the trials of the point tools under the
// pointer, the clicks that place and remove them, the extension point and sync point
// dialogs, and the time change tool that takes hold of an interval edge.

#include "timeplans/PlanWerkzeuge.h"
#include "common/EinerVon.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/FDehn.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "plan/Licht.h"
#include "plan/PlanIntervals.h"
#include "plan/PlanPunkte.h"
#include "text/StringTools.h"
#include "text/Texts.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <cstring>
#include <functional>

namespace EO = EditorOpeners;

namespace {

// A read-only point field; some open a dialog on a double click.
class TPunktFeld : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // Left empty, the double click goes to the line edit's own handler; buildPunktFelder sets it
    // for the two sync point fields.
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (onDoubleClick)
            onDoubleClick();
        else
            QLineEdit::mouseDoubleClickEvent(event);
    }
};

// "----" stands for a point that is not set.
QString punktOderStriche(int s)
{
    return s == 0 ? QStringLiteral("----") : TFormGrafik::sekunden(s);
}

} // namespace

void TFormGrafik::buildPunktFelder()
{
    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(2);
    // Caption and field share a small box of their own, so that punktFelderSichtbar can hide both
    // at once through the field's parentWidget().
    const auto feld = [this, zeile](const QString& name, const QString& caption) {
        auto* box = new QWidget(PanelBedien);
        auto* l = new QHBoxLayout(box);
        l->setContentsMargins(0, 0, 4, 0);
        l->setSpacing(2);
        auto* label = new QLabel(caption, box);
        label->setTextFormat(Qt::PlainText);
        l->addWidget(label);
        auto* e = new TPunktFeld(box);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setMaximumWidth(46);
        l->addWidget(e);
        zeile->addWidget(box);
        return e;
    };
    EditEZP = feld(QStringLiteral("EditEZP"), QStringLiteral("EZP:"));
    EditAZP = feld(QStringLiteral("EditAZP"), QStringLiteral("AZP:"));
    EditGSP = feld(QStringLiteral("EditGSP"), QStringLiteral("GSP:"));
    // Field i belongs to GSP i + 2 and shows gsp[i + 1]: the first one, i = 0, is GSP2 and holds
    // gsp[1]. gsp[0] has its own field, EditGSP.
    for (int i = 0; i < 5; ++i)
        EditGSP2B6[i] = feld(QStringLiteral("EditGSP%1").arg(i + 2), QStringLiteral("GSP%1:").arg(i + 2));
    TPunktFeld* syn1 = feld(QStringLiteral("EditSYN1"), QStringLiteral("Syn 1:"));
    TPunktFeld* syn2 = feld(QStringLiteral("EditSYN2"), QStringLiteral("Syn 2:"));
    syn1->onDoubleClick = [this] { EditSYN1DblClick(); };
    syn2->onDoubleClick = [this] { EditSYN2DblClick(); };
    EditSYN1 = syn1;
    EditSYN2 = syn2;
    EditSynAus1 = feld(QStringLiteral("EditSynAus1"), QStringLiteral("Syn Ausg. 1:"));
    EditSynAus2 = feld(QStringLiteral("EditSynAus2"), QStringLiteral("Syn Ausg. 2:"));
    zeile->addStretch(1);
    // The cast is not checked: PanelBedien must already have a layout when this runs, and it must
    // be a box layout.
    static_cast<QBoxLayout*>(PanelBedien->layout())->addLayout(zeile);
}

// EZP, AZP, GSP and Syn 1 are not touched here and keep the visibility they have.
void TFormGrafik::punktFelderSichtbar(bool visGSPs)
{
    for (QLineEdit* e : EditGSP2B6)
        e->parentWidget()->setVisible(visGSPs);
    for (QLineEdit* e : {EditSYN2, EditSynAus1, EditSynAus2})
        e->parentWidget()->setVisible(visGSPs);
}

// EZP, AZP and GSP show second 0 as a time. The points further down, GSP2 to GSP6 and the sync
// points and outputs, show 0 as dashes, because there it means not set.
void TFormGrafik::ShowEZP(const PD_TYP* P) { EditEZP->setText(sekunden(P->ezp)); }
void TFormGrafik::ShowAZP(const PD_TYP* P) { EditAZP->setText(sekunden(P->azp)); }
void TFormGrafik::ShowGSP(const PD_TYP* P) { EditGSP->setText(sekunden(P->gsp[0])); }

void TFormGrafik::ShowGSP2B6(const PD_TYP* P)
{
    for (int i = 0; i < 5; ++i)
        EditGSP2B6[i]->setText(punktOderStriche(P->gsp[i + 1]));
}

void TFormGrafik::ShowSYN1(const PD_TYP* P) { EditSYN1->setText(punktOderStriche(P->anforderzeit1)); }
void TFormGrafik::ShowSYN2(const PD_TYP* P) { EditSYN2->setText(punktOderStriche(P->anforderzeit2)); }
void TFormGrafik::ShowSynAus1(const PD_TYP* P) { EditSynAus1->setText(punktOderStriche(P->syncp1)); }
void TFormGrafik::ShowSynAus2(const PD_TYP* P) { EditSynAus2->setText(punktOderStriche(P->syncp2)); }

void TFormGrafik::ShowAlle(const PD_TYP* P)
{
    ShowEZP(P);
    ShowAZP(P);
    ShowGSP(P);
    ShowSYN1(P);
    ShowSYN2(P);
    ShowSynAus1(P);
    ShowSynAus2(P);
    ShowGSP2B6(P);
}

// True is the bad outcome: at least one point failed the check. Even with Melden false the call
// has effects: it renews HUFehlerAktiv and OkGrundPunkte and runs freigabe; Melden only adds the
// message box.
bool TFormGrafik::TestGrUmlauf(const PD_TYP* P, bool Melden)
{
    const PunkteHinterUmlauf f = GrUmlaufFehler(P);
    HUFehlerAktiv = f.irgendeiner();
    QString text;
    OkGrundPunkte.clear();
    const std::pair<bool, int> zeilen[] = {{f.ezp, 4534},    {f.azp, 4535},  {f.gsp, 4536},
                                           {f.syn1, 4537},   {f.syncv1, 4538}, {f.syncp1, 4539},
                                           {f.syn2, 4540},   {f.syncv2, 4541}, {f.syncp2, 4542}};
    for (const auto& [fehler, nummer] : zeilen) {
        if (!fehler)
            continue;
        // The message gets the strings exactly as they are stored, with no separator added here.
        // The list for the greyed OK trims them and joins them with commas.
        text += LoadStr(nummer);
        // The greyed OK names the points on one line.
        if (!OkGrundPunkte.isEmpty())
            OkGrundPunkte += QStringLiteral(", ");
        OkGrundPunkte += LoadStr(nummer).trimmed();
    }
    // Runs with and without errors, once HUFehlerAktiv and OkGrundPunkte both hold the new result.
    freigabe();
    if (Melden && HUFehlerAktiv) {
        PanelInfo->hide();
        MessageHook::show(text, LoadStr(1004), MbOk | MbIconError);
    }
    return HUFehlerAktiv;
}

bool TFormGrafik::SynpunktDialogDa() const
{
    return EO::has(EO::FSyn);
}

// SNr 1 works on the first set of sync fields, any other number on the second. False means either
// that the dialog was cancelled or that there is no dialog to open; in both cases the settings are
// not written here.
bool TFormGrafik::EditSynpunkt(PD_TYP* P, int SNr, bool Default)
{
    auto* dialog = EO::windowAs<EO::ISyncPointDialog>(EO::FSyn);
    bool ok = false;
    if (dialog) {
        const bool eins = SNr == 1;
        int32_t& weiter = eins ? P->weiterzeit1 : P->weiterzeit2;
        int32_t& punkt = eins ? P->anforderzeit1 : P->anforderzeit2;
        int32_t& verz = eins ? P->syncv1 : P->syncv2;
        // The bridge count is kept in AD, not in the plan record like the other three values.
        int32_t& fehla = eins ? AD.fehla1 : AD.fehla2;
        EO::SynpunktWerte werte{weiter, punkt, verz, fehla};
        PanelInfo->hide();
        ok = dialog->Synpunkt(*P, P->umlaufzeit, SNr, PWahl, Default, werte);
        if (ok) {
            // A removed sync point keeps no settings.
            const bool da = punkt != 0;
            weiter = da ? werte.weiterzeit : 0;
            verz = da ? werte.syncv : 0;
            fehla = da ? werte.fehla : 0;
            FUpDate();
        }
    }
    // Needed after a cancel as well: synpunkt stores the new time before it opens the dialog, so
    // the plan may have changed although ok is false.
    TestGrUmlauf(P, false);
    return ok;
}

// The conditions stand in this order because the last one opens the dialog: it must not be reached
// for a maximum plan, an unset point or a missing dialog. Default is false, since an existing
// point brings its own settings.
void TFormGrafik::EditSYN1DblClick()
{
    // A change made in the dialog is a step of its own to undo.
    if (!Ansicht.Bild.MaxPlan && PEDIT.anforderzeit1 != 0 && SynpunktDialogDa() && EditSynpunkt(&PEDIT, 1, false))
        SEdit();
}

void TFormGrafik::EditSYN2DblClick()
{
    if (!Ansicht.Bild.MaxPlan && PEDIT.anforderzeit2 != 0 && SynpunktDialogDa() && EditSynpunkt(&PEDIT, 2, false))
        SEdit();
}

// Grp counts from 1, the arrays from 0, so Grp 32 is the last valid group and uses index 31. k
// picks one of the group's two extension slots. On false the plan is unchanged, and it is up to
// the caller to take back a point it has just placed.
bool TFormGrafik::EditDehnpunkt(PD_TYP* P, int Grp, int k, int pX, int pY)
{
    const int g = Grp - 1;
    if (g < 0 || g >= 32 || k < 0 || k > 1)
        return false;
    TFormDehn* dehn = EO::heldOrMade(FormDehn, EO::FDehn);
    if (!dehn)
        return false;
    dehn->SetGruppe(Grp);
    dehn->SetDehnzeit(P->Dehnzeit[k][g]);
    dehn->SetVerlaenger(P->Verlaenger[k][g]);
    // It opens at the clicked place.
    const QPoint scroll = Ansicht.scrollPos();
    // pX and pY are picture coordinates, so the scrolled part is taken off first: a click at 1500
    // in a picture scrolled by 1200 opens the dialog 300 pixels right of the window's left edge.
    dehn->move(x() + pX - scroll.x(), y() + pY - scroll.y() - 25);
    PanelInfo->hide();
    if (dehn->ShowModal() != 1)
        return false;
    P->Dehnzeit[k][g] = dehn->GetDehnzeit();
    P->Verlaenger[k][g] = dehn->GetVerlaenger();
    FUpDate();
    return true;
}

// Tells the user itself when the group's master data has no demand, so a caller just stops on
// false without a message of its own. g counts from 0.
bool TFormGrafik::TStammAnf(int g)
{
    if (SigGrpStamm[g].Anf)
        return true;
    MessageHook::show(4449, 1004, MbOk | MbIconError);
    return false;
}

bool TFormGrafik::TStammWB(int g)
{
    if (SigGrpStamm[g].KFBP == KFBPWechselblinker)
        return true;
    MessageHook::show(4626, 1001, MbOk | MbIconInformation);
    return false;
}


// ---- The special points ----

TFormGrafik::TPunktWerkzeug::TPunktWerkzeug(TFormGrafik& f)
    : TWerkzeug(f, {21, 22, 23, 73, 31, 32, 59, 60, 33, 34, 53, 54, 55, 56, 62, 63, 64, 65},
                {21, 22, 23, 73, 31, 53, 55, 62, 63, 64, 65})
{
}

void TFormGrafik::TPunktWerkzeug::armen()
{
    // The GSP 2-6 buttons arm with their own index; the extension flags have no trial and
    // still take their code.
    if (code() != 73 && (versuchtVorab() || code() == 59 || code() == 60))
        F.Edit.Grp.Funktion = code();
    // Code 23 writes gsp[0], so CheckGSP has to test index 0. An index of 1 to 5 left from code 73
    // would make the trial test another GSP.
    if (code() == 23)
        GSPIndex = 0;
}

// True for the tools whose point belongs to the whole program and not to the group under the
// pointer.
bool TFormGrafik::TPunktWerkzeug::baender() const
{
    return einerVon(code(), {21, 22, 23, 73});
}

// The first checked button decides; with none checked, or with another tool, the index stays 0.
// The third button, for example, gives 3, which is GSP4 in gsp[3].
void TFormGrafik::TPunktWerkzeug::info(PlanInfoEingabe& e) const
{
    // The GSP number - 1 of the armed GSP tool.
    e.GSPIndex = 0;
    if (code() != 73)
        return;
    for (int i = 0; i < 5; ++i) {
        if (F.GSPS2B6[i] && F.GSPS2B6[i]->isChecked()) {
            e.GSPIndex = i + 1;
            return;
        }
    }
}

bool TFormGrafik::TPunktWerkzeug::CheckGSP(const PD_TYP* P, int t) const
{
    // The :: is required, because the member function hides the free one of the same name.
    return ::CheckGSP(P, GSPIndex, t);
}

// Tells whether the tool may act on group g at second XS and changes nothing in the plan. An empty
// result means there is no rule here for this code, which is not the same as a refusal.
std::optional<bool> TFormGrafik::TPunktWerkzeug::versuch(int art, int g, int, int)
{
    const PD_TYP& P = PEDIT;
    const int c = P.umlaufzeit;
    const int XS = F.XS;
    const bool IstVTR = F.IstVTR;
    switch (art) {
    // Needs a free slot, and a second that neither slot holds yet. With slots 40 and 0, second 55
    // passes and 40 is refused; with 40 and 70 every second is refused. Second 0 is refused
    // because 0 marks an empty slot.
    case 31:
        return (P.Dehnpunkt[0][g] == 0 || P.Dehnpunkt[1][g] == 0) && P.Dehnpunkt[0][g] != XS
            && P.Dehnpunkt[1][g] != XS && XS != 0;
    case 53: {
        // The end of the cycle is the same moment as its start, so the light is looked up at 0
        // there. With a cycle of 90 and the pointer at 90, Licht is asked for 0, while the click
        // still stores 90.
        const int zp = XS == c ? 0 : XS;
        const bool frei = P.AbfrageAnf1[g] == 0 || P.AbfrageAnf2[g] == 0;
        bool can = einerVon(Licht(&P, g, zp), {1, 9, 17, 32}) && frei && XS != 0;
        // The VTR family queries one demand per group.
        if (IstVTR && P.AbfrageAnf1[g] != 0)
            can = false;
        return can;
    }
    case 55: {
        bool can = Licht(&P, g, XS) != 0 && (P.Ziel1[g] == 0 || P.Ziel2[g] == 0) && XS != 0;
        if (IstVTR && P.Ziel1[g] != 0)
            can = false;
        return can;
    }
    // Setting is refused when the signal is already set. Outside the VTR family the group must
    // also have no amber in the plan, and both RG and Ge must be 0 in its master data.
    case 62: {
        if (P.Wartesignal[g])
            return false;
        if (IstVTR)
            return true;
        const bool gelb = GeBli1Da(&P, g) || GeBli2Da(&P, g) || GeDau1Da(&P, g) || GeDau2Da(&P, g);
        return !gelb && SigGrpStamm[g].RG == 0 && SigGrpStamm[g].Ge == 0;
    }
    case 63:
        return P.Wartesignal[g] != 0;
    case 64:
        return P.BlOhneAnf[g] == 0;
    case 65:
        return P.BlOhneAnf[g] != 0;
    // The last second of the cycle is refused, as second 0 names the same moment.
    case 21:
    case 22:
        return XS != c;
    case 23:
        return !CheckGSP(&P, XS) && XS != c;
    case 73:
        return !CheckGSP(&P, XS);
    default:
        return std::nullopt;
    }
}

// Each step returns true as soon as the code is one of its own, even if the click changed nothing,
// so no click is worked twice.
void TFormGrafik::TPunktWerkzeug::ersterKlick(int g)
{
    if (!programmPunktKlick() && !dehnpunktKlick(g))
        gruppenPunktKlick(g);
}

// These points do not depend on the clicked row, so no group is passed in. In each case the point
// is written before SEdit, which makes the change a step to undo.
bool TFormGrafik::TPunktWerkzeug::programmPunktKlick()
{
    TFormGrafik& f = F;
    PD_TYP& P = PEDIT;
    const int XS = f.XS;
    // The program-wide points release their tool; the group points stay armed.
    const auto programmPunkt = [&f] {
        f.SpeedButtonsAllUp(nullptr);
        f.ZFunktion = 0;
        f.SEdit();
        f.TestGrUmlauf(&PEDIT, false);
    };
    switch (code()) {
    case 21:
        P.ezp = XS;
        f.ShowEZP(&P);
        programmPunkt();
        return true;
    case 22:
        P.azp = XS;
        f.ShowAZP(&P);
        programmPunkt();
        return true;
    case 23:
        P.gsp[0] = XS;
        f.ShowGSP(&P);
        programmPunkt();
        return true;
    case 73: {
        // Index 0 belongs to code 23, and the button array is read at i - 1, so i must stay within
        // 1 to 5. An index of 0 would become 1 and set GSP2.
        const int i = std::clamp(GSPIndex, 1, 5);
        P.gsp[i] = XS;
        f.ShowGSP2B6(&P);
        f.GSPS2B6[i - 1]->setChecked(false);
        f.ZFunktion = 0;
        f.SEdit();
        f.TestGrUmlauf(&P, false);
        // Second 0 removes a GSP from 2 to 6: its field now shows dashes, and the message names
        // the GSP by number, i + 1.
        if (XS == 0)
            MessageHook::show(StringTools::substResourceString(4420, QStringLiteral("{1}"), QString::number(i + 1)),
                              LoadStr(1001), MbOk | MbIconInformation);
        return true;
    }
    default:
        return false;
    }
}

bool TFormGrafik::TPunktWerkzeug::dehnpunktKlick(int g)
{
    TFormGrafik& f = F;
    PD_TYP& P = PEDIT;
    const int XS = f.XS;
    switch (code()) {
    case 31: {
        // Both slots used: nothing.
        const int s = P.Dehnpunkt[0][g] == 0 ? 0 : (P.Dehnpunkt[1][g] == 0 ? 1 : -1);
        if (s < 0)
            return true;
        // The point is stored before the dialog opens, since EditDehnpunkt handles only its two
        // settings, not its second.
        P.Dehnpunkt[s][g] = XS;
        // YS is the group number counted from 1, as EditDehnpunkt expects, where g counts from 0.
        // If the dialog is cancelled, the point is taken back together with its settings.
        if (!f.EditDehnpunkt(&P, f.YS, s, f.XM, f.YM))
            P.Dehnpunkt[s][g] = P.Dehnzeit[s][g] = P.Verlaenger[s][g] = 0;
        f.SEdit();
        return true;
    }
    case 32: {
        bool geaendert = false;
        for (int k = 0; k < 2; ++k) {
            // An empty slot holds 0 and would match a pointer at second 0, hence the separate
            // test.
            if (P.Dehnpunkt[k][g] == 0 || P.Dehnpunkt[k][g] != XS)
                continue;
            P.Dehnpunkt[k][g] = P.Dehnzeit[k][g] = P.Verlaenger[k][g] = 0;
            // Bit k of verlueDehn belongs to slot k. It goes with the point, or the next point
            // placed in this slot would inherit the flag. With 3 stored and k = 1 this leaves 1.
            P.verlueDehn[g] = int8_t(P.verlueDehn[g] & ~(1 << k));
            geaendert = true;
        }
        if (geaendert)
            punktNeu();
        return true;
    }
    case 59:
    case 60: {
        const bool an = code() == 59;
        // Remembered so that a click beside the points, or one that sets a flag already set, is
        // neither redrawn nor recorded. With points at 30 and 60, flags 1 and a click at 60, code
        // 59 gives 3 and code 60 would bring back 1.
        const int8_t vorher = P.verlueDehn[g];
        for (int k = 0; k < 2; ++k) {
            if (P.Dehnpunkt[k][g] == 0 || P.Dehnpunkt[k][g] != XS)
                continue;
            P.verlueDehn[g] = int8_t(an ? P.verlueDehn[g] | (1 << k) : P.verlueDehn[g] & ~(1 << k));
        }
        if (P.verlueDehn[g] != vorher)
            punktNeu();
        return true;
    }
    default:
        return false;
    }
}

// The common end of a change to a group's points. It leaves ZFunktion alone, so the tool stays
// armed for the next group.
void TFormGrafik::TPunktWerkzeug::punktNeu()
{
    F.FUpDate();
    F.SEdit();
}

// Returns true for each of its own codes, also when a message has refused the click or no stored
// point was hit.
bool TFormGrafik::TPunktWerkzeug::gruppenPunktKlick(int g)
{
    TFormGrafik& f = F;
    PD_TYP& P = PEDIT;
    const int XS = f.XS;
    // The slots of a pair of group points that hold XS become 0; true when one did.
    const auto paarLoeschen = [XS](int32_t& a, int32_t& b) {
        bool geaendert = false;
        for (int32_t* s : {&a, &b}) {
            if (*s != 0 && *s == XS) {
                *s = 0;
                geaendert = true;
            }
        }
        return geaendert;
    };
    switch (code()) {
    // There is one wait point per group, so a click replaces the old one. A click at second 0
    // leaves the group without one, as 0 means not set.
    case 33:
        P.wartepunkt[g] = XS;
        punktNeu();
        return true;
    case 34:
        if (P.wartepunkt[g] != 0 && P.wartepunkt[g] == XS) {
            P.wartepunkt[g] = 0;
            punktNeu();
        }
        return true;
    case 53:
        // With the first slot used, the second is written without a further test; the trial for
        // code 53 is what refuses a group whose two slots are both taken. Code 55 relies on its
        // trial in the same way.
        if (!f.TStammAnf(g))
            return true;
        (P.AbfrageAnf1[g] == 0 ? P.AbfrageAnf1[g] : P.AbfrageAnf2[g]) = XS;
        // Stands before punktNeu, so that a switched amber is redrawn and undone together with the
        // demand that caused it.
        anforderungFuerGelb(g);
        punktNeu();
        return true;
    case 54:
        if (paarLoeschen(P.AbfrageAnf1[g], P.AbfrageAnf2[g]))
            punktNeu();
        return true;
    case 55:
        if (!f.TStammAnf(g))
            return true;
        (P.Ziel1[g] == 0 ? P.Ziel1[g] : P.Ziel2[g]) = XS;
        punktNeu();
        return true;
    case 56:
        if (paarLoeschen(P.Ziel1[g], P.Ziel2[g]))
            punktNeu();
        return true;
    case 62:
    case 63:
        // One line for both tools: 62 stores true and 63 false. Codes 64 and 65 do the same with
        // BlOhneAnf.
        P.Wartesignal[g] = code() == 62;
        punktNeu();
        return true;
    case 64:
    case 65:
        P.BlOhneAnf[g] = code() == 64;
        punktNeu();
        return true;
    default:
        return false;
    }
}

// Steady amber is tested first, so a group with both kinds gets only the first question. For
// flashing amber the flag is cleared without asking when the group has flashing green. Answering
// no keeps the flag.
void TFormGrafik::TPunktWerkzeug::anforderungFuerGelb(int g)
{
    PD_TYP& P = PEDIT;
    // A queried demand switches the amber of a group that ran without demand.
    if (P.BlOhneAnf[g] && GelbDauerDa(&P, g)) {
        if (MessageHook::show(4425, 1001, MbYesNo | MbIconInformation) == MsgBoxAnswer::Ja)
            P.BlOhneAnf[g] = 0;
    } else if (P.BlOhneAnf[g] && GelbblinkenDa(&P, g)) {
        if (GruppeHatGruenBlinken(g)
            || MessageHook::show(4426, 1001, MbYesNo | MbIconInformation) == MsgBoxAnswer::Ja)
            P.BlOhneAnf[g] = 0;
    }
}

// ---- The sync points ----

bool TFormGrafik::TSynpunktWerkzeug::baender() const
{
    return code() == 51 || code() == 52;
}

// The two sync points may not share a second. With the other one at 40, second 40 is refused and
// 41 passes. An unset one, stored as 0, blocks nothing, and second 0 always passes, because that
// click removes the point.
std::optional<bool> TFormGrafik::TSynpunktWerkzeug::versuch(int art, int, int, int)
{
    const PD_TYP& P = PEDIT;
    const int XS = F.XS;
    switch (art) {
    case 51:
        return P.anforderzeit2 == 0 || P.anforderzeit2 != XS;
    case 52:
        return P.anforderzeit1 == 0 || P.anforderzeit1 != XS;
    default:
        return std::nullopt;
    }
}

bool TFormGrafik::TSynpunktWerkzeug::FrageSyn(int t)
{
    // A radio clock handles sync points up to second 255 only.
    if (t <= 255)
        return true;
    // Second 255 passes silently and 256 asks. On no, synpunkt leaves the stored point as it was.
    return MessageHook::show(4448, 1003, MbYesNo | MbIconWarning) == MsgBoxAnswer::Ja;
}

// Every code other than 51 and 52 is taken as an output here: 71 is the first, anything else the
// second. The tool is released even when the user has declined or cancelled.
void TFormGrafik::TSynpunktWerkzeug::ersterKlick(int)
{
    if (code() == 51 || code() == 52)
        synpunkt(code() == 51 ? 1 : 2);
    else
        synAusgang(code() == 71 ? 1 : 2);
    // The sync points release their tool.
    F.SpeedButtonsAllUp(nullptr);
    F.ZFunktion = 0;
    F.SEdit();
    // EditSynpunkt has already tested after its dialog, but a removed sync point and a changed
    // output are tested only here.
    F.TestGrUmlauf(&PEDIT, false);
}

void TFormGrafik::TSynpunktWerkzeug::synpunkt(int nr)
{
    TFormGrafik& f = F;
    PD_TYP& P = PEDIT;
    const int XS = f.XS;
    const bool eins = nr == 1;
    // Second 0 is the way to remove a sync point. Its time, delay and continue time are cleared
    // together, and the dialog does not open.
    if (XS == 0) {
        (eins ? P.anforderzeit1 : P.anforderzeit2) = 0;
        (eins ? P.syncv1 : P.syncv2) = 0;
        (eins ? P.weiterzeit1 : P.weiterzeit2) = 0;
        eins ? f.ShowSYN1(&P) : f.ShowSYN2(&P);
        f.FUpDate();
        f.AlleFunktionenAus();
        MessageHook::show(eins ? 4421 : 4422, 1001, MbOk | MbIconInformation);
    } else if (FrageSyn(XS)) {
        // A sync point moved keeps its continue time, delay and bridge count for the
        // dialog to show; only a new one starts from the defaults.
        const bool neu = (eins ? P.anforderzeit1 : P.anforderzeit2) == 0;
        (eins ? P.anforderzeit1 : P.anforderzeit2) = XS;
        eins ? f.ShowSYN1(&P) : f.ShowSYN2(&P);
        // neu had to be read before XS was stored, as afterwards the time is no longer 0. The
        // result is not used: unlike an extension point, a sync point stays at its new second when
        // the dialog is cancelled.
        f.EditSynpunkt(&P, nr, neu);
    }
}

// An output is a single second without settings, so there is no dialog; storing 0 removes it, and
// the message says so.
void TFormGrafik::TSynpunktWerkzeug::synAusgang(int nr)
{
    TFormGrafik& f = F;
    PD_TYP& P = PEDIT;
    const bool eins = nr == 1;
    (eins ? P.syncp1 : P.syncp2) = f.XS;
    eins ? f.ShowSynAus1(&P) : f.ShowSynAus2(&P);
    if (f.XS == 0) {
        f.AlleFunktionenAus();
        MessageHook::show(eins ? 4423 : 4424, 1001, MbOk | MbIconInformation);
    }
}

// ---- Changing one edge of a green ----

std::optional<bool> TFormGrafik::TZeitAendernWerkzeug::versuch(int, int g, int, int)
{
    TFormGrafik& f = F;
    TPlanEdit& Edit = f.Edit;
    PD_TYP& PWork = f.PWork;
    GRPGRAF_TYP& Grp = Edit.Grp;
    const int YS = f.YS;
    const int XS = f.XS;
    const int minGr = SigGrpStamm[g].MinGr;
    // Before the first click the trial only asks whether an edge is within reach in PEDIT. After
    // it, the edge follows the pointer in the working copy PWork, and the result is judged there,
    // so a refused position leaves PEDIT untouched.
    if (f.ZVon) {
        Grp.MinGr = minGr;
        // Looking one second earlier still finds an interval that ends right at the pointer;
        // TestUmlauf is there because XS - 1 is -1 at second 0. Both results are taken before the
        // ||, so the second lookup runs even when the first succeeds.
        const bool h = Edit.GetFZ(&PEDIT, YS, TestUmlauf(&PEDIT, XS - 1));
        const bool c = Edit.GetFZ(&PEDIT, YS, XS);
        MerkZeitVorneAendern = Grp.Von;
        // The pointer must be at most one second after the start or before the end.
        const bool vorne = Grp.VX - Grp.Von < 2 && Grp.VX >= Grp.Von;
        const bool hinten = Grp.Bis - Grp.VX < 2 && Grp.VX <= Grp.Bis;
        // For an interval from 20 to 45 the front is taken at 20 and 21, the end at 44 and 45, and
        // 22 to 43 are refused. In an interval so short that both edges are in reach, the front
        // wins.
        Edit.VorneSchieben = vorne;
        return (h || c) && (vorne || hinten);
    }
    Edit.Verschieben(&PWork, YS, XS);
    const bool bisOk = TestBis(&PWork, Grp, Grp.VFarbe, YS, XS);
    bool Can = Edit.VorneSchieben ? !TestAlleUeberlapp(&PWork, YS) && bisOk : bisOk;
    const int gr1 = Gett(PWork.gruenvon1[g], PWork.gruenbis1[g], &PWork);
    const int gr2 = Gett(PWork.gruenvon2[g], PWork.gruenbis2[g], &PWork);
    if (!(Grp.GrBlinken && Grp.GrBlimGruen)) {
        // Both greens of the group are measured, not just the one being dragged. A length of 0 is
        // a green that does not exist and is exempt: with a minimum of 5, a length of 4 is
        // refused, while 0 and 5 pass.
        for (int d : {gr1, gr2}) {
            if (d > 0 && d < Grp.MinGr)
                Can = false;
        }
        return Can;
    }
    // The green keeps room for its flashing range.
    const int L = Grp.V2 ? gr2 : gr1;
    // The green must be longer than its flashing range: with 3 seconds of flashing, a length of 3
    // is refused and 4 passes if the minimum allows it.
    if (L <= Grp.GrBlDauer || L == 0 || L < Grp.MinGr)
        Can = false;
    if (Grp.GrBlMitte) {
        const int von = Grp.V2 ? PWork.gruenvon2[g] : PWork.gruenvon1[g];
        const int bis = Grp.V2 ? PWork.gruenbis2[g] : PWork.gruenbis1[g];
        // Measures from the flashing range to the edge that stays put, so that the moving edge
        // cannot cut into the range. With green from 10 to 40 and flashing from 20 to 25, dragging
        // the front gives 40 - 25 = 15: the green needs 5 + 15 = 20 seconds, so it may start at 20
        // but not at 21.
        const int offset = Edit.VorneSchieben ? Gett(Grp.GrBlBis, bis, &PWork) : Gett(von, Grp.GrBlVon, &PWork);
        if (L < Grp.GrBlDauer + offset || L == 0)
            Can = false;
    }
    return Can;
}

void TFormGrafik::TZeitAendernWerkzeug::ersterKlick(int g)
{
    TFormGrafik& f = F;
    GRPGRAF_TYP& Grp = f.Edit.Grp;
    const int XS = f.XS;
    const int L = Licht(&PEDIT, g, XS);
    // At a green's end second the pointer is already past the green.
    const bool gruen = L == 2 || L == 10 || L == 18;
    // For a green from 20 to 45 clicked at 45, the light there is no longer green, so the interval
    // is looked up at 44. VFarbe still comes from the trial at this point.
    const int t = Grp.VFarbe == FarbeGruen && !gruen ? TestUmlauf(&PEDIT, XS - 1) : XS;
    f.Edit.GetFZ(&PEDIT, f.YS, t);
    Grp.FarbDauer = Grp.V2 ? Gett(PEDIT.gruenvon2[g], PEDIT.gruenbis2[g], &PEDIT)
                           : Gett(PEDIT.gruenvon1[g], PEDIT.gruenbis1[g], &PEDIT);
    if (Grp.GrBlinken && Grp.VFarbe == FarbeGruen) {
        // Finds which of the two stored ranges lies in the green taken. If the second does not
        // overlap it, the first is assumed, and GrBlimGruen then records whether that one really
        // does. For a green from 50 to 80 with ranges 10 to 14 and 77 to 80, the second is chosen
        // and GrBlRechts is set.
        Grp.GrBlV2 = Ueberlapp(Grp.Von, Grp.Bis, PEDIT.gelbblinkv2[g], PEDIT.gelbblinkb2[g]);
        Grp.GrBlVon = Grp.GrBlV2 ? PEDIT.gelbblinkv2[g] : PEDIT.gelbblinkv1[g];
        Grp.GrBlBis = Grp.GrBlV2 ? PEDIT.gelbblinkb2[g] : PEDIT.gelbblinkb1[g];
        Grp.GrBlimGruen = Ueberlapp(Grp.Von, Grp.Bis, Grp.GrBlVon, Grp.GrBlBis);
        // Exactly one of the three flags is set; a range that fills the whole green counts as
        // left. GrBlMitte also comes out true for a range outside the green, so it means something
        // only together with GrBlimGruen, as the trial tests it.
        Grp.GrBlLinks = Grp.Von == Grp.GrBlVon;
        Grp.GrBlRechts = !Grp.GrBlLinks && Grp.Bis == Grp.GrBlBis;
        Grp.GrBlMitte = !Grp.GrBlLinks && !Grp.GrBlRechts;
        Grp.GrBlDauer = Gett(Grp.GrBlVon, Grp.GrBlBis, &PEDIT);
    }
    f.AktCursor = -14;
    f.SetCursorForm();
    // Comes last, when Grp fully describes the interval and its flashing range.
    intervallFassen();
}

bool TFormGrafik::TZeitAendernWerkzeug::zweiterKlick()
{
    TFormGrafik& f = F;
    GRPGRAF_TYP& Grp = f.Edit.Grp;
    PD_TYP& PWork = f.PWork;
    if (!intervallLoslassen())
        return false;
    const int n = Grp.Nr - 1;
    // Start and growth of a green whose end has moved later; both stay 0 if neither did. An end
    // moved from 45 to 48 in a green starting at 20 gives 20 and 3. This must be worked out before
    // GruppeKopieren, after which PEDIT no longer holds the old end.
    int Zeitpunkt = 0;
    int Betrag = 0;
    if (PWork.gruenbis1[n] > PEDIT.gruenbis1[n]) {
        Zeitpunkt = PWork.gruenvon1[n];
        Betrag = PWork.gruenbis1[n] - PEDIT.gruenbis1[n];
    } else if (PWork.gruenbis2[n] > PEDIT.gruenbis2[n]) {
        Zeitpunkt = PWork.gruenvon2[n];
        Betrag = PWork.gruenbis2[n] - PEDIT.gruenbis2[n];
    }
    GruppeKopieren(&PEDIT, &PWork, Grp.Nr, Grp.Nr);
    f.Edit.CheckVonBis(n);
    // A notice only: the new times are already in PEDIT and stay there.
    if (PWork.wartepunkt[n] != 0 || PWork.Dehnpunkt[0][n] != 0 || PWork.Dehnpunkt[1][n] != 0)
        MessageHook::show(StringTools::substResourceString(4439, QStringLiteral("{1}"), QString::number(Grp.Nr)),
                          LoadStr(1001), MbOk | MbIconInformation);
    // Asked only if a green was lengthened and GruenHinterZeit reports green after its start. On
    // yes, the colours behind that time are moved by the same number of seconds.
    if (Zeitpunkt != 0 && GruenHinterZeit(&PEDIT, Zeitpunkt)) {
        const QString frage = StringTools::substString(LoadStr(4442), QStringLiteral("{1}"), QString::number(Grp.Nr),
                                                       QStringLiteral("{2}"), LoadStr(Grp.GrD ? 4440 : 4441));
        if (MessageHook::show(frage, LoadStr(1006), MbYesNo | MbIconInformation) == MsgBoxAnswer::Ja) {
            const int Erg = FarbenHinterZeitVerschieben(&PEDIT, Zeitpunkt, Betrag);
            f.SetFLLS(UmlaufzeitBegrenzt(PEDIT));
            // The shift worked on PEDIT and may reach other groups, so the working copy has to be
            // brought level in full, or the next drag would start from old times.
            std::memcpy(&PWork, &PEDIT, sizeof PEDIT);
            if (Erg == 1 || Erg == 2)
                MessageHook::show(Erg == 1 ? 4446 : 4447, 1003, MbOk | MbIconWarning);
        }
    }
    f.FBild();
    f.SEdit();
    if (f.irgendwelcheAnfZiel())
        MessageHook::show(4443, 1001, MbOk | MbIconInformation);
    return true;
}
