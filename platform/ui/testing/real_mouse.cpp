// SPDX-License-Identifier: MIT
#include "platform/ui/testing/real_mouse.h"

#include <QApplication>
#include <QTest>

namespace ui::testing
{

// Sends a double click in two parts, handling events between them so that whatever the first click
// queued runs before the second press arrives.
void DoubleClick(QWidget* widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

} // namespace ui::testing
