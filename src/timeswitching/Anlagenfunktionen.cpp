/*
 * An editor window shows the global record AD in its controls and writes it back when Ok is
 * pressed. The constructor builds the controls and ties them to AD fields in two tables, one for
 * check boxes and one for numbers, where each row also names the controller version it needs.
 * FormShow fills the window from AD and from a small record in the host database, then works out
 * what is enabled. From there clicks, number changes and a 25 ms tick keep the enabling and some
 * texts in step. A closed gate shows a placeholder, and Ok leaves the AD field behind it as it
 * was.
 */
#include "timeswitching/Anlagenfunktionen.h"

#include "common/AppGlobals.h"
#include "common/MessageHook.h"
#include "dialogs/DialogLook.h"
#include "dialogs/DigitField.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FKey.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/FormTools.h"
#include "dialogs/SmallDialog.h"
#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/DataSetHost.h"
#include "model/GeneralData.h"
#include "model/ProgrammwechselAufAnforderungData.h"
#include "common/InputChecks.h"
#include "text/Texts.h"
#include "widgets/UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// Starts as null, and the constructor below does not assign it.
TFormAnlagenfunktionen* FormAnlagenfunktionen = nullptr;

namespace {

// The access-code mode that checks the service code and reports a wrong one.
constexpr uint32_t kServiceCodeMode = TFormKey::KeyService | TFormKey::KeyMeldung | TFormKey::KeyErgebnis;

// Returns a function that reads one AD field as an int. Only the member pointer is captured, so
// each call sees the current content of AD, and a bool field comes out as 0 or 1.
template <typename T>
std::function<int()> leser(T AD_TYP::*feld)
{
    return [feld] { return int(AD.*feld); };
}
// The counterpart of leser: the returned function stores an int in the same field. T(wert)
// converts without a range check, so the limits given to the number field have to fit the type of
// the AD member.
template <typename T>
std::function<void(int)> schreiber(T AD_TYP::*feld)
{
    return [feld](int wert) { AD.*feld = T(wert); };
}

// Bit 7 of a sync input byte; its other bits belong to the sync input evaluation.
constexpr uint8_t kFesteWeiterzeit = 0x80;

} // namespace

// Decides whether a function exists on a controller with version number index. With index 7, for
// instance, Ab1, Ab5 and Ab6 are open, Ab6Panel is open only if notKSL24 is true, and Ab8 and
// higher are closed.
bool TFormAnlagenfunktionen::offen(Tor tor, int index, bool notKSL24)
{
    switch (tor) {
    case Tor::Immer: return true;
    case Tor::Ab1: return index > 0;
    case Tor::Ab5: return index >= 5;
    case Tor::Ab6: return index >= 6;
    case Tor::Ab6Panel: return index >= 6 && notKSL24;
    case Tor::Ab8: return index >= 8;
    case Tor::Ab9: return index >= 9;
    case Tor::Ab11: return index >= 11;
    // Written as above 39 but the same limit as from 40 on: 39 is closed, 40 is open.
    case Tor::Ab40: return index > 39;
    }
    // A value without a case above counts as closed, so a gate that is added but not handled here
    // hides its function rather than offering it.
    return false;
}

