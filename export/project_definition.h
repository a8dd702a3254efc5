// SPDX-License-Identifier: MIT
#pragma once
// The SAP project definition of a project export: created or updated through WorkBreakdownStruct.Maintain,
// or, after that call failed with a run-time error, created through ProjectDefinition.CreateFromData.

#include <cstdint>
#include <functional>

struct App;
namespace sapgui
{
class Structure;
}

// Writes the project definition's fields from the settings and the plan's dates; with flags, also "x" in
// every field written (an existing definition is updated on exactly those fields).
void FillProjectDefinition(App& app, sapgui::Structure& data, sapgui::Structure* flags);
// Fills the project definition's fields, and with flags the update flags of the fields written.
using ProjectDefinitionFill = std::function<void(App& app, sapgui::Structure& data, sapgui::Structure* flags)>;
// The Maintain call of the project definition ("Update" when found, else "Create") and its judgement;
// the fields come from fill (by default from the settings and the plan). Run-time errors reach the caller.
int MaintainProjectDefinition(App& app, bool& found, const ProjectDefinitionFill& fill = FillProjectDefinition);
// 1 when the call went through and the user chose to go on; 0 when SAP refused or the user said No.
int CheckProjectResult(App& app, bool& found);
// Creates the definition from data after a fresh logon to the system and client the BAPI control was
// logged on to (without them known, nothing is created); 1 when SAP created it. Run-time errors reach
// the caller.
int CreateProjectFromData(App& app);
