// SPDX-License-Identifier: MIT
#include "core/processing_log.h"

#include "core/app.h"
#include "core/processing_log_lines.h"
#include "core/windows_services.h"
#include "platform/runtime/ansi_file.h"
#include "platform/runtime/file_system.h"

#include <QFile>
#include <optional>

namespace
{

const QString kDashLine = QString(73, QLatin1Char('-'));
const QString kPtStartLine =
    QStringLiteral("--------------------- Início do Processamento BAPI ----------------------");
const QString kEnStartLine =
    QStringLiteral("----------------------- Start of BAPI Processing ------------------------");

QString ProductLine(const App& app)
{
    return QStringLiteral("----------- VEK - Dizezedir oru DAZ E/3 Ziduvuz Evazor ") + app.startup.gAppVersion +
           QStringLiteral(" -----------");
}

// The new log of a run starts by deleting the old one; only this step reports a failure.
void DeleteLog(App& app)
{
    try {
        rt::Kill(ErrorLogPath(app));
    } catch (const rt::RuntimeError& e) {
        app.ui.MsgBox(QStringLiteral("Error %1: %2 on ErroMsgTable.txt").arg(e.number()).arg(e.description()));
        if (e.number() == rt::kPathFileAccess)
            app.ui.MsgBox(QStringLiteral("Contact your Admnistrator in order to give you authorization for change the "
                                         "folder ") +
                          app.programFolder.path());
    }
}

enum class Member { System, Client, User, Language, Release };

// A member of the BAPI control's logon; none while the control does not exist.
std::optional<QString> ConnectionMember(App& app, Member member)
{
    if (!app.sap.gBapi)
        return std::nullopt;
    sapgui::Connection& c = app.sap.gBapi->Connection();
    switch (member) {
    case Member::System:
        return c.System;
    case Member::Client:
        return c.client;
    case Member::User:
        return c.User;
    case Member::Language:
        return c.Language;
    case Member::Release:
        return c.saprelease();
    }
    return std::nullopt;
}

void AddMember(QStringList& lines, App& app, const QString& label, Member member)
{
    if (const auto value = ConnectionMember(app, member))
        lines << label + *value;
}

QString ProjectLine(const App& app)
{
    return app.settings.Project + QStringLiteral(" - ") + app.settings.ProjDesc;
}

QString ProcessLine(const App& app)
{
    const QDateTime now = app.clock->Now();
    return app.transfer.gProcessTitle + QStringLiteral(" - ") + now.time().toString(app.locale.longTimeFormat) +
           QLatin1Char(' ') + now.date().toString(app.locale.shortDateFormat);
}

// The project, process and logon lines of one language; the release line only when asked.
void AddLogonBlock(QStringList& lines, App& app, bool portuguese, bool withRelease)
{
    if (portuguese) {
        lines << QStringLiteral("Projeto       : ") + ProjectLine(app);
        lines << QStringLiteral("Processo      : ") + ProcessLine(app);
        AddMember(lines, app, QStringLiteral("Sistema       : "), Member::System);
        AddMember(lines, app, QStringLiteral("Cliente       : "), Member::Client);
        AddMember(lines, app, QStringLiteral("Usuário       : "), Member::User);
        AddMember(lines, app, QStringLiteral("Idioma        : "), Member::Language);
        if (withRelease)
            AddMember(lines, app, QStringLiteral("SAP Release   : "), Member::Release);
    } else {
        lines << QStringLiteral("Project        : ") + ProjectLine(app);
        lines << QStringLiteral("Process        : ") + ProcessLine(app);
        AddMember(lines, app, QStringLiteral("System         : "), Member::System);
        AddMember(lines, app, QStringLiteral("Client         : "), Member::Client);
        AddMember(lines, app, QStringLiteral("User           : "), Member::User);
        AddMember(lines, app, QStringLiteral("Language       : "), Member::Language);
        if (withRelease)
            AddMember(lines, app, QStringLiteral("SAP Release    : "), Member::Release);
    }
}

} // namespace

QString ErrorLogPath(const App& app)
{
    return app.programFolder.File(QStringLiteral("ErroMsgTable.txt"));
}

