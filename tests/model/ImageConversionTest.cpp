// The coded values and particular rules of the conversions between data set and image.

#include "DataSetFixture.h"
#include "ImageRecords.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/GroupMatrices.h"
#include "model/ImageConversion.h"
#include "model/MonitoringRecords.h"
#include "model/OutputRecords.h"
#include "model/ProgramChangeRecords.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "model/TimeSwitching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Starts each test with an image of zeros, so a non-zero image value was put there by the test or
// by a conversion it called.
class ImageConversion : public kvtest::DataSetTest {
protected:
    void SetUp() override
    {
        DataSetTest::SetUp();
        kvtest::fillBytes(kvtest::imageRecords(), 0);
        // With station 2 a read from the controller leaves AGD.VTRVersion alone;
        // DeviceRecordFromTheImage shows that station 1 takes it from the image.
        UstNum = 2;
    }
};

// A type with 6 programs, or one that offers 12.
void planeProgramme(bool zwoelf)
{
    AGD.ATyp = zwoelf ? ATypNurPlanung : ATypKSL24;
    AGD.KSLVersion = 15;
    // M7P tells whether 12 programs are available. At version 15 the type decides, but a high
    // enough version can also turn it true for ATypKSL24, as the test with version 99 shows. A
    // failed ASSERT returns from this helper, not from the calling test.
    ASSERT_EQ(M7P(), zwoelf);
}

// Quin_to_AD takes the firmware index from the image; keep it the planned one.
void leseAllgemeineDaten()
{
    // The image starts as zeros, so without this line the read would set AGD.KSLVersion to 0 and
    // skip the blocks that need version 6 or 8, among them ExtAus21.
    KSL48.ALL48.QuintrelVersion = AGD.KSLVersion;
    // The first argument false leaves out the defaults, the second marks a read from the
    // controller, which keeps the planned type.
    Quin_to_AD(false, true);
}

TEST_F(ImageConversion, EmergencyProgramCoding)
{
    struct Row {
        const char* name;
        bool zwoelf;
        int32_t satz;
        int32_t bild;
        int32_t zurueck;
    };
    // With 6 programs the image stores dark (98) as 7 and flashing (99) as 8. With 12 programs 7
    // and 8 are real programs, so 98 and 99 go out unchanged. Other numbers pass as they are, even
    // 12 where there are 6 programs.
    const Row rows[] = {
        {"flashing, 6 programs", false, 99, 8, 99}, {"dark, 6 programs", false, 98, 7, 98},
        {"flashing, 12 programs", true, 99, 99, 99}, {"dark, 12 programs", true, 98, 98, 98},
        {"program 5", false, 5, 5, 5},             {"program 7, 12 programs", true, 7, 7, 7},
        {"program 12, 6 programs", false, 12, 12, 12},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        planeProgramme(row.zwoelf);
        AD.NotProg = row.satz;
        AD_to_Steu();
        EXPECT_EQ(ALLDAT.NotProg, row.bild);
        // Cleared so that the value checked below can only come from the image.
        AD.NotProg = 0;
        leseAllgemeineDaten();
        EXPECT_EQ(AD.NotProg, row.zurueck);
    }
}

