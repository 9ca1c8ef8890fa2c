#pragma once
// The two serial lines of the program, the controller line and the printout line, and their
// line settings. The link owns them: this opens, configures and closes them; the main window
// shows the user's choice of port and passes it here; the step machines take the controller
// line from here. A port is chosen by its name as the lists show it ("COM 1", a device name,
// or "Keine" for none).

#include "link/RS232Port.h"

#include <QString>
#include <QStringList>

#include <functional>

class TLinkPorts {
public:
    // The internal word for "no port".
    static const QString Keine;

    // Where a step lands in the console: the controller line (1xx), the printout line (2xx).
    enum ConsolePlace : int {
        SteuDeaktiv = 101,
        SteuSetzen = 102,
        SteuAktiv = 103,
        SteuChange = 104,
        PrintDeaktiv = 201,
        PrintSetzen = 202,
        PrintAktiv = 203,
        PrintSpeed = 204,
    };
    using Log = std::function<void(int place, const QString& line)>;

    // What decides the controller line's settings: the public-transport parameter window
    // talks 9600 8N1 to its device; the controllers talk even parity, one stop bit for the
    // first controller type and two for the others, 57600 baud for the fast family, else 9600.
    struct ControllerLine {
        bool oepnv = false;
        bool oneStopBit = false;
        bool fast = false;
    };

    TLinkPorts() = default;
    TLinkPorts(const TLinkPorts&) = delete;
    TLinkPorts& operator=(const TLinkPorts&) = delete;

    void setLog(Log log) { m_log = std::move(log); }

    TRS232Port& controller() { return m_controller; }
    TRS232Port& printout() { return m_printout; }
    const TRS232Port& controller() const { return m_controller; }
    const TRS232Port& printout() const { return m_printout; }

    // Closes the controller line and opens it on the chosen port with the settings. False
    // when the port could not be opened; the line is closed then. "Keine" only closes.
    bool openController(const QString& choice, const ControllerLine& line);
    // Closes the printout line and opens it on the chosen port, its input emptied. False
    // when it could not be opened. "Keine" only closes.
    bool openPrintout(const QString& choice);
    void deactivatePrintout();
    // Sets the printout line to the settings of a printout device type (an index into
    // printDeviceNames()); an index outside the list keeps 1200 baud, two stop bits. Returns
    // whether the capture window offers its start and stop buttons for that device.
    bool setPrintDevice(int deviceTypeIndex);
    // The names of the printout device types, in the language shown.
    static QStringList printDeviceNames();
    // Closes both lines, as the program ends; a fault on the way is of no interest then.
    void closeAll();

    // A line is opened again after a device change when its chosen port is gone or it is not
    // open on it; an open line on a port that is still there keeps running.
    bool needsReopen(const TRS232Port& port, const QString& choice, const QStringList& available) const;

    // The device name of a choice: the blank of the list's "COM 1" goes.
    static QString deviceOf(const QString& choice);
    // The ports present in list form ("COM 1"), sorted, and "Keine" last; `raw` gets the
    // enumerator's names, sorted, to tell a later change of the device list.
    static QStringList available(QStringList* raw = nullptr);

private:
    void log(int place, const QString& line) const;

    TRS232Port m_controller;
    TRS232Port m_printout;
    Log m_log;
};
