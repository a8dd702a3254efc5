// SPDX-License-Identifier: MIT
// Change WBS in Excel, as a planner runs it on a project folder: the command reads the folder, the dialog
// changes the codes in memory and the folder is written back, byte for byte as it was but for the codes.

#include "import/fexpimp.h"
#include "platform/runtime/ansi_file.h"
#include "projecttools/falterarpep.h"
#include "tables/tables_commands.h"
#include "tests/fixtures/disk_limit.h"
#include "tests/fixtures/file_access.h"
#include "tests/fixtures/kill_probe.h"
#include "tools_fixture.h"

#include <QDir>
#include <QDirIterator>
#include <filesystem>
#include <functional>

using toolstest::ToolsRun;

namespace
{

// The demo project's folder as the tables road writes it.
const QString kGolden = QStringLiteral("tables/golden/VK-1000/");

// Each run owns a private copy of the golden folder, so a test may break or change its files
// freely. The folder is named after the project and root is the folder above it, and the command
// relies on both.
struct FolderRun {
    ToolsRun run;
    QString root;
    QString folder;

    FolderRun()
    {
        // The golden files are separated by semicolons. The run has to use the same separator, or
        // their headers would not match and the folder would be refused.
        run->startup.gListSep = QStringLiteral(";");
        run->startup.gListSepMark = QStringLiteral(";_");
        root = run.t.folder.File(QStringLiteral("Projetos"));
        folder = root + QStringLiteral("/VK-1000");
        // Creates root and the project folder in one go; QFile::copy would fail without them.
        QDir().mkpath(folder);
        QDirIterator it(testsupport::SourcePath(kGolden), QDir::Files);
        while (it.hasNext()) {
            it.next();
            QFile::copy(it.filePath(), folder + QLatin1Char('/') + it.fileName());
        }
    }

    // Reads from disk at each call, so a comparison sees the folder as it is at that moment.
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
    // Any table file will do as the choice: the command works on the whole folder around it, and
    // another test picks Network.csv instead.
    f.run.t.script.dialogs.Choose(f.folder + QStringLiteral("/WbsElement.csv"));
    f.run.t.script.msgbox.Answer(ui::vbOK);
    f.run.t.script.display.OnModal<falterarpep>(QStringLiteral("falterarpep"), [&](falterarpep& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Change WBS in Excel"));
        EXPECT_EQ(d.Label3.Caption(), QStringLiteral("Project: VK-1000"));
        EXPECT_EQ(d.Text1.Text(), QStringLiteral("VK-1000")) << "the folder's project definition is proposed";
        // Typed in small letters on purpose: the message and the files below hold VK-2000, so the
        // code is raised to capitals on the way.
        d.Text2.UserType(QStringLiteral("vk-2000"));
        EXPECT_TRUE(d.cok.UserClick());
        // Success unloads the dialog, whereas after a failure it stays visible for another try.
        EXPECT_FALSE(d.Loaded());
    });
    ASSERT_TRUE(f.run->fvek().malterarpepexcel.UserClick());

    EXPECT_EQ(f.run.t.script.dialogs.requests().first().state.DialogTitle, QStringLiteral("Change WBS in Excel"));
    // The simulated SAP system holds VK-1000 only, so the new code is announced as a new project.
    EXPECT_EQ(f.run.t.script.msgbox.texts(),
              QStringList{QStringLiteral("Project VK-2000 - Ampliação- fase  in2 in is new!")});
    EXPECT_EQ(f.run->settings.FolderTable, f.root);
    // Still the old code, in step with the folder, which keeps its name although its tables now
    // hold VK-2000.
    EXPECT_EQ(f.run->settings.Project, QStringLiteral("VK-1000"));
    EXPECT_EQ(f.run->tablesState.gChangeMode, QString());
    EXPECT_TRUE(f.run.Status().startsWith(QStringLiteral("Project changed in "))) << f.run.Status().toStdString();

