// SPDX-License-Identifier: MIT
#include "platform/runtime/conversions.h"

#include "platform/runtime/runtime_error.h"

#include <charconv>
#include <cmath>

namespace rt
{

namespace
{

// Falls back to a point when the profile has no separator, and uses just the first character of a
// longer one.
QChar Decimal(const LocaleProfile& locale)
{
    return locale.decimalSeparator.isEmpty() ? QLatin1Char('.') : locale.decimalSeparator.at(0);
}

} // namespace

// Below 1e15 a whole double is exact and has at most 15 digits. NaN, infinities and negative zero
// fail the test and are left to the general conversion. No terminating zero is written.
char* WholeDigits(double v, char* out)
{
    if (!(v == std::trunc(v) && std::abs(v) < 1e15 && !(v == 0 && std::signbit(v))))
        return nullptr;
    return std::to_chars(out, out + 24, qint64(v)).ptr;
}

QString CStr(double v, const LocaleProfile& locale)
{
    // A whole number is its digits: no need for the general conversion.
    char digits[24];
    if (const char* end = WholeDigits(v, digits))
        return QString::fromLatin1(digits, end - digits);
    // The 'g' form turns to an exponent for small numbers. 0.00001234 has a floor(log10) of -5, so
    // it is written again with 14 + 5 = 19 decimals, still 15 significant digits, and the zeros at
    // the end are trimmed below.
    QString text = QString::number(v, 'g', 15);
    // Plain digits where the number fits, as the general conversion writes it.
    if (text.contains(QLatin1Char('e')) && std::abs(v) >= 1e-5 && std::abs(v) < 1e15)
        text = QString::number(v, 'f', 15 - 1 - int(std::floor(std::log10(std::abs(v)))));
    if (text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // Comes last because the trimming above looks for a point.
    text.replace(QLatin1Char('.'), Decimal(locale));
    return text;
}

double CDbl(const QString& text, const LocaleProfile& locale)
{
    QString t = text.trimmed();
    if (Decimal(locale) != QLatin1Char('.'))
        t.replace(Decimal(locale), QLatin1Char('.'));
    if (t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || t.isEmpty())
        Raise(kTypeMismatch);
    return v;
}

} // namespace rt
