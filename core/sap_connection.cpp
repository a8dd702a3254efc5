// SPDX-License-Identifier: MIT
#include "core/sap_connection.h"

#include "core/app.h"
#include "core/fbitmap.h"
#include "core/fvek.h"
#include "core/windows_services.h"

#include <QFileInfo>

namespace
{

const QString kDriveRoot = QStringLiteral("c:\\");
const QString kSapLogonProgram = QStringLiteral("saplogon");
const QString kDisconnected = QStringLiteral("Disconnected ");

// SAP's logon program is installed beside vek; a search of the drive is the last resort.
QString FindSapLogon(App& app)
{
    // Must be a file that can be run; a folder of that name does not count and leads to the drive
    // search.
    const QFileInfo beside(app.programFolder.InstalledFile(kSapLogonProgram));
    if (beside.isFile() && beside.isExecutable())
        return beside.absoluteFilePath();
    return FindFile(app, kDriveRoot, kSapLogonProgram);
}

ui::StatusPanel Panel(App& app, int index)
{
    return app.fvek().StatusBar1.Panels(index);
}

// Needs gBapi, so it may run only after LogonBapi has succeeded; the data shown is that of the
// BAPI connection. Picture 1 stands for connected, picture 0, set by LogoffR3, for disconnected.
void ShowConnected(App& app)
{
    sapgui::Connection& c = app.sap.gBapi->Connection();
    ui::StatusPanel panel = Panel(app, 2);
    panel.SetPicture(app.fbitmap().imstatus(1).Picture());
    panel.SetText(c.System + QLatin1Char(' ') + c.client + QLatin1Char(' ') + c.User + QLatin1Char(' '));
    panel.SetToolTipText(c.User + QLatin1Char(' ') + c.System + QLatin1Char(' ') + c.client + QLatin1Char(' ') +
                         c.Language + QStringLiteral(" SN") + c.SystemNumber + QLatin1Char(' ') + c.HostName);
}

// Only informs: LogonBapi treats an existing logon as success, and the connect goes on with the
// RFC connection afterwards.
void ShowAlreadyConnected(App& app)
{
    sapgui::Connection& c = app.sap.gBapi->Connection();
    const QString text = c.User + QStringLiteral(" is already connected to ") + c.SystemID + QStringLiteral("   ") +
                         QStringLiteral("\n\n") + QStringLiteral("System: ") + c.System + QLatin1Char('\n') +
                         QStringLiteral("Client: ") + c.client + QLatin1Char('\n') + QStringLiteral("Language: ") +
                         c.Language + QLatin1Char('\n') + QStringLiteral("System Number: ") + c.SystemNumber +
                         QLatin1Char('\n') + QStringLiteral("Host: ") + c.HostName + QLatin1Char('\n') +
                         QStringLiteral("SAP Release: ") + c.saprelease();
    app.ui.MsgBox(text, ui::vbInformation);
}

// The common end of the runtime errors caught during a logon. It changes no connection state, so a
// caller that must disconnect does so itself.
void ComponentMissing(App& app)
{
    app.ui.MsgBox(QStringLiteral("Wdtlog.ocx is missing!"));
    ShowMissingComponentHelp(app);
}

// A control that was never created counts as logged off, and so does a state other than 1.
bool LoggedOn(const std::shared_ptr<sapgui::Control>& control)
{
    return control && control->Connection().IsConnected() == 1;
}

} // namespace

// Passes gConnected by reference, so ConnectR3 changes the session's own flag while it works.
void mconectar_Click(App& app)
{
    ConnectR3(app, app.sap.gConnected);
}

bool EnsureConnected(App& app)
{
    if (!app.sap.gConnected)
        app.fvek().mconectar_Click();
    // Read again after the command, because a failed or abandoned logon leaves the flag false.
    return app.sap.gConnected;
}

