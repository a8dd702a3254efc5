// SPDX-License-Identifier: MIT
#pragma once
// The network export engine: sends the networks of the open plan (networks, activities, activity
// elements, activity milestones, relations) in one Maintain call, each object as an "Update" of what SAP
// holds or a "Create" of what it does not. It walks the plan's tasks once per stage; what SAP held
// before the run is looked up through indexes built once, with the first-match rules of a scan in table
// order.
//
// Kinds of plan entries: a blank row (skipped), a summary task (a WBS element), an activity task (neither
// summary nor milestone), a milestone task (sent by the activity milestone stage only).

#include "core/log_state.h"
#include "export/export_run.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>
#include <vector>

// What SAP held, indexed for the stages' look-ups.
struct SapNetworkIndex {
    SapNetworkIndex() = default;
    // The keys below are slices of the texts that hold them.
    SapNetworkIndex(const SapNetworkIndex&) = delete;
    SapNetworkIndex& operator=(const SapNetworkIndex&) = delete;

    // The keys of the activities and of the relations, each run into one text: a large project's index
    // makes no text per row.
    QString activityKeys, relationKeys;
    // Activities: the last row of each (WBS element, activity) (a key held at all has one), networks in
    // use, and the (network, activity) pairs.
    QHash<QStringView, int> lastByWbsActivity;
    QSet<QString> networks;
    // The first row of each (network, activity): an activity's identity.
    QHash<QStringView, int> networkActivities;
    // Element rows of each (network, activity, work center), in table order, and the highest element
    // number "Rnnn" of each (network, activity).
    QHash<QString, QList<int>> elements;
    QHash<QString, int> highestElement;
    // Milestone rows of each (network, activity), in table order.
    QHash<QString, QList<int>> milestones;
    // Relation keys: type and the four keys run together.
    QSet<QStringView> relations;
    int activityRows = 0;

    void Build(const SapProjectTables& sap);
};

// Joins the parts of a look-up key.
QString Key(const QString& a, const QString& b, const QString& c = {});

struct NetworkRun {
    NetworkRun(ExportRun& run, const QString& mode, int16_t count);
    ~NetworkRun();
    NetworkRun(const NetworkRun&) = delete;
    NetworkRun& operator=(const NetworkRun&) = delete;

    ExportRun& run;
    App& app;
    QString mode;  // "PRJ" or "NET"
    int16_t count; // networks the caller read from SAP
    SapNetworkIndex sap;

    // Network key of each task by ID: the SAP network, or the key of a network created in this call.
    QStringList taskNetwork;
    QString currentWbs;
    QString currentNetwork;
    // Keys of the networks created in this call, in the order made.
    QStringList createdNetworks;
    int taskPosition = 0;

    rt::Integer& gNetworkCount;
    rt::Long& gTaskCount;
    rt::Integer& gActivityMilestoneRow;
    rt::Integer& gRelationRow;
    rt::Integer& gActivityElementRow;

    // Tasks whose activity number was derived from the ID, by ID (their WBS was no number of their own).
    QSet<int> derivedNumbers;
    // The first sight of a task: whether its number is derived, and the planner's own WBS codes (by
    // unique ID) that the network road gives back when the run ends.
    QSet<int> numbered;
    QHash<int, QString> plannerCodes;
    // A task as the messages name it; its label is made only for a message, as a large call has
    // an owner and a row per activity.
    struct RowTask {
        int id = -1; // none
        QString name;
    };
    // The task that holds each (network, activity) in this call, and the task of each activity row.
    QHash<QString, RowTask> activityOwners;
    std::vector<RowTask> activityRowTasks;
    // Networks that got their update row.
    QSet<QString> updatedNetworks;
    // Relations alone were asked for and SAP holds no activity: the run ends with that message.
    bool nothingToRelate = false;

    QString& TaskNetwork(const msp::Task& task);
    // The row of the activity SAP holds as this task, by its identity (network and activity); 0 for none.
    int HeldActivity(const msp::Task& task);
    // Writes the task's activity number into its WBS the first time the run meets the task (later
    // stages keep the number the run gave it).
    void TakeNumber(msp::Task& task);
    bool Derived(const msp::Task& task) const { return derivedNumbers.contains(task.ID()); }
    // The network road writes no activity number over a WBS the planner gave in another form.
    void GiveBackPlannerCodes();
    // How the log and the messages name a task.
    static QString Label(const msp::Task& task);
    static QString Label(int id, const QString& name);
    // The label of the task of an activity row; empty for none.
    QString RowLabel(int row) const;
    bool IsActivity(const msp::Task& task) const { return !task.Summary() && !task.Milestone(); }
    // A summary task sets currentWbs to its upper-cased WBS; answers whether the task was one.
    bool TakeSummary(const msp::Task& task);
};

// Sets the counters of networks, activities, elements, activity milestones and relations to 0, or to
// those of another log state.
void ClearNetworkCounters(LogState& log);
void TakeNetworkCounters(LogState& log, const LogState& from);
// Runs the whole engine and writes the closing report (or ends through the export's error path).
void MaintainNetworks(ExportRun& run, const QString& mode, int16_t count);
// The engine in two steps, so that the project road can check its network call before its WBS calls:
// the tables of the call filled and checked (one row per object) with nothing sent, null when the run
// ended there; then the call and the closing report. Both raise on a failure.
std::unique_ptr<NetworkRun> PrepareNetworks(ExportRun& run, const QString& mode, int16_t count);
void SendNetworks(NetworkRun& n);

// The activity number into the task's WBS, and the task's network from what SAP holds (or the network
// of the activity task before it).
void TakeSapNetwork(NetworkRun& n, msp::Task& task);

// The stages, in the order the engine runs them.
void NetworkStageA(NetworkRun& n);
void NetworkStageB(NetworkRun& n);
void NetworkStageC(NetworkRun& n);
// Once every task has its network: a number derived from an ID that SAP or another task of the run
// already holds in that network moves to the next free number, and the log names the task.
void NumberActivities(NetworkRun& n);
void ActivityStageD(NetworkRun& n);
void ActivityStageE(NetworkRun& n);
void ActivityElementWalks(NetworkRun& n);
void ElementPass(NetworkRun& n);
void ActivityMilestoneWalks(NetworkRun& n);
void RelationPrepass(NetworkRun& n);
void RelationWalks(NetworkRun& n);

// The item of a successor text that belongs to each successor task, in the order of the tasks: the item
// whose head names the task's ID, else the item at the task's position when that item names no task,
// else "" (the relation then takes the type and lag of the item split before it). None when the text is
// empty.
QStringList SuccessorItems(const QString& text, const QString& separator, const std::vector<msp::Task*>& successors);

// After a network export that created networks: the numbers SAP gave them go into the plan's Text30
// (the network road finds its networks by Text30 alone), and the planner is asked whether to save the
// plan now.
void TakeNetworkNumbers(NetworkRun& n);
