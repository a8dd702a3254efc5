// SPDX-License-Identifier: MIT
#pragma once
// DoEvents: long operations let pending window events (redraws, the progress timer, a click on a
// refused command) run between their steps.

namespace ui
{

class EventPump
{
  public:
    virtual ~EventPump() = default;
    virtual void DoEvents() = 0;
};

} // namespace ui
