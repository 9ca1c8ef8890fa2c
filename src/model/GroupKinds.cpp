/*
 * Turns a group's kind into its preset values and its lamp monitoring. VorstammEintrag picks the
 * preset that ArtVorgaben copies into the group, while UeberwachungsMuster derives eight flags
 * from kind and colour sequence. One shared walk serves both comparing and writing these flags.
 * ArtVorgaben leaves the monitoring alone, so after a change of kind UeberwachungPasst can fail
 * until UeberwachungAnpassen has run.
 */
#include "model/GroupKinds.h"

#include "model/MonitoringRecords.h"

namespace GroupKinds {

const std::array<const char*, kArten> kTexte = {
    "KFZ, LKW, Bus",  "Fußgänger (FG/RF)", "Straßenbahn",       "Grünpfeil",         "Radfahrer",
    "Hilfssignal",    "Taktile Signalgeber", "Wechselblinker",  "QS PW Anfo.",       "QS Dehn. Abr.",
    "QS Dehn. Abr.HP", "QS Allrot",          "QS Allrot HP",    "QS Allrot WP",      "QS Handbetrieb SW",
    "QS Handbetrieb LW", "QS ÖPNV",          "QS ÖPNV HP",      "QS Dunkelschaltung", "Hilfseingang",
};

const std::array<const char*, 13> kFarbfolgeTexte = {
    "Rotgelb 0 / Gelb 0", "Rotgelb 0 / Gelb 5", "Rotgelb 0 / Gelb 4", "Rotgelb 0 / Gelb 3", "Rotgelb 1 / Gelb 3",
    "Rotgelb 1 / Gelb 4", "Rotgelb 1 / Gelb 5", "Rotgelb 2 / Gelb 3", "Rotgelb 2 / Gelb 4", "Rotgelb 2 / Gelb 5",
    "Rotgelb 3 / Gelb 3", "Rotgelb 3 / Gelb 4", "Rotgelb 3 / Gelb 5",
};

bool SignalOhneGruenzeit(int kind) { return kind == VorstammHilfssignal || kind >= KFBPQuittung; }

int VorstammEintrag(int kind)
{
    // Kinds 6 and 7 lie past the six presets and would index beyond the array, so they borrow
    // entry 1 before the last line returns the kind itself.
    if (kind == KFBPTaktil || kind == KFBPWechselblinker)
        return VorstammFussgaenger;
    // A negative kind also lands on entry 5, which keeps the result within 0..5.
    if (kind < 0 || SignalOhneGruenzeit(kind))
        return VorstammHilfssignal;
    return kind;
}

void ArtVorgaben(STAMM_TYP& s, int kind, const VORSTAMM_TYP (&vorstamm)[6])
{
    const VORSTAMM_TYP& v = vorstamm[VorstammEintrag(kind)];
    s.KFBP = kind;
    s.FLang = v.FLang;
    s.RG = v.RG;
    s.Ge = v.Ge;
    s.Rv = v.Rv;
    s.DimkmhRv = v.DimkmhRv;
    s.Ev = v.Ev;
    s.DimkmhEv = v.DimkmhEv;
    s.Tue = v.Tue;
    s.MinGr = v.MinGr;
    // Must follow the copy above, which brought the minimum green of entry 1.
    if (kind == KFBPWechselblinker)
        s.MinGr = 5;
    if (SignalOhneGruenzeit(kind)) {
        s.StBlinken = 0;
        s.Anf = 0;
        s.Farbfolge = 0;
    }
}

Muster UeberwachungsMuster(int kind, int32_t farbfolge)
{
    if (SignalOhneGruenzeit(kind))
        return {false, false, false, false, false, false, true, false};
    switch (kind) {
    // The flags stand in the order of Muster's members. Only kind 0 looks at the colour sequence:
    // 3 sets the last flag, GruenStatus, while 103 clears it.
    case 0: return {true, false, false, false, true, true, true, farbfolge < 100};
    case VorstammFussgaenger: return {true, true, false, false, true, true, false, true};
    case KFBPTaktil: return {false, false, false, false, false, false, true, true};
    case KFBPWechselblinker: return {false, false, false, false, true, true, false, true};
    default: return {true, false, false, false, true, true, true, true};
    }
}

namespace {

Muster gelesen(const UEBER_TYP& u, int p, int g, int k)
{
    // Any nonzero stored value counts as set, so the comparison with a pattern goes by truth.
    return {u.RotADef[p][g][k] != 0,    u.RotBDef[p][g][k] != 0,    u.GelbDef[p][g][k] != 0,
            u.GruenDef[p][g][k] != 0,   u.RotAStatus[p][g][k] != 0, u.RotBStatus[p][g][k] != 0,
            u.GelbStatus[p][g][k] != 0, u.GruenStatus[p][g][k] != 0};
}

void schreiben(UEBER_TYP& u, int p, int g, int k, const Muster& m)
{
    u.RotADef[p][g][k] = m.RotADef;
    u.RotBDef[p][g][k] = m.RotBDef;
    u.GelbDef[p][g][k] = m.GelbDef;
    u.GruenDef[p][g][k] = m.GruenDef;
    u.RotAStatus[p][g][k] = m.RotAStatus;
    u.RotBStatus[p][g][k] = m.RotBStatus;
    u.GelbStatus[p][g][k] = m.GelbStatus;
    u.GruenStatus[p][g][k] = m.GruenStatus;
}

// Calls f for 32 groups, 12 programs and 4 cards, up to 1536 places, and stops at the first false.
// The pattern depends on the group alone, so it is formed once per group.
template <typename F>
bool jedeStelle(const STAMM_TYP (&stamm)[32], F f)
{
    for (int g = 0; g < 32; ++g) {
        const Muster m = UeberwachungsMuster(stamm[g].KFBP, stamm[g].Farbfolge);
        for (int p = 0; p < 12; ++p) {
            for (int k = 0; k < 4; ++k) {
                if (!f(p, g, k, m))
                    return false;
            }
        }
    }
    return true;
}

} // namespace

bool UeberwachungPasst(const UEBER_TYP& u, const STAMM_TYP (&stamm)[32])
{
    return jedeStelle(stamm, [&u](int p, int g, int k, const Muster& m) { return gelesen(u, p, g, k) == m; });
}

void UeberwachungAnpassen(UEBER_TYP& u, const STAMM_TYP (&stamm)[32])
{
    // Returning true keeps the walk from ending after the first place.
    jedeStelle(stamm, [&u](int p, int g, int k, const Muster& m) {
        schreiben(u, p, g, k, m);
        return true;
    });
}

} // namespace GroupKinds
