// SPDX-License-Identifier: MIT
#pragma once
// The main window's commands of the tables road: the Tables menu's import and export, the Network
// menu's table import and export, and the Transfer of the Project menu.

#include <cstdint>

struct App;

namespace tables
{

void mimportartabelas_Click(App& app);
void mexportartabelas_Click(App& app);
void mimportarnetworktable_Click(App& app);
void mexportarnetworktable_Click(App& app);
void mtransferir_Click(App& app);

// The front steps of the two exports from a folder. 1 when the export may go on.
int16_t OpenExportTables(App& app);
int16_t PrepareExportNetworkTable(App& app);

} // namespace tables

void WireTablesCommands(App& app);
