// SPDX-License-Identifier: MIT
#include "msp_fixture.h"
#include "platform/msproject/plan_window.h"
#include "platform/msproject/task_sheet_model.h"
#include "small_plan.h"

#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QTreeView>

using namespace msptest;

namespace
{

// Drives a plan window, and the host that shows one, over an application holding small plans, and
// checks both directions: program changes appear in the sheet, and actions in the window reach the
// program. File names, save answers and messages go through callbacks the tests install in place
// of dialogs. Settle runs the pending events; the tests call it between a change made through the
// program and a look at the rows.
void Settle()
{
    QApplication::processEvents();
}

} // namespace

TEST(MspPlanWindow, ShowsTheSheetAndGanttOfTheActivePlan)
{
    MspFixture f;
    SmallPlan(f);
    msp::PlanWindow window(*f.app);
    window.resize(1400, 420);
    window.show();
    Settle();
    EXPECT_EQ(window.Model().rowCount(), 1);
    EXPECT_TRUE(window.Model().Columns().contains("Text30")); // a custom field in use
    EXPECT_FALSE(window.Model().Columns().contains("Text1"));
    // The inner index is Plant, the one level-1 task; its first child is Design, whose rows are
    // Drawings, Review and Design approved.
    const QModelIndex design = window.Model().index(0, 0, window.Model().index(0, 0));
    EXPECT_EQ(window.Model().rowCount(design), 3);

    const QString png = testsupport::OutputPath("platform/msproject/plan_window.png");
    ASSERT_TRUE(window.grab().save(png));
}

