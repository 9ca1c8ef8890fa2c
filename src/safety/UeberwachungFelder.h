#pragma once
// The copy and clear operations of the monitoring editors on a record of their own (the
// working copy). The 48/24 editor works on four cards per group, the 12-output editor on
// the first card only; `karten` says how many cards an operation covers.

#include "model/MonitoringRecords.h"

#include <functional>

namespace UeberwachungFelder {

using KartenFeld = uint8_t (UEBER_TYP::*)[12][32][4];
using GruppenFeld = uint8_t (UEBER_TYP::*)[12][32];

// The nine lamp and status flags of a card, back to back in the record.
inline constexpr KartenFeld kKartenFlags[] = {
    &UEBER_TYP::RotADef,    &UEBER_TYP::RotBDef,    &UEBER_TYP::GelbDef,
    &UEBER_TYP::GruenDef,   &UEBER_TYP::RotDefOder, &UEBER_TYP::RotAStatus,
    &UEBER_TYP::RotBStatus, &UEBER_TYP::GelbStatus, &UEBER_TYP::GruenStatus,
};
// The fault shutdown of a card, and its logic over the cards of a group.
inline constexpr KartenFeld kAusFlags[] = {&UEBER_TYP::RotAus, &UEBER_TYP::GelbAus, &UEBER_TYP::GruenAus};
inline constexpr GruppenFeld kOderFlags[] = {&UEBER_TYP::RotAusOder, &UEBER_TYP::GelbAusOder,
                                             &UEBER_TYP::GruenAusOder};

// Card Kv's settings in program p, group g go to card Kn, which then shuts the controller
// down for every colour it monitors.
void KarteCopy(UEBER_TYP& u, int p, int g, int Kv, int Kn);
// Card k of program p, group g back to the default of one card; it shuts down on red.
void KarteLoeschen(UEBER_TYP& u, int p, int g, int k);
// Group Gv's settings in program p go to group Gn; the group's card count goes along when
// all four cards are copied, else the target is left with one card.
void GruppeCopy(UEBER_TYP& u, int p, int Gv, int Gn, int karten);
// Group g of program p back to its default, with one card.
void GruppeLoeschen(UEBER_TYP& u, int p, int g, int karten);
// The per-program settings of group g from program Pv to program Pn.
void ProgCopyGruppe(UEBER_TYP& u, int Pv, int Pn, int g, int karten);
// The same for groups 0 .. gruppen - 1.
void ProgCopy(UEBER_TYP& u, int Pv, int Pn, int gruppen, int karten);
// GruppeLoeschen for groups 0 .. gruppen - 1 of program p.
void ProgLoeschen(UEBER_TYP& u, int p, int gruppen, int karten);

// Some card k < karten of the groups g0 .. g1 - 1 has its blind-module adaptation on.
bool BlindAn(const UEBER_TYP& u, int g0, int g1, int karten);

// OK of both editors: with all programs alike, program 1 stands for all of them (kopiere
// copies it onto program p); then the working copy replaces the stored record whole and the
// emergency check follows the new record.
void Uebernehmen(const UEBER_TYP& u, bool alleGleich, const std::function<void(int p)>& kopiere);

} // namespace UeberwachungFelder
