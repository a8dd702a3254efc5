// SPDX-License-Identifier: MIT
#pragma once
// The program's mouse pointer. It has one state, not a stack: two hourglass calls and one "restore"
// give the normal pointer again, as the long operations expect.

namespace ui
{

enum MousePointer : int {
    vbDefault = 0,
    vbArrow = 1,
    vbSizeNS = 7, // the sizing arrows shown near a pane divider
    vbSizeWE = 9,
    vbHourglass = 11,
};

class CursorPort
{
  public:
    virtual ~CursorPort() = default;
    virtual void SetPointer(MousePointer pointer) = 0;
    virtual MousePointer Pointer() const = 0;

    void Hourglass() { SetPointer(vbHourglass); }
    void Restore() { SetPointer(vbDefault); }
};

} // namespace ui
