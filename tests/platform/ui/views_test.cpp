// SPDX-License-Identifier: MIT
// Tree and list views: keys, sorting, paths, selection after removal, and label editing with cancel.

#include "platform/runtime/runtime_error.h"
#include "platform/ui/list_view.h"
#include "platform/ui/testing/scripted_ports.h"
#include "platform/ui/tree_view.h"
#include "platform/ui/ui_context.h"

#include <gtest/gtest.h>

using namespace ui;
using ui::testing::ScriptedPorts;

namespace
{

// A tree that names new folders through a placeholder node, as an explorer does.
class fexplorer : public Form
{
  public:
    // TreeView1 and ListView1 are members with initialisers, so both exist by the time this body
    // runs and can be set up here. The handlers capture this and write to the form's own lists,
    // which lets a test read afterwards what they saw.
    explicit fexplorer(FormInit init) : Form(init, QStringLiteral("fexplorer"))
    {
        TreeView1.SetLabelEdit(tvwManual);
        TreeView1.SetSorted(true);
        // Notes which node is being edited when the edit starts. The after-edit handler needs this
        // key to tell the placeholder from an ordinary node, and it is refreshed on a restarted
        // edit too.
        TreeView1.BeforeLabelEdit = [this](int&) { keyBefore = TreeView1.SelectedItem().Key(); };
        TreeView1.AfterLabelEdit = [this](int& cancel, QString& text) { TreeView1_AfterLabelEdit(cancel, text); };
        TreeView1.Expand = [](Node n) { n.SetImage(2); };
        TreeView1.Collapse = [](Node n) { n.SetImage(1); };
        ListView1.SetView(lvwReport);
        ListView1.SetMultiSelect(true);
        ListView1.AddColumn("C1", "Options", 3800);
        ListView1.AddColumn("C2", "Type", 535, lvwColumnRight);
        // A null text stands for a cancelled edit and is logged as a marker. It doesn't equal
        // "bad", so cancel becomes 0 for it.
        ListView1.AfterLabelEdit = [this](int& cancel, QString& text) {
            edits.append(text.isNull() ? QStringLiteral("<cancelled>") : text);
            cancel = text == "bad" ? 1 : 0;
        };
    }
    TreeView TreeView1{*this, "TreeView1"};
    ListView ListView1{*this, "ListView1"};
    QString keyBefore;
    QStringList messages;
    QStringList edits;

  private:
    // Three outcomes, in this order: a cancelled edit changes nothing, a text already in the tree
    // is refused and the edit reopened, and a new name given to the placeholder replaces that
    // node. Any other rename is left to the control.
    void TreeView1_AfterLabelEdit(int& cancel, QString& text)
    {
        if (text.isNull())
            return;
        // The scan covers the whole tree, not just siblings, and compares with case. The edited
        // node still has its old text here, so ending the edit with that same text counts as a
        // match as well.
        for (const Node& n : TreeView1.AllNodes())
            if (n.Text() == text) {
                messages.append(text + " already exists");
                cancel = 1;
                // Starts a new edit while the old one is still ending. The caller then finds an
                // edit running even though it has just ended one.
                TreeView1.StartLabelEdit();
                return;
            }
        if (keyBefore != "Folder")
            return;
        // The node is replaced rather than renamed because its key has to change along with its
        // text. The parent is read before Remove, since a node handle turns false once its node is
        // gone.
        const Node placeholder = TreeView1.Nodes("Folder");
        const Node parent = placeholder.Parent();
        TreeView1.Remove(placeholder);
        // A placeholder at the top level has no parent, so the new node goes last among the roots,
        // with an empty relative key.
        Node named =
            parent ? TreeView1.Add(parent.Key(), tvwChild, text, text, 1) : TreeView1.Add({}, tvwLast, text, text, 1);
        // Removing the selected placeholder hands the selection to another node, so it is set
        // again here.
        named.SetSelected(true);
    }
};

// The order of the members matters: ui is built from script.ports(), so script must be constructed
// first and destroyed last.
struct Ui {
    ScriptedPorts script;
    UiContext ui{script.ports()};
};

} // namespace

TEST(TreeView, KeysSortingPathsAndSelectionAfterRemoval)
{
    Ui t;
    auto& f = t.ui.Add<fexplorer>();
    auto& tree = f.TreeView1;
    tree.Add({}, tvwLast, "sap", "sap", 1);
    tree.Add({}, tvwLast, "Costs", "Costs", 1);
    Node sap = tree.Nodes("sap");
    // Sorting the children is switched on for this node by itself, before any are added. PROJ,
    // AFKO, prps then read back as AFKO, PROJ, prps.
    sap.SetSorted(true);
    tree.Add("sap", tvwChild, "PROJ", "PROJ", 1);
    tree.Add("sap", tvwChild, "AFKO", "AFKO", 1);
    tree.Add("sap", tvwChild, "prps", "prps", 1);

    EXPECT_EQ(tree.RootNodes().first().Text(), "Costs") << "the top level sorts by text, case aside";
    EXPECT_EQ(sap.Child().Text(), "AFKO");
    EXPECT_EQ(sap.Child().Next().Text(), "PROJ");
    EXPECT_EQ(sap.Child().Next().Next().Text(), "prps");
    EXPECT_EQ(tree.Nodes("prps").FullPath(), "sap\\prps");
    // sap took index 1 and Costs 2, so PROJ is 3 although AFKO sorts before it.
    EXPECT_EQ(tree.Nodes(3).Key(), "PROJ") << "indexes follow the order of adding";
    // A key must be unique in the tree even when the text differs, and a relative key must name an
    // existing node.
    EXPECT_THROW(tree.Add({}, tvwLast, "sap", "again"), rt::RuntimeError);
    EXPECT_THROW(tree.Add("nothing", tvwChild, "x", "x"), rt::RuntimeError);

    EXPECT_TRUE(tree.UserToggle("sap"));
    EXPECT_TRUE(sap.Expanded());
    EXPECT_EQ(sap.Image(), 2) << "Expand ran";
    tree.Nodes("PROJ").SetSelected(true);
    tree.Remove("PROJ");
    EXPECT_EQ(tree.SelectedItem().Key(), "prps") << "the next sibling takes the selection";
    // Removing a node takes its children along: AFKO and prps go with sap, leaving one of the five
    // nodes. The selection was inside that branch and moves to the remaining root.
    tree.Remove("sap");
    EXPECT_EQ(tree.Count(), 1);
    EXPECT_EQ(tree.SelectedItem().Key(), "Costs");
    EXPECT_FALSE(sap);
}

