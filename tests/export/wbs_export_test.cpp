// SPDX-License-Identifier: MIT
// The WBS side of a project export: the hierarchy, WBS element and WBS milestone rows of the two
// WorkBreakdownStruct.Maintain calls, checked against what SAP received and what it then holds.

#include "export/export_project.h"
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

// VK-1000 with the three kinds of SAP milestone and the option fields: a milestone 2.5 days after its
// element's start (SAP's has no indicator) with a new one beside it, one before the finish of an element
// whose SAP milestone counts from the finish (indicator "X"), fixed-date milestones (SAP's is fixed), an
// element on a base calendar of the plan and a new element on it.
void MilestonePlan(ExportFixture& f)
{
    f.NewPlan();
    f.app().startup.gMSProject->BaseCalendarCreate(QStringLiteral("US"));
    f.Summary(QStringLiteral("VK-1000"), QStringLiteral("Ampliação da planta"), 1);
    f.Summary(QStringLiteral("VK-1000-01"), QStringLiteral("Engenharia"), 2).SetText(1, QStringLiteral("Mecânica"));
    f.Milestone(QStringLiteral("Engenharia aprovada"), 3, At(2026, 1, 7, 20));
    f.Milestone(QStringLiteral("Revisão"), 3, At(2026, 1, 7, 20));
    f.Activity(QStringLiteral("Memorial"), 3, QStringLiteral("5d"));
    f.Summary(QStringLiteral("VK-1000-02"), QStringLiteral("Construção e montagem"), 2)
        .SetCalendar(QStringLiteral("US"));
    f.Milestone(QStringLiteral("Mecânica concluída"), 3, At(2026, 1, 6, 17));
    f.Activity(QStringLiteral("Montagem"), 3, QStringLiteral("5d"));
    f.Summary(QStringLiteral("VK-1000-03"), QStringLiteral("Comissionamento"), 2);
    const auto fixed = [](msp::Task& task, int type) {
        task.SetConstraintType(type);
        task.SetConstraintDate(task.Start().Date());
    };
    fixed(f.Milestone(QStringLiteral("Entrega ao cliente"), 3, At(2026, 1, 8)), msp::kMustFinishOn);
    fixed(f.Milestone(QStringLiteral("Entrega final"), 3, At(2026, 1, 9)), msp::kMustStartOn);
    f.Activity(QStringLiteral("Testes"), 3, QStringLiteral("2d"));
    f.Summary(QStringLiteral("VK-1000-09"), QStringLiteral("Documentação"), 2).SetCalendar(QStringLiteral("US"));
    f.Activity(QStringLiteral("Manuais"), 3, QStringLiteral("1d"));
}

// User fields, joint venture and other fields from the options' constants; one user field from the plan.
void OptionFields(Settings& s)
{
    s.ChUf = s.ChJv = s.ChOf = true;
    s.UserField[1] = QStringLiteral("Text1");
    s.Jva = QStringLiteral("CORP");
    s.JvRecovery = QStringLiteral("CP");
    s.JvEquity = QStringLiteral("CET");
    s.JvObjType = QStringLiteral("CORP");
    s.WbsAccAssEl = QStringLiteral("X");
    s.WbsPlanEl = QStringLiteral("X");
    s.ProjType = QStringLiteral("01");
    s.RespsblNo = QStringLiteral("00100000");
    s.ProfitCtr = QStringLiteral("ENG0000001");
    s.RespsblCCtr = QStringLiteral("AA00ENGM10");
}

