// SPDX-License-Identifier: MIT
#include "projecttools/macro_run.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/planning_language.h"
#include "core/startup.h"
#include "core/task_fields.h"

namespace
{

// Raises on a null application pointer, so that a missing application takes the same road as a
// failed macro: RunMacroWithRepair catches either error, lets Repair reopen the plan and runs the
// macro again outside any try.
void RunMacro(App& app, const QString& macro)
{
    if (!app.startup.gMSProject)
        rt::Raise(rt::kObjectNotSet);
    app.startup.gMSProject->Macro(macro);
}

void Repair(App& app, const std::function<void()>& setup)
{
    InstallGlobal(app);
    ReachPlanningApplication(app).FileOpen(app.fvek().CommonDialog1.FileName());
    ShowMSProject(app);
    // Calling an empty std::function would throw, and the default argument is empty.
    if (setup)
        setup();
}

} // namespace

void RunMacroWithRepair(App& app, const QString& macro, const std::function<void()>& setup)
{
    try {
        RunMacro(app, macro);
        return;
    } catch (const rt::RuntimeError&) {
        app.err.Clear();
    }
    Repair(app, setup);
    RunMacro(app, macro);
}

void ShowErrorMessage(App& app, int number, const QString& description)
{
    app.ui.MsgBox(QStringLiteral("Error ") + QString::number(number) + QStringLiteral(": ") + description,
                  ui::vbOKOnly);
}
