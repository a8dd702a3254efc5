// SPDX-License-Identifier: MIT
// The system list, the demo system of first use, and the sapsim tool.

#include "tests/platform/sapsim/sap_fixture.h"

#include "platform/sapsim/tool/sapsim_commands.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(SapSystems, SystemListRoundTrip)
{
    testsupport::TempFolder folder;
    sapgui::SystemList list;
    list.entries << sapgui::SystemEntry{QStringLiteral("QAS - Quality"), QStringLiteral("QAS"), QStringLiteral("qas.local"),
                                        QStringLiteral("01"), QStringLiteral("QAS.sqlite")}
                 << sapgui::SystemEntry{QStringLiteral("PRD"), QStringLiteral("PRD"), QStringLiteral("prd.local"),
                                        QStringLiteral("02"), QStringLiteral("/x/PRD.sqlite")};
    const QString path = folder.File(QStringLiteral("sub/saplogon.ini"));
    list.Save(path);
    const auto read = sapgui::SystemList::Load(path);
    EXPECT_EQ(read.entries, list.entries);
    EXPECT_EQ(read.Find(QStringLiteral("qas"))->description, QStringLiteral("QAS - Quality"));
    EXPECT_EQ(read.Find(QStringLiteral("PRD"))->hostName, QStringLiteral("prd.local"));
    EXPECT_FALSE(read.Find(QStringLiteral("DEV")));
    EXPECT_TRUE(sapgui::SystemList::Load(folder.File(QStringLiteral("missing.ini"))).entries.isEmpty());
}

TEST(SapSystems, FirstUseCreatesTheDemoSystemOnce)
{
    testsupport::TempFolder folder;
    sapsim::SapPaths paths{folder.File(QStringLiteral("cfg")), folder.File(QStringLiteral("db"))};
    const auto demo = sapsim::DemoSettings();
    {
        sapsim::Host host(paths, sapsim::HashStrength::Minimal);
        const auto list = host.Systems();
        ASSERT_EQ(list.entries.size(), 1);
        EXPECT_EQ(list.entries[0].systemId, demo.systemId);
        EXPECT_TRUE(QFileInfo::exists(host.DatabasePath(list.entries[0])));
        auto system = host.SystemAt(host.DatabasePath(list.entries[0]));
        EXPECT_TRUE(system->HasClient(demo.client));
        EXPECT_TRUE(system->CheckLogon(demo.client, demo.user, demo.password).isEmpty());
        system->AddClient(QStringLiteral("300"), QStringLiteral("kept"));
    }
    sapsim::Host again(paths, sapsim::HashStrength::Minimal);
    const auto list = again.Systems();
    ASSERT_EQ(list.entries.size(), 1);
    EXPECT_TRUE(again.SystemAt(again.DatabasePath(list.entries[0]))->HasClient(QStringLiteral("300")));
}

TEST(SapSystems, ToolCreatesAndShows)
{
    testsupport::TempFolder folder;
    const QString db = folder.File(QStringLiteral("T01.sqlite"));
    auto run = [](const QStringList& args, const QString& input, QString* output) {
        QString in = input, err;
        QTextStream inStream(&in), outStream(output), errStream(&err);
        return sapsim::tool::Run(args, inStream, outStream, errStream);
    };
    QString out;
    EXPECT_EQ(run({QStringLiteral("create"), db, QStringLiteral("100"), QStringLiteral("ADMIN")},
                  QStringLiteral("Tool-pass-1\n"), &out),
              0);
    EXPECT_EQ(run({QStringLiteral("add-client"), db, QStringLiteral("200")}, {}, &out), 0);
    EXPECT_EQ(run({QStringLiteral("add-user"), db, QStringLiteral("200"), QStringLiteral("bob")},
                  QStringLiteral("Bob-pass-2\n"), &out),
              0);
    out.clear();
    EXPECT_EQ(run({QStringLiteral("show"), db, QStringLiteral("200"), QStringLiteral("T001"), QStringLiteral("2")}, {}, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("Vek Brasil Ltda"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("2 rows")));
    EXPECT_NE(run({QStringLiteral("show"), db, QStringLiteral("200"), QStringLiteral("NOPE")}, {}, &out), 0);
    EXPECT_EQ(run({QStringLiteral("generate"), db, QStringLiteral("200"), QStringLiteral("gen-1"), QStringLiteral("250"),
                   QStringLiteral("300")},
                  {}, &out),
              0)
        << out.toStdString();

    EXPECT_EQ(run({QStringLiteral("bogus")}, {}, &out), 2);

    auto system = sapsim::System::Open(db);
    EXPECT_TRUE(system->CheckLogon(QStringLiteral("200"), QStringLiteral("BOB"), QStringLiteral("Bob-pass-2")).isEmpty());
    EXPECT_TRUE(system->CheckLogon(QStringLiteral("100"), QStringLiteral("ADMIN"), QStringLiteral("Tool-pass-1")).isEmpty());
    sapsim::Statement relations(system->db().handle(),
                                QStringLiteral("SELECT COUNT(*) FROM AFAB WHERE MANDT = '200' AND NETWORK_PREDECESSOR IN "
                                               "(SELECT NETWORK FROM AFKO WHERE MANDT = '200' AND PROJECT_DEFINITION = 'GEN-1')"));
    ASSERT_TRUE(relations.Step());
    EXPECT_EQ(relations.Int(0), 300);
}

TEST(SapSystems, ToolMakesAClientWithCustomizingAndNoProject)
{
    testsupport::TempFolder folder;
    const QString db = folder.File(QStringLiteral("T02.sqlite"));
    auto run = [](const QStringList& args, const QString& input) {
        QString in = input, out, err;
        QTextStream inStream(&in), outStream(&out), errStream(&err);
        return sapsim::tool::Run(args, inStream, outStream, errStream);
    };
    ASSERT_EQ(run({QStringLiteral("create"), db, QStringLiteral("100"), QStringLiteral("ADMIN"), QStringLiteral("--empty")},
                  QStringLiteral("Tool-pass-1\n")),
              0);
    ASSERT_EQ(run({QStringLiteral("add-client"), db, QStringLiteral("200"), QStringLiteral("--empty")}, {}), 0);
    ASSERT_EQ(run({QStringLiteral("add-client"), db, QStringLiteral("300")}, {}), 0);
    auto system = sapsim::System::Open(db);
    auto count = [&](const char* table, const char* client) {
        sapsim::Statement s(system->db().handle(),
                            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MANDT = ?").arg(QLatin1String(table)));
        s.BindAll(QString::fromLatin1(client));
        return s.Step() ? s.Int(0) : -1;
    };
    for (const char* client : {"100", "200"}) {
        for (const char* table : {"PROJ", "PRPS", "PRHI", "MLST", "AFKO", "AFVC", "AFAB", "RESB"})
            EXPECT_EQ(count(table, client), 0) << table << " in " << client;
        for (const char* table : {"TCJ4T", "TCN4T", "MT001W", "CRHD", "V_AUART", "NRIV", "T430T"})
            EXPECT_GT(count(table, client), 0) << table << " in " << client;
    }
    EXPECT_EQ(count("PROJ", "300"), 1);
}

} // namespace