// Three stages depend on each other: the controls are created, then the tables refer to them, then
// the signals are connected by walking the tables. Nothing is read from AD here; that waits for
// FormShow, because the record and the controller version may differ each time the window is
// shown.
TFormAnlagenfunktionen::TFormAnlagenfunktionen() : TEditorForm(EditorOpeners::FAnlagenfunktionen, Announce::Open)
{
    setObjectName(QStringLiteral("FormAnlagenfunktionen"));
    setWindowTitle(QStringLiteral("Anlagenfunktionen"));
    DialogLook::apply(this, QStringLiteral("MS Sans Serif"), 11);

    // Sets the geometry at once, since check measures the width of its group box while the
    // constructor is still running.
    auto gruppe = [this](const QString& titel, const QRect& geometry) {
        auto* g = new QGroupBox(titel, this);
        g->setGeometry(geometry);
        return g;
    };
    auto label = [](QWidget* parent, const char* name, const QString& text, int x, int y, int w = 0) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextFormat(Qt::PlainText);
        // Labels sit 2 pixels lower than the y they are given, so a label and a number field can
        // share one y and their texts line up.
        l->move(x, y + 2);
        if (w > 0)
            l->resize(w, 16);
        else
            l->adjustSize();
        return l;
    };
    auto radio = [](QWidget* parent, const char* name, const QString& text, int x, int y, int w = 150) {
        // Radio buttons with the same parent exclude each other in Qt, so each group box is one
        // choice. Moving a button to another box would change which buttons it switches off.
        auto* r = new QRadioButton(text, parent);
        r->setObjectName(QString::fromLatin1(name));
        r->setGeometry(x, y, w, 20);
        return r;
    };
    // Without a width of its own a check box reaches to the right edge of its box.
    auto check = [](QWidget* parent, const char* name, const QString& text, int x, int y, int w = 0) {
        auto* c = new QCheckBox(text, parent);
        c->setObjectName(QString::fromLatin1(name));
        // With no width given, a box at x 10 in a group 290 wide gets 290 - 10 - 6 = 274 pixels.
        c->setGeometry(x, y, w > 0 ? w : parent->width() - x - 6, 20);
        return c;
    };
    auto zahl = [](QWidget* parent, const char* memo, const char* upDown, int x, int y, int min, int max, int laenge) {
        // Three digits get 34 pixels and two get 26; min and max are the limits the user can
        // enter, and the values in m_zahlen have to lie between them.
        return new TDigitField(parent, memo, upDown, QRect(x, y, laenge == 3 ? 34 : 26, 21), min, max, laenge);
    };

    // ---- first column: outputs and restart ----
    const QString sekunden = QStringLiteral("Sekunden");
    auto* stoer1 = gruppe(QStringLiteral("Störausgang 1"), QRect(8, 4, 290, 62));
    RadioButtonImpuls1 = radio(stoer1, "RadioButtonImpuls1", QStringLiteral("Impuls"), 10, 16, 90);
    RadioButtonDauer1 = radio(stoer1, "RadioButtonDauer1", QStringLiteral("Dauersignal"), 10, 38, 90);
    LabelDauer1 = label(stoer1, "LabelDauer1", QStringLiteral("Dauer"), 120, 16);
    Dauer1 = zahl(stoer1, "MemoDauer1", "UpDownDauer1", 160, 16, 1, 999, 3);
    LabelSek1 = label(stoer1, "LabelSek1", sekunden, 216, 16);
    auto* stoer2 = gruppe(QStringLiteral("Störausgang 2"), QRect(8, 70, 290, 62));
    RadioButtonImpuls2 = radio(stoer2, "RadioButtonImpuls2", QStringLiteral("Impuls"), 10, 16, 90);
    RadioButtonDauer2 = radio(stoer2, "RadioButtonDauer2", QStringLiteral("Dauersignal"), 10, 38, 90);
    LabelDauer2 = label(stoer2, "LabelDauer2", QStringLiteral("Dauer"), 120, 16);
    Dauer2 = zahl(stoer2, "MemoDauer2", "UpDownDauer2", 160, 16, 1, 999, 3);
    LabelSek2 = label(stoer2, "LabelSek2", sekunden, 216, 16);

    auto* syn1 = gruppe(QStringLiteral("Synausgang 1"), QRect(8, 136, 290, 84));
    label(syn1, "LabelDau11", QStringLiteral("Ausgabedauer"), 10, 16);
    // Kept in a local variable because no method addresses this field by name; it is reached later
    // through m_zahlen and m_upDownTore.
    auto* dauImp1 = zahl(syn1, "MemoDauImp1", "UpDownDau1", 100, 16, 1, 999, 3);
    label(syn1, "LabelDau12", sekunden, 156, 16);
    // 2609 is the text for an unticked CBSynInv1. folgen swaps it for 2608 while that box is
    // ticked, and the second output does the same with 2611 and 2610.
    CBAbfall1 = check(syn1, "CBAbfall1", LoadStr(2609), 10, 40);
    CBSynInv1 = check(syn1, "CBSynInv1", QStringLiteral("Nur schalten im SZP"), 10, 60);
    auto* syn2 = gruppe(QStringLiteral("Synausgang 2"), QRect(8, 224, 290, 84));
    label(syn2, "LabelDau21", QStringLiteral("Ausgabedauer"), 10, 16);
    auto* dauImp2 = zahl(syn2, "MemoDauImp2", "UpDownDau2", 100, 16, 1, 999, 3);
    label(syn2, "LabelDau22", sekunden, 156, 16);
    CBAbfall2 = check(syn2, "CBAbfall2", LoadStr(2611), 10, 40);
    CBSynInv2 = check(syn2, "CBSynInv2", QStringLiteral("Nur schalten im SZP"), 10, 60);

    auto* neu = gruppe(QStringLiteral("Automatischer Neustart nach Störung"), QRect(8, 312, 290, 160));
    const QString minuten = QStringLiteral("Minute(n)");
    // The button order is the stored coding: wahl gives 0 for this one, 1 for RadioButtonKeinNeu
    // and 2 for RadioButtonSofort.
    RadioButtonNeu = radio(neu, "RadioButtonNeu", QStringLiteral("Neustart nach Störung in"), 10, 18, 170);
    Nach = zahl(neu, "MemoNach", "UpDownNach", 184, 18, 1, 10, 2);
    LabelNach2 = label(neu, "LabelNach2", minuten, 232, 18);
    RadioButtonKeinNeu = radio(neu, "RadioButtonKeinNeu", QStringLiteral("Kein Neustart"), 10, 40);
    RadioButtonSofort = radio(neu, "RadioButtonSofort", QStringLiteral("Sofort nach Störung"), 10, 62);
    LabelStoerFreiA = label(neu, "LabelStoerFreiA", QStringLiteral("Restart Zeit nach Störung"), 10, 86, 170);
    LabelStoerFreiB = label(neu, "LabelStoerFreiB", QStringLiteral("(Störungsfreier Betrieb)"), 10, 102, 170);
    StoerFrei = zahl(neu, "MemoStoerFrei", "UpDownStoerFrei", 184, 92, 4, 10, 2);
    LabelStoerFrei2 = label(neu, "LabelStoerFrei2", minuten, 232, 92);
    LabelMax1 = label(neu, "LabelMax1", QStringLiteral("Anzahl maximale Neustarts"), 10, 120, 170);
    LabelMax2 = label(neu, "LabelMax2", QStringLiteral("bei gleicher Störung"), 10, 136, 170);
    Max = zahl(neu, "MemoMax", "UpDownMax", 184, 126, 1, 10, 2);

    auto* synpunkte = gruppe(QStringLiteral("Sonderfunktion Synpunkte"), QRect(8, 476, 290, 60));
    CBSynEin1 = check(synpunkte, "CBSynEin1", QStringLiteral("Synpunkt 1 - Feste Weiterzeit"), 10, 16);
    CBSynEin2 = check(synpunkte, "CBSynEin2", QStringLiteral("Synpunkt 2 - Feste Weiterzeit"), 10, 36);

    // ---- second column: display, print, switched-off state, panel, clock, signals ----
    auto* display = gruppe(QStringLiteral("Displaybeleuchtung"), QRect(304, 4, 300, 62));
    auto* labelLeucht1 = label(display, "LabelLeuchtDauer1", QStringLiteral("Dauer"), 10, 16);
    auto* leucht = zahl(display, "MemoLeuchtDauer", "UpDownLeuchtDauer", 60, 16, 2, 15, 2);
    auto* labelLeucht2 = label(display, "LabelLeuchtDauer2", QStringLiteral("Minuten"), 108, 16);
    auto* jedeTaste = check(display, "CheckBoxJedeTaste", QStringLiteral("Einschalten bei jeder Taste"), 10, 38);

    auto* druck = gruppe(QStringLiteral("Dauer Druckfunktion"), QRect(304, 70, 300, 62));
    LabelDruckDauer1 = label(druck, "LabelDruckDauer1", QStringLiteral("Dauer"), 10, 16);
    DruckDauer = zahl(druck, "MemoDruckDauer", "UpDownDruckDauer", 60, 16, 1, 60, 2);
    LabelDruckDauer2 = label(druck, "LabelDruckDauer2", QStringLiteral("Minuten"), 108, 16);
    CheckBoxKeineBeschraenkung = check(druck, "CheckBoxKeineBeschraenkung", QStringLiteral("Keine Beschränkung"), 10, 38);
    // Connected to clicked, so setting the box from code does not run the handler; SetEnables
    // calls it directly instead.
    connect(CheckBoxKeineBeschraenkung, &QCheckBox::clicked, this, [this] { CheckBoxKeineBeschraenkungClick(); });

    auto* lsa = gruppe(QStringLiteral("LSA Aus"), QRect(304, 136, 300, 44));
    RadioButtonDunkel = radio(lsa, "RadioButtonDunkel", QStringLiteral("Anlage Dunkel"), 10, 18, 140);
    RadioButtonBlinken = radio(lsa, "RadioButtonBlinken", QStringLiteral("Anlage Gelbblinken"), 150, 18, 145);
    auto* drucker = gruppe(QStringLiteral("Druckerschnittstelle"), QRect(304, 184, 300, 44));
    RadioButton1200 = radio(drucker, "RadioButton1200", QStringLiteral("1200 Baud"), 10, 18, 94);
    RadioButton9600 = radio(drucker, "RadioButton9600", QStringLiteral("9600 Baud"), 104, 18, 94);
    RadioButton19200 = radio(drucker, "RadioButton19200", QStringLiteral("19200 Baud"), 198, 18, 98);

    auto* panel = gruppe(QStringLiteral("LED Panel"), QRect(304, 232, 300, 62));
    CBAus = check(panel, "CBAus", QStringLiteral("Ausschalten nach Zeit"), 10, 16);
    LabelAus = label(panel, "LabelAus", QStringLiteral("Ausschalten nach"), 10, 38);
    Aus = zahl(panel, "MemoAus", "UpDownAus", 120, 38, 1, 60, 2);
    LabelAusMinuten = label(panel, "LabelAusMinuten", minuten, 168, 38);

    auto* uhr = gruppe(QStringLiteral("Uhrzeit stellen nach Funkuhr"), QRect(304, 298, 300, 44));
    auto* labelVerz1 = label(uhr, "LabelVerz1", QStringLiteral("verzögert nach"), 10, 18);
    auto* verz = zahl(uhr, "MemoVerz", "UpDownVerz", 120, 18, 1, 96, 2);
    auto* labelVerz2 = label(uhr, "LabelVerz2", QStringLiteral("Stunde(n)"), 168, 18);

    auto* hilfs = gruppe(QStringLiteral("Ausgabe Hilfssignale"), QRect(304, 346, 300, 72));
    label(hilfs, "LabelWarteSignale", QStringLiteral("Wartesignale"), 10, 18);
    CbWarteSignale = new QComboBox(hilfs);
    CbWarteSignale->setObjectName(QStringLiteral("CbWarteSignale"));
    label(hilfs, "LabelQuittungssignale", QStringLiteral("Quittungssignale"), 10, 44);
    CBQuittungssignale = new QComboBox(hilfs);
    CBQuittungssignale->setObjectName(QStringLiteral("CBQuittungssignale"));
    for (auto [box, y] : {std::pair{CbWarteSignale, 18}, std::pair{CBQuittungssignale, 44}}) {
        // The order of the two items carries meaning: index 0 stands for a true value in AD, index
        // 1 for false. FormShow and ButtonOkClick both rely on it.
        box->addItems({QStringLiteral("Dauersignal"), QStringLiteral("Blinken")});
        box->setGeometry(130, y, 120, 22);
    }

    // ---- third column: special inputs, external mode, relays ----
    auto* sonder = gruppe(QStringLiteral("Aktive Sondereingänge"), QRect(610, 4, 390, 202));
    // The position in this list is the index into sb below. The rows of m_schalter and the gate
    // calls use these indices, so inserting or moving an entry means changing them as well.
    const struct {
        const char* name;
        const char* text;
    } sonderEingaenge[] = {{"CBStartExtern", "Start Extern"},
                           {"CBStoerLoeschen", "Störung löschen"},
                           {"CBBlinkenExtern", "Blinken Extern"},
                           {"CBStoerExtern", "Störung Extern"},
                           {"CBAnlageEin", "Anlage Ein"},
                           {"CBHandbetriebExtern", "Handbetrieb Extern"},
                           {"CBNotprogramm", "Notprogramm"},
                           {"CBSchTakten", "Schlüsselschalter Takten"},
                           {"CBSchPruefen", "Schlüsselschalter Prüfen"}};
    std::vector<QCheckBox*> sb;
    // The nine boxes stand 20 pixels apart, the last at 16 + 20 * 8 = 176, which still fits the
    // 202 high group. fromUtf8 is needed for the umlauts in the texts.
    for (int i = 0; i < 9; ++i)
        sb.push_back(check(sonder, sonderEingaenge[i].name, QString::fromUtf8(sonderEingaenge[i].text), 10, 16 + 20 * i));

    auto* extern_ = gruppe(QStringLiteral("Betriebsart Programme Extern"), QRect(610, 210, 390, 150));
    auto* ein20 = check(extern_, "CBEin20", QStringLiteral("Einschalten über Eingang Nr. 22"), 10, 16);
    auto* ein21 = check(extern_, "CBEin21", QStringLiteral("Ausschalten über Eingang Nr. 23"), 10, 36);
    auto* labelMelderEin = label(extern_, "LabelMelderEin", QStringLiteral("Einschalten über Meldereingang"), 10, 58, 200);
    // 0 is a valid entry here and is exempt from the comparison in ButtonOkClick, so both inputs
    // may stand at 0 together.
    MelderEin = zahl(extern_, "MemoMelderEin", "UpDownMelderEin", 220, 58, 0, 24, 2);
    auto* labelMelderAus = label(extern_, "LabelMelderAus", QStringLiteral("Ausschalten über Meldereingang"), 10, 82, 200);
    MelderAus = zahl(extern_, "MemoMelderAus", "UpDownMelderAus", 220, 82, 0, 24, 2);
    auto* labelAutoAus = label(extern_, "LabelAutoAus", QStringLiteral("Automatisch ausschalten nach:"), 10, 104);
    auto* autoStd = zahl(extern_, "MemoAutoStd", "UpDownAutoStd", 10, 124, 0, 24, 2);
    auto* labelAutoStd = label(extern_, "LabelAutoStd", QStringLiteral("Stunden"), 54, 124);
    auto* autoMin = zahl(extern_, "MemoAutoMin", "UpDownAutoMin", 110, 124, 0, 59, 2);
    auto* labelAutoMin = label(extern_, "LabelAutoMin", QStringLiteral("Minuten"), 154, 124);
    auto* autoSek = zahl(extern_, "MemoAutoSek", "UpDownAutoSek", 212, 124, 0, 59, 2);
    auto* labelAutoSek = label(extern_, "LabelAutoSek", sekunden, 256, 124);

    auto* relais = gruppe(QStringLiteral("Funktion Zusatzrelais VNT 24 / 48"), QRect(610, 364, 390, 56));
    RadioButtonRelais = radio(relais, "RadioButtonRelais", QStringLiteral("Relais 1 bei Grün, Relais 2 bei Wartesignal anziehen"),
                              10, 14, 310);
    RadioButtonManuell = radio(relais, "RadioButtonManuell", QStringLiteral("Manuell schalten"), 10, 34, 310);

    // ---- further switches ----
    auto* weitere = gruppe(QString(), QRect(304, 422, 696, 114));
    // Places a switch in a grid of two columns and rows 21 pixels apart. Column 1, row 3 lands at
    // x 376 and y 69; its width of 316 ends at 692, inside the 696 wide group.
    auto weiter = [&](const char* name, const char* text, int spalte, int zeile) {
        return check(weitere, name, QString::fromUtf8(text), 8 + 368 * spalte, 6 + 21 * zeile, spalte == 0 ? 366 : 316);
    };
    auto* keinTelegramm = weiter("CBKeinTelegramm", "Kein Telegramm Grüne Welle Eingänge für Betriebstagebuch", 0, 0);
    auto* fehlermeldungen = weiter("CBFehlermeldungen", "Test- oder Prüfergebnisse zum Betriebstagebuch senden", 0, 1);
    auto* notSetzen = weiter("CBGruppenNotSetzen", "Alle Gruppen vorsetzen wenn Notprogramm aktiv", 0, 2);
    auto* manuellPW = weiter("CBGruppenManuellPW", "Alle Gruppen einmalig vorsetzen bei manueller Programmwahl", 0, 3);
    auto* ausloesung = weiter("CBAusloesungProgrammwechsel", "Auslösung Programmwechsel auf Anforderung erweitert", 0, 4);
    auto* handSetzen = weiter("CBGruppenHandSetzen", "Alle Gruppen vorsetzen bei Handbetrieb", 1, 0);
    auto* informativ = weiter("CBInformativeStoermeldungen", "Informative Störmeldungen anzeigen", 1, 1);
    auto* maxGruenNot = weiter("CBMaxGruenNot", "Max Grün wenn Notprogramm aktiv", 1, 2);
    auto* eingangExtern = weiter("CBEingangExtern", "Eingang Störung Extern - Funktion Dauerkontakt", 1, 3);

    ButtonClear = editorButton(this, "ButtonClear", QStringLiteral("Löschen"), QRect(760, 542, 75, 25));
    ButtonAbbruch = editorButton(this, "ButtonAbbruch", QStringLiteral("Abbrechen"), QRect(842, 542, 75, 25));
    ButtonOk = editorButton(this, "ButtonOk", QStringLiteral("Ok"), QRect(924, 542, 75, 25));
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonAbbruch, &QPushButton::clicked, this, [this] { ButtonAbbruchClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });

    // ---- what each control holds, and the firmware it needs ----
    auto feld = [](auto m) { return Feld{leser(m), schreiber(m)}; };
    // One row ties a check box to its AD field and its gate; FormShow, ButtonOkClick and
    // ButtonClearClick walk the rows, so a new switch needs no code there, but it does need its
    // gate in the enable table below. CBSynEin1 and CBSynEin2 own a single bit and must leave the
    // other seven alone: ticking turns an FSyn1 of 0x05 into 0x85, and unticking gives 0x05 again.
    m_schalter = {
        {jedeTaste, feld(&AD_TYP::JedeTaste), Tor::Ab1, false, false},
        {CBAbfall1, feld(&AD_TYP::Abfall1), Tor::Ab5, true, true},
        {CBSynInv1, feld(&AD_TYP::SynInv1), Tor::Ab5, false, false},
        {CBAbfall2, feld(&AD_TYP::Abfall2), Tor::Ab5, true, true},
        {CBSynInv2, feld(&AD_TYP::SynInv2), Tor::Ab5, false, false},
        {handSetzen, feld(&AD_TYP::GruppenHandSetzen), Tor::Ab5, true, true},
        {keinTelegramm, feld(&AD_TYP::KeinTelegramm), Tor::Ab5, false, true},
        {fehlermeldungen, feld(&AD_TYP::Fehlermeldungen), Tor::Ab5, false, true},
        {sb[0], feld(&AD_TYP::StartExtern), Tor::Ab5, true, true},
        {sb[1], feld(&AD_TYP::StoerLoeschen), Tor::Ab5, true, true},
        {sb[2], feld(&AD_TYP::BlinkenExtern), Tor::Ab5, true, false},
        {sb[3], feld(&AD_TYP::StoerExtern), Tor::Ab5, true, false},
        {sb[4], feld(&AD_TYP::AnlageEin), Tor::Ab5, true, true},
        {sb[5], feld(&AD_TYP::HandbetriebExtern), Tor::Ab5, true, false},
        {sb[6], feld(&AD_TYP::Notprogramm), Tor::Ab5, true, false},
        {sb[7], feld(&AD_TYP::SchTakten), Tor::Ab6, true, true},
        {sb[8], feld(&AD_TYP::SchPruefen), Tor::Ab6, true, true},
        {CBAus, feld(&AD_TYP::PanelAusZeit), Tor::Ab6Panel, false, false},
        {CBSynEin1, {[] { return (AD.FSyn1 & kFesteWeiterzeit) != 0 ? 1 : 0; },
                     [](int an) { AD.FSyn1 = uint8_t(an ? AD.FSyn1 | kFesteWeiterzeit : AD.FSyn1 & ~kFesteWeiterzeit); }},
         Tor::Ab6, false, false},
        {CBSynEin2, {[] { return (AD.FSyn2 & kFesteWeiterzeit) != 0 ? 1 : 0; },
                     [](int an) { AD.FSyn2 = uint8_t(an ? AD.FSyn2 | kFesteWeiterzeit : AD.FSyn2 & ~kFesteWeiterzeit); }},
         Tor::Ab6, false, false},
        {ein20, feld(&AD_TYP::ExtEin20), Tor::Ab8, false, false},
        {ein21, feld(&AD_TYP::ExtAus21), Tor::Ab8, false, false},
        {notSetzen, feld(&AD_TYP::GrpSetNot), Tor::Ab9, false, false},
        {maxGruenNot, feld(&AD_TYP::MaxGruenNot), Tor::Ab9, false, false},
        {manuellPW, feld(&AD_TYP::GrpSetManuellPW), Tor::Ab9, false, false},
        {eingangExtern, feld(&AD_TYP::EingangExternDauer), Tor::Ab9, false, false},
        {ausloesung, feld(&AD_TYP::AuslProgWechselAufAnforderung), Tor::Ab11, false, false},
        {informativ, feld(&AD_TYP::InformativeStoermeldung), Tor::Ab40, false, false},
    };
    // The same for the number fields. The two closing numbers are equal in each row, so a field
    // behind a closed gate shows what clearing would give. They also lie inside the limits of
    // their field, for example 4 for StoerFrei with its range of 4 to 10.
    m_zahlen = {
        {Dauer1, feld(&AD_TYP::StoerAus1), Tor::Immer, 2, 2},
        {Dauer2, feld(&AD_TYP::StoerAus2), Tor::Immer, 2, 2},
        {dauImp1, feld(&AD_TYP::SynAus1), Tor::Immer, 2, 2},
        {dauImp2, feld(&AD_TYP::SynAus2), Tor::Immer, 2, 2},
        {StoerFrei, feld(&AD_TYP::StoerFrei), Tor::Ab1, 4, 4},
        {Nach, feld(&AD_TYP::NeustartNach), Tor::Ab1, 1, 1},
        {Max, feld(&AD_TYP::MaxNeustart), Tor::Ab1, 2, 2},
        {leucht, feld(&AD_TYP::LeuchtDauer), Tor::Ab1, 2, 2},
        {DruckDauer, feld(&AD_TYP::DruckDauer), Tor::Ab5, 20, 20},
        {verz, feld(&AD_TYP::DCFUhrVerz), Tor::Ab6, 1, 1},
        {Aus, feld(&AD_TYP::PanelAusMin), Tor::Ab6Panel, 20, 20},
        {MelderEin, feld(&AD_TYP::ExtMelEin), Tor::Ab8, 0, 0},
        {MelderAus, feld(&AD_TYP::ExtMelAus), Tor::Ab8, 0, 0},
        {autoStd, feld(&AD_TYP::AutAusStd), Tor::Ab9, 0, 0},
        {autoMin, feld(&AD_TYP::AutAusMin), Tor::Ab9, 0, 0},
        {autoSek, feld(&AD_TYP::AutAusSek), Tor::Ab9, 0, 0},
    };

    // The enable table; the restart group, the fault outputs and the print duration follow
    // their own rules.
    for (QWidget* w : std::initializer_list<QWidget*>{labelLeucht1, leucht->memo(), labelLeucht2, jedeTaste,
                                                      RadioButtonBlinken, RadioButtonDunkel, RadioButton1200,
                                                      RadioButton9600, RadioButton19200, RadioButtonSofort})
        gate(w, Tor::Ab1);
    for (QWidget* w : std::initializer_list<QWidget*>{CBAbfall1, CBAbfall2, CBSynInv1, CBSynInv2, LabelDruckDauer1,
                                                      DruckDauer->memo(), LabelDruckDauer2, CbWarteSignale, handSetzen,
                                                      keinTelegramm, fehlermeldungen})
        gate(w, Tor::Ab5);
    // The first seven special inputs share one gate and the last two, handled next, need a later
    // version. The split has to match the gates in m_schalter, or a box could be open for input
    // while its value is not saved.
    for (int i = 0; i < 7; ++i)
        gate(sb[size_t(i)], Tor::Ab5);
    for (QWidget* w : std::initializer_list<QWidget*>{sb[7], sb[8], verz->memo(), verz->upDown(), labelVerz1, labelVerz2,
                                                      CBSynEin1, CBSynEin2})
        gate(w, Tor::Ab6);
    for (QWidget* w : std::initializer_list<QWidget*>{CBAus, LabelAus, Aus->memo(), Aus->upDown(), LabelAusMinuten})
        gate(w, Tor::Ab6Panel);
    for (QWidget* w : std::initializer_list<QWidget*>{ein20, ein21, MelderEin->memo(), MelderAus->memo(), labelMelderEin,
                                                      labelMelderAus})
        gate(w, Tor::Ab8);
    for (QWidget* w : std::initializer_list<QWidget*>{CBQuittungssignale, notSetzen, maxGruenNot, manuellPW, eingangExtern,
                                                      autoStd->memo(), autoMin->memo(), autoSek->memo(), autoStd->upDown(),
                                                      autoMin->upDown(), autoSek->upDown(), labelAutoStd, labelAutoMin,
                                                      labelAutoSek, labelAutoAus})
        gate(w, Tor::Ab9);
    gate(ausloesung, Tor::Ab11);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButtonRelais, RadioButtonManuell, informativ})
        gate(w, Tor::Ab40);
    // The arrows have a list of their own because their state also depends on input errors and on
    // the focus, which SetFreigaben judges. Some of them stand in the enable table too;
    // SetFreigaben runs after SetEnables and has the last word over it.
    m_upDownTore = {{Dauer1, Tor::Immer}, {Dauer2, Tor::Immer},  {dauImp1, Tor::Immer},  {dauImp2, Tor::Immer},
                    {leucht, Tor::Ab1},   {StoerFrei, Tor::Ab1}, {Nach, Tor::Ab1},       {Max, Tor::Ab1},
                    {DruckDauer, Tor::Ab5}, {verz, Tor::Ab6},    {Aus, Tor::Ab6Panel},   {MelderEin, Tor::Ab8},
                    {MelderAus, Tor::Ab8}, {autoStd, Tor::Ab9},  {autoMin, Tor::Ab9},    {autoSek, Tor::Ab9}};

    for (const Zahl& z : m_zahlen) {
        // While m_fuellen is set the fields are being written by the program, and judging errors
        // or enabling on half filled controls would be pointless. FormShow and ButtonClearClick
        // call SetFreigaben themselves when they are done.
        connect(z.field, &TDigitField::changed, this, [this] {
            if (!m_fuellen)
                SetFreigaben();
        });
        // The arrows of a field in error leave it with a valid number: the others follow.
        connect(z.field->upDown(), &TUpDown::changing, this, [this, f = z.field](bool) {
            // The focus has to move before SetFreigaben runs, because that method keeps arrows
            // open during an error by comparing them with the focused widget.
            f->upDown()->setFocus();
            SetFreigaben();
        });
        onEnter(z.field->memo(), [this] { SelectAllMemos(this); });
    }
    // One handler serves both outputs: it works out the two durations afresh from the checked
    // buttons, so it need not know which button was clicked.
    for (QRadioButton* r : {RadioButtonImpuls1, RadioButtonDauer1, RadioButtonImpuls2, RadioButtonDauer2})
        connect(r, &QRadioButton::clicked, this, [this] { RadioButtonImpuls1Click(); });
    // Entering a button notes the current choice, and clicking it may ask a question. If the
    // answer is no, the noted choice is what RestoreWahl brings back.
    for (QRadioButton* r : {RadioButtonNeu, RadioButtonKeinNeu, RadioButtonSofort})
        onEnter(r, [this] { RadioButtonNeuEnter(); });
    connect(RadioButtonNeu, &QRadioButton::clicked, this, [this] { RadioButtonNeuClick(); });
    connect(RadioButtonKeinNeu, &QRadioButton::clicked, this, [this] { RadioButtonKeinNeuClick(); });
    connect(RadioButtonSofort, &QRadioButton::clicked, this, [this] { RadioButtonSofortClick(); });

    TimerForm = new QTimer(this);
    TimerForm->setObjectName(QStringLiteral("TimerForm"));
    // Only the interval is set here. FormShow starts the timer, and FormHide stops it.
    TimerForm->setInterval(25);
    connect(TimerForm, &QTimer::timeout, this, [this] { TimerFormTimer(); });

    setClientSize(1008, 572);
    routeKeys();
}

