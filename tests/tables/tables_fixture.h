// SPDX-License-Identifier: MIT
#pragma once
// A fresh App logged on to a fresh simulated SAP system, with ";" as the list separator and a temporary
// root for project folders; helpers that read a project from SAP into memory, write and read folders,
// and show the memory tables as text (the columns a folder carries) so that two readings compare.

#include "core/testing/app_fixture.h"
#include "tables/project_folder.h"

#include <QDir>

namespace tablestest
{

class TablesFixture
{
  public:
    explicit TablesFixture(coretest::TestAppOptions options = coretest::WithSapSystem());

    App& app() { return t.app; }
    sapsim::System& system() { return *t.sap->system; }

    // ReadProjectDefinition, ReadWbs, ReadProjectNetworks and ReadComponents of project.
    void ReadFromSap(const QString& project);
    // WriteTables of what memory holds into root/Project ("IT" or "IN"); the folder is made first.
    QString WriteFolder(const QString& root, const QString& mode = QStringLiteral("IT"));
    // ReadProjectTables of folder with every box ticked; whether it succeeded.
    bool ReadFolder(const QString& folder);
    // The memory tables as text, one line per row, the columns a folder carries back.
    QString MemoryText();
    // The bytes of each file of a folder, by file name.
    static QMap<QString, QByteArray> FolderBytes(const QString& folder);
    void TickAllTables(bool on = true);
    // Texts a planner may type, with the separator and double quotes, into the demo project's memory; or
    // those texts as the folder gives them back (the separator as "-", quotes of the cleaned columns as
    // " in").
    void TypeTexts(bool asReadBack = false);

    coretest::TestApp t;
    QString root;
};

} // namespace tablestest
