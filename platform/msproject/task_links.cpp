// SPDX-License-Identifier: MIT
// Links and assignments of a task.
#include "platform/msproject/application.h"
#include "platform/msproject/errors.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task.h"
#include "platform/runtime/text.h"

#include <optional>
#include <unordered_map>

namespace msp
{

namespace
{

// A Link points at the task on its other end, while the text form needs that task's number. The
// caller passes the number because the other end differs: the link's own task for a successor, the
// owner of the link for a predecessor.
LinkItem ItemOf(const Link& link, int id)
{
    return {id, link.type, link.lag, link.lagUnit};
}

// Turns link text into pairs of task and parsed item, in the order ParseLinkText gives them. It
// changes no task, so the setters call it first and an unknown number or a link to self is refused
// while the old links still stand. A blank text gives an empty list, which the setters take as
// "remove all links".
std::vector<std::pair<Task*, LinkItem>> Resolve(const Task& self, const QString& text)
{
    std::vector<std::pair<Task*, LinkItem>> resolved;
    // No rules to gather for a task without links, as many are.
    if (rt::Trimmed(text).isEmpty())
        return resolved;
    const Project& project = self.Parent();
    const auto items = ParseLinkText(text, project.LinkRules());
    resolved.reserve(items.size());
    for (const auto& item : items) {
        Task* other = project.Tasks().ByID(item.id);
        // The caller dereferences every pointer in the result, so a number without a task has to
        // be refused here.
        if (!other)
            RaiseInvalid(QStringLiteral("Task %1 does not exist (link of task %2).").arg(item.id).arg(self.ID()));
        if (other == &self)
            RaiseInvalid(QStringLiteral("Task %1 cannot be linked to itself.").arg(item.id));
        resolved.emplace_back(other, item);
    }
    return resolved;
}

// "Name" or "Name[units]", blanks around each part allowed; none when the brackets are not so.
struct ResourceItem {
    QStringView name, units;
};

// Blank means the space and the control characters from tab to carriage return; other Unicode
// spaces, such as the no-break space, stay part of the name.
bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

// Returns a view into the same characters, so the result is valid just as long as the text behind
// it.
QStringView WithoutBlanks(QStringView text)
{
    while (!text.isEmpty() && IsBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

// Cuts one list entry into name and units. "Ann [50%]" has its brackets at 4 and 8, which gives
// the name "Ann" and the 8 - 4 - 1 = 3 characters "50%". An entry without brackets has empty
// units; "A]", "A[1" and "A[1]x" give none. Both parts are views into the caller's text, and an
// empty name is left for the caller to refuse.
std::optional<ResourceItem> SplitResourceItem(QStringView part)
{
    const QStringView item = WithoutBlanks(part);
    const qsizetype open = item.indexOf(QLatin1Char('['));
    const qsizetype close = item.indexOf(QLatin1Char(']'));
    if (open < 0)
        return close < 0 ? std::optional<ResourceItem>(ResourceItem{item, {}}) : std::nullopt;
    // The units run to the first closing bracket, which ends the item.
    if (close != item.size() - 1 || close < open)
        return std::nullopt;
    return ResourceItem{WithoutBlanks(item.first(open)), WithoutBlanks(item.sliced(open + 1, close - open - 1))};
}

} // namespace

QString Task::Successors() const
{
    if (successors_.empty())
        return {};
    const LinkTextRules& rules = project_->LinkRules();
    // One text written in place: an export asks thousands of tasks for theirs.
    QString text;
    text.reserve(qsizetype(successors_.size()) * 16);
    for (const Link& link : successors_) {
        // An empty text marks the first item, so the separator goes between items and not in front
        // of them.
        if (!text.isEmpty())
            text += rules.listSeparator;
        AppendLinkItem(text, ItemOf(link, link.task->ID()), rules);
    }
    return text;
}

// Type, lag and unit of a link are stored once, in the successors_ of the task it starts from;
// predecessors_ holds bare task pointers. The text is therefore gathered by searching each
// predecessor's links for those that end here, and each item carries the predecessor's number.
QString Task::Predecessors() const
{
    if (predecessors_.empty())
        return {};
    const LinkTextRules& rules = project_->LinkRules();
    QStringList parts;
    for (const Task* p : predecessors_) {
        for (const Link& link : p->successors_) {
            if (link.task == this)
                parts << FormatLinkItem(ItemOf(link, p->ID()), rules);
        }
    }
    return parts.join(rules.listSeparator);
}

std::vector<Task*> Task::SuccessorTasks() const
{
    std::vector<Task*> out;
    out.reserve(successors_.size());
    for (const Link& link : successors_)
        out.push_back(link.task);
    return out;
}

std::vector<Task*> Task::PredecessorTasks() const
{
    return predecessors_;
}

// A link has two halves, the entry in successors_ and the back pointer in the other task's
// predecessors_, and both must go together. This does not call Changed, and neither do the two
// Clear methods below.
void Task::UnlinkSuccessor(Task* successor)
{
    std::erase_if(successors_, [&](const Link& l) { return l.task == successor; });
    std::erase(successor->predecessors_, this);
}

void Task::ClearSuccessors()
{
    // The back pointers go first, because the list being walked is what tells which tasks hold
    // them.
    for (const Link& link : successors_)
        std::erase(link.task->predecessors_, this);
    successors_.clear();
}

// The mirror of ClearSuccessors: the link data sits with the predecessors, so it is erased there
// before the local pointers are dropped.
void Task::ClearPredecessors()
{
    for (Task* p : predecessors_)
        std::erase_if(p->successors_, [&](const Link& l) { return l.task == this; });
    predecessors_.clear();
}

// Writes both halves of a link and keeps at most one link between two tasks in one direction. Both
// checks come before the first change, so a refused call leaves the links as they were. It does
// not look for loops; the callers here run CheckNoLoop afterwards.
void Task::AddLink(Task& successor, LinkType type, double lag, TimeUnit lagUnit)
{
    if (&successor == this)
        RaiseInvalid(QStringLiteral("Task %1 cannot be linked to itself.").arg(id_));
    if (!FitsPlanSpan(lag))
        RaiseInvalid(QStringLiteral("The lag %1 is longer than a plan can hold.").arg(lag));
    // An existing link is overwritten in place. It keeps its position, and the back pointer is not
    // added again, so predecessors_ stays free of duplicates. When a list names the same task
    // twice, the later item wins.
    for (Link& link : successors_) {
        if (link.task == &successor) {
            link = {&successor, type, lag, lagUnit};
            Changed(true);
            return;
        }
    }
    successors_.push_back({&successor, type, lag, lagUnit});
    successor.predecessors_.push_back(this);
    Changed(true);
}

// Expects the new links to be in successors_ already, so a loop that only several of them close
// together is found too. It raises on the first loop and changes nothing itself; putting the old
// links back is the caller's work.
void Task::CheckNoLoop(const std::vector<std::pair<Task*, Task*>>& added) const
{
    // Checked whatever the calculation switch says: a loop made while it is off could never be scheduled.
    for (const auto& [from, to] : added) {
        // Nothing is reachable from a task without successors: the common case needs no search.
        if (to != from && to->successors_.empty())
            continue;
        // Is `from` reachable from `to`? Then the new link closes a loop; the path names it.
        std::unordered_map<const Task*, const Task*> cameFrom{{to, nullptr}};
        // An explicit stack instead of recursion, so a long chain of tasks cannot exhaust the call
        // stack.
        std::vector<const Task*> stack{to};
        while (!stack.empty()) {
            const Task* t = stack.back();
            stack.pop_back();
            if (t == from) {
                // cameFrom leads back from `from` to `to`, and prepending turns that into forward
                // order. With 2 -> 3 -> 4 in place and 4 -> 2 added, the walk gives 2, 3, 4, and
                // the extra 4 in front makes "4 -> 2 -> 3 -> 4".
                QStringList names;
                for (const Task* n = from; n; n = cameFrom[n])
                    names.prepend(QStringLiteral("%1 \"%2\"").arg(n->ID()).arg(n->Name()));
                names.prepend(QStringLiteral("%1 \"%2\"").arg(from->ID()).arg(from->Name()));
                RaiseInvalid(QStringLiteral("The link from task %1 to task %2 would close a loop: %3.")
                                 .arg(from->ID())
                                 .arg(to->ID())
                                 .arg(names.join(QStringLiteral(" -> "))));
            }
            for (const Link& link : t->successors_) {
                // Only a task met for the first time is pushed. This keeps the search finite and
                // visits a task once even when many paths lead to it.
                if (cameFrom.emplace(link.task, t).second)
                    stack.push_back(link.task);
            }
        }
    }
}

void Task::LinkSuccessor(Task& successor, LinkType type, double lag, TimeUnit lagUnit)
{
    // A full copy, since AddLink may overwrite an existing link whose old type and lag the
    // rollback needs.
    const auto old = successors_;
    AddLink(successor, type, lag, lagUnit);
    try {
        CheckNoLoop({{this, &successor}});
    } catch (...) {
        // Clearing and adding again restores both halves of each link in the old order of
        // successors_. In the other tasks this one moves to the end of predecessors_. The bare
        // throw passes the loop error on unchanged.
        ClearSuccessors();
        for (const Link& l : old)
            AddLink(*l.task, l.type, l.lag, l.lagUnit);
        throw;
    }
}

// Replaces the whole list of successors with what the text says. The loop check has to wait until
// the old links are gone and the new ones are in, or a link about to be removed could be reported
// as part of a loop.
void Task::SetSuccessors(const QString& text)
{
    const auto resolved = Resolve(*this, text); // refuses before anything changes
    const auto old = successors_;
    ClearSuccessors();
    std::vector<std::pair<Task*, Task*>> added;
    for (const auto& [other, item] : resolved) {
        AddLink(*other, item.type, item.lag, item.lagUnit);
        added.emplace_back(this, other);
    }
    try {
        CheckNoLoop(added);
    } catch (...) {
        ClearSuccessors();
        for (const Link& l : old)
            AddLink(*l.task, l.type, l.lag, l.lagUnit);
        throw;
    }
    // AddLink reports its own changes, but an empty text adds nothing and the removal still has to
    // be reported.
    Changed(true);
}

void Task::SetPredecessors(const QString& text)
{
    const auto resolved = Resolve(*this, text);
    // The links to restore belong to other tasks, so each is saved with its owner; predecessors_
    // alone would lose type and lag.
    std::vector<std::pair<Task*, Link>> old;
    for (Task* p : predecessors_) {
        for (const Link& l : p->successors_) {
            if (l.task == this)
                old.emplace_back(p, l);
        }
    }
    ClearPredecessors();
    std::vector<std::pair<Task*, Task*>> added;
    for (const auto& [other, item] : resolved) {
        // The other task is the start of the link, so it does the adding and `this` is the
        // successor.
        other->AddLink(*this, item.type, item.lag, item.lagUnit);
        added.emplace_back(other, this);
    }
    try {
        CheckNoLoop(added);
    } catch (...) {
        ClearPredecessors();
        for (const auto& [p, l] : old)
            p->AddLink(*this, l.type, l.lag, l.lagUnit);
        throw;
    }
    Changed(true);
}

// A resource is assigned to a task once: a second call for it changes the units of the existing
// assignment. Resources are compared by address, not by name. The returned reference survives
// later additions, because the list holds pointers, but not SetResourceNames, which clears the
// list.
Assignment& Task::Assign(Resource& resource, double units)
{
    for (auto& a : assignments_) {
        if (&a->Resource() == &resource) {
            a->SetUnits(units);
            Changed(false);
            return *a;
        }
    }
    auto a = std::make_unique<Assignment>(project_->NextAssignmentUniqueID(), this, &resource, 1.0);
    // Set before the assignment joins the list, so if SetUnits throws, the list is unchanged.
    a->SetUnits(units);
    assignments_.push_back(std::move(a));
    Changed(false);
    return *assignments_.back();
}

QString Task::ResourceNames() const
{
    const QString sep = project_->LinkRules().listSeparator;
    QStringList parts;
    for (const auto& a : assignments_) {
        QString item = a->ResourceName();
        // Full units are left out, so 1.0 gives "Ann" and 0.5 gives "Ann[50%]". SetResourceNames
        // reads a missing bracket as 1.0 in turn.
        if (a->Units() != 1.0) {
            QString pct = QString::number(a->Units() * 100.0, 'g', 10);
            // QString::number writes a point whatever the locale; the project's own decimal sign
            // replaces it, as in "12,5%".
            pct.replace(QLatin1Char('.'), project_->Decimal());
            item += QLatin1Char('[') + pct + QStringLiteral("%]");
        }
        parts << item;
    }
    return parts.join(sep);
}

// Reads the whole text into `wanted` before touching the assignments, so an invalid entry leaves
// them as they were. An empty text removes them all. The names in `wanted` are views, so the text
// must stay unchanged until the last loop is done.
void Task::SetResourceNames(const QString& text)
{
    // Read through views of the text: an import names resources on thousands of tasks.
    QStringView t = rt::Trimmed(text);
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        t = t.sliced(1, t.size() - 2);
    const QChar decimal = project_->Decimal();
    std::vector<std::pair<QStringView, double>> wanted;
    const QString separator = project_->Parent().ListSeparator();
    for (const QStringView part : t.tokenize(separator, Qt::SkipEmptyParts)) {
        const std::optional<ResourceItem> item = SplitResourceItem(part);
        // Empty parts are skipped by the split, but a part of blanks is not empty: it reaches this
        // point with an empty name and is refused.
        if (!item || item->name.isEmpty())
            RaiseInvalid(QStringLiteral("The resource \"%1\" is not valid.").arg(part));
        double units = 1.0;
        // "Ann[]" passes as if it had no brackets and keeps 1.0.
        if (!item->units.isEmpty()) {
            QStringView u = item->units;
            const bool percent = u.endsWith(QLatin1Char('%'));
            if (percent)
                u.chop(1);
            // Declared outside the inner block because `u` may point into it until the number is
            // read.
            QString withPoint;
            if (decimal != QLatin1Char('.') && u.contains(decimal)) {
                withPoint = u.toString().replace(decimal, QLatin1Char('.'));
                u = withPoint;
            }
            const std::optional<double> read = rt::ToDouble(rt::Trimmed(u));
            units = read.value_or(-1.0);
            if (!read || units < 0)
                RaiseInvalid(QStringLiteral("The units of \"%1\" are not valid.").arg(part));
            // A bare number counts units ("[2]" is two of the resource); a percent is a share.
            if (percent)
                units /= 100.0;
        }
        wanted.emplace_back(item->name, units);
    }
    assignments_.clear();
    for (const auto& [name, units] : wanted) {
        // Unknown names become new resources of the project. A name that comes twice finds the
        // resource added the first time, and Assign then takes the later units.
        Resource* r = project_->Resources().Find(name);
        if (!r)
            r = &project_->Resources().Add(name.toString());
        Assign(*r, units);
    }
    Changed(false);
}

} // namespace msp
