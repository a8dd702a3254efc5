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

// Columns that differ in every row by design. A column named alone is left out whatever its value; one
// named with " = value" only where the exported client holds that value.
const QStringList kColumnsByDesign = {
    // Networks are numbered by the empty client.
    "ACTIVITY.NETWORK",
    "ELEMENT.NETWORK",
    "MILESTONE.NETWORK",
    "RELATION.NETWORK_PREDECESSOR",
    "RELATION.NETWORK_SUCCESSOR",
    // Dates are the plan's schedule and the baseline fills both forecast pairs: checked against the plan.
    "ACTIVITY.EARLY_START_DATE",
    "ACTIVITY.EARLY_FINISH_DATE",
    "ACTIVITY.LATEST_START_DATE",
    "ACTIVITY.LATEST_FINISH_DATE",
    "ACTIVITY.LATEST_START_DATE_FC",
    "ACTIVITY.LATEST_FINISH_DATE_FC",
    // Actuals, costs and forecasts are SAP's own; the export sends none of them, and elements carry no work.
    "ACTIVITY.ACTUAL_COST = 0",
    "ACTIVITY.ACTUAL_FINISH_DATE = 00000000",
    "ACTIVITY.ACTUAL_START_DATE = 00000000",
    "ACTIVITY.COMPLETE = ",
    "ACTIVITY.PLANNED_COST = 0",
    "ACTIVITY.WORK_ACTUAL = 0",
    "ACTIVITY.WORK_FORECAST = 0",
    "ELEMENT.WORK_ACTIVITY = 0",
    "ELEMENT.WORK_ACTUAL = 0",
    "ELEMENT.WORK_FORECAST = 0",
    "ELEMENT.UN_WORK = ",
    "ELEMENT.WBS_ELEMENT = ",
    // Other fields and user fields travel only through the plan fields the options name (none here).
    "ACTIVITY.CONTROL_KEY = ",
    "ACTIVITY.COST_ELEM = ",
    "ACTIVITY.CURRENCY = ",
    "ACTIVITY.DISTRIBUTING_KEY = ",
    "ACTIVITY.MATL_GROUP = ",
    "ACTIVITY.PROFIT_CTR = ",
    "ACTIVITY.PURCH_ORG = ",
    "ACTIVITY.PUR_GROUP = ",
    "ACTIVITY.USER_FIELD_CHAR10_1 = ",
    "ACTIVITY.USER_FIELD_CHAR10_2 = ",
    "ACTIVITY.USER_FIELD_CHAR20_1 = ",
    "ACTIVITY.USER_FIELD_CHAR20_2 = ",
    "ACTIVITY.USER_FIELD_CUKY1 = ",
    "ACTIVITY.USER_FIELD_CUKY2 = ",
    "ACTIVITY.USER_FIELD_CURR1 = 0",
    "ACTIVITY.USER_FIELD_CURR2 = 0",
    "ACTIVITY.USER_FIELD_DATE1 = 00000000",
    "ACTIVITY.USER_FIELD_FLAG1 = ",
    "ACTIVITY.USER_FIELD_KEY = ",
    "ACTIVITY.USER_FIELD_QUAN1 = 0",
    "ACTIVITY.USER_FIELD_QUAN2 = 0",
    "ELEMENT.CONTROL_KEY = ",
    "ELEMENT.CURRENCY = ",
};

