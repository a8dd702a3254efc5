// SPDX-License-Identifier: MIT
#include "export/plan_lookups.h"

#include "core/app.h"
#include "export/row_cells.h"
#include "platform/msproject/project.h"

namespace
{

// Fetches the active plan anew for each lookup and scans its resources or base calendars from the
// start, so the first exact match wins; with no Project application set, ActivePlan raises the
// object-not-set error before anything is read.
msp::Project& ActivePlan(App& app)
{
    if (!app.startup.gMSProject)
        rt::Raise(rt::kObjectNotSet);
    return app.startup.gMSProject->ActiveProject();
}

} // namespace

QString GetResourcePlant(App& app, const QString& name)
{
    for (const auto& resource : ActivePlan(app).Resources())
        if (resource && resource->Name() == name)
            return resource->Group();
    return {};
}

QString FindBaseCalendar(App& app, const QString& name)
{
    for (const auto& calendar : ActivePlan(app).BaseCalendars())
        if (calendar->Name() == name)
            return name;
    return {};
}

bool PutCalendar(App& app, sapgui::Table& table, int row, const char* field, const msp::Task& task,
                 bool projectCalendarFirst)
{
    bool sent = false;
    if (projectCalendarFirst && !app.settings.ProjCal.isEmpty()) {
        Put(table, row, field, app.settings.ProjCal);
        sent = true;
    }
    // Goes to the same cell, so a task calendar that is a base calendar replaces the project
    // calendar put there just before.
    if (!FindBaseCalendar(app, task.CalendarName()).isEmpty()) {
        Put(table, row, field, task.CalendarName());
        sent = true;
    }
    return sent;
}
