// SPDX-License-Identifier: MIT
// Stages D and E of the network engine: an "Update" row for every activity task SAP holds, a "Create"
// row for every other one.

#include "export/activities.h"

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/processing_log_lines.h"
#include "core/task_fields.h"
#include "export/network_engine.h"
#include "export/plan_lookups.h"
#include "export/row_cells.h"
#include "export/user_fields.h"

namespace
{

// Fills the activity tables for SAP's network maintenance call from the project's tasks.
// ActivityStageD walks the tasks and writes a data row, a row of change flags and an "Update"
// method row for those SAP holds; ActivityStageE walks them again and writes a data row and a
// "Create" method row for the rest. Both use WriteActivityRow and the shared counter gTaskCount,
// which numbers the rows. Stage D has to run first: its data and flag rows then stay side by side,
// and the creates follow behind them.
QString Baseline(NetworkRun& n, const msp::Task& task, msp::PlanDate date, const char* field)
{
    return BaselineText(date.IsNA() ? QStringLiteral("NA") : QString(), QString::fromLatin1(field), task, n.app.locale);
}

// Gives null for a task without assignments. The row and its flags both ask this, so the work
// center fields are flagged only where they were written.
const msp::Assignment* FirstAssignment(const msp::Task& task)
{
    return task.Assignments().empty() ? nullptr : task.Assignments().front().get();
}

} // namespace

// Fills one row that the caller has already appended; row counts from 1. The return value says
// whether the factory calendar was sent, which WriteActivityFlags needs to know.
bool WriteActivityRow(NetworkRun& n, sapgui::Table& table, int row, const msp::Task& task, bool update)
{
    App& app = n.app;
    const Settings& s = app.settings;
    // The entry number and the constant are a pair: the number picks the field setting in
    // OtherFiel, the constant is the setting for the same SAP field. Change them together.
    const auto other = [&](int entry, const QString& constant) {
        return TaskFieldText(s.OtherFiel[size_t(entry)], constant, task, app.locale);
    };
    if (!n.currentWbs.isEmpty())
        Put(table, row, "WBS_ELEMENT", n.currentWbs);
    Put(table, row, "NETWORK", n.TaskNetwork(task));
    Put(table, row, "ACTIVITY", task.WBS());
    // Slot row - 1 belongs to the row, so row 3 needs a size of at least 3 and uses slot 2.
    // Creates continue the numbering of the updates and therefore do not overwrite their slots.
    if (n.activityRowTasks.size() < size_t(row))
        n.activityRowTasks.resize(size_t(row));
    n.activityRowTasks[size_t(row - 1)] = {task.ID(), task.Name()};
    Put(table, row, "DESCRIPTION", task.Name());
    PutDate(table, row, "EARLY_START_DATE", task.EarlyStart());
    PutDate(table, row, "EARLY_FINISH_DATE", task.EarlyFinish());
    PutDate(table, row, "LATEST_START_DATE", task.LateStart());
    PutDate(table, row, "LATEST_FINISH_DATE", task.LateFinish());
    // The project has one baseline start and one baseline finish, so the early and the latest
    // forecast dates get the same values.
    const QString forecastStart = Baseline(n, task, task.BaselineStart(), "BaselineStart");
    const QString forecastFinish = Baseline(n, task, task.BaselineFinish(), "BaselineFinish");
    Put(table, row, "EARLY_START_DATE_FC", forecastStart);
    Put(table, row, "EARLY_FINISH_DATE_FC", forecastFinish);
    Put(table, row, "LATEST_START_DATE_FC", forecastStart);
    Put(table, row, "LATEST_FINISH_DATE_FC", forecastFinish);
    // Work is kept in minutes: 2400 becomes 40.0, sent with the unit H.
    Put(table, row, "WORK_ACTIVITY", double(task.Work()) / 60.0);
    Put(table, row, "UN_WORK", QStringLiteral("H"));
    if (const QString start = StartConstraint(task); !start.isEmpty()) {
        Put(table, row, "CONSTRAINT_TYPE_START", start);
        PutDate(table, row, "CONSTRAINT_START_DATE", task.ConstraintDate());
    }
    if (const QString finish = FinishConstraint(task); !finish.isEmpty()) {
        Put(table, row, "CONSTRAINT_TYPE_FINISH", finish);
        PutDate(table, row, "CONSTRAINT_FINISH_DATE", task.ConstraintDate());
    }
    const bool calendarSent = PutCalendar(app, table, row, "FACTORY_CALENDAR", task, update);
    // With another time unit neither duration cell is written. Minutes become days by way of the
    // working hours: 2400 / 60 / 8 gives 5 for an eight-hour day.
    if (n.run.timeUnitIso == QLatin1String("DAY")) {
        Put(table, row, "DURATION_NORMAL", double(task.Duration()) / 60.0 / n.run.hoursPerDay);
        Put(table, row, "DURATION_NORMAL_UNIT_ISO", QStringLiteral("DAY"));
    }
    if (s.ChUf)
        WriteUserFields(app, table, row, task);
    if (s.ChOf) {
        // A control key goes out only with a create, and only if there is one; the profit center
        // goes out only with an update. The flags list PROFIT_CTR and not CONTROL_KEY for the same
        // reason.
        if (!update) {
            if (const QString key = other(10, s.ControlKey); !key.isEmpty())
                Put(table, row, "CONTROL_KEY", key);
        } else {
            Put(table, row, "PROFIT_CTR", other(3, s.ProfitCtr));
        }
        Put(table, row, "COST_ELEM", other(11, s.CostElem));
        Put(table, row, "DISTRIBUTING_KEY", other(12, s.DistribKey));
        Put(table, row, "CURRENCY", other(13, s.SCurrency));
        Put(table, row, "PURCH_ORG", other(14, s.PurchOrg));
        Put(table, row, "PUR_GROUP", other(15, s.PurGroup));
        Put(table, row, "MATL_GROUP", other(16, s.MatlGroup));
    }
    // Only the first assignment counts, as the row has a single work center; further resources of
    // the task are not sent here.
    if (const msp::Assignment* first = FirstAssignment(task); s.ChRec && first) {
        Put(table, row, "WORK_CNTR", first->ResourceName().toUpper());
        Put(table, row, "NUMBER_OF_CAPACITIES", first->Units());
        Put(table, row, "PLANT", GetResourcePlant(app, first->ResourceName()));
    }
    return calendarSent;
}

