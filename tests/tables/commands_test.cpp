// SPDX-License-Identifier: MIT
// The commands of the tables road as the user reaches them: the menu item, its dialogs answered through
// the scripted ports, and what lands in the folder, the log and SAP.

#include "core/fvek.h"
#include "core/processing_log.h"
#include "export/fexportnet.h"
#include "import/fexpimp.h"
#include "import/fimportnet.h"
#include "platform/runtime/ansi_file.h"
#include "tables/project_memory.h"
#include "tests/tables/tables_fixture.h"

#include <QDir>
#include <QFile>

namespace tablestest
{
namespace
{

using tables::FolderFile;

const sapgui::SystemEntry kQas{QStringLiteral("QAS - Quality"), QStringLiteral("QAS"), QStringLiteral("localhost"),
                               QStringLiteral("01"), QStringLiteral("QAS.sqlite")};

class Commands : public ::testing::Test
{
  protected:
    // The project dialog: the user types the project and clicks OK.
    void ChooseProject(const QString& project)
    {
        f.t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [project](fexpimp& d) {
            d.cbprojeto.SetText(project);
            d.cok.UserClick();
        });
    }
    QString Status() { return f.app().fvek().StatusBar1.Panels(1).Text(); }
    fvek& Menu() { return f.app().fvek(); }

    TablesFixture f;
};

TEST_F(Commands, TablesImportWritesTheFolderTheUserChoseAndLogsItsRows)
{
    App& app = f.app();
    app.startup.gAppVersion = QStringLiteral("1.0.0");
    app.settings.ChEL = true; // the log opens at the end
    f.t.fakes.associations->Associate(QStringLiteral("txt"), QStringLiteral("/usr/bin/editor"));
    ChooseProject(QStringLiteral("VK-1000"));
    // The user points at a file in the root: the project's folder is made there.
    f.t.script.dialogs.Choose(f.root + QStringLiteral("/any.csv"));
    ASSERT_TRUE(Menu().mimportartabelas.UserClick());
    EXPECT_EQ(app.transfer.gProcessTitle, QStringLiteral("Import SAP R/3 PS >> Tables (csv)"));
    EXPECT_EQ(f.t.script.dialogs.requests().last().state.DialogTitle, QStringLiteral("Save Project Folder as"));
    EXPECT_EQ(app.settings.FolderTable, f.root);
    const auto files = TablesFixture::FolderBytes(f.root + QStringLiteral("/VK-1000"));
    EXPECT_EQ(files.size(), 11);
    EXPECT_TRUE(testsupport::MatchesGolden(files.value(QStringLiteral("Activity.csv")),
                                           QStringLiteral("tables/golden/VK-1000/Activity.csv")));
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Importation of "))) << Status().toStdString();
    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ReadBytes(ErrorLogPath(app)),
                                           QStringLiteral("tables/golden/ErroMsgTable-tables-import.txt")));
    ASSERT_EQ(f.t.fakes.programs->started.size(), 1u);
    EXPECT_EQ(f.t.fakes.programs->started[0].arguments, QStringList{ErrorLogPath(app)});

    // Read again into the same folder, pointing at a file inside it: the same folder is written.
    ChooseProject(QStringLiteral("VK-1000"));
    f.t.script.dialogs.Choose(f.root + QStringLiteral("/VK-1000/WbsElement.csv"));
    ASSERT_TRUE(Menu().mimportartabelas.UserClick());
    EXPECT_EQ(app.settings.FolderTable, f.root);
    EXPECT_EQ(TablesFixture::FolderBytes(f.root + QStringLiteral("/VK-1000")), files);
}

// The counts of the summary only inform: a project of more than 32,767 objects is read, not stopped by
// an overflow.
TEST_F(Commands, ReadingCountsObjectsPastTheIntegerRange)
{
    App& app = f.app();
    f.ReadFromSap(QStringLiteral("VK-1000"));
    sapgui::Table& relations = *app.tables.gERelation;
    while (relations.RowCount() < 40000)
        relations.AppendRow();
    tables::SaveProjectMemory(app, QStringLiteral("TR"));
    const qint64 objects = app.transfer.gObjectCount.value();
    EXPECT_GT(objects, 40000);
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Importation of %1 objects").arg(objects)))
        << Status().toStdString();
}

