// SPDX-License-Identifier: MIT
#include "export/wbs_elements.h"

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/task_fields.h"
#include "export/export_run.h"
#include "export/plan_lookups.h"
#include "export/row_cells.h"
#include "export/user_fields.h"

#include <QHash>

namespace
{

// Turns summary tasks into WBS element rows, with a flag row for each update and a method row for
// each update or create. WbsElementWalks indexes SAP's elements by code, then walks the plan
// twice, updates before creates, and both walks append to one table numbered by run.gObjectCount.
// That count must be zero on entry, or the row numbers miss the appended rows. WriteWbsElementRow
// and WriteWbsElementFlags test the same settings side by side, so a field added to one needs its
// counterpart in the other.
QString BaselineOf(ExportRun& run, const msp::Task& task, msp::PlanDate date, const char* field)
{
    return BaselineText(date.IsNA() ? QStringLiteral("NA") : QString(), QString::fromLatin1(field), task,
                        run.app.locale);
}

// The first row of SAP's WBS elements for each code.
QHash<QString, int> ElementIndex(const ExportRun& run)
{
    QHash<QString, int> index;
    // Rows count from 1. insert replaces an earlier entry, so going from the last row up leaves
    // the lowest one: a code in rows 5 and 2 is stored as 5, then overwritten with 2.
    for (int row = RowCount(run.sap.wbsElements); row >= 1; --row)
        index.insert(Cell(run.sap.wbsElements, row, QStringLiteral("WBS_ELEMENT")), row);
    return index;
}

} // namespace

bool WriteWbsElementRow(ExportRun& run, sapgui::Table& table, int row, const msp::Task& task, bool update)
{
    App& app = run.app;
    const Settings& s = app.settings;
    // Pairs the name of a task field with a constant from the settings; TaskFieldText makes the
    // cell text from the two.
    const auto field = [&](const QString& name, const QString& constant) {
        return TaskFieldText(name, constant, task, app.locale);
    };
    Put(table, row, "WBS_ELEMENT", task.WBS());
    Put(table, row, "DESCRIPTION", task.Name());
    Put(table, row, "SHORT_ID", task.Text(21));
    // Whether a calendar goes out is decided per task, so the answer is handed back for the flag
    // row, which must name CALENDAR only when this row holds it.
    const bool calendarSent = PutCalendar(app, table, row, "CALENDAR", task, update);
    PutDate(table, row, "WBS_BASIC_START_DATE", task.Start());
    // The start goes out with either a duration or a finish, not both. Duration counts minutes and
    // is made a double before dividing, so part days survive: 2400 minutes at 8 hours a day give
    // 5, and 270 give 0.5625. hoursPerDay must not be zero.
    if (run.timeUnitIso == QLatin1String("DAY"))
        Put(table, row, "WBS_BASIC_DURATION", double(task.Duration()) / 60.0 / run.hoursPerDay);
    else
        PutDate(table, row, "WBS_BASIC_FINISH_DATE", task.Finish());
    Put(table, row, "WBS_FORECAST_START_DATE", BaselineOf(run, task, task.BaselineStart(), "BaselineStart"));
    Put(table, row, "WBS_FORECAST_FINISH_DATE", BaselineOf(run, task, task.BaselineFinish(), "BaselineFinish"));
    // Without a business area neither the value nor its flag is written.
    if (!s.BusArea.isEmpty())
        Put(table, row, "BUS_AREA", s.BusArea);
    if (s.ChUf)
        WriteUserFields(app, table, row, task);
    if (s.ChJv) {
        // A create row carries only JV_OBJECT_TYPE of the four joint venture fields.
        if (update) {
            Put(table, row, "JOINT_VENTURE", field(s.JoVenture[0], s.Jva));
            Put(table, row, "RECOVERY_IND", field(s.JoVenture[1], s.JvRecovery));
            Put(table, row, "EQUITY_TYPE", field(s.JoVenture[2], s.JvEquity));
        }
        Put(table, row, "JV_OBJECT_TYPE", field(s.JoVenture[3], s.JvObjType));
    }
    if (s.ChOf) {
        // The positions in OtherFiel are fixed: 0 to 2 and 6 to 9 are read here, 3 to 5 only under
        // a controlling area. The list therefore needs ten entries, and reordering it would send
        // values to the wrong columns.
        const auto& other = s.OtherFiel;
        Put(table, row, "WBS_ACCOUNT_ASSIGNMENT_ELEMENT", field(other[0], s.WbsAccAssEl));
        Put(table, row, "WBS_PLANNING_ELEMENT", field(other[1], s.WbsPlanEl));
        Put(table, row, "WBS_BILLING_ELEMENT", field(other[2], s.WbsBillEl));
        Put(table, row, "PROJ_TYPE", field(other[6], s.ProjType));
        Put(table, row, "RESPONSIBLE_NO", field(other[7], s.RespsblNo));
        Put(table, row, "APPLICANT_NO", field(other[8], s.ApplicantNo));
        Put(table, row, "INVEST_PROFILE", field(other[9], s.InvestProf));
        // Cost and profit centres belong to a controlling area in SAP, so without one none of the
        // five columns is written. The same area goes beside both the responsible and the
        // requesting cost centre.
        if (!s.CoArea.isEmpty()) {
            Put(table, row, "PROFIT_CTR", field(other[3], s.ProfitCtr));
            Put(table, row, "RESPSBL_CCTR_CONTROLLING_AREA", s.CoArea);
            Put(table, row, "REQUEST_CCTR_CONTROLLING_AREA", s.CoArea);
            Put(table, row, "RESPSBL_CCTR", field(other[4], s.RespsblCCtr));
            Put(table, row, "REQUEST_CCTR", field(other[5], s.RequestCCtr));
        }
    }
    return calendarSent;
}

