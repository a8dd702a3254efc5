// SPDX-License-Identifier: MIT
#pragma once
// The parameter objects of the BAPI calls: made by PrepareMaintain before each Maintain stage and by
// PrepareGetinfo before a Getinfo reading; filled by the exports and readers; the out parameters of the
// last Maintain (gReturn, gEMessageTable) are read by the processing log and the result reporting.

#include "core/status_message.h"
#include "platform/runtime/integer.h"
#include "platform/sapgui/bapi_control.h"

struct MaintainParameters {
    sapgui::BusinessObjectPtr gWbsObject;
    sapgui::BusinessObjectPtr gNetworkObject;

    sapgui::TablePtr gIMethodProject;
    sapgui::StructurePtr gIProjectDefinition;
    sapgui::StructurePtr gIProjectDefinitionUpdate;
    sapgui::TablePtr gIWbsElementTable;
    sapgui::TablePtr gIWbsElementTableUpdate;
    sapgui::TablePtr gIWbsHierarchieTable;
    sapgui::TablePtr gIWbsMilestoneTable;
    sapgui::TablePtr gIWbsMilestoneTableUpdate;
    sapgui::TablePtr gINetworkList;
    sapgui::TablePtr gINetwork;
    sapgui::TablePtr gINetworkUpdate;
    sapgui::TablePtr gIActivity;
    sapgui::TablePtr gIActivityUpdate;
    sapgui::TablePtr gIActivityMilestone;
    sapgui::TablePtr gIActivityMilestoneUpdate;
    sapgui::TablePtr gIActivityElement;
    sapgui::TablePtr gIActivityElementUpdate;
    sapgui::TablePtr gIRelation;
    sapgui::TablePtr gIRelationUpdate;

    // Out parameters of the last Maintain.
    sapgui::StructurePtr gReturn;
    sapgui::TablePtr gEMessageTable;

    rt::Integer gMethodRow;                  // rows in gIMethodProject; past 32767 is an overflow
    // The running message of each method row, kept from row to row: a large call has a row per object.
    StatusTexts methodRowTexts;
    sapgui::TablePtr gProjectDefinitionList; // of the last ProjectDefinition.Getlist
    sapgui::TablePtr gNetworkList;           // NetworkList of the last Network.Getlist
};
