/*
 * Lists the fields of the simulator's records in file order, as templates over a codec K.
 * Schreiber and Leser offer the same five calls, each moving a cursor past what it handled, so one
 * template serves both directions. The helpers longs, words, chars and bools take a whole array,
 * work out its element count and pass it to the codec as one flat run. The codec's cursor is the
 * only state: the order of calls in a template is the file format. Afterwards geschrieben() or
 * gelesen() tells how many bytes were passed, for comparison with the file's size.
 */
#pragma once
// The field order of every record file of a simulator folder, written once and run in
// either direction: with a Schreiber the fields go into a file buffer, with a Leser they come
// back out of one. Padding of the records in memory never reaches a file.

#include "files/QuinFormat.h"
#include "files/QuinImage.h"

#include <QByteArray>

#include <type_traits>

namespace QuinLayout {

// Fills a buffer of exactly the file's size.
class Schreiber {
public:
    // The buffer is zeroed at its full size up front and never grows. The Put calls get no end
    // position, so the fields of a layout must not add up to more than groesse.
    explicit Schreiber(int groesse)
        : m_puffer(groesse, '\0')
        , m_p(m_puffer.data())
    {
    }
    void Long(int32_t* v, int n)
    {
        for (int i = 0; i < n; ++i)
            m_p = QuinFormat::PutLong(m_p, v + i);
    }
    void Word(uint16_t* v, int n)
    {
        for (int i = 0; i < n; ++i)
            m_p = QuinFormat::PutWord(m_p, v + i);
    }
    void Char(int8_t* v, int n)
    {
        for (int i = 0; i < n; ++i)
            m_p = QuinFormat::PutChar(m_p, v + i);
    }
    // Unlike the other types, the whole run goes down in one call with its count; PutBool hands
    // back the position behind the run.
    void Bool(uint8_t* v, int n) { m_p = QuinFormat::PutBool(m_p, v, n); }
    void PascalString32(int8_t* v) { m_p = QuinFormat::PutPascalString32(m_p, v); }

    // Bytes put so far, measured from the buffer's start. The buffer's own size says nothing about
    // this, because it has its full length from the beginning.
    int geschrieben() const { return int(m_p - m_puffer.constData()); }
    const QByteArray& puffer() const { return m_puffer; }

private:
    // Must stay declared before m_p: members are initialised in declaration order, and m_p is
    // taken from this buffer's data.
    QByteArray m_puffer;
    char* m_p;
};

// Takes the fields back out of a file's bytes; the caller has checked the size.
class Leser {
public:
    // Keeps bare pointers into the bytes, not a copy, so the array passed in must outlive the
    // reader and stay unchanged while it is in use.
    explicit Leser(const QByteArray& bytes)
        : m_p(bytes.constData())
        , m_anfang(bytes.constData())
    {
    }
    void Long(int32_t* v, int n)
    {
        for (int i = 0; i < n; ++i)
            m_p = QuinFormat::LoadLong(m_p, v + i);
    }
    void Word(uint16_t* v, int n)
    {
        for (int i = 0; i < n; ++i)
            m_p = QuinFormat::LoadWord(m_p, v + i);
    }
    void Char(int8_t* v, int n)
    {
        for (int i = 0; i < n; ++i)
            m_p = QuinFormat::LoadChar(m_p, v + i);
    }
    void Bool(uint8_t* v, int n) { m_p = QuinFormat::LoadBool(m_p, v, n); }
    void PascalString32(int8_t* v) { m_p = QuinFormat::LoadPascalString32(m_p, v); }

