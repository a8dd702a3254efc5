// SPDX-License-Identifier: MIT
// The export of the plan of a generated project (2,000 WBS elements, 10,000 activities, 15,000 relations),
// imported from the demo client, into a client that holds SAP's customizing and no project, and again
// unchanged; beside each, the same Maintain calls made directly on the simulated system (recorded in an
// export of their own into a further empty client and replayed into another), and all its SAP calls, the
// reads of what SAP holds included. Goal: each export under 1.3 times all its SAP calls made directly. The
// export's pauses of two seconds are not counted (the benchmark's clock does not sleep).

#include "bench/export/export_setup.h"
#include "bench/tables/bench_app.h"
#include "core/fvek.h"
#include "core/progress.h"
#include "core/startup.h"
#include "export/export_project.h"
#include "export/project_definition.h"
#include "import/import_command.h"
#include "import/read_project.h"
#include "platform/msproject/application.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task.h"
#include "platform/sapsim/ps_generator.h"
#include "platform/sapsim/seed.h"

#include <QApplication>
#include <QFile>

namespace
{

constexpr int kElements = 2000;
constexpr int kActivities = 10000;
constexpr int kRelations = 15000;

struct PlanSize {
    int elements = 0, activities = 0, relations = 0;
};

struct Bench {
    bench::BenchApp b;

    Bench()
    {
        for (const char* client : {"200", "300", "400", "500"}) {
            b.sap.system->AddClient(QString::fromLatin1(client), QStringLiteral("Empty"));
            sapsim::LoadSeed(*b.sap.system, QString::fromLatin1(client), sapsim::SeedContent::CustomizingOnly);
            b.sap.system->AddUser(QString::fromLatin1(client), b.sap.demo.user, b.sap.demo.password);
        }
        bench::SetExportProfiles(b.app.settings);
    }

    // The generated project read from the demo client and built as a plan, as the Import command does
    // once the project is chosen.
    bool ImportPlan()
    {
        App& app = b.app;
        Settings& s = app.settings;
        // The program's items (the import map among them) installed into the planning application.
        if (!QFile::copy(QStringLiteral(VEK_ITEMS_FILE), app.programFolder.File(QStringLiteral("Vek.mpp"))))
            return false;
        InstallGlobal(app);
        if (!b.LogOn(b.sap.demo.description, b.sap.demo.client))
            return false;
        s.Project = QStringLiteral("GEN-2");
        s.ChWbs = s.ChNet = true;
        StartWork(app, QStringLiteral("Import"));
        if (ReadProjectDefinition(app) == 0 || ReadWbs(app) == 0)
            return false;
        app.transfer.gNetworkCount = ReadProjectNetworks(app);
        ImportToMSProject(app);
        if (!app.startup.gMSProject)
            return false;
        bench::PrepareExport(app);
        return true;
    }

    PlanSize Size()
    {
        PlanSize size;
        for (const auto& task : b.app.startup.gMSProject->ActiveProject().Tasks()) {
            if (!task)
                continue;
            if (task->Summary())
                ++size.elements;
            else if (!task->Milestone())
                ++size.activities;
            size.relations += int(task->SuccessorLinks().size());
        }
        return size;
    }

    // Logged on to a client, as the user is before choosing Export; the logon's password check is no
    // part of the export and none of the calls measured against it.
    void Connect(const QString& client)
    {
        if (b.app.sap.gBapi == nullptr || b.app.sap.gBapi->Connection().client != client) {
            DisconnectR3(b.app);
            b.LogOn(b.sap.demo.description, client);
        }
    }

    // The project definition, then the WBS and the networks, into a client.
    void Export(const QString& client, bool definition)
    {
        Connect(client);
        if (definition) {
            bool found = false;
            MaintainProjectDefinition(b.app, found);
        }
        ExportProject(b.app);
    }
};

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
    const QString generated = sapsim::GenerateProject(*t.b.sap.system, t.b.sap.demo.client, QStringLiteral("GEN-2"),
                                                      kActivities, kRelations, kElements);
    if (!generated.isEmpty() || !t.ImportPlan()) {
        std::fprintf(stderr, "the generated project could not be imported: %s\n", qPrintable(generated));
        return 1;
    }
    const PlanSize size = t.Size();
    if (size.elements != kElements || size.activities != kActivities || size.relations != kRelations) {
        std::fprintf(stderr, "the imported plan holds %d WBS elements, %d activities, %d relations: %s\n",
                     size.elements, size.activities, size.relations,
                     qPrintable(t.b.app.fvek().StatusBar1.Panels(1).Text()));
        return 1;
    }
    t.Connect(QStringLiteral("200"));
    const bench::Times first = bench::WallAndProcessorSeconds([&] { t.Export(QStringLiteral("200"), true); });
    const QString firstResult = t.b.app.fvek().StatusBar1.Panels(1).Text();
    const int firstCreated = Created(t.b.app.log);
    t.Connect(QStringLiteral("200"));
    const bench::Times again = bench::WallAndProcessorSeconds([&] { t.Export(QStringLiteral("200"), false); });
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
    auto target = t.b.sap.Control(t.b.sap.demo.description, QStringLiteral("400"));
    const bench::Times firstDirect = bench::WallAndProcessorSeconds([&] { bench::Replay(firstCalls, *target, true); });
    const bench::Times againDirect = bench::WallAndProcessorSeconds([&] { bench::Replay(againCalls, *target, true); });
    auto reads = t.b.sap.Control(t.b.sap.demo.description, QStringLiteral("500"));
    const bench::Times firstCalled = bench::WallAndProcessorSeconds([&] { bench::Replay(firstCalls, *reads, false); });
    const bench::Times againCalled = bench::WallAndProcessorSeconds([&] { bench::Replay(againCalls, *reads, false); });

    std::printf("export of a plan of %d WBS elements, %d activities, %d relations into an empty client\n",
                size.elements, size.activities, size.relations);
    // Elapsed and processor seconds: on a busy machine the elapsed time of either side stretches apart.
    const char* line = "%s %.3f s (processor %.3f s); all its SAP calls made directly, its reads included: %.3f s "
                       "(processor %.3f s); ratio %.2f (processor %.2f; goal under 1.3); the Maintain calls alone: "
                       "%.3f s (processor %.3f s); ratio %.2f (processor %.2f)\n";
    const auto print = [&](const char* name, bench::Times road, bench::Times called, bench::Times direct) {
        std::printf(line, name, road.wall, road.processor, called.wall, called.processor, road.wall / called.wall,
                    road.processor / called.processor, direct.wall, direct.processor, road.wall / direct.wall,
                    road.processor / direct.processor);
    };
    print("first:", first, firstCalled, firstDirect);
    print("again:", again, againCalled, againDirect);
    std::printf("first result: %s; objects created %d\n", qPrintable(firstResult), firstCreated);
    std::printf("second result: %s; objects created %d\n", qPrintable(againResult), againCreated);
    return 0;
}
