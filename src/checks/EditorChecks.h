#pragma once
// The keys of the editors of the signal programs, and the signal timing plan editor's
// adaptation of the programs to changed group master data. The checks make their own tests
// on the stored programs; these keys only name the editors the main window opens on a fault.

#include "model/SignalPrograms.h"

#include <QString>

namespace EditorOpeners {

inline const QString FPhasenplan = QStringLiteral("FPhasenplan"); // signal timing plan editor
inline const QString FEinSchritt = QStringLiteral("FEinSchritt");
inline const QString FAus1Schritt = QStringLiteral("FAus1Schritt");
inline const QString FAus2Schritt = QStringLiteral("FAus2Schritt");
inline const QString FEinProg = QStringLiteral("FEinProg"); // offers ISwitchProgramLight
inline const QString FAus1Prog = QStringLiteral("FAus1Prog");
inline const QString FAus2Prog = QStringLiteral("FAus2Prog");
inline const QString FUebergangsprogramme = QStringLiteral("FUebergangsprogramme");

// The signal timing plan editor's adaptation of the programs to changed group master data:
// checks the programs and opens the editor on the first faulty one.
class ISignalPlanAdaptation {
public:
    virtual ~ISignalPlanAdaptation() = default;
    virtual void ProgrammModify(PD_TYP* programs) = 0;
};

} // namespace EditorOpeners
