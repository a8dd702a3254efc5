// SPDX-License-Identifier: MIT
#pragma once
// Reading a project folder (FolderTable, the folder itself) back into fresh memory tables. The header of
// each file is checked against the file's columns and every line's field count against the header; a
// mismatch is reported with file and line and the reading fails, so that nothing half-read is exported.
// A table file that is missing is skipped silently (a project without milestones has no milestone file).
// What a spreadsheet changes when it saves the file again is read as the user means it: quoted fields,
// LF line ends, numbers without their blanks, "0" for an empty date.

#include <QString>

struct App;

namespace tables
{

// Makes the business objects and the memory tables anew (empty, of the Maintain and Getinfo layouts).
// 1, or 0 after "Erro: " and the description with connected left false.
int16_t PrepareMemoryTables(App& app, bool& connected);
// ProjectDefinition.csv and the table files whose box is ticked (every one while the WBS change works
// on the tables). False when the tables could not be made or a file could not be read (reported).
bool ReadProjectTables(App& app);
// The project definition that ProjectDefinition.csv of folder holds; empty when it holds none or cannot be
// read (the reading of the tables then says why).
QString FolderProject(App& app, const QString& folder);
// gTableSysClient from SystemClient.csv: system, client and project definition of the last data line.
// A failure is shown as "Error n: description" and leaves gTableSysClient as it was.
void ReadSystemClient(App& app);

} // namespace tables
