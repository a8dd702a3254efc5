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
class Application;
class Project;
struct SummaryInfoArgs;
} // namespace msp

// Opens the import file with the map "ImportMap". When that fails, installs the program's items again,
// takes a new application object, redoes the set-up the repair lost (redoSetUp, when the plan made for
// the import is gone) and tries once more; a second failure raises. The plan is named planName (the
// project or network it holds), never after the import file, so that saving it proposes that name.
msp::Project& OpenImportFile(App& app, const QString& planName, const std::function<void()>& redoSetUp);
// The processing log names each task whose calendar the plan lacks (the import map left it on the project
// calendar).
void LogTasksOffTheirCalendars(App& app, const ImportRun& run, msp::Project& plan);
// Runs a finishing step; a run-time error ends only that step.
void Skipping(const std::function<void()>& step);
// One summary step: the values assign fills go into the plan's summary, so one refused value loses only
// its own step.
void SummaryStep(msp::Application& msp, const std::function<void(msp::SummaryInfoArgs&)>& assign);
// The summary step of the calendar, taken only when the plan has a base calendar of that name.
void SummaryCalendar(msp::Application& msp, const QString& calendar);
// Widens a holiday window as the imports do: from 1 January of the start year (the current year for an
// empty date) to 31 December of the year after the finish year.
void HolidayWindow(App& app, QString& fromDate, QString& toDate);
