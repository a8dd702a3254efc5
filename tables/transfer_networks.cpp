// SPDX-License-Identifier: MIT
#include "tables/transfer_networks.h"

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/processing_log_lines.h"
#include "core/status_message.h"
#include "core/table_query.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text.h"
#include "tables/export_fields.h"
#include "tables/memory_export.h"
#include "tables/transfer_record.h"

namespace tables
{

namespace
{

QString RecordPath(const App& app)
{
    return app.programFolder.File(QStringLiteral("TransferNetworks.csv"));
}

QString TargetText(App& app)
{
    const sapgui::Connection& c = app.sap.gBapi->Connection();
    return c.System + QLatin1Char('/') + c.client;
}

// The target is taken from the connection of the moment, so this gives the right route only after
// the logon to the target. The project comes from the definition in memory, not from the settings.
TransferRoute Route(MemoryExport& run)
{
    App& app = run.app;
    return {app.transfer.gTransferSource, TargetText(app),
            app.tables.gEProjectDefinition->Value(QStringLiteral("PROJECT_DEFINITION")).toString()};
}

std::vector<PairingNetwork> Networks(const sapgui::TablePtr& table)
{
    std::vector<PairingNetwork> out;
    const int rows = RowCount(table);
    // Leaving early keeps the layout from being asked of a table without rows.
    if (rows == 0)
        return out;
    const sapgui::Layout& l = table->layout();
    // The columns are looked up once by name, so the loop can read the cells by position.
    const int number = FieldAt(l, QStringLiteral("NETWORK")), element = FieldAt(l, QStringLiteral("WBS_ELEMENT")),
              type = FieldAt(l, QStringLiteral("NETWORK_TYPE"));
    out.reserve(size_t(rows));
    for (int r = 1; r <= rows; ++r)
        out.push_back({table->Cell(r, number), table->Cell(r, element), table->Cell(r, type)});
    return out;
}

// The network types of the target that take the number given; false when the target could not be read
// (GetData has told the user).
bool ReadExternalTypes(App& app, QSet<QString>& types)
{
    TableQuery& q = app.query;
    // The query arrays are used from index 1, so the sizes given here are also the highest index
    // filled below.
    Redim(q.gQueryFields, 2);
    Redim(q.gQueryOptions, 1);
    q.gQueryFields[1] = QStringLiteral("AUART");
    q.gQueryFields[2] = QStringLiteral("EXTNUM");
    q.gQueryOptions[1] = QStringLiteral("AUTYP EQ '20'");
    if (!GetData(app, QStringLiteral("V_AUART"), 0, QStringLiteral("|"), 1, 2, 1, 1))
        return false;
    for (int r = 1; r <= q.gData->RowCount(); ++r) {
        // Each row arrives as one text with the two fields split by the bar: "PS02|X" gives the
        // type PS02, while "PS01|" has an empty mark and is passed over. Types are stored in upper
        // case, and PairTransferNetworks raises the network's type the same way before it looks it
        // up.
        const QStringList cells = q.gData->Value(r, QStringLiteral("WA")).toString().split(QLatin1Char('|'));
        if (cells.size() == 2 && cells[1].trimmed() == QLatin1String("X"))
            types.insert(cells[0].trimmed().toUpper());
    }
    return true;
}

void Stop(App& app)
{
    SetStatusMessage(app, app.settings.OptPT ? QStringLiteral("Exportação cancelada!")
                                             : QStringLiteral("Exportation canceled!"));
}

} // namespace

bool PairTransferNetworks(MemoryExport& run)
{
    App& app = run.app;
    // Both this and UpdateNET must run before gTargetENetwork is read below, so that the pairing
    // works on what the target holds now.
    if (PrepareGetinfo(app, app.sap.gConnected) == 0) {
        Stop(app);
        return false;
    }
    UpdateNET(app);
    const TransferRoute route = Route(run);
    NetworkPairingInput in;
    in.source = Networks(app.tables.gENetwork);
    in.target = Networks(app.tablesState.gTargetENetwork);
    // With no networks in the target there is nothing to pair or to collide with, so neither the
    // types nor the record are read. The empty type set does no harm, because the set of used
    // numbers is then empty too.
    if (!in.target.empty()) {
        if (!ReadExternalTypes(app, in.externalTypes)) {
            Stop(app);
            return false;
        }
        in.recorded = ReadNetworkPairs(RecordPath(app), route);
    }
    NetworkPairing pairing = PairNetworks(in);
    // One element that cannot be decided stops the whole transfer. The run has been given neither
    // pairs nor temporary keys at this point, so leaving here does not change it.
    if (!pairing.ambiguous.isEmpty()) {
        const QString elements = pairing.ambiguous.join(QStringLiteral(", "));
        app.ui.MsgBox(
            app.settings.OptPT
                ? QStringLiteral("%1 já tem o projeto %2 com outras redes, e nenhuma transferência anterior de %3 diz "
                                 "qual rede é a cópia de qual no elemento PEP %4 (os números internos de rede são "
                                 "de cada sistema). Nada foi transferido.")
                      .arg(route.target, route.project, route.source, elements)
                : QStringLiteral("%1 already holds project %2 with other networks, and no earlier transfer from %3 "
                                 "tells which network is the copy of which under WBS element %4 (internal network "
                                 "numbers belong to one system). Nothing was transferred.")
                      .arg(route.target, route.project, route.source, elements),
            ui::vbExclamation);
        Stop(app);
        return false;
    }
    // A network created under its source number while the target uses that number for another network
    // would take that network's rows in the same call: it goes under a temporary key instead.
    QSet<QString> used;
    for (const PairingNetwork& n : in.target)
        used.insert(n.number);
    int temporary = 0;
    for (size_t s = 0; s < in.source.size(); ++s) {
        const QString& number = in.source[s].number;
        // Three kinds of network keep their key: one that is paired (match holds a target row, not
        // 0), one whose number is free in the target, and one whose type takes the number given.
        if (pairing.match[s] || !used.contains(number) || in.externalTypes.contains(in.source[s].type.toUpper()))
            continue;
        QString key;
        // The first key tried is VEK000000001; one that the target already uses is passed over.
        // The counter runs on across the networks, so no two of them in this run get the same key.
        do
            key = QStringLiteral("VEK0000") + rt::Format(++temporary, QStringLiteral("00000"));
        while (used.contains(key));
        run.networkMap.insert(number, key);
    }
    // Moved only now, because the loop above still reads both. The two are kept together since
    // match is indexed by the position in pairingSource; a set pairing is also what lets the log
    // and record functions below do their work.
    run.pairing = std::move(pairing);
    run.pairingSource = std::move(in.source);
    return true;
}

void LogTransferNetworks(MemoryExport& run)
{
    // A run without pairing did not go through PairTransferNetworks to its end, so there is
    // nothing to tell.
    if (!run.pairing)
        return;
    App& app = run.app;
    const bool pt = app.settings.OptPT;
    const TransferRoute route = Route(run);
    const sapgui::TablePtr& target = app.tablesState.gTargetENetwork;
    QStringList lines;
    // Two ways of counting meet here: byPlace holds source positions from 0, while match and
    // unpaired hold table rows from 1. That is why s indexes the vectors directly and the match
    // value goes to Value unchanged.
    for (const int s : run.pairing->byPlace) {
        const PairingNetwork& n = run.pairingSource[size_t(s)];
        const QString copy = target->Value(run.pairing->match[size_t(s)], QStringLiteral("NETWORK")).toString();
        lines << (pt ? QStringLiteral(
                           "Rede %1 de %2 atualiza a rede %3 de %4: a única de cada lado no elemento PEP %5.")
                     : QStringLiteral("Network %1 of %2 updates network %3 of %4: the only one on either side under "
                                      "WBS element %5."))
                     .arg(n.number, route.source, copy, route.target, n.element);
    }
    for (const int t : run.pairing->unpaired) {
        const QString number = target->Value(t, QStringLiteral("NETWORK")).toString();
        lines << (pt ? QStringLiteral("Rede %1 de %2 não é cópia de nenhuma rede de %3 e ficou como estava.")
                     : QStringLiteral("Network %1 of %2 is the copy of no network of %3 and was left as it was."))
                     .arg(number, route.target, route.source);
    }
    // The empty first entry sets the block apart from what the log already holds; without lines
    // not even that is added.
    if (!lines.isEmpty())
        AppendToLog(app, QStringList{QString()} + lines);
}

void RecordTransferNetworks(MemoryExport& run)
{
    App& app = run.app;
    const MaintainParameters& m = app.maintain;
    // The record changes only after a call that came back with an empty MESSAGE. A missing gReturn
    // or a text in it leaves the file as it was, so pairs that were not stored are not remembered.
    if (!run.pairing || !m.gReturn || !m.gReturn->Value(QStringLiteral("MESSAGE")).toString().isEmpty())
        return;
    // SAP answers each network it numbered with the key it was given and the number it took.
    QHash<QString, QString> numbered;
    const int rows = RowCount(m.gEMessageTable);
    // Only rows for created networks count. For a network sent as VEK000000001 and stored as
    // 4000012, the entry leads from the first to the second. Both are trimmed so that padding does
    // not spoil the lookup by key.
    for (int r = 1; r <= rows; ++r)
        if (m.gEMessageTable->Value(r, QStringLiteral("OBJECT_TYPE")).toString() == QLatin1String("Network") &&
            m.gEMessageTable->Value(r, QStringLiteral("METHOD")).toString() == QLatin1String("Create"))
            numbered.insert(m.gEMessageTable->Value(r, QStringLiteral("EXTERNAL_OBJECT_ID")).toString().trimmed(),
                            m.gEMessageTable->Value(r, QStringLiteral("INTERNAL_OBJECT_ID")).toString().trimmed());
    QList<std::pair<QString, QString>> pairs;
    for (const auto& [source, key] : run.sentNetworks) {
        // A key without an entry was not renumbered, as with an updated network, so the key itself
        // is the target's number. Otherwise the number SAP gave replaces it, and no temporary key
        // that was answered gets into the record.
        const QString number = numbered.value(key);
        pairs.append({source, number.isEmpty() ? key : number});
    }
    // The networks are already in the target by now, so a file that cannot be written is only
    // noted in the log and does not end the export as an error.
    try {
        WriteNetworkPairs(RecordPath(app), Route(run), pairs);
    } catch (const rt::RuntimeError& e) {
        AppendToLog(app,
                    {QString(), (app.settings.OptPT ? QStringLiteral("O par das redes não foi guardado: %1")
                                                    : QStringLiteral("The pairs of the networks were not kept: %1"))
                                    .arg(e.description())});
    }
}

} // namespace tables
