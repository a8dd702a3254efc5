// SPDX-License-Identifier: MIT
#pragma once
// The peak resident memory of a benchmark's process, from the high-water mark the kernel keeps.

#include <fstream>
#include <string>
#include <sys/resource.h>

namespace bench
{

// Lets the next PeakMegabytes measure from here on (Linux: resets the peak resident set of the process).
inline bool ResetPeak()
{
    std::ofstream f("/proc/self/clear_refs");
    return bool(f << '5' << std::flush);
}

// The peak resident set since the last ResetPeak (since the start without one), in megabytes.
inline double PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace bench
