/*
 * Edits the monitoring of controllers with one power card per group, on a working copy that
 * FormShow takes from the stored record and ButtonOkClick writes back. The controls show one pair
 * of program PWahl and group GWahl; PutData stores them before the pair changes and SetData loads
 * them afterwards. Click rules keep the boxes consistent, and setzeMitKlick applies the same rules
 * when the program sets a box. The blind-module adaptation holds for a group in all programs, so
 * switching it carries the group's settings to the other programs, and some copy and clear
 * operations are refused while it is on.
 */
#include "safety/UeberwachungKSL12.h"

#include "checks/MonitoringChecks.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FormTools.h"
#include "dialogs/SmallDialog.h"
#include "functions/FunktionsWidgets.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "safety/UeberwachungFelder.h"
#include "safety/UeberwachungsWidgets.h"
#include "text/TextFields.h"
#include "text/Texts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

TFormUeberwachungKSL12* FormUeberwachungKSL12 = nullptr;

namespace UeFe = UeberwachungFelder;
namespace UeWi = UeberwachungsWidgets;

namespace {

// One card per group; the adaptation test looks at groups 1 to 24.
constexpr int kUe12EineKarte = 1;
constexpr int kUe12BlindGruppen = 24;
constexpr int kUe12Knoepfe = 12;

} // namespace

