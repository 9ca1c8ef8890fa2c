#pragma once
// The link's host in the program: it reaches the transfer dialog (made on demand under
// EditorOpeners::FSend), the master/slave dialog, the online parameter dialogs, the console
// and the main window. Each dialog takes part by implementing the interface of its kind
// below; a dialog that does not exist or does not implement it is not available, and the
// link is told so.

#include "link/BytePort.h"
#include "link/LinkHost.h"

#include <memory>

class TRS232Port;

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

// The master/slave dialog: the type asked for has arrived.
class ILinkMasterSlave {
public:
    virtual ~ILinkMasterSlave() = default;
    virtual void TypDa() = 0;
};

// The online green-time and green-wave dialogs: record data in, record values out.
class ILinkOnlineValues {
public:
    virtual ~ILinkOnlineValues() = default;
    virtual void Eintragen(const uint8_t* data, int count) = 0;
    virtual QByteArray Ausgeben() = 0;
};

} // namespace EditorOpeners

class LinkWindowHost : public LinkHost {
public:
    bool ZeitStart() override;
    std::optional<int> Zeit() override;
    bool NextDS() override;
    bool TestAllrot() override;
    bool WarteAllrot() override;
    bool WarteBereit() override;
    bool SE_End_Typ() override;
    bool SE_End_VA() override;
    bool SetModified(bool modified) override;
    std::optional<QByteArray> GetCode() override;
    bool TypDa() override;
    bool GruenZeitenEintragen(const uint8_t* data, int count) override;
    bool GrueneWelleEintragen(const uint8_t* data, int count) override;
    std::optional<QByteArray> GruenZeitenAusgeben() override;
    std::optional<QByteArray> GrueneWelleAusgeben() override;
    QString Versionsnummer() override;
    QString Get_ProgName() override;
    uint16_t BuildMitDemGeladeneProgrammErstelltWurde() override;
    void SetBuildMitDemGeladeneProgrammErstelltWurde(uint16_t build) override;
    void SetComboAnlagentyp() override;
    void WriteLine(const QString& line, bool force) override;
};

// While it lives, the link reaches the controller line through this port and the program's
// windows through the host; it puts back what was installed before.
class LinkSeams {
public:
    explicit LinkSeams(TRS232Port& controllerLine);
    ~LinkSeams();
    LinkSeams(const LinkSeams&) = delete;
    LinkSeams& operator=(const LinkSeams&) = delete;

private:
    std::unique_ptr<BytePort> m_port;
    LinkWindowHost m_host;
    BytePorts::Provider m_previousPort;
    LinkHost* m_previousHost = nullptr;
};
