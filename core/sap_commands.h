// SPDX-License-Identifier: MIT
#pragma once
// The main window's SAP commands: the R/3 System menu (connect, disconnect, system information, SAP Logon)
// and the Resources and Options items.

struct App;

// Wires the commands onto fvek's menu items; runs once, when the main window is declared.
void WireSapCommands(App& app);
