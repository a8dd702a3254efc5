// SPDX-License-Identifier: MIT
// The list box.

#include "platform/runtime/runtime_error.h"
#include "platform/ui/list_controls.h"

#include <algorithm>

namespace ui {

// Keeps a list box's rows, selection flags and current row in step and raises Click when the
// choice changes. p_.selected runs parallel to p_.list.items, so each insert and removal must be
// made in both. In single selection, code and user clicks end in Choose, which rewrites all flags
// from the index. In the multiple modes flags are switched separately and listIndex only names the
// current row.
ListBox::ListBox(Form& owner, const QString& name, int index) : ControlWith(owner, name, index)
{
    SetBackColor(vbWindowBackground);
    SetForeColor(vbWindowText);
}

void ListBox::Choose(int index, bool raise)
{
    const bool changed = p_.listIndex != index;
    p_.listIndex = index;
    if (p_.multiSelect == vbMultiSelectNone)
        for (int i = 0; i < p_.selected.size(); ++i)
            p_.selected[i] = i == index;
    // Sent even for an unchanged index, while Click needs a real change, raise set and Quiet()
    // false.
    Changed(Prop::ListIndex);
    if (changed && raise && !Quiet())
        Click.Raise();
}

void ListBox::AddItem(const QString& item, int index)
{
    Touch();
    const int at = p_.list.Add(item, index);
    p_.selected.insert(at, false);
    // The current row keeps its identity without a Click: with row 2 current, an insert at 1 or 2
    // makes it 3. An index of -1 is left alone.
    if (p_.listIndex >= at)
        ++p_.listIndex;
    Changed(Prop::List);
}

void ListBox::RemoveItem(int index)
{
    Touch();
    // Raises on a bad index before the flags are changed, so both lists keep the same length.
    p_.list.RemoveAt(index);
    p_.selected.removeAt(index);
    if (p_.listIndex == index)
        p_.listIndex = -1;
    else if (p_.listIndex > index)
        --p_.listIndex;
    Changed(Prop::List);
}

void ListBox::Clear()
{
    Touch();
    p_.list.Reset();
    p_.selected.clear();
    p_.listIndex = -1;
    Changed(Prop::List);
}

QString ListBox::List(int index) const
{
    Touch();
    // An index out of range gives an empty string here, while ItemData and Selected raise an
    // error.
    return p_.list.items.value(index);
}

void ListBox::SetList(int index, const QString& item)
{
    Touch();
    p_.list.At(index) = item;
    Changed(Prop::List);
}

int ListBox::ListCount() const
{
    Touch();
    return int(p_.list.items.size());
}

int ListBox::ListIndex() const
{
    return Get(&ListProps::listIndex);
}

void ListBox::SetListIndex(int index)
{
    Touch();
    if (index < -1 || index >= p_.list.items.size())
        rt::Raise(380, QStringLiteral("Invalid property value"));
    // Adds the row to the selection; rows already selected stay so.
    if (index >= 0 && p_.multiSelect != vbMultiSelectNone)
        p_.selected[index] = true;
    Choose(index, true);
}

qint32 ListBox::ItemData(int index) const
{
    Touch();
    p_.list.Check(index);
    return p_.list.data[index];
}

void ListBox::SetItemData(int index, qint32 value)
{
    Touch();
    p_.list.DataAt(index) = value;
}

int ListBox::NewIndex() const
{
    Touch();
    return p_.list.newIndex;
}

bool ListBox::Sorted() const
{
    Touch();
    return p_.list.sorted;
}

void ListBox::SetSorted(bool sorted)
{
    Touch();
    // Affects later AddItem calls only; rows already present are not reordered.
    p_.list.sorted = sorted;
}

int ListBox::MultiSelect() const
{
    return Get(&ListProps::multiSelect);
}
void ListBox::SetMultiSelect(int mode)
{
    Put(&ListProps::multiSelect, mode, Prop::Style);
}

bool ListBox::Selected(int index) const
{
    Touch();
    p_.list.Check(index);
    return p_.selected[index];
}

void ListBox::SetSelected(int index, bool selected)
{
    Touch();
    p_.list.Check(index);
    if (p_.multiSelect == vbMultiSelectNone) {
        // Deselecting the current row leaves none chosen. Deselecting another row passes the
        // present index, so no Click follows.
        Choose(selected ? index : (p_.listIndex == index ? -1 : p_.listIndex), true);
        return;
    }
    if (p_.selected[index] == selected)
        return;
    p_.selected[index] = selected;
    Changed(Prop::Selection);
    if (!Quiet())
        Click.Raise();
}

int ListBox::SelCount() const
{
    Touch();
    return int(std::count(p_.selected.begin(), p_.selected.end(), true));
}

int ListBox::TopIndex() const
{
    return Get(&ListProps::topIndex);
}
void ListBox::SetTopIndex(int index)
{
    Put(&ListProps::topIndex, index, Prop::Selection);
}

QString ListBox::Text() const
{
    Touch();
    return p_.list.items.value(p_.listIndex);
}

bool ListBox::UserClick(int index, bool extend)
{
    if (!Usable() || index < 0 || index >= p_.list.items.size())
        return false;
    UserFocus();
    if (p_.multiSelect != vbMultiSelectNone) {
        // Toggles just this row; a plain click in the other multiple mode selects it and clears
        // the rest.
        if (extend || p_.multiSelect == vbMultiSelectSimple) {
            p_.selected[index] = !p_.selected[index];
        } else {
            for (int i = 0; i < p_.selected.size(); ++i)
                p_.selected[i] = i == index;
        }
        p_.listIndex = index;
        Changed(Prop::Selection);
        Click.Raise();
        return true;
    }
    // A click on the chosen entry raises Click again, as the window system does.
    p_.listIndex = -2;
    // The index was set to -2, which no row and no empty choice uses, so Choose sees a change.
    Choose(index, true);
    return true;
}

bool ListBox::UserDblClick(int index)
{
    if (!UserClick(index))
        return false;
    // Follows the Click of the same row, so the handler finds the row already current.
    DblClick.Raise();
    return true;
}

} // namespace ui
