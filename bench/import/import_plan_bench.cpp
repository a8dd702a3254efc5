// SPDX-License-Identifier: MIT
// The whole import of a generated project (2,000 WBS elements, 10,000 activities, 15,000 relations) from
// the simulated system to the finished plan saved as MSPDI, as the Import command runs it once the project
// is chosen; beside it the unavoidable work alone: the same Getinfo calls made directly and the same plan
// saved again. Goals: under 2 s, under 400 MB peak resident memory, and under 1.3 times the unavoidable work.
// The calls are made before the import too: after it the plan's memory is held and the heap has grown
// (thousands of fresh pages to fault in), which the import's own reading did not meet; the lesser counts.

#include "bench/import/import_bench.h"
#include "bench/timing.h"
#include "core/fvek.h"
#include "core/progress.h"
#include "core/run_timer.h"
#include "core/startup.h"
#include "import/import_command.h"
#include "import/read_project.h"
#include "platform/msproject/application.h"
#include "platform/msproject/project.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>

int main(int argc, char** argv)
{
    return bench::RunImportBench(argc, argv, [](bench::ImportBench& x) {
        App& app = x.app;
        QFile::copy(QStringLiteral(VEK_BINARY_DIR "/app/Vek.mpp"), x.b.folder.filePath(QStringLiteral("Vek.mpp")));
        InstallGlobal(app); // as at the program's start
        const QString file = x.b.folder.filePath(QStringLiteral("GEN-3.xml"));
        const bench::Times directBefore = x.DirectGetinfo();
        x.direct = ProjectTables();
        const double before = bench::PeakMegabytes();
        const bool reset = bench::ResetPeak();

        double read = 0, build = 0, save = 0;
        // Processor time beside elapsed time: a loaded machine stretches the elapsed time far more.
        const double processor0 = bench::ThreadSeconds();
        const double whole = bench::Seconds([&] {
            read = bench::Seconds([&] {
                TakeStartTime(app);
                StartWork(app, QStringLiteral("Import"));
                AdvanceWork(app, 10);
                ReadProjectDefinition(app);
                ReadWbs(app);
                app.transfer.gNetworkCount = ReadProjectNetworks(app);
            });
            build = bench::Seconds([&] { ImportToMSProject(app); });
            save = bench::Seconds([&] { app.startup.gMSProject->FileSaveAs(file); });
        });
        const double wholeProcessor = bench::ThreadSeconds() - processor0;
        const double peak = bench::PeakMegabytes();
        QFile saved(file);
        saved.open(QIODevice::ReadOnly);
        const QByteArray plan = saved.readAll();
        const QString summary = app.fvek().StatusBar1.Panels(1).Text();

        const double processor1 = bench::ThreadSeconds();
        const double saveAgain = bench::Seconds(
            [&] { app.startup.gMSProject->FileSaveAs(x.b.folder.filePath(QStringLiteral("again.xml"))); });
        const double saveProcessor = bench::ThreadSeconds() - processor1;
        const bench::Times directAfter = x.DirectGetinfo();
        const double direct = std::min(directBefore.wall, directAfter.wall);
        const double unavoidableProcessor =
            saveProcessor + std::min(directBefore.processor, directAfter.processor);

        x.PrintSizes();
        std::printf("plan of %d tasks, %d resources; %s\n",
                    int(app.startup.gMSProject->ActiveProject().Tasks().Count()),
                    int(app.startup.gMSProject->ActiveProject().Resources().Count()), qPrintable(summary));
        // The file's digest tells whether a change of speed changed the plan.
        std::printf("saved as MSPDI: %lld bytes, SHA-1 %s\n", static_cast<long long>(plan.size()),
                    QCryptographicHash::hash(plan, QCryptographicHash::Sha1).toHex().constData());
        std::printf("whole import: %.3f s (goal under 2 s): reading %.3f s, building the plan %.3f s, saving %.3f s\n",
                    whole, read, build, save);
        std::printf("unavoidable work: %.3f s (the Getinfo calls %.3f s: %.3f s before the import, %.3f s after it; "
                    "saving the plan %.3f s); ratio %.2f (goal under 1.3)\n",
                    direct + saveAgain, direct, directBefore.wall, directAfter.wall, saveAgain,
                    whole / (direct + saveAgain));
        std::printf("processor time: whole import %.3f s, unavoidable work %.3f s; ratio %.2f\n", wholeProcessor,
                    unavoidableProcessor, wholeProcessor / unavoidableProcessor);
        std::printf("peak resident memory during the import: %.0f MB (goal under 400 MB)%s; before it: %.0f MB\n", peak,
                    reset ? "" : " (whole process: the peak could not be reset)", before);
    });
}