    // These seven files and the four untouched ones make up the eleven of the folder, so no table
    // escapes the comparison.
    const QStringList changed = {"ProjectDefinition.csv", "WbsHierarchie.csv", "WbsElement.csv",     "WbsMilestone.csv",
                                 "Network.csv",           "Activity.csv",      "ActivityElement.csv"};
    const QStringList untouched = {"SystemClient.csv", "ActivityMilestone.csv", "Relation.csv", "Component.csv"};
    for (const QString& name : changed) {
        // The expected bytes are the golden ones with the code swapped, so VK-1000-01 becomes
        // VK-2000-01. Any change in separators, encoding or line ends made by the rewriting would
        // fail the comparison.
        QByteArray expected = FolderRun::Golden(name);
        expected.replace("VK-1000", "VK-2000");
        EXPECT_EQ(f.File(name), expected) << name.toStdString();
    }
    for (const QString& name : untouched)
        EXPECT_TRUE(testsupport::MatchesGolden(f.File(name), kGolden + name));
    // The project folder is neither renamed nor joined by a second one left over from the writing.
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
            // Permission bits do not hold back a run as root, hence this guard around the one
            // click. The folder stays readable meanwhile, so only writing fails.
            testsupport::WithoutFileOverride asEverybody;
            EXPECT_TRUE(d.cok.UserClick());
        }
        // Given back before the test ends, since files cannot be deleted from a folder without
        // write permission.
        std::filesystem::permissions(f.folder.toStdString(), std::filesystem::perms::owner_all);
        EXPECT_TRUE(d.Visible());
        d.ccancelar.UserClick();
    });
    ASSERT_TRUE(f.run->fvek().malterarpepexcel.UserClick());
    const QStringList texts = f.run.t.script.msgbox.texts();
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Error 70: "))) << texts[1].toStdString();
    // The table named is the one whose writing failed, not Network.csv, which the user picked in
    // the open dialog.
    EXPECT_EQ(texts[2], QStringLiteral("Please, close your ProjectDefinition table and try again!"));
    EXPECT_EQ(f.File(QStringLiteral("WbsElement.csv")), FolderRun::Golden(QStringLiteral("WbsElement.csv")));
    EXPECT_EQ(f.run->tablesState.gChangeMode, QString()) << "ended with the change";
}

TEST(WbsChangeInTables, AFolderThatCannotBeReadIsNeitherChangedNorWritten)
{
    FolderRun f;
    // A spreadsheet saved the file with another separator: its header no longer matches.
    QByteArray broken = FolderRun::Golden(QStringLiteral("Network.csv"));
    // Swaps every separator, so the header line no longer splits into the expected columns.
    broken.replace(';', ',');
    QFile file(f.folder + QStringLiteral("/Network.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(broken);
    file.close();
    f.run.t.script.dialogs.Choose(f.folder + QStringLiteral("/WbsElement.csv"));
    f.run.t.script.msgbox.Answer(ui::vbOK);
    ASSERT_TRUE(f.run->fvek().malterarpepexcel.UserClick());
    EXPECT_EQ(f.run.t.script.msgbox.prompts().size(), 1);
    // One unreadable table stops the command before its dialog, so there is never a half-read set
    // of tables to change.
    EXPECT_TRUE(f.run.t.script.display.shown().filter(QStringLiteral("(modal)")).isEmpty());
    EXPECT_EQ(f.File(QStringLiteral("WbsElement.csv")), FolderRun::Golden(QStringLiteral("WbsElement.csv")));
}

TEST(WbsChangeInTables, NoDialogWithoutAConnectionOrAFile)
{
    {
        // The block ends this run, with its application, before the second one is created.
        FolderRun f;
        f.run.t.script.dialogs.Cancel();
        ASSERT_TRUE(f.run->fvek().malterarpepexcel.UserClick());
        EXPECT_EQ(f.run->tablesState.gChangeMode, QString());
    }
    ToolsRun run(false);
    // Only a path: nothing creates this file, and the command gives up at the logon before it
    // needs to read it.
    const QString file = run.t.folder.File(QStringLiteral("Projetos/P-100/WbsElement.csv"));
    run.t.script.dialogs.Choose(file);
    // Queues an empty logon result, so the connection the command asks for does not come about.
    run.t.sap->ui.QueueLogon(std::nullopt);
    ASSERT_TRUE(run->fvek().malterarpepexcel.UserClick());
    // Without a connection the setting keeps the chosen file's own folder; after a completed
    // change, as in the first test, it holds the folder above.
    EXPECT_EQ(run->settings.FolderTable, run.t.folder.File(QStringLiteral("Projetos/P-100")));
    EXPECT_EQ(run->settings.Project, QStringLiteral("P-100"));
    EXPECT_EQ(run->tablesState.gChangeMode, QString());
    EXPECT_TRUE(run.t.script.display.shown().filter(QStringLiteral("(modal)")).isEmpty());
}

namespace
{

// The folder's files, by name.
QMap<QString, QByteArray> FolderFiles(const QString& folder)
{
    // Keyed by file name, so comparing two of these maps also catches a missing or an extra file,
    // not just altered bytes.
    return testsupport::FolderBytes(folder);
}

QMap<QString, QByteArray> GoldenFolder()
{
    return FolderFiles(testsupport::SourcePath(kGolden));
}

// Tables > Export of the folder, the project dialog answered by answer.
void ExportFolder(FolderRun& f, const std::function<void(fexpimp&)>& answer)
{
    f.run.t.script.dialogs.Choose(f.folder + QStringLiteral("/SystemClient.csv"));
    f.run.t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), answer);
    // A failed assertion leaves only this helper, not the test that called it, so the caller's
    // checks still run.
    ASSERT_TRUE(f.run->fvek().mexportartabelas.UserClick());
}

} // namespace

