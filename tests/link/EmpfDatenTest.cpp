// Reading a controller's data set end to end: the read step machine ticked as the pump ticks
// it, a controller on a real pseudo-terminal that sends its records in its own layout, and a
// transfer dialog stand-in that counts the progress. Also the storing rules of single records
// and the idle receiver.

#include "LinkFixture.h"
#include "support/ReadController.h"

#include "common/AppGlobals.h"
#include "link/DataRecords.h"
#include "link/EmpfDaten.h"
#include "link/LinkState.h"
#include "link/ReadRecords.h"
#include "link/Telegram.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"

#include <cstring>
#include <memory>
#include <random>
#include <vector>

using kvtest::LinkTest;
using kvtest::ReadController;
using kvtest::ReadRecord;

namespace {

class ReadHost : public kvtest::ManualClockHost {
public:
    bool NextDS() override
    {
        ++fortschritt;
        return true;
    }
    bool SE_End_Typ() override
    {
        ++falscherTyp;
        // Step 0 is the idle state, so clearing E_Sch inside the callback ends the read at once;
        // SE_End_VA() does the same.
        E_Sch = 0;
        return true;
    }
    bool SE_End_VA() override
    {
        ++keinFestzeit;
        E_Sch = 0;
        return true;
    }
    bool SetModified(bool m) override
    {
        modified = m;
        return true;
    }
    void SetComboAnlagentyp() override { ++typGewechselt; }
    std::optional<QByteArray> GetCode() override { return QByteArray("ABCDEF"); }

    int fortschritt = 0;
    int falscherTyp = 0;
    int keinFestzeit = 0;
    int typGewechselt = 0;
    bool modified = false;
};

// Every image record a read writes, as raw bytes, so a test can put them back and compare.
struct Abbild {
    // Address and size are listed apart because arrays such as PROG decay to pointers. The
    // position in this list ties an entry to its copy in bytes, so the two must stay in step. The
    // list is a default initializer, so separate Abbild objects refer to the same globals and can
    // be compared part by part.
    std::vector<std::pair<void*, size_t>> teile{
        {&ALLDAT, sizeof ALLDAT},     {PROG, sizeof PROG},         {EINSCH, sizeof EINSCH},
        {AUSSCH1, sizeof AUSSCH1},    {AUSSCH2, sizeof AUSSCH2},   {&SCHALT10, sizeof SCHALT10},
        {GRV_P1_6, sizeof GRV_P1_6},  {ZWI_P1_6, sizeof ZWI_P1_6}, {KOEPFE, sizeof KOEPFE},
        {PARA_P1_6, sizeof PARA_P1_6}, {PS_P1_6, sizeof PS_P1_6},  {ANF_P1_6, sizeof ANF_P1_6},
        {MIT_P1_6, sizeof MIT_P1_6},  {VER_P1_6, sizeof VER_P1_6}, {&GSP_LIST, sizeof GSP_LIST},
        {MELDER_V, sizeof MELDER_V},  {&PWDAT, sizeof PWDAT},      {GR_MIN_T, sizeof GR_MIN_T},
        {EA, sizeof EA},              {BDat, sizeof BDat},         {FDat, sizeof FDat},
        {Puff_Allg, sizeof Puff_Allg}};
    std::vector<QByteArray> bytes;

