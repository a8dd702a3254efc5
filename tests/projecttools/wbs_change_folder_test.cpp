// SPDX-License-Identifier: MIT
// Change WBS in Excel, as a planner runs it on a project folder: the command reads the folder, the dialog
// changes the codes in memory and the folder is written back, byte for byte as it was but for the codes.

#include "platform/runtime/ansi_file.h"
#include "projecttools/falterarpep.h"
#include "tests/fixtures/file_access.h"
#include "tools_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <filesystem>

using toolstest::ToolsRun;

namespace
{

// The demo project's folder as the tables road writes it.
const QString kGolden = QStringLiteral("tables/golden/VK-1000/");

struct FolderRun {
    ToolsRun run;
    QString root;
    QString folder;

    FolderRun()
    {
        run->startup.gListSep = QStringLiteral(";");
        run->startup.gListSepMark = QStringLiteral(";_");
        root = run.t.folder.File(QStringLiteral("Projetos"));
        folder = root + QStringLiteral("/VK-1000");
        QDir().mkpath(folder);
        QDirIterator it(testsupport::SourcePath(kGolden), QDir::Files);
        while (it.hasNext()) {
            it.next();
            QFile::copy(it.filePath(), folder + QLatin1Char('/') + it.fileName());
        }
    }

    QByteArray File(const QString& name) const { return testsupport::ReadBytes(folder + QLatin1Char('/') + name); }
    static QByteArray Golden(const QString& name)
    {
        return testsupport::ReadBytes(testsupport::SourcePath(kGolden + name));
    }
};

} // namespace

TEST(WbsChangeInTables, AProjectFolderIsWrittenBackWithOnlyItsCodesChanged)
{
    FolderRun f;
    f.run.t.script.dialogs.Choose(f.folder + QStringLiteral("/WbsElement.csv"));
    f.run.t.script.msgbox.Answer(ui::vbOK);
    f.run.t.script.display.OnModal<falterarpep>(QStringLiteral("falterarpep"), [&](falterarpep& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Change WBS in Excel"));
        EXPECT_EQ(d.Label3.Caption(), QStringLiteral("Project: VK-1000"));
        EXPECT_EQ(d.Text1.Text(), QStringLiteral("VK-1000")) << "the folder's project definition is proposed";
        d.Text2.UserType(QStringLiteral("vk-2000"));
        EXPECT_TRUE(d.cok.UserClick());
        EXPECT_FALSE(d.Loaded());
    });
    ASSERT_TRUE(f.run->fvek().malterarpepexcel.UserClick());

    EXPECT_EQ(f.run.t.script.dialogs.requests().first().state.DialogTitle, QStringLiteral("Change WBS in Excel"));
    EXPECT_EQ(f.run.t.script.msgbox.texts(),
              QStringList{QStringLiteral("Project VK-2000 - Ampliação- fase  in2 in is new!")});
    EXPECT_EQ(f.run->settings.FolderTable, f.root);
    EXPECT_EQ(f.run->settings.Project, QStringLiteral("VK-1000"));
    EXPECT_EQ(f.run->tablesState.gChangeMode, QString());
    EXPECT_TRUE(f.run.Status().startsWith(QStringLiteral("Project changed in "))) << f.run.Status().toStdString();

    const QStringList changed = {"ProjectDefinition.csv", "WbsHierarchie.csv", "WbsElement.csv",     "WbsMilestone.csv",
                                 "Network.csv",           "Activity.csv",      "ActivityElement.csv"};
    const QStringList untouched = {"SystemClient.csv", "ActivityMilestone.csv", "Relation.csv", "Component.csv"};
    for (const QString& name : changed) {
        QByteArray expected = FolderRun::Golden(name);
        expected.replace("VK-1000", "VK-2000");
        EXPECT_EQ(f.File(name), expected) << name.toStdString();
    }
    for (const QString& name : untouched)
        EXPECT_TRUE(testsupport::MatchesGolden(f.File(name), kGolden + name));
    EXPECT_EQ(QDir(f.root).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{QStringLiteral("VK-1000")});
}

