// SPDX-License-Identifier: MIT
#pragma once
// The Qt binding of one control: the binder creates the widget, copies the model's properties to it
// while its own signals are blocked, and turns user input into the model's User... calls, which raise
// the model's events. One binder per control kind; MakeBinder picks it.

#include "platform/ui/control.h"

#include <QFontMetrics>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>

namespace ui
{

class FormWindow;

class ControlBinder : public Binder
{
  public:
    ControlBinder(Control& control, QWidget* widget);
    ~ControlBinder() override;
    void Sync(Prop what) override;

    Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // Where controls contained in this one go (a tab page for a tab strip).
    virtual QWidget* ContainerFor(int /*tab*/) const { return widget_; }
    void SetWindow(FormWindow* window) { window_ = window; }

    // Routes focus, keys and the mouse of w (the widget, or an item view's viewport) to the control.
    void WatchInput(QWidget* w);

  protected:
    // Copies the kind's own properties; the common ones are done by Sync.
    virtual void SyncOwn(Prop what) = 0;
    void PlaceWidget();
    bool syncing() const { return syncing_ > 0; }
    // Copies everything once the current burst of changes is over (a handler adding a thousand nodes,
    // or an edit being committed inside the widget).
    void SyncSoon();

    Control& control_;
    QPointer<QWidget> widget_;
    FormWindow* window_ = nullptr;

  private:
    int syncing_ = 0;
    bool pending_ = false;
    std::unique_ptr<QObject> filter_;
    std::unique_ptr<QObject> soon_;
};

// Null for controls without a widget (timers, image lists, common dialogs, menus).
std::unique_ptr<ControlBinder> MakeBinder(Control& control, QWidget* parent);
std::unique_ptr<ControlBinder> MakeBarBinder(Control& control, QWidget* parent);
std::unique_ptr<ControlBinder> MakeViewBinder(Control& control, QWidget* parent);
std::unique_ptr<ControlBinder> MakeTextBinder(Control& control, QWidget* parent);
std::unique_ptr<ControlBinder> MakeChartBinder(Control& control, QWidget* parent);

class StatusBar;
// Where the status bar's panels are drawn in a bar of width by height pixels.
QList<QRect> StatusPanelRects(StatusBar& bar, const QFontMetrics& metrics, int width, int height);

// "&Open" as Qt shows a caption with an access key ("&&" stays one ampersand).
QString QtCaption(const QString& caption);
// The caption without its access-key marks, for labels that show text only.
QString PlainCaption(const QString& caption);

} // namespace ui
