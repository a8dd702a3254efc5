// SPDX-License-Identifier: MIT
#pragma once
// The program's view on the active plan of gMSProject.

struct App;

// Applies the program's views "Vek" and "Vek_PT"; every error is ignored, so a missing item leaves
// the plan's display as it was.
void ApplyProjectView(App& app);
