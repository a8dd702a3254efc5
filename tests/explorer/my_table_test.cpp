// SPDX-License-Identifier: MIT
// Field list and My Table, the selection options and the rows panel, through the Explorer menu and the
// window's own controls.

#include "tests/explorer/explorer_fixture.h"

using explorertest::Explorer;

namespace
{

// ssAddTab is filled from index 1 and SAT holds the number of filled entries, so the two have to
// be changed together.
void OneTable(Settings& s)
{
    s.SAT = 1;
    s.ssAddTab[1] = QStringLiteral("T001");
}

// Keys and shown texts part company once a row has been moved: MyTable() is compared for the
// fields on view, Keys() for the names the rows are filed under.
QStringList Keys(ui::ListView& list)
{
    QStringList keys;
    for (const ui::ListItem& item : list.AllItems())
        keys.append(item.Key());
    return keys;
}

} // namespace

// All steps run on one list and each starts from the rows the step before left, so a step added in
// the middle changes the orders and byte counts expected after it.
TEST(ExplorerMyTable, FieldsAreCopiedOnceMovedAndRemoved)
{
    Explorer x(true, OneTable);
    fqtable& w = x.w();
    x.OpenTable(QStringLiteral("T001"));
    ui::ListItem bukrs = w.ListView1.ListItems(QStringLiteral("T001-BUKRS"));
    EXPECT_EQ(bukrs.SubItems(1), QStringLiteral("Company Code"));
    EXPECT_EQ(bukrs.ToolTipText(), QStringLiteral("Company Code"));
    EXPECT_EQ(bukrs.SubItems(2), QStringLiteral("C"));
    EXPECT_EQ(bukrs.SubItems(3), QStringLiteral("4"));
    EXPECT_EQ(bukrs.SmallIcon(), 3);

    x.CopyFields({"T001-BUKRS", "T001-BUTXT", "T001-ORT01"});
    EXPECT_EQ(x.MyTable(), (QStringList{"T001-BUKRS", "T001-BUTXT", "T001-ORT01"}));
    // BUKRS is 4 long, so BUTXT and ORT01 bring 50 of the 54 bytes. MANDT and LAND1 add 6 more,
    // which gives the 60 bytes seen after the move.
    EXPECT_EQ(w.ListView2.ColumnHeaders(1).Text(), QStringLiteral("My Table > 3 Fields 54 Bytes"));
    // One field already there: the other two go to the end, in field list order.
    x.CopyFields({"T001-ORT01", "T001-LAND1", "T001-MANDT"});
    EXPECT_EQ(x.MyTable(), (QStringList{"T001-BUKRS", "T001-BUTXT", "T001-ORT01", "T001-MANDT", "T001-LAND1"}));

    w.ListView2.SetSelectedItem(w.ListView2.ListItems(1));
    ASSERT_TRUE(x.main().mmovedown.UserClick());
    EXPECT_EQ(x.MyTable().mid(0, 3), (QStringList{"T001-BUTXT", "T001-BUKRS", "T001-ORT01"}));
    EXPECT_EQ(w.ListView2.SelectedItem().Text(), QStringLiteral("T001-BUKRS"));
    EXPECT_EQ(w.ListView2.SelectedItem().ToolTipText(), QStringLiteral("Company Code"));
    EXPECT_EQ(w.ListView2.ColumnHeaders(1).Text(), QStringLiteral("My Table > 5 Fields 60 Bytes"));
    // The selection went along with BUKRS to row 2, so a second Move Down without selecting again
    // takes it to row 3.
    ASSERT_TRUE(x.main().mmovedown.UserClick());
    EXPECT_EQ(x.MyTable().mid(0, 3), (QStringList{"T001-BUTXT", "T001-ORT01", "T001-BUKRS"}));
    // Keys stay where they were; the option editor's field box lists them in adding order.
    EXPECT_EQ(Keys(w.ListView2).mid(0, 3), (QStringList{"T001-BUKRS", "T001-BUTXT", "T001-ORT01"}));
    EXPECT_EQ(w.Combo2.List(0), QStringLiteral("T001-BUKRS"));

    // Copying a moved field rebuilds the list with keys equal to texts, in the order shown, and doubles nothing.
    x.CopyFields({"T001-BUKRS", "T001-WAERS"});
    const QStringList shown = {"T001-BUTXT", "T001-ORT01", "T001-BUKRS", "T001-MANDT", "T001-LAND1", "T001-WAERS"};
    EXPECT_EQ(x.MyTable(), shown);
    EXPECT_EQ(Keys(w.ListView2), shown);

    ASSERT_TRUE(w.ListView2.UserClickItem(1));
    EXPECT_EQ(x.Status(), QStringLiteral("T001-BUTXT Company Name"));
    // The true argument adds row 2 to the selection made in row 1, so a single Remove takes out
    // both BUTXT and ORT01 and leaves shown.mid(2).
    w.ListView2.UserClickItem(2, true);
    ASSERT_TRUE(x.main().mremovefield.UserClick());
    EXPECT_EQ(x.MyTable(), shown.mid(2));
    ASSERT_TRUE(x.main().mremoveallfields.UserClick());
    EXPECT_EQ(w.ListView2.ColumnHeaders(1).Text(), QStringLiteral("My Table > 0 Fields 0 Bytes"));
    EXPECT_EQ(w.Combo2.ListCount(), 0);
}

