#pragma once
// What the link benchmarks measure against: the wall time of a bare Qt timer, and the CPU time
// of the whole process (the pump, the windows and the peer share one event loop).

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <ctime>

inline double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Wall time of n ticks of a bare timer of the given interval.
inline double bareTimerSeconds(int n, int intervalMs)
{
    QTimer timer;
    timer.setInterval(intervalMs);
    int ticks = 0;
    QEventLoop loop;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks >= n)
            loop.quit();
    });
    QElapsedTimer clock;
    clock.start();
    timer.start();
    loop.exec();
    return double(clock.nsecsElapsed()) / 1e9;
}
