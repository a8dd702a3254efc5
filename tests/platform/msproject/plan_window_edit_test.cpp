// SPDX-License-Identifier: MIT
// Editing in the plan window as a user does: typing into cells, the Edit menu and its shortcuts, undo
// and redo; what lands in the object model, the undo history and the saved plan file.
#include "msp_fixture.h"
#include "small_plan.h"
#include "window_driver.h"

#include "platform/msproject/application.h"

#include <QFile>
#include <QFileInfo>
#include <QUndoStack>
#include <functional>

using namespace msptest;

namespace
{

// A window on the small plan, saved as a file so that the plan starts unchanged.
struct Edited {
    // The order of the members matters. They are built from top to bottom, each using those above
    // it, and destroyed in reverse, so the driver and the window go before the application they
    // refer to.
    MspFixture f;
    msp::Project& plan = SmallPlan(f);
    msp::PlanWindow window{*f.app};
    WindowDriver user{window};
    QString path = f.program.File("edited.xml");
    // The plan file before the first edit, the measure for what undo has to restore.
    QByteArray original;

    Edited()
    {
        // The asker answers each request for a file with the same path. SaveAs uses it here, and
        // File > Open gets it again in a later test.
        window.SetFileAsker([this](bool, const QString&) { return path; });
        window.SaveAs();
        original = Saved();
        WindowDriver::Settle();
    }
    // The number is the task's present position, not a lasting identity: after a row is inserted
    // at 7, Task(7) is the new task. The row must exist and not be blank, since the pointer is
    // dereferenced.
    msp::Task& Task(int id) { return *plan.Tasks().Item(id); }
    // The plan saved with Ctrl+S, as its file then holds it.
    QByteArray Saved()
    {
        // Saving is a side effect to reckon with: a test that checks for unsaved changes must do
        // so before it calls this.
        user.Press(Qt::Key_S, Qt::ControlModifier);
        return testsupport::ReadBytes(path);
    }
    QStringList Outline()
    {
        // One blank per outline level below the first: level 1 has none and level 3 has two. An
        // empty row has no task, hence the test for null.
        QStringList rows;
        for (const auto& t : plan.Tasks())
            rows << (t ? QString(t->OutlineLevel() - 1, QLatin1Char(' ')) + t->Name() : QStringLiteral("(blank)"));
        return rows;
    }
};

} // namespace

