// Feeds byte streams to the controller link as a controller would send them: the read of a
// whole data set through the read step machine (frame assembly, the check, every record the
// read stores), the replies the send step machine waits for, the telegrams the controller
// sends unasked, and the public-transport receiver's text replies. A read that completes is
// taken over as the transfer dialog takes it over, and the whole check runs on the set.
//
// Input: three bytes that plan the controller (type, firmware version, check start value),
// then segments, each what arrives on the line during one pass of the program: a length byte
// (0..254) and that many bytes; a length byte of 255 ends the current part and the line goes
// quiet, so the part ends by its time-out. The parts run in the order read, replies,
// unsolicited telegrams, public-transport receiver.
//
// Run: link_fuzz -max_total_time=600 -timeout=5 corpus/link

#include "FuzzLine.h"
#include "FuzzSetup.h"

#include "checks/DataSetChecks.h"
#include "checks/ErrorList.h"
#include "checks/PruefeAlles.h"
#include "common/AppGlobals.h"
#include "common/DataSetOrigin.h"
#include "link/BytePort.h"
#include "link/EmpfDaten.h"
#include "link/LinkHost.h"
#include "link/LinkState.h"
#include "link/OEPNVBefehle.h"
#include "link/Replies.h"
#include "link/Telegram.h"
#include "model/ControllerImage.h"
#include "model/ControllerTypes.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/QuietDataSetHost.h"
#include "model/ReadImport.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using kvfuzz::Line;
using kvfuzz::Parts;

using Host = kvfuzz::TransferHost;

// The receiver dialog's table and reply list, as far as a reply can fill them.
class Receiver : public TOEPNVBefehle::IEmpfaenger {
public:
    void SetMode(const QString& n) override { last = n; }
    void SetTelegramfilter(const QString& key) override { last = key; }
    void SetFrequenz(const QString& hz) override { last = hz; }
    void SetMeldepunktZeile1(int kanal, const QString& punkt, const QString& timeout) override
    {
        rows.at(size_t(kanal)) = punkt + timeout;
    }
    void SetMeldepunktZeile2(int kanal, const QString& punkt, const QString& nachlauf) override
    {
        rows.at(size_t(kanal)) = punkt + nachlauf;
    }
    void RueckmeldungTextHinzufuegen(const QString& text) override
    {
        replies += text;
        if (replies.size() > 4096)
            replies.clear();
    }
    void Meldung(int) override {}
    void FortschrittGeaendert() override {}

    std::vector<QString> rows = std::vector<QString>(TOEPNVBefehle::kMaxKanal + 1);
    QString last;
    QString replies;
};

using Image = kvfuzz::Image;

struct Setup {
    kvfuzz::Setup base;
    std::unique_ptr<QuietDataSetHost> dataSet = std::make_unique<QuietDataSetHost>();
    Line line;
    Host host;
    std::unique_ptr<SAVE_TYP> records = std::make_unique<SAVE_TYP>();
    Image image;
};

Setup& setup()
{
    static Setup* s = [] {
        auto* t = new Setup;
        DefAlles();
        SaveAll(*t->records);
        t->image.keep();
        BytePorts::install([t] { return &t->line; });
        LinkHosts::install(&t->host);
        return t;
    }();
    return *s;
}

void resetLink()
{
    Empfang.reset();
    S_Sch = E_Sch = 0;
    EmpfD = EmpfQ = false;
    DfueErg = FZ = 0;
    PollCount = 0;
    DSCount = 0;
    SEQN_PC = 0;
    Ignore_UGL = 0;
    CodeErgeb = 255;
    setSteuerungGelesen(false);
}

// What the controller sends after the program's pass: the next segment, or nothing more
// once the part has ended, so that the reply clock runs out.
void answer(Setup& s, Parts& parts)
{
    const uint8_t* bytes = nullptr;
    size_t n = 0;
    if (parts.next(&bytes, &n))
        s.line.deliver(bytes, n);
    else
        s.host.quiet = true;
}

// The read from its start until the machine is idle again, one segment per pass.
bool read(Setup& s, Parts& parts)
{
    E_Sch = 10;
    s.host.quiet = false;
    for (int pass = 0; pass < 4000; ++pass) {
        const int r = EmpfDaten();
        if (r == 99)
            return true;
        if (E_Sch == 0)
            return false;
        answer(s, parts);
    }
    return false;
}

// What the transfer dialog does with a complete read: the image becomes the data set, which
// is checked whole when it lies within what a load keeps.
void takeOver(Setup& s)
{
    if (AD.phasenzahl == 0)
        return;
    DataSetOrigin::setDatenquelle(DatenquelleSteuerung);
    Database& db = *s.dataSet->database();
    GelesenUebernehmen(db);
    if (!DatensatzImRahmen(db))
        return;
    TFehlerListe list;
    PruefeAlles(list, &db);
}

// The send step machine's waits: each accepted reply starts the next wait.
void replies(Setup& s, Parts& parts)
{
    s.host.quiet = false;
    WantQuitt();
    for (int pass = 0; pass < 4000; ++pass) {
        if (EmpfQuittTele()) {
            if (DfueErg == 1)
                return;
            WantQuitt();
        }
        answer(s, parts);
    }
}

void unsolicited(Setup& s, Parts& parts)
{
    S_Sch = E_Sch = 0;
    Empfang.reset();
    const uint8_t* bytes = nullptr;
    size_t n = 0;
    while (parts.next(&bytes, &n)) {
        s.line.deliver(bytes, n);
        EmpfDatenAllgemein();
    }
}

void receiver(Setup& s, Parts& parts)
{
    // The exchange compiles its reply patterns when it is made: only for a part with bytes.
    if (parts.quiet())
        return;
    Receiver dialog;
    TOEPNVBefehle exchange(dialog, [&s] { return &s.line; });
    const uint8_t* bytes = nullptr;
    size_t n = 0;
    while (parts.next(&bytes, &n)) {
        if (exchange.EmpfangResult() == TOEPNVBefehle::erNone)
            exchange.SendeAlle({QStringLiteral("status"), QStringLiteral("bus")});
        s.line.deliver(bytes, n);
        exchange.UpdateData();
        exchange.TimerTransferTimer();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup& s = setup();
    if (size < 3)
        return 0;
    RecallAll(*s.records);
    s.image.restore();
    DefAllesOTZ(false);
    kvfuzz::planController(data);
    resetLink();
    s.line.clear();

    Parts parts(data + 3, size - 3);
    if (read(s, parts))
        takeOver(s);
    parts.nextPart();
    s.line.clear();
    resetLink();
    replies(s, parts);
    parts.nextPart();
    s.line.clear();
    unsolicited(s, parts);
    parts.nextPart();
    s.line.clear();
    receiver(s, parts);
    s.line.clear();
    resetLink();
    return 0;
}
