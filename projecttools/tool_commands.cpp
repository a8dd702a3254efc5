// SPDX-License-Identifier: MIT
#include "projecttools/tool_commands.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/plan_files.h"
#include "core/project_view.h"
#include "core/run_timer.h"
#include "core/sap_connection.h"
#include "core/status_message.h"
#include "core/task_fields.h"
#include "core/text_utils.h"
#include "projecttools/falterarpep.h"
#include "projecttools/fnumerarpep.h"
#include "projecttools/macro_run.h"
#include "tables/read_tables.h"

#include <QFileInfo>
#include <functional>

namespace
{

// Carries out the commands of the Tools menu and the user guide entry of the Help menu. Most
// commands start with OpenPlan and stop if it opens nothing; they then show a modal dialog or pass
// a MacroCommand to RunMacroCommand, which times the macro and reports its end. The Excel command
// takes a folder of tables instead of a plan and shows the same change dialog, with gChangeMode in
// the shared App state telling the two uses apart. WireToolCommands must run once the main window
// exists, and its handlers keep a reference to App, which therefore has to outlive them.
template <typename T> T& ToolForm(App& app, const QString& name)
{
    // The cast gives null both when no form has this name and when the form found is of another
    // type; either way a new T is added.
    if (auto* form = dynamic_cast<T*>(app.ui.Find(name)))
        return *form;
    return app.ui.Add<T>(app);
}

// Sets the open dialog's title and opens the plan the user chooses; false when nothing was opened.
bool OpenPlan(App& app, const QString& english, const QString& portuguese)
{
    // The title has to be in place before OpenProject, which lets the user choose the plan.
    app.fvek().CommonDialog1.SetDialogTitle(app.settings.OptPT ? portuguese : english);
    if (OpenProject(app) == 0)
        return false;
    ShowMSProject(app);
    return true;
}

// What sets one macro command apart from another; RunMacroCommand holds the steps they share.
struct MacroCommand {
    QString english;
    QString portuguese;
    QString firstStatus;
    QString macro;
    // The closing status from what panel 1 shows and the elapsed time.
    std::function<QString(const QString& panel, const QString& elapsed)> closing;
    // May be left empty, as the {} of the check and create commands does; RunMacroCommand then
    // skips the step.
    std::function<void(App&)> preparation;
};

// The clock starts after the plan is open, so the time spent choosing it is not counted, while the
// preparation is.
void RunMacroCommand(App& app, const MacroCommand& c)
{
    if (!OpenPlan(app, c.english, c.portuguese))
        return;
    const Settings& s = app.settings;
    TakeStartTime(app);
    SetStatusMessage(app, c.firstStatus + s.Project + QStringLiteral(" - ") + s.ProjDesc);
    // An empty preparation must stay an empty function: a lambda around it would pass the test
    // below and then throw std::bad_function_call when run. The lambda may hold app and c by
    // reference because it is used only during this call.
    const std::function<void()> setup =
        c.preparation ? std::function<void()>([&] { c.preparation(app); }) : std::function<void()>();
    // This runs outside the try, so an error that a preparation lets through goes to the caller
    // and not to ShowErrorMessage.
    if (setup)
        setup();
    try {
        RunMacroWithRepair(app, c.macro, setup);
    } catch (const rt::RuntimeError& e) {
        // After a failed macro neither gElapsed nor the closing status is set.
        ShowErrorMessage(app, e.number(), e.description());
        return;
    }
    app.progress.gElapsed = ElapsedSinceStart(app);
    // The panel is read before the closing status is set, because the closing text may be built
    // from what the macro left there.
    const QString panel = app.fvek().StatusBar1.Panels(1).Text();
    SetStatusMessage(app, c.closing(panel, FormatElapsed(app.progress.gElapsed, app.locale)));
}

std::function<QString(const QString&, const QString&)> FixedClosing(const QString& text)
{
    // The text is captured by value, since the caller's string is a temporary; the panel's text is
    // ignored.
    return [text](const QString&, const QString& elapsed) { return text + elapsed; };
}

// Alerts off before the conversions; a view the plan lacks does not stop the first one.
void PrepareDizaDi(App& app)
{
    // Both calls share one try: if switching the alerts off fails, the view is not applied either,
    // and the macro still goes ahead.
    try {
        app.startup.gMSProject->SetDisplayAlerts(false);
        app.startup.gMSProject->ViewApply(QStringLiteral("Diza DI"));
    } catch (const rt::RuntimeError&) {
        app.err.Clear();
    }
}

// Unlike PrepareDizaDi this traps nothing, so an error here keeps the macro from starting.
void PrepareMsp(App& app)
{
    app.startup.gMSProject->SetDisplayAlerts(false);
    ApplyProjectView(app);
}

// The folder that holds path: everything before its last "\\" or "/".
QString ParentFolder(const QString& path)
{
    // lastIndexOf gives -1 for a separator that is absent, so the larger value is the last
    // separator of either kind, also in mixed paths. "C:\Data\P1\a.csv" gives "C:\Data\P1"; a bare
    // "a.csv" gives an empty string.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return cut < 0 ? QString() : path.left(cut);
}

} // namespace

fnumerarpep& NumerarPepDialog(App& app)
{
    return ToolForm<fnumerarpep>(app, QStringLiteral("fnumerarpep"));
}

falterarpep& AlterarPepDialog(App& app)
{
    return ToolForm<falterarpep>(app, QStringLiteral("falterarpep"));
}

