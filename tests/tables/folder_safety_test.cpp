// SPDX-License-Identifier: MIT
// A project folder that holds something other than table files is refused by name before anything goes
// to SAP; a folder is written whole or not at all, and never through a link planted in it.

#include "core/fvek.h"
#include "platform/runtime/ansi_file.h"
#include "tables/folder_set.h"
#include "tests/fixtures/disk_limit.h"
#include "tests/fixtures/file_access.h"
#include "tests/fixtures/kill_probe.h"
#include "tests/tables/tables_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tablestest
{
namespace
{

using tables::FolderFile;

// Hidden and system entries are listed as well, so a dot-named leftover, a dangling link or a FIFO
// shows up in a comparison. With the plain filters a check on the root folder could pass while
// something was left behind.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// GoogleTest builds a new fixture object for each test, so the tables, the scripted message boxes
// and the simulated system of one test do not carry over into the next.
class FolderSafety : public ::testing::Test
{
  protected:
    // The demo project's folder, written as the import writes it.
    QString DemoFolder()
    {
        // The reading fills the memory tables that WriteFolder then writes, so it has to come
        // first.
        f.ReadFromSap(QStringLiteral("VK-1000"));
        return f.WriteFolder(f.root);
    }

    TablesFixture f;
};

// Plants one hostile entry per case in a copy of the demo folder and runs Tables > Export over it.
// The refusal is judged by two things: the last message box names the planted file, and no
// maintain call reached the simulated system.
TEST_F(FolderSafety, AHostileTableFileIsRefusedByNameAndNothingIsSent)
{
    struct Case {
        const char* what;
        FolderFile file;
        // Puts the hostile thing at path; the folder is given for what lies outside it.
        std::function<void(const QString& path, const QString& outside)> plant;
    };
    // The cases use six different table files and none uses SystemClient.csv, so the file name in
    // the last box tells which entry was refused.
    const Case cases[] = {
        {"a FIFO", FolderFile::Activity,
         [](const QString& path, const QString&) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0); }},
        {"a link to a device that never ends", FolderFile::Relation,
         [](const QString& path, const QString&) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); }},
        {"a folder in a file's place", FolderFile::WbsElement,
         [](const QString& path, const QString&) { ASSERT_TRUE(QDir().mkdir(path)); }},
        {"a link to nothing", FolderFile::Network,
         [](const QString& path, const QString& outside) {
             // The target is never created, so the link dangles: the name exists in the folder,
             // but opening it finds no file. This differs from a file that is simply absent, which
             // the reader accepts.
             ASSERT_TRUE(QFile::link(outside + QStringLiteral("/gone.csv"), path));
         }},
        {"a file above the size cap", FolderFile::ActivityElement,
         [](const QString& path, const QString&) {
             QFile big(path);
             ASSERT_TRUE(big.open(QIODevice::WriteOnly));
             // Sparse: no disk is used, the size alone is refused.
             ASSERT_TRUE(big.resize(rt::kMaxUserFileBytes + 1));
         }},
        {"a link to a FIFO", FolderFile::ProjectDefinition,
         [](const QString& path, const QString& outside) {
             // The FIFO lies beside the project folder, so the folder itself holds just a link
             // under the table's name. The refusal has to look at what the link leads to.
             const QString fifo = outside + QStringLiteral("/fifo");
             ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
             ASSERT_TRUE(QFile::link(fifo, path));
         }},
    };
    // The demo folder is written once and its bytes are kept by file name; the loop builds the
    // copies from these bytes, so no case sees what an earlier one planted.
    const QString folder = DemoFolder();
    const auto demo = TablesFixture::FolderBytes(folder);
    // The reading skips tables whose box is not ticked. With a box off, the hostile file of that
    // table might never be looked at and the case would prove nothing.
    f.TickAllTables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on a fresh copy of the demo folder.
        const QString copy = f.t.folder.File(QStringLiteral("case-%1/VK-1000").arg(int(&c - cases)));
        // The parent, for example case-2 for the third case, belongs to one case alone, so link
        // targets such as gone.csv and fifo cannot collide. The copy keeps VK-1000 as its last
        // path component, the name of the project.
        const QString outside = QFileInfo(copy).path();
        ASSERT_TRUE(QDir().mkpath(copy));
        for (auto it = demo.begin(); it != demo.end(); ++it) {
            QFile out(copy + QLatin1Char('/') + it.key());
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(it.value());
        }
        const QString path = tables::FolderFilePath(copy, c.file);
        // The table's own file has to go first: mkfifo, link and mkdir all fail on a name that is
        // already taken.
        QFile::remove(path);
        // An ASSERT that fails inside a plant function returns from that function alone. The
        // failure is recorded and fails the test, but the loop still runs the rest of the case.
        c.plant(path, outside);
        // The box texts and the system calls add up over all cases, so both counts are taken right
        // before the export and just what comes after them is examined.
        const qsizetype shown = f.t.script.msgbox.texts().size();
        f.t.script.msgbox.Answer(ui::vbOK);
        const qsizetype calls = f.system().calls().size();
        // The picked path is SystemClient.csv, which no case replaces, so the hostile file is met
        // as one of the folder's tables and not as the picked file.
        ASSERT_TRUE(f.ExportTablesFromTheMenu(tables::FolderFilePath(copy, FolderFile::SystemClient)));
        const QStringList texts = f.t.script.msgbox.texts().mid(shown);
        // last() on an empty list is undefined, so a run without any box has to end the test here.
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts.last().contains(tables::Format(c.file).FileName())) << texts.last().toStdString();
        EXPECT_EQ(f.MaintainCallsSince(calls), QStringList());
    }
}

