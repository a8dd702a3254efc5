// SPDX-License-Identifier: MIT
#pragma once
// The task list of a plan, in plan order. An entry may be empty (a blank row): its position still
// counts as an ID and Item returns null for it. Inserting renumbers the IDs below the insertion.

#include "platform/msproject/task.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace msp
{

class Tasks
{
  public:
    explicit Tasks(Project& project) : project_(&project) {}

    int Count() const { return int(items_.size()); }
    // The entry at a position from 1 (its ID); null for a blank row. Raises 9 outside 1..Count.
    Task* Item(int index) const;
    // Like Item, but null also outside the list.
    Task* ByID(int id) const;
    Task* FindByUniqueID(int uniqueId) const;
    // A new task before the given position (0: at the end). It starts at the project start with a
    // duration of one day and takes the outline level of its place.
    Task& Add(const QString& name, int before = 0);
    void AddBlank(int before = 0);
    // For plan files: a task that keeps its unique ID and gets its fields from the file.
    Task& Restore(int uniqueId);
    // Moves `count` entries from position `first` (an ID) to stand before position `before` (0: at the
    // end); the moved tasks keep their outline levels.
    void Move(int first, int count, int before);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    friend class Project;
    friend class Task;
    friend class PlanEdit;
    void Renumber(size_t from);
    size_t Position(int before) const;

    Project* project_;
    std::vector<std::unique_ptr<Task>> items_;
    // Deleted tasks stay allocated with the plan: an undo may bring them back, and a caller still
    // holding one reads a task that is no longer in the plan rather than freed memory.
    std::unordered_map<const Task*, std::unique_ptr<Task>> removed_;
    int nextUniqueId_ = 1;
};

} // namespace msp
