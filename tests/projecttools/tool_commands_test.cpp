// SPDX-License-Identifier: MIT
// The Tools menu's macro commands and the Help menu's contents, clicked as a user clicks them: the plan
// chosen in the open dialog, the macro's work on it, the status texts, the repair of a template without
// the program's macros, and a macro that keeps failing.

#include "platform/msproject/task.h"
#include "projecttools/fnumerarpep.h"
#include "tools_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <functional>

using toolstest::ToolsRun;

namespace
{

// Check WBS Level 1 is disabled at design; a test that runs it enables the item first, as nothing in the
// program does.
bool Click(ToolsRun& run, ui::Menu fvek::*item)
{
    // The arrow of ToolsRun yields the App, and the member pointer then picks the item on its main
    // form, so a table of cases can name a command as plain data.
    ui::Menu& menu = run->fvek().*item;
    menu.SetEnabled(true);
    // False means the item took no click, as a disabled one does; callers assert on it because
    // their later checks read what the command left behind.
    return menu.UserClick();
}

// One entry for each task in plan order, so a test compares the whole plan and a flag set on the
// wrong task shows up too.
QStringList Flags20(msp::Project& plan)
{
    QStringList flags;
    for (const auto& t : plan.Tasks())
        flags << (t->Flag(20) ? QStringLiteral("Yes") : QStringLiteral("No"));
    return flags;
}

// Each task gives its text 28 and number 20 joined by a slash: the row "2:P-1.1" reads "P-1.1/2"
// once it is converted.
QStringList Text28(msp::Project& plan)
{
    QStringList texts;
    for (const auto& t : plan.Tasks())
        texts << t->Text(28) + QLatin1Char('/') + QString::number(t->Number(20));
    return texts;
}

// One menu command with its input and outcome. The rows are in SavePlan's "level:WBS" form, and
// closing is only the beginning of the status text, since the rest is not compared.
struct MacroCase {
    const char* name;
    ui::Menu fvek::*item;
    const char* englishTitle;
    const char* portugueseTitle;
    std::initializer_list<const char*> rows;
    // Takes the run rather than a plan because there is no active plan until the command has
    // opened the chosen file.
    std::function<QStringList(ToolsRun&)> result;
    QStringList expected;
    const char* closing;
};

// In the first case only the fourth task, whose level 1 code P-2 differs from the first task's
// P-1, ends up flagged; the repeated P-1 does not. In the second, P-1.1 has nothing below it and
// gains activity 0003, while P-1.2 already has 0010 and gains none, so four rows become five. The
// last two cases leave the codes as they were and differ in the fields they read.
const MacroCase kMacroCases[] = {
    {"check level 1",
     &fvek::mverificarpep,
     "Check WBS Level 1",
     "Verificar PEP Nivel 1",
     {"1:P-1", "2:P-1.1", "3:0010", "1:P-2", "1:P-1"},
     [](ToolsRun& r) { return Flags20(r.ActivePlan()); },
     {"No", "No", "No", "Yes", "No"},
     " Projeto Ponte - Ponte do Rio Azul verificado em "},
    {"create activity",
     &fvek::mcriaratv,
     "Create Activity",
     "Criar Atividade",
     {"1:P-1", "2:P-1.1", "2:P-1.2", "3:0010"},
     [](ToolsRun& r) { return r.Codes(); },
     {"P-1", "P-1.1", "0003", "P-1.2", "0010"},
     "Atividades criadas em "},
    {"to Diza DI",
     &fvek::mmspdizadi,
     "Convert MSProject >> DizaDI",
     "Converter MSProject >> DizaDI",
     {"1:P-1", "2:P-1.1", "3:0010"},
     [](ToolsRun& r) { return Text28(r.ActivePlan()); },
     {"P-1/1", "P-1.1/2", "0010/3"},
     "Projeto convertido em "},
    {"from Diza DI",
     &fvek::mdizadimsp,
     "Convert DizaDI >> MSProject",
     "Converter DizaDI >> MSProject",
     {"1:P-1", "2:P-1.1", "3:0010"},
     [](ToolsRun& r) { return r.Codes(); },
     {"P-1", "P-1.1", "0010"},
     "Projeto convertido em "},
};

} // namespace

