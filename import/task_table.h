// SPDX-License-Identifier: MIT
#pragma once
// The task table of an import, indexed by the task's line in the import file (its ID in the plan): what
// cannot travel through the file (successors by task ID, milestone marks, constraint types, actual starts,
// percent complete), filled before and while the file is written and applied task by task once the
// planning application has read it. The pre-pass also gives the activity calendars and their hours.

#include "import/import_lines.h"

#include <QString>
#include <QStringList>
#include <vector>

struct App;
namespace msp
{
class Project;
}

struct ImportTask {
    QString key; // NETWORK & ACTIVITY of an activity line
    QString successors; // the planning application's successor text
    QString resources;  // the "Resource Names" value
    QString duration;   // the "Duration" text of an activity line
    QString marker;     // "S" milestone, "SF" milestone with a fixed date
    QString actualStart;
    QString actualFinish;
    double percentComplete = 0;
    int16_t constraintType = 0;
};

struct ImportRun {
    std::vector<ImportLine> lines; // line i is lines[i - 1]
    std::vector<ImportTask> tasks; // entry i is tasks[i]; entry 0 unused
    QStringList gActCalendars;     // from index 1
    std::vector<double> gActHours; // from index 1
    int successorsLeftOut = 0;     // relations to successors outside the import

    int Count() const { return int(lines.size()); }
    void Size();
    bool AnyResources() const;
};

// Calendars, hours, keys, durations, successor texts and resource texts of the activity lines; each
// successor's task number is the first activity line of its key, found by an exact match. A successor
// outside the import is left out (the task keeps its other successors) and counted. `share` of the
// progress bar spread over the lines.
void PrePass(App& app, ImportRun& run, double share);
// The step of the successors' conversion as the user follows it: its status text, `share` of the progress
// bar, and the successors left out in the processing log.
void ConvertSuccessorKeys(App& app, ImportRun& run, double share);
// Applies the table to the tasks of the plan the file became; a value the plan refuses is skipped.
void CompleteTasks(App& app, ImportRun& run, msp::Project& plan, bool withSuccessors);