// A blank logon language asks again, in a loop rather than through a nested connect.
void ConnectR3(App& app, bool& connected)
{
    for (;;) {
        // The flag serves here as the answer of CreateSapControls, so true means only that both
        // controls exist.
        CreateSapControls(app, connected);
        if (!connected)
            return;
        // Back to false until both logons are through: the returns below then leave the caller
        // with "not connected".
        connected = false;
        try {
            // The order matters: LogonFunctions copies its logon data from the BAPI connection,
            // and is not tried when that logon fails.
            if (!LogonBapi(app) || !LogonFunctions(app))
                return;
            // Only the first character is kept: "EN" becomes "E".
            app.sap.gLogonLanguage = app.sap.gBapi->Connection().Language.left(1);
            if (app.sap.gLogonLanguage.isEmpty() || app.sap.gLogonLanguage == QLatin1String(" ")) {
                app.ui.MsgBox(QStringLiteral("Enter with the language, please"));
                // Logs off but keeps the controls, so the next pass creates nothing and goes
                // straight back to the logon.
                LogoffR3(app);
                continue;
            }
            ShowConnected(app);
            // Set last, so an error while the status bar is filled still ends as not connected.
            connected = true;
            return;
        } catch (const rt::RuntimeError&) {
            ComponentMissing(app);
            return;
        }
    }
}

// Creates only the controls that are missing, and can therefore be called again after a logoff or
// a partial failure. ok is true only when both exist at the end.
void CreateSapControls(App& app, bool& ok)
{
    ok = false;
    app.err.Clear();
    // The make function creates the control and stores it in the session; progId is only for the
    // message. A failure is recorded in app.err and told to the user here, so the callers just
    // return.
    const auto create = [&](const QString& progId, auto make) {
        try {
            // Without a front end the same error is raised as for an object that cannot be
            // created, and the handler below reports it in the same way.
            if (!app.sapFrontEnd)
                rt::Raise(rt::kCannotCreateObject);
            make(*app.sapFrontEnd);
            return true;
        } catch (const rt::RuntimeError& e) {
            app.err.Set(e);
            app.ui.MsgBox(QStringLiteral("Component ActiveX not installed: ") + QLatin1Char(' ') + progId +
                          QLatin1Char('\n') + QStringLiteral("Some files are missing!"));
            ShowMissingComponentHelp(app);
            return false;
        }
    };
    if (!app.sap.gBapi &&
        !create(sapgui::kBapiProgId, [&](sapgui::FrontEnd& f) { app.sap.gBapi = f.CreateBapiControl(); }))
        return;
    // If this one fails, gBapi stays in place and the next attempt only has to create the
    // functions control.
    if (!app.sap.gFunctions && !create(sapgui::kFunctionsProgId,
                                       [&](sapgui::FrontEnd& f) { app.sap.gFunctions = f.CreateFunctionsControl(); }))
        return;
    ok = true;
}

// The interactive half of the logon. False means the user has been told or has given up the
// dialog, so ConnectR3 adds no message.
bool LogonBapi(App& app)
{
    try {
        sapgui::Connection& c = app.sap.gBapi->Connection();
        if (c.IsConnected() == 1) {
            ShowAlreadyConnected(app);
            return true;
        }
        if (c.Logon(0, false))
            return true;
        // A logon that did not succeed clears the run status in panel 1 too, so no old result
        // stands beside "Disconnected".
        Panel(app, 1).SetText(QString());
        Panel(app, 2).SetText(kDisconnected);
        return false;
    } catch (const rt::RuntimeError&) {
        ComponentMissing(app);
        return false;
    }
}

// The RFC connection logs on silently with the BAPI connection's data: no keystroke is queued that could
// confirm some other window.
bool LogonFunctions(App& app)
{
    try {
        sapgui::Connection& rfc = app.sap.gFunctions->Connection();
        if (rfc.IsConnected() == 1)
            return true;
        // Copied field by field before the logon, so that both connections go to the same system,
        // client and user. This needs a BAPI connection that is logged on.
        const sapgui::Connection& bapi = app.sap.gBapi->Connection();
        rfc.User = bapi.User;
        rfc.System = bapi.System;
        rfc.client = bapi.client;
        rfc.Language = bapi.Language;
        rfc.SystemID = bapi.SystemID;
        rfc.SystemNumber = bapi.SystemNumber;
        rfc.HostName = bapi.HostName;
        rfc.Password = bapi.Password;
        rfc.UseDefaultSystem = true;
        if (rfc.Logon(0, true))
            return true;
        const Settings& s = app.settings;
        if (s.OptPT)
            app.ui.MsgBox(QStringLiteral(" Conexão com R/3 System RFC não concluída! "));
        else if (s.OptEN || s.OptCT)
            app.ui.MsgBox(QStringLiteral(" Connection to R/3 System RFC failed! "));
        // The BAPI connection is given up as well, so the session never counts as connected with
        // only one half. This releases the controls that rfc and bapi refer to; neither may be
        // used after it.
        DisconnectR3(app);
        return false;
    } catch (const rt::RuntimeError&) {
        // Disconnects before the message, so the state is already settled while the user reads it.
        DisconnectR3(app);
        ComponentMissing(app);
        return false;
    }
}