// Runs the four cases twice, with the macros in place and with them removed, each time on a fresh
// application. The plan must come out the same both times.
TEST(ToolCommands, EachMacroCommandWorksOnTheChosenPlan)
{
    for (const bool repairFirst : {false, true}) {
        for (const MacroCase& c : kMacroCases) {
            ToolsRun run(false);
            run->settings.Project = QStringLiteral("Ponte");
            // Has to follow the construction of the run, which installs the macros, and precede
            // the click, so that the command itself finds them gone.
            if (repairFirst)
                run.DropMacros();
            // SavePlan closes the plan before it returns the path, so the command must open the
            // file itself and cannot succeed on a plan left active.
            run.t.script.dialogs.Choose(run.SavePlan(c.rows));
            ASSERT_TRUE(Click(run, c.item)) << c.name;
            EXPECT_EQ(run.t.script.dialogs.requests().first().state.DialogTitle, QString::fromUtf8(c.englishTitle));
            EXPECT_EQ(c.result(run), c.expected) << c.name << (repairFirst ? " after a repair" : "");
            // After a repair panel 1 held the installation's text, so Check WBS Level 1 keeps only its tail.
            const QString closing = repairFirst && c.item == &fvek::mverificarpep ? QStringLiteral(" verificado em ")
                                                                                  : QString::fromUtf8(c.closing);
            EXPECT_TRUE(run.Status().startsWith(closing)) << c.name << ": " << run.Status().toStdString();
            EXPECT_TRUE(run->startup.gMSProject->Visible()) << c.name;
            // Holds for the repaired pass as well: a repair that succeeds asks and reports nothing
            // in a message box.
            EXPECT_TRUE(run.t.script.msgbox.prompts().isEmpty()) << c.name;
        }
    }
}

// Cancelling is enough here, because the title is recorded with the request before the user's
// answer matters.
TEST(ToolCommands, PortugueseTitlesOfTheOpenDialog)
{
    for (const MacroCase& c : kMacroCases) {
        ToolsRun run(false);
        // The fixture's constructor switches English on, so it has to be switched off before
        // Portuguese is chosen.
        run->settings.OptEN = false;
        run->settings.OptPT = true;
        run.t.script.dialogs.Cancel();
        ASSERT_TRUE(Click(run, c.item));
        EXPECT_EQ(run.t.script.dialogs.requests().first().state.DialogTitle, QString::fromUtf8(c.portugueseTitle));
    }
}

// Covers the four macro commands and also the two that lead to a dialog of their own.
TEST(ToolCommands, CancellingTheOpenDialogDoesNothingElse)
{
    ui::Menu fvek::*const items[] = {&fvek::mnumerarpep, &fvek::malterarpep, &fvek::mverificarpep,
                                     &fvek::mcriaratv,   &fvek::mmspdizadi,  &fvek::mdizadimsp};
    for (ui::Menu fvek::*item : items) {
        ToolsRun run(false);
        // A marker value: a command that set or cleared the change mode before the file was chosen
        // would lose it.
        run->tablesState.gChangeMode = QStringLiteral("Excel");
        run.t.script.dialogs.Cancel();
        ASSERT_TRUE(Click(run, item));
        EXPECT_EQ(run.Status(), QString());
        EXPECT_EQ(run->tablesState.gChangeMode, QStringLiteral("Excel"));
        EXPECT_TRUE(run.t.script.display.shown().filter(QStringLiteral("(modal)")).isEmpty());
        // Still unset, so the planning application is not even started until a file has been
        // chosen.
        EXPECT_FALSE(run->startup.gMSProject);
    }
}

