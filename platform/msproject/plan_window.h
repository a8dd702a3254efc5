// SPDX-License-Identifier: MIT
#pragma once
// The planning application's own window: the active plan as a task sheet with a Gantt chart beside
// it, its selection being the application's ActiveSelection, File > Open, Save, Save As and Close, and
// the Edit menu. It follows every change the program makes through the object model. Every edit made
// in the window goes through the same object model and is one undoable command in the plan's own
// history; a change made by the program instead starts the history over, since the commands before
// it no longer describe the plan. PlanWindowHost shows the window while the application is Visible;
// the program keeps one host, tests make a window when they want one.

#include "platform/msproject/plan_edit.h"

#include <QMainWindow>
#include <QTimer>
#include <QUndoGroup>
#include <QUndoStack>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QTreeView;

namespace msp
{

class Application;
class GanttView;
class Project;
class Task;
class TaskSheetModel;

class PlanWindow : public QMainWindow
{
    Q_OBJECT
  public:
    explicit PlanWindow(Application& app, QWidget* parent = nullptr);
    ~PlanWindow() override;

    // Asks for a plan file to open (save false) or to save as (save true), starting from proposed (a folder
    // to open from, the file SuggestedPlanFile names to save as); empty when cancelled.
    using FileAsker = std::function<QString(bool save, const QString& proposed)>;
    void SetFileAsker(FileAsker asker) { askFile_ = std::move(asker); }
    // Asks whether to save the changes of the named plan before it closes.
    enum class SaveAnswer { Yes, No, Cancel };
    using SaveQuestion = std::function<SaveAnswer(const QString& planName)>;
    void SetSaveQuestion(SaveQuestion question) { askSave_ = std::move(question); }
    // Shows a message the user must acknowledge (a refused edit, a plan a road is running on).
    using Messenger = std::function<void(const QString& text)>;
    void SetMessenger(Messenger messenger) { tell_ = std::move(messenger); }
    // Asks a yes/no question (a plan changed on disk since it was opened).
    using Question = std::function<bool(const QString& text)>;
    void SetQuestion(Question question) { ask_ = std::move(question); }

    // Takes the active plan anew (the window does so by itself after each change).
    void Refresh();
    QTreeView& Sheet() const { return *sheet_; }
    TaskSheetModel& Model() const { return *model_; }

    void Open();
    void Save();
    void SaveAs();
    // File > Close: a changed plan is saved, dropped or kept open as the user answers.
    void Close();
    // Before the program ends: the question for every changed plan; false when the user cancelled.
    bool QueryCloseAll();

    // The Edit menu, on the selected rows of the sheet.
    void Undo();
    void Redo();
    void CopyTasks();
    void PasteTasks();
    void InsertTask();
    void DeleteTasks();
    void IndentTasks();
    void OutdentTasks();
    void MoveUp();
    void MoveDown();
    // The edit history of the active plan (null when no plan is open).
    QUndoStack* History() const { return undo_.activeStack(); }

  private:
    void Follow(Project* project);
    void SelectionChanged();
    void Report(const QString& text);
    // Asks about the active plan when it has changes; false: keep it open.
    bool MayClose();
    // True (after telling the user) when a road runs on the plan: it may not be changed or closed now.
    bool RefusedWhileBusy(const Project& project);
    void LayOutRows(Project* project);
    void AddEditMenu();
    // Runs one edit of the active plan as an undoable command; false (after telling why) when the plan
    // refused it, which leaves the plan as it was.
    bool Edit(const QString& what, const std::vector<Task*>& touched, const std::function<void()>& edit);
    bool EditCell(Task& task, const QString& field, const QString& text);
    // The selected tasks in plan order, without those whose summary is selected too.
    std::vector<Task*> SelectedTasks() const;
    void Select(const std::vector<Task*>& tasks);
    void Move(bool up);
    // The plan's history, made on first use; a change from outside the window starts it over.
    QUndoStack& HistoryOf(Project& project);
    void DropClosedHistories();

    Application& app_;
    TaskSheetModel* model_;
    QTreeView* sheet_;
    GanttView* chart_;
    Project* followed_ = nullptr;
    int projectListener_ = 0;
    int appListener_ = 0;
    QTimer refresh_;
    FileAsker askFile_;
    SaveQuestion askSave_;
    Messenger tell_;
    Question ask_;
    QUndoGroup undo_;
    struct PlanHistory {
        std::unique_ptr<QUndoStack> stack;
        int listener = 0;
    };
    std::map<const Project*, PlanHistory> histories_;
    // Set while the window's own command changes the plan.
    bool editing_ = false;
    int changesSeen_ = 0;
    std::shared_ptr<const PlanEdit::Copy> copied_;
    // The cell to make current after the next refresh (a task the last edit added or moved).
    std::pair<const Task*, int> current_{nullptr, 0};
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QString lastFolder_;
};

// Where Save As proposes to save a plan: beside the plan's own file, else in the last folder used, else in
// the home folder (never the working folder, the program's); named after the plan, as XML. A plan without a
// file is proposed under its name whole ("E.0001" stays so), with a file's extension taken off and the
// folder separators a name may hold made "_".
QString SuggestedPlanFile(const Project& plan, const QString& lastFolder);

class PlanWindowHost
{
  public:
    explicit PlanWindowHost(Application& app);
    ~PlanWindowHost();
    PlanWindow* Window() const { return window_.get(); }

  private:
    Application& app_;
    std::unique_ptr<PlanWindow> window_;
};

} // namespace msp
