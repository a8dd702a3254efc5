// SPDX-License-Identifier: MIT
#include "import/calendars.h"

#include "core/app.h"
#include "core/table_query.h"
#include "import/activity_durations.h"
#include "import/conversions.h"
#include "import/import_lines.h"
#include "import/task_table.h"

#include <cmath>

// Derives the working hours per day and builds the plan's base calendars from SAP factory
// calendars. SetHoursPerDay has to run first, since it leaves gHoursPerDay for the project and
// element calendars, while activity calendars take their hours from the run. New calendars are
// filled by FillCalendar from two table queries. A name the plan already has is skipped, so
// whoever names a calendar first settles its hours. Both queries share app.query, so a result must
// be used or copied before the next query replaces it.
void SetHoursPerDay(App& app, const QString& projectCalendar, bool withActivities)
{
    double& hours = app.transfer.gHoursPerDay;
    hours = 0;
    const sapgui::TablePtr& a = app.tables.gEActivityTable;
    if (withActivities && a && a->RowCount() > 0) {
        const Column calendar(a, "FACTORY_CALENDAR"), workCenter(a, "WORK_CNTR"), work(a, "WORK_ACTIVITY");
        const Column duration(a, "DURATION_NORMAL"), unit(a, "DURATION_NORMAL_UNIT");
        const Column capacities(a, "NUMBER_OF_CAPACITIES");
        // Settled over all rows before the second pass, whose choice depends on both. The first
        // usable row on the project calendar wins, then the lowest figure among rows with a work
        // center. If neither occurs in the table, the last usable row counts.
        bool calendarUsed = false, workCenterUsed = false;
        for (int r = 1; r <= a->RowCount(); ++r) {
            calendarUsed = calendarUsed || (!projectCalendar.isEmpty() && calendar.Text(r) == projectCalendar);
            workCenterUsed = workCenterUsed || !workCenter.Text(r).isEmpty();
        }
        ActivityDurations durations(app.locale);
        for (int r = 1; r <= a->RowCount(); ++r) {
            const double w = work.Number(r);
            if (w == 0)
                continue;
            // Only whole days count: not "0.5", not hours, weeks or minutes.
            ActivityDurations::Duration& d = durations.Of(duration.Number(r), unit.Text(r));
            if (!d.inDays)
                continue;
            // Hours per day of one capacity: work of 80 for 2 capacities over 5 days is 40 / 5 =
            // 8.
            const double ratio = WorkPerCapacity(w, capacities.Number(r)) / durations.Days(d);
            if (calendarUsed && calendar.Text(r) == projectCalendar) {
                hours = ratio;
                break;
            }
            // These rows also serve as the fallback while no row on the project calendar has been
            // usable. Zero means that there is no figure yet.
            if (workCenterUsed && !workCenter.Text(r).isEmpty()) {
                if (hours == 0 || ratio < hours)
                    hours = ratio;
            } else if (!calendarUsed && !workCenterUsed) {
                hours = ratio;
            }
        }
    }
    if (hours == 0)
        hours = 8;
    if (hours > 24)
        hours = 24;
    msp::Application& msp = *app.startup.gMSProject;
    // The day starts at midnight and ends after its hours, so a day of 24 hours runs from 0:00 to
    // 0:00.
    msp.OptionsCalendar(QStringLiteral("0:00"), HoursToTimeText(hours), hours);
    msp.OptionsCurrency(QStringLiteral("$"), 2);
}

QString HoursToTimeText(double hours)
{
    // Without this case a full day would come out as 24:0.
    if (hours == 24)
        return QStringLiteral("0:00");
    const double h = std::floor(hours);
    // A fraction of a minute is dropped: 7.33 leaves 0.33 * 60 = 19.8 and gives 7:19.
    const double m = std::floor((hours - h) * 60);
    return QString::number(qint64(h)) + QLatin1Char(':') + QString::number(qint64(m));
}

QString ProjectDateText(App& app, const QString& sapDate)
{
    const msp::Application& msp = *app.startup.gMSProject;
    const QString s = msp.DateSeparator();
    const QString yyyy = sapDate.mid(0, 4), mm = sapDate.mid(4, 2), dd = sapDate.mid(6, 2);
    // With a slash as separator, 20240315 becomes 15/03/2024 for order 0, 03/15/2024 for order 1
    // and 2024/03/15 for order 2.
    switch (msp.DateOrder()) {
    case 0:
        return dd + s + mm + s + yyyy;
    case 1:
        return mm + s + dd + s + yyyy;
    case 2:
        return yyyy + s + mm + s + dd;
    default:
        return {};
    }
}

