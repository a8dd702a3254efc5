// SPDX-License-Identifier: MIT
// The import road end to end, as a user runs it: the main window's Import command on the demo system, the
// project dialog answered, the plan built in the planning application, saved and opened again.

#include "core/app.h"
#include "core/fvek.h"
#include "core/processing_log.h"
#include "core/startup.h"
#include "import/fexpimp.h"
#include "import/fimportnet.h"
#include "import/project_csv.h"
#include "platform/msproject/plan_window.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task.h"
#include "platform/sapsim/database.h"
#include "tests/fixtures/disk_limit.h"
#include "tests/import/import_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

using coretest::TestApp;

namespace
{

// The setting the tests run in: an application started with SAP's demo system, set to English and
// to importing both WBS elements and networks, with a logon queued. Each test, and each case of a
// table-driven test, builds its own Road, so tables, files and settings changed for one case do
// not reach the next. The methods answer the dialogs and click the menu; the readers below them
// look at what the run left behind.
struct Road {
    explicit Road(void (*language)(Settings&) = nullptr) : t(coretest::WithSapSystem())
    {
        // Runs before the settings are written, so the assignments that follow have the last word
        // on them.
        Main(t.app);
        Settings& s = t->settings;
        // Exactly one of the three language options is set. A language callback that picks another
        // one has to clear OptEN itself, as the callbacks in this document do.
        s.OptEN = true;
        s.OptPT = s.OptCT = false;
        if (language)
            language(s);
        // Set after the language callback, so a callback cannot change what is imported. A test
        // that needs another choice changes the settings once the Road is built, as
        // NothingToImportBuildsNothing does with ChWbs.
        s.ChWbs = s.ChNet = true;
        // The four relation codes are the same in each language case, because they too are written
        // after the callback.
        s.pstipoFS = QStringLiteral("FS");
        s.pstipoSS = QStringLiteral("SS");
        s.pstipoFF = QStringLiteral("FF");
        s.pstipoSF = QStringLiteral("SF");
        t.QueueLogon();
    }
    // Runs Import with the project dialog answered by choosing the first project and OK.
    void Import()
    {
        // The answer must be registered before the menu click: the dialog is modal and the import
        // runs inside the click, so by the time UserClick returns the whole run is over.
        t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& f) {
            EXPECT_TRUE(f.cbprojeto.UserPick(0));
            f.cok.UserClick();
        });
        // True means the menu accepted the click, not that the import succeeded. Runs that end in
        // an error or a cancelled dialog return true here as well; success is read from Status and
        // Plan.
        EXPECT_TRUE(t->fvek().mimportar.UserClick());
    }
    // Runs Import with the project dialog answered by typing project and OK.
    void ImportTyped(const QString& project)
    {
        // Typing reaches projects that the list does not offer, such as VK-9999. The text is
        // captured by value, so the handler does not depend on the caller's string.
        t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [project](fexpimp& f) {
            f.cbprojeto.UserType(project);
            f.cok.UserClick();
        });
        EXPECT_TRUE(t->fvek().mimportar.UserClick());
    }
    // Runs the network import with the networks of plant 2100 listed and the first and second chosen.
    void ImportNetworks()
    {
        // The criterion is written to the settings, where the dialog picks it up on loading. The
        // same plant at both ends of the range limits the list to that one plant.
        Settings& s = t->settings;
        s.OptPlt = true;
        s.LowPlt = s.HighPlt = QStringLiteral("2100");
        t.script.display.OnModal<fimportnet>(QStringLiteral("fimportnet"), [](fimportnet& f) {
            EXPECT_EQ(f.Label1.Caption(), QString()) << "no count before a list is read";
            // The list is filled by this click, so it has to come before any row is chosen. Three
            // networks are then listed, and rows 0 and 1 leave the third, VK1000-MONT, outside the
            // import.
            f.CUpdate.UserClick();
            EXPECT_EQ(f.Label1.Caption(), QStringLiteral("3"));
            EXPECT_TRUE(f.List1.UserClick(0));
            // The second argument keeps the row chosen before, so the run gets both networks
            // instead of the last one clicked.
            EXPECT_TRUE(f.List1.UserClick(1, true));
            f.cok.UserClick();
        });
        EXPECT_TRUE(t->fvek().mimportarnetwork.UserClick());
    }
    // Valid only once a run has created the planning application, since gMSProject is dereferenced
    // unchecked; tests of runs that end earlier check gMSProject itself. It returns whatever plan
    // is active at the time of the call, which after a save and reopen is the reopened one.
    msp::Project& Plan() { return t->startup.gMSProject->ActiveProject(); }
    QString Status() { return t->fvek().StatusBar1.Panels(1).Text(); }
    QByteArray Log()
    {
        // A log that does not exist reads as empty, so contents taken before and after a run can
        // be compared whether or not anything has been written yet.
        const QString log = ErrorLogPath(t.app);
        return QFile::exists(log) ? testsupport::ReadBytes(log) : QByteArray();
    }
    // The calls of the simulated SAP system that read a project's or a network's objects.
    QStringList Getinfos()
    {
        QStringList names;
        // Matching the end of the name catches calls such as Network.Getinfo whatever their case.
        // Reading the list of networks is not counted, which is why a dialog cancelled after
        // Update still gives an empty result.
        for (const auto& call : t.sap->system->calls())
            if (call.name.endsWith(QStringLiteral("Getinfo"), Qt::CaseInsensitive))
                names << call.name;
        return names;
    }
    TestApp t;
};

// One line per task: what the planner sees of it.
QStringList Dump(msp::Project& plan)
{
    // Each line has 14 fields joined by "|", and the expected tables and LinksSorted rely on their
    // order: 0 is the ID, 1 the WBS code, 6 the duration, 9 the successors, 10 the resources, 13
    // Text30. Adding or moving a field means changing all of those. A name holding "|" would shift
    // the fields after it.
    QStringList lines;
    for (const auto& owned : plan.Tasks()) {
        msp::Task& task = *owned;
        // IDs count from 1 in the order of the tasks, so line n - 1 of the result is the task with
        // ID n. Empty fields keep their place: a plain activity has "|||" between its level and
        // its duration, because it is neither summary nor milestone.
        lines << QStringList{QString::number(task.ID()),
                             task.WBS(),
                             task.Name(),
                             QString::number(task.OutlineLevel()),
                             task.Summary() ? QStringLiteral("S") : QString(),
                             task.Milestone() ? QStringLiteral("M") : QString(),
                             task.GetField(QStringLiteral("Duration")),
                             task.CalendarName(),
                             QString::number(task.ConstraintType()),
                             task.Successors(),
                             task.ResourceNames(),
                             QString::number(task.PercentComplete()),
                             task.GetField(QStringLiteral("BaselineStart")),
                             task.Text(30)}
                     .join(QLatin1Char('|'));
    }
    return lines;
}

// A plan file keeps each task's links, not the order they were typed in.
QStringList LinksSorted(QStringList lines)
{
    // Changes the copy taken by value, line by line. The order is that of text, not of task
    // numbers, which is enough because both sides of the comparison go through it: "34FF+25%,32"
    // becomes "32,34FF+25%". A lag such as "-1.5 days" has a point, so splitting at commas does
    // not cut it. A task without successors stays empty.
    for (QString& line : lines) {
        QStringList fields = line.split(QLatin1Char('|'));
        QStringList items = fields[9].split(QLatin1Char(','));
        items.sort();
        fields[9] = items.join(QLatin1Char(','));
        line = fields.join(QLatin1Char('|'));
    }
    return lines;
}

