// SPDX-License-Identifier: MIT
// The frame of the network engine (set-up, the stages in order, the checkpoints) and its end: the one
// Maintain call that carries every network table, the element pass, the closing report.

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/progress.h"
#include "core/result_reporting.h"
#include "core/run_timer.h"
#include "core/status_message.h"
#include "export/network_engine.h"
#include "export/object_rows.h"
#include "export/wbs_maintain.h"

namespace
{

using sapgui::Arg;

QString ProcessingText(const Settings& s)
{
    if (s.ChNet) {
        QString text = QStringLiteral("Processing BAPI Network ") + QStringLiteral("- NetworkActivity");
        if (s.ChRec)
            text += QStringLiteral(" - NetworkActivityElement");
        text += QStringLiteral(" - ActivityMilestone");
        if (s.ChRel)
            text += QStringLiteral(" - NetworkRelation");
        return text + QStringLiteral("...");
    }
    return s.ChRel ? QStringLiteral("Processing BAPI NetworkRelation...") : QString();
}

// The Maintain call of the network tables: on WorkBreakdownStruct with the project definition in
// mode "PRJ", on Network without it in mode "NET". The element pass sends the element tables only.
void CallMaintain(NetworkRun& n, bool elementPass)
{
    MaintainParameters& m = n.app.maintain;
    const bool project = n.mode == QLatin1String("PRJ");
    QList<Arg> args{Arg(QStringLiteral("IMethodProject"), m.gIMethodProject)};
    if (project)
        args << Arg(QStringLiteral("IProjectDefinition"), m.gIProjectDefinition)
             << Arg(QStringLiteral("IProjectDefinitionUp"), m.gIProjectDefinitionUpdate);
    if (!elementPass)
        args << Arg(QStringLiteral("INetwork"), m.gINetwork) << Arg(QStringLiteral("INetworkUpdate"), m.gINetworkUpdate)
             << Arg(QStringLiteral("IActivity"), m.gIActivity)
             << Arg(QStringLiteral("IActivityUpdate"), m.gIActivityUpdate);
    args << Arg(QStringLiteral("IActivityElement"), m.gIActivityElement)
         << Arg(QStringLiteral("IActivityElementUpdate"), m.gIActivityElementUpdate);
    if (!elementPass)
        args << Arg(QStringLiteral("IActivityMilestone"), m.gIActivityMilestone)
             << Arg(QStringLiteral("IActivityMilestoneUpdate"), m.gIActivityMilestoneUpdate)
             << Arg(QStringLiteral("IRelation"), m.gIRelation)
             << Arg(QStringLiteral("IRelationUpdate"), m.gIRelationUpdate);
    args << Arg(QStringLiteral("EMessageTable"), m.gEMessageTable) << Arg(QStringLiteral("return"), m.gReturn);
    (project ? m.gWbsObject : m.gNetworkObject)->Call(QStringLiteral("Maintain"), args);
}

// Relations alone were asked for, but SAP holds no activity to relate.
void StopWithoutActivities(NetworkRun& n)
{
    App& app = n.app;
    const Settings& s = app.settings;
    app.progress.gElapsed = ElapsedSinceStart(app);
    if (s.OptEN || s.OptCT)
        app.ui.MsgBox(QStringLiteral("Project ") + s.Project + QStringLiteral(" to be exported has no Activities.") +
                          QLatin1Char('\r') + QStringLiteral("Exportation canceled!"),
                      ui::vbInformation);
    if (s.OptPT)
        app.ui.MsgBox(QStringLiteral("O projeto ") + s.Project +
                          QStringLiteral(" a ser exportado não tem Atividades.") + QLatin1Char('\r') +
                          QStringLiteral("Exportação cancelada!"),
                      ui::vbInformation);
    ShowExportCanceled(app);
}

// A call that would carry two rows for one object stops the run before it is made; for activities the
// message names both tasks.
void CheckOneRowPerObject(NetworkRun& n)
{
    const MaintainParameters& m = n.app.maintain;
    const bool pt = n.app.settings.OptPT;
    if (const auto [first, second] =
            RowsOfOneObject(m.gIActivity, {QStringLiteral("NETWORK"), QStringLiteral("ACTIVITY")});
        first > 0) {
        const QString task1 = n.RowLabel(first), task2 = n.RowLabel(second);
        const QString network = Cell(m.gIActivity, first, QStringLiteral("NETWORK"));
        const QString activity = Cell(m.gIActivity, first, QStringLiteral("ACTIVITY"));
        rt::Raise(rt::kInvalidCall,
                  pt ? QStringLiteral("As tarefas %1 e %2 são a mesma atividade %3 da rede %4; nada foi enviado.")
                           .arg(task1, task2, activity, network)
                     : QStringLiteral("Tasks %1 and %2 are the same activity %3 of network %4; nothing was sent.")
                           .arg(task1, task2, activity, network));
    }
    // Every other object by its method row (the relation tables also hold rows that no method row names).
    const auto [first, second] =
        RowsOfOneObject(m.gIMethodProject, {QStringLiteral("OBJECTTYPE"), QStringLiteral("OBJECTKEY")});
    if (first == 0)
        return;
    const QString what = Cell(m.gIMethodProject, first, QStringLiteral("OBJECTTYPE")) + QLatin1Char(' ') +
                         Cell(m.gIMethodProject, first, QStringLiteral("OBJECTKEY"));
    rt::Raise(rt::kInvalidCall, pt ? QStringLiteral("%1 tem duas linhas numa chamada; nada foi enviado.").arg(what)
                                   : QStringLiteral("%1 has two rows in one call; nothing was sent.").arg(what));
}

// Stages A to G and the relations; false when relations alone were asked for and SAP holds no activity.
bool FillTables(NetworkRun& n)
{
    const Settings& s = n.app.settings;
    if (s.ChNet) {
        if (n.count != 0) {
            NetworkStageA(n);
            NetworkStageB(n);
        }
        n.run.RaiseProgress(0.4);
        NetworkStageC(n);
        NumberActivities(n);
        if (n.count != 0)
            ActivityStageD(n);
        n.run.RaiseProgress(0.55);
        ActivityStageE(n);
        if (s.ChRec)
            ActivityElementWalks(n);
        ActivityMilestoneWalks(n);
    }
    if (s.ChRel && !s.ChNet && n.sap.activityRows == 0)
        return false;
    if (s.ChRel) {
        if (!s.ChNet) {
            RelationPrepass(n);
            NumberActivities(n);
        }
        n.run.RaiseProgress(0.8);
        RelationWalks(n);
    }
    return true;
}

void Send(NetworkRun& n)
{
    App& app = n.app;
    const Settings& s = app.settings;
    n.run.RaiseProgress(app.log.gActivitiesCreated != 0 ? 0.95 : 0.98);
    SetStatusMessage(app, ProcessingText(s));
    n.run.CheckPlan();
    CallMaintain(n, false);
    if (n.run.JudgeMaintain())
        return;
    const sapgui::StructurePtr& result = app.maintain.gReturn;
    const bool stored = !result || result->Value(QStringLiteral("MESSAGE")).toString().isEmpty();
    if (s.ChRec && RowCount(n.run.sap.elements) > 0 && app.log.gActivitiesCreated != 0) {
        ElementPass(n);
        AddMethodRow(app, QString(), QStringLiteral("Save"), QString(), 0);
        SetStatusMessage(app, QStringLiteral("Processing BAPI NetworkActivityElement..."));
        CheckOneRowPerObject(n);
        n.run.CheckPlan();
        CallMaintain(n, true);
        n.run.JudgeMaintain();
    }
    // The element pass still names activities by the numbers in the WBS; the plan gets its own codes
    // back before the planner is asked to save it.
    n.run.Edit([&] { n.GiveBackPlannerCodes(); });
    if (n.mode == QLatin1String("NET") && stored && !n.createdNetworks.isEmpty())
        TakeNetworkNumbers(n);
}

} // namespace

