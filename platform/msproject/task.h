// SPDX-License-Identifier: MIT
#pragma once
// One task of a plan: a record of fields reached by member and by name. Setters check what the real
// application refuses and raise run-time error 1101; they tell the plan what changed, so outline and
// dates are brought up to date lazily, once, before the next read. Summary tasks take their dates,
// duration and work from their children. Scheduling is a function over the plan that writes the
// schedule dates through WriteSchedule; nothing else writes them.

#include "platform/msproject/link_text.h"
#include "platform/msproject/plan_date.h"
#include "platform/msproject/resource.h"

#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace msp
{

class BaseCalendar;
class Project;

// Constraint types as the real application numbers them.
enum ConstraintKind : int {
    kAsSoonAsPossible = 0,
    kAsLateAsPossible = 1,
    kMustStartOn = 2,
    kMustFinishOn = 3,
    kStartNoEarlierThan = 4,
    kStartNoLaterThan = 5,
    kFinishNoEarlierThan = 6,
    kFinishNoLaterThan = 7,
};

struct ScheduleDates {
    PlanDate start, finish, earlyStart, earlyFinish, lateStart, lateFinish;
};

class Task
{
  public:
    Task(Project& project, int uniqueId);
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    Project& Parent() const { return *project_; }
    int ID() const { return id_; }
    int UniqueID() const { return uniqueId_; }

    const QString& Name() const { return name_; }
    void SetName(const QString& name);
    const QString& WBS() const { return wbs_; }
    void SetWBS(const QString& wbs);
    const QString& Notes() const { return notes_; }
    void SetNotes(const QString& notes) { notes_ = notes; }

    // Outline: the level is 1 for top-level tasks (the project summary task is level 0).
    int OutlineLevel() const;
    void SetOutlineLevel(int level);
    // Indents (outdents) the task and its subtasks by one level.
    void OutlineIndent();
    void OutlineOutdent();
    // The parent task: the project summary task for a top-level task.
    Task* OutlineParent() const;
    std::vector<Task*> OutlineChildren() const;
    bool Summary() const;
    // "1.2.3", from the outline.
    QString OutlineNumber() const;
    // Deletes the task with its subtasks; their links go with them.
    void Delete();

    bool Milestone() const { return milestone_; }
    void SetMilestone(bool milestone);

    PlanDate Start() const;
    PlanDate Finish() const;
    PlanDate EarlyStart() const;
    PlanDate EarlyFinish() const;
    PlanDate LateStart() const;
    PlanDate LateFinish() const;
    // A QDateTime, QDate, day number or date text; "NA" is refused for Start and Finish.
    void SetStart(const QVariant& value);
    void SetFinish(const QVariant& value);

    // Minutes of working time. Written as a number of days or a text ("2d", "8h", "3w", "30m").
    int64_t Duration() const;
    void SetDuration(const QVariant& value);
    // Minutes of work. Written as a number of hours or a text ("40h", "5d").
    int64_t Work() const;
    void SetWork(const QVariant& value);

    int ConstraintType() const { return constraintType_; }
    void SetConstraintType(int type);
    PlanDate ConstraintDate() const { return constraintDate_; }
    void SetConstraintDate(const QVariant& value);

    // The task calendar, or null ("None").
    const BaseCalendar* Calendar() const { return calendar_; }
    QString CalendarName() const;
    // A base calendar name, or "None" / "" for none; an unknown name raises 1101.
    void SetCalendar(const QString& name);

    PlanDate BaselineStart() const { return baselineStart_; }
    PlanDate BaselineFinish() const { return baselineFinish_; }
    void SetBaselineStart(const QVariant& value);
    void SetBaselineFinish(const QVariant& value);
    PlanDate ActualStart() const;
    PlanDate ActualFinish() const;
    void SetActualStart(const QVariant& value);
    void SetActualFinish(const QVariant& value);
    // Whole percent 0..100; above 100 or below 0 raises 1101.
    int PercentComplete() const;
    void SetPercentComplete(const QVariant& value);

    double ActualCost() const { return actualCost_; }
    void SetActualCost(double v) { actualCost_ = v; }
    double BaselineCost() const { return baselineCost_; }
    void SetBaselineCost(double v) { baselineCost_ = v; }

    // Custom fields: Text1-30, Number1-20, Flag1-20, Date1-10, Cost1-10 (n from 1).
    QString Text(int n) const;
    void SetText(int n, const QString& value);
    double Number(int n) const;
    void SetNumber(int n, double value);
    bool Flag(int n) const;
    void SetFlag(int n, bool value);
    PlanDate DateField(int n) const;
    void SetDateField(int n, const QVariant& value);
    double Cost(int n) const;
    void SetCost(int n, double value);
    // Whether any custom field may hold a value (the plan file writes only those).
    bool HasCustomFields() const { return !custom_.empty() || flags_ != 0; }

    // Links, in the order written. The text is the normalised successor list.
    QString Successors() const;
    void SetSuccessors(const QString& text);
    std::vector<Task*> SuccessorTasks() const;
    QString Predecessors() const;
    void SetPredecessors(const QString& text);
    std::vector<Task*> PredecessorTasks() const;
    const std::vector<Link>& SuccessorLinks() const { return successors_; }
    // Adds one link from this task to `successor` (replacing an existing link between the two).
    void LinkSuccessor(Task& successor, LinkType type = LinkType::FS, double lag = 0,
                       TimeUnit lagUnit = TimeUnit::Days);

    const std::vector<std::unique_ptr<Assignment>>& Assignments() const { return assignments_; }
    Assignment& Assign(Resource& resource, double units = 1.0);
    // "Name[units]" items joined by the list separator; writing creates missing resources.
    QString ResourceNames() const;
    void SetResourceNames(const QString& text);

    // Every field by its name ("Text1", "% Complete", "Start", "Resource Names" ...): the typed value
    // (dates as QDateTime or "NA", flags as bool, numbers as double, durations in minutes).
    QVariant Field(const QString& name) const;
    void SetField(const QString& name, const QVariant& value);
    // A field name worked out once, for writing the same field on task after task.
    struct FieldId {
        int field = 0;
        int n = 0;
    };
    static std::optional<FieldId> FindField(const QString& name);
    void SetField(FieldId id, const QString& name, const QVariant& value);
    // The same for a text as a file holds it, read as SetField reads a text; no variant, and a string
    // only for a field that keeps the text.
    void SetFieldText(FieldId id, const QString& name, QStringView text);
    // A field that keeps its text as it stands (names, WBS codes, notes, texts): a caller that holds the
    // text already gives it whole, and tasks of the same text share it.
    static bool KeepsText(FieldId id);
    void SetFieldText(FieldId id, const QString& name, const QString& text);
    // The field as the sheet shows it ("Yes", "2 days", "1/5/2026 08:00").
    QString GetField(const QString& name) const;
    static bool IsFieldName(const QString& name);

    // While a file's line fills a new task field by field, its finish is worked out once, when the line
    // is done, rather than by each of the calendar, start and duration it is given.
    void HoldFinish() { finishHeld_ = true; }
    void SettleFinish();

    // Written by the scheduler and the summary roll-up only.
    void WriteSchedule(const ScheduleDates& dates);
    void WriteRollup(int64_t duration, int64_t work, int percentComplete, PlanDate actualStart, PlanDate actualFinish);
    // The stored values, without bringing the plan up to date first (for the scheduler).
    PlanDate StoredStart() const { return start_; }
    PlanDate StoredFinish() const
    {
        DueFinish();
        return finish_;
    }
    int64_t StoredDuration() const { return duration_; }
    int StoredOutlineLevel() const { return level_; }
    PlanDate StoredActualStart() const { return actualStart_; }
    PlanDate StoredActualFinish() const { return actualFinish_; }

  private:
    friend class Tasks;
    friend class Project;
    friend class PlanFileAccess; // plan files restore the stored fields as they are
    friend class PlanEdit;       // undo puts the stored fields back as they were

    // A custom field other than a flag. A plan of thousands of tasks sets a few of the ninety on each, so
    // only those are held: a text as written, a number, cost or date only when it is not 0 or NA.
    enum CustomSlot : uint8_t { kTextSlot, kNumberSlot, kDateSlot, kCostSlot };
    struct CustomValue {
        CustomSlot slot;
        uint8_t n;
        QString text;
        double number = 0; // a number or a cost
        PlanDate date;
    };
    const CustomValue* FindCustom(CustomSlot slot, int n) const;
    // The held value, added when missing.
    CustomValue& HoldCustom(CustomSlot slot, int n);
    void DropCustom(CustomSlot slot, int n);
    void Changed(bool schedule) const;
    // The finish the calendar gives start and duration; only marked as due while the finish is held.
    void FinishFromDuration();
    // A due finish worked out, for whatever reads it.
    void DueFinish() const;
    void Refresh() const;
    void RefreshOutline() const;
    void RefreshIfSummary() const;
    int64_t MinutesOf(const QVariant& value, TimeUnit defaultUnit) const;
    int64_t MinutesOfText(QStringView text, TimeUnit defaultUnit) const;
    // The setters once their value is read: a text and a variant take the same road from there.
    void PutStart(PlanDate start);
    void PutDuration(int64_t minutes);
    void PutConstraintDate(PlanDate date);
    void PutDateField(int n, PlanDate date);
    // The time of day a constraint date without one takes: the finish time for a finish constraint.
    int ConstraintMinute() const;
    static int64_t CheckedMinutes(int64_t minutes, const QVariant& value);
    void UnlinkSuccessor(Task* successor);
    void AddLink(Task& successor, LinkType type, double lag, TimeUnit lagUnit);
    // With calculation on, a link that closes a loop is refused as it is written.
    void CheckNoLoop(const std::vector<std::pair<Task*, Task*>>& added) const;
    void ClearSuccessors();
    void ClearPredecessors();

    Project* project_;
    int id_ = 0;
    int uniqueId_;
    QString name_;
    QString wbs_;
    QString notes_;
    int level_ = 1;
    bool summary_ = false;
    mutable uint64_t rolledUpAt_ = 0; // the plan's change count at the last roll-up of a subtree holding it
    Task* parent_ = nullptr;
    std::vector<Task*> children_; // built with the outline, so a walk over the plan does not rescan subtrees
    bool milestone_ = false;
    bool finishHeld_ = false;
    mutable bool finishDue_ = false;
    PlanDate start_;
    mutable PlanDate finish_;
    PlanDate earlyStart_, earlyFinish_, lateStart_, lateFinish_;
    int64_t duration_ = 0;
    int64_t work_ = 0;
    int constraintType_ = kAsSoonAsPossible;
    PlanDate constraintDate_;
    const BaseCalendar* calendar_ = nullptr;
    PlanDate baselineStart_, baselineFinish_;
    PlanDate actualStart_, actualFinish_;
    int percentComplete_ = 0;
    double actualCost_ = 0;
    double baselineCost_ = 0;
    std::vector<CustomValue> custom_;
    uint32_t flags_ = 0;
    std::vector<Link> successors_;
    std::vector<Task*> predecessors_;
    std::vector<std::unique_ptr<Assignment>> assignments_;
};

} // namespace msp
