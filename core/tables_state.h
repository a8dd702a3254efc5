// SPDX-License-Identifier: MIT
#pragma once
// The tables road's state: where the WBS change writes its result, and what the connected (target)
// system holds of the project being exported from memory, read stage by stage and compared with the
// memory tables.

#include "platform/sapgui/data_object.h"

#include <QString>

struct TablesState {
    // The target of the WBS change dialog: "Project", "Excel" (the project folder's tables) or "".
    QString gChangeMode;

    sapgui::TablePtr gTargetEWbsElementTable;
    sapgui::TablePtr gTargetEWbsMilestoneTable;
    sapgui::TablePtr gTargetENetwork;
    sapgui::TablePtr gTargetEActivityTable;
    sapgui::TablePtr gTargetEActivityElement;
    sapgui::TablePtr gTargetEActivityMilestone;
    sapgui::TablePtr gTargetERelation;
};
