// SPDX-License-Identifier: MIT
#pragma once
// The project held in memory: the out tables of the Getinfo readers, which the imports build a plan from,
// the exports compare a plan with, and the CSV project folders are written from and read into. A reader
// replaces a table wholesale (out parameters come back as new objects), so nobody keeps a row across a read.

#include "platform/sapgui/data_object.h"

#include <QString>

struct ProjectTables {
    sapgui::StructurePtr gEProjectDefinition;
    sapgui::TablePtr gEWbsElementTable;
    sapgui::TablePtr gEWbsHierarchieTable;
    sapgui::TablePtr gEWbsMilestoneTable;
    sapgui::TablePtr gENetwork;
    sapgui::TablePtr gEActivityTable;
    sapgui::TablePtr gEActivityMilestone;
    sapgui::TablePtr gEActivityElement;
    sapgui::TablePtr gERelation;
    sapgui::TablePtr gEComponent;

    // TIME_UNIT_ISO of the project definition read last; empty until one was read.
    QString gTimeUnitIso;
};
