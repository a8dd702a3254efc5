// SPDX-License-Identifier: MIT
#include "platform/msproject/scheduler.h"

#include "platform/msproject/errors.h"
#include "platform/msproject/project.h"

#include <algorithm>
#include <vector>

namespace msp
{

namespace
{

// Computes early, late and scheduled dates by the critical path method, over a graph of task links
// and outline edges, with times held as minutes. A leaf task is one node; a summary is two, an
// entry that bounds its subtasks' starts and an exit that spans their finishes. The steps of Run
// depend on their order: the passes follow the topological order, the backward pass needs the
// early dates, and the late-as-possible step needs both. Tasks are written only in the last step,
// so a loop among the links raises before any date changes.
constexpr int64_t kNone = PlanDate::kNA;

// Runs from predecessor to successor: the forward pass dates the node in from before the one in
// to, and the backward pass the other way round.
struct Edge {
    int from = 0;
    int to = 0;
    const Link* link = nullptr; // null for an outline edge
};

// Treats kNone as "no bound yet", so the other value wins; the result is kNone only if both are.
int64_t Max(int64_t a, int64_t b)
{
    return a == kNone ? b : (b == kNone ? a : std::max(a, b));
}
int64_t Min(int64_t a, int64_t b)
{
    return a == kNone ? b : (b == kNone ? a : std::min(a, b));
}

class Scheduler
{
  public:
    explicit Scheduler(Project& project) : p_(project), n_(project.Tasks().Count()) {}

    void Run()
    {
        BuildNodes();
        BuildEdges();
        Order();
        Forward();
        Backward();
        LateAsPossible();
        Write();
    }

  private:
    // Node of a task: its ID; the exit node of a summary task: n + ID.
    int Exit(int id) const { return summary_[size_t(id)] ? n_ + id : id; }
    // With n = 10, a summary with ID 3 has entry node 3 and exit node 13, and both lead back to
    // task 3.
    Task* TaskOf(int node) const { return tasks_[size_t(node > n_ ? node - n_ : node)]; }

    void BuildNodes()
    {
        // Slot 0 stays unused so that IDs index directly. Blank rows keep a null task, the project
        // calendar and zero duration.
        tasks_.assign(size_t(n_) + 1, nullptr);
        summary_.assign(size_t(n_) + 1, 0);
        calendar_.assign(size_t(n_) + 1, &p_.Calendar());
        duration_.assign(size_t(n_) + 1, 0);
        for (int id = 1; id <= n_; ++id) {
            Task* t = p_.Tasks().ByID(id);
            tasks_[size_t(id)] = t;
            if (!t)
                continue;
            summary_[size_t(id)] = t->Summary();
            calendar_[size_t(id)] = &p_.CalendarOf(*t);
            duration_[size_t(id)] = t->StoredDuration();
        }
        // Node numbers run from 0 to 2n. Exit numbers are set aside for leaf tasks and blank rows
        // as well, but Live leaves them out.
        const size_t nodes = size_t(2 * n_) + 1;
        es_.assign(nodes, kNone);
        ef_.assign(nodes, kNone);
        ls_.assign(nodes, kNone);
        lf_.assign(nodes, kNone);
    }

    void BuildEdges()
    {
        std::vector<Edge> edges;
        for (int id = 1; id <= n_; ++id) {
            Task* t = tasks_[size_t(id)];
            if (!t)
                continue;
            Task* parent = t->OutlineParent();
            // A parent with ID 0 gets no edges, as node 0 is not part of the graph.
            if (parent && parent->ID() > 0) {
                edges.push_back({parent->ID(), id, nullptr});            // the summary bounds the start
                edges.push_back({Exit(id), n_ + parent->ID(), nullptr}); // and spans the finish
            }
            // A link leaves the exit of its predecessor and enters the entry of its successor. So
            // a link from a summary waits for all its subtasks, and a link to one bounds them all.
            for (const Link& link : t->SuccessorLinks())
                edges.push_back({Exit(id), link.task->ID(), &link});
        }
        // Incoming and outgoing edges of every node, as compact arrays.
        const size_t nodes = size_t(2 * n_) + 2;
        inStart_.assign(nodes, 0);
        outStart_.assign(nodes, 0);
        for (const Edge& e : edges) {
            // Counted one slot further on, so that the running sums below turn counts into start
            // positions.
            ++inStart_[size_t(e.to) + 1];
            ++outStart_[size_t(e.from) + 1];
        }
        // If nodes 0, 1 and 2 have 0, 2 and 1 incoming edges, the starts become 0, 0, 2, 3: node 1
        // owns positions 0 and 1, node 2 owns position 2. The extra last slot gives the last node
        // its end.
        for (size_t i = 1; i < nodes; ++i) {
            inStart_[i] += inStart_[i - 1];
            outStart_[i] += outStart_[i - 1];
        }
        in_.resize(edges.size());
        out_.resize(edges.size());
        // Separate write positions, because the start arrays must stay intact for the later
        // passes.
        std::vector<int> inFill(inStart_.begin(), inStart_.end() - 1), outFill(outStart_.begin(), outStart_.end() - 1);
        for (const Edge& e : edges) {
            in_[size_t(inFill[size_t(e.to)]++)] = e;
            out_[size_t(outFill[size_t(e.from)]++)] = e;
        }
    }

