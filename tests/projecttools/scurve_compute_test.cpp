// SPDX-License-Identifier: MIT
// The S-curve computation on small plans whose curves are worked out by hand: weights from the outline,
// progress days rounded half to even, milestones and blank rows, a missing baseline, selections, and
// the plans that have nothing to draw.

#include "platform/msproject/application.h"
#include "platform/runtime/locale_profile.h"
#include "platform/runtime/runtime_error.h"
#include "projecttools/scurve_compute.h"
#include "tests/fixtures/qt_printers.h"
#include "tests/projecttools/scurve_fixture.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

using scurvetest::MakePlan;
using scurvetest::Row;

namespace
{

// Keeps each status text in the order given, sums the shares and counts the pumps, so a test can
// compare the whole list of texts and the final total after the computation object is gone.
class RecordingProgress final : public SCurveProgress
{
  public:
    QStringList texts;
    double progress = 0;
    int pumps = 0;
    void Status(const QString& text) override { texts.append(text); }
    void Advance(double share) override { progress += share; }
    void Pump() override { ++pumps; }
};

// Application, progress and locale belong to the run and not to Compute, so they outlive the
// computation built there and a test can still read the texts and the selection afterwards. Texts
// and shares pile up, so the loops over cases build a fresh run for each case.
struct CurveRun {
    msp::Application app{msp::ApplicationSettings{}};
    RecordingProgress progress;
    rt::LocaleProfile locale = rt::LocaleProfile::EnglishUS();

    // Count, limits and curves, as the builder runs them.
    SCurveData Compute(const QString& kind = QStringLiteral("Simples"))
    {
        SCurveComputation c(app, kind, progress, locale);
        c.Count();
        c.Limits();
        c.Curves();
        EXPECT_EQ(c.Position(), 0);
        return c.Data();
    }
};

// Expected curves are built with the same function the computation is measured by, so they check
// how tasks are shifted, weighted and summed. The numbers of the function itself are pinned by the
// FixedPoints and WorkedExamplesByHand tests.
double P(double x)
{
    return SCurvePercent(x);
}

} // namespace

TEST(SCurvePercent, FixedPoints)
{
    EXPECT_DOUBLE_EQ(SCurvePercent(1), 100.0);
    // The curve does not pass through zero: a share of 0 still gives about 0.0000342 %. Days
    // before a task's start must therefore count as a plain 0 and not as SCurvePercent(0), which
    // WeightedSumOfTasks checks.
    EXPECT_NEAR(SCurvePercent(0), 0.0000342, 0.0000005);
    EXPECT_NEAR(SCurvePercent(0.5), 31.32, 0.005);
    EXPECT_NEAR(SCurvePercent(0.1), 0.601, 0.0005);
}

TEST(SCurveComputation, OneTaskWithoutProgress)
{
    CurveRun r;
    MakePlan(r.app, {{.start = 1, .finish = 10}});
    const SCurveData d = r.Compute();
    ASSERT_EQ(d.DayCount, 10);
    for (int day = 1; day <= 10; ++day) {
        EXPECT_NEAR(d.Baseline[day], P(day / 10.0), 1e-9) << day;
        EXPECT_NEAR(d.Schedule[day], P(day / 10.0), 1e-9) << day;
        EXPECT_EQ(d.Actual[day], 0) << day;
    }
    EXPECT_DOUBLE_EQ(d.Baseline[10], 100);
    EXPECT_EQ(d.Timenow, d.Origin);
    EXPECT_EQ(d.TimenowDay, 1);
    EXPECT_NEAR(d.BaselineNow, 0.601, 0.0005);
    EXPECT_EQ(d.StartDelta, 0);
    EXPECT_EQ(d.FinishDelta, 0);
    EXPECT_NEAR(r.progress.progress, 1.0, 1e-9) << "the shares add up to the whole bar";
    // Comparing the whole list fixes the order as well as the wording. The Schedule text comes
    // twice, and the lone task has weight 1 although its number1 is left at 0.
    EXPECT_EQ(r.progress.texts,
              (QStringList{"Calculando Limites...", "Calculando... PesoAbs(1) = 1", "Calculando Baseline...",
                           "Calculando Schedule...", "Calculando Schedule...", "Gerando Curva 'S'..."}));
}

