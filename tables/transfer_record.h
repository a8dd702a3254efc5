// SPDX-License-Identifier: MIT
#pragma once
// TransferNetworks.csv in the program folder: which network of a target system and client is the copy of
// which network of the source, as the transfers between the two left them, so that the next transfer of
// the project finds them again (internal numbers differ from system to system). One line per pair:
// source ("DEV/100"), target ("QAS/200"), project, source network, target network; ";" between them, a
// header line first; Windows-1252, CR LF.

#include <QHash>
#include <QList>
#include <QString>
#include <utility>

namespace tables
{

struct TransferRoute {
    QString source;
    QString target;
    QString project;
};

// The pairs of the route, source network -> target network; none when the file is missing or unreadable.
QHash<QString, QString> ReadNetworkPairs(const QString& path, const TransferRoute& route);
// Keeps these pairs of the route, in place of what the file held for the same source networks; the pairs
// of other routes and of other networks stay. Raises the file-system error when it cannot be written.
void WriteNetworkPairs(const QString& path, const TransferRoute& route,
                       const QList<std::pair<QString, QString>>& pairs);

} // namespace tables
