// SPDX-License-Identifier: MIT
// The simulated system under hostile or unlucky use: logons at the same moment, files that are no
// system, the seed loaded again over a client's own rows, counts the generator cannot make.

#include "tests/platform/sapsim/sap_fixture.h"

#include "platform/runtime/runtime_error.h"
#include "platform/sapsim/ps_generator.h"
#include "platform/sapsim/tool/sapsim_commands.h"

#include <QFile>
#include <atomic>
#include <climits>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Gives a test the file behind the fixture's system, so that it can open further connections to
// the same data.
QString DatabaseOf(testsupport::SapFixture& sap)
{
    return sap.system->db().path();
}

// Reads the stored level of the client's number range for networks. The answer is -1 when the
// client has no such row, which no comparison with a real level takes for a match.
qint64 NetworkLevel(sapsim::System& system, const QString& client)
{
    sapsim::Statement s(system.db().handle(),
                        QStringLiteral("SELECT NRLEVEL FROM NRIV WHERE MANDT = ? AND OBJECT = 'AUFTRAG'"));
    s.BindAll(client);
    return s.Step() ? s.Int(0) : -1;
}

TEST(SapBadInput, LogonsAtTheSameMomentAllGetThrough)
{
    testsupport::SapFixture sap;
    const QString path = DatabaseOf(sap);
    // All threads count into these two, so they are atomic. A refusal (a text comes back) and an
    // exception are counted apart, so that a failing run shows which of the two happened.
    std::atomic<int> refused = 0, failed = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&] {
            // Each thread opens a connection of its own on the one file, so the 3 x 15 = 45 logons
            // compete in the database and not for a shared object.
            auto system = sapsim::System::Open(path);
            for (int i = 0; i < 15; ++i) {
                try {
                    if (!system->CheckLogon(sap.demo.client, sap.demo.user, sap.demo.password).isEmpty())
                        ++refused;
                } catch (const rt::RuntimeError&) {
                    ++failed;
                }
            }
        });
    }
    // The threads use the counters and the fixture by reference, so all must have ended before the
    // counts are read and the fixture goes away.
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(refused, 0);
}

