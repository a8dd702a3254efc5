// SPDX-License-Identifier: MIT
// The S-curve of a plan of 50,000 tasks spread over three years (goal: under 0.2 s for what the user
// waits for: the computation and the filling of the chart window), beside the computation alone and the
// walks over the plan that reading the task fields alone costs. Prints PASS or FAIL against the goal.
#include "bench/tables/bench_app.h"
#include "core/app.h"
#include "platform/msproject/application.h"
#include "projecttools/fcurvas.h"
#include "projecttools/scurve_builder.h"
#include "projecttools/scurve_compute.h"
#include "shell/main_window_commands.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace
{

constexpr int kTasks = 50000;
constexpr double kGoalSeconds = 0.2;

class CountingProgress final : public SCurveProgress
{
  public:
    void Status(const QString& text) override { last = text; }
    void Advance(double share) override { progress += share; }
    void Pump() override { ++pumps; }
    QString last;
    double progress = 0;
    long pumps = 0;
};

// Summary tasks of 50 level-2 tasks each; tasks of 5 to 64 days start anywhere in the first 1,030 days,
// the baseline a few days earlier, the first third with progress.
void BuildPlan(msp::Application& app, int tasks)
{
    app.SetCalculation(false);
    msp::Project& p = app.FileNew();
    const QDate day1(2026, 1, 5);
    p.SetProjectStart(QDateTime(day1, QTime(8, 0)));
    for (int i = 1; i <= tasks; ++i) {
        msp::Task& t = p.Tasks().Add(QStringLiteral("Task %1").arg(i));
        const int start = 7 + (i * 7919) % 1030, span = 5 + (i * 31) % 60, shift = i % 7;
        if (i % 50 != 1) {
            t.SetOutlineLevel(2);
            t.SetNumber(1, 1 + i % 5);
        } else {
            t.SetNumber(1, 2);
        }
        t.SetStart(QDateTime(day1.addDays(start), QTime(8, 0)));
        t.SetFinish(QDateTime(day1.addDays(start + span - 1), QTime(17, 0)));
        t.SetBaselineStart(QDateTime(day1.addDays(start - shift), QTime(8, 0)));
        t.SetBaselineFinish(QDateTime(day1.addDays(start - shift + span - 1), QTime(17, 0)));
        if (i < tasks / 3)
            t.SetPercentComplete(i % 101);
    }
}

// The program with quiet ports, the plan open in its planning application and one chart window.
struct Fixture {
    QTemporaryDir folder;
    bench::QuietPorts quiet;
    winsvc::RecordingWinServices services;
    App app{[this] {
        AppParts parts;
        parts.folder = rt::ProgramFolder(folder.path());
        parts.ports = quiet.ports();
        parts.services = services.Services();
        parts.locale = parts.msproject.locale = rt::LocaleProfile::EnglishUS();
        return parts;
    }()};
    fcurvas& window = app.ui.Add<fcurvas>(app);

    Fixture()
    {
        BuildMainWindow(app);
        app.settings.OptEN = true;
        app.settings.Project = QStringLiteral("P-100");
        app.startup.gMSProject = app.msproject.CreateObject();
        BuildPlan(*app.startup.gMSProject, kTasks);
    }
    msp::Application& plan() { return *app.startup.gMSProject; }
};

Fixture& Plan()
{
    static Fixture f;
    return f;
}

// The unavoidable part: the walks over the plan reading the fields the computation reads, walk by walk
// (limits, weights, baseline dates, current dates and progress).
double ReadTaskFields(msp::Application& app)
{
    const msp::Tasks& tasks = app.ActiveProject().Tasks();
    double sum = 0;
    for (const auto& t : tasks)
        if (t && !t->Summary())
            sum += double(t->BaselineStart().minutes() + t->BaselineFinish().minutes() + t->Start().minutes() +
                          t->Finish().minutes());
    for (const auto& t : tasks)
        if (t)
            sum += t->OutlineLevel() + t->Number(1);
    for (const auto& t : tasks)
        if (t && !t->Summary() && !t->Milestone())
            sum += double(t->BaselineStart().minutes() + t->BaselineFinish().minutes());
    for (const auto& t : tasks)
        if (t && !t->Summary() && !t->Milestone())
            sum += double(t->PercentComplete() + t->Start().minutes() + t->Finish().minutes());
    return sum;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

struct Figures {
    double computation = 0, build = 0, reads = 0;
    int days = 0;
    bool built = true;
} figures;

void BM_SCurveComputation(benchmark::State& state)
{
    msp::Application& app = Plan().plan();
    double whole = 0, reads = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        CountingProgress progress;
        SCurveComputation curve(app, QStringLiteral("ProjetoAtivo"), progress, app.Locale());
        curve.Count();
        curve.Limits();
        curve.Curves();
        figures.days = curve.Data().DayCount;
        benchmark::DoNotOptimize(curve.Data().Baseline.data());
        const double once = Seconds(t0);
        state.SetIterationTime(once);
        whole += once;
        t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReadTaskFields(app));
        reads += Seconds(t0);
    }
    figures.computation = whole / double(state.iterations());
    figures.reads = reads / double(state.iterations());
    state.counters["days"] = figures.days;
    state.counters["tasks"] = kTasks;
    state.counters["reads_ms"] = figures.reads * 1000;
    state.counters["ratio_to_reads"] = figures.computation / figures.reads;
}
BENCHMARK(BM_SCurveComputation)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// What the user waits for: the builder's run, the computation and the filling of the chart window.
void BM_SCurveBuildAndFill(benchmark::State& state)
{
    Fixture& f = Plan();
    double whole = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const int built = BuildSCurve(f.app, f.window, QStringLiteral("ProjetoAtivo"));
        const double once = Seconds(t0);
        figures.built = figures.built && built == 1;
        state.SetIterationTime(once);
        whole += once;
    }
    figures.build = whole / double(state.iterations());
    state.counters["rows"] = f.window.MSChart1.RowCount();
}
BENCHMARK(BM_SCurveBuildAndFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // The chart window measures its texts with the fonts of a GUI application; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication gui(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (figures.build == 0)
        return 0; // filtered out
    // A build that failed would time as a fast one.
    const bool pass = figures.built && figures.build < kGoalSeconds;
    std::printf("S-curve of %d tasks over %d days: computation %.3f s, with the chart filled %.3f s (goal under "
                "%.1f s): %s%s\n",
                kTasks, figures.days, figures.computation, figures.build, kGoalSeconds, pass ? "PASS" : "FAIL",
                figures.built ? "" : " (the build failed)");
    return 0;
}