// Rows that differ by design on both roads, with the demo client's value and the exported one's.
const QStringList kRowsByDesign = {
    // A start constraint without a date does not reach the plan.
    "ACTIVITY.CONSTRAINT_TYPE_START VK1000-MONT/0120: 3 -> ",
    // A work center named twice on an activity (its own and an element's) is one assignment with the units
    // added, sent as the activity's capacities.
    "ACTIVITY.NUMBER_OF_CAPACITIES 000004000001/0010: 1 -> 2",
    // A plan assigns a resource once per task: the element of the activity's own work center is not sent;
    // the others are numbered anew and described by the resource's name.
    "ELEMENT: missing 000004000001/0010/ENG-MEC",
    "ELEMENT.ELEMENT 000004000001/0010/ENG-ELE: R002 -> R001",
    "ELEMENT.DESCRIPTION 000004000001/0010/ENG-ELE: Apoio elétrico -> ENG-ELE",
    "ELEMENT.DESCRIPTION VK1000-MONT/0050/SOLDA: Soldadores -> SOLDA",
    "ELEMENT.DESCRIPTION VK1000-MONT/0060/SOLDA: Soldadores de tubulação -> SOLDA",
    // Milestones are created with offsets in days from the activity's start in the plan's schedule, and
    // carry the plan's dates (the baseline as forecast) and progress; a fixed one keeps its date alone.
    "MILESTONE.SCHED_MILESTONE_DATE_FORECAST 000004000001/0080: 00000000 -> 2026-02-07",
    "MILESTONE.ACTUAL_DATE 000004000001/0080: 00000000 -> 2026-02-07",
    "MILESTONE.SCHED_MILESTONE_DATE_FORECAST 001000000100/0030: 00000000 -> 2026-06-25",
    "MILESTONE.SCHED_MILESTONE_DATE_FORECAST VK1000-MONT/0100: 00000000 -> 2026-04-13",
    "MILESTONE.OFFSET_START_END_INDICATOR VK1000-MONT/0100: X -> ",
    "MILESTONE.ACTUAL_DATE VK1000-MONT/0100: 00000000 -> 2026-04-13",
    "MILESTONE.SCHED_MILESTONE_DATE_BASIC VK1000-MONT/0150: 2026-04-28 -> 00000000",
    "MILESTONE.FIXED_MILESTONE_DATE_FORECAST VK1000-MONT/0150: 00000000 -> 2026-04-28",
    "MILESTONE.OFFSET_MILESTONE_DATE_UNIT_ISO VK1000-MONT/0150: DAY -> ",
    "MILESTONE.ACTUAL_DATE VK1000-MONT/0150: 00000000 -> 2026-04-28",
    // A plan links two tasks once: of SAP's FS and SS relation between the same two activities the SS one
    // stays. A lag in months goes out as days (30 a month).
    "RELATION: missing FS/VK1000-MONT/0050/VK1000-MONT/0060",
    "RELATION.DURATION_RELATION_UNIT FS/VK1000-MONT/0140/VK1000-MONT/0150: MON -> DAY",
    "RELATION.DURATION_RELATION FS/VK1000-MONT/0140/VK1000-MONT/0150: 1 -> 30",
    "RELATION.DURATION_RELATION_UNIT_ISO FS/VK1000-MONT/0140/VK1000-MONT/0150: MON -> DAY",
};

// Durations go out in days on both roads, the hours of one (0090) in the plan's 8-hour days.
const QStringList kDurationRows = {
    "ACTIVITY.DURATION_NORMAL VK1000-MONT/0090: 72 -> 9",
    "ACTIVITY.DURATION_NORMAL_UNIT VK1000-MONT/0090: H -> DAY",
    "ACTIVITY.DURATION_NORMAL_UNIT_ISO VK1000-MONT/0090: HUR -> DAY",
    "ACTIVITY.DURATION_NORMAL VK1000-MONT/0140: 2 -> 10",
    "ACTIVITY.DURATION_NORMAL_UNIT VK1000-MONT/0140: WK -> DAY",
    "ACTIVITY.DURATION_NORMAL_UNIT_ISO VK1000-MONT/0140: WEE -> DAY",
};

// Milestone offsets in the plan's days, 8 hours on both roads: the factory calendar's day, which a
// two-capacity activity's work gives as well.
const QStringList kOffsetRows = {
    "MILESTONE.OFFSET_MILESTONE_DATE 000004000001/0080: 0 -> -25",
    "MILESTONE.OFFSET_MILESTONE_DATE 001000000100/0030: 0 -> -13.08",
    "MILESTONE.OFFSET_MILESTONE_DATE VK1000-MONT/0100: 1 -> -32.17",
};

