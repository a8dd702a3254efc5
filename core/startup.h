// SPDX-License-Identifier: MIT
#pragma once
// Start-up and shutdown: Main, the planning application's version check and the installation of the
// program's items into its global template.

#include <QString>

struct App;

// The program's version as "major.minor.revision".
QString AppVersionText();

// Shows the splash, reads the settings, checks the planning application, installs the items when the
// version changed, and shows the main window.
void Main(App& app);
// 1 when the planning application could be started and read, 0 otherwise.
int CheckProjectVersion(App& app);
void ProjectMissingMsg(App& app);
// Copies the five items of Vek.mpp into the global template; raises on any failure.
void InstallGlobal(App& app);

// The main window's load and unload sequences.
void MainWindowLoad(App& app);
void MainWindowUnload(App& app);
