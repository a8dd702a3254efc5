// SPDX-License-Identifier: MIT
#pragma once
// The start of a timed operation and its elapsed time. gStartTime keeps the seconds since midnight the
// texts print; the elapsed time is measured on the monotonic clock, so a run across midnight never
// comes out negative.

#include "core/app.h"

#include <algorithm>

inline void TakeStartTime(App& app)
{
    app.progress.gStartTime = app.clock->Timer();
    app.progress.gStartMonotonic = app.clock->Monotonic();
}

// Seconds since TakeStartTime, never negative.
inline double ElapsedSinceStart(const App& app)
{
    return std::max(0.0, app.clock->Monotonic() - app.progress.gStartMonotonic);
}
