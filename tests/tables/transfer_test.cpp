// SPDX-License-Identifier: MIT
// The transfer of a project to another system or client: what the target holds afterwards, a second
// transfer, and the refused logon to the source's own system and client.

#include "core/fvek.h"
#include "tables/export_memory.h"
#include "tables/transfer.h"
#include "tests/tables/tables_fixture.h"

#include <QRegularExpression>

namespace tablestest
{
namespace
{

class Transfer : public ::testing::Test
{
  protected:
    Transfer() { qas = f.AddQas(); }
    void QueueQas() { f.QueueQasLogon(); }
    // Reads the project on the source, logs on to QAS/200 through the notice and sends it there.
    void TransferToQas()
    {
        f.ReadFromSap(QStringLiteral("VK-1000"));
        f.t.script.msgbox.Answer(ui::vbOK); // the notice
        QueueQas();
        ASSERT_EQ(tables::ReconnectSystemClient(f.app()), 1);
        f.t.script.msgbox.Answer(ui::vbYes); // the project definition went through: continue
        tables::ExportMemory(f.app(), QStringLiteral("TR"));
    }
    void BackToDev()
    {
        sapgui::Connection& c = f.app().sap.gBapi->Connection();
        c.Logoff();
        f.app().sap.gConnected = false;
        ASSERT_TRUE(f.t.LogOn());
    }
    QString Status() { return f.app().fvek().StatusBar1.Panels(1).Text(); }