// A link is not refused for being a link: when it leads to a regular file, the reading goes
// through it and gives the same tables. Together with the hostile cases this fixes the rule that
// the target decides.
TEST_F(FolderSafety, ALinkToATableFileElsewhereIsFollowedForReading)
{
    const QString folder = DemoFolder();
    ASSERT_TRUE(f.ReadFolder(folder));
    // The reference comes from a first reading of the folder, not from the SAP data. The writer
    // cleans separators and double quotes out of descriptions, so memory straight from SAP could
    // differ without any link being involved.
    const QString before = f.MemoryText();
    const QString elsewhere = f.t.folder.File(QStringLiteral("Activity-elsewhere.csv"));
    const QString path = tables::FolderFilePath(folder, FolderFile::Activity);
    ASSERT_TRUE(QFile::rename(path, elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, path));
    ASSERT_TRUE(f.ReadFolder(folder));
    EXPECT_EQ(f.MemoryText(), before);
}

// The link sits where the import will write Activity.csv. Writing through it would overwrite the
// victim, so the import has to put a new regular file in the link's place.
TEST_F(FolderSafety, TablesImportReplacesAPlantedLinkAndLeavesItsTargetAlone)
{
    // The folder is made by hand before any import, under the name the import gives the demo
    // project's folder. Under another name the import would never meet the link.
    const QString folder = f.root + QStringLiteral("/VK-1000");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString victim = f.t.folder.File(QStringLiteral("victim.txt"));
    rt::WriteAnsiLines(victim, {QStringLiteral("precious")});
    const QString planted = tables::FolderFilePath(folder, FolderFile::Activity);
    ASSERT_TRUE(QFile::link(victim, planted));

    f.ImportTablesFromTheMenu();
    EXPECT_EQ(testsupport::ReadBytes(victim), QByteArray("precious\r\n"));
    const QFileInfo info(planted);
    // The golden comparison below follows links and would also pass if the table had been written
    // through the link, so the kind of entry is checked on its own.
    EXPECT_FALSE(info.isSymLink());
    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ReadBytes(planted),
                                           QStringLiteral("tables/golden/VK-1000/Activity.csv")));
}