TEST(MspPlanWindowEdits, TypedCellsChangeThePlanOneUndoableCommandEach)
{
    using Check = std::function<void(Edited&)>;
    // The durations are compared in minutes with a working day of 480, so 3d is 1440 and 16h is
    // 960. The checks run twice, after typing and after redo, so they must only look at the plan
    // and not change it.
    const struct {
        int task;
        const char* column;
        const char* typed;
        Check check;
    } cases[] = {
        {7, "Name", "Foundations and piles", [](Edited& e) { EXPECT_EQ(e.Task(7).Name(), "Foundations and piles"); }},
        {7, "Duration", "3d", [](Edited& e) { EXPECT_EQ(e.Task(7).Duration(), 3 * 480); }},
        {7, "Duration", "16h", [](Edited& e) { EXPECT_EQ(e.Task(7).Duration(), 16 * 60); }},
        {7, "Duration", "2 dias", [](Edited& e) { EXPECT_EQ(e.Task(7).Duration(), 2 * 480); }},
        {8, "Start", "1/19/2026",
         [](Edited& e) {
             // A date typed without a time starts at 8:00, and typing a start also sets a
             // constraint, so that scheduling does not move the task back.
             EXPECT_EQ(e.Task(8).Start().ToDateTime(), At(2026, 1, 19, 8));
             EXPECT_EQ(e.Task(8).ConstraintType(), msp::kStartNoEarlierThan);
         }},
        {8, "Finish", "1/23/2026 5:00 PM",
         [](Edited& e) { EXPECT_EQ(e.Task(8).Finish().ToDateTime(), At(2026, 1, 23, 17)); }},
        {8, "Predecessors", "4,7SS+2d",
         [](Edited& e) {
             // The lag typed as 2d is given back as "2 days". The link must also be visible from
             // the other end, so the successors of task 4 are checked too.
             EXPECT_EQ(e.Task(8).Predecessors(), "4,7SS+2 days");
             EXPECT_EQ(e.Task(4).SuccessorTasks(), (std::vector<msp::Task*>{&e.Task(5), &e.Task(7), &e.Task(8)}));
         }},
        {5, "Successors", "8FS+1d", [](Edited& e) { EXPECT_EQ(e.Task(8).Predecessors(), "7SS+2 days,5FS+1 day"); }},
        {7, "Resource Names", "ENG-MEC[50%]",
         [](Edited& e) {
             // Protects the index below. ASSERT inside the lambda leaves only the lambda, so the
             // rest of the case still runs.
             ASSERT_EQ(e.Task(7).Assignments().size(), 1u);
             EXPECT_EQ(e.Task(7).Assignments()[0]->ResourceName(), "ENG-MEC");
             EXPECT_EQ(e.Task(7).Assignments()[0]->Units(), 0.5);
         }},
        {7, "% Complete", "40", [](Edited& e) { EXPECT_EQ(e.Task(7).PercentComplete(), 40); }},
        {8, "Milestone", "Yes", [](Edited& e) { EXPECT_TRUE(e.Task(8).Milestone()); }},
        {7, "WBS", "0035", [](Edited& e) { EXPECT_EQ(e.Task(7).WBS(), "0035"); }},
        {8, "Text30", "N200", [](Edited& e) { EXPECT_EQ(e.Task(8).Text(30), "N200"); }},
        {8, "Constraint Type", "must start on",
         [](Edited& e) {
             // Choosing only the type takes the constraint date from the task's current start.
             EXPECT_EQ(e.Task(8).ConstraintType(), msp::kMustStartOn);
             EXPECT_EQ(e.Task(8).ConstraintDate(), e.Task(8).Start());
         }},
        {8, "Constraint Date", "1/26/2026",
         [](Edited& e) {
             // The reverse of the case above: typing only a date makes the constraint
             // start-no-earlier-than, and the task moves to 8:00 on that day.
             EXPECT_EQ(e.Task(8).ConstraintType(), msp::kStartNoEarlierThan);
             EXPECT_EQ(e.Task(8).Start().ToDateTime(), At(2026, 1, 26, 8));
         }},
    };
    // One window for all: each edit is undone again before the next.
    Edited e;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        const QString before = e.user.Shown(e.Task(c.task), c.column);
        // The index is compared and not the count: an undone command stays in the stack until the
        // next one replaces it, so the count need not grow with an edit.
        const int done = e.window.History()->index();
        e.user.Type(e.Task(c.task), c.column, QString::fromUtf8(c.typed));
        EXPECT_TRUE(e.user.told.isEmpty()) << e.user.told.join('|').toStdString();
        c.check(e);
        // Must come before e.Saved(), which writes the plan and so ends its changed state.
        EXPECT_FALSE(e.plan.Saved());
        EXPECT_EQ(e.window.History()->index(), done + 1);
        // The command carries the column's name as its text, which tells the edits apart in the
        // history.
        EXPECT_EQ(e.window.History()->undoText(), c.column);
        // The sheet shows the new value.
        if (QString(c.column) != "Constraint Type") {
            EXPECT_EQ(e.user.Shown(e.Task(c.task), c.column), e.Task(c.task).GetField(c.column));
        }
        // Kept to compare with the file after redo, which must bring back the edit byte for byte.
        const QByteArray edited = e.Saved();
        EXPECT_NE(edited, e.original);

        e.user.Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(e.user.Shown(e.Task(c.task), c.column), before);
        // Comparing whole files catches side effects the cell does not show, such as the
        // constraint left behind by a typed start.
        EXPECT_EQ(e.Saved(), e.original) << "undone";
        e.user.Press(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(e.Saved(), edited) << "redone";
        c.check(e);
        // Leaves the plan as it was at first, which the next case relies on when it compares with
        // e.original.
        e.user.Press(Qt::Key_Z, Qt::ControlModifier);
    }
}

