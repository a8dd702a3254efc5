// SPDX-License-Identifier: MIT
#pragma once
// Typed cells. A cell is held in SAP's internal text form: CHAR without trailing blanks, NUMC with its
// leading zeros, DATS "YYYYMMDD" ("00000000" initial), TIMS "HHMMSS", numbers as plain decimal text with
// the field's decimals. Writing converts what the program passes; a value the field cannot hold raises
// a run-time error (13 for a wrong kind of value, 6 for too many digits). Text longer than its field is
// cut, except in key fields.

#include "platform/runtime/locale_profile.h"
#include "platform/sapgui/layout.h"

#include <QDate>
#include <QVariant>

namespace sapgui
{

// The internal form of a value written to a field; raises on values the field cannot hold.
QString ToInternal(const FieldDef& field, const QVariant& value, const rt::LocaleProfile& locale);
// ToInternal of a date and of a number, without a variant for the fields that take them as they are.
QString DateToInternal(const FieldDef& field, const QDate& date, const rt::LocaleProfile& locale);
QString NumberToInternal(const FieldDef& field, double value, const rt::LocaleProfile& locale);
// ToInternal of a text, with the common forms (plain dates, decimals and codes, texts) converted without
// a variant or a double; the result is the same.
QString TextToInternal(const FieldDef& field, QStringView text, const rt::LocaleProfile& locale);
// ToInternal of a text; a text that already is the internal form comes back shared, not copied.
QString TextCell(const FieldDef& field, const QString& text, const rt::LocaleProfile& locale);
// The initial value of a field in internal form.
QString InitialValue(const FieldDef& field);
// What a read gives: text for CHAR/NUMC/TIMS, a date for DATS (the text "00000000" when initial),
// numbers as numbers.
QVariant FromInternal(const FieldDef& field, const QString& internal);
// FromInternal(field, internal).toDouble(), with the plain decimal form of an amount read without Qt's
// number parser: a large project reads it for every activity.
double NumberFromInternal(const FieldDef& field, const QString& internal);
// The field at its full output width, as RFC_READ_TABLE puts it into a work area.
QString ToOutput(const FieldDef& field, const QString& internal);
// The same, appended to a work area being built.
void AppendOutput(QString& workArea, const FieldDef& field, const QString& internal);

} // namespace sapgui
