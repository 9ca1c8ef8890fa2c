#pragma once
// What the windows that use the serial lines offer the communication pump and the transfer
// commands besides being shown. Each such window is registered under its key
// (EditorOpeners.h) and implements the interface of its kind; the pump serves only the
// windows that exist and are visible.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace EditorOpeners {

// The transfer dialog's part in the link: its reply clock and its step decisions.
class ILinkTransfer {
public:
    virtual ~ILinkTransfer() = default;
    virtual void ZeitStart() = 0;
    // Ticks of the 100 ms timer since ZeitStart.
    virtual int Tag() const = 0;
    virtual void NextDS() = 0;
    virtual void TestAllrot() = 0;
    virtual void WarteAllrot() = 0;
    virtual void WarteBereit() = 0;
    virtual void SE_End_Typ() = 0;
    virtual void SE_End_VA() = 0;
    virtual QByteArray GetCode() = 0;
};

// The master/slave dialog: the type asked for has arrived; a reply to the mode change came.
class ILinkMasterSlave {
public:
    virtual ~ILinkMasterSlave() = default;
    virtual void TypDa() = 0;
    virtual void AntwortDa() = 0;
};

// The online green-time and green-wave dialogs: record data in, record values out.
class ILinkOnlineValues {
public:
    virtual ~ILinkOnlineValues() = default;
    virtual void Eintragen(const uint8_t* data, int count) = 0;
    virtual QByteArray Ausgeben() = 0;
};

// The online green-time dialog: the group its records are for; none while the entry is no
// group.
class ILinkOnlineGruppe {
public:
    virtual ~ILinkOnlineGruppe() = default;
    virtual std::optional<uint8_t> GetGruppe() const = 0;
};

// The printout capture windows: FDruckIst (the typed lines) and FDisplayPrint (the raw
// print data).
class IPrintoutCapture {
public:
    virtual ~IPrintoutCapture() = default;
    // Reads what the printout port has received; may raise EComError.
    virtual void ComPortPrintRxChar() = 0;
    // The printout line failed and closed itself (the port's name as the lists show it);
    // what was received stays, and reading goes on once the line is open again.
    virtual void printoutLineLost(const QString& port) = 0;
};

// The public-transport receiver (MOEPNV): while it is shown it alone uses the controller port.
class IReceiverWindow {
public:
    virtual ~IReceiverWindow() = default;
    // Reads and handles the receiver's replies; may raise EComError.
    virtual void UpdateData() = 0;
};

// The live windows FLifeTest, FNotSteuerung and FSimuWahl.
class ILiveWindow {
public:
    virtual ~ILiveWindow() = default;
    // With false: refreshes the window from the telegrams received.
    virtual void UpdateData(bool init) = 0;
};

// The transfer dialog (FSend), beside ITransferWindow. What the main window shows of a
// transfer goes through here; the dialog keeps its controls to itself.
class ITransferDialog {
public:
    virtual ~ITransferDialog() = default;
    // Send (true) or read back (false).
    virtual void SetSE(bool send) = 0;
    // The dialog is being opened anew.
    virtual void SetFirst() = 0;
    virtual void SetModified(bool modified) = 0;
    // The start button: its caption, and whether it can be pressed again.
    virtual void SetStartCaption(const QString& caption) = 0;
    virtual void SetStartEnabled(bool enabled) = 0;
    // The message line's lettering, then the message itself, which takes the status line's
    // place.
    virtual void SetMeldungSchrift(int points, Qt::GlobalColor colour) = 0;
    virtual void ZeigeMeldung(const QString& text) = 0;
};

// The single-printout window (FEinzelDr).
class ISingleControllerPrint {
public:
    virtual ~ISingleControllerPrint() = default;
    // Its request failed: the window's timer stops.
    virtual void StopTimer() = 0;
};

// The signal-head window of the VTR family (FSignal).
class ISignalHeadCount {
public:
    virtual ~ISignalHeadCount() = default;
    // Every active group has at least one signal head.
    virtual bool TestAktiveSignalgeber() = 0;
};

// The controller clock window (FDU): the date-time text of record 101, and the report of a
// controller of the wrong type when the clock was set.
class ILinkClock {
public:
    virtual ~ILinkClock() = default;
    virtual QByteArray GetDU() = 0;
    virtual void MeldeFaTyp() = 0;
};

// The flash delete window (FTools): what record 112 asks to delete.
class ILinkFlashDelete {
public:
    virtual ~ILinkFlashDelete() = default;
    virtual uint8_t GetKennung() = 0;
};

} // namespace EditorOpeners
