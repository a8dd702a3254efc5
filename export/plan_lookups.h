// SPDX-License-Identifier: MIT
#pragma once
// Two lookups in the active plan while the exports fill their tables: the plant of a resource (the
// import keeps each work center's plant in its resource's Group) and whether a task's calendar is one of
// the plan's base calendars. Names compare exactly, case included.

#include <QString>

struct App;
namespace msp
{
class Task;
}
namespace sapgui
{
class Table;
}

// The Group of the first resource of the active plan with that name; "" when there is none.
QString GetResourcePlant(App& app, const QString& name);
// name itself when the active plan has a base calendar of that name; "" otherwise.
QString FindBaseCalendar(App& app, const QString& name);
// The calendar of a WBS element or activity row: the project calendar first when asked for (updates),
// then the task's calendar when it is a base calendar of the plan. Answers whether one was written.
bool PutCalendar(App& app, sapgui::Table& table, int row, const char* field, const msp::Task& task,
                 bool projectCalendarFirst);