void mnumerarpep_Click(App& app)
{
    if (!OpenPlan(app, QStringLiteral("Coding WBS"), QStringLiteral("Numerar Elemento PEP")))
        return;
    NumerarPepDialog(app).Show(ui::vbModal);
}

void malterarpep_Click(App& app)
{
    if (!OpenPlan(app, QStringLiteral("Change WBS"), QStringLiteral("Alterar Elemento PEP")))
        return;
    // The mode is set before the dialog is shown and cleared once the modal Show returns, so it
    // holds for as long as the dialog is open.
    app.tablesState.gChangeMode = QStringLiteral("Project");
    AlterarPepDialog(app).Show(ui::vbModal);
    app.tablesState.gChangeMode.clear();
}

void mverificarpep_Click(App& app)
{
    RunMacroCommand(app, {QStringLiteral("Check WBS Level 1"),
                          QStringLiteral("Verificar PEP Nivel 1"),
                          QStringLiteral("Verificando PEP Nivel 1 para o Projeto "),
                          QStringLiteral("VerificarPEP"),
                          [](const QString& panel, const QString& elapsed) {
                              // The first 30 characters, the length of "Verificando PEP Nivel 1
                              // para o", are dropped. If the panel still shows the first status
                              // for P1 - Plant, " Projeto P1 - Plant" remains in front of "
                              // verificado em ". A panel text of 30 characters or fewer leaves
                              // nothing.
                              return panel.mid(30) + QStringLiteral(" verificado em ") + elapsed;
                          },
                          {}});
}

void mcriaratv_Click(App& app)
{
    RunMacroCommand(app, {QStringLiteral("Create Activity"),
                          QStringLiteral("Criar Atividade"),
                          QStringLiteral("Criando Atividades para a EAP do Projeto "),
                          QStringLiteral("CriarAtv"),
                          FixedClosing(QStringLiteral("Atividades criadas em ")),
                          {}});
}

void mmspdizadi_Click(App& app)
{
    RunMacroCommand(app,
                    {QStringLiteral("Convert MSProject >> DizaDI"), QStringLiteral("Converter MSProject >> DizaDI"),
                     QStringLiteral("Convertendo o Projeto "), QStringLiteral("MspDizaDi"),
                     FixedClosing(QStringLiteral("Projeto convertido em ")), PrepareDizaDi});
}

void mdizadimsp_Click(App& app)
{
    RunMacroCommand(app,
                    {QStringLiteral("Convert DizaDI >> MSProject"), QStringLiteral("Converter DizaDI >> MSProject"),
                     QStringLiteral("Convertendo o Projeto "), QStringLiteral("DizaDiMsp"),
                     FixedClosing(QStringLiteral("Projeto convertido em ")), PrepareMsp});
}

void malterarpepexcel_Click(App& app)
{
    // A reference, so the folder and project set below change the application's settings
    // themselves.
    Settings& s = app.settings;
    app.fvek().CommonDialog1.SetDialogTitle(s.OptPT ? QStringLiteral("Alterar Elemento PEP no Excel")
                                                    : QStringLiteral("Change WBS in Excel"));
    if (ShowOpenTable(app) == 0)
        return;
    // The chosen file only serves to find its folder, which is the unit that is read.
    s.FolderTable = ParentFolder(app.fvek().CommonDialog1.FileName());
    s.Project = FileNameOnly(s.FolderTable);
    if (!EnsureConnected(app))
        return;
    // The mode lives for this one change: whatever way it ends, no later command reads every table or
    // leaves out SystemClient.csv because of it.
    app.tablesState.gChangeMode = QStringLiteral("Excel");
    // A folder that cannot be read whole is not changed and written back half.
    if (tables::ReadProjectTables(app)) {
        // The writer puts the project folder below the root again.
        if (!s.Project.isEmpty())
            s.FolderTable = ParentFolder(s.FolderTable);
        // By now FolderTable is one level higher: "C:\Data\P1" has become "C:\Data", unless
        // Project is empty.
        AlterarPepDialog(app).Show(ui::vbModal);
    }
    app.tablesState.gChangeMode.clear();
}

void mauxiliogeral_Click(App& app)
{
    const QString guide = app.programFolder.File(QStringLiteral("vek.html"));
    if (app.services.help->Show(guide))
        return;
    // The file is looked for only after Show has failed, to tell a guide that would not open from
    // one that is not there.
    if (QFileInfo::exists(guide))
        app.ui.MsgBox(QStringLiteral("Vek could not open ") + guide);
    else
        app.ui.MsgBox(app.settings.OptPT
                          ? QStringLiteral("O guia do usuário não está na pasta do programa: ") + guide
                          : QStringLiteral("The user guide is missing from the program folder: ") + guide);
}

void WireToolCommands(App& app)
{
    fvek& f = app.fvek();
    f.mnumerarpep.Click = [&app] { mnumerarpep_Click(app); };
    f.malterarpep.Click = [&app] { malterarpep_Click(app); };
    f.mverificarpep.Click = [&app] { mverificarpep_Click(app); };
    f.mcriaratv.Click = [&app] { mcriaratv_Click(app); };
    f.mmspdizadi.Click = [&app] { mmspdizadi_Click(app); };
    f.mdizadimsp.Click = [&app] { mdizadimsp_Click(app); };
    f.malterarpepexcel.Click = [&app] { malterarpepexcel_Click(app); };
    f.mauxiliogeral.Click = [&app] { mauxiliogeral_Click(app); };
}
