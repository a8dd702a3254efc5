// SPDX-License-Identifier: MIT
// Offscreen pictures of the Tables Explorer for people to look at (test-output/ui/*.png): a table open
// with My Table, options and a preview, and the same window after its dividers were dragged.

#include "platform/ui/testing/form_snapshot.h"
#include "tests/explorer/explorer_fixture.h"

#include <QCoreApplication>
#include <QFileInfo>

using explorertest::Explorer;

namespace
{

QString Save(ui::Form& form, const QString& name)
{
    QCoreApplication::processEvents();
    return ui::testing::SaveFormPng(form, name);
}

} // namespace

TEST(ExplorerScreens, TableOpenWithMyTableOptionsAndPreview)
{
    Explorer x(true, [](Settings& s) {
        s.ChRow = true;
        const QStringList paths = {"Finance", "Finance\\T001", "Finance\\T024", "PS", "PS\\PROJ", "PS\\PRPS"};
        s.SAT = int16_t(paths.size());
        for (int i = 0; i < paths.size(); ++i)
            s.ssAddTab[i + 1] = paths[i];
        s.SOP = 1;
        s.ssOption[1] = QStringLiteral("T001-LAND1 EQ 'BR' ");
    });
    fqtable& w = x.w();
    w.UserResize(12000, 8400);
    ASSERT_TRUE(w.TreeView1.UserToggle(QStringLiteral("Finance")));
    x.OpenTable(QStringLiteral("T001"));
    x.CopyFields({"T001-BUKRS", "T001-BUTXT", "T001-ORT01", "T001-LAND1", "T001-WAERS"});
    ASSERT_TRUE(x.main().mqpreview.UserClick());
    EXPECT_EQ(w.ListView4.Count(), w.gMyTableRows + 1);
    EXPECT_TRUE(QFileInfo::exists(Save(w, QStringLiteral("fqtable_preview"))));

    // Dragging with the left button inside the field list's right edge moves divider 2 to the left.
    const int left = w.ListView2.Left();
    for (int i = 0; i < 10; ++i)
        w.ListView1.UserMouseMove(ui::vbLeftButton, 0, float(w.ListView1.Width() - 100), 1000);
    EXPECT_EQ(w.ListView2.Left(), left - 450);
    EXPECT_EQ(x.t.script.cursor.Pointer(), ui::vbDefault);
    w.ListView3.UserMouseMove(0, 0, 500, 10);
    EXPECT_EQ(x.t.script.cursor.Pointer(), ui::vbSizeNS);
    w.ListView1.UserMouseMove(0, 0, 10, 1000);
    EXPECT_EQ(x.t.script.cursor.Pointer(), ui::vbSizeWE);
    w.Text2.UserMouseMove(0, 0, 10, 10);
    EXPECT_EQ(x.t.script.cursor.Pointer(), ui::vbDefault);
    ASSERT_TRUE(x.main().mshowoption.UserClick());
    EXPECT_TRUE(QFileInfo::exists(Save(w, QStringLiteral("fqtable_dragged"))));
}
