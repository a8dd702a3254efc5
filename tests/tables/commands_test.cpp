// SPDX-License-Identifier: MIT
// The commands of the tables road as the user reaches them: the menu item, its dialogs answered through
// the scripted ports, and what lands in the folder, the log and SAP.

#include "core/fvek.h"
#include "core/processing_log.h"
#include "export/fexportnet.h"
#include "import/fexpimp.h"
#include "import/fimportnet.h"
#include "platform/runtime/ansi_file.h"
#include "platform/sapsim/tool/sapsim_commands.h"
#include "tables/project_memory.h"
#include "tests/tables/tables_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <functional>

namespace tablestest
{
namespace
{

using tables::FolderFile;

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
    // Makes the edits in folder and sends it with exportFolder: SAP holds exactly the edits afterwards
    // (before: its reading beforehand). Sent again unchanged, nothing is created and nothing moves.
    void SendTwice(const QString& folder, const QList<Edit>& edits, const QMap<QString, QString>& before,
                   const std::function<void()>& exportFolder)
    {
        for (const Edit& e : edits)
            TablesFixture::SetField(folder, e.file, e.row, QString::fromLatin1(e.column), QString::fromUtf8(e.value));
        f.TickAllTables();
        exportFolder();
        EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
            << Status().toStdString();
        EXPECT_EQ(f.Created(), 0);
        const auto after = f.GetinfoFields(QStringLiteral("VK-1000"));
        EXPECT_EQ(MovedBesides(TablesFixture::Changed(before, after), edits), QStringList());

        exportFolder();
        EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
            << Status().toStdString();
        EXPECT_EQ(f.Created(), 0);
        EXPECT_GT(f.app().log.gActivitiesUpdated, 0);
        EXPECT_GT(f.app().log.gRelationsUpdated, 0);
        EXPECT_EQ(TablesFixture::Changed(after, f.GetinfoFields(QStringLiteral("VK-1000"))), QStringList());
    }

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

// A fresh installation has no processing log yet: the first import makes one and says nothing of the
// log it could not delete.
TEST_F(Commands, TheFirstTablesImportOfAFreshInstallationStartsTheLogSilently)
{
    App& app = f.app();
    ASSERT_TRUE(QFile::remove(ErrorLogPath(app)));
    f.ImportTablesFromTheMenu();
    EXPECT_EQ(f.t.script.msgbox.texts(), QStringList());
    EXPECT_TRUE(testsupport::ReadBytes(ErrorLogPath(app)).contains("Import SAP R/3 PS >> Tables (csv)"));
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Importation of "))) << Status().toStdString();
}

// The project folder is the folder the user pointed into when it bears the project's name, else one made
// in it: a name merely containing the project's, or an earlier folder of that name, is not the project's.
TEST_F(Commands, TablesImportFindsTheProjectFolderByItsWholeLastName)
{
    struct Case {
        const char* picked; // under the case's own root
        const char* root;   // FolderTable afterwards
    };
    const Case cases[] = {
        {"any.csv", ""},
        {"VK-1000/WbsElement.csv", ""},
        {"VK-1000-old/any.csv", "VK-1000-old"},
        {"old-VK-1000/any.csv", "old-VK-1000"},
        {"VK-1000/csv/any.csv", "VK-1000/csv"},
        {"VK-1000/VK-1000/any.csv", "VK-1000"},
    };
    App& app = f.app();
    const QString working = QDir::currentPath();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        const QString base = f.root + QStringLiteral("/case%1").arg(++n);
        const QString picked = base + QLatin1Char('/') + QString::fromLatin1(c.picked);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(picked).path()));
        ChooseProject(QStringLiteral("VK-1000"));
        f.t.script.dialogs.Choose(picked);
        ASSERT_TRUE(Menu().mimportartabelas.UserClick());
        const QString root = *c.root ? base + QLatin1Char('/') + QString::fromLatin1(c.root) : base;
        EXPECT_EQ(app.settings.FolderTable, root);
        EXPECT_EQ(TablesFixture::FolderBytes(root + QStringLiteral("/VK-1000")).size(), 11);
        // No table landed anywhere else under the case's root.
        QStringList written;
        QDirIterator it(base, {QStringLiteral("*.csv")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (QFileInfo(it.next()).path() != root + QStringLiteral("/VK-1000"))
                written << it.filePath();
        EXPECT_EQ(written, QStringList()) << written.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(QDir::currentPath(), working);
    }
    // The next proposal is the last root with the project's name added.
    const QString last = app.settings.FolderTable;
    ChooseProject(QStringLiteral("VK-2000"));
    f.t.script.dialogs.Cancel();
    ASSERT_TRUE(Menu().mimportartabelas.UserClick());
    EXPECT_EQ(f.t.script.dialogs.requests().last().state.FileName, last + QStringLiteral("/VK-2000"));
}

// Every file and folder under path, for telling that nothing was made.
QStringList Listing(const QString& path)
{
    QStringList names;
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << it.next();
    names.sort();
    return names;
}

// A typed project key names a folder only when it is one safe path component: anything else is refused
// before the save dialog, and nothing is made, inside the root or beside it.
TEST_F(Commands, TablesImportRefusesATypedProjectThatCannotNameAFolder)
{
    for (const char* typed : {"../x", "a/b", "a\\b", ".", ".."}) {
        SCOPED_TRACE(typed);
        const QStringList before = Listing(f.t.folder.path());
        const qsizetype dialogs = f.t.script.dialogs.requests().size();
        ChooseProject(QString::fromLatin1(typed));
        f.t.script.msgbox.Answer(ui::vbOK);
        ASSERT_TRUE(Menu().mimportartabelas.UserClick());
        EXPECT_EQ(f.t.script.msgbox.texts().last(), QStringLiteral("\"") + QString::fromLatin1(typed).toUpper() +
                                                        QStringLiteral("\" cannot name a project folder."));
        EXPECT_EQ(f.t.script.dialogs.requests().size(), dialogs);
        EXPECT_EQ(Listing(f.t.folder.path()), before);
    }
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
    f.t.script.msgbox.Answer(ui::vbOK);
    ASSERT_TRUE(f.ExportTablesFromTheMenu(folder + QStringLiteral("/Relation.csv")));
    EXPECT_TRUE(f.t.script.msgbox.texts().last().contains(QStringLiteral("Relation.csv, line ")));
    EXPECT_EQ(f.MaintainCallsSince(calls), QStringList());
}

TEST_F(Commands, AFolderChangedInASpreadsheetGoesBackWithExactlyItsChanges)
{
    App& app = f.app();
    const auto before = f.GetinfoFields(QStringLiteral("VK-1000"));
    ChooseProject(QStringLiteral("VK-1000"));
    f.t.script.dialogs.Choose(f.root + QStringLiteral("/any.csv"));
    ASSERT_TRUE(Menu().mimportartabelas.UserClick());
    const QString folder = f.root + QStringLiteral("/VK-1000");
    const QList<Edit> edits = {
        {FolderFile::WbsElement, 2, "Description", "Engenharia básica", "WbsElement 2 DESCRIPTION",
         "Engenharia básica"},
        {FolderFile::Activity, 2, "Constraint_Start_Date", "20260112", "Activity 2 CONSTRAINT_START_DATE", "20260112"},
        {FolderFile::Activity, 1, "Duration_Normal", " 12 ", "Activity 1 DURATION_NORMAL", "12.0"},
        {FolderFile::Relation, 1, "Duration_Relation", " 6 ", "Relation 1 DURATION_RELATION", "6.0"},
    };
    SendTwice(folder, edits, before, [&] {
        f.t.script.msgbox.Answer(ui::vbYes); // the project definition went through: continue
        ASSERT_TRUE(f.ExportTablesFromTheMenu(folder + QStringLiteral("/WbsElement.csv")));
    });
    EXPECT_GT(app.log.gWbsUpdated, 0);
}

TEST_F(Commands, ANetworkFolderChangedInASpreadsheetGoesBackWithExactlyItsChanges)
{
    App& app = f.app();
    const auto before = f.GetinfoFields(QStringLiteral("VK-1000"));
    f.ImportNetworkFromTheMenu();
    const QString folder = f.root + QLatin1Char('/') + app.settings.Project;
    ASSERT_EQ(app.settings.Project, QStringLiteral("001000000100Net"));
    // The network's rows come after those of the project's first network in a reading of the project.
    const QList<Edit> edits = {
        {FolderFile::Activity, 1, "Description", "Testes revistos", "Activity 16 DESCRIPTION", "Testes revistos"},
        {FolderFile::Activity, 2, "Constraint_Finish_Date", "20260620", "Activity 17 CONSTRAINT_FINISH_DATE",
         "20260620"},
        {FolderFile::Activity, 3, "Duration_Normal", " 9 ", "Activity 18 DURATION_NORMAL", "9.0"},
        {FolderFile::Relation, 1, "Duration_Relation", " 2 ", "Relation 19 DURATION_RELATION", "2.0"},
    };
    SendTwice(folder, edits, before, [&] {
        f.t.script.dialogs.Choose(folder + QStringLiteral("/Activity.csv"));
        f.t.script.display.OnModal<fexportnet>(QStringLiteral("fexportnet"), [](fexportnet& d) { d.cok.UserClick(); });
        ASSERT_TRUE(Menu().mexportarnetworktable.UserClick());
    });
    EXPECT_GT(app.log.gNetworksUpdated, 0);
}

// The folder's project, by its name or as typed in the dialog, must be the project its tables hold.
TEST_F(Commands, TablesExportOfAFolderWhoseProjectIsNotItsDataSendsNothing)
{
    f.ReadFromSap(QStringLiteral("VK-1000"));
    const QString written = f.WriteFolder(f.root);
    const QString renamed = f.root + QStringLiteral("/VK-2000");
    f.TickAllTables();
    const struct {
        const char* name;
        QString folder;
        const char* typed; // over the dialog's proposal, the project the tables hold
    } cases[] = {{"renamed folder, its name typed", renamed, "VK-2000"}, {"another project typed", written, "VK-2000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.folder == renamed)
            ASSERT_TRUE(QDir().rename(written, renamed));
        else
            ASSERT_TRUE(QDir().rename(renamed, written));
        const qsizetype calls = f.system().calls().size();
        f.t.script.msgbox.Answer(ui::vbOK);
        ASSERT_TRUE(
            f.ExportTablesFromTheMenu(c.folder + QStringLiteral("/Activity.csv"), QString::fromLatin1(c.typed)));
        EXPECT_EQ(f.t.script.msgbox.texts().last(),
                  QStringLiteral("The folder is project VK-2000, but its tables hold project VK-1000. Nothing was "
                                 "exported."));
        EXPECT_EQ(Status(), QStringLiteral("Exportation canceled!"));
        EXPECT_EQ(f.MaintainCallsSince(calls), QStringList());
    }
}

TEST_F(Commands, TransferCarriesTheProjectToAnEmptyClientOfAnotherSystem)
{
    App& app = f.app();
    f.AddQas();
    ASSERT_TRUE(f.TransferToQasFromTheMenu());
    EXPECT_EQ(app.transfer.gProcessTitle, QStringLiteral("Export Memory >> SAP R/3 PS (Transfer PS)"));
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << Status().toStdString();
    EXPECT_EQ(app.sap.gBapi->Connection().System, QStringLiteral("QAS"));
    EXPECT_GT(app.log.gActivitiesCreated, 0);
    // Nothing of the project was written to disk but the log.
    EXPECT_FALSE(QDir(f.root + QStringLiteral("/VK-1000")).exists());
}

// The second system as a planner makes it, with the sapsim tool: the logon list offers it after the demo
// system, which stays as it was, and the Transfer command carries the project there.
TEST_F(Commands, TheToolsSecondSystemIsOfferedAndTakesATransfer)
{
    App& app = f.app();
    const sapsim::SeedSettings& demo = f.t.sap->demo;
    const sapgui::SystemList before = f.t.sap->host.Systems();
    // The tool works in the desktop's folders; here they are the simulated world's of this test.
    const sapsim::SapPaths& paths = f.t.sap->host.paths();
    testsupport::TempFolder desktop;
    ASSERT_TRUE(QDir().mkpath(desktop.File(QStringLiteral("config"))));
    ASSERT_TRUE(QDir().mkpath(desktop.File(QStringLiteral("data"))));
    ASSERT_TRUE(QFile::link(paths.configFolder, desktop.File(QStringLiteral("config/sapgui"))));
    ASSERT_TRUE(QFile::link(paths.dataFolder, desktop.File(QStringLiteral("data/sapsim"))));
    const QByteArray config = qgetenv("XDG_CONFIG_HOME"), data = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", desktop.File(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", desktop.File(QStringLiteral("data")).toLocal8Bit());
    QString in = demo.password + QLatin1Char('\n'), out, err;
    QTextStream inStream(&in), outStream(&out), errStream(&err);
    const int exit = sapsim::tool::Run({QStringLiteral("add-system"), QStringLiteral("QAS"),
                                        QStringLiteral("QAS - Quality"), QStringLiteral("200"), demo.user},
                                       inStream, outStream, errStream);
    qputenv("XDG_CONFIG_HOME", config);
    qputenv("XDG_DATA_HOME", data);
    ASSERT_EQ(exit, 0) << err.toStdString();
    EXPECT_EQ(out, QStringLiteral("system QAS offered as \"QAS - Quality\"\n"));

    const sapgui::SystemList offered = f.t.sap->host.Systems();
    ASSERT_EQ(offered.entries.size(), before.entries.size() + 1);
    EXPECT_EQ(offered.entries.first().systemId, before.entries.first().systemId);
    EXPECT_EQ(offered.entries.first().database, before.entries.first().database);
    ASSERT_TRUE(offered.Find(QStringLiteral("QAS")).has_value());
    EXPECT_EQ(offered.Find(QStringLiteral("QAS"))->description, QStringLiteral("QAS - Quality"));

    ChooseProject(QStringLiteral("VK-1000"));
    f.t.script.msgbox.Answer(ui::vbOK); // the notice
    f.t.QueueLogon([](sapgui::LogonData& d) {
        d.system = QStringLiteral("QAS - Quality");
        d.systemId = QStringLiteral("QAS");
        d.client = QStringLiteral("200");
    });
    f.t.script.msgbox.Answer(ui::vbYes); // the project definition was created: continue
    ASSERT_TRUE(Menu().mtransferir.UserClick());
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << Status().toStdString();
    EXPECT_EQ(app.sap.gBapi->Connection().System, QStringLiteral("QAS"));
    EXPECT_GT(app.log.gActivitiesCreated, 0);
}

TEST_F(Commands, NetworkRoadReadsChosenNetworksIntoAFolderAndSendsItsChangesBack)
{
    App& app = f.app();
    f.ImportNetworkFromTheMenu();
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

namespace tablestest
{
namespace
{

// Every command of the tables road that the user leaves at one of its dialogs, or points at nothing to
// read, ends there: nothing goes to SAP, no folder is made, and the status says so where the command
// says anything.
TEST(TablesCommandsEnding, CancelOrNothingToReadEndsEveryCommandThere)
{
    struct Case {
        const char* what;
        ui::Menu fvek::*item;
        std::function<void(TablesFixture&)> answer;
        const char* status; // "" when the command says nothing of its own
    };
    const auto cancelProject = [](TablesFixture& f) {
        f.t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& d) { d.ccancelar.UserClick(); });
    };
    const Case cases[] = {
        {"Tables > Import PS, the project dialog cancelled", &fvek::mimportartabelas, cancelProject,
         "Importation canceled!"},
        {"Tables > Import PS, the folder dialog cancelled", &fvek::mimportartabelas,
         [](TablesFixture& f) {
             f.t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& d) {
                 d.cbprojeto.SetText(QStringLiteral("VK-1000"));
                 d.cok.UserClick();
             });
             f.t.script.dialogs.Cancel();
         },
         ""},
        {"Tables > Export, the file dialog cancelled", &fvek::mexportartabelas,
         [](TablesFixture& f) { f.t.script.dialogs.Cancel(); }, ""},
        {"Tables > Export, the project dialog cancelled", &fvek::mexportartabelas,
         [&](TablesFixture& f) {
             f.t.script.dialogs.Choose(f.root + QStringLiteral("/VK-1000/SystemClient.csv"));
             f.t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"),
                                                 [](fexpimp& d) { d.ccancelar.UserClick(); });
         },
         "Exportation canceled!"},
        {"Tables > Export of a folder with no tables", &fvek::mexportartabelas,
         [](TablesFixture& f) {
             f.t.script.dialogs.Choose(f.root + QStringLiteral("/Empty/any.csv"));
             // No SystemClient.csv to read, then nothing to send.
             f.t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK);
             f.t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& d) { d.cok.UserClick(); });
         },
         "Exportation canceled!"},
        {"Network > Import table, the network dialog cancelled", &fvek::mimportarnetworktable,
         [](TablesFixture& f) {
             f.t.script.display.OnModal<fimportnet>(QStringLiteral("fimportnet"),
                                                    [](fimportnet& d) { d.ccancelar.UserClick(); });
         },
         ""},
        {"Network > Export table, the file dialog cancelled", &fvek::mexportarnetworktable,
         [](TablesFixture& f) { f.t.script.dialogs.Cancel(); }, ""},
        {"Network > Export table, the dialog cancelled", &fvek::mexportarnetworktable,
         [](TablesFixture& f) {
             f.t.script.dialogs.Choose(f.root + QStringLiteral("/VK-1000/SystemClient.csv"));
             f.t.script.display.OnModal<fexportnet>(QStringLiteral("fexportnet"),
                                                    [](fexportnet& d) { d.ccancelar.UserClick(); });
         },
         "Exportation canceled!"},
        {"Project > Transfer PS, the project dialog cancelled", &fvek::mtransferir, cancelProject,
         "Transfer canceled!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TablesFixture f;
        f.ReadFromSap(QStringLiteral("VK-1000"));
        f.WriteFolder(f.root);
        QDir().mkpath(f.root + QStringLiteral("/Empty"));
        // The log may go: a new one is started by some of the commands.
        const auto listing = [&] {
            QStringList names = Listing(f.t.folder.path());
            names.removeAll(ErrorLogPath(f.app()));
            return names;
        };
        const QStringList before = listing();
        const qsizetype calls = f.system().calls().size();
        c.answer(f);
        ASSERT_TRUE((f.app().fvek().*c.item).UserClick());
        EXPECT_EQ(f.MaintainCallsSince(calls), QStringList());
        if (*c.status) {
            EXPECT_EQ(f.Status(), QString::fromUtf8(c.status));
        }
        EXPECT_EQ(listing(), before);
    }
}

} // namespace
} // namespace tablestest
