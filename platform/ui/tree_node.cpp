// SPDX-License-Identifier: MIT
// The node handle of the tree view.

#include "platform/runtime/runtime_error.h"
#include "platform/ui/tree_view.h"

namespace ui
{

// Gives access to one tree node through a handle that holds the tree and the node's id, not a
// pointer. The handle therefore survives changes to the node list, and tests false once its node
// is gone. Properties go through data(), which raises an error for a dead handle, while the bool
// test raises nothing and so can end the walks up the parents. Links to other nodes come from the
// tree's lists of sibling ids.
Node::operator bool() const
{
    return tree_ && tree_->Find(id_);
}

// An empty handle and a handle to a removed node raise different errors. The reference points into
// the tree's list and must not be kept across adding or removing nodes.
NodeData& Node::data() const
{
    if (!tree_)
        rt::Raise(rt::kObjectNotSet, rt::ErrorText(rt::kObjectNotSet));
    tree_->Touch();
    NodeData* n = tree_->Find(id_);
    if (!n)
        rt::Raise(35605, QStringLiteral("Control's collection has been modified"));
    return *n;
}

int Node::Index() const
{
    // Called only to raise for a dead handle. The index is the place in the order of adding, so
    // removing the first of three childless nodes turns index 3 into 2.
    data();
    for (int i = 0; i < tree_->p_.nodes.size(); ++i)
        if (tree_->p_.nodes[i].id == id_)
            return i + 1;
    return 0;
}

QString Node::Key() const
{
    return data().key;
}
QString Node::Text() const
{
    return data().text;
}
void Node::SetText(const QString& text)
{
    data().text = text;
    tree_->Edited();
}
int Node::Image() const
{
    return data().image;
}
void Node::SetImage(int image)
{
    data().image = image;
    tree_->Edited();
}
int Node::SelectedImage() const
{
    return data().selectedImage;
}
void Node::SetSelectedImage(int image)
{
    data().selectedImage = image;
    tree_->Edited();
}
int Node::ExpandedImage() const
{
    return data().expandedImage;
}
void Node::SetExpandedImage(int image)
{
    data().expandedImage = image;
    tree_->Edited();
}
bool Node::Expanded() const
{
    return data().expanded;
}
void Node::SetExpanded(bool expanded)
{
    tree_->ChangeExpanded(data(), expanded);
}
bool Node::Selected() const
{
    data();
    return tree_->p_.selected == id_;
}
void Node::SetSelected(bool selected)
{
    data();
    // Deselecting acts only when this node holds the selection; otherwise it would clear another
    // node's.
    if (selected)
        tree_->SetSelectedItem(*this);
    else if (tree_->p_.selected == id_)
        tree_->SetSelectedItem(Node());
}
OleColor Node::ForeColor() const
{
    return data().foreColor;
}
void Node::SetForeColor(OleColor color)
{
    data().foreColor = color;
    tree_->Edited();
}
bool Node::Bold() const
{
    return data().bold;
}
void Node::SetBold(bool bold)
{
    data().bold = bold;
    tree_->Edited();
}
bool Node::Sorted() const
{
    return data().sorted;
}
void Node::SetSorted(bool sorted)
{
    NodeData& n = data();
    n.sorted = sorted;
    // Sorts the children already there; the stored flag makes TreeView::Add place later ones in
    // order. Clearing it moves nothing.
    if (sorted)
        tree_->SortChildren(n.children);
    tree_->Edited();
}
QString Node::Tag() const
{
    return data().tag;
}
void Node::SetTag(const QString& tag)
{
    data().tag = tag;
}

int Node::Children() const
{
    return int(data().children.size());
}
Node Node::Child() const
{
    const NodeData& n = data();
    return n.children.isEmpty() ? Node() : Node(tree_, n.children.first());
}
Node Node::Parent() const
{
    const NodeData& n = data();
    return n.parent ? Node(tree_, n.parent) : Node();
}
Node Node::Next() const
{
    // Parent id 0 gives the root list, so top-level nodes have siblings too. Among ids 4, 7, 9,
    // node 7 has 9 next, and node 9 has an empty handle.
    const QList<int>& s = tree_->Siblings(data().parent);
    const qsizetype at = s.indexOf(id_);
    return at + 1 < s.size() ? Node(tree_, s[at + 1]) : Node();
}
Node Node::Previous() const
{
    const QList<int>& s = tree_->Siblings(data().parent);
    const qsizetype at = s.indexOf(id_);
    return at > 0 ? Node(tree_, s[at - 1]) : Node();
}
Node Node::FirstSibling() const
{
    return Node(tree_, tree_->Siblings(data().parent).first());
}
Node Node::LastSibling() const
{
    return Node(tree_, tree_->Siblings(data().parent).last());
}
Node Node::Root() const
{
    Node n = *this;
    while (n.Parent())
        n = n.Parent();
    return n;
}
QString Node::FullPath() const
{
    QString path = data().text;
    // Ancestors are put in front one by one: c under b under a, with separator "/", gives "a/b/c".
    for (Node p = Parent(); p; p = p.Parent())
        path = p.Text() + tree_->p_.pathSeparator + path;
    return path;
}
void Node::EnsureVisible()
{
    // Opens the ancestors from the nearest upwards, but not the node itself.
    for (Node p = Parent(); p; p = p.Parent())
        p.SetExpanded(true);
}

} // namespace ui
