// SPDX-License-Identifier: MIT
#pragma once
// The Timer control: raises Timer every Interval milliseconds while Enabled and the interval is above 0.
// The ticks come from the context's timer port (a QTimer in the program, the test's hand in tests).
// Named TimerControl because its event is called Timer.

#include "platform/ui/control.h"
#include "platform/ui/timer_port.h"

#include <memory>

namespace ui
{

struct TimerProps {
    int interval = 0;
};

class TimerControl : public ControlWith<TimerProps>
{
  public:
    TimerControl(Form& owner, const QString& name, int index = -1);
    ~TimerControl() override;
    QString Kind() const override { return QStringLiteral("Timer"); }
    bool TakesFocus() const override { return false; }

    int Interval() const;
    void SetInterval(int milliseconds);

    Event<> Timer;

    // One tick now, as the port would give it: nothing while disabled or at interval 0.
    void Tick();

  protected:
    void PropertyChanged(Prop what) override;
    void FormLoaded() override { Restart(); }
    void Unloading() override;

  private:
    void Restart();
    std::unique_ptr<TimerDriver> driver_;
};

} // namespace ui
