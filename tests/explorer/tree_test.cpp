// SPDX-License-Identifier: MIT
// The Explorer's tree of folders and tables, through the main window's Table menu: new nodes and the
// checks on their names, rename, cut and paste, delete, opening tables, the status line.

#include "tests/explorer/explorer_fixture.h"

#include <functional>

using explorertest::Explorer;

namespace
{

// Finance (T001, Purchasing (T024)), PS (PROJ).
void StoredTree(Settings& s)
{
    const QStringList paths = {"Finance", "Finance\\T001", "Finance\\Purchasing", "Finance\\Purchasing\\T024",
                               "PS",      "PS\\PROJ"};
    s.SAT = int16_t(paths.size());
    for (int i = 0; i < paths.size(); ++i)
        s.ssAddTab[i + 1] = paths[i];
}

// Tree order, which is not sorted order: T001 stands before Purchasing. Comparing Paths() with
// this list directly therefore checks the order too, while RunCase sorts both sides.
const QStringList kStored = {"Finance", "Finance\\T001", "Finance\\Purchasing", "Finance\\Purchasing\\T024",
                             "PS",      "PS\\PROJ"};

// Removal matches whole paths, so a folder that goes needs its children named as well:
// Finance\Purchasing does not take Finance\Purchasing\T024 with it. The result is sorted even when
// nothing is added or removed, as RunCase needs it.
QStringList With(QStringList paths, const QStringList& added, const QStringList& gone = {})
{
    for (const QString& p : gone)
        paths.removeAll(p);
    paths += added;
    paths.sort();
    return paths;
}

// One user action on the stored tree with all that must come of it. An action that brings up two
// message boxes needs two answers and two messages, in the order the boxes appear.
struct Case {
    const char* name;
    std::function<void(Explorer&)> act;
    QList<ui::MsgBoxResult> answers; // one per message box shown
    QStringList messages;
    QStringList paths; // the tree afterwards, sorted
};

// Every case starts from a new Explorer with the stored tree, so cases do not depend on each other
// or on their order.
void RunCase(const Case& c)
{
    SCOPED_TRACE(c.name);
    Explorer x(true, StoredTree);
    // The answers are queued before the action runs, because the boxes come up in the middle of
    // it.
    for (ui::MsgBoxResult answer : c.answers)
        x.t.script.msgbox.Answer(answer);
    // An ASSERT that fails inside the action returns from the action only; the checks below still
    // run and report the state it left.
    c.act(x);
    // A case has to finish its label edit, with an accepted name or with Escape. A refused name as
    // the last one would leave the editor open and fail here.
    EXPECT_FALSE(x.w().TreeView1.EditingNode());
    EXPECT_EQ(x.t.script.msgbox.texts(), c.messages);
    QStringList paths = x.Paths();
    paths.sort();
    EXPECT_EQ(paths, c.paths);
}

} // namespace

TEST(ExplorerTree, StoredPathsBuildTheTreeAndItsStatusLine)
{
    Explorer x(true, [](Settings& s) {
        StoredTree(s);
        // A child before its parent, and a repeated name, are lost.
        s.ssAddTab[++s.SAT] = QStringLiteral("Late\\Child");
        // Late arrives after its child and becomes a node at the top without children. PS\T001 is
        // lost although its folder is another one: a name may occur once in the whole tree.
        s.ssAddTab[++s.SAT] = QStringLiteral("Late");
        s.ssAddTab[++s.SAT] = QStringLiteral("PS\\T001");
    });
    EXPECT_EQ(x.Paths(), kStored + QStringList{"Late"});
    // Finance, Purchasing and PS have children and count as folders; T001, T024, PROJ and the
    // childless Late make the 4 tables.
    EXPECT_EQ(x.w().Label1.Caption(), QStringLiteral("  Table > 3 Folders 4 Tables"));
    EXPECT_EQ(x.w().TreeView1.ToolTipText(), QString());
    EXPECT_TRUE(x.main().mtable.Enabled() && x.main().mcloseqtable.Enabled());

    Explorer empty;
    EXPECT_EQ(empty.w().Label1.Caption(), QStringLiteral("  Table > 0 Folders 0 Tables"));
    EXPECT_EQ(empty.w().TreeView1.ToolTipText(), QStringLiteral("Right click to add New Table"));
    // The hint stays while the tree has up to three nodes and goes with the fourth.
    for (const char* name : {"A", "B", "C"})
        empty.New(empty.main().mnewroot, QString::fromLatin1(name));
    EXPECT_EQ(empty.w().TreeView1.ToolTipText(), QStringLiteral("Right click to add New Table"));
    empty.New(empty.main().mnewroot, QStringLiteral("D"));
    EXPECT_EQ(empty.w().TreeView1.ToolTipText(), QString());
}

