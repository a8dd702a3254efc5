// SPDX-License-Identifier: MIT
// Hours per day and the base calendars of an import against the demo system's TFACD and THOC.

#include "core/app.h"
#include "import/calendars.h"
#include "import/task_table.h"
#include "platform/msproject/project.h"
#include "tests/import/import_fixture.h"

#include <QDate>
#include <gtest/gtest.h>

using importtest::FixtureProject;
using importtest::ImportApp;

namespace
{

msp::Project& Plan(App& app)
{
    return app.startup.gMSProject->ActiveProject();
}

// Counts the recorded calls whose QUERY_TABLE names the given table; a call without that scalar
// yields an empty text and does not match. The count covers the whole recording so far, so a test
// that asks about a single step takes it before and after that step and compares the two.
int CallsOf(const coretest::TestApp& t, const QString& table)
{
    int n = 0;
    for (const auto& call : t.sap->system->calls())
        n += call.scalars.value(QStringLiteral("QUERY_TABLE")).toString() == table ? 1 : 0;
    return n;
}

} // namespace

// Each case replaces the activities, has the hours per day derived from them and checks the figure
// both in the transfer state and in the plan. The figure is work over duration in days: 40 hours
// over 5 days give 8. With no activities, or when they are not asked for, it is 8.
TEST(ImportCalendars, HoursPerDayFromTheActivities)
{
    struct Activity {
        const char* calendar;
        const char* workCenter;
        const char* work;
        const char* duration;
        const char* unit;
    };
    // The rows fix the order of preference. The first activity on project calendar 01 decides: 40
    // / 5 = 8, although a later one gives 10 / 5 = 2. Failing that, the smallest figure among
    // activities with a work center: 8, 6 and 10 give 6. Failing that, the last activity: 37.5 / 5
    // = 7.5. A figure above 24 is cut, as 60 / 2 = 30 shows. A month counts as 30 days, so 480 /
    // (2 * 30) = 8.
    const struct {
        const char* name;
        std::vector<Activity> activities;
        bool withActivities;
        double hours;
        const char* endTime;
    } cases[] = {
        {"none", {}, true, 8, "8:0"},
        {"not asked", {{"01", "", "40", "5", "DAY"}}, false, 8, "8:0"},
        {"project calendar decides",
         {{"02", "", "10", "5", "DAY"}, {"01", "", "40", "5", "DAY"}, {"01", "", "10", "5", "DAY"}},
         true,
         8,
         "8:0"},
        {"smallest with work center",
         {{"02", "A", "40", "5", "DAY"}, {"02", "B", "30", "5", "DAY"}, {"02", "C", "50", "5", "DAY"}},
         true,
         6,
         "6:0"},
        {"last without either", {{"02", "", "40", "5", "DAY"}, {"02", "", "37.5", "5", "DAY"}}, true, 7.5, "7:30"},
        {"exactly 24", {{"01", "", "48", "2", "DAY"}}, true, 24, "0:00"},
        {"capped", {{"01", "", "60", "2", "DAY"}}, true, 24, "0:00"},
        {"hours weeks minutes halves",
         {{"01", "", "8", "8", "H"},
          {"01", "", "40", "1", "WK"},
          {"01", "", "4", "30", "MIN"},
          {"01", "", "4", "0.5", "DAY"}},
         true,
         8,
         "8:0"},
        {"months count", {{"01", "", "480", "2", "MON"}}, true, 8, "8:0"},
    };
    for (const auto& c : cases) {
        ImportApp a;
        FixtureProject fixture(a.t);
        auto& table = a.t->tables.gEActivityTable;
        // The fixture brings activities of its own, which would otherwise take part in the choice.
        table->Clear();
        for (const Activity& act : c.activities)
            FixtureProject::Row(table, {{"FACTORY_CALENDAR", QString::fromLatin1(act.calendar)},
                                        {"WORK_CNTR", QString::fromLatin1(act.workCenter)},
                                        {"WORK_ACTIVITY", QString::fromLatin1(act.work)},
                                        {"DURATION_NORMAL", QString::fromLatin1(act.duration)},
                                        {"DURATION_NORMAL_UNIT", QString::fromLatin1(act.unit)}});
        SetHoursPerDay(a.t.app, QStringLiteral("01"), c.withActivities);
        EXPECT_DOUBLE_EQ(a.t->transfer.gHoursPerDay, c.hours) << c.name;
        EXPECT_DOUBLE_EQ(Plan(a.t.app).HoursPerDay(), c.hours) << c.name;
        // The text is made from the expected hours, not from the plan, so this checks the
        // formatting apart from the derivation above.
        EXPECT_EQ(HoursToTimeText(c.hours), QString::fromLatin1(c.endTime)) << c.name;
        EXPECT_EQ(Plan(a.t.app).CurrencySymbol(), QStringLiteral("$"));
    }
}

