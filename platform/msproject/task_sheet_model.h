// SPDX-License-Identifier: MIT
#pragma once
// The task sheet of the plan window: the plan's tasks as an outline (a summary task's subtasks are its
// children) with the columns ID, WBS, Name, Duration, Start, Finish, Predecessors, Successors,
// Resource Names, % Complete, Milestone, the constraint, Text30 and the other custom fields that hold a
// value somewhere in the plan. Rebuilt as a whole when the plan changes; blank rows keep their place.
// A cell edited in the sheet goes to the editor the window sets, which changes the plan (or refuses).

#include <QAbstractItemModel>
#include <QStringList>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace msp
{

class Project;
class Task;

class TaskSheetModel : public QAbstractItemModel
{
    Q_OBJECT
  public:
    explicit TaskSheetModel(QObject* parent = nullptr);

    // Takes the plan's tasks anew (null: an empty sheet).
    void Reload(Project* project);
    // When the plan still has the rows and columns the sheet shows, only their values are taken again
    // (the view keeps its folding, widths and selection) and true is returned; otherwise nothing changes.
    bool RefreshValues(Project& project);
    // The task of a row (null for a blank row or an invalid index).
    Task* TaskAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const Task* task) const;
    const QStringList& Columns() const { return columns_; }
    // The column of a field, -1 when the sheet does not show it.
    int ColumnOf(const QString& field) const { return int(columns_.indexOf(field)); }

    // Changes a field of a task to the text typed into its cell; false when the value was refused.
    using CellEditor = std::function<bool(Task& task, const QString& field, const QString& text)>;
    void SetCellEditor(CellEditor editor) { edit_ = std::move(editor); }
    // The constraint types by the names the sheet shows ("As Soon As Possible" ...), 0-7.
    static const QStringList& ConstraintNames();
    // A constraint type typed as its name (letter case ignored) or number.
    static std::optional<int> ConstraintTypeOf(const QString& text);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  private:
    struct Node {
        Task* task = nullptr;
        int parent = -1; // node index, -1 for the top level
        int row = 0;
        std::vector<int> children;
    };
    QString Text(const Task& task, int column) const;
    struct Layout;
    static Layout LayOut(Project* project);

    std::vector<Node> nodes_;
    std::vector<int> top_;
    std::unordered_map<const Task*, int> nodeOf_;
    QStringList columns_;
    CellEditor edit_;
};

} // namespace msp
