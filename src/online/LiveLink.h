#pragma once
// What the three windows that talk to a simulation CPU directly share: their 500 ms ticks and
// their one-off waits (both from the online windows' replaceable tick source, so tests step
// them), the controller line's state, the reply buffer of the unsolicited records, their
// look, and the widget-free part of record 113: the lamp cards the field reports, built from
// what each group shows and which failures the user made.

#include "dialogs/EditorOpeners.h"
#include "link/OnlineTelegrams.h"
#include "online/OnlineWindow.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace LiveLink {

// The 500 ms timer of a live window; tick runs on each tick while it is started.
std::unique_ptr<OnlineTicks::ITicker> takt(QObject* owner, std::function<void()> tick);
// A wait of ms that runs done once when it ends; stop() drops it. Not a sleep: the
// communication pump goes on meanwhile.
std::unique_ptr<OnlineTicks::ITicker> einmal(QObject* owner, int ms, std::function<void()> done);

// The look of the windows: cream, and with fixedBorder a fixed border with the system menu
// only.
void fensterStil(QWidget* window, bool fixedBorder);

// The windows are registered under their key and made into their global pointer on their
// first use: the link serves them only while they are shown.
template <typename Form>
void anmelden(const QString& key, Form*& pointer)
{
    EditorOpeners::addFormMadeOnFirstUse(key, pointer, [] { return new Form; });
}
template <typename Form>
void abmelden(const QString& key, Form*& pointer)
{
    EditorOpeners::remove(key);
    delete pointer;
    pointer = nullptr;
}
// "Ausgänge": the live status view, when the main window offers it.
void ausgaengeDarstellen();

// The controller line is installed and open.
bool portOffen();
// Sends one of the window's own telegrams when the line is open. A fault the line reports on
// the way is told here and goes no further: the pump then ends the line as any lost line.
void senden(const std::function<bool()>& telegramm);
// Asks the CPU for its live record; false when the line is closed or the send failed, which
// the windows take as a request that will not be answered.
bool aktDatenAnfordern();
// Forgets a half-received telegram and every byte waiting on the line.
void empfangNeu();
// The data of the last unsolicited record (its first byte after the record number).
const uint8_t* daten();

// An 8-bit text field through the code page, trailing blanks removed.
QString text8(const uint8_t* bytes, int length);
// The program the CPU runs as the window keeps it: 0 and codes above 15 become 1.
uint8_t programmCode(uint8_t code);

// Lamp keys of a group's lights value and failure map.
enum Lampe : int { Gruen = 1, Gelb = 2, RotA = 4, RotB = 8 };
// Failure states of a lamp: 1 filament, 2 state.
using Ausfaelle = std::map<int, int>;
// The error byte of one card from its failure map.
uint8_t fehlerByte(const Ausfaelle& ausfaelle);
// Whether the controller's lamp byte shows the green lamp lit in this flash phase.
bool gruenAn(uint8_t lampByte, uint8_t telegrammNr);

// One group as record 113 sees it.
struct Gruppe {
    bool aus = false;    // the group is not in use
    int karten = 1;      // lamp cards
    bool anf = false;    // the demand button counts as pressed
    // Per card: its failures and whether its green lamp is lit; missing cards have none and
    // a dark green lamp.
    std::vector<Ausfaelle> ausfaelle;
    std::vector<bool> gruen;
};
// The cards of the groups in use, group 1 first; only the 48 the record holds.
std::vector<CardState> karten(const std::vector<Gruppe>& gruppen);

// The handshake of a live window with the CPU, one step per communication tick.
enum CDState : int {
    cdsNone = 0,
    cdsStart = 1,
    cdsWait123 = 2,
    cdsPoll124 = 3,
    cdsWait124 = 4,
    cdsRunning = 5,
};

} // namespace LiveLink
