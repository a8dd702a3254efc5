// SPDX-License-Identifier: MIT
#include "platform/msproject/plan_edit.h"

#include "platform/msproject/project.h"

#include <unordered_set>

namespace msp
{

// Undoes and redoes an edit by swapping two recorded states, one taken before it and one after.
// The constructor notes the task order and the touched tasks' fields, runs the edit, compares the
// orders and records the fields again. Restore then replaces one state's stretch of the list by
// the other's and writes the fields back. It expects the list to be just as the state it leaves
// recorded it, so Undo comes first and the two alternate. CopyOf and Paste use the same field
// copying, with calendars and resources kept by name.
struct PlanEdit::State {
    // The stretch of the task list the edit changed: entries (null for a blank row) with their levels.
    size_t first = 0;
    std::vector<std::pair<Task*, int>> slice;
    // The touched tasks and a copy of their stored fields.
    std::vector<std::pair<Task*, std::unique_ptr<Task>>> records;
};

struct PlanEdit::Copy {
    struct Item {
        std::unique_ptr<Task> fields; // without links, assignments or calendar
        QString calendar;
        std::vector<std::pair<QString, double>> resources;
    };
    std::vector<Item> items;
    // Both ends are indexes into items. link.task still points to a task of the source plan, so
    // Paste takes just the type, lag and lag unit from link.
    struct CopiedLink {
        size_t from, to;
        Link link;
    };
    std::vector<CopiedLink> links;
};

namespace
{

using Order = std::vector<std::pair<Task*, int>>;

// Each task once, with the tasks it is linked to, in the order met.
std::vector<Task*> WithPartners(const std::vector<Task*>& tasks)
{
    std::vector<Task*> out;
    std::unordered_set<Task*> seen;
    const auto add = [&](Task* t) {
        if (t && seen.insert(t).second)
            out.push_back(t);
    };
    // A link is stored at both of its ends, so changing it changes two tasks. Partners are added
    // but not followed further.
    for (Task* t : tasks) {
        add(t);
        if (!t)
            continue;
        for (const Link& l : t->SuccessorLinks())
            add(l.task);
        for (Task* p : t->PredecessorTasks())
            add(p);
    }
    return out;
}

// The part of two orders between their common beginning and common end.
struct Difference {
    size_t first = 0, endA = 0, endB = 0;
};

// Equal means the same task and the same level, so a task that was merely indented counts as
// changed. With A B C D against A C D, first stops at 1, then D and C match from the end, giving
// endA 2 and endB 1: B against nothing.
Difference Compare(const Order& a, const Order& b)
{
    Difference d;
    while (d.first < a.size() && d.first < b.size() && a[d.first] == b[d.first])
        ++d.first;
    d.endA = a.size();
    d.endB = b.size();
    // Stopping at first keeps the common end from overlapping the common beginning: one blank row
    // against two gives first 1, endA 1 and endB 2.
    while (d.endA > d.first && d.endB > d.first && a[d.endA - 1] == b[d.endB - 1]) {
        --d.endA;
        --d.endB;
    }
    return d;
}

} // namespace

// Works both ways, from a live task into its record and back. The two must be different objects,
// since the assignments of `to` are cleared before those of `from` are read. Assignments are built
// anew with the same unique ID, so pointers to them do not outlast a restore.
void PlanEdit::CopyStored(const Task& from, Task& to, Task& owner)
{
    to.name_ = from.name_;
    to.wbs_ = from.wbs_;
    to.notes_ = from.notes_;
    to.level_ = from.level_;
    to.milestone_ = from.milestone_;
    to.start_ = from.start_;
    to.finish_ = from.StoredFinish();
    to.earlyStart_ = from.earlyStart_;
    to.earlyFinish_ = from.earlyFinish_;
    to.lateStart_ = from.lateStart_;
    to.lateFinish_ = from.lateFinish_;
    to.duration_ = from.duration_;
    to.work_ = from.work_;
    to.constraintType_ = from.constraintType_;
    to.constraintDate_ = from.constraintDate_;
    to.calendar_ = from.calendar_;
    to.baselineStart_ = from.baselineStart_;
    to.baselineFinish_ = from.baselineFinish_;
    to.actualStart_ = from.actualStart_;
    to.actualFinish_ = from.actualFinish_;
    to.percentComplete_ = from.percentComplete_;
    to.actualCost_ = from.actualCost_;
    to.baselineCost_ = from.baselineCost_;
    to.custom_ = from.custom_;
    to.flags_ = from.flags_;
    // The other end of a link is not touched here, which is why both partners have to be recorded.
    to.successors_ = from.successors_;
    to.predecessors_ = from.predecessors_;
    to.assignments_.clear();
    for (const auto& a : from.assignments_)
        to.assignments_.push_back(std::make_unique<Assignment>(a->UniqueID(), &owner, &a->Resource(), a->Units()));
}

void PlanEdit::Record(State& state, const std::vector<Task*>& tasks) const
{
    state.records.clear();
    state.records.reserve(tasks.size());
    for (Task* t : tasks) {
        auto copy = std::make_unique<Task>(*project_, t->uniqueId_);
        CopyStored(*t, *copy, *t);
        state.records.emplace_back(t, std::move(copy));
    }
}

PlanEdit::PlanEdit(Project& project, const std::vector<Task*>& touched, const std::function<void()>& edit)
    : project_(&project), before_(std::make_unique<State>()), after_(std::make_unique<State>())
{
    const auto order = [&] {
        project.EnsureOutline();
        Order out;
        out.reserve(project.Tasks().items_.size());
        for (const auto& e : project.Tasks().items_)
            out.emplace_back(e.get(), e ? e->level_ : 0);
        return out;
    };
    const Order was = order();
    const bool saved = project.Saved();
    resourcesBefore_ = project.Resources().items_.size();
    std::vector<Task*> recorded = WithPartners(touched);
    Record(*before_, recorded);
    const auto slices = [&](const Order& now) {
        const Difference d = Compare(was, now);
        before_->first = after_->first = d.first;
        before_->slice.assign(was.begin() + std::ptrdiff_t(d.first), was.begin() + std::ptrdiff_t(d.endA));
        after_->slice.assign(now.begin() + std::ptrdiff_t(d.first), now.begin() + std::ptrdiff_t(d.endB));
    };
    try {
        edit();
    } catch (...) {
        // The edit may have stopped halfway, so the order is read again. after_ has no field
        // records yet, and Restore needs none from the state it leaves.
        slices(order());
        Restore(*after_, *before_);
        project.Resources().items_.resize(resourcesBefore_);
        project.SetSaved(saved);
        throw;
    }
    const Order now = order();
    slices(now);
    std::unordered_set<const Task*> before;
    for (const auto& [t, level] : was)
        before.insert(t);
    for (const auto& [t, level] : now) {
        if (t && !before.count(t))
            added_.push_back(t);
    }
    // The tasks added and the partners the edit gave the recorded tasks are recorded after the edit;
    // their state before it is their absence, or (for a partner) is recorded already.
    recorded.insert(recorded.end(), added_.begin(), added_.end());
    recorded = WithPartners(recorded);
    Record(*after_, recorded);
}

PlanEdit::~PlanEdit() = default;

// The tasks of the old stretch first go into removed_, then those of the new stretch are taken out
// again by pointer. Leaving {B, C} for {C} parks both and takes C back; B stays allocated at its
// address.
void PlanEdit::Restore(const State& from, const State& to)
{
    auto& items = project_->Tasks().items_;
    auto& removed = project_->Tasks().removed_;
    const auto first = items.begin() + std::ptrdiff_t(from.first);
    const auto last = first + std::ptrdiff_t(from.slice.size());
    for (auto it = first; it != last; ++it) {
        if (*it) {
            (*it)->id_ = 0;
            Task* t = it->get();
            removed[t] = std::move(*it);
        }
    }
    items.erase(first, last);
    std::vector<std::unique_ptr<Task>> back;
    back.reserve(to.slice.size());
    for (const auto& [t, level] : to.slice) {
        if (!t) {
            back.emplace_back();
            continue;
        }
        auto node = removed.extract(t);
        back.push_back(std::move(node.mapped()));
        // A task that was moved or indented need not be among the records, so its level comes from
        // the slice.
        t->level_ = level;
    }
    items.insert(items.begin() + std::ptrdiff_t(to.first), std::make_move_iterator(back.begin()),
                 std::make_move_iterator(back.end()));
    for (const auto& [t, copy] : to.records)
        CopyStored(*copy, *t, *t);
    project_->Tasks().Renumber(to.first);
    project_->MarkChanged(true, true);
}

void PlanEdit::Undo()
{
    // The earlier assignments come back first, so the restored tasks no longer refer to the
    // resources taken out below.
    Restore(*after_, *before_);
    auto& resources = project_->Resources().items_;
    resourcesAway_.assign(std::make_move_iterator(resources.begin() + std::ptrdiff_t(resourcesBefore_)),
                          std::make_move_iterator(resources.end()));
    resources.resize(resourcesBefore_);
}

void PlanEdit::Redo()
{
    auto& resources = project_->Resources().items_;
    // Moving the pointers leaves each Resource at its address, so the assignments recorded in
    // after_ still refer to it.
    resources.insert(resources.end(), std::make_move_iterator(resourcesAway_.begin()),
                     std::make_move_iterator(resourcesAway_.end()));
    resourcesAway_.clear();
    Restore(*before_, *after_);
}

std::shared_ptr<const PlanEdit::Copy> PlanEdit::CopyOf(const std::vector<Task*>& tasks)
{
    auto copy = std::make_shared<Copy>();
    std::unordered_map<const Task*, size_t> index;
    for (Task* t : tasks) {
        if (!t || index.count(t))
            continue;
        t->Parent().EnsureOutline();
        index[t] = copy->items.size();
        Copy::Item item;
        item.fields = std::make_unique<Task>(t->Parent(), 0);
        CopyStored(*t, *item.fields, *item.fields);
        // These point into the source plan. Links between copied tasks, the calendar and the
        // resources are kept apart as indexes and names.
        item.fields->successors_.clear();
        item.fields->predecessors_.clear();
        item.fields->assignments_.clear();
        item.fields->calendar_ = nullptr;
        item.calendar = t->calendar_ ? t->CalendarName() : QString();
        for (const auto& a : t->assignments_)
            item.resources.emplace_back(a->ResourceName(), a->Units());
        copy->items.push_back(std::move(item));
    }
    for (const auto& [t, from] : index) {
        // Walking the successors alone meets each link once. With A to B and B to C, copying A and
        // B keeps one link, from 0 to 1.
        for (const Link& l : t->successors_) {
            if (const auto to = index.find(l.task); to != index.end())
                copy->links.push_back({from, to->second, l});
        }
    }
    return copy;
}

std::vector<Task*> PlanEdit::Paste(Project& project, const Copy& copy, int before)
{
    project.EnsureOutline();
    const Task* at = project.Tasks().ByID(before);
    const int base = at ? at->level_ : 1;
    int top = 99;
    for (const auto& item : copy.items)
        top = std::min(top, item.fields->level_);
    std::vector<Task*> pasted;
    for (const auto& item : copy.items) {
        // Each task pasted so far has pushed the target down one row: pasting before 5, the copies
        // take 5, 6 and 7.
        const int position = at ? before + int(pasted.size()) : 0;
        Task& t = project.Tasks().Add(item.fields->name_, position);
        // Has to come before the level and calendar are set, because it overwrites both.
        CopyStored(*item.fields, t, t);
        // The copy is a new object: the WBS that names the original in the roads stays with it.
        t.wbs_.clear();
        // Levels 2 and 3 pasted before a level 1 task give top 2 and base 1, so the copies get
        // levels 1 and 2.
        t.level_ = base + item.fields->level_ - top;
        if (!item.calendar.isEmpty())
            t.calendar_ = project.BaseCalendars().Find(item.calendar);
        for (const auto& [name, units] : item.resources) {
            Resource* r = project.Resources().Find(name);
            t.Assign(r ? *r : project.Resources().Add(name), units);
        }
        pasted.push_back(&t);
    }
    // Links wait until all copies exist, since one may lead to a task further down.
    for (const auto& [from, to, link] : copy.links)
        pasted[from]->AddLink(*pasted[to], link.type, link.lag, link.lagUnit);
    project.MarkChanged(true, true);
    return pasted;
}

} // namespace msp
