// SPDX-License-Identifier: MIT
// Which network of the target is the copy of which network of the source, through Project > Transfer PS
// on the simulated systems: what SAP's tables of both systems hold afterwards, row by row and field by
// field, and what the user and the log are told.

#include "core/fvek.h"
#include "import/fexpimp.h"
#include "platform/runtime/ansi_file.h"
#include "platform/sapsim/database.h"
#include "tables/network_pairing.h"
#include "tests/tables/tables_fixture.h"

#include <QFile>
#include <QMap>

namespace tablestest
{
namespace
{

const sapgui::SystemEntry kQas{QStringLiteral("QAS - Quality"), QStringLiteral("QAS"), QStringLiteral("localhost"),
                               QStringLiteral("01"), QStringLiteral("QAS.sqlite")};
const QString kProject = QStringLiteral("VK-1000");

// Runs sql on a system's database, binding args in order.
template <typename... Args> void Sql(sapsim::System& system, const QString& sql, const Args&... args)
{
    sapsim::Statement s(system.db().handle(), sql);
    s.BindAll(args...);
    s.Run();
}

// What a client holds of the project's networks: one line per row of AFKO, AFVC (activities and their
// elements), AFAB and the activity milestones of MLST, sorted. A network is named by its short text, since
// its number is the system's own; left out are what no Maintain sends (work done, costs, actual dates) and
// the milestone numbers SAP gives.
QStringList Holding(sapsim::System& system, const QString& client)
{
    QMap<QString, QString> name;
    {
        sapsim::Statement s(system.db().handle(), QStringLiteral("SELECT NETWORK, SHORT_TEXT FROM AFKO WHERE MANDT = ? "
                                                                 "AND PROJECT_DEFINITION = ?"));
        s.BindAll(client, kProject);
        while (s.Step())
            name.insert(s.Text(0), QStringLiteral("<") + s.Text(1) + QLatin1Char('>'));
    }
    static const QStringList kByDesign{QStringLiteral("MANDT"),
                                       QStringLiteral("WORK_FORECAST"),
                                       QStringLiteral("WORK_ACTUAL"),
                                       QStringLiteral("PLANNED_COST"),
                                       QStringLiteral("ACTUAL_COST"),
                                       QStringLiteral("ACTUAL_START_DATE"),
                                       QStringLiteral("ACTUAL_FINISH_DATE"),
                                       QStringLiteral("COMPLETE"),
                                       QStringLiteral("MILESTONE_NUMBER")};
    QStringList lines;
    for (const char* table : {"AFKO", "AFVC", "AFAB", "MLST"}) {
        sapsim::Statement s(system.db().handle(),
                            QStringLiteral("SELECT * FROM %1 WHERE MANDT = ?").arg(QLatin1String(table)));
        s.BindAll(client);
        while (s.Step()) {
            QStringList fields{QLatin1String(table)};
            bool ours = false;
            for (int c = 0; c < sqlite3_column_count(s.handle()); ++c) {
                const QString column = QString::fromUtf8(sqlite3_column_name(s.handle(), c));
                if (kByDesign.contains(column))
                    continue;
                QString value = s.Text(c);
                if (column.startsWith(QLatin1String("NETWORK")) && column != QLatin1String("NETWORK_TYPE")) {
                    ours = ours || name.contains(value);
                    value = name.value(value, value);
                }
                fields << column + QLatin1Char('=') + value;
            }
            if (ours)
                lines << fields.join(QLatin1Char('|'));
        }
    }
    lines.sort();
    return lines;
}

// The rows only one of two holdings has: "- " those expected and missing, "+ " those not expected.
QStringList Difference(const QStringList& actual, const QStringList& expected)
{
    QStringList out;
    for (const QString& line : expected)
        if (!actual.contains(line))
            out << QStringLiteral("- ") + line;
    for (const QString& line : actual)
        if (!expected.contains(line))
            out << QStringLiteral("+ ") + line;
    if (out.isEmpty() && actual.size() != expected.size())
        out << QStringLiteral("rows repeated");
    return out;
}

int Count(const QStringList& holding, const char* table)
{
    return int(std::count_if(holding.begin(), holding.end(),
                             [&](const QString& l) { return l.startsWith(QLatin1String(table) + QLatin1Char('|')); }));
}

// The network numbers of the project in a client, by short text.
QMap<QString, QString> Numbers(sapsim::System& system, const QString& client)
{
    QMap<QString, QString> numbers;
    sapsim::Statement s(
        system.db().handle(),
        QStringLiteral("SELECT SHORT_TEXT, NETWORK FROM AFKO WHERE MANDT = ? AND PROJECT_DEFINITION = ?"));
    s.BindAll(client, kProject);
    while (s.Step())
        numbers.insert(s.Text(0), s.Text(1));
    return numbers;
}

class TransferPairing : public ::testing::Test
{
  protected:
    TransferPairing()
    {
        const sapsim::SeedSettings& demo = f.t.sap->demo;
        qas = f.t.sap->host.AddSystem(kQas, QStringLiteral("200"), demo.user, demo.password);
    }
    sapsim::System& dev() { return f.system(); }
    QString Status() { return f.app().fvek().StatusBar1.Panels(1).Text(); }
    QString RecordPath() { return f.app().programFolder.File(QStringLiteral("TransferNetworks.csv")); }
    QString Log()
    {
        return rt::FromCp1252(rt::ReadAnsiBytes(f.app().programFolder.File(QStringLiteral("ErroMsgTable.txt"))));
    }

