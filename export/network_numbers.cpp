// SPDX-License-Identifier: MIT
// The network road knows a plan's networks only by the numbers in Text30. A network it created gets its
// number from SAP (a network type with internal numbering replaces the key sent), and a plan still
// naming the source network, or "X", would create the network again at the next export. So the numbers
// SAP gave go into Text30 of the network's activity tasks and of the milestone tasks after them, and
// the planner is asked whether to save the plan now: the file is the planner's, never saved unasked.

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

// The numbers into Text30 of the network's activity tasks and of the milestone tasks after them.
void WriteNumbers(NetworkRun& n, const QHash<QString, QString>& numbers)
{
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
}

} // namespace

void TakeNetworkNumbers(NetworkRun& n)
{
    const QHash<QString, QString> numbers = GivenNumbers(n);
    n.run.Edit([&] { WriteNumbers(n, numbers); });
    QStringList lines;
    // In the log's languages, as its other blocks: Portuguese, English, or both.
    const Settings& s = n.app.settings;
    const auto say = [&](const QString& en, const QString& pt) {
        if (s.OptPT)
            lines << pt;
        if (s.OptEN || s.OptCT)
            lines << en;
    };
    for (const QString& key : n.createdNetworks)
        say(QStringLiteral("Network %1 is %2 in Text30 of the plan").arg(key, numbers.value(key)),
            QStringLiteral("Rede %1 é %2 no Text30 do plano").arg(key, numbers.value(key)));
    QString unsaved;
    msp::Application& msp = *n.app.startup.gMSProject;
    const QString question =
        s.OptPT ? QStringLiteral("Os números que o SAP deu às novas redes estão no Text30 do plano.\rSalvar o plano "
                                 "agora, para que a próxima exportação atualize essas redes?")
                : QStringLiteral("The numbers SAP gave the new networks are in Text30 of the plan.\rSave the plan "
                                 "now, so that the next export updates these networks?");
    try {
        if (n.app.ui.MsgBox(question, ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
            unsaved = s.OptPT ? QStringLiteral("resposta Não") : QStringLiteral("answered No");
        else if (!n.run.PlanOpen() || &msp.ActiveProject() != &n.run.plan)
            unsaved = QStringLiteral("another plan is active");
        else
            msp.FileSave();
    } catch (const rt::RuntimeError& e) {
        unsaved = e.description();
    }
    if (!unsaved.isEmpty())
        say(QStringLiteral("The plan was not saved (%1): save it before the next export").arg(unsaved),
            QStringLiteral("O plano não foi salvo (%1): salve-o antes da próxima exportação").arg(unsaved));
    AppendToLog(n.app, lines);
}
