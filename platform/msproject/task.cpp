// SPDX-License-Identifier: MIT
#include "platform/msproject/task.h"

#include "platform/msproject/errors.h"
#include "platform/msproject/project.h"

#include <cmath>

namespace msp
{

// A task stores its fields here, and the setters report most edits to the plan through Changed,
// while the getters for scheduled or summed values first bring the plan up to date, so a read can
// run work that earlier writes only marked. The finish has a lazy step of its own:
// FinishFromDuration marks it due, and DueFinish computes it from start, duration and calendar.
// Code that stores a finish directly must clear that mark, or the next read overwrites the date.
// WriteSchedule and WriteRollup take computed results back in and report no change.
Task::Task(Project& project, int uniqueId) : project_(&project), uniqueId_(uniqueId) {}

// Const, as it touches only the plan. The second argument stays false because these edits leave
// the outline alone; methods that move or remove rows call MarkChanged with both arguments true
// instead.
void Task::Changed(bool schedule) const
{
    project_->MarkChanged(schedule, false);
}

void Task::FinishFromDuration()
{
    // Marked even while the finish is held: DueFinish does nothing without the mark, so
    // SettleFinish would otherwise leave an old finish in place.
    finishDue_ = true;
    if (!finishHeld_)
        DueFinish();
}

// Can be const because the finish and its mark are mutable, which lets plain reads settle a finish
// that is still due.
void Task::DueFinish() const
{
    if (!finishDue_)
        return;
    finishDue_ = false;
    finish_ = project_->CalendarOf(*this).AddWorking(start_, duration_);
}

void Task::SettleFinish()
{
    // DueFinish does not look at the hold, so it works the finish out here while the hold is still
    // set; later writes compute it at once again.
    DueFinish();
    finishHeld_ = false;
}

void Task::Refresh() const
{
    // The task's own finish is settled first, so that bringing the plan up to date starts from a
    // finish that fits the stored start and duration.
    DueFinish();
    project_->EnsureCurrentFor(*this);
}

void Task::RefreshOutline() const
{
    // Asks for the outline alone, which is enough for level, parent, children and the summary
    // flag; dates need Refresh.
    project_->EnsureOutline();
}

// Only summary tasks take duration, work and progress from their subtasks.
void Task::RefreshIfSummary() const
{
    if (Summary())
        Refresh();
}

// The unit applies to a bare number. With 480 minutes to the day, 1.5 days gives 720 minutes,
// while a text may name its own unit.
int64_t Task::MinutesOf(const QVariant& value, TimeUnit unit) const
{
    const TimeUnits& units = project_->Units();
    if (value.typeId() == QMetaType::QString)
        return MinutesOfText(value.toString(), unit);
    const double minutes = value.toDouble() * double(units.MinutesPer(unit));
    // Checked before rounding, as llround has no defined result for a value that does not fit its
    // integer type.
    if (!FitsPlanSpan(minutes))
        RaiseInvalid(QStringLiteral("The time %1 is longer than a plan can hold.").arg(value.toString()));
    return CheckedMinutes(std::llround(minutes), value);
}

int64_t Task::MinutesOfText(QStringView text, TimeUnit unit) const
{
    const int64_t minutes = ParseDurationMinutes(text, project_->Units(), unit, project_->Decimal());
    // A negative result stands for a refused text, so 0 passes as a real duration.
    if (minutes < 0)
        RaiseInvalid(QStringLiteral("The time %1 is not valid.").arg(text));
    return minutes;
}

int64_t Task::CheckedMinutes(int64_t minutes, const QVariant& value)
{
    // The value serves only the message. The test sees rounded minutes: -0.5 days of 480 minutes
    // is -240 and is refused, while -0.001 days rounds to 0 and passes.
    if (minutes < 0)
        RaiseInvalid(QStringLiteral("The time %1 is not valid.").arg(value.toString()));
    return minutes;
}

void Task::SetName(const QString& name)
{
    name_ = name;
    // A name feeds no date, so no new schedule is asked for; WBS codes, baselines and custom
    // fields are reported in the same way.
    Changed(false);
}

void Task::SetWBS(const QString& wbs)
{
    wbs_ = wbs;
    Changed(false);
}

int Task::OutlineLevel() const
{
    RefreshOutline();
    return level_;
}

void Task::SetOutlineLevel(int level)
{
    if (level < 1 || level > 99)
        RaiseInvalid(QStringLiteral("The outline level %1 is not valid.").arg(level));
    // Only this row's level is written. Rows below keep theirs, unlike in OutlineIndent and
    // OutlineOutdent, so the edit can change which task they belong to.
    level_ = level;
    project_->MarkChanged(true, true);
}

void Task::OutlineIndent()
{
    RefreshOutline();
    // The task and everything below it move one level in, as the outline keeps subtasks with it.
    const auto& items = project_->Tasks();
    const Task* above = nullptr;
    // Looks for the nearest row above that is not blank, as ByID can give null. For the first row
    // the loop never runs and above stays null.
    for (int i = id_ - 1; i >= 1 && !above; --i)
        above = items.ByID(i);
    if (!above || above->level_ < level_)
        return; // the first task, or already a child of the task above
    // The old level is kept because the loop below must compare the following rows with it, not
    // with the raised one.
    const int own = level_;
    level_ = own + 1;
    for (int i = id_ + 1; i <= items.Count(); ++i) {
        Task* t = items.ByID(i);
        if (!t)
            continue;
        // The first row at the old level or higher up ends the subtree. From level 2, following
        // rows at 3, 4 and 2 become 4 and 5, and the last is left as it is.
        if (t->level_ <= own)
            break;
        ++t->level_;
    }
    project_->MarkChanged(true, true);
}

void Task::OutlineOutdent()
{
    RefreshOutline();
    // Top-level tasks stay where they are, and so does the project summary task at level 0.
    if (level_ <= 1)
        return;
    const auto& items = project_->Tasks();
    const int own = level_;
    level_ = own - 1;
    for (int i = id_ + 1; i <= items.Count(); ++i) {
        Task* t = items.ByID(i);
        if (!t)
            continue;
        // Later siblings keep their level. A task going from 3 to 2 with a former sibling at 3
        // right after its subtree takes that sibling in as a subtask.
        if (t->level_ <= own)
            break;
        --t->level_;
    }
    project_->MarkChanged(true, true);
}

Task* Task::OutlineParent() const
{
    RefreshOutline();
    return parent_;
}

// Gives a copy of the list, so a caller can walk it while its own edits cause the outline to be
// rebuilt.
std::vector<Task*> Task::OutlineChildren() const
{
    RefreshOutline();
    return children_;
}

bool Task::Summary() const
{
    RefreshOutline();
    return summary_;
}

QString Task::OutlineNumber() const
{
    RefreshOutline();
    if (id_ == 0)
        return QStringLiteral("0");
    QStringList parts;
    // Climbs to the project summary task, which has ID 0 and adds no part. The second child of the
    // third top-level task puts 2 first, then 3 before it: "3.2".
    for (const Task* t = this; t && t->id_ != 0; t = t->parent_) {
        int position = 1;
        const Task* parent = t->parent_;
        // The position is one more than the number of siblings before the task, so each step up
        // costs time in proportion to the siblings there. A task without a parent counts as 1.
        for (Task* sibling : parent ? parent->OutlineChildren() : std::vector<Task*>{}) {
            if (sibling == t)
                break;
            ++position;
        }
        parts.prepend(QString::number(position));
    }
    return parts.join(QLatin1Char('.'));
}

void Task::Delete()
{
    // The extent of the subtree is read from stored levels, so the outline has to be current
    // before any row is examined.
    RefreshOutline();
    if (id_ < 1)
        RaiseInvalid(QStringLiteral("The project summary task cannot be deleted."));
    Tasks& tasks = project_->Tasks();
    // The task with ID n sits at index n - 1, so this is the index of the row after it, and last
    // remains an exclusive end. For ID 3 with a subtask at 4, a blank row 5 and a sibling at 6,
    // the scan stops at 5, trimming brings it back to 4, and indexes 2 and 3 go.
    size_t last = size_t(id_);
    while (last < tasks.items_.size() && (!tasks.items_[last] || tasks.items_[last]->level_ > level_))
        ++last;
    // Blank rows after the last subtask stay.
    while (last > size_t(id_) && !tasks.items_[last - 1])
        --last;
    const size_t first = size_t(id_ - 1);
    for (size_t i = first; i < last; ++i) {
        if (Task* t = tasks.items_[i].get()) {
            // Both directions are cleared, so that tasks which stay in the plan hold no link to a
            // removed one.
            t->ClearSuccessors();
            t->ClearPredecessors();
            // With ID 0 the removed task no longer names a row, and another Delete on it is
            // refused by the check at the top.
            t->id_ = 0;
            t->children_.clear();
            // Ownership moves to removed_ rather than ending here, so pointers to the task held
            // elsewhere still point to a live object.
            tasks.removed_[t] = std::move(tasks.items_[i]);
        }
    }
    tasks.items_.erase(tasks.items_.begin() + std::ptrdiff_t(first), tasks.items_.begin() + std::ptrdiff_t(last));
    // Rows from this index on have moved up, so their IDs must be given anew.
    tasks.Renumber(first);
    project_->MarkChanged(true, true);
}

void Task::SetMilestone(bool milestone)
{
    // Sets the flag alone and leaves the duration as it is; in the other direction, PutDuration
    // adjusts the flag.
    milestone_ = milestone;
    Changed(true);
}

PlanDate Task::Start() const
{
    Refresh();
    return start_;
}

PlanDate Task::Finish() const
{
    Refresh();
    return finish_;
}

PlanDate Task::EarlyStart() const
{
    Refresh();
    // An early start that is still NA, as before WriteSchedule has filled it, reads as the plain
    // start. The other early and late dates fall back in the same way.
    return earlyStart_.IsNA() ? start_ : earlyStart_;
}

PlanDate Task::EarlyFinish() const
{
    Refresh();
    return earlyFinish_.IsNA() ? finish_ : earlyFinish_;
}

PlanDate Task::LateStart() const
{
    Refresh();
    return lateStart_.IsNA() ? start_ : lateStart_;
}

PlanDate Task::LateFinish() const
{
    Refresh();
    return lateFinish_.IsNA() ? finish_ : lateFinish_;
}

void Task::SetStart(const QVariant& value)
{
    // The last argument is the time of day for a date given without one. Starts take the plan's
    // start time and finishes its finish time.
    PutStart(ToPlanDate(value, project_->Locale(), project_->DefaultStartTime()));
}

void Task::PutStart(PlanDate d)
{
    if (d.IsNA())
        RaiseInvalid(QStringLiteral("The start of a task cannot be NA."));
    start_ = d;
    // Moving the start keeps the duration and shifts the finish, whereas SetFinish keeps the start
    // and changes the duration.
    FinishFromDuration();
    // A start typed into a task holds it there, as the real application does.
    if (constraintType_ == kAsSoonAsPossible || constraintType_ == kStartNoEarlierThan) {
        // The remaining constraint types keep both type and date when a start is written.
        constraintType_ = kStartNoEarlierThan;
        constraintDate_ = start_;
    }
    Changed(true);
}

void Task::SetFinish(const QVariant& value)
{
    const PlanDate d = ToPlanDate(value, project_->Locale(), project_->DefaultFinishTime());
    if (d.IsNA())
        RaiseInvalid(QStringLiteral("The finish of a task cannot be NA."));
    // Compared with the stored start, without running the schedule first. A finish equal to the
    // start is accepted.
    if (d < start_)
        RaiseInvalid(QStringLiteral("The finish is before the start of task %1.").arg(id_));
    finish_ = d;
    // A finish still due from an earlier edit would replace the one just written at the next read.
    finishDue_ = false;
    duration_ = project_->CalendarOf(*this).WorkingBetween(start_, finish_);
    Changed(true);
}

int64_t Task::Duration() const
{
    RefreshIfSummary();
    return duration_;
}

void Task::SetDuration(const QVariant& value)
{
    PutDuration(MinutesOf(value, TimeUnit::Days));
}

void Task::PutDuration(int64_t minutes)
{
    // Only a change to or from zero touches the flag: 480 to 0 sets it and 0 to 480 clears it, but
    // 480 to 960 leaves a milestone flag set by hand.
    if (minutes == 0)
        milestone_ = true;
    else if (duration_ == 0)
        milestone_ = false;
    duration_ = minutes;
    FinishFromDuration();
    Changed(true);
}

int64_t Task::Work() const
{
    RefreshIfSummary();
    return work_;
}

void Task::SetWork(const QVariant& value)
{
    work_ = MinutesOf(value, TimeUnit::Hours);
    Changed(true); // the summaries above sum it
}

void Task::SetConstraintType(int type)
{
    // The finish may become the constraint date below, so a due one has to be worked out first.
    DueFinish();
    if (type < kAsSoonAsPossible || type > kFinishNoLaterThan)
        RaiseInvalid(QStringLiteral("The constraint type %1 is not valid.").arg(type));
    constraintType_ = type;
    // These two types hold no date. For the others a date already present is kept, and a missing
    // one comes from the task: types 3, 6 and 7 take its finish, types 2, 4 and 5 its start.
    if (type == kAsSoonAsPossible || type == kAsLateAsPossible)
        constraintDate_ = PlanDate();
    else if (constraintDate_.IsNA())
        constraintDate_ = (type == kMustFinishOn || type >= kFinishNoEarlierThan) ? finish_ : start_;
    Changed(true);
}

int Task::ConstraintMinute() const
{
    // Depends on the type at the moment of writing, so the type should be set before a date that
    // has no time. Changing the type later keeps the time already stored.
    const bool finishType = constraintType_ == kMustFinishOn || constraintType_ >= kFinishNoEarlierThan;
    return finishType ? project_->DefaultFinishTime() : project_->DefaultStartTime();
}

void Task::SetConstraintDate(const QVariant& value)
{
    PutConstraintDate(ToPlanDate(value, project_->Locale(), ConstraintMinute()));
}

void Task::PutConstraintDate(PlanDate date)
{
    constraintDate_ = date;
    // A date without a constraint that uses one holds the task from that date on; a constraint that
    // needs a date and loses it becomes as soon as possible.
    if (!constraintDate_.IsNA() && (constraintType_ == kAsSoonAsPossible || constraintType_ == kAsLateAsPossible))
        constraintType_ = kStartNoEarlierThan;
    else if (constraintDate_.IsNA() && constraintType_ != kAsLateAsPossible)
        constraintType_ = kAsSoonAsPossible;
    Changed(true);
}

QString Task::CalendarName() const
{
    return calendar_ ? calendar_->Name() : QStringLiteral("None");
}

void Task::SetCalendar(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || n.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0)
        calendar_ = nullptr;
    else
        calendar_ = &project_->BaseCalendars().Get(n);
    // A different calendar gives the same start and duration another finish.
    FinishFromDuration();
    Changed(true);
}

