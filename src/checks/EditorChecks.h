#pragma once
// How the checks reach the tests that the editors of the signal programs own: the keys of
// those editors, what each offers, and the lookup through which a check finds the editor
// registered under a key. The editor registry (dialogs/EditorOpeners.h) installs the
// lookup; without it no editor is there and each test counts as not made.

#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"

#include <QObject>
#include <QString>

#include <functional>

class TFehlerListe;

namespace EditorOpeners {

inline const QString FPhasenplan = QStringLiteral("FPhasenplan"); // signal timing plan editor
inline const QString FEinSchritt = QStringLiteral("FEinSchritt");
inline const QString FAus1Schritt = QStringLiteral("FAus1Schritt");
inline const QString FAus2Schritt = QStringLiteral("FAus2Schritt");
inline const QString FEinProg = QStringLiteral("FEinProg"); // offers ISwitchProgramLight
inline const QString FAus1Prog = QStringLiteral("FAus1Prog");
inline const QString FAus2Prog = QStringLiteral("FAus2Prog");
inline const QString FUebergangsprogramme = QStringLiteral("FUebergangsprogramme");

// The signal timing plan editor (FPhasenplan).
class ISignalPlanChecks {
public:
    virtual ~ISignalPlanChecks() = default;
    // Whether the program, taken as program p (0-based) for the required intergreens, keeps
    // its intergreen times.
    virtual bool TestZwischenZeiten(const PD_TYP& program, int p) = 0;
};

// The signal timing plan editor's time tests that the per-program plan checks use.
class ISignalPlanTimeTests {
public:
    virtual ~ISignalPlanTimeTests() = default;
    // Group g (counted from 1): its two greens with red-amber, amber and a 1 s gap overlap,
    // or a green leaves less than amber + red-amber + 1 s of the cycle.
    virtual bool TestGruenUeberlapp(const PD_TYP& program, int g) = 0;
    // Seconds from tv to tb, wrapping over the cycle, corrected for the sync delays and
    // demand times: a green length.
    virtual int Gett(int tv, int tb, const PD_TYP& program) = 0;
    // Not empty when non-conflicting pedestrian groups are switched on together with
    // vehicle group g; remembers per group whether it is such a pedestrian group.
    virtual QString CheckFGNachKfz(const PD_TYP& program, int g) = 0;
    virtual int Export_FGnachKFZAktuell(int l) = 0;
};

// The signal timing plan editor's adaptation of the programs to changed group master data:
// checks the programs and opens the editor on the first faulty one.
class ISignalPlanAdaptation {
public:
    virtual ~ISignalPlanAdaptation() = default;
    virtual void ProgrammModify(PD_TYP* programs) = 0;
};

// The interval editors of the switch programs and the transition program editor: whether a
// program keeps its intergreen times (true when it does).
class IIntervalIntergreens {
public:
    virtual ~IIntervalIntergreens() = default;
    virtual bool TestZwischenZeiten(const EAP_TYP& program, int pnrVon, int pnrNach, int gsp) = 0;
    // A transition program, with the check of all transition programs when asked.
    virtual bool BerechneZwischenZeiten(const EAP_TYP& program, int pnr, bool pruefeAlleUebergangsprogramme) = 0;
};

// The step editors of the switch programs: whether program p's three steps keep their
// intergreen times.
class IStepIntergreens {
public:
    virtual ~IStepIntergreens() = default;
    virtual bool TestZwischenZeitenEAS(const EAS_TYP (&steps)[3], int p) = 0;
};

// What the whole data set check asks of the editors besides pass or fail: each runs its own
// intergreen test of a program, keeps the achieved intergreens of that test and writes its
// findings into the list under its own block heading.

// The signal timing plan editor (FPhasenplan).
class ISignalPlanPairTests {
public:
    virtual ~ISignalPlanPairTests() = default;
    // Tests program p's plan and refreshes the editor's intergreen display.
    virtual void BerechneZwischenZeiten2(const PD_TYP& program, int p) = 0;
    // The change from the switch-on program into program p, and from program p into the
    // targeted switch-off program.
    virtual void BerechneZwischenZeitenAnfang(int p) = 0;
    virtual void BerechneZwischenZeitenEnde(int p) = 0;
    // Achieved intergreen from clearing group s to entering group z of the last test; 999
    // where the test found no time, -1 for a hostile overlap.
    virtual int GetCalczs(int z, int s) = 0;
    // A finding under "Signalzeitenplan - Programm {1}:" with group heading when due.
    virtual void Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& ErsteAusgabe, int p, int g,
                           const QString& text, bool leer) = 0;
    // A finding of the change from the switch-on program (Ein) or into the switch-off program.
    virtual void EintragenUeber(TFehlerListe& L, bool& ProgUeber, bool Ein, bool& ErsteAusgabe, int p, int g,
                                const QString& text) = 0;
};

// The editors of the switch programs, interval form (FEinProg, FAus1Prog) and step form
// (FEinSchritt, FAus1Schritt): 101 switch-on, 102 targeted switch-off.
class ISwitchProgramPairTests {
public:
    virtual ~ISwitchProgramPairTests() = default;
    virtual void SetPlanTyp(int typ) = 0;
    virtual int GetCalczs(int z, int s) = 0;
    // A finding under the heading of the plan type set last.
    virtual void Eintragen(TFehlerListe& L, bool& ProgUeber, bool& GrpUeber, bool& ErsteAusgabe, int p, int g,
                           const QString& text) = 0;
};

class IIntervalPairTests : public virtual ISwitchProgramPairTests {
public:
    virtual void BerechneZwischenZeiten2(const EAP_TYP& program, int p) = 0;
};

class IStepPairTests : public virtual ISwitchProgramPairTests {
public:
    virtual void BerechneZwischenZeiten2(const EAS_TYP (&steps)[3], int p) = 0;
};

// The signal timing plan editor: the program-change points of all programs holding data
// agree.
class ISignalPlanGspCheck {
public:
    virtual ~ISignalPlanGspCheck() = default;
    virtual bool CheckGSPGleich() = 0;
};

} // namespace EditorOpeners

namespace EditorChecks {

// Answers the editor registered under the key, made when it is made on first use; null
// when there is none.
using Lookup = std::function<QObject*(const QString& key)>;
// Installs the lookup and returns the one it replaces.
Lookup installLookup(Lookup lookup);

QObject* editor(const QString& key);

// The editor as what it offers; null when it is not there or offers no such thing.
template <typename Capability>
Capability* editorAs(const QString& key)
{
    return dynamic_cast<Capability*>(editor(key));
}

} // namespace EditorChecks
