// Counting the differences of two whole data sets: what counts, what does not, how flags and
// floating-point fields compare, and how the first differences are named.

#include "files/DatenVergleich.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/ControllerImage.h"
#include "model/Database.h"
#include "model/ReadImport.h"
#include "model/ProgrammwechselAufAnforderungData.h"
#include "model/PwDErweitertData.h"
#include "model/UebergangsprogrammeData.h"

#include <QBuffer>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// A record of a set whose controller holds 12 programs and that uses all 32 groups, so that
// every program and group counts; a planner's set, whose intergreens are computed.
std::unique_ptr<SAVE_TYP> satz()
{
    auto d = std::make_unique<SAVE_TYP>();
    d->AGD.ATyp = ATypNurPlanung;
    d->AD.phasenzahl = 32;
    d->AD.ZwiBer = 1;
    return d;
}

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
        // Every program, every group, the device record and what the intergreen
        // calculation and the monitoring are given count as well.
        {"the controller type and firmware", [](SAVE_TYP& d) { d.AGD.ATyp = 7; d.AGD.KSLVersion = 12; }, 2},
        {"program 7", [](SAVE_TYP& d) { d.PD[6].umlaufzeit = 80; d.EP_S[6][0].dauer = 3; d.ZWI[6][0][1] = 4; }, 3},
        {"group 25", [](SAVE_TYP& d) { d.SigGrpStamm[24].RG = 2; d.PD[0].gruenvon1[24] = 7; d.AD.GrpAktiv[24] = 1; }, 3},
        {"a switching point, entry 7", [](SAVE_TYP& d) { d.SCHALT.Punkt[0][0][6] = 1; }, 1},
        {"records the controller runs beside the programs",
         [](SAVE_TYP& d) {
             d.GRMAX[0][0] = 1;
             d.PHA_AUT[0][0][1] = 1;
             d.VTR_KOEPFE[0] = 2;
             d.RotUeber[23][5] = 1;
             d.PWVTR_DAT.PZEIT[1] = 4;
             d.AD.GruenBlinken[31] = 1;
             d.EP_P[0].AusV[31] = 2;
         },
         7},
        {"a group's clearing speed", [](SAVE_TYP& d) { d.SigGrpStamm[0].Rv = 40.0f; }, 1},
        {"an intergreen set by hand, and its value", [](SAVE_TYP& d) {
             d.Wegstrecken.ZwZeitM[31][30] = 1;
             d.Wegstrecken.ZwZeit[0][1] = 6;
         }, 2},
        {"a plan-header text, one line for three characters", [](SAVE_TYP& d) { std::memcpy(d.AD.Sachbearbeiter, "Abc", 3); }, 3},
        // Items that do not.
        {"the file header", [](SAVE_TYP& d) { d.Vorspann[3] = 'V'; }, 0},
        {"reserve fields and older places",
         [](SAVE_TYP& d) {
             d.PD[0].Reserve[0] = 1;
             d.EP_P[0].Reserve[0][0] = 1;
             d.AD.Reserve3[0] = 1;
             d.AD.XATyp = 4;
             d.PD[3].xDunkelvon1[0] = 5;
             d.DVB[2].Reserve[0] = 1;
             d.SigGrpStamm[3].StReserve[0] = 1;
             d.AGD.Reserve[0] = 1;
         },
         0},
        {"what the program derives itself",
         [](SAVE_TYP& d) {
             d.ZB.ZwPhasenplanOK = 1;
             d.ZB.ZwEinOK = 1;
             d.ZB.Version = 3;
             d.AD.ZwiBer = 1;
             d.AD.Version[0] = '9';
             d.Re_Erg[0].LfNr = 4;
         },
         0},
        // The intergreen calculation's inputs and options, which no controller holds: the
        // planner's, compared where both sets are the planner's, and not at all where one was
        // read from a controller.
        {"the intergreen calculation's inputs and options",
         [](SAVE_TYP& d) {
             d.ZB.MitEinfahrzeiten = 1;
             d.ZB.MitFahrzeuglaenge = 1;
             d.ZB.Ev[31][30] = 5.0f;
             d.ZB.Tue210[2][1] = 2.0f;
             d.Wegstrecken.UWeg[0][1] = 12.5f;
             d.Wegstrecken.EWeg[1][0] = 7.5f;
         },
         6},
        // A planner's set whose intergreens are entered by hand holds planning data too: a
        // difference in them is named.
        {"the same in a planner's set with intergreens entered by hand",
         [](SAVE_TYP& d) {
             d.AD.ZwiBer = 0;
             d.ZB.MitEinfahrzeiten = 1;
             d.ZB.Ev[31][30] = 5.0f;
             d.Wegstrecken.UWeg[0][1] = 12.5f;
             d.Wegstrecken.ZwZeit[0][1] = 6;
             d.SigGrpStamm[0].Rv = 40.0f;
         },
         5},
        {"a set read from a controller, its master data as the read gives them",
         [](SAVE_TYP& d) {
             d.AD.ZwiBer = 0;
             d.SigGrpStamm[0].Rv = 40.0f;
             d.SigGrpStamm[0].Tue = 4;
         },
         0},
        {"the outputs of groups 25 to 32, which cannot be re-routed", [](SAVE_TYP& d) { d.RANGIER[24][0].GrpZiel = 3; }, 0},
        {"a flag 1 against 3", [](SAVE_TYP& d) { d.AD.GrpAktiv[0] = 3; }, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto a = satz();
        auto b = satz();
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
    auto a = satz();
    auto b = satz();
    EXPECT_EQ(ZaehleUnterschiede(*a, *b), 0) << "two empty records are equal";
    std::memset(b->AD.standort2, 'z', sizeof b->AD.standort2);
    for (int g = 0; g < 32; ++g)
        b->SigGrpStamm[g].MinGr = 5;
    EXPECT_EQ(ZaehleUnterschiede(*a, *b), 32 + 32);
}