TEST(WbsExport, RecordedRowsOfMilestonesAndOptionFields)
{
    ExportFixture f;
    MilestonePlan(f);
    OptionFields(f.app().settings);
    ExportRun run(f.app(), *f.plan);
    run.sap = f.ReadSap(QStringLiteral("VK-1000"));
    run.timeUnitIso = QStringLiteral("DAY");
    f.ClearCalls();
    ASSERT_TRUE(SendWbs(run));
    const auto calls = f.MaintainCalls();
    ASSERT_EQ(calls.size(), 2);
    const sapsim::RecordedCall& first = calls[0];
    // Existing elements take all four joint-venture fields and ProjCal unless their calendar is a base
    // calendar of the plan; the new one takes only the object type, and its calendar only from the plan.
    const QString options = QStringLiteral(
        "RESPONSIBLE_NO=00100000; BUS_AREA=1000; PROFIT_CTR=ENG0000001; PROJ_TYPE=01; CALENDAR=%1; %2"
        "WBS_PLANNING_ELEMENT=X; WBS_ACCOUNT_ASSIGNMENT_ELEMENT=X; RESPSBL_CCTR=AA00ENGM10; "
        "RESPSBL_CCTR_CONTROLLING_AREA=CA01; REQUEST_CCTR_CONTROLLING_AREA=CA01; WBS_BASIC_START_DATE=20260105; "
        "WBS_BASIC_DURATION=%3");
    const QString jointVenture =
        QStringLiteral("JOINT_VENTURE=CORP; RECOVERY_IND=CP; EQUITY_TYPE=CET; JV_OBJECT_TYPE=CORP; ");
    EXPECT_EQ(RowsText(first.tables.value(QStringLiteral("IWBSELEMENTTABLE"))),
              (QStringList{"WBS_ELEMENT=VK-1000; DESCRIPTION=Ampliação da planta; " +
                               options.arg(QStringLiteral("01"), jointVenture, QStringLiteral("5.0")),
                           "WBS_ELEMENT=VK-1000-01; DESCRIPTION=Engenharia; " +
                               options.arg(QStringLiteral("01"), "USER_FIELD_CHAR20_1=Mecânica; " + jointVenture,
                                           QStringLiteral("5.0")),
                           "WBS_ELEMENT=VK-1000-02; DESCRIPTION=Construção e montagem; " +
                               options.arg(QStringLiteral("US"), jointVenture, QStringLiteral("5.0")),
                           "WBS_ELEMENT=VK-1000-03; DESCRIPTION=Comissionamento; " +
                               options.arg(QStringLiteral("01"), jointVenture, QStringLiteral("4.0")),
                           "WBS_ELEMENT=VK-1000-09; DESCRIPTION=Documentação; " +
                               options.arg(QStringLiteral("US"), QStringLiteral("JV_OBJECT_TYPE=CORP; "),
                                           QStringLiteral("1.0"))}));
    // Every user field is flagged, the currency amount left out for its empty text included.
    const QString elementFlags = QStringLiteral(
        "WBS_ELEMENT=x; DESCRIPTION=x; SHORT_ID=x; RESPONSIBLE_NO=x; APPLICANT_NO=x; BUS_AREA=x; PROFIT_CTR=x; "
        "PROJ_TYPE=x; CALENDAR=x; USER_FIELD_KEY=x; USER_FIELD_CHAR20_1=x; USER_FIELD_CHAR20_2=x; "
        "USER_FIELD_CHAR10_1=x; USER_FIELD_CHAR10_2=x; USER_FIELD_QUAN1=x; USER_FIELD_QUAN2=x; USER_FIELD_CURR1=x; "
        "USER_FIELD_CUKY1=x; USER_FIELD_CURR2=x; USER_FIELD_CUKY2=x; USER_FIELD_DATE1=x; USER_FIELD_DATE2=x; "
        "USER_FIELD_FLAG1=x; USER_FIELD_FLAG2=x; JOINT_VENTURE=x; RECOVERY_IND=x; EQUITY_TYPE=x; JV_OBJECT_TYPE=x; "
        "WBS_PLANNING_ELEMENT=x; WBS_ACCOUNT_ASSIGNMENT_ELEMENT=x; WBS_BILLING_ELEMENT=x; RESPSBL_CCTR=x; "
        "RESPSBL_CCTR_CONTROLLING_AREA=x; REQUEST_CCTR=x; REQUEST_CCTR_CONTROLLING_AREA=x; WBS_BASIC_START_DATE=x; "
        "WBS_FORECAST_START_DATE=x; WBS_FORECAST_FINISH_DATE=x; WBS_BASIC_DURATION=x; INVEST_PROFILE=x");
    EXPECT_EQ(RowsText(first.tables.value(QStringLiteral("IWBSELEMENTTABLEUPDA"))), QStringList(4, elementFlags));

    // Offsets: an update rounds 2.5 days to 2 (a half to the even day), a creation keeps 2.5; an SAP
    // milestone with the indicator "X" counts from the element's finish (Jan 9, 17:00), so -3. Fixed dates
    // clear the offset and flag the indicator instead of the unit; a new fixed one has its fixed date only.
    const sapsim::RecordedCall& second = calls[1];
    EXPECT_EQ(MethodRows(second),
              (QStringList{"WBS-Milestone/Update/000000000001/000001", "WBS-Milestone/Update/000000000002/000002",
                           "WBS-Milestone/Update/000000000003/000003", "WBS-Milestone/Create//000004",
                           "WBS-Milestone/Create//000005", "/Save//000000"}));
    EXPECT_EQ(RowsText(second.tables.value(QStringLiteral("IWBSMILESTONETABLE"))),
              (QStringList{"MILESTONE_NUMBER=000000000001; WBS_ELEMENT=VK-1000-01; DESCRIPTION=Engenharia aprovada; "
                           "SCHED_MILESTONE_DATE_BASIC=20260107; OFFSET_MILESTONE_DATE=2.00; "
                           "OFFSET_MILESTONE_DATE_UNIT_ISO=DAY",
                           "MILESTONE_NUMBER=000000000002; WBS_ELEMENT=VK-1000-02; DESCRIPTION=Mecânica concluída; "
                           "SCHED_MILESTONE_DATE_BASIC=20260106; OFFSET_MILESTONE_DATE=-3.00; "
                           "OFFSET_MILESTONE_DATE_UNIT_ISO=DAY",
                           "MILESTONE_NUMBER=000000000003; WBS_ELEMENT=VK-1000-03; DESCRIPTION=Entrega ao cliente; "
                           "SCHED_MILESTONE_DATE_BASIC=20260108; FIXED_MILESTONE_DATE_BASIC=20260108",
                           "WBS_ELEMENT=VK-1000-01; DESCRIPTION=Revisão; SCHED_MILESTONE_DATE_BASIC=20260107; "
                           "OFFSET_MILESTONE_DATE=2.50; OFFSET_MILESTONE_DATE_UNIT_ISO=DAY",
                           "WBS_ELEMENT=VK-1000-03; DESCRIPTION=Entrega final; FIXED_MILESTONE_DATE_BASIC=20260109"}));
    const QString milestoneFlags =
        QStringLiteral("MILESTONE_NUMBER=x; WBS_ELEMENT=x; DESCRIPTION=x; SCHED_MILESTONE_DATE_BASIC=x; "
                       "SCHED_MILESTONE_DATE_FORECAST=x; FIXED_MILESTONE_DATE_BASIC=x; "
                       "FIXED_MILESTONE_DATE_FORECAST=x; %1OFFSET_MILESTONE_DATE=x; %2ACTUAL_DATE=x; "
                       "PERCENTAGE_OF_COMPLETION=x; OFFSET_PERCENTAGE=x");
    const QString offset = milestoneFlags.arg(QString(), QStringLiteral("OFFSET_MILESTONE_DATE_UNIT_ISO=x; "));
    EXPECT_EQ(
        RowsText(second.tables.value(QStringLiteral("IWBSMILESTONETABLEUPDATE"))),
        (QStringList{offset, offset, milestoneFlags.arg(QStringLiteral("OFFSET_START_END_INDICATOR=x; "), QString())}));
    // Neither call changes the project definition: they only name the project.
    for (const sapsim::RecordedCall& call : calls) {
        EXPECT_EQ(RowText(call.structures.value(QStringLiteral("IPROJECTDEFINITION"))),
                  QStringLiteral("PROJECT_DEFINITION=VK-1000"));
        EXPECT_EQ(RowText(call.structures.value(QStringLiteral("IPROJECTDEFINITIONUP"))), QString());
    }
}

