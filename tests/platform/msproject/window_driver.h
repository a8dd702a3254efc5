// SPDX-License-Identifier: MIT
#pragma once
// Drives the plan window as a user does, with real mouse clicks and key presses on the offscreen
// window: click a cell, type into it and press Enter, pick menu items with the mouse, press shortcuts.
// The window's messages are recorded instead of shown.

#include "platform/msproject/plan_window.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task_sheet_model.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace msptest
{

class WindowDriver
{
  public:
    explicit WindowDriver(msp::PlanWindow& window) : window_(window)
    {
        window_.SetMessenger([this](const QString& text) { told << text; });
        window_.resize(1500, 520);
        window_.show();
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
        Settle();
    }

    QStringList told;

    static void Settle() { QApplication::processEvents(); }

    QModelIndex Cell(const msp::Task& task, const QString& column) const
    {
        const QModelIndex row = window_.Model().IndexOf(&task);
        const int c = window_.Model().ColumnOf(column);
        EXPECT_TRUE(row.isValid() && c >= 0) << column.toStdString();
        return row.siblingAtColumn(c);
    }
    QString Shown(const msp::Task& task, const QString& column) const
    {
        return Cell(task, column).data().toString();
    }

    // A click on the cell: its row becomes the selection (Ctrl adds it), the cell the current one.
    void Click(const msp::Task& task, const QString& column = QStringLiteral("Name"),
               Qt::KeyboardModifiers modifiers = {})
    {
        Settle();
        QTreeView& sheet = window_.Sheet();
        const QModelIndex cell = Cell(task, column);
        sheet.scrollTo(cell);
        QTest::mouseClick(sheet.viewport(), Qt::LeftButton, modifiers, sheet.visualRect(cell).center());
        Settle();
    }

    // Opens the cell's editor with F2, and returns it.
    QWidget* OpenEditor(const msp::Task& task, const QString& column)
    {
        Click(task, column);
        QTest::keyClick(&window_.Sheet(), Qt::Key_F2);
        QWidget* editor = window_.Sheet().indexWidget(Cell(task, column));
        EXPECT_NE(editor, nullptr) << "no editor in " << column.toStdString();
        return editor;
    }

    // Types a new value into the cell (over what it holds) and presses Enter.
    void Type(const msp::Task& task, const QString& column, const QString& text)
    {
        QWidget* editor = OpenEditor(task, column);
        if (!editor)
            return;
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }

    // A key pressed in the sheet (shortcuts reach the window's menu items).
    void Press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(&window_.Sheet(), Qt::Key(key), modifiers);
        Settle();
    }

    // Opens a menu of the menu bar with the mouse and clicks one of its items ("Edit", "Insert Task").
    void Choose(const QString& menu, const QString& item)
    {
        QMenuBar* bar = window_.menuBar();
        for (QAction* title : bar->actions()) {
            if (Plain(title->text()) != menu)
                continue;
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
            Settle();
            QMenu* popup = title->menu();
            EXPECT_TRUE(popup->isVisible()) << menu.toStdString();
            for (QAction* action : popup->actions()) {
                if (Plain(action->text()).startsWith(item)) {
                    EXPECT_TRUE(action->isEnabled()) << item.toStdString();
                    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
                    Settle();
                    return;
                }
            }
            popup->hide();
        }
        ADD_FAILURE() << "no menu item " << menu.toStdString() << " > " << item.toStdString();
    }

  private:
    static QString Plain(QString text) { return text.remove(QLatin1Char('&')); }

    msp::PlanWindow& window_;
};

} // namespace msptest