// The project road's own rows.
const QStringList kProjectRoadRows = {
    // One network per WBS element (summary task) that has activities, of the network type, with the summary
    // task's name, without SAP's scheduling (no SchedNet set) and without a profit center.
    "NETWORK.NETWORK 000004000001: 000004000001 -> 000004000010",
    "NETWORK.SHORT_TEXT 000004000001: Engenharia do projeto -> Engenharia mecânica",
    "NETWORK.PROFIT_CTR 000004000001: ENG0000001 -> ",
    "NETWORK.WBS_ELEMENT 000004000001: VK-1000-01 -> VK-1000-01-01",
    "NETWORK.SCHED_TYPE 000004000001: 1 -> ",
    "NETWORK.START_DATE 000004000001: 2026-01-05 -> 00000000",
    "NETWORK.FINISH_DATE 000004000001: 2026-05-29 -> 00000000",
    "NETWORK.NETWORK 001000000100: 001000000100 -> 000004000014",
    "NETWORK.NETWORK_TYPE 001000000100: ZPS2 -> ZPS1",
    "NETWORK.SHORT_TEXT 001000000100: Project Beta - utilidades -> Comissionamento",
    "NETWORK.PROFIT_CTR 001000000100: ENG0000001 -> ",
    "NETWORK.SCHED_TYPE 001000000100: 1 -> ",
    "NETWORK.START_DATE 001000000100: 2026-06-01 -> 00000000",
    "NETWORK.FINISH_DATE 001000000100: 2026-06-25 -> 00000000",
    "NETWORK.NETWORK VK1000-MONT: VK1000-MONT -> 000004000012",
    "NETWORK.NETWORK_TYPE VK1000-MONT: ZPS2 -> ZPS1",
    "NETWORK.SHORT_TEXT VK1000-MONT: Construção e montagem -> Fundações",
    "NETWORK.PROFIT_CTR VK1000-MONT: ENG0000001 -> ",
    "NETWORK.WBS_ELEMENT VK1000-MONT: VK-1000-02 -> VK-1000-02-01",
    "NETWORK.SCHED_TYPE VK1000-MONT: 1 -> ",
    "NETWORK.START_DATE VK1000-MONT: 2026-03-02 -> 00000000",
    "NETWORK.FINISH_DATE VK1000-MONT: 2026-12-18 -> 00000000",
    "NETWORK: extra 000004000001#2",
    "NETWORK: extra VK1000-MONT#2",
    "NETWORK: extra VK1000-MONT#3",
    // Milestones are numbered by the client in the order created.
    "MILESTONE.MILESTONE_NUMBER 001000000100/0030: 000000000007 -> 000000000006",
    "MILESTONE.MILESTONE_NUMBER VK1000-MONT/0150: 000000000006 -> 000000000007",
};

// What differs between the clients beyond the columns by design, in order.
QStringList RowsLeft(const QStringList& differences, const QStringList& columns)
{
    QStringList left;
    for (const QString& d : differences) {
        const QString column = d.section(QLatin1Char(' '), 0, 0);
        if (!columns.contains(column) &&
            !columns.contains(column + QStringLiteral(" = ") + d.section(QStringLiteral(" -> "), 1)))
            left << d;
    }
    left.sort();
    return left;
}

// The exported client's activity dates are the plan's schedule; both forecast pairs its baseline.
void ExpectThePlansSchedule(RoundTrip& r, const QString& file, const NetworkTables& target)
{
    QStringList sent =
        FieldRows(target.activities,
                  {"DESCRIPTION", "EARLY_START_DATE", "EARLY_FINISH_DATE", "LATEST_START_DATE", "LATEST_FINISH_DATE",
                   "EARLY_START_DATE_FC", "EARLY_FINISH_DATE_FC", "LATEST_START_DATE_FC", "LATEST_FINISH_DATE_FC"});
    sent.sort();
    QStringList planned = r.PlanSchedule(file);
    planned.sort();
    EXPECT_EQ(sent, planned);
}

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
// the closing report says so for each kind of network object.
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
    const struct {
        int count;
        const char *english, *portuguese;
    } lines[] = {
        {first.gNetworksCreated, "Networks updated", "Redes atualizadas"},
        {first.gActivitiesCreated, "Activities updated", "Atividades atualizadas"},
        {first.gActivityElementsCreated, "Activity Elements (Resources) updated",
         "Elementos ATV (Recursos) atualizados"},
        {first.gActivityMilestonesCreated, "Activity Milestones updated", "Marcos de Atv atualizados"},
        {first.gRelationsCreated, "Relations updated", "Relacionamentos atualizados"},
    };
    for (const auto& line : lines)
        EXPECT_TRUE(report.contains(QStringLiteral("%1 %2")
                                        .arg(line.count, 4, 10, QLatin1Char('0'))
                                        .arg(QString::fromUtf8(pt ? line.portuguese : line.english))))
            << line.english << ": " << report.join('|').toStdString();
}

