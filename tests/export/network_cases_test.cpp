// SPDX-License-Identifier: MIT
// Hand-checked cases of the network engine against the demo project as SAP holds it: which activities
// are updated and which created, the numbers of new activity elements, and the offsets of activity
// milestones.

#include "export/network_engine.h"
#include "platform/msproject/project.h"
#include "platform/sapsim/database.h"
#include "tests/export/export_fixture.h"

namespace exporttest
{
namespace
{

// The demo plan's resources with their plants.
void Resources(msp::Project& plan)
{
    for (const char* name : {"ENG-MEC", "ENG-ELE", "SOLDA", "MONTAGEM"})
        plan.Resources().Add(QString::fromLatin1(name)).SetGroup(QStringLiteral("2100"));
}

msp::Task& Activity(ExportFixture& f, const char* name, const char* wbs, const char* network)
{
    msp::Task& task = f.Activity(QString::fromUtf8(name), 2, QStringLiteral("2d"));
    task.SetWBS(QString::fromLatin1(wbs));
    task.SetText(30, QString::fromLatin1(network));
    return task;
}

void Assign(msp::Project& plan, msp::Task& task, std::initializer_list<const char*> resources)
{
    for (const char* name : resources)
        task.Assign(*plan.Resources().Find(QString::fromLatin1(name)));
}

// The network call made for the plan, with what SAP holds of VK-1000 read first.
sapsim::RecordedCall Export(ExportFixture& f)
{
    ExportRun run(f.app(), *f.plan);
    run.sap = f.ReadSap(QStringLiteral("VK-1000"));
    run.timeUnitIso = QStringLiteral("DAY");
    f.ClearCalls();
    MaintainNetworks(run, QStringLiteral("PRJ"), 3);
    const auto calls = f.MaintainCalls();
    EXPECT_FALSE(calls.isEmpty());
    EXPECT_TRUE(f.t.script.msgbox.prompts().isEmpty());
    return calls.value(0);
}

// An activity SAP holds under the task's WBS element and number is updated in the network SAP holds it
// in; any other is created, in the network of the activity task before it.
TEST(NetworkCases, ActivitiesUpdatedOrCreated)
{
    ExportFixture f;
    f.app().settings.ChNet = true;
    f.NewPlan();
    f.Summary(QStringLiteral("VK-1000-01-01"), QStringLiteral("Mecânica"), 1);
    Activity(f, "Memorial descritivo", "10", "000004000001");
    Activity(f, "Revisão extra", "0990", "000004000001");
    f.Summary(QStringLiteral("VK-1000-01-02"), QStringLiteral("Elétrica"), 1);
    Activity(f, "Diagrama unifilar", "90", "000004000001");
    f.Summary(QStringLiteral("VK-1000-02-01"), QStringLiteral("Civil"), 1);
    Activity(f, "Terraplenagem", "0020", "VK1000-MONT");
    Activity(f, "Drenagem", "25", "VK1000-MONT");
    const sapsim::RecordedCall call = Export(f);
    EXPECT_EQ(
        MethodRows(call).filter(QStringLiteral("NetworkActivity/")),
        (QStringList{"NetworkActivity/Update/0000040000010010/000001", "NetworkActivity/Update/0000040000010090/000002",
                     "NetworkActivity/Update/VK1000-MONT0020/000003", "NetworkActivity/Create/0000040000010990/000004",
                     "NetworkActivity/Create/VK1000-MONT0025/000005"}));
    EXPECT_EQ(FieldRows(call.tables.value(QStringLiteral("IACTIVITY")), {"WBS_ELEMENT", "ACTIVITY", "DESCRIPTION"}),
              (QStringList{"VK-1000-01-01|0010|Memorial descritivo", "VK-1000-01-02|0090|Diagrama unifilar",
                           "VK-1000-02-01|0020|Terraplenagem", "VK-1000-01-01|0990|Revisão extra",
                           "VK-1000-02-01|0025|Drenagem"}));

    // Number 10 under another element, in the network of the task before it, which holds a 0010 (under
    // the first element): two tasks claim one activity, so the run stops before its call and names both.
    msp::Task& other = f.plan->Tasks().Add(QStringLiteral("Outro memorial"), 5);
    other.SetWBS(QStringLiteral("10"));
    ExportRun run(f.app(), *f.plan);
    run.sap = f.ReadSap(QStringLiteral("VK-1000"));
    f.ClearCalls();
    f.t.script.msgbox.Answer(ui::vbOK);
    MaintainNetworks(run, QStringLiteral("PRJ"), 3);
    EXPECT_TRUE(f.MaintainCalls().isEmpty());
    EXPECT_EQ(f.t.script.msgbox.texts(),
              QStringList{"Error 5: Tasks 2 \"Memorial descritivo\" and 5 \"Outro memorial\" are the same activity "
                          "0010 of network 000004000001; nothing was sent."});
    EXPECT_TRUE(Status(f.app()).startsWith(QStringLiteral("Exportation have been not completed")));
}

// New elements: the k-th assignment of a task (from the second) is numbered after the highest element
// SAP holds for the activity, R followed by at least three digits; an assignment whose element SAP holds
// is updated.
TEST(NetworkCases, ElementNumbers)
{
    ExportFixture f;
    Settings& s = f.app().settings;
    s.ChNet = s.ChRec = true;
    msp::Project& plan = f.NewPlan();
    Resources(plan);
    f.Summary(QStringLiteral("VK-1000-01-01"), QStringLiteral("Mecânica"), 1);
    // SAP holds R001 (ENG-MEC) and R002 (ENG-ELE) for this activity.
    Assign(plan, Activity(f, "Memorial descritivo", "10", "000004000001"), {"ENG-MEC", "ENG-ELE", "SOLDA"});
    Assign(plan, Activity(f, "Fluxogramas de processo", "20", "000004000001"), {"ENG-MEC", "SOLDA"});
    Assign(plan, Activity(f, "Revisão extra", "0990", "000004000001"), {"ENG-MEC", "ENG-ELE", "SOLDA"});
    Assign(plan, Activity(f, "Uma só", "0991", "000004000001"), {"ENG-MEC"});
    const sapsim::RecordedCall call = Export(f);
    EXPECT_EQ(MethodRows(call).filter(QStringLiteral("NetworkActivityElement")),
              (QStringList{"NetworkActivityElement/Create/0000040000010010R004/000001",
                           "NetworkActivityElement/Create/0000040000010020R001/000002",
                           "NetworkActivityElement/Create/0000040000010990R001/000003",
                           "NetworkActivityElement/Create/0000040000010990R002/000004"}));
    EXPECT_EQ(
        FieldRows(call.tables.value(QStringLiteral("IACTIVITYELEMENT")), {"ACTIVITY", "ELEMENT", "WORK_CNTR", "PLANT"}),
        (QStringList{"0010|R004|SOLDA|2100", "0020|R001|SOLDA|2100", "0990|R001|ENG-ELE|2100",
                     "0990|R002|SOLDA|2100"}));
}

// Elements are matched on the resource name upper-cased, as it is sent: a resource typed in mixed case
// updates SAP's element of that work center, and an activity's second resource that is its own SAP work
// center makes no element.
TEST(NetworkCases, ElementsMatchedOnTheUpperCasedName)
{
    ExportFixture f;
    Settings& s = f.app().settings;
    s.ChNet = s.ChRec = true;
    msp::Project& plan = f.NewPlan();
    for (const char* name : {"ENG-MEC", "Eng-Ele", "Solda", "Eng-Mec"})
        plan.Resources().Add(QString::fromLatin1(name)).SetGroup(QStringLiteral("2100"));
    f.Summary(QStringLiteral("VK-1000-01-01"), QStringLiteral("Mecânica"), 1);
    // SAP holds R001 (ENG-MEC) and R002 (ENG-ELE) for 0010; 0030 has the work center ENG-MEC and no element.
    Assign(plan, Activity(f, "Memorial descritivo", "10", "000004000001"), {"ENG-MEC", "Eng-Ele", "Solda"});
    Assign(plan, Activity(f, "Arranjo geral", "30", "000004000001"), {"Solda", "Eng-Mec"});
    sapsim::RecordedCall call = Export(f);
    EXPECT_EQ(FieldRows(call.tables.value(QStringLiteral("IACTIVITYELEMENT")),
                        {"ACTIVITY", "ELEMENT", "WORK_CNTR", "DESCRIPTION"}),
              (QStringList{"0010|R001|ENG-MEC|ENG-MEC", "0010|R002|ENG-ELE|Eng-Ele", "0010|R004|SOLDA|Solda"}));
    EXPECT_EQ(MethodRows(call).filter(QStringLiteral("NetworkActivityElement")),
              (QStringList{"NetworkActivityElement/Update/0000040000010010R001/000001",
                           "NetworkActivityElement/Update/0000040000010010R002/000002",
                           "NetworkActivityElement/Create/0000040000010010R004/000003"}));
    EXPECT_EQ(f.app().log.gActivityElementsCreated, 1);

    // Again: the element made for Solda is found. SAP now has SOLDA as 0030's work center, so Eng-Mec is
    // no longer the activity's own and becomes an element.
    call = Export(f);
    EXPECT_EQ(MethodRows(call).filter(QStringLiteral("NetworkActivityElement")),
              (QStringList{"NetworkActivityElement/Update/0000040000010010R001/000001",
                           "NetworkActivityElement/Update/0000040000010010R002/000002",
                           "NetworkActivityElement/Update/0000040000010010R004/000003",
                           "NetworkActivityElement/Create/0000040000010030R001/000004"}));
}

// A new element number past R999 is sent as it is; SAP refuses the four-character key, and nothing of
// the call is stored.
TEST(NetworkCases, ElementNumberPastR999)
{
    ExportFixture f;
    Settings& s = f.app().settings;
    s.ChNet = s.ChRec = true;
    f.t.sap->system->db().Exec(QStringLiteral("UPDATE AFVC SET ELEMENT = 'R999' WHERE MANDT = '100' AND NETWORK = "
                                              "'000004000001' AND ACTIVITY = '0010' AND ELEMENT = 'R002'"));
    msp::Project& plan = f.NewPlan();
    Resources(plan);
    f.Summary(QStringLiteral("VK-1000-01-01"), QStringLiteral("Mecânica"), 1);
    Assign(plan, Activity(f, "Memorial descritivo", "10", "000004000001"), {"ENG-MEC", "SOLDA"});
    ExportRun run(f.app(), *f.plan);
    run.sap = f.ReadSap(QStringLiteral("VK-1000"));
    f.ClearCalls();
    f.t.script.msgbox.Answer(ui::vbOK);
    MaintainNetworks(run, QStringLiteral("PRJ"), 3);
    const auto calls = f.MaintainCalls();
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(FieldRows(calls[0].tables.value(QStringLiteral("IACTIVITYELEMENT")), {"ELEMENT", "WORK_CNTR"}),
              (QStringList{"R001|ENG-MEC", "R1000|SOLDA"}));
    EXPECT_TRUE(ProcessingLog(f.app()).contains(QStringLiteral("ELEMENT R1000 is longer than 4 characters")))
        << ProcessingLog(f.app()).toStdString();
    EXPECT_TRUE(Status(f.app()).startsWith(QStringLiteral("Exportation have been not")))
        << Status(f.app()).toStdString();
    EXPECT_EQ(FieldRows(f.ReadSap(QStringLiteral("VK-1000")).elements, {"ACTIVITY", "ELEMENT", "DESCRIPTION"}),
              (QStringList{"0010|R001|Projetista mecânico", "0010|R999|Apoio elétrico", "0050|R001|Soldadores",
                           "0060|R001|Soldadores de tubulação"}));
}

// Offsets of activity milestones: an update counts from the activity's finish when SAP's milestone has
// the indicator, from its start otherwise, in whole days; a create counts from the start with the
// fraction kept.
TEST(NetworkCases, MilestoneOffsets)
{
    ExportFixture f;
    f.app().settings.ChNet = true;
    f.NewPlan();
    f.Summary(QStringLiteral("VK-1000-01-01"), QStringLiteral("Mecânica"), 1);
    // Each activity runs Monday 08:00 to Tuesday 17:00.
    Activity(f, "Revisão de projeto mecânico", "80", "000004000001");
    f.Milestone(QStringLiteral("Projeto revisado"), 2, At(2026, 1, 8, 8)); // SAP's first: from the start
    f.Milestone(QStringLiteral("Projeto aprovado"), 2, At(2026, 1, 9, 8)); // SAP has no second: created
    f.Summary(QStringLiteral("VK-1000-02-02"), QStringLiteral("Montagem"), 1);
    Activity(f, "Testes hidrostáticos", "100", "VK1000-MONT");
    f.Milestone(QStringLiteral("Testes concluídos"), 2, At(2026, 1, 8, 17)); // indicator X: from the finish
    Activity(f, "Limpeza", "0995", "VK1000-MONT");
    f.Milestone(QStringLiteral("Limpeza feita"), 2, At(2026, 1, 7, 12)); // created, 2 1/6 days
    const sapsim::RecordedCall call = Export(f);
    EXPECT_EQ(
        MethodRows(call).filter(QStringLiteral("ActivityMilestone")),
        (QStringList{"ActivityMilestone/Update/000000000004/000001", "ActivityMilestone/Update/000000000005/000002",
                     "ActivityMilestone/Create//000003", "ActivityMilestone/Create//000004"}));
    EXPECT_EQ(FieldRows(call.tables.value(QStringLiteral("IACTIVITYMILESTONE")),
                        {"ACTIVITY", "DESCRIPTION", "OFFSET_MILESTONE_DATE"}),
              (QStringList{"0080|Projeto revisado|3", "0100|Testes concluídos|2", "0080|Projeto aprovado|4",
                           "0995|Limpeza feita|2.17"}));
}

// Half days: an update's offset is rounded to whole days, a half to the even neighbour; a create keeps
// the half. The plan works from 4:00 to 22:00 on the days of the milestones.
TEST(NetworkCases, HalfDayMilestoneOffsets)
{
    ExportFixture f;
    f.app().settings.ChNet = true;
    msp::Project& plan = f.NewPlan();
    for (const QDate& day : {QDate(2026, 1, 8), QDate(2026, 1, 9)})
        plan.BaseCalendars().Standard().SetException(day, msp::WorkingDay::Working({{4 * 60, 22 * 60}}));
    f.Summary(QStringLiteral("VK-1000-01-01"), QStringLiteral("Mecânica"), 1);
    // Each activity runs Monday 08:00 to Tuesday 17:00.
    Activity(f, "Revisão de projeto mecânico", "80", "000004000001");
    f.Milestone(QStringLiteral("Projeto revisado"), 2, At(2026, 1, 8, 20)); // 3.5 days from the start
    f.Milestone(QStringLiteral("Projeto aprovado"), 2, At(2026, 1, 8, 20)); // created: 3.5
    f.Summary(QStringLiteral("VK-1000-02-02"), QStringLiteral("Montagem"), 1);
    Activity(f, "Testes hidrostáticos", "100", "VK1000-MONT");
    f.Milestone(QStringLiteral("Testes concluídos"), 2, At(2026, 1, 9, 5)); // 2.5 days from the finish
    const sapsim::RecordedCall call = Export(f);
    EXPECT_EQ(FieldRows(call.tables.value(QStringLiteral("IACTIVITYMILESTONE")),
                        {"ACTIVITY", "DESCRIPTION", "OFFSET_MILESTONE_DATE"}),
              (QStringList{"0080|Projeto revisado|4", "0100|Testes concluídos|2", "0080|Projeto aprovado|3.5"}));
}

} // namespace
} // namespace exporttest
