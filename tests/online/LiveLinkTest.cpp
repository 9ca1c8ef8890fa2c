// The widget-free part of record 113: which bit a lamp failure sets, when a flashing green
// lamp counts as lit, and the 8-bit texts of the CPU's records.

#include "online/LiveLink.h"

#include <gtest/gtest.h>

namespace {


// A failure is a pair of lamp and kind: kind 1 sets one of the low four bits, kind 2 the bit four
// places higher, so Gelb gives 0x02 or 0x20.
TEST(LiveLink, EachLampFailureSetsItsOwnBit)
{
    struct Fall {
        const char* name;
        LiveLink::Ausfaelle ausfaelle;
        uint8_t erwartet;
    };
    // Kind 0 adds no bit, and several failures are ORed: the last row is 0x01 | 0x20 | 0x40 | 0x08
    // = 0x69.
    const Fall faelle[] = {
        {"keine", {}, 0x00},
        {"rot A Faden", {{LiveLink::RotA, 1}}, 0x01},
        {"gelb Faden", {{LiveLink::Gelb, 1}}, 0x02},
        {"gruen Faden", {{LiveLink::Gruen, 1}}, 0x04},
        {"rot B Faden", {{LiveLink::RotB, 1}}, 0x08},
        {"rot A Zustand", {{LiveLink::RotA, 2}}, 0x10},
        {"gelb Zustand", {{LiveLink::Gelb, 2}}, 0x20},
        {"gruen Zustand", {{LiveLink::Gruen, 2}}, 0x40},
        {"rot B Zustand", {{LiveLink::RotB, 2}}, 0x80},
        {"Zustand 0 zaehlt nicht", {{LiveLink::Gruen, 0}, {LiveLink::RotB, 1}}, 0x08},
        {"alle", {{LiveLink::RotA, 1}, {LiveLink::Gelb, 2}, {LiveLink::Gruen, 2}, {LiveLink::RotB, 1}}, 0x69},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(LiveLink::fehlerByte(f.ausfaelle), f.erwartet) << f.name;
}

TEST(LiveLink, AFlashingGreenIsLitOnlyInPhaseOne)
{
    struct Fall {
        uint8_t lampen;
        uint8_t telegramm;
        bool an;
    };
    // Bit 0x04 is required; with 0x40 set as well, the lamp counts only while telegramm is 1. 0xBB
    // lacks both bits, and 0xFF with 2 shows that nonzero is not enough.
    const Fall faelle[] = {
        {0x04, 0, true}, {0x04, 1, true}, {0x44, 0, false}, {0x44, 1, true},
        {0x40, 1, false}, {0xBB, 1, false}, {0xFF, 2, false},
    };
    // The casts make a failure print numbers, since a uint8_t would stream as a character.
    for (const Fall& f : faelle)
        EXPECT_EQ(LiveLink::gruenAn(f.lampen, f.telegramm), f.an) << int(f.lampen) << " " << int(f.telegramm);
}

TEST(LiveLink, TextsGoThroughTheCodePageWithoutTrailingBlanks)
{
    // 0x80 and 0xE4 become € and ä as in Windows-1252; the inner blank stays, and a field of
    // blanks gives an empty string.
    const uint8_t name[10] = {'S', 't', 'r', 0x80, 0xE4, ' ', 'a', ' ', ' ', ' '};
    EXPECT_EQ(LiveLink::text8(name, 10), QStringLiteral("Str€ä a"));
    EXPECT_EQ(LiveLink::text8(name + 7, 3), QString());
}

TEST(LiveLink, TheCardListSkipsUnusedGroupsAndStopsAtFortyEight)
{
    // Only the first group yields cards, two of them; they differ in bit 0x01, which just the
    // first carries.
    std::vector<LiveLink::Gruppe> gruppen(3);
    gruppen[0].karten = 2;
    gruppen[0].anf = true;
    gruppen[0].gruen = {true, true};
    gruppen[1].aus = true;
    gruppen[2].karten = 0;
    const std::vector<CardState> k = LiveLink::karten(gruppen);
    ASSERT_EQ(k.size(), 2u);
    EXPECT_EQ(k[0].state, 0x11);
    EXPECT_EQ(k[1].state, 0x10);

    // 24 groups of 4 would make 96 cards, twice the limit.
    std::vector<LiveLink::Gruppe> viele(24);
    for (LiveLink::Gruppe& g : viele)
        g.karten = 4;
    EXPECT_EQ(LiveLink::karten(viele).size(), 48u);
}

} // namespace
