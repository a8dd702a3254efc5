// SPDX-License-Identifier: MIT
#pragma once
// What the export benchmarks set before they send a plan imported from the demo client into an empty
// client: the profiles of that client's customizing, and the plan's own dates and description.

#include "core/app.h"
#include "core/startup.h"
#include "platform/msproject/application.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task.h"

namespace bench
{

inline void SetExportProfiles(Settings& s)
{
    s.PerfilProj = QStringLiteral("ZPS0001");
    s.PerfilNet = QStringLiteral("ZPSR001");
    s.TipoNet = QStringLiteral("ZPS1");
    s.PlantNet = QStringLiteral("2100");
    s.MrpNet = QStringLiteral("EP1");
    s.ProjCal = QStringLiteral("01");
}

// The imported plan made ready for the export, every object kind ticked.
inline void PrepareExport(App& app)
{
    Settings& s = app.settings;
    msp::Project& plan = app.startup.gMSProject->ActiveProject();
    app.startup.gProjStart = plan.ProjectStart();
    app.startup.gProjFinish = plan.ProjectFinish();
    s.ProjDesc = app.tables.gEProjectDefinition->Value(QStringLiteral("DESCRIPTION")).toString();
    s.ChWbs = s.ChNet = s.ChRel = true;
    // The import marks each activity with its network in the demo client; in the empty client the
    // same numbers name other networks, so the marks go, as for any plan sent to another client.
    for (const auto& task : plan.Tasks())
        if (task)
            task->SetText(30, QString());
}

} // namespace bench
