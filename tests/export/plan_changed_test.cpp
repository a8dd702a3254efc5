// SPDX-License-Identifier: MIT
// A plan changed while an export runs on it, by the resources window or through the plan's objects: the
// run ends as not completed and sends nothing after the change. The plan window refuses to change a plan
// a road runs on. The run's own changes (the numbers it gives tasks) are no such change: the round trips
// complete.

#include "core/fvek.h"
#include "core/startup.h"
#include "options/fresources.h"
#include "platform/msproject/application.h"
#include "platform/msproject/plan_window.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task.h"
#include "tests/export/export_fixture.h"
#include "tests/export/round_trip.h"
#include "tests/platform/msproject/window_driver.h"

#include <functional>
#include <memory>

namespace exporttest
{
namespace
{

QStringList Calls(coretest::TestApp& t)
{
    QStringList names;
    for (const auto& call : t.sap->system->calls())
        names << call.name;
    return names;
}

int MaintainCount(coretest::TestApp& t)
{
    return int(Calls(t).filter(QStringLiteral(".Maintain"), Qt::CaseInsensitive).size());
}

// Holds what a change made from a window needs until the run is over.
struct Windows {
    std::unique_ptr<msp::PlanWindow> plan;
    std::unique_ptr<msptest::WindowDriver> user;
};

TEST(PlanChanged, AChangeBetweenTwoCallsEndsTheRunAndThePlanWindowRefusesOne)
{
    const struct Case {
        const char* what;
        const char* road;
        // The change comes with the first window events after this call has been made so many times.
        const char* afterCall;
        int times;
        std::function<void(RoundTrip&, Windows&)> change;
        bool ends; // false: the change is refused and the run goes on
    } cases[] = {
        {"a work center added by the resources window between the WBS calls", "project", "WorkBreakdownStruct.Maintain",
         2,
         [](RoundTrip& r, Windows&) {
             fresources& window = r.t->fresources();
             r.t->fvek().mrecursos.Click.Raise();
             window.cbplantnet.SetText(QStringLiteral("2200"));
             window.cupdate.Click.Raise();
             window.ListView1.ListItems(1).SetSelected(true);
             r.t.script.msgbox.Answer(ui::vbYes);
             window.cadd.Click.Raise();
             EXPECT_NE(r.t->startup.gMSProject->ActiveProject().Resources().Find(QStringLiteral("ENG-CIV")), nullptr);
         },
         true},
        {"a task renamed through the plan's objects (as a macro does) after the networks were read", "network",
         "Network.Getinfo", 1,
         [](RoundTrip& r, Windows&) {
             Named(r.t->startup.gMSProject->ActiveProject(), QStringLiteral("Lista de cabos"))
                 .SetName(QStringLiteral("Lista de cabos rev. B"));
         },
         true},
        {"a duration typed in the plan window between the WBS calls", "project", "WorkBreakdownStruct.Maintain", 2,
         [](RoundTrip& r, Windows& w) {
             msp::Application& msp = *r.t->startup.gMSProject;
             w.plan = std::make_unique<msp::PlanWindow>(msp);
             w.user = std::make_unique<msptest::WindowDriver>(*w.plan);
             msp::Task& task = Named(msp.ActiveProject(), QStringLiteral("Lista de cabos"));
             const int64_t duration = task.Duration();
             w.user->Type(task, "Duration", "9d");
             EXPECT_EQ(w.user->told,
                       QStringList{"\"VK-1000.xml\" is in use by the export. Wait until it has finished."});
             EXPECT_EQ(task.Duration(), duration);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoundTrip r(kLanguages[0]);
        const bool project = QLatin1String(c.road) == QLatin1String("project");
        const QString file = project ? r.ImportProject() : r.ImportNetworks();
        r.t.sap->system->ClearCalls();
        Windows windows;
        int maintainedAtChange = -1;
        bool changing = false;
        r.t.script.pump.OnDoEvents([&] {
            if (changing || Calls(r.t).filter(QLatin1String(c.afterCall), Qt::CaseInsensitive).size() < c.times)
                return;
            changing = true;
            maintainedAtChange = MaintainCount(r.t);
            c.change(r, windows);
            if (c.ends)
                r.t.script.msgbox.Answer(ui::vbOK);
        });
        const QString status =
            project ? r.ExportProject(file, QStringLiteral("100")) : r.ExportNetworks(file, QStringLiteral("100"));
        r.t.script.pump.OnDoEvents({});
        ASSERT_TRUE(changing) << "no change was made";
        if (!c.ends) {
            EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation was completed"))) << status.toStdString();
            continue;
        }
        EXPECT_TRUE(status.startsWith(QStringLiteral("Exportation have been not completed"))) << status.toStdString();
        EXPECT_EQ(MaintainCount(r.t), maintainedAtChange) << Calls(r.t).join(' ').toStdString();
        EXPECT_FALSE(r.t.script.msgbox.texts().filter(QStringLiteral("changed while the export ran")).isEmpty())
            << r.t.script.msgbox.texts().join('|').toStdString();
    }
}

} // namespace
} // namespace exporttest
