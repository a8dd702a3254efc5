// SPDX-License-Identifier: MIT
#pragma once
// Dates as the program exchanges them: day numbers from 1899-12-30 with the time of day as the
// fraction (the planning application's dates), "YYYYMMDD" with "00000000" for none (SAP's dates), and
// date Format patterns ("yyyymmdd", "dd Mmm yyyy", "HH:MM").

#include <QDate>
#include <QDateTime>
#include <QString>

namespace rt
{

double ToDayNumber(const QDateTime& dt);
double ToDayNumber(const QDate& d);
QDateTime FromDayNumber(double day);

// "YYYYMMDD"; an invalid date gives "00000000".
QString SapDate(const QDate& d);
// A "YYYYMMDD" text; "00000000", blanks or anything unreadable give an invalid date.
QDate FromSapDate(const QString& s);

// Date and time patterns: yyyy, yy, m/mm (month, or minutes right after an hour), mmm (month name,
// English), d/dd, h/hh, n/nn, s/ss; letter case is ignored; other characters are literal.
QString FormatDate(const QDateTime& dt, const QString& pattern);

} // namespace rt
