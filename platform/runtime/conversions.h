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
// Blanks around and a leading sign allowed; the locale's decimal separator (or "."). Raises 13 for a
// text that is no number.
double CDbl(const QString& text, const LocaleProfile& locale);

} // namespace rt