// The plan changed in one place each: a duration, a work, a resource, a relation's type and lag, the lag
// of another relation, a new activity with a milestone two days after its start.
void ChangePlan(msp::Project& plan)
{
    Named(plan, QStringLiteral("Lista de cabos")).SetDuration(QStringLiteral("9d"));
    Named(plan, QStringLiteral("Projeto de aterramento")).SetWork(QStringLiteral("100h"));
    Named(plan, QStringLiteral("Terraplenagem")).SetResourceNames(QStringLiteral("SOLDA"));
    Named(plan, QStringLiteral("Fundações de equipamentos"))
        .LinkSuccessor(Named(plan, QStringLiteral("Estruturas metálicas")), msp::LinkType::SS, 2 * 480,
                       msp::TimeUnit::Days);
    Named(plan, QStringLiteral("Rede de água gelada"))
        .LinkSuccessor(Named(plan, QStringLiteral("Testes de utilidades")), msp::LinkType::FS, 5 * 480,
                       msp::TimeUnit::Days);
    msp::Task& after = Named(plan, QStringLiteral("Partida assistida"));
    msp::Task& added = plan.Tasks().Add(QStringLiteral("Limpeza final"), after.ID() + 1);
    added.SetOutlineLevel(after.OutlineLevel());
    added.SetDuration(QStringLiteral("3d"));
    msp::Task& milestone = plan.Tasks().Add(QStringLiteral("Limpeza concluída"), added.ID() + 1);
    milestone.SetOutlineLevel(after.OutlineLevel());
    milestone.SetDuration(0);
    milestone.SetMilestone(true);
    added.LinkSuccessor(milestone, msp::LinkType::SS, 2 * 480, msp::TimeUnit::Days);
}

// What a changed plan changes in SAP. New rows with what they hold: the new activity with the plan's dates,
// its milestone 1 day and 8 hours after the activity's start in the plan (the relation to a milestone is
// never sent), the SS relation with its lag.
const QStringList kChangesInSap = {
    "ACTIVITY Lista de cabos DURATION_NORMAL: 6 -> 9",
    "ACTIVITY Projeto de aterramento WORK_ACTIVITY: 64 -> 100",
    "ACTIVITY Terraplenagem WORK_CNTR: MONTAGEM -> SOLDA",
    "ACTIVITY Terraplenagem NUMBER_OF_CAPACITIES: 2 -> 1",
    "+ ACTIVITY Limpeza final: ACTIVITY=0046; DESCRIPTION=Limpeza final; PROJECT_DEFINITION=VK-1000; "
    "WBS_ELEMENT=VK-1000-03; DURATION_NORMAL=3; DURATION_NORMAL_UNIT=DAY; DURATION_NORMAL_UNIT_ISO=DAY; "
    "EARLY_START_DATE=2026-01-05; EARLY_FINISH_DATE=2026-01-07; LATEST_START_DATE=2026-12-15; "
    "LATEST_FINISH_DATE=2026-12-17; UN_WORK=H",
    "+ MILESTONE Limpeza concluída: MILESTONE_NUMBER=000000000008; ACTIVITY=0046; DESCRIPTION=Limpeza concluída; "
    "SCHED_MILESTONE_DATE_BASIC=2026-01-06; OFFSET_MILESTONE_DATE=1.33; OFFSET_MILESTONE_DATE_UNIT_ISO=DAY",
    "RELATION FS VK-1000-03/0020 -> VK-1000-03/0030 DURATION_RELATION: 2 -> 5",
    // Relations are never deleted: the FS relation the plan no longer holds stays beside the new SS one.
    "+ RELATION SS VK-1000-02-01/0030 -> VK-1000-02-01/0040: ACTIVITY_PREDECESSOR=0030; ACTIVITY_SUCCESSOR=0040; "
    "RELATION_TYPE=SS; DURATION_RELATION_UNIT=DAY; DURATION_RELATION=2; DURATION_RELATION_UNIT_ISO=DAY; "
    "FACTORY_CALENDAR=01; PERCENT_OF_SUC_PR=000",
};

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
        QStringList byDesign = kRowsByDesign + kProjectRoadRows + kDurationRows + kOffsetRows;
        byDesign.sort();
        EXPECT_EQ(RowsLeft(RowDifferences(r.ProjectNetworks(QStringLiteral("100")), target), kColumnsByDesign),
                  byDesign);
        ExpectThePlansSchedule(r, file, target);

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