    // An exit node counts only for a summary, a task node only for a row that is not blank.
    bool Live(int node) const
    {
        if (node > n_)
            return summary_[size_t(node - n_)] != 0;
        return node >= 1 && tasks_[size_t(node)] != nullptr;
    }

    // Topological sort: a node is placed once all its predecessors are, which is when its count of
    // open incoming edges drops to zero.
    void Order()
    {
        const int nodes = 2 * n_ + 1;
        std::vector<int> indegree(size_t(nodes), 0);
        int live = 0;
        for (int v = 1; v < nodes; ++v) {
            if (!Live(v))
                continue;
            ++live;
            indegree[size_t(v)] = inStart_[size_t(v) + 1] - inStart_[size_t(v)];
        }
        order_.clear();
        order_.reserve(size_t(live));
        for (int v = 1; v < nodes; ++v) {
            if (Live(v) && indegree[size_t(v)] == 0)
                order_.push_back(v);
        }
        // The list grows while it is walked, so it is read by index and its size is checked on
        // each turn.
        for (size_t i = 0; i < order_.size(); ++i) {
            const int v = order_[i];
            for (int k = outStart_[size_t(v)]; k < outStart_[size_t(v) + 1]; ++k) {
                if (--indegree[size_t(out_[size_t(k)].to)] == 0)
                    order_.push_back(out_[size_t(k)].to);
            }
        }
        // Nodes on a loop, or behind one, never reach zero and are missing from the order.
        if (int(order_.size()) != live)
            RaiseLoop(indegree);
    }

    // Walks back from a node left over by the ordering until a node repeats: that is a loop.
    [[noreturn]] void RaiseLoop(const std::vector<int>& indegree)
    {
        int v = 1;
        while (v < 2 * n_ + 1 && !(Live(v) && indegree[size_t(v)] > 0))
            ++v;
        std::vector<int> seen(size_t(2 * n_) + 1, -1);
        std::vector<int> path;
        while (seen[size_t(v)] < 0) {
            seen[size_t(v)] = int(path.size());
            path.push_back(v);
            // A node left over has at least one predecessor left over too, so this search finds a
            // way back each time, and the walk must come to a repeated node.
            for (int k = inStart_[size_t(v)]; k < inStart_[size_t(v) + 1]; ++k) {
                if (indegree[size_t(in_[size_t(k)].from)] > 0) {
                    v = in_[size_t(k)].from;
                    break;
                }
            }
        }
        QStringList names;
        // Drops the nodes walked before the loop was entered. A path of 7, 4, 5 that returns to 4
        // leaves 4, 5, and the reversal puts them in link direction.
        std::vector<int> loop(path.begin() + seen[size_t(v)], path.end());
        std::reverse(loop.begin(), loop.end());
        const Task* last = nullptr;
        for (int node : loop) {
            const Task* t = TaskOf(node);
            if (t != last)
                names << QStringLiteral("%1 \"%2\"").arg(t->ID()).arg(t->Name());
            last = t;
        }
        RaiseInvalid(QStringLiteral("The links of tasks %1 form a loop.").arg(names.join(QStringLiteral(", "))));
    }

    // Gives the lag in working minutes. A percentage refers to the predecessor's duration: 50 % of
    // 960 minutes is 480. For a summary the working span of its early dates serves as duration, so
    // those must be known first; both passes then arrive at the same lag.
    int64_t LagOf(const Link& link, int predecessorNode) const
    {
        if (link.lagUnit != TimeUnit::Percent)
            return int64_t(link.lag);
        const int64_t predDuration =
            predecessorNode > n_ ? WorkingSpan(predecessorNode) : duration_[size_t(predecessorNode)];
        return int64_t(std::llround(link.lag / 100.0 * double(predDuration)));
    }

