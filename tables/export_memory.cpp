// SPDX-License-Identifier: MIT
#include "tables/export_memory.h"

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/processing_log.h"
#include "core/progress.h"
#include "core/result_reporting.h"
#include "core/run_timer.h"
#include "core/status_message.h"
#include "export/project_definition.h"
#include "platform/runtime/integer.h"
#include "tables/export_fields.h"
#include "tables/memory_export.h"
#include "tables/transfer_networks.h"
#include "tables/update_flags.h"

#include <cmath>

namespace tables
{

namespace
{

using sapgui::Arg;

void ReadTargetProjectList(App& app)
{
    sapgui::BusinessObjectPtr list = app.sap.gBapi->GetSAPObject(QStringLiteral("ProjectDefinition"));
    list->Call(QStringLiteral("Getlist"),
               {Arg(QStringLiteral("ProjectDefinitionList"), app.maintain.gProjectDefinitionList)});
}

// The project definition, created or updated; false when the run ends here (CheckProjectResult has
// reported it, or the user chose not to go on).
bool SendProjectDefinition(MemoryExport& run)
{
    App& app = run.app;
    ReadTargetProjectList(app);
    SetStatusMessage(app, QStringLiteral("ProjectDefinition..."));
    bool found = false;
    // Every field goes unchanged from memory, and on update every one is flagged.
    const auto fromMemory = [](App& a, sapgui::Structure& data, sapgui::Structure* flags) {
        for (const QString& field : ProjectDefinitionFields())
            data.SetValue(field, a.tables.gEProjectDefinition->Value(field));
        if (flags)
            SetProjectDefinitionUpdate(a);
    };
    return MaintainProjectDefinition(app, found, fromMemory) != 0;
}

} // namespace

MemoryExport::MemoryExport(App& a, QString m) : app(a), mode(std::move(m)) {}

void MemoryExport::Step(double weight, int rows)
{
    if (rows > 0)
        app.progress.gProgress += float(weight / rows);
    app.ui.DoEvents();
}

void MemoryExport::Floor(double floor)
{
    const float progress = app.progress.gProgress;
    if (progress < floor)
        AdvanceWork(app, int(std::lround((floor - progress) * 100)));
}

bool MemoryExport::Judge()
{
    MaintainParameters& m = app.maintain;
    const QString message = m.gReturn ? m.gReturn->Value(QStringLiteral("MESSAGE")).toString() : QString();
    if (!message.isEmpty()) {
        app.progress.gElapsed = ElapsedSinceStart(app);
        if (failedMessage.isEmpty())
            failedMessage = message;
        ShowReturnMessage(app);
    }
    const bool rows = m.gEMessageTable && m.gEMessageTable->RowCount() > 0;
    if (rows)
        LogMessageTable(app);
    return !message.isEmpty() && rows;
}

void MemoryExport::Maintain(QList<sapgui::Arg> tables)
{
    MaintainParameters& m = app.maintain;
    QList<sapgui::Arg> args{sapgui::Arg(QStringLiteral("IMethodProject"), m.gIMethodProject)};
    sapgui::BusinessObjectPtr object = m.gNetworkObject;
    if (!Networks()) {
        object = m.gWbsObject;
        args << sapgui::Arg(QStringLiteral("IProjectDefinition"), m.gIProjectDefinition)
             << sapgui::Arg(QStringLiteral("IProjectDefinitionUp"), m.gIProjectDefinitionUpdate);
    }
    args << tables << sapgui::Arg(QStringLiteral("EMessageTable"), m.gEMessageTable)
         << sapgui::Arg(QStringLiteral("return"), m.gReturn);
    object->Call(QStringLiteral("Maintain"), args);
}

void MemoryExport::Pause()
{
    app.clock->Sleep(2000);
}

void MemoryExport::FailSetUp()
{
    // The closing report shows how long the run went, as after a failed call.
    app.progress.gElapsed = ElapsedSinceStart(app);
    if (failedMessage.isEmpty())
        failedMessage = QStringLiteral("The parameters of Maintain could not be made.");
}

void MemoryExport::Begin()
{
    TakeStartTime(app);
    StartWork(app, QStringLiteral("Export"));
    WriteLogHeader(app, mode, QStringLiteral("EM"));
    app.log.ClearCounters();
}

void MemoryExport::End()
{
    Floor(0.99);
    if (!failedMessage.isEmpty())
        app.maintain.gReturn->SetValue(QStringLiteral("MESSAGE"), failedMessage);
    ShowExportResult(app);
}

bool FolderMatchesData(App& app)
{
    const QString data = app.tables.gEProjectDefinition->Value(QStringLiteral("PROJECT_DEFINITION")).toString();
    if (data == app.settings.Project)
        return true;
    const QString text =
        app.settings.OptPT
            ? QStringLiteral("A pasta é do projeto %1, mas as tabelas são do projeto %2. Nada foi exportado.")
            : QStringLiteral("The folder is project %1, but its tables hold project %2. Nothing was exported.");
    // A folder without a project definition holds nothing to send.
    const QString empty = app.settings.OptPT
                              ? QStringLiteral("A pasta %1 não tem as tabelas de um projeto. Nada foi exportado.")
                              : QStringLiteral("The folder %1 holds no project tables. Nothing was exported.");
    app.ui.MsgBox(data.isEmpty() ? empty.arg(app.settings.Project) : text.arg(app.settings.Project, data),
                  ui::vbExclamation);
    SetStatusMessage(app, app.settings.OptPT ? QStringLiteral("Exportação cancelada!")
                                             : QStringLiteral("Exportation canceled!"));
    return false;
}

void ExportMemory(App& app, const QString& mode)
{
    MemoryExport run(app, mode);
    try {
        // Made before the run's first call: a run that loses its connection before its first Maintain still
        // has its return structure to report why it ended.
        sapgui::BapiControl& bapi = Bapi(app);
        app.maintain.gReturn = bapi.DimAsStructure(bapi.GetSAPObject(QStringLiteral("WorkBreakdownStruct")),
                                                   QStringLiteral("Maintain"), QStringLiteral("return"));
        if (run.Networks()) {
            if (RowCount(app.tables.gENetwork) > 0)
                app.settings.ProjDesc = app.tables.gENetwork->Value(1, QStringLiteral("SHORT_TEXT")).toString();
        } else if (run.Transfer() && !PairTransferNetworks(run)) {
            // Networks that cannot be told apart stop the transfer before anything is sent.
            return;
        } else if (!SendProjectDefinition(run)) {
            // A refusal or the user's No was reported; a set-up that failed ends as any failed stage does.
            if (!app.sap.gConnected) {
                run.Begin();
                run.FailSetUp();
                run.End();
            }
            return;
        }
        run.Begin();
        LogTransferNetworks(run);
        if (!run.Networks() && !SendWbs(run)) {
            run.End();
            return;
        }
        SendNetworks(run);
        run.End();
    } catch (const rt::RuntimeError& e) {
        ShowTransferError(app, QStringLiteral("Exporta"), e);
    }
}

} // namespace tables
