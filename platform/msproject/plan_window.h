// SPDX-License-Identifier: MIT
#pragma once
// The planning application's own window: the active plan as a task sheet with a Gantt chart beside
// it, its selection being the application's ActiveSelection, and File > Open, Save, Save As and Close.
// It follows every change the program makes through the object model. PlanWindowHost shows it while
// the application is Visible; the program keeps one host, tests make a window when they want one.

#include <QMainWindow>
#include <QTimer>
#include <functional>
#include <memory>

class QLabel;
class QTreeView;

namespace msp
{

class Application;
class GanttView;
class Project;
class TaskSheetModel;

class PlanWindow : public QMainWindow
{
    Q_OBJECT
  public:
    explicit PlanWindow(Application& app, QWidget* parent = nullptr);
    ~PlanWindow() override;

    // Asks for a plan file to open (save false) or to save as (save true); empty when cancelled.
    using FileAsker = std::function<QString(bool save)>;
    void SetFileAsker(FileAsker asker) { askFile_ = std::move(asker); }
    // Asks whether to save the changes of the named plan before it closes.
    enum class SaveAnswer { Yes, No, Cancel };
    using SaveQuestion = std::function<SaveAnswer(const QString& planName)>;
    void SetSaveQuestion(SaveQuestion question) { askSave_ = std::move(question); }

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

  private:
    void Follow(Project* project);
    void SelectionChanged();
    void Report(const QString& text);
    // Asks about the active plan when it has changes; false: keep it open.
    bool MayClose();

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
    QString lastFolder_;
};

// Where Save As proposes to save a plan: beside the plan's own file, else in the last folder used, else in
// the home folder (never the working folder, the program's); named after the plan, as XML. A plan read from
// an import file is never proposed under the import file's name.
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
