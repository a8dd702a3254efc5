// SPDX-License-Identifier: MIT
#pragma once
// Shared by the log's writers: appending lines, errors ignored.

#include <QStringList>

struct App;
struct Settings;

void AppendToLog(App& app, const QStringList& lines);
// A line in the log's languages, as its other blocks: Portuguese, English (for the user's own words too),
// or both.
void AddInLogLanguages(QStringList& lines, const Settings& s, const QString& en, const QString& pt);
