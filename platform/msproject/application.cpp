// SPDX-License-Identifier: MIT
#include "platform/msproject/application.h"

#include "platform/msproject/errors.h"
#include "platform/msproject/plan_file.h"
#include "platform/msproject/vek_macros.h"
#include "platform/runtime/text.h"

#include <QDir>
#include <QFileInfo>

namespace msp
{

// Acts as the root of a project-planning object model: it keeps the open plans, the active one and
// the selection, and runs file, calendar, macro and language commands on them. Nearly all session
// state sits in instance_, which Restart replaces as a whole, while the template, macros,
// listeners and refused opens lie outside it and survive. Many commands start with ActiveProject,
// which raises when no plan is open, before they change anything. New and opened plans enter
// through AddProject, which activates them and tells the listeners. Server hands out one shared
// Application.
Application::Application(ApplicationSettings settings)
    : settings_(std::move(settings)),
      template_(std::make_unique<msp::GlobalTemplate>(
          settings_.configFolder.isEmpty() ? QString() : settings_.configFolder + QStringLiteral("/GLOBAL.MPT")))
{
    RegisterVekMacros(macros_);
}

Application::~Application() = default;

int Application::DateOrder() const
{
    switch (settings_.locale.dateOrder) {
    case rt::DateOrder::DMY:
        return 0;
    case rt::DateOrder::MDY:
        return 1;
    case rt::DateOrder::YMD:
        return 2;
    }
    return 1;
}

// The flag is stored before the hook runs, so a hook that reads the state back finds the new
// value.
void Application::SetVisible(bool visible)
{
    instance_.visible = visible;
    if (visibleHook_)
        visibleHook_(visible);
}

Project& Application::ActiveProject()
{
    if (!instance_.active)
        RaiseNotAvailable(QStringLiteral("No project is open."));
    return *instance_.active;
}

// Counts from 1: with three plans, index 3 is slot 2, while 0 and 4 raise the subscript error.
Project& Application::Projects(int index)
{
    if (index < 1 || index > ProjectsCount())
        rt::Raise(rt::kSubscript);
    return *instance_.projects[size_t(index - 1)];
}

// Matches the name as given or the cleaned path, ignoring case; the first hit in list order wins.
// A relative path is not made absolute here, and a plan without a file can be found by name only.
// The plan stays owned by instance_, so the pointer dies when it is closed.
Project* Application::FindProject(const QString& nameOrPath)
{
    const QString wanted = QDir::cleanPath(nameOrPath);
    for (auto& p : instance_.projects) {
        if (p->Name().compare(nameOrPath, Qt::CaseInsensitive) == 0 ||
            (!p->Path().isEmpty() && QDir::cleanPath(p->Path()).compare(wanted, Qt::CaseInsensitive) == 0))
            return p.get();
    }
    return nullptr;
}

// Unlike FindProject, this makes the path absolute and ignores plan names, so an unsaved plan that
// happens to be called like the file is not mistaken for it.
Project* Application::OpenedFrom(const QString& file)
{
    const QString wanted = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    for (auto& p : instance_.projects) {
        if (!p->Path().isEmpty() && QDir::cleanPath(p->Path()).compare(wanted, Qt::CaseInsensitive) == 0)
            return p.get();
    }
    return nullptr;
}

void Application::Activate(Project& project)
{
    // The selection holds plain pointers to tasks of the previous plan, so it is dropped on a
    // switch. Activating the same plan again keeps it.
    if (instance_.active != &project)
        instance_.selection.tasks.clear();
    instance_.active = &project;
    Notify();
}

int Application::AddListener(std::function<void()> listener)
{
    listeners_[nextListener_] = std::move(listener);
    return nextListener_++;
}

void Application::RemoveListener(int id)
{
    listeners_.erase(id);
}

void Application::Restart()
{
    // Destroys the open plans without saving them, so references to projects or tasks taken
    // earlier are dead afterwards. The stamp lies outside instance_ and goes on rising instead of
    // starting over.
    instance_ = {};
    ++wordsStamp_;
    Notify();
}

void Application::RefuseOpen(const QString& fileName, int times)
{
    // Keyed by the lower-case file name without a folder, as FileOpen looks it up. With times at
    // 2, the next two opens of that name fail and the third goes ahead.
    refusedOpens_[fileName.toLower()] = times;
}

int Application::MarkBusy(const Project& project, const QString& road)
{
    instance_.busy[instance_.nextBusy] = {&project, road};
    return instance_.nextBusy++;
}

void Application::EndBusy(int mark)
{
    instance_.busy.erase(mark);
}

QString Application::BusyWith(const Project& project) const
{
    QString road;
    // A plan can carry several marks at once. The loop runs to the end, so the last matching entry
    // in the container's order gives the text; an empty result means no mark, or one with empty
    // text.
    for (const auto& [mark, entry] : instance_.busy) {
        if (entry.first == &project)
            road = entry.second;
    }
    return road;
}

void Application::Notify()
{
    // A listener may remove itself while it is told.
    const auto listeners = listeners_;
    // Because the loop runs over a copy, a listener removed during the round may still be called
    // in it, and one added during the round waits for the next.
    for (const auto& [id, listener] : listeners)
        listener();
}

void Application::SetSelection(std::vector<Task*> tasks)
{
    // Listeners are not told here, unlike in SelectAll.
    instance_.selection.tasks = std::move(tasks);
}

QString Application::NewPlanName()
{
    // The counter does not go back when a plan is closed, so a name is not handed out twice until
    // Restart clears it: after Project2 comes Project3, even if Project2 is gone.
    return QStringLiteral("Project%1").arg(++instance_.newPlans);
}

Project& Application::AddProject(std::unique_ptr<Project> project)
{
    instance_.projects.push_back(std::move(project));
    // The plan must be in the list first, since Activate keeps only a plain pointer. The reference
    // stays valid when the vector grows, because the plan itself lives behind a unique_ptr.
    Activate(*instance_.projects.back());
    return *instance_.projects.back();
}

Project& Application::FileNew(bool)
{
    return AddProject(std::make_unique<Project>(*this, NewPlanName()));
}

Project& Application::FileOpen(const QString& name, bool readOnly, const QString& map)
{
    // Tested before the search for an open plan, so a refused name fails even if that file is
    // already open. Each failure uses up one of the counted refusals.
    if (auto refused = refusedOpens_.find(QFileInfo(name).fileName().toLower());
        refused != refusedOpens_.end() && refused->second > 0) {
        --refused->second;
        RaiseFailed(QStringLiteral("The file \"%1\" is in use by another program.").arg(QFileInfo(name).fileName()));
    }
    // A plan file already open is activated; an import through a map always makes a new plan.
    if (Project* open = map.isEmpty() ? OpenedFrom(name) : nullptr) {
        Activate(*open);
        return *open;
    }
    if (!QFileInfo::exists(name))
        RaiseFailed(QStringLiteral("The file \"%1\" does not exist.").arg(name));
    std::unique_ptr<Project> project;
    switch (DetectPlanFile(name)) {
    case PlanFileKind::Mspdi:
        project = ReadMspdi(*this, name);
        break;
    case PlanFileKind::Items:
        // An items file carries no tasks to read here: the plan starts with an empty name and
        // receives only the items.
        project = std::make_unique<Project>(*this, QString());
        project->Items() = ReadItemsFile(name);
        break;
    case PlanFileKind::BinaryPlan:
        RaiseFailed(QStringLiteral("The file \"%1\" is in the binary plan format, which cannot be read here. "
                                   "Save it as XML in the application that made it.")
                        .arg(QFileInfo(name).fileName()));
    case PlanFileKind::Csv:
    case PlanFileKind::Unknown: {
        if (map.isEmpty())
            RaiseFailed(QStringLiteral("The file \"%1\" is not a plan; opening it needs an import map.")
                            .arg(QFileInfo(name).fileName()));
        const PlanItem* item = template_->Find(kItemMap, map);
        if (!item)
            RaiseFailed(QStringLiteral("The import map \"%1\" is not in the global template.").arg(map));
        // An empty new plan (made for the import) is filled in place: its calendars and options stay.
        Project* const active = instance_.active;
        // Both conditions matter: a plan without tasks that already has a file is kept, and the
        // import then becomes an additional plan.
        Project* blank = active && active->Tasks().Count() == 0 && active->Path().isEmpty() ? active : nullptr;
        // The imported plan is new: saving it must not write over the file it came from.
        project = ImportCsv(*this, name, *item, blank);
        // The blank plan is removed only after ImportCsv has returned, since the import uses it;
        // if the import raises, it is still in the list.
        if (blank) {
            std::erase_if(instance_.projects, [&](const std::unique_ptr<Project>& p) { return p.get() == blank; });
            // Would otherwise point at the plan just destroyed. With null here, Activate also sees
            // a change of plan and clears the selection.
            instance_.active = nullptr;
        }
        project->SetName(QFileInfo(name).fileName());
        project->SetReadOnly(readOnly);
        project->SetSaved(false);
        return AddProject(std::move(project));
    }
    }
    // Stored as an absolute path so that OpenedFrom recognises the file later, even when it is
    // named relative to another folder.
    const QString path = QFileInfo(name).absoluteFilePath();
    project->SetPath(path);
    project->SetReadOnly(readOnly);
    project->SetSaved(true);
    project->SetFileTime(QFileInfo(path).lastModified());
    return AddProject(std::move(project));
}

void Application::FileClose(int save)
{
    Project& project = ActiveProject();
    // Only 1 saves; other values close without writing, and so does a read-only plan. FileSave
    // raises for a plan that has no file yet, which leaves it open because nothing has been
    // removed at this point.
    if (save == 1 && !project.ReadOnly())
        FileSave();
    instance_.selection.tasks.clear();
    // Marks are tied to the plan's address, which a later plan could be given again. A later
    // EndBusy with an erased mark does nothing.
    std::erase_if(instance_.busy, [&](const auto& entry) { return entry.second.first == &project; });
    std::erase_if(instance_.projects, [&](const std::unique_ptr<Project>& p) { return p.get() == &project; });
    // The last plan in the list takes over, which need not be the one that was active before.
    instance_.active = instance_.projects.empty() ? nullptr : instance_.projects.back().get();
    Notify();
}

void Application::FileSave()
{
    Project& project = ActiveProject();
    if (project.Path().isEmpty())
        RaiseFailed(QStringLiteral("The plan \"%1\" has no file yet; save it under a name.").arg(project.Name()));
    if (project.ReadOnly())
        RaiseFailed(QStringLiteral("The plan \"%1\" is open read-only.").arg(project.Name()));
    WriteMspdi(project, project.Path());
    project.SetSaved(true);
    project.SetFileTime(QFileInfo(project.Path()).lastModified());
}

void Application::FileSaveAs(const QString& name)
{
    Project& project = ActiveProject();
    // Written first: if this raises, the plan keeps its old path, read-only flag and saved state.
    WriteMspdi(project, name);
    project.SetPath(QFileInfo(name).absoluteFilePath());
    project.SetReadOnly(false);
    project.SetSaved(true);
    project.SetFileTime(QFileInfo(project.Path()).lastModified());
}

// Copies the item; the source keeps its own. The source may be the global template, an open plan
// or a file on disk, tried in that order, while the target must be the template or an open plan.
// The template is known by its file name alone, whatever the folder.
void Application::OrganizerMoveItem(int type, const QString& fileName, const QString& toFileName, const QString& name)
{
    auto isTemplate = [](const QString& f) {
        return QFileInfo(f).fileName().compare(QLatin1String("GLOBAL.MPT"), Qt::CaseInsensitive) == 0;
    };
    const PlanItem* item = nullptr;
    // Declared outside the branches because item may point into it until the copy is made.
    std::vector<PlanItem> fromFile;
    if (isTemplate(fileName)) {
        item = template_->Find(type, name);
    } else if (Project* source = FindProject(fileName)) {
        item = FindItem(source->Items(), type, name);
    } else {
        fromFile = ReadItemsFile(fileName);
        item = FindItem(fromFile, type, name);
    }
    if (!item)
        RaiseFailed(QStringLiteral("The item \"%1\" is not in \"%2\".").arg(name, fileName));
    // Copied before the target is touched: source and target may be the same list, and the erase
    // below would then destroy what item points to.
    const PlanItem copy = *item;
    if (isTemplate(toFileName)) {
        template_->Put(copy);
        return;
    }
    Project* target = FindProject(toFileName);
    if (!target)
        RaiseFailed(QStringLiteral("The plan \"%1\" is not open.").arg(toFileName));
    // An item of the same type and name, ignoring case, is replaced instead of doubled.
    std::erase_if(target->Items(), [&](const PlanItem& i) {
        return i.type == copy.type && i.name.compare(copy.name, Qt::CaseInsensitive) == 0;
    });
    target->Items().push_back(copy);
}

void Application::Macro(const QString& name)
{
    QString module, macro = name;
    // Splits at the last dot: "Tools.Sub.Run" gives module "Tools.Sub" and macro "Run". Without a
    // dot, or with one only at the very start, the whole name is the macro and the modules are
    // searched in template order.
    if (const auto dot = name.lastIndexOf(QLatin1Char('.')); dot > 0) {
        module = name.left(dot);
        macro = name.mid(dot + 1);
    }
    for (const PlanItem& item : template_->Items()) {
        // A registered function runs only if its module is an item of the global template, so
        // registration alone does not make a macro callable.
        if (item.type != kItemModule || (!module.isEmpty() && item.name.compare(module, Qt::CaseInsensitive) != 0))
            continue;
        if (const MacroFunction* f = macros_.Find(item.name, macro)) {
            // A macro's writes of values a plan already holds change nothing: a saved plan stays saved.
            Project* plan = ActiveProjectOrNull();
            const QByteArray before = plan && plan->Saved() ? MspdiBytes(*plan) : QByteArray();
            (*f)(*this);
            // The order of the tests matters: the macro may have closed the plan, so its pointer
            // is compared with the active one before it is used. The costly second set of bytes is
            // made only when the plan was saved before and is not now.
            if (!before.isEmpty() && ActiveProjectOrNull() == plan && !plan->Saved() && MspdiBytes(*plan) == before)
                plan->SetSaved(true);
            return;
        }
    }
    RaiseFailed(QStringLiteral("The macro \"%1\" cannot be found.").arg(name));
}

void Application::ViewApply(const QString& name)
{
    static const char* const kBuiltIn[] = {"Gantt Chart",     "Tracking Gantt", "Task Sheet",     "Task Usage",
                                           "Network Diagram", "Calendar",       "Resource Sheet", "Resource Usage"};
    // Called only for its error when no plan is open.
    ActiveProject();
    // Table names from the template are accepted as well as views.
    bool known = template_->Find(kItemView, name) || template_->Find(kItemTable, name);
    for (const char* v : kBuiltIn)
        known = known || name.compare(QLatin1String(v), Qt::CaseInsensitive) == 0;
    if (!known)
        RaiseFailed(QStringLiteral("The view \"%1\" does not exist.").arg(name));
    instance_.currentView = name;
}

void Application::TableLayout(int dispatchId, const QVariantList& arguments)
{
    ActiveProject();
    // The call is only recorded, with its arguments; no layout is changed here.
    instance_.layoutCalls.emplace_back(dispatchId, arguments);
}

void Application::OptionsCalendar(const QString& startTime, const QString& finishTime, double hoursPerDay)
{
    Project& project = ActiveProject();
    const int start = ParseTimeOfDay(startTime);
    int finish = ParseTimeOfDay(finishTime);
    if (start < 0 || finish < 0)
        RaiseInvalid(QStringLiteral("The time \"%1\" or \"%2\" is not valid.").arg(startTime, finishTime));
    // Times are minutes after midnight, and a negative one could not be read. From 8:00 to 0:00 is
    // 480 to 0, which becomes 480 to 1440. A finish of 7:00 becomes 1860 and is cut to 1440 below,
    // so the span ends at midnight.
    if (finish <= start)
        finish += 1440;
    project.SetDefaultTimes(start, std::min(finish, 1440));
    project.SetHoursPerDay(hoursPerDay);
}

void Application::OptionsCurrency(const QString& symbol, int placement)
{
    // The symbol belongs to the plan, but the placement is kept per session and so is shared by
    // all open plans.
    ActiveProject().SetCurrencySymbol(symbol);
    instance_.currencyPlacement = placement;
}

void Application::BaseCalendarCreate(const QString& name, const QString& fromName)
{
    Project& project = ActiveProject();
    const BaseCalendar* from = fromName.isEmpty() ? nullptr : &project.BaseCalendars().Get(fromName);
    project.BaseCalendars().Add(name, from);
}

namespace
{

// Numbers are judged by their text: 1 and -1 mean working, while 0, 2 and an empty value mean a
// day off.
bool WorkingFlag(const QVariant& working)
{
    if (working.typeId() == QMetaType::Bool)
        return working.toBool();
    // A weekday flag other than "1" is a day off, as the factory calendars mean it.
    return working.toString().trimmed() == QLatin1String("1") ||
           working.toString().trimmed().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
           working.toString().trimmed() == QLatin1String("-1");
}

} // namespace

void Application::BaseCalendarEditDays(const QString& name, int weekDay, const QVariant& working, const QString& from1,
                                       const QString& to1)
{
    Project& project = ActiveProject();
    BaseCalendar& cal = project.BaseCalendars().Get(name);
    if (!WorkingFlag(working)) {
        cal.SetWeekDay(weekDay, WorkingDay::NonWorking());
    } else if (from1.isEmpty() && to1.isEmpty()) {
        // Without times, a day that already works keeps its hours. A day off takes the hours of
        // weekday 2 in a newly built calendar, not those of this calendar.
        WorkingDay day = cal.WeekDay(weekDay);
        if (!day.working)
            day = BaseCalendar(QString()).WeekDay(2);
        cal.SetWeekDay(weekDay, day);
    } else {
        const int from = ParseTimeOfDay(from1);
        int to = ParseTimeOfDay(to1);
        if (from < 0 || to < 0)
            RaiseInvalid(QStringLiteral("The working time \"%1\" to \"%2\" is not valid.").arg(from1, to1));
        if (to <= from)
            to += 1440; // "0:00" as the end of a day of 24 hours
        // The given span replaces the day's earlier shifts. From 22:00 to 6:00 is 1320 to 1800
        // after the step above, and the part past 1440 is dropped.
        cal.SetWeekDay(weekDay, WorkingDay::Working({{from, std::min(to, 1440)}}));
    }
    project.MarkChanged(true, false);
}

void Application::BaseCalendarEditDays(const QString& name, const QVariant& date, const QVariant& working)
{
    Project& project = ActiveProject();
    BaseCalendar& cal = project.BaseCalendars().Get(name);
    const PlanDate d = ToPlanDate(date, settings_.locale, 0);
    if (d.IsNA())
        RaiseInvalid(QStringLiteral("The date \"%1\" is not valid.").arg(date.toString()));
    if (WorkingFlag(working)) {
        // Starts from the hours that Day gives for this date; if it is a day off, the hours come
        // from weekday 2 of a new calendar, as for whole weekdays.
        WorkingDay day = cal.Day(d.Date());
        if (!day.working)
            day = BaseCalendar(QString()).WeekDay(2);
        cal.SetException(d.Date(), day);
    } else {
        cal.SetException(d.Date(), WorkingDay::NonWorking());
    }
    project.MarkChanged(true, false);
}

void Application::ResourceCalendarReset(const QString& projectName, const QString& resourceName,
                                        const QString& baseCalendar)
{
    Project* project = FindProject(projectName);
    if (!project)
        RaiseInvalid(QStringLiteral("The plan \"%1\" is not open.").arg(projectName));
    Resource* resource = nullptr;
    for (const auto& r : project->Resources()) {
        // Slots without a resource are skipped. The name must match exactly, including case,
        // although the plan was found ignoring case.
        if (r && r->Name() == resourceName) {
            resource = r.get();
            break;
        }
    }
    if (!resource)
        RaiseInvalid(QStringLiteral("The resource \"%1\" does not exist.").arg(resourceName));
    resource->SetBaseCalendar(&project->BaseCalendars().Get(baseCalendar));
    project->MarkChanged(true, false);
}

void Application::ProjectSummaryInfo(const SummaryInfoArgs& args)
{
    Project& project = ActiveProject();
    if (args.calendar)
        project.SetCalendar(*args.calendar); // refuses before anything changes
    if (args.start)
        project.SetProjectStart(*args.start);
    SummaryInfo& info = project.Info();
    // An absent argument leaves the field alone, while an empty string that was passed clears it.
    auto set = [](QString& field, const std::optional<QString>& v) {
        if (v)
            field = *v;
    };
    set(info.title, args.title);
    set(info.subject, args.subject);
    set(info.author, args.author);
    set(info.company, args.company);
    set(info.manager, args.manager);
    set(info.keywords, args.keywords);
    set(info.comments, args.comments);
    project.MarkChanged(false, false);
}

void Application::SetCalculation(bool automatic)
{
    instance_.calculation = automatic;
}

void Application::CalculateProject()
{
    // Covers the plans in the background too, not just the active one.
    for (auto& p : instance_.projects)
        p->Recalculate();
}

void Application::OutlineShowAllTasks()
{
    ActiveProject();
}

void Application::SelectAll()
{
    Project& project = ActiveProject();
    std::vector<Task*> all;
    all.reserve(size_t(project.Tasks().Count()));
    // Slots without a task go in as null pointers, so whoever reads the selection must check for
    // them.
    for (const auto& t : project.Tasks())
        all.push_back(t.get());
    instance_.selection.tasks = std::move(all);
    Notify();
}

void Application::BaselineSave(bool, int, int)
{
    Project& project = ActiveProject();
    // Brings the calculated dates up to date first; otherwise the baseline could freeze dates from
    // before the last edits.
    project.EnsureCurrent();
    for (const auto& t : project.Tasks()) {
        if (!t)
            continue;
        t->SetBaselineStart(t->Start().ToVariant());
        t->SetBaselineFinish(t->Finish().ToVariant());
    }
}

void Application::SetCustomWords(const RelationWords& relations, const QString& yes, const QString& no)
{
    // This list holds the English, Portuguese and custom words together, whereas customWords is
    // what OutputRelationWords returns, and only when the language is Custom. Setting the words
    // does not switch the language.
    instance_.relationWords = {RelationWords::English(), RelationWords::Portuguese(), relations};
    instance_.customWords = relations;
    instance_.yesWord = yes;
    instance_.noWord = no;
    ++wordsStamp_;
}

void Application::SetLanguage(Language language)
{
    instance_.language = language;
    ++wordsStamp_;
    // The windows show other words; the plans and their files stay as they were, saved or not.
    for (auto& p : instance_.projects) {
        const bool saved = p->Saved();
        p->MarkChanged(false, false);
        p->SetSaved(saved);
    }
}

RelationWords Application::OutputRelationWords() const
{
    switch (instance_.language) {
    case Language::Portuguese:
        return RelationWords::Portuguese();
    case Language::Custom:
        return instance_.customWords;
    case Language::English:
        break;
    }
    return RelationWords::English();
}

QString Application::YesNoWord(bool value) const
{
    switch (instance_.language) {
    case Language::Portuguese:
        return value ? QStringLiteral("Sim") : QStringLiteral("N\u00e3o");
    case Language::Custom:
        // Both words must be set, so the pair is not mixed: with a custom yes and an empty no, the
        // answers are "Yes" and "No".
        if (!instance_.yesWord.isEmpty() && !instance_.noWord.isEmpty())
            return value ? instance_.yesWord : instance_.noWord;
        break;
    case Language::English:
        break;
    }
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// Accepts English and Portuguese words whatever the language is set to, then the custom ones.
// Empty or blank text counts as no, and a word that fits nowhere gives nullopt, so callers can
// tell "no" from "not understood".
std::optional<bool> Application::ParseYesNo(QStringView text) const
{
    const QStringView t = rt::Trimmed(text);
    // Words compared in place, the length first: a plan's import reads a flag per task and column.
    auto is = [&](QStringView w) {
        return w.size() == t.size() && (t == w || t.compare(w, Qt::CaseInsensitive) == 0);
    };
    // Lengths worked out when compiling.
    static constexpr QStringView kYes[] = {u"Yes", u"Sim", u"True", u"1", u"-1"};
    static constexpr QStringView kNo[] = {u"No", u"N\u00e3o", u"False", u"0", u""};
    // A word written as the lists write it is known without folding case: no two words of the lists
    // are alike but for case, so the answer is the one the walk below would give.
    for (const QStringView yes : kYes) {
        if (yes.size() == t.size() && yes == t)
            return true;
    }
    for (const QStringView no : kNo) {
        if (no.size() == t.size() && no == t)
            return false;
    }
    for (const QStringView yes : kYes) {
        if (is(yes))
            return true;
    }
    for (const QStringView no : kNo) {
        if (is(no))
            return false;
    }
    // Custom words come last, so one that equals a built-in word cannot change its meaning: a
    // custom yes of "0" still reads as false.
    if (!instance_.yesWord.isEmpty() && is(instance_.yesWord))
        return true;
    if (!instance_.noWord.isEmpty() && is(instance_.noWord))
        return false;
    return std::nullopt;
}

// The creatable flag is read back from the new Application because settings has been moved from by
// then. This relies on state_ being declared before creatable_.
Server::Server(ApplicationSettings settings)
    : state_(std::make_shared<Application>(std::move(settings))), creatable_(state_->Settings().creatable)
{
}

std::shared_ptr<Application> Server::CreateObject()
{
    if (!creatable_)
        rt::Raise(rt::kCannotCreateObject);
    // Imitates a program that ends once it is hidden and nobody holds it: the next caller finds no
    // open plans. This is checked before the new handle is returned, since that handle would
    // itself count as a holder.
    if (quitsWhenReleased_ && HandleCount() == 0 && !state_->Visible())
        state_->Restart();
    return state_;
}

} // namespace msp