TEST(MspPlanWindow, FollowsTheProgramAndSharesTheSelection)
{
    MspFixture f;
    msp::Project& p = SmallPlan(f);
    msp::PlanWindow window(*f.app);
    Settle();
    p.Tasks().Add("Commissioning").SetOutlineLevel(1);
    Settle();
    EXPECT_EQ(window.Model().rowCount(), 2); // the new level-1 task

    // Rows picked in the sheet are the application's selection, in plan order.
    auto* selection = window.Sheet().selectionModel();
    // Task 7 is picked before task 3, so a list kept in picking order would fail the check below.
    // Select adds to the selection, where ClearAndSelect would drop task 7 again. The result is
    // read without a Settle.
    selection->select(window.Model().IndexOf(p.Tasks().Item(7)),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    selection->select(window.Model().IndexOf(p.Tasks().Item(3)),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(f.app->ActiveSelection().tasks, (std::vector<msp::Task*>{p.Tasks().Item(3), p.Tasks().Item(7)}));

    // What the program selects shows in the sheet; folded summaries stay folded.
    const QModelIndex build = window.Model().IndexOf(p.Tasks().Item(6));
    window.Sheet().collapse(build);
    f.app->SelectAll();
    Settle();
    // Eight tasks from SmallPlan plus Commissioning. The two rows under the folded Build count
    // too: a selection model holds indexes, whether the view shows them or not.
    EXPECT_EQ(window.Sheet().selectionModel()->selectedRows().size(), 9);
    EXPECT_FALSE(window.Sheet().isExpanded(window.Model().IndexOf(p.Tasks().Item(6))));
    EXPECT_TRUE(window.Sheet().isExpanded(window.Model().IndexOf(p.Tasks().Item(2))));
}

TEST(MspPlanWindow, FileMenuSavesOpensAndCloses)
{
    MspFixture f;
    SmallPlan(f);
    msp::PlanWindow window(*f.app);
    const QString path = f.program.File("window.xml");
    window.SetFileAsker([&](bool, const QString&) { return path; });
    window.SaveAs();
    EXPECT_EQ(f.app->ActiveProject().Path(), path);
    window.Close();
    EXPECT_EQ(f.app->ProjectsCount(), 0);
    Settle();
    EXPECT_EQ(window.Model().rowCount(), 0);
    window.Open();
    Settle();
    EXPECT_EQ(f.app->ActiveProject().Tasks().Count(), 8);
    EXPECT_EQ(window.Model().rowCount(), 1);
    window.SetFileAsker([](bool, const QString&) { return QString(); }); // cancelled
    window.Open();
    EXPECT_EQ(f.app->ProjectsCount(), 1);
}

TEST(MspPlanWindow, CloseAsksAboutAChangedPlan)
{
    using Answer = msp::PlanWindow::SaveAnswer;
    // The saved flag tells whether the file ends up with the added ninth task. The No and Cancel
    // cases need named set: without the first SaveAs there would be no file for FileOpen to read
    // back.
    const struct {
        const char* name;
        Answer answer;
        bool named; // the plan has a file; otherwise Yes asks for one
        bool closed, saved;
    } cases[] = {
        {"yes saves", Answer::Yes, true, true, true},
        {"yes without a file asks for one", Answer::Yes, false, true, true},
        {"no drops the changes", Answer::No, true, true, false},
        {"cancel keeps the plan", Answer::Cancel, true, false, false},
    };
    for (const auto& c : cases) {
        MspFixture f;
        msp::PlanWindow window(*f.app);
        const QString path = f.program.File("changed.xml");
        window.SetFileAsker([&](bool, const QString&) { return path; });
        msp::Project& p = SmallPlan(f);
        if (c.named)
            window.SaveAs();
        p.Tasks().Add("Commissioning");
        const QString name = p.Name();
        QStringList asked;
        window.SetSaveQuestion([&](const QString& plan) {
            asked << plan;
            return c.answer;
        });
        window.Close();
        EXPECT_EQ(asked, QStringList{name}) << c.name;
        EXPECT_EQ(f.app->ProjectsCount() == 0, c.closed) << c.name;
        // After Cancel the plan is still open. It is closed here without saving, so that FileOpen
        // reads the eight tasks on disk.
        if (!c.closed)
            f.app->FileClose(0);
        const msp::Project& reread = f.app->FileOpen(path);
        EXPECT_EQ(reread.Tasks().Count() == 9, c.saved) << c.name;
    }
}

TEST(MspPlanWindow, TheProgramEndsOnlyWhenEveryChangedPlanWasAnswered)
{
    using Answer = msp::PlanWindow::SaveAnswer;
    MspFixture f;
    msp::PlanWindowHost host(*f.app);
    EXPECT_TRUE(f.app->QueryQuit()) << "no window, nothing to ask";
    SmallPlan(f).SetName("first");
    f.app->FileNew(false).SetName("unchanged");
    SmallPlan(f).SetName("third");
    f.app->Projects(2).SetSaved(true);
    f.app->SetVisible(true);
    // Each question takes one answer, and takeFirst needs a list that is not empty, so there must
    // be at least as many answers as questions in a round.
    QList<Answer> answers{Answer::No, Answer::Cancel};
    QStringList asked, titles;
    host.Window()->SetSaveQuestion([&](const QString& plan) {
        asked << plan;
        titles << host.Window()->windowTitle(); // the question's title
        return answers.takeFirst();
    });
    // One Cancel stops the quit, and the No given before it for the first plan has closed nothing:
    // all three plans remain.
    EXPECT_FALSE(f.app->QueryQuit());
    EXPECT_EQ(asked, QStringList({"first", "third"}));
    EXPECT_EQ(titles, asked) << "each question's title names the plan its text names";
    EXPECT_EQ(f.app->ProjectsCount(), 3);
    answers = {Answer::No, Answer::No};
    EXPECT_TRUE(f.app->QueryQuit());
}

TEST(MspPlanWindow, TheHostShowsTheWindowWhileVisible)
{
    MspFixture f;
    SmallPlan(f);
    msp::PlanWindowHost host(*f.app);
    // The window comes into being with SetVisible(true) and outlives SetVisible(false), which only
    // hides it. Code that asks the host for its window must therefore expect null before the first
    // showing.
    EXPECT_EQ(host.Window(), nullptr);
    f.app->SetVisible(true);
    ASSERT_NE(host.Window(), nullptr);
    EXPECT_TRUE(host.Window()->isVisible());
    f.app->SetVisible(false);
    EXPECT_FALSE(host.Window()->isVisible());
}

TEST(MspPlanWindow, APlanARoadRunsOnCannotBeClosed)
{
    MspFixture f;
    msp::Project& p = SmallPlan(f);
    // Marked as saved, the plan gives Close no reason for a save question, so only the busy mark
    // can hold it back.
    p.SetSaved(true);
    msp::PlanWindowHost host(*f.app);
    f.app->SetVisible(true);
    msp::PlanWindow& window = *host.Window();
    QStringList told;
    window.SetMessenger([&](const QString& text) { told << text; });
    {
        const msp::BusyPlan busy(*f.app, p, "the export");
        window.Close();
        EXPECT_EQ(f.app->ProjectsCount(), 1);
        EXPECT_FALSE(f.app->QueryQuit());
        // Close and QueryQuit give the message once each.
        EXPECT_EQ(told, QStringList(2, "\"Project1\" is in use by the export. Wait until it has finished."));
    }
    window.Close();
    EXPECT_EQ(f.app->ProjectsCount(), 0);
    // A mark outlives nothing: the plan closed under a road takes its marks with it.
    msp::Project& next = SmallPlan(f);
    // Unlike BusyPlan, which ends its mark with its scope, MarkBusy returns a number to hand to
    // EndBusy. FileClose closes the plan in spite of the mark, so next must not be used after it,
    // and the late EndBusy must do no harm.
    const int mark = f.app->MarkBusy(next, "the import");
    f.app->FileClose(0);
    f.app->EndBusy(mark);
    EXPECT_EQ(f.app->BusyWith(SmallPlan(f)), QString());
}

TEST(MspPlanWindow, SaveAsProposesAFileNamedAfterThePlanAwayFromTheProgramFolder)
{
    MspFixture f;
    msp::Project& imported = f.NewPlan();
    const struct {
        const char* name;
        QString path;
        QString last;
        QString proposed;
        QString planName = QStringLiteral("Project.csv"); // as the import file named it
    } cases[] = {
        {"an import, nothing used yet", {}, {}, QDir::home().filePath(QStringLiteral("Project.xml"))},
        // An import named after its project keeps the whole code: a project's edit mask may hold dots.
        {"a project with dots",
         {},
         QStringLiteral("/data"),
         QStringLiteral("/data/E.0001.xml"),
         QStringLiteral("E.0001")},
        {"a project with slashes",
         {},
         QStringLiteral("/data"),
         QStringLiteral("/data/A_1000_B.xml"),
         QStringLiteral("A/1000\\B")},
        {"a name that is no file name",
         {},
         QStringLiteral("/data"),
         QStringLiteral("/data/Plan.xml"),
         QStringLiteral("..")},
        {"an import, a folder used before",
         {},
         QStringLiteral("/data/plans"),
         QStringLiteral("/data/plans/Project.xml")},
        {"a plan with a file", QStringLiteral("/srv/p/VK-1000.mpp"), QStringLiteral("/data"),
         QStringLiteral("/srv/p/VK-1000.xml")},
    };
    for (const auto& c : cases) {
        imported.SetPath(c.path);
        // The name counts only for a plan without a file. Project.csv loses its ending, E.0001
        // keeps its dot, slashes become underscores and \"..\" gives way to Plan. With a path,
        // folder and base name come from there and the last used folder is ignored.
        if (c.path.isEmpty())
            imported.SetName(c.planName);
        EXPECT_EQ(msp::SuggestedPlanFile(imported, c.last), c.proposed) << c.name;
    }
}
