// SPDX-License-Identifier: MIT
// The project import's plan: ImportToMSProject and what it shares with the network import.
#include "import/build_plan.h"

#include "core/app.h"
#include "core/plan_origin.h"
#include "core/planning_language.h"
#include "core/processing_log_lines.h"
#include "core/progress.h"
#include "core/result_reporting.h"
#include "core/run_timer.h"
#include "core/startup.h"
#include "core/status_message.h"
#include "import/calendars.h"
#include "import/conversions.h"
#include "import/import_command.h"
#include "import/options_update.h"
#include "import/plan_steps.h"
#include "import/project_csv.h"
#include "import/summary_lookups.h"
#include "import/task_table.h"
#include "platform/msproject/task.h"

// Builds a plan in the planning application from the SAP tables already held in app.tables.
// ImportToMSProject creates the plan, writes the collected lines to an import file, has the
// application open that file through the import map, and then runs finishing steps on the opened
// plan. An ImportRun carries the lines and the activity calendars between these stages. They also
// share app.startup.gMSProject, which the repair in OpenImportFile may replace, so the set-up is
// handed over as a callback that can run again. A run-time error before the finishing steps ends
// the import with a message, while a step wrapped in Skipping loses only itself.
void Skipping(const std::function<void()>& step)
{
    try {
        step();
    } catch (const rt::RuntimeError&) {
    }
}

void SummaryStep(msp::Application& msp, const std::function<void(msp::SummaryInfoArgs&)>& assign)
{
    Skipping([&] {
        // A fresh argument object for every step, so that a refused value cannot take the values
        // of other steps down with it.
        msp::SummaryInfoArgs a;
        assign(a);
        msp.ProjectSummaryInfo(a);
    });
}

void SummaryCalendar(msp::Application& msp, const QString& calendar)
{
    Skipping([&] {
        // The lookup sits inside the skipped step too, so a run-time error it raises does not end
        // the import.
        if (calendar.isEmpty() || !msp.ActiveProject().BaseCalendars().Find(calendar))
            return;
        msp::SummaryInfoArgs a;
        a.calendar = calendar;
        msp.ProjectSummaryInfo(a);
    });
}

msp::Project& OpenImportFile(App& app, const QString& planName, const std::function<void()>& redoSetUp)
{
    // Both attempts below return through this naming, so the plan gets its own name whichever one
    // succeeds. An empty planName leaves the name as the application set it.
    const auto named = [&](msp::Project& plan) -> msp::Project& {
        if (!planName.isEmpty())
            plan.SetName(planName);
        return plan;
    };
    try {
        app.startup.gMSProject->SetDisplayAlerts(false);
        return named(app.startup.gMSProject->FileOpen(ImportFilePath(app), false, QStringLiteral("ImportMap")));
    } catch (const rt::RuntimeError&) {
    }
    // Counted before the repair, as a lower count afterwards is one of the two signs that the plan
    // made for the import is gone.
    const int before = app.startup.gMSProject->ProjectsCount();
    InstallGlobal(app);
    ReachPlanningApplication(app);
    // The repair closes what it opened; when the plan made for the import went with it, make it again.
    if (app.startup.gMSProject->ProjectsCount() < before || !app.startup.gMSProject->ActiveProjectOrNull())
        redoSetUp();
    // Set again because the first call went to the application object held before the repair. No
    // catch surrounds this second attempt, so its error reaches the caller.
    app.startup.gMSProject->SetDisplayAlerts(false);
    return named(app.startup.gMSProject->FileOpen(ImportFilePath(app), false, QStringLiteral("ImportMap")));
}

void LogTasksOffTheirCalendars(App& app, const ImportRun& run, msp::Project& plan)
{
    const sapgui::TablePtr& elements = app.tables.gEWbsElementTable;
    QStringList notes;
    for (int i = 1; i <= run.Count(); ++i) {
        // The lines vector counts from 0, while gActCalendars, the table rows and the plan's tasks
        // count from 1. Line i is taken to be task i of the plan.
        const ImportLine& line = run.lines[size_t(i - 1)];
        QString calendar;
        if (line.kind == ImportLine::Activity)
            calendar = run.gActCalendars[i];
        else if (line.kind == ImportLine::WbsElement && elements)
            calendar = elements->Value(line.row, QStringLiteral("CALENDAR")).toString();
        if (calendar.isEmpty() || plan.BaseCalendars().Find(calendar))
            continue;
        // When the plan has fewer tasks than the run has lines, or the item is null, the note
        // gives the line number in place of the WBS code and name.
        msp::Task* task = i <= plan.Tasks().Count() ? plan.Tasks().Item(i) : nullptr;
        const QString what = task ? task->WBS() + QLatin1Char(' ') + task->Name() : QString::number(i);
        notes << (app.settings.OptPT ? QStringLiteral("O calendário \"%1\" não existe no MSProject: %2 usa o "
                                                      "calendário do projeto.")
                                     : QStringLiteral("The calendar \"%1\" does not exist in MSProject: %2 is on the "
                                                      "project calendar."))
                     .arg(calendar, what);
    }
    if (!notes.isEmpty())
        AppendToLog(app, QStringList{QString()} + notes);
}

