// The port panel of the main window: the lists the user picks the ports of the controller
// line and the printout line from, the notices when a line does not open, and the reaction
// to serial devices that come and go while the program runs. The link's port owner opens,
// configures and closes the lines.

#include "app/Haupt.h"

#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FConsole.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/LinkWindows.h"
#include "model/ControllerTypes.h"
#include "text/StringTools.h"
#include "text/Texts.h"
#include "link/LinkPorts.h"
#include "link/LinkState.h"
#include "app/LinkWindowHost.h"

#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include <exception>

namespace {

const QString& kKeine = TLinkPorts::Keine;

constexpr int kPortListIntervalMs = 1000;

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
    LinkPorts.setLog([this](int place, const QString& line) { console(this, place, line); });
    m_linkSeams = std::make_unique<LinkSeams>(LinkPorts.controller());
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
    ComAvList = TLinkPorts::available(&m_bekanntePorts);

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
    return TLinkPorts::deviceOf(S);
}

TLinkPorts::ControllerLine TFormHaupt::controllerLine() const
{
    TLinkPorts::ControllerLine line;
    line.oepnv = EditorOpeners::isOpen(EditorOpeners::MOEPNV);
    line.oneStopBit = UstNum == 1;
    line.fast = Ist_KSL48A();
    return line;
}

void TFormHaupt::InitComPortSteu()
{
    NoComSteu = true;
    if (!LinkPorts.openController(ComSteu, controllerLine())) {
        // A lost line set up anew for another controller type goes on waiting for its port.
        if (m_SteuLeitungVerloren)
            return;
        TMsgBox::ShowMessageBox(11618, 11619, MbOk);
        selectKeine(ComboBoxCOMSteu);
        ComboBoxCOMSteuChange();
        return;
    }
    // The line is set up anew: what the status bar said about the old one no longer holds.
    m_LeitungsMeldung.clear();
    m_SteuLeitungVerloren = false;
    NoComSteu = ComSteu == kKeine;
}

void TFormHaupt::LeitungVerloren()
{
    const QString port = StringTools::getCOMDisplayString(ComSteu);
    // The choice stays, as the printout line's does: the line opens again on the same port
    // once it is there again, after an adapter was plugged back. Until then the commands
    // that need the line go, and the user may choose another port through the list.
    m_SteuLeitungVerloren = true;
    NoComSteu = true;
    m_LeitungsMeldung = StringTools::substString(QStringLiteral(" Verbindung zur Steuerung unterbrochen ({1})"),
                                                 QStringLiteral("{1}"), port);
    StatusBarPanels[2]->setText(m_LeitungsMeldung);
    SetECStatus();
}

void TFormHaupt::ComboBoxCOMSteuChange()
{
    console(this, TLinkPorts::SteuChange, QStringLiteral("ComboBoxCOMSteuChange"));
    const QString old = ComSteu;
    ComSteu = StringTools::getCOMInternalString(ComboBoxCOMSteu->currentText());
    SetItemsCOM();
    // The lost line's port chosen again is opened again, as any port the user chooses.
    if (ComSteu == old && !m_SteuLeitungVerloren)
        return;
    m_SteuLeitungVerloren = false;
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
    // A port chosen or opened anew ends the wait for the lost one.
    m_DruckLeitungVerloren = false;
    if (!LinkPorts.openPrintout(ComPrint)) {
        TMsgBox::ShowMessageBox(11620, 11621, MbOk);
        selectKeine(ComboBoxCOMPrint);
        ComboBoxCOMPrintChange();
        return;
    }
    NoComPrint = ComPrint == kKeine;
}

void TFormHaupt::DeactivateComPrint()
{
    LinkPorts.deactivatePrintout();
}

void TFormHaupt::ActivateComPrint(int deviceTypeIndex, bool& bDeviceEnableStartStop)
{
    DeactivateComPrint();
    SetComPortPrintSpeed(deviceTypeIndex, bDeviceEnableStartStop);
    InitComPortPrint();
}

