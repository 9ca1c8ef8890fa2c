#pragma once
// What a signal group's kind (KFBP 0..19) decides beyond its list text: whether the group has
// a green, which preset entry of VORSTAMM it takes when it gets the kind, and the lamp
// monitoring it needs.

#include "model/GroupMasterData.h"

#include <array>
#include <cstdint>

struct UEBER_TYP;

namespace GroupKinds {

inline constexpr int kArten = 20;

// The list texts of the kinds, in KFBP order.
extern const std::array<const char*, kArten> kTexte;

// The list texts of the transition times to and from dark or the catch signal, in the order
// of the colour sequence (Farbfolge without its +100).
extern const std::array<const char*, 13> kFarbfolgeTexte;

// Kinds 5 and 8..19 have no green.
bool SignalOhneGruenzeit(int kind);
// The VORSTAMM entry that presets a group of this kind.
int VorstammEintrag(int kind);
// Gives the group the preset values of its new kind: times, speeds with their units,
// passing time and vehicle length; a flasher starts at a minimum green of 5 s, and a group
// without green loses its flashing, its demand and its colour sequence. Name and reserves stay.
void ArtVorgaben(STAMM_TYP& s, int kind, const VORSTAMM_TYP (&vorstamm)[6]);

// The eight monitoring flags of one program, group and power card.
struct Muster {
    bool RotADef, RotBDef, GelbDef, GruenDef, RotAStatus, RotBStatus, GelbStatus, GruenStatus;
    bool operator==(const Muster&) const = default;
};
// The monitoring a group of this kind and colour sequence (with the +100 of the dark/catch
// flag) needs.
Muster UeberwachungsMuster(int kind, int32_t farbfolge);
// Every program, group and power card of the monitoring follows the pattern of its group.
bool UeberwachungPasst(const UEBER_TYP& u, const STAMM_TYP (&stamm)[32]);
// Sets the eight flags of every program, group and power card to the group's pattern; the
// other fields of the monitoring stay.
void UeberwachungAnpassen(UEBER_TYP& u, const STAMM_TYP (&stamm)[32]);

} // namespace GroupKinds
