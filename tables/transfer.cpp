// SPDX-License-Identifier: MIT
#include "tables/transfer.h"

#include "core/app.h"
#include "core/sap_connection.h"
#include "core/status_message.h"

namespace tables
{

int16_t ReconnectSystemClient(App& app)
{
    const Settings& s = app.settings;
    const sapgui::Connection& source = app.sap.gBapi->Connection();
    // Copied before the logoff, because the connection behind the reference is replaced by the
    // next logon. The loop below compares with these copies and must not read source again.
    const QString sourceSystem = source.System;
    const QString sourceClient = source.client;
    const QString sourceText =
        source.System + QStringLiteral(" / ") + source.client + QStringLiteral(" / ") + source.User;
    QString notice;
    if (s.OptPT)
        notice = QStringLiteral("Você será desconectado agora e solicitado a reconectar em outro SISTEMA/MANDANTE\n"
                                "para transferir o projeto ") +
                 s.Project + QStringLiteral(" proveniente de ") + sourceText;
    else
        notice = QStringLiteral("You will be disconnected now in order to reconnect to another SYSTEM/CLIENT\n"
                                "for transfer the project ") +
                 s.Project + QStringLiteral(" from ") + sourceText;
    // Asked before the first LogoffR3, so that Cancel leaves the user logged on to the source.
    if (app.ui.MsgBox(notice, ui::vbOKCancel) == ui::vbCancel) {
        SetStatusMessage(app,
                         s.OptPT ? QStringLiteral("Exportação cancelada!") : QStringLiteral("Exportation canceled!"));
        return 0;
    }
    // Each round logs off and on again. It ends with 0 when no connection results, or with 1 when
    // system or client differs; otherwise the user is told and asked again.
    while (true) {
        LogoffR3(app);
        mconectar_Click(app);
        if (!app.sap.gConnected)
            return 0;
        const sapgui::Connection& target = app.sap.gBapi->Connection();
        // The same system and client, whatever the user, is no target.
        if (target.System != sourceSystem || target.client != sourceClient) {
            // Leaving client 100 of a system for client 200 of the same one is accepted, and
            // "system/100" is kept. It is stored only on success, in the slash form that
            // TargetText also uses, because Route puts both into the transfer record.
            app.transfer.gTransferSource = sourceSystem + QLatin1Char('/') + sourceClient;
            return 1;
        }
        app.ui.MsgBox(s.OptPT ? QStringLiteral("Você se conectou no mesmo SISTEMA/MANDANTE. Tente novamente")
                              : QStringLiteral("You have connected in the same SYSTEM/CLIENT. Try again"));
    }
}

} // namespace tables
