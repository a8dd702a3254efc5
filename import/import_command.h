// SPDX-License-Identifier: MIT
#pragma once
// The import of an SAP PS project into a new plan: the front step (project dialog and readers) and the
// building of the plan (calendars, the import file read through the import map, then resources,
// relations, milestones, constraints, progress and summary information task by task).

#include <cstdint>

struct App;
class QString;

// The main window's Import command.
void mimportar_Click(App& app);
// The network import command: the network dialog, then the plan of the chosen networks.
void mimportarnetwork_Click(App& app);
// 1 when the chosen project was read and the plan can be built.
int16_t OpenProjectImport(App& app);
void ImportToMSProject(App& app);
// A new planning application with a new empty plan in the program's layout.
void CreateMSProjectFile(App& app);
// Adds to the progress fraction up to p.
void TopUpProgress(App& app, double p);
// The two import commands on the main window's menu.
void WireImportCommands(App& app);
