// SPDX-License-Identifier: MIT
// The export commands as a user runs them from the main window: a project read from the demo client by the
// Import command and saved as a plan file, then sent into an empty client through Project > Export, with
// the open dialog and the project dialog answered; SAP must then hold the definition, the WBS and the
// activities.

#include "core/fvek.h"
#include "core/startup.h"
#include "export/fexportnet.h"
#include "import/fexpimp.h"
#include "options/fopcoes.h"
#include "platform/msproject/project.h"
#include "tests/export/export_fixture.h"

namespace exporttest
{
namespace
{

class CommandRoad
{
  public:
    CommandRoad() : t(coretest::WithSapSystem())
    {
        t.sap->AddEmptyClient(QStringLiteral("200"));
        Main(t.app);
        DemoOptions(t->settings);
        Settings& s = t->settings;
        s.OptPT = s.OptCT = false;
        s.ChWbs = s.ChNet = s.ChRel = true;
        s.pstipoFS = QStringLiteral("FS");
        s.pstipoSS = QStringLiteral("SS");
        s.pstipoFF = QStringLiteral("FF");
        s.pstipoSF = QStringLiteral("SF");
    }

    // VK-1000 read from the demo client and saved as a plan file; SAP then disconnected.
    QString ImportedPlanFile()
    {
        const QString file = ImportDemoPlanFile(t);
        EXPECT_FALSE(t->sap.gConnected);
        return file;
    }

    // A small plan of VK-1000 saved as a plan file: an element with an activity and, below another
    // element, a WBS milestone.
    QString SmallPlanFile()
    {
        auto msp = t->msproject.CreateObject();
        msp::Project& plan = msp->FileNew(false);
        plan.SetProjectStart(At(2026, 1, 5));
        const auto add = [&](const char* name, int level, const char* wbs, const char* duration) -> msp::Task& {
            msp::Task& task = plan.Tasks().Add(QString::fromUtf8(name));
            task.SetOutlineLevel(level);
            if (*wbs)
                task.SetWBS(QString::fromLatin1(wbs));
            task.SetDuration(QString::fromLatin1(duration));
            return task;
        };
        add("Ampliação", 1, "VK-1000", "1d");
        add("Engenharia", 2, "VK-1000-01", "1d");
        add("Memorial", 3, "", "2d");
        add("Obras", 2, "VK-1000-02", "1d");
        add("Obras liberadas", 3, "", "0d").SetMilestone(true);
        add("Fundações", 3, "", "3d");
        const QString file = t.folder.File(QStringLiteral("VK-1000 small.xml"));
        msp->FileSaveAs(file);
        msp->FileClose();
        return file;
    }

    // Export of a plan file into client 200 as far as the project dialog, answered with OK on VK-1000
    // unless the caller answers it.
    void ExportInto200(const QString& file, bool dialog = true)
    {
        t.QueueLogon([](sapgui::LogonData& logon) { logon.client = QStringLiteral("200"); });
        t.script.dialogs.Choose(file);
        if (dialog)
            t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& f) {
                f.cbprojeto.SetText(QStringLiteral("VK-1000"));
                f.cok.UserClick();
            });
    }

    // The calls that create or change a project, as "Object.Method@client".
    QStringList ChangingCalls() const
    {
        QStringList calls;
        for (const auto& call : t.sap->system->calls())
            if (call.name.endsWith(QLatin1String(".Maintain"), Qt::CaseInsensitive) ||
                call.name.endsWith(QLatin1String(".CreateFromData"), Qt::CaseInsensitive))
                calls << call.name + QLatin1Char('@') + call.client;
        return calls;
    }

    QString Status() { return exporttest::Status(t.app); }
    coretest::TestApp t;
};

TEST(ExportCommand, ImportedProjectExportedIntoAnEmptyClient)
{
    CommandRoad r;
    const QString file = r.ImportedPlanFile();

    r.ExportInto200(file, /*dialog=*/false);
    r.t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& f) {
        EXPECT_EQ(f.cbprojeto.Text(), QStringLiteral("VK-1000"));
        f.cok.UserClick();
    });
    r.t.script.msgbox.Answer(ui::vbYes);
    EXPECT_TRUE(r.t->fvek().mexportar.UserClick());
    EXPECT_TRUE(r.Status().startsWith(QStringLiteral("Exportation was completed"))) << r.Status().toStdString();
    QStringList prompts;
    for (const auto& p : r.t.script.msgbox.prompts())
        prompts << p.prompt;
    EXPECT_EQ(prompts,
              QStringList{QStringLiteral(
                  "Project Definition VK-1000 - Ampliação da planta São Paulo created with success! Continue?")});

    const SapProjectTables sap = ReadSap(r.t.app, QStringLiteral("VK-1000"));
    ASSERT_GT(RowCount(sap.wbsElements), 1);
    EXPECT_TRUE(RowText(sap.wbsElements, 1).startsWith(QStringLiteral("WBS_ELEMENT=VK-1000;")))
        << RowText(sap.wbsElements, 1).toStdString();
    EXPECT_GT(RowCount(sap.wbsMilestones), 0);
    EXPECT_GT(RowCount(sap.activities), 0);
}