// Saved as a plan file and opened again, the active plan is the same plan.
void ExpectSameAfterSaving(Road& r, const QString& fileName)
{
    msp::Application& msp = *r.t->startup.gMSProject;
    // Taken before FileClose, since the project it reads is gone afterwards.
    const QStringList before = Dump(msp.ActiveProject());
    const QString file = r.t.folder.File(fileName);
    msp.FileSaveAs(file);
    msp.FileClose();
    // FileOpen makes the reopened file the active plan, so anything a test looks at after this
    // call is the plan as read back from disk.
    EXPECT_EQ(LinksSorted(Dump(msp.FileOpen(file))), LinksSorted(before));
}

// The plan window offscreen, saved for a look.
void SaveScreenshot(Road& r, const QString& name)
{
    msp::PlanWindow window(*r.t->startup.gMSProject);
    window.resize(1400, 700);
    window.show();
    // Lets Qt handle the pending show, layout and paint events before the window is grabbed. The
    // check is only that an image could be written; its content is not compared.
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(testsupport::OutputPath(name)));
}

// Every text panel 1 of the status bar shows, in order (the running messages of a command).
class ShownStatusTexts final : public ui::Binder
{
  public:
    // Puts itself in front of the binder the bar already has. next_ is read in the initialiser
    // list, before SetBinder in the body; the other way round it would point to this object and
    // Sync would call itself without end.
    explicit ShownStatusTexts(ui::StatusBar& bar) : bar_(bar), next_(bar.binder()) { bar_.SetBinder(this); }
    // Gives the bar its former binder back, so the object has to go before the status bar does.
    // Declaring it after the Road, as the Portuguese test does, ensures this.
    ~ShownStatusTexts() override { bar_.SetBinder(next_); }
    void Sync(ui::Prop what) override
    {
        const QString text = bar_.Panels(1).Text();
        // Sync comes for any property of the bar, whether or not panel 1 changed, so a text equal
        // to the last one is skipped. One that comes back after another is kept again: A, A, B, A
        // is stored as A, B, A.
        if (texts.isEmpty() || texts.last() != text)
            texts << text;
        // The former binder is still told of each change, so the bar behaves as it would without
        // the recorder.
        if (next_)
            next_->Sync(what);
    }
    QStringList texts;

  private:
    ui::StatusBar& bar_;
    ui::Binder* next_;
};

} // namespace

// The project road on unchanged demo data. The task count covers the whole plan and 18 of its 48
// rows are compared in full; the checks after them cover what lies outside the tasks: resource
// groups, calendars, plan information, status and progress.
TEST(ImportRoad, DemoProjectBecomesAPlan)
{
    Road r;
    r.Import();
    msp::Project& plan = r.Plan();
    const QStringList dump = Dump(plan);
    // Has to stop the test when it fails, because the rows below are picked by index and a shorter
    // list would be read past its end.
    ASSERT_EQ(dump.size(), 48);
    // Elements, milestones, activities in WBS order with their levels, durations (hours and weeks as days of
    // 8 hours), calendars, constraints, successors (a month lag as 30 days, into another network),
    // resources with their units, progress and baselines.
    const QStringList expected = {
        "1|VK-1000|Ampliação da planta São Paulo|1|S||244 days|01|4|||12|1/5/2026|",
        "3|000000000001|Engenharia aprovada|3||M|0 days|None|4|||30|6/5/2026|",
        "5|0010|Memorial descritivo|4|||8 days|01|0|6,15SS+2 days|ENG-MEC[200%],ENG-ELE[50%]|100|1/5/2026|000004000001",
        "6|0020|Fluxogramas de processo|4|||11 days|01|0|7,16SF|ENG-MEC|100|1/8/2026|000004000001",
        "7|0030|Arranjo geral|4|||7 days|01|0|8,17SS+50%|ENG-MEC|36|1/11/2026|000004000001",
        "8|0040|Especificação de bombas|4|||10 days|01|4|9|ENG-MEC|0|1/14/2026|000004000001",
        "10|0060|Isométricos; linhas de 6\" e 8\"|4|||9 days|01|0|11|ENG-MEC|0|1/20/2026|000004000001",
        "12|0080|Revisão de projeto mecânico|4|||8 days|01|0|21FF+8 hrs|ENG-MEC|0|1/26/2026|000004000001",
        "13|000000000004|Projeto mecânico revisado|4||M|0 days|None|4|||20|2/7/2026|000004000001",
        "21|0150|Revisão de projeto elétrico|4|||4 days|01|0|25FS-1.5 days|ENG-ELE|0|2/16/2026|000004000001",
        "31|0060|Montagem de tubulação|4|||6 days|01|0|34FF+25%,32|MONTAGEM[200%],SOLDA|0|3/17/2026|VK1000-MONT",
        "34|0090|Lançamento de cabos|4|||9 days|01|0|35|MONTAGEM[200%]|0|3/26/2026|VK1000-MONT",
        "38|000000000003|Entrega ao cliente|3||M|0 days|None|2|||100|12/18/2026|",
        "39|0010|Subestação; ligação|3|||5 days|01|0|40|ENG-ELE|0|6/1/2026|001000000100",
        "44|0120|Comissionamento a quente|3|||7 days|DC|0|45|MONTAGEM[200%]|0|4/4/2026|VK1000-MONT",
        "45|0130|Partida assistida|3|||8 days|DC|0|39,46|SOLDA|0|4/7/2026|VK1000-MONT",
        "46|0140|Desmobilização|3|||10 days|01|0|47FS+30 days|MONTAGEM[200%]|0|4/10/2026|VK1000-MONT",
        "47|0150|Entrega ao cliente|3|||10 days|01|3||MONTAGEM[200%]|0|4/13/2026|VK1000-MONT",
    };
    for (const QString& line : expected) {
        // The expected row carries its own task number, so rows can be left out or added without
        // counting: the row starting with "47|" is compared with dump[46].
        const int id = line.section(QLatin1Char('|'), 0, 0).toInt();
        EXPECT_EQ(dump[id - 1], line);
    }
    EXPECT_EQ(plan.Resources().Find(QStringLiteral("MONTAGEM"))->Group(), QStringLiteral("2100"));
    // DC's day from its first activity: 120 hours of 2 capacities over 6 days.
    EXPECT_EQ(plan.BaseCalendars().Find(QStringLiteral("DC"))->WeekDay(1).periods.front().to, 600) << "10 hours";
    // The plan's day stays 8 hours although calendar DC works 10. This is the unit in which the
    // Duration column above turns hours into days.
    EXPECT_DOUBLE_EQ(plan.HoursPerDay(), 8);
    EXPECT_EQ(plan.Info().title, QStringLiteral("VK-1000 - Ampliação da planta São Paulo"));
    EXPECT_EQ(plan.Info().comments, QStringLiteral("Created by Vek to Vek Brasil Ltda (1000)"));
    EXPECT_EQ(plan.Info().keywords, QStringLiteral("01 - Customer project"));
    // The object count, the time and the rate are left out of this check; the count of 100 objects
    // is checked in the Portuguese and repair tests.
    EXPECT_TRUE(r.Status().startsWith(QStringLiteral("Importation of "))) << r.Status().toStdString();
    EXPECT_TRUE(r.Status().contains(QStringLiteral(" objects - 48 tasks was completed successfully in ")));
    // While a run goes on, gProgress is a fraction with 1.0 as 100 percent. A value above that is
    // what a finished or aborted run leaves, and the tests read it as the display having stopped.
    EXPECT_GT(r.t->progress.gProgress, 1.0f);
    EXPECT_TRUE(r.t->startup.gMSProject->Visible());

    // Closes the project that plan refers to, so plan must not be used after this line. The
    // picture that follows shows the plan reopened from the file.
    ExpectSameAfterSaving(r, QStringLiteral("VK-1000.xml"));
    SaveScreenshot(r, QStringLiteral("import/plan_window_vk1000.png"));
}

