#pragma once
// The main of a benchmark that paints: an offscreen Qt application of the given kind around
// the benchmark run, so no display is needed.

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

template <typename App>
int runOffscreenBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
