// SPDX-License-Identifier: MIT
#include "export/network_engine.h"

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/progress.h"
#include "core/result_reporting.h"
#include "core/task_fields.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace
{

// One field of a table's rows as text, its index looked up once (and only when the table has rows, as a
// read by name would). A text field gives its cells as they stand: the index reads many thousand.
struct Column {
    const sapgui::Table* table;
    int field;
    bool text = false;

    Column(const sapgui::TablePtr& t, const char* name)
        : table(t.get()), field(RowCount(t) > 0 ? t->FieldIndex(QString::fromLatin1(name)) : -1)
    {
        if (field >= 0) {
            const sapgui::AbapType type = table->layout().field(field).type;
            text = type != sapgui::AbapType::Dats && !sapgui::IsNumeric(type);
        }
    }
    QString operator()(int row) const { return table->Text(row, field); }
    // The cell itself for a text field; otherwise its text, kept in held.
    const QString& Ref(int row, QString& held) const
    {
        if (text)
            return table->Cell(row, field);
        held = table->Text(row, field);
        return held;
    }
};

// Texts run into one, each part followed by a separator when one is given; written into room sized at
// once, so that the many keys of a large project grow their text only once.
class KeyText
{
  public:
    explicit KeyText(QString& to) : to_(to) {}
    // Room for parts of this many characters and separators in all.
    void Reserve(qsizetype characters) { to_.resize(to_.size() + characters); }
    // Appends parts; answers where the key lies (start and length).
    std::pair<qsizetype, qsizetype> Add(std::initializer_list<const QString*> parts, bool separated)
    {
        const qsizetype start = used_;
        QChar* out = to_.data() + used_;
        bool first = true;
        for (const QString* part : parts) {
            if (separated && !first)
                *out++ = QChar(0x1f);
            first = false;
            out = std::copy(part->cbegin(), part->cend(), out);
        }
        used_ = out - to_.constData();
        return {start, used_ - start};
    }
    // The room not used given back (none when the sizes were right).
    void Finish() { to_.truncate(used_); }

  private:
    QString& to_;
    qsizetype used_ = to_.size();
};

} // namespace

QString Key(const QString& a, const QString& b, const QString& c)
{
    QString key;
    key.reserve(a.size() + b.size() + c.size() + 2);
    key.append(a).append(QChar(0x1f)).append(b).append(QChar(0x1f)).append(c);
    return key;
}

void SapNetworkIndex::Build(const SapProjectTables& sap)
{
    activityRows = RowCount(sap.activities);
    const Column activityNetwork(sap.activities, "NETWORK"), activityNumber(sap.activities, "ACTIVITY"),
        activityWbs(sap.activities, "WBS_ELEMENT");
    const auto slice = [](const QString& text, std::pair<qsizetype, qsizetype> key) {
        return QStringView(text).sliced(key.first, key.second);
    };
    // The keys are sliced once the text holding them has stopped growing: sized first, then written.
    QString held[3], held5[5];
    qsizetype characters = 0;
    for (int r = 1; r <= activityRows; ++r)
        characters += activityWbs.Ref(r, held[0]).size() + 2 * activityNumber.Ref(r, held[1]).size() +
                      activityNetwork.Ref(r, held[2]).size() + 4;
    std::vector<std::pair<qsizetype, qsizetype>> keys;
    keys.reserve(size_t(activityRows) * 2);
    KeyText activityText(activityKeys);
    activityText.Reserve(characters);
    const QString none;
    const QString* lastNetwork = nullptr;
    for (int r = 1; r <= activityRows; ++r) {
        const QString& network = activityNetwork.Ref(r, held[0]);
        const QString& activity = activityNumber.Ref(r, held[1]);
        keys.push_back(activityText.Add({&activityWbs.Ref(r, held[2]), &activity, &none}, true));
        keys.push_back(activityText.Add({&network, &activity, &none}, true));
        // The rows of a network mostly follow one another.
        if (!lastNetwork || *lastNetwork != network)
            networks.insert(network);
        lastNetwork = activityNetwork.text ? &network : nullptr;
    }
    activityText.Finish();
    lastByWbsActivity.reserve(activityRows);
    networkActivities.reserve(activityRows);
    for (int r = 1; r <= activityRows; ++r) {
        lastByWbsActivity.insert(slice(activityKeys, keys[size_t(r - 1) * 2]), r);
        // Rows count from 1: a slot just made holds 0.
        if (int& first = networkActivities[slice(activityKeys, keys[size_t(r - 1) * 2 + 1])]; first == 0)
            first = r;
    }
    const Column elementNetwork(sap.elements, "NETWORK"), elementActivity(sap.elements, "ACTIVITY"),
        elementCenter(sap.elements, "WORK_CNTR"), elementNumber(sap.elements, "ELEMENT");
    for (int r = 1; r <= RowCount(sap.elements); ++r) {
        const QString network = elementNetwork(r);
        const QString activity = elementActivity(r);
        elements[Key(network, activity, elementCenter(r))].append(r);
        const QString element = elementNumber(r);
        if (element.startsWith(QLatin1Char('R'))) {
            int& highest = highestElement[Key(network, activity)];
            highest = std::max(highest, element.mid(1).toInt());
        }
    }
    const Column milestoneNetwork(sap.milestones, "NETWORK"), milestoneActivity(sap.milestones, "ACTIVITY");
    for (int r = 1; r <= RowCount(sap.milestones); ++r)
        milestones[Key(milestoneNetwork(r), milestoneActivity(r))].append(r);
    const Column type(sap.relations, "RELATION_TYPE"), predecessorNetwork(sap.relations, "NETWORK_PREDECESSOR"),
        predecessor(sap.relations, "ACTIVITY_PREDECESSOR"), successorNetwork(sap.relations, "NETWORK_SUCCESSOR"),
        successor(sap.relations, "ACTIVITY_SUCCESSOR");
    const int relationRows = RowCount(sap.relations);
    characters = 0;
    for (int r = 1; r <= relationRows; ++r)
        characters += type.Ref(r, held5[0]).size() + predecessorNetwork.Ref(r, held5[1]).size() +
                      predecessor.Ref(r, held5[2]).size() + successorNetwork.Ref(r, held5[3]).size() +
                      successor.Ref(r, held5[4]).size();
    keys.clear();
    KeyText relationText(relationKeys);
    relationText.Reserve(characters);
    for (int r = 1; r <= relationRows; ++r)
        keys.push_back(relationText.Add({&type.Ref(r, held5[0]), &predecessorNetwork.Ref(r, held5[1]),
                                         &predecessor.Ref(r, held5[2]), &successorNetwork.Ref(r, held5[3]),
                                         &successor.Ref(r, held5[4])},
                                        false));
    relationText.Finish();
    relations.reserve(relationRows);
    for (const auto& key : keys)
        relations.insert(slice(relationKeys, key));
}