// The network road's own rows: its plan has no WBS, so its networks belong to no WBS element or project
// and have no summary task to take a short text from; networks of no project send durations in days, as
// the project road does.
const QStringList kNetworkRoadRows = {
    "NETWORK.NETWORK 000004000001: 000004000001 -> 000004000010",
    "NETWORK.SHORT_TEXT 000004000001: Engenharia do projeto -> ",
    "NETWORK.PROFIT_CTR 000004000001: ENG0000001 -> ",
    "NETWORK.WBS_ELEMENT 000004000001: VK-1000-01 -> ",
    "NETWORK.PROJECT_DEFINITION 000004000001: VK-1000 -> ",
    "NETWORK.SCHED_TYPE 000004000001: 1 -> ",
    "NETWORK.START_DATE 000004000001: 2026-01-05 -> 00000000",
    "NETWORK.FINISH_DATE 000004000001: 2026-05-29 -> 00000000",
    "NETWORK.NETWORK 001000000100: 001000000100 -> 000004000011",
    "NETWORK.NETWORK_TYPE 001000000100: ZPS2 -> ZPS1",
    "NETWORK.SHORT_TEXT 001000000100: Project Beta - utilidades -> ",
    "NETWORK.PROFIT_CTR 001000000100: ENG0000001 -> ",
    "NETWORK.WBS_ELEMENT 001000000100: VK-1000-03 -> ",
    "NETWORK.PROJECT_DEFINITION 001000000100: VK-1000 -> ",
    "NETWORK.SCHED_TYPE 001000000100: 1 -> ",
    "NETWORK.START_DATE 001000000100: 2026-06-01 -> 00000000",
    "NETWORK.FINISH_DATE 001000000100: 2026-06-25 -> 00000000",
    "NETWORK.NETWORK VK1000-MONT: VK1000-MONT -> 000004000012",
    "NETWORK.NETWORK_TYPE VK1000-MONT: ZPS2 -> ZPS1",
    "NETWORK.SHORT_TEXT VK1000-MONT: Construção e montagem -> ",
    "NETWORK.PROFIT_CTR VK1000-MONT: ENG0000001 -> ",
    "NETWORK.WBS_ELEMENT VK1000-MONT: VK-1000-02 -> ",
    "NETWORK.PROJECT_DEFINITION VK1000-MONT: VK-1000 -> ",
    "NETWORK.SCHED_TYPE VK1000-MONT: 1 -> ",
    "NETWORK.START_DATE VK1000-MONT: 2026-03-02 -> 00000000",
    "NETWORK.FINISH_DATE VK1000-MONT: 2026-12-18 -> 00000000",
    // Milestones are numbered by the client in the order created.
    "MILESTONE.MILESTONE_NUMBER 000004000001/0080: 000000000004 -> 000000000001",
    "MILESTONE.MILESTONE_NUMBER 001000000100/0030: 000000000007 -> 000000000002",
    "MILESTONE.MILESTONE_NUMBER VK1000-MONT/0100: 000000000005 -> 000000000003",
    "MILESTONE.MILESTONE_NUMBER VK1000-MONT/0150: 000000000006 -> 000000000004",
};

