// SPDX-License-Identifier: MIT
// The round trip under each language setting: VK-1000 imported from the demo client, exported into an
// empty client through the menu, both clients' networks compared field by field; the unchanged plan
// exported again (updates only); then a plan changed in a few places, and SAP changed in those alone.

#include "core/log_state.h"
#include "core/startup.h"
#include "platform/msproject/project.h"
#include "tests/export/export_fixture.h"
#include "tests/export/round_trip.h"

#include <QRegularExpression>

namespace exporttest
{
namespace
{

// Fields in which the exported client differs from the demo client by design, and why.
const QStringList kProjectRoadDifferences = {
    // The export makes one network per WBS element (summary task), numbered by the empty client, of the
    // network type, with the summary task's name and without SAP's scheduling (no SchedNet set).
    "NETWORK.NETWORK",
    "NETWORK.NETWORK_TYPE",
    "NETWORK.SHORT_TEXT",
    "NETWORK.WBS_ELEMENT",
    "NETWORK.PROFIT_CTR",
    "NETWORK.SCHED_TYPE",
    "NETWORK.START_DATE",
    "NETWORK.FINISH_DATE",
    "NETWORK: extra 000004000001#2",
    "NETWORK: extra VK1000-MONT#2",
    "NETWORK: extra VK1000-MONT#3",
    "ACTIVITY.NETWORK",
    "ELEMENT.NETWORK",
    "MILESTONE.NETWORK",
    "RELATION.NETWORK_PREDECESSOR",
    "RELATION.NETWORK_SUCCESSOR",
    // Actuals, costs and forecasts are SAP's own; the export sends none of them.
    "ACTIVITY.ACTUAL_COST",
    "ACTIVITY.ACTUAL_FINISH_DATE",
    "ACTIVITY.ACTUAL_START_DATE",
    "ACTIVITY.COMPLETE",
    "ACTIVITY.PLANNED_COST",
    "ACTIVITY.WORK_ACTUAL",
    "ACTIVITY.WORK_FORECAST",
    "ELEMENT.WORK_ACTIVITY",
    "ELEMENT.WORK_ACTUAL",
    "ELEMENT.WORK_FORECAST",
    "ELEMENT.UN_WORK",
    "ELEMENT.WBS_ELEMENT",
    // Other fields and user fields travel only through the plan fields the options name (none here).
    "ACTIVITY.CONTROL_KEY",
    "ACTIVITY.COST_ELEM",
    "ACTIVITY.CURRENCY",
    "ACTIVITY.DISTRIBUTING_KEY",
    "ACTIVITY.MATL_GROUP",
    "ACTIVITY.PROFIT_CTR",
    "ACTIVITY.PURCH_ORG",
    "ACTIVITY.PUR_GROUP",
    "ACTIVITY.USER_FIELD_CHAR10_1",
    "ACTIVITY.USER_FIELD_CHAR10_2",
    "ACTIVITY.USER_FIELD_CHAR20_1",
    "ACTIVITY.USER_FIELD_CHAR20_2",
    "ACTIVITY.USER_FIELD_CUKY1",
    "ACTIVITY.USER_FIELD_CUKY2",
    "ACTIVITY.USER_FIELD_CURR1",
    "ACTIVITY.USER_FIELD_CURR2",
    "ACTIVITY.USER_FIELD_DATE1",
    "ACTIVITY.USER_FIELD_FLAG1",
    "ACTIVITY.USER_FIELD_KEY",
    "ACTIVITY.USER_FIELD_QUAN1",
    "ACTIVITY.USER_FIELD_QUAN2",
    "ELEMENT.CONTROL_KEY",
    "ELEMENT.CURRENCY",
    // The import file drops ";" and double quotes from names.
    "ACTIVITY.DESCRIPTION",
    "MILESTONE.DESCRIPTION",
    // A start constraint without a date does not reach the plan.
    "ACTIVITY.CONSTRAINT_TYPE_START",
    // Durations go out in days; dates are the plan's schedule; the baseline fills both forecast pairs.
    "ACTIVITY.DURATION_NORMAL",
    "ACTIVITY.DURATION_NORMAL_UNIT",
    "ACTIVITY.DURATION_NORMAL_UNIT_ISO",
    "ACTIVITY.EARLY_START_DATE",
    "ACTIVITY.EARLY_FINISH_DATE",
    "ACTIVITY.LATEST_START_DATE",
    "ACTIVITY.LATEST_FINISH_DATE",
    "ACTIVITY.LATEST_START_DATE_FC",
    "ACTIVITY.LATEST_FINISH_DATE_FC",
    // A plan assigns a resource once per task: the element of the activity's own work center is not sent;
    // the others are numbered anew and described by the resource's name.
    "ELEMENT: missing 000004000001/0010/ENG-MEC",
    "ELEMENT.ELEMENT",
    "ELEMENT.DESCRIPTION",
    // Milestones are created with offsets from the activity's start in the plan, numbered by SAP, and carry
    // the plan's dates and progress.
    "MILESTONE.MILESTONE_NUMBER",
    "MILESTONE.OFFSET_MILESTONE_DATE",
    "MILESTONE.OFFSET_MILESTONE_DATE_UNIT_ISO",
    "MILESTONE.OFFSET_START_END_INDICATOR",
    "MILESTONE.ACTUAL_DATE",
    "MILESTONE.SCHED_MILESTONE_DATE_BASIC",
    "MILESTONE.SCHED_MILESTONE_DATE_FORECAST",
    "MILESTONE.FIXED_MILESTONE_DATE_FORECAST",
    // A lag in months goes out as days (30 a month).
    "RELATION.DURATION_RELATION",
    "RELATION.DURATION_RELATION_UNIT",
    "RELATION.DURATION_RELATION_UNIT_ISO",
    // A plan links two tasks once: of SAP's FS and SS relation between the same two activities one stays.
    "RELATION: missing FS/VK1000-MONT/0050/VK1000-MONT/0060",
};

// Networks, activities, elements, activity milestones, relations.
std::vector<int> CreatedCounts(const LogState& log)
{
    return {log.gNetworksCreated, log.gActivitiesCreated, log.gActivityElementsCreated, log.gActivityMilestonesCreated,
            log.gRelationsCreated};
}

std::vector<int> UpdatedCounts(const LogState& log)
{
    return {log.gNetworksUpdated, log.gActivitiesUpdated, log.gActivityElementsUpdated, log.gActivityMilestonesUpdated,
            log.gRelationsUpdated};
}

// The second export of an unchanged plan: what the first created is updated, nothing is created, and
// the closing report says so.
void ExpectUpdatesOnly(RoundTrip& r, const LogState& first)
{
    const LogState& again = r.t->log;
    EXPECT_EQ(CreatedCounts(again), std::vector<int>(5, 0));
    EXPECT_EQ(UpdatedCounts(again), CreatedCounts(first));
    // The WBS hierarchy is sent whole each time; its rows count as created.
    QStringList report = r.LastReport();
    report.removeIf([](const QString& line) {
        return line.contains(QStringLiteral("Hierarchie")) || line.contains(QStringLiteral("Hierarquia"));
    });
    EXPECT_TRUE(report.filter(QRegularExpression(QStringLiteral("creat|criad"))).isEmpty())
        << report.join('|').toStdString();
    const bool pt = r.t->settings.OptPT;
    EXPECT_TRUE(report.contains(QStringLiteral("%1 %2")
                                    .arg(first.gActivitiesCreated, 4, 10, QLatin1Char('0'))
                                    .arg(pt ? "Atividades atualizadas" : "Activities updated")))
        << report.join('|').toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("%1 %2")
                                    .arg(first.gRelationsCreated, 4, 10, QLatin1Char('0'))
                                    .arg(pt ? "Relacionamentos atualizados" : "Relations updated")))
        << report.join('|').toStdString();
}

