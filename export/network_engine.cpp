// SPDX-License-Identifier: MIT
#include "export/network_engine.h"

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/progress.h"
#include "core/result_reporting.h"
#include "core/task_fields.h"

#include <algorithm>
#include <utility>

namespace
{

QString Text(const sapgui::TablePtr& table, int row, const char* field)
{
    return Cell(table, row, QString::fromLatin1(field));
}

} // namespace

QString Key(const QString& a, const QString& b, const QString& c)
{
    return a + QChar(0x1f) + b + QChar(0x1f) + c;
}

void SapNetworkIndex::Build(const SapProjectTables& sap)
{
    activityRows = RowCount(sap.activities);
    for (int r = 1; r <= activityRows; ++r) {
        const QString network = Text(sap.activities, r, "NETWORK");
        const QString activity = Text(sap.activities, r, "ACTIVITY");
        const QString key = Key(Text(sap.activities, r, "WBS_ELEMENT"), activity);
        if (!firstByWbsActivity.contains(key))
            firstByWbsActivity.insert(key, r);
        lastByWbsActivity.insert(key, r);
        networks.insert(network);
        if (!networkActivities.contains(Key(network, activity)))
            networkActivities.insert(Key(network, activity), r);
    }
    for (int r = 1; r <= RowCount(sap.elements); ++r) {
        const QString network = Text(sap.elements, r, "NETWORK");
        const QString activity = Text(sap.elements, r, "ACTIVITY");
        elements[Key(network, activity, Text(sap.elements, r, "WORK_CNTR"))].append(r);
        const QString element = Text(sap.elements, r, "ELEMENT");
        if (element.startsWith(QLatin1Char('R'))) {
            int& highest = highestElement[Key(network, activity)];
            highest = std::max(highest, element.mid(1).toInt());
        }
    }
    for (int r = 1; r <= RowCount(sap.milestones); ++r)
        milestones[Key(Text(sap.milestones, r, "NETWORK"), Text(sap.milestones, r, "ACTIVITY"))].append(r);
    for (int r = 1; r <= RowCount(sap.relations); ++r)
        relations.insert(Text(sap.relations, r, "RELATION_TYPE") + Text(sap.relations, r, "NETWORK_PREDECESSOR") +
                         Text(sap.relations, r, "ACTIVITY_PREDECESSOR") + Text(sap.relations, r, "NETWORK_SUCCESSOR") +
                         Text(sap.relations, r, "ACTIVITY_SUCCESSOR"));
}

NetworkRun::NetworkRun(ExportRun& run, const QString& mode, int16_t count)
    : run(run), app(run.app), mode(mode), count(count), gNetworkCount(run.app.transfer.gNetworkCount),
      gTaskCount(run.app.transfer.gTaskCount), gActivityMilestoneRow(run.app.transfer.gActivityMilestoneRow),
      gRelationRow(run.app.transfer.gRelationRow), gActivityElementRow(run.app.transfer.gActivityElementRow)
{
    sap.Build(run.sap);
}

NetworkRun::~NetworkRun()
{
    GiveBackPlannerCodes();
}

void NetworkRun::TakeNumber(msp::Task& task)
{
    if (numbered.contains(task.ID()))
        return;
    numbered.insert(task.ID());
    if (!HasActivityNumber(task)) {
        derivedNumbers.insert(task.ID());
        if (!task.WBS().isEmpty())
            plannerCodes.insert(task.UniqueID(), task.WBS());
    }
    run.Edit([&] { task.SetWBS(ActivityNumber(task)); });
}

void NetworkRun::GiveBackPlannerCodes()
{
    const QHash<int, QString> codes = std::exchange(plannerCodes, {});
    if (mode != QLatin1String("NET") || !run.PlanOpen())
        return;
    // By unique ID: a plan changed under the run may have moved its tasks.
    for (auto it = codes.constBegin(); it != codes.constEnd(); ++it)
        if (msp::Task* task = run.plan.Tasks().FindByUniqueID(it.key()))
            task->SetWBS(it.value());
}

QString NetworkRun::Label(const msp::Task& task)
{
    return QStringLiteral("%1 \"%2\"").arg(task.ID()).arg(task.Name());
}

QString& NetworkRun::TaskNetwork(const msp::Task& task)
{
    // Grows with the plan: a task added while the run walks must not fall outside.
    const int id = task.ID();
    while (taskNetwork.size() <= id)
        taskNetwork.append(QString());
    return taskNetwork[id];
}

int NetworkRun::HeldActivity(const msp::Task& task)
{
    return sap.networkActivities.value(Key(TaskNetwork(task), task.WBS()));
}

bool NetworkRun::TakeSummary(const msp::Task& task)
{
    if (!task.Summary())
        return false;
    currentWbs = task.WBS().toUpper();
    return true;
}