const QStringList kNetworkRoadColumns =
    kColumnsByDesign + QStringList{
                           "ACTIVITY.PROJECT_DEFINITION = ",
                           "ACTIVITY.WBS_ELEMENT = ",
                           "ELEMENT.PROJECT_DEFINITION = ",
                       };

// The same changes on the network road, where relations are named by their networks and activities belong
// to no project or WBS element.
const QStringList kNetworkRoadChangesInSap = {
    "ACTIVITY Lista de cabos DURATION_NORMAL: 6 -> 9",
    "ACTIVITY Projeto de aterramento WORK_ACTIVITY: 64 -> 100",
    "ACTIVITY Terraplenagem WORK_CNTR: MONTAGEM -> SOLDA",
    "ACTIVITY Terraplenagem NUMBER_OF_CAPACITIES: 2 -> 1",
    "+ ACTIVITY Limpeza final: ACTIVITY=0035; DESCRIPTION=Limpeza final; DURATION_NORMAL=3; DURATION_NORMAL_UNIT=DAY; "
    "DURATION_NORMAL_UNIT_ISO=DAY; EARLY_START_DATE=2026-01-05; EARLY_FINISH_DATE=2026-01-07; "
    "LATEST_START_DATE=2026-07-07; LATEST_FINISH_DATE=2026-07-09; UN_WORK=H",
    "+ MILESTONE Limpeza concluída: MILESTONE_NUMBER=000000000005; ACTIVITY=0035; DESCRIPTION=Limpeza concluída; "
    "SCHED_MILESTONE_DATE_BASIC=2026-01-06; OFFSET_MILESTONE_DATE=1.33; OFFSET_MILESTONE_DATE_UNIT_ISO=DAY",
    "RELATION FS 000004000011/0020 -> 000004000011/0030 DURATION_RELATION: 2 -> 5",
    "+ RELATION SS 000004000012/0030 -> 000004000012/0040: ACTIVITY_PREDECESSOR=0030; ACTIVITY_SUCCESSOR=0040; "
    "RELATION_TYPE=SS; DURATION_RELATION_UNIT=DAY; DURATION_RELATION=2; DURATION_RELATION_UNIT_ISO=DAY; "
    "FACTORY_CALENDAR=01; PERCENT_OF_SUC_PR=000",
};

const QStringList kDemoNetworks = {"000004000001", "VK1000-MONT", "001000000100"};

TEST(RoundTrip, NetworkRoad)
{
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        RoundTrip r(language);
        const QString file = r.ImportNetworks();
        QString status = r.ExportNetworks(file, QStringLiteral("200"), ui::vbYes);
        EXPECT_TRUE(status.startsWith(QStringLiteral("Exporta"))) << status.toStdString();
        // The one question: whether to save the numbers SAP gave the new networks.
        ASSERT_EQ(r.t.script.msgbox.prompts().size(), 1);
        EXPECT_TRUE(r.t.script.msgbox.texts()[0].contains(QStringLiteral("Text30")));
        const LogState first = r.t->log;
        EXPECT_EQ(CreatedCounts(first), (std::vector<int>{3, 33, 3, 4, 36}));
        const QStringList numbers = r.NetworkNumbers(QStringLiteral("200"));
        ASSERT_EQ(numbers.size(), 3);
        const NetworkTables target = r.Networks(QStringLiteral("200"), numbers);
        QStringList byDesign = kRowsByDesign + kNetworkRoadRows + kDurationRows + kOffsetRows;
        byDesign.sort();
        EXPECT_EQ(
            RowsLeft(RowDifferences(r.Networks(QStringLiteral("100"), kDemoNetworks), target), kNetworkRoadColumns),
            byDesign);
        ExpectThePlansSchedule(r, file, target);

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
        EXPECT_EQ(FieldChanges(unchanged, r.Networks(QStringLiteral("200"), numbers)), kNetworkRoadChangesInSap);
    }
}

} // namespace
} // namespace exporttest
