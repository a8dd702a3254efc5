// SPDX-License-Identifier: MIT
#include "platform/msproject/tasks.h"

#include "platform/msproject/errors.h"
#include "platform/msproject/project.h"
#include "platform/runtime/runtime_error.h"

#include <algorithm>

namespace msp
{

// Keeps the plan's rows in a vector in which the entry at index i has the ID i + 1, blank rows
// included. Add, AddBlank and Move turn the wanted place into an index with Position, change the
// vector, then call Renumber from the first index that shifted and mark the project changed.
// Nothing may read the IDs between the change and Renumber.
Task* Tasks::Item(int index) const
{
    if (index < 1 || index > Count())
        rt::Raise(rt::kSubscript);
    return items_[size_t(index - 1)].get();
}

Task* Tasks::ByID(int id) const
{
    if (id < 1 || id > Count())
        return nullptr;
    return items_[size_t(id - 1)].get();
}

Task* Tasks::FindByUniqueID(int uniqueId) const
{
    for (const auto& t : items_) {
        if (t && t->UniqueID() == uniqueId)
            return t.get();
    }
    return nullptr;
}

void Tasks::Renumber(size_t from)
{
    for (size_t i = from; i < items_.size(); ++i) {
        if (items_[i])
            items_[i]->id_ = int(i + 1);
    }
}

// Each value outside 1..Count, 0 included, means the end: with five rows, 3 gives index 2, while 0
// and 6 give 5.
size_t Tasks::Position(int before) const
{
    return before >= 1 && before <= Count() ? size_t(before - 1) : items_.size();
}

Task& Tasks::Add(const QString& name, int before)
{
    const size_t at = Position(before);
    auto task = std::make_unique<Task>(*project_, nextUniqueId_++);
    task->name_ = name;
    // The new row joins the outline where it stands: beside the task above, or under it when the
    // row below already is its subtask.
    int level = 1;
    for (size_t i = at; i-- > 0;) {
        if (items_[i]) {
            level = items_[i]->level_;
            break;
        }
    }
    // Blank rows are passed over in both searches. Level 1 above and 2 below gives 2; level 3
    // above and 1 below gives 3.
    for (size_t i = at; i < items_.size(); ++i) {
        if (items_[i]) {
            level = std::max(level, items_[i]->level_);
            break;
        }
    }
    task->level_ = level;
    const BaseCalendar& cal = project_->Calendar();
    task->start_ = cal.NextWorkingStart(project_->ProjectStart());
    task->duration_ = project_->Units().minutesPerDay;
    task->finish_ = cal.AddWorking(task->start_, task->duration_);
    Task& t = *task;
    items_.insert(items_.begin() + std::ptrdiff_t(at), std::move(task));
    Renumber(at);
    project_->MarkChanged(true, true);
    return t;
}

void Tasks::AddBlank(int before)
{
    const size_t at = Position(before);
    items_.insert(items_.begin() + std::ptrdiff_t(at), nullptr);
    Renumber(at);
    project_->MarkChanged(true, true);
}

void Tasks::Move(int first, int count, int before)
{
    if (first < 1 || count < 1 || first + count - 1 > Count() || (before >= first && before < first + count))
        RaiseInvalid(QStringLiteral("Tasks %1 to %2 cannot move before task %3.").arg(first).arg(first + count - 1).arg(before));
    const size_t from = size_t(first - 1), to = Position(before);
    auto begin = items_.begin();
    // A rotation swaps the block with the rows it passes, without copying a task. Moving two rows
    // from 2 to before 6 rotates indexes 1 to 4 and gives 1, 4, 5, 2, 3, 6.
    if (to < from)
        std::rotate(begin + std::ptrdiff_t(to), begin + std::ptrdiff_t(from), begin + std::ptrdiff_t(from + count));
    else
        std::rotate(begin + std::ptrdiff_t(from), begin + std::ptrdiff_t(from + count), begin + std::ptrdiff_t(to));
    Renumber(std::min(from, to));
    project_->MarkChanged(true, true);
}

Task& Tasks::Restore(int uniqueId)
{
    auto task = std::make_unique<Task>(*project_, uniqueId);
    // Kept above each restored ID, so that a later Add cannot hand out one that came from the
    // file.
    nextUniqueId_ = std::max(nextUniqueId_, uniqueId + 1);
    task->id_ = Count() + 1;
    items_.push_back(std::move(task));
    project_->MarkChanged(true, true);
    return *items_.back();
}

} // namespace msp