    TablesFixture f;
    std::shared_ptr<sapsim::System> qas;
};

// What differs by design between the source and the target: the numbers the target system gives
// (milestones, networks of internal numbering) and the figures SAP keeps of work done, which no Maintain
// sends (forecast and actual work, planned and actual cost, actual dates, "Complete").
QString WithoutWhatDiffersByDesign(const QString& text)
{
    static const QRegularExpression numbers(QStringLiteral("\\b0000000000\\d\\d\\b|\\b0000040000\\d\\d\\b"));
    QStringList lines = text.split(QLatin1Char('\n'));
    QString section;
    for (QString& line : lines) {
        if (line.startsWith(QLatin1Char('['))) {
            section = line;
            continue;
        }
        QStringList cells = line.split(QLatin1Char('|'));
        const int first = section == QLatin1String("[Activity]")          ? 58
                          : section == QLatin1String("[ActivityElement]") ? 27
                                                                          : 0;
        for (int c = first; first > 0 && c <= first + 6 && c <= cells.size(); ++c)
            cells[c - 1] = QStringLiteral("<done>");
        line = cells.join(QLatin1Char('|')).replace(numbers, QStringLiteral("<number>"));
    }
    return lines.join(QLatin1Char('\n'));
}

TEST_F(Transfer, TheTargetHoldsWhatTheSourceHeldAndASecondTransferOnlyUpdates)
{
    TransferToQas();
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << Status().toStdString();
    const QString source = f.MemoryText();
    f.ReadFromSap(QStringLiteral("VK-1000")); // now from QAS/200
    EXPECT_EQ(f.app().sap.gBapi->Connection().client, QStringLiteral("200"));
    EXPECT_EQ(WithoutWhatDiffersByDesign(f.MemoryText()), WithoutWhatDiffersByDesign(source));

    BackToDev();
    TransferToQas();
    const LogState& l = f.app().log;
    EXPECT_EQ(f.Created(), 0);
    EXPECT_GT(l.gActivitiesUpdated, 0);
    f.ReadFromSap(QStringLiteral("VK-1000"));
    EXPECT_EQ(WithoutWhatDiffersByDesign(f.MemoryText()), WithoutWhatDiffersByDesign(source));
}

// The target's elements, networks and milestones come in another field order than memory's, which the
// source gave: a second Transfer through the menu still finds each of the target's rows by its own fields
// and only updates. (Read by memory's field positions, the element updates named no network SAP knew.)
TEST_F(Transfer, ASecondTransferReadsTheTargetsRowsInTheirOwnFieldOrder)
{
    TransferToQas();
    const QString source = f.MemoryText();
    BackToDev();
    {
        ReversedLayouts reversed(
            *qas, {{QStringLiteral("Network.Getinfo"), QStringLiteral("EActivityElement")},
                   {QStringLiteral("Network.Getinfo"), QStringLiteral("ENetwork")},
                   {QStringLiteral("Network.Getinfo"), QStringLiteral("EActivityMilestone")},
                   {QStringLiteral("WorkBreakdownStruct.Getinfo"), QStringLiteral("EWbsMilestoneTable")}});
        ASSERT_TRUE(f.TransferToQasFromTheMenu());
    }
    EXPECT_TRUE(Status().startsWith(QStringLiteral("Exportation was completed successfully in ")))
        << Status().toStdString();
    EXPECT_EQ(f.Created(), 0);
    EXPECT_GT(f.app().log.gActivityElementsUpdated, 0);
    EXPECT_GT(f.app().log.gNetworksUpdated, 0);
    f.ReadFromSap(QStringLiteral("VK-1000"));
    EXPECT_EQ(WithoutWhatDiffersByDesign(f.MemoryText()), WithoutWhatDiffersByDesign(source));
}

TEST_F(Transfer, ALogonToTheSourcesSystemAndClientIsRefused)
{
    f.ReadFromSap(QStringLiteral("VK-1000"));
    f.t.script.msgbox.Answer(ui::vbOK);
    f.t.QueueLogon(); // DEV/100 again
    f.t.script.msgbox.Answer(ui::vbOK);
    QueueQas();
    ASSERT_EQ(tables::ReconnectSystemClient(f.app()), 1);
    EXPECT_EQ(f.t.script.msgbox.texts()[1], QStringLiteral("You have connected in the same SYSTEM/CLIENT. Try again"));
    EXPECT_TRUE(f.t.script.msgbox.texts()[0].startsWith(
        QStringLiteral("You will be disconnected now in order to reconnect to another SYSTEM/CLIENT\nfor transfer the "
                       "project VK-1000 from DEV / 100 / VEKDEMO")));
}

// Only the source's own system and client, whoever logs on, is refused: the same client on another
// system, another client of the same system and a client whose number begins the source's are targets.
TEST_F(Transfer, OnlyTheSourcesExactSystemAndClientAreRefused)
{
    const sapsim::SeedSettings& demo = f.t.sap->demo;
    f.t.sap->AddEmptyClient(QStringLiteral("200"));
    f.t.sap->AddEmptyClient(QStringLiteral("10"));
    f.system().AddUser(QStringLiteral("100"), QStringLiteral("MARIA"), QStringLiteral("Maria-pass-1"));
    qas->AddClient(QStringLiteral("100"), QStringLiteral("Client 100"));
    qas->AddUser(QStringLiteral("100"), demo.user, demo.password);
    const struct {
        const char* system; // "" the source's
        const char* client;
        const char* user; // "" the demo user
        bool refused;
    } cases[] = {
        {"", "200", "", false}, {"", "10", "", false},      {"QAS", "100", "", false},
        {"", "100", "", true},  {"", "100", "MARIA", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.system) + "/" + c.client + " " + c.user);
        BackToDev();
        const qsizetype boxes = f.t.script.msgbox.prompts().size();
        f.t.script.msgbox.Answer(ui::vbOK); // the notice
        f.t.QueueLogon([&](sapgui::LogonData& d) {
            if (*c.system) {
                d.system = kQas.description;
                d.systemId = kQas.systemId;
            }
            d.client = QString::fromLatin1(c.client);
            if (*c.user) {
                d.user = QString::fromLatin1(c.user);
                d.password = QStringLiteral("Maria-pass-1");
            }
        });
        if (c.refused) {
            f.t.script.msgbox.Answer(ui::vbOK);
            QueueQas();
        }
        ASSERT_EQ(tables::ReconnectSystemClient(f.app()), 1);
        ASSERT_EQ(f.t.script.msgbox.prompts().size(), boxes + (c.refused ? 2 : 1));
        if (c.refused) {
            EXPECT_EQ(f.t.script.msgbox.texts().last(),
                      QStringLiteral("You have connected in the same SYSTEM/CLIENT. Try again"));
        }
        const sapgui::Connection& target = f.app().sap.gBapi->Connection();
        EXPECT_EQ(target.System + QLatin1Char('/') + target.client,
                  c.refused ? QStringLiteral("QAS/200")
                            : QString::fromLatin1(*c.system ? c.system : "DEV") + QLatin1Char('/') +
                                  QString::fromLatin1(c.client));
    }
}

TEST_F(Transfer, CancelOnTheNoticeKeepsTheSourceLogon)
{
    f.ReadFromSap(QStringLiteral("VK-1000"));
    f.t.script.msgbox.Answer(ui::vbCancel);
    EXPECT_EQ(tables::ReconnectSystemClient(f.app()), 0);
    EXPECT_EQ(Status(), QStringLiteral("Exportation canceled!"));
    EXPECT_TRUE(f.app().sap.gConnected);
}

} // namespace
} // namespace tablestest
