// The first opening of every window of the editor registry in a fresh program, as the main
// window's openers bring it up, until it is shown and painted: the time of each, the slowest
// five named, beside the same window's second opening. A window that asks first (a message
// box, a modal dialog) counts until that question is on the screen; it is then answered as
// by its close box.

#include "app/AppExceptions.h"
#include "app/Haupt.h"
#include "app/ProgramForms.h"
#include "common/AppGlobals.h"
#include "dialogs/EditorOpeners.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"
#include "MaximalerDatensatz.h"
#include "OffscreenBenchMain.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace EO = EditorOpeners;

namespace {

// The keys as the registry's headers declare them, so a key added later is opened too.
QStringList declaredKeys()
{
    QStringList keys;
    const QRegularExpression declaration(
        QString::fromLatin1(R"re(inline const QString (\w+)\s*=\s*QStringLiteral\("(\w+)"\);)re"));
    for (const char* header : {"/src/dialogs/EditorOpeners.h", "/src/checks/EditorChecks.h"}) {
        QFile file(QStringLiteral(KV_SOURCE_DIR) + QLatin1String(header));
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : declaration.globalMatch(text))
            keys << m.captured(2);
    }
    return keys;
}

// Every question on the way is shown, painted and closed: its showing ends the opening.
class Answers {
public:
    Answers()
    {
        m_boxes = TMsgBox::setPresenter([](TMsgBox& box) {
            box.show();
            QApplication::processEvents();
            box.close();
            return box.result();
        });
        m_dialogs = ModalRunner::install([](QDialog& dialog) {
            dialog.show();
            QApplication::processEvents();
            dialog.hide();
            return int(QDialog::Rejected);
        });
    }
    ~Answers()
    {
        TMsgBox::setPresenter(m_boxes);
        ModalRunner::install(m_dialogs);
    }

private:
    TMsgBox::Presenter m_boxes;
    ModalRunner::Runner m_dialogs;
};

// Opens the window of the key and lets it paint; the milliseconds it took, or a negative
// number for a key that names no window.
double openAndPaint(const QString& key)
{
    if (!EO::has(key))
        return -1;
    if (qEnvironmentVariableIsSet("KV_BENCH_VERBOSE"))
        std::fprintf(stderr, "opening %s\n", qPrintable(key));
    QElapsedTimer clock;
    clock.start();
    QWidget* window = EO::window(key);
    if (!window)
        return -1;
    QPointer<QWidget> guard(window);
    EO::open(key);
    QApplication::processEvents();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (guard)
        guard->hide();
    QApplication::processEvents();
    return ms;
}

void BM_FirstOpenings(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    for (auto _ : state) {
        auto forms = std::make_unique<TProgramForms>(QStringList{QStringLiteral("Korvalinde100")});
        FormHaupt->ShowInitExecuted = true;
        FormHaupt->FormShowInit();
        FormHaupt->mS250->stop();
        FormHaupt->IO->stop();
        FSpeichern = 1;
        AutoOeffnen = 0;
        if (state.range(0) == 1)
            maximalerDatensatz();
        FormHaupt->show();
        QApplication::processEvents();
        Answers answers;
        std::vector<std::pair<double, QString>> first;
        double secondTotal = 0;
        for (const QString& key : declaredKeys()) {
            const double ms = openAndPaint(key);
            if (ms < 0)
                continue;
            first.emplace_back(ms, key);
            secondTotal += openAndPaint(key);
        }
        std::sort(first.begin(), first.end(), std::greater<>());
        double total = 0;
        int over100 = 0;
        for (const auto& [ms, key] : first) {
            total += ms;
            over100 += ms > 100 ? 1 : 0;
        }
        std::printf("%s data set: %zu windows, slowest first openings:\n", state.range(0) ? "maximal" : "default",
                    first.size());
        // The five slowest, and every other one over 100 ms.
        for (size_t i = 0; i < first.size() && (i < 5 || first[i].first > 100); ++i)
            std::printf("  %-45s %7.1f ms\n", qPrintable(first[i].second), first[i].first);
        std::fflush(stdout);
        state.counters["windows"] = double(first.size());
        state.counters["slowest_ms"] = first.empty() ? 0 : first.front().first;
        state.counters["over_100ms"] = over100;
        state.counters["first_total_ms"] = total;
        state.counters["second_total_ms"] = secondTotal;
        forms.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// 0: the data set of a fresh start; 1: the maximal data set. Run one at a time
// (--benchmark_filter=/0 or /1), so each is a fresh program.
BENCHMARK(BM_FirstOpenings)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return runOffscreenBenchmarks<TApplication>(argc, argv); }
