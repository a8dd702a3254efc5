// SPDX-License-Identifier: MIT
// The transfer of a generated project (2,000 WBS elements, 10,000 activities, 15,000 relations) from the
// demo system into an empty client of a second system, and again unchanged; beside each, the same Getinfo
// and Maintain calls made directly on the simulated systems (recorded in a transfer of its own and replayed
// into a further empty client). Goals: each transfer under 4 s, and under twice its direct calls. The
// export's two pauses of two seconds are not counted (the benchmark's clock does not sleep).

#include "bench/tables/bench_app.h"
#include "core/fvek.h"
#include "core/sap_connection.h"
#include "import/read_project.h"
#include "platform/sapsim/database.h"
#include "platform/sapsim/ps_generator.h"
#include "tables/export_memory.h"
#include "tables/transfer.h"

#include <QApplication>

namespace
{

constexpr int kWbsElements = 2000;
constexpr int kActivities = 10000;
constexpr int kRelations = 15000;
const sapgui::SystemEntry kQas{QStringLiteral("QAS - Quality"), QStringLiteral("QAS"), QStringLiteral("localhost"),
                               QStringLiteral("01"), QStringLiteral("QAS.sqlite")};

struct Bench {
    bench::BenchApp b;
    std::shared_ptr<sapsim::System> qas;

    Bench()
    {
        qas = b.sap.host.AddSystem(kQas, QStringLiteral("200"), b.sap.demo.user, b.sap.demo.password);
        for (const char* client : {"300", "400"}) {
            qas->AddClient(QString::fromLatin1(client), QStringLiteral("Empty"));
            sapsim::LoadSeed(*qas, QString::fromLatin1(client), sapsim::SeedContent::CustomizingOnly);
            qas->AddUser(QString::fromLatin1(client), b.sap.demo.user, b.sap.demo.password);
        }
    }

    // Reads the project from the demo system and sends it to QAS in client.
    void Transfer(const QString& client)
    {
        App& app = b.app;
        LogoffR3(app); // from the target of the transfer before, so that the connect logs on to the source
        b.LogOn(b.sap.demo.description, b.sap.demo.client);
        app.settings.Project = QStringLiteral("GEN-1");
        ReadProjectDefinition(app);
        ReadWbs(app);
        app.transfer.gNetworkCount = ReadProjectNetworks(app);
        b.logon.QueueLogon(sapgui::LogonData{
            kQas.description, {}, {}, {}, client, b.sap.demo.user, b.sap.demo.password, b.sap.demo.language});
        tables::ReconnectSystemClient(app);
        tables::ExportMemory(app, QStringLiteral("TR"));
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    Bench t;
    if (!sapsim::GenerateProject(*t.b.sap.system, t.b.sap.demo.client, QStringLiteral("GEN-1"), kActivities, kRelations,
                                 kWbsElements)
             .isEmpty())
        return 1;
    const double first = bench::Seconds([&] { t.Transfer(QStringLiteral("200")); });
    const QString firstResult = t.b.app.fvek().StatusBar1.Panels(1).Text();
    const double again = bench::Seconds([&] { t.Transfer(QStringLiteral("200")); });
    const LogState& log = t.b.app.log;
    const int created = log.gWbsCreated + log.gNetworksCreated + log.gActivitiesCreated + log.gRelationsCreated;

    // The same calls, recorded in transfers to client 300 and replayed into client 400.
    auto record = [&](bool on) {
        t.b.sap.system->SetRecording(on);
        t.qas->SetRecording(on);
    };
    auto take = [&] {
        QPair<QList<sapsim::RecordedCall>, QList<sapsim::RecordedCall>> calls{t.b.sap.system->calls(), t.qas->calls()};
        t.b.sap.system->ClearCalls();
        t.qas->ClearCalls();
        return calls;
    };
    record(true);
    t.Transfer(QStringLiteral("300"));
    const auto firstCalls = take();
    t.Transfer(QStringLiteral("300"));
    const auto againCalls = take();
    record(false);
    auto source = t.b.sap.Control(t.b.sap.demo.description, t.b.sap.demo.client);
    auto target = t.b.sap.Control(kQas.description, QStringLiteral("400"));
    int failed = 0; // none should fail: the replay does the transfer's work
    const double firstDirect = bench::Seconds([&] {
        bench::Replay(firstCalls.first, *source, false, &failed);
        bench::Replay(firstCalls.second, *target, false, &failed);
    });
    const double againDirect = bench::Seconds([&] {
        bench::Replay(againCalls.first, *source, false, &failed);
        bench::Replay(againCalls.second, *target, false, &failed);
    });

    std::printf("transfer of %d WBS elements, %d activities, %d relations from DEV/100 to QAS/200\n",
                t.b.app.tables.gEWbsElementTable->RowCount(), t.b.app.tables.gEActivityTable->RowCount(),
                t.b.app.tables.gERelation->RowCount());
    std::printf("first:  %.3f s (goal under 4 s); the same calls made directly: %.3f s; ratio %.2f (goal under 2)\n",
                first, firstDirect, first / firstDirect);
    std::printf("again:  %.3f s (goal under 4 s); the same calls made directly: %.3f s; ratio %.2f (goal under 2)\n",
                again, againDirect, again / againDirect);
    std::printf("first result: %s\n", qPrintable(firstResult));
    std::printf("objects created by the second transfer: %d\n", created);
    std::printf("replayed Maintain calls that answered a message: %d\n", failed);
    // The replay holds what the transfer made.
    for (const char* client : {"200", "400"}) {
        sapsim::Statement count(
            t.qas->db().handle(),
            QStringLiteral("SELECT (SELECT COUNT(*) FROM PRPS WHERE MANDT = ?1), (SELECT COUNT(*) FROM "
                           "AFVC WHERE MANDT = ?1), (SELECT COUNT(*) FROM AFAB WHERE MANDT = ?1)"));
        count.Bind(1, QString::fromLatin1(client));
        count.Step();
        std::printf("QAS/%s holds %lld WBS elements, %lld activities and elements, %lld relations\n", client,
                    count.Int(0), count.Int(1), count.Int(2));
    }
    return 0;
}
