// SPDX-License-Identifier: MIT
#pragma once
// The project folder: one CSV file per memory table, in the ANSI code page with CR LF, fields joined by the
// planning application's list separator without quoting. The column order is the contract between the
// writer and the reader (the header only informs the user); a code column carries "_" in front of its
// value so that a spreadsheet keeps leading zeros; one text column per file is cleaned of the separator
// and of double quotes.

#include "platform/sapgui/data_object.h"

#include <QString>
#include <QStringList>
#include <vector>

struct App;

namespace tables
{

enum class FolderFile {
    SystemClient,
    ProjectDefinition,
    WbsHierarchie,
    WbsElement,
    WbsMilestone,
    Network,
    Activity,
    ActivityElement,
    ActivityMilestone,
    Relation,
    Component,
};

struct FileFormat {
    FolderFile file;
    QString table;          // "WbsElement": the table's name in status texts and messages
    QStringList columns;    // the header, in file order
    QList<int> codeColumns; // 1-based
    int cleanedColumn = 0;  // 1-based; 0: none
    int readColumns = 0;    // how many leading columns the reader takes back (0: never read)
    double weight = 0.0;    // progress the writer adds for the whole file

    QString FileName() const { return table + QStringLiteral(".csv"); }
    bool IsCode(int column) const { return codeColumns.contains(column); }
};

const FileFormat& Format(FolderFile file);
// The table files in the order the writer writes them (SystemClient and ProjectDefinition first).
const std::vector<FolderFile>& AllFiles();

// The memory table a file holds (none for SystemClient and ProjectDefinition).
sapgui::TablePtr& MemoryTable(App& app, FolderFile file);

// A project key that names a folder must be one path component: not empty, no folder separator, not "."
// or "..", no control character.
bool IsSafeFolderName(const QString& name);
// The folder of a project: root joined with the project's name.
QString ProjectFolderPath(const QString& root, const QString& project);
// A file of the folder.
QString FolderFilePath(const QString& folder, FolderFile file);

} // namespace tables
