// SPDX-License-Identifier: MIT
#include "projecttools/curve_commands.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/plan_files.h"
#include "core/progress.h"
#include "core/run_timer.h"
#include "core/status_message.h"
#include "core/task_fields.h"
#include "core/text_utils.h"
#include "projecttools/fcurvas.h"
#include "projecttools/fprinter.h"
#include "projecttools/scurve_builder.h"

namespace
{

// Turns the S-curve items of the main window into actions on chart windows. WireCurveCommands
// binds the items; the four curve kinds go to NewSCurve, which finds a free slot, gets a plan open
// and passes slot and kind to DrawCurve. Slots, window count and scale are shared through
// app.curves: DrawCurve raises the count, and unloading a chart window lowers it. Scale and Copy
// look up the active form here and do nothing when it is no chart window.
fcurvas* ActiveChartWindow(App& app)
{
    return dynamic_cast<fcurvas*>(app.fvek().ActiveForm());
}

// A new chart goes into the first slot whose window is closed; 0 when all twenty are open.
int FreeSlot(App& app)
{
    CurveWindows& c = app.curves;
    // Slots are numbered from 1, which leaves 0 free to mean that none was found.
    for (int slot = 1; slot <= CurveWindows::kMaxWindows; ++slot)
        if (!c.gCurvasWindows[size_t(slot)] || !c.gCurvasWindows[size_t(slot)]->Loaded())
            return slot;
    return 0;
}

// The plan open in the planning application: ProjDesc and the plan's dates from it.
void TakeOpenPlan(App& app)
{
    app.startup.gMSProject = app.msproject.CreateObject();
    msp::Project& plan = app.startup.gMSProject->ActiveProject();
    msp::Task* first = plan.Tasks().Count() > 0 ? plan.Tasks().Item(1) : nullptr;
    // A plan without tasks raises before ProjDesc and the dates are touched; NewSCurve catches the
    // error and asks for a plan.
    if (!first)
        rt::Raise(rt::kObjectNotSet);
    app.settings.ProjDesc = first->Name();
    app.startup.gProjStart = plan.ProjectStart();
    app.startup.gProjFinish = plan.ProjectFinish();
}

bool OpenPlanForCurve(App& app)
{
    app.fvek().CommonDialog1.SetDialogTitle(app.settings.OptPT ? QStringLiteral("Nova Curva 'S'")
                                                               : QStringLiteral("New 'S' Curve"));
    if (OpenProject(app) == 0)
        return false;
    ShowMSProject(app);
    return true;
}

void DrawCurve(App& app, int slot, const QString& kind)
{
    CurveWindows& c = app.curves;
    // The count rises before the build because unloading the window lowers it again, so each
    // outcome must balance this line. With two charts open it becomes 3: a drawn curve keeps 3, a
    // failed one returns to 2, through Form_Unload if the window was loaded and by hand otherwise.
    c.gCurvasCount += 1;
    StartWork(app, QStringLiteral("CurvaS"));
    // A reference into the slot, so a new window is stored there at once, and the object of a
    // closed window is used again.
    fcurvas*& window = c.gCurvasWindows[size_t(slot)];
    if (!window)
        window = &app.ui.Add<fcurvas>(app);
    int built = 0;
    // An error leaves built at 0, so the cleanup below and StopWork still run.
    try {
        built = BuildSCurve(app, *window, kind);
    } catch (const rt::RuntimeError& e) {
        app.ui.MsgBox(QStringLiteral("Error ") + QString::number(e.number()) + QStringLiteral(": ") + e.description(),
                      ui::vbOKOnly | ui::vbExclamation);
    }
    if (built == 1) {
        window->Show(ui::vbModeless);
    } else if (window->Loaded()) {
        window->UnloadForm(ui::vbFormCode);
    } else {
        c.gCurvasCount -= 1;
    }
    StopWork(app);
}

void CopyChart(App& app)
{
    fcurvas* window = ActiveChartWindow(app);
    if (!window)
        return;
    // A failed copy ends here, so the status bar does not offer a paste that has nothing behind
    // it.
    try {
        window->MSChart1.EditCopy();
    } catch (const rt::RuntimeError&) {
        return;
    }
    const QString elapsed = FormatElapsed(app.progress.gElapsed, app.locale);
    SetStatusMessage(app, app.settings.OptPT ? QStringLiteral("Editar Colar (dados do gráfico) e Editar Colar Especial "
                                                              "(gráfico bitmap) - Curva 'S' em ") +
                                                   elapsed
                                             : QStringLiteral("Edit Paste (chart's data) and Edit Paste Special (chart "
                                                              "bitmap) - 'S' Curve in ") +
                                                   elapsed);
}

} // namespace

void NewSCurve(App& app, const QString& kind)
{
    // The slot is checked first, so that nobody picks a plan that no window could show.
    const int slot = FreeSlot(app);
    if (slot == 0) {
        app.ui.MsgBox(app.settings.OptPT ? QStringLiteral("Já existem 20 janelas de Curva 'S' abertas. Feche uma para "
                                                          "gerar outra.")
                                         : QStringLiteral("There are 20 'S' Curve windows open already. Close one to "
                                                          "draw another."),
                      ui::vbOKOnly | ui::vbInformation);
        return;
    }
    bool open = false;
    // These two kinds work on the plan already open; the other two go straight to the open dialog.
    if (kind == QLatin1String("ActiveSelection") || kind == QLatin1String("ProjetoAtivo")) {
        // Without a plan in the planning application the user is asked for one instead.
        try {
            TakeOpenPlan(app);
            open = true;
        } catch (const rt::RuntimeError&) {
        }
    }
    if (!open && !OpenPlanForCurve(app))
        return;
    DrawCurve(app, slot, kind);
}

void SyncScaleMenu(App& app)
{
    if (fcurvas* window = ActiveChartWindow(app))
        app.fvek().mescala.SetChecked(window->cbescala.Visible());
}

// The handlers hold app by reference, so app must outlive the menu items.
void WireCurveCommands(App& app)
{
    fvek& f = app.fvek();
    f.mcurvas.Click = [&app] { SyncScaleMenu(app); };
    f.msimples.Click = [&app] { NewSCurve(app, QStringLiteral("Simples")); };
    f.mconsolidado.Click = [&app] { NewSCurve(app, QStringLiteral("Consolidado")); };
    f.mactiveselection.Click = [&app] { NewSCurve(app, QStringLiteral("ActiveSelection")); };
    f.mprojetoativo.Click = [&app] { NewSCurve(app, QStringLiteral("ProjetoAtivo")); };
    f.mescala.Click = [&app] {
        if (fcurvas* window = ActiveChartWindow(app)) {
            // The mark is then read back from the list's visibility, which keeps the two from
            // drifting apart.
            window->cbescala.SetVisible(!window->cbescala.Visible());
            SyncScaleMenu(app);
        }
    };
    f.mimprimircurvas.Click = [&app] { ShowPrintDialog(app); };
    f.mcopiarcurvas.Click = [&app] { CopyChart(app); };
    f.mfecharcurvas.Click = [&app] {
        if (ui::Form* window = app.fvek().ActiveForm())
            window->UnloadForm(ui::vbFormCode);
    };
}
