// SPDX-License-Identifier: MIT
#pragma once
// Text boxes. Change runs on every write of Text that really changes it, by the user or by code, at
// once and before the write returns; writing the text it already has raises nothing. So a Change
// handler that rewrites the text (upper-casing it, say) runs once more for that write and then settles.

#include "platform/ui/text_selection.h"

namespace ui
{

struct TextProps {
    QString text;
    TextSelection sel;
    int maxLength = 0; // 0: no limit
    bool locked = false;
    bool multiLine = false;
    QString passwordChar;
    int alignment = vbLeftJustify;
    int borderStyle = 1;
};

class TextBox : public EditField<TextProps>
{
  public:
    TextBox(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("TextBox"); }

    QString Text() const;
    void SetText(const QString& text);
    int MaxLength() const;
    void SetMaxLength(int length);
    bool Locked() const;
    void SetLocked(bool locked);
    bool MultiLine() const;
    void SetMultiLine(bool multiLine);
    QString PasswordChar() const;
    void SetPasswordChar(const QString& c);
    int Alignment() const;
    void SetAlignment(int alignment);

    Event<> Change;
    Event<> Click;
    Event<> DblClick;

    // The user gives the box the focus and types text over its content; false when the box refuses
    // (disabled, hidden or locked).
    bool UserType(const QString& text);
    // The user edits in place (the window system's edit): the text becomes text, the caret stands at caret.
    bool UserEdit(const QString& text, int caret);
    void UserSelect(int start, int length);

  protected:
    void WriteEdited(const QString& text, int caret) override { Write(text, caret); }

  private:
    void Write(const QString& text, int caret);
};

} // namespace ui
