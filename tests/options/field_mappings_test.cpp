// SPDX-License-Identifier: MIT
// The field-mapping rows: what typing does to the constants, what opening a mapping list does, and
// how Load and Apply carry the rows to and from the settings.

#include "core/fvek.h"
#include "core/testing/app_fixture.h"
#include "tests/options/options_fixture.h"
#include "options/field_mappings.h"
#include "options/fopcoes.h"

#include <gtest/gtest.h>

using coretest::TestApp;
using optionstest::Loaded;

// Types into the options window's constants, opens its mapping lists, and loads and applies the
// rows, then checks what boxes, carets and settings hold. A typed constant is upper-cased and then
// checked by the kind of its row: a number that cannot be read becomes 0, and a filled flag
// becomes X. Filling a flag constant empties its mapping, and opening that mapping's list empties
// the constant. Settings are read when the window loads, so a test fills them before Loaded, and
// the rows go back to them only on Apply.
TEST(FieldMappings, TypingIntoTheConstants)
{
    // Box 0 turns a lone "?" into "0000001", but "?x" there only becomes "?X", and in box 1 "?"
    // stays. Number boxes turn "abc" and "12e" into 0 and keep "1,000.25" with its comma. In flag
    // box 13 "y" becomes "X" and empties the mapping, while an empty constant leaves the mapping
    // alone.
    const struct {
        bool other; // TextOf instead of TextUf
        int box;
        const char* typed;
        const char* shown;
        const char* mappingAfter; // the same row's mapping combo box; nullptr: untouched ("Text1")
    } cases[] = {
        {false, 1, "abc", "ABC", nullptr},
        {false, 0, "?", "0000001", nullptr},
        {false, 1, "?", "?", nullptr},
        {false, 0, "?x", "?X", nullptr},
        {false, 5, "abc", "0", nullptr},
        {false, 6, "-1.5", "-1.5", nullptr},
        {false, 9, "1,000", "1,000", nullptr},
        {false, 9, "1,000.25", "1,000.25", nullptr},
        {false, 7, "12e", "0", nullptr},
        {false, 8, "usd", "USD", nullptr},
        {false, 13, "y", "X", ""},
        {false, 14, "no", "X", ""},
        {false, 13, "", "", nullptr},
        {true, 0, "s", "X", ""},
        {true, 2, "x", "X", ""},
    };
    for (const auto& c : cases) {
        TestApp t;
        fopcoes& f = Loaded(t);
        ui::ComboBox& mapping = c.other ? f.Combo3(c.box) : f.Combo1(c.box);
        mapping.SetText(QStringLiteral("Text1"));
        ui::TextBox& box = c.other ? f.TextOf(c.box) : f.TextUf(c.box);
        // The "~" makes typing a real change even in the case that types nothing. It can itself
        // empty a flag row's mapping, so the mapping is set again before the typing under test.
        box.SetText(QStringLiteral("~"));
        mapping.SetText(QStringLiteral("Text1"));
        box.UserType(QString::fromLatin1(c.typed));
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.shown)) << c.box << " " << c.typed;
        // The caret is checked only where the typed text survived apart from its case; "no" became
        // "X", so it has no old position to keep.
        if (box.Text() == QString::fromLatin1(c.typed).toUpper()) {
            EXPECT_EQ(box.SelStart(), int(box.Text().size())) << "the caret stays where it was: " << c.typed;
        }
        EXPECT_EQ(mapping.Text(), c.mappingAfter ? QString::fromLatin1(c.mappingAfter) : QStringLiteral("Text1"))
            << c.box << " " << c.typed;
    }
}

TEST(FieldMappings, AReplacedNumberIsSaid)
{
    TestApp t;
    fopcoes& f = Loaded(t);
    f.TextUf(5).UserType(QStringLiteral("x"));
    EXPECT_EQ(f.TextUf(5).Text(), QStringLiteral("0"));
    // The message quotes "X" although "x" was typed, because upper-casing comes before the number
    // check.
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(), QStringLiteral("\"X\" is not a number: it was replaced by 0."));
}

TEST(FieldMappings, UpperCasingKeepsACaretInsideTheText)
{
    TestApp t;
    fopcoes& f = Loaded(t);
    f.TextUf(2).UserType(QStringLiteral("AB"));
    f.TextUf(2).UserSelect(1, 0);
    // The "x" goes in at position 1, between A and B, so the caret belongs at 2; replacing the
    // text by its upper case must not send it to the start or the end.
    f.TextUf(2).SetSelText(QStringLiteral("x"));
    EXPECT_EQ(f.TextUf(2).Text(), QStringLiteral("AXB"));
    EXPECT_EQ(f.TextUf(2).SelStart(), 2);
}

