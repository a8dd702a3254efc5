// SPDX-License-Identifier: MIT
#pragma once
// The import file Project.csv: a header of 51 task-field names and one line per task, ";" between fields,
// cp1252 with CR LF. The planning application reads it through the import map "ImportMap". Every text
// column is cleaned of the list separator, ";" and the double quote, so no value shifts the columns; only
// "Resource Names" is quoted, to keep its list inside one field.

#include <QString>
#include <functional>

struct App;
struct ImportRun;

// The path of the import file in the program folder.
QString ImportFilePath(App& app);
// Writes the file for run.lines and records the file pass of the task table. beforeLine runs before each
// WBS element and activity line (status text, progress, window events).
void WriteImportFile(App& app, ImportRun& run, const QString& path, const std::function<void(int line)>& afterLine);
