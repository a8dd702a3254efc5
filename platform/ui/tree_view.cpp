// SPDX-License-Identifier: MIT
#include "platform/ui/tree_view.h"

#include "platform/runtime/runtime_error.h"
#include "platform/ui/label_edit.h"

#include <algorithm>

namespace ui
{
namespace
{
// Stores a tree as a flat list of nodes in the order of adding, while the shape lives in lists of
// ids: each node has its parent's id and its children's, and the top level has its own list. Id 0
// stands for no node, be it parent, selection or edited label. Adding and removing must keep the
// flat list and the id lists in step, then call Edited. The user's actions check that the control
// is usable, change the selection or expansion and raise the events, whose handlers may change the
// tree in between.
[[noreturn]] void NotFound()
{
    rt::Raise(35601, QStringLiteral("Element not found"));
}
} // namespace

TreeView::TreeView(Form& owner, const QString& name, int index) : ControlWith(owner, name, index)
{
    SetBackColor(vbWindowBackground);
    SetForeColor(vbWindowText);
}

// The pointer leads into the list, so code that adds or removes nodes, or raises an event, keeps
// the id and searches again.
NodeData* TreeView::Find(int id)
{
    for (NodeData& n : p_.nodes)
        if (n.id == id)
            return &n;
    return nullptr;
}

NodeData* TreeView::FindKey(const QString& key)
{
    // Many nodes may have no key. An empty key finds none of them, so they never count as
    // duplicates.
    if (key.isEmpty())
        return nullptr;
    for (NodeData& n : p_.nodes)
        if (n.key == key)
            return &n;
    return nullptr;
}

NodeData& TreeView::Require(const QString& key)
{
    Touch();
    NodeData* n = FindKey(key);
    if (!n)
        NotFound();
    return *n;
}

// A parent other than 0 must exist, since the result of Find is not checked. The reference may lie
// inside a node and goes stale when the node list changes.
QList<int>& TreeView::Siblings(int parent)
{
    return parent ? Find(parent)->children : p_.roots;
}

// The window system sorts by text, ignoring case.
void TreeView::InsertSorted(QList<int>& siblings, int id)
{
    const QString& text = Find(id)->text;
    qsizetype at = 0;
    // Passing over equal texts puts a new node after its equals: "APPLE" goes between "apple" and
    // "Pear". The list must already be in order.
    while (at < siblings.size() && QString::compare(Find(siblings[at])->text, text, Qt::CaseInsensitive) <= 0)
        ++at;
    siblings.insert(at, id);
}

void TreeView::SortChildren(QList<int>& siblings)
{
    // A stable sort keeps nodes whose texts differ only in case in their present order.
    std::stable_sort(siblings.begin(), siblings.end(), [this](int a, int b) {
        return QString::compare(Find(a)->text, Find(b)->text, Qt::CaseInsensitive) < 0;
    });
}

Node TreeView::Add(const QString& relative, int relationship, const QString& key, const QString& text, int image,
                   int selectedImage)
{
    Touch();
    if (FindKey(key))
        rt::Raise(35602, QStringLiteral("Key is not unique in collection"));
    NodeData node;
    // The counter is not set back by Remove or Clear, so an old handle can't come to mean a new
    // node.
    node.id = p_.nextId++;
    node.key = key;
    node.text = text;
    node.image = image;
    node.selectedImage = selectedImage;
    int parent = 0;
    int anchor = 0;
    if (!relative.isEmpty()) {
        NodeData* rel = FindKey(relative);
        if (!rel)
            NotFound();
        // For tvwChild the relative becomes the parent. Any other relationship makes the new node
        // its sibling, with the relative as anchor for next and previous.
        if (relationship == tvwChild)
            parent = rel->id;
        else {
            parent = rel->parent;
            anchor = rel->id;
        }
    }
    node.parent = parent;
    // The node must be in the list before Siblings is called: appending can move the nodes and the
    // child lists inside them, and InsertSorted finds the new text by id.
    p_.nodes.append(node);
    QList<int>& siblings = Siblings(parent);
    const bool sorted = parent ? Find(parent)->sorted : p_.sorted;
    // A sorted parent overrides the requested place.
    if (sorted) {
        InsertSorted(siblings, node.id);
    } else if (anchor && (relationship == tvwNext || relationship == tvwPrevious)) {
        const qsizetype at = siblings.indexOf(anchor);
        // With siblings 3, 5, 8 and anchor 5, next inserts at position 2 and previous at 1.
        siblings.insert(relationship == tvwNext ? at + 1 : at, node.id);
    } else if (relationship == tvwFirst) {
        siblings.prepend(node.id);
    } else {
        siblings.append(node.id);
    }
    Edited();
    return Node(this, node.id);
}

void TreeView::RemoveSubtree(int id)
{
    // A copy, because each nested call removes nodes from the list that holds the original. The
    // parent's child list is not touched here; Remove does that for the top of the branch.
    const QList<int> children = Find(id)->children;
    for (int child : children)
        RemoveSubtree(child);
    // An edit on a removed node just ends, without AfterLabelEdit.
    if (p_.editing == id)
        p_.editing = 0;
    p_.nodes.removeIf([id](const NodeData& n) { return n.id == id; });
}

void TreeView::Remove(Node node)
{
    Touch();
    NodeData* n = Find(node.id());
    // Ids are counted per tree, so a handle from another tree could match a node here by chance.
    if (!n || node.tree() != this)
        NotFound();
    const int id = n->id;
    QList<int>& siblings = Siblings(n->parent);
    const qsizetype at = siblings.indexOf(id);
    // The window system moves the selection to the next sibling, else the previous one, else the parent.
    bool selectionGoes = false;
    // Walks up from the selected node, so a selection deep inside the removed branch counts too.
    for (int s = p_.selected; s; s = Find(s)->parent)
        if (s == id)
            selectionGoes = true;
    // Must run while the siblings and n are still intact. With siblings 3, 5, 8, removing 5
    // selects 8 and removing 8 selects 5. An only child passes the selection to its parent, and a
    // lone root leaves 0.
    if (selectionGoes)
        p_.selected = at + 1 < siblings.size() ? siblings[at + 1] : at > 0 ? siblings[at - 1] : n->parent;
    siblings.removeAt(at);
    RemoveSubtree(id);
    Edited();
}

void TreeView::Remove(const QString& key)
{
    Remove(Node(this, Require(key).id));
}

void TreeView::Clear()
{
    Touch();
    p_.nodes.clear();
    p_.roots.clear();
    p_.selected = 0;
    p_.editing = 0;
    Edited();
}

int TreeView::Count() const
{
    Touch();
    return int(p_.nodes.size());
}

bool TreeView::Exists(const QString& key) const
{
    Touch();
    return const_cast<TreeView*>(this)->FindKey(key) != nullptr;
}

Node TreeView::Nodes(const QString& key)
{
    return Node(this, Require(key).id);
}

Node TreeView::Nodes(int index)
{
    Touch();
    // The index follows the order of adding, not the order on screen.
    if (index < 1 || index > p_.nodes.size())
        rt::Raise(35600, QStringLiteral("Index out of bounds"));
    return Node(this, p_.nodes[index - 1].id);
}

QList<Node> TreeView::AllNodes()
{
    Touch();
    QList<Node> all;
    for (const NodeData& n : p_.nodes)
        all.append(Node(this, n.id));
    return all;
}

QList<Node> TreeView::RootNodes()
{
    Touch();
    QList<Node> list;
    for (int id : p_.roots)
        list.append(Node(this, id));
    return list;
}

QList<Node> TreeView::ChildNodes(Node parent)
{
    Touch();
    QList<Node> list;
    // A handle to a removed node gives an empty list and no error.
    if (NodeData* n = Find(parent.id()))
        for (int id : n->children)
            list.append(Node(this, id));
    return list;
}

Node TreeView::SelectedItem() const
{
    Touch();
    return p_.selected ? Node(const_cast<TreeView*>(this), p_.selected) : Node();
}

void TreeView::SetSelectedItem(Node node)
{
    Touch();
    // An empty handle, a removed node or a node of another tree clears the selection.
    const int id = node && node.tree() == this ? node.id() : 0;
    if (Put(&TreeProps::selected, id, Prop::Selection))
        Edited();
}

Node TreeView::EditingNode() const
{
    Touch();
    return p_.editing ? Node(const_cast<TreeView*>(this), p_.editing) : Node();
}

bool TreeView::StartLabelEdit()
{
    Touch();
    if (!BeginLabelEdit([this] { return p_.selected; }, p_.editing, BeforeLabelEdit))
        return false;
    Changed(Prop::LabelEdit);
    return true;
}

void TreeView::EndEdit(QString text, bool cancelled)
{
    const int id = FinishLabelEdit(p_.editing, text, cancelled, AfterLabelEdit);
    Changed(Prop::LabelEdit);
    // Id 0 stores no text. The node is searched for only now, so one that is gone by this time is
    // skipped.
    if (auto* edited = id ? Find(id) : nullptr) {
        edited->text = text;
        Edited();
    }
}

bool TreeView::UserEndLabelEdit(const QString& text)
{
    Touch();
    if (!p_.editing)
        return false;
    EndEdit(text, false);
    return true;
}

bool TreeView::UserCancelLabelEdit()
{
    Touch();
    if (!p_.editing)
        return false;
    EndEdit(QString(), true);
    return true;
}

void TreeView::ChangeExpanded(NodeData& node, bool expanded)
{
    // A node without children can't be expanded, but it can be collapsed, for instance after its
    // last child was removed.
    if (node.expanded == expanded || (expanded && node.children.isEmpty()))
        return;
    node.expanded = expanded;
    // The id is taken before Edited and the events, after which the node reference is not used
    // again.
    const int id = node.id;
    Edited();
    if (Quiet())
        return;
    if (expanded)
        Expand.Raise(Node(this, id));
    else
        Collapse.Raise(Node(this, id));
}

bool TreeView::UserClickNode(const QString& key)
{
    if (!Usable())
        return false;
    NodeData* n = FindKey(key);
    if (!n)
        return false;
    const int id = n->id;
    UserFocus();
    // Both values must be read before SetSelectedItem overwrites the selection.
    const bool wasSelected = p_.selected == id;
    const int before = p_.selected;
    SetSelectedItem(Node(this, id));
    if (p_.singleSel && !wasSelected) {
        // Collapse the branch that was open before, except the ancestors of the new node.
        QList<int> keep;
        // If b and c are children of a and the click moves from b to c, keep holds c and a, so
        // only b collapses.
        for (int a = id; a; a = Find(a)->parent)
            keep.append(a);
        // Find is checked at each step because a Collapse handler may have removed nodes.
        for (int b = before; b && Find(b); b = Find(b)->parent)
            if (!keep.contains(b))
                ChangeExpanded(*Find(b), false);
        if (NodeData* now = Find(id))
            ChangeExpanded(*now, true);
    }
    NodeClick.Raise(Node(this, id));
    Click.Raise();
    // The click that selects a node doesn't edit its label; the next click on it does.
    if (wasSelected && p_.labelEdit == tvwAutomatic)
        StartLabelEdit();
    return true;
}

bool TreeView::UserDblClickNode(const QString& key)
{
    // A double click first runs a full click, so NodeClick and Click come before DblClick.
    if (!UserClickNode(key))
        return false;
    DblClick.Raise();
    return true;
}

bool TreeView::UserToggle(const QString& key)
{
    if (!Usable())
        return false;
    NodeData* n = FindKey(key);
    // Toggling leaves the selection alone and returns false for a node without children.
    if (!n || n->children.isEmpty())
        return false;
    ChangeExpanded(*n, !n->expanded);
    return true;
}

ImageList* TreeView::ImageList() const
{
    return Get(&TreeProps::imageList);
}
void TreeView::SetImageList(ui::ImageList* images)
{
    Put(&TreeProps::imageList, images, Prop::Items);
}
int TreeView::LabelEdit() const
{
    return Get(&TreeProps::labelEdit);
}
void TreeView::SetLabelEdit(int mode)
{
    Put(&TreeProps::labelEdit, mode, Prop::Style);
}
bool TreeView::Sorted() const
{
    return Get(&TreeProps::sorted);
}
void TreeView::SetSorted(bool sorted)
{
    Put(&TreeProps::sorted, sorted, Prop::Style);
    if (sorted) {
        // Only the top level is sorted here; children follow their parent node's own sorted flag.
        SortChildren(p_.roots);
        Edited();
    }
}
bool TreeView::SingleSel() const
{
    return Get(&TreeProps::singleSel);
}
void TreeView::SetSingleSel(bool single)
{
    Put(&TreeProps::singleSel, single, Prop::Style);
}
bool TreeView::HotTracking() const
{
    return Get(&TreeProps::hotTracking);
}
void TreeView::SetHotTracking(bool on)
{
    Put(&TreeProps::hotTracking, on, Prop::Style);
}
QString TreeView::PathSeparator() const
{
    return Get(&TreeProps::pathSeparator);
}
void TreeView::SetPathSeparator(const QString& separator)
{
    // Node::FullPath reads the separator on each call, so a change also shows in the paths of
    // existing nodes.
    Put(&TreeProps::pathSeparator, separator, Prop::Style);
}
int TreeView::Indentation() const
{
    return Get(&TreeProps::indentation);
}
void TreeView::SetIndentation(int twips)
{
    Put(&TreeProps::indentation, twips, Prop::Style);
}
int TreeView::Style() const
{
    return Get(&TreeProps::style);
}
void TreeView::SetStyle(int style)
{
    Put(&TreeProps::style, style, Prop::Style);
}
int TreeView::LineStyle() const
{
    return Get(&TreeProps::lineStyle);
}
void TreeView::SetLineStyle(int style)
{
    Put(&TreeProps::lineStyle, style, Prop::Style);
}
bool TreeView::HideSelection() const
{
    return Get(&TreeProps::hideSelection);
}
void TreeView::SetHideSelection(bool hide)
{
    Put(&TreeProps::hideSelection, hide, Prop::Style);
}

} // namespace ui
