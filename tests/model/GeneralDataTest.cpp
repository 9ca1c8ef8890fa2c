/*
 * Tests how the global settings record AD and its companions AGD and PROGBEZ are given defaults,
 * checked and repaired. Most tests are tables: a row writes a value into the globals, the function
 * under test runs, and the row's expectation is compared with its return value or with the state
 * it leaves. Since the rows share these globals, the tables restore or overwrite the fields they
 * look at before each row. DefAD also reads the data origin and AGD.KSLVersion, so both must be
 * set before it is called.
 */
#include "DataSetFixture.h"

#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "model/GeneralData.h"
#include "model/SignalPrograms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <set>

namespace {

using GeneralData = kvtest::DataSetTest;

// One repair case. The lambdas capture nothing and work on the global AD, so damage must run
// before the check and outcome after it. The repaired flag is the return value expected from the
// check, which tells whether it had to change anything.
struct RepairRow {
    const char* name;
    std::function<void()> damage;
    std::function<bool()> outcome; // the state after the check
    bool repaired;
};

} // namespace

TEST_F(GeneralData, CheckADRepairsWhatALoadCanBringIn)
{
    // The rows sit on both sides of the limits: detector input 24 stays and 25 becomes 0, group
    // count 1 and 32 stay while 0 and 33 become 2. The replacement is the field's own default and
    // not always 0. An input of 200 read as a signed byte is 200 - 256 = -56, so it has to fail at
    // the lower bound.
    const RepairRow rows[] = {
        {"print duration 0 -> 20", [] { AD.DruckDauer = 0; }, [] { return AD.DruckDauer == 20; }, true},
        {"print duration 60 is valid", [] { AD.DruckDauer = 60; }, [] { return AD.DruckDauer == 60; }, false},
        {"bool byte 2, default 1", [] { AD.BeiDCF = 2; }, [] { return AD.BeiDCF == 1; }, true},
        {"bool byte 2, default 0", [] { AD.SynInv1 = 2; }, [] { return AD.SynInv1 == 0; }, true},
        {"bool byte 255, default 1", [] { AD.SchPruefen = 255; }, [] { return AD.SchPruefen == 1; }, true},
        {"detector input 200 reads negative", [] { AD.ExtMelEin = 200; }, [] { return AD.ExtMelEin == 0; }, true},
        {"detector input 25", [] { AD.ExtMelAus = 25; }, [] { return AD.ExtMelAus == 0; }, true},
        {"detector input 24 is valid", [] { AD.ExtMelAus = 24; }, [] { return AD.ExtMelAus == 24; }, false},
        {"minutes 100 pass the load range", [] { AD.AutAusMin = 100; }, [] { return AD.AutAusMin == 100; }, false},
        {"seconds 241", [] { AD.AutAusSek = 241; }, [] { return AD.AutAusSek == 0; }, true},
        {"clock delay 97", [] { AD.DCFUhrVerz = 97; }, [] { return AD.DCFUhrVerz == 1; }, true},
        {"panel minutes 0", [] { AD.PanelAusMin = 0; }, [] { return AD.PanelAusMin == 20; }, true},
        {"0/1 long of -1", [] { AD.GrpSetNot = -1; }, [] { return AD.GrpSetNot == 0; }, true},
        {"0/1 long of 2", [] { AD.EingangExternDauer = 2; }, [] { return AD.EingangExternDauer == 0; }, true},
        {"one green-flash byte 2 clears all 32",
         [] {
             // The other 31 bytes hold a valid 1, so an all-zero array afterwards shows that the
             // whole array was reset and not just byte 17.
             std::memset(AD.GruenBlinken, 1, sizeof AD.GruenBlinken);
             AD.GruenBlinken[17] = 2;
         },
         [] {
             for (uint8_t b : AD.GruenBlinken) {
                 if (b != 0)
                     return false;
             }
             return true;
         },
         true},
        {"valid green-flash flags stay",
         [] { AD.GruenBlinken[3] = 1; }, [] { return AD.GruenBlinken[3] == 1 && AD.GruenBlinken[4] == 0; }, false},
        {"every check runs after a first repair",
         [] {
             // Two faults in separate fields. A check that returned after its first repair would
             // leave one of them standing.
             AD.BeiDCF = 7;
             AD.AutAusSek = 500;
         },
         [] { return AD.BeiDCF == 1 && AD.AutAusSek == 0; }, true},
        {"unchecked fields are taken as stored",
         [] {
             // CheckAD must return false and leave these alone. The value 5 in FUPUmlauf is caught
             // by CheckData instead, as the protocol block test below shows.
             AD.RueckRechen = 9;
             AD.festzeit = 2;
             AD.FUPUmlauf = 5;
         },
         [] { return AD.RueckRechen == 9 && AD.festzeit == 2 && AD.FUPUmlauf == 5; }, false},
        // The group count bounds every loop over the 32-entry group arrays.
        {"group count 0", [] { AD.phasenzahl = 0; }, [] { return AD.phasenzahl == 2; }, true},
        {"group count 33", [] { AD.phasenzahl = 33; }, [] { return AD.phasenzahl == 2; }, true},
        {"group count negative", [] { AD.phasenzahl = -1000; }, [] { return AD.phasenzahl == 2; }, true},
        {"group count 32 is valid", [] { AD.phasenzahl = 32; }, [] { return AD.phasenzahl == 32; }, false},
        {"group count 1 is valid", [] { AD.phasenzahl = 1; }, [] { return AD.phasenzahl == 1; }, false},
    };
    for (const auto& row : rows) {
        // Undoes the previous row. Otherwise its damage or its valid but changed values would
        // still be in AD and could alter this row's return value.
        DefAD();
        row.damage();
        EXPECT_EQ(CheckAD(), row.repaired) << row.name;
        EXPECT_TRUE(row.outcome()) << row.name;
    }
}

