// SPDX-License-Identifier: MIT
#include "import/task_table.h"

#include "core/app.h"
#include "core/processing_log_lines.h"
#include "core/status_message.h"
#include "import/activity_durations.h"
#include "import/conversions.h"
#include "import/row_groups.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/text.h"

#include <QHash>
#include <charconv>
#include <cmath>
#include <optional>
#include <unordered_map>

void ImportRun::Size()
{
    const size_t n = lines.size() + 1;
    tasks.assign(n, ImportTask());
    gActCalendars = QStringList(int(n));
    gActHours.assign(n, 0.0);
}

bool ImportRun::AnyResources() const
{
    for (size_t i = 1; i < tasks.size(); ++i)
        if (!tasks[i].resources.isEmpty())
            return true;
    return false;
}

namespace
{

QString ListSeparator(App& app)
{
    return app.startup.gMSProject ? app.startup.gMSProject->ListSeparator() : app.startup.gListSep;
}

// CStr of a number appended to a text; a whole number makes no text of its own.
void AppendCStr(QString& out, double v, const rt::LocaleProfile& locale)
{
    char digits[24];
    if (const char* end = rt::WholeDigits(v, digits))
        out += QLatin1String(digits, end - digits);
    else
        out += rt::CStr(v, locale);
}

// Whether two numbers print alike: equal, and of one sign (CStr writes "-0").
bool SameNumber(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

// The relations as the successor texts take them, read once in table order rather than row by row in the
// activities' order: the table's rows are wide, and few of their fields are wanted.
class Relations
{
  public:
    Relations(App& app, const sapgui::TablePtr& table, const RowGroups& activities, const std::vector<int>& taskOf)
        : app_(app), network_(table, "NETWORK_SUCCESSOR"), activity_(table, "ACTIVITY_SUCCESSOR")
    {
        const Column type(table, "RELATION_TYPE"), lag(table, "DURATION_RELATION");
        const Column unit(table, "DURATION_RELATION_UNIT_ISO"), percent(table, "PERCENT_OF_SUC_PR");
        items_.resize(size_t(table->RowCount()) + 1);
        for (int row = 1; row <= table->RowCount(); ++row) {
            Item& r = items_[size_t(row)];
            r.word = Word(type.Text(row));
            r.lag = lag.Number(row);
            const QString unitText = unit.Text(row);
            // A lag in months goes as days, as durations in months do.
            if (unitText.compare(QLatin1String("MON"), Qt::CaseInsensitive) == 0) {
                r.lag *= 30;
                r.unit = QLatin1Char('D');
            } else if (!unitText.isEmpty()) {
                r.unit = unitText[0];
            }
            r.withUnit = !unitText.isEmpty();
            r.share = percent.Number(row);
            const int group = activities.Find(network_.Internal(row), activity_.Internal(row));
            r.number = group < 0 ? 0 : taskOf[size_t(group)];
        }
    }

    // The successor text of one activity, from the relations it precedes: each item the successor's task
    // number and the rest (type word, lag, percent). A successor outside the import is left out and
    // counted. The relation parts keep the last relation's type, lag and unit.
    void Successors(ImportTask& task, std::span<const int> rows, const QString& sep, int& left)
    {
        QString& text = task.successors;
        text.reserve(qsizetype(rows.size()) * 16);
        const QString* status = nullptr;
        for (int row : rows) {
            const Item& r = items_[size_t(row)];
            const qsizetype itemAt = text.size();
            if (r.number != 0) {
                if (!text.isEmpty())
                    text += sep;
                char digits[12];
                text += QLatin1String(digits, std::to_chars(digits, digits + sizeof digits, r.number).ptr);
            }
            const qsizetype restAt = text.size();
            text += words_[size_t(r.word)].second;
            if (r.lag != 0) {
                AppendCStr(text, r.lag, app_.locale);
                if (r.withUnit)
                    text += r.unit;
            }
            if (r.share != 0) {
                AppendCStr(text, r.share, app_.locale);
                text += QLatin1Char('%');
            }
            if (row == rows.back()) {
                const QString &net = network_.Internal(row), &act = activity_.Internal(row);
                status = &status_.Next(
                    {u"Creating relationship ", task.key, net, act, QStringView(text).sliced(restAt)});
            }
            // A successor outside the import would make the plan refuse the task's whole list.
            if (r.number == 0) {
                text.truncate(itemAt);
                ++left;
            }
        }
        const Item& last = items_[size_t(rows.back())];
        RelationParts& rel = app_.relation;
        rel.gRelType = words_[size_t(last.word)].second;
        rel.gRelLag = rt::CStr(last.lag, app_.locale);
        rel.gRelLagUnit = last.withUnit ? QString(last.unit) : QString();
        SetStatusMessage(app_, *status);
    }

  private:
    struct Item {
        int number = 0; // the successor's task number; 0 outside the import
        int word = 0;   // in words_
        double lag = 0; // months as days
        double share = 0;
        QChar unit; // the lag unit's first letter, "D" for months
        bool withUnit = false;
    };

    // The relation word of a type, worked out once per type.
    int Word(const QString& sapType)
    {
        for (size_t k = 0; k < words_.size(); ++k)
            if (words_[k].first == sapType)
                return int(k);
        words_.emplace_back(sapType, RelationTypeToMSP(app_.settings, sapType));
        return int(words_.size()) - 1;
    }

    App& app_;
    const Column network_, activity_;
    std::vector<Item> items_; // by row, from 1
    std::vector<std::pair<QString, QString>> words_;
    StatusTexts status_;
};

// The work center columns of the activity table and of the activity element table.
struct CenterColumns {
    explicit CenterColumns(const sapgui::TablePtr& table)
        : workCenter(table, "WORK_CNTR"), capacities(table, "NUMBER_OF_CAPACITIES")
    {
    }
    Column workCenter, capacities;
};

// The "Resource Names" values of the activities: each activity's work center and its elements', each with
// its capacities.
class ResourceTexts
{
  public:
    ResourceTexts(App& app, const sapgui::TablePtr& activities, const sapgui::TablePtr& elements, bool withElements)
        : app_(app), own_(activities), sep_(ListSeparator(app))
    {
        if (withElements)
            ofElements_.emplace(elements);
    }

    QString Of(int line, int row, std::span<const int> elements)
    {
        // A work center named twice (the activity's and an element's) is one assignment with the units
        // added; twice in the list the plan would take it once at 200 %.
        centers_.clear();
        char16_t digits[16];
        const QStringView number = StatusTexts::Digits(digits, line);
        auto add = [&](const QString& workCenter, double capacities) {
            SetStatusMessage(app_, status_.Next({u"Creating resource ", number, u" ", workCenter}));
            for (auto& [name, units] : centers_) {
                if (name == workCenter) {
                    units += capacities;
                    return;
                }
            }
            centers_.emplace_back(workCenter, capacities);
        };
        if (const QString center = own_.workCenter.Text(row); !center.isEmpty())
            add(center, own_.capacities.Number(row));
        for (int er : elements)
            if (const QString center = ofElements_->workCenter.Text(er); !center.isEmpty())
                add(center, ofElements_->capacities.Number(er));
        if (centers_.empty())
            return {};
        // Most activities have one work center, and few work centers and capacities make their texts.
        if (centers_.size() == 1) {
            const auto& [workCenter, capacities] = centers_.front();
            std::vector<std::pair<double, QString>>& known = single_[workCenter];
            for (const auto& [units, text] : known)
                if (SameNumber(units, capacities))
                    return text;
            // A center of many capacities is not searched for long.
            if (known.size() >= 8)
                return Text();
            known.emplace_back(capacities, Text());
            return known.back().second;
        }
        return Text();
    }

  private:
    // The value of the work centers gathered.
    QString Text() const
    {
        QString text;
        qsizetype size = 1;
        for (const auto& [workCenter, capacities] : centers_)
            size += 2 * workCenter.size() + sep_.size() + 26;
        text.reserve(size);
        for (const auto& [workCenter, capacities] : centers_) {
            // Inside the quotes a quote is doubled, as the import map reads it, so the list stays one field.
            text += text.isEmpty() ? QStringView(u"\"") : QStringView(sep_);
            if (workCenter.contains(QLatin1Char('"')))
                text += QString(workCenter).replace(QLatin1Char('"'), QStringLiteral("\"\""));
            else
                text += workCenter;
            text += QLatin1Char('[');
            AppendCStr(text, capacities, app_.locale);
            text += QLatin1Char(']');
        }
        text += QLatin1Char('"');
        return text;
    }

    App& app_;
    const CenterColumns own_;
    std::optional<CenterColumns> ofElements_;
    const QString sep_;
    std::vector<std::pair<QString, double>> centers_;
    QHash<QString, std::vector<std::pair<double, QString>>> single_; // by work center: capacities and text
    StatusTexts status_;
};

// By group of the activity table's keys, the task number of the first activity line of that key; 0 for a
// key no line has, and for the empty key.
std::vector<int> TaskNumbers(const ImportRun& run, const RowGroups& activities, const Column& network,
                             const Column& activity)
{
    std::vector<int> taskOf(size_t(activities.Count()), 0);
    for (int i = 1; i <= run.Count(); ++i) {
        const ImportLine& line = run.lines[size_t(i - 1)];
        if (line.kind != ImportLine::Activity)
            continue;
        int& number = taskOf[size_t(activities.GroupOf(line.row))];
        if (number == 0 && !(network.Internal(line.row).isEmpty() && activity.Internal(line.row).isEmpty()))
            number = i;
    }
    return taskOf;
}

} // namespace

void PrePass(App& app, ImportRun& run, double share)
{
    const ProjectTables& t = app.tables;
    const int n = run.Count();
    if (!t.gEActivityTable || t.gEActivityTable->RowCount() == 0)
        return;
    const sapgui::TablePtr& a = t.gEActivityTable;
    const Column network(a, "NETWORK"), activity(a, "ACTIVITY"), calendar(a, "FACTORY_CALENDAR");
    const Column duration(a, "DURATION_NORMAL"), unit(a, "DURATION_NORMAL_UNIT"), work(a, "WORK_ACTIVITY");
    const Column capacities(a, "NUMBER_OF_CAPACITIES");
    // Relations and elements are found by the group of their activity's key among the activities'.
    const RowGroups activities(a, "NETWORK", "ACTIVITY");
    const RowsByGroup relations(activities, t.gERelation, "NETWORK_PREDECESSOR", "ACTIVITY_PREDECESSOR");
    const RowsByGroup elements(activities, t.gEActivityElement, "NETWORK", "ACTIVITY");
    const std::vector<int> taskOf = TaskNumbers(run, activities, network, activity);
    std::optional<Relations> relationItems;
    if (t.gERelation && t.gERelation->RowCount() > 0)
        relationItems.emplace(app, t.gERelation, activities, taskOf);
    ResourceTexts resources(app, a, t.gEActivityElement, !elements.IsEmpty());
    const QString sep = ListSeparator(app);
    run.successorsLeftOut = 0;
    const double hoursPerDay = app.transfer.gHoursPerDay;
    ActivityDurations durations(app.locale);
    QString* calendars = run.gActCalendars.data();
    for (int i = 1; i <= n; ++i) {
        const ImportLine& line = run.lines[size_t(i - 1)];
        if (line.kind == ImportLine::Activity) {
            const int row = line.row;
            ImportTask& task = run.tasks[size_t(i)];
            calendars[i] = calendar.Text(row);
            ActivityDurations::Duration& d = durations.Of(duration.Number(row), unit.Text(row));
            task.duration = d.text;
            double hours = 0;
            if (const double w = work.Number(row); w != 0 && d.inDays)
                hours = WorkPerCapacity(w, capacities.Number(row)) / durations.Days(d);
            if (hours == 0)
                hours = hoursPerDay;
            run.gActHours[size_t(i)] = hours > 24 ? 24 : hours;
            const QString& net = network.Internal(row);
            const QString& act = activity.Internal(row);
            QString key;
            key.reserve(net.size() + act.size());
            key += net;
            key += act;
            task.key = std::move(key);
            const int group = activities.GroupOf(row);
            if (const std::span<const int> r = relations.Rows(group); !r.empty())
                relationItems->Successors(task, r, sep, run.successorsLeftOut);
            task.resources = resources.Of(i, row, elements.Rows(group));
        }
        app.progress.gProgress += float(share / n);
        app.ui.DoEvents();
    }
}

void ConvertSuccessorKeys(App& app, ImportRun& run, double share)
{
    SetStatusMessage(app, QStringLiteral("Converting founded relationships. Wait..."));
    const int n = run.Count();
    for (int i = 1; i <= n; ++i) {
        app.progress.gProgress += float(share / n);
        app.ui.DoEvents();
    }
    const int left = run.successorsLeftOut;
    if (left > 0)
        AppendToLog(app, {QString(), (app.settings.OptPT
                                          ? QStringLiteral("%1 relacionamento(s) levam a atividades fora da "
                                                           "importação e ficaram fora do plano.")
                                          : QStringLiteral("%1 relationship(s) lead to activities outside the import "
                                                           "and were left out of the plan."))
                                         .arg(left)});
}

namespace
{

// A value the plan refuses leaves that field as the file gave it.
template <typename F> void Skipping(F&& step)
{
    try {
        step();
    } catch (const rt::RuntimeError&) {
    }
}

} // namespace

void CompleteTasks(App& app, ImportRun& run, msp::Project& plan, bool withSuccessors)
{
    const int n = run.Count();
    const int count = std::max<int>(1, app.transfer.gTaskCount);
    for (const auto& owned : plan.Tasks()) {
        msp::Task* task = owned.get();
        if (!task)
            continue;
        const int i = task->ID();
        if (i >= 1 && i <= n) {
            const ImportTask& entry = run.tasks[size_t(i)];
            if (withSuccessors)
                Skipping([&] { task->SetSuccessors(entry.successors); });
            Skipping([&] { task->SetMilestone(!entry.marker.isEmpty()); });
            Skipping([&] {
                if (task->Milestone())
                    task->SetConstraintType(entry.marker == QLatin1String("SF") ? 2 : 4);
            });
            Skipping([&] {
                if (!task->Summary() && !task->Milestone())
                    task->SetConstraintType(entry.constraintType);
            });
            // No text is no date: the plan would refuse it, at the cost of an exception per task.
            if (!entry.actualStart.isEmpty())
                Skipping([&] { task->SetActualStart(entry.actualStart); });
            Skipping([&] { task->SetPercentComplete(entry.percentComplete); });
        }
        app.progress.gProgress += float(0.118 / count);
        app.ui.DoEvents();
    }
}
