// The data records of a data set transfer byte for byte: the payload of each builder per
// controller family and at the firmware thresholds where the layout changes, and the packing
// the send step machine does before it calls them.

#include "support/Bytes.h"
#include "LinkFixture.h"

#include "common/AppGlobals.h"
#include "link/DataRecords.h"
#include "link/LinkState.h"
#include "link/SendeDaten.h"
#include "link/Telegram.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/DetectorRecords.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/QuietDataSetHost.h"
#include "model/SignalPrograms.h"
#include "text/TextFields.h"

#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

using kvtest::LinkTest;

namespace {

using kvtest::hex;

// Pads with zero bytes, not blanks, up to the field width. A text longer than width comes back
// whole, because nothing is cut here, and would shift the bytes expected after it.
QByteArray text(const char* t, int width)
{
    QByteArray b(t);
    b.append(QByteArray(width - int(b.size()), '\0'));
    return b;
}

QByteArray nullen(int n) { return QByteArray(n, '\0'); }

// What the builder put behind its header, without the record counter and the check bytes.
QByteArray nutzdaten(int kopf)
{
    // PHipuf marks the end of what was written to Hipuf, so the tail comes off from there: two
    // bytes, or four where Ist_KSL48A() holds. With a header of 8 and PHipuf at 202, two tail
    // bytes leave 202 - 2 - 8 = 192 bytes of payload.
    const int ende = PHipuf - 2 - (Ist_KSL48A() ? 2 : 0);
    return QByteArray(reinterpret_cast<const char*>(Hipuf) + kopf, ende - kopf);
}

class BuildHost : public kvtest::ManualClockHost {
public:
    uint16_t BuildMitDemGeladeneProgrammErstelltWurde() override { return 0x1234; }
};

// The records the builders read, zeroed for each test and put back afterwards.
class Sicherung {
public:
    // Takes the record by reference so that an array such as PROG keeps its full size in sizeof;
    // passed as a pointer, it would save and clear a few bytes. The copy is made before the
    // clearing. Raw byte copies need records without owning members.
    template <typename T>
    void add(T& record)
    {
        auto* p = reinterpret_cast<uint8_t*>(&record);
        m_teile.push_back({p, std::vector<uint8_t>(p, p + sizeof record)});
        std::memset(p, 0, sizeof record);
    }
    // Writes the copies back in the order they were taken. A record added twice would therefore
    // end up zeroed, since its second copy was taken after the first clearing. This runs when the
    // fixture is destroyed, after TearDown().
    ~Sicherung()
    {
        for (const Teil& t : m_teile)
            std::memcpy(t.ort, t.kopie.data(), t.kopie.size());
    }

private:
    struct Teil {
        uint8_t* ort;
        std::vector<uint8_t> kopie;
    };
    std::vector<Teil> m_teile;
};

class DataRecordsTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        // install() hands back the host that was active after the base class's SetUp(). TearDown()
        // needs it, because buildHost dies with the fixture and must not stay installed.
        m_previous = LinkHosts::install(&buildHost);
        // The records listed here start as zeros, so a test sets just the fields it wants to find
        // in the payload, and unexpected bytes stand out.
        sicherung.add(ALLDAT);
        sicherung.add(PROG);
        sicherung.add(PD);
        sicherung.add(SigGrpStamm);
        sicherung.add(AD);
        sicherung.add(ZWI_P1_6);
        sicherung.add(GRV_P1_6);
        sicherung.add(VER_P1_6);
        sicherung.add(ALLROT_STELLE);
        sicherung.add(ALLVOR_STATUS);
        sicherung.add(S_VPC);
        sicherung.add(EA);
        sicherung.add(FDat);
        sicherung.add(BDat);
        sicherung.add(SUPERDAT);
    }
    void TearDown() override
    {
        LinkHosts::install(m_previous);
        LinkTest::TearDown();
    }

    BuildHost buildHost;
    QuietDataSetHost datenbank;
    Sicherung sicherung;

private:
    LinkHost* m_previous = nullptr;
};

