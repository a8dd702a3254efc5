// SPDX-License-Identifier: MIT
#include "platform/ui/menu.h"

#include "platform/ui/form.h"
#include "platform/ui/ui_context.h"

namespace ui
{

// Builds the menu tree and turns user clicks into Click events. A sub-item enters itself in its
// parent's list on construction and leaves it on destruction, so a parent has to outlive its
// sub-items. The properties live in p_, and design_ is the copy that SaveDesign takes and
// RestoreDesign puts back.
Menu::Menu(Form& owner, const QString& name, const QString& caption, int index) : Control(owner, name, index)
{
    p_.caption = caption;
}

// The form comes from the parent, so a sub-item is on the same form as the item above it.
Menu::Menu(Menu& parent, const QString& name, const QString& caption, int index)
    : Control(parent.Parent(), name, index), parent_(&parent)
{
    p_.caption = caption;
    SetContainer(parent);
    parent.items_.append(this);
}

Menu::~Menu()
{
    if (parent_)
        parent_->items_.removeOne(this);
}

void Menu::SaveDesign()
{
    Control::SaveDesign();
    design_ = p_;
}

void Menu::RestoreDesign()
{
    Control::RestoreDesign();
    p_ = design_;
}

QString Menu::Caption() const
{
    Touch();
    return p_.caption;
}

void Menu::SetCaption(const QString& caption)
{
    Touch();
    if (p_.caption == caption)
        return;
    p_.caption = caption;
    Changed(Prop::Caption);
}

bool Menu::Checked() const
{
    Touch();
    return p_.checked;
}

void Menu::SetChecked(bool checked)
{
    Touch();
    if (p_.checked == checked)
        return;
    p_.checked = checked;
    Changed(Prop::Value);
}

bool Menu::WindowList() const
{
    Touch();
    return p_.windowList;
}

void Menu::SetWindowList(bool list)
{
    Touch();
    p_.windowList = list;
    Changed(Prop::Items);
}

Picture Menu::Bitmap() const
{
    Touch();
    return p_.bitmap;
}

void Menu::SetBitmap(const Picture& picture)
{
    Touch();
    p_.bitmap = picture;
    Changed(Prop::Picture);
}

bool Menu::UserClick()
{
    // A separator is known by its caption alone, so setting the caption to "-" at run time also
    // stops clicks.
    if (!Usable() || IsSeparator())
        return false;
    if (!items_.isEmpty()) {
        Click.Raise();
        return true;
    }
    return Context().busy().RunCommand([this] { Click.Raise(); });
}

} // namespace ui
