// SPDX-License-Identifier: MIT
// The export from memory: a project folder changed in a spreadsheet goes back to SAP with exactly those
// changes; sent again unchanged, everything is an update.

#include "core/fvek.h"
#include "core/processing_log.h"
#include "platform/runtime/ansi_file.h"
#include "tables/export_memory.h"
#include "tests/tables/tables_fixture.h"

#include <QDir>

namespace tablestest
{
namespace
{

using tables::FolderFile;

// Sets field column (1-based) of data line row (1-based, after the header) of a folder file.
void SetField(const QString& folder, FolderFile file, int row, int column, const QString& value)
{
    const QString path = tables::FolderFilePath(folder, file);
    QStringList lines = rt::ReadAnsiLines(path);
    QStringList fields = lines[row].split(QLatin1Char(';'));
    fields[column - 1] = value;
    lines[row] = fields.join(QLatin1Char(';'));
    rt::WriteAnsiLines(path, lines);
}

class ExportMemory : public ::testing::Test
{
  protected:
    // Reads the project from SAP and returns its tables as text.
    QString SapText(const QString& project = QStringLiteral("VK-1000"))
    {
        f.ReadFromSap(project);
        return f.MemoryText();
    }
    void Export(const QString& mode = QStringLiteral("ET"))
    {
        f.t.script.msgbox.Answer(ui::vbYes); // the project definition went through: continue
        tables::ExportMemory(f.app(), mode);
    }
    QString Status() { return f.app().fvek().StatusBar1.Panels(1).Text(); }
    int Created()
    {
        const LogState& l = f.app().log;
        return l.gWbsCreated + l.gWbsMilestonesCreated + l.gNetworksCreated + l.gActivitiesCreated +
               l.gActivityElementsCreated + l.gActivityMilestonesCreated + l.gRelationsCreated;
    }

