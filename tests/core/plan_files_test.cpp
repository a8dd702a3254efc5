// SPDX-License-Identifier: MIT
// Plan and table files and the main window's commands on them: opening a plan in the planning
// application, the table dialogs, opening a file with its program, New MSP and the log commands.

#include "core/app.h"
#include "core/file_commands.h"
#include "core/fvek.h"
#include "core/plan_files.h"
#include "core/processing_log.h"
#include "core/testing/app_fixture.h"
#include "platform/msproject/tasks.h"

#include <QFile>
#include <optional>
#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{

// Runs the plan, table and log commands against files in the app's own folder, with the answers to
// dialogs and message boxes queued before each command. Results are read from the settings, the
// message boxes and the first status bar panel, which Status returns. SavePlan writes its file
// with the planning application of the same app and closes it again, so the command under test
// starts with no plan open.
QString Status(App& app)
{
    return app.fvek().StatusBar1.Panels(1).Text();
}

// A plan file with a first task "P-100" / "Ponte do Rio Azul" starting on 2 Feb 2026.
QString SavePlan(TestApp& t, const QString& name)
{
    msp::Application& state = t->msproject.State();
    msp::Project& plan = state.FileNew(false);
    plan.SetProjectStart(QDateTime(QDate(2026, 2, 2), QTime(8, 0)));
    // OpenProject takes the project's definition from this WBS code and its description from the
    // task name, so the tests expect exactly these two texts.
    plan.Tasks().Add(QStringLiteral("Ponte do Rio Azul")).SetWBS(QStringLiteral("P-100"));
    plan.Tasks().Add(QStringLiteral("Fundação")).OutlineIndent();
    const QString path = t.folder.File(name);
    state.FileSaveAs(path);
    // Left open, the plan would take the path for files that are already open, which has its own
    // test below.
    state.FileClose();
    return path;
}

} // namespace

TEST(PlanFiles, NameRoutines)
{
    EXPECT_EQ(CutExtension(QStringLiteral("Ponte.mpp")), QStringLiteral("Ponte"));
    // The name is cut at its first dot, not its last, so "Ponte.v2.mpp" loses ".v2" as well. A
    // name without a dot gives an empty string, not the name itself.
    EXPECT_EQ(CutExtension(QStringLiteral("Ponte.v2.mpp")), QStringLiteral("Ponte"));
    EXPECT_EQ(CutExtension(QStringLiteral("Ponte")), QString());
    EXPECT_EQ(FileNameOnly(QStringLiteral("/home/ana/Projetos/P-100")), QStringLiteral("P-100"));
    // Both kinds of slash count as separators whatever the platform, and a name with neither comes
    // back whole.
    EXPECT_EQ(FileNameOnly(QStringLiteral("C:\\Projetos\\P-100")), QStringLiteral("P-100"));
    EXPECT_EQ(FileNameOnly(QStringLiteral("P-100")), QStringLiteral("P-100"));
}

TEST(PlanFiles, OpenProjectCancelled)
{
    TestApp t;
    t->settings.ProjFile = QStringLiteral("/plans/old.mpp");
    t.script.dialogs.Cancel();
    EXPECT_EQ(OpenProject(t.app), 0);
    EXPECT_EQ(Status(t.app), QString());
    EXPECT_EQ(t.script.cursor.Pointer(), ui::vbDefault);
    // A cancelled dialog must not have started the planning application.
    EXPECT_FALSE(t->startup.gMSProject);
    const ui::DialogRequest& request = t.script.dialogs.requests().first();
    EXPECT_EQ(request.state.Filter, kPlanFilter);
    EXPECT_TRUE(kPlanFilter.startsWith(QStringLiteral("Project (*.mpp;*.xml)|*.mpp;*.xml|")))
        << "plans saved by the plan window are XML files";
    // The file used last is proposed in the dialog.
    EXPECT_EQ(request.state.FileName, QStringLiteral("/plans/old.mpp"));
    // With CancelError a cancel is reported as an error; otherwise it could be taken for a choice
    // of the proposed name.
    EXPECT_TRUE(request.state.CancelError);
}