TEST(ImportRoad, EachInterfaceLanguageGivesTheSamePlan)
{
    Road english;
    english.Import();
    const QStringList reference = Dump(english.Plan());
    // The callbacks capture nothing and so convert to the plain function pointers that Road takes.
    // Each clears OptEN, which Road has set just before calling it.
    const std::pair<const char*, void (*)(Settings&)> languages[] = {{"Portuguese",
                                                                      [](Settings& s) {
                                                                          s.OptEN = false;
                                                                          s.OptPT = true;
                                                                      }},
                                                                     {"custom", [](Settings& s) {
                                                                          s.OptEN = false;
                                                                          s.OptCT = true;
                                                                          coretest::TypeCustomWords(s);
                                                                      }}};
    for (const auto& [name, language] : languages) {
        Road r(language);
        r.Import();
        msp::Application& msp = *r.t->startup.gMSProject;
        // Guards the comparison below: had the language setting not reached the planning
        // application, both plans would be English from the start and their equality would show
        // nothing.
        EXPECT_NE(msp.InterfaceLanguage(), msp::Application::Language::English) << name;
        // Links are held without words: read in English they must be the English import's.
        msp.SetLanguage(msp::Application::Language::English);
        // Read after the switch to English, because fields such as "8 days" and "FS+2 days" are
        // written in words of the interface language.
        EXPECT_EQ(Dump(r.Plan()), reference) << name;
    }
}

// Under the Portuguese setting the command speaks Portuguese where it has words of its own for it; the
// readers' texts are Portuguese in every language, and the import writes nothing to the processing log.
TEST(ImportRoad, PortugueseRunSpeaksPortuguese)
{
    Road r([](Settings& s) {
        s.OptEN = false;
        s.OptPT = true;
    });
    const QString log = ErrorLogPath(r.t.app);
    // Taken after the Road has started the application, so anything start-up has logged is part of
    // the starting point and only the import can make a difference.
    const QByteArray logBefore = QFile::exists(log) ? testsupport::ReadBytes(log) : QByteArray();
    // Installed between start-up and the command, so the recording holds the command's texts, and
    // declared after the Road, so it is removed before the bar it listens to goes away.
    ShownStatusTexts status(r.t->fvek().StatusBar1);
    r.Import();
    const QString project = QStringLiteral(" do projeto VK-1000 - Ampliação da planta São Paulo");
    const QStringList expected = {
        QStringLiteral("Abrindo lista de projetos..."),
        QStringLiteral("Lendo informações DEF") + project,
        QStringLiteral("Lendo informações WBS") + project,
        QStringLiteral("Lendo informações NET") + project,
        QStringLiteral("Criando arquivo no MSProject..."),
        QStringLiteral("Abrindo o projeto VK-1000 - Ampliação da planta São Paulo"),
    };
    qsizetype at = 0;
    for (const QString& text : expected) {
        // Searching from the last hit makes this a check of order as well: other texts may stand
        // between the expected ones, but none may come earlier than its predecessor. The hit
        // itself is searched again, which does no harm because no two neighbouring expected texts
        // are equal.
        at = status.texts.indexOf(text, at);
        EXPECT_GE(at, 0) << "missing or out of order: " << text.toStdString();
        // Without the break the next search would start at -1, which Qt counts from the end of the
        // list, and report more misses that say nothing new.
        if (at < 0)
            break;
    }
    // These are the English forms of three of the expected texts; finding one would mean that part
    // of the command had ignored the language setting.
    for (const QString& english :
         {QStringLiteral("Open Project Definition..."), QStringLiteral("Creating file for MSProject..."),
          QStringLiteral("Opening the project VK-1000 - Ampliação da planta São Paulo")})
        EXPECT_FALSE(status.texts.contains(english)) << english.toStdString();
    // 33 activities, 4 activity milestones, 4 activity elements, 37 relations and 3 networks, then 2 x 8
    // WBS elements and 3 WBS milestones; 8 + 3 + 33 + 4 tasks.
    const QString summary = r.Status();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Importação de 100 objetos - 48 tasks concluída com sucesso em ")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral(" à taxa de "))) << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(QStringLiteral(" objetos/s"))) << summary.toStdString();
    // The summary has to be the last word: no running message may overwrite it.
    EXPECT_EQ(status.texts.last(), summary);
    EXPECT_EQ(QFile::exists(log) ? testsupport::ReadBytes(log) : QByteArray(), logBefore);
    EXPECT_EQ(r.Plan().Tasks().Count(), 48);
}

// Cancel in either road's dialog: nothing of the project or the networks is read, nothing is built.
TEST(ImportRoad, CancelledDialogReadsNothing)
{
    const struct {
        const char* name;
        void (*cancel)(Road&);
    } cases[] = {
        {"project dialog",
         [](Road& r) {
             r.t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& f) {
                 // A project is chosen before Cancel, so it is the cancelling that stops the run
                 // and not a missing choice.
                 EXPECT_TRUE(f.cbprojeto.UserPick(0));
                 f.ccancelar.UserClick();
             });
             EXPECT_TRUE(r.t->fvek().mimportar.UserClick());
         }},
        {"network dialog",
         [](Road& r) {
             r.t.script.display.OnModal<fimportnet>(QStringLiteral("fimportnet"), [](fimportnet& f) {
                 // The list is read and a row chosen before Cancel. That reading happens while the
                 // dialog is open and is allowed; what must not follow is a read of the networks'
                 // objects.
                 f.CUpdate.UserClick();
                 EXPECT_TRUE(f.List1.UserClick(0));
                 f.ccancelar.UserClick();
             });
             EXPECT_TRUE(r.t->fvek().mimportarnetwork.UserClick());
         }},
    };
    for (const auto& c : cases) {
        Road r;
        c.cancel(r);
        EXPECT_EQ(r.Status(), QStringLiteral("Importation canceled!")) << c.name;
        // Checked next to the status because a run could say it was cancelled and still have read
        // from SAP.
        EXPECT_EQ(r.Getinfos(), QStringList()) << c.name;
        EXPECT_FALSE(r.t->startup.gMSProject) << c.name << ": the planning application not started";
        EXPECT_FALSE(QFile::exists(ImportFilePath(r.t.app))) << c.name;
    }
}