void Task::SetBaselineStart(const QVariant& value)
{
    baselineStart_ = ToPlanDate(value, project_->Locale(), project_->DefaultStartTime());
    Changed(false);
}

void Task::SetBaselineFinish(const QVariant& value)
{
    baselineFinish_ = ToPlanDate(value, project_->Locale(), project_->DefaultFinishTime());
    Changed(false);
}

PlanDate Task::ActualStart() const
{
    RefreshIfSummary();
    return actualStart_;
}

PlanDate Task::ActualFinish() const
{
    RefreshIfSummary();
    return actualFinish_;
}

void Task::SetActualStart(const QVariant& value)
{
    const PlanDate d = ToPlanDate(value, project_->Locale(), project_->DefaultStartTime());
    if (d.IsNA()) {
        if (Summary())
            RaiseInvalid(QStringLiteral("The actual start of summary task %1 cannot be cleared.").arg(id_));
        // Without an actual start there can be no progress, so the actual finish and the
        // percentage go with it.
        actualStart_ = actualFinish_ = PlanDate();
        percentComplete_ = 0;
    } else {
        actualStart_ = d;
        // The planned start follows the actual one, but the constraint is left alone, unlike in
        // PutStart.
        start_ = d;
        FinishFromDuration();
    }
    Changed(true);
}

