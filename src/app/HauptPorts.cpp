// The two serial lines of the main window: the controller line and the printout line, the
// lists the user picks their ports from, their line settings, and the reaction to serial
// devices that come and go while the program runs.

#include "app/Haupt.h"

#include "common/AppGlobals.h"
#include "common/ControllerTypes.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FConsole.h"
#include "dialogs/FMessageBox.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "link/LinkState.h"
#include "app/LinkWindowHost.h"

#include <QComboBox>
#include <QTimer>

#include <exception>

namespace {

// The internal word for "no port"; the lists show it as text 1007.
const QString kKeine = QStringLiteral("Keine");

constexpr int kPortListIntervalMs = 1000;

// Places of the console lines of the controller line (1xx) and the printout line (2xx).
enum ConsolePlace : int {
    kSteuDeaktiv = 101,
    kSteuSetzen = 102,
    kSteuAktiv = 103,
    kSteuChange = 104,
    kPrintDeaktiv = 201,
    kPrintSetzen = 202,
    kPrintAktiv = 203,
    kPrintSpeed = 204,
};

// Line settings of one printout device type.
struct PrintDevice {
    int textId;
    TRS232Port::TBaudRate baud;
    TRS232Port::TStopBits stopBits;
    bool startStop; // the capture window offers its start and stop buttons
};

const PrintDevice kPrintDevices[] = {
    {TextId(11907), TRS232Port::br1200, TRS232Port::sb2, true},
    {TextId(11908), TRS232Port::br9600, TRS232Port::sb2, true},
    {TextId(11909), TRS232Port::br19200, TRS232Port::sb2, true},
    {TextId(11910), TRS232Port::br1200, TRS232Port::sb2, true},
    {TextId(11911), TRS232Port::br1200, TRS232Port::sb2, true},
    {TextId(11912), TRS232Port::br1200, TRS232Port::sb2, false},
    {TextId(11913), TRS232Port::br9600, TRS232Port::sb2, false},
    {TextId(11914), TRS232Port::br1200, TRS232Port::sb2, false},
    {TextId(11915), TRS232Port::br9600, TRS232Port::sb1, false},
    {TextId(11916), TRS232Port::br9600, TRS232Port::sb1, false},
};
constexpr int kPrintDeviceCount = int(sizeof kPrintDevices / sizeof kPrintDevices[0]);

void console(const TFormHaupt* sender, int place, const QString& line)
{
    if (FormConsole)
        FormConsole->WriteLine(sender, place, line);
}

// A transfer holds the controller line: it is neither closed nor reopened under it.
bool transferRunning()
{
    return IOAktiv || S_Sch != 0;
}

void selectKeine(QComboBox* list)
{
    const int index = list->findText(StringTools::getCOMDisplayString(kKeine));
    list->setCurrentIndex(index);
}

} // namespace

void TFormHaupt::connectPortPanel()
{
    m_linkSeams = std::make_unique<LinkSeams>(ComPortSteu);
    // Only the user's choice counts; the refills of the lists change their selection too.
    connect(ComboBoxCOMSteu, &QComboBox::activated, this, [this] { ComboBoxCOMSteuChange(); });
    connect(ComboBoxCOMPrint, &QComboBox::activated, this, [this] { ComboBoxCOMPrintChange(); });

    TimerPortList = new QTimer(this);
    TimerPortList->setObjectName(QStringLiteral("TimerPortList"));
    TimerPortList->setInterval(kPortListIntervalMs);
    connect(TimerPortList, &QTimer::timeout, this, [this] { PortListCheck(); });
    TimerPortList->start();
}

void TFormHaupt::SetItemsCOM()
{
    ComAvList.clear();
    TRS232Port::EnumComDevices(&ComAvList);
    m_bekanntePorts = ComAvList;
    m_bekanntePorts.sort();
    for (QString& name : ComAvList) {
        if (name.contains(QStringLiteral("COM")))
            name.insert(3, u' ');
    }
    ComAvList.sort();
    ComAvList.append(kKeine);

    ComboBoxCOMSteu->clear();
    ComboBoxCOMPrint->clear();
    for (const QString& name : std::as_const(ComAvList)) {
        const QString shown = StringTools::getCOMDisplayString(name);
        // A port chosen for one line is not offered for the other; "Keine" is offered to both.
        if (name != ComPrint || name == kKeine)
            ComboBoxCOMSteu->addItem(shown);
        if (name != ComSteu || name == kKeine)
            ComboBoxCOMPrint->addItem(shown);
    }
    ComboBoxCOMSteu->setCurrentIndex(ComboBoxCOMSteu->findText(StringTools::getCOMDisplayString(ComSteu)));
    ComboBoxCOMPrint->setCurrentIndex(ComboBoxCOMPrint->findText(StringTools::getCOMDisplayString(ComPrint)));
}