// A project without the objects chosen: the readers' Portuguese message, the progress stopped, no plan.
TEST(ImportRoad, NothingToImportBuildsNothing)
{
    // The flags steer the preparation. With elements false the four tables emptied below leave the
    // project its WBS elements but no activities; networksOnly switches ChWbs off. The second row
    // shows that a project SAP does not hold gets the message about WBS elements even when only
    // networks are asked for.
    const struct {
        const char* name;
        const char* project;
        bool elements;
        bool networksOnly;
        const char* message;
    } cases[] = {
        {"a project SAP does not hold", "VK-9999", true, false,
         "O projeto VK-9999 a ser importado não tem Elementos PEP"},
        {"the same, networks only", "VK-9999", true, true, "O projeto VK-9999 a ser importado não tem Elementos PEP"},
        {"networks only of a project without networks", "VK-1000", false, true,
         "O projeto VK-1000 a ser importado não tem Atividades"},
    };
    for (const auto& c : cases) {
        Road r;
        if (!c.elements) {
            sapsim::Database& db = r.t.sap->system->db();
            // Orders, activities, relations and milestones are removed; PRPS, which holds the WBS
            // elements, is left alone.
            for (const char* table : {"AFKO", "AFVC", "AFAB", "MLST"})
                db.Exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        }
        r.t->settings.ChWbs = !c.networksOnly;
        // The message box comes up inside the run, so its answer has to be waiting before the
        // command is clicked.
        r.t.script.msgbox.Answer(ui::vbOK);
        r.ImportTyped(QString::fromLatin1(c.project));
        // Stops the test when no box was shown, since front() on an empty list is undefined.
        ASSERT_EQ(r.t.script.msgbox.prompts().size(), 1) << c.name;
        const ui::MsgBoxPrompt& box = r.t.script.msgbox.prompts().front();
        EXPECT_EQ(box.prompt, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(box.style, ui::vbInformation | ui::vbOKOnly) << c.name;
        // This ending leaves the status panel empty, unlike a cancelled dialog and unlike an
        // error, which each write a text of their own.
        EXPECT_EQ(r.Status(), QString()) << c.name;
        EXPECT_GT(r.t->progress.gProgress, 1.0f) << c.name << ": the progress display stopped";
        EXPECT_FALSE(r.t->startup.gMSProject) << c.name;
        EXPECT_FALSE(QFile::exists(ImportFilePath(r.t.app))) << c.name;
    }
}

// The run gets as far as creating the planning application and no further. Two boxes follow one
// another, the program's own explanation and then the general error report, so two answers are
// queued.
TEST(ImportRoad, MissingPlanningApplicationEndsBeforeAnyFile)
{
    Road r;
    r.t->msproject.SetCreatable(false);
    r.t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK);
    r.Import();
    const QStringList texts = r.t.script.msgbox.texts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("Microsoft Project 2000 or 2002 is not installed or it needs to be repaired!"));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Error 429: ")));
    EXPECT_TRUE(r.Status().startsWith(QStringLiteral("Importation have been not completed. Elapsed time: ")));
    // The application is created before the import file is written, so a failure to create it
    // leaves no file.
    EXPECT_FALSE(QFile::exists(ImportFilePath(r.t.app)));
    EXPECT_GT(r.t->progress.gProgress, 1.0f);
}

// A failing open of the import file: the program's items installed again, a new application object, the
// set-up made again when the repair lost it, one more open; a failure after that is reported.
TEST(ImportRoad, AFailingOpenIsRepairedOnceThenReported)
{
    // In each row the first open of the import file fails. The flag says whether the one repair
    // and second open get the plan built: with one refusal the second open succeeds, with two it
    // fails as well.
    const struct {
        const char* name;
        void (*arrange)(Road&);
        bool imported;
    } cases[] = {
        {"the import map missing",
         [](Road& r) { r.t->msproject.State().GlobalTemplate().Remove(msp::kItemMap, QStringLiteral("ImportMap")); },
         true},
        {"the import map missing, the application ended by the repair",
         [](Road& r) {
             r.t->msproject.State().GlobalTemplate().Remove(msp::kItemMap, QStringLiteral("ImportMap"));
             // Makes the application object end during the repair, so the plan set up for the
             // import is lost with it and has to be set up again. The checks on calendars, layout
             // and the number of projects below cover this.
             r.t->msproject.SetQuitsWhenReleased(true);
         },
         true},
        {"the file held once", [](Road& r) { r.t->msproject.State().RefuseOpen(QStringLiteral("Project.csv"), 1); },
         true},
        {"the file held twice", [](Road& r) { r.t->msproject.State().RefuseOpen(QStringLiteral("Project.csv"), 2); },
         false},
        {"the repair fails: no items file",
         [](Road& r) {
             r.t->msproject.State().GlobalTemplate().Remove(msp::kItemMap, QStringLiteral("ImportMap"));
             // Removes the file the items are installed from, so here the repair itself fails.
             QFile::remove(r.t.folder.File(QStringLiteral("Vek.mpp")));
         },
         false},
    };
    for (const auto& c : cases) {
        Road r;
        c.arrange(r);
        // An answer is queued only where an error is expected. A repaired run must show no box at
        // all, which is checked below by the empty list of prompts.
        if (!c.imported)
            r.t.script.msgbox.Answer(ui::vbOK);
        r.Import();
        if (c.imported) {
            ASSERT_EQ(r.Plan().Tasks().Count(), 48) << c.name;
            // The set-up of the plan made for the import: calendars, hours per day, language and layout.
            EXPECT_TRUE(r.Plan().BaseCalendars().Find(QStringLiteral("DC"))) << c.name;
            // Task 44 is the commissioning activity, whose calendar is DC in a plain import too.
            // It shows that the tasks found the calendar again, not merely that the calendar
            // exists.
            EXPECT_EQ(r.Plan().Tasks().Item(44)->CalendarName(), QStringLiteral("DC")) << c.name;
            EXPECT_DOUBLE_EQ(r.Plan().HoursPerDay(), 8) << c.name;
            EXPECT_FALSE(r.t->startup.gMSProject->LayoutCalls().empty()) << c.name;
            // One project, so neither the failed first open nor the plan set up before it is left
            // open beside the imported one.
            EXPECT_EQ(r.t->startup.gMSProject->ProjectsCount(), 1) << c.name;
            EXPECT_TRUE(r.Status().startsWith(QStringLiteral("Importation of 100 objects - 48 tasks "))) << c.name;
            EXPECT_TRUE(r.t.script.msgbox.prompts().isEmpty()) << c.name;
        } else {
            // A single box even when both opens fail: the first failure is handled by the repair
            // without telling the user, and the second is the one reported.
            ASSERT_EQ(r.t.script.msgbox.texts().size(), 1) << c.name;
            EXPECT_TRUE(r.t.script.msgbox.texts()[0].startsWith(QStringLiteral("Error 1004: "))) << c.name;
            EXPECT_TRUE(r.Status().startsWith(QStringLiteral("Importation have been not completed. Elapsed time: ")))
                << c.name;
            EXPECT_GT(r.t->progress.gProgress, 1.0f) << c.name;
        }
    }
}

