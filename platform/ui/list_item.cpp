// SPDX-License-Identifier: MIT
// The item and column handles of the list view.

#include "platform/runtime/runtime_error.h"
#include "platform/ui/list_view.h"

#include <algorithm>

namespace ui {

// ListItem and ColumnHeader are small handles: a pointer to the view plus an item id or a column
// position. The data is looked up again when a property is read or written, through the private
// data(), which calls Touch on the view and raises a run-time error when the target is gone.
// Setters write straight into the view's property record and then report what changed. As an item
// is found by id, its handle survives insertions and removals around it, while a column handle
// follows its position.
ListItem::operator bool() const
{
    return view_ && view_->Find(id_);
}

// The reference points into the view's item list, so it must not be kept across anything that adds
// or removes items.
ListItemData& ListItem::data() const
{
    if (!view_)
        rt::Raise(rt::kObjectNotSet, rt::ErrorText(rt::kObjectNotSet));
    view_->Touch();
    ListItemData* item = view_->Find(id_);
    if (!item)
        rt::Raise(35605, QStringLiteral("Control's collection has been modified"));
    return *item;
}

int ListItem::Index() const
{
    // Called only for its checks, so an empty handle or a removed item raises instead of giving 0.
    data();
    for (int i = 0; i < view_->p_.items.size(); ++i)
        if (view_->p_.items[i].id == id_)
            return i + 1;
    return 0;
}
QString ListItem::Key() const
{
    return data().key;
}
QString ListItem::Text() const
{
    return data().text;
}
void ListItem::SetText(const QString& text)
{
    data().text = text;
    view_->Edited();
}
// Sub-items exist for the columns after the first; run-time error 380 beyond them.
QString ListItem::SubItems(int index) const
{
    const ListItemData& item = data();
    if (index < 1 || (index >= view_->p_.columns.size() && index > item.subItems.size()))
        rt::Raise(380, QStringLiteral("Invalid property value"));
    return item.subItems.value(index - 1);
}
void ListItem::SetSubItems(int index, const QString& text)
{
    ListItemData& item = data();
    // One sub-item is accepted even before columns exist: with 0 or 1 columns the limit is 2, so
    // index 1 passes; with 4 columns 1 to 3 pass.
    if (index < 1 || index >= std::max<qsizetype>(view_->p_.columns.size(), 2))
        rt::Raise(380, QStringLiteral("Invalid property value"));
    // Fills the gap with empty strings: setting index 3 on an item without sub-items appends
    // three, then writes the last.
    while (item.subItems.size() < index)
        item.subItems.append(QString());
    item.subItems[index - 1] = text;
    view_->Edited();
}
int ListItem::SmallIcon() const
{
    return data().smallIcon;
}
void ListItem::SetSmallIcon(int image)
{
    data().smallIcon = image;
    view_->Edited();
}
int ListItem::Icon() const
{
    return data().icon;
}
void ListItem::SetIcon(int image)
{
    data().icon = image;
    view_->Edited();
}
bool ListItem::Selected() const
{
    return data().selected;
}
void ListItem::SetSelected(bool selected)
{
    // Selecting is left to the view, which also deselects the others in a single-selection list.
    if (selected) {
        view_->SetSelectedItem(*this);
        return;
    }
    data().selected = false;
    if (view_->p_.selected == id_)
        view_->p_.selected = 0;
    view_->Changed(Prop::Selection);
}
OleColor ListItem::ForeColor() const
{
    return data().foreColor;
}
void ListItem::SetForeColor(OleColor color)
{
    data().foreColor = color;
    view_->Edited();
}
bool ListItem::Bold() const
{
    return data().bold;
}
void ListItem::SetBold(bool bold)
{
    data().bold = bold;
    view_->Edited();
}
bool ListItem::Ghosted() const
{
    return data().ghosted;
}
void ListItem::SetGhosted(bool ghosted)
{
    data().ghosted = ghosted;
    view_->Edited();
}
QString ListItem::ToolTipText() const
{
    return data().toolTipText;
}
void ListItem::SetToolTipText(const QString& text)
{
    data().toolTipText = text;
    view_->Edited();
}
QString ListItem::Tag() const
{
    return data().tag;
}
void ListItem::SetTag(const QString& tag)
{
    data().tag = tag;
}

ColumnData& ColumnHeader::data() const
{
    view_->Touch();
    // After ClearColumns an old handle raises here until a column exists at its position again.
    if (index_ < 1 || index_ > view_->p_.columns.size())
        rt::Raise(35600, QStringLiteral("Index out of bounds"));
    return view_->p_.columns[index_ - 1];
}
QString ColumnHeader::Key() const
{
    return data().key;
}
QString ColumnHeader::Text() const
{
    return data().text;
}
void ColumnHeader::SetText(const QString& text)
{
    data().text = text;
    view_->Changed(Prop::Columns);
}
int ColumnHeader::Width() const
{
    return data().width;
}
void ColumnHeader::SetWidth(int twips)
{
    data().width = twips;
    view_->Changed(Prop::Columns);
}
int ColumnHeader::Alignment() const
{
    return data().alignment;
}

} // namespace ui
