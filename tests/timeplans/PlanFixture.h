#pragma once
// The globals a timing plan reads, set to a small known state for each test and restored
// afterwards: general and device data, master data, the programs, the matrices and the
// view settings.

#include "common/AppGlobals.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/RecordImage.h"
#include "model/SignalPrograms.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace kvtest {

class PlanFixture : public testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(&savedAD, &AD, sizeof AD);
        std::memcpy(&savedAGD, &AGD, sizeof AGD);
        std::memcpy(savedStamm, SigGrpStamm, sizeof SigGrpStamm);
        std::memcpy(&savedEdit, &PEDIT, sizeof PEDIT);
        saved = {RasterPhasen, ZeitenEinPhasen, AutoFuell, ZeigeMessPhasen};
        RecordImage::zero(SigGrpStamm);
        for (STAMM_TYP& s : SigGrpStamm)
            RecordImage::blanks(s.Bezeichnung);
        RecordImage::zero(PD);
        RecordImage::zero(PEDIT);
        RecordImage::zero(ZWI);
        RecordImage::zero(GRV);
        std::fill(std::begin(AD.ProgDa), std::end(AD.ProgDa), 0);
        std::fill(std::begin(AD.GruenBlinken), std::end(AD.GruenBlinken), 0);
        AD.phasenzahl = 2;
        AGD.ATyp = 10; // planning only: every pattern of the plan is on
        AGD.EineZwMaske = 0;
        RasterPhasen = 12;
        ZeitenEinPhasen = 1;
        AutoFuell = 1;
        ZeigeMessPhasen = 1;
    }
    void TearDown() override
    {
        std::memcpy(&AD, &savedAD, sizeof AD);
        std::memcpy(&AGD, &savedAGD, sizeof AGD);
        std::memcpy(SigGrpStamm, savedStamm, sizeof SigGrpStamm);
        std::memcpy(&PEDIT, &savedEdit, sizeof PEDIT);
        RasterPhasen = saved[0];
        ZeitenEinPhasen = saved[1];
        AutoFuell = saved[2];
        ZeigeMessPhasen = saved[3];
    }

    static void stamm(int g, int rotGelb, int gelb, int kind = 0)
    {
        SigGrpStamm[g].RG = rotGelb;
        SigGrpStamm[g].Ge = gelb;
        SigGrpStamm[g].KFBP = kind;
    }
    static void gruen1(PD_TYP& P, int g, int von, int bis)
    {
        P.gruenvon1[g] = von;
        P.gruenbis1[g] = bis;
    }

private:
    AD_TYP savedAD;
    AGD_TYP savedAGD;
    STAMM_TYP savedStamm[32];
    PD_TYP savedEdit;
    std::array<int, 4> saved{};
};

} // namespace kvtest