void HolidayWindow(App& app, QString& fromDate, QString& toDate)
{
    const int thisYear = app.clock->Now().date().year();
    // The year 0000 that ImportToMSProject puts in for a missing start ends up here, like every
    // year before 1950. If the current year is 2024, 00000101 becomes 20240101.
    if (fromDate.left(4).toInt() < 1950)
        fromDate = QString::number(thisYear) + QStringLiteral("0101");
    // Both dates are YYYYMMDD texts, so comparing them as text orders them as dates. With fromDate
    // 20240101, a toDate of 20231231 becomes 20251231.
    if (toDate < fromDate)
        toDate = QString::number(fromDate.left(4).toInt() + 1) + QStringLiteral("1231");
}

namespace
{

// A null table counts as having no rows, so Counts needs no checks of its own.
int Rows(const sapgui::TablePtr& t)
{
    return t ? t->RowCount() : 0;
}

QString ProjectField(App& app, const char* field)
{
    return app.tables.gEProjectDefinition->Value(QString::fromLatin1(field)).toString();
}

void Counts(App& app)
{
    const ProjectTables& t = app.tables;
    TransferState& tr = app.transfer;
    const bool wbs = app.settings.ChWbs, net = app.settings.ChNet;
    const int64_t wbsTasks = int64_t(Rows(t.gEWbsElementTable)) + Rows(t.gEWbsMilestoneTable);
    const int64_t netTasks = int64_t(Rows(t.gEActivityTable)) + Rows(t.gEActivityMilestone);
    const int64_t netObjects =
        netTasks + Rows(t.gEActivityElement) + Rows(t.gERelation) + int64_t(tr.gNetworkCount.value());
    if (wbs && !net) {
        tr.gTaskCount = wbsTasks;
        // An element counts twice as an object and a milestone once: 10 elements and 3 milestones
        // give 13 tasks and 23 objects.
        tr.gObjectCount = Rows(t.gEWbsElementTable) + int64_t(tr.gTaskCount.value());
    } else if (net && !wbs) {
        tr.gTaskCount = netTasks;
        tr.gObjectCount = netObjects;
    } else {
        // Reached with both flags set and also with neither. With 50 network objects, 10 elements
        // and 3 milestones the object count is 50 + 20 + 3 = 73, the sum of the two single cases.
        tr.gTaskCount = wbsTasks + netTasks;
        tr.gObjectCount = netObjects + 2 * int64_t(Rows(t.gEWbsElementTable)) + Rows(t.gEWbsMilestoneTable);
    }
}

void SummaryInformation(App& app, msp::Application& msp)
{
    const Settings& s = app.settings;
    SummaryStep(msp, [&](msp::SummaryInfoArgs& a) { a.title = s.Project + QStringLiteral(" - ") + s.ProjDesc; });
    SummaryStep(msp, [&](msp::SummaryInfoArgs& a) { a.subject = s.ProjDesc; });
    SummaryStep(msp, [&](msp::SummaryInfoArgs& a) { a.author = SummaryAuthor(app); });
    SummaryStep(msp, [&](msp::SummaryInfoArgs& a) {
        a.manager = ProjectField(app, "RESPONSIBLE_NO") + QStringLiteral(" / ") + ProjectField(app, "APPLICANT_NO");
    });
    SummaryStep(msp, [&](msp::SummaryInfoArgs& a) {
        QString type;
        // The first element row supplies the type for the whole project. Without elements the type
        // stays empty and the keywords are just the dash.
        if (Rows(app.tables.gEWbsElementTable) > 0)
            type = app.tables.gEWbsElementTable->Value(1, QStringLiteral("PROJ_TYPE")).toString();
        a.keywords = type + QStringLiteral(" - ") + (type.isEmpty() ? QString() : ProjectTypeText(app, type));
    });
    SummaryStep(msp, [&](msp::SummaryInfoArgs& a) {
        const QString code = ProjectField(app, "COMP_CODE");
        a.comments = QStringLiteral("Created by Vek to ") + CompanyName(app, code) + QStringLiteral(" (") + code +
                     QLatin1Char(')');
    });
    SummaryCalendar(msp, ProjectField(app, "CALENDAR"));
}

} // namespace

