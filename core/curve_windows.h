// SPDX-License-Identifier: MIT
#pragma once
// The S-curve windows shared by the main window's S-curve commands: up to 20 chart windows in slots 1 to
// 20 (slot 0 is never used; a closed window keeps its slot and is loaded again when the slot is reused),
// how many are open, and the days per axis division that every chart window's scale list shows.

#include "platform/runtime/integer.h"

#include <array>

class fcurvas;

struct CurveWindows {
    static constexpr int kMaxWindows = 20;
    std::array<fcurvas*, kMaxWindows + 1> gCurvasWindows{};
    rt::Integer gCurvasCount = 0;
    rt::Integer gCurvasScale = 0;
};