TEST(WbsChangeInTables, ATableFileThatCannotBeWrittenIsNamedAndTheDialogStays)
{
    FolderRun f;
    f.run.t.script.dialogs.Choose(f.folder + QStringLiteral("/Network.csv"));
    f.run.t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK).Answer(ui::vbOK);
    f.run.t.script.display.OnModal<falterarpep>(QStringLiteral("falterarpep"), [&](falterarpep& d) {
        d.Text2.UserType(QStringLiteral("VK-2000"));
        // The folder is locked, as a spreadsheet program holding a file open would keep it from being written.
        std::filesystem::permissions(f.folder.toStdString(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        {
            testsupport::WithoutFileOverride asEverybody;
            EXPECT_TRUE(d.cok.UserClick());
        }
        std::filesystem::permissions(f.folder.toStdString(), std::filesystem::perms::owner_all);
        EXPECT_TRUE(d.Visible());
        d.ccancelar.UserClick();
    });
    ASSERT_TRUE(f.run->fvek().malterarpepexcel.UserClick());
    const QStringList texts = f.run.t.script.msgbox.texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Error 70: "))) << texts[1].toStdString();
    EXPECT_EQ(texts[2], QStringLiteral("Please, close your ProjectDefinition table and try again!"));
    EXPECT_EQ(f.File(QStringLiteral("WbsElement.csv")), FolderRun::Golden(QStringLiteral("WbsElement.csv")));
    EXPECT_EQ(f.run->tablesState.gChangeMode, QStringLiteral("Excel")) << "kept after a change not made";
}

TEST(WbsChangeInTables, AFolderThatCannotBeReadIsNeitherChangedNorWritten)
{
    FolderRun f;
    // A spreadsheet saved the file with another separator: its header no longer matches.
    QByteArray broken = FolderRun::Golden(QStringLiteral("Network.csv"));
    broken.replace(';', ',');
    QFile file(f.folder + QStringLiteral("/Network.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(broken);
    file.close();
    f.run.t.script.dialogs.Choose(f.folder + QStringLiteral("/WbsElement.csv"));
    f.run.t.script.msgbox.Answer(ui::vbOK);
    ASSERT_TRUE(f.run->fvek().malterarpepexcel.UserClick());
    EXPECT_EQ(f.run.t.script.msgbox.prompts().size(), 1);
    EXPECT_TRUE(f.run.t.script.display.shown().filter(QStringLiteral("(modal)")).isEmpty());
    EXPECT_EQ(f.File(QStringLiteral("WbsElement.csv")), FolderRun::Golden(QStringLiteral("WbsElement.csv")));
}

TEST(WbsChangeInTables, NoDialogWithoutAConnectionOrAFile)
{
    {
        FolderRun f;
        f.run.t.script.dialogs.Cancel();
        ASSERT_TRUE(f.run->fvek().malterarpepexcel.UserClick());
        EXPECT_EQ(f.run->tablesState.gChangeMode, QString());
    }
    ToolsRun run(false);
    const QString file = run.t.folder.File(QStringLiteral("Projetos/P-100/WbsElement.csv"));
    run.t.script.dialogs.Choose(file);
    run.t.sap->ui.QueueLogon(std::nullopt);
    ASSERT_TRUE(run->fvek().malterarpepexcel.UserClick());
    EXPECT_EQ(run->settings.FolderTable, run.t.folder.File(QStringLiteral("Projetos/P-100")));
    EXPECT_EQ(run->settings.Project, QStringLiteral("P-100"));
    EXPECT_EQ(run->tablesState.gChangeMode, QString());
    EXPECT_TRUE(run.t.script.display.shown().filter(QStringLiteral("(modal)")).isEmpty());
}
