// SPDX-License-Identifier: MIT
#include "platform/msproject/duration_text.h"

#include "platform/msproject/errors.h"
#include "platform/msproject/plan_date.h"
#include "platform/runtime/text.h"

#include <QVarLengthArray>
#include <charconv>
#include <cmath>

namespace msp
{

// Turns duration texts into working minutes and back. Reading splits a text into a number and a
// unit word, then scales by the minutes of that unit; writing picks days or hours and appends the
// number with its unit word. The lengths of days, weeks and months come from the caller's
// TimeUnits, so the same text can mean different minutes under different settings. A percentage
// has no length of its own and yields 0 here, so ParseDurationMinutes rejects it before scaling.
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

std::optional<TimeUnit> UnitOfWord(QStringView word)
{
    // Every known word is ASCII: such a word is lowered in place, any other the full way.
    char ascii[16];
    // A word longer than the buffer takes the QString path, which keeps the loop below from
    // writing past the end.
    bool plain = word.size() <= qsizetype(sizeof ascii);
    for (qsizetype i = 0; plain && i < word.size(); ++i) {
        const char16_t c = word[i].unicode();
        plain = c < 0x80;
        ascii[i] = char(c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
    }
    const QString lowered = plain ? QString() : word.toString().toLower();
    // The buffer has no terminating zero, so its length is taken from the word.
    const auto is = [&](const char* known) {
        return plain ? QLatin1String(ascii, word.size()) == QLatin1String(known) : lowered == QLatin1String(known);
    };
    if (word.isEmpty())
        return std::nullopt;
    if (is("%"))
        return TimeUnit::Percent;
    // "m" alone means minutes; months need at least "mo".
    if (is("m") || is("min") || is("mins") || is("minute") || is("minutes"))
        return TimeUnit::Minutes;
    if (is("h") || is("hr") || is("hrs") || is("hour") || is("hours"))
        return TimeUnit::Hours;
    if (is("d") || is("dy") || is("day") || is("days") || is("dia") || is("dias"))
        return TimeUnit::Days;
    if (is("w") || is("wk") || is("wks") || is("week") || is("weeks"))
        return TimeUnit::Weeks;
    if (is("mo") || is("mon") || is("mons") || is("month") || is("months"))
        return TimeUnit::Months;
    return std::nullopt;
}

} // namespace

// Gives nothing when the number or the unit word cannot be read. With a decimal comma, "-1,5 days"
// collects "-1.5" and returns -1.5 in Days. The sign is kept, so callers that need a positive
// amount must test for it.
std::optional<ParsedAmount> ParseAmount(QStringView text, TimeUnit defaultUnit, QChar decimal)
{
    const QStringView t = rt::Trimmed(text);
    qsizetype i = 0;
    // The sign and the digits, the decimal mark as ".": links and durations come by the thousand.
    QVarLengthArray<QChar, 32> number;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        number.append(t[i++]);
    // Lets blanks stand between sign and digits, as in "+ 2d".
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    bool digits = false;
    // A point is accepted as well as the caller's decimal mark, and both are stored as a point.
    while (i < t.size() && (t[i].isDigit() || t[i] == QLatin1Char('.') || t[i] == decimal)) {
        digits = digits || t[i].isDigit();
        number.append(t[i].isDigit() ? t[i] : QLatin1Char('.'));
        ++i;
    }
    // Without this flag a lone sign or decimal mark would pass as a number.
    if (!digits)
        return std::nullopt;
    const std::optional<double> read = rt::ToDouble(QStringView(number.data(), number.size()));
    if (!read || !std::isfinite(*read))
        return std::nullopt;
    const double value = *read;
    // An estimated duration ("2d?") reads as the plain duration.
    QStringView word = rt::Trimmed(t.sliced(i));
    if (word.endsWith(QLatin1Char('?')))
        word.chop(1);
    // The default unit holds only when no word follows: "2" and "2?" both take it, while an
    // unknown word fails the whole text instead of falling back.
    ParsedAmount out{value, defaultUnit};
    if (!word.isEmpty()) {
        const auto unit = UnitOfWord(word);
        if (!unit)
            return std::nullopt;
        out.unit = *unit;
    }
    return out;
}

// Raises on unreadable, negative and percentage texts. "1.5h" becomes 1.5 * 60 = 90 minutes;
// fractions of a minute are rounded.
int64_t ParseDurationMinutes(QStringView text, const TimeUnits& units, TimeUnit defaultUnit, QChar decimal)
{
    const auto amount = ParseAmount(text, defaultUnit, decimal);
    if (!amount || amount->unit == TimeUnit::Percent || amount->value < 0)
        RaiseInvalid(QStringLiteral("The duration \"%1\" is not valid.").arg(text));
    const double minutes = amount->value * double(units.MinutesPer(amount->unit));
    // Tested while still a double, since rounding a value too large for the integer type gives no
    // usable result.
    if (!FitsPlanSpan(minutes))
        RaiseInvalid(QStringLiteral("The duration \"%1\" is longer than a plan can hold.").arg(text));
    return int64_t(std::llround(minutes));
}

namespace
{

// QString::number(value, 'g', 12) of a value of whole hundredths below 1e10, whose twelve digits are all
// its own, written without the general number formatter: a plan's lags are all such values.
bool AppendHundredths(QString& out, double value, QChar decimal)
{
    // Written as a negated range so that NaN fails it too. Negative values, and zero with a minus
    // sign, go to the general formatter.
    if (!(value >= 0 && value < 1e10) || std::signbit(value))
        return false;
    const long long hundredths = std::llround(value * 100);
    // Only values that survive the round trip are written here: 2.5 gives 250 and comes back as
    // 2.5, while a third gives 33, comes back as 0.33 and is refused. Nothing has been appended by
    // then, so the caller can still write the whole number.
    if (double(hundredths) / 100 != value)
        return false;
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, hundredths / 100).ptr;
    out.append(QLatin1String(digits, end - digits));
    // The tenths digit is written even when it is 0, the hundredths digit only when it is not:
    // 2.05 ends in "05", 2.5 in "5".
    if (const int fraction = int(hundredths % 100); fraction != 0) {
        out.append(decimal);
        out.append(QLatin1Char(char('0' + fraction / 10)));
        if (fraction % 10 != 0)
            out.append(QLatin1Char(char('0' + fraction % 10)));
    }
    return true;
}

} // namespace

