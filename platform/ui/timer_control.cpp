// SPDX-License-Identifier: MIT
#include "platform/ui/timer_control.h"

#include "platform/ui/form.h"
#include "platform/ui/ui_context.h"

namespace ui
{

// Raises Timer from a driver made the first time the control must run on a loaded form. Form load
// and changes of interval or enabled state lead to Restart, which sets the driver. Its ticks come
// back through Tick, and Unloading drops it.
TimerControl::TimerControl(Form& owner, const QString& name, int index) : ControlWith(owner, name, index) {}

TimerControl::~TimerControl() = default;

int TimerControl::Interval() const
{
    return Get(&TimerProps::interval);
}

void TimerControl::SetInterval(int milliseconds)
{
    Touch();
    p_.interval = milliseconds;
    Changed(Prop::Value);
}

void TimerControl::PropertyChanged(Prop what)
{
    if (what == Prop::Value || what == Prop::Enabled)
        Restart();
}

void TimerControl::Restart()
{
    if (Quiet() || !Parent().Loaded())
        return;
    const bool running = Enabled() && p_.interval > 0;
    // An existing driver must still be told to stop.
    if (!driver_ && !running)
        return;
    if (!driver_)
        driver_ = Context().timers().Create([this] { Tick(); });
    driver_->Set(running, p_.interval);
}

void TimerControl::Tick()
{
    if (Parent().Loaded() && Enabled() && p_.interval > 0)
        Timer.Raise();
}

void TimerControl::Unloading()
{
    driver_.reset();
}

} // namespace ui
