// SPDX-License-Identifier: MIT
// The S-curve commands of the main window and the chart windows: the chart of a fixture plan (data,
// labels, empty points, scale and footnote), the scale list, the twenty-window limit, closing, the
// pop-up menu, the point message, the save-baseline offer and the failure reports.

#include "core/app.h"
#include "core/fvek.h"
#include "core/startup.h"
#include "core/testing/app_fixture.h"
#include "platform/runtime/text.h"
#include "projecttools/fcurvas.h"
#include "projecttools/scurve_data.h"
#include "tests/projecttools/scurve_fixture.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using coretest::TestApp;
using scurvetest::MakePlan;
using scurvetest::Row;

namespace
{

// Fills in the settings before Main starts the program, then returns the main window. The project
// P-100 set here turns up in the window captions and in the baseline question. Tests that need
// other settings change them after this call and before they draw.
fvek& Started(TestApp& t)
{
    t->settings.SGlobal = AppVersionText();
    t->settings.OptEN = true;
    t->settings.Project = QStringLiteral("P-100");
    Main(t.app);
    return t->fvek();
}

QString Status(TestApp& t)
{
    return t->fvek().StatusBar1.Panels(1).Text();
}

QString Two(double v)
{
    return rt::Format(v, QStringLiteral("0.00"));
}

// Two tasks of equal weight: A works days 1-10 and is half done, B was planned for days 1-10 and now
// works days 3-12 without progress.
const std::vector<Row> kFixture = {{.start = 1, .finish = 10, .percent = 50, .name = "Fundação"},
                                   {.start = 3, .finish = 12, .baseStart = 1, .baseFinish = 10, .name = "Estrutura"}};

// Needs a chart window in front, so call it after a chart has been drawn.
fcurvas& Active(TestApp& t)
{
    auto* w = dynamic_cast<fcurvas*>(t->fvek().ActiveForm());
    EXPECT_NE(w, nullptr);
    return *w;
}

// A curve of the plan open in the planning application, through the menu.
bool DrawActivePlan(TestApp& t)
{
    // The count has to grow by exactly one: the click itself also succeeds when the build fails or
    // is cancelled, so its result alone does not show that a chart was drawn. Answers to expected
    // message boxes must be queued before this call.
    const int before = t->curves.gCurvasCount;
    EXPECT_TRUE(t->fvek().mprojetoativo.UserClick());
    return t->curves.gCurvasCount == before + 1;
}

// One task without progress whose baseline equals its dates, so no notice or baseline question
// comes up.
std::vector<Row> Span(int days)
{
    return {{.start = 1, .finish = days}};
}

} // namespace

