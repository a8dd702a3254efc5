// SPDX-License-Identifier: MIT
#include "platform/ui/basic_controls.h"

#include "platform/runtime/runtime_error.h"
#include "platform/ui/form.h"

namespace ui
{

// Implements the simple controls over a property struct p_, read through Get and written through
// Put, which is told the kind of change as a Prop. The User... methods of the controls stand for
// user input: they do nothing unless Usable(), and where the control takes the focus they move it
// before raising Click. Default, cancel and option buttons stay exclusive by walking
// Parent().Controls() and clearing the others before setting themselves. Each control with a
// caption starts out showing its own name.
Label::Label(Form& owner, const QString& name, int index) : ControlWith(owner, name, index)
{
    p_.caption = name;
}
QString Label::Caption() const
{
    return Get(&LabelProps::caption);
}
void Label::SetCaption(const QString& caption)
{
    Put(&LabelProps::caption, caption, Prop::Caption);
}
int Label::Alignment() const
{
    return Get(&LabelProps::alignment);
}
void Label::SetAlignment(int alignment)
{
    Put(&LabelProps::alignment, alignment, Prop::Style);
}
bool Label::AutoSize() const
{
    return Get(&LabelProps::autoSize);
}
void Label::SetAutoSize(bool autoSize)
{
    Put(&LabelProps::autoSize, autoSize, Prop::Style);
}
bool Label::WordWrap() const
{
    return Get(&LabelProps::wordWrap);
}
void Label::SetWordWrap(bool wrap)
{
    Put(&LabelProps::wordWrap, wrap, Prop::Style);
}
int Label::BorderStyle() const
{
    return Get(&LabelProps::borderStyle);
}
void Label::SetBorderStyle(int style)
{
    Put(&LabelProps::borderStyle, style, Prop::Style);
}
int Label::BackStyle() const
{
    return Get(&LabelProps::backStyle);
}
void Label::SetBackStyle(int style)
{
    Put(&LabelProps::backStyle, style, Prop::Style);
}
// There is no UserFocus here, unlike in the buttons: a label takes no focus, so it stays where it
// was.
void Label::UserClick()
{
    if (Usable())
        Click.Raise();
}
// Raises DblClick alone; a Click that should come with it needs its own UserClick call.
void Label::UserDblClick()
{
    if (Usable())
        DblClick.Raise();
}

Frame::Frame(Form& owner, const QString& name, int index) : ControlWith(owner, name, index)
{
    p_.caption = name;
}
QString Frame::Caption() const
{
    return Get(&FrameProps::caption);
}
void Frame::SetCaption(const QString& caption)
{
    Put(&FrameProps::caption, caption, Prop::Caption);
}
int Frame::BorderStyle() const
{
    return Get(&FrameProps::borderStyle);
}
void Frame::SetBorderStyle(int style)
{
    Put(&FrameProps::borderStyle, style, Prop::Style);
}

CommandButton::CommandButton(Form& owner, const QString& name, int index) : ControlWith(owner, name, index)
{
    p_.caption = name;
}
QString CommandButton::Caption() const
{
    return Get(&ButtonProps::caption);
}
void CommandButton::SetCaption(const QString& caption)
{
    Put(&ButtonProps::caption, caption, Prop::Caption);
}
bool CommandButton::Default() const
{
    return Get(&ButtonProps::isDefault);
}
bool CommandButton::Cancel() const
{
    return Get(&ButtonProps::isCancel);
}
ui::Picture CommandButton::Picture() const
{
    return Get(&ButtonProps::picture);
}
// The ui:: is needed in this parameter list, where the method Picture hides the struct of the same
// name.
void CommandButton::SetPicture(const ui::Picture& picture)
{
    Put(&ButtonProps::picture, picture, Prop::Picture);
}
int CommandButton::Style() const
{
    return Get(&ButtonProps::style);
}
void CommandButton::SetStyle(int style)
{
    Put(&ButtonProps::style, style, Prop::Style);
}

// One default and one cancel button per form, as the window system keeps them.
void CommandButton::SetDefault(bool isDefault)
{
    Touch();
    // Only true reaches the other buttons. False clears just this one, which can leave the form
    // with no default button.
    if (isDefault)
        for (Control* c : Parent().Controls())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this)
                b->Put(&ButtonProps::isDefault, false, Prop::Style);
    // Set last, after the others are cleared, so two buttons are not default at the same moment.
    // With A as default, B.SetDefault(true) first clears A and then sets B.
    Put(&ButtonProps::isDefault, isDefault, Prop::Style);
}

// Same steps as SetDefault, on isCancel. The search covers the whole form, whatever container a
// button is in. The two flags are independent, so one button may answer both Enter and Escape.
void CommandButton::SetCancel(bool isCancel)
{
    Touch();
    if (isCancel)
        for (Control* c : Parent().Controls())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this)
                b->Put(&ButtonProps::isCancel, false, Prop::Style);
    Put(&ButtonProps::isCancel, isCancel, Prop::Style);
}

// Stores nothing: true raises Click, false has no effect on the button. Unlike UserClick it
// neither tests Usable() nor moves the focus, so code can press a button that the user cannot. No
// Click is raised while Quiet().
void CommandButton::SetValue(bool pressed)
{
    Touch();
    if (pressed && !Quiet())
        Click.Raise();
}

