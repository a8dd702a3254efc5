// SPDX-License-Identifier: MIT
// When SAP refuses the network call: nothing of that call is stored, the user is told, and the closing
// report and the processing log say what failed; a refused element pass after a stored main call still
// makes the run "not completed".

#include "core/fvek.h"
#include "core/startup.h"
#include "export/network_engine.h"
#include "platform/msproject/project.h"
#include "platform/sapsim/database.h"
#include "tests/export/export_fixture.h"
#include "tests/export/round_trip.h"

namespace exporttest
{
namespace
{

int Count(coretest::TestApp& t, const char* sql)
{
    sapsim::Statement s(t.sap->system->db().handle(), QString::fromLatin1(sql));
    return s.Step() ? s.Int(0) : -1;
}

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

    EXPECT_EQ(r.t.script.msgbox.texts(), QStringList{QStringLiteral("Errors occurred during processing (see log)")});
    EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation have been not completed."))) << status.toStdString();
    for (const char* table : {"AFKO", "AFVC", "MLST", "AFAB"})
        EXPECT_EQ(
            Count(r.t, QByteArray("SELECT COUNT(*) FROM ").append(table).append(" WHERE MANDT = '200'").constData()), 0)
            << table;
    const QString log = ProcessingLog(r.t.app);
    EXPECT_TRUE(log.contains(QStringLiteral("Work center NOWHERE does not exist"))) << log.toStdString();
    // A failed run ends without the closing summary of what was stored; the plan keeps its numbers.
    EXPECT_FALSE(log.contains(QStringLiteral("Activities created"))) << log.toStdString();
    for (const auto& task : r.t->startup.gMSProject->ActiveProject().Tasks())
        if (task)
            EXPECT_TRUE(QStringList({"000004000001", "VK1000-MONT", "001000000100"}).contains(task->Text(30)))
                << task->Text(30).toStdString();
}

// The element pass is a call of its own: when SAP refuses it, the main call's objects stay stored, the
// refused element keeps its old values, and the run is reported as not completed.
TEST(NetworkFailure, RefusedElementPassAfterAStoredMainCall)
{
    ExportFixture f;
    Settings& s = f.app().settings;
    s.ChNet = s.ChRec = true;
    msp::Project& plan = f.NewPlan();
    plan.Resources().Add(QStringLiteral("ENG-MEC")).SetGroup(QStringLiteral("2100"));
    plan.Resources().Add(QStringLiteral("ENG-ELE")).SetGroup(QStringLiteral("9999")); // no such plant
    f.Summary(QStringLiteral("VK-1000-01-01"), QStringLiteral("Mecânica"), 1);
    msp::Task& memorial = f.Activity(QStringLiteral("Memorial descritivo"), 2, QStringLiteral("8d"));
    memorial.SetWBS(QStringLiteral("10"));
    memorial.SetText(30, QStringLiteral("000004000001"));
    memorial.Assign(*plan.Resources().Find(QStringLiteral("ENG-MEC")));
    memorial.Assign(*plan.Resources().Find(QStringLiteral("ENG-ELE")), 0.5);
    msp::Task& added = f.Activity(QStringLiteral("Revisão final"), 2, QStringLiteral("2d"));
    added.SetWBS(QStringLiteral("990"));
    added.SetText(30, QStringLiteral("000004000001"));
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
    EXPECT_EQ(Count(f.t, "SELECT COUNT(*) FROM AFVC WHERE MANDT = '100' AND NETWORK = '000004000001' AND ACTIVITY = "
                         "'0990' AND ELEMENT = ''"),
              1)
        << "the main call is stored";
    EXPECT_EQ(Count(f.t, "SELECT COUNT(*) FROM AFVC WHERE MANDT = '100' AND ELEMENT = 'R002' AND PLANT = '2100'"), 1)
        << "the refused element is unchanged";
    EXPECT_EQ(Count(f.t, "SELECT COUNT(*) FROM AFVC WHERE MANDT = '100' AND ELEMENT = 'R001' AND "
                         "DESCRIPTION = 'ENG-MEC'"),
              0)
        << "nothing of the refused call is stored, not even its valid row";
    EXPECT_EQ(f.t.script.msgbox.texts(), QStringList{QStringLiteral("Errors occurred during processing (see log)")});
    const QString status = f.app().fvek().StatusBar1.Panels(1).Text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation have been not completed."))) << status.toStdString();
    EXPECT_TRUE(ProcessingLog(f.app()).contains(QStringLiteral("9999"))) << ProcessingLog(f.app()).toStdString();
}

} // namespace
} // namespace exporttest