TEST(MspPlanWindowEdits, AValueThePlanCannotReadIsRefusedAndTheCellKeepsItsValue)
{
    // The values fail at different stages. "13/45/2026" cannot be read as a date at all, while
    // 12/30/9999 is a date but leaves no room for the task's working time before the calendar
    // ends. The link from 5 to 3 reads well and fails only because 3 already leads to 5 through 4.
    const struct {
        int task;
        const char* column;
        const char* typed;
        const char* message;
    } cases[] = {
        {4, "Duration", "3x", "The duration \"3x\" is not valid."},
        {7, "Predecessors", "99", "Task 99 does not exist (link of task 7)."},
        {5, "Successors", "3",
         "The link from task 5 to task 3 would close a loop: 5 \"Design approved\" -> 3 \"Drawings\" -> 4 \"Review\" "
         "-> 5 \"Design approved\"."},
        {7, "Successors", "8XY", "The link \"8XY\" is not valid."},
        {8, "Start", "12/30/9999",
         "The working time on the calendar \"Standard\" reaches past the last date a plan can hold (12/31/9999)."},
        {8, "Finish", "13/45/2026", "The value \"13/45/2026\" is not a date."},
        {7, "Resource Names", "ENG[abc%]", "The units of \"ENG[abc%]\" are not valid."},
        {7, "% Complete", "120", "The percent complete 120 is not valid."},
        {7, "Milestone", "Maybe", "The value \"Maybe\" is not Yes or No."},
        {7, "Constraint Type", "Soon", "\"Soon\" is not a constraint type."},
    };
    Edited e;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        const QString before = e.user.Shown(e.Task(c.task), c.column);
        // The driver collects messages, so the list is emptied to show that this one edit produced
        // exactly one.
        e.user.told.clear();
        e.user.Type(e.Task(c.task), c.column, QString::fromUtf8(c.typed));
        EXPECT_EQ(e.user.told, QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(e.user.Shown(e.Task(c.task), c.column), before);
        // The window is shared by the table and nothing is undone here, so a refused value that
        // still left a command would make this fail in the later cases too.
        EXPECT_EQ(e.window.History()->count(), 0);
        EXPECT_TRUE(e.plan.Saved());
        EXPECT_EQ(e.Saved(), e.original);
    }
}

