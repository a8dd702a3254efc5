// SPDX-License-Identifier: MIT
#pragma once
// Timers: a Timer control asks the port for a driver that calls tick every interval while running. The
// program's driver is a QTimer; the scripted one runs only when a test ticks it.

#include <functional>
#include <memory>

namespace ui
{

class TimerDriver
{
  public:
    virtual ~TimerDriver() = default;
    // interval in milliseconds; a stopped driver, or an interval of 0, never ticks.
    virtual void Set(bool running, int interval) = 0;
};

class TimerPort
{
  public:
    virtual ~TimerPort() = default;
    virtual std::unique_ptr<TimerDriver> Create(std::function<void()> tick) = 0;
};

} // namespace ui