    void nimm()
    {
        // Clearing first lets one object take a new snapshot; without it the old copies would stay
        // in front and zurueck() would write those.
        bytes.clear();
        for (auto [p, n] : teile)
            bytes.emplace_back(static_cast<const char*>(p), qsizetype(n));
    }
    // Needs a nimm() before it: bytes is empty until then, while the loop runs over teile.
    void zurueck() const
    {
        for (size_t i = 0; i < teile.size(); ++i)
            std::memcpy(teile[i].first, bytes[i].constData(), teile[i].second);
    }
    static void leeren()
    {
        // The temporary object supplies the list; the loop's range reference binds to its member
        // and keeps it alive until the loop ends.
        for (auto [p, n] : Abbild().teile)
            std::memset(p, 0, n);
    }
};

// A data set with every field the family carries set, and nothing else.
void fuelle(bool ksl, int programme)
{
    // A fixed seed per family gives the same data in each run, so a mismatch can be reproduced.
    std::mt19937 zufall(ksl ? 7 : 11);
    const auto wert = [&](int bis) { return int32_t(zufall() % uint32_t(bis + 1)); };
    const int z = ksl ? 24 : 12;
    // Starts from zeros, so a field that is not filled below compares equal only if the read
    // leaves it zero too.
    Abbild::leeren();
    ALLDAT.phasenzahl = z;
    std::memcpy(ALLDAT.standort1, "Kreuzung Nord", 13);
    std::memcpy(ALLDAT.auftrag, "A-17", 4);
    ALLDAT.festzeit = 1;
    ALLDAT.fehla1 = wert(9);
    if (ksl)
        ALLDAT.fehla2 = wert(9);
    ALLDAT.Gr2 = 1;
    for (int i = 0; i < 6; ++i)
        ALLDAT.ProgDa[i] = i < programme;
    ALLDAT.NotProg = 2;
    for (int p = 0; p < programme; ++p) {
        PROGTYPE& s = PROG[p];
        s.lfnummer = p + 1;
        // These stay within one byte, since for the cycle time the read takes only the second byte
        // of the field; a value such as 300 would come back as 44. The next list uses the full
        // word.
        for (int32_t* v : {&s.umlaufzeit, &s.anforderzeit1, &s.anforderzeit2, &s.ezp, &s.gsp})
            *v = wert(255);
        for (int32_t* v : {&s.weiterzeit1, &s.weiterzeit2, &s.zwangmin, &s.syncp1, &s.syncp2, &s.syncv1, &s.syncv2,
                           &s.azp})
            *v = wert(65535);
        s.festzeitprog = 1;
        s.verkehrsab = uint8_t(wert(1));
        s.zwangallrot = uint8_t(wert(1));
        for (int g = 0; g < z; ++g) {
            for (int32_t* a : {s.gruenvon1, s.gruenbis1, s.gruenmax, s.gruenver, s.rotgelb, s.gelb, s.gelbblinkv1,
                               s.gelbblinkb1, s.gelbdauerv1, s.gelbdauerb1, s.wartepunkt, s.Dehnpunkt[0],
                               s.Dehnpunkt[1], s.Dehnzeit[0], s.Dehnzeit[1], s.Verlaenger[0], s.Verlaenger[1],
                               s.AbfrageAnf1, s.AbfrageAnf2, s.Ziel1, s.Ziel2})
                a[g] = wert(255);
            if (ksl)
                for (int32_t* a : {s.gruenvon2, s.gruenbis2, s.gelbblinkv2, s.gelbblinkb2, s.gelbdauerv2,
                                   s.gelbdauerb2, s.gruenNachl})
                    a[g] = wert(255);
            for (uint8_t* f : {s.StBlinken, s.rotueber, s.BlOhneAnf, s.Wartesignal})
                f[g] = uint8_t(wert(1));
            if (ksl)
                s.verluemax[g] = uint8_t(wert(1));
            s.daueranforderung[g] = int8_t(wert(3));
            // 127 is the largest value an int8_t holds; a larger one would turn negative in the
            // cast.
            s.verlueDehn[g] = int8_t(wert(127));
        }
    }
    for (EATYPE* programm : {&EINSCH[0][0], &AUSSCH1[0][0], &AUSSCH2[0][0]})
        for (int k = 0; k < 18; ++k) {
            programm[k].dauer = wert(65535);
            for (int g = 0; g < z; ++g) {
                programm[k].rotan[g] = uint8_t(wert(1));
                programm[k].gelban[g] = uint8_t(wert(1));
                programm[k].gruenan[g] = uint8_t(wert(1));
            }
        }
    for (int i = 0; i < 12; ++i)
        KOEPFE[i] = wert(255);
    // For VTR just program 1's matrices are filled; those of the other five programs have to stay
    // zero through the read.
    const int grvProgramme = ksl ? 6 : 1;
    for (int p = 0; p < grvProgramme; ++p)
        for (int i = 0; i < z; ++i)
            for (int j = 0; j < z; ++j) {
                GRV_P1_6[p][i][j] = uint8_t(wert(1));
                ZWI_P1_6[p][i][j] = wert(255);
            }
    if (!ksl)
        return;
    for (auto& plan : SCHALT10.punkt)
        for (auto& tag : plan)
            for (uint16_t& e : tag)
                e = uint16_t(wert(65535));
    for (int p = 0; p < 6; ++p) {
        for (int r = 0; r < 24; ++r)
            for (int c = 0; c < 24; ++c) {
                // The diagonal stays 0 because the read stores a detector link of a group to
                // itself as 0; a random 1 there could not come back.
                MIT_P1_6[p].matrix[r][c] = r != c ? uint8_t(wert(1)) : 0;
                VER_P1_6[p].matrix[r][c] = wert(255);
            }
        for (int g = 0; g < 24; ++g) {
            MIT_P1_6[p].VerzZeiten[g] = wert(255);
            MELDER_V[g][p] = uint8_t(wert(1));
            PWDAT.PAN[g][p] = uint8_t(wert(1));
            PWDAT.PAB[g][p] = uint8_t(wert(1));
            GR_MIN_T[g][p] = wert(255);
        }
        for (int i = 0; i < 5; ++i)
            GSP_LIST.Gsps[i][p] = wert(255);
        GSP_LIST.NAnf[p] = uint8_t(wert(1));
        PWDAT.PZIEL[p] = wert(255);
        PWDAT.PZEIT[p] = wert(255);
        PWDAT.PGRP[p] = wert(255);
        PWDAT.PFREIZ[p] = wert(255);
    }
}

struct Lesung {
    std::vector<int> ergebnisse; // the results that are not a step
    int ticks = 0;
};

class EmpfDatenTest : public LinkTest {
protected:
    void SetUp() override
    {
        LinkTest::SetUp();
        m_previous = LinkHosts::install(&lesen_);
        // Taken before a test touches the image and written back in TearDown(), so the values from
        // fuelle() and from stored records do not reach other tests.
        m_saved.nimm();
        // The read step machine keeps its state in globals; a step or flag left by an earlier test
        // would make the next read start in the middle.
        E_Sch = 0;
        EmpfD = false;
        DfueErg = 0;
        PWD_VTR_Da = false;
        PollCount = 0;
    }
    void TearDown() override
    {
        LinkHosts::install(m_previous);
        m_saved.zurueck();
        E_Sch = 0;
        EmpfD = false;
        DfueErg = 0;
        LinkTest::TearDown();
    }