// The plan changed in one place each: a duration, a work, a resource, a relation's type and lag, a new
// activity with a milestone.
void ChangePlan(msp::Project& plan)
{
    Named(plan, QStringLiteral("Lista de cabos")).SetDuration(QStringLiteral("9d"));
    Named(plan, QStringLiteral("Projeto de aterramento")).SetWork(QStringLiteral("100h"));
    Named(plan, QStringLiteral("Terraplenagem")).SetResourceNames(QStringLiteral("SOLDA"));
    Named(plan, QStringLiteral("Fundações de equipamentos"))
        .LinkSuccessor(Named(plan, QStringLiteral("Estruturas metálicas")), msp::LinkType::SS, 2 * 480,
                       msp::TimeUnit::Days);
    msp::Task& after = Named(plan, QStringLiteral("Partida assistida"));
    msp::Task& added = plan.Tasks().Add(QStringLiteral("Limpeza final"), after.ID() + 1);
    added.SetOutlineLevel(after.OutlineLevel());
    added.SetDuration(QStringLiteral("3d"));
    msp::Task& milestone = plan.Tasks().Add(QStringLiteral("Limpeza concluída"), added.ID() + 1);
    milestone.SetOutlineLevel(after.OutlineLevel());
    milestone.SetDuration(0);
    milestone.SetMilestone(true);
}

