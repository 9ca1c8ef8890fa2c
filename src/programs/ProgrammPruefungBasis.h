#pragma once
// What the checks of interval and step programs share: the computed intergreens of the last
// test and the texts built from them, the verdict's flags and hooks, and the program
// check's lines in the error list. Each kind writes its own entries.

#include "model/GespeicherteWerte.h"
#include "model/GroupMatrices.h"
#include "model/IntergreenQueries.h"
#include "model/SwitchPrograms.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class TFehlerListe;

namespace EAProg {

// Whether groups a and b of program p conflict: any mark either way in ZWI or GRV (a 0 s
// intergreen, 1000, is a mark too), read from the program's matrix slot (program 1's while
// one matrix serves all). Inline: the overlap test asks it for every pair of groups.
inline bool Feindlich(int matrix, int p, int a, int b)
{
    const int m = MatrixSlot(p);
    return ZWI[matrix][a][b] != 0 || ZWI[matrix][b][a] != 0 || GRV[m][a][b] != 0 || GRV[m][b][a] != 0;
}

// A time found against a stored requirement: short, or the requirement is no time and so
// cannot be met. The rule of every list, so that the editors and the whole check agree.
inline bool ZeitVerfehlt(int32_t gefunden, int32_t soll)
{
    return !GespeicherteWerte::imRahmen(GespeicherteWerte::Feld::Zwischenzeit, soll) || gefunden < GetZwiZeit(soll);
}

// The groups the checks look at: the data set's group count, kept within the 32 rows.
int AktiveGruppenzahl();

class TProgrammPruefungBasis {
public:
    int PlanTyp = 101;
    int PWahl = 0;

    // [starting group][ending group]: 999 none, -1 overlap (in the higher group's row).
    int32_t CALC_ZWI[32][32];
    QString ZwZeitenAktuell[32];
    QString ZwZeitenVerletzt[32];
    QString Ueberlappungen[32];
    int32_t ZwZeitenAktuellInt[32][32] = {};
    bool ZFehlerAktiv = false;
    int ProgErstFehler = -1;
    bool FehlerZeigen = false;

    // Told whether OK, "Editor schließen", "Programmwahl" and "Kopieren" may be used.
    std::function<void(bool)> Freigabe;
    // Told when the program check found errors: the editor opens (when so set) and the
    // error list shows.
    std::function<void()> FehlerGefunden;

    // The hand-over between the switch program and its signal program, measured by the
    // editors' tests: from a switch-on program into the signal program at the switch-on
    // point, from the signal program into a switch-off program at the switch-off point.
    // [entering][clearing] the seconds found, 999 none; and per group the signal program's
    // second there: where its green starts after the switch-on point, where it ends before
    // the switch-off point.
    int32_t UEBERGABE_ZWI[32][32];
    int UebergabeSekunde[32];

    // A program second by second: bit g set while group g releases its stream.
    using Freigaben = std::vector<uint32_t>;
    // The marks of row g (the clearing group, from 0) of the last test shown, spelt out one a
    // line: the other group, the second where it shows in the program laid out in frei, the
    // time found and the one required.
    enum class Marken { Alle, Zwischenzeiten, Ueberlappungen };
    QStringList Markierungen(const Freigaben& frei, int g, Marken welche = Marken::Alle) const;
    // The line that follows a short intergreen from clearing group k to entering group l in
    // the error lists: the second where it shows in the program laid out in frei, the time
    // found and the one required, as the marks spell them out.
    static QString ZeitZeile(const Freigaben& frei, int k, int l, int ist, int soll);

    int GetCalczs(int z, int s) const;
    // The greens inside switch program p, in the form given, shorter than their group's
    // minimum green: each a hint under the group's heading, as the whole check lists them.
    // Only a released switch-on or switch-off program is weighed (plan types 101 to 103), so
    // that the editors and the whole list name the same greens. The number listed.
    int InnereGruenzeitenEintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int p,
                                   const EAP_TYP& P);
    int InnereGruenzeitenEintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int p,
                                   const EAS_TYP (&S)[3]);
    // The end of switch-off program p in the form given: each group it leaves green, or turns
    // green straight after amber, a hint under the group's heading. The number listed.
    int AusschaltendeEintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int p, const EAP_TYP& P);
    int AusschaltendeEintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int p,
                               const EAS_TYP (&S)[3]);
    // The count of hints below an editor's list, as the whole list counts them; none without.
    static void hinweisZeile(TFehlerListe& L, int hinweise);
    virtual void Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int Prog, int Grp,
                           const QString& Text) = 0;

protected:
    // Where a short intergreen from k to l shows in the program laid out in frei: the second
    // the entering green starts at, or the second the clearing green ends at, or nowhere.
    struct Zeitstelle {
        enum Art { Keine, Ab, Bis } art;
        int sekunde;
    };
    static Zeitstelle zeitstelle(const Freigaben& frei, int k, int l, int ist);

    // The hand-over between the switch program of this test's plan type and released signal
    // program pnr, after the view of the test was built. programmSeite[g]: of a switch-on
    // program the seconds from group g's last release to its end, of a switch-off program
    // those from its start to g's first release; KeinGruen without one. Fills UEBERGABE_ZWI
    // and UebergabeSekunde and marks each hand-over cut short beside its clearing group's
    // row, as an intergreen fault of the program: false for one. A controller runs the
    // hand-over as it runs the program, so it is refused as a fault inside it is.
    bool uebergabeMessen(const int (&programmSeite)[32], int pnr);

protected:
    TProgrammPruefungBasis();
    virtual ~TProgrammPruefungBasis() = default;

    struct Zaehler {
        int zwischen = 0;
        int ueberlapp = 0;
        int hinweise = 0;
    };

    void leeren();
    // CALC_ZWI against the matrix slot: true when no computed time is below its requirement.
    bool zeitenEingehalten(int matrix) const;
    // The time check, then every conflicting pair a < b that is green together gets -1 in
    // b's row; true when neither found anything. A template, so the pair test is inlined.
    template <class GemeinsamGruen>
    bool zeitenUndUeberlappungen(int matrix, int p, const GemeinsamGruen& gemeinsamGruen)
    {
        bool ok = zeitenEingehalten(matrix);
        const int n = AktiveGruppenzahl();
        for (int a = 0; a < n; ++a) {
            for (int b = a + 1; b < n; ++b) {
                if (Feindlich(matrix, p, a, b) && gemeinsamGruen(a, b)) {
                    CALC_ZWI[b][a] = -1;
                    ok = false;
                }
            }
        }
        return ok;
    }
    // The verdict of the editor's test: error flag, enable state and the plan type's ZB flag.
    void urteil(bool ok);
    void zeige(int matrix, int overlapTextId);
    // The matrix of the last zeige(), -1 none.
    int m_matrix = -1;
    // The owed program heading, red and large; the first of a run empties the list.
    void programmKopf(TFehlerListe& L, bool& Erst, const QString& heading);
    // Program k's group lines from the view texts, each section under its heading.
    // frei: program k second by second, as the marks of its rows are read against it.
    void gruppenZeilen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int k, const QString& kopfZwischen,
                       const QString& kopfUeberlapp, Zaehler& z, const Freigaben& frei);
    // The blank line, the locked editor, the count lines and the hook, when anything was found.
    void abschluss(TFehlerListe& L, bool fehler, const Zaehler& z, const QString& zwischenZeile,
                   const QString& ueberlappZeile);

private:
    template <typename Programm>
    int ausschaltende(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int p, const Programm& P);
    template <typename Programm>
    int innereGruenzeiten(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int p, const Programm& P);
};

} // namespace EAProg
