// SPDX-License-Identifier: MIT
#pragma once
// The regional settings the program reads: list separator, decimal separator, short date, date order,
// long time. Defaults come from the system locale; tests pin a profile.

#include <QString>

namespace rt
{

enum class DateOrder { MDY = 0, DMY = 1, YMD = 2 };

struct LocaleProfile {
    QString listSeparator; // ";" where the decimal separator is ",", "," otherwise
    QString decimalSeparator;
    QString shortDateFormat; // Qt date format, e.g. "M/d/yyyy"
    QString dateSeparator;
    DateOrder dateOrder = DateOrder::MDY;
    QString longTimeFormat; // Qt time format, e.g. "h:mm:ss AP"
    QString name;           // the locale ("en_US"), for its own parsing of dates and numbers

    static LocaleProfile System();
    static LocaleProfile EnglishUS();
    static LocaleProfile PortugueseBrazil();
    // The profile of a named locale ("pt_BR", "de_DE" ...).
    static LocaleProfile FromLocaleName(const QString& name);
};

} // namespace rt
