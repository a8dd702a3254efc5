// SPDX-License-Identifier: MIT
// Growth from 10,000 to 50,000 activities (with 2,000 and 10,000 WBS elements, 15,000 and 75,000 relations):
// the import to the plan saved as MSPDI, the export of that plan into an empty client, the transfer to an
// empty client of a second system and the project folder written and read back. Each size runs in a process
// of its own, so that the peak memory of one does not hide in the other's; the program starts itself once
// per size and prints time and peak memory of each step with the ratio 50k/10k. Goals: at most 5.5 times
// the time, peak memory under 1 GB. A step whose road ends through its error path prints no ratio: the
// export's 16-bit row and task counters stop it on more than 32,767 entries, as decided. So the export and
// the transfer get a second block over the same factor of five that one call still carries, 2,000 to
// 10,000 activities.

#include "bench/export/export_setup.h"
#include "bench/peak_memory.h"
#include "bench/tables/bench_app.h"
#include "core/fvek.h"
#include "core/progress.h"
#include "core/sap_connection.h"
#include "core/startup.h"
#include "export/export_project.h"
#include "export/project_definition.h"
#include "import/import_command.h"
#include "import/read_project.h"
#include "platform/msproject/application.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task.h"
#include "platform/runtime/runtime_error.h"
#include "platform/sapsim/ps_generator.h"
#include "platform/sapsim/seed.h"
#include "tables/export_memory.h"
#include "tables/project_folder.h"
#include "tables/read_tables.h"
#include "tables/transfer.h"
#include "tables/write_tables.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <map>
#include <vector>

namespace
{

constexpr int kSmall = 2000, kMiddle = 10000, kLarge = 50000;
const char* const kSteps[] = {"import", "export", "transfer", "folder write", "folder read"};
const char* const kOneCallSteps[] = {"export", "transfer"};
const sapgui::SystemEntry kQas{QStringLiteral("QAS - Quality"), QStringLiteral("QAS"), QStringLiteral("localhost"),
                               QStringLiteral("01"), QStringLiteral("QAS.sqlite")};
const QString kProject = QStringLiteral("GEN-G");
const QString kFailed = QStringLiteral("FAILED: ");

struct Step {
    bench::Times times;
    double peak = 0;
    QString check; // what the step made, to tell a failed step from a fast one
};

struct Run {
    bench::BenchApp b;
    std::shared_ptr<sapsim::System> qas;

    Run()
    {
        qas = b.sap.host.AddSystem(kQas, QStringLiteral("200"), b.sap.demo.user, b.sap.demo.password);
        b.sap.system->AddClient(QStringLiteral("200"), QStringLiteral("Empty"));
        sapsim::LoadSeed(*b.sap.system, QStringLiteral("200"), sapsim::SeedContent::CustomizingOnly);
        b.sap.system->AddUser(QStringLiteral("200"), b.sap.demo.user, b.sap.demo.password);
        Settings& s = b.app.settings;
        bench::SetExportProfiles(s);
        s.pstipoFS = QStringLiteral("FS");
        s.pstipoSS = QStringLiteral("SS");
        s.pstipoFF = QStringLiteral("FF");
        s.pstipoSF = QStringLiteral("SF");
    }

    // Runs and prints a step at once: a step that fails says why, and the steps after it still run.
    template <typename F> void Measure(const char* name, F f)
    {
        bench::ResetPeak();
        Step step;
        step.times = bench::WallAndProcessorSeconds([&] {
            try {
                step.check = f();
            } catch (const rt::RuntimeError& e) {
                step.check = QStringLiteral("failed: error %1: %2").arg(e.number()).arg(e.description());
            }
        });
        step.peak = bench::PeakMegabytes();
        // A road that ends through its error path is fast for nothing: its growth is no figure.
        const QString status = b.app.fvek().StatusBar1.Panels(1).Text();
        if (status.contains(QLatin1String("not completed")) || step.check.startsWith(QLatin1String("failed")) ||
            step.check.startsWith(QLatin1String("no plan")) || step.check.startsWith(QLatin1String("could not")))
            step.check.prepend(kFailed);
        // What the road said last, so that a step that makes nothing tells why.
        step.check += QStringLiteral(" (status: \"%1\"; last box: \"%2\")")
                          .arg(status, b.quiet.msgbox.last)
                          .replace(QLatin1Char('\n'), QLatin1Char(' '))
                          .replace(QLatin1Char('\t'), QLatin1Char(' '));
        std::printf("step\t%s\t%.4f\t%.4f\t%.1f\t%s\n", name, step.times.wall, step.times.processor, step.peak,
                    qPrintable(step.check));
        std::fflush(stdout);
    }