// Without a controlling area the profit centre and the two cost centres with their controlling areas are
// left out of the rows and of their flags.
TEST(WbsExport, OtherFieldsWithoutAControllingArea)
{
    ExportFixture f;
    MilestonePlan(f);
    OptionFields(f.app().settings);
    f.app().settings.CoArea.clear();
    ExportRun run(f.app(), *f.plan);
    run.sap = f.ReadSap(QStringLiteral("VK-1000"));
    run.timeUnitIso = QStringLiteral("DAY");
    f.ClearCalls();
    ASSERT_TRUE(SendWbs(run));
    const sapsim::RecordedCall& first = f.MaintainCalls().value(0);
    const QStringList fields = {"PROFIT_CTR", "RESPSBL_CCTR", "REQUEST_CCTR", "RESPSBL_CCTR_CONTROLLING_AREA",
                                "REQUEST_CCTR_CONTROLLING_AREA"};
    for (const char* table : {"IWBSELEMENTTABLE", "IWBSELEMENTTABLEUPDA"})
        for (const QString& row : RowsText(first.tables.value(QString::fromLatin1(table))))
            for (const QString& field : fields)
                EXPECT_FALSE(row.contains(field + QLatin1Char('='))) << table << ": " << row.toStdString();
    EXPECT_TRUE(RowsText(first.tables.value(QStringLiteral("IWBSELEMENTTABLEUPDA")))
                    .value(0)
                    .contains(QStringLiteral(
                        "WBS_PLANNING_ELEMENT=x; WBS_ACCOUNT_ASSIGNMENT_ELEMENT=x; WBS_BILLING_ELEMENT=x")));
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
    EXPECT_EQ(
        f.t.script.msgbox.prompts().value(0).prompt,
        QStringLiteral("Errors occurred during processing (see log)\n\nThe log is under R/3 System > Error Log."));
    EXPECT_EQ(
        QueryCount(f.t, QStringLiteral("SELECT COUNT(*) FROM PRPS WHERE MANDT = '100' AND WBS_ELEMENT = 'VK-1000-04'")),
        0);
    EXPECT_EQ(QueryCount(f.t, QStringLiteral("SELECT COUNT(*) FROM PRPS WHERE MANDT = '100' AND CALENDAR = 'ZZ'")), 0);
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

// The stop rule through the whole WBS export: a return message without message rows (SAP refusing a
// project another user holds) does not stop the run, which waits and sends the milestones; a call that
// goes through answers with rows and no message. A failure of any call, not only the last, makes the
// closing report "not completed".
TEST(WbsExport, ARefusedCallWithoutRowsDoesNotStopTheRun)
{
    const QString kHeld = QStringLiteral("Project VK-1000 is currently being processed by user PLANER");
    struct Case {
        int refused; // the call SAP refuses (0 for none)
        bool elementsStored, milestoneStored;
        const char* status;
    } cases[] = {
        {1, false, true, "Exportation have been not completed."},
        {2, true, false, "Exportation have been not completed."},
        {0, true, true, "Exportation was completed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        ExportFixture f;
        SmallPlan(f);
        f.app().settings.ChNet = f.app().settings.ChRel = false;
        f.ClearCalls();
        bool armed = false;
        if (c.refused == 2)
            f.t.script.pump.OnDoEvents([&] {
                // The milestone walk has begun: the element call is behind.
                if (!armed && f.MaintainCalls().size() == 1) {
                    armed = true;
                    f.t.sap->system->RefuseNextCall(QStringLiteral("WorkBreakdownStruct.Maintain"), kHeld);
                }
            });
        else if (c.refused == 1)
            f.t.sap->system->RefuseNextCall(QStringLiteral("WorkBreakdownStruct.Maintain"), kHeld);
        if (c.refused)
            f.t.script.msgbox.Answer(ui::vbOK);
        ExportProject(f.app());
        EXPECT_EQ(f.t.script.msgbox.texts(), c.refused ? QStringList{kHeld} : QStringList());
        EXPECT_EQ(f.MaintainCalls().size(), 2);
        EXPECT_EQ(f.t.clock->sleptMilliseconds(), 2000);
        EXPECT_EQ(QueryCount(f.t, QStringLiteral("SELECT COUNT(*) FROM PRPS WHERE MANDT = '100' AND "
                                                 "WBS_ELEMENT = 'VK-1000-04'")),
                  c.elementsStored ? 1 : 0);
        EXPECT_EQ(QueryCount(f.t, QStringLiteral("SELECT COUNT(*) FROM MLST WHERE MANDT = '100' AND "
                                                 "DESCRIPTION = 'Revisão'")),
                  c.milestoneStored ? 1 : 0);
        EXPECT_TRUE(Status(f.app()).startsWith(QString::fromLatin1(c.status))) << Status(f.app()).toStdString();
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
    EXPECT_EQ(QueryCount(f.t, QStringLiteral("SELECT COUNT(*) FROM PRHI WHERE MANDT = '200' AND WBS_ELEMENT = "
                                             "'VK-1000-04' AND LEFT = 'VK-1000-01'")),
              1);
    EXPECT_EQ(
        QueryCount(f.t, QStringLiteral("SELECT COUNT(*) FROM PROJ WHERE MANDT = '200' AND TIME_UNIT_ISO = 'DAY'")), 1);
}

} // namespace
} // namespace exporttest