void ImportToMSProject(App& app)
{
    const Settings& s = app.settings;
    ImportRun run;
    bool calculation = true;
    const QString calendar = ProjectField(app, "CALENDAR");
    // Kept as a callable because the repair may have to repeat it. A repeat reads calculation
    // afresh, so the decision at the end rests on the application object then in use.
    auto setUp = [&] {
        CreateMSProjectFile(app);
        calculation = app.startup.gMSProject->Calculation();
        app.startup.gMSProject->SetCalculation(false);
        SetHoursPerDay(app, calendar, s.ChNet);
    };
    QString fromDate, toDate;
    // The project calendar comes first, and the later calls skip names the plan already has. An
    // element or activity on the project's calendar therefore shares it, with the project's hours.
    auto calendars = [&] {
        if (!calendar.isEmpty())
            CreateProjectCalendar(app, calendar, fromDate, toDate);
        if (s.ChWbs)
            CreateElementCalendars(app, fromDate, toDate);
        if (s.ChNet)
            CreateActivityCalendars(app, run, fromDate, toDate);
    };
    msp::Project* plan = nullptr;
    try {
        Counts(app);
        setUp();
        run.lines = ProjectImportLines(app.tables, s.ChWbs, s.ChNet);
        run.Size();
        if (s.ChNet) {
            PrePass(app, run, 0.15);
            ConvertSuccessorKeys(app, run, 0.10);
        }
        const QString start =
            app.tables.gEProjectDefinition->Value(QStringLiteral("START")).toDate().toString(QStringLiteral("yyyy"));
        const QString finish =
            app.tables.gEProjectDefinition->Value(QStringLiteral("FINISH")).toDate().toString(QStringLiteral("yyyy"));
        fromDate = (start.isEmpty() ? QStringLiteral("0000") : start) + QStringLiteral("0101");
        // A missing finish counts as year 0 and gives the text 11231. That sorts below the start
        // date once HolidayWindow has settled it, so the window then ends with the year after the
        // start year.
        toDate = QString::number(finish.toInt() + 1) + QStringLiteral("1231");
        HolidayWindow(app, fromDate, toDate);
        calendars();
        TopUpProgress(app, 0.35);
        // At least 1, so that the division below holds for a project without elements. With 9
        // elements, each element line adds 0.05 to the progress, 0.45 together.
        const int elements = std::max(1, Rows(app.tables.gEWbsElementTable));
        WriteImportFile(app, run, ImportFilePath(app), [&](int line) {
            if (run.lines[size_t(line - 1)].kind == ImportLine::WbsElement)
                app.progress.gProgress += float(0.45 / elements);
            app.ui.DoEvents();
        });
        SetStatusMessage(app,
                         (s.OptPT ? QStringLiteral("Abrindo o projeto ") : QStringLiteral("Opening the project ")) +
                             s.Project + QStringLiteral(" - ") + s.ProjDesc);
        // The callback redoes the plan and its calendars but not the run or the import file, which
        // do not depend on the application object.
        plan = &OpenImportFile(app, s.Project, [&] {
            setUp();
            calendars();
        });
        LogTasksOffTheirCalendars(app, run, *plan);
    } catch (const rt::RuntimeError& e) {
        // This error number gets a message of its own before the general one. The return is needed
        // because plan may still be null here.
        if (e.number() == rt::kCannotCreateObject)
            ProjectMissingMsg(app);
        ShowTransferError(app, QStringLiteral("Importa"), e);
        return;
    }
    // Bound only now, because the repair may have replaced the object behind gMSProject.
    msp::Application& msp = *app.startup.gMSProject;
    FinishImportedTasks(app, run, *plan, s.ChNet);
    SummaryInformation(app, msp);
    Skipping([&] { plan->SetProjectStart(app.tables.gEProjectDefinition->Value(QStringLiteral("START"))); });
    // Zero marks the time as not yet taken. If it is still zero after the last steps, the time
    // since the start is used, which ImportSummaryText then turns into a rate.
    app.progress.gElapsed = 0;
    if (s.ChWbs)
        CreatePlaceholderActivities(app, *plan);
    // Calculation was switched off while the plan was built. It is switched on again only if it
    // was on before, followed by one calculation of the whole plan.
    if (calculation) {
        Skipping([&] {
            msp.SetCalculation(true);
            msp.CalculateProject();
        });
    }
    Skipping([&] { msp.SetVisible(true); });
    if (s.ChOpt)
        UpdateOptionsFromProject(app);
    if (app.progress.gElapsed == 0)
        app.progress.gElapsed = ElapsedSinceStart(app);
    SetStatusMessage(app, ImportSummaryText(app));
}
