// SPDX-License-Identifier: MIT
// The Edit menu of the plan window and the cell edits of its sheet: each edit one command of the
// plan's history.
#include "platform/msproject/application.h"
#include "platform/msproject/errors.h"
#include "platform/msproject/plan_edit.h"
#include "platform/msproject/plan_window.h"
#include "platform/msproject/task_sheet_model.h"
#include "platform/runtime/runtime_error.h"

#include <QMenuBar>
#include <QTreeView>
#include <QUndoStack>
#include <unordered_set>

namespace msp
{

namespace
{

// Turns each edit made in the window into one undoable command of the active plan's history. The
// menu slots work out from the selection what to change and hand it to Edit, as EditCell does for
// a cell; Edit runs the change inside a PlanEdit and pushes that as a command if the plan reported
// a change. The flag editing_ ties this together: while it is set, the listener from HistoryOf
// counts changes in changesSeen_, and while it is clear, a change empties the history. So whatever
// changes the plan from here must run with the flag set.
class EditCommand final : public QUndoCommand
{
  public:
    EditCommand(const QString& text, std::unique_ptr<PlanEdit> edit) : QUndoCommand(text), edit_(std::move(edit)) {}
    void undo() override { edit_->Undo(); }
    // The edit ran before the command was pushed; only a redo after an undo runs it again.
    void redo() override
    {
        // QUndoStack::push calls redo at once, so without this flag each edit would be applied
        // twice.
        if (done_)
            edit_->Redo();
        done_ = true;
    }

  private:
    std::unique_ptr<PlanEdit> edit_;
    bool done_ = false;
};

// The tasks a link text names, as the plan reads it; none when it cannot (the edit then refuses it).
std::vector<Task*> LinkedIn(const Project& project, const QString& text)
{
    // The result can hold a task twice when the text names it twice. An ID without a task is
    // skipped.
    std::vector<Task*> tasks;
    try {
        for (const LinkItem& item : ParseLinkText(text, project.LinkRules())) {
            if (Task* t = project.Tasks().ByID(item.id))
                tasks.push_back(t);
        }
    } catch (const rt::RuntimeError&) {
    }
    return tasks;
}

} // namespace

void PlanWindow::AddEditMenu()
{
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    undoAction_ = edit->addAction(tr("&Undo"), QKeySequence::Undo, this, &PlanWindow::Undo);
    redoAction_ = edit->addAction(tr("&Redo"), this, &PlanWindow::Redo);
    // Ctrl+Y as on the desktop the planner knows, beside the platform's own redo keys.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redoKeys.contains(QKeySequence(Qt::CTRL | Qt::Key_Y)))
        redoKeys.prepend(QKeySequence(Qt::CTRL | Qt::Key_Y));
    // The first key in the list is the one the menu shows, so Ctrl+Y is put in front where the
    // platform lacks it.
    redoAction_->setShortcuts(redoKeys);
    // The group signals changes only, so the state before the first history is set by hand.
    undoAction_->setEnabled(false);
    redoAction_->setEnabled(false);
    connect(&undo_, &QUndoGroup::canUndoChanged, undoAction_, &QAction::setEnabled);
    connect(&undo_, &QUndoGroup::canRedoChanged, redoAction_, &QAction::setEnabled);
    // The text is the command's name, as in "Undo Indent"; with nothing to undo it is empty and
    // trimming takes off the blank left behind.
    connect(&undo_, &QUndoGroup::undoTextChanged, this,
            [this](const QString& text) { undoAction_->setText(tr("&Undo %1").arg(text).trimmed()); });
    connect(&undo_, &QUndoGroup::redoTextChanged, this,
            [this](const QString& text) { redoAction_->setText(tr("&Redo %1").arg(text).trimmed()); });
    edit->addSeparator();
    edit->addAction(tr("&Copy Task"), QKeySequence::Copy, this, &PlanWindow::CopyTasks);
    edit->addAction(tr("&Paste Task"), QKeySequence::Paste, this, &PlanWindow::PasteTasks);
    edit->addSeparator();
    edit->addAction(tr("&Insert Task"), QKeySequence(Qt::Key_Insert), this, &PlanWindow::InsertTask);
    edit->addAction(tr("&Delete Task"), QKeySequence(Qt::Key_Delete), this, &PlanWindow::DeleteTasks);
    edit->addSeparator();
    edit->addAction(tr("I&ndent"), QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Right), this,
                    &PlanWindow::IndentTasks);
    edit->addAction(tr("&Outdent"), QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Left), this,
                    &PlanWindow::OutdentTasks);
    edit->addAction(tr("Move U&p"), QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Up), this, &PlanWindow::MoveUp);
    edit->addAction(tr("Move Do&wn"), QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Down), this,
                    &PlanWindow::MoveDown);
    model_->SetCellEditor(
        [this](Task& task, const QString& field, const QString& text) { return EditCell(task, field, text); });
}

