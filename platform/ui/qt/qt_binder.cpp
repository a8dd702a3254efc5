// SPDX-License-Identifier: MIT
#include "platform/ui/qt/qt_binder.h"

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_windows.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace ui
{
namespace
{

// Real input as the model's user actions; positions in twips from the control's corner.
class InputFilter final : public QObject
{
  public:
    // bound is the binder's widget. The watched object may be its viewport instead, but positions
    // are always reported relative to bound.
    InputFilter(Control& control, QWidget* bound) : control_(control), bound_(bound) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::FocusIn:
            control_.UserFocus();
            break;
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(e);
            // Keys without a character, such as arrows and function keys, have an empty text and
            // go straight to the widget.
            if (key->text().size() == 1 && key->text()[0].unicode() < 256) {
                const int ascii = key->text()[0].unicode();
                const int answer = control_.UserKeyPress(ascii);
                // An answer of 0 swallows the key.
                if (answer == 0)
                    return true;
                if (answer != ascii) {
                    // The replacement is sent to the same widget and so passes this filter again.
                    // If 'a' (97) is answered with 65, an 'A' is sent, and it goes through once
                    // the model answers 65 for 65.
                    QKeyEvent changed(QEvent::KeyPress, 0, key->modifiers(), QString(QChar(answer)));
                    QCoreApplication::sendEvent(watched, &changed);
                    return true;
                }
            }
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            auto* w = static_cast<QWidget*>(watched);
            if (!bound_)
                break;
            // Both points are taken in window coordinates and subtracted. With a viewport 2 pixels
            // inside its widget, a press at (10, 5) on the viewport is (12, 7) on the control.
            const QPoint p = w->mapTo(w->window(), m->position().toPoint()) - bound_->mapTo(w->window(), QPoint(0, 0));
            const float x = float(p.x() * kTwipsPerPixel), y = float(p.y() * kTwipsPerPixel);
            const int shift = VbShift(m->modifiers());
            // A move reports the buttons held down, a press or release the one that changed: a
            // released button is no longer among buttons().
            if (e->type() == QEvent::MouseMove)
                control_.UserMouseMove(VbButtons(m->buttons()), shift, x, y);
            else if (e->type() == QEvent::MouseButtonPress)
                control_.UserMouseDown(VbButtons(m->button()), shift, x, y);
            else
                control_.UserMouseUp(VbButtons(m->button()), shift, x, y);
            break;
        }
        default:
            break;
        }
        return false;
    }

  private:
    Control& control_;
    QPointer<QWidget> bound_;
};

} // namespace

// Registers with the model but copies nothing yet: SyncOwn belongs to the derived class, which is
// not constructed at this point.
ControlBinder::ControlBinder(Control& control, QWidget* widget) : control_(control), widget_(widget)
{
    control_.SetBinder(this);
    WatchInput(widget);
}

void ControlBinder::WatchInput(QWidget* w)
{
    // One filter serves all watched widgets.
    if (!filter_)
        filter_ = std::make_unique<InputFilter>(control_, widget_);
    w->installEventFilter(filter_.get());
    // Without tracking Qt sends moves only while a button is held.
    w->setMouseTracking(true);
}

ControlBinder::~ControlBinder()
{
    // If another binder has taken over the control by now, its registration stays.
    if (control_.binder() == this)
        control_.SetBinder(nullptr);
    // The widget may be the one whose signal is being handled (a button that unloads its form).
    if (widget_) {
        // deleteLater acts only when control returns to the event loop, so the widget is hidden at
        // once.
        widget_->hide();
        widget_->deleteLater();
    }
}

void ControlBinder::PlaceWidget()
{
    QRect r = PixelRect(control_.Left(), control_.Top(), control_.Width(), control_.Height());
    // A control on a tab page is placed from the tab strip's corner, as the designer placed it.
    QWidget* page = widget_->parentWidget();
    QWidget* stack = page ? page->parentWidget() : nullptr;
    // QTabWidget keeps its pages in a stacked widget, hence the step through two parents. With a
    // tab bar 24 pixels high, a control at (20, 50) moves to (18, 24).
    if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
        r.translate(-2, -(tabs->tabBar()->sizeHint().height() + 2));
    widget_->setGeometry(r);
}

void ControlBinder::SyncSoon()
{
    // Further calls join the pass already queued, so a thousand changes cost one copy.
    if (pending_)
        return;
    pending_ = true;
    if (!soon_)
        soon_ = std::make_unique<QObject>();
    // soon_ goes with the binder, and the call with it.
    QTimer::singleShot(0, soon_.get(), [this] {
        // Cleared before the copy, so that a change made during it can queue another pass.
        pending_ = false;
        Sync(Prop::All);
    });
}

void ControlBinder::Sync(Prop what)
{
    if (!widget_)
        return;
    // A count and not a flag, because calls can nest: the end of an inner Sync must leave
    // syncing() true for the outer one. The blocker below silences only the widget itself, not the
    // objects inside it.
    ++syncing_;
    const QSignalBlocker block(widget_);
    const bool all = what == Prop::All;
    if (all || what == Prop::Geometry)
        PlaceWidget();
    if (all || what == Prop::Visible)
        widget_->setVisible(control_.Visible());
    if (all || what == Prop::Enabled)
        widget_->setEnabled(control_.Enabled());
    if (all || what == Prop::ToolTip)
        widget_->setToolTip(control_.ToolTipText());
    if (all || what == Prop::Font)
        widget_->setFont(QtFont(control_.Font()));
    if (all || what == Prop::Focus)
        if (control_.HasFocus() && !widget_->hasFocus())
            widget_->setFocus(Qt::OtherFocusReason);
    SyncOwn(what);
    --syncing_;
}

// Qt uses the same ampersand marks, so the caption passes unchanged.
QString QtCaption(const QString& caption)
{
    return caption;
}

// An ampersand is dropped and the character after it kept, whatever it is: "&Open" gives "Open"
// and "A && B" gives "A & B". One at the very end has nothing to mark and stays.
QString PlainCaption(const QString& caption)
{
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            out += caption[++i];
            continue;
        }
        out += caption[i];
    }
    return out;
}

} // namespace ui
