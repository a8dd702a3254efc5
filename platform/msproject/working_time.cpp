// SPDX-License-Identifier: MIT
// Working-time arithmetic of a base calendar. The walks go day by day only near their ends: runs of
// whole weeks without exceptions, and exception periods, are counted at once, so a duration of
// years costs as little as one of days. Every walk stops at the first and the last date a plan can
// hold, so no calendar and no duration can send it round for long.
#include "platform/msproject/calendar.h"
#include "platform/msproject/errors.h"

#include <algorithm>

namespace msp
{

namespace
{

// Adds, subtracts and measures working minutes on a calendar made of a weekly pattern and
// exception periods that replace it. AddWorking and SubtractWorking choose a direction and leave
// the walk to Forward or Backward, which finish inside a day with EndInDay or StartInDay.
// WorkingBetween adds two partial days to the whole days between them, and the two snapping
// methods look for a usable day with WorkingDayFrom. All of it relies on exceptions sorted by
// first day without overlap, and on the periods of a day being in ascending order.
constexpr int64_t kDay = 1440;
constexpr int64_t kFirstDay = PlanDate::kFirstDay;
constexpr int64_t kLastDay = PlanDate::kLastDay;

// Clips each period to lo..hi. With periods 480-720 and 780-1020, the span 600-840 gives 120 + 60
// = 180.
int64_t PartOfDay(const WorkingDay& day, int lo, int hi)
{
    if (!day.working)
        return 0;
    int64_t sum = 0;
    for (const auto& p : day.periods) {
        const int s = std::max(lo, p.from), e = std::min(hi, p.to);
        if (e > s)
            sum += e - s;
    }
    return sum;
}

// The minute of a day at which `left` working minutes counted on from `minute` end, or -1 with `left`
// less what the day holds after `minute`.
int EndInDay(const WorkingDay& day, int minute, int64_t& left)
{
    if (!day.working)
        return -1;
    for (const auto& p : day.periods) {
        if (minute >= p.to)
            continue;
        const int start = std::max(minute, p.from);
        const int64_t span = p.to - start;
        // An exact fit ends here and not at the start of the next period. With periods 480-720 and
        // 780-1020, 120 minutes from 600 end at 720, and 180 minutes leave 60 for the second
        // period and end at 840.
        if (left <= span)
            return int(start + left);
        left -= span;
    }
    return -1;
}

// The minute of a day at which `left` working minutes counted back from `minute` begin, or -1 with
// `left` less what the day holds before `minute`.
int StartInDay(const WorkingDay& day, int minute, int64_t& left)
{
    if (!day.working)
        return -1;
    for (auto p = day.periods.rbegin(); p != day.periods.rend(); ++p) {
        if (minute <= p->from)
            continue;
        const int end = std::min(minute, p->to);
        const int64_t span = end - p->from;
        // The mirror of EndInDay: an exact fit begins at the start of this period, not at the end
        // of the one before. In a day of 480-720 and 780-1020, 180 minutes back from 840 use 60,
        // then 120, and begin at 600.
        if (left <= span)
            return int(end - left);
        left -= span;
    }
    return -1;
}

} // namespace

int64_t BaseCalendar::RegularDays(int64_t first, int64_t last) const
{
    if (last < first)
        return 0;
    // Any seven days in a row hold each weekday once, so whole weeks need no look at where they
    // begin. Seventeen days are two weeks and three days added singly.
    const int64_t weeks = (last - first + 1) / 7;
    int64_t sum = weeks * WeekMinutes();
    for (int64_t d = first + weeks * 7; d <= last; ++d)
        sum += RegularMinutes(d);
    return sum;
}

int64_t BaseCalendar::WholeDays(int64_t first, int64_t last) const
{
    int64_t sum = 0;
    // upper_bound finds the first exception that begins after the first day, so one that began
    // earlier and still covers it has to be fetched by stepping back.
    auto it = exceptions_.upper_bound(first);
    if (it != exceptions_.begin() && std::prev(it)->second.lastDay >= first)
        --it;
    for (int64_t d = first; d <= last;) {
        if (it != exceptions_.end() && it->first <= d) {
            const int64_t e = std::min(it->second.lastDay, last);
            // Counted from d, not from the start of the exception, since the range may begin
            // inside it. For days 8 to 14 with an exception on 10 to 12, the sum is regular 8-9,
            // three exception days, regular 13-14.
            sum += (e - d + 1) * it->second.day.WorkingMinutes();
            d = e + 1;
            ++it;
            continue;
        }
        const int64_t e = it != exceptions_.end() ? std::min(it->first - 1, last) : last;
        sum += RegularDays(d, e);
        d = e + 1;
    }
    return sum;
}

// Finds the nearest day with working time, the given day included, going forward for step 1 and
// back for -1. It points hours at that day's entry in the calendar and raises an error when there
// is none, so callers need no check. The pointer must not outlive a change of the calendar.
int64_t BaseCalendar::WorkingDayFrom(int64_t day, int step, const WorkingDay*& hours) const
{
    while (day >= kFirstDay && day <= kLastDay) {
        // One search finds both the exception holding the day, if any, and the next one.
        auto next = exceptions_.upper_bound(day);
        if (next != exceptions_.begin() && day <= std::prev(next)->second.lastDay) {
            const auto it = std::prev(next);
            if (it->second.day.WorkingMinutes() > 0) {
                hours = &it->second.day;
                return day;
            }
            // An exception without working time is left in one step, however long it is.
            day = step > 0 ? it->second.lastDay + 1 : it->first - 1;
            continue;
        }
        // Days without exceptions up to the nearest exception in the walk's direction.
        const bool more = step > 0 ? next != exceptions_.end() : next != exceptions_.begin();
        const int64_t bound =
            step > 0 ? (more ? next->first - 1 : kLastDay) : (more ? std::prev(next)->second.lastDay + 1 : kFirstDay);
        // Seven days show every weekday, so when none of them works, either the bound was reached
        // or the week has no working time. In both cases the search may jump past the bound.
        for (int k = 0; k < 7; ++k) {
            const int64_t d = day + step * k;
            if (step > 0 ? d > bound : d < bound)
                break;
            if (RegularMinutes(d) > 0) {
                hours = &week_[size_t(WeekDayOf(d) - 1)];
                return d;
            }
        }
        // An empty week alone is no failure: an exception further on may still bring working
        // hours.
        if (!more && WeekMinutes() == 0)
            RaiseNoWorkingTime();
        day = bound + step;
    }
    RaiseOutside(step);
}

PlanDate BaseCalendar::NextWorkingStart(PlanDate d) const
{
    if (d.IsNA())
        return d;
    int64_t day = d.DayIndex();
    int minute = d.MinuteOfDay();
    for (;;) {
        const WorkingDay* hours = nullptr;
        const int64_t w = WorkingDayFrom(day, 1, hours);
        // The time of day belongs to the day asked about; on a later day the search begins at
        // midnight.
        if (w != day)
            minute = 0;
        for (const auto& p : hours->periods) {
            // A time within a period is kept, and the end of a period does not count as a start:
            // with periods 480-720 and 780-1020, 600 stays and 720 becomes 780.
            if (minute < p.to)
                return PlanDate::FromMinutes(w * kDay + std::max(minute, p.from));
        }
        day = w + 1;
        minute = 0;
    }
}

PlanDate BaseCalendar::PreviousWorkingEnd(PlanDate d) const
{
    if (d.IsNA())
        return d;
    int64_t day = d.DayIndex();
    int minute = d.MinuteOfDay();
    for (;;) {
        const WorkingDay* hours = nullptr;
        const int64_t w = WorkingDayFrom(day, -1, hours);
        // 1440 stands for the end of the day, so that on an earlier day the last period is found
        // first.
        if (w != day)
            minute = int(kDay);
        const auto& periods = hours->periods;
        for (auto p = periods.rbegin(); p != periods.rend(); ++p) {
            // The start of a period does not count as an end: with periods 480-720 and 780-1020,
            // 780 goes back to 720.
            if (minute > p->from)
                return PlanDate::FromMinutes(w * kDay + std::min(minute, p->to));
        }
        day = w - 1;
        minute = int(kDay);
    }
}

PlanDate BaseCalendar::AddWorking(PlanDate from, int64_t minutes) const
{
    // Zero minutes leave the date as it is, even outside working time; it is not moved to the next
    // start.
    if (from.IsNA() || minutes == 0)
        return from;
    if (minutes > PlanDate::kMaxSpan || minutes < -PlanDate::kMaxSpan)
        RaiseOutside(minutes > 0 ? 1 : -1);
    return minutes > 0 ? Forward(from, minutes) : Backward(from, -minutes);
}

PlanDate BaseCalendar::SubtractWorking(PlanDate to, int64_t minutes) const
{
    if (to.IsNA() || minutes == 0)
        return to;
    // The sides are the reverse of those in AddWorking, as a positive amount leads back here.
    if (minutes > PlanDate::kMaxSpan || minutes < -PlanDate::kMaxSpan)
        RaiseOutside(minutes > 0 ? -1 : 1);
    return minutes > 0 ? Backward(to, minutes) : Forward(to, -minutes);
}

PlanDate BaseCalendar::Forward(PlanDate from, int64_t minutes) const
{
    if (!from.InRange())
        RaiseOutside(1);
    int64_t day = from.DayIndex();
    int minute = from.MinuteOfDay();
    int64_t left = minutes;
    const auto at = [this](int64_t d, int m) {
        const PlanDate out = PlanDate::FromMinutes(d * kDay + m);
        if (!out.InRange())
            RaiseOutside(1);
        return out;
    };
    for (;;) {
        if (day > kLastDay)
            RaiseOutside(1);
        // Whole days can be counted only from midnight. A walk that starts during a day first uses
        // up the rest of it below.
        if (minute == 0) {
            // Whole days that the minutes left outlast are counted at once; the last is walked.
            if (const auto it = ExceptionAt(day); it != exceptions_.end()) {
                const int64_t perDay = it->second.day.WorkingMinutes();
                const int64_t days = it->second.lastDay - day + 1;
                if (perDay == 0) {
                    day += days;
                    continue;
                }
                // The 1 taken off keeps at least a minute for the walk, so an exact fit ends at
                // the close of its last day and not on a later one. With 960 left and 480 a day,
                // (960 - 1) / 480 skips one day and the other 480 are walked.
                const int64_t skip = std::min(days, (left - 1) / perDay);
                left -= skip * perDay;
                day += skip;
            } else {
                const auto next = exceptions_.upper_bound(day);
                const int64_t perWeek = WeekMinutes();
                if (perWeek == 0) {
                    if (next == exceptions_.end())
                        RaiseNoWorkingTime();
                    day = next->first;
                    continue;
                }
                const int64_t end = next == exceptions_.end() ? kLastDay + 1 : next->first;
                // Whole weeks are taken only as far as they fit before the next exception; beyond
                // it the weekly hours do not hold.
                const int64_t skip = std::min((end - day) / 7, (left - 1) / perWeek);
                left -= skip * perWeek;
                day += skip * 7;
                // Less than a week is left, or the next exception is near: the days up to it have the
                // week's hours, walked without looking the exceptions up again.
                for (; day < end && day <= kLastDay; ++day) {
                    // An equal amount ends within this day, so EndInDay is sure to find a minute.
                    // Days off hold 0 and are passed, since left is at least 1.
                    if (left > RegularMinutes(day)) {
                        left -= RegularMinutes(day);
                        continue;
                    }
                    return at(day, EndInDay(week_[size_t(WeekDayOf(day) - 1)], 0, left));
                }
                continue;
            }
            if (day > kLastDay)
                RaiseOutside(1);
        }
        // The day is looked up anew because the skip may have led out of the exception. When the
        // day is too short, EndInDay has already taken its minutes off left.
        if (const int end = EndInDay(DayAt(day), minute, left); end >= 0)
            return at(day, end);
        ++day;
        minute = 0;
    }
}

PlanDate BaseCalendar::Backward(PlanDate to, int64_t minutes) const
{
    if (!to.InRange())
        RaiseOutside(-1);
    int64_t day = to.DayIndex();
    int minute = to.MinuteOfDay();
    int64_t left = minutes;
    for (;;) {
        if (day < kFirstDay)
            RaiseOutside(-1);
        // The counterpart of midnight in Forward, reached after stepping back a day. A walk that
        // starts at minute 0 finds nothing before it in its own day and gets here on the next
        // round.
        if (minute == kDay) {
            if (const auto it = ExceptionAt(day); it != exceptions_.end()) {
                const int64_t perDay = it->second.day.WorkingMinutes();
                const int64_t days = day - it->first + 1;
                if (perDay == 0) {
                    day -= days;
                    continue;
                }
                const int64_t skip = std::min(days, (left - 1) / perDay);
                left -= skip * perDay;
                day -= skip;
            } else {
                const auto next = exceptions_.upper_bound(day);
                const bool earlier = next != exceptions_.begin();
                const int64_t perWeek = WeekMinutes();
                if (perWeek == 0) {
                    if (!earlier)
                        RaiseNoWorkingTime();
                    day = std::prev(next)->second.lastDay;
                    continue;
                }
                // The last day of the earlier exception, itself not part of the run. From day 20
                // with the end at 5, fifteen regular days remain, so at most two weeks are
                // skipped.
                const int64_t end = earlier ? std::prev(next)->second.lastDay : kFirstDay - 1;
                const int64_t skip = std::min((day - end) / 7, (left - 1) / perWeek);
                left -= skip * perWeek;
                day -= skip * 7;
                for (; day > end && day >= kFirstDay; --day) {
                    if (left > RegularMinutes(day)) {
                        left -= RegularMinutes(day);
                        continue;
                    }
                    return PlanDate::FromMinutes(day * kDay +
                                                 StartInDay(week_[size_t(WeekDayOf(day) - 1)], int(kDay), left));
                }
                continue;
            }
            if (day < kFirstDay)
                RaiseOutside(-1);
        }
        if (const int start = StartInDay(DayAt(day), minute, left); start >= 0)
            return PlanDate::FromMinutes(day * kDay + start);
        --day;
        minute = int(kDay);
    }
}

int64_t BaseCalendar::WorkingBetween(PlanDate a, PlanDate b) const
{
    if (a.IsNA() || b.IsNA())
        return 0;
    if (b < a)
        return -WorkingBetween(b, a);
    if (!a.InRange() || !b.InRange())
        RaiseOutside(a.InRange() ? 1 : -1);
    const int64_t first = a.DayIndex(), last = b.DayIndex();
    if (first == last)
        return PartOfDay(DayAt(first), a.MinuteOfDay(), b.MinuteOfDay());
    // For neighbouring days the range passed to WholeDays is empty and adds 0.
    return PartOfDay(DayAt(first), a.MinuteOfDay(), int(kDay)) + WholeDays(first + 1, last - 1) +
           PartOfDay(DayAt(last), 0, b.MinuteOfDay());
}

} // namespace msp
