#pragma once
// Checks the signal times where control passes from one program to another: the program
// changes between every two programs holding data (directly or through their transition
// program), the switch-on and switch-off points and demands polled in green. One checker
// serves one check run; it reads the data set and changes nothing in it. It reads the
// programs' lights when it is made and when each check starts, so a measure asked between
// checks sees the programs as the last check saw them.

#include "model/UebergangsprogrammeData.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class Database;
class TFehlerListe;
struct PD_TYP;

// A green or dark run: its length in seconds and 2 (green), 32 (dark) or -1 (neither).
struct GruenDunkelzeitRec {
    int Zeit = 0;
    int Farbe = -1;
};

class SignalzeitPruefungen {
public:
    // Findings go into the list; the transition programs and their assignment come from
    // the database, and without one there are none.
    SignalzeitPruefungen(TFehlerListe& liste, const Database* database);

    bool Pruefe_MinGruenDunkelFehlerBeiProgrammwechsel_NurUebergangsprogramme = false;
    // The data set stays as it is while this checker lives (one whole check run): the
    // lights and walks read for one check serve the next ones instead of being read again.
    bool DatenFest = false;
    bool FehlerNichtInFehlerlisteEintragen = false;
    // Where the intergreen shortfalls at program changes are counted: the whole check counts
    // them with the intergreen errors; without a counter they count with the findings.
    int* ZwischenFehler = nullptr;
    // Of those, the ones at changes through a transition program, counted here as well: the
    // verdicts tell the transition programs from the direct changes.
    int* UebergangsFehler = nullptr;
    // The whole check weighs every change through a stored transition program in a block of
    // its own: the intergreens of such changes are not measured here as well.
    bool UebergaengeImEigenenBlock = false;
    // The program of the first finding since construction; -1 while there was none.
    int ErsteProgrammNrMitFehler = -1;

    // Each takes the caller's header flags and counter, so consecutive checks of one run
    // continue the same list.
    void MinGruenDunkelFehlerBeiProgrammwechsel(bool& ProgUeber, bool& GrpUeber, bool& ErsteAusgabe, int& Hinweise);
    void ZwischenzeitfehlerBeiProgrammwechsel(bool& ProgUeber, bool& GrpUeber, bool& ErsteAusgabe, int& Hinweise);
    void MinGruenDunkelFehlerBeiEinschaltprogramm(bool& ProgUeber, bool& GrpUeber, bool& ErsteAusgabe, int& Hinweise);
    void MinGruenDunkelFehlerBeiAusschaltprogramm(bool& ProgUeber, bool& GrpUeber, bool& ErsteAusgabe, int& Hinweise);
    // The same at the hand-over into the switch-off program on a fault (AP2).
    void MinGruenDunkelFehlerBeiStoerausschaltprogramm(bool& ProgUeber, bool& GrpUeber, bool& ErsteAusgabe,
                                                       int& Hinweise);
    // The check of the switch point of plan type 101, 102 or 103; nothing for another type.
    void MinGruenDunkelFehlerBeiSchaltprogramm(int planTyp, bool& ProgUeber, bool& GrpUeber, bool& ErsteAusgabe,
                                               int& Hinweise);
    void AnforderungInGruenKeinZiel(bool& ProgUeber, bool& GrpUeber, bool& ErsteAusgabe, int& Hinweise);
    // The changes on demand of a VTR controller (program 1 to 2 and back, 3 to 4 and back)
    // from one program's second into the other's, against the minimum greens and the
    // intergreen matrix as a direct change at a GSP.
    void ProgrammwechselAufAnforderung(bool& ProgUeber, bool& GrpUeber, bool& ErsteAusgabe, int& Hinweise);

    // Seconds without green or dark of gruppeX up to and including punkt (-1 is the last
    // second), and of gruppeY from punkt on.
    int NichtGruenDunkelZeitBisZumPunkt(int programm, int gruppeX, int gruppeY, int punkt) const;
    int NichtGruenDunkelZeitAbPunkt(int programm, int gruppeX, int gruppeY, int punkt) const;
    GruenDunkelzeitRec GruenDunkelZeitBisZumPunkt(int programm, int gruppe, int punkt) const;
    GruenDunkelzeitRec GruenDunkelZeitAbPunkt(int programm, int gruppe, int punkt, int vorgabe) const;

    // The interval measures of a transition program for one group.
    static int NichtGruenDunkelZeitVonBegin(const EAP_TYP& uebergangsProgramm, int gruppe);
    static int NichtGruenDunkelZeitVomEnde(const EAP_TYP& uebergangsProgramm, int gruppe);
    static int GruenDunkelZeitVonBegin(const EAP_TYP& uebergangsProgramm, int gruppe);
    static int GruenDunkelZeitVomEnde(const EAP_TYP& uebergangsProgramm, int gruppe);

    // Steps punkt by i through the cycle and off the sync delay seconds; the number of
    // delay seconds skipped.
    static int InkrementInklSync(const PD_TYP& P, int& punkt, int i);
    // The time second punkt takes, a sync point second counting twice while its delay is set.
    static int GetInkrementInklVerzoegerungszeit(const PD_TYP& P, int punkt);
    static bool IstLichtGruenOderDunkel(const PD_TYP& P, int g, int z, int vorgabe);

    // The lights of group g of PD[programm] over its cycle as the last check read them, so a
    // caller checking the same programs need not read them again; nullptr for a cycle too
    // long to keep.
    const uint8_t* LichtReihe(int programm, int g) const;