TEST(WbsChangeInTables, ADiskThatFillsOnALaterFileKeepsTheOldFolderAndCodesSoOkChangesOnce)
{
    FolderRun f;
    f.run.t.script.dialogs.Choose(f.folder + QStringLiteral("/WbsElement.csv"));
    // The question of the new project at each OK, and the failure between them.
    f.run.t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK).Answer(ui::vbOK);
    f.run.t.script.display.OnModal<falterarpep>(QStringLiteral("falterarpep"), [&](falterarpep& d) {
        // The old text is the beginning of the new one, which makes a repeated change visible:
        // VK-1000 turns into VKX-1000 once, and would turn into VKXX-1000 if changed codes were
        // changed again.
        d.Text1.UserType(QStringLiteral("VK"));
        d.Text2.UserType(QStringLiteral("VKX"));
        {
            // The limit lasts for this block only, so the first OK fails and the second finds
            // room.
            const testsupport::DiskLimit full(8192);
            EXPECT_TRUE(d.cok.UserClick());
        }
        EXPECT_TRUE(d.Visible()) << "the dialog stays after the failure";
        EXPECT_EQ(FolderFiles(f.folder), GoldenFolder()) << "the old folder, whole";
        // Memory matters as much as the disk here: the second OK starts from these tables, and new
        // codes left in them would be changed twice.
        EXPECT_EQ(f.run->tables.gEProjectDefinition->Value(QStringLiteral("PROJECT_DEFINITION")).toString(),
                  QStringLiteral("VK-1000"))
            << "the old codes in memory";
        EXPECT_TRUE(d.cok.UserClick());
        EXPECT_FALSE(d.Loaded());
    });
    ASSERT_TRUE(f.run->fvek().malterarpepexcel.UserClick());
    EXPECT_TRUE(f.run.t.script.msgbox.texts().join(QLatin1Char('\n')).contains(QStringLiteral("Error 61: Disk full")))
        << f.run.t.script.msgbox.texts().join(QLatin1Char('\n')).toStdString();
    const QByteArray elements = f.File(QStringLiteral("WbsElement.csv"));
    EXPECT_TRUE(elements.contains("VKX-1000-01")) << elements.constData();
    EXPECT_FALSE(elements.contains("VKXX")) << "changed twice";
    // Lists files and hidden entries too, so a work copy left beside the project folder by the
    // failed or the repeated writing would be found.
    EXPECT_EQ(QDir(f.root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("VK-1000")});
}

