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
    rt::Integer gWbsCreated;
    rt::Integer gWbsUpdated;
    rt::Integer gWbsHierarchieRows;
    rt::Integer gWbsMilestonesCreated;
    rt::Integer gWbsMilestonesUpdated;
    rt::Integer gNetworksCreated;
    rt::Integer gNetworksUpdated;
    rt::Integer gActivitiesCreated;
    rt::Integer gActivitiesUpdated;
    rt::Integer gActivityElementsCreated;
    rt::Integer gActivityElementsUpdated;
    rt::Integer gActivityMilestonesCreated;
    rt::Integer gActivityMilestonesUpdated;
    rt::Integer gRelationsCreated;
    rt::Integer gRelationsUpdated;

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
