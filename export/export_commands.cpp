// SPDX-License-Identifier: MIT
#include "export/export_commands.h"

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/fvek.h"
#include "core/plan_files.h"
#include "core/plan_origin.h"
#include "core/processing_log.h"
#include "core/progress.h"
#include "core/result_reporting.h"
#include "core/run_timer.h"
#include "core/sap_connection.h"
#include "core/status_message.h"
#include "core/task_fields.h"
#include "export/export_project.h"
#include "export/fexportnet.h"
#include "export/network_engine.h"
#include "export/project_definition.h"
#include "import/fexpimp.h"
#include "import/fimportnet.h"
#include "options/fopcoes.h"

namespace
{

// Both literals are read as UTF-8, which the accented Portuguese texts need.
QString InLanguage(const App& app, const char* en, const char* pt)
{
    return QString::fromUtf8(app.settings.OptPT ? pt : en);
}

void NothingSelected(App& app)
{
    app.ui.MsgBox(InLanguage(app, "There are no selected objects to be exported.",
                             "N\u00e3o existem objetos selecionados para serem exportados."));
}

void Canceled(App& app)
{
    SetStatusMessage(app, InLanguage(app, "Exportation canceled!", "Exporta\u00e7\u00e3o cancelada!"));
}

// Asks for each required option that is empty, in order, and shows the options dialog after each request.
void AskForOptions(App& app, std::initializer_list<std::pair<QString Settings::*, const char*>> required)
{
    // The field is read through a member pointer at its turn, so an option filled in during an
    // earlier dialog is not asked for again. Each one is asked for once; whether a still empty
    // option ends the export is up to the caller.
    for (const auto& [field, what] : required) {
        if (!(app.settings.*field).isEmpty())
            continue;
        app.ui.MsgBox(QStringLiteral("Please, enter with ") + QString::fromLatin1(what));
        app.fopcoes().Show(ui::vbModal);
    }
}

// The open dialog titled with the command, the plan opened in a new planning application and shown.
bool OpenPlan(App& app)
{
    // The command must have set gProcessTitle before it comes here.
    app.fvek().CommonDialog1.SetDialogTitle(app.transfer.gProcessTitle);
    if (OpenProject(app) == 0)
        return false;
    ShowMSProject(app);
    return true;
}

// Steps before the project definition; false when the export ends there.
bool PrepareProject(App& app)
{
    const Settings& s = app.settings;
    if (!OpenPlan(app))
        return false;
    app.ui.cursor().Hourglass();
    SetStatusMessage(app, InLanguage(app, "Open Project Definition...", "Abrindo lista de projetos..."));
    app.ui.cursor().Restore();
    // The layout is set before the dialog is shown. Show is modal, so the cancel flag and the
    // chosen project are read only once the user has closed it.
    fexpimp& dialog = app.fexpimp();
    dialog.SetLayout(fexpimp::Layout::Export);
    dialog.Show(ui::vbModal);
    if (app.transfer.gDialogCanceled) {
        Canceled(app);
        return false;
    }
    if (s.Project.isEmpty())
        return false;
    AskForOptions(app, {{&Settings::PerfilProj, "Project Profile"},
                        {&Settings::PerfilNet, "Network Profile"},
                        {&Settings::TipoNet, "Network Type"},
                        {&Settings::PlantNet, "Plant"},
                        {&Settings::MrpNet, "MRP Controller"}});
    // Plant and MRP controller are asked for above but may stay empty; only the two profiles and
    // the network type end the export here.
    if (s.PerfilNet.isEmpty() || s.PerfilProj.isEmpty() || s.TipoNet.isEmpty())
        return false;
    // Written after the last early exit, so an export given up in the dialogs leaves no header in
    // the log.
    WriteExportLogHeader(app);
    return true;
}

// Durations go out in the time unit of the networks' project, as on the project road, whatever an
// earlier command of the session read; networks of no project send them in days.
QString NetworksTimeUnit(App& app)
{
    // Needs the networks table already read. The first network that names a project decides the
    // unit for all of them; a missing or empty table gives DAY.
    const sapgui::TablePtr& networks = app.tables.gENetwork;
    QString project;
    for (int r = 1; r <= RowCount(networks) && project.isEmpty(); ++r)
        project = Cell(networks, r, QStringLiteral("PROJECT_DEFINITION"));
    if (project.isEmpty())
        return QStringLiteral("DAY");
    sapgui::StructurePtr definition;
    app.maintain.gWbsObject->Call(QStringLiteral("Getinfo"),
                                  {sapgui::Arg(QStringLiteral("ProjectDefinition"), project),
                                   sapgui::Arg(QStringLiteral("EProjectDefinition"), definition)});
    // The call hands the structure back through its second argument. Without one the unit is
    // empty, which is not DAY, so durations are then not sent.
    return definition ? definition->Value(QStringLiteral("TIME_UNIT_ISO")).toString() : QString();
}

} // namespace

// Errors in the front steps are shown and end the export with 0. Only an error raised by
// MaintainProjectDefinition leads on to CreateProjectFromData; a plain 0 returned by it is passed
// to the caller as it is.
int CreateProject(App& app)
{
    try {
        if (!PrepareProject(app))
            return 0;
    } catch (const rt::RuntimeError& e) {
        app.ui.MsgBox(e.description());
        return 0;
    }
    // Only a failure of the definition's own call falls back to creating it from data.
    try {
        bool found = false;
        return MaintainProjectDefinition(app, found);
    } catch (const rt::RuntimeError& e) {
        app.ui.MsgBox(e.description());
    }
    // Reached only after the definition call raised, since the block above returns in every other
    // case.
    app.sap.gConnected = false;
    try {
        return CreateProjectFromData(app);
    } catch (const rt::RuntimeError& e) {
        ShowTransferError(app, QStringLiteral("Exporta"), e);
        return 0;
    }
}

