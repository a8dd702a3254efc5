// SPDX-License-Identifier: MIT
#pragma once
// The progress display of long operations on the main window's toolbar: a caption naming the kind of
// work, a bar in that kind's colour and the percentage. Operations only move app.progress.gProgress;
// the main window's timer redraws from it.

#include <QString>

struct App;

void InitWork(App& app);
// kind: "Import", "Export" or "CurvaS" (another text keeps the previous look).
void StartWork(App& app, const QString& kind);
void DrawWork(App& app);
void StopWork(App& app);
// Adds percent/100 to gProgress in 100 steps, letting window events through at each.
void AdvanceWork(App& app, int percent);
