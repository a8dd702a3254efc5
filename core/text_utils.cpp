// SPDX-License-Identifier: MIT
#include "core/text_utils.h"

#include <cmath>

// Splits seconds into whole hours, whole minutes and a rest with two decimals: 3725.5 gives h = 1,
// m = 2 and s = 5.5, while a negative input floors h below zero, so no branch matches.
QString FormatElapsed(double seconds, const rt::LocaleProfile& locale)
{
    const double x = seconds / 3600.0;
    const double h = std::floor(x);
    const double m = std::floor((x - h) * 60.0);
    const double s = ((x - h) * 60.0 - m) * 60.0;
    const QChar decimal = locale.decimalSeparator.isEmpty() ? QLatin1Char('.') : locale.decimalSeparator.at(0);
    const QString sec = rt::Format(s, QStringLiteral("#0.00"), decimal) + QStringLiteral(" s");
    if (h > 0)
        return QStringLiteral("%1 h %2 min ").arg(qint64(h)).arg(qint64(m)) + sec;
    if (h == 0 && m > 0)
        return QStringLiteral("%1 min ").arg(qint64(m)) + sec;
    if (h == 0 && m == 0)
        return sec;
    return {};
}
