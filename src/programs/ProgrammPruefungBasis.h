#pragma once
// What the checks of interval and step programs share: the computed intergreens of the last
// test and the texts built from them, the verdict's flags and hooks, and the program
// check's lines in the error list. Each kind writes its own entries.

#include <QString>

#include <cstdint>
#include <functional>

class TFehlerListe;

namespace EAProg {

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

    int GetCalczs(int z, int s) const;
    virtual void Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int Prog, int Grp,
                           const QString& Text) = 0;

protected:
    TProgrammPruefungBasis();
    virtual ~TProgrammPruefungBasis() = default;

    struct Zaehler {
        int zwischen = 0;
        int ueberlapp = 0;
    };

    void leeren();
    // The time check of CALC_ZWI against the matrix slot, then every conflicting pair a < b
    // that is green together gets -1 in b's row; true when neither found anything.
    bool zeitenUndUeberlappungen(int matrix, int p, const std::function<bool(int a, int b)>& gemeinsamGruen);
    // The verdict of the editor's test: error flag, enable state and the plan type's ZB flag.
    void urteil(bool ok);
    void zeige(int matrix, int overlapTextId);
    // The owed program heading, red and large; the first of a run empties the list.
    void programmKopf(TFehlerListe& L, bool& Erst, const QString& heading);
    // Program k's group lines from the view texts, each section under its heading.
    void gruppenZeilen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& Erst, int k, const QString& kopfZwischen,
                       const QString& kopfUeberlapp, Zaehler& z);
    // The blank line, the locked editor, the count lines and the hook, when anything was found.
    void abschluss(TFehlerListe& L, bool fehler, const Zaehler& z, const QString& zwischenZeile,
                   const QString& ueberlappZeile);
};

} // namespace EAProg
