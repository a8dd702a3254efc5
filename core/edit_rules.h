// SPDX-License-Identifier: MIT
#pragma once
// Editing rules the settings dialogs share. Each writes a box only when the text really changes, so the
// change that the write raises finds nothing more to do.

#include "platform/ui/text_box.h"

#include <QString>

// Upper-cases the box's text with the caret kept where it was.
inline void UpperCaseInPlace(ui::TextBox& box)
{
    const QString upper = box.Text().toUpper();
    if (upper == box.Text())
        return;
    const int caret = box.SelStart();
    box.SetText(upper);
    box.SetSelStart(caret);
}

// A box whose whole text is "?" gets the example value.
inline void ReplaceQuestionMark(ui::TextBox& box, const QString& example)
{
    if (box.Text() == QLatin1String("?"))
        box.SetText(example);
}

inline void SelectWholeText(ui::TextBox& box)
{
    box.SetSelStart(0);
    box.SetSelLength(int(box.Text().size()));
}
