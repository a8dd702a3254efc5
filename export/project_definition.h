// SPDX-License-Identifier: MIT
#pragma once
// The SAP project definition of a project export: created or updated through WorkBreakdownStruct.Maintain,
// or, after that call failed with a run-time error, created through ProjectDefinition.CreateFromData.

#include <cstdint>

struct App;
namespace sapgui
{
class Structure;
}

// Writes the project definition's fields from the settings and the plan's dates; with flags, also "x" in
// every field written (an existing definition is updated on exactly those fields).
void FillProjectDefinition(App& app, sapgui::Structure& data, sapgui::Structure* flags);
// The Maintain call of the project definition ("Update" when found, else "Create") and its judgement.
// Run-time errors reach the caller.
int MaintainProjectDefinition(App& app, bool& found);
// 1 when the call went through and the user chose to go on; 0 when SAP refused or the user said No.
int CheckProjectResult(App& app, bool& found);
// Creates the definition from data after a fresh logon to the same system and client; 1 when SAP
// created it. Run-time errors reach the caller.
int CreateProjectFromData(App& app);
