// SPDX-License-Identifier: MIT
#include "platform/msproject/plan_date.h"

#include "platform/msproject/errors.h"
#include "platform/runtime/locale_profile.h"
#include "platform/runtime/text.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>

namespace msp
{

namespace
{

// Converts plan dates to and from Qt dates, day numbers, ISO text and text in the user's local
// form. A plan date is a count of whole minutes from midnight of this epoch, negative before it,
// with a separate NA state for no date. Local text is first tried by a hand-written reader and
// then by regular expressions; both hand their groups to ParsePlanDate, which applies the locale's
// order. ToPlanDate picks the route by the type of the value and raises an error for what cannot
// be read.
const QDate kEpoch(1899, 12, 30);
constexpr int64_t kDay = 1440;

// Division in C++ rounds towards zero, which would put the minutes just before the epoch on the
// wrong day. For -1 and 1440 the quotient is 0 with a remainder, and the signs differ, so the
// result is -1.
int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

} // namespace

// The minute is simply added and may be 1440, which gives midnight of the following day. An
// invalid date gives NA.
PlanDate PlanDate::FromDate(const QDate& d, int minuteOfDay)
{
    if (!d.isValid())
        return {};
    return PlanDate(kEpoch.daysTo(d) * kDay + minuteOfDay);
}

PlanDate PlanDate::FromDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        return {};
    const QTime t = dt.time();
    // Seconds round to the nearest minute: plans keep whole minutes.
    const int minute = (t.msecsSinceStartOfDay() + 30000) / 60000;
    return PlanDate(kEpoch.daysTo(dt.date()) * kDay + minute);
}

PlanDate PlanDate::FromDayNumber(double day)
{
    const double minutes = day * double(kDay);
    // Written as a negated range test so that NaN, which fails both comparisons, gives NA too. The
    // test must come before llround, whose result is unspecified for values too large for its
    // type.
    if (!(minutes >= double(kFirstMinute) && minutes <= double(kLastMinute)))
        return {};
    return PlanDate(int64_t(std::llround(minutes)));
}

bool FitsPlanSpan(double minutes)
{
    // Spans may be negative, hence the absolute value; the limit itself still fits.
    return std::isfinite(minutes) && std::fabs(minutes) <= double(PlanDate::kMaxSpan);
}

int64_t PlanDate::DayIndex() const
{
    return FloorDiv(m_, kDay);
}

// Lies between 0 and 1439 for dates before the epoch as well, because DayIndex rounds down: minute
// -1 is day -1, minute 1439.
int PlanDate::MinuteOfDay() const
{
    return int(m_ - DayIndex() * kDay);
}

QDate PlanDate::Date() const
{
    return IsNA() ? QDate() : kEpoch.addDays(DayIndex());
}

QDateTime PlanDate::ToDateTime() const
{
    if (IsNA())
        return {};
    return QDateTime(Date(), QTime(0, 0).addSecs(MinuteOfDay() * 60));
}

// The fraction is the time of day, so 2160 minutes give 1.5, noon of the day after the epoch. NA
// is not singled out here; a caller that may hold it has to ask IsNA first.
double PlanDate::DayNumber() const
{
    return double(m_) / double(kDay);
}

QVariant PlanDate::ToVariant() const
{
    return IsNA() ? QVariant(QStringLiteral("NA")) : QVariant(ToDateTime());
}

QString PlanDate::ToIso() const
{
    if (IsNA())
        return {};
    // Written by hand: QDateTime's formatting consults the time zone, which large files feel.
    int y = 0, m = 0, d = 0;
    Date().getDate(&y, &m, &d);
    const int minute = MinuteOfDay();
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:00", y, m, d, minute / 60, minute % 60);
    return QString::fromLatin1(buf);
}

PlanDate PlanDate::FromIso(QStringView text)
{
    // yyyy-MM-ddTHH:mm[:ss]
    auto num = [&](int from, int len, int& out) {
        if (text.size() < from + len)
            return false;
        int v = 0;
        for (int i = from; i < from + len; ++i) {
            if (!text[i].isDigit())
                return false;
            v = v * 10 + text[i].digitValue();
        }
        out = v;
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d))
        return {};
    // With fewer than 16 characters there is no complete time, and the date stands for midnight.
    if (text.size() >= 16 && (!num(11, 2, h) || !num(14, 2, mi)))
        return {};
    int sec = 0;
    // Seconds are optional, and unreadable ones count as 0.
    if (text.size() >= 19)
        num(17, 2, sec);
    const QDate date(y, mo, d);
    if (!date.isValid() || h > 24 || mi > 59)
        return {};
    // Seconds round to the minute: 08:00:45 gives 481. An hour of 24 is let through, so 24:00
    // becomes midnight of the next day.
    return FromDate(date, h * 60 + mi + (sec >= 30 ? 1 : 0));
}

