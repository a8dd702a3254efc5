// SPDX-License-Identifier: MIT
#pragma once
// The mouse as the desktop drives it, for tests through the Qt binding.

#include <QPoint>

class QWidget;

namespace ui::testing
{

// A double click at `at` of the widget (an item view's viewport): press and release, the event loop's turn
// that follows the first click, then press, double click and release, as the desktop delivers them.
void DoubleClick(QWidget* widget, QPoint at);

} // namespace ui::testing
