// A tab change of the group master data editor (storing 8 rows, filling them again with
// their enabled states and rebuilding the 16 speed lists) beside setting the same 112
// widget values of the 8 rows directly. The benchmark reports the ratio.

#include "BenchClock.h"
#include "OffscreenBenchMain.h"
#include "common/AppGlobals.h"
#include "groups/Stamm.h"
#include "model/DataSet.h"
#include "model/GeneralData.h"
#include "model/GroupMasterData.h"
#include "model/IntergreenCalcRecords.h"
#include "model/QuietDataSetHost.h"
#include "text/SpeedText.h"
#include "text/TextFields.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

// Fills the global records the form works on with 32 groups named K1 to K32. The speeds 50 and 40
// are the same ones the direct part later writes as texts, so both sides handle like values.
void datensatz()
{
    DefAlleSaetze();
    InitWar = true;
    AD.phasenzahl = 32;
    AD.ZwiBer = 1;
    ZB.MitFahrzeuglaenge = 1;
    for (int g = 0; g < 32; ++g) {
        STAMM_TYP& s = SigGrpStamm[g];
        PutString10(QStringLiteral("K") + QString::number(g + 1), s.Bezeichnung);
        s.KFBP = g % 8;
        s.RG = 1;
        s.Ge = 3;
        s.MinGr = 6;
        s.Rv = 50;
        s.DimkmhRv = 1;
        s.Ev = 40;
        s.DimkmhEv = 1;
        s.Tue = 3;
        s.FLang = 6;
    }
}

// Finds a row's widget by name, where r counts from 0 and the names from 1: "MemoBez" with r = 0
// looks for "MemoBez1". A missing widget ends the run, so callers can use the result without a
// null check.
template <typename T>
T* child(QWidget& w, const char* stem, int r)
{
    T* c = w.findChild<T*>(QLatin1String(stem) + QString::number(r + 1));
    if (!c)
        std::abort();
    return c;
}

void BM_TabChangeAgainstDirectValues(benchmark::State& state)
{
    QuietDataSetHost host;
    datensatz();
    TFormStamm form;
    form.show();
    QApplication::processEvents();
    auto* tabs = form.findChild<QTabBar*>(QStringLiteral("TabS"));
    if (!tabs)
        std::abort();

    // Holds plain pointers to widgets that belong to the form, so the rows are valid only as long
    // as it lives. They are collected once, before timing, to keep the search by name out of the
    // direct part's time.
    struct Row {
        QLabel* label;
        std::vector<QPlainTextEdit*> memos;
        std::vector<QComboBox*> lists;
        std::vector<QComboBox*> speeds;
        std::vector<QCheckBox*> checks;
    };
    std::vector<Row> rows;
    // Each row has 1 label, 6 memos, 2 lists, 2 speeds and 3 check boxes, 14 widgets in all, which
    // over 8 rows makes the 112 values.
    for (int r = 0; r < TFormStamm::kZeilen; ++r) {
        Row row{child<QLabel>(form, "LabelSignal", r), {}, {}, {}, {}};
        // The order matters, as the loop below goes by position: memos[0] takes the name and the
        // other five take numbers.
        for (const char* stem : {"MemoBez", "MemoRG", "MemoGe", "MemoMinGr", "MemoTue", "MemoLang"})
            row.memos.push_back(child<QPlainTextEdit>(form, stem, r));
        for (const char* stem : {"ComboBoxTyp", "ComboBoxODu"})
            row.lists.push_back(child<QComboBox>(form, stem, r));
        for (const char* stem : {"ComboBoxRv", "ComboBoxEv"})
            row.speeds.push_back(child<QComboBox>(form, stem, r));
        for (const char* stem : {"CBBlink", "CBAnf", "CBDunkelFangsignal"})
            row.checks.push_back(child<QCheckBox>(form, stem, r));
        rows.push_back(row);
    }
    const QString rv = SpeedText::GetV(50, true);
    const QString ev = SpeedText::GetV(40, true);

    double tabTime = 0;
    double directTime = 0;
    int tab = 0;
    for (auto _ : state) {
        // Goes 1, 0, 1 and so on. A QTabBar does not signal a change when it is given the index it
        // already has, so the tab must differ in each pass for there to be any work to time.
        tab = 1 - tab;
        double t = threadCpuSeconds();
        tabs->setCurrentIndex(tab);
        tabTime += threadCpuSeconds() - t;
        // Makes sure the form really followed the tab bar; otherwise the time would be that of an
        // ignored call.
        if (form.karte() != tab)
            std::abort();

        t = threadCpuSeconds();
        for (int r = 0; r < TFormStamm::kZeilen; ++r) {
            Row& row = rows[size_t(r)];
            // Tab 1 with row 0 gives group 9, and with row 7 group 16. These values go into the
            // form's own widgets, so the next tab change starts from what is written here.
            row.label->setText(QStringLiteral("Signalgruppe ") + QString::number(tab * 8 + r + 1));
            row.memos[0]->setPlainText(QStringLiteral("K") + QString::number(r));
            // Adding the tab changes each number from pass to pass: memos[1] alternates between 2
            // and 1.
            for (size_t m = 1; m < row.memos.size(); ++m)
                row.memos[m]->setPlainText(QString::number(int(m) + tab));
            row.lists[0]->setCurrentIndex(r % 8);
            row.lists[1]->setCurrentIndex(tab);
            row.speeds[0]->setEditText(rv);
            row.speeds[1]->setEditText(ev);
            for (QCheckBox* c : row.checks)
                c->setChecked(tab == 1);
        }
        directTime += threadCpuSeconds() - t;
    }
    state.counters["tab_change_ms"] = 1000 * tabTime / double(state.iterations());
    state.counters["direct_ms"] = 1000 * directTime / double(state.iterations());
    state.counters["ratio"] = tabTime / directTime;
}

BENCHMARK(BM_TabChangeAgainstDirectValues)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks<QApplication>(argc, argv);
}
