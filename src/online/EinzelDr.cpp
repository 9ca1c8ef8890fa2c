/*
 * Sends print commands with main number 7 for the ticked boxes, using the ticks themselves as the
 * queue. kEintraege gives each box its caption, sub number and availability test, and a box and
 * its entry share one index. FormShow clears the boxes and enables those that apply,
 * ButtonDruckenClick starts the work, and TimerTimer sends one item whenever S_Sch is 0 until no
 * tick is left. SBef1 removes the tick of what it sends, which is what brings the run to its end.
 */
#include "online/EinzelDr.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FormTools.h"
#include "dialogs/MainWindowServices.h"
#include "link/LinkState.h"
#include "link/PrintRequests.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

TFEinzelDr* FEinzelDr = nullptr;

namespace EO = EditorOpeners;

namespace {

// The print items in the order they are sent, with the sub number of print command 7.
struct Eintrag {
    const char* name;
    const char* text;
    int8_t unterNummer;
    // Asked anew at every FormShow, so a box follows the controller data in force when the dialog
    // opens.
    bool (*frei)();
};

bool immer() { return true; }
bool ksl48() { return Ist_KSL48A(); }
// The comparison is strict: ksl48Ab(7) is false for version 7 itself and true above it.
bool ksl48Ab(int version) { return Ist_KSL48A() && AGD.KSLVersion > version; }

constexpr int HauptNummerEinzeldruck = 7;

// Array order is sending order and box order. Keep Eintraege equal to the number of rows: a
// missing row would be zero-filled, and FormShow would call its null frei.
const Eintrag kEintraege[TFEinzelDr::Eintraege] = {
    {"CAktiveGruppen", "Aktive Gruppen", 19, ksl48},
    {"CAusschaltprogrammegez", "Gezielte Ausschaltprogramme", 4, immer},
    {"CAusschaltprogrammeSt", "Stör- Ausschaltprogramme", 7, immer},
    {"CAutoMeldervorsp", "Automatische Meldervorspeicherung", 10, immer},
    {"CDVB", "Dehnen vorzeitg beenden", 27, [] { return ksl48Ab(1) && (AD.festzeit & 1); }},
    {"CEinschaltprogramme", "Einschaltprogramme", 13, immer},
    {"CAnlagenfunktionen", "Anlagenfunktionen", 20, ksl48},
    {"CGruppenbezeichnungen", "Gruppenbezeichnungen", 25, ksl48},
    {"CVorgespLoeschen", "Vorgespeicherte Anforderungen löschen", 29, [] { return ksl48Ab(7); }},
    {"CGruppenparameter", "Gruppenparameter", 21, ksl48},
    {"CAdresstabelle", "Gruppen Zuordnungsliste KSL 12", 26, [] { return Ist_KSL12(); }},
    {"CGrueneWelle", "Grüne Welle", 22, ksl48},
    {"CGrnMinTabelle", "Mindest Freigabezeitentabelle", 16, immer},
    {"CGrnVerriegelungen", "Verriegelungsmatrix", 2, immer},
    {"CProgramme", "Programme", 11, immer},
    {"CProgrammfreigabe", "Programmfreigaben", 14, immer},
    {"CProgWechselAnf", "Programmwechsel auf Anforderung", 17, immer},
    {"CAnforderungenBeiGruenLoeschen", "Verknüpfte Anf. bei Grün löschen", 9, [] { return ksl48Ab(10); }},
    {"CProgrammwechselpunkteDr", "Programmwechselpunkte", 3, immer},
    {"CRangier", "Rangierte Ausgänge", 23, ksl48},
    {"CDrSchaltpunkte", "Wochenautomatik Uhrbetrieb", 6, immer},
    {"CDrDCFSchalt", "Wochenautomatik DCF - Uhr", 28, [] { return ksl48Ab(6); }},
    {"CSignalsicherung", "Signalsicherung", 24, ksl48},
    {"CZuordnungAnfEin", "Zuordnung Anforderungseingänge", 15, immer},
    {"CZwischenzeiten", "Zwischenzeiten", 18, immer},
    {"CAllrotVor", "Allrot- / Vorrangschaltung", 30, [] { return ksl48Ab(7); }},
};

} // namespace

