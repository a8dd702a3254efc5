// SPDX-License-Identifier: MIT
// The activity elements of the network engine: the first resource of an activity travels as the
// activity's work center, the further ones as elements. An element SAP holds (same network, activity
// and work center) is updated; any other one is created under a number the export makes. When
// activities were created in the run, the updates wait for a second call, the element pass.

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/task_fields.h"
#include "export/network_engine.h"
#include "export/plan_lookups.h"
#include "export/row_cells.h"
#include "platform/runtime/text.h"

namespace
{

// Elements are matched on the work center as it is sent (upper case), so that a resource typed in
// mixed case finds its element again.
QString WorkCenter(const msp::Assignment& a)
{
    return a.ResourceName().toUpper();
}

void WriteElementRow(NetworkRun& n, const msp::Task& task, const msp::Assignment& a, const QString& element,
                     bool update)
{
    App& app = n.app;
    const Settings& s = app.settings;
    MaintainParameters& m = app.maintain;
    const int row = ++n.gActivityElementRow;
    sapgui::Table& table = *m.gIActivityElement;
    table.appendrow();
    Put(table, row, "NETWORK", n.TaskNetwork(task));
    Put(table, row, "ACTIVITY", task.WBS());
    Put(table, row, "ELEMENT", element);
    Put(table, row, "DESCRIPTION", a.ResourceName());
    Put(table, row, "WORK_CNTR", WorkCenter(a));
    Put(table, row, "NUMBER_OF_CAPACITIES", a.Units());
    Put(table, row, "PLANT", GetResourcePlant(app, a.ResourceName()));
    if (!update && s.ChOf) {
        const QString key = TaskFieldText(s.OtherFiel[10], s.ControlKey, task, app.locale);
        if (!key.isEmpty())
            Put(table, row, "CONTROL_KEY", key);
    }
    if (s.ChOf)
        Put(table, row, "PROFIT_CTR", TaskFieldText(s.OtherFiel[3], s.ProfitCtr, task, app.locale));
    if (update) {
        m.gIActivityElementUpdate->appendrow();
        Flag(*m.gIActivityElementUpdate, row,
             {"NETWORK", "ACTIVITY", "ELEMENT", "DESCRIPTION", "WORK_CNTR", "NUMBER_OF_CAPACITIES", "PLANT"});
        if (s.ChOf)
            Flag(*m.gIActivityElementUpdate, row, {"PROFIT_CTR"});
    }
    AddMethodRow(app, QStringLiteral("NetworkActivityElement"),
                 update ? QStringLiteral("Update") : QStringLiteral("Create"),
                 n.TaskNetwork(task) + task.WBS() + element, int16_t(row));
}

// Updates of the elements SAP holds for each assignment of an activity it holds; weight per task row.
void UpdateWalk(NetworkRun& n, double weight)
{
    const sapgui::TablePtr& elements = n.run.sap.elements;
    n.run.Walk(weight, [&](msp::Task& task) {
        if (n.TakeSummary(task) || !n.IsActivity(task) || n.HeldActivity(task) == 0)
            return;
        for (const auto& a : task.Assignments()) {
            for (int row : n.sap.elements.value(Key(n.TaskNetwork(task), task.WBS(), WorkCenter(*a))))
                WriteElementRow(n, task, *a, Cell(elements, row, QStringLiteral("ELEMENT")), true);
        }
    });
}

} // namespace

void ActivityElementWalks(NetworkRun& n)
{
    App& app = n.app;
    if (RowCount(n.run.sap.elements) > 0 && app.log.gActivitiesCreated == 0) {
        UpdateWalk(n, 0.04);
        app.log.gActivityElementsUpdated = n.gActivityElementRow;
    }
    n.run.RaiseProgress(0.68);
    n.run.Walk(0.05, [&](msp::Task& task) {
        if (n.TakeSummary(task) || !n.IsActivity(task) || task.Assignments().size() < 2)
            return;
        const int activity = n.HeldActivity(task);
        const QString sapWorkCenter =
            activity > 0 ? Cell(n.run.sap.activities, activity, QStringLiteral("WORK_CNTR")) : QString();
        // New numbers follow the highest one SAP holds for the activity, so that they never take the
        // number of an element of another work center.
        const int base = activity > 0 ? n.sap.highestElement.value(Key(n.TaskNetwork(task), task.WBS())) : 0;
        int k = 0;
        for (const auto& a : task.Assignments()) {
            ++k;
            const QString number = QStringLiteral("R") + rt::Format(base + k - 1, QStringLiteral("000"));
            const bool found = n.sap.elements.contains(Key(n.TaskNetwork(task), task.WBS(), WorkCenter(*a)));
            if (found || k < 2 || (activity > 0 && sapWorkCenter == WorkCenter(*a)))
                continue;
            ++app.log.gActivityElementsCreated;
            WriteElementRow(n, task, *a, number, false);
        }
    });
}

void ElementPass(NetworkRun& n)
{
    App& app = n.app;
    MaintainParameters& m = app.maintain;
    // SAP needs a moment after the activities before their elements can change.
    app.clock->Sleep(2000);
    sapgui::BapiControl& bapi = *app.sap.gBapi;
    const QString maintain = QStringLiteral("Maintain");
    m.gIMethodProject = bapi.DimAsTable(m.gWbsObject, maintain, QStringLiteral("IMethodProject"));
    m.gIActivityElement = bapi.DimAsTable(m.gWbsObject, maintain, QStringLiteral("IActivityElement"));
    m.gIActivityElementUpdate = bapi.DimAsTable(m.gWbsObject, maintain, QStringLiteral("IActivityElementUpdate"));
    m.gMethodRow = 0;
    n.gActivityElementRow = 0;
    UpdateWalk(n, 0.03);
    app.log.gActivityElementsUpdated = n.gActivityElementRow;
}
