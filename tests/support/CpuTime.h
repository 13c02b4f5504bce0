// CPU time for checks of what a piece of work costs: unlike the wall clock it hardly changes when
// other programs keep the machine busy.
#pragma once

#include <algorithm>
#include <ctime>
#include <utility>

enum class CpuClock {
    Thread,  // the calling thread's own time
    Process, // every thread of the process: for work the code spreads over worker threads
};

inline double CpuSeconds(CpuClock clock)
{
    timespec t{};
    clock_gettime(clock == CpuClock::Thread ? CLOCK_THREAD_CPUTIME_ID : CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The CPU seconds that work() takes on the given clock.
template <class Work> double CpuSecondsOf(CpuClock clock, Work&& work)
{
    const double start = CpuSeconds(clock);
    std::forward<Work>(work)();
    return CpuSeconds(clock) - start;
}

struct SmallAndLarge
{
    double small, large;
};

// The least of several measurements of a small and of a large run, taken in turns (small, large,
// small, ...) so that what the machine does meanwhile touches both alike. measure(n) runs the work
// for n items and returns the seconds it counted.
template <class Measure> SmallAndLarge FastestInTurns(Measure&& measure, int small, int large, int rounds)
{
    SmallAndLarge best{1e300, 1e300};
    for (int round = 0; round < rounds; ++round) {
        best.small = std::min(best.small, measure(small));
        best.large = std::min(best.large, measure(large));
    }
    return best;
}
