// SPDX-License-Identifier: MIT
#pragma once
// The base of every control: name and index, the owning form, the common properties (geometry in twips,
// Visible, Enabled, TabIndex, ToolTipText, colours, font, pointer, Tag), focus and the mouse and key events.
//
// Every property read or write first touches the owning form, which loads it when it is not loaded (see
// form.h). Values set while the form is being declared are the design values; Unload puts every property
// back to them. A bound Qt widget hears of each change through its Binder and never raises events for it.

#include "platform/ui/appearance.h"
#include "platform/ui/event.h"

#include <QString>

namespace ui
{

class Form;
class UiContext;

// What changed, so a binder copies only that to its widget.
enum class Prop {
    All,
    Geometry,
    Visible,
    Enabled,
    ToolTip,
    Colors,
    Font,
    Pointer,
    Focus,
    Caption,
    Text,
    Value,
    List,
    ListIndex,
    Selection,
    Picture,
    Items, // nodes, list items, buttons, panels, tabs, images, menu items
    Columns,
    Style, // view, grid lines, label editing and other look settings
    LabelEdit,
};

class Binder
{
  public:
    virtual ~Binder() = default;
    virtual void Sync(Prop what) = 0;
};

enum MouseButton : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };
enum ShiftState : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

class Control
{
  public:
    Control(Form& owner, const QString& name, int index = -1);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& Name() const { return name_; }
    int Index() const { return index_; } // -1 outside a control array
    Form& Parent() const { return *form_; }
    virtual QString Kind() const = 0;
    // Whether the control can hold the keyboard focus at all (labels, frames, lines cannot).
    virtual bool TakesFocus() const { return true; }
    // Toolbars, status bars and aligned picture boxes take a band of the form: 1 top, 2 bottom, 0 none.
    virtual int Docked() const { return 0; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int twips);
    void SetTop(int twips);
    void SetWidth(int twips);
    void SetHeight(int twips);
    void Move(int left, int top, int width = -1, int height = -1);

    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    int TabIndex() const;
    void SetTabIndex(int index);
    QString ToolTipText() const;
    void SetToolTipText(const QString& text);
    OleColor ForeColor() const;
    void SetForeColor(OleColor color);
    OleColor BackColor() const;
    void SetBackColor(OleColor color);
    ui::Font Font() const;
    void SetFont(const ui::Font& font);
    int MousePointer() const;
    void SetMousePointer(int pointer);
    QString Tag() const;
    void SetTag(const QString& tag);

    // The frame, picture box or tab strip (with its tab) the control sits in; none: the form.
    Control* Container() const { return container_; }
    int ContainerTab() const { return containerTab_; }
    void SetContainer(Control& container, int tab = -1);

    // Visible and enabled itself and through its containers and form.
    bool Usable() const;
    // Moves the focus here; run-time error 5 when the control cannot take it.
    void SetFocus();
    bool HasFocus() const;
    void Refresh();

    Event<> GotFocus;
    Event<> LostFocus;
    Event<int&> KeyPress;                    // KeyAscii; 0 swallows the key
    Event<int, int, float, float> MouseDown; // Button, Shift, X, Y (twips from the control's corner)
    Event<int, int, float, float> MouseMove;
    Event<int, int, float, float> MouseUp;

    // What a user does; the Qt binding and the tests call these.
    void UserFocus();
    int UserKeyPress(int keyAscii); // the key after the handler: 0 when swallowed
    void UserMouseDown(int button, int shift, float x, float y);
    void UserMouseMove(int button, int shift, float x, float y);
    void UserMouseUp(int button, int shift, float x, float y);

    Binder* binder() const { return binder_; }
    void SetBinder(Binder* binder) { binder_ = binder; }

  protected:
    // Loads the owning form when needed; called first by every property access.
    void Touch() const;
    void Changed(Prop what) const;
    // True while the form is declared or put back to design: no events, no loading.
    bool Quiet() const;
    UiContext& Context() const;

    // Design values: copied when the form's declaration ends, put back when it unloads.
    virtual void SaveDesign();
    virtual void RestoreDesign();
    // The form was loaded (before its Load runs) or is being unloaded: timers start and stop here.
    virtual void FormLoaded() {}
    virtual void Unloading() {}
    // Every change a binder hears of, also to the control itself (a timer restarts its clock).
    virtual void PropertyChanged(Prop) {}

  private:
    friend class Form;
    struct Common {
        int left = 0, top = 0, width = 1215, height = 375;
        bool visible = true, enabled = true;
        int tabIndex = 0;
        QString toolTip;
        OleColor foreColor = vbButtonText, backColor = vbButtonFace;
        ui::Font font;
        int pointer = 0;
        QString tag;
    };
    void SetGeometry(int left, int top, int width, int height);

    Form* form_;
    QString name_;
    int index_;
    Control* container_ = nullptr;
    int containerTab_ = -1;
    Common c_, designC_;
    Binder* binder_ = nullptr;
};

// A control whose own properties are the record P: design copy and reset come with it.
template <typename P> class ControlWith : public Control
{
  public:
    using Control::Control;

  protected:
    P p_;
    // Property access through the form's touch; Put tells the binder when the value changed.
    template <typename T> const T& Get(T P::*field) const
    {
        Touch();
        return p_.*field;
    }
    template <typename T, typename V> bool Put(T P::*field, const V& value, Prop what)
    {
        Touch();
        if (p_.*field == value)
            return false;
        p_.*field = value;
        Changed(what);
        return true;
    }
    void SaveDesign() override
    {
        Control::SaveDesign();
        design_ = p_;
    }
    void RestoreDesign() override
    {
        Control::RestoreDesign();
        p_ = design_;
    }

  private:
    P design_;
};

} // namespace ui