const QStringList kChangesInSap = {
    "ACTIVITY Lista de cabos DURATION_NORMAL: 6 -> 9",
    "ACTIVITY Projeto de aterramento WORK_ACTIVITY: 64 -> 100",
    "ACTIVITY Terraplenagem WORK_CNTR: MONTAGEM -> SOLDA",
    "ACTIVITY Terraplenagem NUMBER_OF_CAPACITIES: 2 -> 1",
    "+ ACTIVITY Limpeza final",
    "+ MILESTONE Limpeza concluída",
    // Relations are never deleted: the FS relation the plan no longer holds stays beside the new SS one.
    "+ RELATION SS VK-1000-02-01/0030 -> VK-1000-02-01/0040",
};

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

TEST(RoundTrip, ProjectRoad)
{
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        RoundTrip r(language);
        const QString file = r.ImportProject();
        QString status = r.ExportProject(file, QStringLiteral("200"));
        EXPECT_TRUE(status.startsWith(QStringLiteral("Exporta"))) << status.toStdString();
        const LogState first = r.t->log;
        EXPECT_EQ(CreatedCounts(first), (std::vector<int>{6, 33, 3, 4, 36}));
        const NetworkTables target = r.ProjectNetworks(QStringLiteral("200"));
        EXPECT_EQ(QStringList(Differences(r.ProjectNetworks(QStringLiteral("100")), target).keys()),
                  Sorted(kProjectRoadDifferences));

        // The unchanged plan again: every object updated, none created, the same counts.
        status = r.ExportProject(file, QStringLiteral("200"));
        EXPECT_TRUE(status.startsWith(QStringLiteral("Exporta"))) << status.toStdString();
        ExpectUpdatesOnly(r, first);
        // A fixed milestone's created row has no scheduled dates; its update fills the forecast.
        EXPECT_EQ(FieldChanges(target, r.ProjectNetworks(QStringLiteral("200"))),
                  QStringList{"MILESTONE Obra entregue SCHED_MILESTONE_DATE_FORECAST: 00000000 -> 2026-04-28"});

        r.EditPlan(file, ChangePlan);
        const NetworkTables unchanged = r.ProjectNetworks(QStringLiteral("200"));
        r.ExportProject(file, QStringLiteral("200"));
        EXPECT_EQ(r.t->log.gActivitiesCreated, 1);
        EXPECT_EQ(r.t->log.gActivityMilestonesCreated, 1);
        EXPECT_EQ(r.t->log.gRelationsCreated, 1);
        EXPECT_EQ(FieldChanges(unchanged, r.ProjectNetworks(QStringLiteral("200"))), kChangesInSap);
    }
}

