/*
 * Tests the rules that hang on a signal group's kind number: whether it has a green time, which
 * preset entry it takes, what ArtVorgaben writes into a group, and which monitoring bytes
 * UeberwachungAnpassen sets. UeberwachungPasst is the counterpart of the last one and must accept
 * what it wrote and refuse a single deviation. The inputs are filled with distinct or marker
 * values, so a wrong source entry or a stray write shows up.
 */
#include "model/GroupKinds.h"

#include "model/MonitoringRecords.h"
#include "model/RecordImage.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace GroupKinds;

TEST(GroupKinds, KindDecidesGreenAndPreset)
{
    struct Row {
        int kind;
        bool ohneGruen;
        int eintrag;
    };
    // Kinds 0 to 4 use the entry of the same number, 6 and 7 share entry 1, and 5 and 8 to 19 all
    // fall to entry 5. The kinds on entry 5 are exactly those without green time.
    const Row rows[] = {
        {0, false, 0}, {1, false, 1}, {2, false, 2}, {3, false, 3}, {4, false, 4}, {5, true, 5},  {6, false, 1},
        {7, false, 1}, {8, true, 5},  {9, true, 5},  {10, true, 5}, {11, true, 5}, {12, true, 5}, {13, true, 5},
        {14, true, 5}, {15, true, 5}, {16, true, 5}, {17, true, 5}, {18, true, 5}, {19, true, 5},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(SignalOhneGruenzeit(r.kind), r.ohneGruen) << r.kind;
        EXPECT_EQ(VorstammEintrag(r.kind), r.eintrag) << r.kind;
    }
}

namespace {

// Shared table with one element for each entry number 0 to 5. It holds only zeros until
// distinctPresets has run.
VORSTAMM_TYP presets[6];

void distinctPresets()
{
    // Each number depends on the entry, so copying from the wrong one is noticed: entry 1 has
    // MinGr 11 and Rv 21, entry 5 has 15 and 25. The two Dimkmh flags are always opposite, which
    // exposes a mix-up between them. Small whole numbers are exact as floats, so EXPECT_EQ is
    // enough.
    for (int e = 0; e < 6; ++e) {
        presets[e] = {};
        presets[e].RG = e + 1;
        presets[e].Ge = e + 2;
        presets[e].MinGr = 10 + e;
        presets[e].Rv = 20.0f + e;
        presets[e].FLang = 3.0f + e;
        presets[e].DimkmhRv = e % 2;
        presets[e].Tue = e;
        presets[e].Ev = 30.0f + e;
        presets[e].DimkmhEv = (e + 1) % 2;
    }
}

STAMM_TYP flaggedGroup()
{
    // The three flags start non-zero so that clearing them is visible. The name and the reserve
    // byte must survive any change of kind.
    STAMM_TYP s{};
    std::memcpy(s.Bezeichnung, "K1        ", 10);
    s.StBlinken = 1;
    s.Anf = 1;
    s.Farbfolge = 104;
    s.StReserve[2] = 77;
    return s;
}

} // namespace

TEST(GroupKinds, PresetsOfTheNewKind)
{
    distinctPresets();
    struct Row {
        int kind;
        int eintrag;
        int32_t minGr;
        bool clearsFlags;
    };
    // Kind 7 is the exception: it takes entry 1 like kind 6, but its MinGr is 5 instead of the
    // preset's 10 + 1 = 11. Kind 18 has no green time, so it also loses StBlinken, Anf and
    // Farbfolge.
    const Row rows[] = {{0, 0, 10, false}, {6, 1, 11, false}, {7, 1, 5, false}, {18, 5, 15, true}, {2, 2, 12, false}};
    for (const Row& r : rows) {
        STAMM_TYP s = flaggedGroup();
        ArtVorgaben(s, r.kind, presets);
        const VORSTAMM_TYP& v = presets[r.eintrag];
        EXPECT_EQ(s.KFBP, r.kind);
        EXPECT_EQ(s.RG, v.RG) << r.kind;
        EXPECT_EQ(s.Ge, v.Ge) << r.kind;
        EXPECT_EQ(s.MinGr, r.minGr) << r.kind;
        EXPECT_EQ(s.Rv, v.Rv) << r.kind;
        EXPECT_EQ(s.DimkmhRv, v.DimkmhRv) << r.kind;
        EXPECT_EQ(s.Ev, v.Ev) << r.kind;
        EXPECT_EQ(s.DimkmhEv, v.DimkmhEv) << r.kind;
        EXPECT_EQ(s.Tue, v.Tue) << r.kind;
        EXPECT_EQ(s.FLang, v.FLang) << r.kind;
        EXPECT_EQ(s.StBlinken, r.clearsFlags ? 0 : 1) << r.kind;
        EXPECT_EQ(s.Anf, r.clearsFlags ? 0 : 1) << r.kind;
        EXPECT_EQ(s.Farbfolge, r.clearsFlags ? 0 : 104) << r.kind;
        EXPECT_EQ(std::memcmp(s.Bezeichnung, "K1        ", 10), 0);
        EXPECT_EQ(s.StReserve[2], 77);
    }
}

