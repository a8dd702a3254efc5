// SPDX-License-Identifier: MIT
#pragma once
// What one S-curve computation yields: the day range of the chart, the three cumulative curves in
// percent and the status date with the curve values on it. Dates are the planning application's
// minutes from 1899-12-30 (msp::PlanDate); day d of the curves is the calendar day Origin + d - 1.

#include <QString>
#include <cstdint>
#include <vector>

struct SCurveData {
    int64_t Origin = 0;  // the earliest start or baseline start
    int64_t EndDate = 0; // the latest finish or baseline finish
    int16_t DayCount = 0;
    int16_t StartDelta = 0;  // earliest baseline start - earliest start, days
    int16_t FinishDelta = 0; // latest baseline finish - latest finish, days
    // Indexed by day 0..DayCount; days 1..DayCount are shown.
    std::vector<double> Baseline, Actual, Schedule;
    int64_t Timenow = 0;
    int16_t TimenowDay = 0; // 0 when no day matched
    double ActualNow = 0, BaselineNow = 0, ScheduleNow = 0;
    QString SelectionTitle; // the selection kind only
};

// The S-curve of x in 0..1, in percent: about 0 at 0, 31.32 at 0.5, exactly 100 at 1.
double SCurvePercent(double x);
