// SPDX-License-Identifier: MIT
#include "platform/msproject/calendar.h"

#include "platform/msproject/errors.h"

#include <QRegularExpression>

namespace msp
{

namespace
{

constexpr int64_t kDay = 1440;
// A calendar without any working time would send the searches below round forever.
constexpr int64_t kSearchDays = 366 * 50;

const QDate kEpoch(1899, 12, 30);

int64_t DayIndexOf(const QDate& d)
{
    return kEpoch.daysTo(d);
}

[[noreturn]] void RaiseNoWorkingTime(const QString& calendar)
{
    RaiseInvalid(QStringLiteral("The calendar \"%1\" has no working time.").arg(calendar));
}

} // namespace

int WorkingDay::WorkingMinutes() const
{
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
    for (int wd = 2; wd <= 6; ++wd)
        week_[wd - 1] = standard;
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
    week_[weekday - 1] = std::move(day);
}

void BaseCalendar::SetException(const QDate& date, WorkingDay day)
{
    exceptions_[DayIndexOf(date)] = std::move(day);
}

void BaseCalendar::ClearException(const QDate& date)
{
    exceptions_.erase(DayIndexOf(date));
}

int BaseCalendar::WeekDayOf(int64_t dayIndex)
{
    // Day 0 (1899-12-30) was a Saturday.
    return int(((dayIndex % 7) + 7 + 6) % 7) + 1;
}

const WorkingDay& BaseCalendar::DayAt(int64_t dayIndex) const
{
    if (!exceptions_.empty()) {
        const auto it = exceptions_.find(dayIndex);
        if (it != exceptions_.end())
            return it->second;
    }
    return week_[WeekDayOf(dayIndex) - 1];
}

const WorkingDay& BaseCalendar::Day(const QDate& date) const
{
    return DayAt(DayIndexOf(date));
}

PlanDate BaseCalendar::NextWorkingStart(PlanDate d) const
{
    if (d.IsNA())
        return d;
    int64_t day = d.DayIndex();
    int minute = d.MinuteOfDay();
    for (int64_t n = 0; n < kSearchDays; ++n, ++day, minute = 0) {
        const WorkingDay& hours = DayAt(day);
        if (!hours.working)
            continue;
        for (const auto& p : hours.periods) {
            if (minute < p.to)
                return PlanDate::FromMinutes(day * kDay + std::max(minute, p.from));
        }
    }
    RaiseNoWorkingTime(name_);
}

PlanDate BaseCalendar::PreviousWorkingEnd(PlanDate d) const
{
    if (d.IsNA())
        return d;
    int64_t day = d.DayIndex();
    int minute = d.MinuteOfDay();
    for (int64_t n = 0; n < kSearchDays; ++n, --day, minute = int(kDay)) {
        const WorkingDay& hours = DayAt(day);
        if (!hours.working)
            continue;
        for (auto p = hours.periods.rbegin(); p != hours.periods.rend(); ++p) {
            if (minute > p->from)
                return PlanDate::FromMinutes(day * kDay + std::min(minute, p->to));
        }
    }
    RaiseNoWorkingTime(name_);
}

PlanDate BaseCalendar::AddWorking(PlanDate from, int64_t minutes) const
{
    if (from.IsNA() || minutes == 0)
        return from;
    if (minutes < 0)
        return SubtractWorking(from, -minutes);
    int64_t day = from.DayIndex();
    int minute = from.MinuteOfDay();
    int64_t left = minutes;
    int64_t idle = 0;
    for (;; ++day, minute = 0) {
        const WorkingDay& hours = DayAt(day);
        if (!hours.working) {
            if (++idle > kSearchDays)
                RaiseNoWorkingTime(name_);
            continue;
        }
        idle = 0;
        for (const auto& p : hours.periods) {
            if (minute >= p.to)
                continue;
            const int start = std::max(minute, p.from);
            const int64_t span = p.to - start;
            if (left <= span)
                return PlanDate::FromMinutes(day * kDay + start + left);
            left -= span;
        }
    }
}

PlanDate BaseCalendar::SubtractWorking(PlanDate to, int64_t minutes) const
{
    if (to.IsNA() || minutes == 0)
        return to;
    if (minutes < 0)
        return AddWorking(to, -minutes);
    int64_t day = to.DayIndex();
    int minute = to.MinuteOfDay();
    int64_t left = minutes;
    int64_t idle = 0;
    for (;; --day, minute = int(kDay)) {
        const WorkingDay& hours = DayAt(day);
        if (!hours.working) {
            if (++idle > kSearchDays)
                RaiseNoWorkingTime(name_);
            continue;
        }
        idle = 0;
        for (auto p = hours.periods.rbegin(); p != hours.periods.rend(); ++p) {
            if (minute <= p->from)
                continue;
            const int end = std::min(minute, p->to);
            const int64_t span = end - p->from;
            if (left <= span)
                return PlanDate::FromMinutes(day * kDay + end - left);
            left -= span;
        }
    }
}

int64_t BaseCalendar::WorkingBetween(PlanDate a, PlanDate b) const
{
    if (a.IsNA() || b.IsNA())
        return 0;
    if (b < a)
        return -WorkingBetween(b, a);
    int64_t sum = 0;
    const int64_t lastDay = b.DayIndex();
    for (int64_t day = a.DayIndex(); day <= lastDay; ++day) {
        const WorkingDay& hours = DayAt(day);
        if (!hours.working)
            continue;
        const int lo = day == a.DayIndex() ? a.MinuteOfDay() : 0;
        const int hi = day == lastDay ? b.MinuteOfDay() : int(kDay);
        for (const auto& p : hours.periods) {
            const int s = std::max(lo, p.from), e = std::min(hi, p.to);
            if (e > s)
                sum += e - s;
        }
    }
    return sum;
}

BaseCalendars::BaseCalendars()
{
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
    for (auto& c : items_) {
        if (c->Name().compare(name, Qt::CaseInsensitive) == 0)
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

BaseCalendar& BaseCalendars::Add(const QString& name, const BaseCalendar* from)
{
    if (name.trimmed().isEmpty() || Find(name))
        RaiseInvalid(QStringLiteral("The calendar name \"%1\" is not valid or already used.").arg(name));
    auto cal = from ? std::make_unique<BaseCalendar>(*from) : std::make_unique<BaseCalendar>(name);
    cal->SetName(name);
    items_.push_back(std::move(cal));
    return *items_.back();
}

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
    if (h > 24 || min > 59 || (h == 24 && min != 0))
        return -1;
    return h * 60 + min;
}

} // namespace msp
