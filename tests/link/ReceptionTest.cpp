// The assembly of received telegrams byte by byte, from memory: doubled 0x02, restarts, what
// is kept before a start byte, completion by LEN, the overflow limit, and the check of a
// stored telegram with the start value of each controller type.

#include "model/ControllerTypes.h"
#include "support/Bytes.h"
#include "common/AppGlobals.h"
#include "link/LinkState.h"
#include "link/Telegram.h"
#include "model/GeneralData.h"

#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using kvtest::hex;

using Ereignis = TelegrammEmpfang::Ereignis;

// Feeds the bytes and answers the telegrams completed, as stored.
QList<QByteArray> feed(TelegrammEmpfang& e, const QByteArray& wire, int* overflows = nullptr)
{
    QList<QByteArray> done;
    for (char c : wire) {
        const Ereignis r = e.nimm(uint8_t(c));
        if (r == Ereignis::Komplett)
            done << QByteArray(reinterpret_cast<const char*>(e.E_Puffer), e.E_Marke);
        if (r == Ereignis::Ueberlauf && overflows)
            ++*overflows;
    }
    return done;
}

} // namespace

TEST(Reception, AssemblyRules)
{
    const struct {
        const char* name;
        const char* wire;
        QList<QByteArray> telegrams;
    } rows[] = {
        {"a telegram is stored without its 0x10", "02 10 05 02 02 AA BB CC", {hex("02 05 02 AA BB")}},
        {"a doubled 0x02 gives one data byte", "02 10 06 02 02 AA 02 02 BB", {hex("02 06 02 AA 02 BB")}},
        {"02 10 restarts the telegram", "02 10 09 02 02 AA 02 10 05 01 CC DD EE", {hex("02 05 01 CC DD")}},
        {"bytes before the start byte are dropped, 0x10 alone among them", "AA 10 02 02 55 02 10 05 01 CC DD EE",
         {hex("02 05 01 CC DD")}},
        {"a lone 0x10 inside is data", "02 10 06 01 10 CC DD", {hex("02 06 01 10 CC DD")}},
        {"two telegrams back to back", "02 10 05 01 AA BB CC 02 10 05 01 DD EE FF",
         {hex("02 05 01 AA BB"), hex("02 05 01 DD EE")}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto e = std::make_unique<TelegrammEmpfang>();
        EXPECT_EQ(feed(*e, hex(r.wire)), r.telegrams);
    }
}

TEST(Reception, NothingIsStoredOutsideATelegram)
{
    auto e = std::make_unique<TelegrammEmpfang>();
    std::memset(e->E_Puffer, 0xEE, sizeof e->E_Puffer);
    QByteArray pairs;
    for (int i = 0; i < 600; ++i)
        pairs.append("\x02\x02", 2);
    int overflows = 0;
    EXPECT_TRUE(feed(*e, pairs, &overflows).isEmpty());
    EXPECT_EQ(e->E_Marke, 0) << "doubled 0x02 before any start byte is not kept";
    EXPECT_EQ(e->E_Puffer[0], 0xEE);
    EXPECT_EQ(overflows, 0);

    EXPECT_EQ(feed(*e, hex("02 10 05 02 02 AA BB")), QList<QByteArray>{hex("02 05 02 AA BB")});
}

TEST(Reception, AnOverlongTelegramStopsAtTheLimitAndTheNextOneIsWhole)
{
    auto e = std::make_unique<TelegrammEmpfang>();
    QByteArray wire = hex("02 10 00");
    wire.append(QByteArray(300, '\x55'));
    wire.append(QByteArray(400, '\x02')); // 200 doubled 0x02 inside count as well
    int overflows = 0;
    EXPECT_TRUE(feed(*e, wire, &overflows).isEmpty());
    EXPECT_EQ(overflows, 1);
    EXPECT_EQ(e->UeberlaufMarke, TelegrammEmpfang::Grenze + 1);
    EXPECT_FALSE(e->TelegrammstartEmpfangen);
    EXPECT_EQ(e->E_Marke, 0);
    EXPECT_EQ(feed(*e, hex("02 10 05 02 02 AA BB")), QList<QByteArray>{hex("02 05 02 AA BB")});
}

TEST(Reception, AShortLengthReadsNoStationLeftOverFromBefore)
{
    auto e = std::make_unique<TelegrammEmpfang>();
    feed(*e, hex("02 10 05 07 AA BB"));
    EUstNum = 9;
    EXPECT_EQ(feed(*e, hex("02 10 02 02")), QList<QByteArray>{hex("02 02")});
    EXPECT_EQ(EUstNum, 0);
    EXPECT_FALSE(Telchk(e->E_Puffer, e->E_Marke));
}

TEST(Reception, TheCheckUsesTheStartValueOfThePlannedType)
{
    const int32_t typ = AGD.ATyp;
    const uint8_t ps = PS_START;
    // 02 10 05 02 7F 01 plus XOR and SUM from each start value, as the controller sends it.
    const auto stored = [](uint8_t start) {
        QByteArray t = hex("02 10 07 02 7F 01");
        uint8_t x = start, s = start;
        for (char c : t)
            x ^= uint8_t(c);
        t.append(char(x));
        for (char c : t)
            s = uint8_t(s + uint8_t(c));
        t.append(char(s));
        return t.left(1) + t.mid(2);
    };
    const struct {
        const char* name;
        int typ;
        uint8_t psStart;
        uint8_t start;
    } rows[] = {
        {"KSL 3900: 0", ATypKSL3900, 9, 0},
        {"VTR: 0", ATypVTRKabel, 9, 0},
        {"VTR 88 M: 0x40", ATypVTR88M, 9, 0x40},
        {"48 family: PS_START", ATypKSL24, 9, 9},
        {"48 family, test firmware: 255", ATypKSL48, 255, 255},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        AGD.ATyp = r.typ;
        PS_START = r.psStart;
        for (uint8_t other : {uint8_t(0), uint8_t(0x40), uint8_t(9), uint8_t(255)}) {
            const QByteArray t = stored(other);
            EXPECT_EQ(Telchk(reinterpret_cast<const uint8_t*>(t.constData()), int(t.size())), other == r.start)
                << "start value " << int(other);
        }
    }
    AGD.ATyp = typ;
    PS_START = ps;
}

// Damage the sum alone cannot see: a changed XOR byte with the sum made to agree, and two data
// bytes moved in opposite directions, which leaves the sum as it was. Only the XOR byte tells
// such a telegram from the controller's answer.
TEST(Reception, TheCheckRefusesDamageOnlyTheXorByteShows)
{
    const int32_t typ = AGD.ATyp;
    AGD.ATyp = ATypKSL3900; // start value 0
    // The stored form (02 LEN station data XOR SUM) with both check bytes made over the frame
    // as sent, so with the 0x10 that the store leaves out.
    const auto stored = [](QByteArray t, int xorDelta) {
        uint8_t x = 0x10, s = 0x10;
        for (char c : t)
            x ^= uint8_t(c);
        t.append(char(uint8_t(x + xorDelta)));
        for (char c : t)
            s = uint8_t(s + uint8_t(c));
        t.append(char(s));
        return t;
    };
    const auto check = [](const QByteArray& t) { return Telchk(reinterpret_cast<const uint8_t*>(t.constData()), int(t.size())); };
    const QByteArray frame = hex("02 09 02 7F 01 41 43");
    ASSERT_TRUE(check(stored(frame, 0))) << "the intact telegram";

    QByteArray moved = stored(frame, 0);
    moved[5] = char(moved[5] + 1); // 41 -> 42
    moved[6] = char(moved[6] - 1); // 43 -> 42: the same sum, another XOR
    const struct {
        const char* name;
        QByteArray telegram;
    } rows[] = {
        {"XOR byte off by one, sum over it right", stored(frame, 1)},
        {"XOR byte off by 0x80, sum over it right", stored(frame, 0x80)},
        {"two data bytes changed, sum unchanged", moved},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        const QByteArray& t = r.telegram;
        uint8_t s = 0x10;
        for (qsizetype i = 0; i + 1 < t.size(); ++i)
            s = uint8_t(s + uint8_t(t[i]));
        ASSERT_EQ(s, uint8_t(t.back())) << "the sum byte agrees, so only the XOR byte can refuse it";
        EXPECT_FALSE(check(t));
    }
    AGD.ATyp = typ;
}
