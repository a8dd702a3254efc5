// SPDX-License-Identifier: MIT
#include "platform/ui/busy_guard.h"

namespace ui
{

// Refuses and counts a nested command; otherwise a Scope holds the guard throughout the call.
bool BusyGuard::RunCommand(const std::function<void()>& command)
{
    if (Busy()) {
        ++refused_;
        return false;
    }
    Scope busy(*this);
    command();
    return true;
}

} // namespace ui