TEST_F(GeneralData, CheckADFindsNothingInAFreshSet)
{
    AD_TYP before;
    // Copied with memcpy because the comparison below covers the padding too, and a plain struct
    // assignment need not preserve padding bytes.
    std::memcpy(&before, &AD, sizeof AD);
    EXPECT_FALSE(CheckAD());
    EXPECT_EQ(std::memcmp(&before, &AD, sizeof AD), 0);
}

TEST_F(GeneralData, CheckDataResetsTheWholeProtocolBlockOnOneBadValue)
{
    // The first three rows expect the full default block, which can only come about if the valid
    // 999 and 9 set beside the damage are reset as well. The last row shows that 999 is accepted
    // as a fixed cycle, so 1000 is the first value too high.
    const RepairRow rows[] = {
        {"cycle mode 5", [] { AD.FUPUmlauf = 5; }, [] { return TestDefFUPDaten(); }, true},
        {"operating mode -1", [] { AD.FUPBetriebsart = -1; }, [] { return TestDefFUPDaten(); }, true},
        {"fixed cycle 1000", [] { AD.FUPManUmlauf[11] = 1000; }, [] { return TestDefFUPDaten(); }, true},
        {"valid values stay",
         [] {
             AD.FUPBetriebsart = 3;
             AD.FUPUmlauf = 2;
         },
         [] { return AD.FUPBetriebsart == 3 && AD.FUPUmlauf == 2 && AD.FUPManUmlauf[0] == 999 && AD.FUPReserve[2] == 9; },
         false},
    };
    for (const auto& row : rows) {
        DefAD();
        // valid values beside the damage, which the reset must not spare
        AD.FUPManUmlauf[0] = 999;
        AD.FUPReserve[2] = 9;
        row.damage();
        EXPECT_EQ(TestFUPDaten(), row.repaired) << row.name;
        // Damaged a second time so that CheckData is sure to meet the bad value itself, whether or
        // not the call above has already put the block right.
        row.damage();
        CheckData();
        EXPECT_TRUE(row.outcome()) << row.name;
    }
}

