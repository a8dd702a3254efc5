// SPDX-License-Identifier: MIT
#pragma once
// The WBS side of a project export: two WorkBreakdownStruct.Maintain calls, the first with the hierarchy
// and the WBS elements, the second (two seconds later, on fresh parameter tables) with the WBS
// milestones. Neither call changes the project definition: it only names the project.

struct ExportRun;

// Sends both calls. False when the run ended here: a call answered with a message and message rows
// (the closing report is then written), or the parameter tables of the second call could not be made.
// Run-time errors reach the caller.
bool SendWbs(ExportRun& run);
// The closing report of a run, which counts as failed when any of its calls failed.
void CloseRun(ExportRun& run);