TEST(MspPlanWindowEdits, TasksAreInsertedDeletedIndentedMovedCopiedAndPasted)
{
    Edited e;
    // The steps build on each other: the task numbers in each are those left by the step before,
    // so a step cannot be moved or dropped without renumbering the rest. A null `told` expects no
    // message.
    const struct {
        const char* what;
        std::function<void(Edited&)> act;
        QStringList outline;
        const char* told = nullptr;
    } steps[] = {
        {"insert above Foundations and name it",
         [](Edited& e) {
             // The new row takes number 7 and Foundations moves to 8, so Task(7) in the following
             // lines is the inserted task.
             e.user.Click(e.Task(7));
             e.user.Choose("Edit", "Insert Task");
             e.user.Type(e.Task(7), "Name", "Survey");
             EXPECT_EQ(e.Task(7).OutlineParent(), &e.Task(6));
         },
         {"Plant", " Design", "  Drawings", "  Review", "  Design approved", " Build", "  Survey", "  Foundations",
          "  Steel"}},
        {"copy Design with its tasks and paste it above Build",
         [](Edited& e) {
             // Copying a summary takes its tasks along, here 2 to 5. Pasted above Build, the
             // copies become 6 to 9 and Build moves to 10.
             e.user.Click(e.Task(2));
             e.user.Press(Qt::Key_C, Qt::ControlModifier);
             e.user.Click(e.Task(6));
             e.user.Choose("Edit", "Paste Task");
             // Links among the copies come along; the copy of a WBS code would name the original in SAP.
             EXPECT_EQ(e.Task(7).Successors(), "8");
             // The links are renumbered to the copies: Drawings is now 7, Review 8 and Design
             // approved 9, so the chain 3, 4, 5 appears again as 7, 8, 9.
             EXPECT_EQ(e.Task(8).Successors(), "9");
             EXPECT_EQ(e.Task(7).WBS(), "");
             EXPECT_EQ(e.Task(7).ResourceNames(), "ENG[200%]");
         },
         {"Plant", " Design", "  Drawings", "  Review", "  Design approved", " Design", "  Drawings", "  Review",
          "  Design approved", " Build", "  Survey", "  Foundations", "  Steel"}},
        {"delete Review: its links go with it",
         [](Edited& e) {
             // Held by reference because its number changes: once task 4 is deleted, Foundations
             // is 11 and Task(12) is Steel.
             msp::Task& foundations = e.Task(12);
             EXPECT_EQ(foundations.Predecessors(), "4FS+1 day");
             e.user.Click(e.Task(4));
             e.user.Press(Qt::Key_Delete);
             // The gap is not bridged: Drawings is not linked to Design approved in place of the
             // deleted task.
             EXPECT_EQ(e.Task(3).Successors(), "");
             EXPECT_EQ(foundations.Predecessors(), "");
         },
         {"Plant", " Design", "  Drawings", "  Design approved", " Design", "  Drawings", "  Review",
          "  Design approved", " Build", "  Survey", "  Foundations", "  Steel"}},
        {"indent Foundations under Survey",
         [](Edited& e) {
             e.user.Click(e.Task(11));
             e.user.Press(Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier);
             EXPECT_TRUE(e.Task(10).Summary());
         },
         {"Plant", " Design", "  Drawings", "  Design approved", " Design", "  Drawings", "  Review",
          "  Design approved", " Build", "  Survey", "   Foundations", "  Steel"}},
        {"outdent it again",
         [](Edited& e) {
             e.user.Click(e.Task(11));
             e.user.Choose("Edit", "Outdent");
             EXPECT_FALSE(e.Task(10).Summary());
         },
         {"Plant", " Design", "  Drawings", "  Design approved", " Design", "  Drawings", "  Review",
          "  Design approved", " Build", "  Survey", "  Foundations", "  Steel"}},
        {"indent Steel under Foundations, its own predecessor: refused",
         [](Edited& e) {
             // A summary spans its tasks, so Steel cannot lie within Foundations and also wait for
             // it to finish. The outline must stay as it was.
             e.user.Click(e.Task(12));
             e.user.Choose("Edit", "Indent");
         },
         {"Plant", " Design", "  Drawings", "  Design approved", " Design", "  Drawings", "  Review",
          "  Design approved", " Build", "  Survey", "  Foundations", "  Steel"},
         "The links of tasks 11 \"Foundations\", 12 \"Steel\" form a loop."},
        {"indent Survey, the first task under Build: nothing to do",
         [](Edited& e) {
             // Survey is already one level below Build, the deepest a first child can be. Unlike
             // the refusal before it, this gives no message.
             e.user.Click(e.Task(10));
             e.user.Choose("Edit", "Indent");
         },
         {"Plant", " Design", "  Drawings", "  Design approved", " Design", "  Drawings", "  Review",
          "  Design approved", " Build", "  Survey", "  Foundations", "  Steel"}},
        {"move Steel up",
         [](Edited& e) {
             e.user.Click(e.Task(12));
             e.user.Choose("Edit", "Move Up");
         },
         {"Plant", " Design", "  Drawings", "  Design approved", " Design", "  Drawings", "  Review",
          "  Design approved", " Build", "  Survey", "  Steel", "  Foundations"}},
        {"move the pasted Design down past Build, with its tasks",
         [](Edited& e) {
             // The whole block moves: Design with its three tasks, 5 to 8, changes places with
             // Build and its three, 9 to 12.
             e.user.Click(e.Task(5));
             e.user.Press(Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier);
         },
         {"Plant", " Design", "  Drawings", "  Design approved", " Build", "  Survey", "  Steel", "  Foundations",
          " Design", "  Drawings", "  Review", "  Design approved"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(e);
        EXPECT_EQ(e.Outline(), step.outline);
        // Comparing the complete list also catches a message that was not expected.
        EXPECT_EQ(e.user.told, step.told ? QStringList{step.told} : QStringList());
        e.user.told.clear();
    }
    const QByteArray edited = e.Saved();
    EXPECT_TRUE(testsupport::MatchesGolden(edited, "platform/msproject/golden/window_edits.xml"));
    const int commands = e.window.History()->count();
    // Inserting and naming Survey are two commands; paste, delete, indent, outdent, move up and
    // move down are one each. Copying, the refused indent and the indent with nothing to do add
    // none.
    EXPECT_EQ(commands, 8);

    // Every edit undone gives back the plan file as it was; every edit redone the edited one.
    for (int i = 0; i < commands; ++i)
        e.user.Choose("Edit", "Undo");
    EXPECT_EQ(e.Saved(), e.original);
    for (int i = 0; i < commands; ++i)
        e.user.Press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.Saved(), edited);
}

TEST(MspPlanWindowEdits, APlanARoadRunsOnRefusesEveryEdit)
{
    Edited e;
    // Given a name so that it lives until the test ends; a temporary would be destroyed before the
    // first edit. Its last argument returns in the message as the one using the plan.
    const msp::BusyPlan busy(*e.f.app, e.plan, "the export");
    e.user.Type(e.Task(7), "Duration", "9d");
    e.user.Click(e.Task(8));
    e.user.Press(Qt::Key_Delete);
    e.user.Choose("Edit", "Insert Task");
    // One message for each attempted edit: the typed duration, the Delete key and Insert Task.
    // Selecting a task is still allowed and gives none.
    EXPECT_EQ(e.user.told, QStringList(3, "\"edited.xml\" is in use by the export. Wait until it has finished."));
    // Foundations keeps its four days, 1920 minutes.
    EXPECT_EQ(e.Task(7).Duration(), 4 * 480);
    EXPECT_EQ(e.plan.Tasks().Count(), 8);
    EXPECT_EQ(e.window.History()->count(), 0);
    EXPECT_TRUE(e.plan.Saved());
}

TEST(MspPlanWindowEdits, AChangeFromTheProgramStartsTheHistoryOver)
{
    Edited e;
    e.user.Type(e.Task(7), "Duration", "9d");
    EXPECT_EQ(e.window.History()->count(), 1);
    // An undo now would put back a task the program has since changed.
    e.Task(7).SetName("Renamed by a road");
    WindowDriver::Settle();
    EXPECT_EQ(e.window.History()->count(), 0);
    e.user.Press(Qt::Key_Z, Qt::ControlModifier);
    // With the history empty, Ctrl+Z has nothing to take back, so the nine days typed earlier
    // stay.
    EXPECT_EQ(e.Task(7).Duration(), 9 * 480);
}

TEST(MspPlanWindowEdits, OpeningAnOpenPlanShowsItAndAsksWhenTheFileIsNewer)
{
    // `answer` matters only where a question is asked. `reread` tells whether the open plan is
    // replaced by one read from the file.
    const struct {
        const char* name;
        bool newer, changedHere, answer;
        const char* question; // null: none asked
        bool reread;
    } cases[] = {
        {"same file: the open plan shown", false, false, true, nullptr, false},
        {"newer file, keep the open plan", true, false, false,
         "\"edited.xml\" has changed on disk since it was opened. Open the file again?", false},
        {"newer file, read it again", true, false, true,
         "\"edited.xml\" has changed on disk since it was opened. Open the file again?", true},
        {"newer file over changes made here", true, true, true,
         "\"edited.xml\" has changed on disk since it was opened. Open the file again and drop the changes made "
         "here?",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, because the cases overwrite the file and may replace the
        // plan.
        Edited e;
        if (c.changedHere)
            e.user.Type(e.Task(7), "Duration", "9d");
        if (c.newer) {
            // Another program saved the plan with a task renamed.
            QByteArray bytes = e.original;
            // The bytes come from before the change typed above, so the file differs from the
            // first save only in this name. The name then tells which of the two plans is shown.
            bytes.replace("<Name>Steel</Name>", "<Name>Steel beams</Name>");
            QFile file(e.path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);
        }
        QStringList asked;
        e.window.SetQuestion([&](const QString& text) {
            asked << text;
            return c.answer;
        });
        e.f.app->FileNew(false); // another plan is active
        e.user.Choose("File", "Open");
        EXPECT_EQ(asked, c.question ? QStringList{c.question} : QStringList());
        // The new plan and the edited one: reading the file again replaces the open plan and does
        // not add a third.
        EXPECT_EQ(e.f.app->ProjectsCount(), 2);
        msp::Project& shown = e.f.app->ActiveProject();
        EXPECT_EQ(shown.Path(), QFileInfo(e.path).absoluteFilePath());
        // Only the addresses are compared. After a reread the shown plan is another object, so the
        // checks that follow go through `shown` and not through e.plan.
        EXPECT_EQ(&shown == &e.plan, !c.reread);
        EXPECT_EQ(shown.Tasks().Item(8)->Name(), c.reread ? "Steel beams" : "Steel");
        WindowDriver::Settle();
        // The sheet has to follow too: its first row must hold the first task of the plan now
        // active, not of the new plan or the replaced one.
        EXPECT_EQ(e.window.Model().TaskAt(e.window.Model().index(0, 0)), shown.Tasks().Item(1));
    }
}

TEST(MspPlanWindowEdits, ScreenshotWithAnEditorOpen)
{
    Edited e;
    QWidget* editor = e.user.OpenEditor(e.Task(7), "Duration");
    ASSERT_NE(editor, nullptr);
    // Selects the text already in the editor, so that "6d" replaces the old duration and is not
    // added to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "6d");
    WindowDriver::Settle();
    // The picture is taken before Return, while the editor is still open with the typed text in
    // it.
    EXPECT_TRUE(e.window.grab().save(testsupport::OutputPath("platform/msproject/plan_window_editing.png")));
    QTest::keyClick(editor, Qt::Key_Return);
    WindowDriver::Settle();
    // Six days of 480 minutes, 2880: the value enters the plan through the same editor that was
    // photographed.
    EXPECT_EQ(e.Task(7).Duration(), 6 * 480);
}

TEST(MspPlanWindowEdits, AClosedPlanLeavesTheSheetAtOnce)
{
    Edited e;
    // Puts the selection on a task that is about to disappear.
    e.user.Click(e.Task(4));
    // Answers yes to a question the closing may ask, so that it cannot be held up.
    e.window.SetQuestion([](const QString&) { return true; });
    e.user.Choose("File", "Close");
    // Drawn before the window's refresh, the sheet holds none of the closed plan's tasks.
    EXPECT_EQ(e.window.Model().rowCount(), 0);
    // repaint draws at once and does not wait for the event loop, so a row still pointing at a
    // closed task would be used here.
    e.window.repaint();
    EXPECT_EQ(e.f.app->ProjectsCount(), 0);
}
