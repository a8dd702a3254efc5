// SPDX-License-Identifier: MIT
// The system list, the demo system of first use, and the sapsim tool.

#include "platform/sapsim/tool/sapsim_commands.h"
#include "tests/platform/sapsim/sap_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Runs the system list, a host's first use and the command-line tool against files in temporary
// folders. The tool tests call its entry point in-process, with string streams for the password
// input and both outputs, and judge it by exit code and text. Two of them then open the database
// directly and count rows, so they do not rely on the tool's own output alone. Within a test the
// calls build on each other: the system is created first, then clients, then users or projects in
// them.
TEST(SapSystems, SystemListRoundTrip)
{
    testsupport::TempFolder folder;
    sapgui::SystemList list;
    // One database path is relative and the other absolute; both must come back from the file
    // exactly as they were written.
    list.entries << sapgui::SystemEntry{QStringLiteral("QAS - Quality"), QStringLiteral("QAS"), QStringLiteral("qas.local"),
                                        QStringLiteral("01"), QStringLiteral("QAS.sqlite")}
                 << sapgui::SystemEntry{QStringLiteral("PRD"), QStringLiteral("PRD"), QStringLiteral("prd.local"),
                                        QStringLiteral("02"), QStringLiteral("/x/PRD.sqlite")};
    const QString path = folder.File(QStringLiteral("sub/saplogon.ini"));
    list.Save(path);
    const auto read = sapgui::SystemList::Load(path);
    EXPECT_EQ(read.entries, list.entries);
    // The lookup goes by system id and ignores case: "qas" finds QAS. An unknown id gives an empty
    // result, so callers must test it before they dereference it.
    EXPECT_EQ(read.Find(QStringLiteral("qas"))->description, QStringLiteral("QAS - Quality"));
    EXPECT_EQ(read.Find(QStringLiteral("PRD"))->hostName, QStringLiteral("prd.local"));
    EXPECT_FALSE(read.Find(QStringLiteral("DEV")));
    // A missing file counts as an empty list, not as an error.
    EXPECT_TRUE(sapgui::SystemList::Load(folder.File(QStringLiteral("missing.ini"))).entries.isEmpty());
}

TEST(SapSystems, FirstUseCreatesTheDemoSystemOnce)
{
    testsupport::TempFolder folder;
    sapsim::SapPaths paths{folder.File(QStringLiteral("cfg")), folder.File(QStringLiteral("db"))};
    const auto demo = sapsim::DemoSettings();
    {
        // The inner block ends the first host and its open system, so the second host has to read
        // everything back from disk.
        sapsim::Host host(paths, sapsim::HashStrength::Minimal);
        const auto list = host.Systems();
        ASSERT_EQ(list.entries.size(), 1);
        EXPECT_EQ(list.entries[0].systemId, demo.systemId);
        EXPECT_TRUE(QFileInfo::exists(host.DatabasePath(list.entries[0])));
        auto system = host.SystemAt(host.DatabasePath(list.entries[0]));
        EXPECT_TRUE(system->HasClient(demo.client));
        // CheckLogon answers with an empty result when the logon is accepted.
        EXPECT_TRUE(system->CheckLogon(demo.client, demo.user, demo.password).isEmpty());
        // Client 300 is a marker: a demo system that was created anew on the second start would
        // not contain it.
        system->AddClient(QStringLiteral("300"), QStringLiteral("kept"));
    }
    sapsim::Host again(paths, sapsim::HashStrength::Minimal);
    const auto list = again.Systems();
    ASSERT_EQ(list.entries.size(), 1);
    auto reopened = again.SystemAt(again.DatabasePath(list.entries[0]));
    EXPECT_TRUE(reopened->HasClient(QStringLiteral("300")));
    // A reopened system hashes new users at its host's strength, not the interactive cost.
    EXPECT_EQ(reopened->hashStrength(), sapsim::HashStrength::Minimal);
}

