// SPDX-License-Identifier: MIT
#pragma once
// The program's display: forms become Qt windows; a modal form runs a nested event loop that ends when
// the model hides or unloads the form.

#include "platform/ui/display.h"
#include "platform/ui/qt/qt_windows.h"

#include <QImage>

namespace ui
{

class QtDisplay final : public FormDisplay
{
  public:
    void Show(Form& form, bool modal) override;
    void Hide(Form& form) override;
    void Unloaded(Form& form) override;
    void Popup(Form& form, Menu& menu) override;
    void Refresh(Form& form) override;

  private:
    void PlaceUnplaced(Form& form, QWidget* top);
    QtWindows windows_;
};

// Renders the form (an MDI parent with its visible children) offscreen into an image, without showing it
// on a screen. The form's controls are bound to the rendered widgets only while this runs.
QImage RenderForm(Form& form);

} // namespace ui
