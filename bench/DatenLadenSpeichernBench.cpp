// "Daten laden" and "Daten speichern" of a full data set (12 released programs, 32 groups) in
// the program as main() builds it, the whole data set check and its error list included:
// the user's wait from the command to the list, and from "Ignorieren" to the file written.
// The file dialog and the list are answered at once, as a user who knows the answer would.
// Beside them, the check alone, which the two commands run once each.

#include "app/AppExceptions.h"
#include "app/Haupt.h"
#include "app/ProgramForms.h"
#include "checks/ErrorList.h"
#include "checks/PruefeAlles.h"
#include "common/AppGlobals.h"
#include "dialogs/Fehlerliste.h"
#include "dialogs/FMessageBox.h"
#include "dialogs/ModalRunner.h"
#include "model/ControllerTypes.h"
#include "model/DataSet.h"
#include "model/DataSetHost.h"
#include "model/Database.h"
#include "model/RecordImage.h"
#include "MaximalerDatensatz.h"
#include "OffscreenBenchMain.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

// Answers the program's dialogs: the file dialogs with the file, the error list with its OK
// ("Ignorieren" where it offers cancelling), every message box with yes or OK.
class Antworten {
public:
    explicit Antworten(QString file) : m_file(std::move(file))
    {
        m_runner = ModalRunner::install([this](QDialog& d) {
            d.setResult(0);
            if (auto* chooser = qobject_cast<QFileDialog*>(&d)) {
                chooser->selectFile(m_file);
                d.done(QDialog::Accepted);
            } else if (auto* ok = d.findChild<QPushButton*>(QStringLiteral("ButtonOk"))) {
                d.show();
                ++listen;
                ok->click();
            }
            d.hide();
            return d.result();
        });
        m_presenter = TMsgBox::setPresenter([](TMsgBox&) { return int(MsgBoxAnswer::Ja); });
    }
    ~Antworten()
    {
        ModalRunner::install(m_runner);
        TMsgBox::setPresenter(m_presenter);
    }
    int listen = 0;

private:
    QString m_file;
    ModalRunner::Runner m_runner;
    TMsgBox::Presenter m_presenter;
};

void BM_DatenLadenUndSpeichern(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    auto forms = std::make_unique<TProgramForms>(QStringList{QStringLiteral("Korvalinde100")});
    FormHaupt->ShowInitExecuted = true;
    FormHaupt->FormShowInit();
    FormHaupt->mS250->stop();
    FormHaupt->IO->stop();
    FSpeichern = 1;
    AutoOeffnen = 0;
    maximalerDatensatz();
    if (state.range(0) == 0) {
        // Fewer conflicts: each group conflicts only with the one 16 groups on, the list
        // holds a few hundred findings instead of tens of thousands.
        for (int p = 0; p < 12; ++p) {
            for (int g = 0; g < 32; ++g) {
                for (int k = 0; k < 32; ++k) {
                    const bool feindlich = (k + 16) % 32 == g;
                    ZWI[p][k][g] = feindlich ? 6 : 0;
                    GRV[p][k][g] = feindlich ? 1 : 0;
                }
            }
        }
    }
    const QString file = home.filePath(QStringLiteral("voll.kvd"));
    Antworten antworten(file);
    FormHaupt->DatenSpeichernUnter(true);

    double laden = 0, speichern = 0, pruefen = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        FormHaupt->MDatenLadenClick();
        laden += std::chrono::duration<double>(Clock::now() - t).count();
        t = Clock::now();
        FormHaupt->MDatenSpeichernClick();
        speichern += std::chrono::duration<double>(Clock::now() - t).count();
        t = Clock::now();
        TFehlerListe list;
        PruefeAlles(list, hostDatabase());
        pruefen += std::chrono::duration<double>(Clock::now() - t).count();
    }
    const double n = double(state.iterations());
    state.counters["laden_ms"] = 1000 * laden / n;
    state.counters["speichern_ms"] = 1000 * speichern / n;
    state.counters["pruefe_ms"] = 1000 * pruefen / n;
    state.counters["listen"] = double(antworten.listen) / n;
    state.counters["zeilen"] = double(FormFehlerliste->Fehlerliste().lines().size());
    forms.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// 0: groups in pairs of conflicts; 1: every pair of groups conflicting, the largest list.
BENCHMARK(BM_DatenLadenUndSpeichern)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return runOffscreenBenchmarks<TApplication>(argc, argv); }
