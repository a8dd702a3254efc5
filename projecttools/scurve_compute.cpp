// SPDX-License-Identifier: MIT
#include "projecttools/scurve_compute.h"

#include "platform/msproject/application.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/integer.h"
#include "platform/runtime/locale_profile.h"
#include "platform/runtime/runtime_error.h"

#include <QStringBuilder>
#include <bit>
#include <charconv>
#include <cmath>
#include <unordered_map>

namespace
{

// Spreads the weight of each task over its days along one fixed S-shaped curve and adds the tasks
// up into daily baseline, actual and schedule curves. Count comes first, Limits then finds the
// outer dates, and Curves derives everything else from them. The passes of Curves share arrays
// indexed by a task's place in the walk, so each walk has to meet the tasks in the same order.
// What a task contributes after its last day waits in separate tail arrays, which Normalise sums
// up before it scales the curves to percent.
constexpr int64_t kMinutesPerDay = 1440;

// The date as the system's general date form writes it: the short date, and the time when it is not midnight.
// Plan dates carry no time zone, so the parts are formatted as they are, without a QDateTime's zone lookups.
QString GeneralDate(int64_t minutes, const rt::LocaleProfile& locale)
{
    const msp::PlanDate date = msp::PlanDate::FromMinutes(minutes);
    QString text = date.Date().toString(locale.shortDateFormat);
    if (const int minute = date.MinuteOfDay(); minute != 0)
        text += QLatin1Char(' ') + QTime(minute / 60, minute % 60).toString(locale.longTimeFormat);
    return text;
}

// Turns a date that is not set into an error, which is how Limits stops on a task without
// baseline.
int64_t Read(msp::PlanDate date)
{
    if (date.IsNA())
        rt::Raise(rt::kTypeMismatch);
    return date.minutes();
}

} // namespace

// x is the elapsed part of the span, from 0 to 1. At 1 the exponential is 1 and the result 100; at
// 0 it is about 0.001928, which is subtracted so that the curve starts near 0; at 0.5 the result
// is about 31.3. An x above 1 would raise a negative base to a fractional power and give NaN.
double SCurvePercent(double x)
{
    // Held as variables so that the arithmetic is the same whatever the compiler folds.
    const double a = 4.12, b = 2.434, c = 5.02;
    return 100.0 * (std::exp(-std::pow((1.0 - x) * a, b) / c) - 0.001928) / 0.998072;
}

SCurveComputation::SCurveComputation(msp::Application& msp, const QString& kind, SCurveProgress& progress,
                                     const rt::LocaleProfile& locale)
    : msp_(msp), kind_(kind), progress_(progress), locale_(locale)
{
}

void SCurveComputation::Count()
{
    if (kind_ == QLatin1String("Consolidado")) {
        // Collapsed tasks are opened before everything is selected, so that they are part of the
        // selection that is counted. This changes the view and selection in the planning
        // application.
        msp_.OutlineShowAllTasks(); // 2067
        msp_.SelectAll();           // 2022
        count_ = int(msp_.ActiveSelection().tasks.size());
    } else if (kind_ == QLatin1String("ActiveSelection")) {
        count_ = int(msp_.ActiveSelection().tasks.size());
    } else {
        count_ = msp_.ActiveProject().Tasks().Count();
    }
}

// The selection kind walks the selected tasks, the others the whole plan (so "Consolidado" counts the
// selection but walks the plan). visit(task or null for a blank row) returns false to stop.
template <typename F> void SCurveComputation::Walk(F&& visit)
{
    // The plan and the selection are looked up at every entry: window events run between entries, and
    // the user may change or close the plan in the planning application meanwhile.
    if (kind_ == QLatin1String("ActiveSelection")) {
        for (size_t k = 0; k < msp_.ActiveSelection().tasks.size(); ++k)
            if (!visit(msp_.ActiveSelection().tasks[k]))
                return;
        return;
    }
    for (int k = 1; k <= msp_.ActiveProject().Tasks().Count(); ++k)
        if (!visit(msp_.ActiveProject().Tasks().Item(k)))
            return;
}

