// SPDX-License-Identifier: MIT
#include "platform/msproject/project.h"

#include "platform/msproject/application.h"
#include "platform/msproject/errors.h"
#include "platform/msproject/rollup.h"
#include "platform/msproject/scheduler.h"
#include "platform/runtime/clock.h"

#include <QFileInfo>

namespace msp
{

// Holds a plan's settings and brings its derived values up to date when they are read. Setters
// that affect the dates call MarkChanged, which only sets stale flags; a later read goes through
// EnsureCurrent or EnsureCurrentFor, which run what is due. Update does a full pass in fixed
// order: outline, then schedule if asked for, then roll-up. While updating_ is set, marks and
// further requests return at once, so a pass cannot start another or mark its own results as
// changes.
Project::Project(Application& app, QString name)
    : app_(&app), name_(std::move(name)), tasks_(*this), calendar_(&calendars_.Standard())
{
    // The summary task lives outside tasks_, and its fields are set directly so that a new plan is
    // not marked as changed.
    summaryTask_ = std::make_unique<Task>(*this, 0);
    summaryTask_->level_ = 0;
    summaryTask_->summary_ = true;
    const rt::Clock* clock = app.Settings().clock;
    const QDate today = clock ? clock->Now().date() : QDate::currentDate();
    // The first working start from today at the default start time on, so a plan made on a day off
    // begins later.
    start_ = calendar_->NextWorkingStart(PlanDate::FromDate(today, defaultStart_));
}

void Project::SetPath(const QString& path)
{
    path_ = path;
    name_ = QFileInfo(path).fileName();
}

Task& Project::ProjectSummaryTask()
{
    EnsureCurrent();
    // Taken anew on each call, so a changed title or file name shows. Writing the field directly
    // leaves the plan unmarked.
    summaryTask_->name_ = info_.title.isEmpty() ? name_ : info_.title;
    return *summaryTask_;
}

void Project::SetCalendar(const QString& name)
{
    // An unknown name raises here, before anything is changed or marked.
    calendar_ = &calendars_.Get(name);
    MarkChanged(true, false);
}

const BaseCalendar& Project::CalendarOf(const Task& task) const
{
    return task.Calendar() ? *task.Calendar() : *calendar_;
}

void Project::SetProjectStart(const QVariant& value)
{
    const PlanDate d = ToPlanDate(value, Locale(), defaultStart_);
    if (d.IsNA())
        RaiseInvalid(QStringLiteral("The project start cannot be NA."));
    start_ = d;
    MarkChanged(true, false);
}

PlanDate Project::ProjectFinish() const
{
    // Reading the finish may need a pass over the plan first, hence the cast.
    const_cast<Project*>(this)->EnsureCurrent();
    return summaryTask_->finish_;
}

void Project::SetHoursPerDay(double hours)
{
    // Written as a negation so that NaN is refused too.
    if (!(hours > 0 && hours <= 24))
        RaiseInvalid(QStringLiteral("The hours per day %1 are not valid.").arg(hours));
    units_.minutesPerDay = int64_t(std::llround(hours * 60.0));
    // Replaces a week length set earlier, so SetMinutesPerWeek has to come after this. For 7.5
    // hours a day has 450 minutes and a week 2250.
    units_.minutesPerWeek = units_.minutesPerDay * 5;
    linkRules_.reset();
    MarkChanged(true, false);
}

void Project::SetMinutesPerWeek(int64_t minutes)
{
    if (minutes < 1 || minutes > 7 * 1440)
        RaiseInvalid(QStringLiteral("The minutes per week %1 are not valid.").arg(minutes));
    units_.minutesPerWeek = minutes;
    // The kept link rules hold a copy of the units, so they are dropped and made again on the next
    // use.
    linkRules_.reset();
}

void Project::SetDaysPerMonth(int64_t days)
{
    if (days < 1 || days > 31)
        RaiseInvalid(QStringLiteral("The days per month %1 are not valid.").arg(days));
    units_.daysPerMonth = days;
    linkRules_.reset();
}

void Project::SetDefaultTimes(int startMinute, int finishMinute)
{
    // Both are minutes since midnight, 480 being 8:00. The project start already set does not
    // move.
    defaultStart_ = startMinute;
    defaultFinish_ = finishMinute;
}

const rt::LocaleProfile& Project::Locale() const
{
    return app_->Locale();
}

QChar Project::Decimal() const
{
    const QString& d = app_->Locale().decimalSeparator;
    return d.isEmpty() ? QLatin1Char('.') : d[0];
}

const LinkTextRules& Project::LinkRules() const
{
    // The rules hold until the application's words stamp moves on or a unit setter drops them.
    // Making them anew replaces the object, so callers should not keep the reference.
    if (linkRules_ && linkRulesStamp_ == app_->WordsStamp())
        return *linkRules_;
    LinkTextRules& rules = linkRules_.emplace();
    linkRulesStamp_ = app_->WordsStamp();
    rules.listSeparator = app_->ListSeparator();
    rules.decimal = Decimal();
    rules.units = units_;
    rules.accepted = app_->AcceptedRelationWords();
    rules.output = app_->OutputRelationWords();
    return rules;
}

void Project::TellListeners() const
{
    // A listener must not remove itself from here, as the loop stands on its entry in the map.
    for (const auto& [id, listener] : listeners_)
        listener();
}

void Project::RebuildOutline()
{
    // The stack holds the latest task of each level, with the summary task at index 0.
    std::vector<Task*> stack{summaryTask_.get()};
    summaryTask_->summary_ = false;
    summaryTask_->children_.clear();
    int previous = 0;
    int id = 0;
    for (auto& entry : tasks_.items_) {
        // Counted before the check for an empty row, so empty rows use up an ID.
        ++id;
        Task* t = entry.get();
        if (!t)
            continue;
        // Levels 1, 3, 2 become 1, 2, 2, and the first task is on level 1 whatever it asked for.
        t->id_ = id;
        // A level deeper than one below the task above cannot stand; the real outline clamps it.
        const int level = std::clamp(t->level_, 1, previous + 1);
        t->level_ = level;
        t->summary_ = false;
        t->children_.clear();
        // Cutting the stack to the task's level leaves the nearest task one level up at its end:
        // for level 2, entries 0 and 1 stay and entry 1 is the parent.
        stack.resize(size_t(level));
        Task* parent = stack.back();
        t->parent_ = parent;
        parent->summary_ = true;
        parent->children_.push_back(t);
        stack.push_back(t);
        previous = level;
    }
}

void Project::Update(bool schedule)
{
    updating_ = true;
    try {
        // Each flag is cleared only after its step succeeds. If scheduling throws, the schedule
        // and roll-up stay stale and the next read tries again.
        RebuildOutline();
        outlineStale_ = false;
        if (schedule) {
            Schedule(*this);
            scheduleStale_ = false;
        }
        RollUp(*this, *summaryTask_);
        rollupStale_ = false;
    } catch (...) {
        // Left set, the flag would block every later update and mark.
        updating_ = false;
        throw;
    }
    updating_ = false;
}

void Project::Recalculate()
{
    Update(true);
}

void Project::EnsureCurrent()
{
    if (updating_)
        return;
    // With calculation off the dates stay as they are until the next calculation; the outline and
    // the summaries still follow the changes.
    if (scheduleStale_ && app_->Calculation() && !scheduleHeld_)
        Update(true);
    else if (outlineStale_ || rollupStale_)
        Update(false);
}

void Project::EnsureCurrentFor(const Task& task)
{
    if (updating_)
        return;
    // The summary task spans the whole plan, so a partial roll-up would save nothing for it.
    if ((scheduleStale_ && app_->Calculation() && !scheduleHeld_) || &task == summaryTask_.get()) {
        EnsureCurrent();
        return;
    }
    EnsureOutline();
    if (!rollupStale_ || !task.summary_ || task.rolledUpAt_ == changes_)
        return;
    // Between changes, each summary read rolls up its own subtasks only: task by task updates (an
    // import's progress) then cost the depth of the outline, not the whole plan, per task. The summaries
    // below it come out current too, so a walk over every task rolls up each subtree once.
    updating_ = true;
    int last = task.ID();
    try {
        last = RollUpSummary(*this, const_cast<Task&>(task));
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
    // The roll-up returns the last ID it covered, and the summaries up to there get the present
    // change count. The next change to schedule or outline raises the count, which outdates these
    // marks at once. rollupStale_ stays set because other summaries may still be behind.
    for (int id = task.ID(); id <= last; ++id) {
        if (const Task* t = tasks_.ByID(id); t && t->summary_)
            t->rolledUpAt_ = changes_;
    }
}

void Project::RefreshStaleOutline()
{
    RebuildOutline();
    outlineStale_ = false;
}

int Project::AddChangeListener(std::function<void()> listener)
{
    listeners_[nextListener_] = std::move(listener);
    // Numbers start at 1 and are not used again, so a holder can keep 0 for no listener.
    return nextListener_++;
}

void Project::RemoveChangeListener(int id)
{
    listeners_.erase(id);
}

} // namespace msp
