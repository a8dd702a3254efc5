// SPDX-License-Identifier: MIT
#pragma once
// The "Duration" text of an activity and the days it stands for, as the import file and the hours a day
// of a calendar take them.

#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rt
{
struct LocaleProfile;
}

// An activity's "Duration" text: its normal duration in the unit the plan reads (months as days).
QString ActivityDuration(double duration, const QString& unit, const rt::LocaleProfile& locale);

// The duration texts of many activities, each worked out once per duration and unit: a project has few.
class ActivityDurations
{
  public:
    explicit ActivityDurations(const rt::LocaleProfile& locale) : locale_(locale) {}

    struct Duration {
        QString text;
        // Whole days (not "0.5", hours, weeks or minutes), whose number of days the hours a day take.
        bool inDays = false;
        std::optional<double> days; // read when first asked
    };

    Duration& Of(double duration, const QString& unit);
    // The days of a duration in whole days: its text read back as CDbl reads it.
    double Days(Duration& d);

  private:
    const rt::LocaleProfile& locale_;
    std::unordered_map<uint64_t, std::vector<std::pair<QString, Duration>>> known_; // by the duration's bits
};