int SCurveComputation::WalkCount()
{
    if (kind_ == QLatin1String("ActiveSelection"))
        return int(msp_.ActiveSelection().tasks.size());
    return msp_.ActiveProject().Tasks().Count();
}

// The shares given by the passes (0.1, 0.25, 0.15, 0.05, 0.35 and 0.1) add up to 1 over a run
// whose walk is as long as the count. Since Pump may run window events, the plan can change after
// any call.
void SCurveComputation::Share(double share)
{
    progress_.Advance(rt::Divide(share, count_));
    progress_.Pump();
}

void SCurveComputation::ReadLimits(const msp::Task& task, bool first)
{
    const msp::PlanDate bs = task.BaselineStart(), bf = task.BaselineFinish();
    // Set before Read raises, so that the caller can still learn the reason after the error.
    if (bs.IsNA() || bf.IsNA())
        baselineMissing_ = true;
    const int64_t baseStart = Read(bs), baseFinish = Read(bf);
    const int64_t start = task.Start().minutes(), finish = task.Finish().minutes();
    // The first task seeds all four limits; compared with the initial 0, no later start date could
    // become the minimum.
    if (first || baseStart < baseStart_)
        baseStart_ = baseStart;
    if (first || baseFinish > baseFinish_)
        baseFinish_ = baseFinish;
    if (first || start < start_)
        start_ = start;
    if (first || finish > finish_)
        finish_ = finish;
}

void SCurveComputation::Limits()
{
    // Cleared so that a new try after saving the baseline does not inherit the old answer.
    baselineMissing_ = false;
    baseStart_ = baseFinish_ = start_ = finish_ = 0;
    // This walk stops at the first task that is not a summary, to seed the limits and, for a
    // selection, to take the title from it. Without such a task the limits stay 0 and Normalise
    // later refuses the empty curve.
    Walk([&](msp::Task* task) {
        if (!task || task->Summary())
            return true;
        ReadLimits(*task, true);
        if (kind_ == QLatin1String("ActiveSelection"))
            data_.SelectionTitle = task->Text(30) + QLatin1Char(' ') + task->WBS() + QLatin1Char(' ') + task->Name();
        return false;
    });
    progress_.Status(QStringLiteral("Calculando Limites..."));
    Walk([&](msp::Task* task) {
        if (task && !task->Summary())
            ReadLimits(*task, false);
        // Blank rows and summaries take their share as well, because the count includes them.
        Share(0.1);
        return true;
    });
}

// Every task of one span follows the same curve, so each span's values are worked out once.
const double* SCurveComputation::PercentRow(int span)
{
    if (size_t(span) >= percentBySpan_.size())
        percentBySpan_.resize(size_t(span) + 1);
    std::vector<double>& row = percentBySpan_[size_t(span)];
    if (row.empty()) {
        row.resize(size_t(span) + 1);
        const double D = span;
        // The row holds the end of each day, with element 0 before the first: a span of 4 gives x
        // = 0, 0.25, 0.5, 0.75 and 1. The span must be at least 1, which callers ensure through
        // Span, since 0 / 0 would be NaN.
        for (int k = 0; k <= span; ++k)
            row[size_t(k)] = SCurvePercent(k / D);
    }
    return row.data();
}

// A span of no day would divide by zero and draw no curve at all; a finish before its start has no
// curve to spread the task along, and would reach outside the day range.
int SCurveComputation::Span(int i, bool baseline) const
{
    if (spanDays_[i] == 0)
        rt::Raise(rt::kDivisionByZero);
    if (spanDays_[i] < 0)
        rt::Raise(rt::kInvalidCall, baseline ? QStringLiteral("Baseline finish before its start")
                                             : QStringLiteral("Finish before start"));
    return spanDays_[i];
}

// Days count from 1 at Origin and are rounded, not cut: 9 hours after Origin is 1.375, day 1,
// while 13 hours after it is 1.54, day 2. The result has to fit 16 bits.
int16_t SCurveComputation::DayOf(int64_t date) const
{
    return rt::CInt(double(date - data_.Origin) / kMinutesPerDay + 1);
}

