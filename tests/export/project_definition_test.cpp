// SPDX-License-Identifier: MIT
// The project definition of a project export: the Maintain call and its judgement, the creation from
// data after a failure, and a connection that SAP cut in the middle of an export.

#include "core/fvek.h"
#include "export/network_engine.h"
#include "export/project_definition.h"
#include "platform/msproject/project.h"
#include "tests/export/export_fixture.h"

namespace exporttest
{
namespace
{

QString Status(App& app)
{
    return app.fvek().StatusBar1.Panels(1).Text();
}

void Dates(ExportFixture& f)
{
    f.NewPlan();
    f.Summary(QStringLiteral("VK-1000"), QStringLiteral("Ampliação"), 1);
    f.Activity(QStringLiteral("A"), 2);
    f.app().startup.gProjStart = f.plan->ProjectStart();
    f.app().startup.gProjFinish = f.plan->ProjectFinish();
}

// The definition is created when the project list lacks it and updated on exactly the fields written
// when it holds it; the user's answer decides whether the export goes on.
TEST(ProjectDefinition, MaintainAndCheckProjectResult)
{
    struct Case {
        const char* client;
        bool listed; // the project list holds VK-1000
        bool portuguese;
        ui::MsgBoxResult answer;
        int result;
        const char* status;
        const char* method;
    } cases[] = {
        {"200", false, false, ui::vbYes, 1, "Project Definition VK-1000 - Ampliação created with success!", "Create"},
        {"200", false, true, ui::vbNo, 0, "Exportação cancelada!", "Create"},
        {"100", true, false, ui::vbYes, 1, "Project Definition VK-1000 - Ampliação update with success.", "Update"},
        {"100", true, true, ui::vbYes, 1, "Definição do Projeto VK-1000 - Ampliação atualizado com sucesso.", "Update"},
    };
    for (const Case& c : cases) {
        ExportFixture f(QString::fromLatin1(c.client));
        Settings& s = f.app().settings;
        s.ProjDesc = QStringLiteral("Ampliação");
        s.OptEN = !c.portuguese;
        s.OptPT = c.portuguese;
        s.ChJv = true; // written even when empty
        Dates(f);
        MaintainParameters& m = f.app().maintain;
        auto list = f.app().sap.gBapi->GetSAPObject(QStringLiteral("ProjectDefinition"));
        list->Call(QStringLiteral("Getlist"),
                   {sapgui::Arg(QStringLiteral("ProjectDefinitionList"), m.gProjectDefinitionList)});
        ASSERT_EQ(RowCount(m.gProjectDefinitionList), c.listed ? 1 : 0);
        f.ClearCalls();
        f.t.script.msgbox.Answer(c.answer);
        bool found = false;
        EXPECT_EQ(MaintainProjectDefinition(f.app(), found), c.result) << c.client << c.portuguese;
        EXPECT_EQ(found, c.listed);
        EXPECT_EQ(Status(f.app()), QString::fromUtf8(c.status));
        const auto calls = f.MaintainCalls();
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(MethodRows(calls[0]),
                  (QStringList{QStringLiteral("ProjectDefinition/%1/VK-1000/000001").arg(QLatin1String(c.method)),
                               QStringLiteral("/Save//000000")}));
        const QString flags = RowText(calls[0].structures.value(QStringLiteral("IPROJECTDEFINITIONUP")));
        if (c.listed)
            EXPECT_EQ(flags, QStringLiteral(
                                 "PROJECT_DEFINITION=x; DESCRIPTION=x; COMP_CODE=x; BUS_AREA=x; CONTROLLING_AREA=x; "
                                 "START=x; FINISH=x; PLANT=x; CALENDAR=x; NETWORK_PROFILE=x; PROJECT_PROFILE=x; "
                                 "JOINT_VENTURE=x; RECOVERY_IND=x; EQUITY_TYPE=x; JV_OBJECT_TYPE=x"));
        else
            EXPECT_EQ(flags, QString());
    }
}

TEST(ProjectDefinition, RefusedDefinitionIsReportedAndLogged)
{
    ExportFixture f(QStringLiteral("200"));
    f.app().settings.PerfilProj = QStringLiteral("NOPE");
    Dates(f);
    f.t.script.msgbox.Answer(ui::vbOK);
    bool found = true;
    EXPECT_EQ(MaintainProjectDefinition(f.app(), found), 0);
    EXPECT_EQ(f.t.script.msgbox.prompts().value(0).prompt,
              QStringLiteral("Errors occurred during processing (see log)"));
    EXPECT_EQ(Status(f.app()), QStringLiteral("Project VK-1000 - Ampliação da planta São Paulo could not be created!"));
}

// After a run-time error the definition is created from data, only on the system and client the export
// began on, and any returned message counts as failure.
TEST(ProjectDefinition, CreationFromData)
{
    struct Case {
        const char* logonClient; // the client of the second logon
        const char* profile;
        int result;
        int boxes;
    } cases[] = {{"200", "ZPS0001", 1, 1}, {"200", "NOPE", 0, 1}, {"100", "ZPS0001", 0, 1}};
    for (const Case& c : cases) {
        ExportFixture f(QStringLiteral("200"));
        f.app().settings.PerfilProj = QString::fromLatin1(c.profile);
        Dates(f);
        // The call failed because SAP cut the connection; the user logs on again.
        f.t.sap->system->CutConnections();
        f.app().sap.gConnected = false;
        f.t.QueueLogon([&](sapgui::LogonData& logon) { logon.client = QString::fromLatin1(c.logonClient); });
        for (int b = 0; b < c.boxes; ++b)
            f.t.script.msgbox.Answer(ui::vbOK);
        EXPECT_EQ(CreateProjectFromData(f.app()), c.result) << c.logonClient << c.profile;
        QStringList prompts;
        for (const auto& p : f.t.script.msgbox.prompts())
            prompts << p.prompt;
        EXPECT_EQ(prompts.size(), c.boxes) << prompts.join(QLatin1Char('|')).toStdString();
    }
}

// SAP cuts the connection during the network call: the run ends through the error path, disconnects and
// says where to look.
TEST(ProjectDefinition, LostConnectionDuringTheNetworkCall)
{
    ExportFixture f;
    f.app().settings.ChNet = true;
    Dates(f);
    ExportRun run(f.app(), *f.plan);
    f.t.sap->system->FailNextCallWithError(QStringLiteral("WorkBreakdownStruct.Maintain"), rt::kSapLoggedOff,
                                           QStringLiteral("The connection to the SAP system was closed"));
    f.t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK);
    MaintainNetworks(run, QStringLiteral("PRJ"), 0);
    const auto& prompts = f.t.script.msgbox.prompts();
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_TRUE(prompts[0].prompt.startsWith(QStringLiteral("Error 8793")));
    EXPECT_EQ(prompts[1].prompt,
              QStringLiteral("See transaction ST22 - Dump analysis, to find out why you have been logged out!"));
    EXPECT_FALSE(f.app().sap.gConnected);
    EXPECT_TRUE(Status(f.app()).startsWith(QStringLiteral("Exportation have been not completed.")))
        << Status(f.app()).toStdString();
}

} // namespace
} // namespace exporttest
