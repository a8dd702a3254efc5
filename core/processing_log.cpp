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

// Gathers a run's header as a list of lines from the settings, the clock and the SAP logon, then
// hands the finished list to AppendToLog in one call. When OptELNew is set, a header may first
// delete the old log, so the append that follows begins a new file. OptPT selects Portuguese lines
// and OptEN or OptCT English ones; the two tests are independent, so one header can hold both
// languages. The last two functions face the user instead: one shows SAP's return message, the
// other opens the log.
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
        // Has to run before the header is appended; the other way round the new header would be
        // deleted with the old log.
        rt::Kill(ErrorLogPath(app));
    } catch (const rt::RuntimeError& e) {
        // A first run has no log yet: the run creates it.
        if (e.number() == rt::kFileNotFound)
            return;
        // A failed deletion does not stop the run: after the boxes the caller goes on and appends
        // its header to the old log.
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
    // Tested before Connection() is reached through the pointer; the empty result lets AddMember
    // leave out the line.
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
    // Reached only by a value outside the enumerators, since each case above returns.
    return std::nullopt;
}

void AddMember(QStringList& lines, App& app, const QString& label, Member member)
{
    // Only a missing control drops the line; a member that is an empty text still gets its label.
    if (const auto value = ConnectionMember(app, member))
        lines << label + *value;
}

QString ProjectLine(const App& app)
{
    return app.settings.Project + QStringLiteral(" - ") + app.settings.ProjDesc;
}

QString ProcessLine(const App& app)
{
    // The clock is read once, so the time and the date on the line belong to the same moment even
    // around midnight.
    const QDateTime now = app.clock->Now();
    return app.transfer.gProcessTitle + QStringLiteral(" - ") + now.time().toString(app.locale.longTimeFormat) +
           QLatin1Char(' ') + now.date().toString(app.locale.shortDateFormat);
}

// The project, process and logon lines of one language; the release line only when asked.
void AddLogonBlock(QStringList& lines, App& app, bool portuguese, bool withRelease)
{
    // Both label arrays share one order: 0 is the project, 1 the process, and 2 + i belongs to
    // members[i]. A new entry has to go to the same place in both arrays and in members.
    static const char* const pt[] = {"Projeto       : ", "Processo      : ", "Sistema       : ", "Cliente       : ",
                                     "Usuário       : ", "Idioma        : ", "SAP Release   : "};
    static const char* const en[] = {"Project        : ", "Process        : ", "System         : ", "Client         : ",
                                     "User           : ", "Language       : ", "SAP Release    : "};
    const char* const* label = portuguese ? pt : en;
    lines << QString::fromUtf8(label[0]) + ProjectLine(app);
    lines << QString::fromUtf8(label[1]) + ProcessLine(app);
    const Member members[] = {Member::System, Member::Client, Member::User, Member::Language, Member::Release};
    // Release stands last in members so that a bound of 4 leaves out just that line. The export
    // header asks for this and writes the release itself at the end of its block.
    for (int i = 0; i < (withRelease ? 5 : 4); ++i)
        AddMember(lines, app, QString::fromUtf8(label[2 + i]), members[i]);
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

// With Portuguese and English both on, the Portuguese line comes first. OptEN and OptCT together
// still give a single English line, and with no option set nothing is added.
void AddInLogLanguages(QStringList& lines, const Settings& s, const QString& en, const QString& pt)
{
    if (s.OptPT)
        lines << pt;
    if (s.OptEN || s.OptCT)
        lines << en;
}

void WriteLogHeader(App& app, const QString& code, const QString& mode)
{
    app.err.Clear();
    const Settings& s = app.settings;
    // Only these three codes may start a new log; under another code, such as "TR", the header is
    // appended to what is there even when OptELNew is set.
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
    // "IM" closes the header with a plain rule, "EM" with a start line per language in use;
    // another mode gets neither.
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

    // The labels of the export block in Portuguese and in English, in line order.
    struct Labels {
        const char *profile, *network, *type, *plant, *mrp, *calendar, *version, *release;
    };
    static const Labels pt{"Perfil Projeto: ", "Perfil Rede   : ", "Tipo          : ", "Centro        : ",
                           "MRP           : ", "Calendário    : ", "Versão Project: ", "SAP Release   : "};
    static const Labels en{"Project Profile: ", "Network Profile: ", "Type           : ", "Plant          : ",
                           "MRP            : ", "Calendar       : ", "Project Version: ", "SAP Release    : "};
    // Writes one language's whole block. The caller passes the version names as a list because the
    // English block can serve two settings at once.
    const auto block = [&](QStringList& lines, bool portuguese, QStringList versions) {
        const Labels& l = portuguese ? pt : en;
        const auto text = [](const char* label) { return QString::fromUtf8(label); };
        lines << QString();
        AddLogonBlock(lines, app, portuguese, false);
        // A profile line appears only when its check setting is on, while type, plant and MRP
        // below are written even if their values are empty.
        if (s.ChWbs)
            lines << text(l.profile) + s.PerfilProj;
        if (s.ChNet)
            lines << text(l.network) + s.PerfilNet;
        lines << text(l.type) + s.TipoNet << text(l.plant) + s.PlantNet << text(l.mrp) + s.MrpNet;
        if (!s.ProjCal.isEmpty())
            lines << text(l.calendar) + s.ProjCal;
        // One line per name: with OptEN and OptCT both set, the single English block carries two
        // version lines, one ending in "English" and one in "Custom".
        for (const QString& language : versions)
            lines << text(l.version) + app.startup.gProjVersion + QLatin1Char(' ') + language;
        AddMember(lines, app, text(l.release), Member::Release);
        lines << QString() << (portuguese ? kPtStartLine : kEnStartLine) << QString();
    };

    QStringList lines{QString(), ProductLine(app)};
    if (s.OptPT)
        block(lines, true, {QStringLiteral("Português")});
    if (s.OptEN || s.OptCT) {
        QStringList versions;
        if (s.OptEN)
            versions << QStringLiteral("English");
        if (s.OptCT)
            versions << QStringLiteral("Custom");
        block(lines, false, versions);
    }
    AppendToLog(app, lines);
}

void ShowReturnMessage(App& app)
{
    if (!app.maintain.gReturn)
        rt::Raise(rt::kObjectNotSet);
    QString message = app.maintain.gReturn->Value(QStringLiteral("MESSAGE")).toString();
    // SAP's "(see log)" means the log the program writes; a new user does not know where it is kept.
    if (message.contains(QLatin1String("see log"), Qt::CaseInsensitive))
        message += app.settings.OptPT ? QStringLiteral("\n\nO log está em R/3 System > Error Log.")
                                      : QStringLiteral("\n\nThe log is under R/3 System > Error Log.");
    app.ui.MsgBox(message);
}

void OpenErrorLog(App& app)
{
    if (!app.settings.ChEL)
        return;
    const QString path = ErrorLogPath(app);
    const QString program = FindExecutableFor(app, path);
    try {
        // Raising here sends a missing log down the same path as a program that fails to start, so
        // both end in the one message box.
        if (!QFile::exists(path))
            rt::Raise(rt::kFileNotFound);
        app.services.programs->Start(program, {path});
    } catch (const rt::RuntimeError&) {
        app.ui.MsgBox(QStringLiteral("Nenhuma Mensagem de Erro"));
    }
}