    void plane(int typ)
    {
        planType(typ);
        // The firmware index goes back to 0 here, so a test that needs another one has to set it
        // after calling plane().
        AGD.KSLVersion = 0;
        controller = std::make_unique<ReadController>(*peer);
    }

    // Ticks the read from its start until it is idle again, the controller answering every
    // telegram.
    Lesung lesen(int grenze = 4000)
    {
        Lesung lauf;
        E_Sch = 10;
        lesen_.fortschritt = 0;
        // The limit turns a read that hangs into a failed comparison instead of an endless loop.
        for (; lauf.ticks < grenze; ++lauf.ticks) {
            const int r = EmpfDaten();
            // A return value other than 0 can be just the current step, such as 30. It counts as a
            // result when the machine is back at step 0 or reports 99, the end of a complete read.
            if (r != 0 && (E_Sch == 0 || r == 99))
                lauf.ergebnisse.push_back(r);
            QByteArray antwort;
            // One tick can send more than one telegram, so the line is emptied. When several get
            // an answer, the last replaces the others, and at most one reply goes back per tick.
            for (QByteArray t = peer->takenNow(); !t.isEmpty(); t = peer->takenNow()) {
                telegramme.push_back(t);
                const QByteArray a = controller->answer(t);
                if (!a.isEmpty())
                    antwort = a;
            }
            // Checked after the line has been emptied, so that the closing acknowledge is in
            // telegramme, and before the reply, so that nothing is sent to an idle machine.
            if (E_Sch == 0 && !EmpfD)
                break;
            if (!antwort.isEmpty())
                reply(antwort);
        }
        return lauf;
    }

    // Stores one record as if it had just been received.
    void speichere(uint8_t nummer, const QByteArray& daten)
    {
        // The stored form: the start pair 02 10 is kept as 02.
        const QByteArray t = peer->record(nummer, daten).remove(1, 1);
        std::memset(Empfang.E_Puffer, 0, sizeof Empfang.E_Puffer);
        std::memcpy(Empfang.E_Puffer, t.constData(), size_t(t.size()));
        // PutData() has no parameter: it works from DSNum and the bytes in Empfang.E_Puffer, so
        // both have to be set first. This path skips the receiver, so the check bytes play no part
        // in it.
        DSNum = nummer;
        PutData();
    }

    ReadHost lesen_;
    std::unique_ptr<ReadController> controller;
    std::vector<QByteArray> telegramme;

private:
    Abbild m_saved;
    LinkHost* m_previous = nullptr;
};

// The short control telegrams by their command character; records as "R<number>".
QStringList befehle(const std::vector<QByteArray>& telegramme)
{
    QStringList l;
    for (const QByteArray& t : telegramme) {
        // Byte 4 tells the kinds apart: 7F opens a record, whose number is in byte 5; otherwise it
        // is the command, with 6 shown as ACK. The length is tested before the bytes are read, and
        // a telegram under 5 bytes gives no entry.
        if (t.size() >= 8 && uint8_t(t[4]) == 0x7F)
            l << QStringLiteral("R%1").arg(uint8_t(t[5]));
        else if (t.size() >= 5)
            l << (uint8_t(t[4]) == 6 ? QStringLiteral("ACK") : QString(QChar(t[4])));
    }
    return l;
}

} // namespace

