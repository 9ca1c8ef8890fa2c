// The format's defaults of the image records, and what stays once start-up has finished.

#include "../model/DataSetFixture.h"
#include "../model/ImageRecords.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "files/Laden_Quin.h"
#include "model/ControllerImage.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <tuple>

namespace {

class QuinDefaults : public kvtest::DataSetTest {
protected:
    // Both tests change these globals, which decide what DefAlles resets and whether the data set
    // counts as new; they are put back here so the next test does not inherit them.
    void TearDown() override
    {
        InitWar = false;
        DataSetOrigin::setNeuAnfang(true);
    }
};

// Compares single bytes, so for fields wider than a byte it suits only values whose bytes are all
// alike, such as 0. A length of 0 gives true.
bool allBytes(const void* p, std::size_t n, uint8_t value)
{
    const auto* b = static_cast<const uint8_t*>(p);
    for (std::size_t i = 0; i < n; ++i) {
        if (b[i] != value)
            return false;
    }
    return true;
}

TEST_F(QuinDefaults, ANewImageHoldsTheFormatsDefaultValues)
{
    // The pattern makes visible what DefAlles does not write; the last checks of this test depend
    // on it.
    kvtest::fillBytes(kvtest::imageRecords(), 0xA5);
    // With InitWar false the group count and the versions are set as well; the other test covers
    // the opposite case.
    InitWar = false;
    // Set to false so that the first check proves DefAlles itself turns it on.
    DataSetOrigin::setNeuAnfang(false);
    Laden_Quin::DefAlles();

    EXPECT_TRUE(NeuAnfang);
    EXPECT_EQ(Konfig.ATyp, 3);
    EXPECT_EQ(Konfig.EineZwMaske, 2);
    EXPECT_EQ(ALLDAT.phasenzahl, 24);
    EXPECT_TRUE(allBytes(ALLDAT.standort1, 96, ' '));
    EXPECT_EQ(ALLDAT.festzeit, 1);
    EXPECT_EQ(std::memcmp(ALLDAT.ProgDa, "\1\0\0\0\0\0", 6), 0);
    EXPECT_EQ(ALLDAT.NotProg, 1);

    for (int p = 0; p < 6; ++p) {
        SCOPED_TRACE(p);
        // Programs 1 to 6 lie in PROG and 7 to 12 in the KSL48 block. Both halves share their
        // defaults except for the running number: p = 0 gives 1 and 7, p = 5 gives 6 and 12.
        for (const PROGTYPE* prog : {&PROG[p], &KSL48.PROG[p]}) {
            EXPECT_EQ(prog->festzeitprog, 1);
            EXPECT_EQ(prog->zwangallrot, 1);
            EXPECT_EQ(prog->zwangmin, 5);
            EXPECT_EQ(prog->umlaufzeit, 0);
            EXPECT_TRUE(allBytes(prog->daueranforderung, 24, 1));
            EXPECT_TRUE(allBytes(prog->BlOhneAnf, 24, 1));
            EXPECT_TRUE(allBytes(prog->Wartesignal, 24, 0));
            EXPECT_TRUE(allBytes(prog->Ziel2, sizeof prog->Ziel2, 0));
        }
        EXPECT_EQ(PROG[p].lfnummer, p + 1);
        EXPECT_EQ(KSL48.PROG[p].lfnummer, p + 7);
        EXPECT_TRUE(allBytes(MIT_P1_6[p].matrix, 576, 0));
        EXPECT_EQ(MIT_P1_6[p].VerzZeiten[23], 1);
    }
    // The first entry fixes the tuple type for all the others, which is why every address is cast
    // to void*.
    for (const auto& [name, p, n] : {std::tuple{"EINSCH", (void*)EINSCH, sizeof EINSCH},
                                     {"SCHALT10", (void*)&SCHALT10, sizeof SCHALT10},
                                     {"ZWI_P1_6", (void*)ZWI_P1_6, sizeof ZWI_P1_6},
                                     {"PARA_P1_6", (void*)PARA_P1_6, sizeof PARA_P1_6},
                                     {"VER_P1_6", (void*)VER_P1_6, sizeof VER_P1_6},
                                     {"SUPERDAT", (void*)SUPERDAT, sizeof SUPERDAT},
                                     {"PWDAT", (void*)&PWDAT, sizeof PWDAT},
                                     {"KOEPFE", (void*)KOEPFE, sizeof KOEPFE},
                                     {"EINSCHP", (void*)KSL48.EINSCHP, sizeof KSL48.EINSCHP},
                                     {"DVB", (void*)KSL48.DVB, sizeof KSL48.DVB},
                                     {"DVB2", (void*)KSL48.DVB2, sizeof KSL48.DVB2}})
        EXPECT_TRUE(allBytes(p, n, 0)) << name;
    EXPECT_TRUE(allBytes(GSP_LIST.Gsps, sizeof GSP_LIST.Gsps, 0));
    EXPECT_TRUE(allBytes(GSP_LIST.NAnf, 6, 1));
    EXPECT_TRUE(allBytes(MELDER_V, 144, 1));
    // From here on often only the last element of a table is looked at, which a loop that ends too
    // early would not reach.
    EXPECT_EQ(GR_MIN_T[23][5], 5);
    EXPECT_TRUE(allBytes(GrpBezeich, 240, ' '));

    const ALL48_TYPE& a = KSL48.ALL48;
    EXPECT_EQ(a.StartProg, 1);
    EXPECT_TRUE(allBytes(a.GrpAktiv, 24, 1));
    EXPECT_EQ(a.RueckRechen, 1);
    EXPECT_EQ(a.StoerAus2, 2);
    EXPECT_EQ(a.LeuchtDauer, 2);
    EXPECT_EQ(a.StoerFrei, 4);
    EXPECT_EQ(a.FSyn2, 27);
    EXPECT_EQ(a.QuintrelVersion, 15);
    EXPECT_TRUE(allBytes(a.Reserve2, 101, ' '));
    EXPECT_TRUE(allBytes(KSL48.PROGBEZ, sizeof KSL48.PROGBEZ, ' '));
    // An entry without an assignment is not all zero: LBIndex is 255, and only the five bytes from
    // GrpZiel on are 0.
    EXPECT_EQ(KSL48.RANGIER[23][3].LBIndex, 255);
    EXPECT_TRUE(allBytes(&KSL48.RANGIER[23][3].GrpZiel, 5, 0));
    EXPECT_EQ(KSL48.Zu12[11], 12);
    EXPECT_EQ(KSL48.PWVTR_DAT.VTRVersion, 15);

    const UEBER_TYPE& u = KSL48.UEBERWACHUNGEN;
    EXPECT_EQ(u.Kartenzahl[0], 1);
    EXPECT_EQ(u.Leistung[23][3], 1);
    // In RotAus only the first of the four bytes is set, in RotADef all four are.
    EXPECT_EQ(std::memcmp(u.RotAus[11][23], "\1\0\0\0", 4), 0);
    EXPECT_EQ(std::memcmp(u.RotADef[4][2], "\1\1\1\1", 4), 0);
    EXPECT_TRUE(allBytes(u.GelbDef, sizeof u.GelbDef, 0));
    EXPECT_TRUE(allBytes(u.GruenStatus, sizeof u.GruenStatus, 1));
    EXPECT_TRUE(allBytes(u.GelbAusOder, sizeof u.GelbAusOder, 1));
    EXPECT_TRUE(allBytes(u.Reserve2, sizeof u.Reserve2, 0));

    // What the defaults leave to the controller: its version text, type letter, late flags
    // and the reserve; the info record is not part of a new image.
    EXPECT_TRUE(allBytes(a.Version, 4, 0xA5));
    EXPECT_EQ(uint8_t(a.Anlagentyp), 0xA5);
    // Covers the bytes from BeiDCF up to, but not including, Reserve2, which the defaults fill
    // with blanks.
    EXPECT_TRUE(allBytes(&a.BeiDCF, offsetof(ALL48_TYPE, Reserve2) - offsetof(ALL48_TYPE, BeiDCF), 0xA5));
    EXPECT_TRUE(allBytes(KSL48.Reserve, sizeof KSL48.Reserve, 0xA5));
    EXPECT_TRUE(allBytes(&InfoDaten, sizeof InfoDaten, 0xA5));
}

TEST_F(QuinDefaults, AfterStartUpTheGroupCountAndVersionsStay)
{
    kvtest::fillBytes(kvtest::imageRecords(), 0);
    // Each value differs from its default (24 for the count, 15 for both versions), so a reset
    // would be noticed.
    ALLDAT.phasenzahl = 7;
    KSL48.ALL48.QuintrelVersion = 3;
    KSL48.PWVTR_DAT.VTRVersion = 1;
    // Not the default 3, so the last check shows that the type is reset even with InitWar set.
    Konfig.ATyp = 0;
    InitWar = true;

    Laden_Quin::DefAlles();

    EXPECT_EQ(ALLDAT.phasenzahl, 7);
    EXPECT_EQ(KSL48.ALL48.QuintrelVersion, 3);
    EXPECT_EQ(KSL48.PWVTR_DAT.VTRVersion, 1);
    EXPECT_EQ(Konfig.ATyp, 3) << "the type is always reset";
}

} // namespace
