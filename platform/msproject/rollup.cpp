// SPDX-License-Identifier: MIT
#include "platform/msproject/rollup.h"

#include "platform/msproject/project.h"

#include <cmath>
#include <vector>

namespace msp
{

namespace
{

// Rolls task values up the outline: a walk from the highest ID to the lowest adds each task to its
// parent's aggregate, and a summary takes its own values from its aggregate when the walk reaches
// it. This relies on subtasks having higher IDs than their summary. RollUp covers the whole plan
// and ends with the project summary, while RollUpSummary limits the walk to one summary's block of
// rows.
struct Aggregate {
    bool any = false;
    PlanDate start, finish, earlyStart, earlyFinish, lateStart, lateFinish;
    PlanDate actualStart, actualFinish;
    bool allFinished = true;
    int64_t work = 0;
    double weightedPercent = 0;
    double weight = 0;

    void Add(const Task& t, const ScheduleDates& d)
    {
        auto lo = [](PlanDate& a, PlanDate b) {
            if (!b.IsNA() && (a.IsNA() || b < a))
                a = b;
        };
        auto hi = [](PlanDate& a, PlanDate b) {
            if (!b.IsNA() && (a.IsNA() || b > a))
                a = b;
        };
        any = true;
        lo(start, d.start);
        hi(finish, d.finish);
        lo(earlyStart, d.earlyStart);
        hi(earlyFinish, d.earlyFinish);
        lo(lateStart, d.lateStart);
        hi(lateFinish, d.lateFinish);
        lo(actualStart, t.StoredActualStart());
        if (t.StoredActualFinish().IsNA())
            allFinished = false;
        else
            hi(actualFinish, t.StoredActualFinish());
        work += t.Work();
        // At least 1, so that a task of zero duration still counts: 480 minutes at 50 % and a
        // zero-length task at 100 % give (24000 + 100) / 481, rounded to 50.
        const double w = double(std::max<int64_t>(t.StoredDuration(), 1));
        weightedPercent += w * t.PercentComplete();
        weight += w;
    }
};

ScheduleDates DatesOf(const Task& t)
{
    return {t.StoredStart(), t.StoredFinish(), t.EarlyStart(), t.EarlyFinish(), t.LateStart(), t.LateFinish()};
}

// Rolls up the tasks first to last (by ID, bottom up): each summary from the aggregate of its subtasks,
// and each task into its parent's aggregate, kept at the parent's ID - base (slot 0 for a parent at or
// before base).
void RollRange(Project& project, int first, int last, int base, std::vector<Aggregate>& agg)
{
    const auto& tasks = project.Tasks();
    for (int id = last; id >= first; --id) {
        Task* t = tasks.ByID(id);
        if (!t)
            continue;
        ScheduleDates dates = DatesOf(*t);
        // A summary without rolled-up subtasks keeps the dates it has and passes those on.
        if (t->Summary() && agg[size_t(id - base)].any) {
            const Aggregate& a = agg[size_t(id - base)];
            dates = {a.start, a.finish, a.earlyStart, a.earlyFinish, a.lateStart, a.lateFinish};
            t->WriteSchedule(dates);
            const int64_t duration = project.CalendarOf(*t).WorkingBetween(a.start, a.finish);
            const int percent = a.weight > 0 ? int(std::lround(a.weightedPercent / a.weight)) : 0;
            // Written before the Add below, which reads work, percent, duration and actual dates
            // from the task itself. The actual finish stays empty until all subtasks have one.
            t->WriteRollup(duration, a.work, percent, a.actualStart, a.allFinished ? a.actualFinish : PlanDate());
        }
        const Task* parent = t->OutlineParent();
        agg[size_t(parent && parent->ID() > base ? parent->ID() - base : 0)].Add(*t, dates);
    }
}

} // namespace

void RollUp(Project& project, Task& projectSummary)
{
    std::vector<Aggregate> agg(size_t(project.Tasks().Count()) + 1);
    RollRange(project, 1, project.Tasks().Count(), 0, agg);
    const Aggregate& all = agg[0];
    const PlanDate start = project.ProjectStart();
    // With no tasks the plan has zero length, from its start to its start.
    PlanDate finish = all.any && all.finish > start ? all.finish : start;
    projectSummary.WriteSchedule({start, finish, start, finish, start, finish});
    projectSummary.WriteRollup(project.Calendar().WorkingBetween(start, finish), all.work,
                               all.weight > 0 ? int(std::lround(all.weightedPercent / all.weight)) : 0, all.actualStart,
                               all.allFinished && all.any ? all.actualFinish : PlanDate());
}

int RollUpSummary(Project& project, Task& summary)
{
    const auto& tasks = project.Tasks();
    const int first = summary.ID(), level = summary.OutlineLevel();
    int last = first;
    // A blank row does not end the block. For a summary at ID 3 on level 1, with IDs 4 and 6 on
    // level 2, 5 blank and 7 on level 1, last becomes 6.
    for (; last < tasks.Count(); ++last) {
        const Task* next = tasks.ByID(last + 1);
        if (next && next->OutlineLevel() <= level)
            break;
    }
    // Slot 0 only takes what the summary adds for its own parent and is not read. For rows 5 to 8
    // the base is 4, so row 8 uses slot 4 of 0..4.
    std::vector<Aggregate> agg(size_t(last - first) + 2);
    RollRange(project, first, last, first - 1, agg);
    return last;
}

} // namespace msp
