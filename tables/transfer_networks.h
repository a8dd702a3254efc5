// SPDX-License-Identifier: MIT
#pragma once
// The networks of a transfer between systems or clients: paired with the target's before anything is
// sent, and the pairs kept once the network call went through (tables/network_pairing.h says how).

namespace tables
{

struct MemoryExport;

// Reads what the target holds of the project's networks and pairs them with memory's into the run. False
// when they cannot be told apart or the target could not be read: the user was told, nothing was sent.
bool PairTransferNetworks(MemoryExport& run);
// The networks paired by their place and the target's networks left as they are, into the log.
void LogTransferNetworks(MemoryExport& run);
// After a network call that SAP stored: the pairs as the target now holds them, for the next transfer.
void RecordTransferNetworks(MemoryExport& run);

} // namespace tables