// Keeps the controls themselves, which ConnectR3 relies on when it asks for the logon again.
void LogoffR3(App& app)
{
    const std::shared_ptr<sapgui::Control> controls[] = {app.sap.gBapi, app.sap.gFunctions};
    // Each control has its own try, so a failed logoff of the first does not keep the second
    // logged on.
    for (const std::shared_ptr<sapgui::Control>& control : controls) {
        try {
            if (LoggedOn(control))
                control->Connection().Logoff();
        } catch (const rt::RuntimeError&) {
        }
    }
    // Cleared even when a logoff raised an error, so the next command logs on again.
    app.sap.gConnected = false;
    // Errors are dropped here too: the disconnect must finish even if the status bar cannot be
    // updated.
    try {
        ui::StatusPanel panel = Panel(app, 2);
        panel.SetPicture(app.fbitmap().imstatus(0).Picture());
        panel.SetText(kDisconnected);
        panel.SetToolTipText(WindowsUserName(app) + QStringLiteral(" is not connected "));
    } catch (const rt::RuntimeError&) {
    }
}

void DisconnectR3(App& app)
{
    // Must come before the resets, since the logoff works through the controls.
    LogoffR3(app);
    app.sap.gBapi.reset();
    app.sap.gFunctions.reset();
}

// Connects first when needed. An error in the call is shown and the session dropped, so the next
// command starts with fresh controls.
void ShowSapSystemInfo(App& app)
{
    app.err.Clear();
    try {
        if (!EnsureConnected(app))
            return;
        app.sap.gBapi->Connection().SystemInformation();
    } catch (const rt::RuntimeError& e) {
        app.err.Set(e);
        app.ui.MsgBox(QStringLiteral("Error : ") + e.description() + QStringLiteral(" on SAPSystemInformation"));
        DisconnectR3(app);
    }
}

void ShowMissingComponentHelp(App& app)
{
    app.ui.cursor().Hourglass();
    const QString found = FindSapLogon(app);
    // The outcome of the search picks the advice: a logon program on the machine points to the SAP
    // front end as the part to renew, none to Vek.
    const QString advice = found.isEmpty()
                               ? QStringLiteral("To solve this problem please reinstall Vek")
                               : QStringLiteral("To solve this problem please reinstall ( update ) your SAPGUI");
    // Restored before the box opens, so the user does not answer it under an hourglass.
    app.ui.cursor().Restore();
    app.ui.MsgBox(advice, ui::vbInformation);
}

// Tries the stored path first and searches only when that start fails, since a search may have to
// go through the whole drive.
void msaplogon_Click(App& app)
{
    Settings& s = app.settings;
    app.ui.cursor().Hourglass();
    try {
        app.services.programs->Start(s.sSapLogon);
        app.ui.cursor().Restore();
        return;
    } catch (const rt::RuntimeError&) {
        app.err.Clear();
    }
    try {
        // The path found replaces the stored one, so the next start needs no search, and it is
        // kept if the settings are written.
        s.sSapLogon = FindSapLogon(app);
        app.services.programs->Start(s.sSapLogon);
        app.ui.cursor().Restore();
    } catch (const rt::RuntimeError&) {
        app.ui.cursor().Restore();
        app.ui.MsgBox(QStringLiteral(" Sorry. Saplogon.exe not found in c:\\ "));
    }
}