    // Project > Transfer PS from DEV/100 to QAS/200, as the user answers it: the project dialog, the
    // notice, the logon to QAS and, unless the transfer stops before, "Continue?" after the definition.
    void TransferFromTheMenu(bool stops = false)
    {
        App& app = f.app();
        if (app.sap.gConnected && app.sap.gBapi->Connection().System != QLatin1String("DEV")) {
            app.sap.gBapi->Connection().Logoff();
            app.sap.gConnected = false;
        }
        if (!app.sap.gConnected) {
            ASSERT_TRUE(f.t.LogOn());
        }
        f.t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& d) {
            d.cbprojeto.SetText(kProject);
            d.cok.UserClick();
        });
        f.t.script.msgbox.Answer(ui::vbOK); // the notice
        f.t.QueueLogon([](sapgui::LogonData& d) {
            d.system = kQas.description;
            d.systemId = kQas.systemId;
            d.client = QStringLiteral("200");
        });
        f.t.script.msgbox.Answer(stops ? ui::vbOK : ui::vbYes);
        ASSERT_TRUE(app.fvek().mtransferir.UserClick());
        EXPECT_EQ(f.t.script.msgbox.pending(), 0);
    }
    void ExpectSuccess()
    {
        EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
            << Status().toStdString();
    }

    // DEV gains network 000004000010 (internal numbering, the number DEV gives next) under element, with
    // the first three activities of the engineering network and its own texts.
    void GainNetwork(const QString& element, const QString& text)
    {
        const QString network = QStringLiteral("000004000010");
        Sql(dev(),
            QStringLiteral("UPDATE NRIV SET NRLEVEL = '000004000010' WHERE MANDT = '100' AND OBJECT = 'AUFTRAG'"));
        Sql(dev(),
            QStringLiteral("INSERT INTO AFKO SELECT MANDT, ?, NETWORK_TYPE, ?, PLANT, PROFIT_CTR, ?, MRP_CONTROLLER, "
                           "PROJECT_DEFINITION, PROFILE, SCHED_TYPE, START_DATE, FINISH_DATE FROM AFKO WHERE MANDT = "
                           "'100' AND NETWORK = '000004000001'"),
            network, text, element);
        sapsim::Statement columns(dev().db().handle(), QStringLiteral("SELECT * FROM AFVC LIMIT 1"));
        QStringList select;
        for (int c = 0; c < sqlite3_column_count(columns.handle()); ++c) {
            const QString column = QString::fromUtf8(sqlite3_column_name(columns.handle(), c));
            select << (column == QLatin1String("NETWORK")       ? QStringLiteral("'") + network + QLatin1Char('\'')
                       : column == QLatin1String("DESCRIPTION") ? QStringLiteral("'Fase 2 - ' || DESCRIPTION")
                                                                : column);
        }
        Sql(dev(), QStringLiteral("INSERT INTO AFVC SELECT %1 FROM AFVC WHERE MANDT = '100' AND NETWORK = "
                                  "'000004000001' AND ACTIVITY IN ('0010', '0020', '0030') AND ELEMENT = ''")
                       .arg(select.join(QStringLiteral(", "))));
    }