// The 108 bytes of record 2 that the rows share: phasenzahl, the text padded to 32 bytes, 64
// zeros, then festzeit, fehla1, fehla2, Gr2, six ProgDa flags and NotProg. fehla2 is a parameter
// because the VTR radio and cable rows expect 1 and 0 there instead of the stored 9.
QByteArray allgemein(uint8_t fehla2)
{
    return hex("05") + text("AB", 32) + nullen(64) + hex("01 03") + QByteArray(1, char(fehla2)) +
           hex("01 01 00 01 00 00 00 07");
}

} // namespace

TEST_F(DataRecordsTest, GeneralDataByFamilyAndFirmware)
{
    const auto daten = [] {
        ALLDAT.phasenzahl = 5;
        std::memcpy(ALLDAT.standort1, "AB", 2);
        ALLDAT.festzeit = 1;
        ALLDAT.fehla1 = 3;
        ALLDAT.fehla2 = 9;
        ALLDAT.Gr2 = 1;
        ALLDAT.ProgDa[0] = ALLDAT.ProgDa[2] = 1;
        ALLDAT.NotProg = 7;
        ALL48_TYPE& a = KSL48.ALL48;
        a.BeiDCF = a.BeiSYN2 = 1;
        a.Abfall2 = a.WarteDauerSignal = 1;
        // 300 is 0x012C, but the extension has one byte for it, so the rows expect 2c.
        a.DruckDauer = 300;
        a.Relais = 1;
        a.StartExtern = a.Notprogramm = 1;
        a.PanelAusZeit = 1;
        a.DCFUhrVerz = 12;
        a.PanelAusMin = 5;
        a.SisiNotcheck = 1;
        a.ExtAus21 = 1;
        a.ExtMelEin = 4;
        a.ExtMelAus = 6;
    };
    // QuintrelVersion and KSLVersion are varied apart: the first decides whether an extension
    // follows and what its end holds, the second from which index KeineBeschraenkung counts. With
    // the flag set, index 12 gives 04 in the fourth extension byte and index 13 gives 0c, which is
    // 04 plus bit 3.
    const struct {
        const char* name;
        int typ;
        uint8_t quintrel;
        uint8_t ksl;
        bool keineBeschraenkung;
        QByteArray erwartet;
    } rows[] = {
        {"VTR radio: the radio flag for fehla2 and at the tail", ATypVTRFunk, 0, 0, false,
         allgemein(1) + hex("01 01 39 39 39 39 00 00 00 00 00 00")},
        {"VTR cable", ATypVTRKabel, 0, 0, false, allgemein(0) + hex("00 01 39 39 39 39 00 00 00 00 00 00")},
        {"KSL 3900: no extension", ATypKSL3900, 5, 0, false, allgemein(9)},
        {"48 family below firmware 5: no extension", ATypKSL48, 4, 0, false, allgemein(9)},
        {"48 family firmware 5: the extension ends with three zeros", ATypKSL48, 5, 12, true,
         allgemein(9) + hex("05 22 2c 04 41 08 0c 05 01 00 00 00")},
        {"no restriction adds bit 3 from firmware index 13", ATypKSL48, 5, 13, true,
         allgemein(9) + hex("05 22 2c 0c 41 08 0c 05 01 00 00 00")},
        {"48 family firmware 8: the external inputs", ATypKSL48, 8, 13, false,
         allgemein(9) + hex("05 22 2c 04 41 08 0c 05 01 02 04 06")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        planType(r.typ);
        std::memset(&KSL48, 0, sizeof KSL48);
        daten();
        // Set after the clearing above, which would wipe it, since this version sits inside KSL48.
        KSL48.ALL48.QuintrelVersion = r.quintrel;
        AGD.KSLVersion = r.ksl;
        AnlagenfunktionenData f;
        f.KeineBeschraenkung = r.keineBeschraenkung;
        datenbank.db.SaveData(&f);
        EXPECT_TRUE(SendDS2());
        EXPECT_EQ(std::memcmp(Hipuf + 4, "\x7F\x02\x00\x00", 4), 0);
        EXPECT_EQ(nutzdaten(8).toHex(' '), r.erwartet.toHex(' '));
    }
}

TEST_F(DataRecordsTest, GeneralDataOfThe48FamilyAndTheClockRecord)
{
    planType(ATypKSL48);
    std::memcpy(S_VPC, "1.00", 4);
    KSL48.ALL48.RueckRechen = 5;
    KSL48.ALL48.ProgVersatz[0] = 0x12345;
    KSL48.ALL48.AllrotDauer = 0x0203;
    KSL48.ALL48.LeuchtDauer = 7;
    KSL48.ALL48.FSyn2 = 9;
    AGD.EineZwMaske = 2;
    for (uint8_t v : {0, 1}) {
        SCOPED_TRACE(int(v));
        KSL48.ALL48.QuintrelVersion = v;
        SendDS25();
        const QByteArray p = nutzdaten(8);
        EXPECT_EQ(p.left(5), QByteArray("1.00\x01"));
        EXPECT_EQ(uint8_t(p[97]), 5);
        EXPECT_EQ(p.mid(98, 2).toHex(' '), "23 45") << "words keep their low 16 bits";
        EXPECT_EQ(uint8_t(p[130]), v);
        EXPECT_EQ(uint8_t(p[131]), ATypKSL48);
        EXPECT_EQ(p.mid(136, 3).toHex(' '), "02 03 01");
        // Taking the rest up to the end also fixes the length: version 0 closes after 142 bytes
        // with three zeros, while version 1 goes on to 152 with LeuchtDauer 7, FSyn2 9 and the
        // host's 0x1234.
        if (v == 0)
            EXPECT_EQ(p.mid(139).toHex(' '), "00 00 00");
        else
            EXPECT_EQ(p.mid(139).toHex(' '), "07 00 00 00 00 00 00 00 00 00 09 12 34");
    }

    const QDateTime zeit(QDate(2026, 3, 22), QTime(14, 5, 6));
    DataRecords::setClock([zeit] { return zeit; });
    buildHost.progName = QStringLiteral("Kreuzung");
    // The third element is the width of the program name: 8 characters for type 0, 32 for the 48
    // family, padded with blanks.
    for (const auto& [typ, version, name] :
         {std::tuple{ATypKSL3900, "5.04", 8}, std::tuple{ATypKSL48, "6.30", 32}}) {
        planType(typ);
        KSL48.ALL48.QuintrelVersion = 3;
        ALLDAT.phasenzahl = 7;
        SendDS1();
        QByteArray name8 = QByteArray("Kreuzung").leftJustified(name, ' ');
        EXPECT_EQ(nutzdaten(6), GetDateTimeSteuer(zeit).toLatin1() + version + name8 + "\x07");
    }
    // The clock setting outlives the test, so it is taken out here; otherwise later tests would
    // build their records with the fixed time.
    DataRecords::setClock({});
}

TEST_F(DataRecordsTest, ProgramPartsByFamilyAndFirmware)
{
    PROGTYPE& s = PROG[1];
    // 0x150 does not fit one byte, which separates the layouts: as a word it is sent as 01 50,
    // while from firmware 8 the 48 family sends ALLROT_STELLE 31 in front of the low byte 50.
    // anforderzeit1 goes the same way with ALLVOR_STATUS: 01 05 or 02 05.
    s.umlaufzeit = 0x150;
    s.anforderzeit1 = 0x105;
    ALLROT_STELLE[1] = 0x31;
    ALLVOR_STATUS[1] = 2;
    s.anforderzeit2 = 1;
    s.weiterzeit1 = 2;
    s.weiterzeit2 = 3;
    s.ezp = 4;
    s.gsp = 0x10005;
    s.festzeitprog = s.zwangallrot = 1;
    s.zwangmin = -1;
    s.syncp1 = 6;
    s.syncp2 = 7;
    s.syncv1 = 8;
    s.syncv2 = 9;
    s.azp = 10;
    for (int g = 0; g < 24; ++g) {
        s.gruenvon1[g] = g + 1;
        // The low byte is 0x40 + g, so in the pairs of part 2 the second value cannot be mistaken
        // for the first, which runs from 1 to 24.
        s.gruenvon2[g] = 0x140 + g;
        s.gruenmax[g] = 30;
        s.StBlinken[g] = g == 0;
        s.daueranforderung[g] = 2;
        s.verluemax[g] = 1;
    }
    const QByteArray rest = hex("00 01 00 02 00 03 00 04 00 05 01 00 01 ff ff 00 06 00 07 00 08 00 09 00 0a");
    QByteArray paareKsl, einzelnVtr, maxKsl;
    for (int g = 0; g < 24; ++g) {
        paareKsl += char(g + 1);
        paareKsl += char(0x40 + g);
        maxKsl += hex("1e 00");
        if (g < 12)
            einzelnVtr += char(g + 1);
    }
    const QByteArray blinkenVtr = "100000000000";
    const QByteArray blinkenKsl = "100000000000000000000000";
    const struct {
        const char* name;
        int typ;
        uint8_t ksl;
        std::function<bool()> build;
        QByteArray erwartet;
    } rows[] = {
        {"part 1, 48 family from firmware 8: all-red bytes before the low bytes", ATypKSL48, 8, [] { return SendDS31(1); },
         hex("31 50 02 05") + rest},
        {"part 1, 48 family at firmware 7: words", ATypKSL48, 7, [] { return SendDS31(1); }, hex("01 50 01 05") + rest},
        {"part 1, type 0 with a high index: words", ATypKSL3900, 9, [] { return SendDS31(1); }, hex("01 50 01 05") + rest},
        {"part 2, KSL: pairs for 24 groups", ATypKSL3900, 0, [] { return SendDS32(1); }, paareKsl},
        {"part 2, VTR: the first value of 12 groups", ATypVTRKabel, 0, [] { return SendDS32(1); }, einzelnVtr},
        {"part 4, KSL: a filler after each value", ATypKSL3900, 0, [] { return SendDS34(1); }, maxKsl},
        {"part 4, VTR: no filler", ATypVTRKabel, 0, [] { return SendDS34(1); }, QByteArray(12, char(30))},
        {"part 13, KSL: five tables", ATypKSL3900, 0, [] { return SendDS3D(1); },
         blinkenKsl + QByteArray(24, '0') + QByteArray(24, '2') + QByteArray(24, '1') + QByteArray(24, '0')},
        {"part 13, VTR: no extension-limit table", ATypVTRKabel, 0, [] { return SendDS3D(1); },
         blinkenVtr + QByteArray(12, '0') + QByteArray(12, '2') + QByteArray(12, '0')},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        planType(r.typ);
        AGD.KSLVersion = r.ksl;
        EXPECT_TRUE(r.build());
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Hipuf) + 4, 4).toHex(' ').left(5), "7f 03");
        EXPECT_EQ(nutzdaten(8).toHex(' '), r.erwartet.toHex(' '));
    }
}

