/*
 * Keeps the matrix of actions, one row per event kind and one column per program, and the flags
 * per operating mode, and moves both to and from the stored form. The database class wraps one
 * options object: its stream overloads of LoadData and SaveData convert that object to and from
 * the stream, and its pointer overloads copy it out and in. Reading and writing share one order,
 * which is version, row count, rows, flags, so a change to one needs the same change in the other.
 */
#include "OptionenParameterlistenData.h"

#include "common/KvAssert.h"

namespace {
constexpr int kProgramme = 6;
constexpr int kBetriebsarten = 8;
} // namespace

void OptionenParameterlistenData::SetAktion(AktionType type, int programm, Aktion aktion)
{
    const int idx = programm - 1;
    KV_ASSERT(idx >= 0 && idx < kProgramme, "programm>=0 && programm<6");
    // Relies on the vectors growing when indexed past their end, since reset() calls this right
    // after clear(). Program 6 is column 5.
    AktionVectorVector[type][idx] = aktion;
}

Aktion OptionenParameterlistenData::GetAktion(AktionType type, int programm)
{
    const int idx = programm - 1;
    KV_ASSERT(idx >= 0 && idx < kProgramme, "programm>=0 && programm<6");
    return static_cast<Aktion>(AktionVectorVector[type][idx]);
}

void OptionenParameterlistenData::SetBetriebsart(Betriebsart mode, bool value)
{
    BetriebsartVector[mode] = value;
}

bool OptionenParameterlistenData::GetBetriebsart(Betriebsart mode)
{
    return BetriebsartVector[mode];
}

void OptionenParameterlistenData::clear()
{
    AktionVectorVector.clear();
    BetriebsartVector.clear();
}

void OptionenParameterlistenData::reset()
{
    // Emptying first brings the sizes back as well as the values; changed() compares both.
    clear();
    for (int p = 1; p <= kProgramme; ++p) {
        for (AktionType t : {atProgrammwechsel, atDehnzeit, atAllrot, atDunkelschaltung})
            SetAktion(t, p, aKeineAktion);
        SetAktion(atManuell, p, aAktiveParameterlistebeenden);
        SetAktion(atExtern, p, aAktiveParameterlistebeenden);
    }
    // The other event kinds get a default for all six programs, this one for program 1 alone.
    SetAktion(atNotProgramm, 1, aAktiveParameterlistebeenden);
    for (int b = 0; b < kBetriebsarten; ++b)
        SetBetriebsart(static_cast<Betriebsart>(b), true);
}

bool OptionenParameterlistenData::changed() const
{
    // The constructor runs reset(), so a fresh object supplies the defaults and no second list of
    // them has to be kept in step.
    const OptionenParameterlistenData defaults;
    return AktionVectorVector != defaults.AktionVectorVector || BetriebsartVector != defaults.BetriebsartVector;
}

void DBOptionenParameterlistenData::LoadData(StreamIn& in)
{
    const int stored = LoadVersionUpTo(in, version, "DBOptionenParameterlistenData");
    // Done before the version is looked at, so data older than version 2 leaves the options empty
    // and not at the defaults of reset().
    m_data.clear();
    if (stored < 1) {
        int unused = 0;
        Load(in, &unused);
        return;
    }
    const int rows = LoadCount(in, 4);
    if (stored == 1) {
        // The texts of the first version mean nothing to this program any more.
        for (int r = 0; r < rows; ++r) {
            const int n = LoadCount(in, 4);
            for (int i = 0; i < n; ++i) {
                QString dropped;
                Load(in, &dropped);
            }
        }
        return;
    }
    for (int r = 0; r < rows; ++r) {
        IntVector row;
        Load(in, &row);
        m_data.AktionVectorVector.push_back(std::move(row));
    }
    Load(in, &m_data.BetriebsartVector);
}

void DBOptionenParameterlistenData::SaveData(QIODevice& out)
{
    // The current version goes out whatever version was loaded, so the rows and flags below have
    // to match its layout.
    Save(out, &version);
    const int rows = int(m_data.AktionVectorVector.size());
    Save(out, &rows);
    for (const IntVector& row : m_data.AktionVectorVector)
        Save(out, &row);
    Save(out, &m_data.BetriebsartVector);
}

void DBOptionenParameterlistenData::LoadData(OptionenParameterlistenData* target) const
{
    *target = m_data;
}

void DBOptionenParameterlistenData::SaveData(const OptionenParameterlistenData* source)
{
    m_data = *source;
}