// ---- showing ----

void TFormAnlagenfunktionen::FormShow()
{
    OkAb = false;
    // The version and the controller type come first because the gates asked further down depend
    // on them. They are read anew at each showing, so a change of controller takes effect the next
    // time the window opens.
    NotKSL24 = AGD.ATyp != ATypKSL24;
    m_index = AGD.KSLVersion;
    Tag = 0;
    m_tickAenderungen = 0;
    // Without its own timer the window ticks only when TimerFormTimer is called from elsewhere;
    // Tag then stays at 0 until that happens.
    if (m_eigenerTakt)
        TimerForm->start();

    // Holds back the reaction to number changes until the controls are filled completely.
    m_fuellen = true;
    (AD.Stoer1Imp ? RadioButtonImpuls1 : RadioButtonDauer1)->setChecked(true);
    (AD.Stoer2Imp ? RadioButtonImpuls2 : RadioButtonDauer2)->setChecked(true);
    // Anything other than 0 or 1 in AD.WahlNeu selects RadioButtonSofort.
    setWahl(AD.WahlNeu);
    const bool ab1 = frei(Tor::Ab1);
    (ab1 && AD.LSAAusDunkel ? RadioButtonDunkel : RadioButtonBlinken)->setChecked(true);
    // A closed gate counts as 0 and so shows 1200 Baud, whatever AD holds. With the gate open 0 is
    // 1200, 1 is 9600 and any other value 19200.
    const int baud = ab1 ? AD.BaudDrucker : 0;
    (baud == 0 ? RadioButton1200 : baud == 1 ? RadioButton9600 : RadioButton19200)->setChecked(true);
    // Index 0 is shown when the gate is closed or the AD field is true. The closed case is display
    // only, as ButtonOkClick checks the same gate before it writes.
    CbWarteSignale->setCurrentIndex(!frei(Tor::Ab5) || AD.WarteDauerSignal ? 0 : 1);
    CBQuittungssignale->setCurrentIndex(!frei(Tor::Ab9) || AD.QuittungDauerSignal ? 0 : 1);
    (!frei(Tor::Ab40) || AD.Relais ? RadioButtonRelais : RadioButtonManuell)->setChecked(true);
    // The gate is asked before the field is read, so a value left in AD by a function this
    // controller lacks does not appear in the window.
    for (const Schalter& s : m_schalter)
        s.box->setChecked(frei(s.tor) ? s.feld.lesen() != 0 : s.platzhalter);
    for (const Zahl& z : m_zahlen)
        z.field->setValue(frei(z.tor) ? z.feld.lesen() : z.platzhalter);
    // This setting is kept in the database, not in AD. Without a database the record keeps its
    // initial state, and without VGG73 the box is unticked regardless.
    AnlagenfunktionenData daten;
    if (const Database* db = hostDatabase(); db && VGG73())
        db->LoadData(&daten);
    CheckBoxKeineBeschraenkung->setChecked(VGG73() && daten.KeineBeschraenkung);
    m_fuellen = false;
    WahlNeustart = int8_t(wahl());

    // Ok is the fallback for the focus. Checked buttons of the fault outputs are preferred, then
    // those of the restart group; RadioButtonSofort is not a candidate, so that choice leaves the
    // focus on Ok.
    QWidget* fokus = ButtonOk;
    for (QRadioButton* r : {RadioButtonImpuls1, RadioButtonDauer1, RadioButtonImpuls2, RadioButtonDauer2}) {
        if (r->isChecked() && r->isEnabledTo(this)) {
            fokus = r;
            break;
        }
    }
    // The order matters: SetEnables applies the gates, SetFreigaben refines them by errors and the
    // restart choice, and folgen comes last because it closes the arrows of Aus again when CBAus
    // is unticked, which SetFreigaben does not look at.
    SetEnables();
    SetFreigaben();
    // What the ticks keep up to date is right from the start: the first tick changes nothing.
    folgen();
    if (fokus == ButtonOk) {
        for (QRadioButton* r : {RadioButtonNeu, RadioButtonKeinNeu}) {
            if (r->isChecked() && r->isEnabledTo(this)) {
                fokus = r;
                break;
            }
        }
    }
    fokus->setFocus();
}

