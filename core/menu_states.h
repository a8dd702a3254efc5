// SPDX-License-Identifier: MIT
#pragma once
// Enabled states of the main window's S-curve window items and Tables Explorer items, which follow
// whether a chart window or the Explorer is open.

struct App;

// mescala, mimprimircurvas, mcopiarcurvas, mfecharcurvas.
void EnableCurveMenus(App& app);
void DisableCurveMenus(App& app);
// mtable, mfields, mmytable, moptions, mcloseqtable.
void EnableTableMenus(App& app);
void DisableTableMenus(App& app);