TEST(SCurveComputation, TaskAtFiftyPercent)
{
    CurveRun r;
    MakePlan(r.app, {{.start = 1, .finish = 10, .percent = 50}});
    const SCurveData d = r.Compute();
    EXPECT_EQ(d.TimenowDay, 5);
    // k scales the planned curve so that it meets the reported 50 % on the status day: 50 /
    // 31.317444 is about 1.5966, which lifts day 1 from 0.601385 to 0.960144. pI is the planned
    // share on that day, about 0.3132.
    const double k = 50 / P(0.5);
    const double pI = P(0.5) / 100;
    for (int day = 1; day <= 10; ++day) {
        const double actual = day <= 5 ? P(day / 10.0) * k : 50;
        EXPECT_NEAR(d.Actual[day], actual, 1e-9) << day;
        // Before the status day the schedule follows Actual. From that day on, the 50 % left is
        // spread over the rest of the planned curve: day 6 gives (1 - 0.5 / 0.686826 x 0.490260) x
        // 100, about 64.31. On day 5 the formula gives 50, so the two parts meet.
        const double schedule = day < 5 ? P(day / 10.0) * k : (1 - 0.5 / (1 - pI) * (1 - P(day / 10.0) / 100)) * 100;
        EXPECT_NEAR(d.Schedule[day], schedule, 1e-9) << day;
    }
    EXPECT_NEAR(d.Actual[5], 50, 1e-9);
    EXPECT_NEAR(d.Schedule[5], 50, 1e-9);
    EXPECT_NEAR(d.Schedule[10], 100, 1e-9);
    EXPECT_NEAR(d.ActualNow, 50, 1e-9);
    EXPECT_NEAR(d.ScheduleNow, 50, 1e-9);
    EXPECT_TRUE(r.progress.texts.contains(QStringLiteral("Calculando Actual... Timenow = 1/9/2026 8:00:00 AM")));
}

TEST(SCurveComputation, CompleteTaskFollowsItsCurve)
{
    CurveRun r;
    MakePlan(r.app, {{.start = 1, .finish = 10, .percent = 100}});
    const SCurveData d = r.Compute();
    for (int day = 1; day <= 10; ++day) {
        EXPECT_NEAR(d.Actual[day], P(day / 10.0), 1e-9) << day;
        EXPECT_NEAR(d.Schedule[day], P(day / 10.0), 1e-9) << day;
    }
    EXPECT_EQ(d.TimenowDay, 10);
}

// Progress days: E / 100 x span + first day - 1, halves to the even neighbour.
TEST(SCurveComputation, ProgressDays)
{
    // On ten-day tasks, 45 % from day 1 gives 4.5 and rounds to 4, while 45 % from day 2 gives 5.5
    // and rounds to 6. 1 % from day 1 gives 0.1, which rounds to 0 and is reported as day 1. 100 %
    // from day 3 gives 10 + 2 = 12.
    const struct {
        int start, percent, timenowDay;
    } cases[] = {{1, 45, 4}, {2, 45, 6}, {1, 50, 5}, {1, 1, 1}, {3, 100, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << ", " << c.percent << " %");
        CurveRun r;
        // A first task without progress holds day 1.
        MakePlan(r.app, {{.start = 1, .finish = 12}, {.start = c.start, .finish = c.start + 9, .percent = c.percent}});
        EXPECT_EQ(r.Compute().TimenowDay, c.timenowDay);
    }
}

// 1 % of a 10-day task gives the day before its first: the whole 1 % is reached from its first day on.
TEST(SCurveComputation, ProgressBeforeTheFirstDay)
{
    CurveRun r;
    MakePlan(r.app, {{.start = 1, .finish = 10, .percent = 1}});
    const SCurveData d = r.Compute();
    for (int day = 1; day <= 10; ++day)
        EXPECT_NEAR(d.Actual[day], 1, 1e-9) << day;
    EXPECT_EQ(d.TimenowDay, 1);
}

