// The CPU simulation window taking a live record: the record's 24 groups, display and
// outputs applied and the field state answered with record 113, on a line that only counts
// what it is given. Baseline: the same record 113 built and sent alone. A record has 1 % of
// the 500 ms period, 5 ms: the counter "anteil_am_budget" is the mean time per record over
// it. The lamp pictures come from a counting reader: "gelesen" reads against "dateien"
// distinct files.

#include "OffscreenBenchMain.h"

#include "common/AppGlobals.h"
#include "link/BytePort.h"
#include "link/LinkState.h"
#include "link/OnlineTelegrams.h"
#include "model/ControllerTypes.h"
#include "model/GeneralData.h"
#include "online/ImageLight.h"
#include "online/LifeTest.h"

#include <QApplication>

#include <QPixmap>

#include <cstring>
#include <set>

namespace {

class StummePort : public BytePort {
public:
    bool isOpen() const override { return true; }
    void write(const QByteArray& bytes) override { geschrieben += bytes.size(); }
    int available() override { return 0; }
    uint8_t readByte() override { return 0; }
    void purgeInput() override {}
    void purgeOutput() override {}
    qint64 geschrieben = 0;
};

void record(uint8_t nummer, const uint8_t* daten, int n)
{
    std::memset(EP_ERGA, 0, sizeof EP_ERGA);
    EP_ERGA[4] = nummer;
    std::memcpy(EP_ERGA + 5, daten, size_t(n));
}

// A running simulation of 24 groups with two cards each.
struct Laufend {
    StummePort port;
    BytePorts::Provider vorher;
    TFormLifeTest fenster;

    Laufend()
    {
        vorher = BytePorts::install([this] { return &port; });
        AGD.ATyp = ATypKSL48;
        AGD.KSLVersion = 9;
        UstNum = 2;
        fenster.show();
        uint8_t r123[108] = {};
        r123[0] = 46 + ATypKSL48;
        r123[1] = 1;
        r123[2] = 24;
        for (int g = 0; g < 24; ++g) {
            r123[3 + g] = 2;
            r123[27 + g] = 1;
        }
        r123[83] = 1;
        record(123, r123, 108);
        DS123Da = true;
        fenster.UpdateData(false);
        fenster.UpdateData(false);
        uint8_t r124[240];
        std::memset(r124, 'x', sizeof r124);
        record(124, r124, 240);
        DS124Da = true;
        fenster.UpdateData(false);
    }
    ~Laufend()
    {
        fenster.hide();
        BytePorts::install(std::move(vorher));
    }
};

void BM_Record122(benchmark::State& state)
{
    int gelesen = 0;
    std::set<QString> dateien;
    ImageLight::Loader vorher = ImageLight::setLoader([&](const QString& name) {
        ++gelesen;
        dateien.insert(name);
        QPixmap p(16, 16);
        p.fill(Qt::gray);
        return p;
    });
    Laufend l;
    uint8_t r122[240] = {};
    int i = 0;
    for (auto _ : state) {
        r122[1] = uint8_t(i & 1);
        for (int g = 0; g < 24; ++g)
            r122[186 + g] = uint8_t((i + g) & 0xFF);
        std::memset(r122 + 2, 'A' + (i % 26), 160);
        record(122, r122, 240);
        DS122Da = true;
        l.fenster.UpdateData(false);
        ++i;
    }
    state.counters["anteil_am_budget"] =
        benchmark::Counter(double(state.iterations()) * 5e-3, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes"] = double(l.port.geschrieben);
    state.counters["gelesen"] = gelesen;
    state.counters["dateien"] = double(dateien.size());
    ImageLight::setLoader(std::move(vorher));
}
BENCHMARK(BM_Record122)->Iterations(1000);

void BM_NurRecord113(benchmark::State& state)
{
    StummePort port;
    BytePorts::Provider vorher = BytePorts::install([&port] { return &port; });
    std::vector<CardState> karten(48, CardState{0, 0x10});
    for (auto _ : state)
        SendDS113(karten, 0, 1);
    BytePorts::install(std::move(vorher));
}
BENCHMARK(BM_NurRecord113)->Iterations(1000);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