TEST_F(EmpfDatenTest, ReadingTheDataSetOfEachFamilyGivesTheControllersImage)
{
    struct Fall {
        const char* name;
        int typ;
        bool ksl;
        int programme;
        // The expected progress steps, the same numbers that DSZahl(false) gives for these types
        // in the last test.
        int zahl;
    };
    for (const Fall& f : {Fall{"VTR", ATypVTRKabel, false, 4, 108}, Fall{"type 0", ATypKSL3900, true, 6, 233}}) {
        SCOPED_TRACE(f.name);
        plane(f.typ);
        telegramme.clear();
        fuelle(f.ksl, f.programme);
        Abbild erwartet;
        // The order matters: the filled image is kept for the comparison, the controller's records
        // are set up, and then the image is cleared, so a value found afterwards must have come
        // over the line.
        erwartet.nimm();
        controller->records = f.ksl ? ReadController::type0DataSet("5.04", "PLAN0001", uint8_t(46 + f.typ))
                                    : ReadController::vtrDataSet("6.10", "VTRPLAN1");
        Abbild::leeren();
        // Whatever the image held of these before the read, the controller's records 11 to
        // 13 leave them empty.
        std::memset(PARA_P1_6, 1, sizeof PARA_P1_6);
        std::memset(ANF_P1_6, 1, sizeof ANF_P1_6);

        const Lesung lauf = lesen();
        EXPECT_EQ(lauf.ergebnisse, std::vector<int>{99});
        EXPECT_EQ(lesen_.fortschritt, f.zahl);
        EXPECT_TRUE(SteuerungGelesen);
        EXPECT_EQ(E_Sch, 0);
        EXPECT_EQ(lesen_.falscherTyp + lesen_.keinFestzeit, 0);

        const QStringList b = befehle(telegramme);
        ASSERT_GE(b.size(), 4);
        if (f.ksl) {
            EXPECT_EQ(b.mid(0, 3), (QStringList{"ACK", "R102", "2"})) << "code sent with the acknowledge";
        } else {
            EXPECT_EQ(b.mid(0, 2), (QStringList{"ACK", "2"})) << "VTR starts without waiting";
            EXPECT_EQ(AGD.ATyp, ATypVTRKabel) << "record 2 said cable";
            EXPECT_EQ(lesen_.typGewechselt, 1);
        }
        EXPECT_EQ(b.back(), "ACK");
        EXPECT_EQ(b.count("1"), int(controller->records.size())) << "one next-record request per record";
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(E_Name), 8), f.ksl ? "PLAN0001" : "VTRPLAN1");

        Abbild gelesen;
        gelesen.nimm();
        for (size_t i = 0; i < erwartet.bytes.size(); ++i) {
            // The work buffers of the read are not part of the data set.
            const void* p = gelesen.teile[i].first;
            // PARA_P1_6 and ANF_P1_6 are left out too, because they were filled with ones after
            // the snapshot; the type 0 case checks them for zeros below.
            if (p == EA || p == BDat || p == FDat || p == PARA_P1_6 || p == ANF_P1_6)
                continue;
            EXPECT_EQ(gelesen.bytes[i], erwartet.bytes[i]) << "image part " << i;
        }
        if (f.ksl) {
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(PARA_P1_6), sizeof PARA_P1_6),
                      QByteArray(sizeof PARA_P1_6, '\0'));
            EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(ANF_P1_6), sizeof ANF_P1_6),
                      QByteArray(sizeof ANF_P1_6, '\0'));
        }
    }
}

