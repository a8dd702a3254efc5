// SPDX-License-Identifier: MIT
#pragma once
// The user-interface context of one program run (or one test): the ports, the busy guard and the forms.
// Forms are made by Add (a form object exists from then on, loaded or not) and live until the context
// goes or Remove destroys that instance.

#include "platform/ui/busy_guard.h"
#include "platform/ui/display.h"
#include "platform/ui/form.h"
#include "platform/ui/ports.h"

#include <memory>
#include <vector>

namespace ui
{

class UiContext
{
  public:
    explicit UiContext(Ports ports);
    ~UiContext();
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;

    // Declares a form: T's constructor takes a FormInit first, then args.
    template <typename T, typename... Args> T& Add(Args&&... args)
    {
        auto form = std::make_unique<T>(FormInit(*this), std::forward<Args>(args)...);
        T& ref = *form;
        Adopt(std::move(form));
        return ref;
    }
    // Unloads (without asking) and destroys one form instance.
    void Remove(Form& form);
    Form* Find(const QString& name) const;
    // The loaded forms, in the order they were declared (the Forms collection).
    QList<Form*> LoadedForms() const;

    Form* MdiParent() const { return mdiParent_; }
    // The active top-level form, or for an MDI parent its active child (Screen.ActiveForm).
    Form* ActiveForm() const;

    MessageBoxPort& msgbox() const { return *ports_.msgbox; }
    CommonDialogPort& dialogs() const { return *ports_.dialogs; }
    CursorPort& cursor() const { return *ports_.cursor; }
    EventPump& pump() const { return *ports_.pump; }
    TimerPort& timers() const { return *ports_.timers; }
    FormDisplay& display() const { return ports_.display ? *ports_.display : headless_; }
    BusyGuard& busy() { return busy_; }
    ClipboardPort& clipboard() const { return ports_.clipboard ? *ports_.clipboard : memoryClipboard_; }
    // Raises 482 (printer error) when the context has no printers.
    PrinterPort& printers() const;

    MsgBoxResult MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {})
    {
        return msgbox().MsgBox(prompt, style, title);
    }
    void DoEvents() { pump().DoEvents(); }

  private:
    friend class Form;
    void Adopt(std::unique_ptr<Form> form);
    void SetActive(Form* form) { active_ = form; }
    Form* active_ = nullptr;

    Ports ports_;
    mutable HeadlessDisplay headless_;
    mutable MemoryClipboard memoryClipboard_;
    BusyGuard busy_;
    std::vector<std::unique_ptr<Form>> forms_;
    Form* mdiParent_ = nullptr;
};

} // namespace ui
