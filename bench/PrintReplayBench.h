#pragma once
// A printout timed into a PDF against a plain QPainter replaying the primitives it draws, on
// the same kind of device: what the printing layer costs above painting itself. Reports the
// pages, the time of each and the ratios of time and PDF size.

#include "BenchClock.h"
#include "TakeDownPrinter.h"

#include "printing/Printer.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

inline void printAgainstReplay(benchmark::State& state, const std::function<void(IPrinter&)>& drucken)
{
    TakeDown takeDown;
    drucken(takeDown);
    const std::vector<Op> ops = takeDown.ops;
    int pages = 1;
    for (const Op& op : ops)
        pages += op.kind == Op::Page;

    double druckZeit = 0, plainZeit = 0;
    qint64 druckBytes = 0, plainBytes = 0;
    for (auto _ : state) {
        {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            const double t = threadCpuSeconds();
            QPdfWriter writer(&buffer);
            setUpPrintDevice(writer, true);
            TPaintPrinter printer(writer);
            printer.beginDoc();
            drucken(printer);
            printer.endDoc();
            druckZeit += cpuSecondsSince(t);
            druckBytes = buffer.size();
        }
        {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            const double t = threadCpuSeconds();
            QPdfWriter writer(&buffer);
            setUpPrintDevice(writer, true);
            QPainter painter(&writer);
            replay(painter, writer, ops);
            painter.end();
            plainZeit += cpuSecondsSince(t);
            plainBytes = buffer.size();
        }
    }
    const double n = double(state.iterations());
    state.counters["pages"] = pages;
    state.counters["ops"] = double(ops.size());
    state.counters["print_ms"] = 1000 * druckZeit / n;
    state.counters["plain_ms"] = 1000 * plainZeit / n;
    state.counters["ms_per_page"] = 1000 * druckZeit / n / pages;
    state.counters["bytes_per_page"] = double(druckBytes) / pages;
    state.counters["ratio_time"] = druckZeit / plainZeit;
    state.counters["ratio_bytes"] = double(druckBytes) / double(plainBytes);
}
