// SPDX-License-Identifier: MIT
#include "platform/ui/qt/qt_windows.h"

#include "platform/ui/menu.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/ui_context.h"

#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace ui
{
namespace
{

// The form's own widget: closing asks the model, which may refuse or unload.
class FormWidget final : public QWidget
{
  public:
    explicit FormWidget(Form& form) : form_(form) {}
    std::function<void(QSize)> resized;

  protected:
    void closeEvent(QCloseEvent* e) override
    {
        // Qt must not close the widget by itself; only the model decides. The request is posted
        // because UserClose may destroy this window while its close event is still being handled,
        // and it is dropped if the widget goes first.
        e->ignore();
        QTimer::singleShot(0, this, [this] { form_.UserClose(); });
    }
    void changeEvent(QEvent* e) override
    {
        // MDI children are left out: their activation arrives through the area's
        // subWindowActivated signal.
        if (e->type() == QEvent::ActivationChange && isActiveWindow() && form_.Kind() != FormKind::MdiChild)
            form_.UserActivate();
        QWidget::changeEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        // Empty until FormWindow has finished building, so earlier resizes stay out of the model.
        if (resized)
            resized(e->size());
        QWidget::resizeEvent(e);
    }

  private:
    Form& form_;
};

// The client area: a right click on its background goes to the form (pop-up menus).
class ClientWidget final : public QWidget
{
  public:
    explicit ClientWidget(Form& form) : form_(form)
    {
        // Without this the background colour that Sync puts in the palette would not be painted.
        setAutoFillBackground(true);
        // Reports moves even when no button is held.
        setMouseTracking(true);
    }

  protected:
    void mouseMoveEvent(QMouseEvent* e) override
    {
        form_.UserMouseMove(0, 0, float(e->position().x() * kTwipsPerPixel), float(e->position().y() * kTwipsPerPixel));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Any button other than the right one is reported as the left.
        form_.UserMouseUp(e->button() == Qt::RightButton ? vbRightButton : vbLeftButton, 0,
                          float(e->position().x() * kTwipsPerPixel), float(e->position().y() * kTwipsPerPixel));
    }

  private:
    Form& form_;
};

// Keeps one menu item of the model and its Qt action in step. The action belongs to Qt and may be
// deleted first, hence the guarded pointer.
class MenuBinder final : public Binder
{
  public:
    MenuBinder(Menu& menu, QAction* action) : menu_(menu), action_(action) { menu_.SetBinder(this); }
    ~MenuBinder() override
    {
        // Another window may have bound the same menu since, as when a form is rendered offscreen;
        // its binder must stay.
        if (menu_.binder() == this)
            menu_.SetBinder(nullptr);
    }
    void Sync(Prop) override
    {
        if (!action_)
            return;
        if (!menu_.IsSeparator())
            action_->setText(QtCaption(menu_.Caption()));
        action_->setEnabled(menu_.Enabled());
        action_->setVisible(menu_.Visible());
        // Has to precede setChecked, which Qt ignores on an action that is not checkable. An
        // unchecked item is not checkable at all, so a click cannot tick it behind the model's
        // back.
        action_->setCheckable(menu_.Checked());
        action_->setChecked(menu_.Checked());
        const Picture pic = menu_.Bitmap();
        action_->setIcon(pic.isNull() ? QIcon() : QIcon(QPixmap::fromImage(pic.image)));
    }

  private:
    Menu& menu_;
    QPointer<QAction> action_;
};

} // namespace

// Builds menus and controls first, then binds the form and installs the resize callback, and last
// copies the whole state with Sync. The window thus starts from the model's values and does not
// report its construction as user input.
FormWindow::FormWindow(Form& form, QtWindows& windows) : form_(form), windows_(windows)
{
    auto* frame = new FormWidget(form);
    frame_ = frame;
    layout_ = new QVBoxLayout(frame);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    if (form.Kind() == FormKind::MdiParent) {
        mdiArea_ = new QMdiArea;
        client_ = mdiArea_;
        QObject::connect(mdiArea_, &QMdiArea::subWindowActivated, mdiArea_, [this](QMdiSubWindow* sub) {
            // Activations caused by Sync itself are not passed on as the user's.
            if (!sub || syncing_)
                return;
            for (Form* child : form_.MdiChildren())
                if (FormWindow* w = windows_.Find(*child); w && w->top() == sub)
                    child->UserActivate();
        });
    } else {
        client_ = new ClientWidget(form);
    }
    BuildMenus();
    BuildControls();
    form_.SetBinder(this);
    frame->resized = [this](QSize size) {
        // Sync resizes the frame too; without the guard that would come back to the model as a
        // user resize.
        if (syncing_ || !form_.Loaded())
            return;
        // The model wants outer sizes. The widget's height includes the menu bar, so that is taken
        // off before the model's own non-client height is added.
        const int nonClient = form_.Height() - form_.ScaleHeight();
        form_.UserResize(size.width() * kTwipsPerPixel + kFrameWidth,
                         (size.height() - menuBarHeight()) * kTwipsPerPixel + nonClient);
    };
    Sync(Prop::All);
}

// Unbinds from the form before the widgets go, and only where this window is still the bound one.
FormWindow::~FormWindow()
{
    if (form_.binder() == this)
        form_.SetBinder(nullptr);
    // Lets a modal Show return when its form is unloaded.
    if (modalLoop_)
        modalLoop_->quit();
    menuBinders_.clear();
    binders_.clear();
    if (QWidget* t = top()) {
        t->hide();
        // Deletion is deferred because this may run inside one of the widget's own event handlers.
        t->deleteLater();
    }
}

// An MDI child's outer widget is its sub-window once attached; before that, and for other forms,
// it is the frame.
QWidget* FormWindow::top() const
{
    return sub_ ? static_cast<QWidget*>(sub_.data()) : frame_.data();
}

int FormWindow::menuBarHeight() const
{
    // Asks whether the bar would show if the frame did, so the height is right before the window
    // is first shown.
    return menuBar_ && menuBar_->isVisibleTo(frame_) ? menuBar_->sizeHint().height() : 0;
}

void FormWindow::BuildMenus()
{
    const QList<Menu*> top = form_.Menus();
    if (top.isEmpty())
        return;
    menuBar_ = new QMenuBar;
    layout_->setMenuBar(menuBar_);
    for (Menu* m : top) {
        QMenu* qm = menuBar_->addMenu(QtCaption(m->Caption()));
        menus_[m] = qm;
        menuBinders_.push_back(std::make_unique<MenuBinder>(*m, qm->menuAction()));
        AddMenuItems(qm, *m);
    }
    // An MDI child's bar is hidden, not skipped, so its menus and their binders still exist.
    if (form_.Kind() == FormKind::MdiChild)
        menuBar_->hide();
}

// Fills one Qt menu from the model and calls itself for submenus. Both menus and items must
// outlive the window's connections, which hold references to them.
void FormWindow::AddMenuItems(QMenu* into, const Menu& parent)
{
    QObject::connect(into, &QMenu::aboutToShow, into, [this, into, &parent] {
        // The click reaches the model before the menu appears, so its handler can still change the
        // items.
        const_cast<Menu&>(parent).UserClick();
        if (!parent.WindowList() || !mdiArea_)
            return;
        // Entries of the last opening are removed first, or the window list would repeat itself.
        // Only marked actions go; the menu's regular items stay.
        for (QAction* a : into->actions())
            if (a->property("windowList").toBool())
                into->removeAction(a);
        for (Form* child : form_.MdiChildren()) {
            QAction* a = into->addAction(child->Caption());
            a->setProperty("windowList", true);
            a->setCheckable(true);
            a->setChecked(form_.ActiveForm() == child);
            QObject::connect(a, &QAction::triggered, into, [child] { child->UserActivate(); });
        }
    });
    for (Menu* item : parent.Items()) {
        QAction* action = nullptr;
        if (item->IsSeparator()) {
            action = into->addSeparator();
        } else if (!item->Items().isEmpty()) {
            QMenu* sub = into->addMenu(QtCaption(item->Caption()));
            menus_[item] = sub;
            action = sub->menuAction();
            AddMenuItems(sub, *item);
        } else {
            action = into->addAction(QtCaption(item->Caption()));
            // The click is posted so that the menu finishes its own handling before form code
            // runs, which may open a modal form or unload this one. With the menu as context, a
            // click still waiting dies with it.
            QObject::connect(action, &QAction::triggered, into,
                             [item, into] { QTimer::singleShot(0, into, [item] { item->UserClick(); }); });
        }
        menuBinders_.push_back(std::make_unique<MenuBinder>(*item, action));
        menuBinders_.back()->Sync(Prop::All);
    }
}

// Works in passes: create all binders, then place the widgets, then copy the state. A control may
// come before its container in the list, so parents are resolved only once every binder exists.
void FormWindow::BuildControls()
{
    std::map<const Control*, ControlBinder*> byControl;
    for (Control* c : form_.Controls()) {
        auto binder = MakeBinder(*c, client_);
        // A control without a binder gets no widget.
        if (!binder)
            continue;
        binder->SetWindow(this);
        byControl[c] = binder.get();
        binders_.push_back(std::move(binder));
    }
    QList<QWidget*> bottom;
    for (auto& b : binders_) {
        Control& c = b->control();
        // Docked controls leave the client area for the frame's layout: 1 goes above the client,
        // other values are held back until the client has been added and so land below it.
        if (c.Docked()) {
            b->widget()->setParent(nullptr);
            if (c.Docked() == 1)
                layout_->addWidget(b->widget());
            else
                bottom.append(b->widget());
            b->widget()->setFixedHeight(PixelsFromTwips(c.Height()));
            continue;
        }
        // Moves the widget into its container's page; where the container has no binder, it stays
        // in the client area.
        if (c.Container() && byControl.count(c.Container()))
            b->widget()->setParent(byControl[c.Container()]->ContainerFor(c.ContainerTab()));
    }
    // Stretch 1 gives the client the height that the docked widgets leave.
    layout_->addWidget(client_, 1);
    for (QWidget* w : bottom)
        layout_->addWidget(w);
    for (auto& b : binders_) {
        b->Sync(Prop::All);
        // Set again after Sync, so that the docked height is the last word.
        if (b->control().Docked())
            b->widget()->setFixedHeight(PixelsFromTwips(b->control().Height()));
    }
}

// Copies one property, or all, from the model to the widgets. syncing_ rejects nested calls and
// silences the resize and activation handlers, so changes made here do not echo back.
void FormWindow::Sync(Prop what)
{
    QWidget* t = top();
    if (!t || syncing_)
        return;
    syncing_ = true;
    const bool all = what == Prop::All;
    if (all || what == Prop::Caption)
        t->setWindowTitle(form_.Caption());
    if (all || what == Prop::Geometry) {
        // A plain window is sized by its client area plus the menu bar; a sub-window draws its own
        // frame and takes the outer size.
        const int width = PixelsFromTwips(form_.ScaleWidth());
        const int height = PixelsFromTwips(form_.ScaleHeight()) + menuBarHeight();
        if (sub_) {
            sub_->setGeometry(PixelsFromTwips(form_.Left()), PixelsFromTwips(form_.Top()),
                              PixelsFromTwips(form_.Width()), PixelsFromTwips(form_.Height()));
        } else {
            frame_->move(PixelsFromTwips(form_.Left()), PixelsFromTwips(form_.Top()));
            frame_->resize(width, height);
        }
    }
    if (all || what == Prop::Colors) {
        // QMdiArea paints its own background brush, so the palette below is not enough for it.
        if (mdiArea_)
            mdiArea_->setBackground(QtColor(form_.BackColor()));
        QPalette pal = client_->palette();
        pal.setColor(QPalette::Window, QtColor(form_.BackColor()));
        client_->setPalette(pal);
    }
    if (all || what == Prop::Enabled)
        t->setEnabled(form_.Enabled());
    if (all || what == Prop::Picture) {
        const Picture icon = form_.Icon();
        t->setWindowIcon(icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon.image)));
    }
    // Left out of Prop::All on purpose of order: building a window must not show it, so visibility
    // changes only when asked for by name.
    if (what == Prop::Visible) {
        t->setVisible(form_.Visible());
        if (!form_.Visible() && modalLoop_)
            modalLoop_->quit();
    }
    // Keeps the active child on top after a move or resize.
    if (what == Prop::Geometry && form_.Kind() == FormKind::MdiChild && sub_ && form_.Context().MdiParent() &&
        form_.Context().MdiParent()->ActiveForm() == &form_)
        sub_->raise();
    syncing_ = false;
}