bool ReadFactoryCalendarWeek(App& app, const QString& calendar)
{
    TableQuery& q = app.query;
    Redim(q.gQueryFields, 7);
    // The fields run from Sunday to Saturday. FillCalendar takes character d of the returned row
    // as weekday d, so a changed order here would shift the working days.
    const char* days[] = {"SOTAG", "MOTAG", "DITAG", "MIWCH", "DOTAG", "FRTAG", "SATAG"};
    for (int d = 1; d <= 7; ++d)
        q.gQueryFields[d] = QString::fromLatin1(days[d - 1]);
    Redim(q.gQueryOptions, 1);
    q.gQueryOptions[1] = QStringLiteral("IDENT EQ '") + SelectionValue(calendar) + QLatin1Char('\'');
    return GetData(app, QStringLiteral("TFACD"), 0, QStringLiteral(" "), 1, 7, 1, 1);
}

bool ReadHolidays(App& app, const QString& calendar, const QString& fromDate, const QString& toDate)
{
    TableQuery& q = app.query;
    Redim(q.gQueryFields, 1);
    q.gQueryFields[1] = QStringLiteral("DATUM");
    Redim(q.gQueryOptions, 3);
    // The three options form one condition, joined by the trailing AND. Both ends of the window
    // belong to it.
    q.gQueryOptions[1] = QStringLiteral("IDENT EQ '") + SelectionValue(calendar) + QStringLiteral("' AND");
    q.gQueryOptions[2] = QStringLiteral("DATUM GE '") + SelectionValue(fromDate) + QStringLiteral("' AND");
    q.gQueryOptions[3] = QStringLiteral("DATUM LE '") + SelectionValue(toDate) + QLatin1Char('\'');
    if (!GetData(app, QStringLiteral("THOC"), 0, QStringLiteral(" "), 1, 1, 1, 3))
        return false;
    // FillCalendar loops up to this count. It is set only after a successful read, so the result
    // has to be checked first.
    q.gTableRowCount = q.gData->RowCount();
    return true;
}

namespace
{

bool HasCalendar(App& app, const QString& name)
{
    return app.startup.gMSProject->ActiveProject().BaseCalendars().Find(name) != nullptr;
}

// Creates the calendar, then its weekdays and holidays as SAP has them. Without a TFACD row the weekdays
// stay as created; a weekday flag other than "1" is a day off.
void FillCalendar(App& app, const QString& name, double hours, const QString& fromDate, const QString& toDate)
{
    msp::Application& msp = *app.startup.gMSProject;
    msp.BaseCalendarCreate(name);
    if (ReadFactoryCalendarWeek(app, name) && app.query.gData->RowCount() > 0) {
        // WA is the row as one text with a flag for each weekday: 0111110 makes Monday to Friday
        // working days. A character missing at the end counts as a day off. The text is copied
        // here because the holiday query reuses app.query.
        const QString week = app.query.gData->Value(1, QStringLiteral("WA")).toString();
        for (int d = 1; d <= 7; ++d)
            msp.BaseCalendarEditDays(name, d, week.mid(d - 1, 1) == QLatin1String("1"), QStringLiteral("0:00"),
                                     HoursToTimeText(hours));
    }
    if (ReadHolidays(app, name, fromDate, toDate)) {
        for (int32_t i = 1; i <= app.query.gTableRowCount; ++i)
            msp.BaseCalendarEditDays(
                name, ProjectDateText(app, app.query.gData->Value(i, QStringLiteral("WA")).toString()), false);
    }
}

} // namespace

void CreateProjectCalendar(App& app, const QString& calendar, const QString& fromDate, const QString& toDate)
{
    app.ui.cursor().Hourglass();
    if (calendar.isEmpty() || HasCalendar(app, calendar))
        return;
    FillCalendar(app, calendar, app.transfer.gHoursPerDay, fromDate, toDate);
}

void CreateElementCalendars(App& app, const QString& fromDate, const QString& toDate)
{
    const sapgui::TablePtr& e = app.tables.gEWbsElementTable;
    if (!e)
        return;
    const Column calendar(e, "CALENDAR");
    // Elements that share a calendar cost one pair of SAP reads, since the plan has the calendar
    // after the first of them.
    for (int r = 1; r <= e->RowCount(); ++r)
        CreateProjectCalendar(app, calendar.Text(r), fromDate, toDate);
}

void CreateActivityCalendars(App& app, const ImportRun& run, const QString& fromDate, const QString& toDate)
{
    for (int i = 1; i <= run.Count(); ++i) {
        app.ui.cursor().Hourglass();
        const QString& calendar = run.gActCalendars[i];
        // When several activities name the same calendar, the first line decides its hours and the
        // others find it present.
        if (calendar.isEmpty() || HasCalendar(app, calendar))
            continue;
        FillCalendar(app, calendar, run.gActHours[size_t(i)], fromDate, toDate);
    }
}
