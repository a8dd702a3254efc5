// SPDX-License-Identifier: MIT
#pragma once
// Reading a project, or chosen networks, from SAP into the memory tables and, on the tables roads,
// writing them as a project folder, with the row counts and a summary in the processing log. Modes: "IT"
// (project into tables), "TR" (project for a transfer, memory only), "IN" (networks into tables).

#include <QString>
#include <QStringList>
#include <cstdint>

struct App;

namespace tables
{

// The project dialog, then the reading of the chosen project. 1 when it was read.
int16_t OpenProjectMemory(App& app, const QString& mode);
// What follows the project dialog: the folder (mode "IT"), then the reading. 1 when it was read.
int16_t ReadProjectMemory(App& app, const QString& mode);
// The networks of gINetworkList: folder, reading. 1 when they were read.
int16_t OpenNetworkMemory(App& app);
void SaveProjectMemory(App& app, const QString& mode);
// The save dialog of the tables roads. 1 when FolderTable/Project exists afterwards.
int16_t SaveProjectFolder(App& app);

// The folder components of a path ("\" and "/" both separate).
QStringList PathComponents(const QString& path);
// Whether the last component of folder is project's name (a name containing it, or an earlier folder of
// that name, is not the project's folder).
bool NamesProject(const QString& folder, const QString& project);
// The root of the project folder that the user pointed into: folder's parent when folder is the project's
// (inside), else folder itself, in which the project folder is then made.
QString ProjectRoot(const QString& folder, const QString& project, bool* inside = nullptr);

} // namespace tables
