// SPDX-License-Identifier: MIT
#include "import/import_network.h"

#include "core/app.h"
#include "core/plan_origin.h"
#include "core/progress.h"
#include "core/result_reporting.h"
#include "core/run_timer.h"
#include "core/startup.h"
#include "core/status_message.h"
#include "import/build_plan.h"
#include "import/calendars.h"
#include "import/conversions.h"
#include "import/fimportnet.h"
#include "import/import_command.h"
#include "import/options_update.h"
#include "import/plan_steps.h"
#include "import/project_csv.h"
#include "import/task_table.h"
#include "platform/runtime/datetime.h"

namespace
{

int Rows(const sapgui::TablePtr& t)
{
    return t ? t->RowCount() : 0;
}

// The holiday window spans every activity; the plan starts on the earliest early start.
void Window(App& app, QString& fromDate, QString& toDate)
{
    const int year = app.clock->Now().date().year();
    // Dates stay in YYYYMMDD text here, so comparing the strings compares the dates.
    fromDate = QString::number(year) + QStringLiteral("0101");
    toDate = QString::number(year + 1) + QStringLiteral("1231");
    // Without any early start the plan keeps the start a new plan has, not an earlier plan's.
    app.startup.gProjStart = msp::PlanDate();
    // Used without a null check: ImportNetwork returns before this point when the table is null or
    // has no rows.
    const sapgui::TablePtr& a = app.tables.gEActivityTable;
    const Column start(a, "EARLY_START_DATE"), finish(a, "EARLY_FINISH_DATE");
    QString earliest;
    for (int r = 1; r <= a->RowCount(); ++r) {
        const QString& s = start.Internal(r);
        // An unset SAP date is empty or begins with "00"; as text it would sort before every real
        // date and pull the window back to year zero.
        if (!s.startsWith(QLatin1String("00")) && !s.isEmpty()) {
            if (s < fromDate)
                fromDate = s;
            if (earliest.isEmpty() || s < earliest)
                earliest = s;
        }
        const QString& f = finish.Internal(r);
        if (!f.startsWith(QLatin1String("00")) && !f.isEmpty() && f > toDate)
            toDate = f;
    }
    if (!earliest.isEmpty())
        app.startup.gProjStart = msp::PlanDate::FromDate(rt::FromSapDate(earliest), 0);
    fromDate = fromDate.left(4) + QStringLiteral("0101");
    // Widened to whole years, with one more year at the end. With a clock in 2024, an earliest
    // start of 20230915 and a latest finish of 20260310 give 20230101 to 20271231; without any
    // dates the result is 20240101 to 20261231.
    toDate = QString::number(toDate.left(4).toInt() + 1) + QStringLiteral("1231");
    HolidayWindow(app, fromDate, toDate);
}

// Describes the plan by the first network row only, even when several networks were imported.
// Without a network row the summary calendar is left alone too.
void NetworkSummary(App& app, msp::Application& msp, const ImportRun& run)
{
    const sapgui::TablePtr& n = app.tables.gENetwork;
    if (Rows(n) == 0)
        return;
    auto field = [&](const char* name) { return n->Value(1, QString::fromLatin1(name)).toString(); };
    SummaryStep(msp, [&](msp::SummaryInfoArgs& a) {
        a.title = field("NETWORK") + QStringLiteral(" - ") + field("SHORT_TEXT");
    });
    SummaryStep(msp, [&](msp::SummaryInfoArgs& a) { a.subject = field("SHORT_TEXT"); });
    SummaryStep(msp, [&](msp::SummaryInfoArgs& a) { a.author = SummaryAuthor(app); });
    SummaryStep(msp, [&](msp::SummaryInfoArgs& a) {
        a.keywords = field("PROFILE") + QLatin1Char(' ') + field("NETWORK_TYPE") + QLatin1Char(' ') + field("PLANT") +
                     QStringLiteral("  ") + field("MRP_CONTROLLER");
    });
    SummaryStep(msp, [&](msp::SummaryInfoArgs& a) {
        a.comments = QStringLiteral("Created by Vek to Network ") + field("NETWORK");
    });
    SummaryCalendar(msp, run.gActCalendars.value(1));
}

} // namespace

