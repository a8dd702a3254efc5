// SPDX-License-Identifier: MIT
#include "platform/ui/list_controls.h"

#include "platform/runtime/runtime_error.h"

#include <algorithm>

namespace ui
{
namespace
{

// Provides the row store behind the list controls and the combo box built on it. ItemList keeps
// items and data equally long and checks indexes for its callers. In the combo box, typed or
// assigned text goes through WriteText, which looks for a matching row and raises Change, while a
// picked row goes through Choose, which copies its text and raises Click. The vbComboDropdownList
// style takes no free text, so SetText sends it to Choose and UserType refuses it.
[[noreturn]] void InvalidValue()
{
    rt::Raise(380, QStringLiteral("Invalid property value"));
}

} // namespace

int ItemList::Add(const QString& item, int index)
{
    int at = int(items.size());
    if (sorted) {
        at = 0;
        // Sorted insertion ignores index and puts equal texts after those present: "pear" added to
        // "apple", "Pear" lands at 2. The scan stops at the first greater row, so it relies on the
        // rows being in order.
        while (at < items.size() && QString::compare(items[at], item, Qt::CaseInsensitive) <= 0)
            ++at;
    } else if (index >= 0) {
        // An index equal to the size is valid and appends, as does a negative one.
        if (index > items.size())
            rt::Raise(rt::kInvalidCall, rt::ErrorText(rt::kInvalidCall));
        at = index;
    }
    items.insert(at, item);
    data.insert(at, 0);
    newIndex = at;
    return at;
}

void ItemList::Check(int index) const
{
    if (index < 0 || index >= items.size())
        rt::Raise(rt::kInvalidCall, rt::ErrorText(rt::kInvalidCall));
}

void ItemList::RemoveAt(int index)
{
    Check(index);
    items.removeAt(index);
    data.removeAt(index);
}

// The reference points into the list, so use it before the next insert or removal. Writing through
// it does not sort the row again.
QString& ItemList::At(int index)
{
    Check(index);
    return items[index];
}

qint32& ItemList::DataAt(int index)
{
    Check(index);
    return data[index];
}

void ItemList::Reset()
{
    items.clear();
    data.clear();
    newIndex = -1;
}

ComboBox::ComboBox(Form& owner, const QString& name, int index) : EditField(owner, name, index)
{
    SetBackColor(vbWindowBackground);
    SetForeColor(vbWindowText);
}

// Ignores case and returns the first of several equal rows.
int ComboBox::FindExact(const QString& text) const
{
    for (int i = 0; i < p_.list.items.size(); ++i)
        if (QString::compare(p_.list.items[i], text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void ComboBox::WriteText(const QString& text, int caret)
{
    Touch();
    const int match = FindExact(text);
    // Done before the test for equal text, because rows may have changed since: with "abc" typed
    // and a row "ABC" added later, writing "abc" again selects that row. No Click is raised for
    // it.
    if (p_.listIndex != match) {
        p_.listIndex = match;
        Changed(Prop::ListIndex);
    }
    if (p_.text == text)
        return;
    p_.text = text;
    // SetText passes caret 0, UserType the end of the text.
    p_.sel.SetStart(text, caret);
    Changed(Prop::Text);
    if (!Quiet())
        Change.Raise();
}

// Choosing an entry puts its text in the edit part without Change and raises Click.
void ComboBox::Choose(int index)
{
    // Picking the current row again raises nothing, unlike a click in the list box.
    if (p_.listIndex == index)
        return;
    p_.listIndex = index;
    // With index -1 the dropdown list loses its text, while the other styles keep what the edit
    // part holds.
    const QString text = index >= 0 ? p_.list.items[index] : (p_.style == vbComboDropdownList ? QString() : p_.text);
    if (p_.text != text) {
        p_.text = text;
        p_.sel = {};
        Changed(Prop::Text);
    }
    Changed(Prop::ListIndex);
    if (!Quiet())
        Click.Raise();
}

int ComboBox::Style() const
{
    return Get(&ComboProps::style);
}
void ComboBox::SetStyle(int style)
{
    Put(&ComboProps::style, style, Prop::Style);
}
QString ComboBox::Text() const
{
    return Get(&ComboProps::text);
}

void ComboBox::SetText(const QString& text)
{
    Touch();
    if (p_.style != vbComboDropdownList) {
        WriteText(text, 0);
        return;
    }
    const int match = FindExact(text);
    // The dropdown list accepts only the text of a row, in any case. An empty text is let through
    // when nothing is chosen, and then changes nothing.
    if (match < 0 && !(text.isEmpty() && p_.listIndex < 0))
        rt::Raise(383, QStringLiteral("'Text' property is read-only"));
    if (match >= 0)
        Choose(match);
}

void ComboBox::AddItem(const QString& item, int index)
{
    Touch();
    const int at = p_.list.Add(item, index);
    // Shifts the index so that it still names the same row; text and events are untouched.
    if (p_.listIndex >= at)
        ++p_.listIndex;
    Changed(Prop::List);
}

void ComboBox::RemoveItem(int index)
{
    Touch();
    p_.list.RemoveAt(index);
    if (p_.listIndex == index) {
        p_.listIndex = -1;
        // The other styles keep the removed row's text as free text. Neither Change nor Click is
        // raised.
        if (p_.style == vbComboDropdownList)
            p_.text.clear();
    } else if (p_.listIndex > index) {
        --p_.listIndex;
    }
    Changed(Prop::List);
}

void ComboBox::Clear()
{
    Touch();
    p_.list.Reset();
    p_.listIndex = -1;
    if (p_.style == vbComboDropdownList)
        p_.text.clear();
    Changed(Prop::List);
}

QString ComboBox::List(int index) const
{
    Touch();
    return p_.list.items.value(index);
}

void ComboBox::SetList(int index, const QString& item)
{
    Touch();
    p_.list.At(index) = item;
    Changed(Prop::List);
}

int ComboBox::ListCount() const
{
    Touch();
    return int(p_.list.items.size());
}

int ComboBox::ListIndex() const
{
    return Get(&ComboProps::listIndex);
}

void ComboBox::SetListIndex(int index)
{
    Touch();
    if (index < -1 || index >= p_.list.items.size())
        InvalidValue();
    // -1 is allowed and clears the choice.
    Choose(index);
}

qint32 ComboBox::ItemData(int index) const
{
    Touch();
    p_.list.Check(index);
    return p_.list.data[index];
}

void ComboBox::SetItemData(int index, qint32 value)
{
    Touch();
    p_.list.DataAt(index) = value;
}

int ComboBox::NewIndex() const
{
    Touch();
    return p_.list.newIndex;
}

bool ComboBox::Sorted() const
{
    Touch();
    return p_.list.sorted;
}

void ComboBox::SetSorted(bool sorted)
{
    Touch();
    p_.list.sorted = sorted;
}

bool ComboBox::Locked() const
{
    return Get(&ComboProps::locked);
}
void ComboBox::SetLocked(bool locked)
{
    Put(&ComboProps::locked, locked, Prop::Style);
}

bool ComboBox::UserType(const QString& text)
{
    if (!Usable() || p_.locked || p_.style == vbComboDropdownList)
        return false;
    UserFocus();
    WriteText(text, int(text.size()));
    return true;
}

bool ComboBox::UserDropDown()
{
    if (!Usable() || p_.locked)
        return false;
    UserFocus();
    // Only raises the event; the row is chosen by a later UserPick, so a handler can still fill
    // the list.
    DropDown.Raise();
    return true;
}

// True means the pick was accepted, even when the row was already current and no Click followed.
bool ComboBox::UserPick(int index)
{
    if (!Usable() || p_.locked || index < 0 || index >= p_.list.items.size())
        return false;
    UserFocus();
    Choose(index);
    return true;
}

bool ComboBox::UserPick(const QString& item)
{
    Touch();
    // Matches case, unlike FindExact: "pear" does not pick a row "Pear". A text without a row
    // gives false and leaves the focus alone.
    const int index = int(p_.list.items.indexOf(item));
    return index >= 0 && UserPick(index);
}

} // namespace ui