void SCurveComputation::Curves()
{
    // Range.
    data_.StartDelta = rt::CInt(double(baseStart_ - start_) / kMinutesPerDay);
    data_.FinishDelta = rt::CInt(double(baseFinish_ - finish_) / kMinutesPerDay);
    data_.Origin = std::min(start_, baseStart_);
    data_.EndDate = std::max(finish_, baseFinish_);
    // The status date starts at Origin and is only moved forward, by CurrentDays.
    data_.Timenow = data_.Origin;
    data_.DayCount = DayOf(data_.EndDate);
    if (data_.DayCount < 0)
        rt::Raise(rt::kSubscript);
    const size_t days = size_t(data_.DayCount) + 1;
    // Indexes run from 0 to DayCount + 1: a task that ends on the last day still writes its tail
    // one day later.
    for (auto* curve : {&data_.Baseline, &data_.Actual, &data_.Schedule, &baselineTail_, &actualTail_, &scheduleTail_})
        curve->assign(days + 1, 0.0);
    const size_t positions = size_t(WalkCount()) + 1;
    pesoAbs_.assign(positions, 0.0);
    // A start day of 0 marks an entry without a curve, such as a blank row, summary or milestone;
    // the later loops skip it.
    for (auto* row : {&startDay_, &finishDay_, &spanDays_, &percentDone_, &progressDay_})
        row->assign(positions, 0);

    // Both curve passes need the weights. BaselineDays has to finish before CurrentDays reuses its
    // day arrays, and the status values are read only once the curves are in percent.
    Weights();
    BaselineDays();
    CurrentDays();
    ActualAndSchedule();
    Normalise();
    ValuesOnTimenow();
}

// A position past the storage: the plan grew after the storage was sized.
int SCurveComputation::NextPosition()
{
    if (size_t(++position_) >= pesoAbs_.size())
        rt::Raise(rt::kSubscript);
    return position_;
}

void SCurveComputation::Weights()
{
    // Holds the weight in force at each outline level, where a task's parent is the last task met
    // one level up. The walk therefore has to follow the outline order.
    double level[100] = {};
    // Few weights recur over many tasks: each one's text is written once.
    std::unordered_map<uint64_t, QString> weightTexts;
    position_ = 0;
    Walk([&](msp::Task* task) {
        const int i = NextPosition();
        if (task) {
            const int L = task->OutlineLevel();
            if (L < 1 || L > 99)
                rt::Raise(rt::kSubscript);
            // A parent without weight counts as 1, so that it does not wipe out the weights of the
            // tasks below it.
            if (level[L - 1] == 0)
                level[L - 1] = 1;
            // Number(1) is a percentage of the parent's weight: 40 at level 1 gives 40 * 1 / 100 =
            // 0.4, and a child with 50 gives 50 * 0.4 / 100 = 0.2.
            level[L] = task->Number(1) * level[L - 1] / 100;
            // A task whose own weight comes to 0 takes part with 1, so a plan without any weights
            // treats its tasks alike.
            pesoAbs_[i] = level[L] == 0 ? 1 : level[L];
            QString& weight = weightTexts[std::bit_cast<uint64_t>(pesoAbs_[i])];
            if (weight.isEmpty())
                weight = rt::CStr(pesoAbs_[i], locale_);
            // Sixteen characters hold any 32-bit int, so the conversion cannot run out of room. It
            // writes no terminator, hence the view built from both ends.
            char number[16];
            const auto end = std::to_chars(number, number + sizeof number, i).ptr;
            progress_.Status(QLatin1StringView("Calculando... PesoAbs(") % QLatin1StringView(number, end) %
                             QLatin1StringView(") = ") % weight);
        }
        Share(0.25);
        return true;
    });
}

