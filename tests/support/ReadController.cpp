/*
 * Turns the controller tables (ALLDAT, PROG and the others) into the records of a data set and
 * hands them out one telegram at a time. vtrDataSet and type0DataSet read the tables when called,
 * so a test fills them first; later changes do not reach a list already built. answer steps
 * through records with m_next and keeps its latest record in m_last for a repeat. Records are
 * purely positional, so the order of the writes is the format.
 */
#include "ReadController.h"

#include "model/ControllerImage.h"

namespace kvtest {

namespace {

// Collects the data of one record. Everything passes through b, which keeps the low eight bits, so
// wider values need w.
class Bytes {
public:
    void b(int v) { m_d.append(char(uint8_t(v))); }
    // High byte first: 300 goes out as 1, 44.
    void w(int v)
    {
        b(v >> 8);
        b(v);
    }
    // The second byte carries the value.
    void w2(int v)
    {
        // The high byte is fixed at 0, so only values up to 255 arrive whole: 90 goes out as 0,
        // 90.
        b(0);
        b(v);
    }
    template <typename T>
    void bs(const T* v, int n)
    {
        for (int i = 0; i < n; ++i)
            b(int(v[i]));
    }
    template <typename T>
    void ws(const T* v, int n)
    {
        for (int i = 0; i < n; ++i)
            w(int(v[i]));
    }
    // Flags as the characters "0" and "1".
    template <typename T>
    void cs(const T* v, int n)
    {
        // Only the lowest bit counts: 1 gives "1", but 2 gives "0".
        for (int i = 0; i < n; ++i)
            b(0x30 + (v[i] & 1));
    }
    QByteArray data() const { return m_d; }

private:
    QByteArray m_d;
};

QByteArray satz2(bool ksl, const QByteArray& version, const QByteArray& name, uint8_t typCode, bool funk)
{
    Bytes d;
    d.b(ALLDAT.phasenzahl);
    d.bs(ALLDAT.standort1, 32);
    d.bs(ALLDAT.standort2, 32);
    d.bs(ALLDAT.auftrag, 32);
    d.b(ALLDAT.festzeit);
    d.b(ALLDAT.fehla1);
    // One position with two uses: fehla2 as stored for ksl, otherwise 1 or 0 after funk.
    d.b(ksl ? ALLDAT.fehla2 : funk ? 1 : 0);
    d.b(ALLDAT.Gr2);
    d.bs(ALLDAT.ProgDa, 6);
    d.b(ALLDAT.NotProg);
    QByteArray out = d.data();
    out.append(version.left(4).leftJustified(4, ' '));
    out.append(name.left(8).leftJustified(8, ' '));
    // Data starts at telegram index 5, so index 149 is data byte 144. The 108 bytes from d, 4 of
    // version and 8 of name make 120; zeros fill the rest up to 145.
    out.resize(149 - 5 + 1, '\0');
    out[149 - 5] = char(typCode);
    return out;
}

// Builds one part of program p, which counts from 0 but is sent from 1. teil selects the values, z
// is the number of groups, and ksl adds a second byte per group in most parts. A teil outside 1 to
// 19 gives the two head bytes alone.
QByteArray programmteil(int p, int teil, int z, bool ksl)
{
    const PROGTYPE& s = PROG[p];
    Bytes d;
    d.b(p + 1);
    d.b(teil);
    // The second value goes out only with ksl: 12 groups without it take 12 bytes, 24 groups with
    // it take 48.
    const auto paar = [&](const int32_t* a, const int32_t* b) {
        for (int g = 0; g < z; ++g) {
            d.b(a[g]);
            if (ksl)
                d.b(b[g]);
        }
    };
    // For values that exist once per group: 0xEE takes the second place with ksl, so the groups
    // keep the same two-byte spacing as in paar.
    const auto fueller = [&](const int32_t* a) {
        for (int g = 0; g < z; ++g) {
            d.b(a[g]);
            if (ksl)
                d.b(0xEE);
        }
    };
    // Sends both values whatever ksl says, so 12 groups take 24 bytes here.
    const auto beide = [&](const int32_t* a, const int32_t* b) {
        for (int g = 0; g < z; ++g) {
            d.b(a[g]);
            d.b(b[g]);
        }
    };
    switch (teil) {
    case 1:
        // Part 1 holds values of the whole program and has 29 bytes behind the head, independent
        // of z and ksl.
        d.w2(s.umlaufzeit);
        d.w2(s.anforderzeit1);
        d.w2(s.anforderzeit2);
        d.w(s.weiterzeit1);
        d.w(s.weiterzeit2);
        d.w2(s.ezp);
        d.w2(s.gsp);
        d.b(s.festzeitprog);
        d.b(0x30 + s.verkehrsab);
        d.b(s.zwangallrot);
        for (int32_t v : {s.zwangmin, s.syncp1, s.syncp2, s.syncv1, s.syncv2, s.azp})
            d.w(v);
        break;
    case 2: paar(s.gruenvon1, s.gruenvon2); break;
    case 3: paar(s.gruenbis1, s.gruenbis2); break;
    case 4: fueller(s.gruenmax); break;
    case 5: fueller(s.gruenver); break;
    case 6: fueller(s.rotgelb); break;
    case 7: fueller(s.gelb); break;
    case 8: paar(s.gelbblinkv1, s.gelbblinkv2); break;
    case 9: paar(s.gelbblinkb1, s.gelbblinkb2); break;
    case 10: paar(s.gelbdauerv1, s.gelbdauerv2); break;
    case 11: paar(s.gelbdauerb1, s.gelbdauerb2); break;
    case 12: fueller(s.wartepunkt); break;
    case 13:
        // Blocks of z bytes, one after another: four without ksl, five with it. daueranforderung
        // is not cut to one bit like its neighbours, so a 2 is sent as "2".
        d.cs(s.StBlinken, z);
        d.cs(s.rotueber, z);
        for (int g = 0; g < z; ++g)
            d.b(0x30 + s.daueranforderung[g]);
        if (ksl)
            d.cs(s.verluemax, z);
        d.cs(s.BlOhneAnf, z);
        break;
    case 14: beide(s.Dehnpunkt[0], s.Dehnpunkt[1]); break;
    case 15: beide(s.Dehnzeit[0], s.Dehnzeit[1]); break;
    case 16: beide(s.Verlaenger[0], s.Verlaenger[1]); break;
    case 17: beide(s.AbfrageAnf1, s.AbfrageAnf2); break;
    case 18: beide(s.Ziel1, s.Ziel2); break;
    case 19:
        if (ksl)
            d.bs(s.gruenNachl, z);
        d.bs(s.verlueDehn, z);
        d.cs(s.Wartesignal, z);
        break;
    }
    return d.data();
}

// Rows 1..9 of a switch program: steps 1 and 2 of row r are steps 2r and 2r + 1.
QByteArray schaltzeile(const EATYPE* programm, int r, int schritte, int z)
{
    Bytes d;
    d.b(r + 1);
    for (int s = 0; s < schritte; ++s) {
        // r counts from 0 here: row 0 takes entries 0 and 1, row 8 entries 16 and 17, so a program
        // needs 18 entries. A third step has no entry and is sent with duration 0 and all lamps
        // "0".
        const EATYPE e = s < 2 ? programm[2 * r + s] : EATYPE{};
        d.w(e.dauer);
        d.cs(e.rotan, z);
        d.cs(e.gelban, z);
        d.cs(e.gruenan, z);
    }
    return d.data();
}

void schaltprogramme(std::vector<ReadRecord>& r, int z)
{
    for (int n : {4, 5, 6}) {
        // The address of the first element lets schaltzeile count through the table as one flat
        // list. Record 4 has two steps in a row, records 5 and 6 have three.
        const EATYPE* p = n == 4 ? &EINSCH[0][0] : n == 5 ? &AUSSCH1[0][0] : &AUSSCH2[0][0];
        for (int row = 0; row < 9; ++row)
            r.push_back({uint8_t(n), schaltzeile(p, row, n == 4 ? 2 : 3, z)});
    }
}

// Records of eight rows of 24 values for each program, blocks starting at rows 1, 9 and 17.
template <typename Zeile>
void programmZeilen(std::vector<ReadRecord>& r, uint8_t nummer, Zeile zeile)
{
    // Gives 18 records of 2 + 8 * 24 = 194 bytes. zeile must return a pointer into a lasting
    // table, as the row is read after it has returned.
    for (int p = 0; p < 6; ++p)
        for (int row : {0, 8, 16}) {
            Bytes d;
            d.b(p + 1);
            d.b(row + 1);
            for (int i = row; i < row + 8; ++i)
                d.bs(zeile(p, i), 24);
            r.push_back({nummer, d.data()});
        }
}

} // namespace

// Four programs of 12 groups without the ksl bytes: 1 + 76 + 27 + 3 + 1 = 108 records.
std::vector<ReadRecord> ReadController::vtrDataSet(const QByteArray& version, const QByteArray& name)
{
    std::vector<ReadRecord> r;
    r.push_back({2, satz2(false, version, name, 0, false)});
    for (int p = 0; p < 4; ++p)
        for (int t = 1; t <= 19; ++t)
            r.push_back({3, programmteil(p, t, 12, false)});
    schaltprogramme(r, 12);
    Bytes grv, zwi, koepfe;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            // Any entry other than 0 is sent as 7. Both matrices come from the first program
            // alone, 144 bytes each, row by row.
            grv.b(GRV_P1_6[0][i][j] ? 7 : 0);
            zwi.b(ZWI_P1_6[0][i][j]);
        }
    koepfe.bs(KOEPFE, 12);
    r.push_back({8, grv.data()});
    r.push_back({9, zwi.data()});
    r.push_back({10, koepfe.data()});
    r.push_back({99, {}});
    return r;
}