TEST(ToolCommands, CheckWbsLevelOneIsDisabledAndStaysSo)
{
    ToolsRun run(false);
    fvek& f = run->fvek();
    // Shown first, so the item is tested in the state a user meets, after anything that runs when
    // the form loads.
    f.Show();
    EXPECT_FALSE(f.mverificarpep.Enabled());
    EXPECT_FALSE(f.mverificarpep.UserClick());
    // No request for a file proves that the refused click never reached the command's code.
    EXPECT_TRUE(run.t.script.dialogs.requests().isEmpty());
}

TEST(ToolCommands, AMacroThatKeepsFailingIsRepairedOnceThenReportedAndChangesNothing)
{
    ToolsRun run;
    // Coding by mask 2 cannot go below level 6.
    run->settings.MaskID = QStringLiteral("2");
    // English gives way to the custom language, whose words are typed in next; the last check of
    // this test looks for that language in the application after the repair.
    run->settings.OptEN = false;
    run->settings.OptCT = true;
    coretest::TypeCustomWords(run->settings);
    // Each row lies one level deeper than the one before. Levels 1 to 6 fit the mask and G, the
    // seventh task at level 7, is the first that does not, which is why the error names Task 7.
    const QString plan = run.SavePlan({"1:A", "2:B", "3:C", "4:D", "5:E", "6:F", "7:G", "8:0010"});
    run.t.script.dialogs.Choose(plan);
    run.t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK);
    run.DropMacros();
    // Registered before the click, because the dialog opens and is answered while the click is
    // still running.
    run.t.script.display.OnModal<fnumerarpep>(QStringLiteral("fnumerarpep"), [&](fnumerarpep& f) {
        f.Text1.UserType(QStringLiteral("P-9"));
        EXPECT_TRUE(f.cok.UserClick());
        EXPECT_TRUE(f.Visible()) << "the dialog stays open after the failure";
        f.ccancelar.UserClick();
    });
    ASSERT_TRUE(run->fvek().mnumerarpep.UserClick());
    EXPECT_TRUE(run->msproject.State().GlobalTemplate().Find(msp::kItemModule, QStringLiteral("MSProjectmVek")))
        << "the repair installed the macros again";
    EXPECT_EQ(run.Status(), QStringLiteral("Global.MPT OK.")) << "the last thing done was the repair";
    const QStringList texts = run.t.script.msgbox.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Error "))) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("Task 7"))) << texts[1].toStdString();
    // Tasks 1 to 6 could have been coded before the failure at task 7, so their old codes show
    // that no partial numbering remains.
    EXPECT_EQ(run.Codes(), (QStringList{"A", "B", "C", "D", "E", "F", "G", "0010"}));
    EXPECT_EQ(run->startup.gMSProject->InterfaceLanguage(), msp::Application::Language::Custom)
        << "the repaired application speaks the user's words";
}

TEST(ToolCommands, TheTwoConversionsAreExactInversesThroughTheMenu)
{
    ToolsRun run(false);
    // The star makes the last row a milestone and is cut from its code, so that task is expected
    // back as plain M at level 2.
    run.t.script.dialogs.Choose(run.SavePlan({"1:P-1", "2:P-1.1", "3:0010", "2:M*"}, QStringLiteral("DI.mpp")));
    ASSERT_TRUE(Click(run, &fvek::mmspdizadi));
    // The converted plan as the other side would edit it: only the Diza DI layout changes.
    msp::Project& plan = run.ActivePlan();
    // Items count from 1, so this is the task coded P-1.1, and P-1.9 must come back in second
    // place.
    plan.Tasks().Item(2)->SetText(28, QStringLiteral("P-1.9"));
    // With every WBS overwritten, the codes found after the way back can only have come from text
    // 28.
    for (const auto& t : plan.Tasks())
        t->SetWBS(QStringLiteral("x"));
    // The next command opens the plan by its path, so edits that were not saved would not reach
    // it.
    run->startup.gMSProject->FileSave();
    run.t.script.dialogs.Choose(run.t.folder.File(QStringLiteral("DI.mpp")));
    ASSERT_TRUE(Click(run, &fvek::mdizadimsp));
    EXPECT_EQ(run.Codes(), (QStringList{"P-1", "P-1.9", "0010", "M"}));
    run->startup.gMSProject->FileSave();
    run.t.script.dialogs.Choose(run.t.folder.File(QStringLiteral("DI.mpp")));
    ASSERT_TRUE(Click(run, &fvek::mmspdizadi));
    EXPECT_EQ(Text28(run.ActivePlan()), (QStringList{"P-1/1", "P-1.9/2", "0010/3", "M/2"}));
}