TEST_F(GeneralData, DefADKeepsWhatAControllerOfVersion9OrLaterDelivered)
{
    // Fields are kept only when both conditions hold: the source is the controller and the version
    // is at least 9. Version 99 from a loaded file keeps nothing, nor does version 8 from the
    // controller. ZwiBer follows the source alone, 0 for the controller and 1 otherwise.
    const struct {
        int quelle;
        uint8_t version;
        bool keeps;
        uint8_t zwiBer;
    } rows[] = {
        {DatenquelleNeu, 15, false, 1},       {DatenquelleGeladen, 99, false, 1},
        {DatenquelleSteuerung, 8, false, 0},  {DatenquelleSteuerung, 9, true, 0},
        {DatenquelleSteuerung, 99, true, 0},
    };
    for (const auto& row : rows) {
        DataSetOrigin::setDatenquelle(row.quelle);
        AGD.KSLVersion = row.version;
        // Each value from here on differs from the default DefAD would write, so a kept field can
        // be told from a reset one.
        std::memset(AD.GruenBlinken, 1, sizeof AD.GruenBlinken);
        AD.QuittungDauerSignal = 0;
        AD.InformativeStoermeldung = 1;
        AD.AuslProgWechselAufAnforderung = 1;
        AD.GrpSetNot = AD.MaxGruenNot = AD.GrpSetManuellPW = AD.EingangExternDauer = 1;
        AD.AutAusStd = 2;
        AD.AutAusMin = 30;
        AD.AutAusSek = 15;
        // Not among the kept fields: it has to return to 20 in every row, even where the others
        // survive.
        AD.DruckDauer = 33;

        DefAD();

        // Both ends of the array stand for its whole length. If only some of the fields were kept,
        // kept and reset would both be false, and one of the two expectations below would fail
        // whichever way the row goes.
        const bool kept = AD.GruenBlinken[0] == 1 && AD.GruenBlinken[31] == 1 && AD.QuittungDauerSignal == 0
            && AD.InformativeStoermeldung == 1 && AD.AuslProgWechselAufAnforderung == 1 && AD.GrpSetNot == 1
            && AD.MaxGruenNot == 1 && AD.GrpSetManuellPW == 1 && AD.EingangExternDauer == 1 && AD.AutAusStd == 2
            && AD.AutAusMin == 30 && AD.AutAusSek == 15;
        const bool reset = AD.GruenBlinken[0] == 0 && AD.GruenBlinken[31] == 0 && AD.QuittungDauerSignal == 1
            && AD.InformativeStoermeldung == 0 && AD.AuslProgWechselAufAnforderung == 0 && AD.GrpSetNot == 0
            && AD.MaxGruenNot == 0 && AD.GrpSetManuellPW == 0 && AD.EingangExternDauer == 0 && AD.AutAusStd == 0
            && AD.AutAusMin == 0 && AD.AutAusSek == 0;
        // The version is cast to int because a uint8_t would be streamed as a character, not as a
        // number.
        const auto label = testing::Message() << "source " << row.quelle << " version " << int(row.version);
        EXPECT_EQ(kept, row.keeps) << label;
        EXPECT_EQ(reset, !row.keeps) << label;
        EXPECT_EQ(AD.ZwiBer, row.zwiBer) << label;
        EXPECT_EQ(AD.DruckDauer, 20) << label;
    }
}

TEST_F(GeneralData, DefADWritesEveryFieldButTheCarriedOnes)
{
    // Quelle, the four reserved fields and the padding are carried from the file unchanged;
    // everything else gets a default.
    std::set<std::size_t> carried = {offsetof(AD_TYP, Quelle), offsetof(AD_TYP, XKSLVersion),
                                     offsetof(AD_TYP, XVTRVersion)};
    // Adds n consecutive byte offsets starting at from. The carried set works on bytes, so a field
    // wider than one byte needs each of its offsets entered.
    const auto span = [&](std::size_t from, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            carried.insert(from + i);
    };
    span(offsetof(AD_TYP, pad101), 3);
    span(offsetof(AD_TYP, pad125), 3);
    span(offsetof(AD_TYP, pad169), 3);
    span(offsetof(AD_TYP, pad298), 2);
    span(offsetof(AD_TYP, pad313), 3);
    span(offsetof(AD_TYP, XATyp), 4);
    span(offsetof(AD_TYP, XEineZwMaske), 4);
    span(offsetof(AD_TYP, pad327), 1);
    span(offsetof(AD_TYP, pad3634), 2);

    const uint8_t marker = 0xA7; // a value no default writes
    // Filling the whole record first makes any byte DefAD doesn't write show up as the marker.
    // Only AD is overwritten; the origin and AGD.KSLVersion keep their values, and these must not
    // select the keeping path, or the kept fields would still hold the marker.
    std::memset(&AD, marker, sizeof AD);
    DefAD();

    const auto* bytes = reinterpret_cast<const uint8_t*>(&AD);
    for (std::size_t i = 0; i < sizeof AD; ++i) {
        // Checked in both directions: a carried byte must still be the marker, and any other byte
        // must have changed. A new field without a default therefore fails here with its offset.
        if (carried.count(i))
            EXPECT_EQ(bytes[i], marker) << "offset " << i << " should be carried";
        else
            EXPECT_NE(bytes[i], marker) << "offset " << i << " has no default";
    }
    EXPECT_EQ(std::memcmp(AD.Version, "6.30", 4), 0);
    EXPECT_EQ(AD.ProgDa[0], 1);
    EXPECT_EQ(AD.ProgDa[1], 0);
    EXPECT_TRUE(RecordImage::allBytesAre(AD.Reserve2, '.'));
    EXPECT_TRUE(RecordImage::allBytesAre(AD.Reserve3, '.'));
    EXPECT_TRUE(RecordImage::allBytesAre(AD.Passwort, ' '));
    EXPECT_TRUE(TestDefFUPDaten());
}

