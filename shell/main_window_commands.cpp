// SPDX-License-Identifier: MIT
#include "shell/main_window_commands.h"

#include "core/app.h"
#include "core/file_commands.h"
#include "core/sap_commands.h"
#include "core/windows_services.h"
#include "explorer/explorer_commands.h"
#include "export/export_commands.h"
#include "import/import_command.h"
#include "projecttools/curve_commands.h"
#include "projecttools/tool_commands.h"
#include "tables/tables_commands.h"

// Builds the main window and connects its menus. DeclareMainWindow has to come first, because the
// Wire functions attach their handlers to the window it creates; WireToolCommands, for one,
// fetches it through app.fvek().
fvek& BuildMainWindow(App& app)
{
    fvek& f = app.DeclareMainWindow();
    WireFileCommands(app);
    WireSapCommands(app);
    WireImportCommands(app);
    WireExportCommands(app);
    WireCurveCommands(app);
    WireHelpCommands(app);
    WireExplorerCommands(app);
    WireToolCommands(app);
    WireTablesCommands(app);
    return f;
}