TEST(SCurveWindow, ChartOfAFixturePlan)
{
    TestApp t;
    fvek& f = Started(t);
    MakePlan(t->msproject.State(), kFixture);
    const double P5 = SCurvePercent(0.5), P3 = SCurvePercent(0.3);
    // The status date is day 5. A has its 50 % there, and B, which started on day 3, is in the
    // third of its ten days and stands at P(0.3), about 7.07. With equal weights the schedule is
    // (50 + 7.07) / 2, about 28.54, against 25 for Actual, and the difference brings up the
    // notice.
    const double scheduleNow = (50 + P3) / 2;
    t.script.msgbox.Answer(ui::vbOK); // the notice: progress and schedule differ
    ASSERT_TRUE(DrawActivePlan(t));

    EXPECT_EQ(
        t.script.msgbox.texts().first(),
        QStringLiteral("The project is not update (Update Project) until 09 Jan 2026\nActual = 25.00  Schedule = ") +
            Two(scheduleNow));
    fcurvas& w = Active(t);
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.Caption(), QStringLiteral("P-100 - Fundação"));
    const ui::Chart& c = w.MSChart1;
    EXPECT_EQ(c.TitleText(), QStringLiteral(" Project1 - Fundação"));
    // Start compares the earliest starts, day 1 in both. Finish is the baseline's day 10 minus day
    // 12 = -2. [A / B] is 25 / 31.317444 x 100, about 79.83 %.
    EXPECT_EQ(c.FootnoteText(),
              QStringLiteral(" Project Start = 0 days Finish = -2 days | Actual = 25.00  Baseline = ") + Two(P5) +
                  QStringLiteral("  [A / B] = ") + Two(25 / P5 * 100) + QStringLiteral(" %  Timenow = 09 Jan 2026 "));
    EXPECT_EQ(c.ToolTipText(), QStringLiteral("From 05 Jan 2026 to 16 Jan 2026  Total = 12 days"));
    ASSERT_EQ(c.RowCount(), 12);
    ASSERT_EQ(c.ColumnCount(), 3);
    EXPECT_EQ(c.RowLabelCount(), 3);
    EXPECT_EQ(QStringList({c.ColumnLabel(1), c.ColumnLabel(2), c.ColumnLabel(3)}),
              QStringList({"Base", "Actual", "Schedule"}));
    EXPECT_EQ(QStringList({c.RowLabel(1, 1), c.RowLabel(1, 2), c.RowLabel(1, 3)}), QStringList({"05", "Jan", "2026"}));
    EXPECT_EQ(QStringList({c.RowLabel(12, 1), c.RowLabel(12, 2), c.RowLabel(12, 3)}),
              QStringList({"16", "Jan", "2026"}));
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(c.PenWidth(s), 24);
    // Twelve days round to a scale of 0, and the build leaves automatic scaling off for it. That
    // differs from a 0 typed into the scale list, which the ScaleList test shows turning it on.
    EXPECT_FALSE(c.CategoryAuto());
    EXPECT_EQ(c.DivisionsPerLabel(), 0) << "12 days / 30, rounded";
    EXPECT_EQ(t->curves.gCurvasScale, 0);
    EXPECT_EQ(c.ChartType(), ui::VtChChartType2dLine);

    // Baseline: both tasks on days 1-10, empty after the baseline finish (2 days before the schedule's).
    for (int d = 1; d <= 12; ++d) {
        SCOPED_TRACE(d);
        const ui::ChartCell base = c.Cell(d, 1), actual = c.Cell(d, 2), schedule = c.Cell(d, 3);
        EXPECT_EQ(base.empty, d >= 11);
        if (d <= 10) {
            EXPECT_NEAR(base.value, SCurvePercent(d / 10.0), 1e-9);
        }
        EXPECT_EQ(actual.empty, d > 5) << "nothing drawn after the status date";
        if (d <= 5) {
            // A's planned curve is scaled by 50 / P5 to reach its 50 % on day 5, then halved by
            // its weight; B adds nothing. Day 5 gives 25.
            EXPECT_NEAR(actual.value, SCurvePercent(d / 10.0) * 50 / P5 / 2, 1e-9);
        }
        EXPECT_FALSE(schedule.empty) << "actual and schedule differ on the status date";
    }
    EXPECT_NEAR(c.Cell(12, 3).value, 100, 1e-9);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Curva 'S' concluida com sucesso em \\d+\\.\\d\\d s$"))
                    .match(Status(t))
                    .hasMatch())
        << Status(t).toStdString();
    for (ui::Menu* m : {&f.mescala, &f.mimprimircurvas, &f.mcopiarcurvas, &f.mfecharcurvas})
        EXPECT_TRUE(m->Enabled()) << m->Name().toStdString();
    EXPECT_FALSE(f.mescala.Checked()) << "the scale list is hidden";
    // A value above 1 marks the display as stopped; SaveBaselineOffer expects the same after a
    // refusal.
    EXPECT_GT(t->progress.gProgress, 1.0f) << "the progress display stopped";
}

