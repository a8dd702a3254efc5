// SPDX-License-Identifier: MIT
// Building a large plan through the object model, saving it as MSPDI and opening it again; beside the
// opening its floor: the same file parsed by libxml2's streaming reader (no tree), every element's name
// and every text read, and the ratio of the two.
#include "bench/msproject/large_plan.h"
#include "bench/peak_memory.h"
#include "bench/timing.h"
#include "platform/msproject/application.h"
#include "platform/msproject/plan_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>

namespace
{

msp::ApplicationSettings Settings()
{
    msp::ApplicationSettings s;
    s.locale = rt::LocaleProfile::EnglishUS();
    return s;
}

void BM_BuildAndSave(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    // From here: the scheduling benchmark before this one runs up to 50,000 tasks.
    const bool reset = bench::ResetPeak();
    for (auto _ : state) {
        msp::Server server{Settings()};
        auto app = server.CreateObject();
        bench::BuildPlan(*app, int(state.range(0)));
        app->FileSaveAs(path);
    }
    state.counters["peak_MB"] = reset ? bench::PeakMegabytes() : -1;
    state.counters["file_MB"] = double(QFile(path).size()) / (1024.0 * 1024.0);
}

// A streaming parse of the file: each node visited, element names and texts taken as the plan's reader
// must take them. False when the file cannot be parsed.
bool StreamingParse(const QString& path)
{
    xmlTextReaderPtr reader = xmlReaderForFile(QFile::encodeName(path).constData(), nullptr, XML_PARSE_NONET);
    if (!reader)
        return false;
    size_t bytes = 0;
    int status;
    while ((status = xmlTextReaderRead(reader)) == 1) {
        if (const xmlChar* name = xmlTextReaderConstLocalName(reader))
            bytes += size_t(name[0]);
        if (xmlTextReaderNodeType(reader) == XML_READER_TYPE_TEXT)
            if (const xmlChar* text = xmlTextReaderConstValue(reader))
                bytes += size_t(text[0]);
    }
    xmlFreeTextReader(reader);
    benchmark::DoNotOptimize(bytes);
    return status == 0;
}

// Whether the plan opened from the file and saved under the same name (which names the plan after its
// file) saves to the same bytes once opened again.
bool SavesBackTheSame(const QString& path)
{
    const auto opened = [&](bool save) {
        msp::Server server{Settings()};
        auto app = server.CreateObject();
        msp::Project& p = app->FileOpen(path);
        if (save)
            app->FileSave();
        return msp::MspdiBytes(p);
    };
    const QByteArray once = opened(true);
    return opened(false) == once;
}

void BM_Open(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.xml"));
    {
        msp::Server server{Settings()};
        auto app = server.CreateObject();
        bench::BuildPlan(*app, int(state.range(0)));
        app->FileSaveAs(path);
    }
    const bool reset = bench::ResetPeak();
    bench::Span best;
    for (auto _ : state)
        best.Take([&] {
            msp::Server server{Settings()};
            auto app = server.CreateObject();
            msp::Project& p = app->FileOpen(path);
            benchmark::DoNotOptimize(p.ProjectFinish());
        });
    state.counters["peak_MB"] = reset ? bench::PeakMegabytes() : -1;
    // The floor in the same run, best of as many parses as opens, so that the machine's load weighs alike.
    bench::Span floor;
    bool parsed = true;
    for (int64_t i = 0; i < state.iterations(); ++i)
        floor.Take([&] { parsed = parsed && StreamingParse(path); });
    if (!parsed) {
        state.SkipWithError("libxml2 could not parse the plan file");
        return;
    }
    if (!SavesBackTheSame(path)) {
        state.SkipWithError("the opened plan did not save back to the same bytes");
        return;
    }
    state.counters["open_ms"] = best.wall * 1e3;
    state.counters["floor_ms"] = floor.wall * 1e3;
    state.counters["ratio"] = best.wall / floor.wall;
    state.counters["open_cpu_ms"] = best.processor * 1e3;
    state.counters["floor_cpu_ms"] = floor.processor * 1e3;
    state.counters["cpu_ratio"] = best.processor / floor.processor;
}

} // namespace

// One full scheduling pass (forward, backward, roll-up) over a plan of 1.5 links per task.
void BM_Schedule(benchmark::State& state)
{
    msp::Server server{Settings()};
    auto app = server.CreateObject();
    msp::Project& p = bench::BuildPlan(*app, int(state.range(0)));
    for (auto _ : state)
        p.Recalculate();
    state.SetComplexityN(state.range(0));
    state.counters["peak_MB"] = bench::PeakMegabytes();
}

BENCHMARK(BM_Schedule)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_BuildAndSave)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Open)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);
