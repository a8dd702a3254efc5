// SPDX-License-Identifier: MIT
#include "platform/ui/list_view.h"

#include "platform/runtime/runtime_error.h"
#include "platform/ui/label_edit.h"

namespace ui
{
namespace
{
// Keeps the columns, items, selection and label edit of a list view in p_ and raises its events.
// Callers address items by 1-based index or key, but selected and editing hold item ids, with 0
// for none, so they stay right when items move. Calls from code change p_ and report through
// Changed; the User methods stand for user input and return false for what cannot be done. A label
// edit runs from StartLabelEdit, called directly or by a click, to EndEdit, which finishing and
// cancelling share.
[[noreturn]] void OutOfBounds()
{
    rt::Raise(35600, QStringLiteral("Index out of bounds"));
}
} // namespace

ListView::ListView(Form& owner, const QString& name, int index) : ControlWith(owner, name, index)
{
    SetBackColor(vbWindowBackground);
    SetForeColor(vbWindowText);
}

// The pointer is good only until the item list changes. Id 0 finds nothing, as ids start at 1.
ListItemData* ListView::Find(int id)
{
    for (ListItemData& item : p_.items)
        if (item.id == id)
            return &item;
    return nullptr;
}

// An empty key matches nothing, so several items can go without a key. The result is 1-based,
// which lets 0 mean not found.
int ListView::IndexOfKey(const QString& key) const
{
    for (int i = 0; i < p_.items.size(); ++i)
        if (!key.isEmpty() && p_.items[i].key == key)
            return i + 1;
    return 0;
}

ColumnHeader ListView::AddColumn(const QString& key, const QString& text, int width, int alignment)
{
    Touch();
    p_.columns.append(ColumnData{key, text, width, alignment});
    Changed(Prop::Columns);
    return ColumnHeader(this, int(p_.columns.size()));
}

int ListView::ColumnCount() const
{
    Touch();
    return int(p_.columns.size());
}

ColumnHeader ListView::ColumnHeaders(int index)
{
    Touch();
    if (index < 1 || index > p_.columns.size())
        OutOfBounds();
    return ColumnHeader(this, index);
}

void ListView::ClearColumns()
{
    Touch();
    p_.columns.clear();
    Changed(Prop::Columns);
}

ListItem ListView::Add(int index, const QString& key, const QString& text, int icon, int smallIcon)
{
    Touch();
    if (IndexOfKey(key))
        rt::Raise(35602, QStringLiteral("Key is not unique in collection"));
    // One past the end is allowed: with 3 items, index 4 inserts at position 3, the end, just as 0
    // does, and index 2 inserts at position 1.
    if (index < 0 || index > p_.items.size() + 1)
        OutOfBounds();
    ListItemData item;
    // The counter goes on after Remove and Clear, so an old handle does not find an item added
    // later.
    item.id = p_.nextId++;
    item.key = key;
    item.text = text;
    item.icon = icon;
    item.smallIcon = smallIcon;
    p_.items.insert(index == 0 ? p_.items.size() : index - 1, item);
    Edited();
    return ListItem(this, item.id);
}

void ListView::Remove(int index)
{
    Touch();
    if (index < 1 || index > p_.items.size())
        OutOfBounds();
    const int id = p_.items[index - 1].id;
    // The ids of the focused and the edited item are dropped with the item, so neither is left
    // naming one that is gone. An edit in progress ends here without AfterLabelEdit.
    if (p_.selected == id)
        p_.selected = 0;
    if (p_.editing == id)
        p_.editing = 0;
    p_.items.removeAt(index - 1);
    Edited();
}

void ListView::Remove(const QString& key)
{
    Touch();
    const int index = IndexOfKey(key);
    if (!index)
        rt::Raise(35601, QStringLiteral("Element not found"));
    Remove(index);
}

void ListView::Clear()
{
    Touch();
    p_.items.clear();
    p_.selected = 0;
    p_.editing = 0;
    Edited();
}

int ListView::Count() const
{
    Touch();
    return int(p_.items.size());
}

ListItem ListView::ListItems(int index)
{
    Touch();
    if (index < 1 || index > p_.items.size())
        OutOfBounds();
    return ListItem(this, p_.items[index - 1].id);
}

ListItem ListView::ListItems(const QString& key)
{
    Touch();
    const int index = IndexOfKey(key);
    if (!index)
        rt::Raise(35601, QStringLiteral("Element not found"));
    return ListItems(index);
}

QList<ListItem> ListView::AllItems()
{
    Touch();
    QList<ListItem> all;
    for (const ListItemData& item : p_.items)
        all.append(ListItem(this, item.id));
    return all;
}

ListItem ListView::SelectedItem() const
{
    Touch();
    return p_.selected ? ListItem(const_cast<ListView*>(this), p_.selected) : ListItem();
}

void ListView::SetSelectedItem(ListItem item)
{
    Touch();
    ListItemData* data = item ? Find(item.id()) : nullptr;
    // With multiple selection a valid item joins those already selected; an empty or stale handle
    // clears the whole selection in either mode.
    if (!p_.multiSelect || !data)
        for (ListItemData& i : p_.items)
            i.selected = false;
    p_.selected = data ? data->id : 0;
    if (data)
        data->selected = true;
    Changed(Prop::Selection);
}

bool ListView::StartLabelEdit()
{
    Touch();
    if (!BeginLabelEdit([this] { return p_.selected; }, p_.editing, BeforeLabelEdit))
        return false;
    Changed(Prop::LabelEdit);
    return true;
}

ListItem ListView::EditingItem() const
{
    Touch();
    return p_.editing ? ListItem(const_cast<ListView*>(this), p_.editing) : ListItem();
}

void ListView::EndEdit(QString text, bool cancelled)
{
    // AfterLabelEdit takes the text by reference, so a handler can replace it. A result of 0
    // leaves the item's text as it was.
    const int id = FinishLabelEdit(p_.editing, text, cancelled, AfterLabelEdit);
    Changed(Prop::LabelEdit);
    // Looked up only now, as a handler may have removed the item.
    if (auto* edited = id ? Find(id) : nullptr) {
        edited->text = text;
        Edited();
    }
}

bool ListView::UserEndLabelEdit(const QString& text)
{
    Touch();
    if (!p_.editing)
        return false;
    EndEdit(text, false);
    return true;
}

bool ListView::UserCancelLabelEdit()
{
    Touch();
    if (!p_.editing)
        return false;
    EndEdit(QString(), true);
    return true;
}

bool ListView::UserClickItem(int index, bool extend)
{
    if (!Usable() || index < 1 || index > p_.items.size())
        return false;
    UserFocus();
    ListItemData& item = p_.items[index - 1];
    // Kept apart from the reference, as the handlers raised below may change the list.
    const int id = item.id;
    int selectedCount = 0;
    for (const ListItemData& i : p_.items)
        selectedCount += i.selected ? 1 : 0;
    // Taken before the selection changes: the click that selects an item must not start an edit,
    // only a later one on it.
    const bool wasOnlySelected = item.selected && selectedCount == 1 && p_.selected == id;
    if (p_.multiSelect && extend) {
        item.selected = !item.selected;
        // Toggling an item off still makes it the focused one, so SelectedItem can name an item
        // that is not selected.
        p_.selected = id;
    } else {
        for (ListItemData& i : p_.items)
            i.selected = i.id == id;
        p_.selected = id;
    }
    Changed(Prop::Selection);
    ItemClick.Raise(ListItem(this, id));
    Click.Raise();
    if (wasOnlySelected && !extend && p_.labelEdit == lvwAutomatic)
        StartLabelEdit();
    return true;
}

bool ListView::UserDblClickItem(int index)
{
    // A double-click contains a full click, so ItemClick and Click come before DblClick.
    if (!UserClickItem(index))
        return false;
    DblClick.Raise();
    return true;
}

bool ListView::UserClickColumn(int index)
{
    if (!Usable() || index < 1 || index > p_.columns.size())
        return false;
    // Nothing is sorted or stored here; the response to the click is left to the handler.
    ColumnClick.Raise(ColumnHeader(this, index));
    return true;
}

int ListView::View() const
{
    return Get(&ListViewProps::view);
}
void ListView::SetView(int view)
{
    Put(&ListViewProps::view, view, Prop::Style);
}
bool ListView::GridLines() const
{
    return Get(&ListViewProps::gridLines);
}
void ListView::SetGridLines(bool on)
{
    Put(&ListViewProps::gridLines, on, Prop::Style);
}
int ListView::LabelEdit() const
{
    return Get(&ListViewProps::labelEdit);
}
void ListView::SetLabelEdit(int mode)
{
    Put(&ListViewProps::labelEdit, mode, Prop::Style);
}
bool ListView::MultiSelect() const
{
    return Get(&ListViewProps::multiSelect);
}
void ListView::SetMultiSelect(bool on)
{
    Put(&ListViewProps::multiSelect, on, Prop::Style);
}
bool ListView::FullRowSelect() const
{
    return Get(&ListViewProps::fullRowSelect);
}
void ListView::SetFullRowSelect(bool on)
{
    Put(&ListViewProps::fullRowSelect, on, Prop::Style);
}
bool ListView::AllowColumnReorder() const
{
    return Get(&ListViewProps::allowColumnReorder);
}
void ListView::SetAllowColumnReorder(bool on)
{
    Put(&ListViewProps::allowColumnReorder, on, Prop::Style);
}
bool ListView::HideColumnHeaders() const
{
    return Get(&ListViewProps::hideColumnHeaders);
}
void ListView::SetHideColumnHeaders(bool hide)
{
    Put(&ListViewProps::hideColumnHeaders, hide, Prop::Style);
}
bool ListView::HideSelection() const
{
    return Get(&ListViewProps::hideSelection);
}
void ListView::SetHideSelection(bool hide)
{
    Put(&ListViewProps::hideSelection, hide, Prop::Style);
}
ImageList* ListView::SmallIcons() const
{
    return Get(&ListViewProps::smallIcons);
}
void ListView::SetSmallIcons(ImageList* images)
{
    // Only the pointer is stored; the image list is not owned and must outlive its use here.
    Put(&ListViewProps::smallIcons, images, Prop::Items);
}
ImageList* ListView::Icons() const
{
    return Get(&ListViewProps::icons);
}
void ListView::SetIcons(ImageList* images)
{
    Put(&ListViewProps::icons, images, Prop::Items);
}

} // namespace ui