TEST(ExplorerMyTable, AFieldRemovedAfterAMoveComesBackWithOneCopy)
{
    Explorer x(true, OneTable);
    fqtable& w = x.w();
    x.OpenTable(QStringLiteral("T001"));
    x.CopyFields({"T001-BUKRS", "T001-BUTXT", "T001-ORT01"});
    w.ListView2.SetSelectedItem(w.ListView2.ListItems(1));
    ASSERT_TRUE(x.main().mmovedown.UserClick());
    // BUTXT now shows in the row keyed BUKRS, and BUKRS in the row keyed BUTXT; BUTXT is removed...
    ASSERT_TRUE(w.ListView2.UserClickItem(1));
    ASSERT_TRUE(x.main().mremovefield.UserClick());
    EXPECT_EQ(x.MyTable(), (QStringList{"T001-BUKRS", "T001-ORT01"}));
    // Remove takes out the row together with its key: key BUKRS goes with the text BUTXT, and the
    // row left on top shows BUKRS under the key BUTXT.
    EXPECT_EQ(Keys(w.ListView2), (QStringList{"T001-BUTXT", "T001-ORT01"}));

    // ...so BUTXT's key stays on a row that shows another field: one Copy brings BUTXT back all the same.
    x.CopyFields({"T001-BUTXT"});
    EXPECT_EQ(x.MyTable(), (QStringList{"T001-BUKRS", "T001-ORT01", "T001-BUTXT"}));
    EXPECT_EQ(Keys(w.ListView2), x.MyTable());
}

TEST(ExplorerMyTable, OptionLinesAreComposedCheckedAndMarked)
{
    Explorer x(true, OneTable);
    fqtable& w = x.w();
    x.OpenTable(QStringLiteral("T001"));
    x.CopyFields({"T001-BUKRS"});
    const int listHeight = w.ListView3.Height();
    // Opens the editor row, fills its four boxes and confirms. An ASSERT that fails in here leaves
    // only the lambda, and the test goes on with its next check.
    auto compose = [&](const QString& field, const QString& op, const QString& value, const QString& conjunction) {
        ASSERT_TRUE(x.main().mshowoption.UserClick());
        // The options list gives up 315 of its height to the editor row. An accepted line closes
        // the row and gives the height back, a refused one does not.
        EXPECT_EQ(w.ListView3.Height(), listHeight - 315);
        w.Combo2.SetText(field);
        w.Combo3.SetText(op);
        w.Text1.SetText(value);
        w.Combo4.SetText(conjunction);
        ASSERT_TRUE(w.Command2.UserClick());
    };
    // The parts are joined with single blanks, so an empty conjunction still leaves a blank at the
    // end of the line.
    compose(QStringLiteral("T001-BUKRS"), QStringLiteral("EQ"), QStringLiteral("'X'"), QString());
    EXPECT_EQ(w.ListView3.Height(), listHeight);
    ASSERT_EQ(w.ListView3.Count(), 1);
    EXPECT_EQ(w.ListView3.ListItems(1).Text(), QStringLiteral("T001-BUKRS EQ 'X' "));
    // Blue, in the blue-green-red byte order of OLE colours, marks an option whose field is in My
    // Table.
    EXPECT_EQ(w.ListView3.ListItems(1).ForeColor(), ui::OleColor(0xFF0000));
    EXPECT_EQ(w.ListView3.ListItems(1).ToolTipText(), QStringLiteral("Company Code"));
    EXPECT_EQ(w.ListView3.ColumnHeaders(1).Text(), QStringLiteral("Options > 1"));
    // A line equal to one already listed is dropped without a message, and the editor row closes
    // as usual.
    compose(QStringLiteral("T001-BUKRS"), QStringLiteral("EQ"), QStringLiteral("'X'"), QString());
    EXPECT_EQ(w.ListView3.Count(), 1);

    // 72 characters are accepted, 73 are not and the editor row stays open.
    const QString value72 = QLatin1Char('\'') + QString(72 - 17, QLatin1Char('a')) + QLatin1Char('\'');
    // The line is 10 for the field, 2 for NE, 3 blanks and a value of 55 letters in 2 quotes: 10 +
    // 2 + 3 + 57 = 72.
    compose(QStringLiteral("T001-BUKRS"), QStringLiteral("NE"), value72, QString());
    EXPECT_EQ(w.ListView3.ListItems(2).Text().size(), 72);
    x.t.script.msgbox.Answer(ui::vbOK);
    // LIKE is two letters longer than NE, so the same value now makes 74. The answer to the
    // message box has to be queued before this call, which brings the box up.
    compose(QStringLiteral("T001-BUKRS"), QStringLiteral("LIKE"), value72, QString());
    EXPECT_EQ(x.t.script.msgbox.texts(), QStringList{"Option has 74, more than 72 characters"});
    EXPECT_TRUE(w.Command2.Visible());
    EXPECT_EQ(w.ListView3.Count(), 2);

    // Removing the field turns the options black.
    ASSERT_TRUE(x.main().mremoveallfields.UserClick());
    EXPECT_EQ(w.ListView3.ListItems(1).ForeColor(), ui::OleColor(0));

    // The answers are used in order: No keeps both lines, Yes empties the list.
    x.t.script.msgbox.Answer(ui::vbNo).Answer(ui::vbYes);
    ASSERT_TRUE(x.main().mremovealloptions.UserClick());
    EXPECT_EQ(w.ListView3.Count(), 2);
    ASSERT_TRUE(x.main().mremovealloptions.UserClick());
    EXPECT_EQ(w.ListView3.Count(), 0);
    EXPECT_EQ(w.ListView3.ToolTipText(), QStringLiteral("Right click to add option or click on option to edit"));
    ASSERT_TRUE(x.main().mremovealloptions.UserClick()); // asks nothing
}