    void LogOn(const QString& system, const QString& client)
    {
        DisconnectR3(b.app);
        b.LogOn(system, client);
    }

    void ReadProject()
    {
        App& app = b.app;
        app.settings.Project = kProject;
        ReadProjectDefinition(app);
        ReadWbs(app);
        app.transfer.gNetworkCount = ReadProjectNetworks(app);
    }

    QString Import()
    {
        App& app = b.app;
        Settings& s = app.settings;
        s.ChWbs = s.ChNet = true;
        s.ChOpt = false;
        StartWork(app, QStringLiteral("Import"));
        ReadProject();
        ImportToMSProject(app);
        if (!app.startup.gMSProject)
            return QStringLiteral("no plan");
        msp::Project& plan = app.startup.gMSProject->ActiveProject();
        const QString file = b.folder.filePath(QStringLiteral("plan.xml"));
        app.startup.gMSProject->FileSaveAs(file);
        return QStringLiteral("%1 tasks, %2 bytes").arg(plan.Tasks().Count()).arg(QFile(file).size());
    }

    // The imported plan into the empty client 200 (logged on to), as the export bench sends it.
    QString Export()
    {
        App& app = b.app;
        if (!app.startup.gMSProject)
            return QStringLiteral("no plan to export");
        bench::PrepareExport(app);
        bool found = false;
        MaintainProjectDefinition(app, found);
        ExportProject(app);
        const LogState& log = app.log;
        return QStringLiteral("%1 WBS elements, %2 activities, %3 relations created")
            .arg(log.gWbsCreated)
            .arg(log.gActivitiesCreated)
            .arg(log.gRelationsCreated);
    }

    QString Transfer()
    {
        App& app = b.app;
        LogOn(b.sap.demo.description, b.sap.demo.client);
        ReadProject();
        b.logon.QueueLogon(sapgui::LogonData{kQas.description, {}, {}, {}, QStringLiteral("200"), b.sap.demo.user,
                                             b.sap.demo.password, b.sap.demo.language});
        tables::ReconnectSystemClient(app);
        tables::ExportMemory(app, QStringLiteral("TR"));
        sapsim::Statement count(qas->db().handle(),
                                QStringLiteral("SELECT (SELECT COUNT(*) FROM PRPS WHERE MANDT = '200'), (SELECT "
                                               "COUNT(*) FROM AFVC WHERE MANDT = '200'), (SELECT COUNT(*) FROM AFAB "
                                               "WHERE MANDT = '200')"));
        count.Step();
        return QStringLiteral("QAS/200 holds %1 WBS elements, %2 activities and elements, %3 relations")
            .arg(count.Int(0))
            .arg(count.Int(1))
            .arg(count.Int(2));
    }

    // The project read from the source with its components, then its folder written and read back.
    void Folder()
    {
        App& app = b.app;
        LogOn(b.sap.demo.description, b.sap.demo.client);
        ReadProject();
        ReadComponents(app);
        Settings& s = app.settings;
        s.TWbsH = s.TWbs = s.TWbsM = s.TNet = s.TAct = s.TActE = s.TActM = s.TRel = true;
        const QString root = b.folder.filePath(QStringLiteral("Tables"));
        const QString folder = tables::ProjectFolderPath(root, kProject);
        QDir().mkpath(folder);
        s.FolderTable = root;
        Measure("folder write", [&] {
            tables::WriteTables(app, QStringLiteral("IT"));
            qint64 bytes = 0;
            for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files))
                bytes += f.size();
            return QStringLiteral("%1 bytes").arg(bytes);
        });
        s.FolderTable = folder;
        Measure("folder read", [&] {
            if (!tables::ReadProjectTables(app))
                return QStringLiteral("could not be read: ") + b.quiet.msgbox.last;
            return QStringLiteral("%1 activities, %2 relations read")
                .arg(app.tables.gEActivityTable->RowCount())
                .arg(app.tables.gERelation->RowCount());
        });
    }
};

