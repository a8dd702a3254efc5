// SPDX-License-Identifier: MIT
// When SAP refuses the network call: nothing of that call is stored, the user is told, and the closing
// report and the processing log say what failed; a refused element pass after a stored main call still
// makes the run "not completed".

#include "core/startup.h"
#include "export/export_commands.h"
#include "export/network_engine.h"
#include "platform/msproject/project.h"
#include "platform/sapsim/database.h"
#include "tests/export/export_fixture.h"
#include "tests/export/round_trip.h"

namespace exporttest
{
namespace
{

// A work center SAP does not know, on one activity of the demo networks sent into the empty client.
TEST(NetworkFailure, RefusedCallStoresNothingAndSaysWhy)
{
    RoundTrip r(kLanguages[0]);
    const QString file = r.ImportNetworks();
    r.EditPlan(file, [](msp::Project& plan) {
        for (const auto& task : plan.Tasks())
            if (task && task->Name() == QStringLiteral("Terraplenagem"))
                task->SetResourceNames(QStringLiteral("NOWHERE"));
    });
    r.t.script.msgbox.Answer(ui::vbOK);
    const QString status = r.ExportNetworks(file, QStringLiteral("200"));

    EXPECT_EQ(r.t.script.msgbox.texts(),
              QStringList{QStringLiteral(
                  "Errors occurred during processing (see log)\n\nThe log is under R/3 System > Error Log.")});
    EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation have been not completed."))) << status.toStdString();
    for (const char* table : {"AFKO", "AFVC", "MLST", "AFAB"})
        EXPECT_EQ(ClientRows(r.t, table, QStringLiteral("200")), 0) << table;
    const QString log = ProcessingLog(r.t.app);
    EXPECT_TRUE(log.contains(QStringLiteral("Work center NOWHERE does not exist"))) << log.toStdString();
    // A failed run ends without the closing summary of what was stored; the plan keeps its numbers.
    EXPECT_FALSE(log.contains(QStringLiteral("Activities created"))) << log.toStdString();
    for (const auto& task : r.t->startup.gMSProject->ActiveProject().Tasks()) {
        if (task) {
            EXPECT_TRUE(QStringList({"000004000001", "VK1000-MONT", "001000000100"}).contains(task->Text(30)))
                << task->Text(30).toStdString();
        }
    }
}

// Activity 0010 of the demo network, which SAP holds with elements R001 (ENG-MEC) and R002 (ENG-ELE):
// both assigned, ENG-ELE from the plant given; with an activity SAP does not hold when asked for.
msp::Project& ElementPlan(ExportFixture& f, const char* plantOfEngEle, bool newActivity)
{
    Settings& s = f.app().settings;
    s.ChNet = s.ChRec = true;
    msp::Project& plan = f.NewPlan();
    plan.Resources().Add(QStringLiteral("ENG-MEC")).SetGroup(QStringLiteral("2100"));
    plan.Resources().Add(QStringLiteral("ENG-ELE")).SetGroup(QString::fromLatin1(plantOfEngEle));
    f.Summary(QStringLiteral("VK-1000-01-01"), QStringLiteral("Mecânica"), 1);
    msp::Task& memorial = f.Activity(QStringLiteral("Memorial descritivo"), 2, QStringLiteral("8d"));
    memorial.SetWBS(QStringLiteral("10"));
    memorial.SetText(30, QStringLiteral("000004000001"));
    memorial.Assign(*plan.Resources().Find(QStringLiteral("ENG-MEC")));
    memorial.Assign(*plan.Resources().Find(QStringLiteral("ENG-ELE")), 0.5);
    if (newActivity) {
        msp::Task& added = f.Activity(QStringLiteral("Revisão final"), 2, QStringLiteral("2d"));
        added.SetWBS(QStringLiteral("990"));
        added.SetText(30, QStringLiteral("000004000001"));
    }
    return plan;
}

// The element pass is a call of its own: when SAP refuses it, the main call's objects stay stored, the
// refused element keeps its old values, and the run is reported as not completed.
TEST(NetworkFailure, RefusedElementPassAfterAStoredMainCall)
{
    ExportFixture f;
    msp::Project& plan = ElementPlan(f, "9999", true); // no such plant
    ExportRun run(f.app(), plan);
    run.sap = f.ReadSap(QStringLiteral("VK-1000"));
    f.ClearCalls();
    f.t.script.msgbox.Answer(ui::vbOK);
    MaintainNetworks(run, QStringLiteral("PRJ"), 1);

    const auto calls = f.MaintainCalls();
    ASSERT_EQ(calls.size(), 2) << "the main call and the element pass";
    EXPECT_EQ(MethodRows(calls[1]).filter(QStringLiteral("NetworkActivityElement")),
              (QStringList{"NetworkActivityElement/Update/0000040000010010R001/000001",
                           "NetworkActivityElement/Update/0000040000010010R002/000002"}));
    EXPECT_EQ(QueryCount(f.t,
                         "SELECT COUNT(*) FROM AFVC WHERE MANDT = '100' AND NETWORK = '000004000001' AND ACTIVITY = "
                         "'0990' AND ELEMENT = ''"),
              1)
        << "the main call is stored";
    EXPECT_EQ(QueryCount(f.t, "SELECT COUNT(*) FROM AFVC WHERE MANDT = '100' AND ELEMENT = 'R002' AND PLANT = '2100'"),
              1)
        << "the refused element is unchanged";
    EXPECT_EQ(QueryCount(f.t, "SELECT COUNT(*) FROM AFVC WHERE MANDT = '100' AND ELEMENT = 'R001' AND "
                              "DESCRIPTION = 'ENG-MEC'"),
              0)
        << "nothing of the refused call is stored, not even its valid row";
    EXPECT_EQ(f.t.script.msgbox.texts(),
              QStringList{QStringLiteral(
                  "Errors occurred during processing (see log)\n\nThe log is under R/3 System > Error Log.")});
    const QString status = Status(f.app());
    EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation have been not completed."))) << status.toStdString();
    EXPECT_TRUE(ProcessingLog(f.app()).contains(QStringLiteral("9999"))) << ProcessingLog(f.app()).toStdString();
}

// The element pass waits two seconds for SAP, and only it. A main call refused with a return message alone
// does not stop the run: the element pass is still sent, and the run is reported as not completed.
TEST(NetworkFailure, ElementPassWaitAndARefusalWithoutRows)
{
    struct Case {
        const char* what;
        bool newActivity;
        bool refuseMainCall;
        int calls;
        int slept;
        const char* status;
    } cases[] = {
        {"no activity created: the elements go in the main call", false, false, 1, 0, "Exportation was completed"},
        {"an activity created: the element pass", true, false, 2, 2000, "Exportation was completed"},
        {"the main call refused", true, true, 2, 2000, "Exportation have been not completed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExportFixture f;
        msp::Project& plan = ElementPlan(f, "2100", c.newActivity);
        ExportRun run(f.app(), plan);
        run.sap = f.ReadSap(QStringLiteral("VK-1000"));
        f.ClearCalls();
        if (c.refuseMainCall) {
            f.t.sap->system->RefuseNextCall(QStringLiteral("WorkBreakdownStruct.Maintain"),
                                            QStringLiteral("Network 000004000001 is locked"));
            f.t.script.msgbox.Answer(ui::vbOK);
        }
        const int sleptBefore = f.t.clock->sleptMilliseconds();
        MaintainNetworks(run, QStringLiteral("PRJ"), 1);

        EXPECT_EQ(f.MaintainCalls().size(), c.calls);
        EXPECT_EQ(f.t.clock->sleptMilliseconds() - sleptBefore, c.slept);
        const QString status = Status(f.app());
        EXPECT_TRUE(status.startsWith(QString::fromLatin1(c.status))) << status.toStdString();
        EXPECT_EQ(f.t.script.msgbox.texts(),
                  c.refuseMainCall ? QStringList{"Network 000004000001 is locked"} : QStringList());
        // The elements' descriptions are the resources' names once an update is stored.
        EXPECT_EQ(QueryCount(f.t, "SELECT COUNT(*) FROM AFVC WHERE MANDT = '100' AND NETWORK = '000004000001' AND "
                                  "ACTIVITY = '0010' AND ELEMENT IN ('R001', 'R002') AND DESCRIPTION = WORK_CNTR"),
                  2);
        EXPECT_EQ(QueryCount(f.t, "SELECT COUNT(*) FROM AFVC WHERE MANDT = '100' AND ACTIVITY = '0990'"),
                  c.newActivity && !c.refuseMainCall ? 1 : 0);
    }
}

// SAP cuts the connection during the network call of the network road: the run ends, disconnected, with
// the hint, and the processing log keeps the error.
TEST(NetworkFailure, LostConnectionOnTheNetworkRoad)
{
    ExportFixture f;
    f.app().settings.ChNet = true;
    f.NewPlan();
    f.Activity(QStringLiteral("Memorial descritivo"), 1).SetText(30, QStringLiteral("000004000001"));
    f.t.sap->system->FailNextCallWithError(QStringLiteral("Network.Maintain"), rt::kSapLoggedOff,
                                           QStringLiteral("The connection to the SAP system was closed"));
    f.t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK);
    ExportNetwork(f.app());
    EXPECT_EQ(f.t.script.msgbox.texts(),
              (QStringList{"Error 8793: The connection to the SAP system was closed",
                           "See transaction ST22 - Dump analysis, to find out why you have been logged out!"}));
    EXPECT_FALSE(f.app().sap.gConnected);
    const QString status = Status(f.app());
    EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation have been not completed."))) << status.toStdString();
    const QString log = ProcessingLog(f.app());
    EXPECT_TRUE(log.endsWith(QStringLiteral("\r\nError 8793: The connection to the SAP system was closed\r\n")))
        << log.toStdString();
    EXPECT_EQ(f.plan->Tasks().Item(1)->Text(30), QStringLiteral("000004000001"));
}

} // namespace
} // namespace exporttest
