// Start-up: from starting the program's process to its main window shown and painted
// (offscreen, fresh home and settings), beside a plain Qt main window of the same size started
// the same way. Both run as child processes of this bench, in turns, so a busy machine slows
// both alike; the ratio of the medians is the figure.

#include "app/AppExceptions.h"
#include "app/Haupt.h"
#include "app/LanguageChoice.h"
#include "app/ProgramForms.h"
#include "dialogs/FMessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Once the window has been painted, tells the parent its size and ends the process at once:
// what comes after the first picture is no part of the start.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : m_window(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Queued, so the whole window, children included, has been drawn by then.
            QTimer::singleShot(0, [w = m_window] {
                std::printf("painted %d %d\n", w->width(), w->height());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QWidget* m_window;
    bool m_seen = false;
};

// The program's start as main() makes it.
int startProgram(int argc, char** argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvalinde"));
    QApplication::setOrganizationName(QStringLiteral("Valmerik"));
    TMsgBox::installAsHook();
    TMsgBox::setPresenter([](TMsgBox&) { return 1; });
    LanguageChoice::loadTexts();
    LanguageChoice::installToolkitTexts();
    TProgramForms forms(QCoreApplication::arguments());
    FirstPaint seen(FormHaupt);
    FormHaupt->show();
    return app.exec();
}

int startPlainWindow(int argc, char** argv, int width, int height)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QWidget(&window));
    window.resize(width, height);
    FirstPaint seen(&window);
    window.show();
    return app.exec();
}

struct Started {
    double ms = 0;
    int width = 0;
    int height = 0;
};

// The child's part comes from the environment, so its command line is the program's own.
Started startChild(const QString& part, int width = 0, int height = 0)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("KV_STARTUP_CHILD"), part);
    env.insert(QStringLiteral("KV_STARTUP_SIZE"), QStringLiteral("%1 %2").arg(width).arg(height));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {});
    Started started;
    QByteArray line;
    while (!line.endsWith('\n') && child.waitForReadyRead(60000))
        line += child.readAll();
    started.ms = double(clock.nsecsElapsed()) / 1e6;
    child.waitForFinished(60000);
    if (std::sscanf(line.constData(), "painted %d %d", &started.width, &started.height) != 2) {
        std::fprintf(stderr, "child gave no start: %s\n", line.constData());
        std::abort();
    }
    return started;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_StartupAgainstPlainWindow(benchmark::State& state)
{
    std::vector<double> program, plain;
    int width = 0, height = 0;
    for (auto _ : state) {
        const Started p = startChild(QStringLiteral("program"));
        width = p.width;
        height = p.height;
        program.push_back(p.ms);
        plain.push_back(startChild(QStringLiteral("plain"), width, height).ms);
    }
    state.counters["program_ms"] = median(program);
    state.counters["plain_ms"] = median(plain);
    state.counters["ratio"] = median(program) / median(plain);
    state.counters["width"] = width;
    state.counters["height"] = height;
}

BENCHMARK(BM_StartupAgainstPlainWindow)->Unit(benchmark::kMillisecond)->Iterations(7);

} // namespace

int main(int argc, char** argv)
{
    const QByteArray part = qgetenv("KV_STARTUP_CHILD");
    if (part == "program")
        return startProgram(argc, argv);
    if (part == "plain") {
        int width = 0, height = 0;
        if (std::sscanf(qgetenv("KV_STARTUP_SIZE").constData(), "%d %d", &width, &height) != 2)
            return 2;
        return startPlainWindow(argc, argv, width, height);
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
