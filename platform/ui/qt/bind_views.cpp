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
#include <QTreeWidget>

namespace ui
{
namespace
{

QIcon IconOf(ImageList* images, int index)
{
    if (!images || index < 1 || index > images->Count())
        return {};
    return QIcon(QPixmap::fromImage(images->Picture(index).image));
}

class TreeBinder final : public ControlBinder
{
  public:
    TreeBinder(TreeView& c, QWidget* parent) : ControlBinder(c, new QTreeWidget(parent)), tree_(c)
    {
        auto* w = static_cast<QTreeWidget*>(widget());
        w->setHeaderHidden(true);
        WatchInput(w->viewport());
        w->setEditTriggers(QAbstractItemView::NoEditTriggers);
        QObject::connect(w, &QTreeWidget::itemClicked, w, [this](QTreeWidgetItem* item) {
            tree_.UserClickNode(KeyOf(item));
            Sync(Prop::Items);
        });
        QObject::connect(w, &QTreeWidget::itemDoubleClicked, w, [this](QTreeWidgetItem* item) {
            tree_.UserDblClickNode(KeyOf(item));
            Sync(Prop::Items);
        });
        auto toggle = [this](QTreeWidgetItem* item) {
            if (!syncing())
                tree_.UserToggle(KeyOf(item));
        };
        QObject::connect(w, &QTreeWidget::itemExpanded, w, toggle);
        QObject::connect(w, &QTreeWidget::itemCollapsed, w, toggle);
        QObject::connect(w, &QTreeWidget::itemChanged, w, [this](QTreeWidgetItem* item) {
            if (!syncing() && tree_.EditingNode())
                tree_.UserEndLabelEdit(item->text(0));
        });
        QObject::connect(w->itemDelegate(), &QAbstractItemDelegate::closeEditor, w,
                         [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                             if (hint == QAbstractItemDelegate::RevertModelCache && tree_.EditingNode())
                                 tree_.UserCancelLabelEdit();
                         });
    }
    void SyncOwn(Prop what) override
    {
        auto* w = static_cast<QTreeWidget*>(widget());
        if (what != Prop::All) {
            if (what == Prop::Items || what == Prop::Selection || what == Prop::Style || what == Prop::LabelEdit)
                SyncSoon();
            return;
        }
        {
            w->clear();
            items_.clear();
            for (const Node& root : tree_.RootNodes())
                w->addTopLevelItem(Build(root));
            // Only items inside the tree can be expanded.
            for (auto it = items_.cbegin(); it != items_.cend(); ++it)
                it.value()->setExpanded(Node(&tree_, it.key()).Expanded());
            w->setIndentation(PixelsFromTwips(tree_.Indentation()));
            if (Node selected = tree_.SelectedItem(); selected && items_.contains(selected.id()))
                w->setCurrentItem(items_[selected.id()]);
        }
        if (Node editing = tree_.EditingNode(); editing && items_.contains(editing.id()))
            w->editItem(items_[editing.id()], 0);
    }

  private:
    QTreeWidgetItem* Build(const Node& node)
    {
        auto* item = new QTreeWidgetItem(QStringList(node.Text()));
        item->setData(0, Qt::UserRole, node.Key());
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        item->setIcon(0, IconOf(tree_.ImageList(), node.Image()));
        item->setForeground(0, QtColor(node.ForeColor()));
        items_[node.id()] = item;
        for (const Node& child : tree_.ChildNodes(node))
            item->addChild(Build(child));
        return item;
    }
    static QString KeyOf(QTreeWidgetItem* item) { return item->data(0, Qt::UserRole).toString(); }

    TreeView& tree_;
    QHash<int, QTreeWidgetItem*> items_;
};

class ListViewBinder final : public ControlBinder
{
  public:
    ListViewBinder(ListView& c, QWidget* parent) : ControlBinder(c, new QTreeWidget(parent)), list_(c)
    {
        auto* w = static_cast<QTreeWidget*>(widget());
        w->setRootIsDecorated(false);
        WatchInput(w->viewport());
        w->setEditTriggers(QAbstractItemView::NoEditTriggers);
        w->setSelectionMode(QAbstractItemView::NoSelection);
        QObject::connect(w, &QTreeWidget::itemClicked, w, [this, w](QTreeWidgetItem* item) {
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
            w->setHeaderHidden(list_.HideColumnHeaders() || list_.View() != lvwReport);
            w->header()->setSectionsMovable(list_.AllowColumnReorder());
            w->setStyleSheet(list_.GridLines() ? QStringLiteral("QTreeView::item { border-right: 1px solid #d4d4d4; "
                                                                "border-bottom: 1px solid #d4d4d4; }")
                                               : QString());
        }
        {
            w->clear();
            for (const ListItem& item : list_.AllItems()) {
                QStringList texts(item.Text());
                for (int i = 1; i < list_.ColumnCount(); ++i)
                    texts.append(item.SubItems(i));
                auto* row = new QTreeWidgetItem(texts);
                row->setFlags(row->flags() | Qt::ItemIsEditable);
                row->setIcon(0, IconOf(list_.SmallIcons(), item.SmallIcon()));
                row->setForeground(0, QtColor(item.ForeColor()));
                if (!item.ToolTipText().isEmpty())
                    for (int c = 0; c < texts.size(); ++c)
                        row->setToolTip(c, item.ToolTipText());
                for (int i = 1; i <= list_.ColumnCount(); ++i)
                    if (list_.ColumnHeaders(i).Alignment() == lvwColumnRight)
                        row->setTextAlignment(i - 1, Qt::AlignRight | Qt::AlignVCenter);
                if (item.Selected())
                    for (int c = 0; c < texts.size(); ++c)
                        row->setBackground(c, QGuiApplication::palette().highlight()),
                            row->setForeground(c, QGuiApplication::palette().highlightedText());
                w->addTopLevelItem(row);
            }
        }
        if (ListItem editing = list_.EditingItem())
            w->editItem(w->topLevelItem(editing.Index() - 1), 0);
    }

  private:
    ListView& list_;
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
