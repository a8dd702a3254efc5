// SPDX-License-Identifier: MIT
#include "platform/runtime/locale_profile.h"

#include <QLocale>
#include <QRegularExpression>

namespace rt
{

namespace
{

// A two-digit year reads 2030 back as 1930; a month name or a missing day does not read back under another
// locale. Such a desktop gets a numeric four-digit form.
QString FourDigitYear(QString format)
{
    static const QRegularExpression years(QStringLiteral("y+"));
    format.replace(years, QStringLiteral("yyyy"));
    const bool numeric = format.count(QLatin1Char('M')) <= 2 && format.contains(QLatin1Char('d')) &&
                         format.contains(QLatin1Char('M')) && format.contains(QLatin1Char('y'));
    static const QRegularExpression others(QStringLiteral("[^dMy\\s./-]"));
    if (!numeric || format.contains(others) || format.contains(QLatin1String("ddd")))
        return QStringLiteral("yyyy-MM-dd");
    return format;
}

LocaleProfile FromQLocale(const QLocale& loc)
{
    LocaleProfile p;
    p.decimalSeparator = loc.decimalPoint();
    p.listSeparator = p.decimalSeparator == QLatin1String(",") ? QStringLiteral(";") : QStringLiteral(",");
    p.shortDateFormat = FourDigitYear(loc.dateFormat(QLocale::ShortFormat));
    p.longTimeFormat = loc.timeFormat(QLocale::LongFormat);
    p.name = loc.name();

    const QString f = p.shortDateFormat.toLower();
    const auto y = f.indexOf(QLatin1Char('y')), m = f.indexOf(QLatin1Char('m')), d = f.indexOf(QLatin1Char('d'));
    if (y >= 0 && y < m && y < d)
        p.dateOrder = DateOrder::YMD;
    else if (d >= 0 && d < m)
        p.dateOrder = DateOrder::DMY;
    else
        p.dateOrder = DateOrder::MDY;
    for (QChar c : p.shortDateFormat) {
        if (!c.isLetter()) {
            p.dateSeparator = c;
            break;
        }
    }
    if (p.dateSeparator.isEmpty())
        p.dateSeparator = QStringLiteral("/");
    return p;
}

} // namespace

LocaleProfile LocaleProfile::System()
{
    // The default locale is the desktop's unless the process set one (tests run under each real locale so).
    return FromQLocale(QLocale());
}

LocaleProfile LocaleProfile::FromLocaleName(const QString& name)
{
    return FromQLocale(QLocale(name));
}

LocaleProfile LocaleProfile::EnglishUS()
{
    return {QStringLiteral(","), QStringLiteral("."),          QStringLiteral("M/d/yyyy"), QStringLiteral("/"),
            DateOrder::MDY,      QStringLiteral("h:mm:ss AP"), QStringLiteral("en_US")};
}

LocaleProfile LocaleProfile::PortugueseBrazil()
{
    return {QStringLiteral(";"), QStringLiteral(","),        QStringLiteral("dd/MM/yyyy"), QStringLiteral("/"),
            DateOrder::DMY,      QStringLiteral("HH:mm:ss"), QStringLiteral("pt_BR")};
}

} // namespace rt
