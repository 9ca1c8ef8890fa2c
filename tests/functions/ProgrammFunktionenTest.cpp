/*
 * Checks the operations on the program records ALLVOR_TYP and DEHNVB_TYP without a dialog: copying
 * one program to another, clearing a record and toggling the bits behind the grids. A copy is
 * refused when a second in the source lies beyond the target's cycle time; the refused target is
 * entered in a list per reason, and Meldung turns these lists into the text for the user. Records
 * start out filled with a byte pattern, so a field that an operation must leave alone can be told
 * from one it has written.
 */
#include "functions/ProgrammFunktionen.h"

#include "common/GrowingVectors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace ProgrammFunktionen;

namespace {

// Reserve and padding hold a pattern no operation may touch.
template <typename R>
std::unique_ptr<R[]> programme()
{
    // The fill covers padding as well as fields, so an untouched byte reads 0xA5 and an untouched
    // 32-bit field 0xA5A5A5A5.
    auto p = std::make_unique<R[]>(12);
    std::memset(p.get(), 0xA5, 12 * sizeof(R));
    return p;
}

// Each case copies program index 0 to index 3 against a cycle time U. Only a greater second
// refuses: 61 against 60 is turned down, 60 against 60 is copied.
TEST(AllVorKopieren, RefusesEachCycleSecondBeyondTheTargetsCycle)
{
    // The last three numbers are the expected entries in SGU, HGU and UGU. One refusal can fill
    // several lists, as 90, 90, 90 against 10 does with all three.
    struct Fall {
        const char* name;
        int sprung, halte, weiter, U;
        bool kopiert;
        int sgu, hgu, ugu;
    } faelle[] = {
        {"jump target beyond the cycle", 80, 0, 0, 70, false, 1, 0, 0},
        {"jump target equal to the cycle", 80, 0, 0, 80, true, 0, 0, 0},
        {"hold point beyond", 0, 61, 0, 60, false, 0, 1, 0},
        {"hold point equal", 0, 60, 0, 60, true, 0, 0, 0},
        {"continue second beyond", 0, 0, 61, 60, false, 0, 0, 1},
        {"no cycle time: anything above 0", 0, 1, 0, 0, false, 0, 1, 0},
        {"all three at once", 90, 90, 90, 10, false, 1, 1, 1},
    };
    for (const Fall& f : faelle) {
        auto roh = programme<ALLVOR_TYP>();
        // temp only names the heap block as an array of twelve; roh still owns the memory and has
        // to outlive it.
        ALLVOR_TYP(&temp)[12] = *reinterpret_cast<ALLVOR_TYP(*)[12]>(roh.get());
        temp[0].SprungInSek = f.sprung;
        temp[0].HaltepunktInSek = f.halte;
        temp[0].WeiterInSek = f.weiter;
        temp[0].AVAD[4] = 1;
        // The target's state before the call; a refused copy must leave the whole record equal to
        // it, byte for byte.
        ALLVOR_TYP vorher = temp[3];
        IntVector sperre;
        // sperre holds one value per program beside the records. Different values for source and
        // target show whether it moves along: 4 becomes 17 on a copy and stays 4 on a refusal.
        sperre[0] = 17;
        sperre[3] = 4;
        AllVorKopie k;
        EXPECT_EQ(k.ProgCopy(temp, sperre, 0, 3, f.U), f.kopiert) << f.name;
        EXPECT_EQ(k.SGU.Anzahl, f.sgu) << f.name;
        EXPECT_EQ(k.HGU.Anzahl, f.hgu) << f.name;
        EXPECT_EQ(k.UGU.Anzahl, f.ugu) << f.name;
        if (f.kopiert) {
            EXPECT_EQ(temp[3].SprungInSek, f.sprung) << f.name;
            EXPECT_EQ(temp[3].AVAD[4], 1) << f.name;
            EXPECT_EQ(sperre[3], 17) << f.name;
        } else {
            EXPECT_EQ(std::memcmp(&temp[3], &vorher, sizeof vorher), 0) << f.name;
            EXPECT_EQ(sperre[3], 4) << f.name;
        }
    }
}

TEST(AllVorKopieren, LeavesReserveAndPaddingOfTheTarget)
{
    auto roh = programme<ALLVOR_TYP>();
    ALLVOR_TYP(&temp)[12] = *reinterpret_cast<ALLVOR_TYP(*)[12]>(roh.get());
    // The source's reserve and padding are zeroed while the target keeps the pattern, so copying
    // the record as a whole would show up as zeros in the target.
    std::memset(temp[0].Reserve, 0, sizeof temp[0].Reserve);
    std::memset(temp[0].pad53, 0, sizeof temp[0].pad53);
    // With all three seconds at 0 the copy passes even for a cycle time of 0, as 0 is not greater
    // than 0.
    temp[0].SprungInSek = temp[0].HaltepunktInSek = temp[0].WeiterInSek = 0;
    IntVector sperre;
    AllVorKopie k;
    ASSERT_TRUE(k.ProgCopy(temp, sperre, 0, 5, 0));
    for (int32_t r : temp[5].Reserve)
        ASSERT_EQ(uint32_t(r), 0xA5A5A5A5u);
    for (uint8_t b : temp[5].pad53)
        EXPECT_EQ(b, 0xA5);
}

TEST(AllVorKopieren, MessageNamesEveryRefusedTargetUnderItsReason)
{
    AllVorKopie k;
    EXPECT_EQ(k.Meldung(), QString());

    // Entries are 0-based and the text counts from 1, so index 2 is named as program 3. A single
    // entry gets the singular sentence, two or more the list.
    k.SGU.eintragen(2);
    EXPECT_EQ(k.Meldung(), QStringLiteral("Programm 3 wurde nicht kopiert, weil\r\ndas Sprungziel grösser als der Umlauf ist."));

    // Program index 0 is entered after index 2 and still comes first in the text, so the list is
    // in program order and not in order of entry.
    k.SGU.eintragen(0);
    k.UGU.eintragen(2);
    EXPECT_EQ(k.Meldung(), QStringLiteral("Folgende Programme wurden nicht kopiert, weil\r\ndas Sprungziel grösser als der "
                                          "Umlauf ist:\r\n\r\nProgramm 1\r\nProgramm 3\r\n\n\nProgramm 3 wurde nicht "
                                          "kopiert, weil\r\nder Deaktivierungs Zeitpunkt grösser als der Umlauf ist."));
}

TEST(AllVorLeeren, GivesTheClearedStateAndKeepsReserve)
{
    auto roh = programme<ALLVOR_TYP>();
    // The record starts with the pattern, so a 0 found below was really written. Two fields are
    // cleared to 1 and not to 0.
    ALLVOR_TYP& r = roh[0];
    AllVorLeeren(r);
    EXPECT_EQ(r.SprungInSek, 0);
    EXPECT_EQ(r.HaltepunktInSek, 0);
    EXPECT_EQ(r.AutoDeakt, 0);
    EXPECT_EQ(r.WeiterInSek, 0);
    EXPECT_EQ(r.SpringInSek, 0);
    EXPECT_EQ(r.ZSA, 0);
    EXPECT_EQ(r.VorgespLoeschen, 0);
    EXPECT_EQ(r.Vorrangschaltung, 1);
    EXPECT_EQ(r.MelderVorJa, 1);
    for (uint8_t b : r.AVAD)
        ASSERT_EQ(b, 0);
    EXPECT_EQ(uint32_t(r.Reserve[997]), 0xA5A5A5A5u);
    EXPECT_EQ(r.pad53[0], 0xA5);
}

TEST(Gitterbits, ActivationExcludesTheOtherTicks)
{
    // One starting value serves both record types, with a separate result for each. Activation is
    // bit 0x01 in both, but deactivation is 0x02 in AVAD and 0x04 in DAB: starting from 0x02, AVAD
    // drops to 0 while DAB becomes 0x06.
    struct Fall {
        const char* name;
        uint8_t vorher;
        int grid; // 0 activation, 1 end of extension (early end only), 2 deactivation
        uint8_t allVor;
        bool allVorGeaendert;
        uint8_t dvAb;
        bool dvAbGeaendert;
    } faelle[] = {
        {"activation set clears the rest", 0x06, 0, 0x01, true, 0x01, true},
        {"activation cleared", 0x01, 0, 0x00, true, 0x00, true},
        {"deactivation set", 0x00, 2, 0x02, true, 0x04, true},
        {"deactivation refused while activating", 0x01, 2, 0x01, false, 0x01, false},
        {"deactivation toggles its own bit only", 0x02, 2, 0x00, true, 0x02 ^ 0x04, true},
    };
    for (const Fall& f : faelle) {
        ALLVOR_TYP a{};
        a.AVAD[7] = f.vorher;
        // Switching the activation is never refused, so the value stays true for that branch, as
        // the table expects.
        bool geaendert = true;
        if (f.grid == 0)
            AllVorAktivierungWechseln(a, 7);
        else
            geaendert = AllVorDeaktivierungWechseln(a, 7);
        EXPECT_EQ(a.AVAD[7], f.allVor) << f.name;
        EXPECT_EQ(geaendert, f.allVorGeaendert) << f.name;

        DEHNVB_TYP d{};
        d.DAB[7] = f.vorher;
        EXPECT_EQ(DvAbWechseln(d, f.grid, 7), f.dvAbGeaendert) << f.name;
        EXPECT_EQ(d.DAB[7], f.dvAb) << f.name;
    }
    // Grid 1 uses bit 0x02 and is refused as long as the activation bit is set.
    DEHNVB_TYP d{};
    d.DAB[0] = 1;
    EXPECT_FALSE(DvAbWechseln(d, 1, 0));
    d.DAB[0] = 0;
    EXPECT_TRUE(DvAbWechseln(d, 1, 0));
    EXPECT_EQ(d.DAB[0], 2);
}

TEST(DvAbKopieren, ComparesTheHoldPointsTheFirmwareOffers)
{
    // punkt is the 0-based hold point that gets wert. Index 4 is compared for version 3 and left
    // out for version 2, while index 0 is still compared for version 2.
    struct Fall {
        const char* name;
        int punkt, wert, autoUS, U, version;
        bool kopiert;
        QString meldung;
    } faelle[] = {
        {"hold point 5 beyond the cycle", 4, 90, 0, 80, 3, false,
         QStringLiteral("Programm 2 wurde nicht kopiert, weil\r\nmindestens ein Haltepunkt grösser als der Umlauf ist.")},
        {"hold point 5 below version 3 is not compared", 4, 90, 0, 80, 2, true, QString()},
        {"hold point 1 below version 3", 0, 90, 0, 80, 2, false,
         QStringLiteral("Programm 2 wurde nicht kopiert, weil\r\nder Haltepunkt grösser als der Umlauf ist.")},
        {"deactivation second beyond", 0, 0, 70, 60, 3, false,
         QStringLiteral("Programm 2 wurde nicht kopiert, weil\r\nder Deaktivierungs Zeitpunkt grösser als der Umlauf ist.")},
        {"deactivation second equal", 0, 0, 60, 60, 3, true, QString()},
    };
    for (const Fall& f : faelle) {
        auto roh = programme<DEHNVB_TYP>();
        DEHNVB_TYP(&temp)[12] = *reinterpret_cast<DEHNVB_TYP(*)[12]>(roh.get());
        // Takes the pattern out of the source, so that only the seconds set below take part in the
        // comparison.
        DvAbLeeren(temp[0]);
        temp[0].Haltepunkt[f.punkt] = f.wert;
        temp[0].AutoDeaktUS = f.autoUS;
        temp[0].DAB[2] = 5;
        DvAbKopie k;
        EXPECT_EQ(k.ProgCopy(temp, 0, 1, f.U, f.version), f.kopiert) << f.name;
        EXPECT_EQ(k.Meldung(f.version), f.meldung) << f.name;
        if (f.kopiert) {
            EXPECT_EQ(temp[1].AutoDeaktUS, f.autoUS) << f.name;
            EXPECT_EQ(temp[1].DAB[2], 5) << f.name;
            // The reserved fields are not the dialog's.
            EXPECT_EQ(temp[1].ResAllAktiv, 0xA5) << f.name;
            EXPECT_EQ(uint32_t(temp[1].ResAllZeit), 0xA5A5A5A5u) << f.name;
        }
    }
}

TEST(DvAbKopieren, ListBelowVersion3NamesTheOneHoldPoint)
{
    DvAbKopie k;
    // Asking twice shows that Meldung leaves the lists as they are: the version changes the
    // wording, not the programs named.
    k.HGU.eintragen(1);
    k.HGU.eintragen(4);
    EXPECT_EQ(k.Meldung(3), QStringLiteral("Folgende Programme wurden nicht kopiert, weil\r\nmindestens ein Haltepunkt "
                                           "grösser als der Umlauf ist:\r\n\r\nProgramm 2\r\nProgramm 5\r\n"));
    EXPECT_EQ(k.Meldung(2), QStringLiteral("Folgende Programme wurden nicht kopiert, weil\r\nder Haltepunkt "
                                           "grösser als der Umlauf ist:\r\n\r\nProgramm 2\r\nProgramm 5\r\n"));
}

TEST(DvAbLeeren, ClearsTheDialogsFieldsOnly)
{
    auto roh = programme<DEHNVB_TYP>();
    DEHNVB_TYP& r = roh[0];
    DvAbLeeren(r);
    for (uint8_t b : r.DAB)
        ASSERT_EQ(b, 0);
    // Both hold point arrays have eight entries, and clearing covers all of them whatever the
    // firmware version.
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(r.Haltepunkt[k], 0);
        EXPECT_EQ(r.NachHaltepunkt[k], 0);
    }
    EXPECT_EQ(r.AutoDeakt, 0);
    EXPECT_EQ(r.AutoDeaktUS, 0);
    EXPECT_EQ(r.ZSA, 0);
    EXPECT_EQ(r.Res2, 0xA5);
    EXPECT_EQ(uint32_t(r.ResAllWeiter), 0xA5A5A5A5u);
    EXPECT_EQ(uint32_t(r.Reserve[0]), 0xA5A5A5A5u);
}

} // namespace
