// SPDX-License-Identifier: MIT
#pragma once
// Finishing steps on an imported plan: each assigned resource works on its task's base calendar, each
// resource's group is its work center's plant, and each WBS element task with nothing below it gets one
// placeholder activity. A step that fails for one task or resource skips it; the later ones still go.

struct App;
struct ImportRun;
namespace msp
{
class Project;
}

void CreateResourceCalendars(App& app, msp::Project& plan);
void CreateResourceGroups(App& app, msp::Project& plan);
void CreatePlaceholderActivities(App& app, msp::Project& plan);
// The steps both imports run once the plan is open: resource calendars and groups when the run
// assigned resources, then the task table (successors only when withSuccessors).
void FinishImportedTasks(App& app, ImportRun& run, msp::Project& plan, bool withSuccessors);
