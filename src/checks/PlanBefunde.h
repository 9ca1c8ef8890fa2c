#pragma once
// The signal timing plan editor's findings in the error list: the entry writer with its
// program and group headings, the hint check over the data set's programs, the checks the
// error list and the adaptation call on their own, and the adaptation of the programs to
// changed group master data. No window: whoever shows the list decides what follows.

#include <QString>

#include <functional>

class Database;
class TFehlerListe;
class TIntergreenTest;
struct PD_TYP;

class TPlanBefunde {
public:
    // The result bits of the adaptation.
    static constexpr int ErgHinweise = 1;
    static constexpr int ErgFehler = 2;
    static constexpr int ErgZwischen = 4;
    static constexpr int ErgUeberlapp = 8;

    // The first program that received an entry; -1 while none did.
    int ProgErstFehler = -1;
    // After CheckFGNachKfz for a vehicle group: i + 1 for each pedestrian group i switched
    // on during its green, else 0.
    int FGnachKFZAktuell[32] = {};
    // The phase-transition family, as recorded when the editor was shown.
    bool IstVTR = false;

    // A finding for program Prog and group Grp (0-based) under their headings, each heading
    // written once per run; the first heading of a run empties the list.
    void Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int Prog, int Grp,
                   const QString& Text, bool leerZeileZwischenDenAusgabe);
    // A finding at the change from the switch-on program (Ein) into program Prog, or from it
    // into the switch-off program; no group heading.
    void EintragenUeber(TFehlerListe& L, bool& ProgUeber, bool Ein, bool& Erst, int Prog, int Grp,
                        const QString& Text);

    // The hint check over the 12 programs from P, into the emptied list; the number of hints
    // and of intergreen errors at program changes, with a closing count line for each kind
    // there is. The program-change checks read the
    // transition programs from the database; without one they find none.
    int CheckDSW(TFehlerListe& L, const PD_TYP* P, const Database* database);

    // The pedestrian groups (1-based, ", " between) switched on while vehicle group g is
    // green; empty when none or g is no vehicle group.
    QString CheckFGNachKfz(const PD_TYP* P, int g);
    int Export_FGnachKFZAktuell(int i) const;
    // Green in any form, or dark.
    static bool IstGruen(const PD_TYP* P, int g, int t);
    // The enabled programs with data show the same lights at their program change points
    // where no transition program leads from one to the other.
    static bool CheckGSPGleich(const Database* database);
    // Removes group g's wait signal where it is not allowed; true when one was removed.
    bool CheckWartesignalGruppe(PD_TYP* P, int g) const;

    // Adapts the enabled ones of the 12 programs from P to the group master data and lists
    // what it changed and every intergreen fault left. test runs the intergreen test of a
    // program as program p and answers the result it leaves. Refreshes the reference copy of
    // the master data when the findings are to be shown (erg > 1, or notes while the
    // automatic display is off); the result bits, also stored in ZB.
    struct Anpassung {
        int erg = 0;
        bool zeigen = false;
    };
    Anpassung ProgrammModify(TFehlerListe& L, PD_TYP* P,
                             const std::function<const TIntergreenTest&(const PD_TYP* P, int p)>& test, bool autoEin);

private:
    // Moves the end of a green of group g until it holds the minimum green; false, with the
    // end kept, when that makes the group's greens collide or no end within a cycle will do.
    bool gruenVerlaengern(PD_TYP& P, int g, int& von, int& bis) const;
};