TEST_F(ImageConversion, EmergencyProgramReceived)
{
    struct Row {
        const char* name;
        bool zwoelf;
        int32_t bild;
        int32_t satz;
    };
    // The same image byte has two meanings: 7 reads as 98 with 6 programs and as program 7 with
    // 12, so the decoding depends on M7P.
    const Row rows[] = {
        {"7 with 6 programs is dark", false, 7, 98},
        {"8 with 6 programs is flashing", false, 8, 99},
        {"7 with 12 programs stays a program", true, 7, 7},
        {"8 with 12 programs stays a program", true, 8, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        planeProgramme(row.zwoelf);
        ALLDAT.NotProg = row.bild;
        leseAllgemeineDaten();
        EXPECT_EQ(AD.NotProg, row.satz);
    }
}

TEST_F(ImageConversion, EmergencyProgramIsDecodedWithTheTypePlannedBeforeTheRead)
{
    planeProgramme(false);
    ALLDAT.NotProg = 7;
    KSL48.ALL48.QuintrelVersion = 99; // a firmware that would allow 12 programs
    // The order inside the read matters: the 7 must be decoded before version 99 is stored.
    // Afterwards M7P is true, and decoding then would give program 7 instead of 98.
    Quin_to_AD(false, true);
    EXPECT_EQ(AD.NotProg, 98);
    EXPECT_EQ(AGD.KSLVersion, 99);
    EXPECT_TRUE(M7P());
}

TEST_F(ImageConversion, BackCalculationCoding)
{
    struct Row {
        int32_t satz;
        int32_t bild;
    };
    // Codes 1 to 4 are translated, and values without a code, such as 0 and 7, go through
    // unchanged.
    const Row hin[] = {{1, 2}, {2, 5}, {3, 6}, {4, 3}, {0, 0}, {7, 7}};
    for (const Row& row : hin) {
        AD.RueckRechen = row.satz;
        AD_to_Steu();
        EXPECT_EQ(KSL48.ALL48.RueckRechen, row.bild) << "data set " << row.satz;
    }
    // Reading back is not a strict inverse: image values 1 and 4 have no code and stay as they
    // are. An image value of 1 is therefore read as 1 and would go out again as 2.
    const Row zurueck[] = {{1, 2}, {4, 3}, {2, 5}, {3, 6}, {1, 1}, {4, 4}, {9, 9}};
    for (const Row& row : zurueck) {
        KSL48.ALL48.RueckRechen = row.bild;
        leseAllgemeineDaten();
        EXPECT_EQ(AD.RueckRechen, row.satz) << "image " << row.bild;
    }
}

// One flag on each side and the conversions that carry it.
struct FlagRow {
    const char* name;
    // Both pointers lead straight into the global records, so a row can set one side, run a
    // conversion and read the other.
    uint8_t* satz;
    uint8_t* bild;
    void (*hin)();
    void (*zurueck)();
};

// Wrapped to fit the parameterless function pointer in FlagRow.
void quinAD()
{
    leseAllgemeineDaten();
}
void quinPD()
{
    // Without defaults first, so the read writes into the existing program records.
    Quin_to_PD(false);
}

TEST_F(ImageConversion, FlagsCrossByTheirLowestBit)
{
    // Programs 7 to 12 have their release flags in a separate image array that counts from 0
    // again: program 12 has index 11 in the data set and 11 - 6 = 5 in Prog48Da.
    const FlagRow rows[] = {
        {"festzeit", &AD.festzeit, &ALLDAT.festzeit, AD_to_Steu, quinAD},
        {"ProgDa of program 6", &AD.ProgDa[5], &ALLDAT.ProgDa[5], AD_to_Steu, quinAD},
        {"ProgDa of program 12", &AD.ProgDa[11], &KSL48.ALL48.Prog48Da[5], AD_to_Steu, quinAD},
        {"GrpAktiv of group 24", &AD.GrpAktiv[23], &KSL48.ALL48.GrpAktiv[23], AD_to_Steu, quinAD},
        {"BeiDCF", &AD.BeiDCF, &KSL48.ALL48.BeiDCF, AD_to_Steu, quinAD},
        {"ExtAus21", &AD.ExtAus21, &KSL48.ALL48.ExtAus21, AD_to_Steu, quinAD},
        {"festzeitprog", &PD[3].festzeitprog, &PROG[3].festzeitprog, PD_to_Steu, quinPD},
        {"NAnf", &PD[2].NAnf, &GSP_LIST.NAnf[2], PD_to_Steu, quinPD},
        {"Wartesignal", &PD[5].Wartesignal[23], &PROG[5].Wartesignal[23], PD_to_Steu, quinPD},
        {"StBlinken", &SigGrpStamm[4].StBlinken, &PROG[0].StBlinken[4], PD_to_Steu, quinPD},
        {"rotan", &AP2_S[5][2].rotan[7], &AUSSCH2[5][2].rotan[7], EAS_to_Steu, Quin_to_EAS},
        {"detector link", &MW[1].VN[3][4], &MIT_P1_6[1].matrix[3][4], MIT_to_Steu, Quin_to_MIT},
        {"detector storage", &MEL_VOR[9][4], &MELDER_V[9][4], Melder_to_Steu, Quin_to_Melder},
        {"PAB", &PWD.PAB[2][3], &PWDAT.PAB[2][3], PWD_to_Steu, Quin_to_PWD},
        {"GruenStatus", &UEBERWACHUNGEN.GruenStatus[11][23][3], &KSL48.UEBERWACHUNGEN.GruenStatus[11][23][3],
         Ueber_to_Steu, Quin_to_Ueber},
        {"GelbAusOder", &UEBERWACHUNGEN.GelbAusOder[8][1], &KSL48.UEBERWACHUNGEN.GelbAusOder[8][1], Ueber_to_Steu,
         Quin_to_Ueber},
        {"ZSA", &DVB[10].ZSA, &KSL48.DVB2[10].ZSA, DVB_to_Steu, Quin_to_DVB},
        {"VTR PAN", &PWVTR_DAT.PAN[11][1], &KSL48.PWVTR_DAT.PAN[11][1], PWVTR_to_Steu, Quin_to_PWVTR},
    };
    for (const FlagRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The value 2 is non-zero but has its lowest bit clear, so it must arrive as 0, while 3
        // must arrive as 1. A conversion that tested for non-zero would turn both into 1.
        for (uint8_t byte : {uint8_t(2), uint8_t(3)}) {
            *row.satz = byte;
            row.hin();
            EXPECT_EQ(*row.bild, byte & 1) << "data set byte " << int(byte);
            *row.bild = byte;
            *row.satz = 0x55;
            // The 0x55 placed in the data set beforehand is neither 0 nor 1, so a read that left
            // the field alone would fail the check.
            row.zurueck();
            EXPECT_EQ(*row.satz, byte & 1) << "image byte " << int(byte);
        }
    }
}

TEST_F(ImageConversion, FlagsKeptAsNumbersGoOutAsOne)
{
    GRV[4][2][9] = 5;
    // RotUeber is indexed by group and then program, whereas the image has the program outside:
    // [7][3] here is PROG[3].rotueber[7].
    RotUeber[7][3] = 5;
    ZWI_to_Steu();
    PD_to_Steu();
    EXPECT_EQ(GRV_P1_6[4][2][9], 1);
    EXPECT_EQ(PROG[3].rotueber[7], 1);
    Quin_to_ZWI();
    Quin_to_PD(false);
    EXPECT_EQ(GRV[4][2][9], 1);
    EXPECT_EQ(RotUeber[7][3], 1);

    // On the way back the lowest bit counts again, so a 2 in the image is read as 0.
    GRV_P1_6[0][1][2] = 2;
    PROG[0].rotueber[0] = 2;
    Quin_to_ZWI();
    Quin_to_PD(false);
    EXPECT_EQ(GRV[0][1][2], 0);
    EXPECT_EQ(RotUeber[0][0], 0);
}

TEST_F(ImageConversion, SwitchingPointsKeepTheirLowSixteenBits)
{
    // The image entry holds 16 bits: 70000 - 65536 = 4464. The rest is lost, so reading back gives
    // 4464 and not the original number.
    SCHALT.Punkt[2][4][0] = 70000;
    Schalt_to_Steu();
    EXPECT_EQ(SCHALT10.punkt[2][4][0], 70000 - 65536);
    Quin_to_Schalt();
    EXPECT_EQ(SCHALT.Punkt[2][4][0], 70000 - 65536);
}

TEST_F(ImageConversion, ADayOfTheImageHoldsProgramsOneToSixDarkAndFlashing)
{
    for (int n = 0; n < 10; ++n) {
        for (int d = 0; d < 7; ++d) {
            for (int k = 0; k < 14; ++k)
                SCHALT.Punkt[n][d][k] = n * 1000 + d * 100 + k + 1;
        }
    }
    Schalt_to_Steu();
    struct Row {
        int bild;
        int satz;
    };
    // An image day has eight entries. The first six match the data set, and entries 6 and 7 come
    // from data-set entries 12 and 13.
    const Row rows[] = {{0, 0}, {5, 5}, {6, 12}, {7, 13}};
    for (const Row& row : rows)
        EXPECT_EQ(SCHALT10.punkt[9][6][row.bild], 9 * 1000 + 6 * 100 + row.satz + 1) << "image entry " << row.bild;

    Quin_to_Schalt();
    for (int k = 0; k < 14; ++k) {
        // Data-set entries 6 to 11 have no place in the image and come back as 0, because the read
        // sets the defaults first. Entry 12 returns as 3213.
        const int32_t expected = k >= 6 && k < 12 ? 0 : 3 * 1000 + 2 * 100 + k + 1;
        EXPECT_EQ(SCHALT.Punkt[3][2][k], expected) << "data-set entry " << k;
    }
}

TEST_F(ImageConversion, StopPointsTwoToEightLieInTheSecondExtensionRecord)
{
    // Index 0 goes into KSL48.DVB and index i from 1 on into DVB2 at i - 1, so stop point 5, with
    // index 4 and value 104, lands at 3.
    for (int i = 0; i < 8; ++i) {
        DVB[9].Haltepunkt[i] = 100 + i;
        DVB[9].NachHaltepunkt[i] = 200 + i;
    }
    DVB_to_Steu();
    EXPECT_EQ(KSL48.DVB[9].Haltepunkt, 100);
    EXPECT_EQ(KSL48.DVB[9].NachHaltepunkt, 200);
    EXPECT_EQ(KSL48.DVB2[9].Haltepunkt[3], 104) << "stop point 5 of program 10";
    EXPECT_EQ(KSL48.DVB2[9].NachHaltepunkt[3], 204);
    EXPECT_EQ(KSL48.DVB2[9].Haltepunkt[6], 107);
    // Only DVB[9] was filled, so the record of the program before it must stay at zero.
    EXPECT_EQ(KSL48.DVB2[8].Haltepunkt[3], 0);

    Quin_to_DVB();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(DVB[9].Haltepunkt[i], 100 + i);
        EXPECT_EQ(DVB[9].NachHaltepunkt[i], 200 + i);
    }
}

