// SPDX-License-Identifier: MIT
#include "platform/ui/qt/qt_ports.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>

namespace ui
{

void QtCursor::SetPointer(MousePointer pointer)
{
    // An unchanged pointer leaves the override cursor alone.
    if (pointer == pointer_)
        return;
    pointer_ = pointer;
    // One override at most: the pointer has one state, not a stack.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    switch (pointer) {
    case vbHourglass:
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        break;
    case vbSizeNS:
        QApplication::setOverrideCursor(QCursor(Qt::SizeVerCursor));
        break;
    case vbSizeWE:
        QApplication::setOverrideCursor(QCursor(Qt::SizeHorCursor));
        break;
    // Other pointers get no override, so widgets show their own cursors; pointer_ still reports
    // the value that was set.
    default:
        break;
    }
}

void QtEventPump::DoEvents()
{
    // Handles what is pending and returns. Handlers run inside this call, so the caller's state
    // may have changed afterwards.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace
{

class QtTimerDriver final : public TimerDriver
{
  public:
    explicit QtTimerDriver(std::function<void()> tick)
    {
        // The timer is also the connection's context, so the tick cannot fire once the driver is
        // gone.
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(tick));
    }
    void Set(bool running, int interval) override
    {
        // A QTimer with interval 0 fires on every pass of the event loop; here 0 means stopped.
        if (!running || interval <= 0) {
            timer_.stop();
            return;
        }
        timer_.start(interval);
    }

  private:
    QTimer timer_;
};

} // namespace

std::unique_ptr<TimerDriver> QtTimerPort::Create(std::function<void()> tick)
{
    return std::make_unique<QtTimerDriver>(std::move(tick));
}

QtPorts::QtPorts() = default;
QtPorts::~QtPorts() = default;

Ports QtPorts::ports()
{
    // The result points into this object's members, so QtPorts must outlive its use.
    return Ports{&msgbox_, &dialogs_, &cursor_, &pump_, &timers_, &display_, &clipboard_, &printers_};
}

} // namespace ui
