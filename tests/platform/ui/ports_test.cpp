// SPDX-License-Identifier: MIT
// The ports: scripted answers and records, the common dialog's properties, the one-state cursor, the busy
// guard and the timers.

#include "platform/runtime/runtime_error.h"
#include "platform/ui/busy_guard.h"
#include "platform/ui/qt/qt_ports.h"
#include "platform/ui/testing/scripted_ports.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace ui;
using ui::testing::ScriptedPorts;

// Checks the ports through which the UI reaches message boxes, file and printer dialogs, the mouse
// pointer, the event pump and timers. The scripted ports are given their answers first, are then
// called as a program would call them, and are finally asked what they recorded. A call without a
// fitting answer throws ScriptError and records a test failure, while an answer left over is
// reported when its box is destroyed. The helpers that misuse a script are separate functions, so
// that their whole lifetime lies inside the failure check.
TEST(MsgBoxPort, AnswersFromTheQueueAndRecordsEveryPrompt)
{
    ScriptedPorts script;
    script.msgbox.Answer(vbNo).Answer(vbOK);
    MessageBoxPort& port = script.msgbox;
    EXPECT_EQ(port.MsgBox("Delete?", vbYesNo | vbQuestion | vbDefaultButton2, "Explorer"), vbNo);
    EXPECT_EQ(port.MsgBox("Done"), vbOK);

    const auto& shown = script.msgbox.prompts();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].prompt, "Delete?");
    EXPECT_EQ(shown[0].Buttons(), vbYesNo);
    EXPECT_EQ(shown[0].Icon(), vbQuestion);
    EXPECT_EQ(shown[0].DefaultButton(), 1);
    EXPECT_EQ(shown[0].title, "Explorer");
    EXPECT_EQ(shown[1].Buttons(), vbOKOnly);
    EXPECT_EQ(shown[1].Icon(), 0);
    EXPECT_EQ(shown[1].title, "Vek") << "a box without a title of its own shows the program's title";
    EXPECT_EQ(script.msgbox.texts(), QStringList({"Delete?", "Done"}));
}

// EXPECT_THROW absorbs the exception, so what reaches the caller is the one recorded failure,
// which carries the prompt's text.
static void AskWithoutAnswer()
{
    ui::testing::ScriptedMessageBox box;
    EXPECT_THROW(box.MsgBox("Please, enter with Plant"), ui::testing::ScriptError);
}

static void AnswerThatIsNoButton()
{
    ui::testing::ScriptedMessageBox box;
    // A box with OK alone cannot return Yes, so the queued answer is rejected. The check outside
    // accepts exactly one failure, so the rejected answer must not be reported again as unused
    // when the box goes.
    box.Answer(vbYes);
    EXPECT_THROW(box.MsgBox("Error 53: File not found", vbOKOnly), ui::testing::ScriptError);
}

// Nothing asks here. The failure comes from the box being destroyed at the closing brace.
static void AnswerNeverUsed()
{
    ui::testing::ScriptedMessageBox box;
    box.Answer(vbOK);
}

static void DialogWithoutAnswer()
{
    ui::testing::ScriptedCommonDialog dialogs;
    CommonDialogState state;
    state.DialogTitle = "Open Table in Excel";
    EXPECT_THROW(RunCommonDialog(dialogs, state, DialogKind::Open), ui::testing::ScriptError);
}

TEST(MsgBoxPort, AScriptThatDoesNotFitFailsTheTestWithTheText)
{
    EXPECT_NONFATAL_FAILURE(AskWithoutAnswer(), "Please, enter with Plant");
    EXPECT_NONFATAL_FAILURE(AnswerThatIsNoButton(), "Error 53: File not found");
    EXPECT_NONFATAL_FAILURE(AnswerNeverUsed(), "never asked for");
    EXPECT_NONFATAL_FAILURE(DialogWithoutAnswer(), "Open Table in Excel");
}