bool CommandButton::UserClick()
{
    if (!Usable())
        return false;
    UserFocus();
    Click.Raise();
    return true;
}

namespace
{
// Presses the first button in the form's control list that has the wanted flag and is usable. An
// unusable one is passed over, and the result is then false. Going through UserClick moves the
// focus as a direct click would.
bool PressButton(Form& form, bool cancel)
{
    form.Touch();
    // The return inside the loop ends the walk with the press, so a Click handler that changes the
    // form's controls does not disturb the iteration.
    for (Control* c : form.Controls())
        if (auto* b = dynamic_cast<CommandButton*>(c); b && (cancel ? b->Cancel() : b->Default()) && b->Usable())
            return b->UserClick();
    return false;
}
} // namespace

bool UserPressEnter(Form& form)
{
    return PressButton(form, false);
}
bool UserPressEscape(Form& form)
{
    return PressButton(form, true);
}

CheckBox::CheckBox(Form& owner, const QString& name, int index) : ControlWith(owner, name, index)
{
    p_.caption = name;
}
QString CheckBox::Caption() const
{
    return Get(&CheckProps::caption);
}
void CheckBox::SetCaption(const QString& caption)
{
    Put(&CheckProps::caption, caption, Prop::Caption);
}
int CheckBox::Value() const
{
    return Get(&CheckProps::value);
}
int CheckBox::Alignment() const
{
    return Get(&CheckProps::alignment);
}
void CheckBox::SetAlignment(int alignment)
{
    Put(&CheckProps::alignment, alignment, Prop::Style);
}

void CheckBox::SetValue(int value)
{
    Touch();
    // Tested before Put, so a refused value leaves the old one in place and raises no Click.
    if (value < vbUnchecked || value > vbGrayed)
        rt::Raise(380, QStringLiteral("Invalid property value"));
    // The result of Put decides about Click: going from 0 to 2 raises it once, setting 2 again
    // raises nothing.
    if (Put(&CheckProps::value, value, Prop::Value) && !Quiet())
        Click.Raise();
}

void CheckBox::UserClick()
{
    if (!Usable())
        return;
    UserFocus();
    // SetValue raises the Click, so raising it here as well would run the handler twice. Grayed
    // (2) is not vbChecked and goes to 1, the next click to 0; clicking does not lead back to
    // grayed.
    SetValue(p_.value == vbChecked ? vbUnchecked : vbChecked);
}

OptionButton::OptionButton(Form& owner, const QString& name, int index) : ControlWith(owner, name, index)
{
    p_.caption = name;
}
QString OptionButton::Caption() const
{
    return Get(&OptionProps::caption);
}
void OptionButton::SetCaption(const QString& caption)
{
    Put(&OptionProps::caption, caption, Prop::Caption);
}
bool OptionButton::Value() const
{
    return Get(&OptionProps::value);
}

// Makes this the one selected button of its group. A group is the option buttons with an equal
// Container(), so two frames on a form hold separate choices. It raises no Click; that is left to
// UserClick, which keeps selection by code silent.
void OptionButton::Select()
{
    for (Control* c : Parent().Controls())
        if (auto* o = dynamic_cast<OptionButton*>(c); o && o != this && o->Container() == Container())
            o->Put(&OptionProps::value, false, Prop::Value);
    Put(&OptionProps::value, true, Prop::Value);
}

void OptionButton::SetValue(bool selected)
{
    Touch();
    // False clears this button only and selects no other, so the group may end up with none
    // selected.
    if (selected)
        Select();
    else
        Put(&OptionProps::value, false, Prop::Value);
}

void OptionButton::UserClick()
{
    if (!Usable())
        return;
    UserFocus();
    // A click on the selected button still takes the focus, but it neither unselects it nor raises
    // Click.
    if (p_.value)
        return;
    // Selection comes before Click, so the handler already reads the new Value here and false from
    // the others.
    Select();
    Click.Raise();
}

Line::Line(Form& owner, const QString& name, int index) : ControlWith(owner, name, index) {}
int Line::X1() const
{
    return Get(&LineProps::x1);
}
int Line::Y1() const
{
    return Get(&LineProps::y1);
}
int Line::X2() const
{
    return Get(&LineProps::x2);
}
int Line::Y2() const
{
    return Get(&LineProps::y2);
}
// Stores all four coordinates before one Geometry notice, so whoever reacts to it does not see a
// line with only one end moved. The notice is given even when the points are the same as before.
void Line::SetPoints(int x1, int y1, int x2, int y2)
{
    Touch();
    p_.x1 = x1;
    p_.y1 = y1;
    p_.x2 = x2;
    p_.y2 = y2;
    Changed(Prop::Geometry);
}
OleColor Line::BorderColor() const
{
    return Get(&LineProps::borderColor);
}
void Line::SetBorderColor(OleColor color)
{
    Put(&LineProps::borderColor, color, Prop::Colors);
}
int Line::BorderWidth() const
{
    return Get(&LineProps::borderWidth);
}
void Line::SetBorderWidth(int width)
{
    Put(&LineProps::borderWidth, width, Prop::Style);
}

} // namespace ui
