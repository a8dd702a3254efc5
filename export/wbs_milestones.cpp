// SPDX-License-Identifier: MIT
#include "export/wbs_milestones.h"

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "export/export_run.h"
#include "export/row_cells.h"

#include <QHash>
#include <QSet>

namespace
{

// The walk state: the element of the last summary task, and whether only milestones followed it.
struct WbsMilestoneWalk {
    // Upper-cased to match SAP's codes in the lookup; the milestone rows are also written with
    // this spelling.
    QString currentWbs;
    msp::PlanDate summaryStart, summaryFinish;
    // False until the first summary task, so milestones above it belong to no element.
    bool milestoneRun = false;
    // How many of SAP's milestones of this element the update walk has used up.
    int matched = 0;

    // Whether the task is a WBS milestone of currentWbs; a summary task starts a new element.
    bool Take(const msp::Task& task)
    {
        if (task.Summary()) {
            currentWbs = task.WBS().toUpper();
            summaryStart = task.Start();
            summaryFinish = task.Finish();
            milestoneRun = true;
            matched = 0;
            return false;
        }
        // Once broken, the run stays broken until the next summary task. For a summary followed by
        // milestones A and B, a normal task and milestone C, only A and B are taken.
        milestoneRun = milestoneRun && task.Milestone();
        return milestoneRun;
    }
};

void WriteKeys(sapgui::Table& table, int row, const QString& wbs, const msp::Task& task)
{
    Put(table, row, "WBS_ELEMENT", wbs);
    Put(table, row, "DESCRIPTION", task.Name());
}

} // namespace

void WbsMilestoneWalks(ExportRun& run)
{
    App& app = run.app;
    MaintainParameters& m = app.maintain;
    const sapgui::TablePtr& sap = run.sap.wbsMilestones;
    QSet<int> updated; // IDs of the tasks sent as updates
    run.gWbsMilestoneRow = 0;
    if (RowCount(sap) > 0) {
        // SAP's milestones of each element, in table order.
        QHash<QString, QList<int>> byElement;
        for (int r = 1; r <= sap->RowCount(); ++r)
            byElement[Cell(sap, r, QStringLiteral("WBS_ELEMENT"))].append(r);
        WbsMilestoneWalk walk;
        run.Walk(0.03, [&](msp::Task& task) {
            if (!walk.Take(task))
                return;
            // An element without milestones in SAP yields an empty list, so its tasks are left to
            // the create walk.
            const QList<int> rows = byElement.value(walk.currentWbs);
            // When SAP holds 2 milestones and the plan 3, the third stops here and is created
            // later.
            if (walk.matched >= rows.size())
                return;
            const int sapRow = rows[walk.matched++];
            const QString indicator = Cell(sap, sapRow, QStringLiteral("OFFSET_START_END_INDICATOR"));
            MilestoneRow row;
            row.update = true;
            row.number = Cell(sap, sapRow, QStringLiteral("MILESTONE_NUMBER"));
            // The offset must be measured from the end SAP already uses for this milestone: an X
            // counts from the summary task's finish, anything else from its start.
            row.offsetDays =
                WholeDays(task.Start(), indicator == QLatin1String("X") ? walk.summaryFinish : walk.summaryStart);
            // Tells the create walk to pass over this task, which relies on task IDs staying the
            // same between the two walks.
            updated.insert(task.ID());
            const int r = ++run.gWbsMilestoneRow;
            m.gIWbsMilestoneTable->appendrow();
            Put(*m.gIWbsMilestoneTable, r, "MILESTONE_NUMBER", row.number);
            WriteKeys(*m.gIWbsMilestoneTable, r, walk.currentWbs, task);
            WriteMilestoneDates(*m.gIWbsMilestoneTable, r, task, row);
            // One flag row per update keeps both tables on the same row number; creates add none
            // and come after.
            m.gIWbsMilestoneTableUpdate->appendrow();
            Flag(*m.gIWbsMilestoneTableUpdate, r, {"WBS_ELEMENT", "DESCRIPTION"});
            WriteMilestoneFlags(*m.gIWbsMilestoneTableUpdate, r, task);
            AddMethodRow(app, QStringLiteral("WBS-Milestone"), QStringLiteral("Update"), row.number, int16_t(r));
        });
        app.log.gWbsMilestonesUpdated = run.gWbsMilestoneRow;
    }
    run.RaiseProgress(0.33);
    // A fresh state, so the walk again begins outside any element.
    WbsMilestoneWalk walk;
    run.Walk(0.02, [&](msp::Task& task) {
        // Take comes first because it moves the walk on to the next element as well as answering.
        if (!walk.Take(task) || updated.contains(task.ID()))
            return;
        MilestoneRow row;
        row.offsetDays = DaysBetween(task.Start(), walk.summaryStart);
        // Goes on from the update rows: after 2 updates the first create is row 3.
        const int r = ++run.gWbsMilestoneRow;
        ++app.log.gWbsMilestonesCreated;
        m.gIWbsMilestoneTable->appendrow();
        WriteKeys(*m.gIWbsMilestoneTable, r, walk.currentWbs, task);
        WriteMilestoneDates(*m.gIWbsMilestoneTable, r, task, row);
        AddMethodRow(app, QStringLiteral("WBS-Milestone"), QStringLiteral("Create"), QString(), int16_t(r));
    });
}