TEST_F(EmpfDatenTest, AReadThatFailsEndsWithItsResult)
{
    struct Fall {
        const char* name;
        int typ;
        std::function<void(ReadController&)> controller;
        int ergebnis;
        int gesendet; // records the controller sent
        int fortschritt; // a stored record counts unless the firmware differs
    };
    // The results tell the causes apart: 7 ends before a record is sent, 2 after the first record
    // without counting it, 3 after the first record has been stored and counted.
    const std::vector<Fall> faelle{
        {"user code refused", ATypKSL3900, [](ReadController& c) { c.codeAntwort = 0; }, 7, 0, 0},
        {"other firmware", ATypKSL3900,
         [](ReadController& c) { c.records = ReadController::type0DataSet("5.10", "X", 46); }, 2, 1, 0},
        {"hand box", ATypVTRKabel,
         [](ReadController& c) {
             c.records = ReadController::vtrDataSet("6.10", "X");
             // Offsets are counted in the stored telegram, where five bytes come before the data,
             // so byte 125 is data[120].
             c.records[0].data[125 - 5] = 3;
         },
         3, 1, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        plane(f.typ);
        fuelle(UstNum == 2, 6);
        controller->records = ReadController::type0DataSet("5.04", "X", 46);
        f.controller(*controller);
        const Lesung lauf = lesen();
        EXPECT_EQ(lauf.ergebnisse, std::vector<int>{f.ergebnis});
        EXPECT_EQ(controller->sent(), f.gesendet);
        EXPECT_EQ(lesen_.fortschritt, f.fortschritt);
        EXPECT_FALSE(SteuerungGelesen);
    }
}

TEST_F(EmpfDatenTest, SilenceAsksForARepeatOnceThenGivesResult1)
{
    plane(ATypVTRKabel);
    fuelle(false, 1);
    controller->records = ReadController::vtrDataSet("6.10", "X");
    E_Sch = 10;
    EmpfDaten(); // acknowledge; step 20 next
    EmpfDaten(); // start request; waiting
    QByteArray start = peer->nextTelegram();
    // The first telegram was the acknowledge and is dropped; this second one is the start request
    // that the controller answers.
    start = peer->nextTelegram();
    ASSERT_EQ(befehle({start}), QStringList{"2"});
    reply(controller->answer(start));
    EXPECT_EQ(EmpfDaten(), 30); // record 2 stored
    EXPECT_EQ(EmpfDaten(), 30); // next-record request sent
    ASSERT_EQ(befehle({peer->nextTelegram()}), QStringList{"1"});

    host.tag = 0;
    lesen_.tag = 100;
    EXPECT_EQ(EmpfDaten(), 30);
    EXPECT_EQ(befehle({peer->nextTelegram()}), QStringList{"3"}) << "records flow: a repeat request";
    EXPECT_EQ(lesen_.tag, 0) << "the clock restarted";
    // The second silence in a row gets no further repeat: the read ends with result 1 and goes
    // back to step 0.
    lesen_.tag = 100;
    EXPECT_EQ(EmpfDaten(), 1);
    EXPECT_EQ(E_Sch, 0);
    EXPECT_TRUE(peer->silent(30));
}

TEST_F(EmpfDatenTest, ADamagedTelegramIsAnsweredWithTheLastTelegramAndNotStored)
{
    plane(ATypVTRKabel);
    // Entering at step 20 skips the acknowledge, so the start request is the first telegram on the
    // line.
    E_Sch = 20;
    EmpfDaten(); // start request, waiting
    ASSERT_EQ(befehle({peer->nextTelegram()}), QStringList{"2"});
    QByteArray r = peer->record(10, QByteArray(12, '\x05'));
    // Flipping one bit of the last byte leaves the length as it was, so the telegram arrives in
    // full but damaged.
    r[r.size() - 1] = char(r[r.size() - 1] ^ 1);
    KOEPFE[0] = 0;
    reply(r);
    EXPECT_EQ(EmpfDaten(), 30);
    EXPECT_EQ(befehle({peer->nextTelegram()}), QStringList{"2"}) << "no record yet: the start again";
    EXPECT_EQ(KOEPFE[0], 0);

    // From here the telegram is intact but carries another station number; the read treats it like
    // a damaged one and sends its last telegram again.
    peer->setStation(2);
    reply(peer->record(10, QByteArray(12, '\x05')));
    EXPECT_EQ(EmpfDaten(), 30);
    EXPECT_EQ(befehle({peer->nextTelegram()}), QStringList{"2"}) << "another station's telegram";
    EXPECT_EQ(KOEPFE[0], 0);
}

TEST_F(EmpfDatenTest, StoringRulesOfSingleRecords)
{
    plane(ATypKSL3900);
    // Cycle time above 255 s: only the second byte of the field is read.
    speichere(3, QByteArray::fromHex("0101" "012c"));
    // 012c is 300, and its low byte 2c is 44. The two data bytes in front are the program and the
    // part, hence pnr 1.
    EXPECT_EQ(PROG[0].umlaufzeit, 0x2c);
    EXPECT_EQ(pnr, 1);
    EXPECT_TRUE(lesen_.modified);

    // A detector link on the diagonal is stored as false.
    speichere(14, QByteArray::fromHex("0201") + QByteArray(192, '1'));
    EXPECT_EQ(MIT_P1_6[1].matrix[0][0], 0);
    EXPECT_EQ(MIT_P1_6[1].matrix[1][0], 1);
    EXPECT_EQ(MIT_P1_6[1].matrix[0][1], 1);

    // Records outside the image are ignored.
    PROG[0].umlaufzeit = 77;
    // Programs 7 and 0 lie outside 1 to 6; if either were stored, 0x63 = 99 could replace the 77.
    speichere(3, QByteArray::fromHex("0701" "0063"));
    speichere(3, QByteArray::fromHex("0001" "0063"));
    EXPECT_EQ(PROG[0].umlaufzeit, 77);
    ZWI_P1_6[0][0][0] = 5;
    speichere(9, QByteArray::fromHex("0102") + QByteArray(192, '\x09'));
    EXPECT_EQ(ZWI_P1_6[0][0][0], 5) << "first row 2 is not a block of eight";
    speichere(9, QByteArray::fromHex("0101") + QByteArray(192, '\0'));
    EXPECT_EQ(ZWI_P1_6[0][0][0], 0) << "an intergreen 0 stays 0";

    // Record 4 fills two step slots, record 5 three; the third stays in the work buffer.
    std::memset(EA, 0, sizeof EA);
    QByteArray zeile = QByteArray::fromHex("03");
    for (int s = 0; s < 3; ++s)
        zeile += QByteArray::fromHex("0010") + QByteArray(72, '1');
    speichere(4, zeile);
    EXPECT_EQ(EA[2][2].dauer, 0);
    // With two steps to a row, slot 1 of row 3 is step (3 - 1) * 2 + 1 = 5. Counted from 0 that is
    // 4 = 1 * 3 + 1, so it lies at [1][1].
    EXPECT_EQ(EINSCH[1][1].dauer, 16) << "row 3 slot 1 is step 5";
    speichere(5, zeile);
    // Record 5 fills the third slot of row 3 in EA, yet AUSSCH2 is written once row 9 has come, so
    // a single row does not show there.
    EXPECT_EQ(EA[2][2].dauer, 16);
    EXPECT_EQ(AUSSCH2[1][1].dauer, 0) << "fault switch-off programs only after row 9";

    // Record 102 carries the code's verdict.
    speichere(102, QByteArray::fromHex("01"));
    EXPECT_EQ(CodeErgeb, 1);
}

// Records come through the receiver one after the other into the same buffer: a record
// shorter than its layout takes zeros for the fields it does not carry, never the bytes an
// earlier, longer telegram left behind.
TEST_F(EmpfDatenTest, AShortRecordTakesZerosNotTheLastTelegramsBytes)
{
    plane(ATypKSL3900);
    const auto empfange = [this](uint8_t nummer, const QByteArray& daten) {
        // wire() gives the bytes as they run on the line, and nimm() takes them one at a time. The
        // record is stored at the moment nimm() reports Komplett, with its number read from byte 4
        // of the buffer.
        for (char c : kvtest::ControllerPeer::wire(peer->record(nummer, daten))) {
            if (Empfang.nimm(uint8_t(c)) == TelegrammEmpfang::Ereignis::Komplett) {
                DSNum = Empfang.E_Puffer[4];
                PutData();
            }
        }
    };
    empfange(9, QByteArray::fromHex("0101") + QByteArray(192, '\x2a'));
    // Row 8, column 24 is the last cell of the block, so the buffer was filled with 42 to the end
    // of the data before the short record follows.
    ASSERT_EQ(ZWI_P1_6[0][7][23], 42);
    empfange(10, QByteArray::fromHex("0101"));
    // The two data bytes 01 01 are the first two heads; the other ten would show 42 if old bytes
    // were still read.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(KOEPFE[i], i < 2 ? 1 : 0) << "signal heads of group " << i + 1;

    empfange(9, QByteArray::fromHex("0101") + QByteArray(192, '\x2a'));
    // The data end after "Nord", so the name is filled up with zeros, and the fields behind it,
    // fehla1 and the version among them, have to read 0.
    empfange(2, QByteArray::fromHex("04") + QByteArray("Nord"));
    EXPECT_EQ(ALLDAT.phasenzahl, 4);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(ALLDAT.standort1), 6), QByteArray("Nord\0\0", 6));
    EXPECT_EQ(ALLDAT.fehla1, 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(E_Vers), 4), QByteArray(4, '\0'));
}