TEST_F(Commands, TablesExportSendsTheFolderAndAReadErrorSendsNothing)
{
    App& app = f.app();
    f.ReadFromSap(QStringLiteral("VK-1000"));
    const QString folder = f.WriteFolder(f.root);
    f.TickAllTables();
    f.t.script.dialogs.Choose(folder + QStringLiteral("/Relation.csv"));
    f.t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& d) {
        EXPECT_EQ(d.cbprojeto.Text(), QStringLiteral("VK-1000"));
        d.cok.UserClick();
    });
    f.t.script.msgbox.Answer(ui::vbYes);
    ASSERT_TRUE(Menu().mexportartabelas.UserClick());
    EXPECT_EQ(app.settings.FolderTable, folder);
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << Status().toStdString();
    EXPECT_EQ(app.log.gActivitiesCreated, 0);
    EXPECT_GT(app.log.gActivitiesUpdated, 0);

    // A line a spreadsheet cut short: the reading stops with its message and SAP sees no Maintain.
    QFile relation(tables::FolderFilePath(folder, FolderFile::Relation));
    ASSERT_TRUE(relation.open(QIODevice::Append));
    relation.write("_x;_y\r\n");
    relation.close();
    const qsizetype calls = f.system().calls().size();
    f.t.script.dialogs.Choose(folder + QStringLiteral("/Relation.csv"));
    f.t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& d) { d.cok.UserClick(); });
    f.t.script.msgbox.Answer(ui::vbOK);
    ASSERT_TRUE(Menu().mexportartabelas.UserClick());
    EXPECT_TRUE(f.t.script.msgbox.texts().last().contains(QStringLiteral("Relation.csv, line ")));
    for (qsizetype c = calls; c < f.system().calls().size(); ++c)
        EXPECT_FALSE(f.system().calls()[c].name.endsWith(QLatin1String(".Maintain")));
}

TEST_F(Commands, TransferCarriesTheProjectToAnEmptyClientOfAnotherSystem)
{
    App& app = f.app();
    const sapsim::SeedSettings& demo = f.t.sap->demo;
    auto qas = f.t.sap->host.AddSystem(kQas, QStringLiteral("200"), demo.user, demo.password);
    ChooseProject(QStringLiteral("VK-1000"));
    f.t.script.msgbox.Answer(ui::vbOK); // the notice
    f.t.QueueLogon([](sapgui::LogonData& d) {
        d.system = kQas.description;
        d.systemId = kQas.systemId;
        d.client = QStringLiteral("200");
    });
    f.t.script.msgbox.Answer(ui::vbYes); // the project definition was created: continue
    ASSERT_TRUE(Menu().mtransferir.UserClick());
    EXPECT_EQ(app.transfer.gProcessTitle, QStringLiteral("Export Memory >> SAP R/3 PS (Transfer PS)"));
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << Status().toStdString();
    EXPECT_EQ(app.sap.gBapi->Connection().System, QStringLiteral("QAS"));
    EXPECT_GT(app.log.gActivitiesCreated, 0);
    // Nothing of the project was written to disk but the log.
    EXPECT_FALSE(QDir(f.root + QStringLiteral("/VK-1000")).exists());
}

TEST_F(Commands, NetworkRoadReadsChosenNetworksIntoAFolderAndSendsItsChangesBack)
{
    App& app = f.app();
    f.t.script.display.OnModal<fimportnet>(QStringLiteral("fimportnet"), [](fimportnet& d) {
        d.CUpdate.UserClick();
        EXPECT_TRUE(d.List1.UserClick(0));
        d.cok.UserClick();
    });
    f.t.script.dialogs.Choose(f.root + QStringLiteral("/any.csv"));
    ASSERT_TRUE(Menu().mimportarnetworktable.UserClick());
    const QString network = app.maintain.gINetworkList->Value(1, QStringLiteral("NETWORK")).toString();
    EXPECT_EQ(app.settings.Project, network + QStringLiteral("Net"));
    const QString folder = f.root + QLatin1Char('/') + app.settings.Project;
    const auto files = TablesFixture::FolderBytes(folder);
    EXPECT_TRUE(files.contains(QStringLiteral("SystemClient.csv")));
    EXPECT_TRUE(files.contains(QStringLiteral("Activity.csv")));
    EXPECT_FALSE(files.contains(QStringLiteral("ProjectDefinition.csv")));

    // A new description for the first activity, sent back through the network tables export.
    const QString path = tables::FolderFilePath(folder, FolderFile::Activity);
    QStringList lines = rt::ReadAnsiLines(path);
    QStringList fields = lines[1].split(QLatin1Char(';'));
    fields[5] = QStringLiteral("Descrição nova");
    lines[1] = fields.join(QLatin1Char(';'));
    rt::WriteAnsiLines(path, lines);
    f.TickAllTables();
    f.t.script.dialogs.Choose(path);
    f.t.script.display.OnModal<fexportnet>(QStringLiteral("fexportnet"), [](fexportnet& d) { d.cok.UserClick(); });
    ASSERT_TRUE(Menu().mexportarnetworktable.UserClick());
    EXPECT_EQ(app.transfer.gProcessTitle, QStringLiteral("Export Tables (csv) >> SAP R/3 Network"));
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << Status().toStdString();
    EXPECT_EQ(app.log.gActivitiesCreated, 0);
    f.ReadFromSap(QStringLiteral("VK-1000"));
    EXPECT_TRUE(f.MemoryText().contains(QStringLiteral("|Descrição nova|")));
}

} // namespace
} // namespace tablestest
