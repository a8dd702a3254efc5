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
#include "tests/import/import_fixture.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{

struct Road {
    explicit Road(void (*language)(Settings&) = nullptr) : t(coretest::WithSapSystem())
    {
        Main(t.app);
        Settings& s = t->settings;
        s.OptEN = true;
        s.OptPT = s.OptCT = false;
        if (language)
            language(s);
        s.ChWbs = s.ChNet = true;
        s.pstipoFS = QStringLiteral("FS");
        s.pstipoSS = QStringLiteral("SS");
        s.pstipoFF = QStringLiteral("FF");
        s.pstipoSF = QStringLiteral("SF");
        t.QueueLogon();
    }
    // Runs Import with the project dialog answered by choosing the first project and OK.
    void Import()
    {
        t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& f) {
            EXPECT_TRUE(f.cbprojeto.UserPick(0));
            f.cok.UserClick();
        });
        EXPECT_TRUE(t->fvek().mimportar.UserClick());
    }
    msp::Project& Plan() { return t->startup.gMSProject->ActiveProject(); }
    QString Status() { return t->fvek().StatusBar1.Panels(1).Text(); }
    TestApp t;
};

// One line per task: what the planner sees of it.
QStringList Dump(msp::Project& plan)
{
    QStringList lines;
    for (const auto& owned : plan.Tasks()) {
        msp::Task& task = *owned;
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

// Every text panel 1 of the status bar shows, in order (the running messages of a command).
class StatusTexts final : public ui::Binder
{
  public:
    explicit StatusTexts(ui::StatusBar& bar) : bar_(bar), next_(bar.binder()) { bar_.SetBinder(this); }
    ~StatusTexts() override { bar_.SetBinder(next_); }
    void Sync(ui::Prop what) override
    {
        const QString text = bar_.Panels(1).Text();
        if (texts.isEmpty() || texts.last() != text)
            texts << text;
        if (next_)
            next_->Sync(what);
    }
    QStringList texts;

  private:
    ui::StatusBar& bar_;
    ui::Binder* next_;
};

} // namespace

TEST(ImportRoad, DemoProjectBecomesAPlan)
{
    Road r;
    r.Import();
    msp::Project& plan = r.Plan();
    const QStringList dump = Dump(plan);
    ASSERT_EQ(dump.size(), 48);
    // Elements, milestones, activities in WBS order with their levels, durations (hours and weeks as days of
    // 8 hours), calendars, constraints, successors (a month lag as 30 days, into another network),
    // resources with their units, progress and baselines.
    const QStringList expected = {
        "1|VK-1000|Ampliação da planta São Paulo|1|S||244 days|01|4|||12|1/5/2026|",
        "3|000000000001|Engenharia aprovada|3||M|0 days|None|4|||30|6/5/2026|",
        "5|0010|Memorial descritivo|4|||8 days|01|0|6,15SS+2 days|ENG-MEC,ENG-ELE[50%]|100|1/5/2026|000004000001",
        "6|0020|Fluxogramas de processo|4|||11 days|01|0|7,16SF|ENG-MEC|100|1/8/2026|000004000001",
        "7|0030|Arranjo geral|4|||7 days|01|0|8,17SS+50%|ENG-MEC|36|1/11/2026|000004000001",
        "8|0040|Especificação de bombas|4|||10 days|01|4|9|ENG-MEC|0|1/14/2026|000004000001",
        "10|0060|Isométricos- linhas de 6 in e 8 in|4|||9 days|01|0|11|ENG-MEC|0|1/20/2026|000004000001",
        "12|0080|Revisão de projeto mecânico|4|||8 days|01|0|21FF+8 hrs|ENG-MEC|0|1/26/2026|000004000001",
        "13|000000000004|Projeto mecânico revisado|4||M|0 days|None|4|||20|2/7/2026|000004000001",
        "21|0150|Revisão de projeto elétrico|4|||4 days|01|0|25FS-1.5 days|ENG-ELE|0|2/16/2026|000004000001",
        "31|0060|Montagem de tubulação|4|||6 days|01|0|34FF+25%,32|MONTAGEM[200%],SOLDA|0|3/17/2026|VK1000-MONT",
        "34|0090|Lançamento de cabos|4|||9 days|01|0|35|MONTAGEM[200%]|0|3/26/2026|VK1000-MONT",
        "38|000000000003|Entrega ao cliente|3||M|0 days|None|2|||100|12/18/2026|",
        "39|0010|Subestação- ligação|3|||5 days|01|0|40|ENG-ELE|0|6/1/2026|001000000100",
        "44|0120|Comissionamento a quente|3|||7 days|DC|0|45|MONTAGEM[200%]|0|4/4/2026|VK1000-MONT",
        "45|0130|Partida assistida|3|||8 days|DC|0|39,46|SOLDA|0|4/7/2026|VK1000-MONT",
        "46|0140|Desmobilização|3|||10 days|01|0|47FS+30 days|MONTAGEM[200%]|0|4/10/2026|VK1000-MONT",
        "47|0150|Entrega ao cliente|3|||10 days|01|3||MONTAGEM[200%]|0|4/13/2026|VK1000-MONT",
    };
    for (const QString& line : expected) {
        const int id = line.section(QLatin1Char('|'), 0, 0).toInt();
        EXPECT_EQ(dump[id - 1], line);
    }
    EXPECT_EQ(plan.Resources().Find(QStringLiteral("MONTAGEM"))->Group(), QStringLiteral("2100"));
    EXPECT_EQ(plan.BaseCalendars().Find(QStringLiteral("DC"))->WeekDay(1).periods.front().to, 600) << "10 hours";
    EXPECT_DOUBLE_EQ(plan.HoursPerDay(), 8);
    EXPECT_EQ(plan.Info().title, QStringLiteral("VK-1000 - Ampliação da planta São Paulo"));
    EXPECT_EQ(plan.Info().comments, QStringLiteral("Created by Vek to Vek Brasil Ltda (1000)"));
    EXPECT_EQ(plan.Info().keywords, QStringLiteral("01 - Customer project"));
    EXPECT_TRUE(r.Status().startsWith(QStringLiteral("Importation of "))) << r.Status().toStdString();
    EXPECT_TRUE(r.Status().contains(QStringLiteral(" objects - 48 tasks was completed successfully in ")));
    EXPECT_GT(r.t->progress.gProgress, 1.0f);
    EXPECT_TRUE(r.t->startup.gMSProject->Visible());

    // Saved as a plan file and opened again, it is the same plan.
    const QString file = r.t.folder.File(QStringLiteral("VK-1000.xml"));
    r.t->startup.gMSProject->FileSaveAs(file);
    r.t->startup.gMSProject->FileClose();
    // The file keeps each task's links, not the order they were typed in.
    auto sorted = [](QStringList lines) {
        for (QString& line : lines) {
            QStringList fields = line.split(QLatin1Char('|'));
            QStringList items = fields[9].split(QLatin1Char(','));
            items.sort();
            fields[9] = items.join(QLatin1Char(','));
            line = fields.join(QLatin1Char('|'));
        }
        return lines;
    };
    EXPECT_EQ(sorted(Dump(r.t->startup.gMSProject->FileOpen(file))), sorted(dump));

    msp::PlanWindow window(*r.t->startup.gMSProject);
    window.resize(1400, 700);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(testsupport::OutputPath(QStringLiteral("import/plan_window_vk1000.png"))));
}

