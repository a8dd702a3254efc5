// SPDX-License-Identifier: MIT
#pragma once
// The second half of the network stage: activity elements, activity milestones and relations, the
// network call and, when activities were created, the element updates in a call of their own.

namespace tables
{

struct MemoryExport;

bool SendNetworkObjects(MemoryExport& run);

} // namespace tables