    TablesFixture f;
};

TEST_F(ExportMemory, AFolderChangedInASpreadsheetSendsExactlyItsChanges)
{
    const QString before = SapText();
    const QString folder = f.WriteFolder(f.root);
    SetField(folder, FolderFile::WbsElement, 2, 3, QStringLiteral("Engenharia básica"));
    SetField(folder, FolderFile::Activity, 1, 14, QStringLiteral(" 12 "));
    SetField(folder, FolderFile::Activity, 2, 22, QStringLiteral("20260112"));
    SetField(folder, FolderFile::Relation, 1, 7, QStringLiteral(" 6 "));
    ASSERT_TRUE(f.ReadFolder(folder));
    const QString wanted = f.MemoryText();
    ASSERT_NE(wanted, before);

    Export();
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << Status().toStdString();
    EXPECT_EQ(Created(), 0);
    EXPECT_EQ(SapText(), wanted);
}

TEST_F(ExportMemory, SentAgainUnchangedEverythingIsAnUpdate)
{
    const QString before = SapText();
    const QString folder = f.WriteFolder(f.root);
    ASSERT_TRUE(f.ReadFolder(folder));
    Export();
    Export();
    EXPECT_EQ(Created(), 0);
    const LogState& l = f.app().log;
    EXPECT_GT(l.gWbsUpdated, 0);
    EXPECT_GT(l.gActivitiesUpdated, 0);
    EXPECT_GT(l.gRelationsUpdated, 0);
    EXPECT_EQ(SapText(), before);
}

TEST_F(ExportMemory, NetworkFolderSendsItsChangesThroughTheNetworkObject)
{
    const QString before = SapText();
    App& app = f.app();
    const QString network = app.tables.gENetwork->Value(2, QStringLiteral("NETWORK")).toString();
    app.settings.Project = network + QStringLiteral("Net");
    const QString folder = f.WriteFolder(f.root, QStringLiteral("IN"));
    SetField(folder, FolderFile::Activity, 20, 6, QStringLiteral("Montagem de bombas e motores"));
    SetField(folder, FolderFile::Relation, 25, 7, QStringLiteral(" 3 "));
    ASSERT_TRUE(f.ReadFolder(folder));
    const QString wanted = f.MemoryText().section(QStringLiteral("[Network]"), 1);
    tables::ExportMemory(app, QStringLiteral("EN"));
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << Status().toStdString();
    EXPECT_EQ(app.settings.ProjDesc, app.tables.gENetwork->Value(1, QStringLiteral("SHORT_TEXT")).toString());
    EXPECT_EQ(Created(), 0);
    const QString after = SapText();
    EXPECT_NE(after, before);
    EXPECT_EQ(after.section(QStringLiteral("[Network]"), 1), wanted);
    EXPECT_EQ(after.section(QStringLiteral("[Network]"), 0, 0), before.section(QStringLiteral("[Network]"), 0, 0));
    for (const sapsim::RecordedCall& call : f.system().calls())
        EXPECT_NE(call.name, QStringLiteral("WorkBreakdownStruct.Maintain"));
}

TEST_F(ExportMemory, AFailingMaintainStoresNothingAndTheRunEndsNotCompleted)
{
    const QString before = SapText();
    const QString folder = f.WriteFolder(f.root);
    SetField(folder, FolderFile::Activity, 3, 4, QStringLiteral("NOWHERE"));
    SetField(folder, FolderFile::Activity, 3, 6, QStringLiteral("Changed together with a work center SAP lacks"));
    ASSERT_TRUE(f.ReadFolder(folder));
    f.t.script.msgbox.Answer(ui::vbYes).Answer(ui::vbOK); // continue; the network call's message
    tables::ExportMemory(f.app(), QStringLiteral("ET"));
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation have been not completed. Elapsed time: ")))
        << Status().toStdString();
    EXPECT_EQ(SapText(), before);
    const QByteArray log = testsupport::ReadBytes(ErrorLogPath(f.app()));
    EXPECT_TRUE(log.contains("NOWHERE")) << log.toStdString();
}

TEST_F(ExportMemory, OnlyTheProjectDefinitionWhenNoTableIsTicked)
{
    const QString folder = (SapText(), f.WriteFolder(f.root));
    SetField(folder, FolderFile::ProjectDefinition, 1, 2, QStringLiteral("Nova descrição"));
    ASSERT_TRUE(f.ReadFolder(folder));
    f.TickAllTables(false);
    Export();
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")));
    EXPECT_EQ(f.app().tables.gEProjectDefinition->Value(QStringLiteral("DESCRIPTION")).toString(),
              QStringLiteral("Nova descrição"));
    QStringList maintains;
    for (const sapsim::RecordedCall& call : f.system().calls())
        if (call.name.endsWith(QLatin1String(".Maintain")))
            maintains << call.tables.value(QStringLiteral("IMETHODPROJECT"))
                             ->Value(1, QStringLiteral("OBJECTTYPE"))
                             .toString();
    EXPECT_EQ(maintains.last(), QStringLiteral("ProjectDefinition"));
    EXPECT_EQ(SapText().section(QLatin1Char('\n'), 2, 2), QStringLiteral("Description=Nova descrição"));
}

TEST_F(ExportMemory, EachRelationRowHasItsUpdateRowBesideIt)
{
    const QString folder = (SapText(), f.WriteFolder(f.root));
    SetField(folder, FolderFile::Relation, 2, 5, QStringLiteral("SS")); // a new relation; the old one stays
    ASSERT_TRUE(f.ReadFolder(folder));
    Export();
    const sapsim::RecordedCall* network = nullptr;
    for (const sapsim::RecordedCall& call : f.system().calls())
        if (call.tables.contains(QStringLiteral("IRELATION")))
            network = &call;
    ASSERT_NE(network, nullptr);
    const sapgui::TablePtr methods = network->tables.value(QStringLiteral("IMETHODPROJECT"));
    const sapgui::TablePtr updates = network->tables.value(QStringLiteral("IRELATIONUPDATE"));
    EXPECT_EQ(updates->RowCount(), network->tables.value(QStringLiteral("IRELATION"))->RowCount());
    int created = 0;
    for (int r = 1; r <= methods->RowCount(); ++r) {
        if (methods->Value(r, QStringLiteral("OBJECTTYPE")).toString() != QLatin1String("NetworkRelation"))
            continue;
        const int ref = methods->Value(r, QStringLiteral("REFNUMBER")).toString().toInt();
        const bool update = methods->Value(r, QStringLiteral("METHOD")).toString() == QLatin1String("Update");
        created += update ? 0 : 1;
        EXPECT_EQ(updates->Value(ref, QStringLiteral("RELATION_TYPE")).toString(), update ? "x" : "") << ref;
    }
    EXPECT_EQ(created, 1);
    EXPECT_EQ(f.app().log.gRelationsCreated, 1);
}

TEST_F(ExportMemory, AFolderWhoseNameAndDataDisagreeIsNotExported)
{
    SapText();
    const QString folder = f.WriteFolder(f.root);
    const QString renamed = f.root + QStringLiteral("/VK-2000");
    ASSERT_TRUE(QDir().rename(folder, renamed));
    ASSERT_TRUE(f.ReadFolder(renamed));
    EXPECT_EQ(f.app().settings.Project, QStringLiteral("VK-2000"));
    f.t.script.msgbox.Answer(ui::vbOK);
    EXPECT_FALSE(tables::FolderMatchesData(f.app()));
    EXPECT_EQ(
        f.t.script.msgbox.texts().last(),
        QStringLiteral("The folder is project VK-2000, but its tables hold project VK-1000. Nothing was exported."));
    f.app().settings.Project = QStringLiteral("VK-1000");
    EXPECT_TRUE(tables::FolderMatchesData(f.app()));
}

} // namespace
} // namespace tablestest