TEST(SCurveComputation, WeightsByOutlineLevel)
{
    // The weight is the product of the shares down the outline: 50 % of 40 % gives 0.2, and 25 %
    // of 200 % gives 0.5. A parent left at 0 counts as 1, so its child keeps 0.4. A child left at
    // 0 has weight 1 and does not take on the parent's 50 %.
    const struct {
        double parent, child;
        const char* weight;
    } cases[] = {{50, 40, "0.2"}, {0, 40, "0.4"}, {50, 0, "1"}, {100, 100, "1"}, {25, 200, "0.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        CurveRun r;
        MakePlan(r.app, {{.level = 1, .number1 = c.parent, .start = 1, .finish = 10},
                         {.level = 2, .number1 = c.child, .start = 1, .finish = 10}});
        r.Compute();
        EXPECT_TRUE(r.progress.texts.contains(QStringLiteral("Calculando... PesoAbs(2) = ") + c.weight))
            << r.progress.texts.join(u'|').toStdString();
    }
}

// Two tasks of weights 0.25 and 0.75 (a summary of 100 % with children of 25 % and 75 %): the curve is
// their weighted sum, and the baseline total is what Actual is measured against.
TEST(SCurveComputation, WeightedSumOfTasks)
{
    CurveRun r;
    MakePlan(r.app, {{.level = 1, .number1 = 100, .start = 1, .finish = 20},
                     {.level = 2, .number1 = 25, .start = 1, .finish = 10, .percent = 100},
                     {.level = 2, .number1 = 75, .start = 11, .finish = 20}});
    const SCurveData d = r.Compute();
    ASSERT_EQ(d.DayCount, 20);
    for (int day = 1; day <= 20; ++day) {
        // The first task stays at 100 after its finish, and the second adds a plain 0 before its
        // start. On day 15 the sum is 0.25 x 100 + 0.75 x 31.317444, about 48.49.
        const double first = day <= 10 ? P(day / 10.0) : 100;
        const double second = day <= 10 ? 0 : P((day - 10) / 10.0);
        EXPECT_NEAR(d.Baseline[day], 0.25 * first + 0.75 * second, 1e-9) << day;
        EXPECT_NEAR(d.Actual[day], 0.25 * first, 1e-9) << day;
    }
    EXPECT_EQ(d.TimenowDay, 10);
    EXPECT_NEAR(d.ActualNow, 25, 1e-9);
}

TEST(SCurveComputation, MilestonesAndBlankRowsAddNothing)
{
    CurveRun r;
    MakePlan(r.app, {{.start = 1, .finish = 10}, {.blank = true}, {.start = 20, .milestone = true}});
    const SCurveData d = r.Compute();
    EXPECT_EQ(d.DayCount, 20) << "the milestone extends the range";
    for (int day = 10; day <= 20; ++day)
        EXPECT_DOUBLE_EQ(d.Baseline[day], 100) << day;
    EXPECT_TRUE(r.progress.texts.contains(QStringLiteral("Calculando... PesoAbs(3) = 1")))
        << "the blank row still counts as position 2";
    EXPECT_NEAR(r.progress.progress, 1.0, 1e-9);
}

TEST(SCurveComputation, StartAndFinishDeltas)
{
    // Both deltas are baseline minus current: a start on day 4 against a baseline start on day 1
    // gives 1 - 4 = -3, so late is negative. The day count runs from the earlier start to the
    // later finish, as in 4-13 against 1-10, which makes 13 days.
    const struct {
        int start, finish, baseStart, baseFinish, startDelta, finishDelta, days;
    } cases[] = {{4, 13, 1, 10, -3, -3, 13}, {1, 10, 4, 15, 3, 5, 15}, {1, 5, 1, 10, 0, 5, 10}};
    for (const auto& c : cases) {
        CurveRun r;
        MakePlan(r.app, {{.start = c.start, .finish = c.finish, .baseStart = c.baseStart, .baseFinish = c.baseFinish}});
        const SCurveData d = r.Compute();
        EXPECT_EQ(d.StartDelta, c.startDelta);
        EXPECT_EQ(d.FinishDelta, c.finishDelta);
        EXPECT_EQ(d.DayCount, c.days);
        EXPECT_DOUBLE_EQ(d.Baseline[c.days], 100);
        EXPECT_DOUBLE_EQ(d.Schedule[c.days], 100);
    }
}

TEST(SCurveComputation, MissingBaselineStopsTheLimits)
{
    CurveRun r;
    MakePlan(r.app, {{.start = 1, .finish = 10}, {.start = 3, .finish = 8, .noBaseline = true}});
    SCurveComputation c(r.app, QStringLiteral("Simples"), r.progress, r.locale);
    c.Count();
    EXPECT_THROW(c.Limits(), rt::RuntimeError);
    // BaselineMissing tells the caller why the limits stopped. Once a baseline is saved, the same
    // object runs Limits again without a new Count, the flag is cleared and the range comes out
    // whole.
    EXPECT_TRUE(c.BaselineMissing());
    r.app.BaselineSave();
    EXPECT_NO_THROW(c.Limits());
    EXPECT_FALSE(c.BaselineMissing());
    c.Curves();
    EXPECT_EQ(c.Data().DayCount, 10);
}

// The selection walks only the selected tasks and names the curve after the first that is no summary.
TEST(SCurveComputation, SelectionTitleAndCurve)
{
    CurveRun r;
    msp::Project& plan = MakePlan(r.app, {{.level = 1, .start = 1, .finish = 30, .name = "Obra"},
                                          {.level = 2, .start = 1, .finish = 10, .name = "Fundação"},
                                          {.level = 2, .start = 11, .finish = 30, .name = "Estrutura"}});
    plan.Tasks().Item(3)->SetText(30, QStringLiteral("T30"));
    plan.Tasks().Item(3)->SetWBS(QStringLiteral("P-100.2"));
    // The summary runs from day 1 to 30 and is selected too, yet it neither gives the title nor
    // widens the range: 30 - 11 + 1 = 20 days from the other task alone.
    r.app.SetSelection({plan.Tasks().Item(1), plan.Tasks().Item(3)});
    const SCurveData d = r.Compute(QStringLiteral("ActiveSelection"));
    EXPECT_EQ(d.SelectionTitle, QStringLiteral("T30 P-100.2 Estrutura"));
    EXPECT_EQ(d.DayCount, 20) << "from the selected task's start";
    EXPECT_DOUBLE_EQ(d.Baseline[20], 100);
}

TEST(SCurveComputation, ConsolidatedSelectsTheWholePlan)
{
    CurveRun r;
    MakePlan(r.app, {{.start = 1, .finish = 10}, {.start = 5, .finish = 14}});
    const SCurveData d = r.Compute(QStringLiteral("Consolidado"));
    // This kind changes the selection in the application itself: the test selected nothing, and
    // afterwards both tasks are selected.
    EXPECT_EQ(r.app.ActiveSelection().tasks.size(), 2u);
    EXPECT_EQ(d.DayCount, 14);
}

// Nothing to draw is an error, never a curve of NaN: the position tells which task, 0 when none.
TEST(SCurveComputation, NothingToDrawFails)
{
    // A baseline from day 5 to day 4 spans 4 - 5 + 1 = 0 days, so the division fails while task 2
    // is worked on and the position stays at 2. With summaries or milestones alone there is no
    // total to divide by, which belongs to no single task, and the position is 0.
    const struct {
        const char* why;
        std::vector<Row> rows;
        bool selectSummaries;
        int number, position;
    } cases[] = {
        {"summary-only selection",
         {{.level = 1, .start = 1, .finish = 5}, {.level = 2, .start = 1, .finish = 5}},
         true,
         rt::kDivisionByZero,
         0},
        {"milestones only",
         {{.start = 1, .milestone = true}, {.start = 4, .milestone = true}},
         false,
         rt::kDivisionByZero,
         0},
        {"zero span",
         {{.start = 1, .finish = 10}, {.start = 5, .finish = 5, .baseStart = 5, .baseFinish = 4}},
         false,
         rt::kDivisionByZero,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CurveRun r;
        msp::Project& plan = MakePlan(r.app, c.rows);
        QString kind = QStringLiteral("Simples");
        if (c.selectSummaries) {
            r.app.SetSelection({plan.Tasks().Item(1)});
            kind = QStringLiteral("ActiveSelection");
        }
        SCurveComputation comp(r.app, kind, r.progress, r.locale);
        comp.Count();
        comp.Limits();
        try {
            comp.Curves();
            ADD_FAILURE() << "no error";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), c.number);
            EXPECT_EQ(comp.Position(), c.position);
        }
    }
}