void Task::SetActualFinish(const QVariant& value)
{
    const PlanDate d = ToPlanDate(value, project_->Locale(), project_->DefaultFinishTime());
    if (d.IsNA()) {
        actualFinish_ = PlanDate();
        // 100 percent goes together with an actual finish, so losing the finish takes the task
        // back to 99.
        if (percentComplete_ == 100)
            percentComplete_ = 99;
    } else {
        if (actualStart_.IsNA())
            actualStart_ = Start();
        if (d < actualStart_)
            RaiseInvalid(QStringLiteral("The actual finish is before the actual start of task %1.").arg(id_));
        actualFinish_ = d;
        finish_ = d;
        finishDue_ = false;
        duration_ = project_->CalendarOf(*this).WorkingBetween(start_, finish_);
        percentComplete_ = 100;
    }
    Changed(true);
}

int Task::PercentComplete() const
{
    RefreshIfSummary();
    return percentComplete_;
}

void Task::SetPercentComplete(const QVariant& value)
{
    bool ok = false;
    double v = 0;
    // A number is taken as it is: its text is made only for an error.
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString().trimmed();
        if (text.endsWith(QLatin1Char('%')))
            text.chop(1);
        text.replace(project_->Decimal(), QLatin1Char('.'));
        v = text.toDouble(&ok);
    } else {
        v = value.toDouble(&ok);
    }
    // The limits apply before rounding, so 100.4 is refused, while 99.6 passes and counts as
    // complete.
    if (!ok || !std::isfinite(v) || v < 0 || v > 100)
        RaiseInvalid(QStringLiteral("The percent complete %1 is not valid.").arg(value.toString()));
    // Progress starts the task where the schedule has it now; the schedule is brought up to date only
    // when a date is taken from it, not for every task an import marks as not started.
    const int percent = int(std::lround(v));
    // Start and Finish may run the schedule, so both are read before any progress field changes.
    const PlanDate start = percent != 0 && actualStart_.IsNA() ? Start() : PlanDate();
    const PlanDate finish = percent == 100 ? Finish() : PlanDate();
    percentComplete_ = percent;
    if (percentComplete_ == 0) {
        actualStart_ = actualFinish_ = PlanDate();
    } else {
        if (actualStart_.IsNA())
            actualStart_ = start;
        // Below 100 percent this is NA, which clears an actual finish left from earlier
        // completion.
        actualFinish_ = finish;
    }
    Changed(true);
}

