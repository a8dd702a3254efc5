// SPDX-License-Identifier: MIT
#pragma once
// Labels, frames, command buttons, check boxes, option buttons and lines.
//
// A check box raises Click whenever its Value changes, by the user or by code. An option button selected
// by code clears the others of its container and raises nothing; selected by the user it raises Click.

#include "platform/ui/control.h"

namespace ui
{

struct LabelProps {
    QString caption;
    int alignment = vbLeftJustify;
    bool autoSize = false;
    bool wordWrap = false;
    int borderStyle = 0;
    int backStyle = 1;
};

class Label : public ControlWith<LabelProps>
{
  public:
    Label(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("Label"); }
    bool TakesFocus() const override { return false; }

    QString Caption() const;
    void SetCaption(const QString& caption);
    int Alignment() const;
    void SetAlignment(int alignment);
    bool AutoSize() const;
    void SetAutoSize(bool autoSize);
    bool WordWrap() const;
    void SetWordWrap(bool wrap);
    int BorderStyle() const;
    void SetBorderStyle(int style);
    int BackStyle() const; // 0 transparent, 1 opaque
    void SetBackStyle(int style);

    Event<> Click;
    Event<> DblClick;
    void UserClick();
    void UserDblClick();
};

struct FrameProps {
    QString caption;
    int borderStyle = 1;
};

class Frame : public ControlWith<FrameProps>
{
  public:
    Frame(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("Frame"); }
    bool TakesFocus() const override { return false; }

    QString Caption() const;
    void SetCaption(const QString& caption);
    int BorderStyle() const;
    void SetBorderStyle(int style);
};

struct ButtonProps {
    QString caption;
    bool isDefault = false;
    bool isCancel = false;
    Picture picture;
    int style = 0;
};

class CommandButton : public ControlWith<ButtonProps>
{
  public:
    CommandButton(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("CommandButton"); }

    QString Caption() const;
    void SetCaption(const QString& caption);
    // Enter presses the default button, Escape the cancel button of the form.
    bool Default() const;
    void SetDefault(bool isDefault);
    bool Cancel() const;
    void SetCancel(bool isCancel);
    ui::Picture Picture() const;
    void SetPicture(const ui::Picture& picture);
    int Style() const; // 0 standard, 1 graphical
    void SetStyle(int style);
    // Setting Value to true presses the button from code: Click runs.
    void SetValue(bool pressed);

    Event<> Click;
    // Focus moves to the button, then Click runs, when the button is usable.
    bool UserClick();
};

// Enter and Escape on a form: press its usable default or cancel button. False when there is none.
bool UserPressEnter(Form& form);
bool UserPressEscape(Form& form);

enum CheckValue : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

struct CheckProps {
    QString caption;
    int value = vbUnchecked;
    int alignment = vbLeftJustify;
};

class CheckBox : public ControlWith<CheckProps>
{
  public:
    CheckBox(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("CheckBox"); }

    QString Caption() const;
    void SetCaption(const QString& caption);
    int Value() const;
    // Raises Click when the value changes; run-time error 380 outside 0 to 2.
    void SetValue(int value);
    int Alignment() const;
    void SetAlignment(int alignment);

    Event<> Click;
    // Checked becomes unchecked, unchecked and grayed become checked.
    void UserClick();
};

struct OptionProps {
    QString caption;
    bool value = false;
};

class OptionButton : public ControlWith<OptionProps>
{
  public:
    OptionButton(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("OptionButton"); }

    QString Caption() const;
    void SetCaption(const QString& caption);
    bool Value() const;
    // Selecting clears the other option buttons of the same container; no Click.
    void SetValue(bool selected);

    Event<> Click;
    // Selects the button; Click runs when it was not selected.
    void UserClick();

  private:
    void Select();
};

struct LineProps {
    int x1 = 0, y1 = 0, x2 = 1000, y2 = 0;
    OleColor borderColor = vbWindowText;
    int borderWidth = 1;
};

class Line : public ControlWith<LineProps>
{
  public:
    Line(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("Line"); }
    bool TakesFocus() const override { return false; }

    int X1() const;
    int Y1() const;
    int X2() const;
    int Y2() const;
    void SetPoints(int x1, int y1, int x2, int y2);
    OleColor BorderColor() const;
    void SetBorderColor(OleColor color);
    int BorderWidth() const;
    void SetBorderWidth(int width);
};

} // namespace ui
