#pragma once
// The link's host in the program: it reaches the transfer dialog (made on demand under
// EditorOpeners::FSend), the master/slave dialog, the online parameter dialogs, the console
// and the main window. Each dialog takes part by implementing the interface of its kind
// (dialogs/LinkWindows.h); a dialog that does not exist or does not implement it is not
// available, and the link is told so.

#include "dialogs/LinkWindows.h"
#include "link/BytePort.h"
#include "link/LinkHost.h"

#include <memory>

class TRS232Port;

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
    bool MasterAntwort() override;
    bool TestAusgangSichtbar() override;
    std::optional<QByteArray> GetDU() override;
    bool UhrGesetzt(bool falscherTyp) override;
    std::optional<uint8_t> GetKennung() override;
    bool ZeigeParaOnline(int typ) override;
    std::optional<uint8_t> GetGruppe() override;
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
