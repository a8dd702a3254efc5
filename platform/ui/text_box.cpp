// SPDX-License-Identifier: MIT
#include "platform/ui/text_box.h"

#include <algorithm>

namespace ui
{

// Keeps a box's text and caret in step and raises Change when the text really differs. Code
// (SetText) and the user (UserType, UserEdit) both end in Write, which stores text and caret
// before the event, so a handler already reads the new state. The user's edits first pass the
// usable and locked checks and the length limit; SetText passes none of them.
TextBox::TextBox(Form& owner, const QString& name, int index) : EditField(owner, name, index)
{
    SetBackColor(vbWindowBackground);
    SetForeColor(vbWindowText);
}

void TextBox::Write(const QString& text, int caret)
{
    Touch();
    // Equal text returns here, so the caret argument is ignored too and the selection stays.
    if (p_.text == text)
        return;
    p_.text = text;
    p_.sel.SetStart(text, caret);
    Changed(Prop::Text);
    if (!Quiet())
        Change.Raise();
}

QString TextBox::Text() const
{
    return Get(&TextProps::text);
}
void TextBox::SetText(const QString& text)
{
    Write(text, 0);
}

int TextBox::MaxLength() const
{
    return Get(&TextProps::maxLength);
}
void TextBox::SetMaxLength(int length)
{
    Put(&TextProps::maxLength, length, Prop::Style);
}
bool TextBox::Locked() const
{
    return Get(&TextProps::locked);
}
void TextBox::SetLocked(bool locked)
{
    Put(&TextProps::locked, locked, Prop::Style);
}
bool TextBox::MultiLine() const
{
    return Get(&TextProps::multiLine);
}
void TextBox::SetMultiLine(bool multiLine)
{
    Put(&TextProps::multiLine, multiLine, Prop::Style);
}
QString TextBox::PasswordChar() const
{
    return Get(&TextProps::passwordChar);
}
void TextBox::SetPasswordChar(const QString& c)
{
    Put(&TextProps::passwordChar, c, Prop::Style);
}
int TextBox::Alignment() const
{
    return Get(&TextProps::alignment);
}
void TextBox::SetAlignment(int alignment)
{
    Put(&TextProps::alignment, alignment, Prop::Style);
}

bool TextBox::UserType(const QString& text)
{
    return UserEdit(text, int(text.size()));
}

bool TextBox::UserEdit(const QString& text, int caret)
{
    if (!Usable() || p_.locked)
        return false;
    UserFocus();
    // With maxLength 3, "abcd" becomes "abc", and Write then clamps a caret of 4 to 3.
    const QString edited = p_.maxLength > 0 ? text.left(p_.maxLength) : text;
    Write(edited, caret);
    return true;
}

void TextBox::UserSelect(int start, int length)
{
    // Start goes first: setting it zeroes the length, and the length is clamped against it.
    SetSelStart(start);
    SetSelLength(length);
}

} // namespace ui
