// SPDX-License-Identifier: MIT
#pragma once
// Panel 1 of the main window's status bar carries the running message of every command.

#include <QString>

struct App;

void SetStatusMessage(App& app, const QString& text);