// The networks of the demo project, sent back unchanged to the client they came from: updates only.
TEST(ExportCommand, ImportedNetworksExportedBackToTheirClient)
{
    CommandRoad r;
    const QString file = r.ImportedPlanFile();

    r.t.QueueLogon();
    r.t.script.dialogs.Choose(file);
    r.t.script.display.OnModal<fexportnet>(QStringLiteral("fexportnet"), [](fexportnet& f) { f.cok.UserClick(); });
    r.t.sap->system->ClearCalls();
    EXPECT_TRUE(r.t->fvek().mexportarnetwork.UserClick());
    EXPECT_TRUE(r.Status().startsWith(QStringLiteral("Exportation was completed"))) << r.Status().toStdString();
    for (const auto& p : r.t.script.msgbox.prompts())
        ADD_FAILURE() << "unexpected message: " << p.prompt.toStdString();
    const LogState& log = r.t->log;
    EXPECT_EQ(log.gNetworksCreated + log.gActivitiesCreated, 0);
    EXPECT_GT(log.gActivitiesUpdated, 0);
    int maintains = 0;
    for (const auto& call : r.t.sap->system->calls())
        maintains += call.name.endsWith(QLatin1String("Network.Maintain"), Qt::CaseInsensitive);
    EXPECT_GT(maintains, 0);
}

TEST(ExportCommand, CancelledOpenDialogSendsNothing)
{
    CommandRoad r;
    r.t.QueueLogon();
    r.t.script.dialogs.Cancel();
    EXPECT_TRUE(r.t->fvek().mexportar.UserClick());
    EXPECT_TRUE(r.t->sap.gConnected);
    for (const auto& call : r.t.sap->system->calls())
        EXPECT_FALSE(call.name.endsWith(QStringLiteral("Maintain"))) << call.name.toStdString();
    EXPECT_TRUE(r.t.script.msgbox.prompts().isEmpty());
}

