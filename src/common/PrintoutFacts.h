#pragma once
// What every printout says about the program and the planned controller as the main window
// shows them: the program's designation in the page footer, the controller type's short name
// and the firmware version in the info block. The main window installs its source here when
// it is built; without one (a tool or test without the main window) every fact is the empty
// text, which the printouts leave blank.

#include <QString>

namespace PrintoutFacts {

class Source {
public:
    virtual ~Source() = default;
    // "Korvalinde" and the program version.
    virtual QString progBezeichnung() const = 0;
    // Short name of the controller type chosen in the main window; empty before one is.
    virtual QString anlagenTypKurz() const = 0;
    // The firmware version shown in the main window's visible version selector (the KSL one
    // first, then the VTR one); empty when neither is visible.
    virtual QString getAppVersion() const = 0;
};

// Installs the source and returns the one it replaces; null removes it.
Source* install(Source* source);
Source* installed();

QString progBezeichnung();
QString anlagenTypKurz();
QString getAppVersion();

} // namespace PrintoutFacts
