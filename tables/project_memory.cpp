// SPDX-License-Identifier: MIT
#include "tables/project_memory.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/processing_log.h"
#include "core/progress.h"
#include "core/result_reporting.h"
#include "core/run_timer.h"
#include "core/status_message.h"
#include "import/conversions.h"
#include "import/fexpimp.h"
#include "import/fimportnet.h"
#include "import/read_project.h"
#include "platform/runtime/ansi_file.h"
#include "platform/runtime/text.h"
#include "tables/project_folder.h"
#include "tables/write_tables.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace tables
{

namespace
{

// A null table counts as zero rows, so the sums and checks below also work on a table that was
// never set up.
int RowsOf(const sapgui::TablePtr& table)
{
    return table ? table->RowCount() : 0;
}

QString Dashes()
{
    return QString(73, QLatin1Char('-'));
}

void RefuseFolderName(App& app)
{
    const QString& project = app.settings.Project;
    if (app.settings.OptPT)
        app.ui.MsgBox(QStringLiteral("\"") + project + QStringLiteral("\" não pode ser o nome da pasta do projeto."),
                      ui::vbExclamation);
    else
        app.ui.MsgBox(QStringLiteral("\"") + project + QStringLiteral("\" cannot name a project folder."),
                      ui::vbExclamation);
}

// Makes the project folder (one level: its parent must exist).
void MakeProjectFolder(const QString& root, const QString& project)
{
    const QString path = ProjectFolderPath(root, project);
    // A folder that is already there is accepted as it stands, with whatever files it holds.
    if (QFileInfo(path).isDir())
        return;
    // Testing the root first gives a missing parent its own error, apart from the one for a folder
    // that cannot be made. Both are thrown to SaveProjectFolder, which shows them and returns 0.
    if (!QFileInfo(root).isDir())
        rt::Raise(rt::kPathNotFound, rt::ErrorText(rt::kPathNotFound));
    if (!QDir(root).mkdir(project))
        rt::Raise(rt::kPathFileAccess, rt::ErrorText(rt::kPathFileAccess));
}

// Adds one line for each table that has rows, then the summary between dashes. The mode decides
// which tables are counted: the WBS tables for "TR" and "IT", the components for "IN" and "IT".
void AppendRowCounts(App& app, const QString& mode, const QString& summary)
{
    const ProjectTables& t = app.tables;
    QStringList lines;
    auto count = [&](const sapgui::TablePtr& table, const char* name) {
        // Counts are padded to four digits and never cut: 12 activities give "0012 Activity",
        // 12345 stay "12345 Activity". An empty or null table gets no line.
        if (RowsOf(table) > 0)
            lines << QString::number(RowsOf(table)).rightJustified(4, QLatin1Char('0')) + QLatin1Char(' ') +
                         QLatin1String(name);
    };
    if (mode == QLatin1String("TR") || mode == QLatin1String("IT")) {
        count(t.gEWbsElementTable, "WbsElement");
        count(t.gEWbsHierarchieTable, "WbsHierarchie");
        count(t.gEWbsMilestoneTable, "WbsMilestone");
    }
    count(t.gENetwork, "Network");
    count(t.gEActivityTable, "Activity");
    count(t.gEActivityElement, "ActivityElement");
    count(t.gEActivityMilestone, "ActivityMilestone");
    count(t.gERelation, "Relation");
    if (mode == QLatin1String("IN") || mode == QLatin1String("IT"))
        count(t.gEComponent, "Component");
    lines << QString() << Dashes() << QString() << summary << QString() << Dashes() << QString();
    rt::AppendAnsiLines(ErrorLogPath(app), lines);
}

} // namespace

QStringList PathComponents(const QString& path)
{
    // Skipping empty parts makes a trailing or doubled separator harmless: "C:\data\P-1\" gives
    // "C:", "data", "P-1".
    return path.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts);
}

bool NamesProject(const QString& folder, const QString& project)
{
    const QStringList parts = PathComponents(folder);
    // The comparison is exact, including case, so "P-10" or "p-1" does not name project "P-1". An
    // empty path names no project.
    return !parts.isEmpty() && parts.last() == project;
}

QString ProjectRoot(const QString& folder, const QString& project, bool* inside)
{
    QString normal = folder;
    normal.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool isProject = NamesProject(normal, project);
    if (inside)
        *inside = isProject;
    if (!isProject)
        return normal;
    // Trailing separators have to go first, or the search below would find the last of them and
    // return the project folder itself instead of its parent. The size test keeps a lone "/".
    while (normal.endsWith(QLatin1Char('/')) && normal.size() > 1)
        normal.chop(1);
    const qsizetype cut = normal.lastIndexOf(QLatin1Char('/'));
    // "C:/data/P-1" is cut at 7 and gives "C:/data"; "/P-1" is cut at 0 and gives "/" rather than
    // nothing; a bare "P-1" has no separator (-1) and gives an empty root.
    return cut == 0 ? QStringLiteral("/") : normal.left(std::max<qsizetype>(cut, 0));
}

