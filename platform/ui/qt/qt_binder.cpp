// SPDX-License-Identifier: MIT
#include "platform/ui/qt/qt_binder.h"

#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/qt/qt_windows.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace ui {

ControlBinder::ControlBinder(Control& control, QWidget* widget) : control_(control), widget_(widget)
{
    control_.SetBinder(this);
}

ControlBinder::~ControlBinder()
{
    if (control_.binder() == this)
        control_.SetBinder(nullptr);
    // The widget may be the one whose signal is being handled (a button that unloads its form).
    if (widget_) {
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
    if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr)
        r.translate(-2, -(tabs->tabBar()->sizeHint().height() + 2));
    widget_->setGeometry(r);
}

void ControlBinder::Sync(Prop what)
{
    if (!widget_)
        return;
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

QString QtCaption(const QString& caption)
{
    return caption;
}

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