TEST(CommonDialogPort, KeepsFileNameBetweenUsesAndGivesTheFileTitle)
{
    ScriptedPorts script;
    // The first answer picks filter 2 and the second names no filter, which is how the test sees
    // FilterIndex stay at 2.
    script.dialogs.Choose("/data/plans/Alpha.xml", 2).Choose("/data/plans/Beta.xml");
    CommonDialogState cd;
    cd.DialogTitle = "Open";
    cd.Filter = "Project (*.mpp)|*.mpp;*.xml|All files|*.*";
    cd.FileName = "Start.mpp";
    cd.InitDir = "/data";
    cd.Flags = cdlOFNFileMustExist;

    EXPECT_TRUE(RunCommonDialog(script.dialogs, cd, DialogKind::Open));
    EXPECT_EQ(cd.FileName, "/data/plans/Alpha.xml");
    EXPECT_EQ(cd.FileTitle, "Alpha.xml");
    EXPECT_EQ(cd.FilterIndex, 2);

    EXPECT_TRUE(RunCommonDialog(script.dialogs, cd, DialogKind::Save));
    // A request holds the state as it was at the call: the first still shows "Start.mpp" although
    // cd.FileName has changed twice since.
    const auto& asked = script.dialogs.requests();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].kind, DialogKind::Open);
    EXPECT_EQ(asked[0].state.FileName, "Start.mpp");
    EXPECT_EQ(asked[0].state.InitDir, "/data");
    EXPECT_EQ(asked[0].state.Flags, cdlOFNFileMustExist);
    EXPECT_EQ(asked[1].kind, DialogKind::Save);
    EXPECT_EQ(asked[1].state.FileName, "/data/plans/Alpha.xml") << "the second use starts from the first choice";
    EXPECT_EQ(cd.FileTitle, "Beta.xml");
    EXPECT_EQ(cd.FilterIndex, 2) << "an answer without a filter choice keeps FilterIndex";
}

TEST(CommonDialogPort, CancellingWithCancelErrorRaises32755AndKeepsTheProperties)
{
    ScriptedPorts script;
    // One cancel is used up by each of the two calls below, first without and then with
    // CancelError.
    script.dialogs.Cancel().Cancel();
    CommonDialogState cd;
    cd.FileName = "C:\\plans\\old.mpp";
    cd.FileTitle = "old.mpp";

    // With CancelError off, cancelling is an ordinary false result and not an error.
    EXPECT_FALSE(RunCommonDialog(script.dialogs, cd, DialogKind::Open));
    EXPECT_EQ(cd.FileName, "C:\\plans\\old.mpp");

    cd.CancelError = true;
    try {
        RunCommonDialog(script.dialogs, cd, DialogKind::Save);
        // Reached only if nothing was thrown. An exception of another type passes the handler
        // below and fails the test as well.
        FAIL() << "cancelling did not raise";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), 32755);
        EXPECT_EQ(e.description(), "Cancel was selected.");
    }
    EXPECT_EQ(cd.FileName, "C:\\plans\\old.mpp");
    EXPECT_EQ(cd.FileTitle, "old.mpp");
}

TEST(CommonDialogPort, PrinterSetUpTakesOrientationAndPrinter)
{
    ScriptedPorts script;
    script.dialogs.ChoosePrinter("PDF", cdlLandscape, 2);
    CommonDialogState cd;
    // A file name is set beforehand to show that a printer choice leaves the file properties
    // alone.
    cd.FileName = "keep.txt";
    EXPECT_TRUE(RunCommonDialog(script.dialogs, cd, DialogKind::Printer));
    EXPECT_EQ(cd.PrinterName, "PDF");
    EXPECT_EQ(cd.Orientation, cdlLandscape);
    EXPECT_EQ(cd.Copies, 2);
    EXPECT_EQ(cd.FileName, "keep.txt");
}

TEST(CommonDialogPort, FiltersAndFileTitles)
{
    // A description that names its patterns shows them once, as the dialog's own list.
    EXPECT_EQ(QtNameFilters("Project (*.mpp)|*.mpp;*.xml|All|*.*"),
              QStringList({"Project (*.mpp *.xml)", "All (*.*)"}));
    EXPECT_EQ(QtNameFilters("Project (*.mpp;*.xml)|*.mpp;*.xml|Text|*.csv"),
              QStringList({"Project (*.mpp *.xml)", "Text (*.csv)"}));
    // A description without patterns still becomes an entry, with an empty pattern list, while an
    // empty filter gives no entries at all.
    EXPECT_EQ(QtNameFilters("dangling|"), QStringList({"dangling ()"}));
    EXPECT_TRUE(QtNameFilters("").isEmpty());
    // Both slashes count as separators on every platform, and a name without a folder comes back
    // whole.
    EXPECT_EQ(FileTitleOf("C:\\a\\b.mpp"), "b.mpp");
    EXPECT_EQ(FileTitleOf("/a/b/c.csv"), "c.csv");
    EXPECT_EQ(FileTitleOf("plain.txt"), "plain.txt");
}

