// SPDX-License-Identifier: MIT
#pragma once
// Resources of a plan and the assignments of tasks to them. The resource list may hold empty entries
// (blank rows) whose positions still count as IDs; walkers skip them.

#include <QString>
#include <memory>
#include <vector>

namespace msp
{

class BaseCalendar;
class Task;

class Resource
{
  public:
    Resource(int uniqueId, QString name) : uniqueId_(uniqueId), name_(std::move(name)) {}

    int ID() const { return id_; }
    int UniqueID() const { return uniqueId_; }
    const QString& Name() const { return name_; }
    void SetName(const QString& name);
    const QString& Group() const { return group_; }
    void SetGroup(const QString& group) { group_ = group; }
    const QString& Initials() const { return initials_; }
    void SetInitials(const QString& initials) { initials_ = initials; }
    double MaxUnits() const { return maxUnits_; }
    void SetMaxUnits(double units);
    // The base calendar of the resource's own calendar; null means the project calendar.
    const msp::BaseCalendar* BaseCalendar() const { return baseCalendar_; }
    void SetBaseCalendar(const msp::BaseCalendar* calendar) { baseCalendar_ = calendar; }

  private:
    friend class Resources;
    int id_ = 0;
    int uniqueId_;
    QString name_;
    QString group_;
    QString initials_;
    double maxUnits_ = 1.0;
    const msp::BaseCalendar* baseCalendar_ = nullptr;
};

class Resources
{
  public:
    int Count() const { return int(items_.size()); }
    // The entry at a position from 1; null for an empty entry. Raises 9 outside 1..Count.
    Resource* Item(int index) const;
    // Adds a resource before the given position (0: at the end).
    Resource& Add(const QString& name, int before = 0);
    // Adds a resource that keeps the unique ID a plan file gave it.
    Resource& Restore(int uniqueId, const QString& name);
    void AddBlank(int before = 0);
    // The first resource with that name (letter case ignored), or null.
    Resource* Find(QStringView name) const;
    Resource* FindByUniqueID(int uniqueId) const;

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    friend class PlanEdit; // an undo takes back the resources an edit added
    void Renumber(size_t from);
    std::vector<std::unique_ptr<Resource>> items_;
    int nextUniqueId_ = 1;
};

class Assignment
{
  public:
    Assignment(int uniqueId, msp::Task* task, msp::Resource* resource, double units)
        : uniqueId_(uniqueId), task_(task), resource_(resource), units_(units)
    {
    }
    int UniqueID() const { return uniqueId_; }
    msp::Task& Task() const { return *task_; }
    msp::Resource& Resource() const { return *resource_; }
    QString ResourceName() const { return resource_->Name(); }
    int ResourceID() const { return resource_->ID(); }
    // 1.0 is 100 %.
    double Units() const { return units_; }
    void SetUnits(double units);

  private:
    friend class PlanFileAccess; // plan files keep the unique ID they gave
    int uniqueId_;
    msp::Task* task_;
    msp::Resource* resource_;
    double units_;
};

} // namespace msp
