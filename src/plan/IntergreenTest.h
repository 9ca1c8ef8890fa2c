#pragma once
// The intergreen test of a signal program: the measured intergreen of every ordered pair of
// active groups against the required matrix, the conflicting pairs whose greens overlap, and
// the texts the plan writes beside each row. One result for the whole run: every test
// overwrites it, and each caller reads it right after its own call.

#include <QString>

#include <cstdint>

struct PD_TYP;

class TIntergreenTest {
public:
    // No intergreen: the same group, or one of the two has no green.
    static constexpr int32_t KeineZwischenzeit = 999;
    // A conflicting pair whose greens overlap.
    static constexpr int32_t Ueberlappung = -1;

    TIntergreenTest();

    // [entering][clearing], as the required matrix.
    int32_t CALC_ZWI[32][32];
    // After the switch-on or switch-off measure: the second of the signal program where each
    // group's release starts after the switch-on point, or ends before the switch-off point;
    // -1 where it has none.
    int UebergangSekunde[32] = {};
    // Per clearing group: every entering group that comes too early or overlaps; only the
    // too early ones; only the overlapping ones. Group numbers 1-based.
    QString ZwZeitenAktuell[32];
    QString ZwZeitenVerletzt[32];
    QString Ueberlappungen[32];
    // [clearing][entering]: entering + 1 where it is listed in ZwZeitenAktuell, else 0.
    int ZwZeitenAktuellInt[32][32];

    // Program P taken as program p for the required matrix: true when every intergreen
    // suffices and no conflicting greens overlap.
    bool TestZwischenZeiten(const PD_TYP* P, int p);
    // The same with green 1 only; entries beyond the active groups keep their values.
    bool TestZwischenZeiten1G(const PD_TYP* P, int p);
    // Seconds from the end bi of a clearing green to the start of the entering green
    // [vj, bj), without the sync delay seconds; 0 when the green does not begin within one
    // cycle. vi is not used.
    static int BerechneZeit(const PD_TYP* P, int vi, int bi, int vj, int bj);
    // The second of the cycle at which a green of entering group e starts `zeit` seconds, as
    // BerechneZeit counts them, after a green of clearing group c ends; -1 where none does.
    static int GruenAbSekunde(const PD_TYP* P, int c, int e, int zeit);
    // The texts from the last result and program p's required matrix.
    void ZeigeZwischenZeiten(int p);
    // Empties ZwZeitenAktuell; the next ZeigeZwischenZeiten writes every row again.
    void AktuellLeeren();
    void BerechneZwischenZeiten2(const PD_TYP* P, int pnr);
    // Measured intergreen from clearing group s to entering group z, 1000 read as 0;
    // ZwiUnbeurteilbar for a pair beyond the matrix.
    int GetCalczs(int z, int s) const;
    // Some enabled program of the data set fails its test; stops at the first.
    bool TestZwiSignalAlle();

    // The intergreens across the switch-on into program pnr and across the switch-off after it.
    void BerechneZwischenZeitenAnfang(int pnr);
    // Into the targeted switch-off program, or with stoerung into the one on a fault.
    void BerechneZwischenZeitenEnde(int pnr, bool stoerung = false);
    // Seconds from the switch-on point to the first green second of group g in the data
    // set's program p, and from the switch-off point back to its last green second, a sync
    // delay second taking no time; 999 when there is none. The second where the green is met
    // after the switch-on point goes to *sekunde.
    static int KG_ZeitAnfang(int p, int g, int* sekunde = nullptr);
    static int KG_ZeitEnde(int p, int g, int* sekunde = nullptr);

private:
    // What each row's texts were last written from: per entering group 0 not listed, 1 too
    // early, 2 overlapping; and the overlap suffix they were written with.
    int8_t TexteStand[32][32] = {};
    bool TexteGueltig[32] = {};
    QString TexteUeber;

    bool test(const PD_TYP* P, int p, bool nurGruen1);
};