void mexportar_Click(App& app)
{
    if (!EnsureConnected(app))
        return;
    // Set before CreateProject, which shows it as the title of the open dialog.
    app.transfer.gProcessTitle = InLanguage(app, "Export MSProject >> SAP R/3 PS", "Exportar MSProject >> SAP R/3 PS");
    if (CreateProject(app) != 1)
        return;
    const Settings& s = app.settings;
    // Tested after the definition step, so the project definition has already been handled when
    // none of the three parts is selected.
    if (s.ChWbs || s.ChNet || s.ChRel)
        ExportProject(app);
    else
        NothingSelected(app);
}

// Differs from PrepareProject in having no project dialog and no project profile, since this road
// writes no project definition. Any error on the way is shown and counts as 0.
int PrepareExportNetwork(App& app)
{
    const Settings& s = app.settings;
    try {
        if (!OpenPlan(app))
            return 0;
        fexportnet& dialog = app.fexportnet();
        dialog.SetLayout(fexportnet::Layout::Plan);
        dialog.Show(ui::vbModal);
        if (app.transfer.gDialogCanceled) {
            Canceled(app);
            return 0;
        }
        AskForOptions(app, {{&Settings::PerfilNet, "Network Profile"},
                            {&Settings::TipoNet, "Network Type"},
                            {&Settings::PlantNet, "Plant"},
                            {&Settings::MrpNet, "MRP Controller"}});
        if (s.TipoNet.isEmpty() || s.PerfilNet.isEmpty())
            return 0;
        WriteExportLogHeader(app);
        return 1;
    } catch (const rt::RuntimeError& e) {
        app.ui.MsgBox(e.description());
        return 0;
    }
}

void ExportNetwork(App& app)
{
    app.err.Clear();
    try {
        TakeStartTime(app);
        StartWork(app, QStringLiteral("Export"));
        if (!app.startup.gMSProject)
            rt::Raise(rt::kObjectNotSet);
        msp::Project& plan = app.startup.gMSProject->ActiveProject();
        // Local to the try block: when something below raises, the run is destroyed, and its
        // listener removed, before the handler shows the error.
        ExportRun run(app, plan);
        if (PrepareGetinfo(app, app.sap.gConnected) == 0) {
            StopWork(app);
            return;
        }
        // Internal network numbers belong to one system and client: a plan imported from another holds none
        // of the target's networks. A plan whose author names no origin keeps the numbers the planner typed.
        const std::optional<PlanOrigin> origin = ParsePlanOrigin(plan.Info().author);
        // From here on a set foreignNumbers keeps the plan's Text30 numbers out of the list read
        // from SAP. Without an origin, or with the session's own, it stays empty and the numbers
        // count.
        if (origin && *origin != SessionOrigin(app))
            run.foreignNumbers = origin;
        sapgui::Table& list = *app.maintain.gINetworkList;
        QString last;
        run.Walk(0.1, [&](msp::Task& task) {
            const QString network = task.Text(30);
            // Only neighbouring repeats are dropped, and blanks do not reset the comparison: A,
            // blank, A, B, A puts A, B, A in the list.
            if (network.isEmpty() || network == last || run.foreignNumbers)
                return;
            const int row = list.appendrow();
            list.SetValue(row, QStringLiteral("NETWORK"), network);
            last = network;
        });
        const int16_t count = ReadNetworkInfo(app);
        // Replaces the unit the run copied when it was built. It has to follow ReadNetworkInfo,
        // because NetworksTimeUnit looks through the networks table.
        run.timeUnitIso = NetworksTimeUnit(app);
        LogState& log = app.log;
        // No WBS is sent on this road, so its counters are zeroed to keep an earlier command's
        // figures out of the closing summary.
        log.gWbsCreated = log.gWbsUpdated = log.gWbsHierarchieRows = 0;
        log.gWbsMilestonesCreated = log.gWbsMilestonesUpdated = 0;
        const ProjectTables& t = app.tables;
        // The two WBS tables stay null, which RowCount treats as having no rows. The order must
        // follow the fields of SapProjectTables.
        run.sap = {{}, {}, t.gEActivityTable, t.gEActivityElement, t.gEActivityMilestone, t.gERelation};
        MaintainNetworks(run, QStringLiteral("NET"), count);
    } catch (const rt::RuntimeError& e) {
        ShowTransferError(app, QStringLiteral("Exporta"), e);
    }
}

void mexportarnetwork_Click(App& app)
{
    if (!EnsureConnected(app))
        return;
    app.transfer.gProcessTitle =
        InLanguage(app, "Export MSProject >> SAP R/3 Network", "Exportar MSProject >> SAP R/3 Rede");
    if (PrepareExportNetwork(app) != 1)
        return;
    if (app.settings.ChNet || app.settings.ChRel)
        ExportNetwork(app);
    else
        NothingSelected(app);
}

// The handlers keep a reference to app, so app must outlive the window they are attached to.
void WireExportCommands(App& app)
{
    fvek& f = app.fvek();
    f.mexportar.Click = [&app] { mexportar_Click(app); };
    f.mexportarnetwork.Click = [&app] { mexportarnetwork_Click(app); };
}