TEST(SCurveComputation, EmptySelectionFails)
{
    CurveRun r;
    MakePlan(r.app, {{.start = 1, .finish = 10}});
    r.app.SetSelection({});
    SCurveComputation c(r.app, QStringLiteral("ActiveSelection"), r.progress, r.locale);
    c.Count();
    c.Limits();
    EXPECT_THROW(c.Curves(), rt::RuntimeError);
    EXPECT_EQ(c.Position(), 0);
}

// The worked examples, against values worked out apart from the program (six decimals): a 10-day task
// without progress, and the same task at 50 %.
TEST(SCurveComputation, WorkedExamplesByHand)
{
    const struct {
        int percent;
        // These are plain numbers and not calls to SCurvePercent, so a change in the curve
        // function shows here, where tests built on P would move along with it. The arrays start
        // at 0, hence day - 1 below.
        double baseline[10], actual[10], schedule[10];
    } cases[] = {
        {0,
         {0.601385, 2.459784, 7.073774, 16.320372, 31.317444, 50.974029, 71.576849, 88.284045, 97.720672, 100},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {0.601385, 2.459784, 7.073774, 16.320372, 31.317444, 50.974029, 71.576849, 88.284045, 97.720672, 100}},
        {50,
         {0.601385, 2.459784, 7.073774, 16.320372, 31.317444, 50.974029, 71.576849, 88.284045, 97.720672, 100},
         {0.960144, 3.927178, 11.293665, 26.056360, 50, 50, 50, 50, 50, 50},
         {0.960144, 3.927178, 11.293665, 26.056360, 50, 64.309736, 79.308319, 91.470938, 98.340679, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        CurveRun r;
        MakePlan(r.app, {{.start = 1, .finish = 10, .percent = c.percent}});
        const SCurveData d = r.Compute();
        ASSERT_EQ(d.DayCount, 10);
        for (int day = 1; day <= 10; ++day) {
            EXPECT_NEAR(d.Baseline[day], c.baseline[day - 1], 5e-7) << day;
            EXPECT_NEAR(d.Actual[day], c.actual[day - 1], 5e-7) << day;
            EXPECT_NEAR(d.Schedule[day], c.schedule[day - 1], 5e-7) << day;
        }
        EXPECT_EQ(d.TimenowDay, c.percent ? 5 : 1);
    }
}