TEST(ExplorerMyTable, MaximumRowsBoxAndAllRows)
{
    struct Case {
        const char* typed;
        const char* shown;
        int32_t stored;
        bool allRows;
    };
    // Text that is no number empties the box and leaves the stored 20 alone. Zero means all rows
    // and ticks the check box. A number too large is cut to the largest 32-bit value, in the box
    // as well. Halves go to the even neighbour when stored, 2.5 to 2 and 3.5 to 4, while the box
    // keeps what was typed.
    const Case cases[] = {
        {"letters", "", 20, false}, {"0", "0", 0, true},
        {"50", "50", 50, false},    {"99999999999", "2147483647", 2147483647, false},
        {"2.5", "2.5", 2, false},   {"3.5", "3.5", 4, false},
        {"-7", "-7", -7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets its own Explorer, so the stored value starts at 20 again and the first
        // case can show that it was not touched.
        Explorer x(true, [](Settings& s) { s.ChRow = true; });
        fqtable& w = x.w();
        EXPECT_EQ(w.Text2.Text(), QStringLiteral("20"));
        w.Text2.SetText(QString::fromLatin1(c.typed));
        EXPECT_EQ(w.Text2.Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(x.t->settings.sRows, c.stored);
        EXPECT_EQ(w.Check1.Value() == ui::vbChecked, c.allRows);
    }
    Explorer x(true, [](Settings& s) { s.sRows = 2147483647; });
    fqtable& w = x.w();
    EXPECT_EQ(w.Text2.Text(), QStringLiteral("2147483647"));
    EXPECT_FALSE(w.Check1.Visible());
    EXPECT_FALSE(x.main().mcloserows.Enabled());
    // Taken while the rows panel is closed; the panel costs My Table 285 of this height.
    const int height = w.ListView2.Height();
    ASSERT_TRUE(x.main().mrows.UserClick());
    // The second click must change nothing: the command opens the panel and does not toggle it, so
    // the height drops by 285 once.
    ASSERT_TRUE(x.main().mrows.UserClick());
    EXPECT_EQ(w.ListView2.Height(), height - 285);
    EXPECT_TRUE(w.Check1.Visible() && x.main().mcloserows.Enabled());
    // Ticking the box is the reverse of typing 0: it writes 0 into the text box and into the
    // settings.
    w.Check1.UserClick();
    EXPECT_EQ(w.Text2.Text(), QStringLiteral("0"));
    EXPECT_EQ(x.t->settings.sRows, 0);
    ASSERT_TRUE(x.main().mcloserows.UserClick());
    EXPECT_EQ(w.ListView2.Height(), height);
    EXPECT_FALSE(x.t->settings.ChRow);
}
