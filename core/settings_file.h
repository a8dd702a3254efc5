// SPDX-License-Identifier: MIT
#pragma once
// Vek.ini: one line per setting in a fixed order, the key left-aligned in 13 columns and the value from
// column 14; cp1252, CR LF; no header, sections or comments. Lists give one line per element, the key
// column holding the list name and the index.
//
// Reading never stops at a bad line: the line is reported and skipped, so one damaged value does not
// lose every later setting (which shutdown would then write back). Writing replaces the file atomically.

#include "core/settings.h"
#include "platform/runtime/runtime_error.h"

#include <QList>
#include <QString>
#include <QStringList>

struct App;

inline constexpr int kSettingsKeyWidth = 13;

// The lines of Vek.ini for a record.
QStringList SettingsLines(const Settings& s);

// Applies the lines to the record; returns one error per bad line (type mismatch, overflow, subscript
// out of range), in file order. The fields of the good lines keep their new values.
QList<rt::RuntimeError> ApplySettingsLines(Settings& s, const QStringList& lines);

// What start-up shows of the problems: the first few, then how many more there were (a damaged file
// must not bring up a message box per line).
inline constexpr int kSettingsProblemsShown = 3;
QStringList SettingsProblemTexts(const QList<rt::RuntimeError>& problems);

// The file operations. ReadSettings raises when the file cannot be read (53 when it is missing).
QList<rt::RuntimeError> ReadSettings(Settings& s, const QString& iniPath);
void WriteSettings(const Settings& s, const QString& iniPath);

// On the program folder's Vek.ini.
QString SettingsPath(const App& app);
QList<rt::RuntimeError> ReadSettings(App& app);
void WriteSettings(const App& app);