QUndoStack& PlanWindow::HistoryOf(Project& project)
{
    // The listener keeps a bare pointer to the stack, so when an entry goes while its plan lives
    // on, the listener has to be removed first.
    PlanHistory& h = histories_[&project];
    if (!h.stack) {
        h.stack = std::make_unique<QUndoStack>();
        undo_.addStack(h.stack.get());
        QUndoStack* stack = h.stack.get();
        h.listener = project.AddChangeListener([this, stack] {
            if (editing_)
                ++changesSeen_;
            else
                stack->clear();
        });
    }
    return *h.stack;
}

// The keys are only compared here, never followed, as their plans may be gone. An entry left
// behind would hand its old commands to a new plan that happens to get the same address.
void PlanWindow::DropClosedHistories()
{
    std::unordered_set<const Project*> open;
    for (int i = 1; i <= app_.ProjectsCount(); ++i)
        open.insert(&app_.Projects(i));
    // A closed plan took its listeners with it.
    std::erase_if(histories_, [&](const auto& entry) { return !open.count(entry.first); });
}

bool PlanWindow::Edit(const QString& what, const std::vector<Task*>& touched, const std::function<void()>& edit)
{
    Project* project = app_.ActiveProjectOrNull();
    if (!project || RefusedWhileBusy(*project))
        return false;
    // The listener has to be in place before the edit runs, or its changes would not be counted
    // and the edit would leave no command.
    QUndoStack& history = HistoryOf(*project);
    undo_.setActiveStack(&history);
    editing_ = true;
    changesSeen_ = 0;
    try {
        // A plan the edit leaves unschedulable (a summary linked to its own subtask) refuses the edit.
        auto done = std::make_unique<PlanEdit>(*project, touched, [&] {
            // EnsureCurrent runs as part of the edit so that an error from the scheduler ends up
            // in the catch below. It schedules only with calculation on and the schedule not held.
            edit();
            project->EnsureCurrent();
        });
        if (!done->Added().empty())
            Select(done->Added());
        // An edit that changed nothing (an indent of the first task) is no command.
        if (changesSeen_ > 0)
            history.push(new EditCommand(what, std::move(done)));
    } catch (const rt::RuntimeError& e) {
        // Cleared before the message is shown, so that a change made meanwhile counts as one from
        // outside.
        editing_ = false;
        tell_(e.description());
        return false;
    }
    editing_ = false;
    return true;
}

bool PlanWindow::EditCell(Task& task, const QString& field, const QString& text)
{
    std::vector<Task*> touched{&task};
    // A link has a task at its other end as well, so the tasks named in the new text count as
    // touched along with the edited one.
    if (field == QLatin1String("Successors") || field == QLatin1String("Predecessors")) {
        const auto named = LinkedIn(task.Parent(), text);
        touched.insert(touched.end(), named.begin(), named.end());
    }
    return Edit(field, touched, [&] {
        if (field == QLatin1String("Constraint Type")) {
            const auto type = TaskSheetModel::ConstraintTypeOf(text);
            // Raised inside the edit, so Edit shows the text to the user and EditCell returns
            // false.
            if (!type)
                RaiseInvalid(tr("\"%1\" is not a constraint type.").arg(text));
            task.SetConstraintType(*type);
        } else if (text.trimmed().isEmpty() && field == QLatin1String("Constraint Date")) {
            // An emptied date cell, or one holding blanks only, means no date, which the plan
            // takes as "NA". Other fields get the text just as typed.
            task.SetConstraintDate(QStringLiteral("NA"));
        } else {
            task.SetField(field, text);
        }
    });
}

