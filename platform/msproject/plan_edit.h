// SPDX-License-Identifier: MIT
#pragma once
// One edit of a plan, recorded so that it can be undone and redone: the stored fields, links and
// assignments of the tasks it touched (and of their link partners), and the stretch of the task list
// whose order or outline levels it changed. Derived values (schedule, roll-ups) are not recorded; the
// plan recalculates them after an undo or redo as after any change. Tasks an edit removes stay
// allocated with the plan, so an undo brings back the same objects and every link to them.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace msp
{

class Project;
class Resource;
class Task;

class PlanEdit
{
  public:
    // Runs `edit` and records what it changed. `touched` names the tasks whose own fields or links it
    // may change (tasks it adds are found by themselves); their link partners before and after the
    // edit are recorded with them. An edit that raises leaves the plan as it was, and the error goes on.
    PlanEdit(Project& project, const std::vector<Task*>& touched, const std::function<void()>& edit);
    ~PlanEdit();
    PlanEdit(const PlanEdit&) = delete;
    PlanEdit& operator=(const PlanEdit&) = delete;

    void Undo();
    void Redo();
    Project& Plan() const { return *project_; }
    // The tasks the edit added to the plan (an insert or a paste), in plan order.
    const std::vector<Task*>& Added() const { return added_; }

    // A copy of a task's fields, assignments and outline level, for pasting it as a new task.
    struct Copy;
    static std::shared_ptr<const Copy> CopyOf(const std::vector<Task*>& tasks);
    // Inserts copies before the task at position `before` (0: at the end), one level below the task
    // above them at most; links among the copied tasks are copied too. Returns the new tasks.
    static std::vector<Task*> Paste(Project& project, const Copy& copy, int before);

  private:
    struct State;
    // The stored fields of `from` into `to`; assignments are copied as assignments of `owner`.
    static void CopyStored(const Task& from, Task& to, Task& owner);
    void Record(State& state, const std::vector<Task*>& tasks) const;
    void Restore(const State& from, const State& to);

    Project* project_;
    std::unique_ptr<State> before_, after_;
    // Resources the edit added at the end of the list (a resource name typed for the first time), out
    // of the plan while the edit is undone.
    size_t resourcesBefore_ = 0;
    std::vector<std::unique_ptr<Resource>> resourcesAway_;
    std::vector<Task*> added_;
};

} // namespace msp
