// SPDX-License-Identifier: MIT
#pragma once
// The WBS element rows of the first WBS Maintain call: every summary task of the plan is a WBS element,
// keyed by its WBS code. One whose code (upper-cased) SAP holds gets an "Update" row with update flags;
// every other one a "Create" row. The row writers are callable on their own, one row at a time.

#include "platform/msproject/task.h"

struct App;
struct ExportRun;
namespace sapgui
{
class Table;
}

// Writes the fields of one WBS element row for a summary task; update selects the update walk's
// fields. Answers whether CALENDAR was written.
bool WriteWbsElementRow(ExportRun& run, sapgui::Table& table, int row, const msp::Task& task, bool update);
// The update flags of a row written with update set.
void WriteWbsElementFlags(ExportRun& run, sapgui::Table& flags, int row, bool calendarSent);

// The update walk, the progress raised to 0.2, then the create walk; rows, flags and method rows.
void WbsElementWalks(ExportRun& run);