std::vector<Task*> PlanWindow::SelectedTasks() const
{
    std::vector<Task*> tasks;
    std::unordered_set<const Task*> chosen;
    // Rows without a task are passed over.
    for (const QModelIndex& index : sheet_->selectionModel()->selectedRows()) {
        if (Task* t = model_->TaskAt(index)) {
            tasks.push_back(t);
            chosen.insert(t);
        }
    }
    // The selection model promises no order, while callers rely on the front task being the
    // topmost.
    std::sort(tasks.begin(), tasks.end(), [](const Task* a, const Task* b) { return a->ID() < b->ID(); });
    // With summary 2, its subtasks 3 and 4, and task 7 selected, 2 and 7 remain. The test looks in
    // chosen, which keeps the removed tasks, so deeper levels are caught too.
    std::erase_if(tasks, [&](const Task* t) {
        for (const Task* p = t->OutlineParent(); p; p = p->OutlineParent()) {
            if (chosen.count(p))
                return true;
        }
        return false;
    });
    return tasks;
}

void PlanWindow::Select(const std::vector<Task*>& tasks)
{
    app_.SetSelection(tasks);
    // The column stays where the user was; without a current cell it is -1 and becomes 0.
    if (!tasks.empty())
        current_ = {tasks.front(), std::max(0, sheet_->currentIndex().column())};
}

void PlanWindow::Undo()
{
    Project* project = app_.ActiveProjectOrNull();
    // The busy check comes last because it speaks to the user, who should hear nothing when there
    // is nothing to undo.
    if (!project || !undo_.canUndo() || RefusedWhileBusy(*project))
        return;
    // Without the flag the listener would clear the stack, and with it the command that is just
    // being undone.
    editing_ = true;
    undo_.undo();
    editing_ = false;
}

void PlanWindow::Redo()
{
    Project* project = app_.ActiveProjectOrNull();
    if (!project || !undo_.canRedo() || RefusedWhileBusy(*project))
        return;
    // As in Undo, the flag keeps the listener from clearing the stack under the running command.
    editing_ = true;
    undo_.redo();
    editing_ = false;
}

void PlanWindow::CopyTasks()
{
    const auto tasks = SelectedTasks();
    std::vector<Task*> withSubtasks;
    for (Task* t : tasks) {
        withSubtasks.push_back(t);
        const auto& items = t->Parent().Tasks();
        // The subtasks are the rows below up to the first task on the same or a higher level. For
        // a task 4 on level 2 followed by levels 3, 3 and 2, tasks 5 and 6 are added and 7 ends
        // the walk. Empty rows neither end it nor are copied.
        for (int id = t->ID() + 1; id <= items.Count(); ++id) {
            Task* below = items.ByID(id);
            if (below && below->OutlineLevel() <= t->OutlineLevel())
                break;
            if (below)
                withSubtasks.push_back(below);
        }
    }
    // With nothing selected the earlier copy stays available.
    if (!withSubtasks.empty())
        copied_ = PlanEdit::CopyOf(withSubtasks);
}

void PlanWindow::PasteTasks()
{
    Project* project = app_.ActiveProjectOrNull();
    if (!project || !copied_)
        return;
    const auto selected = SelectedTasks();
    const int before = selected.empty() ? 0 : selected.front()->ID();
    // Holding the copy here keeps it alive through the edit, whatever happens to copied_.
    const auto copy = copied_;
    Edit(tr("Paste"), {}, [&] { PlanEdit::Paste(*project, *copy, before); });
}

void PlanWindow::InsertTask()
{
    Project* project = app_.ActiveProjectOrNull();
    if (!project)
        return;
    const auto selected = SelectedTasks();
    Task* at = selected.empty() ? nullptr : selected.front();
    Edit(tr("Insert Task"), {}, [&] {
        Task& added = project->Tasks().Add(QString(), at ? at->ID() : 0);
        // The new task takes the level of the selected one, so it stands beside that task in the
        // outline.
        if (at)
            added.SetOutlineLevel(at->OutlineLevel());
    });
}