TEST(PlanFiles, OpenProjectReadsTheFirstTaskAndTheDates)
{
    for (const bool pt : {false, true}) {
        TestApp t;
        t->settings.OptEN = !pt;
        t->settings.OptPT = pt;
        const QString path = SavePlan(t, QStringLiteral("Ponte.mpp"));
        t.script.dialogs.Choose(path);
        // Raised on the menu item, so the wiring of the handler is tested together with
        // OpenProject.
        t->fvek().mabrir.Click.Raise();
        EXPECT_EQ(t.script.dialogs.requests().first().state.DialogTitle,
                  pt ? QStringLiteral("Abrir") : QStringLiteral("Open"));
        const Settings& s = t->settings;
        // The project name is the file name without folder and extension, while ProjDef and
        // ProjDesc come from the first task.
        EXPECT_EQ(s.Project, QStringLiteral("Ponte"));
        EXPECT_EQ(s.ProjFile, path);
        EXPECT_EQ(s.ProjDef, QStringLiteral("P-100"));
        EXPECT_EQ(s.ProjDesc, QStringLiteral("Ponte do Rio Azul"));
        EXPECT_EQ(t->startup.gProjStart.Date(), QDate(2026, 2, 2));
        EXPECT_FALSE(t->startup.gProjFinish.IsNA());
        EXPECT_EQ(Status(t.app), pt ? QStringLiteral("Projeto Ponte - Ponte do Rio Azul aberto.")
                                    : QStringLiteral("Project Ponte - Ponte do Rio Azul ready."));
        // Stops the test here, since the next line dereferences the application.
        ASSERT_TRUE(t->startup.gMSProject);
        EXPECT_TRUE(t->startup.gMSProject->Visible()) << "Open MSP shows the plan";
        EXPECT_EQ(t.script.cursor.Pointer(), ui::vbDefault);
    }
}

