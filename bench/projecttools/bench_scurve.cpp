// SPDX-License-Identifier: MIT
// The S-curves of a plan of 50,000 tasks spread over three years (goal: under 0.2 s), beside the walks
// over the plan that reading the task fields alone costs, and the ratio of the two. The time shown is
// the computation's alone; the reads are timed after each run.
#include "platform/msproject/application.h"
#include "projecttools/scurve_compute.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace
{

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

msp::ApplicationSettings Settings()
{
    msp::ApplicationSettings s;
    s.locale = rt::LocaleProfile::EnglishUS();
    return s;
}

// Summary tasks of 50 level-2 tasks each; tasks of 5 to 64 days start anywhere in the first 1,030 days,
// the baseline a few days earlier, the first third with progress.
msp::Project& BuildPlan(msp::Application& app, int tasks)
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
    return p;
}

struct Fixture {
    msp::Application app{Settings()};
    Fixture() { BuildPlan(app, 50000); }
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

void BM_SCurve50000Tasks(benchmark::State& state)
{
    msp::Application& app = Plan().app;
    int days = 0;
    double whole = 0, reads = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        CountingProgress progress;
        SCurveComputation curve(app, QStringLiteral("ProjetoAtivo"), progress, app.Locale());
        curve.Count();
        curve.Limits();
        curve.Curves();
        days = curve.Data().DayCount;
        benchmark::DoNotOptimize(curve.Data().Baseline.data());
        const double once = Seconds(t0);
        state.SetIterationTime(once);
        whole += once;
        t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReadTaskFields(app));
        reads += Seconds(t0);
    }
    whole /= double(state.iterations());
    reads /= double(state.iterations());
    state.counters["days"] = days;
    state.counters["tasks"] = 50000;
    state.counters["reads_ms"] = reads * 1000;
    state.counters["ratio_to_reads"] = whole / reads;
}
BENCHMARK(BM_SCurve50000Tasks)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
