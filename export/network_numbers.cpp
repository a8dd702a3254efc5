// SPDX-License-Identifier: MIT
// The network road knows a plan's networks only by the numbers in Text30. A network it created gets its
// number from SAP (a network type with internal numbering replaces the key sent), and a plan still
// naming the source network, or "X", would create the network again at the next export. So the numbers
// SAP gave go into Text30 of the network's activity tasks and of the milestone tasks after them, and
// the planner is asked whether to save the plan now: the file is the planner's, never saved unasked.

#include "core/app.h"
#include "core/plan_origin.h"
#include "core/processing_log_lines.h"
#include "core/startup.h"
#include "export/network_engine.h"

#include <QHash>
#include <QSet>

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

// The Text30 numbers of the plan that are not the target's: neither held by SAP in this run nor given by
// it ("X" marks a new network and is no number).
QStringList OtherNumbers(NetworkRun& n, const QHash<QString, QString>& numbers)
{
    const QSet<QString> given(numbers.begin(), numbers.end());
    QStringList others;
    QSet<QString> seen;
    for (const auto& task : n.run.plan.Tasks()) {
        const QString t = task ? task->Text(30) : QString();
        if (!t.isEmpty() && !t.toUpper().contains(QLatin1Char('X')) && !n.sap.networks.contains(t) &&
            !given.contains(t) && !seen.contains(t)) {
            seen.insert(t);
            others << t;
        }
    }
    return others;
}

} // namespace

void TakeNetworkNumbers(NetworkRun& n)
{
    const QHash<QString, QString> numbers = GivenNumbers(n);
    n.run.Edit([&] { WriteNumbers(n, numbers); });
    QStringList lines;
    const Settings& s = n.app.settings;
    const auto say = [&](const QString& en, const QString& pt) { AddInLogLanguages(lines, s, en, pt); };
    for (const QString& key : n.createdNetworks)
        say(QStringLiteral("Network %1 is %2 in Text30 of the plan").arg(key, numbers.value(key)),
            QStringLiteral("Rede %1 é %2 no Text30 do plano").arg(key, numbers.value(key)));
    // Once every number of the plan is the target's, the author names the target: the next export into
    // it updates these networks, an export into another system or client creates its own. A plan still
    // naming another's numbers keeps its author, so that those are never taken here.
    const PlanOrigin target = SessionOrigin(n.app);
    msp::Project& plan = n.run.plan;
    if (ParsePlanOrigin(plan.Info().author) != target) {
        const QStringList others = OtherNumbers(n, numbers);
        if (others.isEmpty()) {
            n.run.Edit([&] {
                plan.Info().author = SummaryAuthor(n.app);
                plan.MarkChanged(false, false);
            });
            say(QStringLiteral("The plan's author is %1: its Text30 numbers are those of system %2 client %3")
                    .arg(plan.Info().author, target.systemId, target.client),
                QStringLiteral("O autor do plano é %1: os números do Text30 são do sistema %2, mandante %3")
                    .arg(plan.Info().author, target.systemId, target.client));
        } else {
            say(QStringLiteral("The plan's author stays %1: Text30 still names networks %2, not of system %3 client %4")
                    .arg(plan.Info().author, others.join(QStringLiteral(", ")), target.systemId, target.client),
                QStringLiteral("O autor do plano continua %1: o Text30 ainda nomeia as redes %2, que não são do "
                               "sistema %3, mandante %4")
                    .arg(plan.Info().author, others.join(QStringLiteral(", ")), target.systemId, target.client));
        }
    }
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