TEST(ExplorerTree, NewNodesAndTheChecksOnTheirNames)
{
    // Builds the action for one case: select a node if one is named, choose the menu item, then
    // type the names one after the other. The returned function holds copies of the arguments,
    // since it runs long after this call has returned.
    auto newNode = [](ui::Menu fvek::*item, const char* select, QStringList names) {
        return [=](Explorer& x) {
            if (select)
                x.Select(QString::fromLatin1(select));
            ASSERT_TRUE((x.main().*item).UserClick());
            for (const QString& name : names) {
                // After a refused name the editor must still be open for the next one, so each
                // name but the last has to be one that is refused.
                ASSERT_TRUE(x.w().TreeView1.EditingNode());
                // QString() is null and stands for Escape, while "" is empty but not null and is
                // typed as an empty name. Testing with isEmpty() would turn the empty name case
                // into an Escape.
                if (name.isNull())
                    x.w().TreeView1.UserCancelLabelEdit();
                else
                    x.w().TreeView1.UserEndLabelEdit(name);
            }
        };
    };
    const ui::MsgBoxResult ok = ui::vbOK;
    // Most refused names keep the editor open for another try. A table that SAP does not know is
    // different: its node is taken out after the message, so that case has no second name.
    const Case cases[] = {
        {"table at the top without a selection",
         newNode(&fvek::mnewtable, nullptr, {"tc30t"}),
         {},
         {},
         With(kStored, {"tc30t"})},
        {"table under the selected folder",
         newNode(&fvek::mnewtable, "PS", {"PRPS"}),
         {},
         {},
         With(kStored, {"PS\\PRPS"})},
        {"a name in use",
         newNode(&fvek::mnewtable, "PROJ", {"T024", QString()}),
         {ok},
         {"T024 already exists"},
         With(kStored, {})},
        {"a table SAP does not know goes",
         newNode(&fvek::mnewtable, "PS", {"NOSUCH"}),
         {ok},
         {"TABLE_NOT_AVAILABLE"},
         With(kStored, {})},
        {"numbers, then a good name",
         newNode(&fvek::mnewfolder, "Finance", {"1234", "Costs"}),
         {ok},
         {"No numbers allowed"},
         With(kStored, {"Finance\\Costs"})},
        {"root ignores the selection",
         newNode(&fvek::mnewroot, "T001", {"T001", "Other"}),
         {ok},
         {"T001 already exists"},
         With(kStored, {"Other"})},
        {"empty and separator names",
         newNode(&fvek::mnewfolder, "PS", {"", "A\\B", "Docs"}),
         {ok, ok},
         {"No empty names allowed", "No \\ allowed in names"},
         With(kStored, {"PS\\Docs"})},
        {"escape leaves no placeholder", newNode(&fvek::mnewfolder, "PS", {QString()}), {}, {}, With(kStored, {})},
    };
    for (const Case& c : cases)
        RunCase(c);
}