void TFormAnlagenfunktionen::FormHide() { TimerForm->stop(); }

// Translates the checked button into the number stored in AD.WahlNeu. If neither of the first two
// is checked the answer is 2.
int TFormAnlagenfunktionen::wahl() const
{
    if (RadioButtonNeu->isChecked())
        return 0;
    return RadioButtonKeinNeu->isChecked() ? 1 : 2;
}

// The reverse of wahl. setChecked raises no clicked signal in Qt, so selecting a button this way
// brings up neither the question nor the code dialog.
void TFormAnlagenfunktionen::setWahl(int wahl)
{
    (wahl == 0 ? RadioButtonNeu : wahl == 1 ? RadioButtonKeinNeu : RadioButtonSofort)->setChecked(true);
}

void TFormAnlagenfunktionen::setEnabledIfChanged(QWidget* control, bool enabled)
{
    // isEnabledTo looks at the control and its parents below the form but not at the form itself,
    // so a form that is disabled as a whole does not make its controls look changed.
    if (control->isEnabledTo(this) != enabled)
        control->setEnabled(enabled);
}

// The gate table is applied first and the controls with extra conditions afterwards, since those
// later steps correct what the table has just set.
void TFormAnlagenfunktionen::SetEnables()
{
    for (const auto& [control, tor] : m_tore)
        setEnabledIfChanged(control, frei(tor));
    CheckBoxKeineBeschraenkung->setEnabled(VGG73());
    // With the gate closed this call must not happen: the box is unticked on older versions, and
    // the handler would then open the print duration that the table has closed.
    if (frei(Tor::Ab5))
        CheckBoxKeineBeschraenkungClick();
    // RadioButtonSofort is disabled below Ab1. The choice moves to RadioButtonNeu so that the
    // group is not left with a checked button the user cannot operate.
    if (!frei(Tor::Ab1) && RadioButtonSofort->isChecked())
        RadioButtonNeu->setChecked(true);
    RadioButtonImpuls1Click();
}

