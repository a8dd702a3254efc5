// SPDX-License-Identifier: MIT
#include "tables/tables_commands.h"

#include "core/app.h"
#include "core/file_commands.h"
#include "core/fvek.h"
#include "core/plan_files.h"
#include "core/processing_log.h"
#include "core/sap_connection.h"
#include "core/status_message.h"
#include "export/fexportnet.h"
#include "import/fexpimp.h"
#include "import/fimportnet.h"
#include "tables/export_memory.h"
#include "tables/project_folder.h"
#include "tables/project_memory.h"
#include "tables/read_tables.h"
#include "tables/transfer.h"

#include <QFileInfo>

namespace tables
{

namespace
{

void ShowCanceled(App& app)
{
    SetStatusMessage(app, app.settings.OptPT ? QStringLiteral("Exportação cancelada!")
                                             : QStringLiteral("Exportation canceled!"));
}

// The folder of the file the user picked becomes FolderTable, its name the project.
void TakePickedFolder(App& app)
{
    const QString folder = QFileInfo(app.fvek().CommonDialog1.FileName()).path();
    app.settings.FolderTable = folder;
    app.settings.Project = FileNameOnly(folder);
}

QString SystemClientProject(App& app)
{
    // The parts are joined without a separator. Project must be settled before the call, and a
    // connection must exist because gBapi is dereferenced unchecked.
    const sapgui::Connection& c = app.sap.gBapi->Connection();
    return c.System + c.client + app.settings.Project;
}

} // namespace

void mimportartabelas_Click(App& app)
{
    if (!EnsureConnected(app))
        return;
    SetProcessTitle(app, QStringLiteral("Import SAP R/3 PS >> Tables (csv)"),
                    QStringLiteral("Importar SAP R/3 PS >> Tabelas (csv)"));
    // A result of 0 from the reading means there is nothing to save, so no tables are written.
    // Both calls get the same code, which tells them which command is running.
    if (OpenProjectMemory(app, QStringLiteral("IT")) != 0)
        SaveProjectMemory(app, QStringLiteral("IT"));
}

void mimportarnetworktable_Click(App& app)
{
    if (!EnsureConnected(app))
        return;
    SetProcessTitle(app, QStringLiteral("Import SAP R/3 Network >> Tables (csv)"),
                    QStringLiteral("Importar SAP R/3 Rede >> Tabelas (csv)"));
    // The networks are chosen first; 0 ends the command before the project memory is opened or
    // saved.
    if (SelectNetworks(app, QStringLiteral("IN")) == 0)
        return;
    if (OpenNetworkMemory(app) != 0)
        SaveProjectMemory(app, QStringLiteral("IN"));
}

int16_t OpenExportTables(App& app)
{
    Settings& s = app.settings;
    app.fvek().CommonDialog1.SetDialogTitle(app.transfer.gProcessTitle);
    if (ShowOpenTable(app) == 0)
        return 0;
    // This has to come before the next steps, since FolderProject is given the FolderTable set
    // here. The folder's name stays as the project when the definition file yields none.
    TakePickedFolder(app);
    // The dialog proposes the project the tables hold: after a WBS change in the folder it is no longer
    // the folder's name.
    if (const QString held = FolderProject(app, s.FolderTable); !held.isEmpty())
        s.Project = held;
    ReadSystemClient(app);
    // Built only after Project may have been replaced by the name held in the definition file.
    // Moved further up, it would carry the folder's name instead.
    app.transfer.gSysClient = SystemClientProject(app);
    app.ui.cursor().Hourglass();
    SetStatusMessage(app, s.OptPT ? QStringLiteral("Abrindo lista de projetos...")
                                  : QStringLiteral("Open Project Definition..."));
    // A description left by an earlier project would otherwise still stand in the settings when
    // the dialog opens.
    s.ProjDesc.clear();
    fexpimp& dialog = app.fexpimp();
    dialog.SetLayout(fexpimp::Layout::ExportTables);
    // The modal Show returns only when the dialog is closed, so the wait cursor has to be taken
    // back before it.
    app.ui.cursor().Restore();
    dialog.Show(ui::vbModal);
    if (app.transfer.gDialogCanceled) {
        ShowCanceled(app);
        return 0;
    }
    // The dialog may leave the project name empty. The export then ends here without a message,
    // unlike a cancelled dialog, which sets the status text.
    return s.Project.isEmpty() ? 0 : 1;
}

void mexportartabelas_Click(App& app)
{
    if (!EnsureConnected(app))
        return;
    SetProcessTitle(app, QStringLiteral("Export Tables (csv) >> SAP R/3 PS"),
                    QStringLiteral("Exportar Tabelas (csv) >> SAP R/3 PS"));
    // The try spans the dialog, the reading and the sending, so a runtime error in one of them
    // ends the command with a message instead of leaving the click handler.
    try {
        if (OpenExportTables(app) == 0)
            return;
        // The order matters: FolderMatchesData is asked only after the tables were read, and
        // sending starts only when both agree.
        if (!ReadProjectTables(app) || !FolderMatchesData(app))
            return;
        ExportMemory(app, QStringLiteral("ET"));
    } catch (const rt::RuntimeError& e) {
        // The error may come while the hourglass set in OpenExportTables is still showing, so the
        // cursor is restored before the message box waits for the user.
        app.ui.cursor().Restore();
        app.ui.MsgBox(QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()));
    }
}

