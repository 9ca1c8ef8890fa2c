/*
 * Looks for green or amber flashing of one group, first in the program records held in memory and,
 * for amber, also in transition programs from the database. Both checks go through the 12 program
 * numbers and return at the first interval found. The transition programs are loaded when a group
 * first gets that far without a hit, and then stay in the checking object for the groups that
 * follow.
 */
#include "checks/GruenBlinkenChecks.h"

#include "model/ControllerTypes.h"
#include "model/Database.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/UebergangsprogrammeData.h"

#include <vector>

namespace GruenBlinkenChecks {

namespace {

bool gruppeImDatensatz(int g) { return g >= 0 && g < 32; }

// Equal ends mean no interval, whatever the second: 0 and 0 is as empty as 20 and 20, while 20 and
// 25 is an interval.
bool gelbBlinktInSchaltprogramm(const EAP_TYP& program, int g) { return program.BlinkenV[g] != program.BlinkenB[g]; }

bool gruenInSchaltprogramm(const EAP_TYP& program, int g) { return program.GruenV[g] != program.GruenB[g]; }

// The switch-on, targeted switch-off and fault switch-off program p.
template <typename Test>
bool inEinemSchaltprogramm(int p, int g, Test test)
{
    return test(EP_P[p], g) || test(AP1_P[p], g) || test(AP2_P[p], g);
}

} // namespace

bool CheckGruen(int g)
{
    if (!gruppeImDatensatz(g))
        return false;
    for (int p = 0; p < 12; ++p) {
        const PD_TYP& s = PD[p];
        if (s.gruenvon1[g] != s.gruenbis1[g] || s.gruenvon2[g] != s.gruenbis2[g])
            return true;
        if (inEinemSchaltprogramm(p, g, gruenInSchaltprogramm))
            return true;
    }
    return false;
}

// The transition programs that the assignment list names, in list order.
struct TGelbBlinkenPruefung::Uebergaenge {
    // Points into programme.records, so programme must not be loaded again or resized once this
    // list is filled.
    std::vector<const EAP_TYP*> genannt;
    UebergangsprogrammeData programme;
};

TGelbBlinkenPruefung::TGelbBlinkenPruefung(const Database* db) : m_db(db) {}
// Defined here because deleting m_uebergaenge needs the complete Uebergaenge, which the header
// only declares.
TGelbBlinkenPruefung::~TGelbBlinkenPruefung() = default;

bool TGelbBlinkenPruefung::operator()(int g)
{
    if (!gruppeImDatensatz(g))
        return false;
    for (int p = 0; p < 12; ++p) {
        const PD_TYP& s = PD[p];
        if (s.gelbblinkv1[g] != s.gelbblinkb1[g] || s.gelbblinkv2[g] != s.gelbblinkb2[g])
            return true;
        if (inEinemSchaltprogramm(p, g, gelbBlinktInSchaltprogramm))
            return true;
    }
    if (!m_db || !VGG75())
        return false;
    // Loaded once per object; assignments changed in the database afterwards are seen only by a
    // new object.
    if (!m_uebergaenge) {
        m_uebergaenge = std::make_unique<Uebergaenge>();
        ZuordnungUebergangsProgData zuordnung;
        m_db->LoadData(&zuordnung);
        if (zuordnung.size() > 0)
            m_db->LoadData(&m_uebergaenge->programme);
        const int stored = m_uebergaenge->programme.size();
        for (const ZuordnungUebergangsProgRecord& r : zuordnung.records) {
            // Numbers below 1 name no program; one beyond the stored programs names a
            // program without intervals.
            if (r.Uebergangsprogramm >= 1 && r.Uebergangsprogramm <= stored)
                m_uebergaenge->genannt.push_back(&m_uebergaenge->programme.records[size_t(r.Uebergangsprogramm - 1)]);
        }
    }
    for (const EAP_TYP* program : m_uebergaenge->genannt) {
        if (gelbBlinktInSchaltprogramm(*program, g))
            return true;
    }
    return false;
}

// The object lives for this one call, so a loop over groups can read the database anew for each of
// them.
bool CheckGelbBlinken(int g, const Database* db) { return TGelbBlinkenPruefung(db)(g); }

} // namespace GruenBlinkenChecks
