#pragma once
// Thread CPU time in seconds: the machine is shared, and waiting for a core is no cost of
// either side of a comparison.

#include <ctime>

inline double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// This thread's CPU seconds since an earlier reading of threadCpuSeconds().
inline double cpuSecondsSince(double from)
{
    return threadCpuSeconds() - from;
}
