// SPDX-License-Identifier: MIT
#include "platform/ui/qt/qt_display.h"

#include "platform/ui/menu.h"
#include "platform/ui/ui_context.h"

#include <QApplication>
#include <QCursor>
#include <QMdiSubWindow>
#include <QScreen>

namespace ui
{

// A window that nothing placed opens centred on the main window, or on the screen without one, as the
// desktop places dialogs; the form's position then says where it is.
void QtDisplay::PlaceUnplaced(Form& form, QWidget* top)
{
    // Left and Top both 0 count as "not placed". A visible window stays put, so showing a form
    // again does not move it.
    if (form.Kind() != FormKind::Normal || top->isVisible() || form.Left() != 0 || form.Top() != 0)
        return;
    QRect owner;
    if (Form* main = form.Context().MdiParent(); main && main != &form && main->Loaded() && main->Visible())
        if (FormWindow* w = windows_.Find(*main))
            owner = w->top()->frameGeometry();
    if (!owner.isValid())
        if (QScreen* screen = top->screen())
            owner = screen->availableGeometry();
    if (!owner.isValid())
        return;
    const int width = PixelsFromTwips(form.Width()), height = PixelsFromTwips(form.Height());
    // A form larger than its owner would start off screen: with the centre at 400 and a width of
    // 1000, 400 - 500 = -100 becomes 0.
    const int left = std::max(0, owner.center().x() - width / 2);
    const int topEdge = std::max(0, owner.center().y() - height / 2);
    form.Move(left * kTwipsPerPixel, topEdge * kTwipsPerPixel);
}

// Creates the window on first use and brings it to the front. A modal call returns only when the
// nested loop ends, which happens when Sync sees the form hidden or when its FormWindow is
// destroyed.
void QtDisplay::Show(Form& form, bool modal)
{
    FormWindow& window = windows_.Ensure(form);
    QWidget* top = window.top();
    // Must come before setVisible, because a visible window is no longer placed.
    PlaceUnplaced(form, top);
    top->setVisible(true);
    top->raise();
    top->activateWindow();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(top); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    if (!modal)
        return;
    top->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    window.SetModalLoop(&loop);
    // Showing and activating can run form code that already hides or unloads the form. A quit sent
    // before exec is lost, so entering the loop then would wait with nothing left to end it.
    if (form.Loaded() && form.Visible())
        loop.exec();
    // Unloading during the loop destroys the FormWindow, so it is looked up again; window and top
    // may dangle by now.
    if (FormWindow* still = windows_.Find(form)) {
        still->SetModalLoop(nullptr);
        still->top()->setWindowModality(Qt::NonModal);
    }
}

void QtDisplay::Hide(Form& form)
{
    // This Sync also ends the form's modal loop, if one runs.
    if (FormWindow* w = windows_.Find(form))
        w->Sync(Prop::Visible);
}

void QtDisplay::Unloaded(Form& form)
{
    windows_.Destroy(form);
}

void QtDisplay::Popup(Form&, Menu& menu)
{
    // The window is found through the menu's own parent, not through the form passed in.
    if (FormWindow* w = windows_.Find(menu.Parent()))
        if (QMenu* m = w->MenuFor(menu))
            m->exec(QCursor::pos());
}

void QtDisplay::Refresh(Form& form)
{
    if (FormWindow* w = windows_.Find(form))
        w->top()->update();
}

QImage RenderForm(Form& form)
{
    form.Touch();
    QImage image;
    {
        // A separate set of windows, independent of any QtDisplay. The inner block destroys it
        // before the function returns, which releases the binders.
        QtWindows windows;
        FormWindow& window = windows.Ensure(form);
        // The active child last, so that it lies on top.
        QList<Form*> children = form.MdiChildren();
        if (Form* active = form.ActiveForm(); active && children.removeOne(active))
            children.append(active);
        for (Form* child : children)
            if (child->Loaded() && child->Visible())
                windows.Ensure(*child).top()->show();
        // Offscreen windows lay out when shown; nothing reaches a screen.
        window.top()->setAttribute(Qt::WA_DontShowOnScreen);
        window.top()->show();
        // Lets pending layout and show events run before the grab.
        QApplication::processEvents();
        if (Form* active = form.ActiveForm())
            if (FormWindow* w = windows.Find(*active); w && window.mdiArea())
                window.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->top()));
        image = window.top()->grab().toImage();
    }
    // The windows were released with deleteLater; this deletes their widgets now instead of
    // waiting for an event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return image;
}

} // namespace ui