TEST_F(DataRecordsTest, DarkIntervalsCarryTheColourSequenceCode)
{
    planType(ATypKSL3900);
    for (int g = 0; g < 24; ++g) {
        PROG[0].rotgelb[g] = 2;
        PROG[0].gelb[g] = 3;
    }
    SigGrpStamm[0].Farbfolge = 105; // treated as 5
    // The dark flag belongs to one of a group's two greens, so just that byte of the pair turns
    // into a code: the first group becomes 01 02 in record 36 and 04 03 in record 37, where 2 and
    // 3 are the plain times.
    PD[0].Gr1Dunkel[0] = 1;
    SigGrpStamm[1].Farbfolge = 13; // no code: the time stays
    PD[0].Gr1Dunkel[1] = 1;
    SigGrpStamm[2].Farbfolge = 10;
    PD[0].Gr2Dunkel[2] = 1;
    const QByteArray zeiten = [] {
        QByteArray b;
        for (int g = 3; g < 24; ++g)
            b += hex("02 02");
        return b;
    }();
    const QByteArray gelbZeiten = QByteArray(42, char(3));
    // Index 12 brings the codes; at 11 the same data goes out as 48 plain times, 2 in record 36
    // and 3 in record 37.
    for (uint8_t ksl : {11, 12}) {
        SCOPED_TRACE(int(ksl));
        AGD.KSLVersion = ksl;
        SendDS36(0);
        EXPECT_EQ(nutzdaten(8).toHex(' '), (ksl == 12 ? hex("01 02 02 02 02 03") + zeiten : QByteArray(48, char(2))).toHex(' '));
        SendDS37(0);
        EXPECT_EQ(nutzdaten(8).toHex(' '), (ksl == 12 ? hex("04 03 03 03 03 03") + gelbZeiten : QByteArray(48, char(3))).toHex(' '));
    }
}