TEST(SCurveWindow, PortugueseLabelsAndNoNoticeWithoutProgress)
{
    TestApp t;
    Started(t);
    // The language is switched after the start and before the drawing, which is enough for the
    // column labels and the planning application to follow. The footnote stays in English.
    t->settings.OptPT = true;
    t->settings.OptEN = false;
    MakePlan(t->msproject.State(), Span(10));
    ASSERT_TRUE(DrawActivePlan(t));
    EXPECT_EQ(t->startup.gMSProject->InterfaceLanguage(), msp::Application::Language::Portuguese)
        << "the plan is picked in the program's language";
    const ui::Chart& c = Active(t).MSChart1;
    EXPECT_EQ(QStringList({c.ColumnLabel(1), c.ColumnLabel(2), c.ColumnLabel(3)}),
              QStringList({"Base", "Real", "Plan"}));
    EXPECT_TRUE(c.FootnoteText().startsWith(QStringLiteral(" Project Start = 0 days Finish = 0 days | Actual = 0.00")));
    EXPECT_FALSE(c.Cell(1, 2).empty);
    EXPECT_TRUE(c.Cell(2, 2).empty) << "no progress: Actual only on day 1";
    EXPECT_FALSE(c.Cell(1, 3).empty);
}

TEST(SCurveWindow, ScaleList)
{
    // Seven fixed entries come first and the scale of the drawing last: days / 30, so 300 days
    // give 10 and 210 days give 7. The last one is added even where it repeats a fixed entry, and
    // the box shows it.
    const struct {
        int days;
        QStringList entries;
    } cases[] = {{300, {"1", "7", "30", "90", "121", "182", "365", "10"}},
                 {210, {"1", "7", "30", "90", "121", "182", "365", "7"}}};
    for (const auto& c : cases) {
        TestApp t;
        fvek& f = Started(t);
        MakePlan(t->msproject.State(), Span(c.days));
        ASSERT_TRUE(DrawActivePlan(t));
        fcurvas& w = Active(t);
        QStringList entries;
        for (int i = 0; i < w.cbescala.ListCount(); ++i)
            entries << w.cbescala.List(i);
        EXPECT_EQ(entries, c.entries);
        EXPECT_EQ(w.cbescala.Text(), c.entries.last());
        EXPECT_FALSE(w.cbescala.Visible());

        ASSERT_TRUE(f.mescala.UserClick());
        EXPECT_TRUE(w.cbescala.Visible());
        EXPECT_TRUE(f.mescala.Checked());
        EXPECT_TRUE(w.cbescala.UserPick(QStringLiteral("30")));
        EXPECT_FALSE(w.MSChart1.CategoryAuto());
        EXPECT_EQ(w.MSChart1.DivisionsPerLabel(), 30);
        EXPECT_EQ(w.MSChart1.DivisionsPerTick(), 30);
        EXPECT_EQ(t->curves.gCurvasScale, 30);
        EXPECT_TRUE(w.cbescala.UserPick(QStringLiteral("1")));
        EXPECT_TRUE(w.MSChart1.CategoryAuto()) << "1 day per division is automatic scaling";
        // Each of these is refused without a message, and the axis keeps the division of 1 picked
        // before. The stored scale is written before the axis sees the value, so -5 remains there.
        w.cbescala.UserType(QStringLiteral("abc"));
        w.cbescala.UserType(QString());
        w.cbescala.UserType(QStringLiteral("-5"));
        EXPECT_TRUE(t.script.msgbox.prompts().isEmpty()) << "a bad scale says nothing";
        EXPECT_EQ(w.MSChart1.DivisionsPerLabel(), 1);
        EXPECT_EQ(t->curves.gCurvasScale, -5) << "what was set before the axis refused stays";
        EXPECT_TRUE(w.cbescala.UserPick(QStringLiteral("30")));
        w.cbescala.UserType(QStringLiteral("0"));
        EXPECT_TRUE(w.MSChart1.CategoryAuto()) << "no division at all is automatic scaling too";
        EXPECT_EQ(t->curves.gCurvasScale, 0);
    }
}

