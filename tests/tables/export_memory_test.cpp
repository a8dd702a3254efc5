// SPDX-License-Identifier: MIT
// The export from memory: a project folder changed in a spreadsheet goes back to SAP with exactly those
// changes; sent again unchanged, everything is an update.

#include "core/fvek.h"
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

} // namespace
} // namespace tablestest