// The command's own steps before the WBS export: each empty required option is asked for and followed by
// the options dialog, in order, and each is tested once, after the dialogs before it; a cancelled project
// dialog and an export without objects end the command with their texts.
TEST(ExportCommand, StepsBeforeTheWbsExport)
{
    const QString kContinue = QStringLiteral("Project Definition VK-1000 - Ampliação created with success! Continue?");
    struct Case {
        const char* name;
        bool emptyOptions;   // all five required options empty
        const char* entered; // what the first options dialog enters: "plant" (and MRP), "profiles", or nothing
        bool cancelDialog;   // the project dialog is cancelled
        bool objects;        // WBS, networks or relations selected
        bool portuguese;
        ui::MsgBoxResult answer; // to the definition's question
        QStringList prompts;
        QList<int> dialogsAfter; // the options dialogs, by the number of messages shown before each
        int maintains;
        const char* status;
    } cases[] = {
        {"five options empty",
         true,
         "",
         false,
         true,
         false,
         ui::vbOK,
         {"Please, enter with Project Profile", "Please, enter with Network Profile", "Please, enter with Network Type",
          "Please, enter with Plant", "Please, enter with MRP Controller"},
         {1, 2, 3, 4, 5},
         0,
         ""},
        {"only plant and MRP entered",
         true,
         "plant",
         false,
         true,
         false,
         ui::vbOK,
         {"Please, enter with Project Profile", "Please, enter with Network Profile",
          "Please, enter with Network Type"},
         {1, 2, 3},
         0,
         ""},
        {"profiles entered",
         true,
         "profiles",
         false,
         true,
         false,
         ui::vbNo,
         {"Please, enter with Project Profile", "Please, enter with Plant", "Please, enter with MRP Controller",
          kContinue},
         {1, 2, 3},
         1,
         "Exportation canceled!"},
        {"project dialog cancelled", false, "", true, true, false, ui::vbOK, {}, {}, 0, "Exportation canceled!"},
        {"project dialog cancelled, Portuguese",
         false,
         "",
         true,
         true,
         true,
         ui::vbOK,
         {},
         {},
         0,
         "Exportação cancelada!"},
        {"no objects",
         false,
         "",
         false,
         false,
         false,
         ui::vbYes,
         {kContinue, "There are no selected objects to be exported."},
         {},
         1,
         ""},
        {"no objects, Portuguese",
         false,
         "",
         false,
         false,
         true,
         ui::vbYes,
         {"Definição do Projeto VK-1000 - Ampliação criado com sucesso! Continua?",
          "Não existem objetos selecionados para serem exportados."},
         {},
         1,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandRoad r;
        Settings& s = r.t->settings;
        s.OptEN = !c.portuguese;
        s.OptPT = c.portuguese;
        s.ChWbs = c.objects;
        s.ChNet = s.ChRel = false;
        if (c.emptyOptions)
            for (QString* option : {&s.PerfilProj, &s.PerfilNet, &s.TipoNet, &s.PlantNet, &s.MrpNet})
                option->clear();
        const QString file = r.SmallPlanFile();
        r.ExportInto200(file, /*dialog=*/false);
        r.t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [&](fexpimp& f) {
            f.cbprojeto.SetText(QStringLiteral("VK-1000"));
            (c.cancelDialog ? f.ccancelar : f.cok).UserClick();
        });
        QList<int> dialogsAfter;
        for (int d = 0; d < c.dialogsAfter.size(); ++d)
            r.t.script.display.OnModal<fopcoes>(QStringLiteral("fopcoes"), [&, d](fopcoes& o) {
                dialogsAfter << int(r.t.script.msgbox.prompts().size());
                const QString entered = QString::fromLatin1(d == 0 ? c.entered : "");
                if (entered == QLatin1String("plant")) {
                    o.cbplantnet.SetText(QStringLiteral("2100"));
                    o.cbmrpnet.SetText(QStringLiteral("EP1"));
                } else if (entered == QLatin1String("profiles")) {
                    o.cbperfilproj.SetText(QStringLiteral("ZPS0001"));
                    o.cbperfilnet.SetText(QStringLiteral("ZPSR001"));
                    o.cbtiponet.SetText(QStringLiteral("ZPS1"));
                }
                (entered.isEmpty() ? o.ccancelar : o.cok).UserClick();
            });
        for (qsizetype b = 0; b < c.prompts.size(); ++b)
            r.t.script.msgbox.Answer(c.prompts[b].endsWith(QLatin1Char('?')) ? c.answer : ui::vbOK);
        r.t.sap->system->ClearCalls();
        EXPECT_TRUE(r.t->fvek().mexportar.UserClick());
        EXPECT_EQ(r.t.script.msgbox.texts(), c.prompts);
        EXPECT_EQ(dialogsAfter, c.dialogsAfter);
        EXPECT_EQ(r.ChangingCalls().size(), c.maintains);
        if (*c.status) {
            EXPECT_EQ(r.Status(), QString::fromUtf8(c.status));
        }
    }
}