TEST_F(DataRecordsTest, SwitchProgramRecordsSendAnEmptyThirdSlot)
{
    // A read from a controller may have left steps in the third slot of the buffer.
    for (auto& zeile : EA) {
        zeile[2].dauer = 0x4444;
        std::memset(zeile[2].rotan, 1, 24);
    }
    EATYPE quelle[6][3] = {};
    quelle[1][1].dauer = 0x0102; // entry 4: row 2, slot 1
    quelle[1][1].rotan[0] = 1;
    quelle[1][1].gruenan[23] = 1;
    // Copy_EA() reads the source as one run of steps and puts two in a row of EA: quelle[1][1] is
    // entry 1 * 3 + 1 = 4, which is 2 * 2 + 0, hence EA[2][0].
    Copy_EA(&quelle[0][0]);
    EXPECT_EQ(EA[2][0].dauer, 0x0102);
    EXPECT_EQ(EA[2][2].dauer, 0x4444) << "the copy leaves the third slot alone";

    // A slot is two duration bytes and 72 flags as ASCII digits, 74 bytes, so three slots make the
    // 222 checked below.
    const QByteArray leer = hex("00 00") + QByteArray(72, '0');
    planType(ATypKSL3900);
    for (uint8_t n : {4, 5, 6}) {
        SCOPED_TRACE(int(n));
        SendDS456(2, n);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(Hipuf) + 4, 4).toHex(' '),
                  QByteArray(1, '\x7F').append(char(n)).append('\x03').append('\0').toHex(' '));
        const QByteArray p = nutzdaten(8);
        ASSERT_EQ(p.size(), 222);
        EXPECT_EQ(p.left(3).toHex(' '), "01 02 31");
        EXPECT_EQ(p.mid(74 - 1, 1), "1") << "last green flag of slot 1";
        EXPECT_EQ(p.mid(148).toHex(' '), leer.toHex(' '));
    }

    planType(ATypVTRKabel);
    SendDS6(2);
    // With 12 groups a slot shrinks to 2 + 36 = 38 bytes and three slots to 114. Record 6 carries
    // three empty slots for this family although row 2 of EA holds a step; in record 5 the third
    // slot starts at 2 * 38 = 76 and is empty.
    const QByteArray platzhalter = hex("00 00") + QByteArray(36, '0');
    EXPECT_EQ(nutzdaten(8).toHex(' '), (platzhalter + platzhalter + platzhalter).toHex(' '));
    SendDS5(2);
    const QByteArray p = nutzdaten(8);
    ASSERT_EQ(p.size(), 114);
    EXPECT_EQ(p.mid(76).toHex(' '), platzhalter.toHex(' '));
}

