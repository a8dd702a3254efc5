// SPDX-License-Identifier: MIT
#include "export/export_project.h"

#include "core/app.h"
#include "core/progress.h"
#include "core/result_reporting.h"
#include "core/run_timer.h"
#include "export/network_engine.h"
#include "export/wbs_maintain.h"
#include "import/read_project.h"

namespace
{

SapProjectTables HeldBySap(const ProjectTables& t)
{
    return {t.gEWbsElementTable, t.gEWbsMilestoneTable, t.gEActivityTable,
            t.gEActivityElement, t.gEActivityMilestone, t.gERelation};
}

} // namespace

void ExportProject(App& app)
{
    const Settings& s = app.settings;
    StartWork(app, QStringLiteral("Export"));
    app.err.Clear();
    try {
        if (ReadProjectDefinition(app) == 0) {
            StopWork(app);
            return;
        }
        LogState& log = app.log;
        log.gWbsCreated = log.gWbsUpdated = log.gWbsHierarchieRows = 0;
        log.gWbsMilestonesCreated = log.gWbsMilestonesUpdated = 0;
        if (!app.startup.gMSProject)
            rt::Raise(rt::kObjectNotSet);
        ExportRun run(app, app.startup.gMSProject->ActiveProject());
        TakeStartTime(app);
        if (s.ChWbs) {
            ReadWbs(app);
            run.sap = HeldBySap(app.tables);
            if (!SendWbs(run))
                return;
        }
        run.RaiseProgress(0.35);
        if (s.ChNet || s.ChRel) {
            const int16_t count = ReadProjectNetworks(app);
            run.sap = HeldBySap(app.tables);
            MaintainNetworks(run, QStringLiteral("PRJ"), count);
            return;
        }
        ClearNetworkCounters(log);
        CloseRun(run);
    } catch (const rt::RuntimeError& e) {
        ShowTransferError(app, QStringLiteral("Exporta"), e);
    }
}
