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

// A second system for transfers, with the demo user in its client 200.
inline const sapgui::SystemEntry kQas{QStringLiteral("QAS - Quality"), QStringLiteral("QAS"),
                                      QStringLiteral("localhost"), QStringLiteral("01"), QStringLiteral("QAS.sqlite")};

// The changes a planner makes in the folder, sent back by the export, and what SAP's Getinfo shows of
// them: column of the file -> field of the reading.
struct Edit {
    tables::FolderFile file;
    int row;
    const char* column;
    const char* value;
    const char* changed; // "Activity 1 DURATION_NORMAL"
    const char* stored;  // the field's internal text afterwards
};

// The fields that moved between two readings, less the edits (each checked for its new value) and the free
// texts the folder gives back cleaned (the separator as "-", in a file's cleaned column a double quote as
// " in"; the demo project has both): what else moved, as "field: before -> after".
QStringList MovedBesides(const QStringList& moved, const QList<Edit>& edits);

// Parameters of a simulated system whose fields come in reverse order, as a release whose Getinfo export
// structures are not its Maintain structures gives them; put back when this ends.
class ReversedLayouts
{
  public:
    ReversedLayouts(sapsim::System& system, const QList<QPair<QString, QString>>& parameters);
    ~ReversedLayouts() { Restore(); }
    void Restore();

  private:
    struct Original {
        QString function, parameter;
        sapgui::LayoutPtr layout;
    };
    sapsim::System& system_;
    QList<Original> originals_;
};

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
    // What SAP's Getinfo gives of project now, every field of every table: "Activity 3 DESCRIPTION" -> the
    // field's internal text. Memory holds that reading afterwards.
    QMap<QString, QString> GetinfoFields(const QString& project);
    // The fields whose values differ between two GetinfoFields, each as "name: before -> after".
    static QStringList Changed(const QMap<QString, QString>& before, const QMap<QString, QString>& after);
    // Sets the field of a column (by its header name) in data line row (from 1) of a folder file, as a
    // spreadsheet user would.
    static void SetField(const QString& folder, tables::FolderFile file, int row, const QString& column,
                         const QString& value);
    // A line a planner adds in a spreadsheet: a copy of data line row (from 1) of a folder file, with the
    // field of column set to value, at the file's end.
    static void AppendCopy(const QString& folder, tables::FolderFile file, int row, const QString& column,
                           const QString& value);
    // The bytes of each file of a folder, by file name.
    static QMap<QString, QByteArray> FolderBytes(const QString& folder);
    void TickAllTables(bool on = true);
    // The planning application's list separator, as a desktop of that language gives it.
    void UseSeparator(const QString& separator);
    // The status bar's text.
    QString Status();
    // Tables > Import PS of project through the menu into the root (the project dialog's OK, then the
    // folder dialog); the folder written.
    QString ImportTablesFromTheMenu(const QString& project = QStringLiteral("VK-1000"));
    // Network > table import into a folder in the root, through the menu: network (its number typed as the
    // range), or the first network of the dialog's list.
    void ImportNetworkFromTheMenu(const QString& network = {});
    // The Tables export command on file, as the user runs it: the file dialog, then the project dialog's OK,
    // with project typed first when given. Whether the menu item ran.
    bool ExportTablesFromTheMenu(const QString& file, const QString& project = {});
    // Adds the system kQas, its calls recorded.
    std::shared_ptr<sapsim::System> AddQas();
    // Queues the logon to kQas, client 200, for the next logon dialog.
    void QueueQasLogon();
    // Tables > Transfer of project through the menu: the project dialog's OK, OK on the notice, the logon to
    // kQas, Yes to go on after the project definition. Whether the menu item ran.
    bool TransferToQasFromTheMenu(const QString& project = QStringLiteral("VK-1000"));
    // The names of the Maintain calls SAP received after its first n calls.
    QStringList MaintainCallsSince(qsizetype n) const;
    // The objects the last export created, of every kind.
    int Created();
    // Texts a planner may type, with the separator and double quotes, into the demo project's memory; or
    // those texts as the folder gives them back (the separator as "-", quotes of the cleaned columns as
    // " in").
    void TypeTexts(bool asReadBack = false);

    coretest::TestApp t;
    QString root;
};

} // namespace tablestest
