// SPDX-License-Identifier: MIT
// The network engine: which networks a plan asks for, the rows of a project's networks, activities,
// elements, milestones and relations, and what a simulated SAP system holds after an export.

#include "export/export_project.h"
#include "export/network_engine.h"
#include "export/project_definition.h"
#include "platform/msproject/project.h"
#include "tests/export/export_fixture.h"

#include <QRegularExpression>

namespace exporttest
{
namespace
{

// One row of a fixture plan: "S<wbs>" a summary task, "T<text30>" an activity task (level 2), "M" a
// milestone task.
void BuildPlan(ExportFixture& f, const QStringList& rows)
{
    f.NewPlan();
    int summaries = 0;
    for (const QString& row : rows) {
        const QString rest = row.mid(1);
        if (row.startsWith(QLatin1Char('S')))
            f.Summary(rest, QStringLiteral("Summary %1").arg(++summaries), 1);
        else if (row.startsWith(QLatin1Char('T')))
            f.Activity(QStringLiteral("Task %1").arg(f.plan->Tasks().Count() + 1), 2).SetText(30, rest);
        else
            f.Milestone(QStringLiteral("Milestone"), 2);
    }
}

const sapsim::RecordedCall* LastMaintain(const ExportFixture& f)
{
    static sapsim::RecordedCall call;
    const auto calls = f.MaintainCalls();
    if (calls.isEmpty())
        return nullptr;
    call = calls.last();
    return &call;
}

// Stage C: where the plan asks for new networks, when SAP holds none of them and when it holds VK-1000
// (network 000004000001 with activities 0010 to 0090 under VK-1000-01-01 and VK-1000-01-02).
TEST(NetworkExport, NewNetworkRule)
{
    struct Case {
        QStringList plan;
        QStringList networks;     // NETWORK of the network rows
        QStringList activityNets; // NETWORK of the activity rows, as the row numbers of the networks
        QStringList shortTexts;
        bool sapHoldsVk1000 = false;
    } cases[] = {
        {{"SVK-1000-01", "T", "T", "SVK-1000-02", "T", "T"},
         {"VEK000000001", "VEK000000002"},
         {"1", "1", "2", "2"},
         {"Summary 1", "Summary 2"}},
        {{"SVK-1000-01", "TA", "TA", "TB", "TB"},
         {"VEK000000001", "VEK000000002"},
         {"1", "1", "2", "2"},
         {"Summary 1", "Summary 1"}},
        {{"SVK-1000-01", "TA", "TX", "TA"},
         {"VEK000000001", "VEK000000002", "VEK000000003"},
         {"1", "2", "3"},
         {"Summary 1", "Summary 1", "Summary 1"}},
        {{"SVK-1000-01", "Ta", "Tx", "Ta"},
         {"VEK000000001", "VEK000000002", "VEK000000003"},
         {"1", "2", "3"},
         {"Summary 1", "Summary 1", "Summary 1"}},
        // SAP returned activities: the first task after a summary task, its Text30 (empty) equal to the one
        // just remembered, is accepted and keeps the network of the task before it; no network is made.
        {{"SVK-1000-01-01", "T000004000001", "SVK-1000-01-02", "T"}, {"000004000001"}, {"1", "1"}, {""}, true},
        // After one updated network, the first new one is the second network row.
        {{"SVK-1000-01-01", "T000004000001", "TX"},
         {"000004000001", "VEK000000002"},
         {"1", "2"},
         {"", "Summary 1"},
         true},
        // Unlike the rule's letter, a task before the first summary task starts a network: with no network
        // SAP would refuse the activity, and the whole call with it.
        {{"T", "SVK-1000-01", "T"}, {"VEK000000001", "VEK000000002"}, {"1", "2"}, {"", "Summary 1"}},
    };
    for (const Case& c : cases) {
        ExportFixture f;
        f.app().settings.ChNet = true;
        BuildPlan(f, c.plan);
        ExportRun run(f.app(), *f.plan);
        if (c.sapHoldsVk1000)
            run.sap = f.ReadSap(QStringLiteral("VK-1000"));
        f.ClearCalls();
        MaintainNetworks(run, QStringLiteral("PRJ"), c.sapHoldsVk1000 ? 3 : 0);
        const sapsim::RecordedCall* call = LastMaintain(f);
        ASSERT_TRUE(call) << c.plan.join(QLatin1Char(' ')).toStdString();
        const auto networks = call->tables.value(QStringLiteral("INETWORK"));
        EXPECT_EQ(coretest::TableColumn(networks, QStringLiteral("NETWORK")), c.networks)
            << c.plan.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(coretest::TableColumn(networks, QStringLiteral("SHORT_TEXT")), c.shortTexts);
        QStringList activityNets;
        for (const QString& n :
             coretest::TableColumn(call->tables.value(QStringLiteral("IACTIVITY")), QStringLiteral("NETWORK")))
            activityNets << QString::number(c.networks.indexOf(n) + 1);
        EXPECT_EQ(activityNets, c.activityNets) << c.plan.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(Status(f.app()).startsWith(QStringLiteral("Exportation was completed")))
            << Status(f.app()).toStdString();
    }
}

// The planner adds a task while the run lets window events through: the plan the run read is no longer
// the plan, so the run ends as not completed before its call, and says why.
TEST(NetworkExport, TaskAddedWhileTheRunWalksEndsTheRun)
{
    ExportFixture f;
    f.app().settings.ChNet = true;
    BuildPlan(f, {"SVK-1000-01", "T", "T"});
    ExportRun run(f.app(), *f.plan);
    bool added = false;
    f.t.script.pump.OnDoEvents([&] {
        if (!added) {
            added = true;
            f.Activity(QStringLiteral("Added"), 2);
        }
    });
    f.ClearCalls();
    f.t.script.msgbox.Answer(ui::vbOK);
    MaintainNetworks(run, QStringLiteral("PRJ"), 0);
    f.t.script.pump.OnDoEvents({});
    EXPECT_EQ(LastMaintain(f), nullptr);
    EXPECT_TRUE(f.t.script.msgbox.texts().last().contains(QStringLiteral("changed while the export ran")))
        << f.t.script.msgbox.texts().join('|').toStdString();
    EXPECT_TRUE(Status(f.app()).startsWith(QStringLiteral("Exportation have been not completed")))
        << Status(f.app()).toStdString();
}

// A plan of two elements with activities, resources, relations and an activity milestone.
void ProjectPlan(ExportFixture& f)
{
    msp::Project& plan = f.NewPlan();
    for (const char* name : {"ENG-MEC", "ENG-ELE", "MONTAGEM"})
        plan.Resources().Add(QString::fromLatin1(name)).SetGroup(QStringLiteral("2100"));
    f.Summary(QStringLiteral("VK-1000"), QStringLiteral("Ampliação"), 1);
    f.Summary(QStringLiteral("VK-1000-01"), QStringLiteral("Engenharia"), 2);
    msp::Task& memorial = f.Activity(QStringLiteral("Memorial"), 3, QStringLiteral("5d"));
    memorial.SetWBS(QStringLiteral("10"));
    memorial.SetWork(QStringLiteral("40h"));
    memorial.Assign(*plan.Resources().Find(QStringLiteral("ENG-MEC")));
    memorial.Assign(*plan.Resources().Find(QStringLiteral("ENG-ELE")), 0.5);
    msp::Task& fluxo = f.Activity(QStringLiteral("Fluxogramas"), 3, QStringLiteral("3d"));
    fluxo.SetWBS(QStringLiteral("20"));
    fluxo.SetWork(QStringLiteral("24h"));
    fluxo.Assign(*plan.Resources().Find(QStringLiteral("ENG-MEC")));
    f.Milestone(QStringLiteral("Fluxogramas aprovados"), 3);
    f.Summary(QStringLiteral("VK-1000-02"), QStringLiteral("Montagem"), 2);
    msp::Task& base = f.Activity(QStringLiteral("Bases"), 3, QStringLiteral("4d"));
    base.SetWBS(QStringLiteral("10"));
    base.SetWork(QStringLiteral("32h"));
    base.Assign(*plan.Resources().Find(QStringLiteral("MONTAGEM")));
    memorial.LinkSuccessor(fluxo, msp::LinkType::FS, 2 * 480, msp::TimeUnit::Days);
    memorial.LinkSuccessor(base, msp::LinkType::SS, 4 * 60, msp::TimeUnit::Hours);
    fluxo.LinkSuccessor(base, msp::LinkType::FF, 50, msp::TimeUnit::Percent);
}

TEST(NetworkExport, ProjectIntoAnEmptyClientThenOnlyUpdates)
{
    ExportFixture f(QStringLiteral("200"));
    Settings& s = f.app().settings;
    s.ChNet = s.ChRel = s.ChRec = true;
    ProjectPlan(f);
    f.app().startup.gProjStart = f.plan->ProjectStart();
    f.app().startup.gProjFinish = f.plan->ProjectFinish();
    bool found = false;
    f.t.script.msgbox.Answer(ui::vbYes);
    ASSERT_EQ(MaintainProjectDefinition(f.app(), found), 1);
    const LogState& log = f.app().log;
    ExportProject(f.app());
    ASSERT_TRUE(Status(f.app()).startsWith(QStringLiteral("Exportation was completed")))
        << Status(f.app()).toStdString();
    EXPECT_EQ(log.gWbsCreated, 3);
    EXPECT_EQ(log.gNetworksCreated, 2);
    EXPECT_EQ(log.gActivitiesCreated, 3);
    EXPECT_EQ(log.gActivityElementsCreated, 1);
    EXPECT_EQ(log.gActivityMilestonesCreated, 1);
    EXPECT_EQ(log.gRelationsCreated, 3);

    SapProjectTables sap = f.ReadSap(QStringLiteral("VK-1000"));
    EXPECT_EQ(FieldRows(sap.activities,
                        {"WBS_ELEMENT", "ACTIVITY", "DESCRIPTION", "WORK_CNTR", "DURATION_NORMAL", "WORK_ACTIVITY"}),
              (QStringList{"VK-1000-01|0010|Memorial|ENG-MEC|5|40", "VK-1000-01|0020|Fluxogramas|ENG-MEC|3|24",
                           "VK-1000-02|0010|Bases|MONTAGEM|4|32"}));
    EXPECT_EQ(FieldRows(sap.elements, {"ACTIVITY", "ELEMENT", "WORK_CNTR", "NUMBER_OF_CAPACITIES"}),
              (QStringList{"0010|R001|ENG-ELE|0.5"}));
    EXPECT_EQ(FieldRows(sap.milestones, {"ACTIVITY", "DESCRIPTION"}), (QStringList{"0020|Fluxogramas aprovados"}));
    EXPECT_EQ(FieldRows(sap.relations, {"RELATION_TYPE", "ACTIVITY_PREDECESSOR", "ACTIVITY_SUCCESSOR",
                                        "DURATION_RELATION", "DURATION_RELATION_UNIT_ISO", "PERCENT_OF_SUC_PR"}),
              (QStringList{"FF|0020|0010|0||050", "FS|0010|0020|2|DAY|000", "SS|0010|0010|4|HUR|000"}));

    // The unchanged plan again: updates only.
    ExportProject(f.app());
    ASSERT_TRUE(Status(f.app()).startsWith(QStringLiteral("Exportation was completed")))
        << Status(f.app()).toStdString();
    EXPECT_EQ(log.gWbsCreated + log.gWbsMilestonesCreated + log.gNetworksCreated + log.gActivitiesCreated +
                  log.gActivityElementsCreated + log.gActivityMilestonesCreated + log.gRelationsCreated,
              0);
    EXPECT_EQ(log.gWbsUpdated, 3);
    EXPECT_EQ(log.gActivitiesUpdated, 3);
    EXPECT_EQ(log.gActivityElementsUpdated, 1);
    EXPECT_EQ(log.gActivityMilestonesUpdated, 1);
    EXPECT_EQ(log.gRelationsUpdated, 3);
    const SapProjectTables again = f.ReadSap(QStringLiteral("VK-1000"));
    EXPECT_EQ(RowCount(again.activities), 3);
    EXPECT_EQ(RowCount(again.relations), 3);
}

// Sent again, every relation goes twice in one call: as the row of its update, then as a row of the walk
// that creates what SAP lacks; both halves carry the rows of the first export, in its order.
TEST(NetworkExport, RelationRowsSentAgain)
{
    ExportFixture f(QStringLiteral("200"));
    Settings& s = f.app().settings;
    s.ChNet = s.ChRel = true;
    ProjectPlan(f);
    msp::Project& plan = *f.plan;
    msp::Task& fluxo = *plan.Tasks().Item(4);
    msp::Task& base = *plan.Tasks().Item(7);
    ASSERT_EQ(base.Name(), QStringLiteral("Bases"));
    msp::Task& tests = f.Activity(QStringLiteral("Testes"), 3, QStringLiteral("2d"));
    tests.SetWBS(QStringLiteral("20"));
    fluxo.LinkSuccessor(*plan.Tasks().Item(5)); // the activity milestone: a row, never an object of its own
    base.LinkSuccessor(tests, msp::LinkType::SF, -25, msp::TimeUnit::Percent);
    f.app().startup.gProjStart = plan.ProjectStart();
    f.app().startup.gProjFinish = plan.ProjectFinish();
    bool found = false;
    f.t.script.msgbox.Answer(ui::vbYes);
    ASSERT_EQ(MaintainProjectDefinition(f.app(), found), 1);
    const auto networkCall = [&] {
        const QList<sapsim::RecordedCall> calls = f.MaintainCalls();
        return calls.isEmpty() ? sapsim::RecordedCall{} : calls.last();
    };
    const auto relationMethods = [](const sapsim::RecordedCall& call) {
        return MethodRows(call).filter(QStringLiteral("NetworkRelation"));
    };
    f.ClearCalls();
    f.t.script.msgbox.Answer(ui::vbOK);
    ExportProject(f.app());
    ASSERT_TRUE(Status(f.app()).startsWith(QStringLiteral("Exportation was completed")))
        << Status(f.app()).toStdString();
    const QStringList first = RowsText(networkCall().tables.value(QStringLiteral("IRELATION")));
    ASSERT_EQ(first.size(), 5);
    EXPECT_EQ(relationMethods(networkCall()).size(), 4);
    const qsizetype prompts = f.t.script.msgbox.prompts().size();

    f.ClearCalls();
    f.t.script.msgbox.Answer(ui::vbOK);
    ExportProject(f.app());
    ASSERT_TRUE(Status(f.app()).startsWith(QStringLiteral("Exportation was completed")))
        << Status(f.app()).toStdString();
    const sapsim::RecordedCall again = networkCall();
    // The networks have SAP's numbers now.
    const auto masked = [](QStringList rows) {
        return rows.replaceInStrings(QRegularExpression(QStringLiteral("NETWORK_(PREDECESSOR|SUCCESSOR)=\\w+")),
                                     QStringLiteral("NETWORK"));
    };
    const QStringList sent = RowsText(again.tables.value(QStringLiteral("IRELATION")));
    ASSERT_EQ(sent.size(), 2 * first.size());
    EXPECT_EQ(sent.mid(first.size()), sent.mid(0, first.size()));
    EXPECT_EQ(masked(sent.mid(0, first.size())), masked(first));
    EXPECT_NE(sent.mid(0, first.size()), first);
    const QStringList flags = RowsText(again.tables.value(QStringLiteral("IRELATIONUPDATE")));
    ASSERT_EQ(flags.size(), first.size());
    // The lag converted from a negative percentage goes as days, its percentage flagged as cleared.
    for (const char* flag : {"DURATION_RELATION_UNIT_ISO=x", "DURATION_RELATION=x", "PERCENT_OF_SUC_PR=x"})
        EXPECT_TRUE(flags[4].contains(QString::fromLatin1(flag))) << flags[4].toStdString();
    // A lag of days that is not below zero leaves the percentage alone.
    const QStringList days = flags.mid(0, 4).filter(QStringLiteral("DURATION_RELATION_UNIT_ISO=x"));
    ASSERT_EQ(days.size(), 1);
    EXPECT_FALSE(days[0].contains(QStringLiteral("PERCENT_OF_SUC_PR=x"))) << days[0].toStdString();
    QStringList updates;
    for (const QString& row : relationMethods(networkCall()))
        updates << row.section(QLatin1Char('/'), 1, 1);
    EXPECT_EQ(updates, QStringList(4, QStringLiteral("Update")));
    EXPECT_EQ(f.app().log.gRelationsUpdated, 4);
    EXPECT_EQ(f.app().log.gRelationsCreated, 0);
    // The conversion is told once a run, as the relation's method row is written.
    ASSERT_EQ(f.t.script.msgbox.prompts().size(), prompts + 1);
    EXPECT_TRUE(f.t.script.msgbox.prompts().last().prompt.contains(QStringLiteral("The relation is not valid")))
        << f.t.script.msgbox.prompts().last().prompt.toStdString();
}

// Relations: direction, type and lag of each successor link, as the rows SAP receives.
TEST(NetworkExport, RelationRows)
{
    ExportFixture f;
    Settings& s = f.app().settings;
    s.ChNet = s.ChRel = true;
    msp::Project& plan = f.NewPlan();
    f.Summary(QStringLiteral("VK-1000-01"), QStringLiteral("Engenharia"), 1);
    msp::Task& t1 = f.Activity(QStringLiteral("T1"), 2, QStringLiteral("2d"));
    msp::Task& t2 = f.Activity(QStringLiteral("T2"), 2, QStringLiteral("2d"));
    msp::Task& t3 = f.Activity(QStringLiteral("T3"), 2, QStringLiteral("10d"));
    msp::Task& t4 = f.Activity(QStringLiteral("T4"), 2, QStringLiteral("2d"));
    msp::Task& m = f.Milestone(QStringLiteral("M"), 2);
    msp::Task& s2 = f.Summary(QStringLiteral("VK-1000-02"), QStringLiteral("Montagem"), 1);
    f.Activity(QStringLiteral("T5"), 2);
    t1.LinkSuccessor(t2, msp::LinkType::FS, 2 * 480, msp::TimeUnit::Days);
    t1.LinkSuccessor(t3, msp::LinkType::SS, 3 * 60, msp::TimeUnit::Hours);
    t1.LinkSuccessor(t4, msp::LinkType::FS, 2400, msp::TimeUnit::Weeks);
    t2.LinkSuccessor(t3, msp::LinkType::FF, 50, msp::TimeUnit::Percent);
    t2.LinkSuccessor(t4, msp::LinkType::SS, 30, msp::TimeUnit::Minutes);
    t3.LinkSuccessor(t4, msp::LinkType::FS, -50, msp::TimeUnit::Percent);
    t4.LinkSuccessor(m);
    t4.LinkSuccessor(s2);
    ExportRun run(f.app(), plan);
    f.ClearCalls();
    f.t.script.msgbox.Answer(ui::vbOK);
    MaintainNetworks(run, QStringLiteral("PRJ"), 0);
    const auto calls = f.MaintainCalls();
    ASSERT_EQ(calls.size(), 1);
    // Each row: predecessor activity, successor activity, type and lag as sent.
    QStringList rows;
    for (const QString& row : RowsText(calls[0].tables.value(QStringLiteral("IRELATION"))))
        rows << QString(row)
                    .remove(QStringLiteral("NETWORK_PREDECESSOR=VEK000000001; "))
                    .remove(QStringLiteral("NETWORK_SUCCESSOR=VEK000000001; "))
                    .remove(QStringLiteral("; FACTORY_CALENDAR=01"));
    EXPECT_EQ(rows,
              (QStringList{
                  "ACTIVITY_PREDECESSOR=0002; ACTIVITY_SUCCESSOR=0003; RELATION_TYPE=FS; DURATION_RELATION=2.0; "
                  "DURATION_RELATION_UNIT_ISO=DAY",
                  "ACTIVITY_PREDECESSOR=0002; ACTIVITY_SUCCESSOR=0004; RELATION_TYPE=SS; DURATION_RELATION_UNIT=H; "
                  "DURATION_RELATION=3.0",
                  // a week of the plan's five working days
                  "ACTIVITY_PREDECESSOR=0002; ACTIVITY_SUCCESSOR=0005; RELATION_TYPE=FS; DURATION_RELATION=5.0; "
                  "DURATION_RELATION_UNIT_ISO=DAY",
                  "ACTIVITY_PREDECESSOR=0003; ACTIVITY_SUCCESSOR=0004; RELATION_TYPE=FF; PERCENT_OF_SUC_PR=050",
                  "ACTIVITY_PREDECESSOR=0003; ACTIVITY_SUCCESSOR=0005; RELATION_TYPE=SS; DURATION_RELATION_UNIT=H; "
                  "DURATION_RELATION=0.5",
                  // minus half of T3's ten days
                  "ACTIVITY_PREDECESSOR=0004; ACTIVITY_SUCCESSOR=0005; RELATION_TYPE=FS; DURATION_RELATION=-5.0; "
                  "DURATION_RELATION_UNIT_ISO=DAY",
                  "ACTIVITY_PREDECESSOR=0005; RELATION_TYPE=FS",
                  "ACTIVITY_PREDECESSOR=0005; ACTIVITY_SUCCESSOR=VK-1000-02; RELATION_TYPE=FS",
              }));
    // A milestone or a summary task is never created as a partner.
    EXPECT_EQ(MethodRows(calls[0]).filter(QStringLiteral("NetworkRelation")),
              (QStringList{"NetworkRelation/Create/FSVEK0000000010002VEK0000000010003/000001",
                           "NetworkRelation/Create/SSVEK0000000010002VEK0000000010004/000002",
                           "NetworkRelation/Create/FSVEK0000000010002VEK0000000010005/000003",
                           "NetworkRelation/Create/FFVEK0000000010003VEK0000000010004/000004",
                           "NetworkRelation/Create/SSVEK0000000010003VEK0000000010005/000005",
                           "NetworkRelation/Create/FSVEK0000000010004VEK0000000010005/000006"}));
    ASSERT_EQ(f.t.script.msgbox.prompts().size(), 1);
    EXPECT_TRUE(f.t.script.msgbox.prompts()[0].prompt.contains(
        QStringLiteral("The relation is not valid: 0004 -> 0005 FS-50 %")))
        << f.t.script.msgbox.prompts()[0].prompt.toStdString();
}

// A lag in months goes as days, a month being the plan's days per month.
TEST(NetworkExport, MonthLagsGoAsDaysOfThePlansMonth)
{
    struct Case {
        int daysPerMonth;
        double months;
        const char* row;
    } cases[] = {
        {20, 1, "RELATION_TYPE=SS; DURATION_RELATION=20.0; DURATION_RELATION_UNIT_ISO=DAY"},
        {22, 1.5, "RELATION_TYPE=SS; DURATION_RELATION=33.0; DURATION_RELATION_UNIT_ISO=DAY"},
        {21, -1, "RELATION_TYPE=SS; DURATION_RELATION=-21.0; DURATION_RELATION_UNIT_ISO=DAY"},
    };
    for (const Case& c : cases) {
        ExportFixture f;
        Settings& s = f.app().settings;
        s.ChNet = s.ChRel = true;
        msp::Project& plan = f.NewPlan();
        plan.SetDaysPerMonth(c.daysPerMonth);
        f.Summary(QStringLiteral("VK-1000-01"), QStringLiteral("Engenharia"), 1);
        msp::Task& a = f.Activity(QStringLiteral("A"), 2, QStringLiteral("30d"));
        msp::Task& b = f.Activity(QStringLiteral("B"), 2, QStringLiteral("30d"));
        a.LinkSuccessor(b, msp::LinkType::SS, c.months * double(c.daysPerMonth) * 480, msp::TimeUnit::Months);
        ExportRun run(f.app(), plan);
        f.ClearCalls();
        MaintainNetworks(run, QStringLiteral("PRJ"), 0);
        const auto calls = f.MaintainCalls();
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(RowsText(calls[0].tables.value(QStringLiteral("IRELATION"))),
                  QStringList{QStringLiteral("NETWORK_PREDECESSOR=VEK000000001; ACTIVITY_PREDECESSOR=0002; "
                                             "NETWORK_SUCCESSOR=VEK000000001; ACTIVITY_SUCCESSOR=0003; ") +
                              QString::fromLatin1(c.row) + QStringLiteral("; FACTORY_CALENDAR=01")})
            << a.Successors().toStdString();
    }
}

// The item of the successor text that goes with each successor task: the one whose head names the task;
// by position only an item that names no task. The planning application lists text and tasks in one
// order, so the texts of the other cases are given here as another program could write them.
TEST(NetworkExport, SuccessorItemsPairedByTaskNumber)
{
    ExportFixture f;
    f.NewPlan();
    for (int i = 1; i <= 5; ++i)
        f.Activity(QStringLiteral("T%1").arg(i), 1);
    struct Case {
        const char* what;
        const char* text;
        std::vector<int> successors; // their IDs, in the order of SuccessorTasks
        QStringList items;
    } cases[] = {
        {"one order", "3FS+2 days;4SS", {3, 4}, {"3FS+2 days", "4SS"}},
        {"the text in another order", "4SS;5FF-1 day;3FS+2 days", {3, 4, 5}, {"3FS+2 days", "4SS", "5FF-1 day"}},
        {"an item without a task number, by its position", "3FF;SS+1 day", {3, 4}, {"3FF", "SS+1 day"}},
        {"the item at the task's position names another task", "5SS;3FF", {3, 4}, {"3FF", ""}},
        {"more tasks than items", "3FF", {3, 4}, {"3FF", ""}},
        {"no text", "", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<msp::Task*> successors;
        for (int id : c.successors)
            successors.push_back(f.plan->Tasks().Item(id));
        EXPECT_EQ(SuccessorItems(QString::fromLatin1(c.text), QStringLiteral(";"), successors), c.items) << c.what;
    }
    EXPECT_EQ(SuccessorItems(QStringLiteral("4SS,3FF"), QStringLiteral(","),
                             {f.plan->Tasks().Item(3), f.plan->Tasks().Item(4)}),
              (QStringList{"3FF", "4SS"}))
        << "the list separator of the application";
}

} // namespace
} // namespace exporttest