TEST(CommonDialogPort, AFileDialogOpensInTheFolderAskedForTheLastOneOrHome)
{
    // The rows run in order of precedence: InitDir, the folder of FileName, the last folder used,
    // then home. The first two also fill the lower-ranked sources, so they prove which one wins.
    const struct {
        const char* name;
        const char* initDir;
        const char* fileName;
        const char* last;
        QString folder;
    } cases[] = {
        {"the initial folder", "/data/plans", "/srv/x.mpp", "/tmp/last", "/data/plans"},
        {"the file name's folder", "", "/srv/plans/x.mpp", "/tmp/last", "/srv/plans"},
        {"a bare name: the last folder used", "", "Project.mpp", "/tmp/last", "/tmp/last"},
        {"nothing used yet: home", "", "Project.mpp", "", QDir::homePath()},
    };
    for (const auto& c : cases) {
        CommonDialogState s;
        s.InitDir = QString::fromLatin1(c.initDir);
        s.FileName = QString::fromLatin1(c.fileName);
        EXPECT_EQ(DialogStartFolder(s, QString::fromLatin1(c.last)), c.folder) << c.name;
    }
}

// Qt stacks override cursors and takes one off per restore. The port has a single state instead,
// so one Restore must undo two Hourglass calls and leave no override behind.
TEST(CursorPort, RestoreAfterTwoHourglassesGivesTheNormalPointer)
{
    QtCursor qt;
    ScriptedPorts script;
    // The casts give both ports one element type, so the same steps run against the Qt port and
    // the scripted one.
    for (CursorPort* cursor : {static_cast<CursorPort*>(&qt), static_cast<CursorPort*>(&script.cursor)}) {
        cursor->Hourglass();
        cursor->Hourglass();
        cursor->Restore();
        EXPECT_EQ(cursor->Pointer(), vbDefault);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    qt.Hourglass();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    qt.Restore();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(script.cursor.history(), QList<MousePointer>({vbHourglass, vbHourglass, vbDefault}));
}

TEST(BusyGuard, RefusesASecondCommandWhileOneRuns)
{
    ScriptedPorts script;
    BusyGuard guard;
    int second = 0;
    bool accepted = true;
    // This hook issues a second command from inside the first. The flag starts as true, so finding
    // it false proves that the hook ran and was refused.
    script.pump.OnDoEvents([&] { accepted = guard.RunCommand([&] { ++second; }); });

    EXPECT_TRUE(guard.RunCommand([&] {
        EXPECT_TRUE(guard.Busy());
        script.pump.DoEvents(); // the user clicks another menu item meanwhile
    }));
    EXPECT_FALSE(accepted);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(guard.refused(), 1);
    EXPECT_FALSE(guard.Busy());

    // The error passes through RunCommand to the caller, and the guard must be free again by then,
    // or no later command could run.
    EXPECT_THROW(guard.RunCommand([] { rt::Raise(rt::kFileNotFound); }), rt::RuntimeError);
    EXPECT_FALSE(guard.Busy()) << "a command that fails releases the guard";
    EXPECT_TRUE(guard.RunCommand([&] { ++second; }));
    EXPECT_EQ(second, 1);
}

TEST(TimerPort, ScriptedTimersTickOnlyWhileRunning)
{
    ScriptedPorts script;
    int ticks = 0;
    auto a = script.timers.Create([&] { ++ticks; });
    // Declared before it is assigned, because the callback has to capture the variable it resets.
    // The count is raised before the reset, so nothing is used once the timer is gone.
    std::unique_ptr<TimerDriver> b;
    b = script.timers.Create([&] {
        ticks += 10;
        b.reset(); // a tick may destroy its own timer
    });
    // A newly created timer is stopped until Set turns it on.
    script.timers.TickRunning();
    EXPECT_EQ(ticks, 0);
    a->Set(true, 30);
    b->Set(true, 0);
    script.timers.TickRunning();
    EXPECT_EQ(ticks, 1) << "an interval of 0 never ticks";
    b->Set(true, 30);
    script.timers.TickRunning();
    // The earlier 1, plus 1 from the first timer and 10 from the second, makes 12. The second
    // destroyed itself on that tick, so it cannot add again.
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(b, nullptr);
    a->Set(false, 30);
    script.timers.TickRunning();
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(script.timers.running(), 0);
}