void AppendToLog(App& app, const QStringList& lines)
{
    try {
        rt::AppendAnsiLines(ErrorLogPath(app), lines);
    } catch (const rt::RuntimeError&) {
        // an unopenable log drops the output
    }
}

void WriteLogHeader(App& app, const QString& code, const QString& mode)
{
    app.err.Clear();
    const Settings& s = app.settings;
    if (s.OptELNew && (code == QLatin1String("ET") || code == QLatin1String("EN") || code == QLatin1String("IT")))
        DeleteLog(app);

    QStringList lines{QString(), ProductLine(app), QString()};
    if (s.OptPT)
        AddLogonBlock(lines, app, true, true);
    if (s.OptEN || s.OptCT)
        AddLogonBlock(lines, app, false, true);
    lines << QString();
    if (mode == QLatin1String("IM"))
        lines << kDashLine;
    if (mode == QLatin1String("EM")) {
        if (s.OptPT)
            lines << kPtStartLine;
        if (s.OptEN || s.OptCT)
            lines << kEnStartLine;
    }
    lines << QString();
    AppendToLog(app, lines);
}

void WriteExportLogHeader(App& app)
{
    app.err.Clear();
    const Settings& s = app.settings;
    if (s.OptELNew)
        DeleteLog(app);

    QStringList lines{QString(), ProductLine(app)};
    if (s.OptPT) {
        lines << QString();
        AddLogonBlock(lines, app, true, false);
        if (s.ChWbs)
            lines << QStringLiteral("Perfil Projeto: ") + s.PerfilProj;
        if (s.ChNet)
            lines << QStringLiteral("Perfil Rede   : ") + s.PerfilNet;
        lines << QStringLiteral("Tipo          : ") + s.TipoNet;
        lines << QStringLiteral("Centro        : ") + s.PlantNet;
        lines << QStringLiteral("MRP           : ") + s.MrpNet;
        if (!s.ProjCal.isEmpty())
            lines << QStringLiteral("Calendário    : ") + s.ProjCal;
        lines << QStringLiteral("Versão Project: ") + app.startup.gProjVersion + QStringLiteral(" Português");
        AddMember(lines, app, QStringLiteral("SAP Release   : "), Member::Release);
        lines << QString() << kPtStartLine << QString();
    }
    if (s.OptEN || s.OptCT) {
        lines << QString();
        AddLogonBlock(lines, app, false, false);
        if (s.ChWbs)
            lines << QStringLiteral("Project Profile: ") + s.PerfilProj;
        if (s.ChNet)
            lines << QStringLiteral("Network Profile: ") + s.PerfilNet;
        lines << QStringLiteral("Type           : ") + s.TipoNet;
        lines << QStringLiteral("Plant          : ") + s.PlantNet;
        lines << QStringLiteral("MRP            : ") + s.MrpNet;
        if (!s.ProjCal.isEmpty())
            lines << QStringLiteral("Calendar       : ") + s.ProjCal;
        if (s.OptEN)
            lines << QStringLiteral("Project Version: ") + app.startup.gProjVersion + QStringLiteral(" English");
        if (s.OptCT)
            lines << QStringLiteral("Project Version: ") + app.startup.gProjVersion + QStringLiteral(" Custom");
        AddMember(lines, app, QStringLiteral("SAP Release    : "), Member::Release);
        lines << QString() << kEnStartLine << QString();
    }
    AppendToLog(app, lines);
}

void ShowReturnMessage(App& app)
{
    if (!app.maintain.gReturn)
        rt::Raise(rt::kObjectNotSet);
    app.ui.MsgBox(app.maintain.gReturn->Value(QStringLiteral("MESSAGE")).toString());
}

void OpenErrorLog(App& app)
{
    if (!app.settings.ChEL)
        return;
    const QString path = ErrorLogPath(app);
    const QString program = FindExecutableFor(app, path);
    try {
        if (!QFile::exists(path))
            rt::Raise(rt::kFileNotFound);
        app.services.programs->Start(program, {path});
    } catch (const rt::RuntimeError&) {
        app.ui.MsgBox(QStringLiteral("Nenhuma Mensagem de Erro"));
    }
}
