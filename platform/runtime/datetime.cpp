// SPDX-License-Identifier: MIT
#include "platform/runtime/datetime.h"

#include <cmath>

namespace rt
{

namespace
{
// Day 0 of the day numbers; 1 January 1900 is day 2.
const QDate kEpoch(1899, 12, 30);
}

double ToDayNumber(const QDate& d)
{
    return double(kEpoch.daysTo(d));
}

double ToDayNumber(const QDateTime& dt)
{
    const QTime t = dt.time();
    // The time is the fraction of a day: 18:00 is 64800000 / 86400000 = 0.75.
    return ToDayNumber(dt.date()) + t.msecsSinceStartOfDay() / 86400000.0;
}

QDateTime FromDayNumber(double day)
{
    // floor, not truncation, keeps the fraction positive before the epoch: -0.25 is day -1 plus
    // 0.75, so 18:00 on 29 December 1899, as ToDayNumber counts it.
    const double whole = std::floor(day);
    // Round to the second so that 0.5/24 style fractions come back as exact times.
    const qint64 secs = qint64(std::llround((day - whole) * 86400.0));
    // Rounding can give a full 86400 seconds, as for a fraction of 0.999999; adding them to
    // midnight carries into the next day, which a QTime could not hold.
    return QDateTime(kEpoch.addDays(qint64(whole)), QTime(0, 0)).addSecs(secs);
}

QString SapDate(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000");
}

QDate FromSapDate(const QString& s)
{
    const QString t = s.trimmed();
    // Eight zeros stand for no date, as SapDate writes them, and give an invalid QDate.
    if (t.size() != 8 || t == QLatin1String("00000000"))
        return {};
    return QDate::fromString(t, QStringLiteral("yyyyMMdd"));
}

// Reads the pattern in runs of one letter, in either case, and the length of a run picks the form.
// 5 January 2026 09:07 under "dd.mm.yyyy hh:mm" gives "05.01.2026 09:07".
QString FormatDate(const QDateTime& dt, const QString& pattern)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    bool afterHour = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        int n = 1;
        while (i + n < pattern.size() && pattern[i + n].toLower() == c)
            ++n;
        const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
        switch (c.unicode()) {
        case 'y':
            out += n >= 4 ? QString::number(d.year()) : two(d.year() % 100);
            break;
        case 'm':
            // "m" is the month unless the last letter run was "h"; then one or two of them are
            // minutes. "n" is minutes anywhere.
            if (afterHour && n <= 2)
                out += n == 2 ? two(t.minute()) : QString::number(t.minute());
            else if (n >= 3)
                out += QLatin1String(kMonths[d.month() - 1]);
            else
                out += n == 2 ? two(d.month()) : QString::number(d.month());
            break;
        case 'd':
            out += n == 2 ? two(d.day()) : QString::number(d.day());
            break;
        case 'h':
            out += n == 2 ? two(t.hour()) : QString::number(t.hour());
            break;
        case 'n':
            out += n == 2 ? two(t.minute()) : QString::number(t.minute());
            break;
        case 's':
            out += n == 2 ? two(t.second()) : QString::number(t.second());
            break;
        default:
            // Copied from the pattern itself, since c has been lowered.
            out += pattern.mid(i, n);
            break;
        }
        // Separators such as ":" leave the flag alone, so it lasts from "hh" to "mm"; any other
        // letter ends it.
        if (c == QLatin1Char('h'))
            afterHour = true;
        else if (c.isLetter())
            afterHour = false;
        i += n;
    }
    return out;
}

} // namespace rt
