// SPDX-License-Identifier: MIT
#pragma once
// Large projects for benchmarks: the Maintain parameter tables of a project with a given number of
// activities and relations (networks of 100 activities under their own WBS elements, networks of internal
// numbering under temporary keys), with WBS milestones, activity elements and activity milestones, durations
// in days, hours and weeks, constraints and user fields, and their creation in a system.

#include "platform/sapgui/data_object.h"

#include <QHash>

namespace sapsim {

class System;

struct GeneratedProject {
    QHash<QString, sapgui::TablePtr> tables; // by parameter name, IMethodProject included
    sapgui::StructurePtr definition;         // IProjectDefinition
    int objects = 0;                         // method rows other than Save
};

// The parameter tables of one WorkBreakdownStruct.Maintain that creates the project, ending in "Save".
// wbsElements: at least this many WBS elements (the extra ones are leaves that carry the activities).
GeneratedProject BuildProject(System& system, const QString& project, int activities, int relations,
                              sapgui::LocalePtr locale = nullptr, int wbsElements = 0);

// Networks are numbered with four digits, 100 activities each.
inline constexpr int kMaxGeneratedActivities = 999900;

// Creates the project in a client; answers an empty text, or the first error of the call (or why the
// counts cannot be generated).
QString GenerateProject(System& system, const QString& client, const QString& project, int activities, int relations,
                        int wbsElements = 0);

} // namespace sapsim