TEST(ExplorerTree, RenameCutPasteAndDelete)
{
    // The result of the click is not asserted, because Paste is disabled until something is cut
    // and the case without a cut clicks it all the same. Without a name to select, the command
    // meets the tree as it is.
    auto click = [](ui::Menu fvek::*item, const char* select = nullptr) {
        return [=](Explorer& x) {
            if (select)
                x.Select(QString::fromLatin1(select));
            (x.main().*item).UserClick();
        };
    };
    auto rename = [](const char* select, QStringList names) {
        return [=](Explorer& x) {
            x.Select(QString::fromLatin1(select));
            ASSERT_TRUE(x.main().mrename.UserClick());
            for (const QString& name : names)
                x.w().TreeView1.UserEndLabelEdit(name);
        };
    };
    // Both actions run on the same Explorer, so a cut or a kept key from the first is still there
    // for the second.
    auto then = [](std::function<void(Explorer&)> a, std::function<void(Explorer&)> b) {
        return [=](Explorer& x) {
            a(x);
            b(x);
        };
    };
    const ui::MsgBoxResult ok = ui::vbOK;
    // A node's own name counts as taken when it is renamed. A paste onto the cut node or below it
    // changes nothing and shows no message. Deleting a folder asks first and takes its children
    // along, while a table goes at once.
    const Case cases[] = {
        {"rename", rename("PROJ", {"PROJX"}), {}, {}, With(kStored, {"PS\\PROJX"}, {"PS\\PROJ"})},
        {"rename to its own name",
         rename("PROJ", {"PROJ", "PROJ2"}),
         {ok},
         {"PROJ already exists"},
         With(kStored, {"PS\\PROJ2"}, {"PS\\PROJ"})},
        // The renamed node keeps its former name as key: a new node of that name is refused.
        {"former name of a renamed node",
         then(rename("PROJ", {"PROJX"}),
              [](Explorer& x) {
                  x.Select(QStringLiteral("PS"));
                  x.main().mnewfolder.UserClick();
                  // The first name is refused and leaves the editor open, so the second goes to
                  // the same new node.
                  x.w().TreeView1.UserEndLabelEdit(QStringLiteral("PROJ"));
                  x.w().TreeView1.UserEndLabelEdit(QStringLiteral("Docs"));
              }),
         {ok},
         {"PROJ already exists"},
         With(kStored, {"PS\\PROJX", "PS\\Docs"}, {"PS\\PROJ"})},
        {"cut and paste a folder",
         then(click(&fvek::mcuttable, "Purchasing"), click(&fvek::mpastetable, "PS")),
         {},
         {},
         With(kStored, {"PS\\Purchasing", "PS\\Purchasing\\T024"},
              {"Finance\\Purchasing", "Finance\\Purchasing\\T024"})},
        {"paste into its own subtree",
         then(click(&fvek::mcuttable, "Finance"), click(&fvek::mpastetable, "T024")),
         {},
         {},
         With(kStored, {})},
        {"paste onto itself",
         then(click(&fvek::mcuttable, "PS"), click(&fvek::mpastetable, "PS")),
         {},
         {},
         With(kStored, {})},
        {"paste without a cut", click(&fvek::mpastetable, "PS"), {}, {}, With(kStored, {})},
        {"delete a folder, answered No",
         click(&fvek::mremovetable, "Finance"),
         {ui::vbNo},
         {"Are you sure you want to delete folder 'Finance'?"},
         With(kStored, {})},
        {"delete a folder, answered Yes",
         click(&fvek::mremovetable, "Purchasing"),
         {ui::vbYes},
         {"Are you sure you want to delete folder 'Purchasing'?"},
         With(kStored, {}, {"Finance\\Purchasing", "Finance\\Purchasing\\T024"})},
        {"delete a table asks nothing", click(&fvek::mremovetable, "PROJ"), {}, {}, With(kStored, {}, {"PS\\PROJ"})},
        {"delete without a selection", click(&fvek::mremovetable), {}, {}, With(kStored, {})},
    };
    for (const Case& c : cases)
        RunCase(c);
}

TEST(ExplorerTree, CutGreysTheSubtreeAndPasteEnablesOnlyAfterCut)
{
    Explorer x(true, StoredTree);
    fvek& f = x.main();
    x.Select(QStringLiteral("Purchasing"));
    ASSERT_TRUE(f.mcuttable.UserClick());
    EXPECT_TRUE(f.mpastetable.Enabled());
    // Cutting only recolours: the nodes stay in the tree until the paste, and T024 takes the cut
    // colour because its folder Purchasing was cut.
    for (const ui::Node& n : x.w().TreeView1.AllNodes()) {
        const bool cut = n.Key() == QLatin1String("Purchasing") || n.Key() == QLatin1String("T024");
        EXPECT_EQ(n.ForeColor(), cut ? ui::OleColor(0x8000000C) : ui::vbWindowText) << n.Key().toStdString();
    }
    x.Select(QStringLiteral("PS"));
    ASSERT_TRUE(f.mpastetable.UserClick());
    // A paste uses up the cut, so the same nodes cannot be pasted a second time.
    EXPECT_FALSE(f.mpastetable.Enabled());
    ui::Node target = x.w().TreeView1.Nodes(QStringLiteral("PS"));
    // The target is opened to show what arrived and gets image 2. T024 came along inside
    // Purchasing and keeps image 1, that of a table not opened.
    EXPECT_TRUE(target.Expanded());
    EXPECT_EQ(target.Image(), 2);
    EXPECT_EQ(x.w().TreeView1.Nodes(QStringLiteral("T024")).Image(), 1);

    // PS is still selected from the paste, so this cuts PS.
    ASSERT_TRUE(f.mcuttable.UserClick());
    x.Select(QStringLiteral("PROJ"));
    ASSERT_TRUE(f.mrename.UserClick());
    // Starting the rename is enough to withdraw the Paste. The check stands before the Escape, so
    // it does not depend on how the rename ends.
    EXPECT_FALSE(f.mpastetable.Enabled());
    x.w().TreeView1.UserCancelLabelEdit();
}

