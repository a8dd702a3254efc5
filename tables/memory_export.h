// SPDX-License-Identifier: MIT
#pragma once
// One export from memory ("TR" transfer, "ET" project tables, "EN" network tables): what its stages
// share. The memory tables are read only; the stages compare them with what the connected system holds
// (the target tables), fill the Maintain parameters and judge each call.

#include "export/export_run.h"
#include "platform/sapgui/bapi_control.h"
#include "tables/network_pairing.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

struct App;

namespace tables
{

struct MemoryExport {
    MemoryExport(App& app, QString mode);

    App& app;
    const QString mode;
    // The first call of the run that SAP refused: a later call that goes through must not hide it.
    QString failedMessage;
    // Networks of memory matched to a target network of another number: the target's number, under
    // which their activities, elements, milestones and relations are found and sent.
    QHash<QString, QString> networkMap;
    // A transfer: memory's networks paired with the target's before anything was sent (its target tables
    // read then), and the networks paired.
    std::optional<NetworkPairing> pairing;
    std::vector<PairingNetwork> pairingSource;
    // The networks sent: memory's number and the number or key each went out under.
    QList<std::pair<QString, QString>> sentNetworks;

    bool Transfer() const { return mode == QLatin1String("TR"); }
    bool Tables() const { return mode == QLatin1String("ET"); }
    bool Networks() const { return mode == QLatin1String("EN"); }
    QString MapNetwork(const QString& network) const { return networkMap.value(network, network); }

    // After each memory row of a pass: weight / rows to the progress, pending window events.
    void Step(double weight, int rows);
    // Raises the progress display to floor when it is below.
    void Floor(double floor);
    // Judges a Maintain: the message in a box, the message rows to the log. True when both came back and
    // the run goes to its end.
    bool Judge();
    // A Maintain of the run's business object (Network for a folder of networks, else WorkBreakdownStruct)
    // with the method rows, the project definition's (empty) structures unless networks, these tables
    // and the results.
    void Maintain(QList<sapgui::Arg> tables);
    // The two-second pause before the WBS-milestone call and the second element call.
    void Pause();
    // The start time, the progress display, the log's header; the counters from zero.
    void Begin();
    // A stage could not make its parameters: the run ends reported as not completed.
    void FailSetUp();
    // The closing report: failure when any call of the run failed.
    void End();
};

// The stages; each answers false when the run goes no further (to End, or ended already).
bool SendWbs(MemoryExport& run);
bool SendNetworks(MemoryExport& run);

// Reads the target's WBS elements and their milestones; answers the number of elements.
int16_t UpdateWBS(App& app);
// Reads the target's activities of the project and their networks; answers the networks listed.
int16_t UpdateNET(App& app);
// Reads the target's networks of memory's network numbers; answers the networks the target returned.
int16_t UpdateNETWORK(App& app);

// The memory rows of a kind walked twice, in memory order: first those matched to a target row (match,
// 1-based memory row to target row or 0), the updates; then the others, the creations. send(row, target)
// for each row of a walk, skip leaves a row out; after every row the walk's progress weight.
template <typename Send, typename Skip>
void UpdatesThenCreations(MemoryExport& run, const std::vector<int>& match, double updateWeight, double createWeight,
                          Send send, Skip skip)
{
    const int rows = int(match.size());
    for (const bool update : {true, false}) {
        for (int r = 1; r <= rows; ++r) {
            const int t = match[size_t(r - 1)];
            if ((t != 0) == update && !skip(r))
                send(r, t);
            run.Step(update ? updateWeight : createWeight, rows);
        }
    }
}
template <typename Send>
void UpdatesThenCreations(MemoryExport& run, const std::vector<int>& match, double updateWeight, double createWeight,
                          Send send)
{
    UpdatesThenCreations(run, match, updateWeight, createWeight, send, [](int) { return false; });
}

} // namespace tables
