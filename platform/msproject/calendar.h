// SPDX-License-Identifier: MIT
#pragma once
// Base calendars: working times per weekday and exception days, and the working-time arithmetic that
// durations and the scheduler count in. A day is a list of working periods in minutes of the day; a
// period may end at 1440 (midnight of the next day).

#include "platform/msproject/plan_date.h"

#include <QString>
#include <array>
#include <map>
#include <memory>
#include <vector>

namespace msp
{

struct WorkingPeriod {
    int from = 0; // minute of the day
    int to = 0;   // up to 1440
    bool operator==(const WorkingPeriod&) const = default;
};

struct WorkingDay {
    bool working = false;
    std::vector<WorkingPeriod> periods;

    int WorkingMinutes() const;
    bool operator==(const WorkingDay&) const = default;
    static WorkingDay NonWorking() { return {}; }
    static WorkingDay Working(std::vector<WorkingPeriod> periods) { return {true, std::move(periods)}; }
};

// Exception days from one day to a last day (day indexes from 1899-12-30), all with the same hours.
struct ExceptionPeriod {
    int64_t lastDay = 0;
    WorkingDay day;
    bool operator==(const ExceptionPeriod&) const = default;
};

class BaseCalendar
{
  public:
    // A new calendar has the standard week: Monday to Friday 8:00-12:00 and 13:00-17:00.
    explicit BaseCalendar(QString name);

    const QString& Name() const { return name_; }
    void SetName(QString name) { name_ = std::move(name); }

    // weekday 1 = Sunday ... 7 = Saturday.
    const WorkingDay& WeekDay(int weekday) const;
    void SetWeekDay(int weekday, WorkingDay day);
    void SetException(const QDate& date, WorkingDay day);
    // One exception for every day from `from` to `to`; kept as one period however long it is.
    void SetExceptionPeriod(const QDate& from, const QDate& to, WorkingDay day);
    void ClearException(const QDate& date);
    // Exception periods by their first day index, in date order; they never overlap.
    const std::map<int64_t, ExceptionPeriod>& Exceptions() const { return exceptions_; }

    const WorkingDay& DayAt(int64_t dayIndex) const;
    const WorkingDay& Day(const QDate& date) const;
    // Day 0 (1899-12-30) was a Saturday.
    static int WeekDayOf(int64_t dayIndex) { return int(((dayIndex % 7) + 7 + 6) % 7) + 1; }

    // The first working moment at or after d (d itself when it lies inside working time).
    PlanDate NextWorkingStart(PlanDate d) const;
    // The last working moment at or before d (the end of the period it closes).
    PlanDate PreviousWorkingEnd(PlanDate d) const;
    // The moment at which `minutes` of working time from `from` are done; 0 minutes gives `from`.
    // Raises 1101 when that moment lies outside the dates a plan can hold.
    PlanDate AddWorking(PlanDate from, int64_t minutes) const;
    // The moment from which `minutes` of working time end at `to`.
    PlanDate SubtractWorking(PlanDate to, int64_t minutes) const;
    // Working minutes between a and b (negative when b is before a).
    int64_t WorkingBetween(PlanDate a, PlanDate b) const;

  private:
    PlanDate Forward(PlanDate from, int64_t minutes) const;
    PlanDate Backward(PlanDate to, int64_t minutes) const;
    using ExceptionMap = std::map<int64_t, ExceptionPeriod>;
    // The exception period holding a day, or end().
    ExceptionMap::const_iterator ExceptionAt(int64_t dayIndex) const;
    // The nearest day at or after (or before) a day that has working time, and its hours.
    int64_t WorkingDayFrom(int64_t day, int step, const WorkingDay*& hours) const;
    // Working minutes of the whole days first..last; RegularDays for days without exceptions.
    int64_t WholeDays(int64_t first, int64_t last) const;
    int64_t RegularDays(int64_t first, int64_t last) const;
    int64_t WeekMinutes() const { return weekMinutes_; }
    // Working minutes of a day without exceptions.
    int RegularMinutes(int64_t dayIndex) const { return dayMinutes_[size_t(WeekDayOf(dayIndex) - 1)]; }
    // Kept with the week: the walks ask for them on every day they pass.
    void CountWeek();
    // Takes the days first..last out of the exception periods.
    void Carve(int64_t first, int64_t last);
    [[noreturn]] void RaiseOutside(int step) const;
    [[noreturn]] void RaiseNoWorkingTime() const;

    QString name_;
    std::array<WorkingDay, 7> week_;
    std::array<int, 7> dayMinutes_{};
    int64_t weekMinutes_ = 0;
    ExceptionMap exceptions_;
};

// The plan's base calendars; names match without regard to case.
class BaseCalendars
{
  public:
    BaseCalendars();
    int Count() const { return int(items_.size()); }
    BaseCalendar& Item(int index); // from 1
    const BaseCalendar& Item(int index) const;
    BaseCalendar* Find(const QString& name);
    const BaseCalendar* Find(const QString& name) const;
    // Raises 1101 when no calendar has that name.
    BaseCalendar& Get(const QString& name);
    // A copy of `from` (the standard calendar when null) under a new name; raises 1101 when it exists.
    BaseCalendar& Add(const QString& name, const BaseCalendar* from = nullptr);
    BaseCalendar& Standard() { return *items_.front(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::vector<std::unique_ptr<BaseCalendar>> items_;
};

// "8:00", "8:0", "17:30", "5:00 PM", "0:00"; minutes of the day, or -1 when the text is no time.
int ParseTimeOfDay(const QString& text);

} // namespace msp
