// SPDX-License-Identifier: MIT
// The Explorer's panes: the proportional layout, the dividers and the closing of the preview.

#include "tests/explorer/explorer_fixture.h"

using explorertest::Explorer;

namespace
{

struct Box {
    int left, top, width, height;
    bool operator==(const Box&) const = default;
};

Box Of(const ui::Control& c)
{
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}

} // namespace

TEST(ExplorerLayout, DesignSizeGivesTheProportionalPanes)
{
    Explorer x(false, [](Settings& s) { s.ChRow = true; });
    fqtable& w = x.w();
    w.SetClientSize(10770, 7650);
    w.Form_Resize();
    EXPECT_EQ(w.PreviewHeight, 2942);
    EXPECT_EQ(Of(w.Label1), (Box{0, 30, 2198, 210}));
    EXPECT_EQ(Of(w.TreeView1), (Box{0, 240, 2198, 4468}));
    EXPECT_EQ(Of(w.ListView1), (Box{2198, 0, 4982, 4708}));
    EXPECT_EQ(Of(w.ListView2), (Box{7180, 0, 3590, 2970}));
    EXPECT_EQ(Of(w.ListView3), (Box{7180, 3255, 3590, 1453}));
    EXPECT_EQ(Of(w.ListView4), (Box{0, 4708, 10770, 2942}));
    EXPECT_EQ(w.Combo2.Top(), 4393);
    EXPECT_EQ(w.Command3(4).Top(), 2970);
    EXPECT_EQ(w.Check1.Left(), 8655);
    EXPECT_EQ(w.Command2.Left(), 10770 - 315);

    // Divider 1 right by 45: the tree widens, the field list narrows.
    w.MoveLine1(45);
    EXPECT_EQ(Of(w.ListView1), (Box{2243, 0, 4937, 4708}));
    EXPECT_EQ(w.TreeView1.Width(), 2243);
    // Closing the preview leaves 30 twips and moves the panes above down; reopening slides it back.
    ASSERT_TRUE(x.main().mcloseqpreview.UserClick());
    EXPECT_EQ(w.ListView4.Height(), 30);
    EXPECT_EQ(w.ListView1.Height(), 4708 + 2912);
    w.OpenPreview();
    EXPECT_EQ(w.ListView4.Height(), 30 + 90 * 33);
    // A resize puts everything back to its proportions.
    w.Form_Resize();
    EXPECT_EQ(Of(w.ListView1), (Box{2198, 0, 4982, 4708}));
    EXPECT_TRUE(x.main().mcloseqpreview.Enabled());
}

TEST(ExplorerLayout, DividersFollowTheDragZonesOfEachList)
{
    struct Case {
        const char* list;
        float x, y;
        int divider1, divider2; // tree width, My Table left after one move
    };
    const Case cases[] = {
        {"TreeView1", 2100, 1000, 2198 - 45, 7180}, {"ListView1", 100, 1000, 2198 + 45, 7180},
        {"ListView1", 4900, 1000, 2198, 7180 - 45}, {"ListView2", 100, 1000, 2198, 7180 + 45},
        {"ListView3", 100, 700, 2198, 7180 + 45},   {"ListView1", 2000, 1000, 2198, 7180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        Explorer x(false);
        fqtable& w = x.w();
        w.SetClientSize(10770, 7650);
        w.Form_Resize();
        auto* list = w.FindControl(QString::fromLatin1(c.list));
        ASSERT_NE(list, nullptr);
        list->UserMouseMove(ui::vbLeftButton, 0, c.x, c.y);
        EXPECT_EQ(w.TreeView1.Width(), c.divider1);
        EXPECT_EQ(w.ListView2.Left(), c.divider2);
        // Without the left button nothing moves.
        list->UserMouseMove(ui::vbRightButton, 0, c.x, c.y);
        EXPECT_EQ(w.TreeView1.Width(), c.divider1);
    }
}
