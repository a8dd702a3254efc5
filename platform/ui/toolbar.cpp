// SPDX-License-Identifier: MIT
#include "platform/ui/toolbar.h"

#include "platform/runtime/runtime_error.h"
#include "platform/ui/form.h"
#include "platform/ui/ui_context.h"

namespace ui
{
namespace
{
// Keeps the buttons in one list and hands out handles made of the toolbar and a position from 1. A
// handle's property calls look the entry up again each time, so they still work after AddButton
// has grown the list and moved its contents. Most setters write through the reference they get and
// then call Edited, which reports Prop::Items. User clicks are checked first and then raise their
// event inside the busy guard's RunCommand.
[[noreturn]] void OutOfBounds()
{
    rt::Raise(35600, QStringLiteral("Index out of bounds"));
}
} // namespace

Toolbar::Toolbar(Form& owner, const QString& name, int index) : ControlWith(owner, name, index)
{
    SetHeight(420);
}

// Position 1 is buttons[0]; with three buttons, 0 and 4 raise 35600. The reference holds only
// until the list changes, so callers use it at once and don't keep it.
ToolbarButtonData& Toolbar::Data(int index)
{
    Touch();
    if (index < 1 || index > p_.buttons.size())
        OutOfBounds();
    return p_.buttons[index - 1];
}

ToolbarButton Toolbar::AddButton(const QString& key, int style, int image)
{
    Touch();
    ToolbarButtonData b;
    b.key = key;
    b.style = style;
    b.image = image;
    p_.buttons.append(b);
    Edited();
    // The size after the append is the new button's position: the third button gets 3.
    return ToolbarButton(this, int(p_.buttons.size()));
}

int Toolbar::ButtonCount() const
{
    Touch();
    return int(p_.buttons.size());
}

ToolbarButton Toolbar::Buttons(int index)
{
    // Called for its bounds check alone, so a bad position fails here and not at the handle's
    // first use.
    Data(index);
    return ToolbarButton(this, index);
}

ToolbarButton Toolbar::Buttons(const QString& key)
{
    Touch();
    // AddButton accepts repeated keys, and the first match wins. An empty key finds the first
    // button that has none.
    for (int i = 0; i < p_.buttons.size(); ++i)
        if (p_.buttons[i].key == key)
            return ToolbarButton(this, i + 1);
    rt::Raise(35601, QStringLiteral("Element not found"));
}

ImageList* Toolbar::ImageList() const
{
    return Get(&ToolbarProps::imageList);
}
void Toolbar::SetImageList(ui::ImageList* images)
{
    Put(&ToolbarProps::imageList, images, Prop::Items);
}

bool Toolbar::UserClickButton(int index)
{
    if (!Usable() || index < 1 || index > p_.buttons.size())
        return false;
    ToolbarButtonData& b = p_.buttons[index - 1];
    // Separators and placeholders only take up room, so a click on them is refused like one on a
    // disabled or hidden button.
    if (!b.enabled || !b.visible || b.style == tbrSeparator || b.style == tbrPlaceholder)
        return false;
    return Context().busy().RunCommand([&, index] {
        // A check button flips before ButtonClick, so the handler reads the new value: 0 becomes
        // 1, and anything else becomes 0. The reference b is not used after the event, whose
        // handler may add buttons and move the list.
        if (b.style == tbrCheck) {
            b.value = b.value ? 0 : 1;
            Edited();
        }
        ButtonClick.Raise(ToolbarButton(this, index));
    });
}

bool Toolbar::UserClickButtonMenu(int button, int menu)
{
    if (!Usable() || button < 1 || button > p_.buttons.size())
        return false;
    const ToolbarButtonData& b = p_.buttons[button - 1];
    // The button's own state counts as well: an enabled entry of a disabled button is refused.
    if (!b.enabled || !b.visible || menu < 1 || menu > b.menus.size() || !b.menus[menu - 1].enabled)
        return false;
    return Context().busy().RunCommand([&] { ButtonMenuClick.Raise(ButtonMenu(this, button, menu)); });
}

ToolbarButtonData& ToolbarButton::data() const
{
    return toolbar_->Data(index_);
}
QString ToolbarButton::Key() const
{
    return data().key;
}
void ToolbarButton::SetKey(const QString& key)
{
    data().key = key;
}
QString ToolbarButton::Caption() const
{
    return data().caption;
}
void ToolbarButton::SetCaption(const QString& caption)
{
    data().caption = caption;
    toolbar_->Edited();
}
QString ToolbarButton::ToolTipText() const
{
    return data().toolTip;
}
void ToolbarButton::SetToolTipText(const QString& text)
{
    data().toolTip = text;
    toolbar_->Edited();
}
int ToolbarButton::Style() const
{
    return data().style;
}
int ToolbarButton::Image() const
{
    return data().image;
}
void ToolbarButton::SetImage(int image)
{
    data().image = image;
    toolbar_->Edited();
}
bool ToolbarButton::Enabled() const
{
    return data().enabled;
}
void ToolbarButton::SetEnabled(bool enabled)
{
    data().enabled = enabled;
    toolbar_->Edited();
}
bool ToolbarButton::Visible() const
{
    return data().visible;
}
void ToolbarButton::SetVisible(bool visible)
{
    data().visible = visible;
    toolbar_->Edited();
}
int ToolbarButton::Value() const
{
    return data().value;
}
void ToolbarButton::SetValue(int value)
{
    data().value = value;
    toolbar_->Edited();
}

ButtonMenu ToolbarButton::AddButtonMenu(const QString& text, const QString& key)
{
    auto& menus = data().menus;
    menus.append(ButtonMenuData{text, key});
    toolbar_->Edited();
    return ButtonMenu(toolbar_, index_, int(menus.size()));
}

int ToolbarButton::ButtonMenuCount() const
{
    return int(data().menus.size());
}

ButtonMenu ToolbarButton::ButtonMenus(int index) const
{
    if (index < 1 || index > data().menus.size())
        OutOfBounds();
    return ButtonMenu(toolbar_, index_, index);
}

// Looks up in two steps, each with its own bounds check: button 2, entry 3 is buttons[1].menus[2].
// A bad button position already raises in Toolbar::Data.
ButtonMenuData& ButtonMenu::data() const
{
    auto& menus = toolbar_->Data(button_).menus;
    if (index_ < 1 || index_ > menus.size())
        OutOfBounds();
    return menus[index_ - 1];
}
ToolbarButton ButtonMenu::Parent() const
{
    return ToolbarButton(toolbar_, button_);
}
QString ButtonMenu::Text() const
{
    return data().text;
}
void ButtonMenu::SetText(const QString& text)
{
    data().text = text;
    toolbar_->Edited();
}
QString ButtonMenu::Key() const
{
    return data().key;
}
bool ButtonMenu::Enabled() const
{
    return data().enabled;
}
void ButtonMenu::SetEnabled(bool enabled)
{
    data().enabled = enabled;
    toolbar_->Edited();
}
bool ButtonMenu::Visible() const
{
    return data().visible;
}
void ButtonMenu::SetVisible(bool visible)
{
    data().visible = visible;
    toolbar_->Edited();
}

} // namespace ui
