#pragma once
// What the link calls on the windows around it: the reply clock and the step decisions of
// the transfer dialog, the master/slave dialog, the online parameter dialogs, the console
// and two values of the main window. The program installs the host that reaches its windows;
// without one, or while a window cannot be had, every call says so and nothing is taken as
// done.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

class LinkHost {
public:
    virtual ~LinkHost() = default;

    // ---- Reply clock: the tick count of the transfer dialog's 100 ms timer ----
    // Makes the transfer dialog when it does not exist and restarts its clock; false when no
    // dialog can be had.
    virtual bool ZeitStart() { return false; }
    // Ticks since the last ZeitStart; empty while the transfer dialog does not exist, which
    // counts as a time-out.
    virtual std::optional<int> Zeit() { return std::nullopt; }

    // ---- The transfer dialog's part of a transfer; false: the dialog is not available ----
    virtual bool NextDS() { return false; }
    virtual bool TestAllrot() { return false; }
    virtual bool WarteAllrot() { return false; }
    virtual bool WarteBereit() { return false; }
    virtual bool SE_End_Typ() { return false; }
    virtual bool SE_End_VA() { return false; }
    // A received record changed the data set during this read.
    virtual bool SetModified(bool modified) { return false; }
    // The user code of the dialog's code field in the scrambled form record 102 carries.
    virtual std::optional<QByteArray> GetCode() { return std::nullopt; }

    // ---- Master/slave dialog, made when it does not exist: reply 106 arrived; a reply to
    // the mode change arrived (its transfer indicator goes white) ----
    virtual bool TypDa() { return false; }
    virtual bool MasterAntwort() { return false; }

    // ---- Online windows the requests read or open ----
    // The output test window is shown: the 48 family's status poll carries its output.
    virtual bool TestAusgangSichtbar() { return false; }
    // The clock window's date-time text for record 101, the window made when needed.
    virtual std::optional<QByteArray> GetDU() { return std::nullopt; }
    // The clock was set: the clock window reports a controller of the wrong type, then goes.
    virtual bool UhrGesetzt(bool falscherTyp) { return false; }
    // The group selected in the online green-time window.
    virtual std::optional<uint8_t> GetGruppe() { return std::nullopt; }
    // The kind of deletion chosen in the flash delete window.
    virtual std::optional<uint8_t> GetKennung() { return std::nullopt; }
    // The controller accepted the code: the online window of OnlineParTyp opens.
    virtual bool ZeigeParaOnline(int typ) { return false; }

    // ---- Online parameter dialogs: record data of replies 108 and 110 in, the values of
    // records 109 and 111 out ----
    virtual bool GruenZeitenEintragen(const uint8_t* data, int count) { return false; }
    virtual bool GrueneWelleEintragen(const uint8_t* data, int count) { return false; }
    virtual std::optional<QByteArray> GruenZeitenAusgeben() { return std::nullopt; }
    virtual std::optional<QByteArray> GrueneWelleAusgeben() { return std::nullopt; }

    // ---- Main window ----
    // The PC program's version ("1.00"); empty when there is no main window.
    virtual QString Versionsnummer() { return {}; }
    // The data set's program name; empty when there is no main window.
    virtual QString Get_ProgName() { return {}; }
    // Build number of the program that created the loaded data set; 0, as for a new data
    // set, when there is no main window.
    virtual uint16_t BuildMitDemGeladeneProgrammErstelltWurde() { return 0; }
    // The build number a controller reported with its data set.
    virtual void SetBuildMitDemGeladeneProgrammErstelltWurde(uint16_t build) {}
    // The controller type of the device record changed: the type selection follows it.
    virtual void SetComboAnlagentyp() {}
    // A line for the diagnostic console; forced lines are kept while the console is hidden.
    virtual void WriteLine(const QString& line, bool force) {}
};

namespace LinkHosts {

// Installs the host and returns the one it replaces; null goes back to the host that has
// no windows.
LinkHost* install(LinkHost* host);
// Never null.
LinkHost& current();

} // namespace LinkHosts
