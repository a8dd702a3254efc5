// SPDX-License-Identifier: MIT
// A real double click of the mouse on the Explorer's table tree, delivered to the offscreen Qt window as the
// desktop delivers it (press, release, the event loop running, press, double click, release): the tree
// raises DblClick once and the table's fields are listed.

#include "platform/ui/qt/qt_binder.h"
#include "platform/ui/qt/qt_windows.h"
#include "platform/ui/testing/real_mouse.h"
#include "tests/explorer/explorer_fixture.h"

#include <QApplication>
#include <QTreeWidget>

using explorertest::Explorer;

namespace
{

QTreeWidget* TreeWidget(ui::Control& control)
{
    return qobject_cast<QTreeWidget*>(static_cast<ui::ControlBinder*>(control.binder())->widget());
}

} // namespace

TEST(ExplorerDoubleClick, ARealDoubleClickOnATableListsItsFieldsOnce)
{
    Explorer x(true, [](Settings& s) {
        s.SAT = 2;
        s.ssAddTab[1] = QStringLiteral("PS");
        s.ssAddTab[2] = QStringLiteral("PS\\PROJ");
    });
    fqtable& w = x.w();
    w.UserResize(9000, 6000);
    ASSERT_TRUE(w.TreeView1.UserToggle(QStringLiteral("PS")));
    int dblClicks = 0;
    w.TreeView1.DblClick = [&] {
        ++dblClicks;
        w.TreeView1_DblClick();
    };

    ui::QtWindows windows;
    windows.Ensure(x.main());
    ui::FormWindow& window = windows.Ensure(w);
    window.top()->setAttribute(Qt::WA_DontShowOnScreen);
    window.top()->show();
    QApplication::processEvents();
    QTreeWidget* tree = TreeWidget(w.TreeView1);
    ASSERT_NE(tree, nullptr);
    const QList<QTreeWidgetItem*> found =
        tree->findItems(QStringLiteral("PROJ"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);

    ui::testing::DoubleClick(tree->viewport(), tree->visualItemRect(found.first()).center());
    EXPECT_EQ(dblClicks, 1);
    EXPECT_EQ(w.TreeView1.SelectedItem().Key(), QStringLiteral("PROJ"));
    EXPECT_GT(w.ListView1.Count(), 0) << "the fields of PROJ are listed";
    EXPECT_EQ(w.TreeView1.Nodes(QStringLiteral("PROJ")).ForeColor(), ui::OleColor(0xFF0000))
        << "opened tables are blue";
}
