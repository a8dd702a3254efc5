// SPDX-License-Identifier: MIT
// The WBS side of a project export: the hierarchy, WBS element and WBS milestone rows of the two
// WorkBreakdownStruct.Maintain calls, checked against what SAP received and what it then holds.

#include "core/fvek.h"
#include "export/project_definition.h"
#include "export/wbs_maintain.h"
#include "platform/msproject/project.h"
#include "platform/sapsim/database.h"
#include "tests/export/export_fixture.h"

namespace exporttest
{
namespace
{

// VK-1000 as a small plan: two elements SAP holds (one typed in lower case), one new element, two WBS
// milestones below the engineering element (SAP holds one) and a milestone after an activity.
void SmallPlan(ExportFixture& f)
{
    f.NewPlan();
    f.Summary(QStringLiteral("VK-1000"), QStringLiteral("Ampliação da planta"), 1).SetText(21, QStringLiteral("VK"));
    f.Summary(QStringLiteral("vk-1000-01"), QStringLiteral("Engenharia"), 2);
    f.Milestone(QStringLiteral("Engenharia aprovada"), 3, At(2026, 1, 7));
    f.Milestone(QStringLiteral("Revisão"), 3, At(2026, 1, 7, 14));
    f.Activity(QStringLiteral("Memorial"), 3, QStringLiteral("5d"));
    f.Summary(QStringLiteral("VK-1000-04"), QStringLiteral("Nova etapa"), 2);
    f.Activity(QStringLiteral("Orçamento"), 3, QStringLiteral("3d"));
    f.Milestone(QStringLiteral("Aprovação"), 3);
}

TEST(WbsExport, RecordedTablesOfASmallPlan)
{
    ExportFixture f;
    SmallPlan(f);
    ExportRun run(f.app(), *f.plan);
    run.sap = f.ReadSap(QStringLiteral("VK-1000"));
    run.timeUnitIso = QStringLiteral("DAY");
    run.hoursPerDay = 8;
    f.ClearCalls();
    ASSERT_TRUE(SendWbs(run));

    const auto calls = f.MaintainCalls();
    ASSERT_EQ(calls.size(), 2);
    const sapsim::RecordedCall& first = calls[0];
    EXPECT_EQ(MethodRows(first), (QStringList{"WBS-Hierarchy/Create//000000", "WBS-Element/Update/VK-1000/000001",
                                              "WBS-Element/Update/vk-1000-01/000002",
                                              "WBS-Element/Create/VK-1000-04/000003", "/Save//000000"}));
    EXPECT_EQ(RowText(first.structures.value(QStringLiteral("IPROJECTDEFINITION"))),
              QStringLiteral("PROJECT_DEFINITION=VK-1000"));
    EXPECT_EQ(
        RowsText(first.tables.value(QStringLiteral("IWBSHIERARCHIETABLE"))),
        (QStringList{"WBS_ELEMENT=VK-1000; DOWN=vk-1000-01", "WBS_ELEMENT=vk-1000-01; UP=VK-1000; RIGHT=VK-1000-04",
                     "WBS_ELEMENT=VK-1000-04; UP=VK-1000; LEFT=vk-1000-01"}));
    EXPECT_EQ(RowsText(first.tables.value(QStringLiteral("IWBSELEMENTTABLE"))),
              (QStringList{"WBS_ELEMENT=VK-1000; DESCRIPTION=Ampliação da planta; SHORT_ID=VK; BUS_AREA=1000; "
                           "CALENDAR=01; WBS_BASIC_START_DATE=20260105; WBS_BASIC_DURATION=5.0",
                           "WBS_ELEMENT=vk-1000-01; DESCRIPTION=Engenharia; BUS_AREA=1000; CALENDAR=01; "
                           "WBS_BASIC_START_DATE=20260105; WBS_BASIC_DURATION=5.0",
                           "WBS_ELEMENT=VK-1000-04; DESCRIPTION=Nova etapa; BUS_AREA=1000; "
                           "WBS_BASIC_START_DATE=20260105; WBS_BASIC_DURATION=3.0"}));
    const QString elementFlags =
        QStringLiteral("WBS_ELEMENT=x; DESCRIPTION=x; SHORT_ID=x; BUS_AREA=x; CALENDAR=x; WBS_BASIC_START_DATE=x; "
                       "WBS_FORECAST_START_DATE=x; WBS_FORECAST_FINISH_DATE=x; WBS_BASIC_DURATION=x");
    EXPECT_EQ(RowsText(first.tables.value(QStringLiteral("IWBSELEMENTTABLEUPDA"))),
              (QStringList{elementFlags, elementFlags}));

    const sapsim::RecordedCall& second = calls[1];
    EXPECT_EQ(MethodRows(second), (QStringList{"WBS-Milestone/Update/000000000001/000001",
                                               "WBS-Milestone/Create//000002", "/Save//000000"}));
    EXPECT_EQ(RowsText(second.tables.value(QStringLiteral("IWBSMILESTONETABLE"))),
              (QStringList{"MILESTONE_NUMBER=000000000001; WBS_ELEMENT=VK-1000-01; DESCRIPTION=Engenharia aprovada; "
                           "SCHED_MILESTONE_DATE_BASIC=20260107; OFFSET_MILESTONE_DATE=2.00; "
                           "OFFSET_MILESTONE_DATE_UNIT_ISO=DAY",
                           "WBS_ELEMENT=VK-1000-01; DESCRIPTION=Revisão; SCHED_MILESTONE_DATE_BASIC=20260107; "
                           "OFFSET_MILESTONE_DATE=2.25; OFFSET_MILESTONE_DATE_UNIT_ISO=DAY"}));
    EXPECT_EQ(RowsText(second.tables.value(QStringLiteral("IWBSMILESTONETABLEUPDATE"))),
              (QStringList{"MILESTONE_NUMBER=x; WBS_ELEMENT=x; DESCRIPTION=x; SCHED_MILESTONE_DATE_BASIC=x; "
                           "SCHED_MILESTONE_DATE_FORECAST=x; FIXED_MILESTONE_DATE_BASIC=x; "
                           "FIXED_MILESTONE_DATE_FORECAST=x; OFFSET_MILESTONE_DATE=x; "
                           "OFFSET_MILESTONE_DATE_UNIT_ISO=x; ACTUAL_DATE=x; PERCENTAGE_OF_COMPLETION=x; "
                           "OFFSET_PERCENTAGE=x"}));
    EXPECT_EQ(f.app().log.gWbsHierarchieRows, 3);
    EXPECT_EQ(f.app().log.gWbsUpdated, 2);
    EXPECT_EQ(f.app().log.gWbsCreated, 1);
    EXPECT_EQ(f.app().log.gWbsMilestonesUpdated, 1);
    EXPECT_EQ(f.app().log.gWbsMilestonesCreated, 1);
    EXPECT_EQ(f.t.clock->sleptMilliseconds(), 2000);
}

QString Status(App& app)
{
    return app.fvek().StatusBar1.Panels(1).Text();
}

int Rows(ExportFixture& f, const char* sql)
{
    sapsim::Statement s(f.t.sap->system->db().handle(), QString::fromLatin1(sql));
    return s.Step() ? s.Int(0) : -1;
}

TEST(WbsExport, AFailingCallStoresNothingAndTheRunIsNotCompleted)
{
    ExportFixture f;
    SmallPlan(f);
    f.app().settings.ProjCal = QStringLiteral("ZZ"); // no factory calendar of that name
    ExportRun run(f.app(), *f.plan);
    run.sap = f.ReadSap(QStringLiteral("VK-1000"));
    run.timeUnitIso = QStringLiteral("DAY");
    f.ClearCalls();
    f.t.script.msgbox.Answer(ui::vbOK);
    EXPECT_FALSE(SendWbs(run));
    EXPECT_EQ(f.MaintainCalls().size(), 1) << "the milestones are not sent";
    EXPECT_EQ(f.t.script.msgbox.prompts().value(0).prompt,
              QStringLiteral("Errors occurred during processing (see log)"));
    EXPECT_EQ(Rows(f, "SELECT COUNT(*) FROM PRPS WHERE MANDT = '100' AND WBS_ELEMENT = 'VK-1000-04'"), 0);
    EXPECT_EQ(Rows(f, "SELECT COUNT(*) FROM PRPS WHERE MANDT = '100' AND CALENDAR = 'ZZ'"), 0);
    EXPECT_TRUE(Status(f.app()).startsWith(QStringLiteral("Exportation have been not completed.")))
        << Status(f.app()).toStdString();
}

// The stop rule after a Maintain call: only a return message together with message rows ends the run.
TEST(WbsExport, StopRuleAfterAMaintainCall)
{
    struct Case {
        const char* message;
        int rows;
        bool stops;
        int boxes;
    } cases[] = {
        {"", 0, false, 0}, {"Errors occurred", 0, false, 1}, {"", 2, false, 0}, {"Errors occurred", 2, true, 1}};
    for (const Case& c : cases) {
        ExportFixture f;
        f.NewPlan();
        ExportRun run(f.app(), *f.plan);
        MaintainParameters& m = f.app().maintain;
        auto wbs = f.app().sap.gBapi->GetSAPObject(QStringLiteral("WorkBreakdownStruct"));
        m.gReturn = f.app().sap.gBapi->DimAsStructure(wbs, QStringLiteral("Maintain"), QStringLiteral("return"));
        m.gEMessageTable =
            f.app().sap.gBapi->DimAsTable(wbs, QStringLiteral("Maintain"), QStringLiteral("EMessageTable"));
        m.gReturn->SetValue(QStringLiteral("MESSAGE"), QString::fromLatin1(c.message));
        for (int r = 1; r <= c.rows; ++r) {
            m.gEMessageTable->AppendRow();
            m.gEMessageTable->SetValue(r, QStringLiteral("MESSAGE_TYPE"), QStringLiteral("E"));
            m.gEMessageTable->SetValue(r, QStringLiteral("MESSAGE_TEXT"), QStringLiteral("WBS element refused"));
        }
        for (int b = 0; b < c.boxes; ++b)
            f.t.script.msgbox.Answer(ui::vbOK);
        EXPECT_EQ(run.JudgeMaintain(), c.stops) << c.message << " " << c.rows;
        EXPECT_EQ(f.t.script.msgbox.prompts().size(), c.boxes) << c.message << " " << c.rows;
        // A later call that goes through does not hide an earlier failure from the closing report.
        m.gReturn->SetValue(QStringLiteral("MESSAGE"), QString());
        run.RestoreFailure();
        EXPECT_EQ(m.gReturn->Value(QStringLiteral("MESSAGE")).toString(), QString::fromLatin1(c.message));
    }
}

// Into a client that holds SAP's customizing but no project: the definition, the WBS elements, the
// hierarchy and the milestones are created; the same plan sent again only updates.
TEST(WbsExport, CreatesTheWbsInAnEmptyClientAndUpdatesItAfterwards)
{
    ExportFixture f(QStringLiteral("200"));
    SmallPlan(f);
    f.app().startup.gProjStart = f.plan->ProjectStart();
    f.app().startup.gProjFinish = f.plan->ProjectFinish();
    bool found = false;
    f.t.script.msgbox.Answer(ui::vbYes);
    ASSERT_EQ(MaintainProjectDefinition(f.app(), found), 1);
    EXPECT_FALSE(found);
    for (int pass = 1; pass <= 2; ++pass) {
        f.app().log.ClearCounters();
        ExportRun run(f.app(), *f.plan);
        run.sap = f.ReadSap(QStringLiteral("VK-1000"));
        run.timeUnitIso = QStringLiteral("DAY");
        ASSERT_TRUE(SendWbs(run)) << pass;
        const LogState& log = f.app().log;
        EXPECT_EQ(log.gWbsCreated, pass == 1 ? 3 : 0) << pass;
        EXPECT_EQ(log.gWbsUpdated, pass == 1 ? 0 : 3) << pass;
        EXPECT_EQ(log.gWbsMilestonesCreated, pass == 1 ? 2 : 0) << pass;
        EXPECT_EQ(log.gWbsMilestonesUpdated, pass == 1 ? 0 : 2) << pass;
    }
    const SapProjectTables sap = f.ReadSap(QStringLiteral("VK-1000"));
    EXPECT_EQ(coretest::TableColumn(sap.wbsElements, QStringLiteral("WBS_ELEMENT")),
              (QStringList{"VK-1000", "VK-1000-01", "VK-1000-04"}));
    EXPECT_EQ(coretest::TableColumn(sap.wbsMilestones, QStringLiteral("DESCRIPTION")),
              (QStringList{"Engenharia aprovada", "Revisão"}));
    EXPECT_EQ(
        Rows(f, "SELECT COUNT(*) FROM PRHI WHERE MANDT = '200' AND WBS_ELEMENT = 'VK-1000-04' AND LEFT = 'VK-1000-01'"),
        1);
    EXPECT_EQ(Rows(f, "SELECT COUNT(*) FROM PROJ WHERE MANDT = '200' AND TIME_UNIT_ISO = 'DAY'"), 1);
}

} // namespace
} // namespace exporttest
