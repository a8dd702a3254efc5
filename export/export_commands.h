// SPDX-License-Identifier: MIT
#pragma once
// The main window's two export commands: Export (a plan to an SAP PS project: the project definition,
// then the WBS and the networks) and Export network (the networks of a plan alone), with their front
// steps: the plan to open, the dialog, the required processing options and the log header.

#include <cstdint>

struct App;

void mexportar_Click(App& app);
void mexportarnetwork_Click(App& app);
void WireExportCommands(App& app);

// The plan, the project dialog, the required options, the log header and the project definition. 1 when
// the definition was created or updated and the user chose to go on.
int CreateProject(App& app);
// The plan, the network export dialog, the required options and the log header; 1 when the export may run.
int PrepareExportNetwork(App& app);
// Collects the networks the plan's tasks name in Text30, reads them from SAP and runs the network engine.
void ExportNetwork(App& app);