// Minutes are cut, not rounded: 7.999 hours are 479.94 minutes and read 7:59. Full hours end in a
// single 0, and 24 hours wrap to 0:00.
TEST(ImportCalendars, TimeAndDateTexts)
{
    EXPECT_EQ(HoursToTimeText(8), QStringLiteral("8:0"));
    EXPECT_EQ(HoursToTimeText(7.5), QStringLiteral("7:30"));
    EXPECT_EQ(HoursToTimeText(7.999), QStringLiteral("7:59"));
    EXPECT_EQ(HoursToTimeText(24), QStringLiteral("0:00"));
    rt::LocaleProfile ymd = rt::LocaleProfile::EnglishUS();
    ymd.dateOrder = rt::DateOrder::YMD;
    ymd.dateSeparator = QStringLiteral(".");
    rt::LocaleProfile dmy = rt::LocaleProfile::PortugueseBrazil();
    rt::LocaleProfile mdy = rt::LocaleProfile::EnglishUS();
    mdy.dateSeparator = QStringLiteral("-");
    // The day is 25, which cannot be a month, so each text shows which order was applied. Order
    // and separator both come from the locale given to Project, while the input is always the SAP
    // form yyyyMMdd.
    const std::pair<rt::LocaleProfile, const char*> cases[] = {
        {dmy, "25/12/2004"}, {mdy, "12-25-2004"}, {ymd, "2004.12.25"}};
    for (const auto& [locale, text] : cases) {
        ImportApp a;
        a.t->startup.gMSProject->SetLocale(locale);
        EXPECT_EQ(ProjectDateText(a.t.app, QStringLiteral("20041225")), QString::fromLatin1(text));
    }
}

TEST(ImportCalendars, ProjectCalendarTakesItsWeekAndHolidays)
{
    ImportApp a;
    // Set before the calendar is created, since the working days take their length from it: 7.5
    // hours become the 450 minutes checked below.
    a.t->transfer.gHoursPerDay = 7.5;
    CreateProjectCalendar(a.t.app, QStringLiteral("01"), QStringLiteral("20260101"), QStringLiteral("20271231"));
    const msp::BaseCalendar* cal = Plan(a.t.app).BaseCalendars().Find(QStringLiteral("01"));
    ASSERT_TRUE(cal);
    // Days are numbered from Sunday as 1 to Saturday as 7, so this is the ordinary week from
    // Monday to Friday.
    EXPECT_FALSE(cal->WeekDay(1).working);
    EXPECT_TRUE(cal->WeekDay(2).working);
    EXPECT_FALSE(cal->WeekDay(7).working);
    // An assertion that ends the test, because front() below must not be called on a day without
    // periods.
    ASSERT_TRUE(cal->WeekDay(4).working);
    EXPECT_EQ(cal->WeekDay(4).periods.size(), 1u);
    EXPECT_EQ(cal->WeekDay(4).periods.front().to - cal->WeekDay(4).periods.front().from, 450);
    const auto& holidays = cal->Exceptions();
    EXPECT_EQ(holidays.size(), 16u) << "the holidays of 2026 and 2027 in the demo system";
    // The holidays are read after the week, so their query is the last recorded call. Its
    // condition is spread over the rows of OPTIONS, each but the last ending in AND, and both ends
    // of the window are included.
    const QStringList selection = coretest::TableColumn(
        a.t.sap->system->calls().last().tables.value(QStringLiteral("OPTIONS")), QStringLiteral("TEXT"));
    EXPECT_EQ(selection, QStringList({"IDENT EQ '01' AND", "DATUM GE '20260101' AND", "DATUM LE '20271231'"}));

    // A calendar the plan has already is left alone and nothing is read for it.
    const int reads = CallsOf(a.t, QStringLiteral("TFACD"));
    CreateProjectCalendar(a.t.app, QStringLiteral("01"), QStringLiteral("20260101"), QStringLiteral("20271231"));
    EXPECT_EQ(CallsOf(a.t, QStringLiteral("TFACD")), reads);
}