TEST(TreeView, LabelEditingCanRefuseANameAndReplaceThePlaceholder)
{
    Ui t;
    auto& f = t.ui.Add<fexplorer>();
    auto& tree = f.TreeView1;
    tree.Add({}, tvwLast, "Tables", "Tables", 1);
    // The placeholder is selected first because the edit works on the selected node.
    tree.Add({}, tvwLast, "Folder", "Folder", 1).SetSelected(true);
    ASSERT_TRUE(tree.StartLabelEdit());
    EXPECT_EQ(f.keyBefore, "Folder");

    // The call returns true although the name is refused: it reports that an edit was running, not
    // that the text was taken.
    EXPECT_TRUE(tree.UserEndLabelEdit("Tables"));
    EXPECT_EQ(f.messages, QStringList({"Tables already exists"}));
    EXPECT_EQ(tree.Nodes("Folder").Text(), "Folder") << "a cancelled edit keeps the old text";
    EXPECT_TRUE(tree.EditingNode()) << "the handler started the edit again";

    // No StartLabelEdit comes before this, so it ends the edit the handler reopened. keyBefore is
    // "Folder" again and the placeholder is replaced.
    EXPECT_TRUE(tree.UserEndLabelEdit("Reports"));
    EXPECT_FALSE(tree.Exists("Folder"));
    EXPECT_EQ(tree.SelectedItem().Key(), "Reports");
    EXPECT_EQ(tree.SelectedItem().Text(), "Reports");
    EXPECT_FALSE(tree.EditingNode());

    tree.StartLabelEdit();
    EXPECT_TRUE(tree.UserCancelLabelEdit());
    EXPECT_EQ(tree.Nodes("Reports").Text(), "Reports");
    EXPECT_FALSE(tree.UserEndLabelEdit("late")) << "no edit is running";
}

TEST(ListView, ItemsSubItemsSelectionAndLabelEditing)
{
    Ui t;
    auto& f = t.ui.Add<fexplorer>();
    auto& list = f.ListView1;
    list.SetLabelEdit(lvwAutomatic);
    list.Add(0, "a", "PSPNR EQ '1'").SetSubItems(1, "C");
    list.Add(0, "b", "AND");
    // Index 0 appends, while index 1 inserts at the front, so the order is now c, a, b.
    list.Add(1, "c", "first");
    EXPECT_EQ(list.ListItems(1).Key(), "c");
    EXPECT_EQ(list.ListItems("a").SubItems(1), "C");
    // Two columns leave room for sub-item 1 only, as the first column shows the item's own text.
    EXPECT_THROW(list.ListItems("a").SetSubItems(2, "no column"), rt::RuntimeError);

    int clicks = 0;
    list.ItemClick = [&](ListItem) { ++clicks; };
    list.UserClickItem(2);
    // The second argument extends the selection instead of replacing it. Item 3 was not selected
    // alone before this click, so no edit starts.
    list.UserClickItem(3, true);
    EXPECT_TRUE(list.ListItems(2).Selected() && list.ListItems(3).Selected());
    EXPECT_EQ(list.SelectedItem().Key(), "b");
    EXPECT_FALSE(list.EditingItem());

    // The first click narrows the selection from two items to item 3, and the second one finds it
    // alone and opens the edit.
    list.UserClickItem(3);
    list.UserClickItem(3);
    ASSERT_TRUE(list.EditingItem()) << "a click on the only selected item edits it";
    list.UserEndLabelEdit("bad");
    EXPECT_EQ(list.ListItems(3).Text(), "AND");
    list.StartLabelEdit();
    list.UserEndLabelEdit("OR");
    list.StartLabelEdit();
    list.UserCancelLabelEdit();
    EXPECT_EQ(list.ListItems(3).Text(), "OR");
    EXPECT_EQ(f.edits, QStringList({"bad", "OR", "<cancelled>"}));
    // Each of the four UserClickItem calls counts, including the one that opened the edit.
    EXPECT_EQ(clicks, 4);

    list.ColumnHeaders(1).SetText("Options (3)");
    // Unlike the tree, the list does not pass the selection on to a neighbour.
    list.Remove("b");
    EXPECT_FALSE(list.SelectedItem());
    Unload(f);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.ColumnHeaders(1).Text(), "Options") << "back to design after Unload";
}
