#include "../model/DataSetFixture.h"

#include "checks/AenderungsProtokoll.h"
#include "checks/ProgramDataChecks.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/ProgramChangeRecords.h"
#include "model/SignalPrograms.h"
#include "model/TimeSwitching.h"
#include "text/TextFields.h"

#include <gtest/gtest.h>

namespace {

using AenderungsProtokoll = kvtest::DataSetTest;

// Taking back a program's deletion brings back exactly what the deletion removed; what
// other edits changed since, also in the deleted program's own places, stays.
TEST_F(AenderungsProtokoll, TakesBackOnlyWhatItsStepsChanged)
{
    PutString32(QStringLiteral("Abend"), PROGBEZ[2]);
    PD[2].umlaufzeit = 0x12C;
    PD[2].gsp[1] = 17;
    PWD.PAN[4][2] = 1;
    PWD.PFREIZ[2] = 30;
    SCH_ERW.Prog[1][5] = 3;
    SCH_ERW.Startzeit[1][5] = 600;
    PWD.PFREIZ[0] = 11;

    TAenderungsProtokoll protokoll;
    EXPECT_TRUE(protokoll.leer());
    protokoll.erfasse([] {
        ClearProgAlles(2);
        AD.ProgTast[2] = 1;
    });
    ASSERT_FALSE(protokoll.leer());
    ASSERT_FALSE(CheckProgAlles(2));

    // Edits of other places and of one place of the deleted program after the deletion.
    PWD.PFREIZ[0] = 12;
    PWD.PFREIZ[1] = 8; // the neighbour of a deleted value
    PD[0].umlaufzeit = 90;
    PD[2].umlaufzeit = 5; // one byte of the old value is 0 again: the field stays whole
    PWD.PFREIZ[2] = 7;
    AD.ProgTast[2] = 0;

    protokoll.zuruecknehmen();
    EXPECT_TRUE(protokoll.leer());
    EXPECT_EQ(GetString32(PROGBEZ[2]), QStringLiteral("Abend"));
    EXPECT_EQ(PD[2].gsp[1], 17);
    EXPECT_EQ(PWD.PAN[4][2], 1);
    EXPECT_EQ(SCH_ERW.Prog[1][5], 3);
    EXPECT_EQ(SCH_ERW.Startzeit[1][5], 600);
    EXPECT_EQ(PD[2].umlaufzeit, 5) << "changed again: the newer value stays";
    EXPECT_EQ(PWD.PFREIZ[2], 7);
    EXPECT_EQ(PWD.PFREIZ[1], 8);
    EXPECT_EQ(AD.ProgTast[2], 0);
    EXPECT_EQ(PWD.PFREIZ[0], 12) << "other edits stay";
    EXPECT_EQ(PD[0].umlaufzeit, 90);
}

// Several steps are taken back newest first, so a place two steps changed gets its value
// from before the first.
TEST_F(AenderungsProtokoll, SeveralStepsComeBackInReverse)
{
    PWD.PZIEL[1] = 4;
    PWD.PZIEL[3] = 2;
    TAenderungsProtokoll protokoll;
    protokoll.erfasse([] { PWD.PZIEL[1] = 9; });
    protokoll.erfasse([] {
        PWD.PZIEL[1] = 0;
        PWD.PZIEL[3] = 0;
    });
    protokoll.zuruecknehmen();
    EXPECT_EQ(PWD.PZIEL[1], 4);
    EXPECT_EQ(PWD.PZIEL[3], 2);

    protokoll.erfasse([] { PWD.PZIEL[1] = 1; });
    protokoll.vergessen();
    protokoll.zuruecknehmen();
    EXPECT_EQ(PWD.PZIEL[1], 1) << "forgotten steps stay done";
}

} // namespace