TEST(ImportCalendars, WithoutAWeekRowOrWithABlankFlag)
{
    ImportApp a;
    // No week is found for ZZ, and the calendar still comes out with the usual week: Monday
    // working, Sunday off.
    CreateProjectCalendar(a.t.app, QStringLiteral("ZZ"), QStringLiteral("20260101"), QStringLiteral("20271231"));
    const msp::BaseCalendar* none = Plan(a.t.app).BaseCalendars().Find(QStringLiteral("ZZ"));
    ASSERT_TRUE(none) << "created all the same";
    EXPECT_TRUE(none->WeekDay(2).working);
    EXPECT_FALSE(none->WeekDay(1).working);
    // One blank flag affects its own day only; Thursday, the day after, stays a working day.
    CreateProjectCalendar(a.t.app, QStringLiteral("BL"), QStringLiteral("20260101"), QStringLiteral("20271231"));
    const msp::BaseCalendar* blank = Plan(a.t.app).BaseCalendars().Find(QStringLiteral("BL"));
    ASSERT_TRUE(blank);
    EXPECT_FALSE(blank->WeekDay(4).working) << "a blank Wednesday is a day off";
    EXPECT_TRUE(blank->WeekDay(5).working);
}

TEST(ImportCalendars, ActivityCalendarsEachOnceWithTheFirstEntrysHours)
{
    ImportApp a;
    ImportRun run;
    // Entries are addressed from 1, here up to 4, so Size() has to follow the resize and precede
    // the assignments. Entry 3 is left empty and causes no read.
    run.lines.resize(4);
    run.Size();
    run.gActCalendars[1] = QStringLiteral("DC");
    run.gActHours[1] = 10;
    // The same calendar with other hours: had this entry won, the day would end at minute 360
    // instead of 600.
    run.gActCalendars[2] = QStringLiteral("DC");
    run.gActHours[2] = 6;
    run.gActCalendars[4] = QStringLiteral("US");
    run.gActHours[4] = 8;
    CreateActivityCalendars(a.t.app, run, QStringLiteral("20260101"), QStringLiteral("20271231"));
    const msp::BaseCalendar* dc = Plan(a.t.app).BaseCalendars().Find(QStringLiteral("DC"));
    ASSERT_TRUE(dc);
    EXPECT_TRUE(dc->WeekDay(1).working);
    EXPECT_EQ(dc->WeekDay(1).periods.front().to, 600);
    EXPECT_TRUE(Plan(a.t.app).BaseCalendars().Find(QStringLiteral("US")));
    // Three filled entries but two reads: the second DC finds its calendar already in the plan.
    EXPECT_EQ(CallsOf(a.t, QStringLiteral("TFACD")), 2);
}

namespace
{

// The days a calendar holds as exceptions, as SAP dates.
QStringList ExceptionDays(const msp::BaseCalendar& calendar)
{
    // Day 0 of the serial dates that exceptions are keyed by; day 46023, for example, is
    // 2026-01-01.
    const QDate epoch(1899, 12, 30);
    QStringList days;
    // An exception is a range from its key to lastDay, both included, so a holiday of several days
    // yields one text per day.
    for (const auto& [first, period] : calendar.Exceptions())
        for (int64_t day = first; day <= period.lastDay; ++day)
            days << epoch.addDays(day).toString(QStringLiteral("yyyyMMdd"));
    return days;
}

} // namespace