TFormUeberwachungKSL12::TFormUeberwachungKSL12() : TEditorForm(EditorOpeners::FUeberwachungKSL12)
{
    setWindowTitle(LoadStr(8100));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(620, 470);

    TabP = new QTabBar(this);
    TabP->setObjectName(QStringLiteral("TabP"));
    TabP->setGeometry(8, 8, 604, 22);
    // Rebuilding the tabs can raise this signal too. Without the m_laden test, TabPChange would
    // then write the old controls into the freshly loaded working copy.
    connect(TabP, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_laden)
            TabPChange(index);
    });
    UeWi::gruppenKnoepfe(this, SpeedButtonGrp, kUe12Knoepfe, TabP->width(), 34, [this](int g) { SpeedButtonClick(g); });

    FunktionsWidgets::label(this, "LabelBezeichnung", QStringLiteral("Bezeichnung"), 8, 70);
    MemoBezeichnung = UeWi::anzeige(this, "MemoBezeichnung", QRect(90, 66, 120, 21));

    // Fills the inherited lamp control pointers in one assignment; it has to come before the
    // connections below, which use them.
    static_cast<UeWi::Lampenfelder&>(*this) = UeWi::lampenfelder(this, QPoint(8, 96));

    auto* aus = new QGroupBox(QStringLiteral("Fehlerabschaltung Steuerung"), this);
    aus->setObjectName(QStringLiteral("GroupBoxAus"));
    aus->setGeometry(188, 172, 230, 94);
    CBRotK1 = UeWi::checkBox(aus, "CBRotK1", QStringLiteral("Rot defekt"), QRect(10, 20, 200, 20));
    CBGelbK1 = UeWi::checkBox(aus, "CBGelbK1", QStringLiteral("Gelb defekt"), QRect(10, 42, 200, 20));
    CBGruenK1 = UeWi::checkBox(aus, "CBGruenK1", QStringLiteral("Grün defekt"), QRect(10, 64, 200, 20));

    auto* blind = new QGroupBox(QStringLiteral("Anpassung Überwachung für Blindenmodul"), this);
    blind->setObjectName(QStringLiteral("GroupBoxBlind"));
    blind->setGeometry(8, 344, 410, 76);
    RadioButtonJa = UeWi::radio(blind, "RadioButtonJa", QStringLiteral("Ja"), QRect(10, 22, 60, 20));
    RadioButtonNein = UeWi::radio(blind, "RadioButtonNein", QStringLiteral("Nein"), QRect(10, 46, 60, 20));
    LabelBlind1 = FunktionsWidgets::label(blind, "LabelBlind1", QStringLiteral("Diese Einstellung gilt für"), 100, 24);
    LabelBlind2 = FunktionsWidgets::label(blind, "LabelBlind2", QStringLiteral("alle Programme !"), 100, 42);

    // Qt emits clicked for user actions but not for setChecked, so the rules can set boxes without
    // triggering one another. Code that wants the rules to run goes through setzeMitKlick.
    connect(CBDefektRotA, &QCheckBox::clicked, this, [this] { CBDefektRotClick(CBDefektRotA); });
    connect(CBDefektRotB, &QCheckBox::clicked, this, [this] { CBDefektRotClick(CBDefektRotB); });
    connect(CBDefektGelb, &QCheckBox::clicked, this, [this] { CBDefektFarbeClick(CBDefektGelb, CBGelbK1); });
    connect(CBDefektGruen, &QCheckBox::clicked, this, [this] { CBDefektFarbeClick(CBDefektGruen, CBGruenK1); });
    for (QCheckBox* box : {CBRotK1, CBGelbK1, CBGruenK1})
        connect(box, &QCheckBox::clicked, this, [this] { SetFreigaben(); });
    connect(RadioButtonJa, &QRadioButton::clicked, this, [this] { RadioButtonJaClick(); });
    connect(RadioButtonNein, &QRadioButton::clicked, this, [this] { RadioButtonNeinClick(); });
    // Both buttons share one handler, as it records the state of the pair and not which button was
    // entered.
    onEnter(RadioButtonJa, [this] { RadioButtonJaEnter(); });
    onEnter(RadioButtonNein, [this] { RadioButtonJaEnter(); });

    ButtonKopier = editorButton(this, "ButtonKopier", QStringLiteral("Kopieren"), QRect(284, 436, 75, 25));
    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(364, 436, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(444, 436, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(524, 436, 75, 25));
    connect(ButtonKopier, &QPushButton::clicked, this, [this] { ButtonKopierClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys();
}

void TFormUeberwachungKSL12::FormShow()
{
    OkAb = false;
    Temp_UEBERWACHUNGEN = UEBERWACHUNGEN;
    // GZ limits the visible buttons and the groups that whole-program copies and clears cover.
    GZ = AGD.ATyp == ATypKSL12Master ? 8 : 12;
    // Compares only the first card of each group, the one this editor can change.
    AlleGleich = UeberProgrammeGleich(Temp_UEBERWACHUNGEN, GetProgTypLimit(), GZ, kUe12EineKarte);
    m_laden = true;
    UeWi::programmTabs(this, TabP, AlleGleich, 48);
    PWahl = 0;
    TabP->setCurrentIndex(0);
    m_laden = false;
    GWahl = GWahlVor = 0;
    // With GZ 12 and phasenzahl 5, all twelve buttons show but only the first five can be pressed.
    for (int g = 0; g < kUe12Knoepfe; ++g) {
        SpeedButtonGrp[g]->setVisible(g < GZ);
        UeWi::setBold(SpeedButtonGrp[g], false);
        SpeedButtonGrp[g]->setChecked(false);
        SpeedButtonGrp[g]->setEnabled(g < AD.phasenzahl);
    }
    InitFertig = true;
    SetData();
    SetGruppe();
    // Needed even after SetData: setzeMitKlick skips boxes that already have the wanted state, so
    // the enabled states may not have been updated yet.
    SetFreigaben();
    CBDefektRotA->setFocus();
}

// Sets a box as if the user had clicked it. An unchanged box triggers no rule, and the status
// boxes have none to trigger.
void TFormUeberwachungKSL12::setzeMitKlick(QCheckBox* box, bool an)
{
    if (box->isChecked() == an)
        return;
    box->setChecked(an);
    if (box == CBDefektRotA || box == CBDefektRotB)
        CBDefektRotClick(box);
    else if (box == CBDefektGelb)
        CBDefektFarbeClick(box, CBGelbK1);
    else if (box == CBDefektGruen)
        CBDefektFarbeClick(box, CBGruenK1);
    else if (box == CBRotK1 || box == CBGelbK1 || box == CBGruenK1)
        SetFreigaben();
}

void TFormUeberwachungKSL12::SetData()
{
    const UEBER_TYP& u = Temp_UEBERWACHUNGEN;
    const int p = PWahl, g = GWahl;
    // Set before the radio buttons, so their click rules see no change of the adaptation.
    RadioJa = !u.UlaUe[g][0];
    ShowBlind();
    // The radio buttons must be right before the lamp boxes are set, because WarnBlind reads
    // RadioButtonNein and would undo a box being switched on.
    UeWi::setzeRadios(RadioButtonJa, RadioJa, RadioButtonNein, !RadioJa);
    // Remembers the loaded choice, so that a refused question can return to it.
    MRadioButtonJa = RadioJa;
    MRadioButtonNein = !RadioJa;
    // In table order, each with its click rules; later settings override what a rule changed.
    setzeMitKlick(CBDefektRotA, u.RotADef[p][g][0]);
    setzeMitKlick(CBDefektRotB, u.RotBDef[p][g][0]);
    setzeMitKlick(CBDefektGelb, u.GelbDef[p][g][0]);
    setzeMitKlick(CBDefektGruen, u.GruenDef[p][g][0]);
    UeWi::setzeRadios(RadioButtonOder, u.RotDefOder[p][g][0], RadioButtonUnd, !u.RotDefOder[p][g][0]);
    setzeMitKlick(CBStatusRotA, u.RotAStatus[p][g][0]);
    setzeMitKlick(CBStatusRotB, u.RotBStatus[p][g][0]);
    setzeMitKlick(CBStatusGelb, u.GelbStatus[p][g][0]);
    setzeMitKlick(CBStatusGruen, u.GruenStatus[p][g][0]);
    setzeMitKlick(CBRotK1, u.RotAus[p][g][0]);
    // Undoes the automatic tick where the record says otherwise: with GelbDef 1 and GelbAus 0,
    // switching on the yellow monitoring ticks this box, and this line clears it again. A stored
    // shutdown flag without its monitored colour does not survive, since SetFreigaben unticks it.
    setzeMitKlick(CBGelbK1, u.GelbAus[p][g][0]);
    setzeMitKlick(CBGruenK1, u.GruenAus[p][g][0]);
}

// Writes to the pair PWahl and GWahl, so callers run it before they change either; otherwise the
// shown settings would land in the wrong group or program.
void TFormUeberwachungKSL12::PutData()
{
    UEBER_TYP& u = Temp_UEBERWACHUNGEN;
    const int p = PWahl, g = GWahl;
    u.RotADef[p][g][0] = CBDefektRotA->isChecked();
    u.RotBDef[p][g][0] = CBDefektRotB->isChecked();
    u.GelbDef[p][g][0] = CBDefektGelb->isChecked();
    u.GruenDef[p][g][0] = CBDefektGruen->isChecked();
    u.RotDefOder[p][g][0] = RadioButtonOder->isChecked();
    u.RotAStatus[p][g][0] = CBStatusRotA->isChecked();
    u.RotBStatus[p][g][0] = CBStatusRotB->isChecked();
    u.GelbStatus[p][g][0] = CBStatusGelb->isChecked();
    u.GruenStatus[p][g][0] = CBStatusGruen->isChecked();
    u.RotAus[p][g][0] = CBRotK1->isChecked();
    u.GelbAus[p][g][0] = CBGelbK1->isChecked();
    u.GruenAus[p][g][0] = CBGruenK1->isChecked();
    // Stored inverted, 1 for "Nein", and without a program index, so this one value changes for
    // all programs at once.
    u.UlaUe[g][0] = RadioButtonNein->isChecked();
}

void TFormUeberwachungKSL12::SetCaption()
{
    setWindowTitle(UeWi::titel(AlleGleich, PWahl, GWahl) + UeWi::gruppenName(GWahl));
    SetMemoText(MemoBezeichnung, GetGrpBez(GWahl));
}

void TFormUeberwachungKSL12::SetGruppe()
{
    // GWahlVor must hold the group shown before, so that its button can lose the mark.
    UeWi::markiereGruppe(SpeedButtonGrp, GZ, GWahlVor, GWahl);
    SetCaption();
}

// Keeps the rule that a colour can shut the controller down only while it is monitored: the
// shutdown box is disabled and also unticked, so PutData cannot store a leftover flag.
void TFormUeberwachungKSL12::SetFreigaben()
{
    const bool A = CBDefektRotA->isChecked(), B = CBDefektRotB->isChecked();
    CBRotK1->setEnabled(A || B);
    UeWi::rotRegeln(RadioButtonOder, RadioButtonUnd, A, B);
    CBGelbK1->setEnabled(CBDefektGelb->isChecked());
    CBGruenK1->setEnabled(CBDefektGruen->isChecked());
    if (!A && !B)
        CBRotK1->setChecked(false);
    if (!CBDefektGelb->isChecked())
        CBGelbK1->setChecked(false);
    if (!CBDefektGruen->isChecked())
        CBGruenK1->setChecked(false);
}

void TFormUeberwachungKSL12::SpeedButtonClick(int g)
{
    // The order matters: store the old group, switch, then load the new one.
    PutData();
    GWahlVor = GWahl;
    GWahl = g;
    SetData();
    SelectAllMemos(this);
    SetGruppe();
}

void TFormUeberwachungKSL12::TabPChange(int index)
{
    // The tab bar has already moved on, but PWahl still names the old program, so the controls are
    // stored there.
    PutData();
    PWahl = index;
    GWahlVor = GWahl;
    // A program change always starts at the first group.
    GWahl = 0;
    SetGruppe();
    SetData();
    SelectAllMemos(this);
}

void TFormUeberwachungKSL12::CBDefektRotClick(QCheckBox* box)
{
    if (WarnBlind(box))
        return;
    // Runs on unticking as well: with red A and B monitored and the shutdown off, removing B
    // switches the shutdown on again because A remains.
    if (CBDefektRotA->isChecked() || CBDefektRotB->isChecked())
        CBRotK1->setChecked(true);
    SetFreigaben();
}

void TFormUeberwachungKSL12::CBDefektFarbeClick(QCheckBox* box, QCheckBox* aus)
{
    if (WarnBlind(box))
        return;
    // Switching a colour on also switches its shutdown on, which the user may then untick;
    // switching it off leaves the rest to SetFreigaben.
    if (box->isChecked())
        aus->setChecked(true);
    SetFreigaben();
}

// Returns true if the click was taken back, and the callers then stop. It concerns only boxes
// being switched on while the adaptation is active; unticking is always allowed.
bool TFormUeberwachungKSL12::WarnBlind(QCheckBox* box)
{
    if (RadioButtonNein->isChecked() || !box->isChecked())
        return false;
    box->setChecked(false);
    MessageHook::show(8127, 8120, MbOk | MbIconError);
    return true;
}

void TFormUeberwachungKSL12::RadioButtonJaEnter()
{
    MRadioButtonJa = RadioButtonJa->isChecked();
    MRadioButtonNein = RadioButtonNein->isChecked();
}

void TFormUeberwachungKSL12::RestoreBWahl()
{
    // When the click arrives, the radio buttons have already changed over, so a "no" has to set
    // both back.
    UeWi::setzeRadios(RadioButtonJa, MRadioButtonJa, RadioButtonNein, MRadioButtonNein);
    (MRadioButtonJa ? RadioButtonJa : RadioButtonNein)->setFocus();
}

void TFormUeberwachungKSL12::RadioButtonJaClick()
{
    // A click on the choice already in force asks nothing and changes nothing.
    if (RadioJa)
        return;
    if (MessageHook::show(8124, 8125, MbYesNo | MbIconQuestion | MbDefButton2) != MsgBoxAnswer::Ja) {
        RestoreBWahl();
        return;
    }
    // With the adaptation on, no lamp may be monitored. Clearing each box through its rule also
    // clears the shutdown boxes.
    for (QCheckBox* box : {CBDefektRotA, CBDefektRotB, CBDefektGelb, CBDefektGruen})
        setzeMitKlick(box, false);
    // Set before ShowBlind, which reads it; CopyBlind takes the new state from the radio buttons
    // through PutData.
    RadioJa = true;
    SetFreigaben();
    CopyBlind();
    ShowBlind();
    // The accepted choice becomes the state that a later refusal returns to.
    RadioButtonJaEnter();
}

void TFormUeberwachungKSL12::RadioButtonNeinClick()
{
    if (!RadioJa)
        return;
    if (MessageHook::show(8126, 8125, MbYesNo | MbIconQuestion | MbDefButton2) != MsgBoxAnswer::Ja) {
        RestoreBWahl();
        return;
    }
    // Works because "Nein" is already checked at this point, so WarnBlind lets red A through; its
    // rule then switches the red shutdown on.
    setzeMitKlick(CBDefektRotA, true);
    for (QCheckBox* box : {CBDefektRotB, CBDefektGelb, CBDefektGruen})
        setzeMitKlick(box, false);
    // Together with the lines above this restores the lamp, status and shutdown settings of a
    // cleared group; the red logic keeps its current choice.
    for (QCheckBox* box : {CBStatusRotA, CBStatusRotB, CBStatusGelb, CBStatusGruen})
        setzeMitKlick(box, true);
    RadioJa = false;
    SetFreigaben();
    CopyBlind();
    ShowBlind();
    RadioButtonJaEnter();
}

void TFormUeberwachungKSL12::CopyBlind()
{
    // With all programs alike nothing needs spreading now, since OK copies program 1 onto the
    // others.
    if (AlleGleich)
        return;
    // The copies are taken from the working copy, so the controls have to be stored there first.
    // Without the spreading, other programs could still monitor lamps of a group whose adaptation
    // is now on.
    PutData();
    for (int p = 0; p < 12; ++p) {
        if (p != PWahl)
            ProgCopyG(PWahl, p);
    }
}

void TFormUeberwachungKSL12::ShowBlind()
{
    LabelBlind1->setVisible(RadioJa);
    LabelBlind2->setVisible(RadioJa);
}

void TFormUeberwachungKSL12::ProgCopy(int Pv, int Pn) { UeFe::ProgCopy(Temp_UEBERWACHUNGEN, Pv, Pn, GZ, kUe12EineKarte); }

// Copies just the shown group, unlike ProgCopy, which covers groups 0 to GZ - 1.
void TFormUeberwachungKSL12::ProgCopyG(int Pv, int Pn)
{
    UeFe::ProgCopyGruppe(Temp_UEBERWACHUNGEN, Pv, Pn, GWahl, kUe12EineKarte);
}

void TFormUeberwachungKSL12::GruppeCopy(int Gv, int Gn) { UeFe::GruppeCopy(Temp_UEBERWACHUNGEN, PWahl, Gv, Gn, kUe12EineKarte); }

void TFormUeberwachungKSL12::GruppeLoeschen(int Gruppe)
{
    UeFe::GruppeLoeschen(Temp_UEBERWACHUNGEN, PWahl, Gruppe, kUe12EineKarte);
}

void TFormUeberwachungKSL12::ProgLoeschen(int Prog) { UeFe::ProgLoeschen(Temp_UEBERWACHUNGEN, Prog, GZ, kUe12EineKarte); }

bool TFormUeberwachungKSL12::TestAnyBlind() const
{
    return UeFe::BlindAn(Temp_UEBERWACHUNGEN, 0, kUe12BlindGruppen, kUe12EineKarte);
}

void TFormUeberwachungKSL12::ButtonKopierClick()
{
    const UeWi::CopyWahl wahl = UeWi::copyDialog(this, true, GWahl, 0, PWahl, kUe12EineKarte, AlleGleich);
    if (wahl.art == 0)
        return;
    // Brings the working copy up to date, as the shown group or program is the source of the copy.
    PutData();
    if (wahl.art == 2) {
        // A group copy takes UlaUe along, which counts for all programs, while the lamp flags
        // change in this program alone. With differing programs the two could contradict each
        // other, so it is refused.
        if (TestAnyBlind() && !AlleGleich) {
            MessageHook::show(8119, 8120, MbOk | MbIconError);
            return;
        }
        // No SetData is needed afterwards: the shown group is the source, and its own settings
        // stay as they are.
        for (int i : wahl.eintraege)
            GruppeCopy(GWahl, UeWi::ziel(i, GWahl));
        return;
    }
    if (wahl.art == 3) {
        if (TestAnyBlind()) {
            MessageHook::show(8121, 8120, MbOk | MbIconError);
            return;
        }
        for (int i : wahl.eintraege)
            ProgCopy(PWahl, UeWi::ziel(i, PWahl));
    }
}

void TFormUeberwachungKSL12::ButtonClearClick()
{
    const UeWi::CopyWahl wahl = UeWi::copyDialog(this, false, GWahl, 0, PWahl, kUe12EineKarte, AlleGleich);
    if (wahl.art == 0)
        return;
    PutData();
    const UEBER_TYP& u = Temp_UEBERWACHUNGEN;
    if (wahl.art == 2) {
        // Here the dialog entries are used directly as group indices, without ziel, since clearing
        // has no source to take into account.
        const bool blind = std::any_of(wahl.eintraege.begin(), wahl.eintraege.end(),
                                       [&](int i) { return u.UlaUe[i][0] == 0; });
        // Clearing switches the adaptation off for all programs but resets the lamps of this one
        // only, so it is refused while the programs differ.
        if (blind && !AlleGleich)
            MessageHook::show(8122, 8120, MbOk | MbIconError);
        else
            for (int i : wahl.eintraege)
                GruppeLoeschen(i);
    } else if (wahl.art == 3 && AlleGleich) {
        // With all programs alike, entry 0 stands for all of them, and the twelve are cleared
        // together to remain alike.
        if (!wahl.eintraege.empty() && wahl.eintraege.front() == 0) {
            for (int p = 0; p < 12; ++p)
                ProgLoeschen(p);
        }
    } else if (wahl.art == 3) {
        // Clearing all twelve programs is allowed despite an active adaptation, because none keeps
        // lamp settings made for it. Clearing eleven would leave one behind and is refused.
        if (wahl.eintraege.size() < 12 && TestAnyBlind())
            MessageHook::show(8123, 8120, MbOk | MbIconError);
        else
            for (int i : wahl.eintraege)
                ProgLoeschen(i);
    }
    // The shown group may be among those cleared. After a refusal this just reloads what PutData
    // stored.
    SetData();
}

void TFormUeberwachungKSL12::ButtonOkClick()
{
    PutData();
    // ProgCopy changes the same working copy that is handed over, so the copies of program 1 are
    // included when the record is stored.
    UeberwachungFelder::Uebernehmen(Temp_UEBERWACHUNGEN, AlleGleich, [this](int p) { ProgCopy(0, p); });
    OkAb = true;
    closeByButton();
}

// Leaves out PutData and Uebernehmen, so the stored record stays unchanged and the next FormShow
// overwrites the working copy.
void TFormUeberwachungKSL12::ButtonAbbruchClick()
{
    OkAb = true;
    closeByButton();
}
