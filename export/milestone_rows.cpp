// SPDX-License-Identifier: MIT
// The date fields of WBS and activity milestone rows, which the two kinds share.

#include "export/export_run.h"
#include "export/row_cells.h"
#include "export/wbs_milestones.h"
#include "platform/runtime/integer.h"

#include <cmath>

// Fills the date cells of a milestone row and the flags that go with them. A task with a "must
// start on" or "must finish on" constraint is a fixed milestone and carries its own dates; another
// is placed by an offset in days. WriteMilestoneDates and WriteMilestoneFlags both ask this
// function, so that the flagged fields match the cells written for an update.
bool IsFixedMilestone(const msp::Task& task)
{
    return task.ConstraintType() == msp::kMustStartOn || task.ConstraintType() == msp::kMustFinishOn;
}

double WholeDays(msp::PlanDate later, msp::PlanDate earlier)
{
    return double(rt::CInt(DaysBetween(later, earlier)));
}

void WriteMilestoneDates(sapgui::Table& table, int row, const msp::Task& task, const MilestoneRow& m)
{
    const QVariant start = DateCell(task.Start());
    // A missing baseline goes as the initial date, never as the text "NA".
    const QVariant forecast = DateCell(task.BaselineStart());
    const bool fixed = IsFixedMilestone(task);
    const QString blank;
    // Only a new fixed milestone goes without the scheduled dates.
    if (m.update || !fixed) {
        Put(table, row, "SCHED_MILESTONE_DATE_BASIC", start);
        Put(table, row, "SCHED_MILESTONE_DATE_FORECAST", forecast);
    }
    if (fixed) {
        // The milestone may have been an offset one before, so an update blanks those fields. A
        // new row has nothing to clear.
        if (m.update) {
            Put(table, row, "OFFSET_START_END_INDICATOR", blank);
            Put(table, row, "OFFSET_MILESTONE_DATE", blank);
            Put(table, row, "OFFSET_PERCENTAGE", blank);
        }
        Put(table, row, "FIXED_MILESTONE_DATE_BASIC", start);
        Put(table, row, "FIXED_MILESTONE_DATE_FORECAST", forecast);
    } else {
        if (m.update) {
            Put(table, row, "FIXED_MILESTONE_DATE_BASIC", blank);
            Put(table, row, "FIXED_MILESTONE_DATE_FORECAST", blank);
            Put(table, row, "OFFSET_PERCENTAGE", blank);
        }
        Put(table, row, "OFFSET_MILESTONE_DATE", m.offsetDays);
        Put(table, row, "OFFSET_MILESTONE_DATE_UNIT_ISO", QStringLiteral("DAY"));
    }
    const msp::PlanDate actual = task.ActualStart();
    // Without an actual start, an update clears the date and the percentage together, and a new
    // row leaves both out.
    if (!actual.IsNA()) {
        PutDate(table, row, "ACTUAL_DATE", actual);
        Put(table, row, "PERCENTAGE_OF_COMPLETION", task.PercentComplete());
    } else if (m.update) {
        Put(table, row, "ACTUAL_DATE", blank);
        Put(table, row, "PERCENTAGE_OF_COMPLETION", blank);
    }
}

void WriteMilestoneFlags(sapgui::Table& flags, int row, const msp::Task& task)
{
    Flag(flags, row,
         {"MILESTONE_NUMBER", "SCHED_MILESTONE_DATE_BASIC", "SCHED_MILESTONE_DATE_FORECAST",
          "FIXED_MILESTONE_DATE_BASIC", "FIXED_MILESTONE_DATE_FORECAST", "OFFSET_PERCENTAGE", "OFFSET_MILESTONE_DATE"});
    // The eighth field depends on the kind: a fixed milestone blanks the indicator, another writes
    // the unit.
    Flag(flags, row, {IsFixedMilestone(task) ? "OFFSET_START_END_INDICATOR" : "OFFSET_MILESTONE_DATE_UNIT_ISO"});
    Flag(flags, row, {"ACTUAL_DATE", "PERCENTAGE_OF_COMPLETION"});
}
