// SPDX-License-Identifier: MIT
#pragma once
// The tree view: nodes with unique keys, texts, pictures (numbers in the tree's image list), expansion,
// colours, sorting of children, full paths, and label editing.
//
// Label editing: StartLabelEdit (or, with automatic editing, a click on the selected node) raises
// BeforeLabelEdit, which may cancel. The edit ends with UserEndLabelEdit(text) or UserCancelLabelEdit;
// AfterLabelEdit gets a Cancel flag and the new text (a null text when the user cancelled) and may refuse
// the text by setting Cancel. The handler may start another edit or replace the node; the new text is
// applied only to a node that still exists. Node is a handle (tree and node id), null when empty.

#include "platform/ui/control.h"

#include <QList>

namespace ui
{

class ImageList;
class TreeView;

enum TreeRelationship : int { tvwFirst = 0, tvwLast = 1, tvwNext = 2, tvwPrevious = 3, tvwChild = 4 };
enum LabelEditMode : int { lvwAutomatic = 0, lvwManual = 1, tvwAutomatic = 0, tvwManual = 1 };

struct NodeData {
    int id = 0;
    QString key, text, tag;
    int image = 0, selectedImage = 0, expandedImage = 0;
    bool expanded = false;
    bool sorted = false;
    bool bold = false;
    OleColor foreColor = vbWindowText;
    int parent = 0; // id, 0 for a top-level node
    QList<int> children;
    bool operator==(const NodeData&) const = default;
};

struct TreeProps {
    QList<NodeData> nodes; // in the order they were added
    QList<int> roots;
    int nextId = 1;
    int selected = 0;
    int editing = 0;
    ImageList* imageList = nullptr;
    int labelEdit = tvwAutomatic;
    bool sorted = false;
    bool singleSel = false;
    bool hotTracking = false;
    bool hideSelection = true;
    QString pathSeparator = QStringLiteral("\\");
    int indentation = 285;
    int style = 7;
    int lineStyle = 0;
};

class Node
{
  public:
    Node() = default;
    Node(TreeView* tree, int id) : tree_(tree), id_(id) {}
    explicit operator bool() const;
    bool operator==(const Node& o) const { return tree_ == o.tree_ && id_ == o.id_; }
    int id() const { return id_; }
    TreeView* tree() const { return tree_; }

    int Index() const; // 1-based, in the order nodes were added
    QString Key() const;
    QString Text() const;
    void SetText(const QString& text);
    int Image() const;
    void SetImage(int image);
    int SelectedImage() const;
    void SetSelectedImage(int image);
    int ExpandedImage() const;
    void SetExpandedImage(int image);
    bool Expanded() const;
    // Raises Expand or Collapse when the state changes.
    void SetExpanded(bool expanded);
    bool Selected() const;
    void SetSelected(bool selected);
    OleColor ForeColor() const;
    void SetForeColor(OleColor color);
    bool Bold() const;
    void SetBold(bool bold);
    bool Sorted() const;
    // Sorts the children by text now and keeps them sorted.
    void SetSorted(bool sorted);
    QString Tag() const;
    void SetTag(const QString& tag);

    int Children() const;
    Node Child() const; // the first child
    Node Parent() const;
    Node Next() const;
    Node Previous() const;
    Node FirstSibling() const;
    Node LastSibling() const;
    Node Root() const;
    QString FullPath() const;
    void EnsureVisible();

  private:
    NodeData& data() const;
    TreeView* tree_ = nullptr;
    int id_ = 0;
};

class TreeView : public ControlWith<TreeProps>
{
  public:
    TreeView(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("TreeView"); }

    // Adds a node; run-time error 35602 for a key in use, 35601 for an unknown relative.
    Node Add(const QString& relative = {}, int relationship = tvwLast, const QString& key = {},
             const QString& text = {}, int image = 0, int selectedImage = 0);
    // Removes the node and its subtree; 35601 for an unknown key.
    void Remove(const QString& key);
    void Remove(Node node);
    void Clear();
    int Count() const;
    bool Exists(const QString& key) const;
    // By key (35601 when unknown) or by 1-based index in adding order (35600 outside).
    Node Nodes(const QString& key);
    Node Nodes(int index);
    QList<Node> AllNodes();
    QList<Node> RootNodes();
    QList<Node> ChildNodes(Node parent);

    Node SelectedItem() const;
    void SetSelectedItem(Node node);
    // Starts editing the selected node's label (BeforeLabelEdit may cancel); false when it did not start.
    bool StartLabelEdit();
    Node EditingNode() const;

    ui::ImageList* ImageList() const;
    void SetImageList(ui::ImageList* images);
    int LabelEdit() const;
    void SetLabelEdit(int mode);
    bool Sorted() const;
    void SetSorted(bool sorted);
    bool SingleSel() const;
    void SetSingleSel(bool single);
    bool HotTracking() const;
    void SetHotTracking(bool on);
    QString PathSeparator() const;
    void SetPathSeparator(const QString& separator);
    int Indentation() const;
    void SetIndentation(int twips);
    int Style() const;
    void SetStyle(int style);
    int LineStyle() const;
    void SetLineStyle(int style);
    bool HideSelection() const;
    void SetHideSelection(bool hide);

    Event<Node> NodeClick;
    Event<> Click;
    Event<> DblClick;
    Event<Node> Expand;
    Event<Node> Collapse;
    Event<int&> BeforeLabelEdit;
    Event<int&, QString&> AfterLabelEdit;

    // A click on a node: selects it (single-click mode expands it and collapses the branch open before),
    // then NodeClick and Click; with automatic editing a click on the selected node starts an edit.
    bool UserClickNode(const QString& key);
    bool UserDblClickNode(const QString& key);
    // A click on the plus or minus sign.
    bool UserToggle(const QString& key);
    bool UserEndLabelEdit(const QString& text);
    bool UserCancelLabelEdit();

  private:
    friend class Node;
    NodeData* Find(int id);
    NodeData* FindKey(const QString& key);
    NodeData& Require(const QString& key);
    QList<int>& Siblings(int parent);
    void InsertSorted(QList<int>& siblings, int id);
    void SortChildren(QList<int>& siblings);
    void RemoveSubtree(int id);
    void ChangeExpanded(NodeData& node, bool expanded);
    void EndEdit(QString text, bool cancelled);
    void Edited() const { Changed(Prop::Items); }
};

} // namespace ui
