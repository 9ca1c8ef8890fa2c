// The telegrams the PC builds, byte for byte as the controller must see them on the wire:
// header kinds, LEN, station, check start values by controller type and firmware, the 48
// family's record counter and command sequence, the doubling of 0x02, and the records that
// must not be sent.

#include "support/Bytes.h"
#include "LinkFixture.h"

#include "common/AppGlobals.h"
#include "link/CommandRecords.h"
#include "link/LinkState.h"
#include "link/Replies.h"
#include "link/Telegram.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"

#include <functional>

using kvtest::LinkTest;

namespace {

using kvtest::hex;

// Copies the telegram as it stands in the send buffer. PHipuf is the number of bytes filled, and a
// station of 0x02 is still single here, because the doubling shows only on the wire.
QByteArray built()
{
    return QByteArray(reinterpret_cast<const char*>(Hipuf), PHipuf);
}

} // namespace

// Each row sets up a controller type, runs one send call and compares the raw bytes on the line.
// LEN is the telegram's size without its first byte, and doubled bytes count once: 02 10 04 02 02
// 06 is five bytes before doubling, so LEN is 4.
TEST_F(LinkTest, GoldenTelegramsOnTheWire)
{
    const int8_t code[6] = {'A', 'B', 'C', 'D', 'E', 'F'};
    const struct {
        const char* name;
        int typ;
        // Handed to planType as the check start value. The VTR 88 M row gives 7 and still expects
        // the check bytes of a start at 0x40.
        uint8_t psStart;
        // A row sets the globals its telegram needs inside this call, because the loop resets
        // SEQN_PC and DSCount just before it.
        std::function<void()> send;
        const char* wire;
    } rows[] = {
        {"acknowledge, station 2: the station byte is doubled", ATypKSL3900, 0, [] { SendACK(); }, "02 10 04 02 02 06"},
        {"start reading, KSL 48 sends type code '1'", ATypKSL48, 0, [] { SendStart(); }, "02 10 07 02 02 32 31 35 31"},
        {"start reading, KSL 12 master sends '3'", ATypKSL12Master, 0, [] { SendStart(); }, "02 10 07 02 02 32 33 35 31"},
        {"next record, VTR station 1", ATypVTRFunk, 0, [] { SendNext(); }, "02 10 04 01 31"},
        {"repeat record, station 2", ATypKSL3900, 0, [] { SendAgain(); }, "02 10 04 02 02 33"},
        {"state query, KSL 3900 starts checks at 0", ATypKSL3900, 0, [] { SendDS254(); },
         "02 10 07 02 02 7F FE 96 2E"},
        {"state query, KSL 48 firmware 6.4x: start 5 and the record counter", ATypKSL48, 5,
         [] {
             // The counter goes out high byte first as 01 02, and its low byte is then doubled to
             // 01 02 02. LEN is 9 instead of 7 for the two counter bytes.
             DSCount = 0x0102;
             SendDS254();
         },
         "02 10 09 02 02 7F FE 01 02 02 9E 40"},
        {"state query, VTR 88 M starts at 0x40 whatever PS_START holds", ATypVTR88M, 7, [] { SendDS254(); },
         "02 10 07 01 7F FE D5 AC"},
        {"state query, KSL 48 test firmware starts at 255", ATypKSL48, 255, [] { SendDS254(); },
         "02 10 09 02 02 7F FE 00 00 67 00"},
        {"user code, KSL 48: first command byte 0x0E", ATypKSL48, 0,
         [&code] {
             // GFunkt shows up as the 03 after 00 07. The record number follows the command byte,
             // here 0x66 for 102.
             GFunkt = 3;
             SendDS102(code);
         },
         "02 10 19 02 02 0E 66 41 42 43 44 45 46 31 00 07 03 31 2E 30 30 30 01 00 00 7D DE"},
        {"user code, KSL 3900: command byte 0x7F, same payload", ATypKSL3900, 0,
         [&code] {
             GFunkt = 3;
             SendDS102(code);
         },
         "02 10 17 02 02 7F 66 41 42 43 44 45 46 2E 00 07 03 31 2E 30 30 30 01 1D EA"},
        {"block read: words high byte first, 6936 as 1B 18", ATypKSL3900, 0, [] { SendDS200(1, 2, 16, 6936); },
         "02 10 0D 02 02 7F C8 01 02 02 00 10 1B 18 BA 68"},
        {"switch off with restart", ATypKSL3900, 0,
         [] {
             // Set back to false after the send, because the flag is global and the loop does not
             // reset it.
             NeustartNoetig = true;
             SendDS252();
             NeustartNoetig = false;
         },
         "02 10 08 02 02 7F FC 01 9A 32"},
        {"set clock", ATypKSL3900, 0, [] { SendDS101("01.02.24 10:20:30", true); },
         "02 10 1A 02 02 7F 65 30 31 2E 30 32 2E 32 34 20 31 30 3A 32 30 3A 33 30 2E 01 1A 9A"},
        {"ready query with version and group count", ATypKSL3900, 0,
         [] {
             // The group count appears as the 08 behind the version text 35 2E 30 34, which is
             // "5.04".
             ALLDAT.phasenzahl = 8;
             SendDS255();
         },
         "02 10 0E 02 02 7F FF 35 2E 30 34 08 01 35 BD 62"},
        {"print", ATypKSL3900, 0,
         [] {
             DNr = 4;
             UDNr = 0;
             SendDS105();
         },
         "02 10 09 02 02 7F 69 04 00 0B 14"},
        {"a check byte of 0x02 goes twice, LEN counts it once", ATypKSL3900, 0, [] { SendDS107(14); },
         "02 10 08 02 02 7F 6B 0E 02 02 16"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        planType(r.typ, r.psStart);
        // Both counters are global and would carry over from the row before. The first command
        // byte 0x0E and the counter bytes 00 00 hold only from zero.
        SEQN_PC = 0;
        DSCount = 0;
        r.send();
        const QByteArray wire = hex(r.wire);
        // Reads exactly as many bytes as expected. A surplus byte would go unnoticed here, so the
        // silence check after it must stay.
        EXPECT_EQ(pty.received(int(wire.size())).toHex(' '), wire.toHex(' '));
        EXPECT_TRUE(peer->silent(0));
    }
}

// The high half of the command byte is the sequence and the low half stays 0xE. Seventeen calls
// run through 0 to 15 and then give 1, so 0 occurs only at the start and 0x0E does not come back.
TEST_F(LinkTest, TheCommandSequenceOfThe48FamilyRollsOverTo1)
{
    planType(ATypKSL48);
    QList<uint8_t> bytes;
    for (int i = 0; i < 17; ++i) {
        KopfBef();
        // Index 4 is the command byte, behind 02, 10, LEN and the station.
        bytes << Hipuf[4];
    }
    const QList<uint8_t> expected{0x0E, 0x1E, 0x2E, 0x3E, 0x4E, 0x5E, 0x6E, 0x7E, 0x8E,
                                  0x9E, 0xAE, 0xBE, 0xCE, 0xDE, 0xEE, 0xFE, 0x1E};
    EXPECT_EQ(bytes, expected);

    planType(ATypKSL3900);
    KopfBef();
    EXPECT_EQ(Hipuf[4], 0x7F);
    // The 17th call used 1 and left 2 behind, and the call for the KSL 3900 must not move it.
    EXPECT_EQ(SEQN_PC, 2) << "other types leave the sequence alone";
}

TEST_F(LinkTest, ARecordThatDoesNotFitIsNeverSent)
{
    planType(ATypKSL48);
    // One byte more than fits, so that the refused call below still points at 241 readable bytes.
    QByteArray data(241, '\x55');
    const auto* p = reinterpret_cast<const uint8_t*>(data.constData());

    EXPECT_TRUE(SendDS201(0, 1, 0, 240, p)) << "240 data bytes fill the buffer exactly";
    const QByteArray full = peer->nextTelegram();
    EXPECT_EQ(full.size(), 256);
    // LEN is a single byte, so 255 is its limit. The 240 data bytes and 16 bytes of frame make
    // 256, and LEN leaves out the first; one more data byte would need a LEN of 256.
    EXPECT_EQ(uint8_t(full[2]), 255);
    EXPECT_TRUE(peer->checked(full));

    EXPECT_FALSE(SendDS201(0, 1, 0, 241, p));
    // A refused record must not leave a partly built telegram behind that a plain Sende could put
    // on the line.
    EXPECT_FALSE(Sende()) << "nor sent again as a resend";
    EXPECT_TRUE(peer->silent());

    EXPECT_TRUE(SendDS254()) << "the next telegram is whole again";
    EXPECT_TRUE(peer->checked(peer->nextTelegram()));
}

TEST_F(LinkTest, OnlineValuesComeFromTheirWindowOrNothingIsSent)
{
    EXPECT_FALSE(SendDS109(2, 5)) << "no green-time window";
    EXPECT_TRUE(peer->silent());

    host.gruenzeiten = QByteArray("\x01\x02\x03", 3);
    EXPECT_TRUE(SendDS109(2, 5));
    const QByteArray t = peer->nextTelegram();
    // Position 4 is the command byte because the peer hands over the telegram with doubled bytes
    // reduced to one. The group of values follows the two arguments 02 and 05 unchanged.
    EXPECT_EQ(t.mid(4, 7), hex("7F 6D 02 05 01 02 03"));
    EXPECT_TRUE(peer->checked(t));
}

TEST_F(LinkTest, NoLineNoTelegram)
{
    port.Close();
    EXPECT_FALSE(SendDS254());
    // Only the first six bytes are compared, which leaves out the check bytes. The station is
    // single because this is the buffer and not the wire.
    EXPECT_EQ(built().left(6), hex("02 10 07 02 7F FE")) << "the telegram stays built for a resend";
}

TEST_F(LinkTest, VersionAndProgramNameFields)
{
    const struct {
        const char* name;
        int typ;
        // For the 48 family the index counts tenths above 6.0: 4 gives 6.40 and 15 gives 7.50. The
        // KSL 3900 row sets both version fields to show that neither changes its 5.04.
        uint8_t quintrel;
        uint8_t vtr;
        const char* expected;
    } versions[] = {
        {"48 family by its firmware index", ATypKSL48, 4, 0, "6.40"},
        {"48 family, last index", ATypKSL24, 15, 0, "7.50"},
        {"KSL 3900", ATypKSL3900, 4, 2, "5.04"},
        {"VTR version 1", ATypVTRKabel, 0, 1, "6.00"},
        {"VTR version 2", ATypVTR88M, 0, 2, "7.00"},
        {"VTR version 0", ATypVTRFunk, 0, 0, "5.04"},
    };
    for (const auto& v : versions) {
        SCOPED_TRACE(v.name);
        planType(v.typ);
        KSL48.ALL48.QuintrelVersion = v.quintrel;
        KSL48.PWVTR_DAT.VTRVersion = v.vtr;
        // Emptied first, so that the appended text is all that built() returns.
        PHipuf = 0;
        AppendVers();
        EXPECT_EQ(built(), QByteArray(v.expected));
    }

    // Longer than both field widths, so the 48 family has to cut it at 32 characters and the
    // others at 8. Shorter names are filled with spaces to the same width.
    const QString forty = QStringLiteral("Kreuzung Hauptstrasse Nord und Suedring 1");
    const struct {
        const char* name;
        int typ;
        bool gelesen;
        const char* eName;
        QString progName;
        QByteArray expected;
    } names[] = {
        {"48 family cuts to 32", ATypKSL48, false, "", forty, forty.left(32).toLatin1()},
        {"others cut to 8", ATypKSL3900, false, "", forty, "Kreuzung"},
        {"empty name, 48 family", ATypKSL48, false, "", QString(), QByteArray(32, ' ')},
        {"empty name, others", ATypVTRFunk, false, "", QString(), QByteArray(8, ' ')},
        {"read from the controller: its name", ATypKSL3900, true, "K12", QStringLiteral("Plan"), "K12     "},
        {"read, but the controller sent none", ATypKSL3900, true, "", QStringLiteral("Plan"), "Plan    "},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        planType(n.typ);
        setSteuerungGelesen(n.gelesen);
        // Cleared before the copy, which brings no terminator along. Without this the tail of a
        // longer name from an earlier row would remain.
        std::memset(E_Name, 0, sizeof E_Name);
        std::memcpy(E_Name, n.eName, strlen(n.eName));
        host.progName = n.progName;
        PHipuf = 0;
        AppendAktProg();
        EXPECT_EQ(built(), n.expected);
    }
}