    int64_t WorkingSpan(int node) const
    {
        // Without both dates there is no span to measure, and a percentage of it comes to zero.
        if (es_[size_t(node)] == kNone || ef_[size_t(node)] == kNone)
            return 0;
        return calendar_[size_t(node > n_ ? node - n_ : node)]->WorkingBetween(
            PlanDate::FromMinutes(es_[size_t(node)]), PlanDate::FromMinutes(ef_[size_t(node)]));
    }

    static int64_t Shift(const BaseCalendar& cal, int64_t at, int64_t lag)
    {
        return cal.AddWorking(PlanDate::FromMinutes(at), lag).minutes();
    }
    static int64_t Back(const BaseCalendar& cal, int64_t at, int64_t minutes)
    {
        return cal.SubtractWorking(PlanDate::FromMinutes(at), minutes).minutes();
    }

    // The earliest start a link allows its successor (of the given duration, on the given calendar).
    int64_t StartAllowedBy(const Edge& e, const BaseCalendar& cal, int64_t duration) const
    {
        // The lag is counted on the successor's calendar, which the caller passes in as cal.
        const int64_t lag = LagOf(*e.link, e.from);
        const int64_t predStart = es_[size_t(e.from)], predFinish = ef_[size_t(e.from)];
        switch (e.link->type) {
        case LinkType::FS:
            return Shift(cal, predFinish, lag);
        case LinkType::SS:
            return Shift(cal, predStart, lag);
        case LinkType::FF:
            // FF and SF bound the successor's finish, so its duration is taken off to get a start.
            // In unbroken working time, a predecessor finish of 1000, a lag of 60 and a duration
            // of 480 give 1000 + 60 - 480 = 580.
            return Back(cal, Shift(cal, predFinish, lag), duration);
        case LinkType::SF:
            return Back(cal, Shift(cal, predStart, lag), duration);
        }
        return kNone;
    }

    void Forward()
    {
        const int64_t projectStart = p_.ProjectStart().minutes();
        for (int v : order_) {
            if (v > n_) { // exit node of a summary: spans its subtasks
                // Only outline edges enter an exit node, and the order has already dated the
                // subtasks they come from.
                for (int k = inStart_[size_t(v)]; k < inStart_[size_t(v) + 1]; ++k) {
                    es_[size_t(v)] = Min(es_[size_t(v)], es_[size_t(in_[size_t(k)].from)]);
                    ef_[size_t(v)] = Max(ef_[size_t(v)], ef_[size_t(in_[size_t(k)].from)]);
                }
                continue;
            }
            Task& t = *tasks_[size_t(v)];
            const BaseCalendar& cal = *calendar_[size_t(v)];
            const int64_t duration = duration_[size_t(v)];
            // A leaf cannot start before the project on account of its links. A summary's entry
            // may stay unbounded, since each leaf brings in the project start itself.
            int64_t bound = summary_[size_t(v)] ? kNone : projectStart;
            for (int k = inStart_[size_t(v)]; k < inStart_[size_t(v) + 1]; ++k) {
                const Edge& e = in_[size_t(k)];
                // An outline edge hands down the bound of the summary's entry, so links to a
                // summary reach its leaves through every level.
                bound = Max(bound, e.link ? StartAllowedBy(e, cal, duration) : es_[size_t(e.from)]);
            }
            if (summary_[size_t(v)]) { // entry node: only bounds the subtasks
                if (t.ConstraintType() == kStartNoEarlierThan)
                    bound = Max(bound, t.ConstraintDate().minutes());
                es_[size_t(v)] = bound;
                continue;
            }
            ScheduleLeaf(v, t, cal, duration, bound);
        }
    }

    // Sets the early dates of a leaf in rising order of precedence: links, then constraint, then
    // actual dates.
    void ScheduleLeaf(int v, const Task& t, const BaseCalendar& cal, int64_t duration, int64_t bound)
    {
        const int64_t date = t.ConstraintDate().minutes();
        // A constraint without a date acts as "as soon as possible", which keeps kNone out of the
        // plain std::min and std::max below.
        const bool hasDate = date != kNone;
        int64_t start = bound;
        switch (hasDate ? t.ConstraintType() : kAsSoonAsPossible) {
        case kMustStartOn:
            start = date;
            break;
        case kMustFinishOn:
            start = Back(cal, date, duration);
            break;
        case kStartNoEarlierThan:
            start = std::max(bound, date);
            break;
        case kFinishNoEarlierThan:
            start = std::max(bound, Back(cal, date, duration));
            break;
        case kStartNoLaterThan: // a constraint wins over the links
            // With a bound of 1000 and a date of 800 the task starts at 800, although its links
            // ask for 1000.
            start = std::min(bound, date);
            break;
        case kFinishNoLaterThan:
            start = std::min(bound, Back(cal, date, duration));
            break;
        default:
            break;
        }
        // A task of zero duration keeps its exact time; moved on, one at the end of a working day
        // would land on the start of the next.
        if (duration > 0)
            start = cal.NextWorkingStart(PlanDate::FromMinutes(start)).minutes();
        int64_t finish = Shift(cal, start, duration);
        // What happened stays: actual dates override the plan.
        if (!t.StoredActualStart().IsNA()) {
            start = t.StoredActualStart().minutes();
            finish = t.StoredActualFinish().IsNA() ? Shift(cal, start, duration) : t.StoredActualFinish().minutes();
        }
        es_[size_t(v)] = start;
        ef_[size_t(v)] = finish;
    }

