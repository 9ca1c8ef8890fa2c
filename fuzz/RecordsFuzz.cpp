// Feeds the records reader the data records a controller sends when its data set is read,
// as the read's receiver takes them off the line: each segment is framed as a checked
// telegram (or, after the choice bit, arrives as it stands), the receiver assembles and checks
// it, and every accepted record is stored into the controller image by its number, whichever
// the read asked for, so that every record the read-back takes is reached with data the
// fuzzer chooses.
//
// Input: three bytes that plan the controller (type, firmware version, check start value),
// then steps: a byte whose bit 0 delivers the next segment raw, then one segment (see
// FuzzLine.h) that is the payload after the station byte: command byte, record, program,
// part, data.
//
// Run: records_fuzz -max_total_time=600 -timeout=5 corpus/records

#include "FuzzLine.h"
#include "FuzzSetup.h"

#include "checks/DataSetChecks.h"
#include "link/EmpfDaten.h"
#include "link/LinkState.h"
#include "link/ReadRecords.h"
#include "link/Telegram.h"
#include "model/DataSet.h"
#include "model/ReadImport.h"

#include <QByteArray>

#include <cstdint>
#include <memory>

namespace {

struct Setup {
    kvfuzz::Setup base;
    kvfuzz::Line line;
    kvfuzz::TransferHost host;
    std::unique_ptr<SAVE_TYP> records = std::make_unique<SAVE_TYP>();
    kvfuzz::Image image;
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
    Empfang.reset();
    S_Sch = E_Sch = 0;
    DfueErg = FZ = 0;
    s.host.quiet = false;
    s.line.clear();
    kvfuzz::Parts parts(data + 3, size - 3);
    for (int step = 0; step < 1000 && !parts.atEnd(); ++step) {
        const bool raw = (parts.byte() & 1) != 0;
        const uint8_t* bytes = nullptr;
        size_t n = 0;
        if (!parts.next(&bytes, &n)) {
            parts.nextPart();
            continue;
        }
        kvfuzz::deliverReply(s.line, bytes, n, raw);
        EmpfTele();
    }
    s.line.clear();
    Empfang.reset();
    return 0;
}
