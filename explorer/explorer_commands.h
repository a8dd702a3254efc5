// SPDX-License-Identifier: MIT
#pragma once
// The main window's Explorer menu: Open and Close of the Tables Explorer and the commands that forward
// to its operations, switch the field list's views and keep Paste and the check marks in step.

struct App;

// Wires the commands onto fvek's menu items; runs once, when the main window is declared.
void WireExplorerCommands(App& app);
