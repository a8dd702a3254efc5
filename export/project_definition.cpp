// SPDX-License-Identifier: MIT
#include "export/project_definition.h"

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/processing_log.h"
#include "core/sap_connection.h"
#include "core/status_message.h"
#include "export/export_run.h"

namespace
{

using sapgui::Arg;

// The English text, or the Portuguese one while Portuguese is set.
QString Text(const App& app, const QString& english, const QString& portuguese)
{
    return app.settings.OptPT ? portuguese : english;
}

} // namespace

void FillProjectDefinition(App& app, sapgui::Structure& data, sapgui::Structure* flags)
{
    const Settings& s = app.settings;
    const auto put = [&](const char* field, const QVariant& value) {
        data.SetValue(QString::fromLatin1(field), value);
        // Value and flag share the field name here, so a field added below through put or optional
        // gets its flag by itself; writing to data directly would leave an update without it.
        if (flags)
            flags->SetValue(QString::fromLatin1(field), QStringLiteral("x"));
    };
    // An empty setting leaves the field and its flag alone, so an update does not blank what SAP
    // already holds there.
    const auto optional = [&](const char* field, const QString& value) {
        if (!value.isEmpty())
            put(field, value);
    };
    // Sent even when the setting is empty; on an update such a field is flagged too, so the empty
    // value counts as a change.
    put("PROJECT_DEFINITION", s.Project);
    put("PROJECT_PROFILE", s.PerfilProj);
    put("DESCRIPTION", s.ProjDesc);
    optional("CONTROLLING_AREA", s.CoArea);
    optional("RESPONSIBLE_NO", s.RespsblNo);
    optional("APPLICANT_NO", s.ApplicantNo);
    optional("COMP_CODE", s.CompCode);
    optional("BUS_AREA", s.BusArea);
    put("START", DateCell(app.startup.gProjStart));
    put("FINISH", DateCell(app.startup.gProjFinish));
    optional("CALENDAR", s.ProjCal);
    optional("PROFIT_CTR", s.ProfitCtr);
    put("PLANT", s.PlantNet);
    put("NETWORK_PROFILE", s.PerfilNet);
    // The four joint venture fields go together or not at all: with ChJv set, even an empty one is
    // written and flagged.
    if (s.ChJv) {
        put("JOINT_VENTURE", s.Jva);
        put("RECOVERY_IND", s.JvRecovery);
        put("EQUITY_TYPE", s.JvEquity);
        put("JV_OBJECT_TYPE", s.JvObjType);
    }
}

// Looks the project up in gProjectDefinitionList to choose between update and create, queues the
// method rows, calls Maintain and leaves the verdict to CheckProjectResult. found is an output:
// the caller's value is overwritten once PrepareMaintain succeeds, but stays as it was when that
// returns 0.
int MaintainProjectDefinition(App& app, bool& found, const ProjectDefinitionFill& fill)
{
    const Settings& s = app.settings;
    MaintainParameters& m = app.maintain;
    if (PrepareMaintain(app, app.sap.gConnected) == 0)
        return 0;
    m.gMethodRow = 0;
    found = false;
    const sapgui::TablePtr& list = m.gProjectDefinitionList;
    // Rows count from 1 and the loop ends at the first exact match; an empty list leaves found
    // false, which means Create.
    for (int row = 1; row <= RowCount(list) && !found; ++row)
        found = Cell(list, row, QStringLiteral("PROJECT_DEFINITION")) == s.Project;
    // fill gets the update structure only for an existing project; null tells it that there is
    // nothing to flag.
    fill(app, *m.gIProjectDefinition, found ? m.gIProjectDefinitionUpdate.get() : nullptr);
    AddMethodRow(app, QStringLiteral("ProjectDefinition"), found ? QStringLiteral("Update") : QStringLiteral("Create"),
                 s.Project, 1);
    // Maintain works through the method rows, and Save is the one that makes it store the changes;
    // it names no object, hence the empty key and the 0.
    AddMethodRow(app, QString(), QStringLiteral("Save"), QString(), 0);
    const QString project = s.Project + QStringLiteral(" - ") + s.ProjDesc;
    SetStatusMessage(
        app, found ? Text(app, QStringLiteral("Updating project "), QStringLiteral("Atualizando o projeto ")) + project
                   : Text(app, QStringLiteral("Creating project "), QStringLiteral("Criando o projeto ")) + project);
    m.gWbsObject->Call(QStringLiteral("Maintain"),
                       {Arg(QStringLiteral("IMethodProject"), m.gIMethodProject),
                        Arg(QStringLiteral("IProjectDefinition"), m.gIProjectDefinition),
                        Arg(QStringLiteral("IProjectDefinitionUp"), m.gIProjectDefinitionUpdate),
                        Arg(QStringLiteral("EMessageTable"), m.gEMessageTable),
                        Arg(QStringLiteral("return"), m.gReturn)});
    return CheckProjectResult(app, found) != 0 ? 1 : 0;
}