// The open is retried once only: of three refusals the third is still waiting.
TEST(ImportRoad, TheOpenIsRetriedOnce)
{
    Road r;
    // Three refusals are set up. The run uses two of them, one for the first open and one for the
    // retry, so one must be left when it ends.
    r.t->msproject.State().RefuseOpen(QStringLiteral("Project.csv"), 3);
    r.t.script.msgbox.Answer(ui::vbOK);
    r.Import();
    EXPECT_EQ(r.t.script.msgbox.texts(),
              QStringList{QStringLiteral("Error 1004: The file \"Project.csv\" is in use by another program.")});
    // The test now opens the file itself, past the command and its repair.
    msp::Application& msp = *r.t->msproject.CreateObject();
    // Takes the third refusal. Had the command tried once more, this call would succeed and the
    // test would fail here.
    EXPECT_THROW(msp.FileOpen(ImportFilePath(r.t.app), false, QStringLiteral("ImportMap")), rt::RuntimeError);
    // With no refusals left the same call gives all 48 tasks, so the file written by the failed
    // run is complete and still in place.
    EXPECT_EQ(msp.FileOpen(ImportFilePath(r.t.app), false, QStringLiteral("ImportMap")).Tasks().Count(), 48);
}

// An error before the plan opens the import file ends the run: a file being written is closed and the
// earlier file stays as it was, the error and the status say so, and the plan made so far stays open.
TEST(ImportRoad, AnEarlyFailureEndsTheRun)
{
    // The two failures come at different points. A refused holiday stops the run while calendar 01
    // is being made, before DC; the full disk stops it later, when both calendars exist. The
    // secondCalendar flag holds this difference.
    const struct {
        const char* name;
        void (*arrange)(Road&);
        bool diskFull;
        const char* error;
        bool secondCalendar;
    } cases[] = {
        {"a holiday the planning application refuses",
         [](Road& r) {
             // 30 February does not exist. The row belongs to calendar 01, so making that calendar
             // fails.
             r.t.sap->system->db().Exec(QStringLiteral("INSERT INTO THOC VALUES ('01', '20260230', 'Dia 30')"));
         },
         false, "Error 1101: ", false},
        {"the disk fills up while the import file is written", [](Road&) {}, true, "Error 61: ", true},
    };
    for (const auto& c : cases) {
        Road r;
        c.arrange(r);
        const QString file = ImportFilePath(r.t.app);
        {
            // The file is closed at the end of this block, so its bytes are on disk before the run
            // begins.
            QFile earlier(file);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("an earlier import\r\n");
        }
        r.t.script.msgbox.Answer(ui::vbOK);
        {
            // The limit exists only for the length of this block. It ends before the results are
            // read and before later cases write their files.
            std::optional<testsupport::DiskLimit> full;
            if (c.diskFull)
                full.emplace(4096);
            r.Import();
        }
        ASSERT_EQ(r.t.script.msgbox.texts().size(), 1) << c.name << r.Status().toStdString();
        EXPECT_TRUE(r.t.script.msgbox.texts()[0].startsWith(QString::fromLatin1(c.error)))
            << c.name << ": " << r.t.script.msgbox.texts()[0].toStdString();
        EXPECT_TRUE(r.Status().startsWith(QStringLiteral("Importation have been not completed. Elapsed time: ")))
            << c.name;
        EXPECT_GT(r.t->progress.gProgress, 1.0f) << c.name;
        EXPECT_EQ(r.t.script.cursor.Pointer(), ui::vbDefault) << c.name;
        EXPECT_EQ(testsupport::ReadBytes(file), QByteArray("an earlier import\r\n")) << c.name;
        // The pattern also matches names that merely begin with Project.csv, so a temporary file
        // beside the target would show up in the list.
        EXPECT_EQ(QDir(r.t.folder.path()).entryList({QStringLiteral("Project.csv*")}, QDir::Files),
                  QStringList{QStringLiteral("Project.csv")})
            << c.name << ": nothing half written left behind";
        msp::Project& plan = r.Plan();
        // The plan was created and partly set up, but the import file was never opened in it, so
        // it has calendars and no tasks.
        EXPECT_EQ(plan.Tasks().Count(), 0) << c.name;
        EXPECT_TRUE(plan.BaseCalendars().Find(QStringLiteral("01"))) << c.name;
        EXPECT_EQ(plan.BaseCalendars().Find(QStringLiteral("DC")) != nullptr, c.secondCalendar) << c.name;
        // The application is shown only by a run that succeeds; after these failures it stays in
        // the background.
        EXPECT_FALSE(r.t->startup.gMSProject->Visible()) << c.name;
    }
}

// The network road: SAP refusing the networks' read ends the run before the planning application starts.
TEST(ImportRoad, AFailingNetworkReadEndsTheNetworkRoad)
{
    Road r;
    r.t.sap->system->FailNextCallWithError(QStringLiteral("Network.Getinfo"), 5, QStringLiteral("Injected"));
    r.t.script.msgbox.Answer(ui::vbOK);
    r.ImportNetworks();
    ASSERT_EQ(r.t.script.msgbox.texts().size(), 1);
    EXPECT_TRUE(r.t.script.msgbox.texts()[0].startsWith(QStringLiteral("Error ")))
        << r.t.script.msgbox.texts()[0].toStdString();
    EXPECT_TRUE(r.Status().startsWith(QStringLiteral("Importation have been not completed. Elapsed time: ")));
    EXPECT_GT(r.t->progress.gProgress, 1.0f);
    // This road reads the networks before it starts the planning application, so an error in the
    // read leaves no application object at all.
    EXPECT_FALSE(r.t->startup.gMSProject);
    EXPECT_FALSE(QFile::exists(ImportFilePath(r.t.app)));
}

// While an import runs and lets window events through, every other command is refused; the import
// finishes as without the clicks.
TEST(ImportRoad, NoSecondCommandWhileAnImportRuns)
{
    Road r;
    fvek& f = r.t->fvek();
    int clicks = 0, accepted = 0;
    // The clicks come from inside the running import, each time it lets events through. Each round
    // tries four commands, including the one that is running.
    r.t.script.pump.OnDoEvents([&] {
        for (ui::Menu* menu : {&f.mimportar, &f.mimportarnetwork, &f.mexportar, &f.mconectar}) {
            ++clicks;
            accepted += menu->UserClick() ? 1 : 0;
        }
    });
    r.Import();
    // The handler refers to local variables and to the window, so it is taken out before the
    // counts are read and before they go out of scope.
    r.t.script.pump.OnDoEvents({});
    // Without a single click the zero below would be met trivially.
    EXPECT_GT(clicks, 0);
    EXPECT_EQ(accepted, 0);
    // Each click was turned away by the busy guard and counted there, not lost in some other way.
    EXPECT_EQ(r.t->ui.busy().refused(), clicks);
    EXPECT_EQ(r.t.script.display.shown().count(QStringLiteral("fexpimp (modal)")), 1);
    EXPECT_EQ(r.Plan().Tasks().Count(), 48);
    EXPECT_TRUE(r.Status().startsWith(QStringLiteral("Importation of 100 objects - 48 tasks ")))
        << r.Status().toStdString();
    // The guard is released once the run ends, so commands can be given again.
    EXPECT_FALSE(r.t->ui.busy().Busy());
}

