// SPDX-License-Identifier: MIT
// The files of a project folder, byte for byte: the demo project read from the simulated system, with a
// few texts that hold the separator and double quotes.

#include "platform/runtime/ansi_file.h"
#include "tables/write_tables.h"
#include "tests/tables/tables_fixture.h"

#include <gtest/gtest.h>

namespace tablestest
{
namespace
{

using tables::FolderFile;

class FolderFormat : public ::testing::Test
{
  protected:
    TablesFixture f;
};

TEST_F(FolderFormat, DemoProjectFilesMatchTheirGoldens)
{
    f.ReadFromSap(QStringLiteral("VK-1000"));
    f.TypeTexts();
    const QString folder = f.WriteFolder(f.root);
    const auto files = TablesFixture::FolderBytes(folder);
    EXPECT_EQ(files.size(), 11);
    for (auto it = files.begin(); it != files.end(); ++it)
        EXPECT_TRUE(testsupport::MatchesGolden(it.value(), QStringLiteral("tables/golden/VK-1000/") + it.key()));
}

TEST_F(FolderFormat, NetworkRoadWritesSystemClientAndNetworkFilesUnderTheNetworkName)
{
    f.ReadFromSap(QStringLiteral("VK-1000"));
    App& app = f.app();
    const QString network = app.tables.gENetwork->Value(1, QStringLiteral("NETWORK")).toString();
    app.settings.Project = network + QStringLiteral("Net");
    const QString folder = f.WriteFolder(f.root, QStringLiteral("IN"));
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/") + network + QStringLiteral("Net")));
    const auto files = TablesFixture::FolderBytes(folder);
    EXPECT_FALSE(files.contains(QStringLiteral("ProjectDefinition.csv")));
    EXPECT_FALSE(files.contains(QStringLiteral("WbsElement.csv")));
    EXPECT_TRUE(testsupport::MatchesGolden(files.value(QStringLiteral("SystemClient.csv")),
                                           QStringLiteral("tables/golden/network/SystemClient.csv")));
    EXPECT_EQ(files.value(QStringLiteral("Relation.csv")),
              testsupport::ReadBytes(testsupport::SourcePath(QStringLiteral("tables/golden/VK-1000/Relation.csv"))));
}

TEST_F(FolderFormat, TablesWithoutRowsWriteNoFileAndEmptyOneLeftByAnEarlierWriting)
{
    f.ReadFromSap(QStringLiteral("VK-1000"));
    App& app = f.app();
    const QString folder = f.WriteFolder(f.root);
    app.tables.gEWbsMilestoneTable->Clear();
    app.tables.gEActivityTable->Clear();
    f.WriteFolder(f.root);
    const auto files = TablesFixture::FolderBytes(folder);
    // Old rows never come back: the files keep their header alone.
    EXPECT_EQ(files.value(QStringLiteral("WbsMilestone.csv")).count('\n'), 1);
    EXPECT_EQ(files.value(QStringLiteral("Activity.csv")).count('\n'), 1);
    EXPECT_EQ(files.value(QStringLiteral("ActivityElement.csv")).count('\n'), 1);
    EXPECT_GT(files.value(QStringLiteral("Relation.csv")).count('\n'), 1);

    // A new folder gets no file for an empty table, and none at all below the networks without networks.
    app.tables.gENetwork->Clear();
    app.settings.Project = QStringLiteral("VK-1000-B");
    const auto fresh = TablesFixture::FolderBytes(f.WriteFolder(f.root));
    EXPECT_EQ(fresh.keys(),
              (QStringList{"ProjectDefinition.csv", "SystemClient.csv", "WbsElement.csv", "WbsHierarchie.csv"}));
}

TEST_F(FolderFormat, SystemClientStaysWhileTheWbsChangeWritesTheTables)
{
    f.ReadFromSap(QStringLiteral("VK-1000"));
    App& app = f.app();
    const QString folder = f.WriteFolder(f.root);
    const QString path = tables::FolderFilePath(folder, FolderFile::SystemClient);
    rt::WriteAnsiLines(path, {QStringLiteral("kept")});
    app.tablesState.gChangeMode = QStringLiteral("Excel");
    f.WriteFolder(f.root);
    EXPECT_EQ(testsupport::ReadBytes(path), QByteArray("kept\r\n"));
}

TEST(PercentComplete, FollowsTheFinishDateOrTheWorkRatio)
{
    struct Case {
        const char* finish;
        const char* complete;
        double actual, forecast;
        int expected;
    } cases[] = {
        {"20260301", "X", 1, 8, 100}, // finished: whatever the work says
        {"00000000", "X", 0, 0, 0},   // no date, no forecast work
        {"20260301", "", 5, 8, 62},   // a date without "Complete" does not count; 62.5 to the even 62
        {"00000000", "", 7, 8, 88},   // 87.5 to the even 88
        {"00000000", "", 12, 8, 150},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tables::PercentComplete(QString::fromLatin1(c.finish), QString::fromLatin1(c.complete), c.actual,
                                          c.forecast),
                  c.expected)
            << c.finish << " " << c.actual << "/" << c.forecast;
    EXPECT_THROW(tables::PercentComplete(QStringLiteral("00000000"), {}, 400, 1), rt::RuntimeError);
}

} // namespace
} // namespace tablestest
