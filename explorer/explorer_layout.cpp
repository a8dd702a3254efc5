// SPDX-License-Identifier: MIT
// The Explorer's panes: the proportional layout, the four dividers the user drags, the sizing pointer and
// the closing and reopening of the preview.

#include "core/app.h"
#include "core/fvek.h"
#include "explorer/fqtable.h"
#include "platform/runtime/integer.h"

namespace
{

// Sizes the panes in proportion to the window on a resize, and shifts their shared edges in small
// steps while the left button is held near them. Form_Resize works from the window's size and so
// discards what was dragged; the MoveLine methods adjust current positions by a signed d, positive
// meaning right or down. List_MouseMove picks the MoveLine to call, and ClosePreview and
// OpenPreview reuse MoveLine4. PreviewHeight carries the preview's height from a resize or a close
// to the next opening.
constexpr int16_t kRowsPanelHeight = 285;
constexpr int16_t kOptionRowHeight = 315;

// A placement the window system refuses (a negative size) or that overflows is skipped; the next runs.
template <typename F> void Place(F&& placement)
{
    try {
        placement();
    } catch (const rt::RuntimeError&) {
    }
}

int16_t Sum(int a, int b)
{
    // CInt checks the 16-bit range, so 30000 + 5000 raises an error instead of being narrowed to a
    // wrong number.
    return rt::CInt(double(a) + double(b));
}

} // namespace

void fqtable::Form_Resize()
{
    Place([&] { app_.fvek().mcloseqpreview.SetEnabled(true); });
    const double w = ScaleWidth();
    const double h = ScaleHeight();
    int16_t tree = 0, right = 0, fields = 0, upper = 0, middle = 0;
    try {
        // A width of 14700 gives tree 3000, right 4900 and fields 6800. fields and middle are
        // remainders, so rounding leaves no gap at the far edge.
        tree = rt::CInt(w / 4.9);
        right = rt::CInt(w / 3);
        fields = rt::CInt(w - tree - right);
        upper = rt::CInt(h / 2.35);
        PreviewHeight = rt::CInt(h / 2.6);
        middle = rt::CInt(h - upper - PreviewHeight);
    } catch (const rt::RuntimeError&) {
        return;
    }
    const int16_t bands = Sum(upper, middle);
    const int16_t column = Sum(tree, fields);
    Place([&] { Label1.Move(Label1.Left(), 30, tree, 210); });
    Place([&] { TreeView1.Move(TreeView1.Left(), 240, tree, bands - 240); });
    Place([&] { ListView1.Move(tree, ListView1.Top(), fields, bands); });
    Place([&] {
        ListView2.Move(column, ListView2.Top(), right, Command3(0).Visible() ? upper - kRowsPanelHeight : upper);
    });
    Place([&] { ListView3.Move(column, upper, right, Command2.Visible() ? middle - kOptionRowHeight : middle); });
    Place([&] { ListView4.Move(ListView4.Left(), bands, rt::CInt(w), PreviewHeight); });
    const int optionTop = bands - kOptionRowHeight;
    // The tops go first because the Move calls below pass each control's current Top back in.
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo2, &Combo3, &Combo4, &Text1, &Command2})
        Place([&] { c->SetTop(optionTop); });
    Place([&] { Combo2.Move(column, Combo2.Top(), rt::CLng(tree * 0.7)); });
    Place([&] { Combo3.Move(Sum(column, Combo2.Width()), Combo3.Top(), 630); });
    Place([&] {
        const int left = Combo3.Left() + Combo3.Width();
        // 945 is the 630 of Combo4 plus the 315 kept for Command2 at the right edge.
        Text1.Move(left, Text1.Top(), rt::CInt(w - 945 - left));
    });
    Place([&] { Combo4.Move(Text1.Left() + Text1.Width(), Combo4.Top(), 630); });
    Place([&] { Command2.SetLeft(rt::CInt(w - kOptionRowHeight)); });
    const int rowsTop = upper - kRowsPanelHeight;
    Place([&] { Check1.Move(column + 5 * kRowsPanelHeight + 50, rowsTop, rt::CLng(Combo2.Width() * 0.7)); });
    Place([&] {
        const int left = Check1.Left() + Check1.Width();
        Text2.Move(left, rowsTop, rt::CInt(w - left));
    });
    for (int i = 0; i <= 4; ++i)
        Place([&] { Command3(i).Move(column + i * kRowsPanelHeight, rowsTop); });
}

void fqtable::MoveLine1(int16_t d)
{
    Place([&] { ListView1.Move(ListView1.Left() + d, ListView1.Top(), ListView1.Width() - d); });
    Place([&] { TreeView1.SetWidth(TreeView1.Width() + d); });
    Place([&] { Label1.SetWidth(Label1.Width() + d); });
}