void SCurveComputation::BaselineDays()
{
    progress_.Status(QStringLiteral("Calculando Baseline..."));
    position_ = 0;
    Walk([&](msp::Task* task) {
        const int i = NextPosition();
        if (task && !task->Summary() && !task->Milestone()) {
            startDay_[i] = DayOf(Read(task->BaselineStart()));
            finishDay_[i] = DayOf(Read(task->BaselineFinish()));
            // Both end days belong to the span: day 3 to day 7 is 5 days.
            spanDays_[i] = rt::Integer(int64_t(finishDay_[i]) - startDay_[i] + 1);
        }
        Share(0.15);
        return true;
    });
    const int n = int(pesoAbs_.size()) - 1;
    const int N = data_.DayCount;
    // The member itself is the loop counter, so that an error raised inside leaves the number of
    // the task for the failure message.
    for (position_ = 1; position_ <= n; ++position_) {
        const int i = position_;
        if (startDay_[i] != 0) {
            const int F = startDay_[i], G = finishDay_[i], D = Span(i, true);
            const double W = pesoAbs_[i];
            // The day arrays are indexed without a check below, and the dates are read again after
            // Limits, so a plan edited meanwhile could lie outside the range.
            if (F < 1 || G > N)
                rt::Raise(rt::kSubscript);
            const double* P = PercentRow(D);
            // The first day takes P[1] and the last P[D], the full 100, each times the weight.
            for (int d = F; d <= G; ++d)
                data_.Baseline[d] += P[d - F + 1] * W;
            // From the day after its finish the task counts in full. One entry here, carried on by
            // the running sum in Normalise, saves adding it to each remaining day.
            baselineTail_[G + 1] += 100 * W;
        }
        Share(0.05);
    }
}

void SCurveComputation::CurrentDays()
{
    progress_.Status(QStringLiteral("Calculando Schedule..."));
    // Start days left by the baseline pass must not pass for current ones on entries skipped
    // below.
    std::fill(startDay_.begin(), startDay_.end(), int16_t(0));
    // The status date moves seldom: its text is written once per move.
    int64_t shownTimenow = msp::PlanDate::kNA;
    QString timenowText;
    position_ = 0;
    Walk([&](msp::Task* task) {
        const int i = NextPosition();
        if (task && !task->Summary() && !task->Milestone()) {
            percentDone_[i] = rt::CInt(task->PercentComplete());
            startDay_[i] = DayOf(task->Start().minutes());
            finishDay_[i] = DayOf(task->Finish().minutes());
            spanDays_[i] = rt::Integer(int64_t(finishDay_[i]) - startDay_[i] + 1);
            if (percentDone_[i] != 0) {
                // The last day covered by the progress: start day 3, span 10 and 40 % give 4 + 3 -
                // 1 = 6. A small percentage can round to the day before the start: 4 % gives 2.4,
                // so day 2.
                progressDay_[i] = rt::CInt(percentDone_[i] / 100.0 * spanDays_[i] + startDay_[i] - 1);
                const int64_t reached = data_.Origin + (int64_t(progressDay_[i]) - 1) * kMinutesPerDay;
                // The status date ends as the latest day reached by any task with progress, a
                // whole number of days from Origin.
                if (reached > data_.Timenow)
                    data_.Timenow = reached;
                if (data_.Timenow != shownTimenow) {
                    shownTimenow = data_.Timenow;
                    timenowText =
                        QStringLiteral("Calculando Actual... Timenow = ") + GeneralDate(shownTimenow, locale_);
                }
                progress_.Status(timenowText);
            }
        }
        Share(0.35);
        return true;
    });
}

