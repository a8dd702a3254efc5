// SPDX-License-Identifier: MIT
#include "platform/msproject/task_sheet_model.h"

#include "platform/msproject/mspdi_fields.h"
#include "platform/msproject/project.h"
#include "platform/runtime/runtime_error.h"

#include <QBrush>
#include <QFont>

namespace msp
{

namespace
{

// These strings are column headers and also the field names handed to GetField and edit_, so they
// cannot be reworded freely. "ID" has to stay first, because data() right-aligns column 0.
const QStringList kFixed = {QStringLiteral("ID"),
                            QStringLiteral("WBS"),
                            QStringLiteral("Name"),
                            QStringLiteral("Duration"),
                            QStringLiteral("Start"),
                            QStringLiteral("Finish"),
                            QStringLiteral("Predecessors"),
                            QStringLiteral("Successors"),
                            QStringLiteral("Resource Names"),
                            QStringLiteral("% Complete"),
                            QStringLiteral("Milestone"),
                            QStringLiteral("Constraint Type"),
                            QStringLiteral("Constraint Date"),
                            QStringLiteral("Text30")};

// A summary takes these from its subtasks.
const QStringList kRolledUp = {QStringLiteral("Duration"), QStringLiteral("Start"), QStringLiteral("Finish"),
                               QStringLiteral("% Complete"), QStringLiteral("Milestone")};

} // namespace

// Headers exist before the first Reload, while there are no rows yet.
TaskSheetModel::TaskSheetModel(QObject* parent) : QAbstractItemModel(parent), columns_(kFixed) {}

// The finished shape of the sheet. Nodes lie in plan order, so a node's number is its row in the
// plan; `top` and each node's children hold such numbers, not positions among siblings.
struct TaskSheetModel::Layout {
    std::vector<Node> nodes;
    std::vector<int> top;
    QStringList columns = kFixed;
};

namespace
{

// Walks the plan's rows as the sheet lays them out, calling row(index, task, parent node) until it returns
// false; gives the columns the rows need (null: the walk was stopped).
template <typename Row> std::optional<QStringList> WalkRows(Project& project, Row row)
{
    // One flag per custom field, in the order of CustomFieldIds().
    std::vector<bool> used(CustomFieldIds().size(), false);
    // The open summaries above the current row, one per outline level.
    std::vector<int> open;
    // A blank row has no level of its own and takes that of the last task above it, so it shows
    // among that task's siblings.
    int lastLevel = 1;
    int index = 0;
    for (const auto& entry : project.Tasks()) {
        Task* t = entry.get();
        const int level = t ? t->OutlineLevel() : lastLevel;
        // Cuts the stack to the ancestors of this row; the last one left is its parent. Levels 1,
        // 2, 3, 2 give the parents -1, 0, 1, 0. A level that jumps ahead, such as 3 right below 1,
        // hangs under the nearest open task. Levels must be 1 or more, since level - 1 becomes a
        // size.
        open.resize(size_t(std::min<int>(level - 1, int(open.size()))));
        if (!row(index, t, open.empty() ? -1 : open.back()))
            return std::nullopt;
        if (t) {
            // Blank rows are not pushed, so they cannot become parents.
            open.push_back(index);
            lastLevel = level;
            if (t->HasCustomFields()) {
                // A field already seen in use is not read again for later tasks.
                for (size_t i = 0; i < used.size(); ++i)
                    used[i] = used[i] || !CustomFieldValue(*t, CustomFieldIds()[i]).isEmpty();
            }
        }
        ++index;
    }
    QStringList columns = kFixed;
    for (size_t i = 0; i < used.size(); ++i) {
        // Custom fields follow the fixed columns, and one that is fixed already is not shown
        // twice.
        if (used[i] && !columns.contains(CustomFieldIds()[i].name))
            columns << CustomFieldIds()[i].name;
    }
    return columns;
}

} // namespace

TaskSheetModel::Layout TaskSheetModel::LayOut(Project* project)
{
    Layout l;
    if (!project)
        return l;
    l.nodes.reserve(size_t(project->Tasks().Count()));
    // The result can be dereferenced because this callback returns true for every row, so the walk
    // is not stopped.
    l.columns = *WalkRows(*project, [&](int index, Task* t, int parent) {
        Node node{t, parent, 0, {}};
        // A parent comes earlier in the plan, so its node already exists. The reference points
        // into l.nodes and must not be used after the push_back below, which may move the nodes.
        auto& siblings = parent < 0 ? l.top : l.nodes[size_t(parent)].children;
        node.row = int(siblings.size());
        siblings.push_back(index);
        l.nodes.push_back(std::move(node));
        return true;
    });
    return l;
}

// Builds the new layout before the reset starts, so the views are told just about the swap. A null
// project empties the sheet and leaves the fixed columns. The nodes keep plain Task pointers, so
// after tasks are deleted this must run before the views ask for data again.
void TaskSheetModel::Reload(Project* project)
{
    Layout l = LayOut(project);
    beginResetModel();
    nodes_ = std::move(l.nodes);
    top_ = std::move(l.top);
    columns_ = std::move(l.columns);
    nodeOf_.clear();
    for (size_t i = 0; i < nodes_.size(); ++i) {
        // Blank rows have no task to be looked up by.
        if (nodes_[i].task)
            nodeOf_[nodes_[i].task] = int(i);
    }
    endResetModel();
}

// Lets the views keep selection and expanded rows when only values changed. It walks the plan
// against the stored nodes and returns false, with nothing changed or emitted, when a task, a
// parent, the row count or the columns differ; the caller then needs Reload.
bool TaskSheetModel::RefreshValues(Project& project)
{
    size_t rows = 0;
    const auto columns = WalkRows(project, [&](int index, Task* t, int parent) {
        rows = size_t(index) + 1;
        return size_t(index) < nodes_.size() && nodes_[size_t(index)].task == t &&
               nodes_[size_t(index)].parent == parent;
    });
    // A longer plan stops the walk at its first extra row, but a shorter one runs through to its
    // end, so the rows have to be counted as well.
    if (!columns || rows != nodes_.size() || *columns != columns_)
        return false;
    // Without top rows there is no valid index to report.
    if (!top_.empty())
        Q_EMIT dataChanged(index(0, 0), index(int(top_.size()) - 1, int(columns_.size()) - 1));
    return true;
}

// Null for an invalid index and also for a blank row, so callers have to check.
Task* TaskSheetModel::TaskAt(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    return nodes_[size_t(index.internalId())].task;
}

// Gives the first cell of the task's row, or an invalid index for a task the last Reload did not
// see.
QModelIndex TaskSheetModel::IndexOf(const Task* task) const
{
    const auto it = nodeOf_.find(task);
    if (it == nodeOf_.end())
        return {};
    return createIndex(nodes_[size_t(it->second)].row, 0, quintptr(it->second));
}

// The internal id of each index is the node's number in nodes_, not a pointer. The other methods
// use it to reach the node directly, whatever row and column say. Indexes from before a Reload
// must not be used after it.
QModelIndex TaskSheetModel::index(int row, int column, const QModelIndex& parent) const
{
    const auto& list = parent.isValid() ? nodes_[size_t(parent.internalId())].children : top_;
    if (row < 0 || row >= int(list.size()) || column < 0 || column >= columns_.size())
        return {};
    return createIndex(row, column, quintptr(list[size_t(row)]));
}

QModelIndex TaskSheetModel::parent(const QModelIndex& child) const
{
    if (!child.isValid())
        return {};
    const int p = nodes_[size_t(child.internalId())].parent;
    // Column 0, following the Qt convention that children hang from the first column.
    return p < 0 ? QModelIndex() : createIndex(nodes_[size_t(p)].row, 0, quintptr(p));
}

int TaskSheetModel::rowCount(const QModelIndex& parent) const
{
    // Only the first column has children. The invalid root index has column -1 and passes on to
    // the top rows.
    if (parent.column() > 0)
        return 0;
    return int(parent.isValid() ? nodes_[size_t(parent.internalId())].children.size() : top_.size());
}

int TaskSheetModel::columnCount(const QModelIndex&) const
{
    return int(columns_.size());
}

QString TaskSheetModel::Text(const Task& t, int column) const
{
    const QString& name = columns_[column];
    if (name == QLatin1String("ID"))
        return QString::number(t.ID());
    // Shown by name instead of number; value() gives an empty text for a number outside the list.
    if (name == QLatin1String("Constraint Type"))
        return ConstraintNames().value(t.ConstraintType());
    return t.GetField(name);
}

QVariant TaskSheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const Task* t = nodes_[size_t(index.internalId())].task;
    if (!t)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Reading a field can raise a runtime error. It becomes the text of the cell, because an
        // exception must not travel through the Qt code that calls this.
        try {
            return Text(*t, index.column());
        } catch (const rt::RuntimeError& e) {
            return e.description();
        }
    case Qt::FontRole:
        if (t->Summary()) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    default:
        return {};
    }
}

