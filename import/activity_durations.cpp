// SPDX-License-Identifier: MIT
#include "import/activity_durations.h"

#include "import/conversions.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

#include <bit>

// Converts activity durations to text and keeps each result for reuse. Of looks up a duration and
// unit and converts on a miss; Days reads the number back from the text on first request and
// stores it in the entry it is given. A reference from Of may become invalid once the same
// duration is added with another unit, because those entries share a vector.
QString ActivityDuration(double duration, const QString& unit, const rt::LocaleProfile& locale)
{
    return ConvertDuration(rt::CStr(duration, locale), unit, locale);
}

ActivityDurations::Duration& ActivityDurations::Of(double duration, const QString& unit)
{
    // Keyed by the exact bits, so only identical values share an entry; 0.0 and -0.0 have separate
    // ones.
    auto& sameDuration = known_[std::bit_cast<uint64_t>(duration)];
    for (auto& [knownUnit, d] : sameDuration)
        if (knownUnit == unit)
            return d;
    Duration d;
    d.text = ActivityDuration(duration, unit, locale_);
    // The text 5 passes, 40H fails on its letter and 0.5 on its leading zero.
    d.inDays = !d.text.contains(QLatin1Char('H')) && !d.text.contains(QLatin1Char('M')) &&
               !d.text.contains(QLatin1Char('W')) && !d.text.startsWith(QLatin1Char('0'));
    sameDuration.emplace_back(unit, std::move(d));
    return sameDuration.back().second;
}

double ActivityDurations::Days(Duration& d)
{
    // A plain number is read without the general conversion, to the same value.
    if (!d.days) {
        const std::optional<double> plain = rt::PlainDouble(d.text);
        d.days = plain ? *plain : rt::CDbl(d.text, locale_);
    }
    return *d.days;
}