void SCurveComputation::ActualAndSchedule()
{
    progress_.Status(QStringLiteral("Calculando Schedule..."));
    const int n = int(pesoAbs_.size()) - 1;
    const int N = data_.DayCount;
    std::vector<double> actualRow, scheduleRow; // the task's rows, from day F - 1
    for (position_ = 1; position_ <= n; ++position_) {
        const int i = position_;
        if (startDay_[i] != 0) {
            const int F = startDay_[i], G = finishDay_[i], E = percentDone_[i], I = progressDay_[i];
            const int D = Span(i, false);
            const double W = pesoAbs_[i];
            if (F < 1 || G > N)
                rt::Raise(rt::kSubscript);
            const double* percent = PercentRow(D);
            const auto P = [&](int d) { return percent[d - F + 1]; };
            // One slot more than the task has days, because the progress day may be the day before
            // the start.
            actualRow.assign(size_t(G - F + 2), 0.0);
            scheduleRow.assign(size_t(G - F + 2), 0.0);
            const auto at = [&](std::vector<double>& row, int d) -> double& { return row[size_t(d - F + 1)]; };
            if (E != 0) {
                if (I < F - 1 || I > G)
                    rt::Raise(rt::kSubscript);
                double k = 0;
                for (int d = F; d <= I; ++d) {
                    at(actualRow, d) = P(d) * W;
                    if (d == I)
                        k = E / P(I);
                }
                for (int d = F; d <= I; ++d) {
                    at(actualRow, d) *= k;
                    at(scheduleRow, d) = at(actualRow, d);
                    data_.Actual[d] += at(actualRow, d);
                }
                // After its progress day the task keeps the percentage reached, for all later
                // days.
                actualTail_[I + 1] += E * W;
                const double pI = P(I) / 100;
                for (int d = I; d <= G; ++d) {
                    const double R = pI == 1 ? 1 : 1 - (1 - E / 100.0) / (1 - pI) * (1 - P(d) / 100);
                    at(scheduleRow, d) = R * W * 100;
                }
            } else {
                for (int d = F; d <= G; ++d)
                    at(scheduleRow, d) = P(d) * W;
            }
            // Starts at F, which leaves the extra slot for the day before the start out of the
            // sum.
            for (int d = F; d <= G; ++d)
                data_.Schedule[d] += at(scheduleRow, d);
            scheduleTail_[G + 1] += 100 * W;
        }
        Share(0.1);
    }
}

void SCurveComputation::Normalise()
{
    progress_.Status(QStringLiteral("Gerando Curva 'S'..."));
    // An error from here on concerns the whole plan, and position 0 makes the failure message say
    // so.
    position_ = 0;
    const int N = data_.DayCount;
    double baseline = 0, actual = 0, schedule = 0;
    // The sums take in a day's tail before that day is updated, so a task that ended on day 7
    // counts in full from day 8.
    for (int d = 1; d <= N; ++d) {
        baseline += baselineTail_[d];
        actual += actualTail_[d];
        schedule += scheduleTail_[d];
        data_.Baseline[d] += baseline;
        data_.Actual[d] += actual;
        data_.Schedule[d] += schedule;
    }
    // Nothing to draw (no task with a duration, or an empty selection) is a failure, not a curve of NaN.
    const double baselineTotal = N >= 1 ? data_.Baseline[N] : 0, scheduleTotal = N >= 1 ? data_.Schedule[N] : 0;
    if (baselineTotal == 0 || scheduleTotal == 0)
        rt::Raise(rt::kDivisionByZero);
    for (int d = 1; d <= N; ++d) {
        // Actual is measured against the baseline total, not its own, so unfinished work stays
        // below 100. With weights 1 and 3 the total is 400, and a finished first task alone shows
        // 25. The totals were copied beforehand because this loop rewrites the last day too.
        data_.Actual[d] = data_.Actual[d] / baselineTotal * 100;
        data_.Baseline[d] = data_.Baseline[d] / baselineTotal * 100;
        data_.Schedule[d] = data_.Schedule[d] / scheduleTotal * 100;
        progress_.Pump();
    }
}

void SCurveComputation::ValuesOnTimenow()
{
    const int64_t offset = data_.Timenow - data_.Origin;
    // An offset of 14400 minutes is 10 whole days, so day 11. An offset that is not a whole number
    // of days gives 0, and the values on the status date are then left as they were.
    const int day = offset % kMinutesPerDay == 0 ? int(offset / kMinutesPerDay) + 1 : 0;
    if (day >= 1 && day <= data_.DayCount) {
        data_.TimenowDay = int16_t(day);
        data_.ActualNow = data_.Actual[day];
        data_.BaselineNow = data_.Baseline[day];
        data_.ScheduleNow = data_.Schedule[day];
    }
    // The footnote divides by this value.
    if (data_.BaselineNow == 0)
        data_.BaselineNow = 0.001;
}