// A new chart takes a free slot and never replaces a window that is still open.
TEST(SCurveWindow, TwentyWindowsAndFreeSlots)
{
    TestApp t;
    fvek& f = Started(t);
    MakePlan(t->msproject.State(), Span(20));
    for (int i = 1; i <= 20; ++i)
        ASSERT_TRUE(DrawActivePlan(t)) << i;
    EXPECT_EQ(t->curves.gCurvasCount, 20);
    // The twenty-first request is turned down with a message and replaces nothing: the count stays
    // at 20 and the windows in slots 1 to 20 are still visible.
    t.script.msgbox.Answer(ui::vbOK);
    EXPECT_TRUE(f.mprojetoativo.UserClick());
    EXPECT_EQ(t.script.msgbox.texts().last(),
              QStringLiteral("There are 20 'S' Curve windows open already. Close one to draw another."));
    EXPECT_EQ(t->curves.gCurvasCount, 20);
    for (int slot = 1; slot <= 20; ++slot)
        EXPECT_TRUE(t->curves.gCurvasWindows[size_t(slot)]->Visible()) << slot;

    // The pointer stays good after the window is unloaded, because the slot keeps its form object.
    // Activating the fifth makes it the one the close command works on, and with slot 5 the only
    // free one, the next chart has to load there.
    fcurvas* fifth = t->curves.gCurvasWindows[5];
    fifth->UserActivate();
    ASSERT_TRUE(f.mfecharcurvas.UserClick());
    EXPECT_FALSE(fifth->Loaded());
    EXPECT_EQ(t->curves.gCurvasCount, 19);
    ASSERT_TRUE(DrawActivePlan(t));
    EXPECT_TRUE(fifth->Loaded()) << "the closed window's slot is reused";
    EXPECT_EQ(t->curves.gCurvasCount, 20);
}

TEST(SCurveWindow, ClosingTheLastWindowDisablesItsMenus)
{
    TestApp t;
    fvek& f = Started(t);
    MakePlan(t->msproject.State(), Span(20));
    ASSERT_TRUE(DrawActivePlan(t));
    ASSERT_TRUE(DrawActivePlan(t));
    fcurvas* first = t->curves.gCurvasWindows[1];
    fcurvas* second = t->curves.gCurvasWindows[2];
    // The scale list is opened in the second window, which is in front as the last one drawn.
    // After the first is closed, activating the second must show the menu ticked.
    ASSERT_TRUE(f.mescala.UserClick());
    first->UserActivate();
    ASSERT_TRUE(f.mfecharcurvas.UserClick());
    EXPECT_EQ(t->curves.gCurvasCount, 1);
    EXPECT_TRUE(f.mfecharcurvas.Enabled());
    second->UserActivate();
    EXPECT_TRUE(f.mescala.Checked()) << "activation shows the window's own scale list state";
    ASSERT_TRUE(f.mfecharcurvas.UserClick());
    // With the last window gone the chart menus are disabled, the tick disappears and the status
    // text is emptied; with one chart left the close command was still enabled.
    EXPECT_EQ(t->curves.gCurvasCount, 0);
    for (ui::Menu* m : {&f.mescala, &f.mimprimircurvas, &f.mcopiarcurvas, &f.mfecharcurvas})
        EXPECT_FALSE(m->Enabled()) << m->Name().toStdString();
    EXPECT_FALSE(f.mescala.Checked());
    EXPECT_EQ(Status(t), QString());
}

TEST(SCurveWindow, RightClickMenuAndPointMessage)
{
    TestApp t;
    Started(t);
    MakePlan(t->msproject.State(), Span(10));
    ASSERT_TRUE(DrawActivePlan(t));
    fcurvas& w = Active(t);
    w.MSChart1.UserMouseUp(ui::vbLeftButton, 0, 100, 100);
    w.MSChart1.UserMouseUp(ui::vbMiddleButton, 0, 100, 100);
    EXPECT_TRUE(t.script.display.popups().isEmpty());
    w.MSChart1.UserMouseUp(ui::vbRightButton, 0, 100, 100);
    EXPECT_EQ(t.script.display.popups(), QStringList({"mcurvas"}));

    t.script.msgbox.Answer(ui::vbOK);
    // Series 1 is the baseline and point 10 the tenth day, 5 + 9 = 14 January, where the curve
    // stands at 100. The chosen point also becomes the chart's current row and column.
    w.MSChart1.UserSelectPoint(1, 10);
    EXPECT_EQ(t.script.msgbox.texts().last(), QStringLiteral("14 Jan 2026 = 100 %"));
    EXPECT_EQ(w.MSChart1.Row(), 10);
    EXPECT_EQ(w.MSChart1.Column(), 1);
}