TEST(PlanFiles, OpenProjectFailures)
{
    // Three stages at which opening can fail: reading the file, finding a first task in a plan
    // that did open, and creating the application at all. In the last row the content does not
    // matter. Each reason ends up in brackets in the status text.
    const struct {
        const char* why;
        bool planningApp;
        const char* content; // null: an empty plan
        const char* reason;  // what the reader said, beside the file name
    } cases[] = {
        {"not a plan", true, "garbage", "The file \"Obra.mpp\" is not a plan; opening it needs an import map."},
        {"no first task", true, nullptr, "Object variable or With block variable not set"},
        {"no application", false, "x", "ActiveX component can't create object"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestApp t({.planningApp = c.planningApp});
        t->settings.OptEN = true;
        QString path = t.folder.File(QStringLiteral("Obra.mpp"));
        if (c.content) {
            // The file object lives only in this block, so its content is written out and the file
            // closed before the command opens it.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        } else {
            // Saves a valid plan without tasks, so the failure comes from reading the first task
            // and not from the file.
            t->msproject.State().FileNew(false);
            t->msproject.State().FileSaveAs(path);
            t->msproject.State().FileClose();
        }
        t.script.dialogs.Choose(path);
        EXPECT_EQ(OpenProject(t.app), 0);
        EXPECT_EQ(Status(t.app),
                  QStringLiteral("Vek could not open Obra.mpp (%1) - Try again !").arg(QString::fromUtf8(c.reason)));
        // The chosen path is stored even though nothing was opened, so the next dialog will
        // propose it.
        EXPECT_EQ(t->settings.ProjFile, path);
        EXPECT_EQ(t.script.cursor.Pointer(), ui::vbDefault);
        // A failure is told in the status bar alone; a message box would hold the user up.
        EXPECT_TRUE(t.script.msgbox.prompts().isEmpty());
    }
}

// File > Open of a plan the reader refuses says why, in either language.
TEST(PlanFiles, FileOpenNamesTheReadersReason)
{
    for (const bool pt : {false, true}) {
        TestApp t;
        t->settings.OptEN = !pt;
        t->settings.OptPT = pt;
        const QString path = t.folder.File(QStringLiteral("Antigo.mpp"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These leading bytes are enough for the reader to recognise the binary format, so its
        // reason differs from the one for a file that is no plan at all.
        f.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(512, '\0'));
        // Writes the buffered bytes to disk before the command reads the file.
        f.close();
        t.script.dialogs.Choose(path);
        t->fvek().mabrir.Click.Raise();
        // The reader's reason stays in English in both passes; only the sentence around it follows
        // the language setting.
        const QString reason = QStringLiteral("(The file \"Antigo.mpp\" is in the binary plan format, which cannot be "
                                              "read here. Save it as XML in the application that made it.)");
        EXPECT_EQ(Status(t.app),
                  pt ? QStringLiteral("Vek não pode abrir Antigo.mpp ") + reason +
                           QStringLiteral(" - Tente novamente !")
                     : QStringLiteral("Vek could not open Antigo.mpp ") + reason + QStringLiteral(" - Try again !"));
    }
}

// File > Open of a plan that is already open reads the file as it is now, unless that would drop changes the
// user keeps or pull the plan from under a running road.
TEST(PlanFiles, FileOpenOfAnOpenPlanReadsTheFileAgain)
{
    enum class Disk { Changed, Removed };
    // The first task's name tells which copy ends up on screen: "Ponte Nova" is the file as
    // rewritten on disk, "Ponte Velha" the open copy with its unsaved change, and "Ponte do Rio
    // Azul" the open copy untouched. The row that is both busy and edited expects only the busy
    // message, so that test comes before the question about changes.
    const struct {
        const char* why;
        bool pt;
        bool edited; // the open copy holds an unsaved change
        bool busy;
        Disk disk;
        // Queued only in rows that expect a message box; elsewhere the value is not used.
        ui::MsgBoxResult answer; // to the question, when one is asked
        const char* shown;       // the first task of the plan shown afterwards
        const char* told;        // the one message box, empty for none
    } cases[] = {
        {"unchanged copy", false, false, false, Disk::Changed, ui::vbOK, "Ponte Nova", ""},
        {"changes kept", true, true, false, Disk::Changed, ui::vbNo, "Ponte Velha",
         "\"Ponte.mpp\" está aberto com alterações não salvas. Descartar as alterações e abrir o arquivo salvo de "
         "novo?"},
        {"changes dropped", false, true, false, Disk::Changed, ui::vbYes, "Ponte Nova",
         "\"Ponte.mpp\" is open with changes that are not saved. Discard the changes and open the saved file "
         "again?"},
        {"busy", false, false, true, Disk::Changed, ui::vbOK, "Ponte do Rio Azul",
         "\"Ponte.mpp\" is in use by the export. Wait until it has finished to open it again; the open copy stays."},
        {"busy, in Portuguese", true, true, true, Disk::Changed, ui::vbOK, "Ponte Velha",
         "\"Ponte.mpp\" está em uso pela operação em andamento. Aguarde até que termine para abri-lo de novo; a "
         "cópia aberta continua."},
        {"file removed", false, true, false, Disk::Removed, ui::vbOK, "Ponte Velha", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestApp t;
        t->settings.OptEN = !c.pt;
        t->settings.OptPT = c.pt;
        const QString path = SavePlan(t, QStringLiteral("Ponte.mpp"));
        t.script.dialogs.Choose(path);
        t->fvek().mabrir.Click.Raise();
        ASSERT_TRUE(t->startup.gMSProject);
        msp::Project& copy = t->startup.gMSProject->ActiveProject();
        if (c.edited)
            copy.Tasks().Item(1)->SetName(QStringLiteral("Ponte Velha"));
        // Marks the plan as in use for as long as the object lives. It is declared after the app
        // and so is destroyed before it at the end of each pass. The text given here appears in
        // the English message, while the Portuguese one speaks of a running operation in general.
        std::optional<msp::BusyPlan> busy;
        if (c.busy)
            busy.emplace(t->msproject.State(), copy, QStringLiteral("the export"));

        // Another program saves the plan (or takes it away) while it is open here.
        QFile file(path);
        if (c.disk == Disk::Removed) {
            ASSERT_TRUE(file.remove());
        } else {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // Works on the raw bytes because the saved plan is XML text whatever its extension
            // says.
            const QByteArray text = file.readAll().replace("Ponte do Rio Azul", "Ponte Nova");
            file.close();
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
            file.close();
        }

        if (*c.told)
            t.script.msgbox.Answer(c.answer);
        // The first choice was used up by the first opening, so the second dialog needs its own.
        t.script.dialogs.Choose(path);
        t->fvek().mabrir.Click.Raise();
        EXPECT_EQ(t.script.msgbox.texts(), *c.told ? QStringList{QString::fromUtf8(c.told)} : QStringList{});
        ASSERT_EQ(t->startup.gMSProject->ProjectsCount(), 1) << "one plan per file";
        // Fetched again instead of using copy, because reopening may have replaced the plan that
        // copy refers to.
        msp::Project& shown = t->startup.gMSProject->ActiveProject();
        EXPECT_EQ(shown.Tasks().Item(1)->Name(), QString::fromUtf8(c.shown));
        // A plan counts as saved if it was never edited or was read again from disk. "changes
        // dropped" is edited but shows "Ponte Nova", so true is expected; "changes kept" shows
        // "Ponte Velha", so false.
        EXPECT_EQ(shown.Saved(), !c.edited || QString::fromUtf8(c.shown) == QStringLiteral("Ponte Nova"));
        // The description follows the plan on screen, also when the open copy was kept and the
        // file was not read again.
        EXPECT_EQ(t->settings.ProjDesc, QString::fromUtf8(c.shown));
        EXPECT_TRUE(t->startup.gMSProject->Visible());
        EXPECT_EQ(t.script.cursor.Pointer(), ui::vbDefault);
    }
}

TEST(PlanFiles, TableDialogProposesTheProjectFolder)
{
    // With a project set, the dialog starts in its folder below FolderTable, "/tables/P-100",
    // unless the last table file already lies there; then that file is proposed. Without a project
    // the last table file is proposed wherever it is.
    const struct {
        const char* tableFile;
        const char* project;
        const char* start;
    } cases[] = {{"/t/Other/WbsElement.csv", "P-100", "/tables/P-100"},
                 {"/tables/P-100/Activity.csv", "P-100", "/tables/P-100/Activity.csv"},
                 {"/t/Other/WbsElement.csv", "", "/t/Other/WbsElement.csv"}};
    for (const auto& c : cases) {
        TestApp t;
        t->settings.FolderTable = QStringLiteral("/tables");
        t->settings.TableFile = QString::fromLatin1(c.tableFile);
        t->settings.Project = QString::fromLatin1(c.project);
        t.script.dialogs.Cancel();
        EXPECT_EQ(ShowOpenTable(t.app), 0);
        EXPECT_EQ(t.script.dialogs.requests().first().state.FileName, QString::fromLatin1(c.start));
        EXPECT_EQ(t.script.dialogs.requests().first().state.Filter, kTableFilter);
    }
}

TEST(PlanFiles, OpenTableInExcelStartsTheAssociatedProgram)
{
    TestApp t;
    t->settings.OptPT = true;
    const QString table = t.folder.File(QStringLiteral("Activity.csv"));
    // An empty file will do, since it is only handed on to another program and not read here.
    QFile(table).open(QIODevice::WriteOnly);
    t.fakes.associations->Associate(QStringLiteral("csv"), QStringLiteral("/usr/bin/sheets"));
    t.script.dialogs.Choose(table);
    t->fvek().mabrirtabelas.Click.Raise();
    EXPECT_EQ(t.script.dialogs.requests().first().state.DialogTitle, QStringLiteral("Abrir Tabela no Excel"));
    EXPECT_EQ(t->settings.TableFile, table);
    // Stops before the next line reads the first element of what could be an empty list.
    ASSERT_EQ(t.fakes.programs->started.size(), 1u);
    EXPECT_EQ(t.fakes.programs->started[0], (winsvc::StartedProgram{QStringLiteral("/usr/bin/sheets"), {table}}));
    EXPECT_EQ(Status(t.app), table + QStringLiteral(" aberto"));

    // No associated program: the box, and the status keeps its "Abrindo" text.
    const QString text = t.folder.File(QStringLiteral("notes.txt"));
    // No program is associated with txt, so opening this file ends in a message box that needs an
    // answer.
    t.script.msgbox.Answer(ui::vbOK);
    OpenWithProgram(t.app, text);
    EXPECT_EQ(t.script.msgbox.texts(), QStringList{QStringLiteral("Vek não pode abrir ") + text});
    EXPECT_EQ(Status(t.app), QStringLiteral("Abrindo ") + text + QStringLiteral("..."));
}

TEST(FileCommands, NewPlanShowsTheApplicationWithAnEmptyPlan)
{
    TestApp t;
    t->fvek().mnovo.Click.Raise();
    ASSERT_TRUE(t->startup.gMSProject);
    EXPECT_TRUE(t->startup.gMSProject->Visible());
    EXPECT_EQ(t->startup.gMSProject->ActiveProject().Tasks().Count(), 0);

    for (const bool pt : {false, true}) {
        // Without a planning application the command cannot create a plan and has to say so in the
        // status bar, in the language set.
        TestApp missing({.planningApp = false});
        missing->settings.OptEN = !pt;
        missing->settings.OptPT = pt;
        mnovo_Click(missing.app);
        EXPECT_EQ(Status(missing.app), pt ? QStringLiteral("Vek não pode abrir um projeto novo - Tente novamente !")
                                          : QStringLiteral("Vek could not open a new project - Try again !"));
    }
}

TEST(FileCommands, ErrorLogOffersToTickShowErrorLog)
{
    TestApp t;
    t->settings.OptEN = true;
    const QString question =
        QStringLiteral("The 'Show Error Log' checkbox is not marked. Would you like to do it now?");
    t.script.msgbox.Answer(ui::vbNo);
    t->fvek().merrorlog.Click.Raise();
    EXPECT_EQ(t.script.msgbox.texts(), QStringList{question});
    EXPECT_FALSE(t->settings.ChEL);

    // Answers are used in the order they are queued: Yes to the question, then OK to the box that
    // follows once the option is ticked.
    t.script.msgbox.Answer(ui::vbYes).Answer(ui::vbOK);
    merrorlog_Click(t.app);
    EXPECT_TRUE(t->settings.ChEL);
    EXPECT_EQ(t.script.msgbox.texts().last(), QStringLiteral("Nenhuma Mensagem de Erro"));

    // A second app is needed because the first now has ChEL set and would not be asked again.
    TestApp pt;
    pt->settings.OptPT = true;
    pt.script.msgbox.Answer(ui::vbNo);
    merrorlog_Click(pt.app);
    EXPECT_EQ(pt.script.msgbox.texts().first(),
              QStringLiteral("A opção de 'Mostrar Error Log' não está marcada. Deseja fazer isso agora? "));
}

TEST(FileCommands, ErrorReturnBeforeAnySapCallDoesNothing)
{
    // No Maintain call has been made, so there is no return structure to show, and the command
    // must end without a message box.
    TestApp t;
    t->fvek().mereturn.Click.Raise();
    EXPECT_TRUE(t.script.msgbox.prompts().isEmpty());
}
