// SPDX-License-Identifier: MIT
#pragma once
// Combo boxes and list boxes.
//
// Setting ListIndex from code raises Click (when the index changes), as picking an entry does. A combo
// box's Text follows the chosen entry without raising Change; writing Text raises Change when it really
// changes and selects the entry that equals it (ignoring case), or none, as the window system does. A
// drop-down list (style 2) accepts only the text of one of its entries (run-time error 383 otherwise).
// Opening the list raises DropDown first; its handler may fill the list or show a modal dialog.
// Clear empties the list but keeps the text of an editable combo box.

#include "platform/ui/text_selection.h"

#include <QList>
#include <QStringList>

namespace ui
{

// The entries of a list, sorted on insertion when asked.
struct ItemList {
    QStringList items;
    QList<qint32> data;
    bool sorted = false;
    int newIndex = -1;

    int Add(const QString& item, int index); // the index the entry got
    // Run-time error 5 for an index without entry.
    void Check(int index) const;
    void RemoveAt(int index);
    QString& At(int index);
    qint32& DataAt(int index);
    // Empties the list; sorting stays as set.
    void Reset();
    bool operator==(const ItemList&) const = default;
};

enum ComboStyle : int { vbComboDropdown = 0, vbComboSimple = 1, vbComboDropdownList = 2 };

struct ComboProps {
    int style = vbComboDropdown;
    QString text;
    ItemList list;
    int listIndex = -1;
    TextSelection sel;
    bool locked = false;
};

class ComboBox : public EditField<ComboProps>
{
  public:
    ComboBox(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("ComboBox"); }

    int Style() const;
    void SetStyle(int style);
    QString Text() const;
    void SetText(const QString& text);
    void AddItem(const QString& item, int index = -1);
    // Run-time error 5 when there is no such entry.
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const; // "" outside the list
    void SetList(int index, const QString& item);
    int ListCount() const;
    int ListIndex() const;
    void SetListIndex(int index);
    qint32 ItemData(int index) const;
    void SetItemData(int index, qint32 value);
    int NewIndex() const;
    bool Sorted() const;
    void SetSorted(bool sorted);
    bool Locked() const;
    void SetLocked(bool locked);

    Event<> Change;
    Event<> Click;
    Event<> DropDown;
    Event<> DblClick;

    // The user types into the edit part (editable styles only).
    bool UserType(const QString& text);
    // The user opens the list: focus, then DropDown. False when the box is not usable.
    bool UserDropDown();
    // The user picks entry index from the open list.
    bool UserPick(int index);
    // Picks the entry with this text; false when there is none.
    bool UserPick(const QString& item);

  protected:
    void WriteEdited(const QString& text, int caret) override { WriteText(text, caret); }
    bool Editable() const override { return p_.style != vbComboDropdownList; }

  private:
    void WriteText(const QString& text, int caret);
    void Choose(int index);
    int FindExact(const QString& text) const;
};

enum ListMultiSelect : int { vbMultiSelectNone = 0, vbMultiSelectSimple = 1, vbMultiSelectExtended = 2 };

struct ListProps {
    ItemList list;
    QList<bool> selected;
    int listIndex = -1;
    int multiSelect = vbMultiSelectNone;
    int topIndex = 0;
};

class ListBox : public ControlWith<ListProps>
{
  public:
    ListBox(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("ListBox"); }

    void AddItem(const QString& item, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QString List(int index) const;
    void SetList(int index, const QString& item);
    int ListCount() const;
    int ListIndex() const;
    void SetListIndex(int index);
    qint32 ItemData(int index) const;
    void SetItemData(int index, qint32 value);
    int NewIndex() const;
    bool Sorted() const;
    void SetSorted(bool sorted);
    int MultiSelect() const;
    void SetMultiSelect(int mode);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int SelCount() const;
    int TopIndex() const;
    void SetTopIndex(int index);
    QString Text() const; // the entry at ListIndex

    Event<> Click;
    Event<> DblClick;

    // A click on entry index; with extend (Ctrl held) in a multi-selection list the entry is toggled and
    // the others keep their selection.
    bool UserClick(int index, bool extend = false);
    bool UserDblClick(int index);

  private:
    void Choose(int index, bool raise);
};

} // namespace ui
