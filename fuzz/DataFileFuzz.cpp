// Feeds bytes to the data file reader: as a whole file, as the extension database stream
// behind a valid fixed part, or as changes to a valid file. After every load that succeeds
// the checks that loop over the seconds of the plans and over the cards run, so a value that
// makes them run away shows as a timeout.
//
// Run: datafile_fuzz -max_total_time=180 -timeout=5 corpus/

#include "checks/MonitoringChecks.h"
#include "checks/PlanPointChecks.h"
#include "model/DataFile.h"
#include "model/DataSet.h"
#include "model/QuietDataSetHost.h"
#include "model/SignalPrograms.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

struct Setup {
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<QuietDataSetHost> host;
    std::unique_ptr<QTemporaryDir> dir;
    QString file;
    QByteArray valid; // a file of the default data set
};

Setup& setup()
{
    static Setup s = [] {
        Setup t;
        static int argc = 1;
        static char name[] = "datafile_fuzz";
        static char* argv[] = {name, nullptr};
        t.app = std::make_unique<QCoreApplication>(argc, argv);
        t.host = std::make_unique<QuietDataSetHost>();
        t.dir = std::make_unique<QTemporaryDir>();
        t.file = t.dir->filePath(QStringLiteral("f.kvd"));
        DefAlles();
        AllesSpeichern(t.file);
        QFile f(t.file);
        f.open(QIODevice::ReadOnly);
        t.valid = f.readAll();
        return t;
    }();
    return s;
}

QByteArray fileFor(const uint8_t* data, size_t size, const QByteArray& valid)
{
    if (size == 0)
        return {};
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0:
        return rest;
    case 1:
        return valid.left(DatenDatei::FesterTeilEnde) + rest;
    default: {
        // Pairs of a 24-bit offset and a 32-bit value written over a valid file.
        QByteArray bytes = valid;
        for (qsizetype i = 0; i + 7 <= rest.size(); i += 7) {
            const auto* p = reinterpret_cast<const uint8_t*>(rest.constData() + i);
            const qsizetype offset = (p[0] | (p[1] << 8) | (p[2] << 16)) % (bytes.size() - 3);
            std::memcpy(bytes.data() + offset, p + 3, 4);
        }
        return bytes;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup& s = setup();
    if (size == 0)
        return 0;
    const QByteArray bytes = fileFor(data, size, s.valid);
    {
        QFile f(s.file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            return 0;
    }
    if (AllesLaden(s.file, nullptr)) {
        CheckDSW(PD);
        CheckDehnHalt(PD);
        Kartensumme();
    }
    // The comparison's copy reads the fixed part only.
    if (data[0] % 3 == 2)
        AllesLaden(s.file, &D1);
    return 0;
}
