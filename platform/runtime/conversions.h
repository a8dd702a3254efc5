// SPDX-License-Identifier: MIT
#pragma once
// The general conversions between numbers and text under the regional settings: a number as text in
// its shortest form (up to 15 significant digits, the decimal separator, no grouping), and a text read
// as a number.

#include "platform/runtime/locale_profile.h"

#include <QString>

namespace rt
{

QString CStr(double v, const LocaleProfile& locale);
// CStr of a whole number that fits (most amounts of a file), as ASCII digits written from out (room for
// 24); the end of the digits, or nullptr when the number needs the general conversion.
char* WholeDigits(double v, char* out);
// Blanks around and a leading sign allowed; the locale's decimal separator (or "."). Raises 13 for a
// text that is no number.
double CDbl(const QString& text, const LocaleProfile& locale);

} // namespace rt