TEST_F(GeneralData, DefAGDKeepsTheSecondFamilyVersionAndThePadding)
{
    // The fill value 0x55 marks what DefAGD leaves untouched: VTRVersion and pad1010 must still
    // show it, while Reserve must have been zeroed.
    std::memset(&AGD, 0x55, sizeof AGD);
    DefAGD();
    EXPECT_EQ(AGD.ATyp, 7);
    EXPECT_EQ(AGD.EineZwMaske, 2);
    EXPECT_EQ(AGD.KSLVersion, 15);
    EXPECT_EQ(AGD.VTRVersion, 0x55);
    EXPECT_TRUE(RecordImage::allBytesAre(AGD.Reserve, 0));
    EXPECT_TRUE(RecordImage::allBytesAre(AGD.pad1010, 0x55));
}

TEST_F(GeneralData, EachDefaultTestNoticesOnlyItsOwnSection)
{
    using Test = bool (*)();
    // Each function returns true while its own section still holds the defaults. They are kept as
    // plain function pointers so that a row can name one and the loop can compare against it.
    const Test tests[] = {TestDefADGrundeinstellungen, TestDefProgrammfreigaben, TestDefProgrammfreigabenErw,
                          TestDefAktiveGruppen,        TestDefSynEingaenge,      TestDefVersatzzeiten,
                          TestDefFUPDaten};
    const struct {
        const char* name;
        std::function<void()> change;
        Test fails;
    } rows[] = {
        {"one character in the authority", [] { AD.Behoerde[0] = 'X'; }, TestDefADGrundeinstellungen},
        {"last character of the last header text", [] { AD.Sachbearbeiter[255] = 'X'; }, TestDefADGrundeinstellungen},
        {"a program name", [] { PROGBEZ[11][31] = 'A'; }, TestDefProgrammfreigaben},
        {"program 2 released", [] { AD.ProgDa[1] = 1; }, TestDefProgrammfreigaben},
        {"program 1 not released", [] { AD.ProgDa[0] = 0; }, TestDefProgrammfreigaben},
        {"manual program 3", [] { AD.HandProg = 3; }, TestDefProgrammfreigaben},
        {"manual selection off", [] { AD.ProgTast[11] = 0; }, TestDefProgrammfreigabenErw},
        {"clock selection off", [] { AD.ProgEing[0] = 0; }, TestDefProgrammfreigabenErw},
        {"group 32 not driven", [] { AD.GrpAktiv[31] = 0; }, TestDefAktiveGruppen},
        {"sync input 2 modes", [] { AD.FSyn2 = 4; }, TestDefSynEingaenge},
        {"offset of program 12", [] { AD.ProgVersatz[11] = 1; }, TestDefVersatzzeiten},
        {"back-calculation on sync 2 off", [] { AD.BeiSYN2 = 0; }, TestDefVersatzzeiten},
        {"back-calculation method", [] { AD.RueckRechen = 2; }, TestDefVersatzzeiten},
        {"protocol reserve byte", [] { AD.FUPReserve[3] = 1; }, TestDefFUPDaten},
    };
    for (const Test t : tests)
        EXPECT_TRUE(t()) << "fresh set";
    for (const auto& row : rows) {
        // DefAD alone would not do here, because one row changes PROGBEZ, which is not part of AD.
        // A name left over from that row would make TestDefProgrammfreigaben fail in the rows
        // after it.
        kvtest::defaultDataSet();
        row.change();
        // Exactly one test may fail per row. With 14 rows and 7 tests that makes 98 checks, so a
        // section that looks at a neighbour's field is found as surely as one that misses its own.
        for (const Test t : tests)
            EXPECT_EQ(t(), t != row.fails) << row.name;
    }
}
