// SPDX-License-Identifier: MIT
// The network stage of the export from memory, first half: what the target holds of the networks, then
// the networks and the activities of memory, each an update of the target's object or a creation.

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/status_message.h"
#include "import/read_project.h"
#include "tables/export_fields.h"
#include "tables/memory_export.h"
#include "tables/network_stage.h"
#include "tables/row_matching.h"
#include "tables/update_flags.h"

namespace tables
{

namespace
{

using sapgui::Arg;

// Adds one parameter row per network, an update where the target has a match and a creation
// otherwise, and notes in the network map where the target's number differs. Activities, elements,
// milestones and relations translate their networks through that map, so this has to run before
// them.
void SendNetworkRows(MemoryExport& run)
{
    App& app = run.app;
    MaintainParameters& m = app.maintain;
    const sapgui::TablePtr& memory = app.tables.gENetwork;
    const sapgui::TablePtr& target = app.tablesState.gTargetENetwork;
    const int rows = RowCount(memory);
    if (rows == 0)
        return;
    const int targetRows = RowCount(target);
    const int wbs = FieldAt(memory->layout(), QStringLiteral("WBS_ELEMENT"));
    const int number = FieldAt(memory->layout(), QStringLiteral("NETWORK"));
    const int targetWbs = TargetFieldAt(target, QStringLiteral("WBS_ELEMENT"));
    const int targetNumber = TargetFieldAt(target, QStringLiteral("NETWORK"));
    // The id is WBS element and number together; sameKey is the WBS element alone, which lets a
    // network pair with one that has another number in the target.
    MatchRule rule;
    rule.memoryId = [&](int r) { return memory->Cell(r, wbs) + QLatin1Char('\t') + memory->Cell(r, number); };
    rule.targetId = [&](int r) {
        return target->Cell(r, targetWbs) + QLatin1Char('\t') + target->Cell(r, targetNumber);
    };
    rule.sameKey = [&](int mr, int tr) { return memory->Cell(mr, wbs) == target->Cell(tr, targetWbs); };
    // A transfer's pairing was settled before anything was sent and is taken as it is; the rule
    // serves only runs without one.
    const std::vector<int> match = run.pairing ? run.pairing->match : MatchRows(rows, targetRows, rule);
    const FieldCopy copy(memory->layout(), m.gINetwork->layout(), NetworkFields(), 1);
    const int paramNumber = FieldAt(m.gINetwork->layout(), QStringLiteral("NETWORK"));
    rt::Integer& row = app.transfer.gNetworkCount;
    UpdatesThenCreations(run, match, 0.05, 0.05, [&](int r, int t) {
        ++row;
        m.gINetwork->AppendRow();
        copy.Copy(*memory, r, *m.gINetwork, row);
        const QString key = t ? target->Cell(t, targetNumber) : run.MapNetwork(memory->Cell(r, number));
        m.gINetwork->SetCell(row, paramNumber, key);
        run.sentNetworks.append({memory->Cell(r, number), key});
        if (t) {
            // If memory's 4711 is matched to the target's 4720, the pair is stored and later rows
            // for 4711 go out under 4720. Equal numbers need no entry.
            if (key != memory->Cell(r, number))
                run.networkMap.insert(memory->Cell(r, number), key);
            AddNetworkUpdate(app);
        } else {
            ++app.log.gNetworksCreated;
        }
        AddMethodRow(app, QStringLiteral("Network"), t ? QStringLiteral("Update") : QStringLiteral("Create"), key, row);
    });
}

// Compares mapped network numbers, so the map from SendNetworkRows must be ready. It also leaves
// the count of created activities, from which SendNetworkObjects decides whether element updates
// wait for a second call.
void SendActivities(MemoryExport& run)
{
    App& app = run.app;
    MaintainParameters& m = app.maintain;
    const sapgui::TablePtr& memory = app.tables.gEActivityTable;
    const sapgui::TablePtr& target = app.tablesState.gTargetEActivityTable;
    const int rows = RowCount(memory);
    if (rows == 0)
        return;
    const int targetRows = RowCount(target);
    const int network = FieldAt(memory->layout(), QStringLiteral("NETWORK"));
    const int activity = FieldAt(memory->layout(), QStringLiteral("ACTIVITY"));
    const int project = FieldAt(memory->layout(), QStringLiteral("PROJECT_DEFINITION"));
    const int targetNetwork = TargetFieldAt(target, QStringLiteral("NETWORK"));
    const int targetActivity = TargetFieldAt(target, QStringLiteral("ACTIVITY"));
    MatchRule rule;
    rule.memoryId = [&](int r) {
        return run.MapNetwork(memory->Cell(r, network)) + QLatin1Char('\t') + memory->Cell(r, activity);
    };
    rule.targetId = [&](int r) {
        return target->Cell(r, targetNetwork) + QLatin1Char('\t') + target->Cell(r, targetActivity);
    };
    // Paired networks make (network, activity) the identity; positions only stand in for a network renumbered.
    if (!run.pairing)
        rule.sameKey = [&](int mr, int tr) { return memory->Cell(mr, activity) == target->Cell(tr, targetActivity); };
    // Rows without an activity number are neither matched nor sent. The same test goes to both
    // calls below, since a row left unmatched would otherwise pass for a creation.
    rule.skip = [&](int r) { return memory->Cell(r, activity).isEmpty(); };
    const std::vector<int> match = MatchRows(rows, targetRows, rule);
    // Leaves out NETWORK, which is set per row: the matched target row's number for an update, the
    // mapped one for a creation.
    const FieldCopy copy(memory->layout(), m.gIActivity->layout(), ActivityFields(), 1);
    const int paramNetwork = FieldAt(m.gIActivity->layout(), QStringLiteral("NETWORK"));
    const int paramProject = FieldAt(m.gIActivity->layout(), QStringLiteral("PROJECT_DEFINITION"));
    rt::Long& row = app.transfer.gTaskCount;
    const auto send = [&](int r, int t) {
        ++row;
        m.gIActivity->AppendRow();
        copy.Copy(*memory, r, *m.gIActivity, row);
        const QString net = t ? target->Cell(t, targetNetwork) : run.MapNetwork(memory->Cell(r, network));
        m.gIActivity->SetCell(row, paramNetwork, net);
        if (t) {
            AddActivityUpdate(app);
        } else {
            m.gIActivity->SetCell(row, paramProject, memory->Cell(r, project));
            ++app.log.gActivitiesCreated;
        }
        AddMethodRow(app, QStringLiteral("NetworkActivity"), t ? QStringLiteral("Update") : QStringLiteral("Create"),
                     net + (t ? target->Cell(t, targetActivity) : memory->Cell(r, activity)), row);
    };
    UpdatesThenCreations(run, match, 0.13, 0.12, send, rule.skip);
}

} // namespace

// Reads in two steps: the project gives its activities, the activities give the list of networks,
// and that list fetches the networks with their elements, milestones and relations. The order is
// fixed, as the second call's input is built from the first one's result. Returns the count from
// ListActivityNetworks.
int16_t UpdateNET(App& app)
{
    Settings& s = app.settings;
    TablesState& target = app.tablesState;
    MaintainParameters& m = app.maintain;
    SetStatusMessage(app, QStringLiteral("Lendo informações UpdateNET do projeto ") + s.Project +
                              QStringLiteral(" - ") + s.ProjDesc);
    m.gWbsObject->Call(QStringLiteral("Getinfo"), {Arg(QStringLiteral("ProjectDefinition"), s.Project),
                                                   Arg(QStringLiteral("EActivityTable"), target.gTargetEActivityTable),
                                                   Arg(QStringLiteral("WithActivities"), "x")});
    if (!m.gINetworkList)
        m.gINetworkList =
            app.sap.gBapi->DimAsTable(m.gNetworkObject, QStringLiteral("Getinfo"), QStringLiteral("INetworkList"));
    // The list is kept between calls and reused, so old numbers must go or their networks would be
    // read too.
    m.gINetworkList->Clear();
    const int16_t count = ListActivityNetworks(app, target.gTargetEActivityTable);
    m.gNetworkObject->Call(QStringLiteral("Getinfo"),
                           {Arg(QStringLiteral("INetworklist"), m.gINetworkList),
                            Arg(QStringLiteral("ENetwork"), target.gTargetENetwork),
                            Arg(QStringLiteral("EActivityElement"), target.gTargetEActivityElement),
                            Arg(QStringLiteral("EActivityMilestone"), target.gTargetEActivityMilestone),
                            Arg(QStringLiteral("ERelation"), target.gTargetERelation)});
    return count;
}

// Asks the target for memory's own network numbers, with no project involved, so a network the
// target holds under another number is not found. Unlike UpdateNET, it gets the activities in the
// same call as the rest.
int16_t UpdateNETWORK(App& app)
{
    TablesState& target = app.tablesState;
    MaintainParameters& m = app.maintain;
    SetStatusMessage(app, QStringLiteral("Lendo informações UpdateNETWORK..."));
    if (!m.gINetworkList)
        m.gINetworkList =
            app.sap.gBapi->DimAsTable(m.gNetworkObject, QStringLiteral("Getinfo"), QStringLiteral("INetworkList"));
    m.gINetworkList->Clear();
    const sapgui::TablePtr& memory = app.tables.gENetwork;
    rt::Integer count;
    for (int r = 1; r <= RowCount(memory); ++r) {
        ++count;
        m.gINetworkList->AppendRow();
        m.gINetworkList->SetValue(count, QStringLiteral("NETWORK"), memory->Value(r, QStringLiteral("NETWORK")));
        app.ui.DoEvents();
    }
    m.gNetworkObject->Call(QStringLiteral("Getinfo"),
                           {Arg(QStringLiteral("INetworklist"), m.gINetworkList),
                            Arg(QStringLiteral("ENetwork"), target.gTargetENetwork),
                            Arg(QStringLiteral("Eactivity"), target.gTargetEActivityTable),
                            Arg(QStringLiteral("EActivityElement"), target.gTargetEActivityElement),
                            Arg(QStringLiteral("EActivityMilestone"), target.gTargetEActivityMilestone),
                            Arg(QStringLiteral("ERelation"), target.gTargetERelation)});
    // Counts what the target returned, not what was asked for: 5 numbers in memory of which the
    // target holds 3 give 3.
    const int16_t networks = rt::Integer(RowCount(target.gTargetENetwork));
    SetStatusMessage(app, QString::number(networks) + QStringLiteral(" Network for Update OK"));
    return networks;
}

// Prepares the parameters, resets the counters and reads the target before the first row is built.
// True also covers a run in which no network table was chosen. ExportMemory does not test the
// result; a failure reaches the closing report through failedMessage.
bool SendNetworks(MemoryExport& run)
{
    App& app = run.app;
    const Settings& s = app.settings;
    run.Floor(0.35);
    if (run.Tables() && !s.TNet && !s.TAct && !s.TActE && !s.TActM && !s.TRel)
        return true;
    // A failed set-up ends the stage before the target is read; FailSetUp leaves its message
    // unless an earlier failure has already left one.
    if (PrepareMaintain(app, app.sap.gConnected) == 0) {
        run.FailSetUp();
        return false;
    }
    // These counters are row numbers in the parameter tables, so they go back to 0 before the
    // first row. Kept from an earlier stage, they would address rows that do not exist.
    app.maintain.gMethodRow = 0;
    TransferState& c = app.transfer;
    c.gTaskCount = 0;
    c.gNetworkCount = c.gActivityMilestoneRow = c.gRelationRow = c.gActivityElementRow = 0;
    // The target has to be read before any row is matched, or its objects would look new and go
    // out as creations.
    if (run.Networks())
        UpdateNETWORK(app);
    else if (!run.pairing) // a transfer read the target when it paired the networks
        UpdateNET(app);
    SendNetworkRows(run);
    SendActivities(run);
    return SendNetworkObjects(run);
}

} // namespace tables