TEST_F(ImageConversion, MinimumGreenIsTheSmallestOfTheProgramsAtMostThousand)
{
    SigGrpStamm[6].MinGr = 13;
    // The data set has one minimum green per group, the image one per program, so the 13 is
    // repeated in all six columns.
    GRMIN_to_Steu();
    for (int p = 0; p < 6; ++p)
        EXPECT_EQ(GR_MIN_T[6][p], 13);

    struct Row {
        const char* name;
        int32_t werte[6];
        int32_t minGr;
    };
    // The smallest of the six is taken with 1000 as upper limit: 7, 5, 9 and so on give 5, while a
    // row whose smallest value is 1001 gives 1000.
    const Row rows[] = {
        {"the same everywhere", {7, 7, 7, 7, 7, 7}, 7},
        {"different", {7, 5, 9, 7, 7, 7}, 5},
        {"all above 1000", {1001, 1500, 2000, 1001, 5000, 1234}, 1000},
    };
    for (const Row& row : rows) {
        std::copy_n(row.werte, 6, GR_MIN_T[11]);
        Quin_to_GRMIN();
        EXPECT_EQ(SigGrpStamm[11].MinGr, row.minGr) << row.name;
    }
}

TEST_F(ImageConversion, GeneralDataBlocksAreTakenByFirmwareVersion)
{
    struct Row {
        uint8_t version;
        bool funkuhr;
        bool extern_;
    };
    // The versions sit around the two thresholds: 5 takes neither block, 6 takes the FUP fields,
    // and 8 takes the external inputs and outputs as well.
    const Row rows[] = {{5, false, false}, {6, true, false}, {8, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.version));
        // Resets what the previous row read, so that each version is judged from the defaults.
        DefAD();
        ALL48_TYPE& a = KSL48.ALL48;
        a.QuintrelVersion = row.version;
        a.FUPBetriebsart = 3;
        a.FUPUmlauf = 4;
        a.FUPManUmlauf[11] = 500;
        a.FUPReserve[3] = 9;
        a.ExtEin20 = 1;
        a.ExtAus21 = 1;
        a.ExtMelEin = 17;
        a.ExtMelAus = 18;
        a.SisiNotcheck = 1;
        // A field that is not taken must keep its earlier value, which need not be zero, so the
        // record is saved for comparison.
        const AD_TYP before = AD;
        Quin_to_AD(false, true);
        EXPECT_EQ(AD.FUPBetriebsart, row.funkuhr ? 3 : before.FUPBetriebsart);
        EXPECT_EQ(AD.FUPUmlauf, row.funkuhr ? 4 : before.FUPUmlauf);
        EXPECT_EQ(AD.FUPManUmlauf[11], row.funkuhr ? 500 : before.FUPManUmlauf[11]);
        EXPECT_EQ(AD.FUPReserve[3], row.funkuhr ? 9 : before.FUPReserve[3]);
        EXPECT_EQ(AD.ExtEin20, row.extern_ ? 1 : before.ExtEin20);
        EXPECT_EQ(AD.ExtAus21, row.extern_ ? 1 : before.ExtAus21);
        EXPECT_EQ(AD.ExtMelEin, row.extern_ ? 17 : before.ExtMelEin);
        EXPECT_EQ(AD.ExtMelAus, row.extern_ ? 18 : before.ExtMelAus);
        EXPECT_EQ(AD.SisiNotcheck, 1) << "taken whatever the version";
        EXPECT_EQ(AGD.KSLVersion, row.version);
    }
}