// Uses the settings rather than the written row to choose the flags, so the settings must not
// change between the two calls. Only update rows get flags, which is why the update test of the
// row writer has no counterpart here.
void WriteWbsElementFlags(ExportRun& run, sapgui::Table& flags, int row, bool calendarSent)
{
    const Settings& s = run.app.settings;
    Flag(flags, row, {"WBS_ELEMENT", "DESCRIPTION", "SHORT_ID"});
    if (calendarSent)
        Flag(flags, row, {"CALENDAR"});
    Flag(flags, row, {"WBS_BASIC_START_DATE"});
    // Must make the same DAY test as the row writer, so that the flag names the column that was
    // filled.
    Flag(flags, row, {run.timeUnitIso == QLatin1String("DAY") ? "WBS_BASIC_DURATION" : "WBS_BASIC_FINISH_DATE"});
    Flag(flags, row, {"WBS_FORECAST_START_DATE", "WBS_FORECAST_FINISH_DATE"});
    if (!s.BusArea.isEmpty())
        Flag(flags, row, {"BUS_AREA"});
    if (s.ChUf)
        FlagUserFields(flags, row);
    if (s.ChJv)
        Flag(flags, row, {"JOINT_VENTURE", "RECOVERY_IND", "EQUITY_TYPE", "JV_OBJECT_TYPE"});
    if (s.ChOf) {
        Flag(flags, row,
             {"WBS_ACCOUNT_ASSIGNMENT_ELEMENT", "WBS_PLANNING_ELEMENT", "WBS_BILLING_ELEMENT", "PROJ_TYPE",
              "RESPONSIBLE_NO", "APPLICANT_NO", "INVEST_PROFILE"});
        if (!s.CoArea.isEmpty())
            Flag(flags, row,
                 {"PROFIT_CTR", "RESPSBL_CCTR_CONTROLLING_AREA", "REQUEST_CCTR_CONTROLLING_AREA", "RESPSBL_CCTR",
                  "REQUEST_CCTR"});
    }
}

void WbsElementWalks(ExportRun& run)
{
    App& app = run.app;
    MaintainParameters& m = app.maintain;
    // Built once and used by both walks, so a summary task's code sends it to exactly one of them.
    const QHash<QString, int> held = ElementIndex(run);
    if (RowCount(run.sap.wbsElements) > 0) {
        run.Walk(0.1, [&](msp::Task& task) {
            // Only the lookup is upper-cased; the row and the method row keep the plan's own
            // spelling.
            if (!task.Summary() || !held.contains(task.WBS().toUpper()))
                return;
            // Counted up before the append, so it is the 1-based number of the row about to be
            // added.
            const int row = ++run.gObjectCount;
            m.gIWbsElementTable->appendrow();
            const bool calendarSent = WriteWbsElementRow(run, *m.gIWbsElementTable, row, task, true);
            // Flag rows share the number of their element row. This works because updates come
            // first: with 3 updates and 2 creates the element table has 5 rows and the flag table
            // has rows 1 to 3.
            m.gIWbsElementTableUpdate->appendrow();
            WriteWbsElementFlags(run, *m.gIWbsElementTableUpdate, row, calendarSent);
            AddMethodRow(app, QStringLiteral("WBS-Element"), QStringLiteral("Update"), task.WBS(), int16_t(row));
        });
    }
    // Must be read before the create walk, which goes on counting in the same variable: after 3
    // updates the first create takes row 4.
    app.log.gWbsUpdated = run.gObjectCount;
    run.RaiseProgress(0.2);
    run.Walk(0.1, [&](msp::Task& task) {
        if (!task.Summary())
            return;
        if (held.contains(task.WBS().toUpper())) {
            run.ShowItem(u"Comparing WBS-Element ", task.WBS());
            return;
        }
        const int row = ++run.gObjectCount;
        ++app.log.gWbsCreated;
        m.gIWbsElementTable->appendrow();
        // The answer about the calendar is not needed, since a create has no flag row.
        WriteWbsElementRow(run, *m.gIWbsElementTable, row, task, false);
        AddMethodRow(app, QStringLiteral("WBS-Element"), QStringLiteral("Create"), task.WBS(), int16_t(row));
    });
}
