#pragma once
// What the windows that print need of the program's print dispatch: the print driver for a
// printable object, the program's printer, the error list's print command and the
// controller's continuous prints. The dispatch installs itself when the main window makes
// it; until then (and in tools without it) there is none, and every caller has a plain
// answer for that case.

class IDrucken;
class QPrinter;

class IPrintService {
public:
    virtual ~IPrintService() = default;

    // The print driver: the printer check, the copies asked for, the job around the object's
    // pages.
    virtual void Drucken(IDrucken* printout) {}
    // The printer the printout windows print on: the program's printer as the printer setup
    // chose it.
    virtual QPrinter* programPrinter() { return nullptr; }
    // The error list's print command: the printer check, the print dialog and the printout.
    virtual void DruckFehlerliste() {}
    // The continuous prints of the controller that are switched on: current state, line-wise
    // faults, line-wise program changes.
    struct DruckAktiv {
        bool ist = false;
        bool stoer = false;
        bool pw = false;
    };
    virtual DruckAktiv druckAktiv() const { return {}; }
    // Switches the controller's as-run printing on and off by its print commands.
    virtual void DruckIsteinStClick() {}
    virtual void DruckIstausStClick() {}
};

// The installed print service; null while there is none.
IPrintService* printService();
void setPrintService(IPrintService* service);
