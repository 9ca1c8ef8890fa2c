#pragma once
// Program 1 of a KSL 48 in fixed-time mode, cycle 40 s, two active groups:
//   group 1: red-amber 3-4, green 5-14, amber 15-17, red otherwise;
//   group 2: red-amber 21, green 22-34, amber 35-37, red otherwise;
// so both are red at 0-2 and 18-20. Group 3 (inactive) is green 0-40.

#include "model/ControllerTypes.h"
#include "model/DataSetFixture.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/SignalPrograms.h"

namespace kvtest {

class TwoGroupPlanTest : public DataSetTest {
protected:
    void SetUp() override
    {
        DataSetTest::SetUp();
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 9;
        AD.phasenzahl = 2;
        AD.festzeit = 1;
        group(0, 2, 3, 5, 15);
        group(1, 1, 3, 22, 35);
        group(2, 0, 0, 0, 40);
    }

    static void group(int g, int rotGelb, int gelb, int von, int bis)
    {
        SigGrpStamm[g].RG = rotGelb;
        SigGrpStamm[g].Ge = gelb;
        SigGrpStamm[g].KFBP = 0;
        SigGrpStamm[g].Ev = 20.0f;
        SigGrpStamm[g].Rv = 20.0f;
        PD[0].umlaufzeit = 40;
        PD[0].gruenvon1[g] = von;
        PD[0].gruenbis1[g] = bis;
    }
};

} // namespace kvtest