namespace
{

// The groups of a date in the local form: three numbers and, when given, the time of day.
struct LocalDate {
    QStringView first, second, third, hour, minute, ampm;
    bool time = false;
    bool read = false; // the groups were found
};

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// The local form read as its regular expression reads it, without the expression: an import reads
// thousands of dates. False leaves the text to the expressions, a possible ISO date among them.
bool ReadLocalDate(QStringView t, LocalDate& out)
{
    const qsizetype n = t.size();
    qsizetype i = 0;
    // Takes the whole run of digits and then checks its length, so a run that is too long fails
    // instead of being split in two.
    const auto digits = [&](qsizetype least, qsizetype most, QStringView& group) {
        const qsizetype start = i;
        while (i < n && IsDigit(t[i]))
            ++i;
        group = t.sliced(start, i - start);
        return group.size() >= least && group.size() <= most;
    };
    const auto separator = [&] {
        // A character stored as a surrogate pair is one character to the expression but two units
        // here, so such text is left to the expression.
        if (i >= n || IsDigit(t[i]) || t[i].isSurrogate())
            return false;
        ++i;
        return true;
    };
    if (!digits(1, 4, out.first) || !separator())
        return false;
    const bool firstDash = t[i - 1] == u'-';
    if (!digits(1, 2, out.second) || !separator())
        return false;
    const bool secondDash = t[i - 1] == u'-';
    if (!digits(1, 4, out.third))
        return false;
    // Four, two and two digits joined by dashes is the ISO form, which the expressions must try
    // first.
    if (firstDash && secondDash && out.first.size() == 4 && out.second.size() == 2 && out.third.size() == 2)
        return false;
    if (i == n)
        return true;
    if (!IsBlank(t[i]))
        return false;
    while (i < n && IsBlank(t[i]))
        ++i;
    if (!digits(1, 2, out.hour) || i >= n || t[i] != u':')
        return false;
    ++i;
    if (!digits(2, 2, out.minute))
        return false;
    QStringView seconds;
    // The comma steps over the colon before two digits are demanded. The seconds are checked for
    // form only; ParsePlanDate works in whole minutes and drops them.
    if (i < n && t[i] == u':' && (++i, !digits(2, 2, seconds)))
        return false;
    while (i < n && IsBlank(t[i]))
        ++i;
    // Accepted only as the last two characters; anything else left over makes the final comparison
    // fail.
    if (i + 2 == n && QStringLiteral("AaPp").contains(t[i]) && (t[i + 1] == u'M' || t[i + 1] == u'm')) {
        out.ampm = t.sliced(i, 2);
        i = n;
    }
    out.time = true;
    return i == n;
}

} // namespace

