// SPDX-License-Identifier: MIT
#pragma once
// Text routines shared by the writers, the log and the status texts.

#include "platform/runtime/locale_profile.h"
#include "platform/runtime/text.h"

#include <QString>

// Every occurrence replaced, scanning on behind each replacement; an empty searched text changes nothing.
inline QString ReplaceText(const QString& text, const QString& find, const QString& with)
{
    return rt::Replace(text, find, with);
}

// Seconds as "1 h 2 min 5.50 s", "1 min 5.00 s" or "5.12 s"; "" for a negative number.
QString FormatElapsed(double seconds, const rt::LocaleProfile& locale);
