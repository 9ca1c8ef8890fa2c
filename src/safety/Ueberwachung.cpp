/*
 * Builds and runs the editor for the lamp monitoring settings, which are kept per program, group
 * and card. FormShow copies UEBERWACHUNGEN into Temp_UEBERWACHUNGEN, the handlers edit that copy,
 * and OK hands it to Uebernehmen. PWahl, GWahl and KWahl say which entry the controls show:
 * PutData writes the controls there and SetData loads them, so a change of selection has to store
 * first, then move the indices, then load. UpdateFehler sums the cards, and SetFreigaben derives
 * from that and from the ticks what may be used.
 */
#include "safety/Ueberwachung.h"

#include "checks/MonitoringChecks.h"
#include "common/MessageHook.h"
#include "dialogs/CopyUeb.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DigitField.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "dialogs/SmallDialog.h"
#include "functions/FunktionsWidgets.h"
#include "functions/TabSperre.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "safety/UeberwachungFelder.h"
#include "safety/UeberwachungsWidgets.h"
#include "common/InputChecks.h"
#include "text/TextFields.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

TFormUeberwachung* FormUeberwachung = nullptr;

namespace UeFe = UeberwachungFelder;
namespace UeWi = UeberwachungsWidgets;

namespace {

// The cards, groups and programs the 48/24 family has.
constexpr int kUeKarten = KartenzahlMax;
constexpr int kUeGruppen = 24;
// Limit for the sum over the active groups, not for one group: 24 groups of 4 cards would give 96,
// so the range of the entry field alone does not keep it.
constexpr int kUeKartenGrenze = 48;

// The object name counts cards from 1 although k counts from 0: "Rot" with k = 0 gives CBRotK1.
QByteArray ueKartenName(const char* farbe, int k) { return QByteArray("CB") + farbe + "K" + QByteArray::number(k + 1); }

} // namespace