    // The latest finish a link allows its predecessor (of the given duration).
    int64_t FinishAllowedBy(const Edge& e, int64_t duration) const
    {
        const int succ = e.to;
        const BaseCalendar& cal = *calendar_[size_t(succ > n_ ? succ - n_ : succ)];
        const int64_t lag = LagOf(*e.link, e.from);
        switch (e.link->type) {
        case LinkType::FS:
            return Back(cal, ls_[size_t(succ)], lag);
        case LinkType::SS:
            // SS and SF bound the predecessor's start, so its duration is added to get a finish.
            // In unbroken working time, a successor's late start of 1000, a lag of 60 and a
            // duration of 480 give 1000 - 60 + 480 = 1420.
            return Shift(cal, Back(cal, ls_[size_t(succ)], lag), duration);
        case LinkType::FF:
            return Back(cal, lf_[size_t(succ)], lag);
        case LinkType::SF:
            return Shift(cal, Back(cal, lf_[size_t(succ)], lag), duration);
        }
        return kNone;
    }

    void Backward()
    {
        // The project ends with the latest early finish of a leaf, and not before it starts.
        // Summaries add nothing, as they only span leaves.
        projectFinish_ = p_.ProjectStart().minutes();
        for (int v : order_) {
            if (v <= n_ && !summary_[size_t(v)])
                projectFinish_ = std::max(projectFinish_, ef_[size_t(v)]);
        }
        // In reverse order the late dates of all successors are set before a node reads them.
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            const int v = *it;
            // Predecessors linked to the summary read this span: the earliest late start and the
            // latest late finish below it.
            if (v <= n_ && summary_[size_t(v)]) { // entry node: spans its subtasks' late dates
                for (int k = outStart_[size_t(v)]; k < outStart_[size_t(v) + 1]; ++k) {
                    const Edge& e = out_[size_t(k)];
                    if (!e.link) {
                        ls_[size_t(v)] = Min(ls_[size_t(v)], ls_[size_t(e.to)]);
                        lf_[size_t(v)] = Max(lf_[size_t(v)], lf_[size_t(e.to)]);
                    }
                }
                continue;
            }
            const int64_t duration = v > n_ ? WorkingSpan(v) : duration_[size_t(v)];
            int64_t bound = projectFinish_;
            for (int k = outStart_[size_t(v)]; k < outStart_[size_t(v) + 1]; ++k) {
                const Edge& e = out_[size_t(k)];
                // An outline edge passes on the late finish of the enclosing summary's exit, so
                // whatever must wait for a summary also limits its subtasks.
                bound = Min(bound, e.link ? FinishAllowedBy(e, duration) : lf_[size_t(e.to)]);
            }
            if (v > n_) { // exit node: bounds its subtasks' finishes
                lf_[size_t(v)] = bound;
                continue;
            }
            LateLeaf(v, *tasks_[size_t(v)], duration, bound);
        }
    }

    void LateLeaf(int v, const Task& t, int64_t duration, int64_t bound)
    {
        const BaseCalendar& cal = *calendar_[size_t(v)];
        const int64_t date = t.ConstraintDate().minutes();
        int64_t finish = bound;
        // Only constraints that fix a date or limit it from above count here. The "no earlier
        // than" kinds fall to the default, since they do not make a task's latest dates any
        // earlier.
        switch (date != kNone ? t.ConstraintType() : kAsSoonAsPossible) {
        case kMustStartOn:
            finish = Shift(cal, date, duration);
            break;
        case kMustFinishOn:
            finish = date;
            break;
        case kStartNoLaterThan:
            finish = std::min(bound, Shift(cal, date, duration));
            break;
        case kFinishNoLaterThan:
            finish = std::min(bound, date);
            break;
        default:
            break;
        }
        // The counterpart of NextWorkingStart in the forward pass: a finish in nonworking time
        // moves back to the end of the working time before it.
        if (duration > 0)
            finish = cal.PreviousWorkingEnd(PlanDate::FromMinutes(finish)).minutes();
        lf_[size_t(v)] = finish;
        ls_[size_t(v)] = Back(cal, finish, duration);
    }