TEST(SCurveWindow, CopyPutsDataAndPictureOnTheClipboard)
{
    TestApp t;
    fvek& f = Started(t);
    MakePlan(t->msproject.State(), Span(3));
    ASSERT_TRUE(DrawActivePlan(t));
    ASSERT_TRUE(f.mcopiarcurvas.UserClick());
    const QStringList lines = t.script.clipboard.GetText().split(QStringLiteral("\r\n"));
    // Each date is one cell of the copied data.
    EXPECT_EQ(lines.first(), QStringLiteral("\tBase\tActual\tSchedule"));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("07 Jan 2026\t100\t"))) << lines[3].toStdString();
    EXPECT_FALSE(t.script.clipboard.GetMetafile().isNull());
    EXPECT_TRUE(Status(t).startsWith(QStringLiteral("Edit Paste (chart's data) and Edit Paste Special (chart bitmap) - "
                                                    "'S' Curve in ")));
}

TEST(SCurveWindow, SaveBaselineOffer)
{
    // Agreeing saves the baseline and goes on to draw within the same click. Cancelling leaves the
    // baseline start unset and ends with a status text of its own, different from the one for
    // failed builds.
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree);
        TestApp t;
        Started(t);
        msp::Project& plan = MakePlan(t->msproject.State(), {{.start = 1, .finish = 10, .noBaseline = true}});
        t.script.msgbox.Answer(agree ? ui::vbOK : ui::vbCancel);
        t->fvek().mprojetoativo.UserClick();
        EXPECT_EQ(
            t.script.msgbox.prompts().first().prompt,
            QStringLiteral("For generation of 'S' curve you have to save baseline.\nDo you want save baseline for "
                           "project P-100 - Task ?"));
        EXPECT_EQ(t.script.msgbox.prompts().first().style, ui::vbOKCancel);
        EXPECT_EQ(t->curves.gCurvasCount, agree ? 1 : 0);
        EXPECT_EQ(plan.Tasks().Item(1)->BaselineStart().IsNA(), !agree);
        if (!agree) {
            EXPECT_EQ(Status(t), QStringLiteral("Curva 'S' cancelada!"));
        }
        EXPECT_GT(t->progress.gProgress, 1.0f) << "the progress display stopped";
    }
}

