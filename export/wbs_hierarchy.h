// SPDX-License-Identifier: MIT
#pragma once
// The WBS hierarchy rows of the first WBS Maintain call: one row per summary task with its neighbours in
// the outline (the element above it, its first summary child, its summary siblings left and right).

struct ExportRun;
namespace msp
{
class Task;
}
namespace sapgui
{
class Table;
}

// Writes WBS_ELEMENT, UP, DOWN, LEFT and RIGHT of one summary task into a hierarchy row.
void WriteHierarchyRow(sapgui::Table& table, int row, msp::Task& task);
// The hierarchy walk: a row for every summary task; gWbsHierarchieRows takes the count.
void WbsHierarchyWalk(ExportRun& run);
