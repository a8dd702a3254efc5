// SPDX-License-Identifier: MIT
#include "platform/runtime/locale_profile.h"

#include <QLocale>

namespace rt
{

namespace
{

LocaleProfile FromQLocale(const QLocale& loc)
{
    LocaleProfile p;
    p.decimalSeparator = loc.decimalPoint();
    p.listSeparator = p.decimalSeparator == QLatin1String(",") ? QStringLiteral(";") : QStringLiteral(",");
    p.shortDateFormat = loc.dateFormat(QLocale::ShortFormat);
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
    return FromQLocale(QLocale::system());
}

LocaleProfile LocaleProfile::FromLocaleName(const QString& name)
{
    return FromQLocale(QLocale(name));
}

LocaleProfile LocaleProfile::EnglishUS()
{
    return {QStringLiteral(","), QStringLiteral("."), QStringLiteral("M/d/yyyy"),
            QStringLiteral("/"), DateOrder::MDY,      QStringLiteral("h:mm:ss AP"), QStringLiteral("en_US")};
}

LocaleProfile LocaleProfile::PortugueseBrazil()
{
    return {QStringLiteral(";"), QStringLiteral(","), QStringLiteral("dd/MM/yyyy"),
            QStringLiteral("/"), DateOrder::DMY,      QStringLiteral("HH:mm:ss"),   QStringLiteral("pt_BR")};
}

} // namespace rt