TEST_F(EmpfDatenTest, GeneralDataRecordEndsOrRetypesTheRead)
{
    struct Fall {
        const char* name;
        int typ;
        uint8_t festzeit;
        uint8_t funk; // byte 104
        int erwarteterTyp;
        int keinFestzeit;
    };
    for (const Fall& f : {Fall{"VTR cable says radio", ATypVTRKabel, 1, 1, ATypVTRFunk, 0},
                          Fall{"VTR radio says cable", ATypVTRFunk, 1, 0, ATypVTRKabel, 0},
                          Fall{"VTR 88 keeps its type", ATypVTR88M, 1, 0, ATypVTR88M, 0},
                          Fall{"not fixed time", ATypVTRKabel, 0, 0, ATypVTRKabel, 1}}) {
        SCOPED_TRACE(f.name);
        plane(f.typ);
        lesen_.keinFestzeit = 0;
        QByteArray d(140, '\0');
        d[0] = 7;
        // Byte 102 is festzeit, 103 fehla1 and 104 the radio mark, counted in the stored telegram;
        // minus 5 gives the place in the data. With festzeit 0 a VTR read calls SE_End_VA(),
        // though the record is still stored.
        d[102 - 5] = char(f.festzeit);
        d[104 - 5] = char(f.funk);
        d[103 - 5] = 4;
        speichere(2, d);
        EXPECT_EQ(AGD.ATyp, f.erwarteterTyp);
        EXPECT_EQ(lesen_.keinFestzeit, f.keinFestzeit);
        EXPECT_EQ(ALLDAT.phasenzahl, 7) << "stored also when the read ends";
        EXPECT_EQ(ALLDAT.fehla1, 4);
    }
}

TEST_F(EmpfDatenTest, EndRecordOfVtrAndTypeByteOf48Family)
{
    plane(ATypVTRKabel);
    struct Fall {
        bool satz35;
        char version;
        int erwartet;
    };
    // Record 99 sets VTRVersion from what came before it: a '7' at the start of E_Vers gives 2,
    // while with '6' record 35 decides between 1 and 0. Record 35 therefore has to come before
    // record 99.
    for (const Fall& f : {Fall{false, '6', 0}, Fall{true, '6', 1}, Fall{false, '7', 2}}) {
        PWD_VTR_Da = false;
        if (f.satz35)
            speichere(35, QByteArray(60, '\0'));
        E_Vers[0] = f.version;
        speichere(99, {});
        EXPECT_EQ(KSL48.PWVTR_DAT.VTRVersion, f.erwartet);
    }

    plane(ATypKSL48);
    for (auto [byte, typ] : {std::pair{5, 5}, std::pair{7, 7}, std::pair{2, 3}, std::pair{9, 3}, std::pair{0, 3}}) {
        QByteArray d(160, '\0');
        // Data byte 131 is the place where SendDS25() puts the plant type. Values 5 and 7 are
        // taken over; 2, 9 and 0 become type 3.
        d[136 - 5] = char(byte);
        speichere(25, d);
        EXPECT_EQ(AGD.ATyp, typ) << "type byte " << byte;
    }
}

TEST_F(EmpfDatenTest, IdleReceiverStoresUnsolicitedTelegrams)
{
    plane(ATypKSL3900);
    DS130Da = false;
    STEU_TYP = 0;
    std::memset(EP_ERGA, 0x77, sizeof EP_ERGA);
    // Four characters and 185 x make 189 data bytes, the length that the next test lists for
    // record 130; the console line counts 7 more for the frame, 196.
    const QByteArray t = peer->record(130, QByteArray("3abc") + QByteArray(185, 'x'));
    const QByteArray gespeichert = QByteArray(t).remove(1, 1);
    reply(t);
    EmpfDatenAllgemein();
    EXPECT_TRUE(DS130Da);
    EXPECT_EQ(STEU_TYP, 5);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(EP_ERGA), int(gespeichert.size())), gespeichert);
    EXPECT_EQ(EP_ERGA[gespeichert.size()], 0) << "nothing left from before";
    EXPECT_TRUE(peer->silent(30)) << "no acknowledge";
    EXPECT_EQ(lesen_.console, QStringList{QStringLiteral("EZeichenZahl: 196")});

    // Not while a request runs.
    DS130Da = false;
    // A step other than 0 means that a read is running; the idle receiver must then leave the
    // telegram alone, so DS130Da stays false.
    E_Sch = 30;
    reply(t);
    EmpfDatenAllgemein();
    EXPECT_FALSE(DS130Da);
    E_Sch = 0;
    DS130Da = false;
}

