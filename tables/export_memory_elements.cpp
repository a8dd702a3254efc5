// SPDX-License-Identifier: MIT
// The network stage of the export from memory, second half: activity elements, activity milestones and
// relations, the network call with everything collected since the stage began, and the element updates
// held back from it when activities were created.

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/status_message.h"
#include "tables/export_fields.h"
#include "tables/memory_export.h"
#include "tables/network_stage.h"
#include "tables/row_matching.h"
#include "tables/transfer_networks.h"
#include "tables/update_flags.h"

#include <QSet>
#include <algorithm>

namespace tables
{

namespace
{

using sapgui::Arg;

// Column indexes of the three key fields in one layout. Memory, target and parameter tables each
// get their own, since the same field can sit elsewhere in the target's layout.
struct ElementKeys {
    int network, activity, element;
    explicit ElementKeys(const sapgui::Layout& l)
        : network(FieldAt(l, QStringLiteral("NETWORK"))), activity(FieldAt(l, QStringLiteral("ACTIVITY"))),
          element(FieldAt(l, QStringLiteral("ELEMENT")))
    {
    }
    // The keys of a target table, which has its own layout; none read when it holds no rows.
    explicit ElementKeys(const sapgui::TablePtr& target)
        : network(TargetFieldAt(target, QStringLiteral("NETWORK"))),
          activity(TargetFieldAt(target, QStringLiteral("ACTIVITY"))),
          element(TargetFieldAt(target, QStringLiteral("ELEMENT")))
    {
    }
};

// The elements sent for update (update true) or for creation, each with its matched target row.
void SendElements(MemoryExport& run, const std::vector<int>& match, bool update, double weight)
{
    // Each call goes through all memory rows but appends only those on the wanted side of the
    // match. Field values come from memory; an update takes its network and element numbers from
    // the target row, a creation takes the mapped network and memory's own element number. The row
    // counter is shared, so a second call carries on after the rows of the first.
    App& app = run.app;
    MaintainParameters& m = app.maintain;
    const sapgui::TablePtr& memory = app.tables.gEActivityElement;
    const sapgui::TablePtr& target = app.tablesState.gTargetEActivityElement;
    const int rows = RowCount(memory);
    const ElementKeys k(memory->layout());
    const ElementKeys tk(target);
    const ElementKeys p(m.gIActivityElement->layout());
    const int project = FieldAt(memory->layout(), QStringLiteral("PROJECT_DEFINITION"));
    const int paramProject = FieldAt(m.gIActivityElement->layout(), QStringLiteral("PROJECT_DEFINITION"));
    const FieldCopy copy(memory->layout(), m.gIActivityElement->layout(), ActivityElementFields(), 1);
    rt::Integer& row = app.transfer.gActivityElementRow;
    for (int r = 1; r <= rows; ++r) {
        // The vector holds one target row per memory row, 0 for none; table rows count from 1, the
        // vector from 0. With match {3, 0, 5} the update pass sends memory rows 1 and 3, and the
        // creation pass sends row 2.
        const int t = match[size_t(r - 1)];
        if ((t != 0) == update) {
            ++row;
            m.gIActivityElement->AppendRow();
            copy.Copy(*memory, r, *m.gIActivityElement, row);
            const QString network = update ? target->Cell(t, tk.network) : run.MapNetwork(memory->Cell(r, k.network));
            const QString element = update ? target->Cell(t, tk.element) : memory->Cell(r, k.element);
            m.gIActivityElement->SetCell(row, p.network, network);
            m.gIActivityElement->SetCell(row, p.element, element);
            if (update) {
                AddActivityElementUpdate(app);
            } else {
                m.gIActivityElement->SetCell(row, paramProject, memory->Cell(r, project));
                ++app.log.gActivityElementsCreated;
            }
            AddMethodRow(app, QStringLiteral("NetworkActivityElement"),
                         update ? QStringLiteral("Update") : QStringLiteral("Create"),
                         network + memory->Cell(r, k.activity) + element, row);
        }
        // Rows passed over count as well, so each pass adds its whole weight however the rows
        // divide: 0.03 over 10 rows is 0.003 a row.
        run.Step(weight, rows);
    }
}

// Pairs elements by network, activity and element number. SendNetworkRows must have filled the
// network map first; otherwise the elements of a network with another number in the target would
// find no target row and go out as creations.
std::vector<int> MatchElements(MemoryExport& run)
{
    const sapgui::TablePtr& memory = run.app.tables.gEActivityElement;
    const sapgui::TablePtr& target = run.app.tablesState.gTargetEActivityElement;
    const ElementKeys k(memory->layout());
    const ElementKeys tk(target);
    MatchRule rule;
    rule.memoryId = [&](int r) {
        // The tab keeps the parts apart: without it, network 1 with activity 23 and network 12
        // with activity 3 would both read 123.
        return run.MapNetwork(memory->Cell(r, k.network)) + QLatin1Char('\t') + memory->Cell(r, k.activity) +
               QLatin1Char('\t') + memory->Cell(r, k.element);
    };
    rule.targetId = [&](int r) {
        return target->Cell(r, tk.network) + QLatin1Char('\t') + target->Cell(r, tk.activity) + QLatin1Char('\t') +
               target->Cell(r, tk.element);
    };
    return MatchRows(RowCount(memory), RowCount(target), rule);
}

void SendMilestones(MemoryExport& run)
{
    App& app = run.app;
    MaintainParameters& m = app.maintain;
    const sapgui::TablePtr& memory = app.tables.gEActivityMilestone;
    const sapgui::TablePtr& target = app.tablesState.gTargetEActivityMilestone;
    const int rows = RowCount(memory);
    if (rows == 0)
        return;
    const int targetRows = RowCount(target);
    const int network = FieldAt(memory->layout(), QStringLiteral("NETWORK"));
    const int activity = FieldAt(memory->layout(), QStringLiteral("ACTIVITY"));
    const int number = FieldAt(memory->layout(), QStringLiteral("MILESTONE_NUMBER"));
    const int targetNetwork = TargetFieldAt(target, QStringLiteral("NETWORK"));
    const int targetActivity = TargetFieldAt(target, QStringLiteral("ACTIVITY"));
    const int targetNumber = TargetFieldAt(target, QStringLiteral("MILESTONE_NUMBER"));
    // A milestone belongs to the activity of its network: the network counts with the activity number.
    auto memoryOwner = [&](int r) {
        return run.MapNetwork(memory->Cell(r, network)) + QLatin1Char('\t') + memory->Cell(r, activity);
    };
    auto targetOwner = [&](int r) {
        return target->Cell(r, targetNetwork) + QLatin1Char('\t') + target->Cell(r, targetActivity);
    };
    // The id adds the milestone number to the owner, while the key is the owner alone, so a
    // milestone can still be paired within its activity when the target numbers it differently.
    MatchRule rule;
    rule.memoryKey = memoryOwner;
    rule.targetKey = targetOwner;
    rule.memoryId = [&](int r) { return memoryOwner(r) + QLatin1Char('\t') + memory->Cell(r, number); };
    rule.targetId = [&](int r) { return targetOwner(r) + QLatin1Char('\t') + target->Cell(r, targetNumber); };
    rule.sameKey = [&](int mr, int tr) { return memoryOwner(mr) == targetOwner(tr); };
    const std::vector<int> match =
        run.pairing ? MatchInOrder(rows, targetRows, rule) : MatchRows(rows, targetRows, rule);
    // Leaves out the two leading fields, MILESTONE_NUMBER and NETWORK. An update gets both from
    // the target row; a creation gets only the mapped network, so its number stays blank and its
    // method row has an empty key.
    const FieldCopy copy(memory->layout(), m.gIActivityMilestone->layout(), ActivityMilestoneFields(), 2);
    const int paramNetwork = FieldAt(m.gIActivityMilestone->layout(), QStringLiteral("NETWORK"));
    const int paramNumber = FieldAt(m.gIActivityMilestone->layout(), QStringLiteral("MILESTONE_NUMBER"));
    rt::Integer& row = app.transfer.gActivityMilestoneRow;
    UpdatesThenCreations(run, match, 0.03, 0.02, [&](int r, int t) {
        ++row;
        m.gIActivityMilestone->AppendRow();
        copy.Copy(*memory, r, *m.gIActivityMilestone, row);
        if (t) {
            m.gIActivityMilestone->SetCell(row, paramNetwork, target->Cell(t, targetNetwork));
            m.gIActivityMilestone->SetCell(row, paramNumber, target->Cell(t, targetNumber));
            AddActivityMilestoneUpdate(app);
            AddMethodRow(app, QStringLiteral("ActivityMilestone"), QStringLiteral("Update"),
                         target->Cell(t, targetNumber), row);
        } else {
            m.gIActivityMilestone->SetCell(row, paramNetwork, run.MapNetwork(memory->Cell(r, network)));
            ++app.log.gActivityMilestonesCreated;
            AddMethodRow(app, QStringLiteral("ActivityMilestone"), QStringLiteral("Create"), QString(), row);
        }
    });
}

// Joins type, predecessor network and activity, then successor network and activity. Memory rows
// pass the run so that both networks are mapped; target rows pass null, as they already carry the
// target's numbers. With N1 mapped to N9, memory's type T from N1/10 to N1/20 gives TN910N920, the
// same text as the target's row.
QString RelationKey(const sapgui::Table& table, int r, const QList<int>& f, const MemoryExport* mapped)
{
    auto net = [&](int i) { return mapped ? mapped->MapNetwork(table.Cell(r, f[i])) : table.Cell(r, f[i]); };
    return table.Cell(r, f[4]) + net(0) + table.Cell(r, f[1]) + net(2) + table.Cell(r, f[3]);
}

// A relation has no number of its own: its two ends and its type identify it. A set of the
// target's keys is therefore enough to tell an update from a creation, without finding the target
// row.
void SendRelations(MemoryExport& run)
{
    App& app = run.app;
    MaintainParameters& m = app.maintain;
    const sapgui::TablePtr& memory = app.tables.gERelation;
    const sapgui::TablePtr& target = app.tablesState.gTargetERelation;
    const int rows = RowCount(memory);
    if (rows == 0)
        return;
    auto keyFields = [](const sapgui::Layout& l) {
        return QList<int>{
            FieldAt(l, QStringLiteral("NETWORK_PREDECESSOR")), FieldAt(l, QStringLiteral("ACTIVITY_PREDECESSOR")),
            FieldAt(l, QStringLiteral("NETWORK_SUCCESSOR")), FieldAt(l, QStringLiteral("ACTIVITY_SUCCESSOR")),
            FieldAt(l, QStringLiteral("RELATION_TYPE"))};
    };
    const QList<int> mk = keyFields(memory->layout());
    const QList<int> pk = keyFields(m.gIRelation->layout());
    QSet<QString> held;
    // FieldAt raises an error for a field the layout lacks, so the target's layout is consulted
    // only when there are rows to read.
    if (RowCount(target) > 0) {
        const QList<int> tk = keyFields(target->layout());
        for (int t = 1; t <= RowCount(target); ++t)
            held.insert(RelationKey(*target, t, tk, nullptr));
    }
    const FieldCopy copy(memory->layout(), m.gIRelation->layout(), RelationFields());
    rt::Integer& row = app.transfer.gRelationRow;
    for (int r = 1; r <= rows; ++r) {
        ++row;
        m.gIRelation->AppendRow();
        copy.Copy(*memory, r, *m.gIRelation, row);
        m.gIRelation->SetCell(row, pk[0], run.MapNetwork(memory->Cell(r, mk[0])));
        m.gIRelation->SetCell(row, pk[2], run.MapNetwork(memory->Cell(r, mk[2])));
        const QString key = RelationKey(*memory, r, mk, &run);
        if (held.contains(key)) {
            AddRelationUpdate(app);
            AddMethodRow(app, QStringLiteral("NetworkRelation"), QStringLiteral("Update"), key, row);
        } else {
            // Updates and creations are mixed here in memory's order, whereas the other objects
            // send their updates first. A creation therefore adds an empty flag row too, which
            // keeps the flags of relation 3 on row 3 when relation 2 is new.
            AddEmptyRelationUpdate(app);
            ++app.log.gRelationsCreated;
            AddMethodRow(app, QStringLiteral("NetworkRelation"), QStringLiteral("Create"), key, row);
        }
        run.Step(0.13, rows);
    }
}

} // namespace

// SendNetworkRows and SendActivities have already filled their parameter tables; one Maintain call
// sends those rows together with the elements, milestones and relations added here. False means
// that this call was refused; the second call, for elements only, does not change the result.
bool SendNetworkObjects(MemoryExport& run)
{
    App& app = run.app;
    MaintainParameters& m = app.maintain;
    const bool elements = RowCount(app.tables.gEActivityElement) > 0;
    const std::vector<int> elementMatch = elements ? MatchElements(run) : std::vector<int>{};
    // Relies on the count SendActivities has left. A single new activity holds back the updates of
    // all matched elements, not just those of its own network.
    const bool heldBack = app.log.gActivitiesCreated != 0;
    if (elements) {
        if (!heldBack)
            SendElements(run, elementMatch, true, 0.03);
        SendElements(run, elementMatch, false, 0.03);
    }
    // The weights lead to this figure: 0.35 at the start, 0.10 for networks, 0.25 for activities
    // and 0.06 for elements make 0.76. The floor makes up for what an empty table or held-back
    // updates did not add.
    run.Floor(0.76);
    SendMilestones(run);
    run.Floor(0.81);
    SendRelations(run);
    run.Floor(heldBack ? 0.94 : 0.97);
    AddMethodRow(app, QString(), QStringLiteral("Save"), QString(), 0);
    SetStatusMessage(app, QStringLiteral("Processing BAPI Network - NetworkActivity - NetworkActivityElement - "
                                         "ActivityMilestone - NetworkRelation..."));
    run.Maintain(
        {Arg(QStringLiteral("INetwork"), m.gINetwork), Arg(QStringLiteral("INetworkUpdate"), m.gINetworkUpdate),
         Arg(QStringLiteral("IActivity"), m.gIActivity), Arg(QStringLiteral("IActivityUpdate"), m.gIActivityUpdate),
         Arg(QStringLiteral("IActivityElement"), m.gIActivityElement),
         Arg(QStringLiteral("IActivityElementUpdate"), m.gIActivityElementUpdate),
         Arg(QStringLiteral("IActivityMilestone"), m.gIActivityMilestone),
         Arg(QStringLiteral("IActivityMilestoneUpdate"), m.gIActivityMilestoneUpdate),
         Arg(QStringLiteral("IRelation"), m.gIRelation), Arg(QStringLiteral("IRelationUpdate"), m.gIRelationUpdate)});
    // Judge is true only when there is both a message and rows in the message table. A message
    // alone is shown and kept for the closing report, but the stage goes on.
    if (run.Judge())
        return false;
    if (run.Transfer())
        RecordTransferNetworks(run);
    const bool anyHeld = std::any_of(elementMatch.begin(), elementMatch.end(), [](int t) { return t != 0; });
    if (!heldBack || !anyHeld)
        return true;

    // The element updates, after the activities they belong to exist.
    run.Pause();
    sapgui::BapiControl& bapi = *app.sap.gBapi;
    // New tables are needed because the current ones still hold the rows of the first call,
    // creations included, and would send them again.
    m.gIMethodProject = bapi.DimAsTable(m.gWbsObject, QStringLiteral("Maintain"), QStringLiteral("IMethodProject"));
    m.gIActivityElement = bapi.DimAsTable(m.gWbsObject, QStringLiteral("Maintain"), QStringLiteral("IActivityElement"));
    m.gIActivityElementUpdate =
        bapi.DimAsTable(m.gWbsObject, QStringLiteral("Maintain"), QStringLiteral("IActivityElementUpdate"));
    // Both counters restart with the new tables. The next row is written at the counter plus one,
    // so a leftover 5 would address row 6 of a table that has one row.
    m.gMethodRow = 0;
    app.transfer.gActivityElementRow = 0;
    SendElements(run, elementMatch, true, 0.04);
    AddMethodRow(app, QString(), QStringLiteral("Save"), QString(), 0);
    SetStatusMessage(app, QStringLiteral("Processing BAPI NetworkActivityElement..."));
    run.Maintain({Arg(QStringLiteral("IActivityElement"), m.gIActivityElement),
                  Arg(QStringLiteral("IActivityElementUpdate"), m.gIActivityElementUpdate)});
    run.Judge();
    return true;
}

} // namespace tables