NetworkRun::NetworkRun(ExportRun& run, const QString& mode, int16_t count)
    : run(run), app(run.app), mode(mode), count(count), gNetworkCount(run.app.transfer.gNetworkCount),
      gTaskCount(run.app.transfer.gTaskCount), gActivityMilestoneRow(run.app.transfer.gActivityMilestoneRow),
      gRelationRow(run.app.transfer.gRelationRow), gActivityElementRow(run.app.transfer.gActivityElementRow)
{
    sap.Build(run.sap);
}

NetworkRun::~NetworkRun()
{
    GiveBackPlannerCodes();
}

void NetworkRun::TakeNumber(msp::Task& task)
{
    if (numbered.contains(task.ID()))
        return;
    numbered.insert(task.ID());
    if (!HasActivityNumber(task)) {
        derivedNumbers.insert(task.ID());
        if (!task.WBS().isEmpty())
            plannerCodes.insert(task.UniqueID(), task.WBS());
    }
    run.Edit([&] { task.SetWBS(ActivityNumber(task)); });
}

void NetworkRun::GiveBackPlannerCodes()
{
    const QHash<int, QString> codes = std::exchange(plannerCodes, {});
    if (mode != QLatin1String("NET") || !run.PlanOpen())
        return;
    // By unique ID: a plan changed under the run may have moved its tasks.
    for (auto it = codes.constBegin(); it != codes.constEnd(); ++it)
        if (msp::Task* task = run.plan.Tasks().FindByUniqueID(it.key()))
            task->SetWBS(it.value());
}

QString NetworkRun::Label(const msp::Task& task)
{
    return Label(task.ID(), task.Name());
}

QString NetworkRun::Label(int id, const QString& name)
{
    // Built in one piece: a label per activity goes into the owners of the call's activities.
    const QString number = QString::number(id);
    QString label;
    label.reserve(number.size() + name.size() + 3);
    label.append(number).append(QLatin1String(" \"")).append(name).append(QLatin1Char('"'));
    return label;
}

QString NetworkRun::RowLabel(int row) const
{
    if (row < 1 || size_t(row) > activityRowTasks.size() || activityRowTasks[size_t(row - 1)].id < 0)
        return {};
    const RowTask& task = activityRowTasks[size_t(row - 1)];
    return Label(task.id, task.name);
}

QString& NetworkRun::TaskNetwork(const msp::Task& task)
{
    // Grows with the plan: a task added while the run walks must not fall outside.
    const int id = task.ID();
    while (taskNetwork.size() <= id)
        taskNetwork.append(QString());
    return taskNetwork[id];
}

int NetworkRun::HeldActivity(const msp::Task& task)
{
    return sap.networkActivities.value(Key(TaskNetwork(task), task.WBS()));
}

bool NetworkRun::TakeSummary(const msp::Task& task)
{
    if (!task.Summary())
        return false;
    currentWbs = task.WBS().toUpper();
    return true;
}
