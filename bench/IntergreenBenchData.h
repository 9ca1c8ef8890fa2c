#pragma once
// The data set both intergreen benchmarks work on: 32 groups all in conflict (992 pairs)
// and 8 further rows, 1,000 rows stored in the host's extension database.

#include "model/DataSet.h"
#include "model/ERechnenZwischenzeitWegData.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"
#include "model/QuietDataSetHost.h"

#include <chrono>
#include <cstdlib>

namespace intergreenbench {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

inline void tausendZeilen(QuietDataSetHost& host)
{
    DefAlles();
    AD.phasenzahl = 32;
    for (int a = 0; a < 32; ++a) {
        SigGrpStamm[a].Rv = 36;
        SigGrpStamm[a].Ev = 36;
        SigGrpStamm[a].Tue = 2;
        for (int b = 0; b < 32; ++b) {
            GRV[0][a][b] = a != b ? 1 : 0;
            Wegstrecken.UWeg[a][b] = a != b ? float(10 + a + b) : 0.0f;
        }
    }
    ERechnenZwischenzeitWegDataVectorMap map;
    map.LoadAllData(&host.db);
    for (int i = 0; i < 8; ++i)
        map.InsertNewRow(i * 100);
    map.SaveData(&host.db);
    if (map.getCount() != 1000)
        std::abort();
}

} // namespace intergreenbench