QtWindows::QtWindows() = default;

QtWindows::~QtWindows()
{
    // Children before their parent: a sub-window belongs to the parent's workspace.
    for (auto it = windows_.begin(); it != windows_.end();)
        if (it->first->Kind() == FormKind::MdiChild)
            it = windows_.erase(it);
        else
            ++it;
    windows_.clear();
}

FormWindow* QtWindows::Find(const Form& form) const
{
    auto it = windows_.find(&form);
    return it == windows_.end() ? nullptr : it->second.get();
}

// Returns the form's window or creates it. An MDI child first ensures its parent's, since it needs
// that workspace to live in.
FormWindow& QtWindows::Ensure(Form& form)
{
    if (FormWindow* w = Find(form))
        return *w;
    FormWindow* parent = nullptr;
    if (form.Kind() == FormKind::MdiChild && form.Context().MdiParent())
        parent = &Ensure(*form.Context().MdiParent());
    auto window = std::make_unique<FormWindow>(form, *this);
    // Stays valid after the move below, which hands over ownership and not the object.
    FormWindow& ref = *window;
    windows_[&form] = std::move(window);
    if (parent && parent->mdiArea()) {
        QMdiSubWindow* sub = parent->mdiArea()->addSubWindow(ref.frame());
        ref.AttachSubWindow(sub);
        // The constructor synced the bare frame; top() is now the sub-window, which needs the
        // title, geometry and colours as well.
        ref.Sync(Prop::All);
    }
    return ref;
}

void QtWindows::Destroy(Form& form)
{
    // Children go first, while the workspace that holds their sub-windows still exists. Erasing a
    // form without a window does nothing.
    if (form.Kind() == FormKind::MdiParent)
        for (Form* child : form.MdiChildren())
            windows_.erase(child);
    windows_.erase(&form);
}

} // namespace ui