// The bytes the adaptation writes per kind, in the order RotADef RotBDef GelbDef GruenDef
// RotAStatus RotBStatus GelbStatus GruenStatus.
TEST(GroupKinds, MonitoringBytesPerKind)
{
    struct Row {
        int kind;
        int32_t farbfolge;
        const char* bytes;
    };
    // Of the kinds tried with more than one colour sequence, only kind 0 reacts to it: 0 and 3
    // leave GruenStatus at 1, 100 and 112 turn it to 0. Kind 1 gives the same bytes for 0 and 100.
    const Row rows[] = {
        {0, 0, "10001111"},  {0, 3, "10001111"},  {0, 100, "10001110"}, {0, 112, "10001110"},
        {1, 0, "11001101"},  {1, 100, "11001101"}, {2, 100, "10001111"}, {3, 0, "10001111"},
        {4, 0, "10001111"},  {5, 0, "00000010"},  {6, 0, "00000011"},   {7, 0, "00001101"},
        {8, 0, "00000010"},  {15, 0, "00000010"}, {19, 0, "00000010"},
    };
    auto u = std::make_unique<UEBER_TYP>();
    for (const Row& r : rows) {
        STAMM_TYP stamm[32] = {};
        for (STAMM_TYP& s : stamm)
            s.KFBP = 3;
        stamm[9].KFBP = r.kind;
        stamm[9].Farbfolge = r.farbfolge;
        // With all bytes at 1, an expected 0 proves a write, and bytes not touched still read 1. A
        // 32-bit field then reads 0x01010101, which is what Kartenzahl is compared with below.
        std::memset(u.get(), 0x01, sizeof *u);
        UeberwachungAnpassen(*u, stamm);
        for (int p : {0, 11}) {
            for (int k : {0, 3}) {
                const uint8_t got[8] = {u->RotADef[p][9][k],    u->RotBDef[p][9][k],    u->GelbDef[p][9][k],
                                        u->GruenDef[p][9][k],   u->RotAStatus[p][9][k], u->RotBStatus[p][9][k],
                                        u->GelbStatus[p][9][k], u->GruenStatus[p][9][k]};
                // The eight bytes are joined into one string, so a failure shows the whole pattern
                // at once.
                QString text;
                for (uint8_t b : got)
                    text += QString::number(b);
                EXPECT_EQ(text, QLatin1String(r.bytes)) << "kind " << r.kind << " colour " << r.farbfolge;
            }
        }
        // Everything else of the monitoring stays.
        EXPECT_EQ(u->RotDefOder[4][9][2], 1);
        EXPECT_EQ(u->Kartenzahl[9], 0x01010101);
        EXPECT_EQ(u->GruenAus[4][9][2], 1);
        EXPECT_TRUE(UeberwachungPasst(*u, stamm));
    }
}

TEST(GroupKinds, OneDifferingCardFailsTheMatch)
{
    STAMM_TYP stamm[32] = {};
    auto u = std::make_unique<UEBER_TYP>();
    std::memset(u.get(), 0, sizeof *u);
    UeberwachungAnpassen(*u, stamm);
    // The two refusals below mean something only if the match succeeds first, so the test stops
    // here otherwise.
    ASSERT_TRUE(UeberwachungPasst(*u, stamm));
    u->GelbStatus[11][31][3] = 0;
    EXPECT_FALSE(UeberwachungPasst(*u, stamm));
    // Puts the byte back so that the next refusal can come only from the colour sequence. With
    // kind 0, changing it from 0 to 100 makes the expected GruenStatus 0 while the stored one is
    // still 1.
    u->GelbStatus[11][31][3] = 1;
    stamm[31].Farbfolge = 100;
    EXPECT_FALSE(UeberwachungPasst(*u, stamm));
}
