// SPDX-License-Identifier: MIT
#include "platform/msproject/calendar.h"

#include "platform/msproject/errors.h"

#include <QRegularExpression>
#include <algorithm>

namespace msp
{

namespace
{

// Keeps the hours of base calendars: a week of seven days overlaid by exception periods, plus the
// named list of calendars and the reading of clock times. Hours from outside pass through
// Normalized before they are stored, and each change to the week ends in CountWeek, so the cached
// minutes match the week. Exceptions are keyed by their first day index, and Carve clears a span
// before a new one goes in. A day lookup asks the exceptions first and falls back to the weekday.
constexpr int64_t kDay = 1440;

const QDate kEpoch(1899, 12, 30);

// Days before 1899-12-30 get negative indexes. An invalid date would also give 0, the index of the
// epoch itself, so the exception setters test validity before they call this.
int64_t DayIndexOf(const QDate& d)
{
    return kEpoch.daysTo(d);
}

// Periods inside the day, in order and without overlaps: then a whole day's working minutes are
// exactly what the walks below count on it.
WorkingDay Normalized(WorkingDay day)
{
    // Clamping comes before the length test, so a period wholly outside the day shrinks to nothing
    // and is dropped, as is a reversed one. The working flag stays as given, even when no period
    // is left.
    std::vector<WorkingPeriod> periods;
    for (WorkingPeriod p : day.periods) {
        p.from = std::clamp(p.from, 0, int(kDay));
        p.to = std::clamp(p.to, 0, int(kDay));
        if (p.to > p.from)
            periods.push_back(p);
    }
    std::sort(periods.begin(), periods.end(), [](const auto& a, const auto& b) { return a.from < b.from; });
    day.periods.clear();
    for (const WorkingPeriod& p : periods) {
        // Sorted by start, a period can only touch or overlap the last one kept. 480-720, 700-800
        // and 780-1020 become 480-1020; periods that merely meet, such as 480-720 and 720-780,
        // merge as well.
        if (!day.periods.empty() && p.from <= day.periods.back().to)
            day.periods.back().to = std::max(day.periods.back().to, p.to);
        else
            day.periods.push_back(p);
    }
    return day;
}

} // namespace

int WorkingDay::WorkingMinutes() const
{
    // The flag outranks the periods: a day marked non-working counts 0 even if it still lists
    // hours.
    if (!working)
        return 0;
    int sum = 0;
    for (const auto& p : periods)
        sum += p.to - p.from;
    return sum;
}

BaseCalendar::BaseCalendar(QString name) : name_(std::move(name))
{
    const WorkingDay standard = WorkingDay::Working({{8 * 60, 12 * 60}, {13 * 60, 17 * 60}});
    // Weekdays 2 to 6 are Monday to Friday; Sunday and Saturday keep the default, non-working day.
    for (int wd = 2; wd <= 6; ++wd)
        week_[wd - 1] = standard;
    CountWeek();
}

// Has to run after every change to week_, or the cached minutes go stale. The standard week gives
// 480 for each of five days and 2400 in total.
void BaseCalendar::CountWeek()
{
    weekMinutes_ = 0;
    for (size_t i = 0; i < week_.size(); ++i) {
        dayMinutes_[i] = week_[i].WorkingMinutes();
        weekMinutes_ += dayMinutes_[i];
    }
}

void BaseCalendar::RaiseNoWorkingTime() const
{
    RaiseInvalid(QStringLiteral("The calendar \"%1\" has no working time.").arg(name_));
}

void BaseCalendar::RaiseOutside(int step) const
{
    RaiseInvalid(step > 0 ? QStringLiteral("The working time on the calendar \"%1\" reaches past the last date a plan "
                                           "can hold (12/31/9999).")
                                .arg(name_)
                          : QStringLiteral("The working time on the calendar \"%1\" reaches before the first date a "
                                           "plan can hold (1/1/0001).")
                                .arg(name_));
}

const WorkingDay& BaseCalendar::WeekDay(int weekday) const
{
    if (weekday < 1 || weekday > 7)
        RaiseInvalid(QStringLiteral("The weekday %1 is not valid.").arg(weekday));
    return week_[weekday - 1];
}

void BaseCalendar::SetWeekDay(int weekday, WorkingDay day)
{
    if (weekday < 1 || weekday > 7)
        RaiseInvalid(QStringLiteral("The weekday %1 is not valid.").arg(weekday));
    week_[weekday - 1] = Normalized(std::move(day));
    CountWeek();
}

void BaseCalendar::SetException(const QDate& date, WorkingDay day)
{
    SetExceptionPeriod(date, date, std::move(day));
}

void BaseCalendar::SetExceptionPeriod(const QDate& from, const QDate& to, WorkingDay day)
{
    if (!from.isValid() || !to.isValid() || to < from)
        RaiseInvalid(QStringLiteral("The exception from %1 to %2 is not valid.")
                         .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate)));
    const int64_t first = DayIndexOf(from), last = DayIndexOf(to);
    // Earlier exceptions give way to the new one: once the span is carved out, the entry at
    // `first` can overlap nothing, which keeps the map free of overlaps.
    Carve(first, last);
    exceptions_[first] = {last, Normalized(std::move(day))};
}

