// SPDX-License-Identifier: MIT
// The network road knows a plan's networks only by the numbers in Text30. A network it created gets its
// number from SAP (a network type with internal numbering replaces the key sent), and a plan still
// naming the source network, or "X", would create the network again at the next export. So the numbers
// SAP gave go into Text30 of the network's activity tasks and of the milestone tasks after them, and
// the plan is saved.

#include "core/app.h"
#include "core/processing_log_lines.h"
#include "core/startup.h"
#include "export/network_engine.h"

#include <QHash>

namespace
{

// Key sent -> number SAP gave, from the message rows of the call; a key SAP kept (external numbering)
// is its own number, as SAP stores it.
QHash<QString, QString> GivenNumbers(NetworkRun& n)
{
    QHash<QString, QString> numbers;
    for (const QString& key : n.createdNetworks)
        numbers.insert(key, key.toUpper());
    const sapgui::TablePtr& messages = n.app.maintain.gEMessageTable;
    for (int r = 1; r <= RowCount(messages); ++r) {
        const QString key = Cell(messages, r, QStringLiteral("EXTERNAL_OBJECT_ID"));
        const QString number = Cell(messages, r, QStringLiteral("INTERNAL_OBJECT_ID"));
        if (Cell(messages, r, QStringLiteral("OBJECT_TYPE")) == QLatin1String("Network") && numbers.contains(key) &&
            !number.isEmpty())
            numbers.insert(key, number);
    }
    return numbers;
}

} // namespace

void TakeNetworkNumbers(NetworkRun& n)
{
    const QHash<QString, QString> numbers = GivenNumbers(n);
    QStringList lines;
    // The last activity task's Text30 before and after, for the milestone tasks that follow it.
    QString before, after;
    for (const auto& owned : n.run.plan.Tasks()) {
        if (!owned)
            continue;
        msp::Task& task = *owned;
        if (task.Summary()) {
            before.clear();
            after.clear();
        } else if (!task.Milestone()) {
            before = task.Text(30);
            after.clear();
            const QString key = n.TaskNetwork(task);
            if (numbers.contains(key)) {
                after = numbers.value(key);
                task.SetText(30, after);
            }
        } else if (!after.isEmpty() && task.Text(30) == before) {
            task.SetText(30, after);
        }
    }
    for (const QString& key : n.createdNetworks)
        lines << QStringLiteral("Network ") + key + QStringLiteral(" is ") + numbers.value(key) +
                     QStringLiteral(" in Text30 of the plan");
    msp::Application& msp = *n.app.startup.gMSProject;
    try {
        if (&msp.ActiveProject() == &n.run.plan && !n.run.plan.Path().isEmpty())
            msp.FileSave();
        else
            lines << QStringLiteral("The plan was not saved: save it before the next export");
    } catch (const rt::RuntimeError& e) {
        lines << QStringLiteral("The plan was not saved (") + e.description() +
                     QStringLiteral("): save it before the next export");
    }
    AppendToLog(n.app, lines);
}
