#pragma once
// Shared by the tests of the two capture windows: a main window that owns a printout port on
// a real pseudo-terminal and notes the port and print commands it is asked for, a data folder
// of the test's own, and a controller that sends its printout bytes down the line.

#include "support/PseudoTerminal.h"
#include "support/TempHome.h"

#include "common/AppGlobals.h"
#include "common/Settings.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/MainWindowServices.h"
#include "printing/PrintService.h"
#include "link/LinkPorts.h"
#include "link/PrintRequests.h"
#include "printout/DisplayDataLines.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

namespace kvtest {

class CaptureMainWindow : public IMainWindowServices, public IPrintService {
public:
    QWidget* mainWidget() override { return nullptr; }
    QString versionsnummerKomplett() const override { return {}; }
    bool consoleMenuVisible() const override { return false; }
    void setConsoleMarkVisible(bool) override {}

    TRS232Port* comPortPrint() override { return &ports.printout(); }
    QStringList GetComPrintDeviceTypeList() override { return TLinkPorts::printDeviceNames(); }
    void ActivateComPrint(int deviceTypeIndex, bool& bDeviceEnableStartStop) override
    {
        calls << QStringLiteral("ActivateComPrint %1").arg(deviceTypeIndex);
        ports.deactivatePrintout();
        bDeviceEnableStartStop = ports.setPrintDevice(deviceTypeIndex);
        ports.openPrintout(device);
    }
    void DeactivateComPrint() override
    {
        calls << QStringLiteral("DeactivateComPrint");
        ports.deactivatePrintout();
    }
    void SetComPortPrintSpeed(int deviceTypeIndex, bool& bDeviceEnableStartStop) override
    {
        calls << QStringLiteral("SetComPortPrintSpeed %1").arg(deviceTypeIndex);
        bDeviceEnableStartStop = ports.setPrintDevice(deviceTypeIndex);
    }
    void DruckIsteinStClick() override { calls << QStringLiteral("DruckIsteinSt"); }
    void DruckIstausStClick() override { calls << QStringLiteral("DruckIstausSt"); }
    QString printableCharacters() const override
    {
        QString set;
        for (int c = 32; c <= 125; ++c)
            set.append(QChar(c));
        return set + QStringLiteral("äÄöÖüÜß");
    }
    bool istEntwickler() const override { return entwickler; }

    TLinkPorts ports;
    QString device;
    QStringList calls;
    bool entwickler = false;
};

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(line.ok());
        DisplayDataPhase::resetGroupCount();
        main.device = line.devicePath();
        setMainWindowServices(&main);
        setPrintService(&main);
        m_previousDir = DirDatenSimu;
        DirDatenSimu = QDir(tempHome()).filePath(QStringLiteral("Simu"));
        QDir().mkpath(DirDatenSimu);
        m_previousNoComSteu = NoComSteu;
        m_previousComSteuAktiv = ComSteuAktiv;
        NoComSteu = false;
        ComSteuAktiv = false;
        // The settings store outlives a test: every test starts from the defaults.
        TSettings::getInstance()->WriteInteger(QStringLiteral("DP_Devicetype"), 0);
        TSettings::getInstance()->WriteInteger(QStringLiteral("DP_MaxErrorCount"), 10);
        installLink();
    }
    void TearDown() override
    {
        PrintRequests::install(std::move(m_previousPrint));
        main.ports.closeAll();
        setMainWindowServices(nullptr);
        setPrintService(nullptr);
        EditorOpeners::clearOpen();
        DirDatenSimu = m_previousDir;
        NoComSteu = m_previousNoComSteu;
        ComSteuAktiv = m_previousComSteuAktiv;
        DisplayDataPhase::resetGroupCount();
    }

    // The link joins: print commands can reach the controller.
    void installLink()
    {
        PrintRequests::Sender previous = PrintRequests::install([this](int8_t nr, int8_t) { printNumbers.push_back(nr); });
        if (!m_linkInstalled)
            m_previousPrint = std::move(previous);
        m_linkInstalled = true;
    }
    void removeLink() { PrintRequests::install({}); }

    // The controller sends the bytes; returns once the program's port holds them.
    void send(const QByteArray& bytes)
    {
        TRS232Port& port = main.ports.printout();
        ASSERT_TRUE(port.active());
        const int expected = port.InputCount() + int(bytes.size());
        line.send(bytes);
        QElapsedTimer clock;
        clock.start();
        while (port.InputCount() < expected && clock.elapsed() < 2000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(port.InputCount(), expected) << "the line did not deliver";
    }

    // The window's timers keep their designed intervals, then wait an hour: the tests run
    // their handlers by hand, so none fires by itself in the middle of a check.
    static void holdTimers(QObject* window, const std::map<QString, int>& designed)
    {
        for (const auto& [name, ms] : designed) {
            auto* timer = window->findChild<QTimer*>(name);
            ASSERT_NE(timer, nullptr) << name.toStdString();
            EXPECT_EQ(timer->interval(), ms) << name.toStdString();
            timer->setInterval(3600 * 1000);
        }
    }

    // Delivers what the window posted itself.
    static void deliverPosted(QObject* window) { QCoreApplication::sendPostedEvents(window, 0); }

    static QByteArray lines(const QStringList& texts, const QByteArray& end = "\r\n")
    {
        QByteArray bytes;
        for (const QString& t : texts)
            bytes += t.toLatin1() + end;
        return bytes;
    }

    PseudoTerminal line;
    CaptureMainWindow main;
    std::vector<int> printNumbers;

private:
    QString m_previousDir;
    bool m_previousNoComSteu = false;
    bool m_previousComSteuAktiv = false;
    bool m_linkInstalled = false;
    PrintRequests::Sender m_previousPrint;
};

// Printout lines that the line model recognises.
namespace PrintoutLines {

inline QString repeated(const QString& cell, int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += cell;
    return text;
}
inline QString heading() { return QStringLiteral("        Seite 1"); }
inline QString dashes() { return repeated(QStringLiteral("-"), 28); }
inline QString title() { return QStringLiteral("        I Ist Phasenplan"); }
inline QString groupHeader()
{
    QString header = QStringLiteral("Gruppe");
    for (int i = 1; i <= 24; ++i)
        header += QString::asprintf(" %02d", i);
    return header;
}
inline QString phase(int second = 45) { return QString::asprintf(" P1 %03d", second) + repeated(QStringLiteral("  R"), 24); }

} // namespace PrintoutLines

} // namespace kvtest
