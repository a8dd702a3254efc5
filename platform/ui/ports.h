// SPDX-License-Identifier: MIT
#pragma once
// The set of ports a user-interface context works with. The pointers do not own: the program keeps a
// QtPorts (platform/ui/qt/qt_ports.h), a test a testing::ScriptedPorts (platform/ui/testing/scripted_ports.h),
// for at least as long as the context that uses them.

#include "platform/ui/clipboard.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/cursor.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/printer.h"
#include "platform/ui/timer_port.h"

namespace ui
{

class FormDisplay;

struct Ports {
    MessageBoxPort* msgbox = nullptr;
    CommonDialogPort* dialogs = nullptr;
    CursorPort* cursor = nullptr;
    EventPump* pump = nullptr;
    TimerPort* timers = nullptr;
    FormDisplay* display = nullptr; // how forms are shown (Qt windows, or the test's modal scripts)
    ClipboardPort* clipboard = nullptr; // none: a clipboard in memory
    PrinterPort* printers = nullptr;    // none: no printer is installed
};

} // namespace ui
