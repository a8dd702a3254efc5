// SPDX-License-Identifier: MIT
// Stages A to C of the network engine: the network of every activity task among what SAP holds, an
// "Update" row for each run of tasks in one existing network, and the new networks the plan asks for.
// A plan marks its networks in Text30: the network number (the import writes it there), or "X" anywhere
// to start a new network at that task.

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/processing_log_lines.h"
#include "core/task_fields.h"
#include "export/network_engine.h"
#include "export/row_cells.h"
#include "platform/runtime/text.h"

namespace
{

// The summary task last passed (stages B and C).
struct SummaryState {
    QString name;
    msp::PlanDate start, finish;

    void Take(const msp::Task& task)
    {
        name = task.Name();
        start = task.Start();
        finish = task.Finish();
    }
};

// The fields an update and a create row share: the element, the MRP controller, the scheduling.
void WriteCommon(NetworkRun& n, sapgui::Table& table, int row, const SummaryState& summary, bool create)
{
    const Settings& s = n.app.settings;
    if (!n.currentWbs.isEmpty())
        Put(table, row, "WBS_ELEMENT", n.currentWbs);
    if (create) {
        Put(table, row, "NETWORK_TYPE", s.TipoNet);
        Put(table, row, "PROFILE", s.PerfilNet);
        Put(table, row, "PLANT", s.PlantNet);
    }
    Put(table, row, "MRP_CONTROLLER", s.MrpNet);
    if (!s.SchedNet.isEmpty()) {
        Put(table, row, "SCHED_TYPE", s.SchedNet);
        PutDate(table, row, "START_DATE", summary.start);
        PutDate(table, row, "FINISH_DATE", summary.finish);
    }
}

// Why a task whose Text30 names a network starts a new one: SAP holds no such network of the project
// (the number may be another client's), or the plan's numbers are those of another system or client, so
// no network of SAP is taken for it.
void NotHeldLines(QStringList& lines, const NetworkRun& n, const msp::Task& task, const QString& text30,
                  const QString& key)
{
    const Settings& s = n.app.settings;
    const auto say = [&](const QString& en, const QString& pt) { AddInLogLanguages(lines, s, en, pt); };
    const QString label = NetworkRun::Label(task);
    if (const std::optional<PlanOrigin>& origin = n.run.foreignNumbers)
        say(QStringLiteral("Task %1: network %2 is a number of system %3 client %4; the task starts new network %5")
                .arg(label, text30, origin->systemId, origin->client, key),
            QStringLiteral(
                "Tarefa %1: a rede %2 é um número do sistema %3, mandante %4; a tarefa inicia a nova rede %5")
                .arg(label, text30, origin->systemId, origin->client, key));
    else if (n.mode == QLatin1String("PRJ"))
        say(QStringLiteral("Task %1: SAP holds no network %2 in project %3; the task starts new network %4")
                .arg(label, text30, s.Project, key),
            QStringLiteral("Tarefa %1: o SAP não tem a rede %2 no projeto %3; a tarefa inicia a nova rede %4")
                .arg(label, text30, s.Project, key));
    else
        say(QStringLiteral("Task %1: SAP holds no network %2; the task starts new network %3").arg(label, text30, key),
            QStringLiteral("Tarefa %1: o SAP não tem a rede %2; a tarefa inicia a nova rede %3")
                .arg(label, text30, key));
}

QString ProfitCenter(NetworkRun& n, const msp::Task& task)
{
    const Settings& s = n.app.settings;
    return TaskFieldText(s.OtherFiel[3], s.ProfitCtr, task, n.app.locale);
}

} // namespace

void TakeSapNetwork(NetworkRun& n, msp::Task& task)
{
    n.TakeNumber(task);
    const QString text30 = task.Text(30);
    QString network;
    // In table order a row of the Text30 network wins; otherwise the last row of this element and
    // activity does. A number derived from the ID names no activity of the element: a new task whose ID
    // equals an activity number is not that activity.
    if (!text30.isEmpty() && n.sap.networks.contains(text30)) {
        network = text30;
    } else if (const int row = n.Derived(task) ? 0 : n.sap.lastByWbsActivity.value(Key(n.currentWbs, task.WBS()));
               row > 0) {
        network = Cell(n.run.sap.activities, row, QStringLiteral("NETWORK"));
    }
    if (!network.isEmpty()) {
        n.TaskNetwork(task) = network;
        n.currentNetwork = network;
        n.run.ShowItem(u"Comparing NetworkActivity ", network, task.WBS());
    } else {
        n.TaskNetwork(task) = n.currentNetwork;
    }
}

void NetworkStageA(NetworkRun& n)
{
    n.run.Walk(0.03, [&](msp::Task& task) {
        if (!n.TakeSummary(task) && n.IsActivity(task))
            TakeSapNetwork(n, task);
    });
}

