// SPDX-License-Identifier: MIT
#pragma once
// How forms reach the screen. The model decides what is shown (Visible, the active form); a display makes
// windows of it. The program's display builds Qt windows and runs a nested event loop for a modal form;
// the test display runs the script a test registered for a modal form.

namespace ui
{

class Form;
class Menu;

class FormDisplay
{
  public:
    virtual ~FormDisplay() = default;
    // The form is loaded and already visible in the model. For a modal form this returns once the form
    // is hidden or unloaded.
    virtual void Show(Form& form, bool modal) = 0;
    virtual void Hide(Form& form) = 0;
    // The form was unloaded: its window goes.
    virtual void Unloaded(Form& form) = 0;
    virtual void Popup(Form& form, Menu& menu) = 0;
    virtual void Refresh(Form&) {}
};

// Shows nothing; a modal form returns at once. For contexts that never show a window.
class HeadlessDisplay final : public FormDisplay
{
  public:
    void Show(Form&, bool) override {}
    void Hide(Form&) override {}
    void Unloaded(Form&) override {}
    void Popup(Form&, Menu&) override {}
};

} // namespace ui
