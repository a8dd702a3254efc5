// SPDX-License-Identifier: MIT
#include "import/plan_steps.h"

#include "core/app.h"
#include "core/run_timer.h"
#include "core/status_message.h"
#include "import/build_plan.h"
#include "import/import_command.h"
#include "import/import_lines.h"
#include "import/task_table.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task.h"
#include "platform/runtime/integer.h"
#include "platform/runtime/text.h"

// Completes a plan that Project already has open. FinishImportedTasks runs the calendar and group
// steps if the run assigned resources, then hands over to CompleteTasks.
// CreatePlaceholderActivities is called separately: the tasks it inserts shift the IDs of those
// after them, so work that finds tasks by import line number has to be done before it.
void CreateResourceCalendars(App& app, msp::Project& plan)
{
    SetStatusMessage(app, QStringLiteral("Processing Resource Calendar... "));
    msp::Application& msp = *app.startup.gMSProject;
    // At least 1, so an empty count cannot divide by zero below.
    const int count = std::max<int>(1, app.transfer.gTaskCount);
    for (const auto& owned : plan.Tasks()) {
        msp::Task* task = owned.get();
        // A blank row in the plan has no task object; it still moves the progress on.
        if (task) {
            Skipping([&] {
                for (const auto& assignment : task->Assignments())
                    msp.ResourceCalendarReset(plan.Name(), assignment->ResourceName(), task->CalendarName());
            });
        }
        app.progress.gProgress += float(0.08 / count);
        app.ui.DoEvents();
    }
}

namespace
{

// The group from the first row whose work center is the resource's name (exact).
void GroupFrom(App& app, const sapgui::TablePtr& table, msp::Resource& resource)
{
    if (!table || table->RowCount() == 0)
        return;
    const Column workCenter(table, "WORK_CNTR"), plant(table, "PLANT");
    for (int r = 1; r <= table->RowCount(); ++r) {
        if (workCenter.Text(r) != resource.Name())
            continue;
        resource.SetGroup(plant.Text(r));
        SetStatusMessage(app, QStringLiteral("Creating ") + workCenter.Text(r) + QLatin1Char(' ') + plant.Text(r));
        return;
    }
}

} // namespace

void CreateResourceGroups(App& app, msp::Project& plan)
{
    SetStatusMessage(app, QStringLiteral("Processing Resource Group (Plant)... "));
    int count = 0;
    Skipping([&] { count = plan.Resources().Count(); });
    for (int i = 1; i <= count; ++i) {
        msp::Resource* resource = nullptr;
        Skipping([&] { resource = plan.Resources().Item(i); });
        if (!resource)
            continue;
        Skipping([&] { GroupFrom(app, app.tables.gEActivityTable, *resource); });
        // Runs second, so when both tables know the work center, the plant from the activity
        // elements wins. A resource found in neither keeps its group.
        Skipping([&] { GroupFrom(app, app.tables.gEActivityElement, *resource); });
    }
}

void CreatePlaceholderActivities(App& app, msp::Project& plan)
{
    int n = 0;
    Skipping([&] { n = plan.Tasks().Count(); });
    SetStatusMessage(app, QStringLiteral("... "));
    // k counts the tasks there were at the start, p is the current position. If tasks 1 and 2 both
    // need a placeholder, the first goes in at 2, and the next round looks at 3, where the old
    // task 2 now stands.
    rt::Long p = 0, made = 0;
    for (int k = 1; k <= n; ++k) {
        ++p;
        Skipping([&] {
            msp::Task* walked = plan.Tasks().Item(p);
            // A summary task already has something below it, and a code of up to four characters
            // is taken for an activity number, not a WBS element.
            if (!walked || walked->Summary() || walked->Milestone() || walked->WBS().size() <= 4)
                return;
            plan.Tasks().Add(QStringLiteral("* Created by Vek *"), p + 1);
            // The walk passes over the placeholder even when one of its fields is refused.
            ++p;
            ++made;
            msp::Task& added = *plan.Tasks().Item(p);
            added.SetWBS(rt::Format(p, QStringLiteral("0000")));
            added.SetDuration(QStringLiteral("1d"));
            // Project gives durations in minutes, hence the "m": 960 becomes "960m". A zero
            // duration keeps the one day set above.
            if (walked->Duration() != 0)
                added.SetDuration(QString::number(walked->Duration()) + QLatin1Char('m'));
            added.SetCalendar(walked->CalendarName());
            // Indenting puts the placeholder below the walked task, which thereby becomes a
            // summary task.
            added.OutlineIndent();
            added.SetBaselineStart(walked->BaselineStart().ToVariant());
            added.SetBaselineFinish(walked->BaselineFinish().ToVariant());
        });
    }
    if (made > 0) {
        app.progress.gElapsed = ElapsedSinceStart(app);
        app.ui.MsgBox(QString::number(made) + QStringLiteral(" activities have been created by Vek"));
    }
}

void FinishImportedTasks(App& app, ImportRun& run, msp::Project& plan, bool withSuccessors)
{
    if (run.AnyResources()) {
        CreateResourceCalendars(app, plan);
        CreateResourceGroups(app, plan);
    }
    TopUpProgress(app, 0.88);
    SetStatusMessage(app, QStringLiteral("Processing Relationship, ConstraintType and Progress... "));
    CompleteTasks(app, run, plan, withSuccessors);
}