// Every record the idle receiver hands out, from controllers of the three families: whole it
// is stored and flagged; one byte short, cut to half or to nothing, it is a fault of the line,
// named by its number, and neither the buffer nor a flag shows anything of it.
TEST_F(EmpfDatenTest, TheIdleReceiverTakesNoRecordShorterThanItsLayout)
{
    // laenge is the number of data bytes the layout needs; one byte less is already refused. The
    // flag is the one that reports this record as received.
    const struct {
        uint8_t record;
        int laenge;
        bool* flag;
    } records[] = {{2, 18, &DS2Da},     {122, 240, &DS122Da}, {123, 108, &DS123Da}, {124, 240, &DS124Da},
                   {130, 189, &DS130Da}, {131, 240, &DS131Da}, {132, 108, &DS132Da}, {133, 144, &DS133Da},
                   {134, 144, &DS134Da}, {135, 180, &DS135Da}};
    int gesendet = 0, abgewiesen = 0;
    for (const auto& [name, typ] : {std::pair{"KSL 24", ATypKSL24}, std::pair{"KSL 48", ATypKSL48}, std::pair{"VTR", ATypVTRKabel}}) {
        plane(typ);
        for (const auto& r : records) {
            for (int laenge : {r.laenge, r.laenge - 1, r.laenge / 2, 0}) {
                SCOPED_TRACE(std::string(name) + " record " + std::to_string(r.record) + " with " + std::to_string(laenge));
                // The flags and DSKurz are global and keep what the last telegram set, so they are
                // cleared before the next one.
                for (bool* f : {&DS2Da, &DS122Da, &DS123Da, &DS124Da, &DS130Da, &DS131Da, &DS132Da, &DS133Da, &DS134Da, &DS135Da})
                    *f = false;
                DSKurz = 0;
                std::memset(EP_ERGA, 0x77, sizeof EP_ERGA);
                // The data the record's first byte names a type by: a KSL 48's.
                QByteArray daten(laenge, char(0x31));
                const QByteArray t = peer->record(r.record, daten);
                reply(t);
                EmpfDatenAllgemein();
                ++gesendet;
                const bool ganz = laenge == r.laenge;
                EXPECT_EQ(*r.flag, ganz);
                EXPECT_EQ(DSKurz, ganz ? 0 : r.record);
                if (ganz) {
                    EXPECT_EQ(EP_ERGA[4], r.record);
                    // Data start at byte 5, so the last data byte is at 5 + laenge - 1: for the 18
                    // bytes of record 2, at 22.
                    EXPECT_EQ(EP_ERGA[5 + laenge - 1], 0x31);
                } else {
                    ++abgewiesen;
                    EXPECT_EQ(EP_ERGA[4], 0x77) << "the buffer keeps nothing of it";
                    EXPECT_EQ(EP_ERGA[5], 0x77);
                }
            }
        }
    }
    // 3 types, 10 records and 4 lengths make 120 telegrams; three of the four lengths are short,
    // so 90 are refused. The counts show that the loops ran in full.
    EXPECT_EQ(gesendet, 3 * 10 * 4);
    EXPECT_EQ(abgewiesen, 3 * 10 * 3);
    DSKurz = 0;
    for (bool* f : {&DS2Da, &DS122Da, &DS123Da, &DS124Da, &DS130Da, &DS131Da, &DS132Da, &DS133Da, &DS134Da, &DS135Da})
        *f = false;
}