// An unlimited print time makes the duration meaningless, so its field and labels are greyed while
// the box is ticked. The number itself stays and is still saved.
void TFormAnlagenfunktionen::CheckBoxKeineBeschraenkungClick()
{
    const bool an = !CheckBoxKeineBeschraenkung->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(LabelDruckDauer1), static_cast<QWidget*>(DruckDauer->memo()),
                       static_cast<QWidget*>(LabelDruckDauer2)})
        w->setEnabled(an);
}

// Both outputs can be set only on controllers for which Ist_KSL48A is true, and a duration only
// makes sense for a pulse. SetFreigaben repeats the condition for the arrows, so a change here
// belongs there too.
void TFormAnlagenfunktionen::RadioButtonImpuls1Click()
{
    const bool familie = Ist_KSL48A();
    for (QRadioButton* r : {RadioButtonImpuls1, RadioButtonDauer1, RadioButtonImpuls2, RadioButtonDauer2})
        r->setEnabled(familie);
    const bool impuls1 = familie && RadioButtonImpuls1->isChecked();
    const bool impuls2 = familie && RadioButtonImpuls2->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(LabelDauer1), static_cast<QWidget*>(Dauer1->memo()),
                       static_cast<QWidget*>(Dauer1->upDown()), static_cast<QWidget*>(LabelSek1)})
        w->setEnabled(impuls1);
    for (QWidget* w : {static_cast<QWidget*>(LabelDauer2), static_cast<QWidget*>(Dauer2->memo()),
                       static_cast<QWidget*>(Dauer2->upDown()), static_cast<QWidget*>(LabelSek2)})
        w->setEnabled(impuls2);
}

