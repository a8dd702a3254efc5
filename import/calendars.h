// SPDX-License-Identifier: MIT
#pragma once
// Working hours and base calendars of a new import plan: hours per day from the activities' work and
// duration, the plan's calendar and currency options, and one base calendar per SAP factory calendar in
// use, with its working weekdays from TFACD and its holidays from THOC (read through RFC_READ_TABLE).

#include <QString>

struct App;
struct ImportRun;

// gHoursPerDay from the activities (8 without them, at most 24), then the plan's calendar and currency
// options.
void SetHoursPerDay(App& app, const QString& projectCalendar, bool withActivities);
// The project's base calendar, unless the plan has one of that name.
void CreateProjectCalendar(App& app, const QString& calendar, const QString& fromDate, const QString& toDate);
// A base calendar, like the project's, for each calendar a WBS element names that the plan does not have yet.
void CreateElementCalendars(App& app, const QString& fromDate, const QString& toDate);
// A base calendar for each activity calendar the plan does not have yet, with that activity's hours.
void CreateActivityCalendars(App& app, const ImportRun& run, const QString& fromDate, const QString& toDate);
bool ReadFactoryCalendarWeek(App& app, const QString& calendar);
bool ReadHolidays(App& app, const QString& calendar, const QString& fromDate, const QString& toDate);
// 8 -> "8:0", 7.5 -> "7:30", 24 -> "0:00".
QString HoursToTimeText(double hours);
// YYYYMMDD as the planning application writes dates; "" for a date order it does not have.
QString ProjectDateText(App& app, const QString& sapDate);
