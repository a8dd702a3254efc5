// SPDX-License-Identifier: MIT
#pragma once
// Durations and lags as text. Written by a program a duration may be "2d", "8h", "3w", "30m", "1mo",
// "2 days", "4 hrs" or a bare number in the field's default unit; read back it is whole minutes. The
// plan's minutes per day, week and month turn day-based units into minutes.

#include <QString>
#include <cstdint>
#include <optional>

namespace msp
{

enum class TimeUnit { Minutes, Hours, Days, Weeks, Months, Percent };

struct TimeUnits {
    int64_t minutesPerDay = 480;
    int64_t minutesPerWeek = 2400;
    int64_t daysPerMonth = 20;

    int64_t MinutesPer(TimeUnit unit) const;
};

struct ParsedAmount {
    double value = 0; // in the unit given
    TimeUnit unit = TimeUnit::Days;
};

// "2", "2d", "2 days", "+2D", "-1 wk", "16h", "50%", "1,5"; the unit word of the text, or defaultUnit.
// Accepts "." and the given decimal separator. nullopt when the text is no amount.
std::optional<ParsedAmount> ParseAmount(QStringView text, TimeUnit defaultUnit, QChar decimal);

// Minutes of a duration text; raises 1101 when the text is no duration.
int64_t ParseDurationMinutes(QStringView text, const TimeUnits& units, TimeUnit defaultUnit, QChar decimal);

// The plan's display form: "2 days", "1 day", "0.5 days", "4 hrs", "30 mins", "1 wk", "2 mons".
QString FormatAmount(double value, TimeUnit unit, QChar decimal);
// FormatAmount appended to a text being built.
void AppendAmount(QString& out, double value, TimeUnit unit, QChar decimal);
// A duration in minutes shown in days (or hours when below a day and not whole days).
QString FormatDuration(int64_t minutes, const TimeUnits& units, QChar decimal);

} // namespace msp