// Recomputes whatever depends on input errors, the focus or the restart choice. It starts from the
// current state instead of tracking changes, so it can be called at any time and as often as
// needed.
void TFormAnlagenfunktionen::SetFreigaben()
{
    if (!InitWar)
        return;
    // While a number is in error the three buttons are closed, so the window cannot be left or
    // cleared through them before the entry is corrected.
    const bool fehler = EinErr();
    for (QPushButton* b : {ButtonClear, ButtonAbbruch, ButtonOk})
        b->setEnabled(!fehler);
    QWidget* fokus = focusWidget();
    for (const auto& [field, tor] : m_upDownTore) {
        // During an error this loop leaves open just the arrows of the field that has the focus.
        // If Dauer1 is being edited and holds an error, its own arrows can repair it while those
        // of Dauer2 are closed.
        bool an = (!fehler || fokus == field->memo() || fokus == field->upDown()) && frei(tor);
        // The fault outputs' arrows also need their "Impuls".
        if (field == Dauer1 || field == Dauer2)
            an = an && (field == Dauer1 ? RadioButtonImpuls1 : RadioButtonImpuls2)->isChecked() && Ist_KSL48A();
        field->upDown()->setEnabled(an);
    }
    // No restart makes the waiting time, the fault-free time and the maximum count irrelevant, so
    // the three fields and their labels close together.
    const bool kein = RadioButtonKeinNeu->isChecked();
    const bool restart = !kein && frei(Tor::Ab1);
    for (QWidget* w : {static_cast<QWidget*>(LabelStoerFreiA), static_cast<QWidget*>(LabelStoerFreiB),
                       static_cast<QWidget*>(StoerFrei->memo()), static_cast<QWidget*>(LabelStoerFrei2),
                       static_cast<QWidget*>(Nach->memo()), static_cast<QWidget*>(LabelMax1),
                       static_cast<QWidget*>(LabelMax2), static_cast<QWidget*>(Max->memo())})
        w->setEnabled(restart);
    LabelNach2->setEnabled(!kein);
    // An immediate restart has no waiting time but still uses the other two numbers. This has to
    // follow the block above, which has just enabled the memo of Nach.
    if (RadioButtonSofort->isChecked()) {
        for (QWidget* w : {static_cast<QWidget*>(Nach->memo()), static_cast<QWidget*>(Nach->upDown()),
                           static_cast<QWidget*>(LabelNach2)})
            w->setEnabled(false);
    }
}