    // As-late-as-possible tasks move to the latest dates that delay none of their successors as
    // scheduled (and not the project's finish).
    void LateAsPossible()
    {
        // Moves are made on copies, because es_ and ef_ are written out as the early dates too.
        start_ = es_;
        finish_ = ef_;
        // Successors come first, so a task sees where a late-as-possible successor has moved to,
        // and a chain of such tasks moves as a whole.
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            const int v = *it;
            if (v > n_ || summary_[size_t(v)])
                continue;
            const Task& t = *tasks_[size_t(v)];
            // A task with an actual start stays where it happened.
            if (t.ConstraintType() != kAsLateAsPossible || !t.StoredActualStart().IsNA())
                continue;
            const BaseCalendar& cal = *calendar_[size_t(v)];
            const int64_t duration = duration_[size_t(v)];
            int64_t bound = projectFinish_;
            for (int k = outStart_[size_t(v)]; k < outStart_[size_t(v) + 1]; ++k) {
                const Edge& e = out_[size_t(k)];
                if (!e.link)
                    continue;
                const int s = e.to;
                const BaseCalendar& scal = *calendar_[size_t(s > n_ ? s - n_ : s)];
                const int64_t lag = LagOf(*e.link, v);
                // A summary's entry node knows its subtasks' span only through its late dates.
                const bool entry = summary_[size_t(s)] != 0;
                const int64_t succStart = entry ? ls_[size_t(s)] : start_[size_t(s)];
                const int64_t succFinish = entry ? lf_[size_t(s)] : finish_[size_t(s)];
                switch (e.link->type) {
                case LinkType::FS:
                    // The lag runs on the successor's calendar, while the duration in the SS and
                    // SF cases runs on the task's own.
                    bound = Min(bound, Back(scal, succStart, lag));
                    break;
                case LinkType::SS:
                    bound = Min(bound, Shift(cal, Back(scal, succStart, lag), duration));
                    break;
                case LinkType::FF:
                    bound = Min(bound, Back(scal, succFinish, lag));
                    break;
                case LinkType::SF:
                    bound = Min(bound, Shift(cal, Back(scal, succFinish, lag), duration));
                    break;
                }
            }
            int64_t finish = duration > 0 ? cal.PreviousWorkingEnd(PlanDate::FromMinutes(bound)).minutes() : bound;
            // Tasks only move later. With an early finish of 1000, a bound of 1500 moves the task,
            // while a bound of 900, as a constraint on a successor can cause, leaves it at its
            // early dates.
            if (finish > ef_[size_t(v)]) {
                finish_[size_t(v)] = finish;
                start_[size_t(v)] = Back(cal, finish, duration);
            }
        }
    }

    void Write()
    {
        for (int id = 1; id <= n_; ++id) {
            Task* t = tasks_[size_t(id)];
            // Summary dates are left to the roll-up, which derives them from the subtasks.
            if (!t || summary_[size_t(id)])
                continue;
            auto at = [](int64_t m) { return m == kNone ? PlanDate() : PlanDate::FromMinutes(m); };
            const size_t i = size_t(id);
            // The order must match the fields of ScheduleDates: scheduled, early, then late dates,
            // each as start and finish.
            t->WriteSchedule({at(start_[i]), at(finish_[i]), at(es_[i]), at(ef_[i]), at(ls_[i]), at(lf_[i])});
        }
    }

    Project& p_;
    int n_;
    // This and the next three are indexed by task ID, not by node, so an exit node must have n_
    // taken off first.
    std::vector<Task*> tasks_;
    std::vector<char> summary_;
    std::vector<const BaseCalendar*> calendar_;
    std::vector<int64_t> duration_;
    // The edges into node v are in_[inStart_[v]] up to, but not including, in_[inStart_[v + 1]];
    // out_ works alike.
    std::vector<int> inStart_, outStart_;
    std::vector<Edge> in_, out_;
    std::vector<int> order_;
    // Indexed by node, in minutes, with kNone where nothing is set. An exit node gets no late
    // start, and start_ and finish_ differ from the early dates only for tasks moved by
    // LateAsPossible.
    std::vector<int64_t> es_, ef_, ls_, lf_, start_, finish_;
    int64_t projectFinish_ = 0;
};

} // namespace

// Builds a new Scheduler on each call, because it copies the row count, durations and calendars,
// which go stale once the plan is edited.
void Schedule(Project& project)
{
    Scheduler(project).Run();
}

} // namespace msp