// Networks without early starts: the plan starts where a new plan starts, not where an earlier plan did.
TEST(ImportRoad, ANetworkPlanWithoutEarlyStartsKeepsANewPlansStart)
{
    Road r;
    // All zeros is how SAP stores a date that is not set, so no activity offers a start for the
    // plan.
    r.t.sap->system->db().Exec(QStringLiteral("UPDATE AFVC SET EARLY_START_DATE = '00000000'"));
    // Stands for the start left over from an earlier plan. The run has to reset it: were it kept,
    // the new plan would begin in March 2020.
    r.t->startup.gProjStart = msp::PlanDate::FromDate(QDate(2020, 3, 2), 480);
    r.ImportNetworks();
    ASSERT_EQ(r.Plan().Tasks().Count(), 20);
    EXPECT_EQ(r.Plan().ProjectStart().Date(), QDate(2026, 1, 5)) << "today, as the new plan had it";
    EXPECT_TRUE(r.t->startup.gProjStart.IsNA());
}

// The network road on unchanged demo data with two of three networks chosen. Unlike the project
// test it compares all rows, because the plan has only 20. It also checks the log word for word.
TEST(ImportRoad, NetworkRoadImportsTheChosenNetworks)
{
    Road r;
    const QByteArray log = r.Log();
    r.ImportNetworks();
    // The list the dialog hands on holds just the two chosen networks, in the order in which their
    // tasks appear in the plan.
    EXPECT_EQ(coretest::TableColumn(r.t->maintain.gINetworkList, QStringLiteral("NETWORK")),
              QStringList({"000004000001", "001000000100"}));
    msp::Project& plan = r.Plan();
    // Each activity followed by its milestones, all at level 1, network by network. The relation from
    // 0150 into VK1000-MONT, which was not chosen, is left out and counted in the log; names keep their
    // ";" and quotes.
    const QStringList expected = {
        "1|0010|Memorial descritivo|1|||8 days|01|0|2,10SS+2 days|ENG-MEC[200%],ENG-ELE[50%]|100|1/5/2026|000004000001",
        "2|0020|Fluxogramas de processo|1|||11 days|01|0|3,11SF|ENG-MEC|100|1/8/2026|000004000001",
        "3|0030|Arranjo geral|1|||7 days|01|0|4,12SS+50%|ENG-MEC|36|1/11/2026|000004000001",
        "4|0040|Especificação de bombas|1|||10 days|01|4|5|ENG-MEC|0|1/14/2026|000004000001",
        "5|0050|Especificação de tubulação|1|||6 days|01|0|6|ENG-MEC|0|1/17/2026|000004000001",
        "6|0060|Isométricos; linhas de 6\" e 8\"|1|||9 days|01|0|7|ENG-MEC|0|1/20/2026|000004000001",
        "7|0070|Lista de materiais mecânicos|1|||5 days|01|0|8|ENG-MEC|0|1/23/2026|000004000001",
        "8|0080|Revisão de projeto mecânico|1|||8 days|01|0|16FF+8 hrs|ENG-MEC|0|1/26/2026|000004000001",
        "9|000000000004|Projeto mecânico revisado|1||M|0 days|None|4|||20|2/7/2026|000004000001",
        "10|0090|Diagrama unifilar|1|||4 days|01|0|11|ENG-ELE|0|1/29/2026|000004000001",
        "11|0100|Lista de cargas|1|||8 days|01|0|12|ENG-ELE|0|2/1/2026|000004000001",
        "12|0110|Especificação de painéis|1|||6 days|01|0|13|ENG-ELE|0|2/4/2026|000004000001",
        "13|0120|Projeto de iluminação|1|||4 days|01|0|14|ENG-ELE|0|2/7/2026|000004000001",
        "14|0130|Projeto de aterramento|1|||8 days|01|0|15|ENG-ELE|0|2/10/2026|000004000001",
        "15|0140|Lista de cabos|1|||6 days|01|0|16|ENG-ELE|0|2/13/2026|000004000001",
        "16|0150|Revisão de projeto elétrico|1|||4 days|01|0||ENG-ELE|0|2/16/2026|000004000001",
        "17|0010|Subestação; ligação|1|||5 days|01|0|18|ENG-ELE|0|6/1/2026|001000000100",
        "18|0020|Rede de água gelada|1|||10 days|01|0|19FS+2 days|MONTAGEM|0|6/8/2026|001000000100",
        "19|0030|Testes de utilidades|1|||4 days|01|0||SOLDA|0|6/22/2026|001000000100",
        "20|000000000007|Utilidades \"prontas\"|1||M|0 days|None|4|||0|6/25/2026|001000000100",
    };
    // Task numbers follow this plan, not the project's: activity 0010 is task 1 with successors
    // "2,10SS+2 days", while the project import has it as task 5 with "6,15SS+2 days". Row 16 has
    // no successor because its one relation leads to the network left out.
    EXPECT_EQ(Dump(plan), expected);
    EXPECT_EQ(plan.Resources().Find(QStringLiteral("MONTAGEM"))->Group(), QStringLiteral("2100"));
    EXPECT_EQ(plan.Resources().Find(QStringLiteral("ENG-MEC"))->Group(), QStringLiteral("2100"));
    EXPECT_FALSE(plan.BaseCalendars().Find(QStringLiteral("DC"))) << "only the chosen networks' calendars";
    EXPECT_DOUBLE_EQ(plan.HoursPerDay(), 8);
    // The summary information describes the first network.
    EXPECT_EQ(plan.Info().title, QStringLiteral("000004000001 - Engenharia do projeto"));
    EXPECT_EQ(plan.Info().subject, QStringLiteral("Engenharia do projeto"));
    EXPECT_EQ(plan.Info().author, QStringLiteral("VEKDEMO - DEV - 100"));
    EXPECT_EQ(plan.Info().keywords, QStringLiteral("ZPSR001 ZPS1 2100  EP1"));
    EXPECT_EQ(plan.Info().comments, QStringLiteral("Created by Vek to Network 000004000001"));
    EXPECT_EQ(plan.Calendar().Name(), QStringLiteral("01"));
    EXPECT_EQ(plan.ProjectStart().Date(), QDate(2026, 1, 5)) << "the earliest early start";
    // 2 networks, 18 activities, 2 activity milestones, 2 activity elements and 21 relations.
    EXPECT_EQ(
        r.Status(),
        QStringLiteral("Importation of 45 objects - 20 tasks was completed successfully in 0.00 s at 0.00 objects/s"));
    EXPECT_GT(r.t->progress.gProgress, 1.0f);
    EXPECT_TRUE(r.t->startup.gMSProject->Visible());
    // An exact comparison with the earlier contents, so one message has been added and nothing
    // else was logged.
    EXPECT_EQ(r.Log(), log + "\r\n1 relationship(s) lead to activities outside the import and were left out of "
                             "the plan.\r\n");

    // From here the active plan is the one read back from the file, and the plan reference above
    // must not be used any more.
    ExpectSameAfterSaving(r, QStringLiteral("networks.xml"));
    SaveScreenshot(r, QStringLiteral("import/plan_window_networks.png"));
}

namespace
{

// Returns the first task with this code at or after position from, counting from 1, or null when
// there is none. Codes are not unique across networks: 0010 occurs in more than one, and the
// search then gives the one that stands first in the plan. Positions without a task are skipped.
msp::Task* WithWbs(msp::Project& plan, const QString& wbs, int from = 1)
{
    for (int i = from; i <= plan.Tasks().Count(); ++i)
        if (msp::Task* t = plan.Tasks().Item(i); t && t->WBS() == wbs)
            return t;
    return nullptr;
}

} // namespace