void NetworkStageB(NetworkRun& n)
{
    MaintainParameters& m = n.app.maintain;
    SummaryState summary;
    n.currentNetwork.clear();
    n.run.Walk(0.02, [&](msp::Task& task) {
        if (n.TakeSummary(task)) {
            summary.Take(task);
            return;
        }
        if (!n.IsActivity(task) || n.TaskNetwork(task) == n.currentNetwork)
            return;
        n.currentNetwork = n.TaskNetwork(task);
        // A network whose tasks lie apart in the plan is updated once.
        if (n.currentNetwork.isEmpty() || n.updatedNetworks.contains(n.currentNetwork))
            return;
        n.updatedNetworks.insert(n.currentNetwork);
        const int row = ++n.gNetworkCount;
        ++n.app.log.gNetworksUpdated;
        m.gINetwork->appendrow();
        Put(*m.gINetwork, row, "NETWORK", n.currentNetwork);
        WriteCommon(n, *m.gINetwork, row, summary, false);
        Put(*m.gINetwork, row, "PROFIT_CTR", ProfitCenter(n, task));
        m.gINetworkUpdate->appendrow();
        Flag(*m.gINetworkUpdate, row, {"NETWORK", "MRP_CONTROLLER", "PROFIT_CTR"});
        if (!n.currentWbs.isEmpty())
            Flag(*m.gINetworkUpdate, row, {"WBS_ELEMENT"});
        if (!n.app.settings.SchedNet.isEmpty())
            Flag(*m.gINetworkUpdate, row, {"SCHED_TYPE", "START_DATE", "FINISH_DATE"});
        AddMethodRow(n.app, QStringLiteral("Network"), QStringLiteral("Update"), n.currentNetwork, int16_t(row));
    });
    if (n.app.log.gNetworksUpdated > n.count)
        n.app.log.gNetworksUpdated = n.count;
}

void NetworkStageC(NetworkRun& n)
{
    MaintainParameters& m = n.app.maintain;
    SummaryState summary;
    QString referenceText30;
    bool referenceTaken = false;
    QStringList notHeld;
    bool newNetworkPending = false;
    n.run.Walk(0.05, [&](msp::Task& task) {
        if (n.TakeSummary(task)) {
            summary.Take(task);
            newNetworkPending = true;
            referenceTaken = false;
            return;
        }
        if (!n.IsActivity(task))
            return;
        const QString t = task.Text(30);
        const bool newMark = t.toUpper().contains(QLatin1Char('X'));
        if (!referenceTaken && !newMark) {
            referenceText30 = t;
            referenceTaken = true;
        }
        if (newMark || (!t.isEmpty() && t != referenceText30))
            newNetworkPending = true;
        // A task "found" only through the remembered Text30 may still have no network of its own.
        const bool found =
            ((!n.Derived(task) && n.sap.lastByWbsActivity.contains(Key(n.currentWbs, task.WBS()))) ||
             (!t.isEmpty() && n.sap.networks.contains(t)) || (t == referenceText30 && n.sap.activityRows > 0)) &&
            !n.TaskNetwork(task).isEmpty();
        if (found) {
            n.currentNetwork = n.TaskNetwork(task);
            newNetworkPending = false;
            n.run.ShowItem(u"Comparing Network ", n.TaskNetwork(task));
            return;
        }
        // An activity is never sent without a network (SAP refuses the whole call): with no network to
        // join, as before the first summary task of a plan without WBS, the task starts one.
        if (!newNetworkPending && !n.currentNetwork.isEmpty()) {
            n.TaskNetwork(task) = n.currentNetwork;
            return;
        }
        referenceText30 = t;
        newNetworkPending = false;
        const int row = ++n.gNetworkCount;
        ++n.app.log.gNetworksCreated;
        const QString key = QStringLiteral("VEK0000") + rt::Format(row, QStringLiteral("00000"));
        if (!t.isEmpty() && !newMark)
            NotHeldLines(notHeld, n, task, t, key);
        n.TaskNetwork(task) = key;
        n.currentNetwork = key;
        n.createdNetworks << key;
        m.gINetwork->appendrow();
        if (!n.currentWbs.isEmpty())
            Put(*m.gINetwork, row, "WBS_ELEMENT", n.currentWbs);
        Put(*m.gINetwork, row, "NETWORK", key);
        WriteCommon(n, *m.gINetwork, row, summary, true);
        Put(*m.gINetwork, row, "SHORT_TEXT", summary.name);
        Put(*m.gINetwork, row, "PROFIT_CTR", ProfitCenter(n, task));
        AddMethodRow(n.app, QStringLiteral("Network"), QStringLiteral("Create"), key, int16_t(row));
    });
    if (!notHeld.isEmpty())
        AppendToLog(n.app, notHeld);
}