    void Eintragen(bool& ProgUeber, bool& GrpUeber, bool& Erst, int Prog, int Grp, QString Text,
                   bool leerZeileZwischenDenAusgabe);

private:
    struct Ergebnis;
    // The lights of one program's groups over its cycle, looked up once per check: every
    // measure walks the same seconds again and again.
    class LichtTafel {
    public:
        void neu(const PD_TYP& P);
        int licht(int g, int t) const;
        const uint8_t* reihe(int g) const;

    private:
        const PD_TYP* m_P = nullptr;
        int m_U = 0;
        mutable std::vector<uint8_t> m_reihen[32];
    };
    // Each check reads the programs as they are when it starts.
    void lichterNeu();
    bool gruenOderDunkel(int programm, int g, int z, int vorgabe) const;
    GruenDunkelzeitRec lauf(int programm, int g, int punkt, int vorgabe, int schritt, int zeit) const;
    int nichtLauf(int programm, int g, int punkt, int schritt, int zeit) const;

    void MinGruenDunkelFehlerBeiProgrammwechselCheck(int programmQuelle, int programmZiel, int GSPNr, Ergebnis& e);
    void minGruenUeberUebergang(int q, int z, int k, int g, int idx, Ergebnis& e);
    // A direct change's minimum green finding of group g under the heading of program q.
    void minGruenBefund(int q, int g, int& oldGruppe, const QString& zeile, Ergebnis& e);
    void schaltpunktCheck(int planTyp, Ergebnis& e);
    // Every change from a program with data to another one at each GSP index; each source
    // program opens its own block.
    void jederWechsel(Ergebnis& e, const std::function<void(int q, int z, int k)>& check);
    void ZwischenzeitfehlerBeiProgrammwechselCheck(int programmQuelle, int programmZiel, int GSPNr, Ergebnis& e);
    // The pairs of a direct change from q into z whose time from X's end of green or dark to
    // Y's start falls short of the matrix; zeile makes the finding's line from the time found
    // and the one required.
    template <typename Zeile>
    void direkteZwischenzeiten(int q, int z, const int* ausgang, const int* ziel, Ergebnis& e, const Zeile& zeile);
    void zwischenzeitFehlerZaehlen(Ergebnis& e);
    // One change on demand from q at second von into z at second nach.
    void wechselAufAnforderung(int q, int z, int von, int nach, Ergebnis& e);
    // The intergreen each pair of matrix m needs, [X * 32 + Y], read once per check; a
    // requirement that is no time is the largest int, which no found time meets.
    const int* zwischenzeitSoll(int m);
    std::vector<int> m_zwischenzeitSoll[12];
    // The runs without green or dark of one change, measured once per group: before the
    // source's GSP (up to and including it, and up to the second before it) and from the
    // target's GSP.
    struct Wechselzeiten {
        int ausgang[32];
        int ausgangVor[32];
        int ziel[32];
    };
    // The walks of a change depend on the program at one end, its GSP index and the group,
    // never on the program at the other end: each is measured once per check and reused for
    // all the changes it takes part in. Index [programm][GSP index][gruppe].
    static size_t merkIndex(int programm, int k, int g) { return (size_t(programm) * 6 + size_t(k)) * 32 + size_t(g); }
    template <typename T, typename Messen>
    static T gemerkt(std::vector<T>& merk, size_t i, const Messen& messen);
    mutable std::vector<int> m_merkAusgang, m_merkAusgangVor, m_merkZiel;
    // The runs before the source's GSP, and from the target's GSP for each colour asked for
    // (green, dark, either).
    mutable std::vector<GruenDunkelzeitRec> m_merkQuelle, m_merkZielLauf[3];
    void ZwischenzeitfehlerBeiProgrammwechselUebergangsCheck(int uebergangsprogrammIdx, int programmQuelle,
                                                             int programmZiel, int gruppeX, int gruppeY, int GSPNr,
                                                             const Wechselzeiten& w, Ergebnis& e, int& oldGruppeX,
                                                             int& oldGruppeY);
    // The line naming groups X and Y, made once per pair for the whole check: every change
    // between two programs that finds the pair short writes it again.
    const QString& paarZeile(int X, int Y);
    std::vector<QString> m_paarZeilen;
    // Transition program n (from 1); a number beyond the stored ones reads as empty.
    const EAP_TYP& uebergangsprogramm(int n) const;
    // The assignment of that change with a transition program number, -1 when there is none.
    int zuordnung(int GSPNr, int programmQuelle, int programmZiel) const;

    TFehlerListe& m_liste;
    ZuordnungUebergangsProgData progData;
    UebergangsprogrammeData zuordnungsData;
    bool DaList[12] = {};
    int DaCount = 0;
    LichtTafel m_lichter[12];
    bool m_gelesen = false;
    // The heading of each program's block, made once: every finding passes it on.
    QString programmKopf(int Prog);
    QString m_programmKoepfe[12];
    bool m_zwischenGleich = false;
};

// A finding of a writer whose block opens with a program heading in red and size 12: the
// heading when ProgUeber is false (the first one of a run empties the list and sets its plan
// type), the group heading "Gruppe {1} {2}:" (text gruppenKopf) when GrpUeber is false, then
// the text.
void EintragenMitProgrammKopf(TFehlerListe& L, const QString& kopf, int planTyp, bool& ProgUeber, bool& GrpUeber,
                              bool& Erst, int Grp, QString Text, bool leer, int gruppenKopf = 13509);

// The program holds data: released and with group data.
bool CheckProgFarben(int p);

// The test of the main window's transition programs: the first program whose minimum green
// or dark time a change through a transition program cuts short, -1 when none does.
int TransitionMinGreenDarkFault(const Database* database);