// The old folder as it was, with a file of the user's own beside the tables and a subfolder.
struct OldFolder {
    QString folder;
    QMap<QString, QByteArray> bytes;

    // Leaves a folder written under "," while the program is set to ";" again. The next import
    // would therefore write different bytes, and an unchanged folder proves that nothing was
    // replaced.
    explicit OldFolder(TablesFixture& f)
    {
        f.UseSeparator(QStringLiteral(","));
        folder = f.ImportTablesFromTheMenu();
        rt::WriteAnsiLines(folder + QStringLiteral("/notes.txt"), {QStringLiteral("mine")});
        QDir().mkdir(folder + QStringLiteral("/drafts"));
        rt::WriteAnsiLines(folder + QStringLiteral("/drafts/a.txt"), {QStringLiteral("draft")});
        // The bytes are taken after notes.txt is added, so the comparisons cover the user's file
        // as well as the tables.
        bytes = TablesFixture::FolderBytes(folder);
        f.UseSeparator(QStringLiteral(";"));
    }
};

// The import fails partway through the set of files. The test then checks that the old folder is
// unchanged, that the root holds nothing else, and that a later import with room succeeds.
TEST_F(FolderSafety, ADiskThatFillsOnALaterFileLeavesTheOldFolderWhole)
{
    const OldFolder old(f);
    // These two sizes are what makes the failure come late: the limit of 8192 bytes lies above
    // ProjectDefinition.csv and below Activity.csv. If the demo data changes so that this no
    // longer holds, the test stops here instead of checking a different failure.
    ASSERT_LT(old.bytes.value(QStringLiteral("ProjectDefinition.csv")).size(), 8192);
    ASSERT_GT(old.bytes.value(QStringLiteral("Activity.csv")).size(), 8192);
    const qsizetype shown = f.t.script.msgbox.texts().size();
    f.t.script.msgbox.Answer(ui::vbOK);
    {
        // The limit lasts until the end of this block, so the checks and the second import below
        // run without it.
        const testsupport::DiskLimit full(8192);
        f.ImportTablesFromTheMenu();
    }
    const QStringList texts = f.t.script.msgbox.texts().mid(shown);
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.join(QLatin1Char('\n')).contains(QStringLiteral("Disk full"))) << texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(TablesFixture::FolderBytes(old.folder), old.bytes);
    EXPECT_EQ(Entries(f.root), QStringList{QStringLiteral("VK-1000")}) << "no staging folder stays behind";

    // With room again the whole new set is written, the user's own files kept.
    f.ImportTablesFromTheMenu();
    const auto now = TablesFixture::FolderBytes(old.folder);
    EXPECT_EQ(now.value(QStringLiteral("notes.txt")), old.bytes.value(QStringLiteral("notes.txt")));
    // The header with ";" shows that the file is from the new set, since the old one was written
    // with ",".
    EXPECT_TRUE(now.value(QStringLiteral("Activity.csv")).startsWith("Network;Activity;"));
    EXPECT_EQ(testsupport::ReadBytes(old.folder + QStringLiteral("/drafts/a.txt")), QByteArray("draft\r\n"));
    EXPECT_EQ(Entries(f.root), QStringList{QStringLiteral("VK-1000")});
}