TEST(HelpCommand, ContentsOpensTheUserGuideOfTheProgramFolder)
{
    ToolsRun run(false);
    run->settings.Tool = true;
    run->fvek().Show();
    ASSERT_TRUE(run->fvek().mauxiliogeral.UserClick());
    // The guide is not in the program folder yet, as the copy further down requires, so the
    // command hands over the path without looking for the file first.
    EXPECT_EQ(run.t.fakes.help->shown, QStringList{run->programFolder.File(QStringLiteral("vek.html"))});
    ui::Toolbar& toolbar = run->fvek().Toolbar1;
    toolbar.UserClickButton(toolbar.Buttons(QStringLiteral("Auxilio")).Index());
    EXPECT_EQ(run.t.fakes.help->shown.size(), 2) << "the toolbar's help button runs the same command";

    const QString guide = run->programFolder.File(QStringLiteral("vek.html"));
    // The order matters: QFile::copy refuses to overwrite, so the case that copies the guide in
    // comes before the one that removes it. Once the viewer refuses, the file's presence decides
    // which message appears.
    const struct {
        const char* name;
        bool present;
        const char* text;
    } refused[] = {{"a guide nothing shows", true, "Vek could not open "},
                   {"no guide", false, "The user guide is missing from the program folder: "}};
    run.t.fakes.help->accepts = false;
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        if (c.present)
            ASSERT_TRUE(QFile::copy(QStringLiteral(VEK_SOURCE_DIR "/data/help/vek.html"), guide));
        else
            QFile::remove(guide);
        run.t.script.msgbox.Answer(ui::vbOK);
        ASSERT_TRUE(run->fvek().mauxiliogeral.UserClick());
        EXPECT_EQ(run.t.script.msgbox.texts().last(), QString::fromLatin1(c.text) + guide);
    }
}

TEST(HelpCommand, ContentsShowsTheGuideInAHelpWindowOfTheProgramsOwn)
{
    ToolsRun run(false);
    const QString guide = run->programFolder.File(QStringLiteral("vek.html"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEK_SOURCE_DIR "/data/help/vek.html"), guide));
    auto viewer = std::make_shared<winsvc::HelpWindowViewer>();
    // Replaces the recording fake before the first click; the test keeps its own pointer to the
    // viewer to reach the window afterwards.
    run->services.help = viewer;
    run->fvek().Show();
    ASSERT_TRUE(run->fvek().mauxiliogeral.UserClick());
    QTextBrowser* window = viewer->window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Vek - User Guide"));
    EXPECT_TRUE(window->toPlainText().contains(QStringLiteral("Tables Explorer")));
    const QString png = testsupport::OutputPath(QStringLiteral("ui/help_window.png"));
    // Saving a picture does not create missing folders, so the folder is made first.
    QDir().mkpath(QFileInfo(png).absolutePath());
    EXPECT_TRUE(window->grab().save(png));

    ASSERT_TRUE(run->fvek().mauxiliogeral.UserClick());
    EXPECT_EQ(viewer->window(), window) << "asking again shows the same window";
    EXPECT_EQ(run.t.script.msgbox.texts(), QStringList());
}
