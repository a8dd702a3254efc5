// SPDX-License-Identifier: MIT
#pragma once
// Which network of the target system is the copy of which network of the source, for a transfer between
// systems or clients. Internal network numbers belong to one system, so an equal number in the other
// system says nothing; only an external number (a type with external numbering) is the same network on
// both sides. Otherwise a source network is the copy an earlier transfer recorded, or, under one WBS
// element, the one network left on each side. When an element holds networks on both sides that none of
// this tells apart, the pairing is ambiguous and nothing may be sent.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace tables
{

struct PairingNetwork {
    QString number;
    QString element; // WBS element
    QString type;    // network type
};

struct NetworkPairingInput {
    std::vector<PairingNetwork> source;
    std::vector<PairingNetwork> target;
    // Network types of external numbering, upper case.
    QSet<QString> externalTypes;
    // Source network -> target network, as earlier transfers between the two left them.
    QHash<QString, QString> recorded;
};

struct NetworkPairing {
    // For each source network (index 0 for the first), its target network (1-based row) or 0: created.
    std::vector<int> match;
    // Source networks paired by being the only one left under their element on both sides (index 0 first).
    std::vector<int> byPlace;
    // Target networks no source network pairs with (1-based rows): the transfer leaves them as they are.
    std::vector<int> unpaired;
    // WBS elements whose networks cannot be told apart; not empty means nothing may be sent.
    QStringList ambiguous;
};

NetworkPairing PairNetworks(const NetworkPairingInput& input);

} // namespace tables
