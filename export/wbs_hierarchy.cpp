// SPDX-License-Identifier: MIT
#include "export/wbs_hierarchy.h"

#include "core/app.h"
#include "export/export_run.h"
#include "export/row_cells.h"

// Describes the outline to SAP as rows that name each summary task's neighbours by WBS code.
// WbsHierarchyWalk appends the rows and numbers them with run.gObjectCount, while
// WriteHierarchyRow reads the neighbours from the task's parent and children. A neighbour that
// does not exist leaves its column unwritten.
void WriteHierarchyRow(sapgui::Table& table, int row, msp::Task& task)
{
    Put(table, row, "WBS_ELEMENT", task.WBS());
    msp::Task* parent = task.OutlineParent();
    // A top-level task gets no UP even when it has a parent, but that parent still supplies its
    // siblings further down.
    if (task.OutlineLevel() > 1 && parent)
        Put(table, row, "UP", parent->WBS());
    for (msp::Task* child : task.OutlineChildren()) {
        if (child->Summary()) {
            Put(table, row, "DOWN", child->WBS());
            break;
        }
    }
    if (!parent)
        return;
    for (msp::Task* sibling : parent->OutlineChildren()) {
        if (!sibling->Summary())
            continue;
        if (sibling->ID() < task.ID()) {
            // Each nearer sibling overwrites the last, so children must come in ascending ID
            // order. With summary siblings 2, 5 and 9, task 9 gets 2 and then 5 as LEFT; task 5
            // gets 2 as LEFT and 9 as RIGHT, where the loop ends.
            Put(table, row, "LEFT", sibling->WBS());
        } else if (sibling->ID() > task.ID()) {
            Put(table, row, "RIGHT", sibling->WBS());
            break;
        }
    }
}

void WbsHierarchyWalk(ExportRun& run)
{
    App& app = run.app;
    run.Walk(0.1, [&](msp::Task& task) {
        if (!task.Summary())
            return;
        const int row = ++run.gObjectCount;
        app.maintain.gIWbsHierarchieTable->appendrow();
        WriteHierarchyRow(*app.maintain.gIWbsHierarchieTable, row, task);
        run.ShowItem(u"WBS-Hierarchy Create ", task.WBS());
    });
    app.log.gWbsHierarchieRows = run.gObjectCount;
    // The element walks number their own table with this counter and need it to start from zero.
    run.gObjectCount = 0;
}