// Blank rows, the ID and the values a summary takes from its subtasks stay read-only.
Qt::ItemFlags TaskSheetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    const Task* t = TaskAt(index);
    if (!t)
        return flags;
    const QString& name = columns_[index.column()];
    if (name == QLatin1String("ID") || (t->Summary() && kRolledUp.contains(name)))
        return flags;
    return flags | Qt::ItemIsEditable;
}

// The model writes nothing itself: edit_ gets the task, the column name and the text, and its
// result tells the view whether the edit was taken. The flags are checked again because code can
// call this without asking for them first.
bool TaskSheetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    Task* t = TaskAt(index);
    if (role != Qt::EditRole || !t || !edit_ || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // A cell left as it was is no edit.
    if (value.toString() == data(index, Qt::EditRole).toString())
        return false;
    return edit_(*t, columns_[index.column()], value.toString());
}

// The position of a name is the number of its constraint type, which Text() and ConstraintTypeOf()
// both rely on, so the order must not change.
const QStringList& TaskSheetModel::ConstraintNames()
{
    static const QStringList names = {
        QStringLiteral("As Soon As Possible"),    QStringLiteral("As Late As Possible"),
        QStringLiteral("Must Start On"),          QStringLiteral("Must Finish On"),
        QStringLiteral("Start No Earlier Than"),  QStringLiteral("Start No Later Than"),
        QStringLiteral("Finish No Earlier Than"), QStringLiteral("Finish No Later Than")};
    return names;
}

// The reverse of ConstraintNames(): accepts a name in any case with extra blanks, so "must  start
// on" gives 2, or the number itself from 0 to 7. "8" or other text gives none.
std::optional<int> TaskSheetModel::ConstraintTypeOf(const QString& text)
{
    const QString t = text.simplified();
    for (int i = 0; i < ConstraintNames().size(); ++i) {
        if (t.compare(ConstraintNames()[i], Qt::CaseInsensitive) == 0)
            return i;
    }
    bool ok = false;
    const int n = t.toInt(&ok);
    if (ok && n >= 0 && n < ConstraintNames().size())
        return n;
    return std::nullopt;
}

// Only column headers have text; rows get none.
QVariant TaskSheetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns_.size())
        return columns_[section];
    return {};
}

} // namespace msp
