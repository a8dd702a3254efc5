// SPDX-License-Identifier: MIT
#pragma once
// Running one of the program's macros on the plan chosen in the main window's open dialog. When the run
// fails (most often because the global template lost the program's macros) it is repaired once: the
// program's items are installed again, a new planning application opens the same plan, the set-up the new
// application lacks is done again, and the macro runs once more. A second failure reaches the caller.

#include <QString>
#include <functional>

struct App;

// setup: what the command did to the application before the macro (it runs again after a repair).
void RunMacroWithRepair(App& app, const QString& macro, const std::function<void()>& setup = {});

// "Error n: description" in a message box with OK only.
void ShowErrorMessage(App& app, int number, const QString& description);