TEST(SapSystems, ToolCreatesAndShows)
{
    testsupport::TempFolder folder;
    const QString db = folder.File(QStringLiteral("T01.sqlite"));
    // The input string stands in for the console, where create and add-user read the password.
    // Error text is dropped here, and output is appended to the caller's string.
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
    // Without this, text from the earlier commands would still be in the string and could satisfy
    // the checks on show.
    out.clear();
    // The last argument limits the rows printed. Client 200 was added without --empty, so it
    // already holds the seed's company codes.
    EXPECT_EQ(run({QStringLiteral("show"), db, QStringLiteral("200"), QStringLiteral("T001"), QStringLiteral("2")}, {}, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("Vek Brasil Ltda"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("2 rows")));
    EXPECT_NE(run({QStringLiteral("show"), db, QStringLiteral("200"), QStringLiteral("NOPE")}, {}, &out), 0);
    // The final 300 is the number of relations, counted in AFAB below. The optional element count
    // is left out here and given as 40 in the next call.
    EXPECT_EQ(run({QStringLiteral("generate"), db, QStringLiteral("200"), QStringLiteral("gen-1"), QStringLiteral("250"),
                   QStringLiteral("300")},
                  {}, &out),
              0)
        << out.toStdString();
    EXPECT_EQ(run({QStringLiteral("generate"), db, QStringLiteral("200"), QStringLiteral("gen-2"), QStringLiteral("250"),
                   QStringLiteral("300"), QStringLiteral("40")},
                  {}, &out),
              0)
        << out.toStdString();

    // An unknown command exits with 2, which sets it apart from a known command with refused
    // arguments, which exits with 1.
    EXPECT_EQ(run({QStringLiteral("bogus")}, {}, &out), 2);

    auto system = sapsim::System::Open(db);
    // The user was added as "bob" and logs on as "BOB", so the case of a user name must not
    // matter. Project names are likewise given as "gen-1" and found as "GEN-1".
    EXPECT_TRUE(system->CheckLogon(QStringLiteral("200"), QStringLiteral("BOB"), QStringLiteral("Bob-pass-2")).isEmpty());
    EXPECT_TRUE(system->CheckLogon(QStringLiteral("100"), QStringLiteral("ADMIN"), QStringLiteral("Tool-pass-1")).isEmpty());
    // AFAB is narrowed through the networks of GEN-1, because GEN-2 was also generated with 300
    // relations in the same client and would otherwise be counted too.
    sapsim::Statement relations(system->db().handle(),
                                QStringLiteral("SELECT COUNT(*) FROM AFAB WHERE MANDT = '200' AND NETWORK_PREDECESSOR IN "
                                               "(SELECT NETWORK FROM AFKO WHERE MANDT = '200' AND PROJECT_DEFINITION = 'GEN-1')"));
    ASSERT_TRUE(relations.Step());
    EXPECT_EQ(relations.Int(0), 300);
    // The requested element count is a total, not an addition: asking for 40 gives 40 rows in PRPS
    // with the project's own element included. Without the argument the result is 4.
    for (const auto& [project, elements] : {std::pair{"GEN-1", 4}, std::pair{"GEN-2", 40}}) {
        sapsim::Statement wbs(system->db().handle(),
                              QStringLiteral("SELECT COUNT(*) FROM PRPS WHERE MANDT = '200' AND PROJECT_DEFINITION = '%1'")
                                  .arg(QString::fromLatin1(project)));
        ASSERT_TRUE(wbs.Step());
        EXPECT_EQ(wbs.Int(0), elements) << project << ": the project, one element per network, the rest as asked";
    }
}

TEST(SapSystems, ToolRefusesNonsenseArguments)
{
    testsupport::TempFolder folder;
    const QString db = folder.File(QStringLiteral("T03.sqlite"));
    // Output and error go to local strings when the caller passes no pointer. A password is on
    // offer in every run, so a refusal cannot come from missing input.
    auto run = [](const QStringList& args, QString* out = nullptr, QString* err = nullptr) {
        QString in = QStringLiteral("Tool-pass-1\n"), o, e;
        QTextStream inStream(&in), outStream(out ? out : &o), errStream(err ? err : &e);
        return sapsim::tool::Run(args, inStream, outStream, errStream);
    };
    ASSERT_EQ(run({QStringLiteral("create"), db, QStringLiteral("100"), QStringLiteral("ADMIN")}), 0);
    // Malformed and absent values get different messages: "20a" is not a client number at all,
    // while "999" is well formed but not in the system. The long user name has 16 characters
    // against a limit of 12.
    const struct {
        QStringList args;
        const char* said;
    } cases[] = {
        {{"create", folder.File("T04.sqlite"), "1", "ADMIN"}, "client \"1\" is not three digits"},
        {{"add-client", db, "20a"}, "client \"20a\" is not three digits"},
        {{"add-user", db, "100", "A_VERY_LONG_NAME"}, "user name \"A_VERY_LONG_NAME\" must have 1 to 12 characters"},
        {{"generate", db, "100", "GEN-2", "ten", "5"}, "\"ten\" is not a count"},
        {{"generate", db, "100", "GEN-2", "10", "-5"}, "\"-5\" is not a count"},
        {{"generate", db, "100", "GEN-2", "10", "5", "many"}, "\"many\" is not a count"},
        {{"show", db, "100", "T001", "-1"}, "\"-1\" is not a count"},
        {{"show", db, "999", "T001"}, "no client 999 in"},
        {{"load-seed", db, "999"}, "no client 999 in"},
        {{"show", folder.File("missing.sqlite"), "100", "T001"}, "no system"},
    };
    for (const auto& c : cases) {
        QString out, err;
        EXPECT_EQ(run(c.args, &out, &err), 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(err.contains(QString::fromLatin1(c.said))) << err.toStdString();
        // A refusal speaks through the error stream alone, so a script that reads the output gets
        // no partial result.
        EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    }
    // The client number is checked before the database is created, so a refused create leaves no
    // file behind.
    EXPECT_FALSE(QFile::exists(folder.File("T04.sqlite")));
    QString out;
    ASSERT_EQ(run({QStringLiteral("show"), db, QStringLiteral("100"), QStringLiteral("USR02")}, &out), 0);
    // The user table can be shown, but the stored hash is masked: its usual prefix must not reach
    // the output.
    EXPECT_TRUE(out.contains(QStringLiteral("ADMIN")));
    EXPECT_TRUE(out.contains(QStringLiteral("*****")));
    EXPECT_FALSE(out.contains(QStringLiteral("$argon2"))) << out.toStdString();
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
    // The table name is put into the SQL text because a bound parameter can only stand for a
    // value. The fallback of -1 fails both the check for zero and the check for more than zero, so
    // a query without a result cannot pass.
    auto count = [&](const char* table, const char* client) {
        sapsim::Statement s(system->db().handle(),
                            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE MANDT = ?").arg(QLatin1String(table)));
        s.BindAll(QString::fromLatin1(client));
        return s.Step() ? s.Int(0) : -1;
    };
    // Client 100 got its --empty from create and client 200 from add-client; both ways must leave
    // the project tables empty and the customizing filled.
    for (const char* client : {"100", "200"}) {
        for (const char* table : {"PROJ", "PRPS", "PRHI", "MLST", "AFKO", "AFVC", "AFAB", "RESB"})
            EXPECT_EQ(count(table, client), 0) << table << " in " << client;
        for (const char* table : {"TCJ4T", "TCN4T", "MT001W", "CRHD", "V_AUART", "NRIV", "T430T"})
            EXPECT_GT(count(table, client), 0) << table << " in " << client;
    }
    // Client 300 was added without --empty and serves as the contrast: its one project shows that
    // the zeros above come from the option.
    EXPECT_EQ(count("PROJ", "300"), 1);
}

} // namespace
