// SPDX-License-Identifier: MIT
#pragma once
// WriteTables: the project held in memory as the CSV files of its project folder (FolderTable/Project).
// Mode "IT" writes a project, "IN" the files of chosen networks. The folder is written as a set: the first
// error ends the writing and reaches the caller with the folder as it was before.

#include "tables/project_folder.h"

#include <QString>

struct App;

namespace tables
{

void WriteTables(App& app, const QString& mode);

// The text a cell of a memory table takes in a file: dates "YYYYMMDD", numbers in their print form.
QString CellText(const QVariant& value);
// The whole number written as "PercentComplete" of an activity or element row.
int16_t PercentComplete(const QString& actualFinish, const QString& complete, double workActual, double workForecast);

} // namespace tables