// One size in this process: the steps as lines "step<TAB>name<TAB>wall<TAB>processor<TAB>peak<TAB>check".
int RunSize(int activities)
{
    Run run;
    const bench::Times generating = bench::WallAndProcessorSeconds([&] {
        const QString error = sapsim::GenerateProject(*run.b.sap.system, run.b.sap.demo.client, kProject, activities,
                                                      activities * 3 / 2, activities / 5);
        if (!error.isEmpty())
            std::printf("cannot generate: %s\n", qPrintable(error));
    });
    std::printf("generated in %.1f s\n", generating.wall);
    std::fflush(stdout);
    if (!QFile::copy(QStringLiteral(VEK_ITEMS_FILE), run.b.app.programFolder.File(QStringLiteral("Vek.mpp"))))
        return 1;
    InstallGlobal(run.b.app);
    if (!run.b.LogOn(run.b.sap.demo.description, run.b.sap.demo.client))
        return 1;
    run.Measure("import", [&] { return run.Import(); });
    // The logon is no part of the export's growth: its password check costs the same time and memory at any size.
    run.LogOn(run.b.sap.demo.description, QStringLiteral("200"));
    run.Measure("export", [&] { return run.Export(); });
    run.Measure("transfer", [&] { return run.Transfer(); });
    run.Folder();
    return 0;
}

using Figures = std::map<QString, Step>;

Figures RunChild(const char* self, int activities)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromLocal8Bit(self), {QString::number(activities)});
    child.waitForFinished(-1);
    Figures figures;
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() == 6 && parts[0] == "step")
            figures[QString::fromUtf8(parts[1])] = Step{{parts[2].toDouble(), parts[3].toDouble()},
                                                        parts[4].toDouble(), QString::fromUtf8(parts[5])};
        else if (!line.isEmpty())
            std::printf("  %d: %s\n", activities, line.constData());
    }
    if (child.exitCode() != 0)
        std::printf("  the run of %d activities failed (exit code %d)\n", activities, child.exitCode());
    return figures;
}

// A step a child never reported (it stopped before) reads as empty, and so prints no ratio.
Step Find(const Figures& figures, const char* name)
{
    const auto it = figures.find(QString::fromLatin1(name));
    return it == figures.end() ? Step{} : it->second;
}

// The figures of two sizes side by side with their ratio, against the goals.
template <std::size_t N>
void PrintGrowth(const Figures& small, int smallSize, const Figures& large, int largeSize,
                 const char* const (&steps)[N])
{
    const QString a = QStringLiteral("%1k").arg(smallSize / 1000), z = QStringLiteral("%1k").arg(largeSize / 1000);
    std::printf("growth from %d to %d activities (elapsed and processor seconds, peak resident MB; goals: at most "
                "5.5 x the time, peak under 1024 MB)\n",
                smallSize, largeSize);
    std::printf("  %-13s %9s %9s %7s | %9s %9s %7s | %7s %7s %6s\n", "step", qPrintable(a + QStringLiteral(" s")),
                "cpu s", "MB", qPrintable(z + QStringLiteral(" s")), "cpu s", "MB", "x time", "x cpu", "x MB");
    for (const char* name : steps) {
        const Step s = Find(small, name), l = Find(large, name);
        if (s.check.startsWith(kFailed) || l.check.startsWith(kFailed) || s.check.isEmpty() || l.check.isEmpty())
            std::printf("  %-13s %9.3f %9.3f %7.0f | %9.3f %9.3f %7.0f | %22s\n", name, s.times.wall, s.times.processor,
                        s.peak, l.times.wall, l.times.processor, l.peak, "failed: no ratio");
        else
            std::printf("  %-13s %9.3f %9.3f %7.0f | %9.3f %9.3f %7.0f | %7.2f %7.2f %6.2f\n", name, s.times.wall,
                        s.times.processor, s.peak, l.times.wall, l.times.processor, l.peak, l.times.wall / s.times.wall,
                        l.times.processor / s.times.processor, l.peak / s.peak);
    }
    for (const char* name : steps)
        std::printf("  %-13s %s: %s; %s: %s\n", name, qPrintable(a), qPrintable(Find(small, name).check), qPrintable(z),
                    qPrintable(Find(large, name).check));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2) {
        QApplication qapp(argc, argv);
        return RunSize(QByteArray(argv[1]).toInt());
    }
    QCoreApplication qapp(argc, argv);
    // The middle size serves both blocks: it is the large end of the one and the small end of the other.
    const Figures small = RunChild(argv[0], kSmall);
    const Figures middle = RunChild(argv[0], kMiddle);
    const Figures large = RunChild(argv[0], kLarge);
    PrintGrowth(middle, kMiddle, large, kLarge, kSteps);
    PrintGrowth(small, kSmall, middle, kMiddle, kOneCallSteps);
    return 0;
}
