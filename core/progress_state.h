// SPDX-License-Identifier: MIT
#pragma once
// The shared progress of the running long operation and its timing.

struct ProgressState {
    // Fraction done: 0 at the start, 1 when done; above 1 tells the main window's timer that the
    // operation has ended.
    float gProgress = 0.0f;
    // Seconds since midnight when the long operation started, and its elapsed seconds.
    float gStartTime = 0.0f;
    double gStartMonotonic = 0.0; // the monotonic reading taken with gStartTime (core/run_timer.h)
    double gElapsed = 0.0;
};
