// SPDX-License-Identifier: MIT
#include "projecttools/scurve_chart.h"

#include "core/app.h"
#include "platform/msproject/plan_date.h"
#include "platform/runtime/datetime.h"
#include "platform/runtime/text.h"
#include "projecttools/fcurvas.h"

namespace
{

// Turns a finished SCurveData into the texts and points of the chart. FillSCurveChart leads: it
// builds the footnote, stores the axis division, sizes the grid, writes all three series for each
// day and then blanks the points where a series does not apply. The blanking has to follow the
// writing, since both set the same cells. Rows are days counted from 1 at Origin; column 1 is the
// baseline, 2 the actual and 3 the schedule.
QString DateText(int64_t minutes, const char* pattern)
{
    return rt::FormatDate(msp::PlanDate::FromMinutes(minutes).ToDateTime(), QString::fromLatin1(pattern));
}

// Both ends are included, and a range with from above to does nothing, which happens when the
// status date is the last day.
void EmptyPoints(ui::Chart& chart, int column, int from, int to)
{
    for (int d = from; d <= to; ++d)
        chart.SetData(d, column, 0, true);
}

} // namespace

QString FixedNumber(const App& app, double v, const char* pattern)
{
    const QString sep = app.locale.decimalSeparator;
    return rt::Format(v, QString::fromLatin1(pattern), sep.isEmpty() ? QLatin1Char('.') : sep[0]);
}

QString SCurveFootnote(const App& app, const SCurveData& data)
{
    // The ratio can divide by BaselineNow because ValuesOnTimenow replaces a zero there with
    // 0.001. Actual 30 against baseline 40 gives 75.00 %.
    return QStringLiteral(" Project Start = ") + QString::number(data.StartDelta) + QStringLiteral(" days Finish = ") +
           QString::number(data.FinishDelta) + QStringLiteral(" days | Actual = ") +
           FixedNumber(app, data.ActualNow, "0.00") + QStringLiteral("  Baseline = ") +
           FixedNumber(app, data.BaselineNow, "0.00") + QStringLiteral("  [A / B] = ") +
           FixedNumber(app, data.ActualNow / data.BaselineNow * 100, "0.00") + QStringLiteral(" %  Timenow = ") +
           DateText(data.Timenow, "dd Mmm yyyy") + QLatin1Char(' ');
}

void FillSCurveChart(App& app, fcurvas& window, const SCurveData& data, const QString& kind)
{
    const Settings& s = app.settings;
    const QString footnote = SCurveFootnote(app, data);
    const int N = data.DayCount;
    // Before the window is first touched: its load lists the scale of the new curve.
    app.curves.gCurvasScale = rt::CInt(N / 30.0);

    window.SetCaption(s.Project + QStringLiteral(" - ") + s.ProjDesc);
    ui::Chart& chart = window.MSChart1;
    QString title = s.Project + QStringLiteral(" - ") + s.ProjDesc;
    if (kind == QLatin1String("ProjetoAtivo"))
        title = app.startup.gMSProject->ActiveProject().Name() + QStringLiteral(" - ") + s.ProjDesc;
    else if (kind == QLatin1String("ActiveSelection"))
        title = data.SelectionTitle;
    chart.SetTitleText(QLatin1Char(' ') + title);
    chart.SetFootnoteText(footnote);
    chart.SetToolTipText(QStringLiteral("From ") + DateText(data.Origin, "dd Mmm yyyy") + QStringLiteral(" to ") +
                         DateText(data.EndDate, "dd Mmm yyyy") + QStringLiteral("  Total = ") + QString::number(N) +
                         QStringLiteral(" days"));
    chart.SetShowLegend(true);
    chart.SetStacking(false);
    chart.SetChartType(ui::VtChChartType2dLine);
    chart.SetColumnCount(3);
    chart.SetRowCount(N);
    chart.SetCategoryAuto(false);
    // About thirty labels fit the axis: 365 days / 30 = 12.17, so one label for 12 days.
    chart.SetDivisionsPerLabel(app.curves.gCurvasScale);
    chart.SetDivisionsPerTick(app.curves.gCurvasScale);
    for (int series = 1; series <= 3; ++series)
        chart.SetPenWidth(series, 24);
    chart.SetColumnLabel(1, 1, QStringLiteral("Base"));
    chart.SetColumnLabel(2, 1, s.OptPT ? QStringLiteral("Real") : QStringLiteral("Actual"));
    chart.SetColumnLabel(3, 1, s.OptPT ? QStringLiteral("Plan") : QStringLiteral("Schedule"));

    chart.SetRowLabelCount(3);
    for (int d = 1; d <= N; ++d) {
        // Row d lies d - 1 days of 1440 minutes after Origin, and the curves are indexed by the
        // same d, leaving their element 0 out of the chart.
        const int64_t day = data.Origin + int64_t(d - 1) * 1440;
        chart.SetRowLabel(d, 1, DateText(day, "dd"));
        chart.SetRowLabel(d, 2, DateText(day, "Mmm"));
        chart.SetRowLabel(d, 3, DateText(day, "yyyy"));
        chart.SetData(d, 1, data.Baseline[size_t(d)], false);
        chart.SetData(d, 2, data.Actual[size_t(d)], false);
        chart.SetData(d, 3, data.Schedule[size_t(d)], false);
    }

    // The actual curve ends on the status date: with day 20 of 50, rows 21 to 50 are blanked.
    EmptyPoints(chart, 2, data.TimenowDay + 1, N);
    // When both agree on the status date, the schedule before it is left out. The status day
    // itself stays, so the schedule line starts where the actual one ends.
    if (FixedNumber(app, data.ActualNow, "0.0") == FixedNumber(app, data.ScheduleNow, "0.0"))
        EmptyPoints(chart, 3, 1, data.TimenowDay - 1);
    // The baseline starts later than the plan: a difference of 5 days blanks its rows 1 to 5. A
    // negative difference blanks the other two series instead.
    if (data.StartDelta > 0)
        EmptyPoints(chart, 1, 1, data.StartDelta);
    if (data.StartDelta < 0)
        for (int d = 1; d <= -data.StartDelta; ++d) {
            chart.SetData(d, 2, 0, true);
            chart.SetData(d, 3, 0, true);
        }
    // The baseline ends later than the plan: with N = 100 and a difference of 4, schedule rows 97
    // to 100 are blanked. With -4 the same rows of the baseline are.
    if (data.FinishDelta > 0)
        EmptyPoints(chart, 3, N - data.FinishDelta + 1, N);
    if (data.FinishDelta < 0)
        EmptyPoints(chart, 1, N + data.FinishDelta + 1, N);
}