QString TFormHaupt::ComBlancWeg(const QString& S) const
{
    if (S.indexOf(u' ') == 3)
        return S.left(3) + S.mid(4);
    return S;
}

void TFormHaupt::InitComPortSteu()
{
    console(this, kSteuDeaktiv, QStringLiteral("deaktiviere ComPortSteu"));
    NoComSteu = true;
    ComPortSteu.setActive(false);
    if (ComSteu == kKeine)
        return;

    if (EditorOpeners::isOpen(EditorOpeners::MOEPNV)) {
        console(this, kSteuSetzen, QStringLiteral("set ComPortSteu OEPNV sb1, 9600, none"));
        ComPortSteu.setStopBits(TRS232Port::sb1);
        ComPortSteu.setbaudRate(TRS232Port::br9600);
        ComPortSteu.setParity(TRS232Port::None);
    } else {
        console(this, kSteuSetzen, QStringLiteral("set ComPortSteu even"));
        ComPortSteu.setParity(TRS232Port::Even);
        if (UstNum == 1) {
            console(this, kSteuSetzen, QStringLiteral("set ComPortSteu sb1"));
            ComPortSteu.setStopBits(TRS232Port::sb1);
        } else {
            console(this, kSteuSetzen, QStringLiteral("set ComPortSteu sb2"));
            ComPortSteu.setStopBits(TRS232Port::sb2);
        }
        if (Ist_KSL48A()) {
            console(this, kSteuSetzen, QStringLiteral("set ComPortSteu 57600"));
            ComPortSteu.setbaudRate(TRS232Port::br57600);
        } else {
            console(this, kSteuSetzen, QStringLiteral("set ComPortSteu 9600"));
            ComPortSteu.setbaudRate(TRS232Port::br9600);
        }
    }

    // The port keeps the device's own name; the toolkit resolves it to the device path.
    const QString device = ComBlancWeg(ComSteu);
    console(this, kSteuSetzen, QStringLiteral("set ComPortSteu ") + device);
    ComPortSteu.setDeviceName(device);

    NoComSteu = false;
    console(this, kSteuAktiv, QStringLiteral("aktiviere ComPortSteu ..."));
    try {
        ComPortSteu.setActive(true);
    } catch (const EComError&) {
        TMsgBox::ShowMessageBox(11618, 11619, MbOk);
        NoComSteu = true;
        selectKeine(ComboBoxCOMSteu);
        ComboBoxCOMSteuChange();
        return;
    }
    console(this, kSteuAktiv, QStringLiteral("aktiviert ComPortSteu"));
}

void TFormHaupt::ComboBoxCOMSteuChange()
{
    console(this, kSteuChange, QStringLiteral("ComboBoxCOMSteuChange"));
    const QString old = ComSteu;
    ComSteu = StringTools::getCOMInternalString(ComboBoxCOMSteu->currentText());
    SetItemsCOM();
    if (ComSteu == old)
        return;
    InitComPortSteu();
    SetECStatus();
}

void TFormHaupt::ComboBoxCOMPrintChange()
{
    const QString old = ComPrint;
    ComPrint = StringTools::getCOMInternalString(ComboBoxCOMPrint->currentText());
    SetItemsCOM();
    if (ComPrint == old)
        return;
    InitComPortPrint();
    SetECStatus();
}

void TFormHaupt::InitComPortPrint()
{
    NoComPrint = true;
    console(this, kPrintDeaktiv, QStringLiteral("deaktiviere/close ComPortPrint"));
    try {
        ComPortPrint.setActive(false);
        ComPortPrint.Close();
    } catch (const std::exception&) {
        // Closing again is all that is needed: the steps below set the new device and open it.
        console(this, kPrintDeaktiv, QStringLiteral("Exception: deaktiviere ComPortPrint"));
        ComPortPrint.Close();
    }
    if (ComPrint == kKeine)
        return;

    const QString device = ComBlancWeg(ComPrint);
    console(this, kPrintSetzen, QStringLiteral("set ComPortPrint ") + device);
    ComPortPrint.setDeviceName(device);
    NoComPrint = false;

    console(this, kPrintAktiv, QStringLiteral("aktiviere/open/purge ComPortPrint ..."));
    try {
        ComPortPrint.Open();
        ComPortPrint.setActive(true);
        ComPortPrint.PurgeInput();
    } catch (const EComError&) {
        TMsgBox::ShowMessageBox(11620, 11621, MbOk);
        NoComPrint = true;
        selectKeine(ComboBoxCOMPrint);
        ComboBoxCOMPrintChange();
        return;
    }
    console(this, kPrintAktiv, QStringLiteral("aktiviert ComPortPrint"));
}

