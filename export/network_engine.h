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
#include <vector>

// What SAP held, indexed for the stages' look-ups.
struct SapNetworkIndex {
    // Activities: the first and the last row of each (WBS element, activity), networks in use, and the
    // (network, activity) pairs.
    QHash<QString, int> firstByWbsActivity, lastByWbsActivity;
    QSet<QString> networks;
    QSet<QString> networkActivities;
    // Element rows of each (network, activity, work center), in table order, and the highest element
    // number "Rnnn" of each (network, activity).
    QHash<QString, QList<int>> elements;
    QHash<QString, int> highestElement;
    // Milestone rows of each (network, activity), in table order.
    QHash<QString, QList<int>> milestones;
    // Relation keys: type and the four keys run together.
    QSet<QString> relations;
    int activityRows = 0;

    void Build(const SapProjectTables& sap);
};

// Joins the parts of a look-up key.
QString Key(const QString& a, const QString& b, const QString& c = {});

struct NetworkRun {
    NetworkRun(ExportRun& run, const QString& mode, int16_t count);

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

    QString& TaskNetwork(const msp::Task& task);
    bool IsActivity(const msp::Task& task) const { return !task.Summary() && !task.Milestone(); }
    // A summary task sets currentWbs to its upper-cased WBS; answers whether the task was one.
    bool TakeSummary(const msp::Task& task);
};

// Sets the counters of networks, activities, elements, activity milestones and relations to 0.
void ClearNetworkCounters(LogState& log);
// Runs the whole engine and writes the closing report (or ends through the export's error path).
void MaintainNetworks(ExportRun& run, const QString& mode, int16_t count);

// The activity number into the task's WBS, and the task's network from what SAP holds (or the network
// of the activity task before it).
void TakeSapNetwork(NetworkRun& n, msp::Task& task);

// The stages, in the order the engine runs them.
void NetworkStageA(NetworkRun& n);
void NetworkStageB(NetworkRun& n);
void NetworkStageC(NetworkRun& n);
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
// (the network road finds its networks by Text30 alone), and the plan is saved.
void TakeNetworkNumbers(NetworkRun& n);
