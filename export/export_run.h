// SPDX-License-Identifier: MIT
#pragma once
// One export run from a plan to SAP PS: what the walks over the plan share (the plan, SAP's tables as
// read before the run, the row counters of the parameter tables) and how the run's Maintain calls are
// judged. A run lives from the export command's WBS step (or the network export's driver) to its
// closing report; nothing of it outlives the command except the counters of the closing summary, which
// live in the log state.

#include "core/plan_origin.h"
#include "core/status_message.h"
#include "platform/msproject/application.h"
#include "platform/msproject/project.h"
#include "platform/runtime/integer.h"
#include "platform/sapgui/data_object.h"

#include <QString>
#include <memory>
#include <vector>

struct App;

// What SAP held of the project before the run (read-only for the walks; null tables count as empty).
struct SapProjectTables {
    sapgui::TablePtr wbsElements;   // gEWbsElementTable
    sapgui::TablePtr wbsMilestones; // gEWbsMilestoneTable
    sapgui::TablePtr activities;    // gEActivityTable (or the network reader's activities)
    sapgui::TablePtr elements;      // gEActivityElement
    sapgui::TablePtr milestones;    // gEActivityMilestone
    sapgui::TablePtr relations;     // gERelation
};

struct ExportRun {
    // The run marks the plan as one a road runs on, and hears when it is closed under the run.
    ExportRun(App& app, msp::Project& plan);
    ~ExportRun();
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;

    App& app;
    msp::Project& plan;
    SapProjectTables sap;
    QString timeUnitIso; // of the SAP project definition: durations are sent only for "DAY"
    double hoursPerDay = 8.0;
    // The network road: the system and client the plan's Text30 numbers belong to, when not the target's
    // (no number is then taken for an SAP network of the target).
    std::optional<PlanOrigin> foreignNumbers;
    rt::Integer taskTotal; // entries of the plan's task list, taken once
    // The part of the progress display the walks under way fill (the project road builds its network
    // call before its WBS calls, in the first part).
    double progressShare = 1.0;

    // Row counters of the parameter tables (16-bit, as SAP's reference numbers are counted).
    rt::Integer gObjectCount; // hierarchy rows, then WBS element rows
    rt::Integer gWbsMilestoneRow;

    // The first failing return of the run: a later call that goes through must not hide it.
    QString failedMessage;
    QString failedNumber;

    // Whether the plan is still open; a run whose plan was closed touches it no more.
    bool PlanOpen() const { return !planClosed_; }
    // Raises, so that the run ends through its error path, when the plan was closed or changed under the
    // run (a change the run did not make itself: the plan window's, the resources window's).
    void CheckPlan() const;
    // The run's own change of the plan (the numbers it gives tasks): made here, it is no change under
    // the run.
    template <typename F> void Edit(F f)
    {
        CheckPlan();
        f();
        edits_ = plan.Edits();
    }
    // One progress step of a walk: weight / taskTotal, then pending window events.
    void Step(double weight);
    // Walks the plan's task list in order: f for each task (blank rows skipped), and a progress step of
    // the walk's weight after every entry, blank rows included.
    template <typename F> void Walk(double weight, F f);
    // Raises the progress display to p when it is below.
    void RaiseProgress(double p);
    // Judges a Maintain call: message box for a return message, message rows to the log. True when the
    // run must stop (both a message and rows came back).
    bool JudgeMaintain();
    // Before the closing report: a run in which any call failed is reported as not completed.
    void RestoreFailure();
    // The running message of one item of a walk: what is done, then the item's parts.
    void ShowItem(QStringView what, const QString& part, const QString& more = {});

  private:
    msp::Application* application_;
    int listener_ = 0;
    std::unique_ptr<msp::BusyPlan> busy_;
    bool planClosed_ = false;
    uint64_t edits_ = 0; // the plan's count of changes after the run's last own change
    StatusTexts itemTexts_;
};

template <typename F> void ExportRun::Walk(double weight, F f)
{
    // By position, the count read anew: a task the planner adds while window events run neither leaves
    // the walk on a moved list nor is missed.
    CheckPlan();
    for (int id = 1; id <= plan.Tasks().Count(); ++id) {
        if (msp::Task* task = plan.Tasks().ByID(id))
            f(*task);
        Step(weight);
        CheckPlan();
    }
}

// Rows of an SAP table (0 for none).
int RowCount(const sapgui::TablePtr& table);
// A cell of an SAP table as text.
QString Cell(const sapgui::TablePtr& table, int row, const QString& field);
// Days from one plan date to another, with fraction (as dates subtract).
double DaysBetween(msp::PlanDate later, msp::PlanDate earlier);
// A plan date as a cell value: the date, or "" for none (SAP's initial date; never the text "NA").
QVariant DateCell(msp::PlanDate date);
// Put of DateCell(date), the date written without a variant.
void PutDate(sapgui::Table& table, int row, const char* field, msp::PlanDate date);