// FolderTable changes its meaning on the way: before the dialog it is the proposed path ending in
// the project's name, afterwards the root without it. The next call copes with either form,
// because the name is joined on only where it is not already the last component.
int16_t SaveProjectFolder(App& app)
{
    Settings& s = app.settings;
    if (!IsSafeFolderName(s.Project)) {
        RefuseFolderName(app);
        return 0;
    }
    ui::CommonDialog& dialog = app.fvek().CommonDialog1;
    int16_t result = 0;
    try {
        dialog.SetDialogTitle(s.OptPT ? QStringLiteral("Salvar pasta do Projeto como")
                                      : QStringLiteral("Save Project Folder as"));
        // Makes Cancel arrive as the runtime error kCancelSelected, which the handler below turns
        // into a quiet 0 without a message.
        dialog.SetCancelError(true);
        dialog.SetFilter(QStringLiteral("Text (*.csv)|*.csv"));
        if (s.FolderTable.isEmpty())
            s.FolderTable = ProjectFolderPath(app.programFolder.path(), s.Project);
        else if (!NamesProject(s.FolderTable, s.Project))
            s.FolderTable = ProjectFolderPath(s.FolderTable, s.Project);
        dialog.SetFileName(s.FolderTable);
        dialog.ShowSave();
        // Only the directory of the returned name counts. Accepting the proposed "root/P-1" yields
        // "root", in which P-1 is then made; picking "root/P-1/Activity.csv" yields "root/P-1",
        // which is the project's own folder, so the root is its parent and nothing has to be made.
        const QString chosen = QFileInfo(dialog.FileName()).path();
        bool inside = false;
        s.FolderTable = ProjectRoot(chosen, s.Project, &inside);
        if (!inside)
            MakeProjectFolder(s.FolderTable, s.Project);
        result = 1;
    } catch (const rt::RuntimeError& e) {
        if (e.number() != rt::kCancelSelected)
            app.ui.MsgBox(QStringLiteral("Error %1: %2").arg(e.number()).arg(e.description()));
        result = 0;
    }
    app.ui.cursor().Restore();
    return result;
}

int16_t ReadProjectMemory(App& app, const QString& mode)
{
    Settings& s = app.settings;
    if (s.Project.isEmpty())
        return 0;
    // The folder is settled before anything is read from SAP, so a cancelled dialog ends the run
    // early. Mode "TR" stays in memory and needs no folder.
    if (mode == QLatin1String("IT") && SaveProjectFolder(app) == 0)
        return 0;
    try {
        TakeStartTime(app);
        StartWork(app, QStringLiteral("Import"));
        // Mode "IT" takes only a small step here, because writing the files has progress of its
        // own to add later.
        AdvanceWork(app, mode == QLatin1String("IT") ? 10 : 98);
        if (ReadProjectDefinition(app) == 0) {
            StopWork(app);
            return 0;
        }
        if (ReadWbs(app) == 0) {
            SetStatusMessage(app, QString());
            app.ui.MsgBox(s.OptPT ? QStringLiteral("O projeto ") + s.Project + QStringLiteral(" não tem Elementos PEP")
                                  : QStringLiteral("The project ") + s.Project + QStringLiteral(" has no WBS Element"),
                          ui::vbInformation);
            StopWork(app);
            return 0;
        }
        app.transfer.gNetworkCount = ReadProjectNetworks(app);
        if (mode == QLatin1String("IT"))
            ReadComponents(app);
    } catch (const rt::RuntimeError& e) {
        ShowTransferError(app, QStringLiteral("Importa"), e);
        return 0;
    }
    // ReadProjectTables reads every table file while this mode is "Excel"; once cleared, it goes
    // by the ticked tables. The early returns above leave the mode as it was.
    app.tablesState.gChangeMode.clear();
    app.ui.cursor().Restore();
    return 1;
}

int16_t OpenProjectMemory(App& app, const QString& mode)
{
    Settings& s = app.settings;
    app.ui.cursor().Hourglass();
    SetStatusMessage(app, s.OptPT ? QStringLiteral("Abrindo lista de projetos...")
                                  : QStringLiteral("Open Project Definition..."));
    s.ProjDesc.clear();
    fexpimp& dialog = app.fexpimp();
    dialog.SetLayout(fexpimp::Layout::ReadTables);
    app.ui.cursor().Restore();
    dialog.Show(ui::vbModal);
    // The dialog is modal, so its outcome is known here; the mode only chooses the wording of the
    // cancel message.
    if (app.transfer.gDialogCanceled) {
        if (mode == QLatin1String("TR"))
            SetStatusMessage(app, s.OptPT ? QStringLiteral("Transferência cancelada!")
                                          : QStringLiteral("Transfer canceled!"));
        else
            SetStatusMessage(app, s.OptPT ? QStringLiteral("Importação cancelada!")
                                          : QStringLiteral("Importation canceled!"));
        return 0;
    }
    return ReadProjectMemory(app, mode);
}

