// SPDX-License-Identifier: MIT
#pragma once
// The readers that load one SAP PS project into the project held in memory (ProjectTables) through the
// Getinfo methods of WorkBreakdownStruct and Network. They handle no error: a failing call reaches the
// command that ran them, with the tables as far as they were filled.

#include "platform/sapgui/data_object.h"

#include <cstdint>

struct App;

// Prepares the business objects and an empty gINetworkList, then reads the project definition of the
// setting Project. 1 when read (also when SAP does not hold it: the structure comes back empty), 0 when
// preparing the objects failed.
int16_t ReadProjectDefinition(App& app);
// Reads the WBS elements, hierarchy and WBS milestones; answers the number of WBS elements.
int16_t ReadWbs(App& app);
// Reads the activities, lists their networks in gINetworkList (one row per change of network in SAP's
// order) and reads those networks; answers the rows listed.
int16_t ReadProjectNetworks(App& app);
// Adds to gINetworkList one row per run of activities of one network, in the table's order (a network
// whose activities come in two runs is listed twice); answers the rows added.
int16_t ListActivityNetworks(App& app, const sapgui::TablePtr& activities);
// Reads the components of the networks in gINetworkList; answers their number.
int16_t ReadComponents(App& app);