TFEinzelDr::TFEinzelDr(QWidget* parent) : TSmallDialog(parent)
{
    setObjectName(QStringLiteral("FEinzelDr"));
    setWindowTitle(QStringLiteral("Auswahl Einzeldruck"));
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setClientSize(520, 400);

    constexpr int zeilen = 13;
    for (int i = 0; i < Eintraege; ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(kEintraege[i].text), this);
        box->setObjectName(QString::fromLatin1(kEintraege[i].name));
        // Thirteen boxes fill a column before the next begins: entry 14 gets column 1, row 1, so x
        // = 266 and y = 36.
        box->setGeometry(16 + (i / zeilen) * 250, 12 + (i % zeilen) * 24, 245, 20);
        Boxen[i] = box;
    }

    LabelDruck = new QLabel(QStringLiteral("Druckbefehle werden gesendet"), this);
    LabelDruck->setObjectName(QStringLiteral("LabelDruck"));
    LabelDruck->setTextFormat(Qt::PlainText);
    LabelDruck->setGeometry(16, 332, 250, 20);
    QFont f = LabelDruck->font();
    f.setBold(true);
    LabelDruck->setFont(f);
    LabelDruck->hide();

    ButtonDrucken = makeButton(QStringLiteral("Drucken"), QStringLiteral("ButtonDrucken"), QRect(300, 360, 100, 28));
    ButtonAbbruch = makeButton(QStringLiteral("Abbrechen"), QStringLiteral("ButtonAbbruch"), QRect(408, 360, 100, 28));
    connect(ButtonDrucken, &QPushButton::clicked, this, [this] { ButtonDruckenClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });

    Timer = new QTimer(this);
    Timer->setInterval(100);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });

    routeKeys();
}

int TFEinzelDr::GetDrCount() const
{
    int n = 0;
    for (const QCheckBox* box : Boxen)
        n += box->isChecked() ? 1 : 0;
    return n;
}

// Returns after the first hit, so one call hands over at most one command; with no tick it does
// nothing.
void TFEinzelDr::SBef1()
{
    for (int i = 0; i < Eintraege; ++i) {
        if (!Boxen[i]->isChecked())
            continue;
        PrintRequests::DruckSenden(HauptNummerEinzeldruck, kEintraege[i].unterNummer);
        Boxen[i]->setChecked(false);
        return;
    }
}

// Ends the run but leaves the window open and the remaining ticks in place; CloseQuery then lets
// it close.
void TFEinzelDr::StopTimer() { Timer->stop(); }

void TFEinzelDr::fertig()
{
    Timer->stop();
    hide();
}

// With nothing ticked the dialog simply goes away. One item on an idle link is sent at once;
// several items, or a busy link, are left to the timer, with both buttons locked so the run cannot
// be started twice or hidden midway.
void TFEinzelDr::ButtonDruckenClick()
{
    const int n = GetDrCount();
    if (n == 0) {
        fertig();
        return;
    }
    if (n == 1 && S_Sch == 0) {
        SBef1();
        fertig();
        return;
    }
    ButtonDrucken->setEnabled(false);
    ButtonAbbruch->setEnabled(false);
    LabelDruck->show();
    Timer->start();
}

void TFEinzelDr::ButtonAbbruchClick() { hide(); }

void TFEinzelDr::TimerTimer()
{
    // One print command in the link at a time.
    if (S_Sch != 0)
        return;
    SBef1();
    // Checked in the same tick as the send, so the dialog goes right after the last command
    // instead of waiting for the link again.
    if (GetDrCount() == 0)
        fertig();
}

void TFEinzelDr::FormShow()
{
    setWindowState(windowState() & ~Qt::WindowMinimized);
    setWindowEntryShown(EO::FEinzelDr, true);
    for (int i = 0; i < Eintraege; ++i) {
        Boxen[i]->setChecked(false);
        Boxen[i]->setEnabled(kEintraege[i].frei());
    }
    (Boxen[0]->isEnabled() ? Boxen[0] : Boxen[1])->setFocus();
    // An earlier run may have left the label shown and the buttons locked; each opening starts
    // from the idle state.
    LabelDruck->hide();
    Timer->stop();
    ButtonDrucken->setEnabled(true);
    ButtonAbbruch->setEnabled(true);
    SimTABST();
}

void TFEinzelDr::FormHide()
{
    if (!Ende)
        setWindowEntryShown(EO::FEinzelDr, false);
}

// Refuses to close while the timer is still pacing out items.
bool TFEinzelDr::CloseQuery() { return !Timer->isActive(); }