void TFormHaupt::SetComPortPrintSpeed(int deviceTypeIndex, bool& bDeviceEnableStartStop)
{
    bDeviceEnableStartStop = LinkPorts.setPrintDevice(deviceTypeIndex);
}

QStringList* TFormHaupt::GetComPrintDeviceTypeList()
{
    if (!m_pComPrintDeviceTypeList)
        m_pComPrintDeviceTypeList = std::make_unique<QStringList>(TLinkPorts::printDeviceNames());
    return m_pComPrintDeviceTypeList.get();
}

void TFormHaupt::WMDeviceChange()
{
    // Only a line whose chosen port is gone, or that is not open on it (its device failed or
    // it never opened), is opened again: an open line on a port that is still there keeps
    // running, so a device plugged in elsewhere does not break a session.
    auto needsReopen = [this](const TRS232Port& port, const QString& choice) {
        return LinkPorts.needsReopen(port, choice, ComAvList);
    };
    try {
        SetItemsCOM();
        if (transferRunning()) {
            // The controller line belongs to the transfer; it is looked at once that ends.
            m_GeraeteAenderungOffen = true;
        } else {
            m_GeraeteAenderungOffen = false;
            if (m_SteuLeitungVerloren)
                reopenLostController();
            else if (needsReopen(LinkPorts.controller(), ComSteu))
                InitComPortSteu();
        }
        if (m_DruckLeitungVerloren)
            reopenLostPrintout();
        else if (needsReopen(LinkPorts.printout(), ComPrint))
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
    // A device may come back under the name it had, so the list shows no change.
    else {
        if (m_SteuLeitungVerloren && !transferRunning())
            reopenLostController();
        if (m_DruckLeitungVerloren)
            reopenLostPrintout();
    }
}

namespace {

// Whether a lost line's port is listed again; a list that cannot be read now is asked again
// with the next look.
bool portIsBack(const QString& port)
{
    try {
        return TLinkPorts::available().contains(port);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void TFormHaupt::reopenLostController()
{
    if (!m_SteuLeitungVerloren || ComSteu == kKeine)
        return;
    // Quietly: a port that is not back yet is tried again with the next look at the list.
    if (!portIsBack(ComSteu) || !LinkPorts.openController(ComSteu, controllerLine()))
        return;
    m_SteuLeitungVerloren = false;
    m_LeitungsMeldung.clear();
    NoComSteu = false;
    SetECStatus();
}

void TFormHaupt::DruckLeitungVerloren()
{
    // The choice stays: the line is to go on on the same port. Until then it has none, and
    // the user may choose another through the list.
    m_DruckLeitungVerloren = true;
    NoComPrint = true;
    SetECStatus();
    const QString port = StringTools::getCOMDisplayString(ComPrint);
    // Told once by the capture windows, and kept in the status bar until the line is back,
    // as the controller line's loss is.
    m_DruckLeitungsMeldung = StringTools::substString(QStringLiteral(" Verbindung zum Mitschreiben unterbrochen ({1})"),
                                                      QStringLiteral("{1}"), port);
    StatusBarPanels[2]->setText(m_DruckLeitungsMeldung);
    for (const QString* key : {&EditorOpeners::FDruckIst, &EditorOpeners::FDisplayPrint}) {
        QWidget* w = EditorOpeners::existingWindow(*key);
        if (!w || !w->isVisible())
            continue;
        if (auto* capture = dynamic_cast<EditorOpeners::IPrintoutCapture*>(w))
            capture->printoutLineLost(port);
    }
}

void TFormHaupt::reopenLostPrintout()
{
    if (!m_DruckLeitungVerloren || ComPrint == kKeine)
        return;
    if (!portIsBack(ComPrint) || !LinkPorts.openPrintout(ComPrint))
        return;
    m_DruckLeitungVerloren = false;
    NoComPrint = false;
    SetECStatus();
}

void TFormHaupt::ComboBoxCOMSteuKeyPress(int& Key)
{
    Key = 0;
}

void TFormHaupt::ComboBoxCOMDropDown() {}
