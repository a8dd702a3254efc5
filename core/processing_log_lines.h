// SPDX-License-Identifier: MIT
#pragma once
// Shared by the log's writers: appending lines, errors ignored.

#include <QStringList>

struct App;

void AppendToLog(App& app, const QStringList& lines);