int16_t OpenNetworkMemory(App& app)
{
    Settings& s = app.settings;
    MaintainParameters& m = app.maintain;
    // The first row alone gives the folder its name, however many networks are listed: network
    // 4000123 becomes project "4000123Net". The list must have a row by now.
    const QString network = m.gINetworkList->Value(1, QStringLiteral("NETWORK")).toString();
    s.Project = network + QStringLiteral("Net");
    const sapgui::TablePtr& shown = m.gNetworkList;
    // Takes the description from the first row whose network text is identical. The list may be
    // null, and then the loop does not run.
    for (int r = 1; shown && r <= shown->RowCount(); ++r) {
        if (shown->Value(r, QStringLiteral("Network")).toString() == network) {
            s.ProjDesc = shown->Value(r, QStringLiteral("Short_Text")).toString();
            break;
        }
    }
    // Project has to be set before this call, which checks it as a folder name and builds the path
    // from it.
    if (SaveProjectFolder(app) == 0)
        return 0;
    try {
        TakeStartTime(app);
        StartWork(app, QStringLiteral("Import"));
        AdvanceWork(app, 10);
        app.transfer.gNetworkCount = ReadNetworkInfo(app);
        if (RowsOf(app.tables.gEActivityTable) == 0) {
            SetStatusMessage(app, QString());
            app.ui.MsgBox(QStringLiteral("O projeto ") + s.Project +
                              QStringLiteral(" a ser importado não tem Atividades"),
                          ui::vbInformation);
            StopWork(app);
            return 0;
        }
        ReadComponents(app);
    } catch (const rt::RuntimeError& e) {
        ShowTransferError(app, QStringLiteral("Importa"), e);
        return 0;
    }
    return 1;
}

void SaveProjectMemory(App& app, const QString& mode)
{
    try {
        WriteLogHeader(app, QStringLiteral("IT"), QStringLiteral("IM"));
        const ProjectTables& t = app.tables;
        // Example in mode "IT": 5 activities, 1 activity milestone, 3 WBS elements and 1 WBS
        // milestone make 10 tasks. With 2 networks, 4 activity elements, 6 relations and 2
        // components, the objects are 18, then 20 with the components, then 27, as each WBS
        // element counts twice.
        qint64 tasks = RowsOf(t.gEActivityTable) + RowsOf(t.gEActivityMilestone);
        qint64 objects = qint64(app.transfer.gNetworkCount) + RowsOf(t.gEActivityTable) +
                         RowsOf(t.gEActivityMilestone) + RowsOf(t.gEActivityElement) + RowsOf(t.gERelation);
        if (mode == QLatin1String("IN") || mode == QLatin1String("IT"))
            objects += RowsOf(t.gEComponent);
        if (mode == QLatin1String("TR") || mode == QLatin1String("IT")) {
            tasks += RowsOf(t.gEWbsElementTable) + RowsOf(t.gEWbsMilestoneTable);
            objects += RowsOf(t.gEWbsMilestoneTable) + 2 * RowsOf(t.gEWbsElementTable);
        }
        app.transfer.gTaskCount = tasks;
        app.transfer.gObjectCount = objects;
        if (mode == QLatin1String("IT") || mode == QLatin1String("IN"))
            WriteTables(app, mode);
        AdvanceWork(app, 5);
        // Taken after the files are written, so the elapsed time includes the writing, and before
        // the summary text is built. It counts from the TakeStartTime call of the reading
        // functions.
        app.progress.gElapsed = ElapsedSinceStart(app);
        const QString summary = ImportSummaryText(app);
        SetStatusMessage(app, summary);
        AppendRowCounts(app, mode, summary);
        // The log is opened last, when the row counts and the summary are already in it.
        if (mode == QLatin1String("IN") || mode == QLatin1String("IT"))
            OpenErrorLog(app);
    } catch (const rt::RuntimeError& e) {
        // Typically a CSV file still open in a spreadsheet. The table's name is taken from the
        // status bar, so the last status text set during writing decides what the user reads here;
        // the general error message follows as well.
        if (e.number() == rt::kPermissionDenied)
            app.ui.MsgBox(QStringLiteral("Please, close your ") + app.fvek().StatusBar1.Panels(1).Text() +
                          QStringLiteral(" table and try again!"));
        ShowTransferError(app, QStringLiteral("Importa"), e);
    }
}

} // namespace tables