// The lines name each difference where the program shows it, values first file then second;
// a text once, however many of its characters differ.
TEST(DatenVergleich, TheFirstDifferencesAreNamedInTheProgramsWords)
{
    auto a = satz();
    auto b = satz();
    a->PD[6].umlaufzeit = 60;
    b->PD[6].umlaufzeit = 70;
    std::memcpy(b->AD.standort1, "Markt", 5);
    b->SigGrpStamm[31].MinGr = 8;
    b->ZWI[11][0][3] = 5;
    b->PD[0].Dehnpunkt[1][2] = 9;
    b->ALLVOR[2].Vorrangschaltung = 1;
    const Unterschiede u = VergleicheDatensaetze(*a, *b);
    EXPECT_EQ(u.anzahl, 5 + 5);
    EXPECT_EQ(u.ersteZeilen, (QStringList{
                                 QStringLiteral("Allgemeine Daten: Standort 1 \"\" / \"Markt\""),
                                 QStringLiteral("Programm 1, Gruppe 3: Dehnpunkt 2 0 / 9"),
                                 QStringLiteral("Programm 7: Umlaufzeit 60 / 70"),
                                 QStringLiteral("Gruppe 32: Mindestgrünzeit 0 / 8"),
                                 QStringLiteral("Programm 12, Gruppe 4 → Gruppe 1: Zwischenzeit 0 / 5"),
                                 QStringLiteral("Allrot- und Vorrangschaltung, Programm 3: Vorrangschaltung nein / ja"),
                             }));
    EXPECT_EQ(VergleicheDatensaetze(*a, *b, nullptr, nullptr, 2).ersteZeilen.size(), 2) << "only the first ones";
    EXPECT_EQ(VergleicheDatensaetze(*a, *b, nullptr, nullptr, 2).anzahl, 10) << "but every one counted";
}