TEST(SCurveWindow, FailureReports)
{
    // The same plans appear in the computation's NothingToDrawFails test, where both raise a
    // division by zero. The position decides the report: 0 gives the general text without an icon,
    // and 2 gives the error's own text with the task number and an exclamation mark.
    const struct {
        const char* why;
        std::vector<Row> rows;
        bool selectSummary;
        const char* message;
        int icon;
    } cases[] = {
        {"summary-only selection",
         {{.level = 1, .start = 1, .finish = 5}, {.level = 2, .start = 1, .finish = 5}},
         true,
         "Error: Project without activities or duration zero or active selection with only summary task",
         0},
        {"zero span",
         {{.start = 1, .finish = 10}, {.start = 5, .finish = 5, .baseStart = 5, .baseFinish = 4}},
         false,
         "Erro: Division by zero on Task nº 2",
         ui::vbExclamation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestApp t;
        Started(t);
        msp::Project& plan = MakePlan(t->msproject.State(), c.rows);
        if (c.selectSummary)
            t->msproject.State().SetSelection({plan.Tasks().Item(1)});
        t.script.msgbox.Answer(ui::vbOK);
        (c.selectSummary ? t->fvek().mactiveselection : t->fvek().mprojetoativo).UserClick();
        ASSERT_FALSE(t.script.msgbox.prompts().isEmpty());
        EXPECT_EQ(t.script.msgbox.prompts().last().prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(t.script.msgbox.prompts().last().Icon(), c.icon);
        EXPECT_TRUE(Status(t).startsWith(QStringLiteral("Curva 'S' não concluída. Tempo transcorrido: ")));
        EXPECT_EQ(t->curves.gCurvasCount, 0);
        EXPECT_EQ(t->fvek().ActiveForm(), nullptr) << "no window shown";
    }
}

// Dates out of order, as a plan file made elsewhere or a baseline typed by hand may hold them: the build
// names the task and draws nothing, and the reason stays in the status bar.
TEST(SCurveWindow, DatesOutOfOrderAreReportedOnTheirTask)
{
    // A baseFinish of 0 in a row means the current day, so a date before the plan uses a negative
    // day: -3 is 1 January. A baseline finish just one day before its start makes a zero span
    // instead, as in FailureReports, so these lie further back.
    const struct {
        const char* why;
        Row second;
        const char* written; // the second task's finish as the file holds it (none: as saved)
        const char* message;
    } cases[] = {
        {"baseline finish days before the plan starts",
         {.start = 5, .finish = 8, .baseStart = 5, .baseFinish = -3},
         nullptr,
         "Erro: Baseline finish before its start on Task nº 2"},
        {"baseline finish before its start",
         {.start = 5, .finish = 8, .baseStart = 5, .baseFinish = 2},
         nullptr,
         "Erro: Baseline finish before its start on Task nº 2"},
        {"finish before start",
         {.start = 5, .finish = 8},
         "2026-01-06T17:00:00",
         "Erro: Finish before start on Task nº 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestApp t;
        Started(t);
        msp::Application& state = t->msproject.State();
        MakePlan(state, {{.start = 1, .finish = 10}, c.second});
        const QString path = t.folder.File(QStringLiteral("Ponte.xml"));
        state.FileSaveAs(path);
        // Closing the plan makes the next command read it back from the file, where the changed
        // date is.
        state.FileClose();
        if (c.written) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(file.readAll());
            file.close();
            // Day 8 is 12 January. The text occurs twice, and replacing at the first index changes
            // the task's own finish to 6 January, before its start on the 9th, while the baseline
            // finish stays in order.
            const QString saved = QStringLiteral("<Finish>2026-01-12T17:00:00</Finish>");
            ASSERT_EQ(text.count(saved), 2) << "the task's finish and its baseline finish";
            text.replace(text.indexOf(saved), saved.size(),
                         QStringLiteral("<Finish>") + c.written + QStringLiteral("</Finish>"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text.toUtf8());
        }

        t.script.dialogs.Choose(path);
        t.script.msgbox.Answer(ui::vbOK);
        ASSERT_TRUE(t->fvek().msimples.UserClick());
        ASSERT_EQ(t.script.msgbox.prompts().size(), 1);
        EXPECT_EQ(t.script.msgbox.prompts().last().prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(t.script.msgbox.prompts().last().Icon(), ui::vbExclamation);
        EXPECT_TRUE(Status(t).startsWith(QStringLiteral("Curva 'S' não concluída. Tempo transcorrido: ")))
            << Status(t).toStdString();
        EXPECT_EQ(t->curves.gCurvasCount, 0);
        EXPECT_EQ(t->fvek().ActiveForm(), nullptr) << "no window shown";
    }
}

// The plan closed in the planning application while its curve is worked out: the chart cannot be named
// after it, the build fails after its window loaded, and the window it unloads was the only one.
TEST(SCurveWindow, AFailureAfterTheWindowLoadedLeavesItsReasonInTheStatusBar)
{
    TestApp t;
    fvek& f = Started(t);
    msp::Application& state = t->msproject.State();
    MakePlan(state, Span(600));
    // The plan is closed from inside the event pump, while the status text shows that the curve is
    // being worked out. The check on the number of plans keeps the hook from closing a second
    // time, as it runs at each pump.
    t.script.pump.OnDoEvents([&] {
        if (Status(t) == QStringLiteral("Gerando Curva 'S'...") && state.ProjectsCount() > 0)
            state.FileClose();
    });
    t.script.msgbox.Answer(ui::vbOK);
    ASSERT_TRUE(f.mprojetoativo.UserClick());
    ASSERT_EQ(state.ProjectsCount(), 0) << "the plan closed while the curve was worked out";
    EXPECT_EQ(t.script.msgbox.texts(),
              QStringList({"Error: Project without activities or duration zero or active selection with only "
                           "summary task"}));
    // Closing the last chart through the menu empties the status text, as
    // ClosingTheLastWindowDisablesItsMenus shows; here the unloading must leave the failure report
    // in place.
    EXPECT_TRUE(Status(t).startsWith(QStringLiteral("Curva 'S' não concluída. Tempo transcorrido: ")))
        << Status(t).toStdString();
    EXPECT_FALSE(t->curves.gCurvasWindows[1]->Loaded());
    EXPECT_EQ(t->curves.gCurvasCount, 0);
    EXPECT_FALSE(f.mfecharcurvas.Enabled());
}

// Window events run while a curve is worked out, and the user may change the plan meanwhile: the
// per-task storage follows the plan walked, a task past it fails on its position, and a plan closed while
// the limits are gathered is reported once, without the baseline question.
TEST(SCurveWindow, ThePlanChangedWhileItsCurveIsWorkedOut)
{
    // While the limits are gathered the new task still fits in and extends the chart from 10 to 20
    // days. Once the weights are being worked out, storage is set for 600 tasks, and position 601
    // falls outside it. A closed plan has no task to name, so the general text appears without an
    // icon.
    const struct {
        const char* why;
        const char* duringStatus; // the status text shown when the user acts
        bool close;
        const char* message; // none: the curve is drawn
        int icon;
    } cases[] = {
        {"a task added while the limits are gathered", "Calculando Limites...", false, nullptr, 0},
        {"a task added while the weights are worked out", "Calculando... PesoAbs(", false,
         "Erro: Subscript out of range on Task nº 601", ui::vbExclamation},
        {"the plan closed while the limits are gathered", "Calculando Limites...", true,
         "Error: Project without activities or duration zero or active selection with only summary task", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestApp t;
        Started(t);
        msp::Application& state = t->msproject.State();
        MakePlan(state, std::vector<Row>(600, Row{.start = 1, .finish = 10}));
        bool acted = false;
        t.script.pump.OnDoEvents([&] {
            // Events are pumped many times, so the change is made once, at the first pump under
            // the wanted status. The weight text goes on with a task number, which is why just its
            // beginning is compared.
            if (acted || !Status(t).startsWith(QString::fromUtf8(c.duringStatus)))
                return;
            acted = true;
            if (c.close) {
                state.FileClose();
                return;
            }
            msp::Task& added = state.ActiveProject().Tasks().Add(QStringLiteral("Nova"));
            added.SetStart(scurvetest::StartOf(1));
            added.SetFinish(scurvetest::FinishOf(20));
            // Without a baseline, a task added while the limits are gathered would stop them and
            // bring up the save-baseline question instead of the case under test.
            added.SetBaselineStart(scurvetest::StartOf(1));
            added.SetBaselineFinish(scurvetest::FinishOf(20));
        });
        if (c.message)
            t.script.msgbox.Answer(ui::vbOK);
        ASSERT_TRUE(t->fvek().mprojetoativo.UserClick());
        // If the hook missed its moment, the plan was unchanged and the checks below would say
        // nothing about the case.
        ASSERT_TRUE(acted);
        if (!c.message) {
            EXPECT_TRUE(t.script.msgbox.prompts().isEmpty());
            ASSERT_EQ(t->curves.gCurvasCount, 1);
            EXPECT_EQ(Active(t).MSChart1.RowCount(), 20) << "the added task is drawn";
            continue;
        }
        ASSERT_EQ(t.script.msgbox.prompts().size(), 1) << "reported once";
        EXPECT_EQ(t.script.msgbox.prompts().last().prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(t.script.msgbox.prompts().last().Icon(), c.icon);
        EXPECT_TRUE(Status(t).startsWith(QStringLiteral("Curva 'S' não concluída. Tempo transcorrido: ")))
            << Status(t).toStdString();
        EXPECT_EQ(t->curves.gCurvasCount, 0);
    }
}

// The empty points of each curve for plans that start or end before or after their baseline, and for
// progress that keeps to the schedule: every cell of every column is checked.
TEST(SCurveWindow, EmptyPoints)
{
    // A run of empty days, both ends included.
    struct Days {
        int from, to;
    };
    const struct {
        const char* why;
        Row row;
        const char* footnoteStart;
        int days;
        // Baseline is empty outside the baseline dates and Schedule outside the current ones.
        // Actual ends on the status day, which is day 1 without progress. Schedule also stays
        // empty while it equals Actual, and takes over on status day 5 so that the lines meet. For
        // the late start, status day 1 lies before the first worked day 4, so the two ranges
        // together leave Actual without a point.
        std::vector<Days> empty[3]; // Baseline, Actual, Schedule
    } cases[] = {
        {"progress on schedule: Schedule only from the status date",
         {.start = 1, .finish = 10, .percent = 50},
         " Project Start = 0 days Finish = 0 days",
         10,
         {{}, {{6, 10}}, {{1, 4}}}},
        {"started 3 days before its baseline",
         {.start = 1, .finish = 10, .baseStart = 4, .baseFinish = 10},
         " Project Start = 3 days Finish = 0 days",
         10,
         {{{1, 3}}, {{2, 10}}, {}}},
        {"started 3 days late",
         {.start = 4, .finish = 10, .baseStart = 1, .baseFinish = 10},
         " Project Start = -3 days Finish = 0 days",
         10,
         {{}, {{1, 3}, {2, 10}}, {{1, 3}}}},
        {"ends 5 days early",
         {.start = 1, .finish = 10, .baseStart = 1, .baseFinish = 15},
         " Project Start = 0 days Finish = 5 days",
         15,
         {{}, {{2, 15}}, {{11, 15}}}},
        {"ends 5 days late",
         {.start = 1, .finish = 15, .baseStart = 1, .baseFinish = 10},
         " Project Start = 0 days Finish = -5 days",
         15,
         {{{11, 15}}, {{2, 15}}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestApp t;
        Started(t);
        MakePlan(t->msproject.State(), {c.row});
        // No answer is queued: progress is either on schedule or absent, and neither brings up the
        // notice.
        ASSERT_TRUE(DrawActivePlan(t));
        const ui::Chart& chart = Active(t).MSChart1;
        EXPECT_TRUE(chart.FootnoteText().startsWith(QString::fromUtf8(c.footnoteStart)))
            << chart.FootnoteText().toStdString();
        ASSERT_EQ(chart.RowCount(), c.days);
        for (int column = 1; column <= 3; ++column)
            for (int d = 1; d <= c.days; ++d) {
                // Ranges may overlap, so a day is empty as soon as one of them covers it.
                bool empty = false;
                for (const Days& r : c.empty[column - 1])
                    empty = empty || (d >= r.from && d <= r.to);
                EXPECT_EQ(chart.Cell(d, column).empty, empty) << "column " << column << ", day " << d;
            }
    }
}

TEST(SCurveWindow, PlanChosenInTheOpenDialog)
{
    TestApp t;
    Started(t);
    msp::Application& state = t->msproject.State();
    MakePlan(state, Span(10));
    const QString path = t.folder.File(QStringLiteral("Ponte.xml"));
    state.FileSaveAs(path);
    state.FileClose();

    // The same click is tried twice. Cancelling the dialog is no failure of the command, but draws
    // nothing; choosing the file opens and draws it, and the caption then carries the file's name
    // and not the project P-100 from the settings.
    t.script.dialogs.Cancel();
    ASSERT_TRUE(t->fvek().msimples.UserClick());
    EXPECT_EQ(t.script.dialogs.requests().last().state.DialogTitle, QStringLiteral("New 'S' Curve"));
    EXPECT_EQ(t->curves.gCurvasCount, 0);

    t.script.dialogs.Choose(path);
    ASSERT_TRUE(t->fvek().msimples.UserClick());
    EXPECT_EQ(t->curves.gCurvasCount, 1);
    EXPECT_EQ(Active(t).Caption(), QStringLiteral("Ponte - Task"));
}

// The open plan's kinds fall back to the open dialog when the planning application has no plan.
TEST(SCurveWindow, NoOpenPlanAsksForOne)
{
    TestApp t;
    Started(t);
    // No plan is made here, so the command for the active plan has to ask for a file; cancelling
    // ends it after one dialog.
    t.script.dialogs.Cancel();
    ASSERT_TRUE(t->fvek().mprojetoativo.UserClick());
    EXPECT_EQ(t.script.dialogs.requests().size(), 1);
    EXPECT_EQ(t->curves.gCurvasCount, 0);
}