// A linear search, cheap for the few values a task holds. The pointer lasts only until custom_
// next grows or loses an entry.
const Task::CustomValue* Task::FindCustom(CustomSlot slot, int n) const
{
    for (const CustomValue& v : custom_)
        if (v.slot == slot && v.n == n)
            return &v;
    return nullptr;
}

Task::CustomValue& Task::HoldCustom(CustomSlot slot, int n)
{
    if (const CustomValue* held = FindCustom(slot, n))
        return const_cast<CustomValue&>(*held);
    if (custom_.empty())
        custom_.reserve(4);
    // The index fits eight bits because callers pass it through CheckIndex first, where the
    // largest limit is 30. The reference must be used before the next insertion or removal.
    return custom_.emplace_back(CustomValue{slot, uint8_t(n), {}, 0, {}});
}

void Task::DropCustom(CustomSlot slot, int n)
{
    if (const CustomValue* held = FindCustom(slot, n))
        custom_.erase(custom_.begin() + (held - custom_.data()));
}

namespace
{
void CheckIndex(const char* field, int n, int last)
{
    if (n < 1 || n > last)
        RaiseInvalid(QStringLiteral("The field %1%2 does not exist.").arg(QLatin1String(field)).arg(n));
}

// 0 is the initial value; -0 is held, as it reads back as written.
bool Initial(double v)
{
    return v == 0 && !std::signbit(v);
}
} // namespace