// A WBS element on a factory calendar of its own (one SAP holds) gets that calendar in the plan, with SAP's
// weekdays; the rest of the project is built as before.
TEST(ImportRoad, AnElementsOwnCalendarBecomesABaseCalendar)
{
    Road r;
    // Changes the calendar of one element and leaves its siblings on 01, so the plan needs US in
    // addition to the calendars it has anyway.
    r.t.sap->system->db().Exec(
        QStringLiteral("UPDATE PRPS SET CALENDAR = 'US' WHERE MANDT = '100' AND WBS_ELEMENT = 'VK-1000-02'"));
    r.Import();
    ASSERT_TRUE(r.t->startup.gMSProject->ActiveProjectOrNull());
    msp::Project& plan = r.Plan();
    EXPECT_EQ(plan.Tasks().Count(), 48);
    const msp::BaseCalendar* us = plan.BaseCalendars().Find(QStringLiteral("US"));
    ASSERT_TRUE(us);
    EXPECT_TRUE(us->WeekDay(1).periods.empty()) << "Sunday is off in SAP's US calendar";
    msp::Task* element = WithWbs(plan, QStringLiteral("VK-1000-02"));
    ASSERT_TRUE(element);
    EXPECT_EQ(element->CalendarName(), QStringLiteral("US"));
    // The neighbouring element keeps calendar 01: the new calendar goes to the element that names
    // it and does not spread.
    EXPECT_EQ(WithWbs(plan, QStringLiteral("VK-1000-01"))->CalendarName(), QStringLiteral("01"));
    EXPECT_TRUE(r.Status().startsWith(QStringLiteral("Importation of "))) << r.Status().toStdString();
}

// A relation into a network the import leaves out is dropped alone: the task keeps its successors inside
// the import, and the processing log counts what was left out.
TEST(ImportRoad, ASuccessorOutsideTheImportIsLeftOutAlone)
{
    Road r;
    // Gives activity 0150 a second successor, this one inside the import. One relation can be kept
    // and one has to be dropped for the same task.
    r.t.sap->system->db().Exec(QStringLiteral(
        "INSERT INTO AFAB (MANDT, RELATION_TYPE, NETWORK_PREDECESSOR, ACTIVITY_PREDECESSOR, NETWORK_SUCCESSOR, "
        "ACTIVITY_SUCCESSOR) VALUES ('100', 'FS', '000004000001', '0150', '001000000100', '0020')"));
    r.ImportNetworks();
    msp::Project& plan = r.Plan();
    // 0150 leads into VK1000-MONT (not chosen) and into 0020 of 001000000100 (task 18).
    msp::Task* last = WithWbs(plan, QStringLiteral("0150"));
    ASSERT_TRUE(last);
    // A finish-to-start relation without lag is written as the bare task number.
    EXPECT_EQ(last->Successors(), QStringLiteral("18"));
    // The count stays 1, because the added relation stays within the chosen networks.
    EXPECT_TRUE(r.Log().contains("1 relationship(s) lead to activities outside the import and were left out of "
                                 "the plan."))
        << r.Log().toStdString();
}

// Hours per day come from the work of one capacity: a first activity with 2 capacities gives its factory
// calendar's day, not twice that; a 7.5-hour and a 10-hour day come through as they are.
TEST(ImportRoad, HoursPerDayCountOneCapacity)
{
    // Each row is work / capacities / 8 days = hours per day, and times 60 the minute at which the
    // day ends. 128 / 2 / 8 gives 8 hours and 480; 120 / 2 / 8 gives 7.5 and 450; 80 / 1 / 8 gives
    // 10 and 600; 240 / 4 / 8 gives 7.5 and 450. Without the division by capacities the first row
    // would come out as a 16-hour day.
    const struct {
        int capacities;
        double work;
        double hoursPerDay;
        int calendarEnd; // minute the project calendar's Monday ends
    } cases[] = {{2, 128, 8, 480}, {2, 120, 7.5, 450}, {1, 80, 10, 600}, {4, 240, 7.5, 450}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.work);
        Road r;
        // Changes one activity, the first of its network. The plan's day and calendar 01 both
        // follow from it, though other activities use the same calendar.
        r.t.sap->system->db().Exec(QStringLiteral("UPDATE AFVC SET NUMBER_OF_CAPACITIES = %1, WORK_ACTIVITY = %2, "
                                                  "DURATION_NORMAL = 8, DURATION_NORMAL_UNIT = 'DAY', "
                                                  "DURATION_NORMAL_UNIT_ISO = 'DAY' WHERE MANDT = '100' AND "
                                                  "NETWORK = '000004000001' AND ACTIVITY = '0010'")
                                       .arg(c.capacities)
                                       .arg(c.work));
        r.Import();
        msp::Project& plan = r.Plan();
        EXPECT_DOUBLE_EQ(plan.HoursPerDay(), c.hoursPerDay);
        // Day 2 is Monday, since the week is counted from Sunday as 1. The end of the last period
        // is what the length of the day decides.
        EXPECT_EQ(plan.BaseCalendars().Find(QStringLiteral("01"))->WeekDay(2).periods.back().to, c.calendarEnd);
        // Its 8 days are 8 of the plan's days.
        EXPECT_DOUBLE_EQ(double(WithWbs(plan, QStringLiteral("0010"))->Duration()), 8 * c.hoursPerDay * 60);
    }
}

// The network road on the demo's construction network, whose activities hold the work of their 2
// capacities: the plan's day is the factory calendar's 8 hours, so 72 hours stay 9 days, and the seven-day
// calendar DC gets its 10-hour day.
TEST(ImportRoad, TheNetworkRoadsDayWithTwoCapacities)
{
    Road r;
    Settings& s = r.t->settings;
    s.OptPlt = true;
    s.LowPlt = s.HighPlt = QStringLiteral("2100");
    // ImportNetworks chooses the first two rows, so this test answers the dialog itself to get the
    // third network.
    r.t.script.display.OnModal<fimportnet>(QStringLiteral("fimportnet"), [](fimportnet& f) {
        f.CUpdate.UserClick();
        for (int i = 0; i < f.List1.ListCount(); ++i) {
            // The row is found by its text and not by its position. The blank after the number
            // keeps a longer number with the same beginning from matching.
            if (f.List1.List(i).startsWith(QLatin1String("VK1000-MONT "))) {
                EXPECT_TRUE(f.List1.UserClick(i));
            }
        }
        f.cok.UserClick();
    });
    EXPECT_TRUE(r.t->fvek().mimportarnetwork.UserClick());
    msp::Project& plan = r.Plan();
    ASSERT_TRUE(WithWbs(plan, QStringLiteral("0090")));
    EXPECT_DOUBLE_EQ(plan.HoursPerDay(), 8);
    // Both calendars come from the same network and still get days of different length, 8 and 10
    // hours. Each takes its day from activities of its own.
    EXPECT_EQ(plan.BaseCalendars().Find(QStringLiteral("01"))->WeekDay(2).periods.back().to, 480);
    EXPECT_EQ(plan.BaseCalendars().Find(QStringLiteral("DC"))->WeekDay(2).periods.back().to, 600);
    // 9 x 8 x 60 = 4320 minutes, which is 72 hours, half of the 144 hours of work checked next.
    // Duration counts the time of one capacity, work that of both.
    EXPECT_EQ(WithWbs(plan, QStringLiteral("0090"))->Duration(), 9 * 8 * 60);
    EXPECT_EQ(WithWbs(plan, QStringLiteral("0090"))->Work(), 144 * 60) << "the work of both capacities";
}

