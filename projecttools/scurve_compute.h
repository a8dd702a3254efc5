// SPDX-License-Identifier: MIT
#pragma once
// The S-curve computation over the tasks of the active plan, or of its selection, in the planning
// application: each task spreads its absolute weight (from the outline and Number1) along an S-shaped
// distribution between its first and last day, on its baseline dates (Baseline), on its current dates
// (Schedule) and up to its progress (Actual).
//
// The steps are separate calls because the builder handles their failures apart: an error while the
// limits are gathered may be mended by saving a baseline, an error later ends the build. Every failure is
// an rt::RuntimeError; Position() tells which task was in hand (0 outside the per-task passes).

#include "projecttools/scurve_data.h"

#include <QString>
#include <vector>

namespace msp
{
class Application;
class Task;
} // namespace msp

namespace rt
{
struct LocaleProfile;
}

// Where the computation reports while it runs: the status text, its share of the progress bar, and the
// moments at which pending window events may run.
class SCurveProgress
{
  public:
    virtual ~SCurveProgress() = default;
    virtual void Status(const QString& text) = 0;
    virtual void Advance(double share) = 0;
    virtual void Pump() = 0;
};

class SCurveComputation
{
  public:
    // kind: "Simples", "Consolidado", "ActiveSelection" or "ProjetoAtivo".
    SCurveComputation(msp::Application& msp, const QString& kind, SCurveProgress& progress,
                      const rt::LocaleProfile& locale);

    // The task count (for "Consolidado" after expanding and selecting every task of the plan).
    void Count();
    // The first and the whole limits walk. A baseline date that reads "NA" raises error 13 and sets
    // BaselineMissing().
    void Limits();
    bool BaselineMissing() const { return baselineMissing_; }
    // Range, weights, the three curves, normalisation and the values on the status date.
    void Curves();

    int Position() const { return position_; }
    const SCurveData& Data() const { return data_; }

  private:
    template <typename F> void Walk(F&& visit);
    int WalkCount();
    int NextPosition();
    void Share(double share);
    void ReadLimits(const msp::Task& task, bool first);
    int16_t DayOf(int64_t date) const;
    int Span(int i, bool baseline) const;
    const double* PercentRow(int span);
    void Weights();
    void BaselineDays();
    void CurrentDays();
    void ActualAndSchedule();
    void Normalise();
    void ValuesOnTimenow();

    msp::Application& msp_;
    QString kind_;
    SCurveProgress& progress_;
    const rt::LocaleProfile& locale_;
    SCurveData data_;
    bool baselineMissing_ = false;
    int position_ = 0;
    int count_ = 0; // n, the count that divides the progress shares
    int64_t baseStart_ = 0, baseFinish_ = 0, start_ = 0, finish_ = 0;
    // Per position 1..walked entries.
    std::vector<double> pesoAbs_;
    std::vector<int16_t> startDay_, finishDay_, spanDays_, percentDone_, progressDay_;
    // Constant additions from a day to the end of the curve, summed once in Normalise.
    std::vector<double> baselineTail_, actualTail_, scheduleTail_;
    // By span in days: the curve's percent on each day 0..span of a task of that span.
    std::vector<std::vector<double>> percentBySpan_;
};
