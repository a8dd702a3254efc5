// SPDX-License-Identifier: MIT
#include "core/plan_files.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/planning_language.h"
#include "core/status_message.h"
#include "core/windows_services.h"

#include <QFileInfo>

namespace
{

// Shows the open dialog with cancelling raising an error; false on a cancel or any other error.
bool ShowOpenDialog(App& app, const QString& filter, const QString& fileName)
{
    ui::CommonDialog& dialog = app.fvek().CommonDialog1;
    try {
        // Cancelling then arrives as a RuntimeError and ends in the catch; without it a cancel
        // would return true with the proposed name still in the dialog.
        dialog.SetCancelError(true);
        dialog.SetFilter(filter);
        dialog.SetFileName(fileName);
        dialog.ShowOpen();
        return true;
    } catch (const rt::RuntimeError&) {
        return false;
    }
}

// A plan already open from this file is closed so that the open reads the file as it is now: never the
// changes of a busy plan, and unsaved changes only when the user lets them go.
void CloseOpenCopy(App& app, msp::Application& msp, const QString& file)
{
    msp::Project* open = msp.OpenedFrom(file);
    // Without the file there is nothing newer to show than the copy.
    if (!open || !QFileInfo::exists(file))
        return;
    const bool pt = app.settings.OptPT;
    const QString name = FileNameOnly(file);
    // Asked before the Saved test, because a busy plan must stay open even when it has nothing to
    // save. Returning here does not stop OpenProject, which goes on to FileOpen with the copy
    // still open.
    if (const QString road = msp.BusyWith(*open); !road.isEmpty()) {
        app.ui.MsgBox(pt ? QStringLiteral("\"%1\" está em uso pela operação em andamento. Aguarde até que termine "
                                          "para abri-lo de novo; a cópia aberta continua.")
                               .arg(name)
                         : QStringLiteral("\"%1\" is in use by %2. Wait until it has finished to open it again; "
                                          "the open copy stays.")
                               .arg(name, road),
                      ui::vbExclamation);
        return;
    }
    if (!open->Saved()) {
        const QString question =
            pt ? QStringLiteral("\"%1\" está aberto com alterações não salvas. Descartar as alterações e abrir o "
                                "arquivo salvo de novo?")
               : QStringLiteral("\"%1\" is open with changes that are not saved. Discard the changes and open the "
                                "saved file again?");
        if (app.ui.MsgBox(question.arg(name), ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
            return;
    }
    // FileClose is not told which plan to close, so the copy has to be the active one first;
    // otherwise another open plan could be closed.
    msp.Activate(*open);
    msp.FileClose(0);
}

} // namespace

// Cuts at the first dot, not the last: "Obra.v2.mpp" gives "Obra", and ".mpp" gives an empty text.
QString CutExtension(const QString& text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : text.left(dot);
}

QString FileNameOnly(const QString& path)
{
    // A missing separator gives -1, so with neither present the cut is -1 and mid(0) returns the
    // whole text. In "C:\plans/Obra.mpp" the separators stand at 2 and 8, and mid(9) gives
    // "Obra.mpp".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

// A cancel returns before the settings are touched, so the previous ProjFile stays and is proposed
// again next time.
int ShowOpenProject(App& app)
{
    if (!ShowOpenDialog(app, kPlanFilter, app.settings.ProjFile))
        return 0;
    const ui::CommonDialog& dialog = app.fvek().CommonDialog1;
    app.settings.Project = CutExtension(dialog.FileTitle());
    app.settings.ProjFile = dialog.FileName();
    return 1;
}

// Runs the dialog, opens the chosen file and takes the project data from its first task. The
// dialog step stores Project and ProjFile before the file is opened, so after a failed open they
// name the file that failed, and the catch builds its message from ProjFile. Each way out of the
// try or its catch restores the cursor.
int OpenProject(App& app, OpenCopy openCopy)
{
    Settings& s = app.settings;
    app.ui.cursor().Hourglass();
    try {
        if (ShowOpenProject(app) == 0) {
            app.ui.cursor().Restore();
            SetStatusMessage(app, QString());
            return 0;
        }
        SetStatusMessage(app, QStringLiteral("Opening Project ") + s.Project);
        // The Portuguese text replaces the English one just set; the later messages follow the
        // same pattern.
        if (s.OptPT)
            SetStatusMessage(app, QStringLiteral("Abrindo o Projeto ") + s.Project);
        msp::Application& msp = ReachPlanningApplication(app);
        // Must come after the choice, which supplies the name, and before FileOpen, so that the
        // file is read anew instead of meeting its open copy.
        if (openCopy == OpenCopy::ReadAgain)
            CloseOpenCopy(app, msp, app.fvek().CommonDialog1.FileName());
        msp.FileOpen(app.fvek().CommonDialog1.FileName());
        msp::Project& plan = msp.ActiveProject();
        // Tasks count from 1. A plan without tasks raises an error that the catch below reports
        // like a failed open, before ProjDef and ProjDesc are changed, though the plan itself has
        // been opened by then.
        msp::Task* first = plan.Tasks().Count() > 0 ? plan.Tasks().Item(1) : nullptr;
        if (!first)
            rt::Raise(rt::kObjectNotSet);
        s.ProjDef = first->WBS();
        s.ProjDesc = first->Name();
        app.startup.gProjStart = plan.ProjectStart();
        app.startup.gProjFinish = plan.ProjectFinish();
        SetStatusMessage(app, QStringLiteral("Project ") + s.Project + QStringLiteral(" - ") + s.ProjDesc +
                                  QStringLiteral(" ready."));
        if (s.OptPT)
            SetStatusMessage(app, QStringLiteral("Projeto ") + s.Project + QStringLiteral(" - ") + s.ProjDesc +
                                      QStringLiteral(" aberto."));
        app.ui.cursor().Restore();
        return 1;
    } catch (const rt::RuntimeError& e) {
        app.ui.cursor().Restore();
        // The file as the user chose it, with its extension: "Obra" alone does not say which file failed; and
        // the reader's reason, without which trying again only fails again.
        const QString file = FileNameOnly(s.ProjFile) + QStringLiteral(" (") + e.description() + QLatin1Char(')');
        SetStatusMessage(app, QStringLiteral("Vek could not open ") + file + QStringLiteral(" - Try again !"));
        if (s.OptPT)
            SetStatusMessage(app,
                             QStringLiteral("Vek não pode abrir ") + file + QStringLiteral(" - Tente novamente !"));
        return 0;
    }
}

int ShowOpenTable(App& app)
{
    // With Project "Obra" and FolderTable "C:/Tab", a last table "C:/Tab/Norte/x.csv" does not
    // contain "Obra", so "C:/Tab/Obra" is proposed. The test looks for the name anywhere in the
    // path. The proposal is written to TableFile before the dialog opens and stays there after a
    // cancel.
    Settings& s = app.settings;
    // The project's own folder is proposed unless the last table already lies in it.
    if (!s.TableFile.contains(s.Project) && !s.Project.isEmpty())
        s.TableFile = s.FolderTable + QLatin1Char('/') + s.Project;
    if (!ShowOpenDialog(app, kTableFilter, s.TableFile))
        return 0;
    s.TableFile = app.fvek().CommonDialog1.FileName();
    return 1;
}

// Unlike the other two dialogs it stores nothing in the settings, so the caller must read the name
// from CommonDialog1 before another dialog replaces it.
int ShowOpenFile(App& app, const QString& startName)
{
    return ShowOpenDialog(app, kTableFilter, startName) ? 1 : 0;
}

void OpenWithProgram(App& app, const QString& file, const QString& failure)
{
    const QString program = FindExecutableFor(app, file);
    SetStatusMessage(app, QStringLiteral("Abrindo ") + file + QStringLiteral("..."));
    try {
        app.services.programs->Start(program, {file});
        SetStatusMessage(app, file + QStringLiteral(" aberto"));
    } catch (const rt::RuntimeError&) {
        const Settings& s = app.settings;
        // The caller's own text is shown as it is, whatever the language, and replaces the general
        // message.
        if (!failure.isEmpty()) {
            app.ui.MsgBox(failure);
            return;
        }
        // OptCT shares the English text here.
        if (s.OptEN || s.OptCT)
            app.ui.MsgBox(QStringLiteral("Vek could not open ") + file);
        if (s.OptPT)
            app.ui.MsgBox(QStringLiteral("Vek não pode abrir ") + file);
    }
}
