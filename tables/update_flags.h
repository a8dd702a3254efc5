// SPDX-License-Identifier: MIT
#pragma once
// The update rows of the export from memory: it changes every field it sends, so each routine flags
// every one of them with "x". Each table routine counts its kind's updates; the count is also the row
// number of the update row, which the callers keep beside the object row of the same number.

struct App;

namespace tables
{

void SetProjectDefinitionUpdate(App& app);
void AddWbsElementUpdate(App& app);
void AddWbsMilestoneUpdate(App& app);
void AddNetworkUpdate(App& app);
void AddActivityUpdate(App& app);
void AddActivityElementUpdate(App& app);
void AddActivityMilestoneUpdate(App& app);
// A relation row sent for creation still gets an update row, empty, so that the update table's rows
// stand beside the relation rows of the same numbers.
void AddRelationUpdate(App& app);
void AddEmptyRelationUpdate(App& app);

} // namespace tables