TFormUeberwachung::TFormUeberwachung() : TEditorForm(EditorOpeners::FUeberwachung)
{
    setWindowTitle(LoadStr(8100));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);
    setClientSize(760, 540);

    TabP = new TTabSperre(this);
    TabP->setObjectName(QStringLiteral("TabP"));
    TabP->setGeometry(8, 8, 744, 22);
    // Ties the tab row to blockiert(), since TabPChange stores the controls without checking them
    // again.
    TabP->setErlaubt([this] { return !blockiert(); });
    // currentChanged also comes when code selects or removes a tab. Without the m_laden test such
    // a change would run PutData in the middle of a reload.
    connect(TabP, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_laden)
            TabPChange(index);
    });
    UeWi::gruppenKnoepfe(this, SpeedButtonGrp, kUeGruppen, TabP->width(), 34, [this](int g) { SpeedButtonClick(g); });

    FunktionsWidgets::label(this, "LabelKarten", QStringLiteral("Anzahl Leistungskarten"), 8, 70);
    Karten = new TDigitField(this, "MemoKarten", "UpDownKarten", QRect(160, 66, 24, 21), 1, kUeKarten, 1);
    connect(Karten, &TDigitField::changed, this, [this] { MemoKartenChange(); });
    FunktionsWidgets::label(this, "LabelKartenGesamt", QStringLiteral("Leistungskarten Gesamt"), 8, 98);
    MemoKartenGesamt = UeWi::anzeige(this, "MemoKartenGesamt", QRect(160, 94, 40, 21));
    FunktionsWidgets::label(this, "LabelBezeichnung", QStringLiteral("Bezeichnung"), 8, 126);
    MemoBezeichnung = UeWi::anzeige(this, "MemoBezeichnung", QRect(160, 122, 90, 21));
    LabelFehler1 = FunktionsWidgets::label(this, "LabelFehler1", QStringLiteral(" Mehr als 48 Leistungskarten !  "), 8, 152);
    LabelFehler1->setStyleSheet(QStringLiteral("color: white; background: red;"));
    LabelFehler1->hide();
    int y = 466;
    for (const char* hinweis : {"Hinweis zur Statusüberwachung:", "Bei allen Lampenausgängen an denen keine",
                                "Lampe oder kein LED Modul angeschlossen ist",
                                "muss die Statusüberwachung deaktiviert werden"}) {
        // The four lines get the names Label13 to Label16: y = 498 gives 13 + 32 / 16 = 15.
        FunktionsWidgets::label(this, (QByteArray("Label") + QByteArray::number(13 + (y - 466) / 16)).constData(),
              QString::fromUtf8(hinweis), 8, y);
        y += 16;
    }

    LabelGruppe = FunktionsWidgets::label(this, "LabelGruppe", QStringLiteral("für Gruppe"), 270, 66);
    TabK = new TTabSperre(this);
    TabK->setObjectName(QStringLiteral("TabK"));
    TabK->setGeometry(270, 86, 482, 22);
    TabK->setExpanding(false);
    TabK->setErlaubt([this] { return !blockiert(); });
    connect(TabK, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_laden)
            TabKChange(index);
    });

    // Assigning to the base part fills the inherited lamp controls in one step. It must come
    // before the connects below, which use CBDefektRotA and its siblings.
    static_cast<UeWi::Lampenfelder&>(*this) = UeWi::lampenfelder(this, QPoint(270, 112));

    auto* aus = new QGroupBox(QStringLiteral("Fehlerabschaltung Steuerung"), this);
    aus->setObjectName(QStringLiteral("GroupBoxAus"));
    aus->setGeometry(8, 340, 744, 120);
    // One row per colour. boxen points into a member array, logik and logikLabel point to member
    // pointers, so the loop below fills the form's own members.
    struct Zeile {
        const char* farbe;
        const char* text;
        QCheckBox** boxen;
        QComboBox** logik;
        QLabel** logikLabel;
    } zeilen[] = {
        {"Rot", "Bei Auslösung Rot defekt von", CBRot, &ComboBoxLogikRot, &LabelLogikRot},
        {"Gelb", "Bei Auslösung Gelb defekt von", CBGelb, &ComboBoxLogikGelb, &LabelLogikGelb},
        {"Gruen", "Bei Auslösung Grün defekt von", CBGruen, &ComboBoxLogikGruen, &LabelLogikGruen},
    };
    int zy = 24;
    for (const Zeile& z : zeilen) {
        FunktionsWidgets::label(aus, (QByteArray("LabelAus") + z.farbe).constData(), QString::fromUtf8(z.text), 10, zy + 2);
        FunktionsWidgets::label(aus, (QByteArray("LabelKarte") + z.farbe).constData(), QStringLiteral("Karte"), 220, zy + 2);
        for (int k = 0; k < kUeKarten; ++k) {
            z.boxen[k] = UeWi::checkBox(aus, ueKartenName(z.farbe, k).constData(), QString::number(k + 1),
                                  QRect(270 + k * 44, zy, 40, 20));
            // clicked, unlike toggled, is not emitted by setChecked, so SetData can load the ticks
            // without running the rules after each one.
            connect(z.boxen[k], &QCheckBox::clicked, this, [this] { SetFreigaben(); });
        }
        *z.logikLabel = FunktionsWidgets::label(aus, (QByteArray("LabelLogik") + z.farbe).constData(), QStringLiteral("Logik"), 470, zy + 2);
        *z.logik = new QComboBox(aus);
        (*z.logik)->setObjectName(QLatin1String("ComboBoxLogik") + QLatin1String(z.farbe));
        (*z.logik)->addItems({QStringLiteral("und"), QStringLiteral("oder")});
        (*z.logik)->setGeometry(510, zy, 80, 21);
        zy += 32;
    }

    GroupBoxBlind = new QGroupBox(QStringLiteral("Anpassung Überwachung für Blindenmodule"), this);
    GroupBoxBlind->setObjectName(QStringLiteral("GroupBoxBlind"));
    GroupBoxBlind->setGeometry(450, 200, 302, 80);
    RadioButtonJa = UeWi::radio(GroupBoxBlind, "RadioButtonJa", QStringLiteral("Ja"), QRect(10, 20, 60, 20));
    RadioButtonNein = UeWi::radio(GroupBoxBlind, "RadioButtonNein", QStringLiteral("Nein"), QRect(10, 44, 60, 20));
    FunktionsWidgets::label(GroupBoxBlind, "LabelBlind1", QStringLiteral("Diese Einstellung gilt für"), 90, 22);
    FunktionsWidgets::label(GroupBoxBlind, "LabelBlind2", QStringLiteral("alle Programme !"), 90, 40);
    GroupBoxBlind->hide();

    // Each defect box passes itself along because WarnBlind may have to untick exactly the box
    // that was clicked.
    connect(CBDefektRotA, &QCheckBox::clicked, this, [this] { CBDefektRotClick(CBDefektRotA); });
    connect(CBDefektRotB, &QCheckBox::clicked, this, [this] { CBDefektRotClick(CBDefektRotB); });
    connect(CBDefektGelb, &QCheckBox::clicked, this, [this] { CBDefektFarbeClick(CBDefektGelb, CBGelb); });
    connect(CBDefektGruen, &QCheckBox::clicked, this, [this] { CBDefektFarbeClick(CBDefektGruen, CBGruen); });

    ButtonKopier = editorButton(this, "ButtonKopier", QStringLiteral("Kopieren"), QRect(432, 506, 75, 25));
    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(512, 506, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(592, 506, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(672, 506, 75, 25));
    connect(ButtonKopier, &QPushButton::clicked, this, [this] { ButtonKopierClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    routeKeys();
    // The fields edit the working copy, the tabs and the group buttons choose the program,
    // group and card they show.
    eingaben().vergleichen([this] { return datenBytes(Temp_UEBERWACHUNGEN); }, {TabP, TabK});
    for (QToolButton* gruppe : SpeedButtonGrp)
        eingaben().selbstVerglichen(gruppe);
}

// Shows the result of Kartensumme() in the main window, in the same place where UpdateFehler puts
// the running sum of the working copy. Without main window services nothing happens.
void TFormUeberwachung::ZeigeKartensumme()
{
    if (IMainWindowServices* services = mainWindowServices())
        services->setKartenzahlText(QString::number(Kartensumme()));
}

void TFormUeberwachung::FormShow()
{
    OkAb = false;
    Temp_UEBERWACHUNGEN = UEBERWACHUNGEN;
    AlleGleich = UeberProgrammeGleich(Temp_UEBERWACHUNGEN, GetProgTypLimit(), kUeGruppen, kUeKarten);
    SetProgTabs();
    GroupBoxBlind->hide();
    // Both tab rows are reset under m_laden; their handlers would otherwise store the controls of
    // the last showing into the fresh copy.
    m_laden = true;
    PWahl = 0;
    TabP->setCurrentIndex(0);
    GWahlVor = GWahl = KWahl = 0;
    TabK->setCurrentIndex(0);
    m_laden = false;
    for (int g = 0; g < kUeGruppen; ++g) {
        UeWi::setBold(SpeedButtonGrp[g], false);
        SpeedButtonGrp[g]->setChecked(false);
        // Groups beyond AD.phasenzahl cannot be chosen: with 8 phases the buttons 0 to 7 stay
        // usable.
        SpeedButtonGrp[g]->setEnabled(g < AD.phasenzahl);
    }
    Fehler1 = false;
    LabelFehler1->hide();
    // Must be set before SetData: the card count written there reaches SetKartenTabs through
    // MemoKartenChange, which would ignore it otherwise.
    InitFertig = true;
    SetData();
    SetGruppe();
    // Follows SetData because the sum takes the shown group's count from the entry field, not from
    // the copy.
    UpdateFehler();
    SetEnables();
    Karten->memo()->setFocus();
}

void TFormUeberwachung::FormHide() {}

// Recomputes the sum first, so the answer fits the text as it stands now. As a side effect the
// buttons, the error label and the displayed sums are refreshed.
bool TFormUeberwachung::blockiert()
{
    UpdateFehler();
    return EinErr() || Fehler1;
}

// Reads the raw text, which can lie outside 1 to 4. SetKartenTabs clamps it, while UpdateFehler
// only raises it to at least 1, so that a count that is too high still shows in the sum.
int TFormUeberwachung::eingabeKarten() const { return GetInt(MemoText(Karten->memo())); }

void TFormUeberwachung::SetData()
{
    const UEBER_TYP& u = Temp_UEBERWACHUNGEN;
    // A card that a clear took away leaves the selection on the first card before the entry
    // rebuilds the card tabs, so no store of the old card's controls follows.
    if (KWahl >= std::clamp<int>(u.Kartenzahl[GWahl], 1, kUeKarten)) {
        // With 2 cards stored and KWahl = 3, 3 >= 2 holds and the first card is shown. The clamp
        // keeps index 0 valid even for a stored count of 0.
        KWahl = 0;
        m_laden = true;
        TabK->setCurrentIndex(0);
        m_laden = false;
    }
    // Taken only after the correction above, so that the reads below use a card that exists.
    const int p = PWahl, g = GWahl, k = KWahl;
    // A changed text runs the entry's rules as typing does.
    Karten->setValue(u.Kartenzahl[g]);
    // UlaUe is stored the other way round: zero means Ja. It has no program index, so the choice
    // holds for this card in all programs.
    RadioJa = !u.UlaUe[g][k];
    (RadioJa ? RadioButtonJa : RadioButtonNein)->setChecked(true);
    CBDefektRotA->setChecked(u.RotADef[p][g][k]);
    CBDefektRotB->setChecked(u.RotBDef[p][g][k]);
    CBDefektGelb->setChecked(u.GelbDef[p][g][k]);
    CBDefektGruen->setChecked(u.GruenDef[p][g][k]);
    setzeOderUnd(u.RotDefOder[p][g][k], !u.RotDefOder[p][g][k]);
    CBStatusRotA->setChecked(u.RotAStatus[p][g][k]);
    CBStatusRotB->setChecked(u.RotBStatus[p][g][k]);
    CBStatusGelb->setChecked(u.GelbStatus[p][g][k]);
    CBStatusGruen->setChecked(u.GruenStatus[p][g][k]);
    // Has to follow the card count: setting that can show boxes and tick red ones in
    // SetKartenTabs, and the stored values must have the last word.
    for (int c = 0; c < kUeKarten; ++c) {
        CBRot[c]->setChecked(u.RotAus[p][g][c]);
        CBGelb[c]->setChecked(u.GelbAus[p][g][c]);
        CBGruen[c]->setChecked(u.GruenAus[p][g][c]);
    }
    // Index 0 is "und" and 1 is "oder", in the order the constructor added them; PutData relies on
    // the same order.
    ComboBoxLogikRot->setCurrentIndex(u.RotAusOder[p][g] ? 1 : 0);
    ComboBoxLogikGelb->setCurrentIndex(u.GelbAusOder[p][g] ? 1 : 0);
    ComboBoxLogikGruen->setCurrentIndex(u.GruenAusOder[p][g] ? 1 : 0);
    LabelFehler1->setVisible(Fehler1);
    // The loaded card obeys the consistency rules at once, not only after the next click.
    SetFreigaben();
    // The fields show the working copy's card now.
    eingaben().seiteGezeigt();
}

// Callers must run this while PWahl, GWahl and KWahl still name the old selection, even though the
// tab row may already show the new one.
void TFormUeberwachung::PutData()
{
    UEBER_TYP& u = Temp_UEBERWACHUNGEN;
    const int p = PWahl, g = GWahl, k = KWahl;
    // With a wrong entry the stored count stays as it was; the other settings of the card are
    // stored all the same.
    if (!EinErr())
        u.Kartenzahl[g] = Karten->value();
    u.RotADef[p][g][k] = CBDefektRotA->isChecked();
    u.RotBDef[p][g][k] = CBDefektRotB->isChecked();
    u.GelbDef[p][g][k] = CBDefektGelb->isChecked();
    u.GruenDef[p][g][k] = CBDefektGruen->isChecked();
    u.RotDefOder[p][g][k] = RadioButtonOder->isChecked();
    u.RotAStatus[p][g][k] = CBStatusRotA->isChecked();
    u.RotBStatus[p][g][k] = CBStatusRotB->isChecked();
    u.GelbStatus[p][g][k] = CBStatusGelb->isChecked();
    u.GruenStatus[p][g][k] = CBStatusGruen->isChecked();
    u.UlaUe[g][k] = RadioButtonNein->isChecked();
    // Holds references to the arrays, not copies, so the loop writes into the working copy. The
    // bounds of 12 programs, 32 groups and 4 cards are part of the type: a table of another size
    // would not compile here.
    struct Farbe {
        QCheckBox* const* boxen;
        uint8_t (&aus)[12][32][4];
        uint8_t (&oder)[12][32];
        const QComboBox* logik;
    } farben[] = {{CBRot, u.RotAus, u.RotAusOder, ComboBoxLogikRot},
                  {CBGelb, u.GelbAus, u.GelbAusOder, ComboBoxLogikGelb},
                  {CBGruen, u.GruenAus, u.GruenAusOder, ComboBoxLogikGruen}};
    for (Farbe& f : farben) {
        // With only card 2 ticked n is 1, and the colour is stored as "oder" even if the list
        // still stands on "und"; with two ticks the chosen entry counts.
        const int n = UeWi::gewaehlteKarten(f.boxen, kUeKarten);
        // isHidden() tells whether the box itself was hidden, so the result does not depend on the
        // window being on screen. Boxes of cards beyond the count are stored as 0.
        for (int c = 0; c < kUeKarten; ++c)
            f.aus[p][g][c] = f.boxen[c]->isChecked() && !f.boxen[c]->isHidden();
        // One card alone has no logic to choose: it always reports on its own.
        f.oder[p][g] = f.logik->currentIndex() != 0 || n < 2;
    }
}

// Changes reported before FormShow has set up the selection are ignored, since the tabs and the
// sum depend on it.
void TFormUeberwachung::MemoKartenChange()
{
    if (!InitFertig)
        return;
    // The tabs come first because they can move the selection, and the sum and the enabling then
    // use the new one.
    SetKartenTabs();
    UpdateFehler();
}

void TFormUeberwachung::SetKartenTabs()
{
    const int n = eingabeKarten();
    const int alt = TabK->currentIndex();
    // At least one tab stays, whatever is typed: 0 gives 1 tab, 9 gives 4.
    const int tabs = std::clamp(n, 1, kUeKarten);
    m_laden = true;
    // Removes from the end, so the remaining tabs keep their index and number. If the current tab
    // goes, Qt selects another one by itself, which is why the first card is chosen explicitly
    // afterwards.
    while (TabK->count() > tabs)
        TabK->removeTab(TabK->count() - 1);
    while (TabK->count() < tabs)
        TabK->addTab(QStringLiteral("Karte ") + QString::number(TabK->count() + 1));
    // A card that no longer exists leaves the selection on the first.
    if (alt >= tabs)
        TabK->setCurrentIndex(0);
    m_laden = false;
    // Starts at 1 because the boxes of the first card are never hidden here.
    for (int c = 1; c < kUeKarten; ++c) {
        const bool sichtbar = n > c;
        // A card that is added takes part in the red fault shutdown.
        if (sichtbar && CBRot[c]->isHidden())
            CBRot[c]->setChecked(true);
        // Must run after the isHidden() test above, which tells a card just added from one that
        // was there before.
        for (QCheckBox* box : {CBRot[c], CBGelb[c], CBGruen[c]})
            box->setVisible(sichtbar);
    }
    // m_laden held the handler off, so it is called by hand when the selection moved: with card 4
    // selected and the count set to 2, index 3 falls back to 0. A tab row that was empty before
    // gives alt = -1 and has no old card to store.
    if (alt >= 0 && TabK->currentIndex() != alt)
        TabKChange(TabK->currentIndex());
}

void TFormUeberwachung::SetEnables()
{
    // The card count belongs to the group: it is set on the first program only.
    const bool an = TabP->currentIndex() == 0;
    Karten->memo()->setEnabled(an);
    Karten->upDown()->setVisible(an);
}

void TFormUeberwachung::UpdateFehler()
{
    const UEBER_TYP& u = Temp_UEBERWACHUNGEN;
    // Groups that are not active keep their stored counts but add nothing to the sum.
    const int aktiv = std::min(aktiveGruppen(), kUeGruppen);
    int summe = 0;
    for (int g = 0; g < aktiv; ++g) {
        if (g != GWahl)
            summe += u.Kartenzahl[g];
    }
    // The shown group counts with what is typed, as the copy may not have it yet; less than 1
    // counts as 1. Example: 23 other groups with 2 cards give 46, and typing 3 makes 49, above the
    // limit of 48.
    if (GWahl < aktiv)
        summe += std::max(1, eingabeKarten());
    SummeKarten = summe;
    Fehler1 = SummeKarten > kUeKartenGrenze;
    // Reads Fehler1 to lock the buttons, so it has to follow the assignment above.
    SetFreigaben();
    LabelFehler1->setVisible(Fehler1);
    SetMemoText(MemoKartenGesamt, QString::number(SummeKarten));
    if (IMainWindowServices* services = mainWindowServices())
        services->setKartenzahlText(QString::number(SummeKarten));
}

void TFormUeberwachung::setzeOderUnd(bool oder, bool und) { UeWi::setzeRadios(RadioButtonOder, oder, RadioButtonUnd, und); }

void TFormUeberwachung::SetFreigaben()
{
    if (InitFertig) {
        // Cancel is locked together with the others, so a wrong entry has to be corrected before a
        // button can close the window.
        const bool frei = !EinErr() && !Fehler1;
        for (QPushButton* b : {ButtonOk, ButtonAbbruch, ButtonClear, ButtonKopier})
            b->setEnabled(frei);
        // The arrows stay usable while the field has the focus, even with a wrong entry, so it can
        // be corrected with them.
        Karten->upDown()->setEnabled(!EinErr() || Karten->memo()->hasFocus());
    }
    // Red A and red B share one row of shutdown boxes, so one of the two is enough to enable it.
    const bool A = CBDefektRotA->isChecked(), B = CBDefektRotB->isChecked();
    for (QCheckBox* box : CBRot)
        box->setEnabled(A || B);
    UeWi::rotRegeln(RadioButtonOder, RadioButtonUnd, A, B);
    for (QCheckBox* box : CBGelb)
        box->setEnabled(CBDefektGelb->isChecked());
    for (QCheckBox* box : CBGruen)
        box->setEnabled(CBDefektGruen->isChecked());
    // Without defect monitoring the shown card takes no part in the shutdown. Only its own box is
    // cleared, the other cards keep their ticks. The change reaches the working copy with the next
    // PutData.
    if (!A && !B)
        CBRot[KWahl]->setChecked(false);
    if (!CBDefektGelb->isChecked())
        CBGelb[KWahl]->setChecked(false);
    if (!CBDefektGruen->isChecked())
        CBGruen[KWahl]->setChecked(false);
    const std::pair<QCheckBox* const*, std::pair<QLabel*, QComboBox*>> logik[] = {
        {CBRot, {LabelLogikRot, ComboBoxLogikRot}},
        {CBGelb, {LabelLogikGelb, ComboBoxLogikGelb}},
        {CBGruen, {LabelLogikGruen, ComboBoxLogikGruen}}};
    // Counted after the ticks above were cleared, so the logic choice disappears as soon as fewer
    // than two cards remain. PutData stores "oder" in that case.
    for (const auto& [boxen, steuer] : logik) {
        const bool zeigen = UeWi::gewaehlteKarten(boxen, kUeKarten) > 1;
        steuer.first->setVisible(zeigen);
        steuer.second->setVisible(zeigen);
    }
}

void TFormUeberwachung::CBDefektRotClick(QCheckBox* box)
{
    // A refused click needs no further rules: WarnBlind has put the box back to unticked, its
    // state before the click.
    if (WarnBlind(box))
        return;
    // Switching monitoring on also ticks the card's own shutdown box; the user can clear it again
    // afterwards.
    if (CBDefektRotA->isChecked() || CBDefektRotB->isChecked())
        CBRot[KWahl]->setChecked(true);
    SetFreigaben();
}

// Takes the same path as red, but amber and green each have a single defect box and a row of their
// own, which the caller passes in.
void TFormUeberwachung::CBDefektFarbeClick(QCheckBox* box, QCheckBox* const (&karten)[4])
{
    if (WarnBlind(box))
        return;
    if (box->isChecked())
        karten[KWahl]->setChecked(true);
    SetFreigaben();
}

// Returns true when the click is refused and the box unticked again, false when the caller may go
// on.
bool TFormUeberwachung::WarnBlind(QCheckBox* box)
{
    using namespace MsgBoxAnswer;
    // Only switching monitoring on while the adaptation stands on Ja leads to a message.
    if (RadioButtonNein->isChecked() || !box->isChecked())
        return false;
    // With a nonzero KSLVersion there is nothing to choose: the click is undone and the message
    // only informs.
    if (AGD.KSLVersion != 0) {
        box->setChecked(false);
        MessageHook::show(8038, 8026, MbOk | MbIconError);
        return true;
    }
    // Firmware 6.0x knows no adaptation: it can only be switched off.
    if (MessageHook::show(8036, 8037, MbYesNo | MbIconWarning) == Ja) {
        // The click stands and the adaptation goes to Nein. PutData later writes this to UlaUe.
        RadioJa = false;
        RadioButtonNein->setChecked(true);
        return false;
    }
    box->setChecked(false);
    return true;
}

void TFormUeberwachung::SetGruppe()
{
    // Gets the previous and the new group, so callers must set GWahlVor before they change GWahl.
    UeWi::markiereGruppe(SpeedButtonGrp, kUeGruppen, GWahlVor, GWahl);
    SetCaption();
}

void TFormUeberwachung::SetCaption()
{
    // The indices count from 0, the texts from 1: KWahl = 0 is shown as card 1.
    setWindowTitle(UeWi::titel(AlleGleich, PWahl, GWahl) + QStringLiteral(", Karte") + IntToAS(KWahl + 1)
                   + UeWi::gruppenName(GWahl));
    SetMemoText(MemoBezeichnung, GetGrpBez(GWahl));
    LabelGruppe->setText(QStringLiteral("für Gruppe") + IntToAS(GWahl + 1));
    LabelGruppe->adjustSize();
}

void TFormUeberwachung::SetProgTabs()
{
    // Rebuilding the program tabs would otherwise reach TabPChange and store controls that do not
    // belong to the selection.
    m_laden = true;
    UeWi::programmTabs(this, TabP, AlleGleich, 52);
    m_laden = false;
}

void TFormUeberwachung::SpeedButtonClick(int g)
{
    if (!blockiert()) {
        PutData();
        GWahlVor = GWahl;
        GWahl = g;
        // The new group may have fewer cards than the old one; the first card is the one that both
        // have.
        KWahl = 0;
        m_laden = true;
        TabK->setCurrentIndex(0);
        m_laden = false;
        SetData();
        UpdateFehler();
        SelectAllMemos(this);
    }
    // Also runs after a refused click, so that the marking follows GWahl again and not the button
    // just pressed.
    SetGruppe();
}

void TFormUeberwachung::TabPChange(int index)
{
    PutData();
    PWahl = index;
    GWahlVor = GWahl;
    GWahl = 0;
    KWahl = 0;
    m_laden = true;
    TabK->setCurrentIndex(0);
    m_laden = false;
    SetGruppe();
    // Kartenzahl has no program index, so the count loaded here is the same for each program; only
    // the lamp settings differ.
    SetData();
    UpdateFehler();
    SelectAllMemos(this);
    SetEnables();
}

void TFormUeberwachung::TabKChange(int index)
{
    PutData();
    // Qt reports -1 when the tab row has no current tab; the first card is used then.
    KWahl = std::max(index, 0);
    SetCaption();
    SetData();
    UpdateFehler();
    SelectAllMemos(this);
    SetEnables();
}

void TFormUeberwachung::ButtonOkClick()
{
    if (blockiert())
        return;
    PutData();
    // The callback copies the first program over program p inside the working copy. PutData has to
    // run before it, or the copies would miss the last edits.
    UeberwachungFelder::Uebernehmen(Temp_UEBERWACHUNGEN, AlleGleich, [this](int p) { ProgCopy(0, p); });
    OkAb = true;
    closeByButton();
}

void TFormUeberwachung::ButtonAbbruchClick()
{
    // Nothing is written back here, and the next FormShow overwrites the working copy, so the
    // edits are dropped.
    OkAb = true;
    closeByButton();
}

void TFormUeberwachung::FormCloseQuery(bool& CanClose)
{
    // Keeps the window open while the entry is wrong or the sum too high, and clears OkAb because
    // the close did not happen. Otherwise the base class decides.
    if (blockiert()) {
        CanClose = false;
        OkAb = false;
        return;
    }
    TEditorForm::FormCloseQuery(CanClose);
}

// Works within the selected program and group and reloads the controls at once; copying a group or
// program leaves the reload to the caller.
void TFormUeberwachung::KarteCopy(int Kv, int Kn)
{
    UeFe::KarteCopy(Temp_UEBERWACHUNGEN, PWahl, GWahl, Kv, Kn);
    SetData();
}

// Leaves the controls as they are, so the caller has to follow with SetData, as ButtonClearClick
// does.
void TFormUeberwachung::KarteLoeschen(int Karte) { UeFe::KarteLoeschen(Temp_UEBERWACHUNGEN, PWahl, GWahl, Karte); }

void TFormUeberwachung::GruppeCopy(int Gv, int Gn) { UeFe::GruppeCopy(Temp_UEBERWACHUNGEN, PWahl, Gv, Gn, kUeKarten); }

void TFormUeberwachung::GruppeLoeschen(int Gruppe) { UeFe::GruppeLoeschen(Temp_UEBERWACHUNGEN, PWahl, Gruppe, kUeKarten); }

void TFormUeberwachung::ProgCopy(int Pv, int Pn) { UeFe::ProgCopy(Temp_UEBERWACHUNGEN, Pv, Pn, kUeGruppen, kUeKarten); }

void TFormUeberwachung::ProgLoeschen(int Prog) { UeFe::ProgLoeschen(Temp_UEBERWACHUNGEN, Prog, kUeGruppen, kUeKarten); }

// With KSLVersion 0 the answer is false whatever the flags say. They are read from the working
// copy, so PutData must run first to include the shown card.
bool TFormUeberwachung::TestAnyBlind() const
{
    return AGD.KSLVersion != 0 && UeFe::BlindAn(Temp_UEBERWACHUNGEN, 0, kUeGruppen, kUeKarten);
}

bool TFormUeberwachung::TestAnyBlindGrp(int Grp) const
{
    // The upper bound is exclusive: Grp to Grp + 1 covers exactly one group.
    return AGD.KSLVersion != 0 && UeFe::BlindAn(Temp_UEBERWACHUNGEN, Grp, Grp + 1, kUeKarten);
}

void TFormUeberwachung::ButtonKopierClick()
{
    // art is 0 when nothing is to be done; 1, 2 and 3 stand for cards, groups and programs.
    const UeWi::CopyWahl wahl = UeWi::copyDialog(this, true, GWahl, KWahl, PWahl, eingabeKarten(), AlleGleich);
    if (wahl.art == 0)
        return;
    // The tests and copies below read the working copy, so the shown card must be stored before
    // them.
    PutData();
    auto fehler = [](int text) { MessageHook::show(text, 8026, MbOk | MbIconError); };
    switch (wahl.art) {
    case 1:
        if (TestAnyBlind() && !AlleGleich) {
            fehler(8025);
            break;
        }
        // ziel turns a list entry into the target index, taking the source into account; clearing
        // uses its entries as indices directly.
        for (int i : wahl.eintraege)
            KarteCopy(KWahl, UeWi::ziel(i, KWahl));
        break;
    case 2: {
        if (TestAnyBlind() && !AlleGleich) {
            fehler(8027);
            break;
        }
        const UEBER_TYP& u = Temp_UEBERWACHUNGEN;
        // Works out the sum before anything is copied, so a refusal leaves no half-done copy.
        // Example: a sum of 46, a source with 4 cards and a target with 1 give 46 - 1 + 4 = 49,
        // which is refused.
        int neu = SummeKarten;
        for (int i : wahl.eintraege)
            neu = neu - u.Kartenzahl[UeWi::ziel(i, GWahl)] + u.Kartenzahl[GWahl];
        if (neu > kUeKartenGrenze) {
            fehler(8028);
            break;
        }
        for (int i : wahl.eintraege)
            GruppeCopy(GWahl, UeWi::ziel(i, GWahl));
        UpdateFehler();
        break;
    }
    case 3:
        // Unlike for cards and groups, equal programs make no exception here.
        if (TestAnyBlind()) {
            fehler(8029);
            break;
        }
        for (int i : wahl.eintraege)
            ProgCopy(PWahl, UeWi::ziel(i, PWahl));
        break;
    default:
        break;
    }
    // The controls still show the old values. Without this reload the next PutData would write
    // them over what was just copied.
    SetData();
    // Clearing a program resets the card counts of all groups.
    UpdateFehler();
}

void TFormUeberwachung::ButtonClearClick()
{
    const UeWi::CopyWahl wahl = UeWi::copyDialog(this, false, GWahl, KWahl, PWahl, eingabeKarten(), AlleGleich);
    if (wahl.art == 0)
        return;
    PutData();
    auto fehler = [](int text) { MessageHook::show(text, 8026, MbOk | MbIconError); };
    const UEBER_TYP& u = Temp_UEBERWACHUNGEN;
    switch (wahl.art) {
    case 1: {
        // Reads the flags directly: the guard holds whatever the firmware.
        const bool blind = std::any_of(wahl.eintraege.begin(), wahl.eintraege.end(),
                                       [&](int i) { return u.UlaUe[GWahl][i] == 0; });
        // One chosen card with the adaptation on Ja blocks the whole clear, not just that card,
        // unless all programs are equal.
        if (blind && !AlleGleich) {
            fehler(8030);
            break;
        }
        for (int i : wahl.eintraege)
            KarteLoeschen(i);
        break;
    }
    case 2: {
        const bool blind = std::any_of(wahl.eintraege.begin(), wahl.eintraege.end(),
                                       [&](int i) { return TestAnyBlindGrp(i); });
        if (blind && !AlleGleich) {
            fehler(8031);
            break;
        }
        for (int i : wahl.eintraege)
            GruppeLoeschen(i);
        // The shown group still counts with the text in its field here; only the call after
        // SetData sees the reloaded count.
        UpdateFehler();
        break;
    }
    case 3:
        // With equal programs, entry 0 stands for all of them and clears all 12. The empty test
        // has to come first, since front() on an empty list is undefined.
        if (AlleGleich) {
            if (!wahl.eintraege.empty() && wahl.eintraege.front() == 0) {
                for (int p = 0; p < 12; ++p)
                    ProgLoeschen(p);
            }
            break;
        }
        // Clearing all 12 programs is allowed even with an adaptation switched on; with 11 or
        // fewer chosen it is refused.
        if (wahl.eintraege.size() < 12 && TestAnyBlind()) {
            fehler(8032);
            break;
        }
        for (int i : wahl.eintraege)
            ProgLoeschen(i);
        break;
    default:
        break;
    }
    // Keeps the next PutData from writing the cleared values back. If the shown card is gone,
    // SetData falls back to the first one.
    SetData();
    // Clearing a program resets the card counts of all groups.
    UpdateFehler();
}