TEST_F(EmpfDatenTest, ExtensionDataLandInTheGeneralBufferByFirmware)
{
    plane(ATypKSL3900);
    const QByteArray zuordnung = QByteArray(120, '\x2A');
    struct Fall {
        const char* name;
        int version;
        uint8_t satz;
        QByteArray daten;
        int ziel;   // offset in Puff_Allg, -1: nothing stored there
        int laenge;
    };
    // The index 1, four single bytes, a four-byte time of 0x0E10 = 3600, three bytes for hours,
    // minutes and seconds, then 45 action bytes: 57 in all.
    QByteArray satz22 = QByteArray::fromHex("01" "05060708" "00000e10" "010203") + QByteArray(45, '\x33');
    const std::vector<Fall> faelle{
        {"transition assignments from firmware 15", 15, 13, QByteArray::fromHex("01") + zuordnung, 2000, 120},
        {"no assignments before 15", 14, 13, QByteArray::fromHex("01") + zuordnung, -1, 0},
        {"parameter-list actions from firmware 9", 9, 22, satz22, 0, 45},
        {"no actions before 9", 8, 22, satz22, -1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        AGD.KSLVersion = uint8_t(f.version);
        std::memset(Puff_Allg, 0, sizeof Puff_Allg);
        std::memset(ANF_P1_6, 1, sizeof ANF_P1_6);
        speichere(f.satz, f.daten);
        const QByteArray puffer(reinterpret_cast<const char*>(Puff_Allg), sizeof Puff_Allg);
        if (f.ziel < 0) {
            EXPECT_EQ(puffer, QByteArray(sizeof Puff_Allg, '\0'));
            continue;
        }
        EXPECT_EQ(puffer.mid(f.ziel, f.laenge), f.daten.right(f.laenge));
        // The data stored here contain no zero byte, so counting the zeros left in Puff_Allg finds
        // a stray write: the count must be the buffer size less laenge.
        EXPECT_EQ(puffer.count('\0'), int(sizeof Puff_Allg) - f.laenge) << "nothing beside it";
    }
    // Abbild does not cover AD, so the test copies it here and writes the copy back after the
    // checks.
    const auto ad = std::make_unique<AD_TYP>(AD);
    AGD.KSLVersion = 9;
    speichere(22, satz22);
    EXPECT_EQ(AD.GrpSetNot, 5);
    EXPECT_EQ(AD.EingangExternDauer, 8);
    EXPECT_EQ(AD.AutAusStd, 1);
    EXPECT_EQ(AD.AutAusSek, 3) << "the 4-byte switch-off time is skipped";
    AD = *ad;
}

TEST_F(EmpfDatenTest, BlockRecordsOfThe48Family)
{
    plane(ATypKSL48);
    // Record 28: program 3, part 2, kind 2 = targeted switch-off; four arrays of 24 words.
    QByteArray d = QByteArray::fromHex("030202");
    // The words run from 0x0100 to 0x015F through the four arrays, so the first word of the first
    // array is 256 and the last of the fourth is 256 + 95 = 351. The high byte 01 shows that both
    // bytes are read.
    for (int i = 0; i < 96; ++i)
        d += QByteArray::fromHex("01") + char(i);
    speichere(28, d);
    EXPECT_EQ(KSL48.AUSSCH1P[2].GelbV[0], 256);
    EXPECT_EQ(KSL48.AUSSCH1P[2].RotB[23], 256 + 95);
    EXPECT_EQ(KSL48.EINSCHP[2].GelbV[0], 0);

    // Record 29: group and output of each routed lamp in one byte.
    speichere(29, QByteArray(96, '\x65'));
    EXPECT_EQ(KSL48.RANGIER[23][3].GrpZiel, 5);
    EXPECT_EQ(KSL48.RANGIER[23][3].AusZiel, 3);

    // Record 31 part 2 of program 12: four flags per group, then the or-flags.
    QByteArray m = QByteArray::fromHex("0c02");
    // Each round adds 24 flag bytes and 24 or-bytes. 05 has bits 0 and 2 set, read back as 1, 0,
    // 1, and the 02 is stored as 1.
    for (int k = 0; k < 3; ++k)
        m += QByteArray(24, '\x05') + QByteArray(24, '\x02');
    speichere(31, m);
    EXPECT_EQ(KSL48.UEBERWACHUNGEN.GruenAus[11][0][0], 1);
    EXPECT_EQ(KSL48.UEBERWACHUNGEN.GruenAus[11][0][1], 0);
    EXPECT_EQ(KSL48.UEBERWACHUNGEN.GruenAus[11][0][2], 1);
    EXPECT_EQ(KSL48.UEBERWACHUNGEN.GruenAusOder[11][23], 1);
    speichere(31, QByteArray::fromHex("0d02") + QByteArray(144, '\x0f'));
    EXPECT_EQ(KSL48.UEBERWACHUNGEN.RotAusOder[0][0], 0) << "program 13 does not exist";
}

TEST_F(EmpfDatenTest, ExpectedRecordCountsByFamilyAndFirmware)
{
    struct Fall {
        int typ;
        int version;
        int vtrVersion;
        int senden;
        int lesen;
    };
    // The rows sit where the counts change: for the 48 family at versions 1, 2, 3, 5, 6 and 8,
    // with version 1 adding a record to the read alone. Versions 16 and 99 fall back to the VTR
    // numbers, where VTRVersion 1 adds two sent records.
    const std::vector<Fall> faelle{
        {ATypVTRKabel, 0, 0, 158, 108}, {ATypVTRFunk, 0, 1, 160, 108}, {ATypKSL3900, 9, 0, 335, 233},
        {ATypKSL48, 0, 0, 483, 371},    {ATypKSL48, 1, 0, 483, 372},   {ATypKSL48, 2, 0, 486, 374},
        {ATypKSL48, 3, 0, 489, 376},    {ATypKSL48, 4, 0, 489, 376},   {ATypKSL48, 5, 0, 492, 378},
        {ATypKSL48, 6, 0, 511, 395},    {ATypKSL24, 7, 0, 511, 395},   {ATypKSL48, 8, 0, 516, 398},
        {ATypKSL12Master, 15, 0, 516, 398}, {ATypKSL48, 16, 0, 158, 108}, {ATypKSL48, 99, 1, 160, 108},
    };
    for (const Fall& f : faelle) {
        planType(f.typ);
        AGD.KSLVersion = uint8_t(f.version);
        AGD.VTRVersion = uint8_t(f.vtrVersion);
        EXPECT_EQ(DSZahl(true), f.senden) << "type " << f.typ << " version " << f.version;
        EXPECT_EQ(DSZahl(false), f.lesen) << "type " << f.typ << " version " << f.version;
    }
}
