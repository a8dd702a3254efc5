// SPDX-License-Identifier: MIT
// The project definition of a project export: the Maintain call and its judgement, the creation from
// data after a failure, and a connection that SAP cut in the middle of an export.

#include "core/processing_log.h"
#include "core/sap_connection.h"
#include "export/network_engine.h"
#include "export/project_definition.h"
#include "platform/msproject/project.h"
#include "tests/export/export_fixture.h"

#include <QRegularExpression>

namespace exporttest
{
namespace
{

void Dates(ExportFixture& f)
{
    f.NewPlan();
    f.Summary(QStringLiteral("VK-1000"), QStringLiteral("Ampliação"), 1);
    f.Activity(QStringLiteral("A"), 2);
    f.app().startup.gProjStart = f.plan->ProjectStart();
    f.app().startup.gProjFinish = f.plan->ProjectFinish();
}

// The definition is created when the project list lacks it and updated on exactly the fields written
// when it holds it; the user's answer decides whether the export goes on, and a refusal says which of
// the two failed. The user's own words (OptCT) take the English texts.
TEST(ProjectDefinition, MaintainAndCheckProjectResult)
{
    enum Language { EN, PT, CT };
    struct Case {
        const char* client;
        bool listed; // the project list holds VK-1000
        Language language;
        const char* calendar; // "ZZ" is no factory calendar: SAP refuses the definition
        ui::MsgBoxResult answer;
        int result;
        const char* status;
        const char* method;
    } cases[] = {
        {"200", false, EN, "01", ui::vbYes, 1, "Project Definition VK-1000 - Ampliação created with success!",
         "Create"},
        {"200", false, PT, "01", ui::vbNo, 0, "Exportação cancelada!", "Create"},
        {"200", false, CT, "01", ui::vbYes, 1, "Project Definition VK-1000 - Ampliação created with success!",
         "Create"},
        {"100", true, EN, "01", ui::vbYes, 1, "Project Definition VK-1000 - Ampliação update with success.", "Update"},
        {"100", true, PT, "01", ui::vbYes, 1, "Definição do Projeto VK-1000 - Ampliação atualizado com sucesso.",
         "Update"},
        {"100", true, CT, "01", ui::vbNo, 0, "Exportation canceled!", "Update"},
        {"100", true, EN, "ZZ", ui::vbOK, 0, "Project VK-1000 - Ampliação could not be updated!", "Update"},
        {"100", true, PT, "ZZ", ui::vbOK, 0, "O Projeto VK-1000 - Ampliação não pode ser atualizado!", "Update"},
        {"200", false, CT, "ZZ", ui::vbOK, 0, "Project VK-1000 - Ampliação could not be created!", "Create"},
        {"200", false, PT, "ZZ", ui::vbOK, 0, "O Projeto VK-1000 - Ampliação não pode ser criado!", "Create"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " + std::to_string(c.language) + " " + c.calendar);
        ExportFixture f(QString::fromLatin1(c.client));
        Settings& s = f.app().settings;
        s.ProjDesc = QStringLiteral("Ampliação");
        s.OptEN = c.language == EN;
        s.OptPT = c.language == PT;
        s.OptCT = c.language == CT;
        s.ProjCal = QString::fromLatin1(c.calendar);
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
        EXPECT_EQ(MaintainProjectDefinition(f.app(), found), c.result);
        EXPECT_EQ(found, c.listed);
        EXPECT_EQ(Status(f.app()), QString::fromUtf8(c.status));
        if (c.answer == ui::vbYes) {
            EXPECT_EQ(f.t.script.msgbox.texts(),
                      QStringList{Status(f.app()) + (c.language == PT ? " Continua?" : " Continue?")});
        }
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

// A refusal goes to the processing log after a header of its own (the log is added to), with SAP's
// message rows, and counts as an error of the log.
TEST(ProjectDefinition, RefusedDefinitionIsReportedAndLogged)
{
    ExportFixture f(QStringLiteral("200"));
    f.app().settings.PerfilProj = QStringLiteral("NOPE");
    Dates(f);
    WriteExportLogHeader(f.app()); // as the command does before the definition
    f.t.script.msgbox.Answer(ui::vbOK);
    bool found = true;
    EXPECT_EQ(MaintainProjectDefinition(f.app(), found), 0);
    EXPECT_EQ(f.t.script.msgbox.texts(),
              QStringList{"Errors occurred during processing (see log)\n\nThe log is under R/3 System > Error Log."});
    EXPECT_EQ(Status(f.app()), QStringLiteral("Project VK-1000 - Ampliação da planta São Paulo could not be created!"));
    const QString log = ProcessingLog(f.app());
    EXPECT_EQ(log.count(QStringLiteral("Start of BAPI Processing")), 2) << log.toStdString();
    const QStringList errors = log.split(QStringLiteral("\r\n")).filter(QRegularExpression(QStringLiteral("^E ")));
    EXPECT_EQ(errors, QStringList{"E 012 ProjectDefinition VK-1000: Project profile NOPE does not exist"});
    EXPECT_EQ(f.app().log.gErrorCount, 1);
}

// After a run-time error the definition is created from data, only on the system and client the export
// began on, and any returned message counts as failure. Without that system and client known before the
// new logon (no BAPI control, or one without them) nothing is created, whatever client the user takes.
TEST(ProjectDefinition, CreationFromData)
{
    const QString kNotKnown =
        QStringLiteral("The project definition is not created: the system and client of the export are not known.");
    struct Case {
        const char* before;      // the BAPI control before the new logon
        const char* logonClient; // the client of the second logon ("" for none)
        const char* profile;
        int result;
        QString prompt;
        int created; // definitions SAP then holds in client 200
    } cases[] = {
        {"logged on", "200", "ZPS0001", 1, QStringLiteral("Project VK-1000 update successfully!"), 1},
        {"logged on", "200", "NOPE", 0, QStringLiteral("Project definition VK-1000 could not be created"), 0},
        {"logged on", "100", "ZPS0001", 0,
         QStringLiteral("The project definition is created only on the system and client of the export (DEV 200)."), 0},
        {"no control", "", "ZPS0001", 0, kNotKnown, 0},
        {"no system", "", "ZPS0001", 0, kNotKnown, 0},
        {"no client", "", "ZPS0001", 0, kNotKnown, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " " + c.logonClient + " " + c.profile);
        ExportFixture f(QStringLiteral("200"));
        f.app().settings.PerfilProj = QString::fromLatin1(c.profile);
        Dates(f);
        // The call failed because SAP cut the connection; the user logs on again.
        f.t.sap->system->CutConnections();
        f.app().sap.gConnected = false;
        const QString before = QString::fromLatin1(c.before);
        if (before == QLatin1String("no control"))
            DisconnectR3(f.app());
        else if (before == QLatin1String("no system"))
            f.app().sap.gBapi->Connection().System.clear();
        else if (before == QLatin1String("no client"))
            f.app().sap.gBapi->Connection().client.clear();
        if (*c.logonClient)
            f.t.QueueLogon([&](sapgui::LogonData& logon) { logon.client = QString::fromLatin1(c.logonClient); });
        f.t.script.msgbox.Answer(ui::vbOK);
        f.ClearCalls();
        EXPECT_EQ(CreateProjectFromData(f.app()), c.result);
        EXPECT_EQ(f.t.script.msgbox.texts(), QStringList{c.prompt});
        int created = 0;
        for (const auto& call : f.t.sap->system->calls())
            created += call.name == QLatin1String("ProjectDefinition.CreateFromData");
        EXPECT_EQ(created,
                  c.before == QLatin1String("logged on") && QLatin1String(c.logonClient) == QLatin1String("200"));
        EXPECT_EQ(ClientRows(f.t, "PROJ", QStringLiteral("200")), c.created);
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