TEST_F(DataRecordsTest, MatricesAndTheirPacking)
{
    planType(ATypKSL3900);
    // Interlocks: program 4 present but empty takes program 1's matrix; program 5 is absent.
    FDat[0][1][2] = true;
    FDat[1][1][2] = true;
    FDat[2][5][6] = true;
    ALLDAT.ProgDa[3] = 1;
    KonvToByte();
    EXPECT_EQ(BDat[1][2], 0x03);
    EXPECT_EQ(BDat[5][6], 0x04);
    KonvToByteK();
    // Each program has one bit, so programs 1 and 2 give 03. KonvToByteK() adds bit 3 for program
    // 4, which is marked present but has no interlocks: 03 + 08 = 0B. Cell [5][6] stays 04 because
    // program 1 has nothing there to pass on.
    EXPECT_EQ(BDat[1][2], 0x0B);
    EXPECT_EQ(BDat[5][6], 0x04);

    SendDS8(0);
    QByteArray p = nutzdaten(8);
    ASSERT_EQ(p.size(), 192);
    EXPECT_EQ(uint8_t(p[24 + 2]), 0x0B) << "row by row";
    EXPECT_EQ(Hipuf[6], 1);

    SendDS11(0);
    p = nutzdaten(8);
    ASSERT_EQ(p.size(), 192);
    // Record 11 takes the same bytes with rows and columns exchanged: cell [1][2] sits at 1 * 24 +
    // 2 in record 8 and at 2 * 24 + 1 here.
    EXPECT_EQ(uint8_t(p[2 * 24 + 1]), 0x0B) << "column by column";
    EXPECT_EQ(uint8_t(p[6 * 24 + 5]), 0x04);

    // Intergreens: 1000 is 0 s; useFirst sends program 1's values.
    ZWI_P1_6[0][8][3] = 1000;
    ZWI_P1_6[0][8][4] = 7;
    ZWI_P1_6[2][8][4] = 9;
    SendDS9(2, 8, false);
    p = nutzdaten(8);
    EXPECT_EQ(std::memcmp(Hipuf + 4, "\x7F\x09\x03\x09", 4), 0);
    EXPECT_EQ(p.left(5).toHex(' '), "00 00 00 00 09");
    // This call takes the values from program index 0, where column 3 holds 1000: the fourth byte
    // 00 is that conversion, and the 07 after it shows the source.
    SendDS9(2, 8, true);
    EXPECT_EQ(nutzdaten(8).left(5).toHex(' '), "00 00 00 00 07");

    planType(ATypVTRKabel);
    GRV_P1_6[0][1][11] = 1;
    SendDS8(16);
    p = nutzdaten(6);
    // This family sends 12 x 12 = 144 bytes in one record behind a header of 6. The first row 16
    // shifts nothing: cell [1][11] is found at 1 * 12 + 11.
    ASSERT_EQ(p.size(), 144);
    EXPECT_EQ(p[12 + 11], 1);
    SendDS9(4, 16, false);
    ASSERT_EQ(nutzdaten(6).size(), 144);
    EXPECT_EQ(nutzdaten(6)[0], 0);
}

