// SPDX-License-Identifier: MIT
#include "platform/msproject/plan_window.h"

#include "platform/msproject/application.h"
#include "platform/msproject/gantt_view.h"
#include "platform/msproject/task_sheet_model.h"
#include "platform/runtime/runtime_error.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QMessageBox>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeView>
#include <set>

namespace msp
{

// Shows the active plan as a task sheet beside a Gantt chart and passes the menu commands on to
// the application. News from the application or the followed plan only starts a timer; Refresh
// then brings rows, selection, chart and title in line with the application. The user's selection
// goes the other way, through SelectionChanged. The commands put their questions through function
// members, set here to message boxes and file dialogs. PlanWindowHost makes the window when it is
// first shown and lets it hold up quitting while changes are unsaved.
PlanWindow::PlanWindow(Application& app, QWidget* parent) : QMainWindow(parent), app_(app)
{
    model_ = new TaskSheetModel(this);
    auto* splitter = new QSplitter(this);
    sheet_ = new QTreeView(splitter);
    sheet_->setModel(model_);
    sheet_->setUniformRowHeights(true);
    sheet_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sheet_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sheet_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sheet_->setAllColumnsShowFocus(true);
    sheet_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    chart_ = new GanttView(*sheet_, *model_, splitter);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    setCentralWidget(splitter);
    setWindowTitle(QStringLiteral("Plan"));
    resize(1200, 600);

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(tr("&Open..."), QKeySequence::Open, this, &PlanWindow::Open);
    file->addAction(tr("&Save"), QKeySequence::Save, this, &PlanWindow::Save);
    file->addAction(tr("Save &As..."), QKeySequence::SaveAs, this, &PlanWindow::SaveAs);
    file->addAction(tr("&Close"), QKeySequence::Close, this, &PlanWindow::Close);
    AddEditMenu();

    askFile_ = [this](bool save, const QString& proposed) {
        if (!save)
            return QFileDialog::getOpenFileName(this, tr("Open Plan"), proposed,
                                                tr("Plans (*.xml *.mpp);;All files (*)"));
        // Plans are XML files here; a name typed without an extension gets the chosen filter's.
        const QString xml = tr("Plan files (*.xml)"), mpp = tr("Plan files (*.mpp)");
        QString chosen = xml;
        QString path =
            QFileDialog::getSaveFileName(this, tr("Save Plan As"), proposed, xml + QStringLiteral(";;") + mpp, &chosen);
        // "Road" with the second filter becomes "Road.mpp". "Road.v2" already has a suffix, v2,
        // and is left as typed.
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
            path += chosen == mpp ? QStringLiteral(".mpp") : QStringLiteral(".xml");
        return path;
    };
    askSave_ = [this](const QString& name) {
        switch (QMessageBox::question(this, windowTitle(), tr("Do you want to save changes to \"%1\"?").arg(name),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return SaveAnswer::Yes;
        case QMessageBox::No:
            return SaveAnswer::No;
        // Dismissing the box without a choice counts as Cancel, so nothing is closed or lost.
        default:
            return SaveAnswer::Cancel;
        }
    };
    tell_ = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
    ask_ = [this](const QString& text) {
        return QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    // Many changes in a row give one refresh once the program gives the event loop its turn.
    refresh_.setSingleShot(true);
    refresh_.setInterval(0);
    connect(&refresh_, &QTimer::timeout, this, &PlanWindow::Refresh);
    connect(sheet_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &PlanWindow::SelectionChanged);
    // Closed plans lose their history first, so a followed plan without one is known to be closed,
    // and its pointer is compared but not followed.
    appListener_ = app_.AddListener([this] {
        DropClosedHistories();
        // The sheet lets go of a closed plan's tasks at once: the window may paint before it refreshes.
        if (followed_ && !histories_.count(followed_)) {
            followed_ = nullptr;
            model_->Reload(nullptr);
            chart_->SetProject(nullptr);
        }
        refresh_.start();
    });
    // The listeners report later changes only; a plan already open is shown by this call.
    Refresh();
}

PlanWindow::~PlanWindow()
{
    // The listeners capture this window, so they are taken off before its members go. Histories of
    // closed plans are dropped before the loop, which calls into the plan behind each one left.
    app_.RemoveListener(appListener_);
    Follow(nullptr);
    DropClosedHistories();
    for (auto& [project, history] : histories_)
        const_cast<Project*>(project)->RemoveChangeListener(history.listener);
}

void PlanWindow::Follow(Project* project)
{
    // Keeps a plan followed twice in a row from getting a second listener.
    if (project == followed_)
        return;
    // A plan that was closed took its listeners with it.
    bool open = false;
    // Only addresses are compared, because followed_ may point to a plan that no longer exists.
    // Projects counts from 1.
    for (int i = 1; i <= app_.ProjectsCount(); ++i)
        open = open || &app_.Projects(i) == followed_;
    if (followed_ && open)
        followed_->RemoveChangeListener(projectListener_);
    followed_ = project;
    if (followed_)
        projectListener_ = followed_->AddChangeListener([this] { refresh_.start(); });
    // Undo and redo act on the followed plan's own history, or on none when no plan is shown.
    undo_.setActiveStack(followed_ ? &HistoryOf(*followed_) : nullptr);
}

void PlanWindow::Refresh()
{
    Project* project = app_.ActiveProjectOrNull();
    // The cell the user was in stays current, on the same task.
    auto current =
        current_.first
            ? current_
            : std::pair<const Task*, int>(project == followed_ ? model_->TaskAt(sheet_->currentIndex()) : nullptr,
                                          sheet_->currentIndex().column());
    // A cell asked for through current_ goes before the sheet's own current cell, and holds for
    // one refresh.
    current_ = {nullptr, 0};
    // An edit that leaves the rows as they were (a duration, a name, a link) only redraws their values: laying
    // out a large plan's rows anew would cost most of the edit.
    bool kept = false;
    if (project && project == followed_) {
        try {
            project->EnsureCurrent();
            kept = model_->RefreshValues(*project);
        } catch (const rt::RuntimeError&) {
            // Reported below, where the rows are laid out anew.
        }
    }
    // Without this, setting the selection below would come back through SelectionChanged and be
    // sent to the application again.
    const QSignalBlocker block(sheet_->selectionModel());
    if (!kept)
        LayOutRows(project);
    // Neighbouring rows under one summary go in as one range: selecting all tasks of a large plan row
    // by row would take seconds.
    QItemSelection selected;
    // first and last bound the run being gathered. Rows 3, 4, 5 and 8 under one parent give two
    // ranges, 3 to 5 and 8; a change of parent also ends a run.
    QModelIndex first, last;
    const auto flush = [&] {
        if (first.isValid())
            selected.select(first, last);
    };
    for (Task* t : app_.ActiveSelection().tasks) {
        const QModelIndex i = model_->IndexOf(t);
        if (!i.isValid())
            continue;
        if (last.isValid() && i.parent() == last.parent() && i.row() == last.row() + 1) {
            last = i;
            continue;
        }
        flush();
        first = last = i;
    }
    // The last run has no later row to close it.
    flush();
    sheet_->selectionModel()->select(selected, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // NoUpdate moves the current cell without changing the selection just made. An invalid index
    // has column -1, which becomes 0 here.
    if (const QModelIndex at = model_->IndexOf(current.first); at.isValid())
        sheet_->selectionModel()->setCurrentIndex(at.siblingAtColumn(std::max(0, current.second)),
                                                  QItemSelectionModel::NoUpdate);
    chart_->SetProject(project);
    setWindowTitle(project ? project->Name() : QStringLiteral("Plan"));
}

// Reads the folded summaries before Follow and Reload, since the first changes followed_ and the
// second replaces the rows they are read from.
void PlanWindow::LayOutRows(Project* project)
{
    // Summaries the user folded stay folded across refreshes of the same plan.
    std::set<const Task*> folded;
    if (project && project == followed_) {
        // indexBelow steps through the visible rows, so the rows inside a folded summary are not
        // visited.
        for (QModelIndex i = model_->index(0, 0); i.isValid(); i = sheet_->indexBelow(i)) {
            if (model_->rowCount(i) > 0 && !sheet_->isExpanded(i))
                folded.insert(model_->TaskAt(i));
        }
    }
    Follow(project);
    try {
        if (project)
            project->EnsureCurrent();
        model_->Reload(project);
    } catch (const rt::RuntimeError& e) {
        // A plan that cannot be scheduled (a loop of links) still shows, as it was last scheduled.
        model_->Reload(project);
        Report(e.description());
    }
    // Opening everything and then folding the remembered summaries leaves summaries new to the
    // plan open. A remembered task that has left the plan gives no valid index and is passed over.
    sheet_->expandAll();
    for (const Task* t : folded) {
        if (const QModelIndex i = model_->IndexOf(t); i.isValid())
            sheet_->collapse(i);
    }
    for (int c = 0; c < model_->columnCount(); ++c)
        sheet_->resizeColumnToContents(c);
}

// Hands the sheet's selection to the application. The selected rows come in no promised order,
// hence the sort; a row without a task counts as ID 0 and goes first.
void PlanWindow::SelectionChanged()
{
    std::vector<Task*> tasks;
    const QModelIndexList rows = sheet_->selectionModel()->selectedRows();
    for (const QModelIndex& index : rows)
        tasks.push_back(model_->TaskAt(index));
    // The selection lists tasks in plan order, as the sheet shows them.
    std::sort(tasks.begin(), tasks.end(),
              [](const Task* a, const Task* b) { return (a ? a->ID() : 0) < (b ? b->ID() : 0); });
    app_.SetSelection(std::move(tasks));
}

void PlanWindow::Report(const QString& text)
{
    statusBar()->showMessage(text);
}

void PlanWindow::Open()
{
    const QString path = askFile_(false, lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_);
    if (path.isEmpty())
        return;
    lastFolder_ = QFileInfo(path).absolutePath();
    // An open plan is shown rather than read again; a newer file on disk may replace it.
    if (Project* open = app_.OpenedFrom(path)) {
        const QFileInfo file(path);
        app_.Activate(*open);
        // A file that is gone, or no newer than the plan, leaves the open plan as it is, merely
        // brought to the front.
        if (!file.exists() || file.lastModified() <= open->FileTime())
            return;
        const QString question =
            open->Saved() ? tr("\"%1\" has changed on disk since it was opened. Open the file again?")
                          : tr("\"%1\" has changed on disk since it was opened. Open the file again and drop "
                               "the changes made here?");
        // The busy check follows the user's yes, so a plan in use is mentioned only when it would
        // really be closed.
        if (!ask_(question.arg(open->Name())) || RefusedWhileBusy(*open))
            return;
        // Activate above made this the active plan, which is the one closed here.
        app_.FileClose(0);
    }
    try {
        app_.FileOpen(path);
    } catch (const rt::RuntimeError& e) {
        Report(e.description());
    }
}

void PlanWindow::Save()
{
    Project* project = app_.ActiveProjectOrNull();
    if (!project)
        return;
    // A plan that has no file yet, or may not write to its own, needs a new name first.
    if (project->Path().isEmpty() || project->ReadOnly())
        return SaveAs();
    try {
        app_.FileSave();
        Report(tr("Saved %1").arg(project->Path()));
    } catch (const rt::RuntimeError& e) {
        Report(e.description());
    }
}

void PlanWindow::SaveAs()
{
    const Project* project = app_.ActiveProjectOrNull();
    if (!project)
        return;
    const QString path = askFile_(true, SuggestedPlanFile(*project, lastFolder_));
    if (path.isEmpty())
        return;
    lastFolder_ = QFileInfo(path).absolutePath();
    try {
        app_.FileSaveAs(path);
        Report(tr("Saved %1").arg(path));
        // The name may have changed with the file, so the title is brought up to date at once.
        Refresh();
    } catch (const rt::RuntimeError& e) {
        Report(e.description());
    }
}

// Returns true when the plan is in use, after telling the user, so callers only have to stop.
bool PlanWindow::RefusedWhileBusy(const Project& project)
{
    const QString road = app_.BusyWith(project);
    if (road.isEmpty())
        return false;
    tell_(tr("\"%1\" is in use by %2. Wait until it has finished.").arg(project.Name(), road));
    return true;
}

// Asks about the active plan only and closes nothing itself. Use is checked before unsaved
// changes, so even a saved plan stays open while it is busy.
bool PlanWindow::MayClose()
{
    Project* project = app_.ActiveProjectOrNull();
    if (project && RefusedWhileBusy(*project))
        return false;
    if (!project || project->Saved())
        return true;
    switch (askSave_(project->Name())) {
    case SaveAnswer::Yes:
        Save();
        // A Save As that was cancelled or failed leaves the changes unsaved: the plan stays.
        return app_.ActiveProjectOrNull() == project && project->Saved();
    case SaveAnswer::No:
        return true;
    case SaveAnswer::Cancel:
        break;
    }
    return false;
}

void PlanWindow::Close()
{
    // MayClose is also true when there is no plan, so that case is ruled out first.
    if (app_.ActiveProjectOrNull() && MayClose())
        app_.FileClose(0);
}

bool PlanWindow::QueryCloseAll()
{
    Project* wasActive = app_.ActiveProjectOrNull();
    // All plans are checked for use before the first question, so nobody answers save questions
    // for a quit that is then refused.
    for (int i = 1; i <= app_.ProjectsCount(); ++i) {
        if (RefusedWhileBusy(app_.Projects(i)))
            return false;
    }
    for (int i = 1; i <= app_.ProjectsCount(); ++i) {
        Project& plan = app_.Projects(i);
        if (plan.Saved())
            continue;
        // MayClose and Save work on the active plan, so each plan asked about is made active.
        // After a Cancel it stays active.
        app_.Activate(plan);
        // The window names the plan asked about: its title is the question's title.
        Refresh();
        if (!MayClose())
            return false;
    }
    if (wasActive)
        app_.Activate(*wasActive);
    return true;
}

// Proposes an .xml path in the plan's own folder, else the last one used, else the home folder.
// "plans/road.v2.mpp" gives road.v2.xml in the same folder; a plan without a file named "A/B.csv"
// gives A_B.xml.
QString SuggestedPlanFile(const Project& plan, const QString& lastFolder)
{
    const QFileInfo own(plan.Path());
    QString name = plan.Path().isEmpty() ? plan.Name() : own.completeBaseName();
    // Each extension is tried once, in this order: "x.xml.csv" loses both, while "x.csv.xml"
    // becomes "x.csv".
    for (const char* extension : {".csv", ".xml", ".mpp", ".mpt"})
        if (name.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            name.chop(qsizetype(qstrlen(extension)));
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    // A plan named just ".xml" has nothing left by now, and the dot names would mean a folder.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Plan");
    const QString folder = !plan.Path().isEmpty()  ? own.absolutePath()
                           : !lastFolder.isEmpty() ? lastFolder
                                                   : QDir::homePath();
    return QDir(folder).filePath(name + QStringLiteral(".xml"));
}

PlanWindowHost::PlanWindowHost(Application& app) : app_(app)
{
    // Hiding before the first showing makes no window. A window once made is kept when hidden,
    // with its histories and last folder.
    app_.SetVisibleHook([this](bool visible) {
        if (visible && !window_)
            window_ = std::make_unique<PlanWindow>(app_);
        if (window_)
            window_->setVisible(visible);
    });
    // With no window on screen nobody can be asked, so quitting goes ahead.
    app_.SetQuitGuard([this] { return !window_ || !window_->isVisible() || window_->QueryCloseAll(); });
}

// Both functions capture this host, so they are cleared before it and its window go.
PlanWindowHost::~PlanWindowHost()
{
    app_.SetVisibleHook({});
    app_.SetQuitGuard({});
}

} // namespace msp
