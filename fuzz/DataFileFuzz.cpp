// Feeds data files to the data file reader from memory, then runs what a load is followed by:
// the whole data set check and the signal states the switch-program pictures are drawn from.
// The input is only what differs from one valid file (the default data set as the program
// writes it): patches laid over the file's fixed records, then, when asked, a new extension
// database stream. The mutator so works on a few bytes instead of 760 KB, and one buffer is
// patched and mended in place instead of being copied for every run.
//
// Run: datafile_fuzz -max_total_time=600 -timeout=5 corpus/datafile

#include "FuzzSetup.h"

#include "checks/ErrorList.h"
#include "checks/MonitoringChecks.h"
#include "checks/PlanPointChecks.h"
#include "checks/PruefeAlles.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/QuietDataSetHost.h"
#include "model/SignalPrograms.h"
#include "model/SwitchPrograms.h"
#include "programs/EAProgLicht.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct Setup {
    kvfuzz::Setup base;
    std::unique_ptr<QuietDataSetHost> host = std::make_unique<QuietDataSetHost>();
    QByteArray valid; // the file of the default data set
    QByteArray bytes; // the file of this run: valid with this run's patches
    QString name;     // where the loaded set would say it came from; nothing lies beside it
};

Setup& setup()
{
    static Setup s = [] {
        Setup t;
        t.name = t.base.path("f.kvd");
        DefAlles();
        AllesSpeichern(t.name);
        QFile f(t.name);
        f.open(QIODevice::ReadOnly);
        t.valid = f.readAll();
        f.close();
        QFile::remove(t.name);
        t.bytes = t.valid;
        return t;
    }();
    return s;
}

struct Patch {
    qsizetype offset;
    qsizetype length;
};

// Input: a flag byte (bit 0: a new stream follows; bits 1-6 equal to 1: read into the
// comparison's copy instead), then records of a 24-bit offset into the fixed records, a length byte
// and that many bytes; an offset of 0xFFFFFF ends the records, and what follows replaces the
// extension database stream when the flag's low bit is set.
void walkSwitchPrograms()
{
    for (const EAP_TYP* programs : {EP_P, AP1_P, AP2_P}) {
        for (int p = 0; p < 12; ++p) {
            const EAP_TYP& P = programs[p];
            const int dauer = std::clamp(P.Dauer, 0, 300);
            for (int g = 0; g < 32; ++g) {
                EAProg::IrgendwasDa(&P, g);
                for (int t = 0; t < dauer; ++t)
                    EAProg::FLicht(&P, g, t);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup& s = setup();
    if (size == 0)
        return 0;
    const qsizetype fixedEnd = std::min<qsizetype>(DatenDatei::FesterTeilEnde, s.valid.size());
    static std::vector<Patch> patches;
    patches.clear();
    size_t i = 1;
    while (i + 4 <= size) {
        const qsizetype offset = data[i] | (data[i + 1] << 8) | (data[i + 2] << 16);
        const qsizetype length = data[i + 3];
        i += 4;
        if (offset == 0xFFFFFF)
            break;
        const qsizetype at = offset % fixedEnd;
        const qsizetype n = std::min<qsizetype>({length, qsizetype(size - i), fixedEnd - at});
        std::memcpy(s.bytes.data() + at, data + i, size_t(n));
        patches.push_back({at, n});
        i += size_t(n);
    }
    const bool newStream = (data[0] & 1) != 0;
    if (newStream) {
        s.bytes.resize(fixedEnd);
        s.bytes.append(reinterpret_cast<const char*>(data + std::min(i, size)), qsizetype(size - std::min(i, size)));
    }

    if ((data[0] & 0x7E) == 2) {
        // The comparison's copy reads the fixed part only, through the same checks as a load,
        // but starts from a new data set made afresh each time (some 17 ms under the
        // sanitizers): one run in 64 is enough for the little it adds.
        static SAVE_TYP copy;
        AllesLadenAusBytes(s.bytes, s.name, &copy);
    } else if (AllesLadenAusBytes(s.bytes, s.name, nullptr)) {
        CheckDSW(PD);
        CheckDehnHalt(PD);
        Kartensumme();
        TFehlerListe list;
        PruefeAlles(list, s.host->database());
        walkSwitchPrograms();
    }

    // Back to the valid file for the next run, touching only what this run changed.
    for (const Patch& p : patches)
        std::memcpy(s.bytes.data() + p.offset, s.valid.constData() + p.offset, size_t(p.length));
    if (newStream) {
        s.bytes.resize(fixedEnd);
        s.bytes.append(s.valid.constData() + fixedEnd, s.valid.size() - fixedEnd);
    }
    return 0;
}
