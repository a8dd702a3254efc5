// SPDX-License-Identifier: MIT
#pragma once
// Small conversions of SAP PS values into what the planning application takes through the import file
// and the task fields, in the words of the interface language; and the closing line of an import.
// None keeps state; an error (a text that is no number) reaches the caller.

#include <QString>
#include <cstdint>

struct App;
struct Settings;
namespace rt
{
struct LocaleProfile;
}

// Planning-application constraint code from SAP's start type ("1".."3", compared as a value) and finish
// type (compared as text); a finish type overrides a start type.
int16_t ConstraintTypeToMSP(const QString& startType, const QString& finishType);
// The relation word of the interface language for SAP PS's relation type; empty when it matches none.
QString RelationTypeToMSP(const Settings& settings, const QString& sapType);
// The Yes word for a set flag, the No word otherwise, in the interface language.
QString FlagToYesNo(const Settings& settings, const QString& flag);
// "NA" for the empty SAP date (text beginning "00"), else the date text.
QString DateOrNA(const QString& date);
QString DateOrNAIfSet(const QString& date, const QString& flag);
// The work of one of an activity's capacities: SAP's work is for all of them together.
double WorkPerCapacity(double work, double capacities);
// Percent of part in total; 100 when the finish text is a date. Not limited to 100.
double CompletionPercent(double part, double total, const QString& finishText);
// A duration text the planning application reads: days bare, months as days x 30, "H", "W", "M" appended
// for hours, weeks, minutes.
QString ConvertDuration(const QString& duration, const QString& unit, const rt::LocaleProfile& locale);
// "Importation of n objects - m tasks was completed successfully in ..." (or Portuguese); stops the
// progress display.
QString ImportSummaryText(App& app);