TEST(ImportRoad, EachInterfaceLanguageGivesTheSamePlan)
{
    Road english;
    english.Import();
    const QStringList reference = Dump(english.Plan());
    const std::pair<const char*, void (*)(Settings&)> languages[] = {
        {"Portuguese", [](Settings& s) { s.OptEN = false; s.OptPT = true; }},
        {"custom", [](Settings& s) {
             s.OptEN = false;
             s.OptCT = true;
             s.tipoFS = QStringLiteral("ea");
             s.tipoSS = QStringLiteral("aa");
             s.tipoFF = QStringLiteral("ee");
             s.tipoSF = QStringLiteral("ae");
             s.flagYes = QStringLiteral("Ja");
             s.flagNo = QStringLiteral("Nein");
         }}};
    for (const auto& [name, language] : languages) {
        Road r(language);
        r.Import();
        msp::Application& msp = *r.t->startup.gMSProject;
        EXPECT_NE(msp.InterfaceLanguage(), msp::Application::Language::English) << name;
        // Links are held without words: read in English they must be the English import's.
        msp.SetLanguage(msp::Application::Language::English);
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
    const QByteArray logBefore = QFile::exists(log) ? testsupport::ReadBytes(log) : QByteArray();
    StatusTexts status(r.t->fvek().StatusBar1);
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
        at = status.texts.indexOf(text, at);
        EXPECT_GE(at, 0) << "missing or out of order: " << text.toStdString();
        if (at < 0)
            break;
    }
    for (const QString& english : {QStringLiteral("Open Project Definition..."), QStringLiteral("Creating file for MSProject..."),
                                   QStringLiteral("Opening the project VK-1000 - Ampliação da planta São Paulo")})
        EXPECT_FALSE(status.texts.contains(english)) << english.toStdString();
    // 33 activities, 4 activity milestones, 4 activity elements, 37 relations and 3 networks, then 2 x 8
    // WBS elements and 3 WBS milestones; 8 + 3 + 33 + 4 tasks.
    const QString summary = r.Status();
    EXPECT_TRUE(summary.startsWith(QStringLiteral("Importação de 100 objetos - 48 tasks concluída com sucesso em ")))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral(" à taxa de "))) << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(QStringLiteral(" objetos/s"))) << summary.toStdString();
    EXPECT_EQ(status.texts.last(), summary);
    EXPECT_EQ(QFile::exists(log) ? testsupport::ReadBytes(log) : QByteArray(), logBefore);
    EXPECT_EQ(r.Plan().Tasks().Count(), 48);
}