// Runs the same front steps as OpenExportTables, but the project keeps the folder's name because
// the definition file is not consulted. A runtime error is shown here and turned into 0, so the
// caller sees it as a stop like a cancelled dialog.
int16_t PrepareExportNetworkTable(App& app)
{
    try {
        app.fvek().CommonDialog1.SetDialogTitle(app.transfer.gProcessTitle);
        if (ShowOpenTable(app) == 0)
            return 0;
        TakePickedFolder(app);
        ReadSystemClient(app);
        app.transfer.gSysClient = SystemClientProject(app);
        fexportnet& dialog = app.fexportnet();
        dialog.SetLayout(fexportnet::Layout::Tables);
        dialog.Show(ui::vbModal);
        if (app.transfer.gDialogCanceled) {
            ShowCanceled(app);
            return 0;
        }
        // Written only once the dialog was accepted, so that a cancelled export adds no header to
        // the log.
        WriteExportLogHeader(app);
        return 1;
    } catch (const rt::RuntimeError& e) {
        app.ui.MsgBox(e.description());
        return 0;
    }
}

void mexportarnetworktable_Click(App& app)
{
    if (!EnsureConnected(app))
        return;
    SetProcessTitle(app, QStringLiteral("Export Tables (csv) >> SAP R/3 Network"),
                    QStringLiteral("Exportar Tabelas (csv) >> SAP R/3 Rede"));
    if (PrepareExportNetworkTable(app) == 0)
        return;
    if (ReadProjectTables(app))
        ExportMemory(app, QStringLiteral("EN"));
}

void mtransferir_Click(App& app)
{
    if (!EnsureConnected(app))
        return;
    SetProcessTitle(app, QStringLiteral("Import SAP R/3 PS >> Memory (Transfer PS)"),
                    QStringLiteral("Importar SAP R/3 PS >> Memoria (Transferir PS)"));
    try {
        // The source project must be in memory before ReconnectSystemClient, which logs off from
        // the source. After that the memory is the only thing ExportMemory can send from.
        if (OpenProjectMemory(app, QStringLiteral("TR")) == 0)
            return;
        SaveProjectMemory(app, QStringLiteral("TR"));
        if (ReconnectSystemClient(app) == 0)
            return;
        // From here on the command writes to the target, so the title changes from import to
        // export before the sending starts.
        SetProcessTitle(app, QStringLiteral("Export Memory >> SAP R/3 PS (Transfer PS)"),
                        QStringLiteral("Exportar Memoria >> SAP R/3 PS (Transferir PS)"));
        ExportMemory(app, QStringLiteral("TR"));
    } catch (const rt::RuntimeError& e) {
        app.ui.cursor().Restore();
        app.ui.MsgBox(QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()));
    }
}

} // namespace tables

void WireTablesCommands(App& app)
{
    // The handlers keep a reference to app, not a copy, so app must outlive the menu items. A
    // handler assigned later to the same Click replaces the one set here.
    fvek& f = app.fvek();
    f.mimportartabelas.Click = [&app] { tables::mimportartabelas_Click(app); };
    f.mexportartabelas.Click = [&app] { tables::mexportartabelas_Click(app); };
    f.mimportarnetworktable.Click = [&app] { tables::mimportarnetworktable_Click(app); };
    f.mexportarnetworktable.Click = [&app] { tables::mexportarnetworktable_Click(app); };
    f.mtransferir.Click = [&app] { tables::mtransferir_Click(app); };
}