// ---- the 25 ms tick ----

void TFormAnlagenfunktionen::TimerFormTimer()
{
    // Adds up how many controls the ticks really changed; in a window at rest the sum stands
    // still.
    m_tickAenderungen += folgen();
    // Counts the ticks since showing or restoring and stops at 100. The click handlers compare it
    // with 10, which at 25 ms a tick is a quarter of a second.
    if (Tag < 100)
        ++Tag;
}

// Brings the texts and the LED panel fields in line with the check boxes they depend on and
// returns the number of controls it had to change. No click signal of those boxes is connected, so
// a click on one shows its effect at the next tick.
int TFormAnlagenfunktionen::folgen()
{
    // Only what differs is set: an unchanged window is not repainted every tick.
    int aenderungen = 0;
    const struct {
        QCheckBox* box;
        QCheckBox* inv;
        int an, aus;
    } abfall[] = {{CBAbfall1, CBSynInv1, 2608, 2609}, {CBAbfall2, CBSynInv2, 2610, 2611}};
    for (const auto& a : abfall) {
        const QString text = LoadStr(a.inv->isChecked() ? a.an : a.aus);
        if (a.box->text() != text) {
            a.box->setText(text);
            ++aenderungen;
        }
    }
    // Below Ab6 the enable table already keeps these controls closed. From there on they follow
    // CBAus, and on a KSL24 NotKSL24 keeps them closed even if the box were ticked.
    if (frei(Tor::Ab6)) {
        const bool an = CBAus->isChecked() && NotKSL24;
        for (QWidget* w : {static_cast<QWidget*>(LabelAus), static_cast<QWidget*>(Aus->memo()),
                           static_cast<QWidget*>(Aus->upDown()), static_cast<QWidget*>(LabelAusMinuten)}) {
            if (w->isEnabledTo(this) != an) {
                w->setEnabled(an);
                ++aenderungen;
            }
        }
    }
    return aenderungen;
}

// ---- restart choice ----

void TFormAnlagenfunktionen::RadioButtonNeuEnter() { WahlNeustart = int8_t(wahl()); }

// Going back to the normal restart needs no confirmation, so the choice is taken over at once.
void TFormAnlagenfunktionen::RadioButtonNeuClick()
{
    WahlNeustart = 0;
    SetFreigaben();
}

