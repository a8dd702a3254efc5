// SPDX-License-Identifier: MIT
#pragma once
// What the project import and the network import share once the tables are read: opening the import
// file through the import map with one repair, and the plan's finishing steps, each of which skips what
// the plan refuses.

#include <QString>
#include <functional>

struct App;
struct ImportRun;
namespace msp
{
class Project;
}

// Opens the import file with the map "ImportMap". When that fails, installs the program's items again,
// takes a new application object, redoes the set-up the repair lost (redoSetUp, when the plan made for
// the import is gone) and tries once more; a second failure raises.
msp::Project& OpenImportFile(App& app, const std::function<void()>& redoSetUp);
// Runs a finishing step; a run-time error ends only that step.
void Skipping(const std::function<void()>& step);
// Widens a holiday window as the imports do: from 1 January of the start year (the current year for an
// empty date) to 31 December of the year after the finish year.
void HolidayWindow(App& app, QString& fromDate, QString& toDate);