// Marks the fields of an update row that SAP is to change; a maintenance BAPI leaves unmarked
// fields as they are. Each condition repeats the one in WriteActivityRow, so a field added there
// for updates needs its flag here, under the same condition.
void WriteActivityFlags(NetworkRun& n, sapgui::Table& flags, int row, const msp::Task& task, bool calendarSent)
{
    const Settings& s = n.app.settings;
    if (!n.currentWbs.isEmpty())
        Flag(flags, row, {"WBS_ELEMENT"});
    Flag(flags, row,
         {"NETWORK", "ACTIVITY", "DESCRIPTION", "EARLY_START_DATE", "EARLY_FINISH_DATE", "LATEST_START_DATE",
          "LATEST_FINISH_DATE", "EARLY_START_DATE_FC", "EARLY_FINISH_DATE_FC", "LATEST_START_DATE_FC",
          "LATEST_FINISH_DATE_FC", "WORK_ACTIVITY", "UN_WORK"});
    if (!StartConstraint(task).isEmpty())
        Flag(flags, row, {"CONSTRAINT_TYPE_START", "CONSTRAINT_START_DATE"});
    if (!FinishConstraint(task).isEmpty())
        Flag(flags, row, {"CONSTRAINT_TYPE_FINISH", "CONSTRAINT_FINISH_DATE"});
    // The outcome is passed in rather than worked out again, because PutCalendar decides it while
    // the row is written.
    if (calendarSent)
        Flag(flags, row, {"FACTORY_CALENDAR"});
    if (n.run.timeUnitIso == QLatin1String("DAY"))
        Flag(flags, row, {"DURATION_NORMAL", "DURATION_NORMAL_UNIT_ISO"});
    if (s.ChUf)
        FlagUserFields(flags, row);
    if (s.ChOf)
        Flag(flags, row,
             {"PROFIT_CTR", "COST_ELEM", "DISTRIBUTING_KEY", "CURRENCY", "PURCH_ORG", "PUR_GROUP", "MATL_GROUP"});
    if (s.ChRec && FirstAssignment(task))
        Flag(flags, row, {"WORK_CNTR", "NUMBER_OF_CAPACITIES", "PLANT"});
}

