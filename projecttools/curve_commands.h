// SPDX-License-Identifier: MIT
#pragma once
// The main window's S-curve menu: the four curve kinds (a plan chosen in the open dialog, a consolidated
// plan, the selection or the whole plan open in the planning application), each drawn into a chart
// window of its own, and Scale, Print, Copy and Close on the active chart window.

#include <QString>

struct App;

// kind: "Simples", "Consolidado", "ActiveSelection" or "ProjetoAtivo".
void NewSCurve(App& app, const QString& kind);
// The check mark of Scale follows the active chart window's scale list; nothing without one.
void SyncScaleMenu(App& app);
// Wires the commands onto the main window's items; runs once, when the main window is declared.
void WireCurveCommands(App& app);
