// SPDX-License-Identifier: MIT
#pragma once
// A form: a window with its controls, declared as a class whose members are the controls.
//
// Lifecycle. A form object lives as long as its context (or until UiContext::Remove), but it is "loaded"
// only between its first touch and its Unload:
//  - Declared: the constructor builds the controls and sets their design values; nothing loads and no
//    event is raised. When the constructor has run, the context takes the design values as the state the
//    form returns to on Unload.
//  - First touch: reading or writing any property of the form or of one of its controls, or Show, loads
//    it: the form counts as loaded at once and then raises Load. So Load may touch its own controls, and a
//    Load that touches a second form whose Load touches the first again nests only once: the first form
//    is already loaded (its Load still running) and is not loaded twice. An error in Load ends Load; the
//    form stays loaded.
//  - Unload: QueryUnload and then Unload may cancel; otherwise the window goes, every control returns to
//    its design values (list items, nodes and texts added at run time go with them), and the form is not
//    loaded any more: the next touch loads it again and raises Load again.
//  - Show modeless makes it visible and active; Show modal returns when the form is hidden or unloaded
//    (the program runs a nested event loop; a test runs the script it registered for that form).
//
// MDI: one form of a context may be the MDI parent; forms marked as MDI children show inside it. Showing a
// child loads the parent first. Activate and Deactivate follow the active child inside the parent and the
// active top-level window outside it.

#include "platform/ui/appearance.h"
#include "platform/ui/event.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

namespace ui
{

class Control;
class Menu;
class UiContext;
class Binder;
enum class Prop;

enum FormShow : int { vbModeless = 0, vbModal = 1 };
enum UnloadMode : int {
    vbFormControlMenu = 0,
    vbFormCode = 1,
    vbAppWindows = 2,
    vbAppTaskManager = 3,
    vbFormMDIForm = 4,
};
enum WindowState : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum ArrangeMode : int { vbCascade = 0, vbTileHorizontal = 1, vbTileVertical = 2, vbArrangeIcons = 3 };
enum class FormKind { Normal, MdiParent, MdiChild };

// Only a context makes forms (UiContext::Add), so that the end of the declaration is known.
class FormInit
{
    friend class UiContext;
    explicit FormInit(UiContext& context) : context(context) {}
    UiContext& context;
    friend class Form;
};

// Twips the window frame adds to the client area (borders, caption, menu bar).
constexpr int kFrameWidth = 120;
constexpr int kCaptionHeight = 420;
constexpr int kMenuBarHeight = 300;

class Form
{
  public:
    Form(FormInit init, const QString& name, FormKind kind = FormKind::Normal);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& Name() const { return name_; }
    FormKind Kind() const { return kind_; }
    UiContext& Context() const { return *context_; }
    const QList<Control*>& Controls() const { return controls_; }
    Control* FindControl(const QString& name, int index = -1) const;
    // The top-level menus, in menu-bar order.
    QList<Menu*> Menus() const;

    // Does not load.
    bool Loaded() const { return loaded_; }
    bool Loading() const { return loading_; }
    bool Designing() const { return designing_; }
    bool ShownModal() const { return modal_; }
    // The first touch: loads when not loaded (see the lifecycle above).
    void Touch();

    void Show(int modal = vbModeless);
    void Hide();
    // False when QueryUnload or Unload cancelled.
    bool UnloadForm(int mode = vbFormCode);
    void Refresh();
    void PopupMenu(Menu& menu);

    QString Caption();
    void SetCaption(const QString& caption);
    int Left();
    int Top();
    int Width();
    int Height();
    void SetLeft(int twips);
    void SetTop(int twips);
    void SetWidth(int twips);
    void SetHeight(int twips);
    void Move(int left, int top, int width = -1, int height = -1);
    // The client area (inside borders, caption and menu bar).
    int ScaleWidth();
    int ScaleHeight();
    void SetClientSize(int width, int height);
    bool Visible();
    void SetVisible(bool visible);
    bool Enabled();
    void SetEnabled(bool enabled);
    int WindowState();
    void SetWindowState(int state);
    Picture Icon();
    void SetIcon(const Picture& icon);
    OleColor BackColor();
    void SetBackColor(OleColor color);
    int MousePointer();
    void SetMousePointer(int pointer);
    Control* ActiveControl();

    // MDI parent: the active child, its children in the order they were shown, and their arrangement.
    Form* ActiveForm();
    QList<Form*> MdiChildren() const;
    void Arrange(int mode);
    // The area children are arranged in: the client area less visible toolbars and status bars.
    int MdiClientWidth();
    int MdiClientHeight();

    Event<> Load;
    Event<int&, int> QueryUnload; // Cancel, UnloadMode
    Event<int&> Unload;           // Cancel
    Event<> Activate;
    Event<> Deactivate;
    Event<> Resize;
    Event<int, int, float, float> MouseUp; // over the form's background
    Event<int, int, float, float> MouseDown;
    Event<int, int, float, float> MouseMove; // over the form's background

    // What a user does.
    void UserActivate();
    void UserClose();
    void UserResize(int width, int height);
    void UserMouseUp(int button, int shift, float x, float y);
    void UserMouseMove(int button, int shift, float x, float y);

    Binder* binder() const { return binder_; }
    void SetBinder(Binder* binder) { binder_ = binder; }

    // Runs after every later unload, once the controls are back to design (control arrays drop the
    // elements they loaded at run time).
    void AtUnload(std::function<void()> hook) { unloadHooks_.push_back(std::move(hook)); }

  protected:
    // Design settings for the form's declaration.
    void SetDesignClientSize(int width, int height) { SetClientSize(width, height); }

  private:
    friend class Control;
    friend class UiContext;
    void Register(Control* control);
    void Unregister(Control* control);
    void EndDesign();
    void FinishUnload();
    void MoveFocus(Control* to);
    void Changed(Prop what);
    void SetGeometry(int left, int top, int width, int height, bool byUser);
    int NonClientHeight() const;
    void BecomeActive();
    void ChildClosed(Form* child);

    struct State {
        QString caption;
        int left = 0, top = 0, width = 4800, height = 3600;
        bool visible = false, enabled = true;
        int windowState = vbNormal;
        Picture icon;
        OleColor backColor = vbButtonFace;
        int pointer = 0;
    };

    UiContext* context_;
    QString name_;
    FormKind kind_;
    QList<Control*> controls_;
    State s_, design_;
    bool designing_ = true;
    bool loaded_ = false;
    bool loading_ = false;
    bool modal_ = false;
    bool shownOnce_ = false;
    Control* activeControl_ = nullptr;
    Form* activeChild_ = nullptr;
    QList<Form*> children_; // MDI parent: shown children, in showing order
    Binder* binder_ = nullptr;
    std::vector<std::function<void()>> unloadHooks_;
};

// The statements: Load form, Unload form.
inline void Load(Form& form)
{
    form.Touch();
}
inline bool Unload(Form& form)
{
    return form.UnloadForm(vbFormCode);
}

} // namespace ui
