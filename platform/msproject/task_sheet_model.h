// SPDX-License-Identifier: MIT
#pragma once
// The task sheet of the plan window: the plan's tasks as an outline (a summary task's subtasks are its
// children) with the columns ID, WBS, Name, Duration, Start, Finish, Successors, Resource Names,
// % Complete and the custom fields that hold a value somewhere in the plan. Rebuilt as a whole when
// the plan changes; blank rows keep their place.

#include <QAbstractItemModel>
#include <QStringList>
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
    // The task of a row (null for a blank row or an invalid index).
    Task* TaskAt(const QModelIndex& index) const;
    QModelIndex IndexOf(const Task* task) const;
    const QStringList& Columns() const { return columns_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    struct Node {
        Task* task = nullptr;
        int parent = -1; // node index, -1 for the top level
        int row = 0;
        std::vector<int> children;
    };
    QString Text(const Task& task, int column) const;

    std::vector<Node> nodes_;
    std::vector<int> top_;
    std::unordered_map<const Task*, int> nodeOf_;
    QStringList columns_;
};

} // namespace msp
