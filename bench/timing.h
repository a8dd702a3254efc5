// SPDX-License-Identifier: MIT
#pragma once
// The best elapsed and processor time of repeated work: on a loaded machine the processor time of the
// thread stretches far less than the elapsed time, so a ratio of two is printed of both.

#include <algorithm>
#include <chrono>
#include <ctime>

namespace bench
{

// Processor seconds of this thread.
inline double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

struct Span {
    double wall = 1e9, processor = 1e9;

    // Runs f, keeping the least time of each kind.
    template <typename F> void Take(F f)
    {
        const auto start = std::chrono::steady_clock::now();
        const double processor0 = ThreadSeconds();
        f();
        processor = std::min(processor, ThreadSeconds() - processor0);
        wall = std::min(wall, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
};

} // namespace bench