TEST_F(ImageConversion, DeviceRecordFromTheImage)
{
    struct Row {
        const char* name;
        bool ausSteu;
        int8_t ustNum;
        bool typAusBild;
        bool vtrAusBild;
    };
    // The type and mask mode come from the image unless the data were read from the controller.
    // The VTR version is also taken on such a read, but then only at station 1.
    const Row rows[] = {
        {"read, VTR station", true, 1, false, true},
        {"read, other station", true, 2, false, false},
        {"from elsewhere", false, 2, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Data set and image are given different values, so each result shows which side it came
        // from.
        AGD.ATyp = ATypKSL24;
        AGD.EineZwMaske = 2;
        AGD.VTRVersion = 1;
        Konfig.ATyp = ATypVTRKabel;
        Konfig.EineZwMaske = 0;
        KSL48.PWVTR_DAT.VTRVersion = 2;
        KSL48.ALL48.QuintrelVersion = 12;
        UstNum = row.ustNum;
        Quin_to_AD(false, row.ausSteu);
        EXPECT_EQ(AGD.ATyp, row.typAusBild ? ATypVTRKabel : ATypKSL24);
        EXPECT_EQ(AGD.EineZwMaske, row.typAusBild ? 0 : 2);
        EXPECT_EQ(AGD.VTRVersion, row.vtrAusBild ? 2 : 1);
        EXPECT_EQ(AGD.KSLVersion, 12);
    }
}

TEST_F(ImageConversion, GeneralDataOutsideTheImageNeverGoesOut)
{
    // Version is handled as four characters without a terminating zero, hence memcpy and memcmp
    // with a length.
    std::memcpy(AD.Version, "9.99", 4);
    std::memcpy(KSL48.ALL48.Version, "7.51", 4);
    KSL48.ALL48.Anlagentyp = 5;
    AD_to_Steu();
    EXPECT_EQ(std::memcmp(KSL48.ALL48.Version, "7.51", 4), 0);
    EXPECT_EQ(KSL48.ALL48.Anlagentyp, 5);
    // Version index, type and mask mode do go out, but from the device record AGD and not from AD.
    EXPECT_EQ(KSL48.ALL48.QuintrelVersion, AGD.KSLVersion);
    EXPECT_EQ(Konfig.ATyp, AGD.ATyp);
    EXPECT_EQ(Konfig.EineZwMaske, AGD.EineZwMaske);

    AD.PlanNr[0] = 'X';
    leseAllgemeineDaten();
    EXPECT_EQ(std::memcmp(AD.Version, "7.51", 4), 0) << "the version text comes only from the image";
    EXPECT_EQ(AD.PlanNr[0], 'X') << "no defaults without Default";
    KSL48.ALL48.QuintrelVersion = AGD.KSLVersion;
    // With the first argument true the defaults are set before the read, and as the image has no
    // plan number, the X gives way to a blank.
    Quin_to_AD(true, true);
    EXPECT_EQ(AD.PlanNr[0], ' ') << "the plan header is not in the image";
}

// A program with the master data of groups 1..3 behind it: group 1 has only a steady-amber
// window, group 2 no window at all.
class ImageProgramConversion : public ImageConversion {
protected:
    void SetUp() override
    {
        ImageConversion::SetUp();
        // The three groups get the same times, so differences in the image come from their windows
        // alone.
        for (int g = 0; g < 3; ++g) {
            SigGrpStamm[g].RG = 2;
            SigGrpStamm[g].Ge = 3;
        }
        PD[0].gelbdauerb2[0] = 17;
        PD[0].gruenvon1[2] = 4;
        PD[0].gruenbis1[2] = 30;
        // The members are filled by position; the pedestrian test below expects Rv 1.5, FLang 4.5,
        // Tue 6 and Ev 1.2 from here.
        VORSTAMM[VorstammFussgaenger] = {0, 0, 5, 1.5f, 4.5f, 1, {}, 6, 1.2f, 1, {}};
    }
};

TEST_F(ImageProgramConversion, RedAmberAndAmberOnlyWhereTheGroupShowsMoreThanRed)
{
    // The image starts with a non-zero pattern, so every zero expected below must have been
    // written by PD_to_Steu and not merely left over.
    kvtest::fillBytes(kvtest::imageRecords(), 0x5A);
    PD_to_Steu();
    EXPECT_EQ(PROG[0].rotgelb[0], 2);
    EXPECT_EQ(PROG[0].gelb[0], 3);
    EXPECT_EQ(PROG[0].rotgelb[1], 0) << "no window, whatever the master data say";
    EXPECT_EQ(PROG[0].gelb[1], 0);
    EXPECT_EQ(PROG[0].verkehrsab, 0);
    for (int g = 0; g < 24; ++g) {
        // The bitwise or is 0 only if all four fields are 0.
        EXPECT_EQ(PROG[5].gruenmax[g] | PROG[5].gruenver[g] | PROG[5].gruenNachl[g] | PROG[5].verluemax[g], 0);
    }
}

TEST_F(ImageProgramConversion, MasterDataComeFromTheFirstReleasedProgram)
{
    PD_to_Steu();
    // Program 1 is withdrawn, leaving 2 and 5 released. They carry different red-amber times, 1
    // and 9, so the result shows which one was read.
    AD.ProgDa[0] = 0;
    AD.ProgDa[1] = 1;
    AD.ProgDa[4] = 1;
    PROG[1].rotgelb[2] = 1;
    PROG[1].gelb[2] = 4;
    PROG[1].Ziel2[2] = 8;
    PROG[4].rotgelb[2] = 9;
    SigGrpStamm[2].KFBP = 0;
    SigGrpStamm[2].Farbfolge = 5;
    Quin_to_PD(false);

    EXPECT_EQ(SigGrpStamm[2].RG, 1) << "program 2, not 5";
    EXPECT_EQ(SigGrpStamm[2].Ge, 4);
    EXPECT_EQ(SigGrpStamm[2].Anf, 1);
    EXPECT_EQ(SigGrpStamm[2].KFBP, 0);
    EXPECT_EQ(SigGrpStamm[2].Farbfolge, 0);
    EXPECT_EQ(SigGrpStamm[0].Anf, 0);
    // The read must also refresh the compare copy, after the master data have been changed.
    EXPECT_EQ(std::memcmp(SigGrpStM, SigGrpStamm, sizeof SigGrpStM), 0);
}

TEST_F(ImageProgramConversion, AGroupWithoutRedAmberAndAmberBecomesAPedestrianGroup)
{
    struct Row {
        const char* name;
        int quelle;
        uint8_t version;
        int32_t kfbp;
    };
    // The kind becomes 1 except on a read from a controller of version 9 or later, where the 3
    // already in the record stays. The pedestrian speeds and times are filled in either way.
    const Row rows[] = {
        {"from a file", DatenquelleGeladen, 12, 1},
        {"from an older controller", DatenquelleSteuerung, 8, 1},
        {"from a controller that delivers the kind", DatenquelleSteuerung, 9, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Group 2 has no window, so it goes out with red-amber 0 and amber 0, which the read then
        // takes as the mark of a pedestrian group.
        PD_to_Steu();
        DataSetOrigin::setDatenquelle(row.quelle);
        AGD.KSLVersion = row.version;
        SigGrpStamm[1].KFBP = 3;
        SigGrpStamm[1].Tue = 0;
        Quin_to_PD(false);
        const STAMM_TYP& s = SigGrpStamm[1];
        EXPECT_EQ(s.KFBP, row.kfbp);
        EXPECT_EQ(s.Tue, 6);
        EXPECT_EQ(s.FLang, 4.5f);
        EXPECT_EQ(s.Rv, 1.5f);
        EXPECT_EQ(s.Ev, 1.2f);
        EXPECT_EQ(s.DimkmhRv, 1);
        EXPECT_EQ(s.DimkmhEv, 1);
        EXPECT_EQ(s.MinGr, VORSTAMM[VorstammKfz].MinGr) << "minimum green is not a pedestrian default";
        EXPECT_EQ(SigGrpStamm[0].KFBP, 0) << "group 1 has red-amber and amber";
    }
}

TEST_F(ImageProgramConversion, WithoutAReleasedProgramTheMasterDataStay)
{
    PD_to_Steu();
    std::fill_n(AD.ProgDa, 12, uint8_t(0));
    // Program 7 is released but lies outside the six programs of the image, so it cannot supply
    // master data and counts as none.
    AD.ProgDa[6] = 1;
    SigGrpStamm[1].Farbfolge = 7;
    const STAMM_TYP before = SigGrpStamm[1];
    // Filled with a foreign pattern so that equality at the end proves a fresh copy.
    std::memset(SigGrpStM, 0x11, sizeof SigGrpStM);
    Quin_to_PD(false);
    EXPECT_EQ(std::memcmp(&SigGrpStamm[1], &before, sizeof before), 0);
    EXPECT_EQ(std::memcmp(SigGrpStM, SigGrpStamm, sizeof SigGrpStM), 0) << "still copied";
}

TEST_F(ImageProgramConversion, GroupsTwentyFiveOnAndProgramsSevenOnAreNotWrittenBack)
{
    PD_to_Steu();
    // These changes come after the image was written. Group 4 is therefore reset from the image,
    // while group 25 and program 7, which the image does not carry, keep theirs.
    PD[0].Gr1Dunkel[3] = 1;
    PD[0].Gr1Dunkel[24] = 1;
    PD[0].gruenvon1[24] = 44;
    PD[6].umlaufzeit = 77;
    Quin_to_PD(false);
    EXPECT_EQ(PD[0].Gr1Dunkel[3], 0);
    EXPECT_EQ(PD[0].Gr1Dunkel[24], 1);
    EXPECT_EQ(PD[0].gruenvon1[24], 44);
    EXPECT_EQ(PD[6].umlaufzeit, 77);
    Quin_to_PD(true);
    EXPECT_EQ(PD[6].umlaufzeit, 0) << "the defaults first";
    EXPECT_EQ(PD[0].gruenvon1[24], 0);
}

// A value outside what the image carries shows whether a conversion back set the data-set
// record to its defaults first or wrote into it in place.
TEST_F(ImageConversion, WhichConversionsBackStartFromTheDefaults)
{
    struct Row {
        const char* name;
        // Each pointer aims at a field that its conversion does not fill from the image, for
        // example program 7 at index 6 or group 25 at index 24.
        int32_t* feld;
        void (*zurueck)();
        bool defaultsFirst;
    };
    const Row rows[] = {
        {"EP_S", &EP_S[6][0].dauer, Quin_to_EAS, true},
        {"AP2_S", &AP2_S[6][2].dauer, Quin_to_EAS, true},
        {"AP1_P", &AP1_P[0].RotV[24], Quin_to_EAP, true},
        {"SCHALT", &SCHALT.Reserve[0][0][0], Quin_to_Schalt, true},
        {"ZWI", &ZWI[6][0][1], Quin_to_ZWI, true},
        {"GRV", &GRV[0][24][0], Quin_to_ZWI, true},
        {"MW", &MW[6].Zeit[0], Quin_to_MIT, true},
        {"PWD", &PWD.PZIEL[6], Quin_to_PWD, true},
        {"UEBERWACHUNGEN", &UEBERWACHUNGEN.Kartenzahl[24], Quin_to_Ueber, true},
        {"DVB", &DVB[0].ResAllZeit, Quin_to_DVB, true},
        {"MinGr", &SigGrpStamm[24].MinGr, Quin_to_GRMIN, false},
        {"group kind beside the names", &SigGrpStamm[0].KFBP, Quin_to_GRPBEZ, false},
    };
    for (const Row& row : rows) {
        *row.feld = 4711;
        row.zurueck();
        // If the marker 4711 is gone, the defaults were set first; if it is still there, the
        // conversion wrote into the existing record.
        EXPECT_EQ(*row.feld == 4711, !row.defaultsFirst) << row.name;
    }

    // Detector storage consists of bytes and defaults to 1, so it is checked apart from the table,
    // with 0 as the marker.
    MEL_VOR[24][0] = 0;
    Quin_to_Melder();
    EXPECT_EQ(MEL_VOR[24][0], 1) << "detector storage defaults first";
    RANGIER[24][0].GrpZiel = 3;
    Quin_to_Rangier();
    EXPECT_EQ(RANGIER[24][0].GrpZiel, 0) << "output assignment defaults first";
    // The two versions differ on purpose: Quin_to_PWVTR must not carry the 1 from the image over
    // the 2 in the record.
    PWVTR_DAT.VTRVersion = 2;
    KSL48.PWVTR_DAT.VTRVersion = 1;
    Quin_to_PWVTR();
    EXPECT_EQ(PWVTR_DAT.VTRVersion, 2) << "the record's own version stays";
}

TEST_F(ImageConversion, TheVtrVersionGoesOutFromTheDeviceRecord)
{
    AGD.VTRVersion = 2;
    // The record's own version is set to 0, so the 2 in the image can only come from AGD.
    PWVTR_DAT.VTRVersion = 0;
    PWVTR_to_Steu();
    EXPECT_EQ(KSL48.PWVTR_DAT.VTRVersion, 2);
}

TEST_F(ImageConversion, OutputAssignmentCarriesAllSixBytes)
{
    // Three single bytes and three reserve bytes, each with its own value, so that swapped members
    // would show.
    RANGIER[23][3] = {7, 12, 2, {4, 5, 6}};
    Rangier_to_Steu();
    const RANGIER_TYPE& b = KSL48.RANGIER[23][3];
    EXPECT_EQ(b.LBIndex, 7);
    EXPECT_EQ(b.GrpZiel, 12);
    EXPECT_EQ(b.AusZiel, 2);
    EXPECT_EQ(b.Reserve[2], 6);
}

} // namespace
