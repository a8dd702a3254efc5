// SPDX-License-Identifier: MIT
#pragma once
// The label-editing protocol shared by the tree view and the list view: BeforeLabelEdit may cancel the
// start; AfterLabelEdit gets Cancel and the new text (a null text when the user cancelled) and may refuse
// it. The edit is over before AfterLabelEdit runs, so its handler may start the next one.

#include "platform/ui/event.h"

#include <QString>
#include <functional>

namespace ui
{

// Starts editing the item selected() names (0: none); editing holds it when the edit started.
inline bool BeginLabelEdit(const std::function<int()>& selected, int& editing, const Event<int&>& before)
{
    if (!selected())
        return false;
    int cancel = 0;
    before.Raise(cancel);
    if (cancel || !selected())
        return false;
    editing = selected();
    return true;
}

// Ends the running edit; returns the id whose text is to become text, 0 when nothing is to change.
inline int FinishLabelEdit(int& editing, QString& text, bool cancelled, const Event<int&, QString&>& after)
{
    const int id = editing;
    editing = 0;
    int cancel = 0;
    if (cancelled)
        text = QString();
    else if (text.isNull())
        text = QStringLiteral("");
    after.Raise(cancel, text);
    return cancel || cancelled ? 0 : id;
}

} // namespace ui
