// SPDX-License-Identifier: MIT
// Binders of the tree view and the list view (both shown by QTreeWidget).

#include "platform/ui/list_view.h"
#include "platform/ui/picture_controls.h"
#include "platform/ui/qt/qt_binder.h"
#include "platform/ui/qt/qt_convert.h"
#include "platform/ui/tree_view.h"

#include <QAbstractItemDelegate>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace ui
{
namespace
{

// Shows the tree view and list view models in QTreeWidgets and passes clicks, toggles and label
// edits back as User... calls. A change of one property copies nothing at once: SyncOwn answers
// the kinds it cares about with SyncSoon, and the Prop::All pass that follows does the copying.
// That pass refills existing items where it can instead of making new ones. Tree nodes are found
// by key for input and by id for copying, list rows by their position. Controls of other kinds are
// handed on to MakeTextBinder.
QIcon IconOf(ImageList* images, int index)
{
    // Image indexes start at 1. With 3 images, 1 to 3 give a picture, while 0 and 4 give an empty
    // icon.
    if (!images || index < 1 || index > images->Count())
        return {};
    return QIcon(QPixmap::fromImage(images->Picture(index).image));
}

// Grid lines drawn over each cell as it is painted: an item style sheet would draw them too, but it drops
// the rows' own highlight brush, so selected rows turned white.
class GridDelegate final : public QStyledItemDelegate
{
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Set from the model's GridLines in each full pass of ListViewBinder.
    bool grid = false;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The cell is painted first, so that the lines lie on top of its background and highlight.
        QStyledItemDelegate::paint(painter, option, index);
        if (!grid)
            return;
        // The same painter goes on to other cells, so the pen must not stay changed.
        painter->save();
        painter->setPen(QColor(0xd4, 0xd4, 0xd4));
        const QRect r = option.rect;
        // Only the right and bottom edges are drawn; the left and top ones come from the
        // neighbouring cells, which keeps each line single.
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }
};

// items_ and shape_ describe the same set of built items and have to change together. Label
// editing starts only from the model: SyncOwn opens the editor, and the end of the edit is
// reported through itemChanged or closeEditor.
class TreeBinder final : public ControlBinder
{
  public:
    TreeBinder(TreeView& c, QWidget* parent) : ControlBinder(c, new QTreeWidget(parent)), tree_(c)
    {
        auto* w = static_cast<QTreeWidget*>(widget());
        w->setHeaderHidden(true);
        WatchInput(w->viewport());
        // Qt must not open an editor by itself on a double click or F2; editItem still works with
        // no triggers set.
        w->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QObject::connect(w, &QTreeWidget::itemClicked, w, [this](QTreeWidgetItem* item) {
            tree_.UserClickNode(KeyOf(item));
            // Only queues a full pass, so the clicked item is still there when a second click
            // makes it a double click.
            Sync(Prop::Items);
        });
        QObject::connect(w, &QTreeWidget::itemDoubleClicked, w, [this](QTreeWidgetItem* item) {
            tree_.UserDblClickNode(KeyOf(item));
            Sync(Prop::Items);
        });
        // Serves both directions, as the model is told which node was toggled and not the new
        // state. The setExpanded calls in SyncOwn raise the same signals and must not count as the
        // user's.
        auto toggle = [this](QTreeWidgetItem* item) {
            if (!syncing())
                tree_.UserToggle(KeyOf(item));
        };
        QObject::connect(w, &QTreeWidget::itemExpanded, w, toggle);
        QObject::connect(w, &QTreeWidget::itemCollapsed, w, toggle);
        // itemChanged is raised for any change of an item's data, including the text, icon and
        // colour set by Fill. The two checks leave only a text committed while the model has a
        // node in edit.
        QObject::connect(w, &QTreeWidget::itemChanged, w, [this](QTreeWidgetItem* item) {
            if (!syncing() && tree_.EditingNode())
                tree_.UserEndLabelEdit(item->text(0));
        });
        QObject::connect(w->itemDelegate(), &QAbstractItemDelegate::closeEditor, w,
                         [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                             // Escape closes the editor with RevertModelCache, and no itemChanged
                             // follows that could end the edit in the model.
                             if (hint == QAbstractItemDelegate::RevertModelCache && tree_.EditingNode())
                                 tree_.UserCancelLabelEdit();
                         });
    }
    void SyncOwn(Prop what) override
    {
        auto* w = static_cast<QTreeWidget*>(widget());
        if (what != Prop::All) {
            // The common properties, such as geometry and font, have already been copied by Sync
            // and need no pass over the nodes.
            if (what == Prop::Items || what == Prop::Selection || what == Prop::Style || what == Prop::LabelEdit)
                SyncSoon();
            return;
        }
        // The items stay when the nodes are the same ones in the same places: a rebuild between the two
        // clicks of a double click would leave Qt's view nothing to double-click.
        QList<std::pair<int, int>> shape;
        // Roots have parent 0. Root 1 with child 2, followed by root 3, gives (1,0) (2,1) (3,0).
        // Moving 2 under 3 gives (1,0) (3,0) (2,3), which differs and leads to a rebuild; a
        // changed text does not.
        Shape(tree_.RootNodes(), 0, shape);
        if (shape != shape_) {
            // clear deletes the items, so the pointers in items_ have to go with them before Build
            // enters the new ones.
            w->clear();
            items_.clear();
            for (const Node& root : tree_.RootNodes())
                w->addTopLevelItem(Build(root));
            shape_ = shape;
        } else {
            // The same nodes in the same places may still have new texts, keys, icons or colours.
            for (auto it = items_.cbegin(); it != items_.cend(); ++it)
                Fill(it.value(), Node(&tree_, it.key()));
        }
        // Only items inside the tree can be expanded.
        for (auto it = items_.cbegin(); it != items_.cend(); ++it)
            it.value()->setExpanded(Node(&tree_, it.key()).Expanded());
        w->setIndentation(PixelsFromTwips(tree_.Indentation()));
        // contains is asked first because operator[] would add a null item for an unknown id.
        if (Node selected = tree_.SelectedItem(); selected && items_.contains(selected.id()))
            w->setCurrentItem(items_[selected.id()]);
        // Done last, when the item is in the tree and has its text, from which the editor starts.
        if (Node editing = tree_.EditingNode(); editing && items_.contains(editing.id()))
            w->editItem(items_[editing.id()], 0);
    }

  private:
    // Makes the item for a node and, by recursion, for everything below it. The item has no owner
    // until the caller adds it to the widget or to a parent item, which then deletes it.
    QTreeWidgetItem* Build(const Node& node)
    {
        auto* item = new QTreeWidgetItem;
        // Without this flag editItem would not open an editor.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        Fill(item, node);
        items_[node.id()] = item;
        for (const Node& child : tree_.ChildNodes(node))
            item->addChild(Build(child));
        return item;
    }
    void Fill(QTreeWidgetItem* item, const Node& node)
    {
        item->setText(0, node.Text());
        // KeyOf reads this back when a signal delivers the item. It is written on every refill, so
        // a changed key arrives without a rebuild.
        item->setData(0, Qt::UserRole, node.Key());
        item->setIcon(0, IconOf(tree_.ImageList(), node.Image()));
        item->setForeground(0, QtColor(node.ForeColor()));
    }
    // Each node with its parent, in the order the items are built.
    void Shape(const QList<Node>& nodes, int parent, QList<std::pair<int, int>>& shape) const
    {
        for (const Node& node : nodes) {
            shape.append({node.id(), parent});
            Shape(tree_.ChildNodes(node), node.id(), shape);
        }
    }
    static QString KeyOf(QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toString(); }

    TreeView& tree_;
    // By node id. The widget owns the items.
    QHash<int, QTreeWidgetItem*> items_;
    // Node id and parent id of each built item. It starts empty, so a tree without nodes needs no
    // build.
    QList<std::pair<int, int>> shape_;
};

// Row r of the widget shows item r + 1 of the model. The selection is the model's alone: Qt's is
// switched off, and Fill colours the selected rows.
class ListViewBinder final : public ControlBinder
{
  public:
    ListViewBinder(ListView& c, QWidget* parent) : ControlBinder(c, new QTreeWidget(parent)), list_(c)
    {
        auto* w = static_cast<QTreeWidget*>(widget());
        w->setRootIsDecorated(false);
        WatchInput(w->viewport());
        w->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // With Qt's own selection on, a click would highlight a row before the model had decided
        // about it.
        w->setSelectionMode(QAbstractItemView::NoSelection);
        // The widget is its parent and deletes it, as setItemDelegate takes no ownership. It has
        // to be installed before closeEditor is connected below, or that connection would listen
        // to the default delegate.
        grid_ = new GridDelegate(w);
        w->setItemDelegate(grid_);
        QObject::connect(w, &QTreeWidget::itemClicked, w, [this, w](QTreeWidgetItem* item) {
            // Qt counts rows from 0 and the model from 1, so a click on the top row reports item
            // 1.
            list_.UserClickItem(w->indexOfTopLevelItem(item) + 1,
                                QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
            Sync(Prop::Selection);
        });
        QObject::connect(w, &QTreeWidget::itemDoubleClicked, w, [this, w](QTreeWidgetItem* item) {
            list_.UserDblClickItem(w->indexOfTopLevelItem(item) + 1);
        });
        QObject::connect(w->header(), &QHeaderView::sectionClicked, w,
                         [this](int section) { list_.UserClickColumn(section + 1); });
        QObject::connect(w, &QTreeWidget::itemChanged, w, [this](QTreeWidgetItem* item) {
            if (!syncing() && list_.EditingItem())
                list_.UserEndLabelEdit(item->text(0));
        });
        QObject::connect(w->itemDelegate(), &QAbstractItemDelegate::closeEditor, w,
                         [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                             if (hint == QAbstractItemDelegate::RevertModelCache && list_.EditingItem())
                                 list_.UserCancelLabelEdit();
                         });
    }
    void SyncOwn(Prop what) override
    {
        auto* w = static_cast<QTreeWidget*>(widget());
        const bool all = what == Prop::All;
        if (!all) {
            if (what == Prop::Items || what == Prop::Selection || what == Prop::Columns || what == Prop::Style ||
                what == Prop::LabelEdit)
                SyncSoon();
            return;
        }
        {
            // One column is kept even when the model has none, so that the items' own text has a
            // place to show.
            const int n = std::max(1, list_.ColumnCount());
            w->setColumnCount(n);
            QStringList headers;
            for (int i = 1; i <= list_.ColumnCount(); ++i) {
                ColumnHeader h = list_.ColumnHeaders(i);
                headers.append(h.Text());
                w->setColumnWidth(i - 1, PixelsFromTwips(h.Width()));
                w->headerItem()->setTextAlignment(i - 1,
                                                  h.Alignment() == lvwColumnRight ? Qt::AlignRight : Qt::AlignLeft);
            }
            w->setHeaderLabels(headers);
            // Headers belong to the report view; other views hide them whatever HideColumnHeaders
            // says.
            w->setHeaderHidden(list_.HideColumnHeaders() || list_.View() != lvwReport);
            w->header()->setSectionsMovable(list_.AllowColumnReorder());
            grid_->grid = list_.GridLines();
        }
        // Rows stay when their number does, so that the view keeps the row a double click began on.
        const QList<ListItem> items = list_.AllItems();
        if (w->topLevelItemCount() != items.size()) {
            w->clear();
            for (qsizetype i = 0; i < items.size(); ++i) {
                auto* row = new QTreeWidgetItem;
                // Needed for the editItem call below to open an editor.
                row->setFlags(row->flags() | Qt::ItemIsEditable);
                w->addTopLevelItem(row);
            }
        }
        // Rows are matched by position only. After sorting, or when three items give way to three
        // others, the same rows simply get new contents.
        for (qsizetype i = 0; i < items.size(); ++i)
            Fill(w->topLevelItem(int(i)), items[i]);
        if (ListItem editing = list_.EditingItem())
            w->editItem(w->topLevelItem(editing.Index() - 1), 0);
    }

  private:
    void Fill(QTreeWidgetItem* row, const ListItem& item)
    {
        const int columns = std::max(1, list_.ColumnCount());
        const bool selected = item.Selected();
        const QBrush highlight = QGuiApplication::palette().highlight();
        const QBrush highlightedText = QGuiApplication::palette().highlightedText();
        for (int c = 0; c < columns; ++c) {
            // Column 0 is the item's own text and sub-items count from 1, so c fits SubItems as it
            // is, while the headers need c + 1: column 1 shows SubItems(1) under ColumnHeaders(2).
            row->setText(c, c == 0 ? item.Text() : item.SubItems(c));
            row->setToolTip(c, item.ToolTipText());
            // The first test covers a list without headers, where the loop still runs for column 0
            // but there is no header to ask.
            const bool right = c < list_.ColumnCount() && list_.ColumnHeaders(c + 1).Alignment() == lvwColumnRight;
            row->setTextAlignment(c, right ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
            // An empty brush removes the one set earlier, so a row that is no longer selected
            // loses its highlight.
            row->setBackground(c, selected ? highlight : QBrush());
            row->setForeground(c, selected ? highlightedText : QBrush());
        }
        row->setIcon(0, IconOf(list_.SmallIcons(), item.SmallIcon()));
        // The item's own colour applies to the first column, and only when it would not replace
        // the highlighted text colour.
        if (!selected)
            row->setForeground(0, QtColor(item.ForeColor()));
    }

    ListView& list_;
    GridDelegate* grid_ = nullptr;
};

} // namespace

std::unique_ptr<ControlBinder> MakeViewBinder(Control& control, QWidget* parent)
{
    if (auto* c = dynamic_cast<TreeView*>(&control))
        return std::make_unique<TreeBinder>(*c, parent);
    if (auto* c = dynamic_cast<ListView*>(&control))
        return std::make_unique<ListViewBinder>(*c, parent);
    return MakeTextBinder(control, parent);
}

} // namespace ui
