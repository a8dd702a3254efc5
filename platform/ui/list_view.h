// SPDX-License-Identifier: MIT
#pragma once
// The list view: report and list views, column headers, items with sub-items and pictures, grid lines,
// multiple selection and label editing (as in the tree view: BeforeLabelEdit, then AfterLabelEdit with
// Cancel and the new text, null when the user cancelled). ListItem and ColumnHeader are handles.

#include "platform/ui/control.h"
#include "platform/ui/tree_view.h"

#include <QList>
#include <QStringList>

namespace ui
{

class ImageList;
class ListView;

enum ListViewMode : int { lvwIcon = 0, lvwSmallIcon = 1, lvwList = 2, lvwReport = 3 };
enum ColumnAlignment : int { lvwColumnLeft = 0, lvwColumnRight = 1, lvwColumnCenter = 2 };

struct ColumnData {
    QString key, text;
    int width = 1440;
    int alignment = lvwColumnLeft;
    bool operator==(const ColumnData&) const = default;
};

struct ListItemData {
    int id = 0;
    QString key, text, tag;
    QString toolTipText;
    QStringList subItems; // 1-based in the interface
    int icon = 0, smallIcon = 0;
    bool selected = false;
    bool bold = false, ghosted = false;
    OleColor foreColor = vbWindowText;
    bool operator==(const ListItemData&) const = default;
};

struct ListViewProps {
    QList<ColumnData> columns;
    QList<ListItemData> items; // in display order
    int nextId = 1;
    int selected = 0; // the focused item (SelectedItem)
    int editing = 0;
    int view = lvwIcon;
    bool gridLines = false;
    int labelEdit = lvwAutomatic;
    bool multiSelect = false;
    bool fullRowSelect = false;
    bool allowColumnReorder = false;
    bool hideColumnHeaders = false;
    bool hideSelection = true;
    ImageList* smallIcons = nullptr;
    ImageList* icons = nullptr;
};

class ListItem
{
  public:
    ListItem() = default;
    ListItem(ListView* view, int id) : view_(view), id_(id) {}
    explicit operator bool() const;
    bool operator==(const ListItem& o) const { return view_ == o.view_ && id_ == o.id_; }
    int id() const { return id_; }

    int Index() const;
    QString Key() const;
    QString Text() const;
    void SetText(const QString& text);
    QString SubItems(int index) const;
    void SetSubItems(int index, const QString& text);
    int SmallIcon() const;
    void SetSmallIcon(int image);
    int Icon() const;
    void SetIcon(int image);
    bool Selected() const;
    void SetSelected(bool selected);
    OleColor ForeColor() const;
    void SetForeColor(OleColor color);
    bool Bold() const;
    void SetBold(bool bold);
    bool Ghosted() const;
    void SetGhosted(bool ghosted);
    QString Tag() const;
    void SetTag(const QString& tag);
    // Shown when the pointer rests on the item.
    QString ToolTipText() const;
    void SetToolTipText(const QString& text);
    void EnsureVisible() {}

  private:
    ListItemData& data() const;
    ListView* view_ = nullptr;
    int id_ = 0;
};

class ColumnHeader
{
  public:
    ColumnHeader(ListView* view, int index) : view_(view), index_(index) {}
    int Index() const { return index_; }
    QString Key() const;
    QString Text() const;
    void SetText(const QString& text);
    int Width() const;
    void SetWidth(int twips);
    int Alignment() const;

  private:
    ColumnData& data() const;
    ListView* view_;
    int index_;
};

class ListView : public ControlWith<ListViewProps>
{
  public:
    ListView(Form& owner, const QString& name, int index = -1);
    QString Kind() const override { return QStringLiteral("ListView"); }

    ColumnHeader AddColumn(const QString& key, const QString& text, int width = 1440, int alignment = lvwColumnLeft);
    int ColumnCount() const;
    ColumnHeader ColumnHeaders(int index); // 1-based
    void ClearColumns();

    // Adds before the 1-based index (0: at the end); 35602 for a key in use.
    ListItem Add(int index = 0, const QString& key = {}, const QString& text = {}, int icon = 0, int smallIcon = 0);
    void Remove(int index);
    void Remove(const QString& key);
    void Clear();
    int Count() const;
    ListItem ListItems(int index);
    ListItem ListItems(const QString& key);
    QList<ListItem> AllItems();
    ListItem SelectedItem() const;
    void SetSelectedItem(ListItem item);
    bool StartLabelEdit();
    ListItem EditingItem() const;

    int View() const;
    void SetView(int view);
    bool GridLines() const;
    void SetGridLines(bool on);
    int LabelEdit() const;
    void SetLabelEdit(int mode);
    bool MultiSelect() const;
    void SetMultiSelect(bool on);
    bool FullRowSelect() const;
    void SetFullRowSelect(bool on);
    bool AllowColumnReorder() const;
    void SetAllowColumnReorder(bool on);
    bool HideColumnHeaders() const;
    void SetHideColumnHeaders(bool hide);
    bool HideSelection() const;
    void SetHideSelection(bool hide);
    ImageList* SmallIcons() const;
    void SetSmallIcons(ImageList* images);
    ImageList* Icons() const;
    void SetIcons(ImageList* images);

    Event<ListItem> ItemClick;
    Event<> Click;
    Event<> DblClick;
    Event<ColumnHeader> ColumnClick;
    Event<int&> BeforeLabelEdit;
    Event<int&, QString&> AfterLabelEdit;

    // A click on the item at the 1-based index; extend (Ctrl) toggles it in a multi-selection list.
    // With automatic editing, a click on the only selected item starts an edit.
    bool UserClickItem(int index, bool extend = false);
    bool UserDblClickItem(int index);
    bool UserClickColumn(int index);
    bool UserEndLabelEdit(const QString& text);
    bool UserCancelLabelEdit();

  private:
    friend class ListItem;
    friend class ColumnHeader;
    ListItemData* Find(int id);
    int IndexOfKey(const QString& key) const;
    void EndEdit(QString text, bool cancelled);
    void Edited() const { Changed(Prop::Items); }
};

} // namespace ui