void AppendAmount(QString& out, double value, TimeUnit unit, QChar decimal)
{
    if (!AppendHundredths(out, value, decimal)) {
        QString number = QString::number(value, 'g', 12);
        // QString::number writes a point whatever the locale, so the caller's mark is put in
        // afterwards.
        number.replace(QLatin1Char('.'), decimal);
        out += number;
    }
    // Both 1 and -1 take the singular; 0 and fractions such as 0.5 take the plural.
    const bool one = std::fabs(value) == 1.0;
    switch (unit) {
    case TimeUnit::Minutes:
        out += one ? QLatin1String(" min") : QLatin1String(" mins");
        break;
    case TimeUnit::Hours:
        out += one ? QLatin1String(" hr") : QLatin1String(" hrs");
        break;
    case TimeUnit::Days:
        out += one ? QLatin1String(" day") : QLatin1String(" days");
        break;
    case TimeUnit::Weeks:
        out += one ? QLatin1String(" wk") : QLatin1String(" wks");
        break;
    case TimeUnit::Months:
        out += one ? QLatin1String(" mon") : QLatin1String(" mons");
        break;
    case TimeUnit::Percent:
        out += QLatin1Char('%');
        break;
    }
}

QString FormatAmount(double value, TimeUnit unit, QChar decimal)
{
    QString out;
    AppendAmount(out, value, unit, decimal);
    return out;
}

// Days are the usual unit; whole hours short of a day are used when hundredths of a day cannot
// express them. With 480 minutes a day, 240 gives "0.5 days", but 60 would be 0.125 days and
// becomes "1 hr". 90 is no whole hour, so it is rounded to "0.19 days".
QString FormatDuration(int64_t minutes, const TimeUnits& units, QChar decimal)
{
    const double days = double(minutes) / double(units.minutesPerDay);
    if (minutes != 0 && minutes < units.minutesPerDay && minutes % 60 == 0 && days != std::round(days * 100) / 100)
        return FormatAmount(double(minutes) / 60.0, TimeUnit::Hours, decimal);
    return FormatAmount(std::round(days * 100) / 100, TimeUnit::Days, decimal);
}

} // namespace msp
