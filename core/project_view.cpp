// SPDX-License-Identifier: MIT
#include "core/project_view.h"

#include "core/app.h"

void ApplyProjectView(App& app)
{
    if (!app.startup.gMSProject)
        return;
    for (const QString& view : {QStringLiteral("Vek"), QStringLiteral("Vek_PT")}) {
        try {
            app.startup.gMSProject->ViewApply(view);
        } catch (const rt::RuntimeError&) {
            // a view the global template lacks is skipped
        }
    }
}