// An activity calendar gets the holidays of its window as the project calendar does; a calendar the plan
// already has (the project's) keeps its week, hours and holidays, and nothing is read for it.
TEST(ImportCalendars, ActivityCalendarsTakeTheirHolidaysAndLeaveExistingOnesAlone)
{
    ImportApp a;
    a.t.sap->system->SetRecording(true);
    a.t->transfer.gHoursPerDay = 7.5;
    // The window opens in the middle of 2026, so the earlier holidays of that year must be missing
    // below: DE has 1 May in 2027 only.
    const QString from = QStringLiteral("20260601"), to = QStringLiteral("20271231");
    CreateProjectCalendar(a.t.app, QStringLiteral("01"), from, to);
    // A copy, not a pointer: the comparison after the second step would otherwise set the calendar
    // against itself and pass whatever had changed.
    const msp::BaseCalendar project = *Plan(a.t.app).BaseCalendars().Find(QStringLiteral("01"));
    const int weekReads = CallsOf(a.t, QStringLiteral("TFACD")), holidayReads = CallsOf(a.t, QStringLiteral("THOC"));

    ImportRun run;
    run.lines.resize(3);
    run.Size();
    // Calendar 01 is in the plan already and comes with other hours on purpose: 10 hours would end
    // its day at minute 600 instead of 450.
    const std::pair<const char*, double> entries[] = {{"01", 10}, {"US", 8}, {"DE", 6}};
    for (int i = 1; i <= 3; ++i) {
        run.gActCalendars[i] = QString::fromLatin1(entries[i - 1].first);
        run.gActHours[size_t(i)] = entries[i - 1].second;
    }
    CreateActivityCalendars(a.t.app, run, from, to);

    const msp::BaseCalendar* kept = Plan(a.t.app).BaseCalendars().Find(QStringLiteral("01"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->WeekDay(2), project.WeekDay(2));
    EXPECT_EQ(kept->WeekDay(2).periods.front().to, 450) << "the project's hours, not the activity's";
    EXPECT_EQ(kept->Exceptions(), project.Exceptions());
    // Two more reads of each table, for US and DE; 01 adds none.
    EXPECT_EQ(CallsOf(a.t, QStringLiteral("TFACD")), weekReads + 2);
    EXPECT_EQ(CallsOf(a.t, QStringLiteral("THOC")), holidayReads + 2);

    // The end of day is the entry's hours in minutes, 8 * 60 = 480 and 6 * 60 = 360, not the 450
    // of the project's hours per day.
    const struct {
        const char* calendar;
        int endOfDay;
        QStringList holidays;
    } cases[] = {
        {"US", 480, {"20260704", "20261111", "20261225", "20270101", "20270704", "20271111", "20271225"}},
        {"DE", 360, {"20261003", "20261225", "20261226", "20270101", "20270501", "20271003", "20271225", "20271226"}},
    };
    for (const auto& c : cases) {
        const msp::BaseCalendar* calendar = Plan(a.t.app).BaseCalendars().Find(QString::fromLatin1(c.calendar));
        ASSERT_TRUE(calendar) << c.calendar;
        EXPECT_FALSE(calendar->WeekDay(1).working) << c.calendar;
        ASSERT_TRUE(calendar->WeekDay(2).working) << c.calendar;
        EXPECT_EQ(calendar->WeekDay(2).periods.front().to, c.endOfDay) << c.calendar;
        EXPECT_EQ(ExceptionDays(*calendar), c.holidays) << c.calendar << ": only the holidays inside the window";
        for (const auto& [first, period] : calendar->Exceptions())
            EXPECT_FALSE(period.day.working) << c.calendar;
    }
}
