// SPDX-License-Identifier: MIT
#include "platform/msproject/duration_text.h"

#include "platform/msproject/errors.h"
#include "platform/msproject/plan_date.h"
#include "platform/runtime/text.h"

#include <cmath>

namespace msp
{

int64_t TimeUnits::MinutesPer(TimeUnit unit) const
{
    switch (unit) {
    case TimeUnit::Minutes:
        return 1;
    case TimeUnit::Hours:
        return 60;
    case TimeUnit::Days:
        return minutesPerDay;
    case TimeUnit::Weeks:
        return minutesPerWeek;
    case TimeUnit::Months:
        return minutesPerDay * daysPerMonth;
    case TimeUnit::Percent:
        return 0;
    }
    return 0;
}

namespace
{

std::optional<TimeUnit> UnitOfWord(const QString& word)
{
    const QString w = word.toLower();
    if (w.isEmpty())
        return std::nullopt;
    if (w == QLatin1String("%"))
        return TimeUnit::Percent;
    if (w == QLatin1String("m") || w == QLatin1String("min") || w == QLatin1String("mins") ||
        w == QLatin1String("minute") || w == QLatin1String("minutes"))
        return TimeUnit::Minutes;
    if (w == QLatin1String("h") || w == QLatin1String("hr") || w == QLatin1String("hrs") ||
        w == QLatin1String("hour") || w == QLatin1String("hours"))
        return TimeUnit::Hours;
    if (w == QLatin1String("d") || w == QLatin1String("dy") || w == QLatin1String("day") ||
        w == QLatin1String("days") || w == QLatin1String("dia") || w == QLatin1String("dias"))
        return TimeUnit::Days;
    if (w == QLatin1String("w") || w == QLatin1String("wk") || w == QLatin1String("wks") ||
        w == QLatin1String("week") || w == QLatin1String("weeks"))
        return TimeUnit::Weeks;
    if (w == QLatin1String("mo") || w == QLatin1String("mon") || w == QLatin1String("mons") ||
        w == QLatin1String("month") || w == QLatin1String("months"))
        return TimeUnit::Months;
    return std::nullopt;
}

} // namespace

std::optional<ParsedAmount> ParseAmount(const QString& text, TimeUnit defaultUnit, QChar decimal)
{
    const QString t = text.trimmed();
    int i = 0;
    QString number;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        number += t[i++];
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    bool digits = false;
    while (i < t.size() && (t[i].isDigit() || t[i] == QLatin1Char('.') || t[i] == decimal)) {
        digits = digits || t[i].isDigit();
        number += t[i].isDigit() ? t[i] : QLatin1Char('.');
        ++i;
    }
    if (!digits)
        return std::nullopt;
    const std::optional<double> read = rt::ToDouble(number);
    if (!read || !std::isfinite(*read))
        return std::nullopt;
    const double value = *read;
    // An estimated duration ("2d?") reads as the plain duration.
    QString word = t.mid(i).trimmed();
    if (word.endsWith(QLatin1Char('?')))
        word.chop(1);
    ParsedAmount out{value, defaultUnit};
    if (!word.isEmpty()) {
        const auto unit = UnitOfWord(word);
        if (!unit)
            return std::nullopt;
        out.unit = *unit;
    }
    return out;
}

int64_t ParseDurationMinutes(const QString& text, const TimeUnits& units, TimeUnit defaultUnit, QChar decimal)
{
    const auto amount = ParseAmount(text, defaultUnit, decimal);
    if (!amount || amount->unit == TimeUnit::Percent || amount->value < 0)
        RaiseInvalid(QStringLiteral("The duration \"%1\" is not valid.").arg(text));
    const double minutes = amount->value * double(units.MinutesPer(amount->unit));
    if (!FitsPlanSpan(minutes))
        RaiseInvalid(QStringLiteral("The duration \"%1\" is longer than a plan can hold.").arg(text));
    return int64_t(std::llround(minutes));
}

QString FormatAmount(double value, TimeUnit unit, QChar decimal)
{
    QString number = QString::number(value, 'g', 12);
    number.replace(QLatin1Char('.'), decimal);
    const bool one = std::fabs(value) == 1.0;
    switch (unit) {
    case TimeUnit::Minutes:
        return number + (one ? QStringLiteral(" min") : QStringLiteral(" mins"));
    case TimeUnit::Hours:
        return number + (one ? QStringLiteral(" hr") : QStringLiteral(" hrs"));
    case TimeUnit::Days:
        return number + (one ? QStringLiteral(" day") : QStringLiteral(" days"));
    case TimeUnit::Weeks:
        return number + (one ? QStringLiteral(" wk") : QStringLiteral(" wks"));
    case TimeUnit::Months:
        return number + (one ? QStringLiteral(" mon") : QStringLiteral(" mons"));
    case TimeUnit::Percent:
        return number + QLatin1Char('%');
    }
    return number;
}

QString FormatDuration(int64_t minutes, const TimeUnits& units, QChar decimal)
{
    const double days = double(minutes) / double(units.minutesPerDay);
    if (minutes != 0 && minutes < units.minutesPerDay && minutes % 60 == 0 && days != std::round(days * 100) / 100)
        return FormatAmount(double(minutes) / 60.0, TimeUnit::Hours, decimal);
    return FormatAmount(std::round(days * 100) / 100, TimeUnit::Days, decimal);
}

} // namespace msp
