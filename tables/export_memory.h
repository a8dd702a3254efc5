// SPDX-License-Identifier: MIT
#pragma once
// ExportMemory: sends the project held in memory to the connected SAP system, creating what the target
// lacks and updating what it holds. Mode "TR" (transfer from another system or client), "ET" (a project
// folder) or "EN" (a folder of networks). The outcome goes to the status bar, message boxes and the
// processing log.

#include <QString>

struct App;

namespace tables
{

void ExportMemory(App& app, const QString& mode);
// Whether the project of a folder (its name, or what the user typed) is the project definition its tables
// hold; when not, says so and the export does not start (it would write one project's tables into another).
bool FolderMatchesData(App& app);

} // namespace tables
