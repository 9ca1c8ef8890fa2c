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