void ClearNetworkCounters(LogState& log)
{
    TakeNetworkCounters(log, LogState{});
}

void TakeNetworkCounters(LogState& log, const LogState& from)
{
    log.gActivitiesCreated = from.gActivitiesCreated;
    log.gActivitiesUpdated = from.gActivitiesUpdated;
    log.gRelationsCreated = from.gRelationsCreated;
    log.gRelationsUpdated = from.gRelationsUpdated;
    log.gNetworksCreated = from.gNetworksCreated;
    log.gNetworksUpdated = from.gNetworksUpdated;
    log.gActivityElementsCreated = from.gActivityElementsCreated;
    log.gActivityElementsUpdated = from.gActivityElementsUpdated;
    log.gActivityMilestonesCreated = from.gActivityMilestonesCreated;
    log.gActivityMilestonesUpdated = from.gActivityMilestonesUpdated;
}

std::unique_ptr<NetworkRun> PrepareNetworks(ExportRun& run, const QString& mode, int16_t count)
{
    App& app = run.app;
    const Settings& s = app.settings;
    app.err.Clear();
    ClearNetworkCounters(app.log);
    run.CheckPlan();
    run.taskTotal = run.plan.Tasks().Count();
    run.hoursPerDay = run.plan.HoursPerDay();
    if (!s.ChNet && !s.ChRel) {
        CloseRun(run);
        return nullptr;
    }
    auto n = std::make_unique<NetworkRun>(run, mode, count);
    if (PrepareMaintain(app, app.sap.gConnected) == 0) {
        StopWork(app);
        return nullptr;
    }
    app.maintain.gMethodRow = 0;
    n->gTaskCount = 0;
    n->gNetworkCount = n->gActivityMilestoneRow = n->gRelationRow = n->gActivityElementRow = 0;
    if (mode == QLatin1String("PRJ"))
        app.maintain.gIProjectDefinition->SetValue(QStringLiteral("PROJECT_DEFINITION"), s.Project);
    n->nothingToRelate = !FillTables(*n);
    if (n->nothingToRelate)
        return n;
    AddMethodRow(app, QString(), QStringLiteral("Save"), QString(), 0);
    CheckOneRowPerObject(*n);
    return n;
}

void SendNetworks(NetworkRun& n)
{
    // Said where the call would have gone: on the project road after the WBS calls.
    if (n.nothingToRelate) {
        StopWithoutActivities(n);
        return;
    }
    Send(n);
    CloseRun(n.run);
}

void MaintainNetworks(ExportRun& run, const QString& mode, int16_t count)
{
    try {
        if (const std::unique_ptr<NetworkRun> n = PrepareNetworks(run, mode, count))
            SendNetworks(*n);
    } catch (const rt::RuntimeError& e) {
        ShowTransferError(run.app, QStringLiteral("Exporta"), e);
    }
}
