// SPDX-License-Identifier: MIT
// The export commands as a user runs them from the main window: a project read from the demo client by the
// Import command and saved as a plan file, then sent into an empty client through Project > Export, with
// the open dialog and the project dialog answered; SAP must then hold the definition, the WBS and the
// activities.

#include "core/fvek.h"
#include "core/startup.h"
#include "export/fexportnet.h"
#include "import/fexpimp.h"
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
        t.QueueLogon();
        t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [](fexpimp& f) {
            EXPECT_TRUE(f.cbprojeto.UserPick(0));
            f.cok.UserClick();
        });
        EXPECT_TRUE(t->fvek().mimportar.UserClick());
        const QString file = t.folder.File(QStringLiteral("VK-1000.xml"));
        t->startup.gMSProject->FileSaveAs(file);
        t->startup.gMSProject->FileClose();
        EXPECT_TRUE(t->fvek().mdesconectar.UserClick());
        EXPECT_FALSE(t->sap.gConnected);
        return file;
    }

    QString Status() { return t->fvek().StatusBar1.Panels(1).Text(); }
    coretest::TestApp t;
};

TEST(ExportCommand, ImportedProjectExportedIntoAnEmptyClient)
{
    CommandRoad r;
    const QString file = r.ImportedPlanFile();

    r.t.QueueLogon([](sapgui::LogonData& logon) { logon.client = QStringLiteral("200"); });
    r.t.script.dialogs.Choose(file);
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

} // namespace
} // namespace exporttest
