// SPDX-License-Identifier: MIT
#pragma once
// BuildSCurve: computes the S-curve of the plan open in the planning application and fills the chart
// window with it, reporting through the main window's status text and progress bar. A plan without
// baseline leads to the offer to save one; any other failure is reported once and refuses the window.

#include <QString>

struct App;
class fcurvas;

// 1 when the window is built and may be shown, 0 otherwise. Errors of the count (and of saving the
// baseline) are left to the caller.
int BuildSCurve(App& app, fcurvas& window, const QString& kind);
