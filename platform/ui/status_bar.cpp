// SPDX-License-Identifier: MIT
#include "platform/ui/status_bar.h"

#include "platform/runtime/runtime_error.h"
#include "platform/ui/form.h"
#include "platform/ui/ui_context.h"

namespace ui
{

// Keeps the panels in one list and hands out StatusPanel handles that hold just the bar and a
// position. A handle stores no panel data: its getters and setters go back through
// StatusBar::Data, which checks the position again and reaches the live entry. Changes to what the
// bar shows are announced as Prop::Items, by Changed for panels and by Put for the simple text and
// style. User clicks come in through separate methods that refuse bad positions by returning
// false, where program access raises a run-time error.
StatusBar::StatusBar(Form& owner, const QString& name, int index) : ControlWith(owner, name, index)
{
    // In twips, 1440 to the inch: 330 is 22 pixels at 96 dpi.
    SetHeight(330);
}

// Position 1 is list entry 0, so with three panels 0 and 4 both raise. The reference points into
// the list and must not be kept across AddPanel, whose append may move the entries.
PanelData& StatusBar::Data(int index)
{
    Touch();
    if (index < 1 || index > p_.panels.size())
        rt::Raise(35600, QStringLiteral("Index out of bounds"));
    return p_.panels[index - 1];
}

StatusPanel StatusBar::AddPanel(const QString& key, const QString& text, int style)
{
    Touch();
    PanelData panel;
    panel.key = key;
    panel.text = text;
    panel.style = style;
    p_.panels.append(panel);
    Changed(Prop::Items);
    // The size after the append is the new panel's own position: the third panel gets 3.
    return StatusPanel(this, int(p_.panels.size()));
}

int StatusBar::PanelCount() const
{
    Touch();
    return int(p_.panels.size());
}

StatusPanel StatusBar::Panels(int index)
{
    // Called for its range check alone, so a bad position fails here and not at the handle's first
    // use.
    Data(index);
    return StatusPanel(this, index);
}

// Searches from the front with an exact comparison, so the first of two panels with the same key
// wins.
StatusPanel StatusBar::Panels(const QString& key)
{
    Touch();
    for (int i = 0; i < p_.panels.size(); ++i)
        if (p_.panels[i].key == key)
            return StatusPanel(this, i + 1);
    rt::Raise(35601, QStringLiteral("Element not found"));
}

QString StatusBar::SimpleText() const
{
    return Get(&StatusBarProps::simpleText);
}
void StatusBar::SetSimpleText(const QString& text)
{
    Put(&StatusBarProps::simpleText, text, Prop::Items);
}
int StatusBar::Style() const
{
    return Get(&StatusBarProps::style);
}
void StatusBar::SetStyle(int style)
{
    Put(&StatusBarProps::style, style, Prop::Items);
}

bool StatusBar::UserClickPanel(int index)
{
    if (!Usable() || index < 1 || index > p_.panels.size())
        return false;
    PanelClick.Raise(StatusPanel(this, index));
    return true;
}

bool StatusBar::UserDblClickPanel(int index)
{
    if (!Usable() || index < 1 || index > p_.panels.size())
        return false;
    // The click is raised before the command starts, outside the busy guard; only the double click
    // runs inside it, and the guard's result goes back to the caller.
    PanelClick.Raise(StatusPanel(this, index));
    return Context().busy().RunCommand([&] { PanelDblClick.Raise(StatusPanel(this, index)); });
}

PanelData& StatusPanel::data() const
{
    return bar_->Data(index_);
}
void StatusPanel::Edited() const
{
    bar_->Changed(Prop::Items);
}

QString StatusPanel::Text() const
{
    return data().text;
}
void StatusPanel::SetText(const QString& text)
{
    // Setting the same text again ends here, so repeated updates cause no refresh.
    if (data().text == text)
        return;
    data().text = text;
    Edited();
}
QString StatusPanel::Key() const
{
    return data().key;
}
void StatusPanel::SetKey(const QString& key)
{
    // Announces nothing; Panels(key) reads the keys afresh at each call, so the new key counts at
    // once.
    data().key = key;
}
QString StatusPanel::ToolTipText() const
{
    return data().toolTip;
}
void StatusPanel::SetToolTipText(const QString& text)
{
    data().toolTip = text;
    Edited();
}
Picture StatusPanel::Picture() const
{
    return data().picture;
}
void StatusPanel::SetPicture(const ui::Picture& picture)
{
    data().picture = picture;
    Edited();
}
int StatusPanel::Width() const
{
    return data().width;
}
void StatusPanel::SetWidth(int twips)
{
    // Checked before anything is written, so a refused width leaves the panel as it was. Zero is
    // accepted.
    if (twips < 0)
        rt::Raise(380, QStringLiteral("Invalid property value"));
    data().width = twips;
    Edited();
}
int StatusPanel::Style() const
{
    return data().style;
}
void StatusPanel::SetStyle(int style)
{
    data().style = style;
    Edited();
}
int StatusPanel::Alignment() const
{
    return data().alignment;
}
void StatusPanel::SetAlignment(int alignment)
{
    data().alignment = alignment;
    Edited();
}
int StatusPanel::AutoSize() const
{
    return data().autoSize;
}
void StatusPanel::SetAutoSize(int autoSize)
{
    data().autoSize = autoSize;
    Edited();
}
bool StatusPanel::Visible() const
{
    return data().visible;
}
void StatusPanel::SetVisible(bool visible)
{
    // A hidden panel stays in the list, so the positions of the panels after it do not shift.
    data().visible = visible;
    Edited();
}

} // namespace ui
