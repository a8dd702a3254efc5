// SPDX-License-Identifier: MIT
// The planner's everyday road: VK-1000 imported, changed in the plan window with the mouse and the
// keyboard, saved, and exported into the same client; SAP changes in those places alone.

#include "platform/msproject/application.h"
#include "platform/msproject/project.h"
#include "tests/export/round_trip.h"
#include "tests/platform/msproject/window_driver.h"

namespace exporttest
{
namespace
{

// What the window's edits change in SAP: the duration, the new activity under its WBS element with the
// plan's dates, the new SS relation with its lag, the work center of the assigned resource. The edit
// undone changes nothing, and SAP keeps the activity of a task deleted from the plan (the export sends
// what the plan holds and deletes nothing).
const QStringList kWindowChangesInSap = {
    "ACTIVITY Lista de cabos DURATION_NORMAL: 6 -> 9",
    "ACTIVITY Terraplenagem WORK_CNTR: MONTAGEM -> SOLDA",
    "ACTIVITY Terraplenagem NUMBER_OF_CAPACITIES: 2 -> 1",
    "+ ACTIVITY Limpeza final: ACTIVITY=0044; DESCRIPTION=Limpeza final; PROJECT_DEFINITION=VK-1000; "
    "WBS_ELEMENT=VK-1000-03; DURATION_NORMAL=3; DURATION_NORMAL_UNIT=DAY; DURATION_NORMAL_UNIT_ISO=DAY; "
    "EARLY_START_DATE=2026-01-05; EARLY_FINISH_DATE=2026-01-07; LATEST_START_DATE=2026-12-15; "
    "LATEST_FINISH_DATE=2026-12-17; UN_WORK=H",
    "+ RELATION SS VK-1000-02-01/0030 -> VK-1000-02-01/0040: ACTIVITY_PREDECESSOR=0030; ACTIVITY_SUCCESSOR=0040; "
    "RELATION_TYPE=SS; DURATION_RELATION_UNIT=DAY; DURATION_RELATION=2; DURATION_RELATION_UNIT_ISO=DAY; "
    "FACTORY_CALENDAR=01; PERCENT_OF_SUC_PR=000",
};

} // namespace

TEST(PlanWindowRoundTrip, EditsMadeInThePlanWindowReachSap)
{
    RoundTrip r(kLanguages[0]);
    const QString file = r.ImportProject();
    // The unchanged plan sent back once, so that what SAP holds is what the plan says.
    r.ExportProject(file, QStringLiteral("100"));
    const NetworkTables before = r.ProjectNetworks(QStringLiteral("100"));
    {
        msp::Application& app = r.t->msproject.State();
        msp::PlanWindow window(app);
        msptest::WindowDriver user(window);
        window.SetFileAsker([&](bool, const QString&) { return file; });
        user.Choose("File", "Open");
        msp::Project& plan = app.ActiveProject();
        const auto id = [&](const char* name) { return QString::number(Named(plan, QString::fromUtf8(name)).ID()); };

        user.Type(Named(plan, "Lista de cabos"), "Duration", "9d");
        user.Click(Named(plan, QStringLiteral("Partida assistida")));
        user.Choose("Edit", "Insert Task");
        msp::Task& added = *plan.Tasks().Item(Named(plan, QStringLiteral("Partida assistida")).ID() - 1);
        user.Type(added, "Name", "Limpeza final");
        user.Type(added, "Duration", "3d");
        msp::Task& foundations = Named(plan, QString::fromUtf8("Fundações de equipamentos"));
        user.Type(foundations, "Successors",
                  foundations.Successors() + "," + id("Estruturas metálicas") + "SS+2d");
        user.Type(Named(plan, "Terraplenagem"), "Resource Names", "SOLDA");
        user.Click(Named(plan, QString::fromUtf8("Projeto de iluminação")));
        user.Press(Qt::Key_Delete);
        user.Type(Named(plan, QStringLiteral("Partida assistida")), "Duration", "20d");
        user.Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(user.told.isEmpty()) << user.told.join('|').toStdString();
        user.Press(Qt::Key_S, Qt::ControlModifier);
        user.Choose("File", "Close");
        EXPECT_EQ(app.ProjectsCount(), 0);
    }

    // Saved and opened again, the plan is the same plan.
    {
        testsupport::TempFolder again;
        auto app = r.t->msproject.CreateObject();
        app->FileOpen(file);
        app->FileSaveAs(again.File(QStringLiteral("VK-1000.xml")));
        app->FileClose();
        EXPECT_EQ(testsupport::ReadBytes(again.File(QStringLiteral("VK-1000.xml"))), testsupport::ReadBytes(file));
    }

    const QString status = r.ExportProject(file, QStringLiteral("100"));
    EXPECT_TRUE(status.startsWith(QStringLiteral("Exporta"))) << status.toStdString();
    EXPECT_EQ(FieldChanges(before, r.ProjectNetworks(QStringLiteral("100"))), kWindowChangesInSap);
}

} // namespace exporttest
