// SPDX-License-Identifier: MIT
#pragma once
// The planning application's automation object. One Application state lives per process (Server);
// "creating an application object" hands out another handle to it, as a single-instance automation
// server does, and releasing a handle drops only the handle. Creation can be switched off, and then
// raises run-time error 429.
//
// Members carry the names the program calls them by; where the program reaches a member by its
// dispatch identifier, the identifier is given beside it.

#include "platform/msproject/global_template.h"
#include "platform/msproject/link_text.h"
#include "platform/msproject/macro_host.h"
#include "platform/msproject/project.h"
#include "platform/runtime/locale_profile.h"

#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace rt
{
class Clock;
}

namespace msp
{

struct ApplicationSettings {
    // Where Vek.ini and Vek.mpp live (the macros read their inputs there).
    QString programFolder;
    // The per-user configuration folder that holds GLOBAL.MPT; empty keeps the template in memory.
    QString configFolder;
    rt::LocaleProfile locale = rt::LocaleProfile::System();
    // "9.0" answers as 2000, "10.0" as 2002, "11.0" as a later version.
    QString version = QStringLiteral("10.0");
    // Off: creating an application object raises 429, as on a machine without the application.
    bool creatable = true;
    // Today's date for new plans; null means the system clock.
    const rt::Clock* clock = nullptr;
};

// Arguments of ProjectSummaryInfo; only the values given are set.
struct SummaryInfoArgs {
    std::optional<QString> title, subject, author, company, manager, keywords, comments, calendar;
    std::optional<QVariant> start;
};

// The selection of the plan window: tasks in plan order (null for a selected blank row).
struct Selection {
    std::vector<Task*> tasks;
};

class Application
{
  public:
    explicit Application(ApplicationSettings settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const ApplicationSettings& Settings() const { return settings_; }

    QString Version() const { return settings_.version; } // 5020
    void SetVersion(const QString& version) { settings_.version = version; }
    QString ListSeparator() const { return settings_.locale.listSeparator; } // 5107
    // 0 day-month-year, 1 month-day-year, 2 year-month-day.
    int DateOrder() const;
    QString DateSeparator() const { return settings_.locale.dateSeparator; }
    const rt::LocaleProfile& Locale() const { return settings_.locale; }
    void SetLocale(const rt::LocaleProfile& locale)
    {
        settings_.locale = locale;
        ++wordsStamp_;
    }
    // Changes whenever the locale or the relation words change: what plans keep of them is stale then.
    uint64_t WordsStamp() const { return wordsStamp_; }

    bool Visible() const { return instance_.visible; } // 5006
    void SetVisible(bool visible);
    int WindowState() const { return instance_.windowState; }
    void SetWindowState(int state) { instance_.windowState = state; }

    // 5002: raises 1100 when no plan is open.
    Project& ActiveProject();
    Project* ActiveProjectOrNull() { return instance_.active; }
    // 5000: the open plans, Item from 1.
    int ProjectsCount() const { return int(instance_.projects.size()); } // Projects member 65525
    Project& Projects(int index);
    Project* FindProject(const QString& nameOrPath);
    // The plan open from this file, if any (the rule by which a second open of the file finds it).
    Project* OpenedFrom(const QString& file);
    void Activate(Project& project);

    // The tasks selected in the active plan's window.
    const Selection& ActiveSelection() const { return instance_.selection; }
    void SetSelection(std::vector<Task*> tasks);

    // 101: a new empty plan becomes the active plan.
    Project& FileNew(bool summaryInfo = false);
    // 102: opens a plan file (MSPDI, or an items file), whatever its extension; a .csv with a map name
    // is imported through that map. Raises 1004 for files it cannot read (a binary .mpp among them).
    Project& FileOpen(const QString& name, bool readOnly = false, const QString& map = {});
    // 103: 0 closes the active plan without saving, 1 saves it first.
    void FileClose(int save = 0);
    void FileSave();
    void FileSaveAs(const QString& name);

    // 127: copies one item (type and name) from an open plan or items file into GLOBAL.MPT or back.
    void OrganizerMoveItem(int type, const QString& fileName, const QString& toFileName, const QString& name);
    // 1001: runs a macro of a module installed in the global template.
    void Macro(const QString& name);
    // 302: applies a view or table that the global template holds (or a built-in view).
    void ViewApply(const QString& name);
    // 901 and 2061: the table-layout calls; recorded, they only change what the window shows.
    void TableLayout(int dispatchId, const QVariantList& arguments);
    const std::vector<std::pair<int, QVariantList>>& LayoutCalls() const { return instance_.layoutCalls; }
    const QString& CurrentView() const { return instance_.currentView; }

    // Default start and finish time and hours per day of the active plan ("0:00", "8:0", 8).
    void OptionsCalendar(const QString& startTime, const QString& finishTime, double hoursPerDay);
    void OptionsCurrency(const QString& symbol, int placement);
    int CurrencyPlacement() const { return instance_.currencyPlacement; }
    // A new base calendar (a copy of the standard calendar, or of `fromName`).
    void BaseCalendarCreate(const QString& name, const QString& fromName = {});
    // Working flag ("1"/"0", or a Boolean) and one working period of a weekday 1 (Sunday) to 7.
    void BaseCalendarEditDays(const QString& name, int weekDay, const QVariant& working, const QString& from1 = {},
                              const QString& to1 = {});
    // Working flag of one date (a date text as DateOrder and DateSeparator write it, or a date).
    void BaseCalendarEditDays(const QString& name, const QVariant& date, const QVariant& working);
    // 621: the resource's calendar takes the base calendar `baseCalendar`.
    void ResourceCalendarReset(const QString& projectName, const QString& resourceName, const QString& baseCalendar);
    void ProjectSummaryInfo(const SummaryInfoArgs& args);

    bool Calculation() const { return instance_.calculation; }
    void SetCalculation(bool automatic);
    void CalculateProject();

    bool DisplayAlerts() const { return instance_.alerts; } // 5157
    void SetDisplayAlerts(bool on) { instance_.alerts = on; }
    bool DisplayWizard() const { return instance_.wizard; } // 5163
    void SetDisplayWizard(bool on) { instance_.wizard = on; }

    // 2067: expands every outline level of the active plan's window; 2022: selects all its tasks.
    void OutlineShowAllTasks();
    void SelectAll();
    // 610: baseline start and finish := start and finish for every task of the active plan.
    void BaselineSave(bool all = true, int copy = 0, int into = 0);

    // The interface language: the words of relation types and of Yes/No that the application writes (in
    // successor texts and flag fields) and reads. It reads the English and Portuguese words too.
    enum class Language { English, Portuguese, Custom };
    void SetLanguage(Language language);
    Language InterfaceLanguage() const { return instance_.language; }
    // The words of the custom language (the user's own words for relation types and Yes/No).
    void SetCustomWords(const RelationWords& relations, const QString& yes, const QString& no);
    const std::vector<RelationWords>& AcceptedRelationWords() const { return instance_.relationWords; }
    // The relation words and the Yes/No words of the interface language.
    RelationWords OutputRelationWords() const;
    QString YesNoWord(bool value) const;
    // Whether a text is one of the Yes or No words this application reads.
    std::optional<bool> ParseYesNo(QStringView text) const;

    msp::GlobalTemplate& GlobalTemplate() { return *template_; }
    MacroHost& Macros() { return macros_; }

    // The plan window, when the program shows one (set by the window itself).
    void SetVisibleHook(std::function<void(bool)> hook) { visibleHook_ = std::move(hook); }
    // The application's window closes with the program: the guard asks about each changed plan and
    // says whether the program may end (false: the user cancelled). Without a window nothing is asked.
    void SetQuitGuard(std::function<bool()> guard) { quitGuard_ = std::move(guard); }
    bool QueryQuit() const { return !quitGuard_ || quitGuard_(); }
    // Listeners hear when plans open, close or become active.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);

    // A road marks the plan it runs on; while marked, the plan window refuses to edit or close that plan.
    // The mark names the road for the window's message; closing the plan drops its marks.
    int MarkBusy(const Project& project, const QString& road);
    void EndBusy(int mark);
    // The road running on the plan (the latest mark), empty when none.
    QString BusyWith(const Project& project) const;

    // A new instance of the application: no plan open, options and interface language as a fresh start
    // has them. The global template (a file) and the macros stay.
    void Restart();
    // The next `times` FileOpen calls of a file with this name (without its folder) fail, as when another
    // program holds the file.
    void RefuseOpen(const QString& fileName, int times);

  private:
    Project& AddProject(std::unique_ptr<Project> project);
    QString NewPlanName();

    ApplicationSettings settings_;
    // What one instance of the application holds, as a fresh start has it (Restart starts over).
    struct Instance {
        std::vector<std::unique_ptr<Project>> projects;
        Project* active = nullptr;
        Selection selection;
        bool visible = false;
        int windowState = 0;
        bool calculation = true;
        bool alerts = true;
        bool wizard = true;
        int currencyPlacement = 0;
        int newPlans = 0;
        QString currentView = QStringLiteral("Gantt Chart");
        std::vector<std::pair<int, QVariantList>> layoutCalls;
        std::vector<RelationWords> relationWords = {RelationWords::English(), RelationWords::Portuguese()};
        QString yesWord, noWord;
        RelationWords customWords = RelationWords::English();
        Language language = Language::English;
        std::map<int, std::pair<const Project*, QString>> busy;
        int nextBusy = 1;
    };
    Instance instance_;
    std::unique_ptr<msp::GlobalTemplate> template_;
    MacroHost macros_;
    std::function<void(bool)> visibleHook_;
    std::function<bool()> quitGuard_;
    std::map<int, std::function<void()>> listeners_;
    int nextListener_ = 1;
    std::map<QString, int> refusedOpens_;
    uint64_t wordsStamp_ = 1;
    void Notify();
};

// A road's mark on the plan it runs on, for the scope of the road.
class BusyPlan
{
  public:
    BusyPlan(Application& app, const Project& project, const QString& road)
        : app_(app), mark_(app.MarkBusy(project, road))
    {
    }
    ~BusyPlan() { app_.EndBusy(mark_); }
    BusyPlan(const BusyPlan&) = delete;
    BusyPlan& operator=(const BusyPlan&) = delete;

  private:
    Application& app_;
    int mark_;
};

// The running planning application of this process: hands out handles to its one state.
class Server
{
  public:
    explicit Server(ApplicationSettings settings);

    // A new handle; raises 429 while creation is switched off.
    std::shared_ptr<Application> CreateObject();
    void SetCreatable(bool creatable) { creatable_ = creatable; }
    bool Creatable() const { return creatable_; }
    // On: when no handle is held and the application is not visible (no user works in it), it has
    // ended, as an application started for automation does; the next handle reaches a new instance.
    void SetQuitsWhenReleased(bool on) { quitsWhenReleased_ = on; }
    // The state itself (what every handle reaches).
    Application& State() { return *state_; }
    // Handles held outside the server.
    long HandleCount() const { return state_.use_count() - 1; }

  private:
    std::shared_ptr<Application> state_;
    bool creatable_ = true;
    bool quitsWhenReleased_ = false;
};

} // namespace msp