std::vector<ReadRecord> ReadController::type0DataSet(const QByteArray& version, const QByteArray& name,
                                                     uint8_t typCode)
{
    std::vector<ReadRecord> r;
    r.push_back({2, satz2(true, version, name, typCode, false)});
    for (int p = 0; p < 6; ++p)
        for (int t = 1; t <= 19; ++t)
            r.push_back({3, programmteil(p, t, 24, true)});
    schaltprogramme(r, 24);
    // Ten records, each with its number and 7 * 8 values of two bytes, 113 bytes in all.
    for (int n = 0; n < 10; ++n) {
        Bytes d;
        d.b(n + 1);
        for (int i = 0; i < 7; ++i)
            d.ws(SCHALT10.punkt[n][i], 8);
        r.push_back({7, d.data()});
    }
    for (int row : {0, 8, 16}) {
        Bytes d;
        d.b(row + 1);
        for (int i = row; i < row + 8; ++i)
            for (int j = 0; j < 24; ++j) {
                // One byte holds a matrix entry for all six programs, bit 0 for the first: set in
                // programs 1 and 3 it is 1 + 4 = 5.
                uint8_t bits = 0;
                for (int p = 0; p < 6; ++p)
                    bits |= uint8_t((GRV_P1_6[p][i][j] & 1) << p);
                d.b(bits);
            }
        r.push_back({8, d.data()});
    }
    programmZeilen(r, 9, [](int p, int i) { return ZWI_P1_6[p][i]; });
    {
        Bytes d;
        d.bs(KOEPFE, 12);
        r.push_back({10, d.data()});
    }
    // These three records carry a constant, as record 22 does below, so no change to the tables
    // shows in them.
    for (int n : {11, 12, 13})
        for (int c : {0, 8, 16}) {
            Bytes d;
            d.b(c + 1);
            for (int i = 0; i < 8 * 24; ++i)
                d.b(0x3F);
            r.push_back({uint8_t(n), d.data()});
        }
    // Column by column, unlike record 16, which goes by rows: the byte after matrix[0][c] is
    // matrix[1][c].
    for (int p = 0; p < 6; ++p)
        for (int c : {0, 8, 16}) {
            Bytes d;
            d.b(p + 1);
            d.b(c + 1);
            for (int col = c; col < c + 8; ++col)
                for (int row = 0; row < 24; ++row)
                    d.b(0x30 + (MIT_P1_6[p].matrix[row][col] & 1));
            r.push_back({14, d.data()});
        }
    {
        Bytes d;
        for (int p = 0; p < 6; ++p)
            d.bs(MIT_P1_6[p].VerzZeiten, 24);
        r.push_back({15, d.data()});
    }
    programmZeilen(r, 16, [](int p, int i) { return VER_P1_6[p].matrix[i]; });
    {
        // The second index runs outside, so all 24 groups of j = 0 come first and MELDER_V[5][1]
        // is byte 24 + 5 = 29. Records 19, 20 and 23 use the same order.
        Bytes d;
        for (int j = 0; j < 6; ++j)
            for (int g = 0; g < 24; ++g)
                d.b(MELDER_V[g][j]);
        r.push_back({17, d.data()});
    }
    {
        // 30 bytes of Gsps, 6 of NAnf and 5 constant bytes make 41.
        Bytes d;
        for (int j = 0; j < 6; ++j)
            for (int i = 0; i < 5; ++i)
                d.b(GSP_LIST.Gsps[i][j]);
        d.bs(GSP_LIST.NAnf, 6);
        d.bs(QByteArray(5, '\x55').constData(), 5);
        r.push_back({18, d.data()});
    }
    for (int n : {19, 20}) {
        Bytes d;
        for (int j = 0; j < 6; ++j)
            for (int g = 0; g < 24; ++g)
                d.b(n == 19 ? PWDAT.PAN[g][j] : PWDAT.PAB[g][j]);
        r.push_back({uint8_t(n), d.data()});
    }
    {
        Bytes d;
        d.bs(PWDAT.PZIEL, 6);
        d.bs(PWDAT.PZEIT, 6);
        d.bs(PWDAT.PGRP, 6);
        d.bs(PWDAT.PFREIZ, 6);
        r.push_back({21, d.data()});
    }
    for (int p = 0; p < 6; ++p) {
        Bytes d;
        d.b(p + 1);
        for (int i = 0; i < 60; ++i)
            d.b(0x11);
        r.push_back({22, d.data()});
    }
    {
        Bytes d;
        for (int j = 0; j < 6; ++j)
            for (int g = 0; g < 24; ++g)
                d.b(GR_MIN_T[g][j]);
        r.push_back({23, d.data()});
    }
    // The record without data closes the set, here as in vtrDataSet.
    r.push_back({99, {}});
    return r;
}

QByteArray ReadController::answer(const QByteArray& telegram)
{
    // Answered without touching m_next or m_last, so a following '3' still repeats the last data
    // record.
    if (telegram.size() >= 8 && uint8_t(telegram[4]) == 0x7F && uint8_t(telegram[5]) == 102)
        return m_peer.record(102, QByteArray(1, char(codeAntwort)));
    if (telegram.size() < 5)
        return {};
    const char befehl = telegram[4];
    // Repeats without moving on. After '2', '1', '3', '1' the program has received records 0, 1, 1
    // and 2.
    if (befehl == '3')
        return m_last;
    if (befehl != '2' && befehl != '1')
        return {};
    // '2' starts again at the first record, '1' goes on where the last one stopped.
    if (befehl == '2')
        m_next = 0;
    if (m_next < int(records.size())) {
        const ReadRecord& r = records[size_t(m_next++)];
        m_last = m_peer.record(r.number, r.data);
    } else {
        // Past the end, each further '1' gets this record 1 with eight zeros, until a '2' starts
        // over.
        m_last = m_peer.record(1, QByteArray(8, '\0'));
    }
    return m_last;
}

} // namespace kvtest