// Only a run-time error of the definition's own Maintain falls back to creating the definition from data
// (on the client of the export), and the WBS export then follows without the question; an error before
// that point ends the export, and an error inside the fallback is reported as any export error.
TEST(ExportCommand, CreationFromDataAfterARunTimeError)
{
    const QString kClosed = QStringLiteral("The connection to the SAP system was closed");
    const QString kAlreadyShown = QStringLiteral("Form already displayed; can't show modally");
    const QString kMaintain = QStringLiteral("WorkBreakdownStruct.Maintain@200");
    const QString kFromData = QStringLiteral("ProjectDefinition.CreateFromData@200");
    const QString kFailure = QStringLiteral("System failure in WorkBreakdownStruct.Maintain");
    // The connect command finds the session alive and goes on with it.
    const QString kStillConnected = QStringLiteral("VEKDEMO is already connected to DEV   \n\nSystem: DEV\nClient: "
                                                   "200\nLanguage: EN\nSystem Number: 00\nHost: localhost\nSAP "
                                                   "Release: 46C");
    struct Case {
        const char* name;
        const char* failing;     // the call that raises SAP's logged-off error ("5": another error of the definition's)
        const char* openForm;    // a dialog already open, so that showing it modally raises error 400
        const char* profile;     // the project profile of the options
        const char* secondLogon; // the client of the fallback's logon ("" for none)
        QStringList prompts;
        QStringList calls;
        const char* held; // what client 200 then holds: definitions, WBS elements, milestones
        const char* status;
    } cases[] = {
        {"definition's Maintain fails",
         "WorkBreakdownStruct.Maintain",
         "",
         "ZPS0001",
         "200",
         {kClosed, "Project VK-1000 update successfully!"},
         {kMaintain, kFromData, kMaintain, kMaintain},
         "1/3/1",
         "Exportation was completed"},
        {"definition's Maintain fails, the session stays",
         "5",
         "",
         "ZPS0001",
         "",
         {kFailure, kStillConnected, "Project VK-1000 update successfully!"},
         {kMaintain, kFromData, kMaintain, kMaintain},
         "1/3/1",
         "Exportation was completed"},
        {"fallback logs on to another client",
         "WorkBreakdownStruct.Maintain",
         "",
         "ZPS0001",
         "100",
         {kClosed, "The project definition is created only on the system and client of the export (DEV 200)."},
         {kMaintain},
         "0/0/0",
         ""},
        {"fallback refused by SAP",
         "WorkBreakdownStruct.Maintain",
         "",
         "NOPE",
         "200",
         {kClosed, "Project definition VK-1000 could not be created"},
         {kMaintain, kFromData},
         "0/0/0",
         ""},
        {"error inside the fallback",
         "ProjectDefinition.CreateFromData",
         "",
         "ZPS0001",
         "200",
         {kClosed, "Error 8793: The connection to the SAP system was closed",
          "See transaction ST22 - Dump analysis, to find out why you have been logged out!"},
         {kMaintain, kFromData},
         "0/0/0",
         "Exportation have been not completed."},
        {"error in the options dialog",
         "",
         "fopcoes",
         "",
         "",
         {"Please, enter with Project Profile", kAlreadyShown},
         {},
         "0/0/0",
         ""},
        {"error in the project dialog", "", "fexpimp", "ZPS0001", "", {kAlreadyShown}, {}, "0/0/0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandRoad r;
        Settings& s = r.t->settings;
        s.ChNet = s.ChRel = false;
        s.PerfilProj = QString::fromLatin1(c.profile);
        const QString file = r.SmallPlanFile();
        const QString open = QString::fromLatin1(c.openForm);
        r.ExportInto200(file, open != QLatin1String("fexpimp"));
        const QString failing = QString::fromLatin1(c.failing);
        if (failing == QLatin1String("5"))
            r.t.sap->system->FailNextCallWithError(QStringLiteral("WorkBreakdownStruct.Maintain"), 5, kFailure);
        else if (!failing.isEmpty()) {
            r.t.sap->system->FailNextCallWithError(QStringLiteral("WorkBreakdownStruct.Maintain"), rt::kSapLoggedOff,
                                                   kClosed);
            if (failing != QLatin1String("WorkBreakdownStruct.Maintain"))
                r.t.sap->system->FailNextCallWithError(failing, rt::kSapLoggedOff, kClosed);
        }
        if (open == QLatin1String("fopcoes"))
            r.t->fopcoes().Show();
        if (open == QLatin1String("fexpimp")) {
            // Logged on first: the open dialog reads the project list.
            EXPECT_TRUE(r.t->fvek().mconectar.UserClick());
            r.t->fexpimp().Show();
        }
        if (*c.secondLogon)
            r.t.QueueLogon([&](sapgui::LogonData& logon) { logon.client = QString::fromLatin1(c.secondLogon); });
        for (qsizetype b = 0; b < c.prompts.size(); ++b)
            r.t.script.msgbox.Answer(ui::vbOK);
        r.t.sap->system->ClearCalls();
        EXPECT_TRUE(r.t->fvek().mexportar.UserClick());
        EXPECT_EQ(r.t.script.msgbox.texts(), c.prompts);
        EXPECT_EQ(r.ChangingCalls(), c.calls);
        const QString client = QStringLiteral("200");
        EXPECT_EQ(QStringLiteral("%1/%2/%3")
                      .arg(ClientRows(r.t, "PROJ", client))
                      .arg(ClientRows(r.t, "PRPS", client))
                      .arg(ClientRows(r.t, "MLST", client)),
                  QLatin1String(c.held));
        if (*c.status) {
            EXPECT_TRUE(r.Status().startsWith(QString::fromLatin1(c.status))) << r.Status().toStdString();
        }
    }
}

} // namespace
} // namespace exporttest
