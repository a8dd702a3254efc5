// SPDX-License-Identifier: MIT
#include "core/file_commands.h"

#include "core/app.h"
#include "core/ferrorlog.h"
#include "core/fvek.h"
#include "core/plan_files.h"
#include "core/planning_language.h"
#include "core/processing_log.h"
#include "core/project_view.h"

// Runs the main window's commands for opening plans and tables, for the error log and for the last
// return message. WireFileCommands attaches each handler to its menu item, and the handlers take
// what they need from App: settings for language and options, startup for the planning
// application, maintain for the last return. SetProcessTitle stands apart: it stores a title in
// app.transfer and shows nothing.
void SetProcessTitle(App& app, const QString& english, const QString& portuguese)
{
    app.transfer.gProcessTitle = english;
    if (app.settings.OptPT)
        app.transfer.gProcessTitle = portuguese;
}

void mnovo_Click(App& app)
{
    try {
        ReachPlanningApplication(app).FileNew(false);
        app.startup.gMSProject->SetVisible(true);
        ApplyProjectView(app);
    } catch (const rt::RuntimeError&) {
        // English for OptEN or OptCT, Portuguese otherwise, even with no language flag set. The
        // dialog titles below default the other way: English unless OptPT is set.
        const Settings& s = app.settings;
        app.fvek().StatusBar1.Panels(1).SetText(
            s.OptEN || s.OptCT ? QStringLiteral("Vek could not open a new project - Try again !")
                               : QStringLiteral("Vek não pode abrir um projeto novo - Tente novamente !"));
    }
}

void mabrir_Click(App& app)
{
    app.fvek().CommonDialog1.SetDialogTitle(app.settings.OptPT ? QStringLiteral("Abrir") : QStringLiteral("Open"));
    // File > Open shows the file as it is now, not a copy opened before it changed.
    if (OpenProject(app, OpenCopy::ReadAgain) == 1)
        app.startup.gMSProject->SetVisible(true);
}

void mabrirtabelas_Click(App& app)
{
    app.fvek().CommonDialog1.SetDialogTitle(app.settings.OptPT ? QStringLiteral("Abrir Tabela no Excel")
                                                               : QStringLiteral("Open Table in Excel"));
    // A result other than 1 ends the command with nothing opened; on 1 the path is read from
    // settings.TableFile.
    if (ShowOpenTable(app) == 1)
        OpenWithProgram(app, app.settings.TableFile);
}

void merrorlogset_Click(App& app)
{
    app.ferrorlog().Show(ui::vbModal);
}

void merrorlog_Click(App& app)
{
    Settings& s = app.settings;
    if (!s.ChEL) {
        QString question = QStringLiteral("The 'Show Error Log' checkbox is not marked. Would you like to do it now?");
        if (s.OptPT)
            question = QStringLiteral("A opção de 'Mostrar Error Log' não está marcada. Deseja fazer isso agora? ");
        // Yes only sets the flag in memory; the log is opened below whatever the answer.
        if (app.ui.MsgBox(question, ui::vbYesNo | ui::vbQuestion) == ui::vbYes)
            s.ChEL = true;
    }
    OpenErrorLog(app);
}

void mereturn_Click(App& app)
{
    // ret is tested before it is read, so with no return yet, or with an empty MESSAGE, the
    // command does nothing.
    const auto& ret = app.maintain.gReturn;
    if (ret && !ret->Value(QStringLiteral("MESSAGE")).toString().isEmpty())
        ShowReturnMessage(app);
}

// The handlers hold app by reference, so App must outlive the menu items.
void WireFileCommands(App& app)
{
    fvek& f = app.fvek();
    f.mnovo.Click = [&app] { mnovo_Click(app); };
    f.mabrir.Click = [&app] { mabrir_Click(app); };
    f.mabrirtabelas.Click = [&app] { mabrirtabelas_Click(app); };
    f.merrorlogset.Click = [&app] { merrorlogset_Click(app); };
    f.merrorlog.Click = [&app] { merrorlog_Click(app); };
    f.mereturn.Click = [&app] { mereturn_Click(app); };
}
