// SPDX-License-Identifier: MIT
#pragma once
// While one command of the program runs (and lets window events through with DoEvents), a second command
// started from a menu, the toolbar or the status bar is refused instead of starting in the middle of the
// first. Timer ticks and redraws are not commands and keep running.

#include <functional>

namespace ui
{

class BusyGuard
{
  public:
    bool Busy() const { return depth_ > 0; }
    int refused() const { return refused_; }

    // Runs command unless one is running; false when refused. The guard is released also when the
    // command throws.
    bool RunCommand(const std::function<void()>& command);

    // Marks the guard busy for its lifetime (a long operation started other than by a command).
    class Scope
    {
      public:
        explicit Scope(BusyGuard& guard) : guard_(guard) { ++guard_.depth_; }
        ~Scope() { --guard_.depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        BusyGuard& guard_;
    };

  private:
    int depth_ = 0;
    int refused_ = 0;
};

} // namespace ui