void ImportNetwork(App& app)
{
    const Settings& s = app.settings;
    ImportRun run;
    // setUp stores here the calculation mode it finds before turning calculation off; the end of
    // the import recalculates only when this is true.
    bool calculation = true;
    QString fromDate, toDate;
    // Not null after the try block: both the branch without activities and the catch return.
    msp::Project* plan = nullptr;
    try {
        TakeStartTime(app);
        StartWork(app, QStringLiteral("Import"));
        AdvanceWork(app, 10);
        app.transfer.gNetworkCount = ReadNetworkInfo(app);
        const ProjectTables& t = app.tables;
        if (Rows(t.gEActivityTable) == 0) {
            SetStatusMessage(app, QString());
            app.ui.MsgBox(QStringLiteral("O projeto ") + s.Project +
                              QStringLiteral(" a ser importado n\u00e3o tem Atividades"),
                          ui::vbInformation);
            StopWork(app);
            return;
        }
        SetStatusMessage(app, s.OptPT ? QStringLiteral("Criando Arquivo para importa\u00e7\u00e3o no MSProject...")
                                      : QStringLiteral("Creating file for MSProject..."));
        TransferState& tr = app.transfer;
        tr.gTaskCount = int64_t(Rows(t.gEActivityTable)) + Rows(t.gEActivityMilestone);
        // Counts what was read, not only tasks: 2 networks, 40 activities, 10 milestones, 5
        // activity elements and 30 relations make 87 objects but 50 tasks.
        tr.gObjectCount = int64_t(tr.gNetworkCount.value()) + Rows(t.gEActivityTable) + Rows(t.gEActivityMilestone) +
                          Rows(t.gEActivityElement) + Rows(t.gERelation);
        // A lambda because the callback given to OpenImportFile repeats these steps before
        // creating the calendars again.
        auto setUp = [&] {
            CreateMSProjectFile(app);
            calculation = app.startup.gMSProject->Calculation();
            app.startup.gMSProject->SetCalculation(false);
            SetHoursPerDay(app, QString(), true);
        };
        setUp();
        // The lines come before all else in the run: line i is lines[i - 1], its record is
        // tasks[i], and i is the task ID.
        run.lines = NetworkImportLines(t);
        run.Size();
        Window(app, fromDate, toDate);
        // Has to run before WriteImportFile, which takes each activity's duration and resources
        // from the task records.
        PrePass(app, run, 0.15);
        ConvertSuccessorKeys(app, run, 0.10);
        CreateActivityCalendars(app, run, fromDate, toDate);
        TopUpProgress(app, 0.35);
        const int activities = Rows(t.gEActivityTable);
        WriteImportFile(app, run, ImportFilePath(app), [&](int line) {
            // Milestone lines add nothing, so the activities together add 0.45: with 90 of them,
            // 0.005 each. The early return above keeps the divisor from being zero.
            if (run.lines[size_t(line - 1)].kind == ImportLine::Activity)
                app.progress.gProgress += float(0.45 / activities);
            app.ui.DoEvents();
        });
        SetStatusMessage(app, s.OptPT ? QStringLiteral("Abrindo o projeto no MSProject...")
                                      : QStringLiteral("Opening the project in MSProject..."));
        // The plan is named after its first network, as its summary title is.
        const QString firstNetwork =
            Rows(t.gENetwork) > 0 ? t.gENetwork->Value(1, QStringLiteral("NETWORK")).toString() : QString();
        plan = &OpenImportFile(app, firstNetwork, [&] {
            setUp();
            CreateActivityCalendars(app, run, fromDate, toDate);
        });
        LogTasksOffTheirCalendars(app, run, *plan);
    } catch (const rt::RuntimeError& e) {
        if (e.number() == rt::kCannotCreateObject)
            ProjectMissingMsg(app);
        ShowTransferError(app, QStringLiteral("Importa"), e);
        return;
    }
    msp::Application& msp = *app.startup.gMSProject;
    FinishImportedTasks(app, run, *plan, true);
    NetworkSummary(app, msp, run);
    // Still NA when no activity had an early start; the plan then keeps its own start date.
    if (!app.startup.gProjStart.IsNA())
        Skipping([&] { plan->SetProjectStart(app.startup.gProjStart.ToVariant()); });
    // Calculation comes back on only after the tasks are finished, so the edits above do not each
    // trigger a recalculation.
    if (calculation) {
        Skipping([&] {
            msp.SetCalculation(true);
            msp.CalculateProject();
        });
    }
    Skipping([&] { msp.SetVisible(true); });
    if (s.ChOpt)
        UpdateOptionsFromNetwork(app);
    app.progress.gElapsed = ElapsedSinceStart(app);
    SetStatusMessage(app, ImportSummaryText(app));
}