// The progress bar moves in small steps on both roads up to its closing top-up, never jumping a stage.
TEST(ImportRoad, TheProgressBarMovesInSmallSteps)
{
    for (const bool networks : {false, true}) {
        SCOPED_TRACE(networks ? "networks" : "project");
        Road r;
        QList<int> seen;
        // Samples the bar each time the import lets events through. Values above 100 belong to the
        // closed display and are left out; a value equal to the last one is not stored again.
        r.t.script.pump.OnDoEvents([&] {
            const int percent = int(r.t->progress.gProgress * 100);
            if (percent <= 100 && (seen.isEmpty() || seen.last() != percent))
                seen << percent;
        });
        if (networks)
            r.ImportNetworks();
        else
            r.Import();
        // The handler refers to seen, which ends with this round of the loop, so it is removed
        // first.
        r.t.script.pump.OnDoEvents({});
        ASSERT_FALSE(seen.isEmpty());
        QStringList steps;
        int largest = 0;
        for (int i = 1; i < seen.size(); ++i) {
            // The largest step forward between two neighbouring samples: 0, 4, 12 gives 8. The
            // limit of 10 percent points applies to what a user could see, since samples are taken
            // only when events are let through.
            largest = std::max(largest, seen[i] - seen[i - 1]);
            steps << QString::number(seen[i]);
        }
        EXPECT_LE(largest, 10) << steps.join(' ').toStdString();
        // Small steps alone would also be met by a bar that stops halfway, so the last sample has
        // to be close to full.
        EXPECT_GE(seen.last(), 99) << steps.join(' ').toStdString();
    }
}

// The network-selection dialog reached through the menu: its criterion on loading, its sample values and
// "?", Update storing the range, OK without a selection, and its Portuguese captions.
TEST(ImportRoad, TheNetworkDialogsOwnBehaviour)
{
    // What one case expects to find in the open dialog. The three flags are the option buttons for
    // network, short text and plant. boxes lists the message texts of the run and is compared with
    // the script, not with the dialog.
    struct Seen {
        QString label2, text1, text2, frame, option3, update, label1;
        bool net, tex, plt;
        QStringList boxes;
    };
    const struct {
        const char* name;
        void (*arrange)(Settings&);
        void (*act)(fimportnet&);
        Seen expected;
    } cases[] = {
        {"no criterion set takes the network number with its samples",
         [](Settings&) {},
         [](fimportnet&) {},
         {"Network",
          "001000000000",
          "001000000500",
          "Selection Criterion",
          "Plant",
          "Update",
          "",
          true,
          false,
          false,
          {}}},
        {"of two criteria set the first wins; a stored range shows, an empty box its sample",
         [](Settings& s) {
             // Two criteria are set at once and only the lower end of the text range is filled.
             // The dialog settles on the short text, keeps the stored lower value and puts the
             // sample into the empty upper box.
             s.OptTex = s.OptPlt = true;
             s.LowTex = QStringLiteral("Ampliação");
         },
         [](fimportnet&) {},
         {"Short Text",
          "Ampliação",
          "Project Omega",
          "Selection Criterion",
          "Plant",
          "Update",
          "",
          false,
          true,
          false,
          {}}},
        {"\"?\" becomes the sample of its box",
         [](Settings& s) { s.OptTex = true; },
         [](fimportnet& f) {
             f.Text1.UserType(QStringLiteral("?"));
             f.Text2.UserType(QStringLiteral("?"));
         },
         {"Short Text",
          "Project Alfa",
          "Project Omega",
          "Selection Criterion",
          "Plant",
          "Update",
          "",
          false,
          true,
          false,
          {}}},
        {"Update stores the range and reads the list; OK without a selection asks for one",
         [](Settings&) {},
         [](fimportnet& f) {
             // The criterion is switched before the boxes are filled and Update is clicked last,
             // because Update reads both. OK without a chosen row then brings the message and
             // leaves the dialog open, so its state can still be read.
             f.Option3.UserClick();
             f.Text1.UserType(QStringLiteral("2100"));
             f.Text2.UserType(QStringLiteral("2100"));
             f.CUpdate.UserClick();
             f.cok.UserClick();
         },
         {"Plant",
          "2100",
          "2100",
          "Selection Criterion",
          "Plant",
          "Update",
          "3",
          false,
          false,
          true,
          {"Make a selection using Shift and/or Ctrl key, please"}}},
        {"Portuguese captions",
         [](Settings& s) {
             s.OptEN = false;
             s.OptPT = true;
         },
         [](fimportnet&) {},
         {"Rede",
          "001000000000",
          "001000000500",
          "Crit\u00e9rio de Sele\u00e7\u00e3o",
          "Centro",
          "Atualizar",
          "",
          true,
          false,
          false,
          {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Road r;
        // Must come before the dialog opens, since criterion, range and captions are taken from
        // the settings on loading.
        c.arrange(r.t->settings);
        Seen seen;
        if (!c.expected.boxes.isEmpty())
            r.t.script.msgbox.Answer(ui::vbOK);
        r.t.script.display.OnModal<fimportnet>(QStringLiteral("fimportnet"), [&](fimportnet& f) {
            c.act(f);
            // Read while the dialog is still open, after the case's own actions; the cancel that
            // follows ends it without an import.
            seen = {f.Label2.Caption(),
                    f.Text1.Text(),
                    f.Text2.Text(),
                    f.Frame1.Caption(),
                    f.Option3.Caption(),
                    f.CUpdate.Caption(),
                    f.Label1.Caption(),
                    f.Option1.Value(),
                    f.Option2.Value(),
                    f.Option3.Value(),
                    {}};
            f.ccancelar.UserClick();
        });
        EXPECT_TRUE(r.t->fvek().mimportarnetwork.UserClick());
        const Seen& e = c.expected;
        EXPECT_EQ(
            QStringList({seen.label2, seen.text1, seen.text2, seen.frame, seen.option3, seen.update, seen.label1}),
            QStringList({e.label2, e.text1, e.text2, e.frame, e.option3, e.update, e.label1}));
        EXPECT_EQ((std::vector<bool>{seen.net, seen.tex, seen.plt}), (std::vector<bool>{e.net, e.tex, e.plt}));
        const Settings& s = r.t->settings;
        // The settings agree with the option buttons although the dialog was cancelled. With no
        // criterion set beforehand, opening the dialog is enough to turn OptNet on.
        EXPECT_EQ((std::vector<bool>{s.OptNet, s.OptTex, s.OptPlt}), (std::vector<bool>{e.net, e.tex, e.plt}));
        EXPECT_EQ(r.t.script.msgbox.texts(), e.boxes);
        // A count in Label1 is found only after Update, so it marks the case in which the range
        // has been stored. The values are checked after a cancel, which shows that Update alone
        // keeps them.
        if (!e.label1.isEmpty()) {
            EXPECT_EQ(QStringList({s.LowPlt, s.HighPlt}), QStringList({e.text1, e.text2})) << "Update stored them";
        }
    }
}
