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

} // namespace tables
