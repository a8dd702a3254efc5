// SPDX-License-Identifier: MIT
#pragma once
// Small plans for S-curve tests, written in days: day 1 is 5 January 2026, a task works from 08:00 on its
// first day to 17:00 on its last, so its day indexes come out as whole numbers. Calculation is off, so
// the plan keeps the dates as written.

#include "platform/msproject/application.h"

#include <QDateTime>
#include <vector>

namespace scurvetest
{

inline const QDate kDay1(2026, 1, 5);

inline QDateTime StartOf(int day)
{
    return QDateTime(kDay1.addDays(day - 1), QTime(8, 0));
}
inline QDateTime FinishOf(int day)
{
    return QDateTime(kDay1.addDays(day - 1), QTime(17, 0));
}

struct Row {
    int level = 1;
    double number1 = 0;
    int start = 1, finish = 1;         // current days
    int baseStart = 0, baseFinish = 0; // 0: as the current days
    int percent = 0;
    bool milestone = false;
    bool blank = false;
    bool noBaseline = false;
    const char* name = "Task";
};

// A new active plan of the rows; summary tasks (a row followed by a deeper one) take their children's dates.
inline msp::Project& MakePlan(msp::Application& app, const std::vector<Row>& rows)
{
    msp::Project& plan = app.FileNew(false);
    app.SetCalculation(false);
    plan.SetProjectStart(StartOf(1));
    for (const Row& r : rows) {
        if (r.blank) {
            plan.Tasks().AddBlank();
            continue;
        }
        msp::Task& t = plan.Tasks().Add(QString::fromUtf8(r.name));
        t.SetOutlineLevel(r.level);
        t.SetNumber(1, r.number1);
        t.SetStart(StartOf(r.start));
        t.SetFinish(r.milestone ? StartOf(r.start) : FinishOf(r.finish));
        t.SetMilestone(r.milestone);
        if (!r.noBaseline) {
            t.SetBaselineStart(StartOf(r.baseStart ? r.baseStart : r.start));
            t.SetBaselineFinish(r.milestone ? StartOf(r.baseStart ? r.baseStart : r.start)
                                            : FinishOf(r.baseFinish ? r.baseFinish : r.finish));
        }
        if (r.percent)
            t.SetPercentComplete(r.percent);
    }
    return plan;
}

} // namespace scurvetest
