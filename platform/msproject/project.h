// SPDX-License-Identifier: MIT
#pragma once
// A plan: tasks, resources, base calendars and the project's own settings and summary information.
// Derived values (outline structure, summary roll-ups and, when calculation is on, the schedule) are
// brought up to date lazily: changes only mark the plan, and the next read of a derived value does
// one pass over the plan. So writing many fields costs one pass, not one per write.

#include "platform/msproject/calendar.h"
#include "platform/msproject/items_file.h"
#include "platform/msproject/link_text.h"
#include "platform/msproject/resource.h"
#include "platform/msproject/tasks.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace rt
{
struct LocaleProfile;
}

namespace msp
{

class Application;

struct SummaryInfo {
    QString title, subject, author, company, manager, keywords, comments;
};

class Project
{
  public:
    Project(Application& app, QString name);
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    Application& Parent() const { return *app_; }
    // The file name ("Plan.xml"), or "Project1" for a plan never saved.
    const QString& Name() const { return name_; }
    // The full path, or the name when the plan has no file.
    QString FullName() const { return path_.isEmpty() ? name_ : path_; }
    const QString& Path() const { return path_; }
    // The plan's file; its name follows.
    void SetPath(const QString& path);
    // The name of a plan without a file of its own (an import).
    void SetName(const QString& name) { name_ = name; }

    msp::Tasks& Tasks() { return tasks_; }
    const msp::Tasks& Tasks() const { return tasks_; }
    msp::Resources& Resources() { return resources_; }
    const msp::Resources& Resources() const { return resources_; }
    msp::BaseCalendars& BaseCalendars() { return calendars_; }
    const msp::BaseCalendars& BaseCalendars() const { return calendars_; }
    // Task 0: the level-0 task whose children are the top-level tasks; it spans the plan.
    Task& ProjectSummaryTask();

    // The project calendar (the standard calendar of a new plan).
    const BaseCalendar& Calendar() const { return *calendar_; }
    void SetCalendar(const QString& name); // unknown names raise 1101
    // The calendar a task works on: its own, or the project calendar.
    const BaseCalendar& CalendarOf(const Task& task) const;

    PlanDate ProjectStart() const { return start_; }
    void SetProjectStart(const QVariant& value);
    PlanDate ProjectFinish() const;

    double HoursPerDay() const { return double(units_.minutesPerDay) / 60.0; }
    void SetHoursPerDay(double hours);
    const TimeUnits& Units() const { return units_; }
    // Raise 1101 beyond a week's minutes and a month's days.
    void SetMinutesPerWeek(int64_t minutes);
    void SetDaysPerMonth(int64_t days);
    // Times a date without a time takes: the start for starts, the finish for finishes.
    int DefaultStartTime() const { return defaultStart_; }
    int DefaultFinishTime() const { return defaultFinish_; }
    void SetDefaultTimes(int startMinute, int finishMinute);
    const QString& CurrencySymbol() const { return currency_; }
    void SetCurrencySymbol(const QString& symbol) { currency_ = symbol; }

    SummaryInfo& Info() { return info_; }
    const SummaryInfo& Info() const { return info_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool Saved() const { return saved_; }
    void SetSaved(bool saved) { saved_ = saved; }
    // When the plan's file was last written, as the plan was read or saved (to tell a newer file on disk).
    const QDateTime& FileTime() const { return fileTime_; }
    void SetFileTime(const QDateTime& time) { fileTime_ = time; }

    // Items the plan's file carried (an items file opened as a plan).
    std::vector<PlanItem>& Items() { return items_; }
    const std::vector<PlanItem>& Items() const { return items_; }

    // The application's regional and language settings, as the plan reads and writes text.
    const rt::LocaleProfile& Locale() const;
    // Kept from call to call: every task's links are read with them.
    const LinkTextRules& LinkRules() const;
    QChar Decimal() const;

    // Brings outline, roll-ups and (with calculation on) the schedule up to date.
    void EnsureCurrent();
    // While held, the plan is not scheduled and reads give the dates as they stand (so a plan the
    // scheduler refuses can still be saved).
    void HoldSchedule(bool hold) { scheduleHeld_ = hold; }
    // What the derived values of one task need: a schedule when one is due, else its own roll-up (a
    // roll-up writes summary tasks only, so a task that is none only needs the outline).
    void EnsureCurrentFor(const Task& task);
    // Brings only the outline (levels, parents, summary flags) up to date. Inline: every read of a
    // task's outline or summary flag asks, the export's walks many times per task.
    void EnsureOutline()
    {
        if (outlineStale_ && !updating_)
            RefreshStaleOutline();
    }
    // Marks what a change touched; listeners (the plan window) hear of every change. Inline: an import
    // marks a change per field of every task, and most plans have no listener.
    void MarkChanged(bool schedule, bool outline)
    {
        if (updating_)
            return;
        ++edits_;
        outlineStale_ = outlineStale_ || outline;
        scheduleStale_ = scheduleStale_ || schedule || outline;
        rollupStale_ = rollupStale_ || schedule || outline;
        if (schedule || outline)
            ++changes_;
        saved_ = false;
        if (!listeners_.empty())
            TellListeners();
    }
    // Counts every change, also one that touches no schedule: a road tells by it that the plan changed
    // under it.
    uint64_t Edits() const { return edits_; }
    bool ScheduleStale() const { return scheduleStale_; }
    // Schedules the plan now, whatever the calculation switch says.
    void Recalculate();
    int AddChangeListener(std::function<void()> listener);
    void RemoveChangeListener(int id);

    int NextAssignmentUniqueID() { return nextAssignmentId_++; }
    void NoteAssignmentUniqueID(int id) { nextAssignmentId_ = std::max(nextAssignmentId_, id + 1); }

  private:
    void RebuildOutline();
    void RefreshStaleOutline();
    void TellListeners() const;
    void Update(bool schedule);

    Application* app_;
    QString name_;
    QString path_;
    msp::Tasks tasks_;
    msp::Resources resources_;
    msp::BaseCalendars calendars_;
    std::unique_ptr<Task> summaryTask_;
    const BaseCalendar* calendar_;
    PlanDate start_;
    TimeUnits units_;
    mutable std::optional<LinkTextRules> linkRules_;
    mutable uint64_t linkRulesStamp_ = 0; // the application's words stamp they were made under
    int defaultStart_ = 8 * 60;
    int defaultFinish_ = 17 * 60;
    QString currency_ = QStringLiteral("$");
    SummaryInfo info_;
    bool readOnly_ = false;
    bool saved_ = true;
    QDateTime fileTime_;
    std::vector<PlanItem> items_;
    bool outlineStale_ = false;
    bool scheduleStale_ = false;
    bool rollupStale_ = false;
    bool updating_ = false;
    bool scheduleHeld_ = false;
    uint64_t changes_ = 1; // counts the changes that stale the roll-up
    uint64_t edits_ = 0;
    int nextAssignmentId_ = 1;
    std::map<int, std::function<void()>> listeners_;
    int nextListener_ = 1;
};

} // namespace msp
