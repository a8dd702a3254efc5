// SPDX-License-Identifier: MIT
#include "platform/ui/form.h"

#include "platform/runtime/runtime_error.h"
#include "platform/ui/control.h"
#include "platform/ui/menu.h"
#include "platform/ui/ui_context.h"

#include <algorithm>

namespace ui
{

// Carries a form through design, load, show, activation, hide and unload. s_ holds the live state
// and design_ the copy that EndDesign takes and FinishUnload puts back, so EndDesign has to run
// before the first unload. Calls that need a loaded form go through Touch; changes to s_ are
// reported to the binder through Changed, and the window is left to the context's display.
// Activation is kept in two places, the context's active form and the MDI parent's activeChild_,
// which BecomeActive and ChildClosed keep up to date.
Form::Form(FormInit init, const QString& name, FormKind kind) : context_(&init.context), name_(name), kind_(kind)
{
    s_.caption = name;
}

Form::~Form() = default;

void Form::Register(Control* control)
{
    controls_.append(control);
}

void Form::Unregister(Control* control)
{
    controls_.removeOne(control);
    // Focus is dropped without LostFocus, so activeControl_ cannot outlive the control.
    if (activeControl_ == control)
        activeControl_ = nullptr;
}

Control* Form::FindControl(const QString& name, int index) const
{
    for (Control* c : controls_)
        if (c->Name() == name && c->Index() == index)
            return c;
    return nullptr;
}

QList<Menu*> Form::Menus() const
{
    QList<Menu*> top;
    for (Control* c : controls_)
        if (auto* m = dynamic_cast<Menu*>(c); m && !m->ParentMenu())
            top.append(m);
    return top;
}

void Form::EndDesign()
{
    design_ = s_;
    for (Control* c : controls_)
        c->SaveDesign();
    // Cleared last: while it is set Touch does nothing, so neither the constructor's setters nor
    // SaveDesign can load the form.
    designing_ = false;
}

void Form::Touch()
{
    if (designing_ || loaded_)
        return;
    loaded_ = true;
    loading_ = true;
    // Clears loading_ on every way out, also when a Load handler throws.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{loading_};
    for (Control* c : controls_)
        c->FormLoaded();
    Load.Raise();
}

void Form::Changed(Prop what)
{
    if (binder_)
        binder_->Sync(what);
}

void Form::Show(int modal)
{
    Touch();
    // Tested after Touch, because a Load handler may already have shown the form.
    if (modal == vbModal && s_.visible)
        rt::Raise(400, QStringLiteral("Form already displayed; can't show modally"));
    if (kind_ == FormKind::MdiChild) {
        Form* parent = context_->MdiParent();
        if (!parent)
            rt::Raise(366, QStringLiteral("No MDI form available to load"));
        if (!parent->Visible())
            parent->Show();
        // Hide leaves a loaded child in the list, so showing it again must not add a second entry.
        if (!parent->children_.contains(this))
            parent->children_.append(this);
    }
    if (!s_.visible) {
        s_.visible = true;
        Changed(Prop::Visible);
    }
    // True once per load, as FinishUnload resets shownOnce_. SetGeometry raises no Resize while
    // the flag is false, so the handler gets just the one raised below.
    if (!shownOnce_) {
        // A child designed larger than its parent's workspace would hang out of the main window.
        if (Form* parent = kind_ == FormKind::MdiChild ? context_->MdiParent() : nullptr) {
            const int w = parent->MdiClientWidth(), h = parent->MdiClientHeight();
            if (w > 0 && h > 0 && (s_.width > w || s_.height > h)) {
                // In a 9000 x 6000 workspace, a 10000 x 4000 child at (500, 3000) becomes 9000 x
                // 4000 at (0, 2000).
                const int width = std::min(s_.width, w), height = std::min(s_.height, h);
                SetGeometry(std::min(s_.left, w - width), std::min(s_.top, h - height), width, height, false);
            }
        }
        shownOnce_ = true;
        Resize.Raise();
    }
    BecomeActive();
    if (modal != vbModal) {
        context_->display().Show(*this, false);
        return;
    }
    modal_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{modal_};
    context_->display().Show(*this, true);
}

void Form::BecomeActive()
{
    if (kind_ == FormKind::MdiChild) {
        Form* parent = context_->MdiParent();
        context_->SetActive(parent);
        Form* old = parent->activeChild_;
        if (old == this)
            return;
        // Recorded before the events, so a handler that reads ActiveForm sees the new child and a
        // nested activation of it returns early.
        parent->activeChild_ = this;
        if (old && old->loaded_)
            old->Deactivate.Raise();
        Activate.Raise();
        return;
    }
    Form* old = context_->active_;
    if (old == this)
        return;
    context_->SetActive(this);
    if (old && old->loaded_)
        old->Deactivate.Raise();
    Activate.Raise();
}

// Hiding a form that is not loaded loads it first. Unlike an unload, hiding keeps property values
// and control contents.
void Form::Hide()
{
    Touch();
    if (!s_.visible)
        return;
    s_.visible = false;
    Changed(Prop::Visible);
    context_->display().Hide(*this);
    if (kind_ == FormKind::MdiChild)
        context_->MdiParent()->ChildClosed(this);
    else if (context_->active_ == this)
        context_->SetActive(nullptr);
}

void Form::ChildClosed(Form* child)
{
    // Hide calls this with the child still loaded and FinishUnload with loaded_ already false;
    // only the second takes it off the list.
    if (!child->loaded_)
        children_.removeOne(child);
    if (activeChild_ != child)
        return;
    activeChild_ = nullptr;
    // The successor is the visible child latest in showing order: with A, B, C, when C closes and
    // B is hidden, A is activated. activeChild_ is already null, so the closed child gets no
    // Deactivate.
    for (qsizetype i = children_.size() - 1; i >= 0; --i)
        if (children_[i] != child && children_[i]->loaded_ && children_[i]->s_.visible) {
            children_[i]->BecomeActive();
            return;
        }
}

bool Form::UnloadForm(int mode)
{
    if (!loaded_)
        return true;
    int cancel = 0;
    QueryUnload.Raise(cancel, mode);
    if (cancel)
        return false;
    if (kind_ == FormKind::MdiParent) {
        // A copy, because each child's FinishUnload removes it from children_ through ChildClosed.
        // Handlers may also unload siblings, hence the loaded_ tests.
        const QList<Form*> children = children_;
        for (Form* child : children) {
            if (!child->loaded_)
                continue;
            child->QueryUnload.Raise(cancel, vbFormMDIForm);
            if (cancel)
                return false;
        }
        // Starts only when every loaded child has passed QueryUnload. A child that cancels here
        // stops the rest, but the children finished before it stay unloaded.
        for (Form* child : children) {
            if (!child->loaded_)
                continue;
            child->Unload.Raise(cancel);
            if (cancel)
                return false;
            child->FinishUnload();
        }
    }
    Unload.Raise(cancel);
    if (cancel)
        return false;
    FinishUnload();
    return true;
}

void Form::FinishUnload()
{
    // A QueryUnload or Unload handler may have unloaded the form already.
    if (!loaded_)
        return;
    s_.visible = false;
    context_->display().Unloaded(*this);
    for (Control* c : controls_) {
        c->Unloading();
        c->RestoreDesign();
        c->SetBinder(nullptr);
    }
    binder_ = nullptr;
    for (const auto& hook : unloadHooks_)
        hook();
    s_ = design_;
    // Cleared after the controls, hooks and s_ are done, so a Touch made by any of them cannot
    // load the form again, and before ChildClosed, which tests it.
    loaded_ = false;
    shownOnce_ = false;
    activeControl_ = nullptr;
    if (kind_ == FormKind::MdiChild && context_->MdiParent())
        context_->MdiParent()->ChildClosed(this);
    if (kind_ == FormKind::MdiParent) {
        children_.clear();
        activeChild_ = nullptr;
    }
    if (context_->active_ == this)
        context_->SetActive(nullptr);
}

void Form::Refresh()
{
    Touch();
    context_->display().Refresh(*this);
}

void Form::PopupMenu(Menu& menu)
{
    Touch();
    context_->display().Popup(*this, menu);
}

void Form::MoveFocus(Control* to)
{
    if (activeControl_ == to)
        return;
    Control* old = activeControl_;
    // Set before the events, so handlers that read ActiveControl see the new control. A null
    // target leaves no control focused.
    activeControl_ = to;
    if (to)
        to->Changed(Prop::Focus);
    if (old)
        old->LostFocus.Raise();
    // A LostFocus handler may have moved the focus elsewhere already.
    if (to && activeControl_ == to)
        to->GotFocus.Raise();
}

Control* Form::ActiveControl()
{
    Touch();
    return activeControl_;
}

// Does not touch the form, so activating a window whose form is unloaded does not load it again.
void Form::UserActivate()
{
    if (loaded_ && s_.visible)
        BecomeActive();
}

void Form::UserClose()
{
    UnloadForm(vbFormControlMenu);
}

void Form::UserResize(int width, int height)
{
    Touch();
    SetGeometry(s_.left, s_.top, width, height, true);
}

void Form::UserMove(int left, int top)
{
    Touch();
    SetGeometry(left, top, s_.width, s_.height, true);
}

void Form::UserMouseDown(int button, int shift, float x, float y)
{
    Touch();
    MouseDown.Raise(button, shift, x, y);
}

void Form::UserMouseMove(int button, int shift, float x, float y)
{
    Touch();
    MouseMove.Raise(button, shift, x, y);
}

void Form::UserMouseUp(int button, int shift, float x, float y)
{
    Touch();
    MouseUp.Raise(button, shift, x, y);
}

} // namespace ui