TEST_F(DataRecordsTest, ExtendedProgramFunctionsByFirmware)
{
    planType(ATypKSL48);
    for (int i = 8; i < 16; ++i)
        VER_P1_6[4].matrix[i][0] = 100 + i;
    SigGrpStamm[0].RG = 2;
    SigGrpStamm[0].Ge = 3;
    SaveStringVector namen;
    for (int i = 0; i < 23; ++i)
        namen[i] = QStringLiteral("Liste ") + QString::number(i + 1);

    // Firmware 11: variant 8 for program 5 rows 9..16, the offsets.
    AGD.KSLVersion = 11;
    datenbank.db.SaveData(&namen);
    SendDS16(0, 0);
    SendDS16(1, 0);
    EXPECT_EQ(nutzdaten(8), QByteArray(192, ' ')) << "23 names: blanks for every list";
    SendDS16(4, 8);
    QByteArray p = nutzdaten(8);
    ASSERT_EQ(p.size(), 192);
    EXPECT_EQ(uint8_t(p[0]), 108);
    EXPECT_EQ(uint8_t(p[24]), 109);
    ALLDAT.festzeit = 1;
    SendDS16(4, 8);
    EXPECT_EQ(nutzdaten(8), nullen(192)) << "fixed time sends no offsets";

    // Firmware 12: master times and the program change functions.
    AGD.KSLVersion = 12;
    namen[23] = QStringLiteral("Letzte");
    datenbank.db.SaveData(&namen);
    SendDS16(0, 0);
    SendDS16(1, 16);
    p = nutzdaten(8);
    EXPECT_EQ(p.left(24), QByteArray("Liste 17").leftJustified(24, ' '));
    EXPECT_EQ(p.mid(7 * 24, 24), QByteArray("Letzte").leftJustified(24, ' '));
    // The same call as at firmware 11 now carries RG and Ge of the first group, and does so
    // although festzeit is still set.
    SendDS16(4, 8);
    p = nutzdaten(8);
    ASSERT_EQ(p.size(), 192);
    EXPECT_EQ(uint8_t(p[0]), 2);
    EXPECT_EQ(uint8_t(p[24]), 3);
    EXPECT_EQ(p.mid(140), nullen(52));
    SendDS16(5, 16);
    EXPECT_EQ(nutzdaten(8).size(), 192);
}