// However the change ends, the next commands work as if it had never been started: the tables export reads
// only the ticked tables, and the network table import writes SystemClient.csv.
TEST(WbsChangeInTables, TheChangeModeEndsWithTheChangeHoweverItEnds)
{
    // The function only prepares how the change will end, so it has to run before the click that
    // starts the change.
    struct Case {
        const char* how;
        std::function<void(FolderRun&)> end;
    };
    const Case cases[] = {
        {"cancelled",
         [](FolderRun& f) {
             f.run.t.script.display.OnModal<falterarpep>(QStringLiteral("falterarpep"),
                                                        [](falterarpep& d) { d.ccancelar.UserClick(); });
         }},
        {"closed by its frame",
         [](FolderRun& f) {
             f.run.t.script.display.OnModal<falterarpep>(QStringLiteral("falterarpep"),
                                                        [](falterarpep& d) { d.UserClose(); });
         }},
        {"failed, then cancelled",
         [](FolderRun& f) {
             // The question of the new project, and the failure.
             f.run.t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK);
             f.run.t.script.display.OnModal<falterarpep>(QStringLiteral("falterarpep"), [](falterarpep& d) {
                 d.Text2.UserType(QStringLiteral("VK-2000"));
                 {
                     const testsupport::DiskLimit full(8192);
                     EXPECT_TRUE(d.cok.UserClick());
                 }
                 d.ccancelar.UserClick();
             });
         }},
        {"the folder could not be read",
         [](FolderRun& f) {
             // Spoils the header of one table, so this case ends before any dialog; the file is
             // restored further down, ahead of the export.
             rt::WriteAnsiLines(f.folder + QStringLiteral("/Relation.csv"), {QStringLiteral("not;the;header")});
             f.run.t.script.msgbox.Answer(ui::vbOK);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        FolderRun f;
        // Done before the change because ExportFolder later clicks a command of the tables menu in
        // the same run.
        WireTablesCommands(f.run.app());
        f.run.t.script.dialogs.Choose(f.folder + QStringLiteral("/WbsElement.csv"));
        c.end(f);
        ASSERT_TRUE(f.run->fvek().malterarpepexcel.UserClick());
        EXPECT_EQ(f.run->tablesState.gChangeMode, QString());

        // A stale text in the activities, whose box is not ticked, stays out of SAP.
        QByteArray activities = FolderRun::Golden(QStringLiteral("Activity.csv"));
        activities.replace("Memorial descritivo", "Stale text");
        QFile file(f.folder + QStringLiteral("/Activity.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(activities);
        file.close();
        // Needed by the case that spoiled this file, and done for each so that every export starts
        // from a readable folder.
        rt::WriteAnsiLines(f.folder + QStringLiteral("/Relation.csv"),
                           rt::SplitAnsiLines(FolderRun::Golden(QStringLiteral("Relation.csv"))));
        // Marks the end of the calls recorded so far, so that only those made by the export are
        // examined.
        const qsizetype calls = f.run.t.sap->system->calls().size();
        f.run.t.script.msgbox.Answer(ui::vbYes); // the project definition went through: continue
        ExportFolder(f, [](fexpimp& d) {
            // All seven other boxes are cleared explicitly, so the outcome does not depend on
            // which ones the dialog ticks at first.
            for (ui::CheckBox* box : {&d.CheckTWbsH, &d.CheckTWbsM, &d.CheckTNet, &d.CheckTAct, &d.CheckTActE,
                                      &d.CheckTActM, &d.CheckTRel})
                box->SetValue(ui::vbUnchecked);
            d.CheckTWbs.SetValue(ui::vbChecked);
            d.cok.UserClick();
        });
        EXPECT_FALSE(f.run->settings.TAct);
        QStringList sent;
        const auto& recorded = f.run.t.sap->system->calls();
        for (qsizetype i = calls; i < recorded.size(); ++i)
            if (recorded[i].name.endsWith(QLatin1String(".Maintain")))
                sent << recorded[i].name;
        // Without this check an export that sent nothing at all would pass the next one.
        EXPECT_FALSE(sent.isEmpty());
        EXPECT_FALSE(sent.contains(QStringLiteral("Network.Maintain"))) << sent.join(' ').toStdString();
    }
}

// After a WBS change in the folder, the export's dialog proposes the project the tables now hold, and OK
// sends it.
TEST(WbsChangeInTables, TheExportProposesTheProjectTheChangedTablesHold)
{
    FolderRun f;
    WireTablesCommands(f.run.app());
    f.run.t.script.dialogs.Choose(f.folder + QStringLiteral("/WbsElement.csv"));
    f.run.t.script.msgbox.Answer(ui::vbOK);
    f.run.t.script.display.OnModal<falterarpep>(QStringLiteral("falterarpep"), [&](falterarpep& d) {
        d.Text2.UserType(QStringLiteral("VK-2000"));
        EXPECT_TRUE(d.cok.UserClick());
    });
    ASSERT_TRUE(f.run->fvek().malterarpepexcel.UserClick());
    // Counts the boxes of the change itself, so that the texts checked later are those of the
    // export alone.
    const qsizetype shown = f.run.t.script.msgbox.texts().size();
    f.run.t.script.msgbox.Answer(ui::vbYes); // the project definition was created: continue
    QString proposed;
    ExportFolder(f, [&](fexpimp& d) {
        // Read before OK is clicked, while the dialog still shows its proposal.
        proposed = d.cbprojeto.Text();
        d.cok.UserClick();
    });
    // The folder and its name still say VK-1000, so this code can only come from the tables.
    EXPECT_EQ(proposed, QStringLiteral("VK-2000"));
    const QString texts = f.run.t.script.msgbox.texts().mid(shown).join(QLatin1Char('\n'));
    EXPECT_FALSE(texts.contains(QStringLiteral("its tables hold"))) << texts.toStdString();
    EXPECT_TRUE(f.run.Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << f.run.Status().toStdString();
}

// The child of the kill probe: Change WBS in Excel on one folder again and again, from VK-1000 to VK-2000
// and back; the two states are kept first as references.
TEST(WbsChangeKillProbe, DISABLED_ChangesForEver)
{
    const QString probe = testsupport::KillProbeFolder();
    if (probe.isEmpty())
        GTEST_SKIP() << "runs as the child of a kill probe only";
    FolderRun f;
    // Moves the run out of its own temporary folder into the probe's, where the parent process can
    // inspect the files after the child is killed.
    f.root = probe + QStringLiteral("/root");
    f.folder = f.root + QStringLiteral("/VK-1000");
    QDir().mkpath(f.folder);
    QDir().mkpath(probe + QStringLiteral("/first"));
    const auto golden = GoldenFolder();
    for (auto it = golden.begin(); it != golden.end(); ++it) {
        // Writes the golden files twice: to the folder that will be changed and to the reference
        // for the old state.
        for (const QString& where : {f.folder, probe + QStringLiteral("/first")}) {
            QFile out(where + QLatin1Char('/') + it.key());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(it.value());
        }
    }
    // Has no end of its own: the child runs until it is killed or an assertion fails.
    for (int i = 0;; ++i) {
        // Round 0 goes to VK-2000, round 1 back to VK-1000, and so on. The old code is not typed,
        // as the dialog proposes the one the folder holds.
        const QString to = i % 2 ? QStringLiteral("VK-1000") : QStringLiteral("VK-2000");
        f.run.t.script.dialogs.Choose(f.folder + QStringLiteral("/WbsElement.csv"));
        f.run.t.script.msgbox.Answer(ui::vbOK);
        f.run.t.script.display.OnModal<falterarpep>(QStringLiteral("falterarpep"), [&](falterarpep& d) {
            d.Text2.UserType(to);
            d.cok.UserClick();
        });
        ASSERT_TRUE(f.run->fvek().malterarpepexcel.UserClick());
        // The first round's result serves as the reference for the new state, so it is copied
        // before the folder changes back.
        if (i == 0) {
            const QString second = probe + QStringLiteral("/second");
            QDir().mkpath(second);
            const auto files = FolderFiles(f.folder);
            for (auto it = files.begin(); it != files.end(); ++it) {
                QFile out(second + QLatin1Char('/') + it.key());
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                out.write(it.value());
            }
            // Signalled only when both references are complete; a kill before that would leave the
            // parent nothing to compare with.
            testsupport::KillProbeReady(probe);
        }
    }
}

TEST(WbsChangeKillProbe, AKillDuringTheChangeLeavesTheFolderWhollyOldOrWhollyNew)
{
    testsupport::TempFolder temp;
    const int killed = testsupport::KillProbeRuns(
        QStringLiteral("WbsChangeKillProbe.DISABLED_ChangesForEver"), temp.path(), 10, 400, 68,
        [](const QString& probe) {
            const auto folder = FolderFiles(probe + QStringLiteral("/root/VK-1000"));
            const auto first = FolderFiles(probe + QStringLiteral("/first"));
            const auto second = FolderFiles(probe + QStringLiteral("/second"));
            // Guards the comparison below: an incomplete reference, or two equal ones, would make
            // it meaningless.
            ASSERT_EQ(first.size(), 11);
            ASSERT_NE(first, second);
            EXPECT_TRUE(folder == first || folder == second) << "a folder mixing old and new codes";
        });
    // The check of the folder runs only in connection with kills, so too few of them would let the
    // test pass without having shown much.
    EXPECT_GE(killed, 8) << "the child did not get under way";
}
