/*
 * Puts the global data set into a known, nearly empty state before each test and fills it with
 * groups and conflicts on request. SetUp runs DefAlles first and zeroes fields afterwards, so the
 * zeros win over its defaults. The helpers write to the same globals: gruppe gives a group its
 * values, feindlich enters a conflict.
 */
#include "IntergreenFixture.h"

#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenCalcRecords.h"

#include <cstring>

namespace kvtest {

void IntergreenTest::SetUp()
{
    DefAlles();
    std::memset(GRV, 0, sizeof GRV);
    std::memset(ZWI, 0, sizeof ZWI);
    std::memset(&Wegstrecken, 0, sizeof Wegstrecken);
    ZB.MitEinfahrzeiten = 0;
    ZB.MitFahrzeuglaenge = 0;
    std::memset(ZB.Ev, 0, sizeof ZB.Ev);
    std::memset(ZB.Rv, 0, sizeof ZB.Rv);
    std::memset(ZB.FLang210, 0, sizeof ZB.FLang210);
    std::memset(ZB.Tue210, 0, sizeof ZB.Tue210);
    for (auto& g : SigGrpStamm) {
        g.Rv = 0;
        g.Ev = 0;
        g.FLang = 0;
        g.Tue = 0;
        g.KFBP = 0;
    }
    AD.phasenzahl = 4;
    AGD.ATyp = ATypKSL3900;
    host.db.clear();
}

void IntergreenTest::gruppe(int g, float rv, float ev, float fl, int tue)
{
    SigGrpStamm[g].Rv = rv;
    SigGrpStamm[g].Ev = ev;
    SigGrpStamm[g].FLang = fl;
    SigGrpStamm[g].Tue = tue;
}

void IntergreenTest::feindlich(int a, int b)
{
    GRV[0][a][b] = 1;
    GRV[0][b][a] = 1;
}

void IntergreenTest::alleFeindlich(int n)
{
    AD.phasenzahl = n;
    for (int a = 0; a < n; ++a) {
        gruppe(a, 36, 36, 6, 2);
        for (int b = 0; b < n; ++b) {
            // A group does not conflict with itself, so n = 6 gives 6 * 5 = 30 directed pairs.
            if (a != b)
                GRV[0][a][b] = 1;
        }
    }
}

} // namespace kvtest