TEST_F(DataRecordsTest, SpecialFunctionsAndTransitionAssignment)
{
    planType(ATypKSL48);
    AGD.KSLVersion = 9;
    AD.AutAusStd = 1;
    AD.AutAusMin = 2;
    AD.AutAusSek = 3;
    AD.GrpSetNot = 4;
    OptionenParameterlistenData o;
    o.SetAktion(atAllrot, 2, aParameterliste1);
    for (int m = 0; m < 8; ++m)
        o.SetBetriebsart(Betriebsart(m), m == bExternBlinken);
    datenbank.db.SaveData(&o);
    SendDS22(0);
    QByteArray p = nutzdaten(6);
    ASSERT_EQ(p.size(), 117);
    // The switch-off time goes out twice: as seconds in four bytes, 1 * 3600 + 2 * 60 + 3 = 3723 =
    // 0E8B, and as 01 02 03. The leading 01 is the index plus one, the 04 is GrpSetNot.
    EXPECT_EQ(p.left(12).toHex(' '), "01 04 00 00 00 00 00 0e 8b 01 02 03");
    EXPECT_EQ(uint8_t(p[12 + 6 + 2]), aParameterliste1) << "list 2, all red";
    EXPECT_EQ(p.mid(49, 8).toHex(' '), "00 00 00 00 01 00 00 00");

    AGD.KSLVersion = 13;
    SendDS22(2);
    p = nutzdaten(6);
    ASSERT_EQ(p.size(), 117);
    EXPECT_EQ(uint8_t(p[0]), 3);
    AGD.KSLVersion = 12;
    SUPERDAT[2].SZEIT[0] = 0x0304;
    SendDS22(2);
    p = nutzdaten(6);
    ASSERT_EQ(p.size(), 117);
    EXPECT_EQ(p.mid(13, 2).toHex(' '), "03 04") << "super groups below firmware 13";
    SUPERDAT[2].SZEIT[0] = 0;

    AGD.KSLVersion = 15;
    ZuordnungUebergangsProgData z;
    z[1].Von = 2;
    z[1].Nach = 3;
    z[1].Uebergangsprogramm = 4;
    z[1].Gsp = 5;
    datenbank.db.SaveData(&z);
    // Marks the first byte that record 13 sends below index 15. At 15 the assignments take that
    // place, so 3F must be gone; at 14 it is back.
    BDat[0][0] = 0x3F;
    SendDS13(0);
    p = nutzdaten(8);
    ASSERT_EQ(p.size(), 192);
    // An assignment is four bytes in the order Von, Nach, Uebergangsprogramm, Gsp. z[0] is empty
    // and z[1] follows at byte 4; room for thirty of them ends at byte 120.
    EXPECT_EQ(p.left(8).toHex(' '), "00 00 00 00 02 03 04 05");
    EXPECT_EQ(p.mid(120), nullen(72));
    SendDS13(8);
    EXPECT_EQ(uint8_t(nutzdaten(8)[0]), 0) << "only the first columns carry the assignment";
    AGD.KSLVersion = 14;
    SendDS13(0);
    EXPECT_EQ(uint8_t(nutzdaten(8)[0]), 0x3F);
}

TEST_F(DataRecordsTest, BlockPackers)
{
    const int32_t werte[3] = {0x1234, -1, 0x10080};
    // The result is the number of values, not of bytes; TempPuff receives two bytes per value,
    // high byte first, with the upper 16 bits dropped.
    EXPECT_EQ(PackLong(werte, 3), 3);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(TempPuff), 6).toHex(' '), "12 34 ff ff 00 80");
    const uint8_t q[4] = {1, 0, 3, 1};
    EXPECT_EQ(Pack4B(q), 0x0D);
    const uint8_t f[5] = {1, 1, 0, 0, 1};
    // The first element is the lowest bit: 1 + 2 + 16 = 19 = 0x13, which SpeicherBits() must take
    // apart again.
    EXPECT_EQ(LadeBits(f, 5), 0x13);
    uint8_t zurueck[5] = {};
    SpeicherBits(0x13, zurueck, 5);
    EXPECT_EQ(std::memcmp(zurueck, f, 5), 0);
}