void ActivityStageD(NetworkRun& n)
{
    MaintainParameters& m = n.app.maintain;
    QStringList moves;
    n.taskPosition = 0;
    n.run.Walk(0.1, [&](msp::Task& task) {
        // TakeSummary is asked first and so sees each task of the walk; TakeNumber is reached only
        // by tasks that count as activities.
        if (n.TakeSummary(task) || !n.IsActivity(task))
            return;
        n.TakeNumber(task);
        // Stages D and E judge by the same identity, so every task goes out once, as update or create.
        const int held = n.HeldActivity(task);
        // Zero means that SAP does not hold the activity, which leaves the task to stage E. Any
        // other value is its row in the activities read from SAP.
        if (held == 0)
            return;
        const QString sapWbs = Cell(n.run.sap.activities, held, QStringLiteral("WBS_ELEMENT"));
        // Without a current WBS element the update row carries none, so there is no move to
        // report. The lines are collected and logged together after the walk.
        if (!n.currentWbs.isEmpty() && sapWbs != n.currentWbs)
            moves << QStringLiteral("Activity %1 %2 (task %3): WBS element %4 -> %5")
                         .arg(n.TaskNetwork(task), task.WBS(), NetworkRun::Label(task), sapWbs, n.currentWbs);
        // The counter must match the number of rows appended, since this number addresses the data
        // row, the flag row and the method row alike.
        const int row = ++n.gTaskCount;
        m.gIActivity->appendrow();
        const bool calendarSent = WriteActivityRow(n, *m.gIActivity, row, task, true);
        m.gIActivityUpdate->appendrow();
        WriteActivityFlags(n, *m.gIActivityUpdate, row, task, calendarSent);
        AddMethodRow(n.app, QStringLiteral("NetworkActivity"), QStringLiteral("Update"),
                     n.TaskNetwork(task) + task.WBS(), int16_t(row));
    });
    // Each update has raised the counter by one and no create has done so yet, so its value is the
    // number of updates, provided it stood at zero before this stage.
    n.app.log.gActivitiesUpdated = n.gTaskCount.value();
    if (!moves.isEmpty())
        AppendToLog(n.app, moves);
}

void ActivityStageE(NetworkRun& n)
{
    MaintainParameters& m = n.app.maintain;
    n.run.Walk(0.09, [&](msp::Task& task) {
        if (n.TakeSummary(task) || !n.IsActivity(task))
            return;
        n.TakeNumber(task);
        if (n.HeldActivity(task) != 0) {
            n.run.ShowItem(u"Comparing NetworkActivity ", n.TaskNetwork(task), task.WBS());
            return;
        }
        // Counting goes on from stage D: after 5 updates the first create is row 6.
        const int row = ++n.gTaskCount;
        ++n.app.log.gActivitiesCreated;
        m.gIActivity->appendrow();
        // Creates have no flag row, so the calendar result is not needed.
        WriteActivityRow(n, *m.gIActivity, row, task, false);
        AddMethodRow(n.app, QStringLiteral("NetworkActivity"), QStringLiteral("Create"),
                     n.TaskNetwork(task) + task.WBS(), int16_t(row));
    });
}
