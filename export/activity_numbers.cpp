// SPDX-License-Identifier: MIT
// Which activity each task is, once every task has its network: a WBS that is an activity number names
// the activity; a number derived from the ID names an SAP activity only when the task's Text30 names
// that network and no task claims it by its WBS, and otherwise moves to the next number free in the
// network.

#include "core/app.h"
#include "core/processing_log_lines.h"
#include "export/network_engine.h"
#include "platform/runtime/text.h"

namespace
{

// The next number after `number` that neither SAP nor another task of the run holds in the network;
// empty when the network has none left.
QString NextFree(const NetworkRun& n, const QString& network, const QString& number)
{
    for (int value = number.toInt() + 1; value <= 9999; ++value) {
        const QString candidate = rt::Format(value, QStringLiteral("0000"));
        const QString key = Key(network, candidate);
        if (!n.sap.networkActivities.contains(key) && !n.activityOwners.contains(key))
            return candidate;
    }
    return {};
}

} // namespace

void NumberActivities(NetworkRun& n)
{
    n.run.Walk(0.0, [&](msp::Task& task) {
        if (!n.IsActivity(task))
            return;
        n.TakeNumber(task);
        const QString key = Key(n.TaskNetwork(task), task.WBS());
        if (!n.Derived(task) && !n.activityOwners.contains(key))
            n.activityOwners.insert(key, {task.ID(), task.Name()});
    });
    QStringList lines;
    const Settings& s = n.app.settings;
    n.run.Walk(0.0, [&](msp::Task& task) {
        if (!n.IsActivity(task) || !n.Derived(task))
            return;
        const QString network = n.TaskNetwork(task);
        const QString number = task.WBS();
        const QString key = Key(network, number);
        const bool heldBySap = n.sap.networkActivities.contains(key);
        if (!n.activityOwners.contains(key) && (!heldBySap || task.Text(30) == network)) {
            n.activityOwners.insert(key, {task.ID(), task.Name()});
            return;
        }
        const QString free = NextFree(n, network, number);
        if (free.isEmpty())
            rt::Raise(rt::kInvalidCall,
                      QStringLiteral("Task %1: network %2 has no free activity number left; nothing was sent.")
                          .arg(NetworkRun::Label(task), network));
        n.run.Edit([&] { task.SetWBS(free); });
        n.activityOwners.insert(Key(network, free), {task.ID(), task.Name()});
        const auto owner = n.activityOwners.constFind(key);
        const QString holder =
            owner == n.activityOwners.cend() ? QStringLiteral("SAP") : NetworkRun::Label(owner->id, owner->name);
        AddInLogLanguages(lines, s,
                          QStringLiteral("Task %1: activity %2 of network %3 belongs to %4; the task becomes %5")
                              .arg(NetworkRun::Label(task), number, network, holder, free),
                          QStringLiteral("Tarefa %1: a atividade %2 da rede %3 já é de %4; a tarefa passa a %5")
                              .arg(NetworkRun::Label(task), number, network, holder, free));
    });
    if (!lines.isEmpty())
        AppendToLog(n.app, lines);
}
