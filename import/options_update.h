// SPDX-License-Identifier: MIT
#pragma once
// After an import, on request: the SAP values of the project or network just imported become the
// processing options, and the options dialog (loaded, hidden) shows them. A value that cannot be read or
// shown leaves that one setting or control as it was.

struct App;

void UpdateOptionsFromProject(App& app);
void UpdateOptionsFromNetwork(App& app);