    TablesFixture f;
    std::shared_ptr<sapsim::System> qas;
};

// The case: after a first transfer, DEV gains a network under the element of its engineering
// network, numbered as QAS numbered the copy of that network. The second transfer creates it and updates
// the copy; QAS then holds DEV's networks and activities, no more, and a third transfer changes nothing.
TEST_F(TransferPairing, ANetworkTheSourceGainedIsCreatedAndNoOtherNetworkIsTakenForIt)
{
    TransferFromTheMenu();
    ExpectSuccess();
    const QString engineering = Numbers(*qas, QStringLiteral("200")).value(QStringLiteral("Engenharia do projeto"));
    ASSERT_EQ(engineering, QStringLiteral("000004000010")); // QAS's own number, the one DEV gives next
    EXPECT_TRUE(testsupport::MatchesGolden(rt::ReadAnsiBytes(RecordPath()),
                                           QStringLiteral("tables/golden/transfer/TransferNetworks.csv")));

    GainNetwork(QStringLiteral("VK-1000-01"), QStringLiteral("Engenharia - fase 2"));
    const QStringList source = Holding(dev(), QStringLiteral("100"));
    ASSERT_EQ(Count(source, "AFKO"), 4);
    TransferFromTheMenu();
    ExpectSuccess();
    const LogState& l = f.app().log;
    EXPECT_EQ(l.gNetworksCreated, 1);
    EXPECT_EQ(l.gActivitiesCreated, 3);
    EXPECT_EQ(l.gNetworksUpdated, 3);
    EXPECT_EQ(Difference(Holding(*qas, QStringLiteral("200")), source), QStringList());
    const QMap<QString, QString> numbers = Numbers(*qas, QStringLiteral("200"));
    EXPECT_EQ(numbers.value(QStringLiteral("Engenharia do projeto")), engineering);
    EXPECT_EQ(numbers.value(QStringLiteral("Engenharia - fase 2")), QStringLiteral("000004000011"));
    EXPECT_EQ(numbers.size(), 4);

    TransferFromTheMenu();
    ExpectSuccess();
    EXPECT_EQ(f.Created(), 0);
    EXPECT_EQ(Difference(Holding(*qas, QStringLiteral("200")), source), QStringList());
}

