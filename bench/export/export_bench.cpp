// SPDX-License-Identifier: MIT
// The export of a generated plan (2,000 WBS elements, 10,000 activities, 15,000 relations) into a client
// that holds SAP's customizing and no project, and again unchanged; beside each, the same Maintain calls
// made directly on the simulated system (recorded in an export of their own into a further empty client
// and replayed into another). Goals: each export under 3 s, and under twice its direct calls. The export's
// pauses of two seconds are not counted (the benchmark's clock does not sleep).

#include "bench/tables/bench_app.h"
#include "core/fvek.h"
#include "export/export_project.h"
#include "export/project_definition.h"
#include "platform/msproject/application.h"
#include "platform/sapsim/seed.h"

#include <QApplication>

namespace
{

constexpr int kElements = 2000;
constexpr int kActivitiesPerElement = 5;

struct Bench {
    bench::BenchApp b;
    int relations = 0;

    Bench()
    {
        for (const char* client : {"200", "300", "400", "500"}) {
            b.sap.system->AddClient(QString::fromLatin1(client), QStringLiteral("Empty"));
            sapsim::LoadSeed(*b.sap.system, QString::fromLatin1(client), sapsim::SeedContent::CustomizingOnly);
            b.sap.system->AddUser(QString::fromLatin1(client), b.sap.demo.user, b.sap.demo.password);
        }
        Settings& s = b.app.settings;
        s.Project = QStringLiteral("GEN-2");
        s.ProjDesc = QStringLiteral("Generated plan");
        s.PerfilProj = QStringLiteral("ZPS0001");
        s.PerfilNet = QStringLiteral("ZPSR001");
        s.TipoNet = QStringLiteral("ZPS1");
        s.PlantNet = QStringLiteral("2100");
        s.MrpNet = QStringLiteral("EP1");
        s.ProjCal = QStringLiteral("01");
        s.ChWbs = s.ChNet = s.ChRel = true;
        BuildPlan();
    }

