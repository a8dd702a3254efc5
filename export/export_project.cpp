// SPDX-License-Identifier: MIT
#include "export/export_project.h"

#include "core/app.h"
#include "core/progress.h"
#include "core/result_reporting.h"
#include "core/run_timer.h"
#include "export/network_engine.h"
#include "export/wbs_maintain.h"
#include "import/read_project.h"

#include <memory>

namespace
{

// Positional initialization: the order must match the fields of SapProjectTables, as tables of the
// same type would swap without a compile error.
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
        // Built after the definition is read, because its constructor copies the time unit and the
        // row counters once.
        ExportRun run(app, app.startup.gMSProject->ActiveProject());
        TakeStartTime(app);
        // Relations alone also need the networks read and the network call made.
        const bool networks = s.ChNet || s.ChRel;
        if (s.ChWbs)
            ReadWbs(app);
        const int16_t count = networks ? ReadProjectNetworks(app) : int16_t(0);
        run.sap = HeldBySap(app.tables);
        // The network call is made and checked first: a plan whose tasks cannot all go where they belong
        // stops before the WBS calls, so SAP is left as it was.
        std::unique_ptr<NetworkRun> call;
        MaintainParameters callTables;
        LogState callCounters;
        if (networks) {
            // Scales the progress of the preparation: a target of 0.68 shows as 0.238. It goes
            // back to 1.0 before the WBS step.
            run.progressShare = 0.35;
            call = PrepareNetworks(run, QStringLiteral("PRJ"), count);
            if (!call)
                return;
            run.progressShare = 1.0;
            // The WBS step works on the same app.maintain and log, so the prepared call's tables
            // and counters are set aside here and put back just before SendNetworks.
            callTables = app.maintain;
            callCounters = log;
            ClearNetworkCounters(log);
        }
        // A failed WBS step ends the export with the prepared network call unsent.
        if (s.ChWbs && !SendWbs(run))
            return;
        run.RaiseProgress(0.35);
        if (call) {
            app.maintain = callTables;
            TakeNetworkCounters(log, callCounters);
            SendNetworks(*call);
            return;
        }
        // Without a network call nothing else resets these counters, and the closing report is
        // written here instead of by SendNetworks.
        ClearNetworkCounters(log);
        CloseRun(run);
    } catch (const rt::RuntimeError& e) {
        ShowTransferError(app, QStringLiteral("Exporta"), e);
    }
}
