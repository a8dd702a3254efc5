// SPDX-License-Identifier: MIT
#pragma once
// A date of a plan: whole minutes from 1899-12-30 00:00, or "NA" (no date). Minutes keep scheduling
// arithmetic exact and cheap; the object model hands dates out as QDateTime or the text "NA".

#include <QDateTime>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <limits>

namespace rt
{
struct LocaleProfile;
}

namespace msp
{

class PlanDate
{
  public:
    static constexpr int64_t kNA = std::numeric_limits<int64_t>::min();
    // The dates a plan can hold are those its files can write: 0001-01-01 00:00 to 9999-12-31 23:59.
    static constexpr int64_t kFirstMinute = -998773920;
    static constexpr int64_t kLastMinute = 4260191039;
    static constexpr int64_t kFirstDay = kFirstMinute / 1440;
    static constexpr int64_t kLastDay = kLastMinute / 1440;
    // No duration or lag reaches further than from the first date to the last.
    static constexpr int64_t kMaxSpan = kLastMinute - kFirstMinute;

    constexpr PlanDate() = default; // NA
    static constexpr PlanDate FromMinutes(int64_t minutes) { return PlanDate(minutes); }
    static PlanDate FromDateTime(const QDateTime& dt);
    static PlanDate FromDate(const QDate& d, int minuteOfDay);
    static PlanDate FromDayNumber(double day);

    constexpr bool IsNA() const { return m_ == kNA; }
    constexpr bool InRange() const { return m_ >= kFirstMinute && m_ <= kLastMinute; }
    constexpr int64_t minutes() const { return m_; }
    QDateTime ToDateTime() const; // invalid when NA
    QDate Date() const;
    int MinuteOfDay() const;
    int64_t DayIndex() const; // whole days from the epoch
    double DayNumber() const;
    // A QDateTime, or the text "NA".
    QVariant ToVariant() const;
    // ISO text "yyyy-MM-ddTHH:mm:ss" (the interchange files' form); empty when NA.
    QString ToIso() const;
    // NA when the text is no such date.
    static PlanDate FromIso(QStringView text);

    constexpr auto operator<=>(const PlanDate&) const = default;

  private:
    constexpr explicit PlanDate(int64_t m) : m_(m) {}
    int64_t m_ = kNA;
};

// Whether a number of minutes (a duration or lag) is finite and no longer than a plan can hold.
bool FitsPlanSpan(double minutes);

// Reads a date written as the user's settings write it (short date in the given order, optional time
// "H:mm[:ss] [AM|PM]"), or ISO, or "NA". A date without a time takes defaultMinuteOfDay. Returns false
// when the text is no date.
bool ParsePlanDate(const QString& text, const rt::LocaleProfile& locale, int defaultMinuteOfDay, PlanDate& out);
// The same for a text in place, as a file's field is.
bool ParsePlanDate(QStringView text, const rt::LocaleProfile& locale, int defaultMinuteOfDay, PlanDate& out);
// A text given to a date field, as ToPlanDate reads it.
PlanDate TextToPlanDate(QStringView text, const rt::LocaleProfile& locale, int defaultMinuteOfDay);

// A value given to a date field: a QDateTime, QDate, day number or text. Raises 1101 when it is none.
PlanDate ToPlanDate(const QVariant& value, const rt::LocaleProfile& locale, int defaultMinuteOfDay);

// "1/5/2026 8:00 AM" style: the locale's short date, then the time when it is not midnight.
QString FormatPlanDate(PlanDate d, const rt::LocaleProfile& locale);

} // namespace msp