// DEV renumbers its engineering network, loses the utilities network and gains one under the
// construction element, numbered as QAS numbered the engineering copy. The copy of the renumbered network
// is updated in place, the gained one created under a temporary key; the copy of the lost network stays
// as it was (a transfer deletes nothing in the target); the log names both.
TEST_F(TransferPairing, RenumberedLostAndGainedNetworksOfTheSource)
{
    TransferFromTheMenu();
    ExpectSuccess();
    const QStringList first = Holding(*qas, QStringLiteral("200"));
    const QMap<QString, QString> before = Numbers(*qas, QStringLiteral("200"));

    GainNetwork(QStringLiteral("VK-1000-02"), QStringLiteral("Montagem - fase 2"));
    for (const char* table : {"AFKO", "AFVC", "MLST"})
        Sql(dev(), QStringLiteral("UPDATE %1 SET NETWORK = '000004000007' WHERE MANDT = '100' AND NETWORK = "
                                  "'000004000001'")
                       .arg(QLatin1String(table)));
    Sql(dev(), QStringLiteral("UPDATE AFAB SET NETWORK_PREDECESSOR = '000004000007' WHERE NETWORK_PREDECESSOR = "
                              "'000004000001'"));
    Sql(dev(), QStringLiteral("UPDATE AFAB SET NETWORK_SUCCESSOR = '000004000007' WHERE NETWORK_SUCCESSOR = "
                              "'000004000001'"));
    const QStringList lostRows = [&] {
        QStringList rows;
        for (const QString& line : first)
            if (line.contains(QStringLiteral("<Project Beta - utilidades>")))
                rows << line;
        return rows;
    }();
    ASSERT_FALSE(lostRows.isEmpty());
    for (const char* table : {"AFKO", "AFVC", "MLST"})
        Sql(dev(), QStringLiteral("DELETE FROM %1 WHERE MANDT = '100' AND NETWORK = '001000000100'")
                       .arg(QLatin1String(table)));
    Sql(dev(), QStringLiteral("DELETE FROM AFAB WHERE NETWORK_PREDECESSOR = '001000000100' OR NETWORK_SUCCESSOR = "
                              "'001000000100'"));
    const QStringList source = Holding(dev(), QStringLiteral("100"));

    TransferFromTheMenu();
    ExpectSuccess();
    const LogState& l = f.app().log;
    EXPECT_EQ(l.gNetworksCreated, 1) << Log().toStdString();
    EXPECT_EQ(l.gActivitiesCreated, 3);
    QStringList expected = source + lostRows;
    expected.sort();
    EXPECT_EQ(Difference(Holding(*qas, QStringLiteral("200")), expected), QStringList());
    const QMap<QString, QString> numbers = Numbers(*qas, QStringLiteral("200"));
    EXPECT_EQ(numbers.value(QStringLiteral("Engenharia do projeto")),
              before.value(QStringLiteral("Engenharia do projeto")));
    EXPECT_EQ(numbers.value(QStringLiteral("Project Beta - utilidades")),
              before.value(QStringLiteral("Project Beta - utilidades")));
    EXPECT_EQ(numbers.value(QStringLiteral("Montagem - fase 2")), QStringLiteral("000004000011"));
    const QString log = Log();
    EXPECT_TRUE(log.contains(QStringLiteral("Network 000004000007 of DEV/100 updates network 000004000010 of QAS/200: "
                                            "the only one on either side under WBS element VK-1000-01.")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Network 001000000100 of QAS/200 is the copy of no network of DEV/100 and was left as it was.")))
        << log.toStdString();

    // The record now knows the renumbered network: a further transfer only updates.
    TransferFromTheMenu();
    ExpectSuccess();
    EXPECT_EQ(f.Created(), 0);
    EXPECT_EQ(Difference(Holding(*qas, QStringLiteral("200")), expected), QStringList());
}

// QAS holds the project under other network numbers and no record pairs them (another desktop made the
// first transfer): each element with one network on either side pairs them, and QAS ends as DEV is.
TEST_F(TransferPairing, ATargetHoldingTheProjectUnderOtherNumbersIsUpdatedByPlace)
{
    TransferFromTheMenu();
    ExpectSuccess();
    ASSERT_TRUE(QFile::remove(RecordPath()));
    Sql(dev(), QStringLiteral("UPDATE AFVC SET DESCRIPTION = 'Memorial revisado' WHERE MANDT = '100' AND NETWORK = "
                              "'000004000001' AND ACTIVITY = '0010' AND ELEMENT = ''"));
    const QStringList source = Holding(dev(), QStringLiteral("100"));

    TransferFromTheMenu();
    ExpectSuccess();
    EXPECT_EQ(f.Created(), 0);
    EXPECT_EQ(Difference(Holding(*qas, QStringLiteral("200")), source), QStringList());
    EXPECT_TRUE(Log().contains(QStringLiteral("Network 000004000001 of DEV/100 updates network 000004000010 of "
                                              "QAS/200: the only one on either side under WBS element VK-1000-01.")));
}

// The same, but DEV has gained a second network under the engineering element: which of DEV's two is the
// copy QAS holds cannot be told. The transfer stops before anything is sent, and says why.
TEST_F(TransferPairing, NetworksThatCannotBeToldApartStopTheTransferBeforeAnythingIsSent)
{
    TransferFromTheMenu();
    ExpectSuccess();
    ASSERT_TRUE(QFile::remove(RecordPath()));
    GainNetwork(QStringLiteral("VK-1000-01"), QStringLiteral("Engenharia - fase 2"));
    const QStringList held = Holding(*qas, QStringLiteral("200"));
    qas->SetRecording(true);

    TransferFromTheMenu(true);
    EXPECT_EQ(f.t.script.msgbox.texts().last(),
              QStringLiteral("QAS/200 already holds project VK-1000 with other networks, and no earlier transfer from "
                             "DEV/100 tells which network is the copy of which under WBS element VK-1000-01 (internal "
                             "network numbers belong to one system). Nothing was transferred."));
    EXPECT_EQ(Status(), QStringLiteral("Exportation canceled!"));
    QStringList sent;
    for (const sapsim::RecordedCall& call : qas->calls())
        if (call.name.endsWith(QLatin1String(".Maintain")) || call.name.endsWith(QLatin1String(".CreateFromData")))
            sent << call.name;
    EXPECT_EQ(sent, QStringList());
    EXPECT_FALSE(qas->calls().isEmpty()); // it did read QAS
    EXPECT_EQ(Difference(Holding(*qas, QStringLiteral("200")), held), QStringList());
    EXPECT_FALSE(QFile::exists(RecordPath()));
}

// The rule alone, on the shapes the transfers above do not reach.
TEST(NetworkPairing, PairsByExternalNumberRecordAndPlaceAndRefusesWhatItCannotTellApart)
{
    using tables::PairingNetwork;
    const struct {
        const char* name;
        std::vector<PairingNetwork> source, target;
        QHash<QString, QString> recorded;
        std::vector<int> match;
        QStringList ambiguous;
        std::vector<int> unpaired;
    } cases[] = {
        {"an equal internal number under the element is no copy when the record pairs another",
         {{"4000010", "E1", "ZPS1"}, {"4000001", "E1", "ZPS1"}},
         {{"4000010", "E1", "ZPS1"}},
         {{"4000001", "4000010"}},
         {0, 1},
         {},
         {}},
        {"an external number is the same network, whatever the record says",
         {{"MONT", "E2", "ZPS2"}},
         {{"4000010", "E2", "ZPS1"}, {"MONT", "E2", "ZPS2"}},
         {{"MONT", "4000010"}},
         {2},
         {},
         {1}},
        {"a record pointing at a network the target no longer holds pairs by place",
         {{"4000001", "E1", "ZPS1"}},
         {{"4000020", "E1", "ZPS1"}},
         {{"4000001", "4000010"}},
         {1},
         {},
         {}},
        {"two on each side under one element, no record",
         {{"4000001", "E1", "ZPS1"}, {"4000002", "E1", "ZPS1"}},
         {{"4000010", "E1", "ZPS1"}, {"4000011", "E1", "ZPS1"}},
         {},
         {0, 0},
         {"E1"},
         {1, 2}},
        {"a target network of another element is not taken by place",
         {{"4000001", "E1", "ZPS1"}},
         {{"4000010", "E2", "ZPS1"}},
         {},
         {0},
         {},
         {1}},
        {"an external network the source lost is left, not given to an internal one",
         {{"4000001", "E2", "ZPS1"}},
         {{"MONT", "E2", "ZPS2"}},
         {},
         {0},
         {},
         {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tables::NetworkPairingInput in{c.source, c.target, {QStringLiteral("ZPS2")}, c.recorded};
        const tables::NetworkPairing out = tables::PairNetworks(in);
        EXPECT_EQ(out.ambiguous, c.ambiguous);
        if (c.ambiguous.isEmpty()) {
            EXPECT_EQ(out.match, c.match);
        }
        EXPECT_EQ(out.unpaired, c.unpaired);
    }
}

} // namespace
} // namespace tablestest