void fqtable::MoveLine2(int16_t d)
{
    Place([&] { ListView1.SetWidth(ListView1.Width() + d); });
    for (ui::ListView* list : {&ListView2, &ListView3})
        Place([&] { list->Move(list->Left() + d, list->Top(), list->Width() - d); });
    for (int i = 0; i <= 4; ++i)
        Place([&] { Command3(i).SetLeft(Command3(i).Left() + d); });
    Place([&] { Check1.SetLeft(Check1.Left() + d); });
    // Above 1000, Check1 absorbs the shift: with width 1200 and d = 45 it shrinks to 1155 and
    // Text2 stays put. Otherwise Check1 keeps its width and Text2 takes the change.
    if (Check1.Width() > 1000) {
        Place([&] { Check1.SetWidth(Check1.Width() - d); });
    } else {
        Place([&] { Text2.SetLeft(Text2.Left() + d); });
        Place([&] { Text2.SetWidth(Text2.Width() - d); });
    }
    Place([&] { Combo2.SetLeft(Combo2.Left() + d); });
    if (Combo2.Width() > 1100) {
        Place([&] { Combo2.SetWidth(Combo2.Width() - d); });
    } else {
        Place([&] { Combo3.SetLeft(Combo3.Left() + d); });
        Place([&] { Text1.SetLeft(Text1.Left() + d); });
        Place([&] { Text1.SetWidth(Text1.Width() - d); });
    }
}

void fqtable::MoveLine3(int16_t d)
{
    Place([&] { ListView2.SetHeight(ListView2.Height() + d); });
    Place([&] { ListView3.SetHeight(ListView3.Height() - d); });
    Place([&] { ListView3.SetTop(ListView3.Top() + d); });
    Place([&] { Check1.SetTop(Check1.Top() + d); });
    Place([&] { Text2.SetTop(Text2.Top() + d); });
    for (int i = 0; i <= 4; ++i)
        Place([&] { Command3(i).SetTop(Command3(i).Top() + d); });
}

void fqtable::MoveLine4(int16_t d)
{
    for (ui::Control* c : std::initializer_list<ui::Control*>{&TreeView1, &ListView1, &ListView3})
        Place([&] { c->SetHeight(c->Height() + d); });
    Place([&] { ListView4.SetTop(ListView4.Top() + d); });
    Place([&] { ListView4.SetHeight(ListView4.Height() - d); });
    for (ui::Control* c : std::initializer_list<ui::Control*>{&Combo2, &Combo3, &Text1, &Combo4, &Command2})
        Place([&] { c->SetTop(c->Top() + d); });
    // Passes the shrinking on to ListView2: at height 380 and d = -90, ListView3 drops to 290, and
    // MoveLine3(-90) brings it back to 380.
    if (ListView3.Height() < 310)
        MoveLine3(d);
}

void fqtable::CheckMouse(int16_t a, int16_t b)
{
    ui::CursorPort& cursor = app_.ui.cursor();
    if (a <= 15)
        cursor.SetPointer(ui::vbSizeWE);
    if (b <= 15)
        cursor.SetPointer(ui::vbSizeNS);
    // Within 15 of both edges the second test has the last word, so the vertical sizing pointer
    // shows.
    if (a > 15 && b > 15)
        cursor.SetPointer(ui::vbDefault);
}

void fqtable::List_MouseMove(ui::Control& list, int button, float x, float y)
{
    const bool upperLists = &list == &TreeView1 || &list == &ListView1 || &list == &ListView2;
    Place([&] {
        // The upper lists have their divider below them, so the distance counts from the bottom:
        // height 3000 and y = 2880 give 11.
        const double b = upperLists ? double(list.Height()) - y - 109 : double(y);
        CheckMouse(rt::CInt(x), rt::CInt(b));
    });
    if (button != ui::vbLeftButton)
        return;
    const auto fieldsLow = [&] {
        const int h = ListView1.Height();
        return h > 725 && h - 555 < y && y < h;
    };
    // Every mouse move shifts a divider by a fixed step toward the pointer, not onto it. The tests
    // inside a branch are independent, so a corner can move two dividers at once.
    if (&list == &TreeView1) {
        if (TreeView1.Width() - 644 < x && x < TreeView1.Width())
            MoveLine1(-45);
        if (fieldsLow())
            MoveLine4(-90);
    } else if (&list == &ListView1) {
        if (0 < x && x < 300)
            MoveLine1(45);
        if (ListView1.Width() - 644 < x && x < ListView1.Width())
            MoveLine2(-45);
        if (fieldsLow())
            MoveLine4(-90);
    } else if (&list == &ListView2) {
        if (0 < x && x < 300)
            MoveLine2(45);
        if (ListView2.Height() - 651 < y && y < ListView2.Height())
            MoveLine3(-90);
    } else if (&list == &ListView3) {
        if (0 < x && x < 300)
            MoveLine2(45);
        if (0 < y && y < 555)
            MoveLine3(45);
    } else if (&list == &ListView4) {
        if (0 < y && y < 555)
            MoveLine4(45);
    }
}

void fqtable::ClosePreview()
{
    // Saved before the move, which leaves the preview only 30 high.
    PreviewHeight = rt::CInt(ListView4.Height());
    MoveLine4(rt::CInt(double(PreviewHeight) - 30));
    app_.fvek().mcloseqpreview.SetEnabled(false);
}

void fqtable::OpenPreview()
{
    // Single steps of 90 let MoveLine4 check ListView3 after each one. A saved 3000 gives 33
    // steps, or 2970, which with the 30 left by ClosePreview makes 3000 again.
    const int n = rt::CInt(PreviewHeight / 90.0);
    for (int i = 0; i < n; ++i)
        MoveLine4(-90);
}
