// Feeds the short requests of the send step machine (print command, the online windows'
// polls, user-code checks, clock, master/slave mode, online parameters, flash delete) the
// controller's replies as the link delivers them, so that each request's end (Anfragen::antwort)
// sees accepted replies, refused ones and a silent line.
//
// Input: three bytes that plan the controller (type, firmware version, check start value),
// then requests: a byte that chooses the request (bit 7: the replies come as raw line bytes,
// else each segment is a payload after the station byte that is framed as a checked
// telegram), then the segments of its part, one per pass of the machine (see FuzzLine.h);
// once the part ends the line goes quiet and the reply clock runs out.
//
// Run: anfragen_fuzz -max_total_time=600 -timeout=5 corpus/anfragen

#include "FuzzLine.h"
#include "FuzzSetup.h"

#include "common/AppGlobals.h"
#include "link/Anfragen.h"
#include "link/EmpfDaten.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "link/SendeDaten.h"
#include "link/Telegram.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"

#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// The request codes the online windows and the print command write into S_Sch.
constexpr int kRequests[] = {5000, 5100, 5120, 5130, 5140, 5150, 5160, 5200, 5250, 5260,
                             5300, 5600, 5650, 5660, 5700, 5800, 5810, 5850, 5860, 5900};

// The windows behind the requests, there and answering.
class Windows : public kvfuzz::TransferHost {
public:
    bool TestAusgangSichtbar() override { return true; }
    std::optional<QByteArray> GetDU() override { return QByteArray("18.12.26 08:00:00"); }
    bool UhrGesetzt(bool) override { return true; }
    std::optional<uint8_t> GetGruppe() override { return 1; }
    std::optional<uint8_t> GetKennung() override { return 1; }
    bool ZeigeParaOnline(int) override { return true; }
    std::optional<QByteArray> GruenZeitenAusgeben() override { return QByteArray(48, '\x05'); }
    std::optional<QByteArray> GrueneWelleAusgeben() override { return QByteArray(48, '\x03'); }
};

struct Setup {
    kvfuzz::Setup base;
    kvfuzz::Line line;
    Windows windows;
};

Setup& setup()
{
    static Setup* s = [] {
        auto* t = new Setup;
        DefAlles();
        BytePorts::install([t] { return &t->line; });
        LinkHosts::install(&t->windows);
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
    CodeErgeb = 0;
    DrAktivShow = false;
    std::memcpy(Code, "ABCDEF", 7);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup& s = setup();
    if (size < 3)
        return 0;
    kvfuzz::planController(data);
    kvfuzz::Parts parts(data + 3, size - 3);
    for (int request = 0; request < 16 && !parts.atEnd(); ++request) {
        resetLink();
        s.line.clear();
        const uint8_t choice = parts.byte();
        const bool raw = (choice & 0x80) != 0;
        const int code = kRequests[(choice & 0x7F) % std::size(kRequests)];
        if (code == 5000)
            DruckSenden(int8_t(choice & 7), 1);
        else
            S_Sch = code;
        s.windows.quiet = false;
        for (int pass = 0; pass < 400; ++pass) {
            SendeDaten();
            if (S_Sch == 0 && !EmpfQ)
                break;
            // A repeated poll runs until its window closes: after the part's replies.
            if (s.windows.quiet && DfueErg == 0 && pass > 300)
                S_Sch = 0;
            const uint8_t* bytes = nullptr;
            size_t n = 0;
            if (parts.next(&bytes, &n))
                kvfuzz::deliverReply(s.line, bytes, n, raw);
            else
                s.windows.quiet = true;
        }
        parts.nextPart();
    }
    s.line.clear();
    resetLink();
    return 0;
}