TEST(FieldMappings, OpeningAFlagListEmptiesItsConstant)
{
    TestApp t;
    fopcoes& f = Loaded(t);
    for (int i : {12, 13, 14})
        f.TextUf(i).SetText(QStringLiteral("X"));
    f.TextOf(1).SetText(QStringLiteral("X"));
    f.Combo1(14).UserDropDown();
    f.Combo1(12).UserDropDown();
    f.Combo3(1).UserDropDown();
    f.Combo3(5).UserDropDown();
    EXPECT_EQ(f.TextUf(14).Text(), QString());
    // Row 13's list was not opened, so its constant stays while row 14's is emptied.
    EXPECT_EQ(f.TextUf(13).Text(), QStringLiteral("X"));
    EXPECT_EQ(f.TextUf(12).Text(), QStringLiteral("X")) << "a date list changes nothing else";
    EXPECT_EQ(f.TextOf(1).Text(), QString());
}

TEST(FieldMappings, FocusSelectsTheWholeConstant)
{
    TestApp t;
    fopcoes& f = Loaded(t);
    f.TextUf(3).SetText(QStringLiteral("ABCD"));
    f.TextUf(4).UserFocus();
    EXPECT_EQ(f.TextUf(3).SelLength(), 4);
    f.TextOf(0).SetText(QStringLiteral("X"));
    f.TextOf(2).UserFocus();
    EXPECT_EQ(f.TextOf(0).SelStart(), 0);
    EXPECT_EQ(f.TextOf(0).SelLength(), 1);
}

TEST(FieldMappings, LoadNormalisesAndApplyStoresTheRows)
{
    TestApp t;
    Settings& s = t->settings;
    // The constant and the mapping of this flag are both filled; on loading the constant wins, and
    // row 13 shows X with an empty mapping.
    s.UfFlag1 = QStringLiteral("X");
    s.UserField[13] = QStringLiteral("Flag1");
    s.WbsAccAssEl = QStringLiteral("x");
    s.OtherFiel[0] = QStringLiteral("Flag3");
    s.UfQuan1 = QStringLiteral("lots");
    s.UfChar201 = QStringLiteral("abc");
    s.UfDate2 = QStringLiteral("1/2/2026");
    s.JoVenture[2] = QStringLiteral("Text7");
    s.OtherFiel[16] = QStringLiteral("Text25");
    fopcoes& f = Loaded(t);
    EXPECT_EQ(f.TextUf(13).Text(), QStringLiteral("X"));
    EXPECT_EQ(f.Combo1(13).Text(), QString());
    EXPECT_EQ(f.TextOf(0).Text(), QStringLiteral("X"));
    EXPECT_EQ(f.Combo3(0).Text(), QString());
    EXPECT_EQ(f.TextUf(5).Text(), QStringLiteral("0"));
    EXPECT_EQ(f.TextUf(16).Text(), QStringLiteral("Text1"));
    EXPECT_EQ(f.TextJv(6).Text(), QStringLiteral("Text7"));
    EXPECT_EQ(f.TextOf(5).Text(), QStringLiteral("Flag5"));
    EXPECT_EQ(f.TextOf(26).Text(), QStringLiteral("Text25"));
    EXPECT_EQ(f.Combo1(0).ListCount(), 7);
    EXPECT_EQ(f.Combo3(2).List(1), QStringLiteral("Flag5"));
    EXPECT_EQ(s.UserField[13], QStringLiteral("Flag1")) << "nothing reaches the settings before Apply";

    f.Combo1(1).UserType(QStringLiteral("text1"));
    f.caplicar.UserClick();
    // The mapping that loading emptied in the window is emptied in the settings only now.
    EXPECT_EQ(s.UserField[13], QString());
    EXPECT_EQ(s.OtherFiel[0], QString());
    EXPECT_EQ(s.WbsAccAssEl, QStringLiteral("X"));
    EXPECT_EQ(s.UfQuan1, QStringLiteral("0"));
    EXPECT_EQ(s.UfChar201, QStringLiteral("ABC"));
    EXPECT_EQ(s.UserField[1], QStringLiteral("text1")) << "mappings are stored as typed";
    EXPECT_EQ(s.UfDate2, QStringLiteral("1/2/2026"));
    EXPECT_EQ(s.JoVenture[2], QStringLiteral("Text7"));
    EXPECT_EQ(s.OtherFiel[16], QStringLiteral("Text25"));
}