    // Bytes consumed so far; the start is kept in m_anfang because m_p moves with each field.
    int gelesen() const { return int(m_p - m_anfang); }

private:
    const char* m_p;
    const char* m_anfang;
};

// Whole arrays of one element type, last index fastest.
template <typename E, typename A>
E* elemente(A& feld, int& n)
{
    // Stops a field from going through the wrong helper, such as longs on a uint8_t array. A
    // single value passes too, with a count of 1. A const field does not match E, which is why the
    // templates take non-const records even for writing.
    static_assert(std::is_same_v<std::remove_all_extents_t<A>, E>);
    // Counts over all dimensions: an int32_t [24][24] has 2304 bytes, and 2304 / 4 gives 576
    // elements.
    n = int(sizeof feld / sizeof(E));
    // Nested arrays lie in memory without gaps, so one pointer to the first element can walk
    // through all rows.
    return reinterpret_cast<E*>(&feld);
}

template <typename K, typename A>
void longs(K& k, A& feld)
{
    int n = 0;
    int32_t* p = elemente<int32_t>(feld, n);
    k.Long(p, n);
}

template <typename K, typename A>
void words(K& k, A& feld)
{
    int n = 0;
    uint16_t* p = elemente<uint16_t>(feld, n);
    k.Word(p, n);
}

template <typename K, typename A>
void chars(K& k, A& feld)
{
    int n = 0;
    int8_t* p = elemente<int8_t>(feld, n);
    k.Char(p, n);
}

template <typename K, typename A>
void bools(K& k, A& feld)
{
    int n = 0;
    uint8_t* p = elemente<uint8_t>(feld, n);
    k.Bool(p, n);
}

template <typename K>
void ALLDAT(K& k, ALLTYPE& a)
{
    longs(k, a.phasenzahl);
    k.PascalString32(a.standort1);
    k.PascalString32(a.standort2);
    k.PascalString32(a.auftrag);
    bools(k, a.festzeit);
    longs(k, a.fehla1);
    longs(k, a.fehla2);
    bools(k, a.Gr2);
    bools(k, a.ProgDa);
    longs(k, a.NotProg);
}

// Goes through the 6 x 3 entries one by one, so duration and flags alternate in the file instead
// of forming separate blocks. The on, off 1 and off 2 step files share this layout.
template <typename K>
void Schritte(K& k, EATYPE (&programme)[6][3])
{
    for (auto& programm : programme) {
        for (EATYPE& s : programm) {
            longs(k, s.dauer);
            bools(k, s.rotan);
            bools(k, s.gelban);
            bools(k, s.gruenan);
        }
    }
}

// One program's block. Two fields of equal size could be swapped here without changing the byte
// count, so the size check would not notice; the order has to be kept by hand. daueranforderung
// and verlueDehn are int8_t and go through chars, though flags surround them.
template <typename K>
void Programm(K& k, PROGTYPE& p)
{
    longs(k, p.lfnummer);
    longs(k, p.umlaufzeit);
    longs(k, p.anforderzeit1);
    longs(k, p.anforderzeit2);
    longs(k, p.weiterzeit1);
    longs(k, p.weiterzeit2);
    longs(k, p.ezp);
    longs(k, p.azp);
    longs(k, p.gsp);
    bools(k, p.festzeitprog);
    bools(k, p.verkehrsab);
    bools(k, p.zwangallrot);
    longs(k, p.zwangmin);
    longs(k, p.syncp1);
    longs(k, p.syncp2);
    longs(k, p.syncv1);
    longs(k, p.syncv2);
    longs(k, p.gruenvon1);
    longs(k, p.gruenvon2);
    longs(k, p.gruenbis1);
    longs(k, p.gruenbis2);
    longs(k, p.gruenmax);
    longs(k, p.gruenver);
    longs(k, p.gruenNachl);
    longs(k, p.rotgelb);
    longs(k, p.gelb);
    longs(k, p.gelbblinkv1);
    longs(k, p.gelbblinkv2);
    longs(k, p.gelbblinkb1);
    longs(k, p.gelbblinkb2);
    longs(k, p.gelbdauerv1);
    longs(k, p.gelbdauerv2);
    longs(k, p.gelbdauerb1);
    longs(k, p.gelbdauerb2);
    longs(k, p.wartepunkt);
    bools(k, p.StBlinken);
    bools(k, p.rotueber);
    chars(k, p.daueranforderung);
    bools(k, p.verluemax);
    bools(k, p.BlOhneAnf);
    longs(k, p.Dehnpunkt);
    longs(k, p.Dehnzeit);
    longs(k, p.Verlaenger);
    longs(k, p.AbfrageAnf1);
    longs(k, p.AbfrageAnf2);
    longs(k, p.Ziel1);
    longs(k, p.Ziel2);
    chars(k, p.verlueDehn);
    bools(k, p.Wartesignal);
}

template <typename K>
void PROG(K& k, PROGTYPE (&programme)[6])
{
    for (PROGTYPE& p : programme)
        Programm(k, p);
}

template <typename K>
void SCHALT10(K& k, SCHTYPE& s)
{
    words(k, s.punkt);
}

// The two tables are separate in memory but interleaved in the file: 576 flags of program 0, its
// 576 numbers, then the flags of program 1, and so on.
template <typename K>
void ZWISCHEN(K& k, uint8_t (&grv)[6][24][24], int32_t (&zwi)[6][24][24])
{
    for (int p = 0; p < 6; ++p) {
        bools(k, grv[p]);
        longs(k, zwi[p]);
    }
}

template <typename K>
void KOPFZAHLEN(K& k, KOPFTYPE& koepfe)
{
    longs(k, koepfe);
}

// Shared by the three files that hold nothing but a flag matrix for each of the six programs.
template <typename K>
void Matrizen(K& k, PARTYPE (&programme)[6])
{
    for (PARTYPE& p : programme)
        bools(k, p.matrix);
}

// Matrix and times of one program stay together, before the next program starts.
template <typename K>
void MIT(K& k, VERZTYPE (&programme)[6])
{
    for (VERZTYPE& p : programme) {
        bools(k, p.matrix);
        longs(k, p.VerzZeiten);
    }
}

template <typename K>
void VERSATZ(K& k, VERSATZTYPE (&programme)[6])
{
    for (VERSATZTYPE& p : programme)
        longs(k, p.matrix);
}

template <typename K>
void GSPS(K& k, GSPTYPE& g)
{
    longs(k, g.Gsps);
    bools(k, g.NAnf);
}

template <typename K>
void Melder(K& k, MELDERTYPE& m)
{
    bools(k, m);
}

template <typename K>
void SUPER(K& k, SUPERTYPE (&programme)[6])
{
    for (SUPERTYPE& s : programme) {
        longs(k, s.SGRP);
        longs(k, s.SAN);
        longs(k, s.SAB);
        longs(k, s.SZEIT);
        bools(k, s.SABGRP);
    }
}

// A single record, with no loop over programs: each array is passed whole before the next one.
template <typename K>
void PWDAT(K& k, PWTYPE& p)
{
    bools(k, p.PAN);
    bools(k, p.PAB);
    longs(k, p.PZIEL);
    longs(k, p.PZEIT);
    longs(k, p.PGRP);
    longs(k, p.PFREIZ);
}

template <typename K>
void GRMINTAB(K& k, GRMINTABTYPE& t)
{
    longs(k, t);
}

template <typename K>
void GrpBez(K& k, BEZEICHTYPE& b)
{
    chars(k, b);
}

template <typename K>
void Konfig(K& k, KONF_TYPE& c)
{
    longs(k, c.ATyp);
    longs(k, c.EineZwMaske);
}

// The head of the info record; its reserve goes only into the file, never back.
template <typename K>
void InfoKopf(K& k, INFO_TYPE& i)
{
    longs(k, i.DatenQuelle);
    chars(k, i.Sender);
    chars(k, i.Version);
    chars(k, i.VersionSteuerung);
}

// Head plus reserve, which together make up the complete info file when it is written.
template <typename K>
void Info(K& k, INFO_TYPE& i)
{
    InfoKopf(k, i);
    longs(k, i.Reserve);
}

inline constexpr int InfoKopfGroesse = 100;

} // namespace QuinLayout
