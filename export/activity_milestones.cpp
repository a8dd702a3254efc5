// SPDX-License-Identifier: MIT
// The activity milestones of the network engine: milestone tasks after an activity (up to the next
// summary task) are milestones of that activity. The k-th of them updates SAP's k-th milestone of the
// activity (in table order); the others are created.

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "export/network_engine.h"
#include "export/row_cells.h"
#include "export/wbs_milestones.h"

#include <QSet>

namespace
{

// The activity last passed since the last summary task.
struct ActivityWalk {
    // Stays false until a task that is neither summary nor milestone is passed, so milestones
    // directly below a summary task belong to no activity and both walks skip them.
    bool afterActivity = false;
    QString network, number;
    msp::PlanDate start, finish;
    // SAP milestone rows already used up for the current activity; it restarts at 0 with each
    // activity.
    int matched = 0;

    // Whether the task is a milestone of the current activity.
    bool Take(NetworkRun& n, const msp::Task& task)
    {
        if (task.Summary()) {
            n.currentWbs = task.WBS().toUpper();
            afterActivity = false;
            return false;
        }
        if (!task.Milestone()) {
            afterActivity = true;
            network = n.TaskNetwork(task);
            number = task.WBS();
            start = task.Start();
            finish = task.Finish();
            matched = 0;
            return false;
        }
        return afterActivity;
    }
};

void WriteKeys(sapgui::Table& table, int row, const ActivityWalk& walk, const msp::Task& task)
{
    Put(table, row, "NETWORK", walk.network);
    Put(table, row, "ACTIVITY", walk.number);
    Put(table, row, "DESCRIPTION", task.Name());
}

} // namespace

// The first walk updates and the second creates, each with its own ActivityWalk, while both number
// their rows from the same counter.
void ActivityMilestoneWalks(NetworkRun& n)
{
    App& app = n.app;
    MaintainParameters& m = app.maintain;
    const sapgui::TablePtr& sap = n.run.sap.milestones;
    QSet<int> updated;
    if (RowCount(sap) > 0) {
        ActivityWalk walk;
        n.run.Walk(0.03, [&](msp::Task& task) {
            if (!walk.Take(n, task))
                return;
            // An activity without SAP milestones yields an empty list, which leaves all its
            // milestones to the second walk. With two rows held and three milestones in the plan,
            // the third finds matched at 2 and is created.
            const QList<int> rows = n.sap.milestones.value(Key(walk.network, walk.number));
            if (walk.matched >= rows.size())
                return;
            const int sapRow = rows[walk.matched++];
            const bool fromFinish =
                Cell(sap, sapRow, QStringLiteral("OFFSET_START_END_INDICATOR")) == QLatin1String("X");
            MilestoneRow row;
            row.update = true;
            row.number = Cell(sap, sapRow, QStringLiteral("MILESTONE_NUMBER"));
            // SAP's row decides the reference date: the activity's finish when the indicator is X,
            // otherwise its start.
            row.offsetDays = WholeDays(task.Start(), fromFinish ? walk.finish : walk.start);
            updated.insert(task.ID());
            // One number addresses the data row, the flag row and the method row. Creations append
            // no flag row, so they must come after the updates or flags and data would no longer
            // line up.
            const int r = ++n.gActivityMilestoneRow;
            m.gIActivityMilestone->appendrow();
            Put(*m.gIActivityMilestone, r, "MILESTONE_NUMBER", row.number);
            WriteKeys(*m.gIActivityMilestone, r, walk, task);
            WriteMilestoneDates(*m.gIActivityMilestone, r, task, row);
            m.gIActivityMilestoneUpdate->appendrow();
            Flag(*m.gIActivityMilestoneUpdate, r, {"NETWORK", "ACTIVITY", "DESCRIPTION"});
            WriteMilestoneFlags(*m.gIActivityMilestoneUpdate, r, task);
            AddMethodRow(app, QStringLiteral("ActivityMilestone"), QStringLiteral("Update"), row.number, int16_t(r));
        });
        // Read before the creations raise the same counter.
        app.log.gActivityMilestonesUpdated = n.gActivityMilestoneRow;
    }
    n.run.RaiseProgress(0.75);
    ActivityWalk walk;
    n.run.Walk(0.02, [&](msp::Task& task) {
        // Take has to come first: it moves the walk on to the next activity, also for tasks the
        // second test would skip.
        if (!walk.Take(n, task) || updated.contains(task.ID()))
            return;
        MilestoneRow row;
        // Creations measure from the activity's start, with fraction: 36 hours later gives 1.5.
        row.offsetDays = DaysBetween(task.Start(), walk.start);
        const int r = ++n.gActivityMilestoneRow;
        ++app.log.gActivityMilestonesCreated;
        m.gIActivityMilestone->appendrow();
        WriteKeys(*m.gIActivityMilestone, r, walk, task);
        WriteMilestoneDates(*m.gIActivityMilestone, r, task, row);
        AddMethodRow(app, QStringLiteral("ActivityMilestone"), QStringLiteral("Create"), QString(), int16_t(r));
    });
    n.run.RaiseProgress(0.77);
}
