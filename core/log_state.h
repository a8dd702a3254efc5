// SPDX-License-Identifier: MIT
#pragma once
// The processing log's run state: the error count behind the support offer, whether messages went to
// the log, and the counters of objects sent that the exports fill and the summary prints.

#include "platform/runtime/integer.h"

struct LogState {
    // Set once a message of the running operation went to the log; every start of a long operation
    // clears it.
    bool gMessageLogged = false;
    // LogError calls since the last summary or support mail; above 3 each further call offers support.
    rt::Integer gErrorCount;

    // Objects sent by the running export; the exports clear and raise them, the summary prints them.
    // They only inform, so they are 32-bit: a large project must not stop on its own count.
    rt::Long gWbsCreated;
    rt::Long gWbsUpdated;
    rt::Long gWbsHierarchieRows;
    rt::Long gWbsMilestonesCreated;
    rt::Long gWbsMilestonesUpdated;
    rt::Long gNetworksCreated;
    rt::Long gNetworksUpdated;
    rt::Long gActivitiesCreated;
    rt::Long gActivitiesUpdated;
    rt::Long gActivityElementsCreated;
    rt::Long gActivityElementsUpdated;
    rt::Long gActivityMilestonesCreated;
    rt::Long gActivityMilestonesUpdated;
    rt::Long gRelationsCreated;
    rt::Long gRelationsUpdated;

    void ClearCounters()
    {
        gWbsCreated = gWbsUpdated = gWbsHierarchieRows = 0;
        gWbsMilestonesCreated = gWbsMilestonesUpdated = 0;
        gNetworksCreated = gNetworksUpdated = 0;
        gActivitiesCreated = gActivitiesUpdated = 0;
        gActivityElementsCreated = gActivityElementsUpdated = 0;
        gActivityMilestonesCreated = gActivityMilestonesUpdated = 0;
        gRelationsCreated = gRelationsUpdated = 0;
    }
};