namespace
{

// A group of digits; those the hand-made reader took are ASCII, those the expression took may not be.
int GroupValue(QStringView group)
{
    int v = 0;
    for (const QChar c : group) {
        if (!IsDigit(c))
            return group.toInt();
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// What the hand-made reader leaves: ISO dates and the rarer local forms. False when the text is neither.
bool ReadByExpression(const QString& t, LocalDate& l, int& y, int& m, int& d, int& hour, int& minute)
{
    static const QRegularExpression iso(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    static const QRegularExpression local(
        QStringLiteral(R"(^(\d{1,4})\D(\d{1,2})\D(\d{1,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm])?)?$)"));
    // An ISO match fills the numbers directly and leaves l.read false, so the caller does not
    // reorder them by locale. Without a time the hour keeps the -1 it came with.
    if (const auto mi = iso.match(t); mi.hasMatch()) {
        y = mi.captured(1).toInt();
        m = mi.captured(2).toInt();
        d = mi.captured(3).toInt();
        if (mi.hasCaptured(4)) {
            hour = mi.captured(4).toInt();
            minute = mi.captured(5).toInt();
        }
        return true;
    }
    const auto ml = local.match(t);
    if (!ml.hasMatch())
        return false;
    // The views point into t, which outlives the match.
    l.first = ml.capturedView(1);
    l.second = ml.capturedView(2);
    l.third = ml.capturedView(3);
    l.time = ml.hasCaptured(4);
    l.hour = ml.capturedView(4);
    l.minute = ml.capturedView(5);
    l.ampm = ml.capturedView(7);
    l.read = true;
    return true;
}

} // namespace

bool ParsePlanDate(const QString& text, const rt::LocaleProfile& locale, int defaultMinuteOfDay, PlanDate& out)
{
    return ParsePlanDate(QStringView(text), locale, defaultMinuteOfDay, out);
}

// Returns false for text that is no date and then leaves out untouched. NA is a successful result,
// not a failure.
bool ParsePlanDate(QStringView text, const rt::LocaleProfile& locale, int defaultMinuteOfDay, PlanDate& out)
{
    const QStringView t = rt::Trimmed(text);
    // "NA" in any case, as a case-insensitive comparison folds each character; most dates of a plan are NA.
    // Only "n" and "a" fold to themselves among ASCII letters, and their capitals to them.
    const auto folds = [](QChar c, char16_t lower) {
        const char16_t u = c.unicode();
        // Setting bit 0x20 turns an ASCII capital into its small letter: N is 0x4E and becomes
        // 0x6E, n.
        return u < 0x80 ? (u | 0x20) == lower : QChar::toCaseFolded(u) == lower;
    };
    if (t.size() == 2 && folds(t[0], u'n') && folds(t[1], u'a')) {
        out = PlanDate();
        return true;
    }
    // An hour of -1 means that no time was given, and the default minute then applies.
    int y = 0, m = 0, d = 0, hour = -1, minute = 0;
    QString ampm;
    LocalDate l;
    l.read = ReadLocalDate(t, l);
    QString whole; // the text the expressions read, which the views they return point into
    if (!l.read && !ReadByExpression(whole = t.toString(), l, y, m, d, hour, minute))
        return false;
    if (l.read) {
        const int a = GroupValue(l.first), b = GroupValue(l.second), c = GroupValue(l.third);
        const bool yearFirst = l.first.size() == 4;
        // Four leading digits are a year whatever the locale says. Otherwise the locale decides:
        // 03/04/25 is 3 April 2025 with the day first and 4 March 2025 with the month first.
        if (yearFirst || locale.dateOrder == rt::DateOrder::YMD) {
            y = a, m = b, d = c;
        } else if (locale.dateOrder == rt::DateOrder::DMY) {
            d = a, m = b, y = c;
        } else {
            m = a, d = b, y = c;
        }
        // Short years below 30 belong to this century and the rest to the last: 29 is 2029, 30 is
        // 1930.
        if (!yearFirst && l.third.size() <= 2)
            y += y < 30 ? 2000 : 1900;
        if (l.time) {
            hour = GroupValue(l.hour);
            minute = GroupValue(l.minute);
            ampm = l.ampm.toString().toUpper();
        }
    }
    const QDate date(y, m, d);
    if (!date.isValid())
        return false;
    int minuteOfDay = defaultMinuteOfDay;
    if (hour >= 0) {
        // Twelve is the odd case of the 12-hour clock: 12 PM stays 12 and 12 AM becomes 0, while
        // 1:05 PM becomes 13:05, minute 785.
        if (ampm == QLatin1String("PM") && hour < 12)
            hour += 12;
        else if (ampm == QLatin1String("AM") && hour == 12)
            hour = 0;
        if (hour > 24 || minute > 59)
            return false;
        minuteOfDay = hour * 60 + minute;
    }
    out = PlanDate::FromDate(date, minuteOfDay);
    return true;
}

namespace
{

// Lets NA through and raises an error for a date outside the range, quoting the value as it was
// given.
PlanDate Held(PlanDate d, const QVariant& value)
{
    if (!d.IsNA() && !d.InRange())
        RaiseInvalid(QStringLiteral("The date \"%1\" lies outside the dates a plan can hold.").arg(value.toString()));
    return d;
}

} // namespace

PlanDate ToPlanDate(const QVariant& value, const rt::LocaleProfile& locale, int defaultMinuteOfDay)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        // A date with a time brings its own minute, so the default is used only for the plain date
        // below and for text without a time.
        return Held(PlanDate::FromDateTime(value.toDateTime()), value);
    case QMetaType::QDate:
        return Held(PlanDate::FromDate(value.toDate(), defaultMinuteOfDay), value);
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const PlanDate d = PlanDate::FromDayNumber(value.toDouble());
        // FromDayNumber answers NA for numbers out of range; a number cannot mean NA on purpose,
        // so this is an error.
        if (d.IsNA())
            RaiseInvalid(QStringLiteral("The value %1 is not a date a plan can hold.").arg(value.toDouble()));
        return d;
    }
    default:
        break;
    }
    // Other types are read as their text. An empty value has empty text, which is no date, and
    // ends in the error of TextToPlanDate.
    return TextToPlanDate(value.toString(), locale, defaultMinuteOfDay);
}

PlanDate TextToPlanDate(QStringView text, const rt::LocaleProfile& locale, int defaultMinuteOfDay)
{
    PlanDate out;
    if (!ParsePlanDate(text, locale, defaultMinuteOfDay, out))
        RaiseInvalid(QStringLiteral("The value \"%1\" is not a date.").arg(text));
    return out;
}

QString FormatPlanDate(PlanDate d, const rt::LocaleProfile& locale)
{
    if (d.IsNA())
        return QStringLiteral("NA");
    const QDateTime dt = d.ToDateTime();
    QString s = dt.date().toString(locale.shortDateFormat);
    // Midnight is written without a time. Reading such text back takes the default minute of the
    // reader, so only a default of 0 gives the same date again.
    if (d.MinuteOfDay() != 0)
        s += QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm"));
    return s;
}

} // namespace msp
