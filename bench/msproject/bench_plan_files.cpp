// SPDX-License-Identifier: MIT
// Building a large plan through the object model, saving it as MSPDI and opening it again.
#include "bench/msproject/large_plan.h"
#include "bench/peak_memory.h"
#include "platform/msproject/application.h"
#include "platform/msproject/plan_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
    for (auto _ : state) {
        msp::Server server{Settings()};
        auto app = server.CreateObject();
        bench::BuildPlan(*app, int(state.range(0)));
        app->FileSaveAs(path);
    }
    state.counters["peak_MB"] = bench::PeakMegabytes();
    state.counters["file_MB"] = double(QFile(path).size()) / (1024.0 * 1024.0);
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
    for (auto _ : state) {
        msp::Server server{Settings()};
        auto app = server.CreateObject();
        msp::Project& p = app->FileOpen(path);
        benchmark::DoNotOptimize(p.ProjectFinish());
    }
    state.counters["peak_MB"] = bench::PeakMegabytes();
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
BENCHMARK(BM_Open)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);
