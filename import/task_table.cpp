// SPDX-License-Identifier: MIT
#include "import/task_table.h"

#include "core/app.h"
#include "core/processing_log_lines.h"
#include "core/status_message.h"
#include "import/conversions.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task.h"
#include "platform/runtime/conversions.h"

#include <charconv>
#include <optional>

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

// The relation table's columns, found once for every activity.
struct RelationColumns {
    explicit RelationColumns(const sapgui::TablePtr& r)
        : type(r, "RELATION_TYPE"), network(r, "NETWORK_SUCCESSOR"), activity(r, "ACTIVITY_SUCCESSOR"),
          lag(r, "DURATION_RELATION"), unit(r, "DURATION_RELATION_UNIT_ISO"), percent(r, "PERCENT_OF_SUC_PR")
    {
    }
    Column type, network, activity, lag, unit, percent;
};

// The relation words of the types met, each worked out once.
class RelationWords
{
  public:
    explicit RelationWords(const Settings& settings) : settings_(settings) {}
    QString Of(const QString& sapType)
    {
        for (const auto& [type, word] : known_)
            if (type == sapType)
                return word;
        known_.emplace_back(sapType, RelationTypeToMSP(settings_, sapType));
        return known_.back().second;
    }

  private:
    const Settings& settings_;
    std::vector<std::pair<QString, QString>> known_;
};

// The successor items of one activity, from the relations it precedes. The relation parts keep the
// last relation's type, lag and unit.
void Successors(App& app, ImportTask& task, const std::vector<int>& relations, const RelationColumns& columns,
                RelationWords& words)
{
    const auto& [type, network, activity, lag, unit, percent] = columns;
    task.successorItems.reserve(relations.size());
    QString word, lagUnit;
    double value = 0;
    for (int row : relations) {
        word = words.Of(type.Text(row));
        value = lag.Number(row);
        const QString lagUnitText = unit.Text(row);
        // A lag in months goes as days, as durations in months do.
        const bool months = lagUnitText.compare(QLatin1String("MON"), Qt::CaseInsensitive) == 0;
        if (months)
            value *= 30;
        lagUnit = months ? QStringLiteral("D") : lagUnitText.left(1);
        QString rest = word;
        if (value != 0)
            rest += rt::CStr(value, app.locale) + lagUnit;
        if (const double share = percent.Number(row); share != 0)
            rest += rt::CStr(share, app.locale) + QLatin1Char('%');
        task.successorItems.emplace_back(network.Internal(row) + activity.Internal(row), rest);
    }
    if (!task.successorItems.empty()) {
        RelationParts& rel = app.relation;
        rel.gRelType = word;
        rel.gRelLag = rt::CStr(value, app.locale);
        rel.gRelLagUnit = lagUnit;
        const auto& last = task.successorItems.back();
        SetStatusMessage(app, QStringLiteral("Creating relationship ") + task.key + last.first + last.second);
    }
}

// The work center columns of the activity table and of the activity element table.
struct CenterColumns {
    explicit CenterColumns(const sapgui::TablePtr& table)
        : workCenter(table, "WORK_CNTR"), capacities(table, "NUMBER_OF_CAPACITIES")
    {
    }
    Column workCenter, capacities;
};

