// SPDX-License-Identifier: MIT
// Reading a generated project (2,000 WBS elements, 10,000 activities, 15,000 relations) into the memory
// tables and writing its import file Project.csv, step by step; beside the reading the same Getinfo calls
// made directly, beside the file the same bytes written with plain buffered I/O and the floor of writing it:
// the same lines' fields formatted with std::to_chars and plain appends into one buffer, then written. Best
// of three rounds. Goal for the file: under 0.05 s.

#include "bench/import/import_bench.h"
#include "bench/timing.h"
#include "core/progress.h"
#include "import/project_csv.h"
#include "import/read_project.h"
#include "import/task_table.h"

#include <QFile>
#include <algorithm>
#include <charconv>
#include <string>

namespace
{

constexpr int kRounds = 3;

// Elapsed and processor time: a loaded machine stretches the elapsed time far more.
struct Best {
    double seconds = 1e9, processor = 1e9;
    template <typename F> void Take(F f)
    {
        const double start = bench::ThreadSeconds();
        seconds = std::min(seconds, bench::Seconds(f));
        processor = std::min(processor, bench::ThreadSeconds() - start);
    }
};

void Print(const char* step, double seconds, const char* alone, double aloneSeconds)
{
    std::printf("  %-34s %8.3f s   %-28s %8.3f s   ratio %6.2f\n", step, seconds, alone, aloneSeconds,
                seconds / aloneSeconds);
}

// The floor of the file: per line its table row's first 51 fields, numbers through std::to_chars and texts
// appended as bytes, ";" between them and CR LF after, in one buffer written at once.
qint64 PlainFormat(const ProjectTables& t, const ImportRun& run, const QString& path)
{
    std::string out;
    out.reserve(size_t(run.Count()) * 200);
    char number[32];
    for (const ImportLine& line : run.lines) {
        const sapgui::TablePtr& table = line.kind == ImportLine::WbsElement     ? t.gEWbsElementTable
                                        : line.kind == ImportLine::WbsMilestone ? t.gEWbsMilestoneTable
                                        : line.kind == ImportLine::Activity     ? t.gEActivityTable
                                                                                : t.gEActivityMilestone;
        const sapgui::Layout& layout = table->layout();
        const int fields = std::min(layout.size(), 51);
        for (int f = 0; f < fields; ++f) {
            const QString& cell = table->Cell(line.row, f);
            if (sapgui::IsNumeric(layout.field(f).type)) {
                const auto end = std::to_chars(number, number + sizeof number, cell.toDouble()).ptr;
                out.append(number, end);
            } else {
                for (const QChar c : cell)
                    out.push_back(char(c.unicode() < 256 ? c.unicode() : '?'));
            }
            out.push_back(';');
        }
        out.append("\r\n");
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return file.write(out.data(), qint64(out.size()));
}

} // namespace

int main(int argc, char** argv)
{
    return bench::RunImportBench(argc, argv, [](bench::ImportBench& x) {
        App& app = x.app;
        Best definition, wbs, networks, direct, lines, prePass, keys, file, plainWrite, plainFormat;
        int lineCount = 0;
        qint64 bytes = 0, plainBytes = 0;
        for (int round = 0; round < kRounds; ++round) {
            StartWork(app, QStringLiteral("Import"));
            definition.Take([&] { ReadProjectDefinition(app); });
            wbs.Take([&] { ReadWbs(app); });
            networks.Take([&] { app.transfer.gNetworkCount = ReadProjectNetworks(app); });
            direct.Take([&] { x.DirectGetinfo(); });

            ImportRun run;
            lines.Take([&] {
                run.lines = ProjectImportLines(app.tables, true, true);
                run.Size();
            });
            prePass.Take([&] { PrePass(app, run, 0.15); });
            keys.Take([&] { ConvertSuccessorKeys(app, run, 0.10); });
            const QString path = ImportFilePath(app);
            file.Take([&] { WriteImportFile(app, run, path, [](int) {}); });
            const QString plainPath = x.b.folder.filePath(QStringLiteral("plain.csv"));
            plainFormat.Take([&] { plainBytes = PlainFormat(app.tables, run, plainPath); });
            StopWork(app);
            lineCount = run.Count();

            QFile in(path);
            in.open(QIODevice::ReadOnly);
            const QByteArray content = in.readAll();
            bytes = content.size();
            const QString copy = x.b.folder.filePath(QStringLiteral("copy.csv"));
            plainWrite.Take([&] {
                QFile out(copy);
                out.open(QIODevice::WriteOnly);
                out.write(content);
            });
        }
        x.PrintSizes();
        const double reading = definition.seconds + wbs.seconds + networks.seconds;
        const double writing = lines.seconds + prePass.seconds + keys.seconds + file.seconds;
        std::printf("reading into the memory tables (best of %d):\n", kRounds);
        std::printf("  ReadProjectDefinition %.3f s, ReadWbs %.3f s, ReadProjectNetworks %.3f s\n", definition.seconds,
                    wbs.seconds, networks.seconds);
        Print("the three readers", reading, "the Getinfo calls alone", direct.seconds);
        Print("the same, processor time", definition.processor + wbs.processor + networks.processor,
              "Getinfo calls, processor time", direct.processor);
        std::printf("the import file Project.csv: %d lines, %lld bytes:\n", lineCount, static_cast<long long>(bytes));
        std::printf("  task lines %.3f s, pre-pass %.3f s, successor keys %.3f s, writing the file %.3f s\n",
                    lines.seconds, prePass.seconds, keys.seconds, file.seconds);
        Print("writing the file (goal 0.05 s)", file.seconds, "the same bytes written", plainWrite.seconds);
        std::printf("  (the floor formats %lld bytes)\n", static_cast<long long>(plainBytes));
        Print("writing the file", file.seconds, "fields formatted with to_chars", plainFormat.seconds);
        Print("the same, processor time", file.processor, "to_chars, processor time", plainFormat.processor);
        Print("task table and file", writing, "the same bytes written", plainWrite.seconds);
        Print("reading and the file together", reading + writing, "Getinfo calls and bytes",
              direct.seconds + plainWrite.seconds);
    });
}