TEST(ImportRoad, CancelledDialogReadsNothing)
{
    Road r;
    r.t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& f) { f.ccancelar.UserClick(); });
    EXPECT_TRUE(r.t->fvek().mimportar.UserClick());
    EXPECT_EQ(r.Status(), QStringLiteral("Importation canceled!"));
    for (const auto& call : r.t.sap->system->calls())
        EXPECT_FALSE(call.name.endsWith(QStringLiteral("Getinfo"))) << call.name.toStdString();
}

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
    EXPECT_FALSE(QFile::exists(ImportFilePath(r.t.app)));
    EXPECT_GT(r.t->progress.gProgress, 1.0f);
}

TEST(ImportRoad, AFailingOpenIsRepairedOnceThenReported)
{
    {
        Road r;
        r.t->msproject.State().GlobalTemplate().Remove(msp::kItemMap, QStringLiteral("ImportMap"));
        r.Import();
        EXPECT_EQ(r.Plan().Tasks().Count(), 48) << "the import map installed again";
        EXPECT_TRUE(r.Plan().BaseCalendars().Find(QStringLiteral("DC"))) << "the set-up is still there";
        EXPECT_TRUE(r.Status().startsWith(QStringLiteral("Importation of ")));
    }
    Road r;
    r.t->msproject.State().GlobalTemplate().Remove(msp::kItemMap, QStringLiteral("ImportMap"));
    QFile::remove(r.t.folder.File(QStringLiteral("Vek.mpp")));
    r.t.script.msgbox.Answer(ui::vbOK);
    r.Import();
    ASSERT_EQ(r.t.script.msgbox.texts().size(), 1);
    EXPECT_TRUE(r.t.script.msgbox.texts()[0].startsWith(QStringLiteral("Error ")));
    EXPECT_TRUE(r.Status().startsWith(QStringLiteral("Importation have been not completed. Elapsed time: ")));
}

TEST(ImportRoad, NetworkRoadImportsTheChosenNetworks)
{
    Road r;
    r.t->settings.OptPlt = true;
    r.t->settings.LowPlt = QStringLiteral("2100");
    r.t->settings.HighPlt = QStringLiteral("2100");
    r.t.script.display.OnModal<fimportnet>(QStringLiteral("fimportnet"), [](fimportnet& f) {
        f.CUpdate.UserClick();
        EXPECT_EQ(f.Label1.Caption(), QStringLiteral("3"));
        EXPECT_TRUE(f.List1.UserClick(0));
        EXPECT_TRUE(f.List1.UserClick(1, true));
        f.cok.UserClick();
    });
    EXPECT_TRUE(r.t->fvek().mimportarnetwork.UserClick());
    EXPECT_EQ(coretest::TableColumn(r.t->maintain.gINetworkList, QStringLiteral("NETWORK")),
              QStringList({"000004000001", "001000000100"}));
    msp::Project& plan = r.Plan();
    const QStringList dump = Dump(plan);
    ASSERT_EQ(dump.size(), 15 + 1 + 3 + 1);
    EXPECT_EQ(dump[0], QStringLiteral("1|0010|Memorial descritivo|1|||8 days|01|0|2,10SS+2 days|ENG-MEC,ENG-ELE[50%]|100|1/5/2026|000004000001"));
    EXPECT_EQ(dump[8], QStringLiteral("9|000000000004|Projeto mecânico revisado|1||M|0 days|None|4|||20|2/7/2026|000004000001"));
    EXPECT_EQ(dump[16], QStringLiteral("17|0010|Subestação- ligação|1|||5 days|01|0|18|ENG-ELE|0|6/1/2026|001000000100"));
    EXPECT_EQ(plan.Info().title, QStringLiteral("000004000001 - Engenharia do projeto"));
    EXPECT_EQ(plan.Info().keywords, QStringLiteral("ZPSR001 ZPS1 2100  EP1"));
    EXPECT_EQ(plan.ProjectStart().Date(), QDate(2026, 1, 5)) << "the earliest early start";
    EXPECT_TRUE(r.Status().startsWith(QStringLiteral("Importation of ")));
}