// Judges the call by the MESSAGE text in gReturn alone, so it must run after Maintain and before
// another call fills gReturn. found only chooses the wording.
int CheckProjectResult(App& app, bool& found)
{
    const Settings& s = app.settings;
    app.ui.cursor().Restore();
    QString text = Text(app, QStringLiteral("Project Definition "), QStringLiteral("Definição do Projeto ")) +
                   s.Project + QStringLiteral(" - ") + s.ProjDesc;
    const QString message = app.maintain.gReturn->Value(QStringLiteral("MESSAGE")).toString();
    if (message.isEmpty()) {
        if (found)
            text += Text(app, QStringLiteral(" update with success."), QStringLiteral(" atualizado com sucesso."));
        else
            text += Text(app, QStringLiteral(" created with success!"), QStringLiteral(" criado com sucesso!"));
        SetStatusMessage(app, text);
        text += Text(app, QStringLiteral(" Continue?"), QStringLiteral(" Continua?"));
        // No gives 0, the same answer as a refusal by SAP, but takes nothing back: the Maintain
        // call has already gone through.
        if (app.ui.MsgBox(text, ui::vbYesNo | ui::vbQuestion) == ui::vbNo) {
            SetStatusMessage(
                app, Text(app, QStringLiteral("Exportation canceled!"), QStringLiteral("Exportação cancelada!")));
            return 0;
        }
        return 1;
    }
    ShowReturnMessage(app);
    WriteExportLogHeader(app);
    LogMessageTable(app);
    OpenErrorLog(app);
    const QString project = s.Project + QStringLiteral(" - ") + s.ProjDesc;
    if (found)
        SetStatusMessage(app,
                         Text(app, QStringLiteral("Project ") + project + QStringLiteral(" could not be updated!"),
                              QStringLiteral("O Projeto ") + project + QStringLiteral(" não pode ser atualizado!")));
    else
        SetStatusMessage(app, Text(app, QStringLiteral("Project ") + project + QStringLiteral(" could not be created!"),
                                   QStringLiteral("O Projeto ") + project + QStringLiteral(" não pode ser criado!")));
    LogError(app);
    return 0;
}

// Remembers where the export was logged on, logs on again if needed, compares the two, and only
// then creates the definition by a direct method call, without the method rows and the Save row
// that Maintain needs.
int CreateProjectFromData(App& app)
{
    const Settings& s = app.settings;
    MaintainParameters& m = app.maintain;
    // The definition must land where the export began, not wherever the new logon goes: without the
    // system and client of the export no logon could be judged, so nothing is created.
    QString system, client;
    // Copied into local strings before the logon, which may change what Connection() reports.
    if (app.sap.gBapi) {
        system = app.sap.gBapi->Connection().System;
        client = app.sap.gBapi->Connection().client;
    }
    if (system.isEmpty() || client.isEmpty()) {
        app.ui.MsgBox(Text(app,
                           QStringLiteral("The project definition is not created: the system and client of the "
                                          "export are not known."),
                           QStringLiteral("A definição do projeto não é criada: o sistema e o mandante da "
                                          "exportação não são conhecidos.")));
        return 0;
    }
    if (!app.sap.gConnected)
        mconectar_Click(app);
    // No result of mconectar_Click is used, so gConnected is tested again: a logon that did not
    // come about ends the attempt here.
    if (!app.sap.gConnected)
        return 0;
    const sapgui::Connection& now = app.sap.gBapi->Connection();
    // Both parts must match exactly: an export from system ABC, client 100, followed by a logon to
    // ABC, client 200, is turned away.
    if (now.System != system || now.client != client) {
        app.ui.MsgBox(
            Text(app,
                 QStringLiteral("The project definition is created only on the system and client of the export (") +
                     system + QLatin1Char(' ') + client + QStringLiteral(")."),
                 QStringLiteral("A definição do projeto só é criada no sistema e mandante da exportação (") + system +
                     QLatin1Char(' ') + client + QStringLiteral(").")));
        return 0;
    }
    sapgui::BusinessObjectPtr definition = app.sap.gBapi->GetSAPObject(QStringLiteral("ProjectDefinition"));
    sapgui::StructurePtr data = app.sap.gBapi->DimAsStructure(definition, QStringLiteral("CreateFromData"),
                                                              QStringLiteral("ProjectDefinitionStr"));
    // CreateFromData only creates, so there are no update flags to fill.
    FillProjectDefinition(app, *data, nullptr);
    definition->Call(QStringLiteral("CreateFromData"), {Arg(QStringLiteral("ProjectDefinitionStr"), data),
                                                        Arg(QStringLiteral("EMessageTable"), m.gEMessageTable),
                                                        Arg(QStringLiteral("return"), m.gReturn)});
    const QString message = m.gReturn->Value(QStringLiteral("MESSAGE")).toString();
    if (!message.isEmpty())
        ShowReturnMessage(app);
    else
        app.ui.MsgBox(Text(app, QStringLiteral("Project ") + s.Project + QStringLiteral(" update successfully!"),
                           QStringLiteral("Projeto ") + s.Project + QStringLiteral(" criado com sucesso!")));
    // Checked whatever the outcome: rows left here by a creation that succeeded are logged and the
    // log opened as well.
    if (RowCount(m.gEMessageTable) > 0) {
        LogMessageTable(app);
        OpenErrorLog(app);
    }
    // Any message means SAP did not create it, whatever its number.
    if (!message.isEmpty())
        return 0;
    SetStatusMessage(app, QString());
    return 1;
}