void TFormAnlagenfunktionen::RadioButtonKeinNeuClick()
{
    // Within ten ticks of showing or restoring, a check is the program's, not the user's.
    if (Tag < 10)
        return;
    const QString text = LoadStr(2607) + QStringLiteral("\r\n") + QStringLiteral("Soll diese Funktion wirklich deaktiviert werden ?");
    // WahlNeustart changes only after a yes. Until then it still holds the earlier choice, which
    // RestoreWahl needs if the answer is no.
    if (TMsgBox::ShowMessageBox(text, LoadStr(1003), MbYesNo | MbIconWarning) == MsgBoxAnswer::Ja) {
        WahlNeustart = 1;
        SetFreigaben();
        return;
    }
    RestoreWahl();
}

// The strictest of the three choices: it takes a yes and then the correct service code. A no, a
// missing dialog and a failed code all end at RestoreWahl.
void TFormAnlagenfunktionen::RadioButtonSofortClick()
{
    if (Tag < 10)
        return;
    const QString text = LoadStr(2612) + QStringLiteral("\r\n") + QStringLiteral("Soll diese Funktion wirklich aktiviert werden ?");
    const bool ja = TMsgBox::ShowMessageBox(text, LoadStr(1003), MbYesNo | MbIconWarning) == MsgBoxAnswer::Ja;
    // The dialog is fetched only after a yes. A null pointer is treated like a refusal, so the
    // function cannot be switched on without the code check.
    if (TFormKey* dialog = ja ? keyDialog() : nullptr) {
        dialog->SetSForm(kServiceCodeMode);
        dialog->ShowModal();
        if (dialog->GetErgebnis()) {
            WahlNeustart = 2;
            SetFreigaben();
            return;
        }
    }
    RestoreWahl();
}

// Puts the checked button back to the last accepted choice. Tag starts again at 0 so the handlers
// ignore clicks for the next ten ticks, and SetFreigaben is needed because the restart fields had
// followed the rejected button.
void TFormAnlagenfunktionen::RestoreWahl()
{
    Tag = 0;
    setWahl(WahlNeustart);
    SetFreigaben();
}

// ---- leaving ----

void TFormAnlagenfunktionen::ButtonOkClick()
{
    if (frei(Tor::Ab8)) {
        const QString ein = MemoText(MelderEin->memo()), aus = MemoText(MelderAus->memo());
        // The same input cannot both switch on and switch off: 7 and 7 brings the message and
        // leaves the window open, while 0 and 0 passes. The test stands before the first write, so
        // a refusal leaves AD untouched.
        if (ein != QStringLiteral("0") && aus != QStringLiteral("0") && ein == aus) {
            TMsgBox::ShowMessageBox(2670, 1004, MbOk | MbIconError);
            return;
        }
    }
    // A field in error has no value to take; the close refuses to go on anyway.
    if (EinErr())
        return;
    // From here on nothing refuses any more, so AD receives the whole set of values and not a part
    // of it.
    AD.Stoer1Imp = RadioButtonImpuls1->isChecked();
    AD.Stoer2Imp = RadioButtonImpuls2->isChecked();
    AD.WahlNeu = int8_t(wahl());
    // The gates matter when writing as well: behind a closed one the control shows a placeholder,
    // and saving that would overwrite the value AD holds.
    if (frei(Tor::Ab1)) {
        AD.LSAAusDunkel = RadioButtonDunkel->isChecked();
        AD.BaudDrucker = int8_t(RadioButton1200->isChecked() ? 0 : RadioButton9600->isChecked() ? 1 : 2);
    }
    if (frei(Tor::Ab5))
        AD.WarteDauerSignal = CbWarteSignale->currentIndex() == 0;
    if (frei(Tor::Ab9))
        AD.QuittungDauerSignal = CBQuittungssignale->currentIndex() == 0;
    if (frei(Tor::Ab40))
        AD.Relais = RadioButtonRelais->isChecked();
    // The row's own write function does the storing, so the two sync boxes change their single bit
    // here without special treatment.
    for (const Schalter& s : m_schalter) {
        if (frei(s.tor))
            s.feld.schreiben(s.box->isChecked() ? 1 : 0);
    }
    for (const Zahl& z : m_zahlen) {
        if (frei(z.tor))
            z.feld.schreiben(z.field->value());
    }
    // The counterpart of the load in FormShow, under the same two conditions. Without a database
    // the tick is dropped and the rest is still saved.
    if (VGG73()) {
        if (Database* db = hostDatabase()) {
            AnlagenfunktionenData daten;
            daten.KeineBeschraenkung = CheckBoxKeineBeschraenkung->isChecked();
            db->SaveData(&daten);
        }
    }
    closeByButton();
}

// Closing is enough to discard the input, because the controls are copied into AD by ButtonOkClick
// alone.
void TFormAnlagenfunktionen::ButtonAbbruchClick() { closeByButton(); }

// Resets the controls, not the data: AD keeps its values until Ok is pressed, and Cancel still
// brings back the old state.
void TFormAnlagenfunktionen::ButtonClearClick()
{
    if (FrageClear() != MsgBoxAnswer::Ja)
        return;
    // Many number fields change in a row below; the flag spares a SetFreigaben for each and keeps
    // it from judging a half cleared window.
    m_fuellen = true;
    RadioButtonImpuls1->setChecked(true);
    RadioButtonImpuls2->setChecked(true);
    RadioButtonNeu->setChecked(true);
    const bool ab1 = frei(Tor::Ab1);
    if (ab1) {
        RadioButtonBlinken->setChecked(true);
        RadioButton1200->setChecked(true);
    }
    if (frei(Tor::Ab5))
        CbWarteSignale->setCurrentIndex(0);
    if (frei(Tor::Ab9))
        CBQuittungssignale->setCurrentIndex(0);
    if (frei(Tor::Ab40))
        RadioButtonRelais->setChecked(true);
    // Closed groups keep their placeholders, which are the cleared values already.
    for (const Schalter& s : m_schalter) {
        if (frei(s.tor))
            s.box->setChecked(s.loeschen);
    }
    for (const Zahl& z : m_zahlen) {
        if (frei(z.tor))
            z.field->setValue(z.loeschen);
    }
    CheckBoxKeineBeschraenkung->setChecked(false);
    m_fuellen = false;
    // Has to match the RadioButtonNeu checked above. With the old value left in place, a later
    // refused question would bring back a choice from before the clearing.
    WahlNeustart = 0;
    // Clearing changes boxes and buttons that control others, so the enabling is worked out again
    // in the same order as in FormShow. The LED panel fields follow with the next tick.
    SetEnables();
    SetFreigaben();
}
