// SPDX-License-Identifier: MIT
#pragma once
// Qt windows of forms. A form becomes a widget with its menu bar, docked bars and a client area in which
// the controls sit at their twips positions (an MDI parent's client area is a QMdiArea, and its children
// become sub-windows there). QtWindows makes and owns these windows; the program's display and the
// offscreen renderer each use one.

#include "platform/ui/control.h"
#include "platform/ui/form.h"
#include "platform/ui/qt/qt_binder.h"

#include <QEventLoop>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

class QMenuBar;
class QVBoxLayout;

namespace ui
{

class QtWindows;

class FormWindow final : public Binder
{
  public:
    FormWindow(Form& form, QtWindows& windows);
    ~FormWindow() override;
    void Sync(Prop what) override;

    Form& form() const { return form_; }
    // The window as the desktop sees it (a sub-window for an MDI child).
    QWidget* top() const;
    QWidget* frame() const { return frame_; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    // Where the controls sit; the MDI workspace of a parent.
    QWidget* client() const { return client_; }
    QMenu* MenuFor(const Menu& menu) const { return menus_.value(&menu); }
    void SetModalLoop(QEventLoop* loop) { modalLoop_ = loop; }
    void AttachSubWindow(QMdiSubWindow* sub) { sub_ = sub; }
    int menuBarHeight() const;

  private:
    void BuildControls();
    void BuildMenus();
    void AddMenuItems(QMenu* into, const Menu& parent);

    Form& form_;
    QtWindows& windows_;
    QPointer<QWidget> frame_;
    QPointer<QMdiSubWindow> sub_;
    QWidget* client_ = nullptr;
    QMdiArea* mdiArea_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    std::vector<std::unique_ptr<ControlBinder>> binders_;
    std::vector<std::unique_ptr<Binder>> menuBinders_;
    QHash<const Menu*, QMenu*> menus_;
    QEventLoop* modalLoop_ = nullptr;
    bool syncing_ = false;
};

class QtWindows
{
  public:
    QtWindows();
    ~QtWindows();
    // The form's window, made when it has none (an MDI child's parent first).
    FormWindow& Ensure(Form& form);
    FormWindow* Find(const Form& form) const;
    void Destroy(Form& form);

  private:
    std::map<const Form*, std::unique_ptr<FormWindow>> windows_;
};

} // namespace ui
