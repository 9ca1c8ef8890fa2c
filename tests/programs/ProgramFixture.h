#pragma once
// A data set with a given number of vehicle groups, no required intergreens, no interlocks
// and no released programs, for the tests of the switch programs.

#include "model/DataSetFixture.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/SwitchPrograms.h"

#include <cstring>

namespace kvtest {

class SwitchProgramTest : public DataSetTest {
protected:
    void SetUp() override
    {
        DataSetTest::SetUp();
        AD.phasenzahl = 2;
        std::memset(AD.ProgDa, 0, sizeof AD.ProgDa);
        std::memset(AD.GruenBlinken, 0, sizeof AD.GruenBlinken);
        std::memset(ZWI, 0, sizeof ZWI);
        std::memset(GRV, 0, sizeof GRV);
        AGD.EineZwMaske = 0;
        for (STAMM_TYP& s : SigGrpStamm) {
            s.KFBP = 0;
            s.MinGr = 0;
        }
    }

    static EAP_TYP leer(int dauer)
    {
        EAP_TYP P;
        std::memset(&P, 0, sizeof P);
        P.Dauer = dauer;
        return P;
    }
};

} // namespace kvtest