// Two planner's files with intergreens entered by hand, each holding planning data: every
// planning section changed alone between them is named, as planning data, with both values.
// Against a set that holds no planning data at all, as a read-back, none of it is weighed.
TEST(DatenVergleich, EveryPlanningSectionChangedAloneBetweenTwoPlannersFilesIsNamed)
{
    const auto planer = [](int version) {
        auto d = std::make_unique<SAVE_TYP>();
        d->AGD.ATyp = ATypKSL48;
        d->AGD.KSLVersion = uint8_t(version);
        d->AD.phasenzahl = 4;
        d->AD.ZwiBer = 0;
        d->AD.ProgDa[0] = 1;
        for (int g = 0; g < 4; ++g) {
            d->SigGrpStamm[g].RG = 1;
            d->SigGrpStamm[g].Ge = 3;
            d->PD[0].gruenvon1[g] = 10 * g + 1;
            d->PD[0].gruenbis1[g] = 10 * g + 8;
        }
        d->ZWI[0][1][0] = 5; // by hand
        d->GRMAX[1][0] = 20; // the planner's data the sets hold beside the change
        return d;
    };
    struct Row {
        const char* name;
        std::function<void(SAVE_TYP&)> change;
        int differences;
        int version = 15;
    };
    const Row rows[] = {
        {"a maximum green from 0 to 40", [](SAVE_TYP& d) { d.GRMAX[0][0] = 40; }, 1},
        {"a phase-automatic flag", [](SAVE_TYP& d) { d.PHA_AUT[0][0][1] = 1; }, 1},
        {"a group's clearing speed", [](SAVE_TYP& d) { d.SigGrpStamm[0].Rv = 40.0f; }, 1},
        {"a group's entering speed", [](SAVE_TYP& d) { d.SigGrpStamm[1].Ev = 30.0f; }, 1},
        {"a vehicle length", [](SAVE_TYP& d) { d.SigGrpStamm[2].FLang = 6.0f; }, 1},
        {"a crossing time", [](SAVE_TYP& d) { d.SigGrpStamm[3].Tue = 2; }, 1},
        {"a speed given in km/h", [](SAVE_TYP& d) { d.SigGrpStamm[0].DimkmhRv = 1; }, 1},
        {"a clearing distance", [](SAVE_TYP& d) { d.Wegstrecken.UWeg[0][1] = 12.5f; }, 1},
        {"an entering distance", [](SAVE_TYP& d) { d.Wegstrecken.EWeg[1][0] = 7.5f; }, 1},
        {"an intergreen chosen in the calculation", [](SAVE_TYP& d) { d.Wegstrecken.ZwZeit[0][1] = 6; }, 1},
        {"an intergreen set by hand there", [](SAVE_TYP& d) { d.Wegstrecken.ZwZeitM[1][0] = 1; }, 1},
        {"the calculation with entering times", [](SAVE_TYP& d) { d.ZB.MitEinfahrzeiten = 1; }, 1},
        {"the calculation with vehicle lengths", [](SAVE_TYP& d) { d.ZB.MitFahrzeuglaenge = 1; }, 1},
        {"an entering speed of a pair", [](SAVE_TYP& d) { d.ZB.Ev[1][0] = 5.0f; }, 1},
        {"a clearing speed of a pair", [](SAVE_TYP& d) { d.ZB.Rv[1][0] = 5.0f; }, 1},
        {"a crossing time of a pair", [](SAVE_TYP& d) { d.ZB.Tue210[1][0] = 2.0f; }, 1},
        {"a vehicle length of a pair", [](SAVE_TYP& d) { d.ZB.FLang210[1][0] = 6.0f; }, 1},
        {"a group kind before firmware 7.0x", [](SAVE_TYP& d) { d.SigGrpStamm[0].KFBP = 1; }, 1, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto a = planer(r.version);
        const auto b = planer(r.version);
        r.change(*b);
        for (const auto& [x, y] : {std::pair{a.get(), b.get()}, std::pair{b.get(), a.get()}}) {
            const Unterschiede u = VergleicheDatensaetze(*x, *y);
            EXPECT_EQ(u.anzahl, r.differences);
            ASSERT_EQ(u.ersteZeilen.size(), 1);
            EXPECT_TRUE(u.ersteZeilen[0].startsWith(QStringLiteral("Planungsdaten, "))) << qPrintable(u.ersteZeilen[0]);
        }
        // The same change against a set that holds no planning data, as a read gives it.
        auto gelesen = planer(r.version);
        gelesen->GRMAX[1][0] = 0;
        if (r.version >= 9) {
            EXPECT_EQ(ZaehleUnterschiede(*gelesen, *b), 0);
            EXPECT_EQ(ZaehleUnterschiede(*b, *gelesen), 0);
        }
    }
}

// A text is named with its two values when they differ; where they read the same (the bytes
// differ behind the text's end, or blanks stand against the zeros of an unfilled field) the
// differing bytes are named, each counted.
TEST(DatenVergleich, ATextIsNamedByItsValuesOrByTheBytesThatDiffer)
{
    struct Fall {
        const char* name;
        const char* a; // 32 bytes of the message site, '_' a zero
        const char* b;
        int anzahl;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"values differ", "AB______________________________", "AC______________________________", 1,
         {QStringLiteral("Störmeldungen: Standort \"AB\" / \"AC\"")}},
        {"a byte behind the end", "AB_X____________________________", "AB_Y____________________________", 1,
         {QStringLiteral("Störmeldungen: Standort Byte 4 88 / 89")}},
        {"blanks against zeros", "AB  ____________________________", "AB______________________________", 2,
         {QStringLiteral("Störmeldungen: Standort Byte 3 32 / 0"), QStringLiteral("Störmeldungen: Standort Byte 4 32 / 0")}},
        {"a leading blank is part of the value", " AB_____________________________", "AB______________________________", 3,
         {QStringLiteral("Störmeldungen: Standort \" AB\" / \"AB\"")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto a = satz();
        auto b = satz();
        for (int i = 0; i < 32; ++i) {
            a->SMS_DATEN.standort[i] = f.a[i] == '_' ? 0 : int8_t(f.a[i]);
            b->SMS_DATEN.standort[i] = f.b[i] == '_' ? 0 : int8_t(f.b[i]);
        }
        const Unterschiede u = VergleicheDatensaetze(*a, *b);
        EXPECT_EQ(u.anzahl, f.anzahl);
        EXPECT_EQ(u.ersteZeilen, f.zeilen);
    }
}

// The KSL family keeps the group kinds from firmware 7.0x on (version 9): from there a kind
// the two sets give differently is a difference of the controller's data, and a read-back
// at that version that changed one is named; before it the kind is the planner's alone.
TEST(DatenVergleich, TheGroupKindIsTheControllersFromFirmwareVersionNine)
{
    struct Fall {
        int version;
        bool zwiBer; // both sets compute their intergreens: the planner's
        QString zeile;
    };
    const Fall faelle[] = {
        {9, false, QStringLiteral("Gruppe 1: Gruppenart 0 / 1")},
        {10, false, QStringLiteral("Gruppe 1: Gruppenart 0 / 1")},
        {8, false, QString()},
        {8, true, QStringLiteral("Planungsdaten, Gruppe 1: Gruppenart 0 / 1")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.version);
        auto a = satz();
        auto b = satz();
        for (SAVE_TYP* d : {a.get(), b.get()}) {
            d->AGD.ATyp = ATypKSL48;
            d->AGD.KSLVersion = uint8_t(f.version);
            d->AD.phasenzahl = 2;
            d->AD.ZwiBer = f.zwiBer ? 1 : 0;
            d->AD.ProgDa[0] = 1;
            d->PD[0].gruenvon1[0] = 1;
            d->PD[0].gruenbis1[0] = 9;
            d->SigGrpStamm[0].RG = 1;
            d->SigGrpStamm[0].Ge = 3;
        }
        b->SigGrpStamm[0].KFBP = 1;
        const Unterschiede u = VergleicheDatensaetze(*a, *b);
        EXPECT_EQ(u.anzahl, f.zeile.isEmpty() ? 0 : 1);
        EXPECT_EQ(u.ersteZeilen, f.zeile.isEmpty() ? QStringList() : QStringList{f.zeile});
    }
}

// A pair is named clearing group first, as the intergreen matrix shows it: its cell in the
// row of group 1 and the column of group 2 is the intergreen from 1 to 2.
TEST(DatenVergleich, AnIntergreenPairIsNamedFromTheClearingGroup)
{
    auto a = satz();
    auto b = satz();
    a->ZWI[0][1][0] = 5; // entering group 2, clearing group 1
    b->ZWI[0][1][0] = 7;
    a->GRV[0][3][2] = 1; // entering group 4, clearing group 3
    EXPECT_EQ(VergleicheDatensaetze(*a, *b).ersteZeilen,
              (QStringList{QStringLiteral("Programm 1, Gruppe 1 → Gruppe 2: Zwischenzeit 5 / 7"),
                           QStringLiteral("Programm 1, Gruppe 3 → Gruppe 4: Verriegelung 1 / 0")}));
}

// The extension databases compare section by section, each differing section once; the
// transition programs, lists of records, name the value that differs.
TEST(DatenVergleich, TheExtensionDatabasesCountSectionBySection)
{
    auto a = satz();
    auto b = satz();
    Database x{Database::Vergleich{}};
    Database y{Database::Vergleich{}};
    EXPECT_EQ(ZaehleUnterschiede(*a, *b, &x, &y), 0);

    PwDErweitertData erweitert;
    erweitert.GrundstellungMinZeit = 4;
    y.SaveData(&erweitert);
    UebergangsprogrammeData uebergaenge;
    uebergaenge.records.resize(1);
    uebergaenge.records[0].Dauer = 8;
    y.SaveData(&uebergaenge);
    const Unterschiede u = VergleicheDatensaetze(*a, *b, &x, &y);
    EXPECT_EQ(u.anzahl, 2);
    EXPECT_EQ(u.ersteZeilen, (QStringList{QStringLiteral("Erweiterungsdaten: Programmwechsel auf Anforderung erweitert"),
                                          QStringLiteral("Erweiterungsdaten, Übergangsprogramm 1: Dauer 0 / 8")}));
    EXPECT_EQ(ZaehleUnterschiede(*a, *b), 0) << "without the databases only the fixed records count";

    x.SaveData(&erweitert);
    x.SaveData(&uebergaenge);
    EXPECT_EQ(ZaehleUnterschiede(*a, *b, &x, &y), 0);
}

// A KSL 24 holds programs 1 to 6; the set uses four groups, programs 2 and 3 released, and
// group 4 has no window in program 2. What the controller never holds, and what a read
// therefore fills with its defaults, does not count; every real difference does.
TEST(DatenVergleich, WhatTheControllerDoesNotHoldDoesNotCount)
{
    const auto plan = [] {
        auto d = std::make_unique<SAVE_TYP>();
        d->AGD.ATyp = ATypKSL24;
        d->AD.phasenzahl = 4;
        d->AD.ProgDa[1] = d->AD.ProgDa[2] = 1;
        for (int g = 0; g < 4; ++g) {
            d->SigGrpStamm[g].RG = 1;
            d->SigGrpStamm[g].Ge = 3;
            d->SigGrpStamm[g].MinGr = 5;
        }
        for (int g = 0; g < 3; ++g) {
            d->PD[1].gruenvon1[g] = 10 * g + 1;
            d->PD[1].gruenbis1[g] = 10 * g + 8;
        }
        d->PD[0].gelbblinkv1[3] = 4; // a window, but not in a released program
        return d;
    };
    const Row rows[] = {
        // What a read-back makes of what the controller does not hold.
        {"master data of groups 5 to 24",
         [](SAVE_TYP& d) {
             for (int g = 4; g < 24; ++g) {
                 d.SigGrpStamm[g].RG = 2;
                 d.SigGrpStamm[g].KFBP = 1;
                 d.SigGrpStamm[g].Rv = 10.0f;
             }
         },
         0},
        {"intergreens and interlocks of programs 7 to 12",
         [](SAVE_TYP& d) {
             for (int p = 6; p < 12; ++p) {
                 d.ZWI[p][1][0] = 5;
                 d.GRV[p][0][1] = 1;
                 d.PD[p].umlaufzeit = 90;
             }
         },
         0},
        {"a window of group 5", [](SAVE_TYP& d) { d.PD[0].gruenvon1[4] = 3; }, 0},
        {"a group without a window in the first released program as a read makes it",
         [](SAVE_TYP& d) {
             STAMM_TYP& s = d.SigGrpStamm[3];
             s.RG = s.Ge = 0;
             s.KFBP = 1;
             s.Rv = s.Ev = 10.0f;
             s.FLang = 0.0f;
             s.Tue = 4;
             s.DimkmhRv = s.DimkmhEv = 1;
         },
         0},
        // What it holds.
        {"the minimum green of that group", [](SAVE_TYP& d) { d.SigGrpStamm[3].MinGr = 6; }, 1},
        {"red-amber of a group with a window", [](SAVE_TYP& d) { d.SigGrpStamm[0].RG = 2; }, 1},
        {"program 6", [](SAVE_TYP& d) { d.PD[5].umlaufzeit = 70; }, 1},
        {"an intergreen of group 4", [](SAVE_TYP& d) { d.ZWI[1][3][0] = 6; }, 1},
        {"the group count, and what group 5 holds then",
         [](SAVE_TYP& d) {
             d.AD.phasenzahl = 5;
             d.SigGrpStamm[4].MinGr = 5;
         },
         2},
        {"a type that holds 12 programs, and program 7 then",
         [](SAVE_TYP& d) {
             d.AGD.ATyp = ATypNurPlanung;
             d.PD[6].umlaufzeit = 90;
         },
         2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto a = plan();
        const auto b = plan();
        r.change(*b);
        EXPECT_EQ(ZaehleUnterschiede(*a, *b), r.differences);
        EXPECT_EQ(ZaehleUnterschiede(*b, *a), r.differences);
    }
}

// Where every program takes program 1's intergreens, the editor keeps all twelve slots alike;
// one change is one difference, named in program 1.
TEST(DatenVergleich, ASharedMatrixChangedOnceIsNamedOnce)
{
    auto a = satz();
    auto b = satz();
    a->AGD.EineZwMaske = b->AGD.EineZwMaske = 2;
    for (int p = 0; p < 12; ++p) {
        a->ZWI[p][1][0] = 5;
        b->ZWI[p][1][0] = 7;
    }
    const Unterschiede u = VergleicheDatensaetze(*a, *b);
    EXPECT_EQ(u.anzahl, 1);
    EXPECT_EQ(u.ersteZeilen, QStringList{QStringLiteral("Programm 1, Gruppe 1 → Gruppe 2: Zwischenzeit 5 / 7")});
    b->AGD.EineZwMaske = 1;
    EXPECT_EQ(ZaehleUnterschiede(*a, *b), 1 + 12) << "own matrices: the mode and every program";
}

// A section the file does not hold equals one that a read filled from a controller that held
// nothing of it; a value of its own still counts.
TEST(DatenVergleich, AnAbsentExtensionSectionEqualsOneFilledWithItsDefaults)
{
    auto a = satz();
    auto b = satz();
    Database geplant{Database::Vergleich{}};
    Database gelesen{Database::Vergleich{}};
    // The read of a controller image that holds nothing; it sets the records too, which the
    // defaults then put back.
    std::memset(VER_P1_6, 0, sizeof VER_P1_6);
    std::memset(Puff_Allg, 0, sizeof Puff_Allg);
    std::memset(&KSL48, 0, sizeof KSL48);
    GelesenUebernehmen(gelesen);
    DefAlleSaetze();
    const auto leer = geplant.Abschnitte();
    const auto voll = gelesen.Abschnitte();
    int gefuellt = 0;
    for (std::size_t i = 0; i < leer.size(); ++i)
        gefuellt += leer[i] != voll[i] ? 1 : 0;
    // A section whose defaults are what an absent one reads as is not stored at all, nor one
    // the read fills with what it already held (the empty transition assignments); the names
    // come back empty, as absent ones.
    EXPECT_GE(gefuellt, 4) << "the read fills the sections it carries";
    EXPECT_EQ(ZaehleUnterschiede(*a, *b, &geplant, &gelesen), 0);
    EXPECT_EQ(ZaehleUnterschiede(*a, *b, &gelesen, &geplant), 0);

    PwDErweitertData erweitert;
    gelesen.LoadData(&erweitert);
    erweitert.GrundstellungMinZeit = 4;
    gelesen.SaveData(&erweitert);
    const Unterschiede u = VergleicheDatensaetze(*a, *b, &geplant, &gelesen);
    EXPECT_EQ(u.anzahl, 1);
    EXPECT_EQ(u.ersteZeilen, QStringList{QStringLiteral("Erweiterungsdaten: Programmwechsel auf Anforderung erweitert")});
}

namespace {

// A member the compare leaves out on purpose, as a byte range of its record.
struct Ausgenommen {
    std::size_t von;
    std::size_t groesse;
};
#define KV_AUS(Typ, feld) Ausgenommen{offsetof(Typ, feld), sizeof(Typ::feld)}

// A set that uses all it can hold: the type of 32 groups and 12 programs, every group in use
// and green in every released program, so that every group and program counts.
std::unique_ptr<SAVE_TYP> vollerSatz()
{
    auto d = std::make_unique<SAVE_TYP>();
    d->AGD.ATyp = 10;
    d->AGD.KSLVersion = 15;
    d->AD.phasenzahl = 32;
    d->AD.ZwiBer = 1;
    d->AD.StartProg = d->AD.HandProg = d->AD.NotProg = 1;
    for (int p = 0; p < 12; ++p) {
        d->AD.ProgDa[p] = 1;
        d->PD[p].lfnummer = p + 1;
        d->PD[p].umlaufzeit = 90;
        for (int g = 0; g < 32; ++g) {
            d->PD[p].gruenvon1[g] = 10 + g;
            d->PD[p].gruenbis1[g] = 40 + g;
        }
    }
    for (int g = 0; g < 32; ++g) {
        d->AD.GrpAktiv[g] = 1;
        d->SigGrpStamm[g].RG = 1;
        d->SigGrpStamm[g].Ge = 3;
        d->SigGrpStamm[g].MinGr = 5;
    }
    return d;
}

// Every byte of the record, but those left out, flipped in its lowest bit: each is one
// difference, so a field missing from the compare cannot pass. The bytes are flipped 64 at a
// time, each in a field of its own, and one by one only where a batch counts wrong.
void jedesByte(const char* name, SAVE_TYP& a, SAVE_TYP& b, const void* recordInA, std::size_t groesse,
               std::initializer_list<Ausgenommen> ausgenommen)
{
    constexpr std::size_t Abstand = 64;
    const std::size_t offset = std::size_t(static_cast<const char*>(recordInA) - reinterpret_cast<const char*>(&a));
    auto* bytes = reinterpret_cast<unsigned char*>(&b) + offset;
    const auto geprueft = [&ausgenommen](std::size_t i) {
        return std::none_of(ausgenommen.begin(), ausgenommen.end(),
                            [i](const Ausgenommen& x) { return i >= x.von && i < x.von + x.groesse; });
    };
    const auto kippe = [&](std::size_t von, std::size_t schritt) {
        int gekippt = 0;
        for (std::size_t i = von; i < groesse; i += schritt) {
            if (geprueft(i)) {
                bytes[i] ^= 1;
                ++gekippt;
            }
        }
        return gekippt;
    };
    int alle = 0;
    for (std::size_t von = 0; von < Abstand; ++von) {
        const int gekippt = kippe(von, Abstand);
        const int32_t gezaehlt = ZaehleUnterschiede(a, b);
        kippe(von, Abstand);
        alle += gekippt;
        if (gezaehlt == gekippt)
            continue;
        for (std::size_t i = von; i < groesse; i += Abstand) {
            if (!geprueft(i))
                continue;
            bytes[i] ^= 1;
            EXPECT_EQ(ZaehleUnterschiede(a, b), 1) << name << ", byte " << i << " of " << groesse;
            bytes[i] ^= 1;
        }
    }
    EXPECT_GT(alle, 0) << name;
}

} // namespace

// The device record, the general data (start, manual and emergency program among them), the
// last program, the last group and the small records of each program, field by field: one
// changed value in any of them is a difference.
TEST(DatenVergleich, EveryFieldOfTheRecordsCountsOnItsOwn)
{
    auto a = vollerSatz();
    auto b = vollerSatz();
    ASSERT_EQ(ZaehleUnterschiede(*a, *b), 0);
    jedesByte("device record", *a, *b, &a->AGD, sizeof a->AGD, {KV_AUS(AGD_TYP, Reserve), KV_AUS(AGD_TYP, pad1010)});
    jedesByte("general data", *a, *b, &a->AD, sizeof a->AD,
              {KV_AUS(AD_TYP, pad101), KV_AUS(AD_TYP, pad125), KV_AUS(AD_TYP, Version), KV_AUS(AD_TYP, Quelle),
               KV_AUS(AD_TYP, pad169), KV_AUS(AD_TYP, pad298), KV_AUS(AD_TYP, pad313), KV_AUS(AD_TYP, XATyp),
               KV_AUS(AD_TYP, XEineZwMaske), KV_AUS(AD_TYP, XKSLVersion), KV_AUS(AD_TYP, XVTRVersion),
               KV_AUS(AD_TYP, pad327), KV_AUS(AD_TYP, FUPReserve), KV_AUS(AD_TYP, Reserve2),
               KV_AUS(AD_TYP, FreigabeDunkel), KV_AUS(AD_TYP, FreigabeBlinken), KV_AUS(AD_TYP, Passwort),
               // Whether the intergreens are computed is the planning tool's own, never the controller's.
               KV_AUS(AD_TYP, ZwiBer),
               KV_AUS(AD_TYP, pad3634), KV_AUS(AD_TYP, Reserve3)});
    jedesByte("program 12", *a, *b, &a->PD[11], sizeof a->PD[11],
              {KV_AUS(PD_TYP, pad59), KV_AUS(PD_TYP, xrotueber), KV_AUS(PD_TYP, xDunkelvon1),
               KV_AUS(PD_TYP, xDunkelvon2), KV_AUS(PD_TYP, xDunkelbis1), KV_AUS(PD_TYP, xDunkelbis2),
               KV_AUS(PD_TYP, xGrPfeilvon1), KV_AUS(PD_TYP, xGrPfeilvon2), KV_AUS(PD_TYP, xGrPfeilbis1),
               KV_AUS(PD_TYP, xGrPfeilbis2), KV_AUS(PD_TYP, Reserve)});
    jedesByte("name of program 12", *a, *b, &a->PROGBEZ[11], sizeof a->PROGBEZ[11], {});
    jedesByte("group 32", *a, *b, &a->SigGrpStamm[31], sizeof a->SigGrpStamm[31],
              {KV_AUS(STAMM_TYP, pad10), KV_AUS(STAMM_TYP, ReserveInt), KV_AUS(STAMM_TYP, pad43),
               KV_AUS(STAMM_TYP, StReserveB1), KV_AUS(STAMM_TYP, StReserveB2), KV_AUS(STAMM_TYP, StReserveB3),
               KV_AUS(STAMM_TYP, StReserve)});
    jedesByte("early end of extension, program 12", *a, *b, &a->DVB[11], sizeof a->DVB[11],
              {KV_AUS(DEHNVB_TYP, ResAllAktiv), KV_AUS(DEHNVB_TYP, Res1), KV_AUS(DEHNVB_TYP, Res2),
               KV_AUS(DEHNVB_TYP, ResAllZeit), KV_AUS(DEHNVB_TYP, ResAllWeiter), KV_AUS(DEHNVB_TYP, Reserve)});
    jedesByte("all-red and priority, program 12", *a, *b, &a->ALLVOR[11], sizeof a->ALLVOR[11],
              {KV_AUS(ALLVOR_TYP, pad53), KV_AUS(ALLVOR_TYP, Reserve)});
    jedesByte("automatic cycle, program 12", *a, *b, &a->BPARMS[11], sizeof a->BPARMS[11],
              {KV_AUS(PARM_TYP, Reserve)});
    jedesByte("program change of the second family", *a, *b, &a->PWVTR_DAT, sizeof a->PWVTR_DAT,
              {KV_AUS(PWVTR_TYP, pad91)});
    jedesByte("fault messages", *a, *b, &a->SMS_DATEN, sizeof a->SMS_DATEN, {KV_AUS(SMS_TYP, Reserve)});
}

namespace {

// The database as the data file holds it, read back.
void durchDenStrom(Database& von, Database& nach)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    von.SaveData(buffer);
    StreamIn in(buffer.data());
    nach.LoadData(in);
}

// A list section of the extension database in a form of its own: what it holds, with
// trailing defaults spelled out or dropped. The database keeps a block that holds by value
// what it held already, as an editor leaves it; a stored form of other length arrives from
// a file, or, as here, after a value that made the lists that long.
struct Liste {
    const char* name;
    // Stores n entries, the last of them marked with a value or all at their defaults.
    std::function<void(Database&, int n, bool markiert)> fuelle;
    int gelesen; // the read's length
    // The line that names the marked value of n entries; by default the section's name.
    std::function<QString(int n)> zeile = {};
};

const Liste kListen[] = {
    {"Zuordnung Übergangsprogramme",
     [](Database& d, int n, bool markiert) {
         ZuordnungUebergangsProgData z;
         for (int i = 0; i < n; ++i)
             z[i].clear();
         if (n > 0)
             z[n - 1].Nach = markiert ? 2 : 0;
         d.SaveData(&z);
     },
     30,
     [](int n) {
         return QStringLiteral("Erweiterungsdaten, Zuordnung Übergangsprogramme, Eintrag %1: nach Programm 0 / 2").arg(n);
     }},
    {"Übergangsprogramme",
     [](Database& d, int n, bool markiert) {
         UebergangsprogrammeData u;
         for (int i = 0; i < n; ++i)
             u[i].Dauer = 0;
         if (n > 0)
             u[n - 1].RotB[23] = markiert ? 4 : 0;
         d.SaveData(&u);
     },
     12,
     [](int n) { return QStringLiteral("Erweiterungsdaten, Übergangsprogramm %1, Gruppe 24: Rot bis 0 / 4").arg(n); }},
    {"Anforderung unterdrücken",
     [](Database& d, int n, bool markiert) {
         AnforderungUnterdrueckenData a;
         for (int i = 0; i < n; ++i) {
             a.Sperrzeit[i / 24] = 0;
             a.FunktionAktivieren[i / 24][i % 24] = markiert && i == n - 1;
         }
         d.SaveData(&a);
     },
     6 * 24},
    {"Programmwechsel auf Anforderung erweitert",
     [](Database& d, int n, bool markiert) {
         PwDErweitertData e;
         for (int i = 0; i < n; ++i)
             e.FunktionDeaktivieren[i / 24][i % 24] = markiert && i == n - 1;
         d.SaveData(&e);
     },
     8 * 24},
    {"Programmwechsel auf Anforderung",
     [](Database& d, int n, bool markiert) {
         ProgrammwechselAufAnforderungData p;
         for (int i = 0; i < n; ++i)
             p.AbmeldungNachZeit[i] = markiert && i == n - 1 ? 30 : 0;
         d.SaveData(&p);
     },
     6},
    {"Allrot- und Vorrangschaltung",
     [](Database& d, int n, bool markiert) {
         EAllRotVorrangschaltungData a;
         for (int i = 0; i < n; ++i)
             a.Anforderungssperre[i] = markiert && i == n - 1 ? 9 : 0;
         d.SaveData(&a);
     },
     6},
};

} // namespace

// A list section compares by what it holds: absent, empty, its defaults spelled out to the
// read's length or to any other, through the data file's stream or not, it is the same; one
// value set in the last entry is one difference, named with its entry and both values where
// the section is a list of entries, else by its section.
TEST(DatenVergleich, AListSectionComparesByItsValuesWhateverItsStoredForm)
{
    auto a = satz();
    auto b = satz();
    for (const Liste& l : kListen) {
        SCOPED_TRACE(l.name);
        for (const int n : {0, 1, l.gelesen, l.gelesen + 7}) {
            SCOPED_TRACE(n);
            Database absent{Database::Vergleich{}};
            Database form{Database::Vergleich{}};
            l.fuelle(form, n, true);
            l.fuelle(form, n, false);
            Database gelesen{Database::Vergleich{}};
            durchDenStrom(form, gelesen);
            for (Database* d : {&form, &gelesen}) {
                EXPECT_EQ(ZaehleUnterschiede(*a, *b, &absent, d), 0);
                EXPECT_EQ(ZaehleUnterschiede(*a, *b, d, &absent), 0);
            }
            if (n == 0)
                continue;
            l.fuelle(form, n, true);
            const Unterschiede u = VergleicheDatensaetze(*a, *b, &absent, &form);
            EXPECT_EQ(u.anzahl, 1);
            EXPECT_EQ(u.ersteZeilen, QStringList{l.zeile ? l.zeile(n)
                                                         : QStringLiteral("Erweiterungsdaten: ") + QString::fromUtf8(l.name)});
        }
    }
}