    // One element holds the others; each element five activities in a chain, every other one also
    // started with the activity after next.
    void BuildPlan()
    {
        App& app = b.app;
        app.startup.gMSProject = app.msproject.CreateObject();
        msp::Project& plan = app.startup.gMSProject->FileNew(false);
        plan.SetProjectStart(QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
        app.startup.gMSProject->SetCalculation(false);
        msp::Task& root = plan.Tasks().Add(QStringLiteral("Generated plan"));
        root.SetWBS(QStringLiteral("GEN-2"));
        std::vector<msp::Task*> activities;
        for (int e = 1; e < kElements; ++e) {
            msp::Task& element = plan.Tasks().Add(QStringLiteral("Element %1").arg(e));
            element.SetOutlineLevel(2);
            element.SetWBS(QStringLiteral("GEN-2-%1").arg(e, 4, 10, QLatin1Char('0')));
            for (int a = 1; a <= kActivitiesPerElement + (e == 1 ? kActivitiesPerElement : 0); ++a) {
                msp::Task& activity = plan.Tasks().Add(QStringLiteral("Activity %1.%2").arg(e).arg(a));
                activity.SetOutlineLevel(3);
                activity.SetDuration(QStringLiteral("2d"));
                activity.SetWBS(QString::number(a * 10));
                activities.push_back(&activity);
            }
        }
        for (size_t i = 0; i + 1 < activities.size(); ++i) {
            activities[i]->LinkSuccessor(*activities[i + 1]);
            ++relations;
            if (i % 2 == 0 && i + 2 < activities.size()) {
                activities[i]->LinkSuccessor(*activities[i + 2], msp::LinkType::SS, 480, msp::TimeUnit::Days);
                ++relations;
            }
        }
        app.startup.gMSProject->SetCalculation(true);
        app.startup.gProjStart = plan.ProjectStart();
        app.startup.gProjFinish = plan.ProjectFinish();
    }

    // The project definition, then the WBS and the networks, into a client.
    void Export(const QString& client, bool definition)
    {
        if (b.app.sap.gBapi == nullptr || b.app.sap.gBapi->Connection().client != client)
            b.LogOn(b.sap.demo.description, client);
        if (definition) {
            bool found = false;
            MaintainProjectDefinition(b.app, found);
        }
        ExportProject(b.app);
    }

    std::shared_ptr<sapgui::BapiControl> Control(const QString& client)
    {
        auto bapi = b.sap.frontEnd.CreateBapiControl();
        sapgui::Connection& c = bapi->Connection();
        c.System = b.sap.demo.description;
        c.client = client;
        c.User = b.sap.demo.user;
        c.Password = b.sap.demo.password;
        c.Language = b.sap.demo.language;
        c.Logon(0, true);
        return bapi;
    }
};

// The Maintain calls of a recording, made again through a control.
void Replay(const QList<sapsim::RecordedCall>& calls, sapgui::BapiControl& bapi)
{
    for (const sapsim::RecordedCall& call : calls) {
        const QStringList parts = call.name.split(QLatin1Char('.'));
        if (parts.size() != 2 || parts[1].compare(QLatin1String("Maintain"), Qt::CaseInsensitive) != 0)
            continue;
        QHash<QString, sapgui::TablePtr> tables = call.tables;
        QHash<QString, sapgui::StructurePtr> structures = call.structures;
        QList<sapgui::Arg> args;
        for (auto it = tables.begin(); it != tables.end(); ++it)
            args << sapgui::Arg(it.key(), it.value());
        for (auto it = structures.begin(); it != structures.end(); ++it)
            args << sapgui::Arg(it.key(), it.value());
        bapi.GetSAPObject(parts[0])->Call(parts[1], args);
    }
}

int Created(const LogState& log)
{
    return log.gWbsCreated + log.gWbsMilestonesCreated + log.gNetworksCreated + log.gActivitiesCreated +
           log.gActivityElementsCreated + log.gActivityMilestonesCreated + log.gRelationsCreated;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    Bench t;
    const double first = bench::Seconds([&] { t.Export(QStringLiteral("200"), true); });
    const QString firstResult = t.b.app.fvek().StatusBar1.Panels(1).Text();
    const int firstCreated = Created(t.b.app.log);
    const double again = bench::Seconds([&] { t.Export(QStringLiteral("200"), false); });
    const QString againResult = t.b.app.fvek().StatusBar1.Panels(1).Text();
    const int againCreated = Created(t.b.app.log);

    // The same calls, recorded in exports to client 300 and replayed into client 400.
    t.b.sap.system->SetRecording(true);
    t.b.sap.system->ClearCalls();
    t.Export(QStringLiteral("300"), true);
    const QList<sapsim::RecordedCall> firstCalls = t.b.sap.system->calls();
    t.b.sap.system->ClearCalls();
    t.Export(QStringLiteral("300"), false);
    const QList<sapsim::RecordedCall> againCalls = t.b.sap.system->calls();
    t.b.sap.system->SetRecording(false);
    auto target = t.Control(QStringLiteral("400"));
    const double firstDirect = bench::Seconds([&] { Replay(firstCalls, *target); });
    const double againDirect = bench::Seconds([&] { Replay(againCalls, *target); });

    std::printf("export of a plan of %d WBS elements, %d activities, %d relations into an empty client\n", kElements,
                (kElements - 1) * kActivitiesPerElement + kActivitiesPerElement, t.relations);
    std::printf("first:  %.3f s (goal under 3 s); the same Maintain calls made directly: %.3f s; ratio %.2f (goal under 2)\n",
                first, firstDirect, first / firstDirect);
    std::printf("again:  %.3f s (goal under 3 s); the same Maintain calls made directly: %.3f s; ratio %.2f (goal under 2)\n",
                again, againDirect, again / againDirect);
    std::printf("first result: %s; objects created %d\n", qPrintable(firstResult), firstCreated);
    std::printf("second result: %s; objects created %d\n", qPrintable(againResult), againCreated);
    return 0;
}
