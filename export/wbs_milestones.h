// SPDX-License-Identifier: MIT
#pragma once
// The WBS milestone rows of the second WBS Maintain call. A WBS milestone of the plan is a milestone
// task directly below a summary task, with only milestone tasks between the two; it belongs to that
// summary task's element. The k-th such task of an element updates SAP's k-th milestone of the element
// (in table order); the others are created.

#include "platform/msproject/plan_date.h"

#include <QString>

struct ExportRun;
namespace msp
{
class Task;
}
namespace sapgui
{
class Table;
}

// A milestone task is sent with fixed dates when it must start or finish on its date.
bool IsFixedMilestone(const msp::Task& task);

// The fields of a milestone row shared by WBS and activity milestones. An update row gets the offset in
// whole days from its reference; a create row the offset with fraction from the reference start.
struct MilestoneRow {
    bool update = false;
    QString number; // MILESTONE_NUMBER of the SAP milestone taken (updates)
    double offsetDays = 0;
};
// Writes the dates, offsets, actual date and completion of one milestone task (the keys and description
// are the caller's).
void WriteMilestoneDates(sapgui::Table& table, int row, const msp::Task& task, const MilestoneRow& m);
void WriteMilestoneFlags(sapgui::Table& flags, int row, const msp::Task& task);
// The offset of an update: whole days, halves to the even day.
double WholeDays(msp::PlanDate later, msp::PlanDate earlier);

// The update walk (when SAP holds WBS milestones), the progress raised to 0.33, the create walk.
void WbsMilestoneWalks(ExportRun& run);