void TFormHaupt::DeactivateComPrint()
{
    if (!ComPortPrint.active())
        return;
    console(this, kPrintDeaktiv, QStringLiteral("deaktiviere ComPortPrint ...."));
    ComPortPrint.setActive(false);
    console(this, kPrintDeaktiv, QStringLiteral("deaktiviert ComPortPrint"));
}

void TFormHaupt::ActivateComPrint(int deviceTypeIndex, bool& bDeviceEnableStartStop)
{
    DeactivateComPrint();
    SetComPortPrintSpeed(deviceTypeIndex, bDeviceEnableStartStop);
    InitComPortPrint();
}

void TFormHaupt::SetComPortPrintSpeed(int deviceTypeIndex, bool& bDeviceEnableStartStop)
{
    const bool wasActive = ComPortPrint.active();
    if (wasActive)
        ComPortPrint.setActive(false);
    console(this, kPrintSpeed, QStringLiteral("SetComPortPrintSpeed"));

    // An index outside the table is a fault of the caller; the line then keeps the defaults.
    TRS232Port::TBaudRate baud = TRS232Port::br1200;
    TRS232Port::TStopBits stopBits = TRS232Port::sb2;
    const TRS232Port::TParity parity = TRS232Port::Even;
    bDeviceEnableStartStop = true;
    if (deviceTypeIndex >= 0 && deviceTypeIndex < kPrintDeviceCount) {
        const PrintDevice& d = kPrintDevices[deviceTypeIndex];
        baud = d.baud;
        stopBits = d.stopBits;
        bDeviceEnableStartStop = d.startStop;
    }
    ComPortPrint.setbaudRate(baud);
    ComPortPrint.setStopBits(stopBits);
    ComPortPrint.setParity(parity);
    ComPortPrint.PurgeInput();
    if (wasActive)
        ComPortPrint.setActive(true);
    console(this, kPrintSpeed,
            QStringLiteral("SetComPortPrintSpeed gesetzt. ") + QString::number(int(baud)) + QStringLiteral(", ")
                + QString::number(int(stopBits)) + QStringLiteral(", ") + QString::number(int(parity)));
}

QStringList* TFormHaupt::GetComPrintDeviceTypeList()
{
    if (!m_pComPrintDeviceTypeList) {
        m_pComPrintDeviceTypeList = std::make_unique<QStringList>();
        for (const PrintDevice& d : kPrintDevices)
            m_pComPrintDeviceTypeList->append(LoadStr(d.textId));
    }
    return m_pComPrintDeviceTypeList.get();
}

void TFormHaupt::WMDeviceChange()
{
    // Only a line whose chosen port is gone, or that is not open on it (its device failed or
    // it never opened), is opened again: an open line on a port that is still there keeps
    // running, so a device plugged in elsewhere does not break a session.
    auto needsReopen = [this](const TRS232Port& port, const QString& choice) {
        if (choice == kKeine)
            return false;
        return !ComAvList.contains(choice) || !port.active() || port.deviceName() != ComBlancWeg(choice);
    };
    try {
        SetItemsCOM();
        if (transferRunning()) {
            // The controller line belongs to the transfer; it is looked at once that ends.
            m_GeraeteAenderungOffen = true;
        } else {
            m_GeraeteAenderungOffen = false;
            if (needsReopen(ComPortSteu, ComSteu))
                InitComPortSteu();
        }
        if (needsReopen(ComPortPrint, ComPrint))
            InitComPortPrint();
        SetECStatus();
    } catch (const std::exception&) {
        // What was reached stays; the next change of the device list tries again.
    }
}

void TFormHaupt::PortListCheck()
{
    QStringList now;
    try {
        TRS232Port::EnumComDevices(&now);
    } catch (const std::exception&) {
        return;
    }
    now.sort();
    const bool changed = now != m_bekanntePorts;
    if (changed || (m_GeraeteAenderungOffen && !transferRunning()))
        WMDeviceChange();
}

void TFormHaupt::ComboBoxCOMSteuKeyPress(int& Key)
{
    Key = 0;
}

void TFormHaupt::ComboBoxCOMDropDown() {}
