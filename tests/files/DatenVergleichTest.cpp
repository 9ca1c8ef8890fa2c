// Counting the differences of two whole data sets: what counts, what does not, and how flags
// and the one floating-point field compare.

#include "files/DatenVergleich.h"
#include "model/DataSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

namespace {

struct Row {
    const char* name;
    std::function<void(SAVE_TYP&)> change;
    int32_t differences;
    bool bothSides = false; // the change is made to both records
};

} // namespace

TEST(DatenVergleich, CountsTheControllersItemsAndLeavesTheRestAlone)
{
    const Row rows[] = {
        // Items that count.
        {"one character of the site", [](SAVE_TYP& d) { d.AD.standort1[5] = 'x'; }, 1},
        {"the group count", [](SAVE_TYP& d) { d.AD.phasenzahl = 9; }, 1},
        {"a wait signal of program 6, group 24", [](SAVE_TYP& d) { d.PD[5].Wartesignal[23] = 1; }, 1},
        {"both extension points of a group", [](SAVE_TYP& d) { d.PD[0].Dehnpunkt[0][3] = d.PD[0].Dehnpunkt[1][3] = 5; }, 2},
        {"a switching point, entry 14", [](SAVE_TYP& d) { d.SCHALT.Punkt[9][6][13] = 1; }, 1},
        {"a monitored lamp of program 12", [](SAVE_TYP& d) { d.UEBERWACHUNGEN.RotADef[11][23][3] = 1; }, 1},
        {"early end of extension, program 12", [](SAVE_TYP& d) { d.DVB[11].Haltepunkt[7] = 3; }, 1},
        {"a special date", [](SAVE_TYP& d) { d.SCH_ERW.SonderPlan[19][3] = 2; }, 1},
        {"an e-mail address", [](SAVE_TYP& d) { d.SMS_DATEN.Email4[50] = 'a'; }, 1},
        {"a flag 1 against 2", [](SAVE_TYP& d) { d.AD.GrpAktiv[0] = 2; }, 1},
        {"a bit mask 1 against 3", [](SAVE_TYP& d) { d.AD.FSynDCF = 2; }, 1},
        {"a program name", [](SAVE_TYP& d) { d.PROGBEZ[11][31] = 'P'; }, 1},
        {"the computed cycle time", [](SAVE_TYP& d) { d.BPARMS[11].TUmR = 60.5f; }, 1},
        {"a cycle time that is not a number on both sides", [](SAVE_TYP& d) { d.BPARMS[0].TUmR = std::nanf(""); }, 1,
         true},
        // Items that do not.
        {"the controller type and firmware", [](SAVE_TYP& d) { d.AGD.ATyp = 7; d.AGD.KSLVersion = 12; }, 0},
        {"the file header", [](SAVE_TYP& d) { d.Vorspann[3] = 'V'; }, 0},
        {"program 7", [](SAVE_TYP& d) { d.PD[6].umlaufzeit = 80; d.EP_S[6][0].dauer = 3; d.ZWI[6][0][1] = 4; }, 0},
        {"group 25", [](SAVE_TYP& d) { d.SigGrpStamm[24].RG = 2; d.PD[0].gruenvon1[24] = 7; d.AD.GrpAktiv[24] = 1; }, 0},
        {"a switching point, entry 7", [](SAVE_TYP& d) { d.SCHALT.Punkt[0][0][6] = 1; }, 0},
        {"reserve fields", [](SAVE_TYP& d) { d.PD[0].Reserve[0] = 1; d.EP_P[0].Reserve[0][0] = 1; }, 0},
        {"derived and unsent records",
         [](SAVE_TYP& d) {
             d.GRMAX[0][0] = 1;
             d.PHA_AUT[0][0][1] = 1;
             d.VTR_KOEPFE[0] = 2;
             d.ZB.MitEinfahrzeiten = 1;
             d.AD.ZwiBer = 1;
             d.SigGrpStamm[0].Rv = 40.0f;
         },
         0},
        {"a flag 1 against 3", [](SAVE_TYP& d) { d.AD.GrpAktiv[0] = 3; }, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto a = std::make_unique<SAVE_TYP>();
        auto b = std::make_unique<SAVE_TYP>();
        a->AD.GrpAktiv[0] = 1;
        a->AD.FSynDCF = 3;
        b->AD.GrpAktiv[0] = 1;
        b->AD.FSynDCF = 3;
        if (r.bothSides)
            r.change(*a);
        r.change(*b);
        EXPECT_EQ(ZaehleUnterschiede(*a, *b), r.differences);
        EXPECT_EQ(ZaehleUnterschiede(*b, *a), r.differences);
    }
}

TEST(DatenVergleich, EveryDifferingItemCountsOnce)
{
    auto a = std::make_unique<SAVE_TYP>();
    auto b = std::make_unique<SAVE_TYP>();
    EXPECT_EQ(ZaehleUnterschiede(*a, *b), 0) << "two all-zero records are equal";
    std::memset(b->AD.standort2, 'z', sizeof b->AD.standort2);
    for (int g = 0; g < 32; ++g)
        b->SigGrpStamm[g].MinGr = 5;
    EXPECT_EQ(ZaehleUnterschiede(*a, *b), 32 + 24);
}