// The "Resource Names" value: the activity's work center and its elements', each with its capacities.
QString Resources(App& app, int line, int row, const QString& key, const QHash<QString, std::vector<int>>& elements, const CenterColumns& own,
                  const std::optional<CenterColumns>& ofElements)
{
    // A work center named twice (the activity's and an element's) is one assignment with the units added;
    // twice in the list the plan would take it once at 200 %.
    std::vector<std::pair<QString, double>> centers;
    const QString lineText = QStringLiteral("Creating resource ") + QString::number(line) + QLatin1Char(' ');
    auto add = [&](const QString& workCenter, double capacities) {
        SetStatusMessage(app, lineText + workCenter);
        for (auto& [name, units] : centers) {
            if (name == workCenter) {
                units += capacities;
                return;
            }
        }
        centers.emplace_back(workCenter, capacities);
    };
    if (!own.workCenter.Text(row).isEmpty())
        add(own.workCenter.Text(row), own.capacities.Number(row));
    const auto it = elements.constFind(key);
    if (it != elements.constEnd()) {
        const Column& elementCenter = ofElements->workCenter;
        const Column& elementCapacities = ofElements->capacities;
        for (int er : *it)
            if (!elementCenter.Text(er).isEmpty())
                add(elementCenter.Text(er), elementCapacities.Number(er));
    }
    const QString sep = ListSeparator(app);
    QString text;
    for (const auto& [workCenter, capacities] : centers) {
        // Inside the quotes a quote is doubled, as the import map reads it, so the list stays one field.
        text += text.isEmpty() ? QStringView(u"\"") : QStringView(sep);
        if (workCenter.contains(QLatin1Char('"')))
            text += QString(workCenter).replace(QLatin1Char('"'), QStringLiteral("\"\""));
        else
            text += workCenter;
        text += QLatin1Char('[');
        text += rt::CStr(capacities, app.locale);
        text += QLatin1Char(']');
    }
    if (!text.isEmpty())
        text += QLatin1Char('"');
    return text;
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
    const auto relations = RowsBy(t.gERelation, "NETWORK_PREDECESSOR", "ACTIVITY_PREDECESSOR");
    const auto elements = RowsBy(t.gEActivityElement, "NETWORK", "ACTIVITY");
    const std::optional<RelationColumns> relationColumns =
        relations.isEmpty() ? std::nullopt : std::optional<RelationColumns>(RelationColumns(t.gERelation));
    const CenterColumns centers(a);
    const std::optional<CenterColumns> elementCenters =
        elements.isEmpty() ? std::nullopt : std::optional<CenterColumns>(CenterColumns(t.gEActivityElement));
    const double hoursPerDay = app.transfer.gHoursPerDay;
    RelationWords words(app.settings);
    for (int i = 1; i <= n; ++i) {
        const ImportLine& line = run.lines[size_t(i - 1)];
        if (line.kind == ImportLine::Activity) {
            const int row = line.row;
            ImportTask& task = run.tasks[size_t(i)];
            run.gActCalendars[i] = calendar.Text(row);
            const QString d = ConvertDuration(rt::CStr(duration.Number(row), app.locale), unit.Text(row), app.locale);
            double hours = 0;
            const bool days =
                !d.contains(QLatin1Char('H')) && !d.contains(QLatin1Char('M')) && !d.contains(QLatin1Char('W'));
            if (work.Number(row) != 0 && days && !d.startsWith(QLatin1Char('0')))
                hours = WorkPerCapacity(work.Number(row), capacities.Number(row)) / rt::CDbl(d, app.locale);
            if (hours == 0)
                hours = hoursPerDay;
            run.gActHours[size_t(i)] = hours > 24 ? 24 : hours;
            task.key = network.Internal(row) + activity.Internal(row);
            if (const auto r = relations.constFind(task.key); r != relations.constEnd())
                Successors(app, task, *r, *relationColumns, words);
            task.resources = Resources(app, i, row, task.key, elements, centers, elementCenters);
        }
        app.progress.gProgress += float(share / n);
        app.ui.DoEvents();
    }
}

void ConvertSuccessorKeys(App& app, ImportRun& run, double share)
{
    SetStatusMessage(app, QStringLiteral("Converting founded relationships. Wait..."));
    const int n = run.Count();
    QHash<QString, int> number;
    number.reserve(n);
    for (int j = 1; j <= n; ++j) {
        const QString& key = run.tasks[size_t(j)].key;
        if (!key.isEmpty() && !number.contains(key))
            number.insert(key, j);
    }
    const QString sep = ListSeparator(app);
    // A successor outside the import would make the plan refuse the task's whole list.
    int left = 0;
    for (int i = 1; i <= n; ++i) {
        ImportTask& task = run.tasks[size_t(i)];
        QString successors;
        bool first = true;
        for (const auto& [key, rest] : task.successorItems) {
            const auto j = number.constFind(key);
            if (j == number.constEnd()) {
                ++left;
                continue;
            }
            if (!first)
                successors += sep;
            first = false;
            char digits[12];
            successors += QLatin1String(digits, std::to_chars(digits, digits + sizeof digits, *j).ptr);
            successors += rest;
        }
        task.successors = successors;
        app.progress.gProgress += float(share / n);
        app.ui.DoEvents();
    }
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