QString Task::Text(int n) const
{
    CheckIndex("Text", n, 30);
    const CustomValue* held = FindCustom(kTextSlot, n);
    return held ? held->text : QString();
}

void Task::SetText(int n, const QString& value)
{
    CheckIndex("Text", n, 30);
    // A text is held whatever it is, while a number or cost of 0 and an NA date drop their entry.
    HoldCustom(kTextSlot, n).text = value;
    Changed(false);
}

double Task::Number(int n) const
{
    CheckIndex("Number", n, 20);
    const CustomValue* held = FindCustom(kNumberSlot, n);
    return held ? held->number : 0.0;
}

void Task::SetNumber(int n, double value)
{
    CheckIndex("Number", n, 20);
    // Dropping the entry lets HasCustomFields turn false again once the last value is reset.
    if (Initial(value))
        DropCustom(kNumberSlot, n);
    else
        HoldCustom(kNumberSlot, n).number = value;
    Changed(false);
}

bool Task::Flag(int n) const
{
    CheckIndex("Flag", n, 20);
    // Field n uses bit n - 1, so Flag1 is bit 0 and Flag20 is bit 19 of the 32.
    return flags_ & (1u << (n - 1));
}

void Task::SetFlag(int n, bool value)
{
    CheckIndex("Flag", n, 20);
    flags_ = value ? (flags_ | (1u << (n - 1))) : (flags_ & ~(1u << (n - 1)));
    Changed(false);
}