// Paste starts disabled; a Cut offers it until the next tree command, which closing the Explorer is not.
// A Paste in the Explorer opened again has nothing to paste: it changes nothing, now or in the stored tree.
TEST(ExplorerTree, PasteWithNothingCutLeavesTheTreeAlone)
{
    Explorer x(true, StoredTree);
    fvek& f = x.main();
    EXPECT_FALSE(f.mpastetable.Enabled());
    x.Select(QStringLiteral("Purchasing"));
    ASSERT_TRUE(f.mcuttable.UserClick());
    ASSERT_TRUE(f.mcloseqtable.UserClick());
    x.Open();
    // Paste must really be on offer here, or the click below would not reach the case of a cut
    // whose nodes went away with the closed window.
    ASSERT_TRUE(f.mpastetable.Enabled());
    x.Select(QStringLiteral("PS"));
    ASSERT_TRUE(f.mpastetable.UserClick());
    EXPECT_FALSE(f.mpastetable.Enabled());
    EXPECT_EQ(x.t.script.msgbox.texts(), QStringList());
    EXPECT_EQ(x.Paths(), kStored);
    // Closing stores the tree and opening reads it back, so the last comparison looks at the
    // settings and not at what the window still showed.
    ASSERT_TRUE(f.mcloseqtable.UserClick());
    x.Open();
    EXPECT_EQ(x.Paths(), kStored);
}

TEST(ExplorerTree, OpeningATableListsItsFieldsAndRemovingItsFolderTakesThemOut)
{
    Explorer x(true, StoredTree);
    x.OpenTable(QStringLiteral("T024"));
    ui::Node t024 = x.w().TreeView1.Nodes(QStringLiteral("T024"));
    EXPECT_EQ(t024.Image(), 2);
    EXPECT_EQ(t024.ForeColor(), ui::OleColor(0xFF0000));
    ASSERT_EQ(x.w().ListView1.Count(), 3);
    // The first number is the fields of the table just opened, the second all rows of the field
    // list; they are equal while one table is open.
    EXPECT_EQ(x.Status(), QStringLiteral("T024 has 3 of 3 Total Fields"));
    x.OpenTable(QStringLiteral("T001"));
    // T001 brings 9 fields on top of the 3 of T024.
    EXPECT_EQ(x.w().ListView1.Count(), 12);
    EXPECT_EQ(x.w().ListView1.ToolTipText(), QString());
    // Closing one table leaves the other's rows.
    x.OpenTable(QStringLiteral("T001"));
    // Opening a table that is open already closes it: its 9 rows go, and its node turns black
    // again.
    EXPECT_EQ(x.w().ListView1.Count(), 3);
    EXPECT_EQ(x.Status(), QStringLiteral("3 Total Fields"));
    EXPECT_EQ(x.w().TreeView1.Nodes(QStringLiteral("T001")).ForeColor(), ui::OleColor(0));

    // A renamed open table still takes its rows out with its folder.
    x.Select(QStringLiteral("T024"));
    // The node now reads Buyers but keeps the key T024, and its rows were listed under the old
    // name. Removing Finance must still find them, so the list has to end up empty.
    x.main().mrename.UserClick();
    x.w().TreeView1.UserEndLabelEdit(QStringLiteral("Buyers"));
    x.t.script.msgbox.Answer(ui::vbYes);
    x.Select(QStringLiteral("Finance"));
    ASSERT_TRUE(x.main().mremovetable.UserClick());
    EXPECT_EQ(x.w().ListView1.Count(), 0);
    EXPECT_EQ(x.Paths(), (QStringList{"PS", "PS\\PROJ"}));
}

TEST(ExplorerTree, SingleClickModeOpensOnOneClickAndTheCommandSwitchesIt)
{
    Explorer x(true, StoredTree);
    fvek& f = x.main();
    EXPECT_FALSE(x.t->settings.ChSsl);
    EXPECT_FALSE(x.w().TreeView1.SingleSel() || x.w().TreeView1.HotTracking() || f.msinglesel.Checked());
    ASSERT_TRUE(f.msinglesel.UserClick());
    // The setting, both tree properties and the tick in the menu change together; the setting
    // alone would not alter how the open tree behaves.
    EXPECT_TRUE(x.t->settings.ChSsl && x.w().TreeView1.SingleSel() && x.w().TreeView1.HotTracking() &&
                f.msinglesel.Checked());
    // Selecting the node is all that happens here, and in this mode it opens the table and lists
    // its 3 fields.
    x.Select(QStringLiteral("T024"));
    EXPECT_EQ(x.w().ListView1.Count(), 3);
    ASSERT_TRUE(f.msinglesel.UserClick());
    EXPECT_FALSE(x.t->settings.ChSsl || x.w().TreeView1.SingleSel() || f.msinglesel.Checked());
}