void BaseCalendar::ClearException(const QDate& date)
{
    if (date.isValid())
        Carve(DayIndexOf(date), DayIndexOf(date));
}

// Works from the latest period that starts by `last` back towards `first`, and puts back what
// sticks out on either side. Carving 13..15 out of 10..20 leaves 16..20 and 10..12; the next pass
// finds 10..12, which ends before 13, and stops.
void BaseCalendar::Carve(int64_t first, int64_t last)
{
    for (;;) {
        auto it = exceptions_.upper_bound(last);
        if (it == exceptions_.begin())
            return;
        --it;
        // Periods never overlap, so if this one ends before `first`, the earlier ones do too.
        if (it->second.lastDay < first)
            return;
        const int64_t from = it->first;
        // Copied because erasing the entry invalidates the iterator, and both remainders still
        // need its hours.
        const ExceptionPeriod period = it->second;
        exceptions_.erase(it);
        if (period.lastDay > last)
            exceptions_[last + 1] = {period.lastDay, period.day};
        if (from < first)
            exceptions_[from] = {first - 1, period.day};
    }
}

BaseCalendar::ExceptionMap::const_iterator BaseCalendar::ExceptionAt(int64_t dayIndex) const
{
    if (exceptions_.empty())
        return exceptions_.end();
    // The only candidate is the last period starting on or before the day; it counts only if its
    // last day reaches that far.
    auto it = exceptions_.upper_bound(dayIndex);
    if (it == exceptions_.begin())
        return exceptions_.end();
    --it;
    return dayIndex <= it->second.lastDay ? it : exceptions_.end();
}

const WorkingDay& BaseCalendar::DayAt(int64_t dayIndex) const
{
    const auto it = ExceptionAt(dayIndex);
    return it != exceptions_.end() ? it->second.day : week_[WeekDayOf(dayIndex) - 1];
}

const WorkingDay& BaseCalendar::Day(const QDate& date) const
{
    return DayAt(DayIndexOf(date));
}

BaseCalendars::BaseCalendars()
{
    // Standard() returns the front item without a test, so the list must start with this calendar.
    items_.push_back(std::make_unique<BaseCalendar>(QStringLiteral("Standard")));
}

BaseCalendar& BaseCalendars::Item(int index)
{
    if (index < 1 || index > Count())
        rt::Raise(rt::kSubscript);
    return *items_[size_t(index - 1)];
}

const BaseCalendar& BaseCalendars::Item(int index) const
{
    return const_cast<BaseCalendars*>(this)->Item(index);
}

BaseCalendar* BaseCalendars::Find(const QString& name)
{
    // Lengths first: names that match without regard to case have the same length, and most do not match;
    // most that match are written alike.
    for (auto& c : items_) {
        if (c->Name().size() == name.size() &&
            (c->Name() == name || c->Name().compare(name, Qt::CaseInsensitive) == 0))
            return c.get();
    }
    return nullptr;
}

const BaseCalendar* BaseCalendars::Find(const QString& name) const
{
    return const_cast<BaseCalendars*>(this)->Find(name);
}

BaseCalendar& BaseCalendars::Get(const QString& name)
{
    if (BaseCalendar* c = Find(name))
        return *c;
    RaiseInvalid(QStringLiteral("The calendar \"%1\" does not exist.").arg(name));
}

// A copy brings the source's exceptions along and takes the new name afterwards. Without `from`,
// the calendar gets the constructor's week, whatever edits Standard has had. Items are held by
// pointer, so references handed out earlier survive the growth of the list.
BaseCalendar& BaseCalendars::Add(const QString& name, const BaseCalendar* from)
{
    if (name.trimmed().isEmpty() || Find(name))
        RaiseInvalid(QStringLiteral("The calendar name \"%1\" is not valid or already used.").arg(name));
    auto cal = from ? std::make_unique<BaseCalendar>(*from) : std::make_unique<BaseCalendar>(name);
    cal->SetName(name);
    items_.push_back(std::move(cal));
    return *items_.back();
}

// Minutes may be left out and count as 0; seconds are matched but dropped. "5:00 PM" gives 17 * 60
// = 1020 and "12:30 AM" gives 30.
int ParseTimeOfDay(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,2})(?::(\d{1,2}))?(?::\d{1,2})?\s*([AaPp][Mm])?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return -1;
    int h = m.captured(1).toInt();
    const int min = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
    const QString ampm = m.captured(3).toUpper();
    if (ampm == QLatin1String("PM") && h < 12)
        h += 12;
    else if (ampm == QLatin1String("AM") && h == 12)
        h = 0;
    // Hour 24 is accepted only as 24:00, which gives 1440, the end of the day.
    if (h > 24 || min > 59 || (h == 24 && min != 0))
        return -1;
    return h * 60 + min;
}

} // namespace msp
