/*
 * Tests the monitoring flags of UEBERWACHUNGEN against their defaults, compares the programs with
 * each other and writes the defaults back. Two tables of member pointers, one for the card flags
 * and one for the group flags, drive all three jobs, so a flag entered in a table takes part in
 * each of them. The tests stop at the first difference. The per-group part, with card count,
 * adaptation and power, is tested apart from the programs and is not written here.
 */
#include "checks/MonitoringChecks.h"

#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "model/MonitoringRecords.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

using CardField = uint8_t (UEBER_TYP::*)[12][32][4];
using GroupField = uint8_t (UEBER_TYP::*)[12][32];

struct CardDefault {
    CardField field;
    bool card0; // value of the first card
    bool others; // value of cards 2..4
};

// The per-program default of every card flag; only the first card shuts the controller down
// on a red defect. The order is the order of the equality comparison.
constexpr CardDefault kCardDefaults[] = {
    {&UEBER_TYP::RotAus, true, false},      {&UEBER_TYP::GelbAus, false, false},
    {&UEBER_TYP::GruenAus, false, false},   {&UEBER_TYP::RotADef, true, true},
    {&UEBER_TYP::RotBDef, false, false},    {&UEBER_TYP::GelbDef, false, false},
    {&UEBER_TYP::GruenDef, false, false},   {&UEBER_TYP::RotDefOder, true, true},
    {&UEBER_TYP::RotAStatus, true, true},   {&UEBER_TYP::RotBStatus, true, true},
    {&UEBER_TYP::GelbStatus, true, true},   {&UEBER_TYP::GruenStatus, true, true},
};

// Per program and group; all default to "or over the cards".
constexpr GroupField kGroupFields[] = {&UEBER_TYP::RotAusOder, &UEBER_TYP::GelbAusOder,
                                       &UEBER_TYP::GruenAusOder};

bool on(uint8_t stored)
{
    return stored != 0;
}

bool defaultOf(const CardDefault& d, int k)
{
    return k == 0 ? d.card0 : d.others;
}

bool groupFlagsAtDefault(const UEBER_TYP& u, int p, int g)
{
    for (GroupField f : kGroupFields) {
        if (!on((u.*f)[p][g]))
            return false;
    }
    return true;
}

// The flags are compared by truth value, the two reserves as raw bytes that must be exactly 0. For
// RotAus this means set on card k = 0 and clear on k = 1..3.
bool cardAtDefault(const UEBER_TYP& u, int p, int g, int k)
{
    for (const CardDefault& d : kCardDefaults) {
        if (on((u.*d.field)[p][g][k]) != defaultOf(d, k))
            return false;
    }
    return u.Reserve1[p][g][k] == 0 && u.Reserve2[p][g][k] == 0;
}

bool programAtDefault(const UEBER_TYP& u, int p, int groups)
{
    for (int g = 0; g < groups; ++g) {
        if (!groupFlagsAtDefault(u, p, g))
            return false;
        for (int k = 0; k < 4; ++k) {
            if (!cardAtDefault(u, p, g, k))
                return false;
        }
    }
    return true;
}

// All four cards need UlaUe set and a Leistung of exactly 1, even though the default Kartenzahl is
// 1.
bool groupPartAtDefault(const UEBER_TYP& u, int groups)
{
    for (int g = 0; g < groups; ++g) {
        if (u.Kartenzahl[g] != 1)
            return false;
        for (int k = 0; k < 4; ++k) {
            if (!on(u.UlaUe[g][k]) || u.Leistung[g][k] != 1)
                return false;
        }
    }
    return true;
}

} // namespace

bool TestUeberDefault()
{
    const UEBER_TYP& u = UEBERWACHUNGEN;
    if (!groupPartAtDefault(u, 24))
        return false;
    for (int p = 0; p < 12; ++p) {
        if (!programAtDefault(u, p, 24))
            return false;
    }
    return true;
}

// Comparing each program with program 0 is enough, because programs that all equal it equal each
// other. With programs at 1 or below there is nothing to compare and the answer is true. The
// limits are not checked here: the fields hold 12 programs, 32 groups and 4 cards.
bool UeberProgrammeGleich(const UEBER_TYP& u, int programs, int groups, int cards)
{
    for (int p = 1; p < programs; ++p) {
        for (int g = 0; g < groups; ++g) {
            for (GroupField f : kGroupFields) {
                if (on((u.*f)[p][g]) != on((u.*f)[0][g]))
                    return false;
            }
            for (int k = 0; k < cards; ++k) {
                for (const CardDefault& d : kCardDefaults) {
                    if (on((u.*d.field)[p][g][k]) != on((u.*d.field)[0][g][k]))
                        return false;
                }
            }
        }
    }
    return true;
}

bool TestAlleUeberGleich()
{
    return UeberProgrammeGleich(UEBERWACHUNGEN, 12, 32, 4);
}

bool TestUeberGleich48()
{
    return UeberProgrammeGleich(UEBERWACHUNGEN, GetProgTypLimit(), 24, 4);
}

bool TestUeberGleich12()
{
    return UeberProgrammeGleich(UEBERWACHUNGEN, GetProgTypLimit(), 24, 1);
}

// The equality test ignores the reserves while the default test reads them. A non-zero reserve in
// p therefore counts only once some flag differs between the programs.
bool TestUeberp(int p)
{
    if (TestAlleUeberGleich())
        return false;
    return !programAtDefault(UEBERWACHUNGEN, p, 32);
}

// Writes exactly what programAtDefault reads over 32 groups, reserves included, so TestUeberp(p)
// is false afterwards. p counts from 0.
void LoescheUeberp(int p)
{
    UEBER_TYP& u = UEBERWACHUNGEN;
    for (int g = 0; g < 32; ++g) {
        for (GroupField f : kGroupFields)
            (u.*f)[p][g] = 1;
        for (int k = 0; k < 4; ++k) {
            for (const CardDefault& d : kCardDefaults)
                (u.*d.field)[p][g][k] = defaultOf(d, k) ? 1 : 0;
            u.Reserve1[p][g][k] = 0;
            u.Reserve2[p][g][k] = 0;
        }
    }
}

int Kartensumme()
{
    const int active = aktiveGruppen();
    // Card counts from outside (a file, a controller, an import) are summed without overflow.
    int64_t sum = 0;
    for (int g = 0; g < active; ++g)
        sum += UEBERWACHUNGEN.Kartenzahl[g];
    // A sum outside the int range stops at its limit instead of wrapping: 4000000000 would be
    // returned as 2147483647.
    return int(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
