#pragma once
// The link on a real pseudo-terminal with the controller peer on the other end, a host whose
// reply clock the test advances by hand, and the link state, the device record and the
// controller image put back after each test.

#include "support/ControllerPeer.h"
#include "support/PseudoTerminal.h"

#include "link/BytePort.h"
#include "link/LinkHost.h"
#include "link/RS232BytePort.h"
#include "link/RS232Port.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace kvtest {

class ManualClockHost : public LinkHost {
public:
    bool ZeitStart() override
    {
        if (!dialog)
            return false;
        tag = 0;
        ++starts;
        return true;
    }
    std::optional<int> Zeit() override
    {
        if (!dialog)
            return std::nullopt;
        return tag;
    }
    bool GruenZeitenEintragen(const uint8_t* data, int count) override
    {
        eingetragen = QByteArray(reinterpret_cast<const char*>(data), count);
        return true;
    }
    std::optional<QByteArray> GruenZeitenAusgeben() override { return gruenzeiten; }
    QString Versionsnummer() override { return QStringLiteral("1.00"); }
    QString Get_ProgName() override { return progName; }
    void WriteLine(const QString& line, bool force) override
    {
        EXPECT_TRUE(force);
        console << line;
    }

    bool dialog = true;
    int tag = 0;
    int starts = 0;
    QStringList console;
    QByteArray eingetragen;
    std::optional<QByteArray> gruenzeiten;
    QString progName;
};

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Plans a controller type: station number and check start value follow, for the program
    // as for the peer.
    void planType(int typ, uint8_t psStart = 0);
    // Waits until the program's port holds at least n received bytes.
    void arrive(int n);
    // Sends a reply and waits until all of it arrived.
    void reply(const QByteArray& telegram);

    PseudoTerminal pty;
    TRS232Port port;
    RS232BytePort bytePort{port};
    ManualClockHost host;
    std::unique_ptr<ControllerPeer> peer;

private:
    BytePorts::Provider m_previousPort;
    LinkHost* m_previousHost = nullptr;
};

} // namespace kvtest