void PlanWindow::DeleteTasks()
{
    auto tasks = SelectedTasks();
    if (tasks.empty())
        return;
    Project& project = tasks.front()->Parent();
    // Read now, since the tasks no longer exist after the edit.
    const int first = tasks.front()->ID();
    // The subtasks of a deleted summary go with it, and so do their links.
    std::vector<Task*> touched;
    for (Task* t : tasks) {
        touched.push_back(t);
        for (int id = t->ID() + 1; id <= project.Tasks().Count(); ++id) {
            Task* below = project.Tasks().ByID(id);
            if (below && below->OutlineLevel() <= t->OutlineLevel())
                break;
            if (below)
                touched.push_back(below);
        }
    }
    if (Edit(tr("Delete Task"), touched, [&] {
            for (auto it = tasks.rbegin(); it != tasks.rend(); ++it)
                (*it)->Delete();
        })) {
        // The selection goes to the task now at the first deleted place, or to the last one: after
        // deleting 4 and 5 of five tasks, min(4, 3) selects 3.
        Task* next = project.Tasks().ByID(std::min(first, project.Tasks().Count()));
        Select(next ? std::vector<Task*>{next} : std::vector<Task*>{});
    }
}

void PlanWindow::IndentTasks()
{
    const auto tasks = SelectedTasks();
    if (!tasks.empty())
        Edit(tr("Indent"), {}, [&] {
            // From the top down, so each task meets the one above it already at its new level.
            for (Task* t : tasks)
                t->OutlineIndent();
        });
}

void PlanWindow::OutdentTasks()
{
    const auto tasks = SelectedTasks();
    if (!tasks.empty())
        Edit(tr("Outdent"), {}, [&] {
            // From the bottom up: if task 3 on level 2 were raised first, task 4 on level 2 would
            // become its subtask before its own turn.
            for (auto it = tasks.rbegin(); it != tasks.rend(); ++it)
                (*it)->OutlineOutdent();
        });
}

void PlanWindow::MoveUp()
{
    Move(true);
}

void PlanWindow::MoveDown()
{
    Move(false);
}

void PlanWindow::Move(bool up)
{
    const auto tasks = SelectedTasks();
    if (tasks.empty())
        return;
    // The first selected task moves with its subtasks past its neighbour at the same level, and that
    // neighbour's subtasks; it never leaves its summary.
    Task* task = tasks.front();
    const Tasks& items = task->Parent().Tasks();
    const int level = task->OutlineLevel();
    // With levels 2, 3, 3, 2 from ID 4 on, the block of task 4 ends at 7. Empty rows count as part
    // of the block above them.
    const auto blockEnd = [&](int id, int ownLevel) {
        int end = id + 1;
        while (end <= items.Count() && (!items.ByID(end) || items.ByID(end)->OutlineLevel() > ownLevel))
            ++end;
        return end; // the ID after the block
    };
    const int first = task->ID(), end = blockEnd(first, level);
    int neighbour = 0;
    if (up) {
        // Deeper tasks and empty rows on the way up belong to the neighbour's block. A task on a
        // higher level is the summary, where the search ends without a neighbour.
        for (int id = first - 1; id >= 1 && !neighbour; --id) {
            const Task* t = items.ByID(id);
            if (t && t->OutlineLevel() < level)
                break;
            if (t && t->OutlineLevel() == level)
                neighbour = id;
        }
    } else if (end <= items.Count() && items.ByID(end) && items.ByID(end)->OutlineLevel() == level) {
        neighbour = end;
    }
    if (!neighbour)
        return;
    Edit(up ? tr("Move Up") : tr("Move Down"), {}, [&] {
        if (up)
            task->Parent().Tasks().Move(first, end - first, neighbour);
        else {
            // Moving down is done by lifting the neighbour's block above this one: with the task
            // at 4 to 6 and the neighbour at 7 to 8, two rows from 7 go to 4.
            const int after = blockEnd(neighbour, level);
            task->Parent().Tasks().Move(neighbour, after - neighbour, first);
        }
    });
    Select({task});
}

} // namespace msp