// The network road differs from the project road where the plan has no WBS: its networks and
// activities belong to no WBS element or project, a network has no summary task to take its short text
// from, and no project definition gives the time unit that durations need.
QStringList NetworkRoadDifferences()
{
    QStringList d = kProjectRoadDifferences;
    for (const char* gone :
         {"NETWORK: extra 000004000001#2", "NETWORK: extra VK1000-MONT#2", "NETWORK: extra VK1000-MONT#3"})
        d.removeAll(QString::fromLatin1(gone));
    d << "NETWORK.PROJECT_DEFINITION"
      << "ACTIVITY.PROJECT_DEFINITION"
      << "ELEMENT.PROJECT_DEFINITION"
      << "ACTIVITY.WBS_ELEMENT";
    return Sorted(d);
}

const QStringList kDemoNetworks = {"000004000001", "VK1000-MONT", "001000000100"};

TEST(RoundTrip, NetworkRoad)
{
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        RoundTrip r(language);
        const QString file = r.ImportNetworks();
        QString status = r.ExportNetworks(file, QStringLiteral("200"));
        EXPECT_TRUE(status.startsWith(QStringLiteral("Exporta"))) << status.toStdString();
        EXPECT_TRUE(r.t.script.msgbox.prompts().isEmpty());
        const LogState first = r.t->log;
        EXPECT_EQ(CreatedCounts(first), (std::vector<int>{3, 33, 3, 4, 36}));
        const QStringList numbers = r.NetworkNumbers(QStringLiteral("200"));
        ASSERT_EQ(numbers.size(), 3);
        const NetworkTables target = r.Networks(QStringLiteral("200"), numbers);
        EXPECT_EQ(QStringList(Differences(r.Networks(QStringLiteral("100"), kDemoNetworks), target).keys()),
                  NetworkRoadDifferences());

        // The plan now names the networks of this client, so the same plan again creates none of them.
        status = r.ExportNetworks(file, QStringLiteral("200"));
        EXPECT_TRUE(status.startsWith(QStringLiteral("Exporta"))) << status.toStdString();
        ExpectUpdatesOnly(r, first);
        EXPECT_EQ(r.NetworkNumbers(QStringLiteral("200")), numbers);
        EXPECT_EQ(FieldChanges(target, r.Networks(QStringLiteral("200"), numbers)),
                  QStringList{"MILESTONE Obra entregue SCHED_MILESTONE_DATE_FORECAST: 00000000 -> 2026-04-28"});

        r.EditPlan(file, ChangePlan);
        const NetworkTables unchanged = r.Networks(QStringLiteral("200"), numbers);
        r.ExportNetworks(file, QStringLiteral("200"));
        EXPECT_EQ(r.t->log.gActivitiesCreated, 1);
        EXPECT_EQ(r.t->log.gActivityMilestonesCreated, 1);
        EXPECT_EQ(r.t->log.gRelationsCreated, 1);
        EXPECT_EQ(r.NetworkNumbers(QStringLiteral("200")), numbers);
        // Relations are named by network here: the network of the site works.
        QString site;
        for (int row = 1; row <= unchanged.activities->RowCount(); ++row)
            if (unchanged.activities->Value(row, QStringLiteral("DESCRIPTION")).toString() == "Terraplenagem")
                site = unchanged.activities->Value(row, QStringLiteral("NETWORK")).toString();
        QStringList expected = kChangesInSap;
        for (QString& change : expected)
            change.replace(QStringLiteral("VK-1000-02-01"), site);
        // Durations go out only in a project definition's unit of days, and this road reads none.
        expected.removeAll(QStringLiteral("ACTIVITY Lista de cabos DURATION_NORMAL: 6 -> 9"));
        EXPECT_EQ(FieldChanges(unchanged, r.Networks(QStringLiteral("200"), numbers)), expected);
    }
}

} // namespace
} // namespace exporttest
