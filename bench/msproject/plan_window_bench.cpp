// SPDX-License-Identifier: MIT
// One edit in the plan window of a large plan: a duration typed into a cell of a 20,000-task plan, with
// the undo record, the recalculation and the window's update (sheet and Gantt chart redrawn). Beside it,
// the scheduler's pass alone, which every such edit needs, and the ratio of the two.
// Goal: the edit under 50 ms in a release build.
#include "bench/msproject/large_plan.h"
#include "bench/timing.h"
#include "platform/msproject/plan_window.h"
#include "platform/msproject/task_sheet_model.h"

#include <QApplication>
#include <QTreeView>
#include <algorithm>
#include <cstdio>

namespace
{

constexpr int kTasks = 20000;
constexpr int kRuns = 7;

template <typename F> double BestMilliseconds(F f)
{
    bench::Span best;
    for (int i = 0; i < kRuns; ++i)
        best.Take([&] { f(i); });
    return best.wall * 1e3;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    msp::ApplicationSettings settings;
    settings.locale = rt::LocaleProfile::EnglishUS();
    msp::Server server{settings};
    auto app = server.CreateObject();
    msp::Project& plan = bench::BuildPlan(*app, kTasks);
    msp::PlanWindow window(*app);
    window.resize(1400, 700);
    window.show();
    QApplication::processEvents();

    // A task in the middle of the plan, on a chain of links, so the change moves the tasks after it.
    msp::Task& task = *plan.Tasks().Item(kTasks / 2 + 2);
    const QModelIndex cell =
        window.Model().IndexOf(&task).siblingAtColumn(window.Model().ColumnOf(QStringLiteral("Duration")));
    window.Sheet().scrollTo(cell);
    QApplication::processEvents();
    const double edit = BestMilliseconds([&](int run) {
        // What the cell's editor does on Enter, then the window's turn in the event loop.
        const QModelIndex at =
            window.Model().IndexOf(&task).siblingAtColumn(window.Model().ColumnOf(QStringLiteral("Duration")));
        window.Model().setData(at, run % 2 ? QStringLiteral("3d") : QStringLiteral("4d"), Qt::EditRole);
        QApplication::processEvents();
        window.repaint();
    });
    const double schedule = BestMilliseconds([&](int) { plan.Recalculate(); });
    std::printf("one duration edit in the plan window, %d tasks: %.1f ms (goal under 50 ms)\n", kTasks, edit);
    std::printf("the scheduler's pass alone: %.1f ms; ratio %.2f\n", schedule, edit / schedule);
    std::printf("edits in the history: %d\n", window.History() ? window.History()->count() : 0);
    return 0;
}