PlanDate Task::DateField(int n) const
{
    CheckIndex("Date", n, 10);
    const CustomValue* held = FindCustom(kDateSlot, n);
    return held ? held->date : PlanDate();
}

void Task::SetDateField(int n, const QVariant& value)
{
    CheckIndex("Date", n, 10);
    PutDateField(n, ToPlanDate(value, project_->Locale(), project_->DefaultStartTime()));
}

void Task::PutDateField(int n, PlanDate d)
{
    // Checked here as well because SetFieldText calls this method directly.
    CheckIndex("Date", n, 10);
    if (d.IsNA())
        DropCustom(kDateSlot, n);
    else
        HoldCustom(kDateSlot, n).date = d;
    Changed(false);
}

double Task::Cost(int n) const
{
    CheckIndex("Cost", n, 10);
    const CustomValue* held = FindCustom(kCostSlot, n);
    return held ? held->number : 0.0;
}

void Task::SetCost(int n, double value)
{
    CheckIndex("Cost", n, 10);
    if (Initial(value))
        DropCustom(kCostSlot, n);
    else
        HoldCustom(kCostSlot, n).number = value;
    Changed(false);
}

// Reports no change, since that would mark the plan out of date again with the very results that
// bring it up to date.
void Task::WriteSchedule(const ScheduleDates& d)
{
    start_ = d.start;
    finish_ = d.finish;
    finishDue_ = false;
    earlyStart_ = d.earlyStart;
    earlyFinish_ = d.earlyFinish;
    lateStart_ = d.lateStart;
    lateFinish_ = d.lateFinish;
}

void Task::WriteRollup(int64_t duration, int64_t work, int percentComplete, PlanDate actualStart, PlanDate actualFinish)
{
    duration_ = duration;
    work_ = work;
    percentComplete_ = percentComplete;
    actualStart_ = actualStart;
    actualFinish_ = actualFinish;
}

} // namespace msp