// The folder can be read but not changed. The import has to ask the user to close the table, name
// the file it could not write and leave the old bytes in place.
TEST_F(FolderSafety, AFolderThatMayNotBeChangedIsNamedAndKept)
{
    const OldFolder old(f);
    const qsizetype shown = f.t.script.msgbox.texts().size();
    // Two answers are queued because two boxes follow: the request to close the table and the
    // message that names the file.
    f.t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK);
    // Read and execute rights allow listing the folder and opening its files, but not creating,
    // renaming or removing an entry in it.
    std::filesystem::permissions(old.folder.toStdString(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        // A process with root's rights is not held back by permission bits, so without this the
        // import could succeed when the tests run as root.
        testsupport::WithoutFileOverride asEverybody;
        f.ImportTablesFromTheMenu();
    }
    // The rights come back before the checks, and also so that the temporary folder can be emptied
    // afterwards.
    std::filesystem::permissions(old.folder.toStdString(), std::filesystem::perms::owner_all);
    const QStringList texts = f.t.script.msgbox.texts().mid(shown);
    // The next line indexes the second box from the end, which needs at least two texts.
    ASSERT_GE(texts.size(), 2);
    EXPECT_EQ(texts[texts.size() - 2], QStringLiteral("Please, close your SystemClient table and try again!"));
    EXPECT_TRUE(texts.last().contains(QStringLiteral("SystemClient.csv"))) << texts.last().toStdString();
    EXPECT_EQ(TablesFixture::FolderBytes(old.folder), old.bytes);
}

// The child of the kill probe: Tables > Import PS of the demo project again and again into the same folder,
// under one separator and then the other, so that every file of the folder differs between the two; the two
// states are kept first as references.
TEST(FolderKillProbe, DISABLED_ImportsForEver)
{
    // The DISABLED_ prefix keeps GoogleTest from running this endless test by default. If somebody
    // asks for disabled tests without a probe folder, it skips itself instead of looping.
    const QString probe = testsupport::KillProbeFolder();
    if (probe.isEmpty())
        GTEST_SKIP() << "runs as the child of a kill probe only";
    TablesFixture f;
    f.root = probe + QStringLiteral("/root");
    QDir().mkpath(f.root);
    for (int i = 0;; ++i) {
        // Even rounds write with ";" and odd ones with ",", so round 0 gives the semicolon
        // reference and round 1 the comma reference. From then on each import replaces a complete
        // set by the other one.
        f.UseSeparator(i % 2 ? QStringLiteral(",") : QStringLiteral(";"));
        const QString folder = f.ImportTablesFromTheMenu();
        if (i < 2) {
            const QString reference = probe + (i ? QStringLiteral("/comma") : QStringLiteral("/semicolon"));
            QDir().mkpath(reference);
            const auto files = TablesFixture::FolderBytes(folder);
            for (auto it = files.begin(); it != files.end(); ++it) {
                QFile out(reference + QLatin1Char('/') + it.key());
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                out.write(it.value());
            }
        }
        // Readiness is reported after both references are complete. A kill before that could leave
        // a half-written reference, and the comparison in the parent would mean nothing.
        if (i == 1)
            testsupport::KillProbeReady(probe);
    }
}

// Runs the endless import as a child that gets killed and looks at the folder it leaves. Whole
// maps of names and bytes are compared, so one file from the other set is enough to fail.
TEST(FolderKillProbe, AKillDuringTablesImportLeavesTheFolderWhollyOldOrWhollyNew)
{
    testsupport::TempFolder temp;
    const int killed = testsupport::KillProbeRuns(
        QStringLiteral("FolderKillProbe.DISABLED_ImportsForEver"), temp.path(), 10, 600, 31, [](const QString& probe) {
            const auto folder = TablesFixture::FolderBytes(probe + QStringLiteral("/root/VK-1000"));
            const auto semicolon = TablesFixture::FolderBytes(probe + QStringLiteral("/semicolon"));
            const auto comma = TablesFixture::FolderBytes(probe + QStringLiteral("/comma"));
            // Without these two checks, empty or equal references would let the comparison pass
            // without showing anything.
            ASSERT_EQ(semicolon.size(), 11);
            ASSERT_NE(semicolon, comma);
            EXPECT_TRUE(folder == semicolon || folder == comma) << "a folder mixing old and new files";
        });
    EXPECT_GE(killed, 8) << "the child did not get under way";
}

} // namespace
} // namespace tablestest
