// SPDX-License-Identifier: MIT
#pragma once
// A value-list item is the code and its text joined by " > "; settings keep only the code.

#include <QString>

// Upper-cases text in place and returns the part before the first " > " (all of it when there is none).
inline QString CodeBeforeArrow(QString& text)
{
    text = text.toUpper();
    const qsizetype arrow = text.indexOf(QLatin1String(" > "));
    return arrow < 0 ? text : text.left(arrow);
}
