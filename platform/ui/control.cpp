// SPDX-License-Identifier: MIT
#include "platform/ui/control.h"

#include "platform/runtime/runtime_error.h"
#include "platform/ui/form.h"

namespace ui
{

// Holds the common properties in the record c_ and ties each control to its form from construction
// to destruction. Accessors touch the form before using c_, because loading may change the values.
// Setters that affect the display then call Changed, which informs the control itself and its
// binder. Focus requests are checked here but carried out by the form, which knows the active
// control.
Control::Control(Form& owner, const QString& name, int index) : form_(&owner), name_(name), index_(index)
{
    owner.Register(this);
}

Control::~Control()
{
    // The form must still exist here; controls that are members of a Form subclass meet this, as
    // members are destroyed before the base.
    form_->Unregister(this);
}

void Control::Touch() const
{
    form_->Touch();
}

bool Control::Quiet() const
{
    return form_->Designing();
}

UiContext& Control::Context() const
{
    return form_->Context();
}

void Control::Changed(Prop what) const
{
    // The control reacts before the widget is synced. The cast is needed because Changed is const
    // and the hook is not.
    const_cast<Control*>(this)->PropertyChanged(what);
    if (binder_)
        binder_->Sync(what);
}

void Control::SaveDesign()
{
    designC_ = c_;
}

void Control::RestoreDesign()
{
    // Replaces the whole record without calling Changed, so no binder hears of it from here.
    // Container and binder lie outside the record and stay.
    c_ = designC_;
}

int Control::Left() const
{
    Touch();
    return c_.left;
}
int Control::Top() const
{
    Touch();
    return c_.top;
}
int Control::Width() const
{
    Touch();
    return c_.width;
}
int Control::Height() const
{
    Touch();
    return c_.height;
}

void Control::SetGeometry(int left, int top, int width, int height)
{
    Touch();
    // Windows refuses a negative size with "Invalid property value".
    if (width < 0 || height < 0)
        rt::Raise(380, QStringLiteral("Invalid property value"));
    // An unchanged rectangle ends here, so the binder gets no needless sync.
    if (left == c_.left && top == c_.top && width == c_.width && height == c_.height)
        return;
    c_.left = left;
    c_.top = top;
    c_.width = width;
    c_.height = height;
    Changed(Prop::Geometry);
}

void Control::SetLeft(int twips)
{
    // Touching first matters: the other three values are read from c_ for the call, and must be
    // those of the loaded form.
    Touch();
    SetGeometry(twips, c_.top, c_.width, c_.height);
}
void Control::SetTop(int twips)
{
    Touch();
    SetGeometry(c_.left, twips, c_.width, c_.height);
}
void Control::SetWidth(int twips)
{
    Touch();
    SetGeometry(c_.left, c_.top, twips, c_.height);
}
void Control::SetHeight(int twips)
{
    Touch();
    SetGeometry(c_.left, c_.top, c_.width, twips);
}
void Control::Move(int left, int top, int width, int height)
{
    Touch();
    // A negative size means "keep", so Move(100, 200) changes only the position, while
    // SetWidth(-1) reaches the check in SetGeometry and raises 380.
    SetGeometry(left, top, width < 0 ? c_.width : width, height < 0 ? c_.height : height);
}

bool Control::Visible() const
{
    Touch();
    return c_.visible;
}
void Control::SetVisible(bool visible)
{
    Touch();
    if (c_.visible == visible)
        return;
    c_.visible = visible;
    Changed(Prop::Visible);
}
bool Control::Enabled() const
{
    Touch();
    return c_.enabled;
}
void Control::SetEnabled(bool enabled)
{
    Touch();
    if (c_.enabled == enabled)
        return;
    c_.enabled = enabled;
    Changed(Prop::Enabled);
}
int Control::TabIndex() const
{
    Touch();
    return c_.tabIndex;
}
void Control::SetTabIndex(int index)
{
    Touch();
    // Stored without Changed, so a binder is not told of a new tab order; Tag works the same way.
    c_.tabIndex = index;
}
QString Control::ToolTipText() const
{
    Touch();
    return c_.toolTip;
}
void Control::SetToolTipText(const QString& text)
{
    Touch();
    if (c_.toolTip == text)
        return;
    c_.toolTip = text;
    Changed(Prop::ToolTip);
}
OleColor Control::ForeColor() const
{
    Touch();
    return c_.foreColor;
}
void Control::SetForeColor(OleColor color)
{
    Touch();
    c_.foreColor = color;
    // Sent even when the colour is the same, unlike Visible or Enabled; font and pointer do
    // likewise.
    Changed(Prop::Colors);
}
OleColor Control::BackColor() const
{
    Touch();
    return c_.backColor;
}
void Control::SetBackColor(OleColor color)
{
    Touch();
    c_.backColor = color;
    Changed(Prop::Colors);
}
Font Control::Font() const
{
    Touch();
    return c_.font;
}
void Control::SetFont(const ui::Font& font)
{
    Touch();
    c_.font = font;
    Changed(Prop::Font);
}
int Control::MousePointer() const
{
    Touch();
    return c_.pointer;
}
void Control::SetMousePointer(int pointer)
{
    Touch();
    c_.pointer = pointer;
    Changed(Prop::Pointer);
}
QString Control::Tag() const
{
    Touch();
    return c_.tag;
}
void Control::SetTag(const QString& tag)
{
    Touch();
    c_.tag = tag;
}

void Control::SetContainer(Control& container, int tab)
{
    container_ = &container;
    containerTab_ = tab;
}

bool Control::Usable() const
{
    Touch();
    // Walks from the control outwards, so an enabled box inside a disabled frame is not usable.
    // The container chain must not form a loop, or the walk would not end.
    for (const Control* c = this; c; c = c->container_)
        if (!c->c_.visible || !c->c_.enabled)
            return false;
    return form_->Enabled();
}

void Control::SetFocus()
{
    Touch();
    if (!TakesFocus() || !Usable() || !form_->Visible())
        rt::Raise(rt::kInvalidCall, rt::ErrorText(rt::kInvalidCall));
    // The form makes the move, so HasFocus changes through its ActiveControl and no flag is kept
    // here.
    form_->MoveFocus(this);
}

bool Control::HasFocus() const
{
    return form_->ActiveControl() == this;
}

void Control::Refresh()
{
    Touch();
    Changed(Prop::All);
}

void Control::UserFocus()
{
    // Unlike SetFocus, a refused request is ignored rather than raised as an error.
    if (TakesFocus() && Usable())
        form_->MoveFocus(this);
}

int Control::UserKeyPress(int keyAscii)
{
    Touch();
    // The handler gets the local copy by reference: if it turns 97 into 65, the caller learns of
    // it only through the returned 65.
    KeyPress.Raise(keyAscii);
    return keyAscii;
}

void Control::UserMouseDown(int button, int shift, float x, float y)
{
    Touch();
    MouseDown.Raise(button, shift, x, y);
}

void Control::UserMouseMove(int button, int shift, float x, float y)
{
    Touch();
    MouseMove.Raise(button, shift, x, y);
}

void Control::UserMouseUp(int button, int shift, float x, float y)
{
    Touch();
    MouseUp.Raise(button, shift, x, y);
}

} // namespace ui