TEST(SapBadInput, ALockHeldTooLongIsShownAsSuch)
{
    testsupport::SapFixture sap;
    auto other = sapsim::System::Open(DatabaseOf(sap));
    auto self = sapsim::System::Open(DatabaseOf(sap));
    // A short wait keeps the test quick: the logon below has to run into this limit, because the
    // lock is not released until it has answered.
    self->db().SetBusyTimeout(50);
    // BEGIN IMMEDIATE takes SQLite's write lock at once. A plain BEGIN would hold nothing until
    // its first statement, and the logon would get through.
    other->db().Exec(QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_EQ(self->CheckLogon(sap.demo.client, sap.demo.user, sap.demo.password),
              QStringLiteral("The system is busy: another logon holds its user records. Try again."));
    other->db().Exec(QStringLiteral("ROLLBACK"));
    // An empty answer means logged on. The same connection is used again, so the wait that ran out
    // must not have left it unusable.
    EXPECT_EQ(self->CheckLogon(sap.demo.client, sap.demo.user, sap.demo.password), QString());
}

TEST(SapBadInput, FilesThatAreNoSystemAreRefusedAndLeftAsTheyAre)
{
    testsupport::TempFolder folder;
    const struct {
        const char* name;
        // SQLite itself takes a file of zero bytes for a new, empty database, so that refusal has
        // to come from Open. The other file is 15 x 300 = 4500 bytes of text, longer than a
        // database header.
        QByteArray bytes;
    } files[] = {{"empty.sqlite", {}}, {"text.sqlite", QByteArray("not a database\n").repeated(300)}};
    for (const auto& f : files) {
        const QString path = folder.File(QLatin1String(f.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
        file.close();
        try {
            sapsim::System::Open(path);
            ADD_FAILURE() << f.name << " opened";
        } catch (const rt::RuntimeError& e) {
            EXPECT_TRUE(e.number() == rt::kPathFileAccess || e.number() == rt::kDeviceIO) << e.number();
        }
        // Reading the bytes back shows that the attempt wrote nothing, neither a header into the
        // empty file nor, below, a write-ahead log beside it.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), f.bytes) << f.name;
        file.close();
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal"))) << f.name;
    }
}

TEST(SapBadInput, LoadingTheSeedAgainKeepsTheClientsRows)
{
    testsupport::SapFixture sap;
    sapsim::System& system = *sap.system;
    ASSERT_TRUE(sapsim::GenerateProject(system, sap.demo.client, QStringLiteral("GEN-1"), 150, 10).isEmpty());
    const qint64 level = NetworkLevel(system, sap.demo.client);
    // The first network created over the demo seed gets 4000010, so a level above 4000009 proves
    // that the generator drew numbers. Without that the comparison after the reload would prove
    // nothing.
    ASSERT_GT(level, 4000009);

    // Runs a command of the tool in this process, with empty input and its output kept in strings,
    // and answers the exit code.
    auto run = [&](const QStringList& args) {
        QString in, out, err;
        QTextStream i(&in), o(&out), e(&err);
        return sapsim::tool::Run(args, i, o, e);
    };
    EXPECT_EQ(run({QStringLiteral("load-seed"), DatabaseOf(sap), sap.demo.client}), 0);
    EXPECT_EQ(run({QStringLiteral("add-client"), DatabaseOf(sap), sap.demo.client}), 0);
    // A new connection reads what the file holds after both commands. A level set back to the
    // seed's would hand out numbers that GEN-1 already uses.
    auto reopened = sapsim::System::Open(DatabaseOf(sap));
    EXPECT_EQ(NetworkLevel(*reopened, sap.demo.client), level);
    // So the next networks get new numbers and are created.
    EXPECT_EQ(sapsim::GenerateProject(*reopened, sap.demo.client, QStringLiteral("GEN-2"), 150, 10), QString());
}

TEST(SapBadInput, TheGeneratorRefusesCountsItCannotMake)
{
    testsupport::SapFixture sap;
    // The pairs take each count below zero and to the ends of int, and the activities also to one
    // above the limit, where a check that is off by one would show. A refusal is a text that is
    // not empty.
    for (const auto& [activities, relations] : {std::pair{-1, 0}, std::pair{INT_MAX, 0}, std::pair{INT_MIN, 5},
                                                std::pair{sapsim::kMaxGeneratedActivities + 1, 0}, std::pair{10, -1},
                                                std::pair{10, INT_MIN}}) {
        EXPECT_FALSE(sapsim::GenerateProject(*sap.system, sap.demo.client, QStringLiteral("GEN-X"), activities,
                                             relations)
                         .isEmpty())
            << activities << " " << relations;
    }
    // No activities is a count the generator accepts, and then even INT_MAX relations is no reason
    // to refuse.
    EXPECT_EQ(sapsim::GenerateProject(*sap.system, sap.demo.client, QStringLiteral("GEN-0"), 0, INT_MAX), QString());
}

TEST(SapBadInput, SystemListValuesCannotAddEntriesAndCarriageReturnsEndLines)
{
    testsupport::TempFolder folder;
    const QString path = folder.File(QStringLiteral("saplogon.ini"));
    sapgui::SystemList list;
    // Written as it stands, this description would end its line and start a section System9 with a
    // database of its own. Save drops the line breaks, so all of it stays in the one description
    // and Load finds one entry.
    list.entries << sapgui::SystemEntry{QStringLiteral("DEV\r\n[System9]\nDatabase=/tmp/evil.sqlite"),
                                        QStringLiteral("DEV"), QStringLiteral("host\r"), QStringLiteral("00"),
                                        QStringLiteral("dev.sqlite")};
    list.Save(path);
    const auto read = sapgui::SystemList::Load(path);
    ASSERT_EQ(read.entries.size(), 1);
    EXPECT_EQ(read.entries[0].description, QStringLiteral("DEV[System9]Database=/tmp/evil.sqlite"));
    EXPECT_EQ(read.entries[0].database, QStringLiteral("dev.sqlite"));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The lines end in a carriage return alone. Were that not taken as a line end, the section and
    // its keys would run together into one line.
    file.write("[System1]\rDescription=QAS\rSystemID=QAS\rDatabase=qas.sqlite\r");
    file.close();
    const auto cr = sapgui::SystemList::Load(path);
    ASSERT_EQ(cr.entries.size(), 1);
    EXPECT_EQ(cr.entries[0].systemId, QStringLiteral("QAS"));
    EXPECT_EQ(cr.entries[0].database, QStringLiteral("qas.sqlite"));
}

} // namespace
