// SPDX-License-Identifier: MIT
#include "export/wbs_maintain.h"

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/progress.h"
#include "core/result_reporting.h"
#include "core/status_message.h"
#include "export/export_run.h"
#include "export/wbs_elements.h"
#include "export/wbs_hierarchy.h"
#include "export/wbs_milestones.h"

namespace
{

using sapgui::Arg;

// The method rows start anew and the project definition only names the project.
void StartCall(App& app)
{
    app.maintain.gMethodRow = 0;
    app.maintain.gIProjectDefinition->SetValue(QStringLiteral("PROJECT_DEFINITION"), app.settings.Project);
}

void CloseMethods(App& app)
{
    // Maintain stores its changes only when the method table holds a Save, which has to follow the
    // method rows of the objects.
    AddMethodRow(app, QString(), QStringLiteral("Save"), QString(), 0);
}

void CallMaintain(App& app, QList<Arg> tables)
{
    MaintainParameters& m = app.maintain;
    // These arguments are common to both calls, so a caller passes only the object tables it has
    // filled.
    QList<Arg> args{Arg(QStringLiteral("IMethodProject"), m.gIMethodProject),
                    Arg(QStringLiteral("IProjectDefinition"), m.gIProjectDefinition),
                    Arg(QStringLiteral("IProjectDefinitionUp"), m.gIProjectDefinitionUpdate)};
    args += tables;
    args << Arg(QStringLiteral("EMessageTable"), m.gEMessageTable) << Arg(QStringLiteral("return"), m.gReturn);
    m.gWbsObject->Call(QStringLiteral("Maintain"), args);
}

} // namespace

void CloseRun(ExportRun& run)
{
    // Must come before the report, so that a failure of an earlier call still counts in it.
    run.RestoreFailure();
    ShowExportResult(run.app);
}

bool SendWbs(ExportRun& run)
{
    App& app = run.app;
    MaintainParameters& m = app.maintain;
    // A failure here is raised to the caller, whereas the same failure before the second call
    // stops the work and answers false.
    if (PrepareMaintain(app, app.sap.gConnected) == 0)
        app.err.Raise();
    StartCall(app);
    run.gObjectCount = 0;
    // One method row without a key stands for the whole hierarchy table; elements and milestones
    // get one method row each.
    AddMethodRow(app, QStringLiteral("WBS-Hierarchy"), QStringLiteral("Create"), QString(), 0);
    WbsHierarchyWalk(run);
    // Runs after the hierarchy walk, which leaves gObjectCount at zero for it.
    WbsElementWalks(run);
    CloseMethods(app);
    run.CheckPlan();
    SetStatusMessage(app, QStringLiteral("Processing BAPI WBS-Hierarchy") + QStringLiteral(" - WBS-Element..."));
    CallMaintain(app, {Arg(QStringLiteral("IWbsElementTable"), m.gIWbsElementTable),
                       Arg(QStringLiteral("IWbsElementTableUpda"), m.gIWbsElementTableUpdate),
                       Arg(QStringLiteral("IWbsHierarchieTable"), m.gIWbsHierarchieTable)});
    // A true answer ends the run: the report is written and the milestones are not sent.
    if (run.JudgeMaintain()) {
        CloseRun(run);
        return false;
    }

    // SAP needs a moment after the elements before their milestones can be added.
    app.clock->Sleep(2000);
    // Prepared anew so that the element rows of the first call are not sent again. StartCall has
    // to follow, since it fills in the project definition and restarts the method rows.
    if (PrepareMaintain(app, app.sap.gConnected) == 0) {
        StopWork(app);
        return false;
    }
    StartCall(app);
    WbsMilestoneWalks(run);
    CloseMethods(app);
    run.CheckPlan();
    SetStatusMessage(app, QStringLiteral("Processing BAPI WBS-Milestone..."));
    CallMaintain(app, {Arg(QStringLiteral("IWbsMilestoneTable"), m.gIWbsMilestoneTable),
                       Arg(QStringLiteral("IWbsMilestoneTableUpdate"), m.gIWbsMilestoneTableUpdate)});
    if (run.JudgeMaintain()) {
        CloseRun(run);
        return false;
    }
    return true;
}
