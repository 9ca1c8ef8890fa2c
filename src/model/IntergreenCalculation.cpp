/*
 * Tests the chosen intergreen of each pair of the map and writes it as an integer into ZWI, which
 * is indexed [nach][von], the reverse of the map's key. RZNeuBerechnen loads the pairs and tests
 * them before it writes. Uebernehmen writes without testing, so the two ErsteZeile searches have
 * to run before it where their rules matter. Both finish program 1 with TestF0 and then set the
 * remaining programs.
 */
#include "IntergreenCalculation.h"

#include "GroupMatrices.h"
#include "model/ControllerTypes.h"

#include <cmath>
#include <cstring>

namespace IntergreenCalculation {

int Limit()
{
    return M7P() ? 999 : 99;
}

bool UeberLimit(int seconds)
{
    return seconds > Limit();
}

int ErsteZeileUeberLimit(const ERechnenZwischenzeitWegDataVectorMap& map)
{
    int index = 0;
    for (const auto& [key, pair] : map) {
        // An empty pair is passed over before getTzw is asked. index holds the number of rows
        // before this pair: after pairs of 3 and 2 rows, a third pair over the limit gives 5.
        if (pair->size() > 0 && UeberLimit(IntergreenSeconds(pair->getTzw())))
            return index;
        index += pair->size();
    }
    return -1;
}

bool Verwendbar(float tzw)
{
    // Infinity would pass the second test alone, so isfinite has to exclude it.
    return std::isfinite(tzw) && tzw >= 0;
}

int ErsteZeileOhneZwischenzeit(const ERechnenZwischenzeitWegDataVectorMap& map)
{
    int index = 0;
    for (const auto& [key, pair] : map) {
        if (pair->size() > 0 && !Verwendbar(pair->getTzw()))
            return index;
        index += pair->size();
    }
    return -1;
}

int Seiten(int rows)
{
    // Rounds up without floating point: 50 rows give 2 pages, 51 give 3, and 0 rows give 0.
    return rows / kZeilenProSeite + (rows % kZeilenProSeite != 0 ? 1 : 0);
}

void TestF0()
{
    for (int i = 0; i < 32; ++i) {
        for (int j = 0; j < 32; ++j) {
            if (GRV[0][i][j] != 0 && ZWI[0][i][j] == 0)
                ZWI[0][i][j] = ZwiNullSekunden;
        }
    }
}

bool Uebernehmen(const ERechnenZwischenzeitWegDataVectorMap& map)
{
    bool changed = false;
    for (int von = 0; von < 32; ++von) {
        for (int nach = 0; nach < 32; ++nach) {
            int32_t& slot = ZWI[0][nach][von];
            if (const ERechnenZwischenzeitWegDataVector* pair = map.find(von, nach); pair && pair->size() > 0) {
                const float tzw = pair->getTzw();
                if (tzw != float(slot)) {
                    slot = IntergreenSeconds(tzw);
                    changed = true;
                }
            } else if (slot != 0) {
                slot = 0;
                changed = true;
            }
        }
    }
    TestF0();
    // Starts behind program 1's table and runs to the end of the array.
    std::memset(ZWI[1], 0, sizeof ZWI - sizeof ZWI[0]);
    return changed;
}

Neuberechnung RZNeuBerechnen(ERechnenZwischenzeitWegDataVectorMap& map, Database* db, bool rechneManuelleNeu,
                             int& seiten)
{
    map.LoadAllData(db);
    if (rechneManuelleNeu) {
        for (const auto& [key, pair] : map) {
            for (int i = 0; i < pair->size(); ++i) {
                ERechnenZwischenzeitWegData& row = *(*pair)[i];
                row.m_Rv = 0;
                row.m_Ev = 0;
                row.m_FL = 0;
                row.m_Tue = 0;
            }
        }
    }
    int32_t before[32][32];
    std::memcpy(before, ZWI[0], sizeof before);
    seiten = Seiten(map.getCount());
    // Comes before the limit test, so that IntergreenSeconds there gets only finite times of 0 or
    // more.
    if (ErsteZeileOhneZwischenzeit(map) >= 0)
        return Neuberechnung::OhneZwischenzeit;
    if (ErsteZeileUeberLimit(map) >= 0)
        return Neuberechnung::UeberLimit;
    map.SaveData(db);
    std::memset(ZWI[0], 0, sizeof ZWI[0]);
    for (const auto& [key, pair] : map) {
        if (pair->size() > 0)
            ZWI[0][key.second][key.first] = IntergreenSeconds(pair->getTzw());
    }
    // Has to come before the copying, so that the 1000 entries reach programs 2 to 12 too.
    TestF0();
    for (int p = 1; p < 12; ++p)
        std::memcpy(ZWI[p], ZWI[0], sizeof ZWI[0]);
    return std::memcmp(before, ZWI[0], sizeof before) != 0 ? Neuberechnung::Geaendert : Neuberechnung::Unveraendert;
}

} // namespace IntergreenCalculation
