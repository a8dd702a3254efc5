// SPDX-License-Identifier: MIT
// The SAP connection against a fresh simulated system: the happy path with its status panel, connecting
// while connected, each failure of the connect, log-off, system information and the SAP Logon command.

#include "core/app.h"
#include "core/fbitmap.h"
#include "core/fvek.h"
#include "core/sap_connection.h"
#include "core/testing/app_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{

// Runs the connection commands on a TestApp whose logon dialogs and message boxes answer from
// scripts queued beforehand, then checks what is left behind: gConnected, the two controls gBapi
// and gFunctions, and the status bar. The connection in gBapi shows the logon dialog and the RFC
// one in gFunctions logs on after it without a dialog, so dialogsShown tells how far a connect
// went. Panel picks a part of the status bar: 2 holds the connection text, and 1 ends empty after
// a connect that is given up. Each pass builds its own TestApp, so no logon state carries over.
ui::StatusPanel Panel(TestApp& t, int index)
{
    return t->fvek().StatusBar1.Panels(index);
}

// Connects again while the BAPI connection stays logged on and the RFC one logs on with a wrong password.
void ConnectWithRefusedRfcLogon(TestApp& t)
{
    // The logon has to come first because the next lines reach through gFunctions and gBapi, which
    // a successful connect leaves set. A failed ASSERT leaves this helper but not the test that
    // called it.
    ASSERT_TRUE(t.LogOn());
    t->sap.gFunctions->Connection().Logoff();
    // The RFC logon takes its data from the BAPI connection. That one is still logged on, so the
    // changed password does not disturb it and is met first by the RFC side.
    t->sap.gBapi->Connection().Password = QStringLiteral("not the password");
    t->sap.gConnected = false;
    // Two boxes come up: the one for a BAPI connection that is already on, then the RFC failure,
    // which the callers read with texts().last().
    t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK);
    mconectar_Click(t.app);
}

bool RfcLoggedOn(TestApp& t)
{
    // The pointer is tested first, so a released gFunctions gives false instead of a null access.
    return t->sap.gFunctions && t->sap.gFunctions->Connection().IsConnected() == 1;
}

} // namespace

TEST(SapConnection, ConnectLogsBothControlsOnWithOneDialog)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    EXPECT_EQ(t.sap->ui.dialogsShown, 1) << "the RFC connection logs on silently";
    EXPECT_TRUE(RfcLoggedOn(t));
    // The logon language is the two-letter EN, as the tooltip below shows, while gLogonLanguage
    // keeps the one-letter key.
    EXPECT_EQ(t->sap.gLogonLanguage, QStringLiteral("E"));
    EXPECT_EQ(t->sap.gBapi->Connection().System, QStringLiteral("DEV")) << "the system's ID, not its description";
    // The blank at the end belongs to the text, as it does in "Disconnected ".
    EXPECT_EQ(Panel(t, 2).Text(), QStringLiteral("DEV 100 VEKDEMO "));
    EXPECT_EQ(Panel(t, 2).ToolTipText(), QStringLiteral("VEKDEMO DEV 100 EN SN00 localhost"));
    EXPECT_EQ(Panel(t, 2).Picture(), t->fbitmap().imstatus(1).Picture());
    EXPECT_TRUE(t.script.msgbox.prompts().isEmpty());
}

TEST(SapConnection, PortugueseLogonGivesLanguageKeyP)
{
    TestApp t(coretest::WithSapSystem());
    // The lambda changes just the language of the prepared logon data; user and password stay
    // valid, so the logon still succeeds.
    t.QueueLogon([](sapgui::LogonData& d) { d.language = QStringLiteral("PT"); });
    mconectar_Click(t.app);
    ASSERT_TRUE(t->sap.gConnected);
    EXPECT_EQ(t->sap.gLogonLanguage, QStringLiteral("P"));
}

TEST(SapConnection, ConnectingWhileConnectedShowsTheAlreadyConnectedBox)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    t->sap.gConnected = false; // as a failed parameter set-up leaves it
    t.script.msgbox.Answer(ui::vbOK);
    // Raising the menu item's event also checks that it is wired to the connect routine.
    t->fvek().mconectar.Click.Raise();
    EXPECT_TRUE(t->sap.gConnected);
    EXPECT_EQ(t.sap->ui.dialogsShown, 1);
    // An ASSERT, because the next line indexes the list and must not run on an empty one.
    ASSERT_EQ(t.script.msgbox.prompts().size(), 1);
    const ui::MsgBoxPrompt& box = t.script.msgbox.prompts()[0];
    EXPECT_EQ(box.prompt, QStringLiteral("VEKDEMO is already connected to DEV   \n\nSystem: DEV\nClient: "
                                         "100\nLanguage: EN\nSystem Number: 00\nHost: localhost\nSAP Release: 46C"));
    EXPECT_EQ(box.Icon(), ui::vbInformation);
}

// One row per control that is switched off. bapiKept follows from the order of creation: gBapi
// comes before gFunctions, so it already exists when SAP.Functions turns out to be missing. The
// rows differ both in the missing control and in whether the file search finds saplogon, so they
// do not show which of the two selects the advice.
struct MissingCase {
    const char* progId;
    bool sapGuiFound;
    const char* component;
    const char* advice;
    bool bapiKept;
};

TEST(SapConnection, MissingComponentGivesOneMessageThenTheAdvice)
{
    const MissingCase cases[] = {
        {"SAP.BAPI.1", false, "SAP.BAPI.1", "To solve this problem please reinstall Vek", false},
        {"SAP.Functions", true, "SAP.Functions", "To solve this problem please reinstall ( update ) your SAPGUI",
         true}};
    for (const MissingCase& c : cases) {
        TestApp t(coretest::WithSapSystem());
        t->sapFrontEnd->SetComponentEnabled(QString::fromLatin1(c.progId), false);
        if (c.sapGuiFound)
            t.fakes.files->Place(QStringLiteral("saplogon"), QStringLiteral("/opt/sap/saplogon"));
        // One answer for the message about the component and one for the advice.
        t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK);
        mconectar_Click(t.app);
        EXPECT_FALSE(t->sap.gConnected);
        EXPECT_EQ(t.script.msgbox.texts(),
                  QStringList({QStringLiteral("Component ActiveX not installed:  ") + QString::fromLatin1(c.component) +
                                   QStringLiteral("\nSome files are missing!"),
                               QString::fromUtf8(c.advice)}));
        // value(1) is the advice box; if it never came up, value gives a default prompt rather
        // than an access outside the list.
        EXPECT_EQ(t.script.msgbox.prompts().value(1).Icon(), ui::vbInformation);
        EXPECT_EQ(bool(t->sap.gBapi), c.bapiKept) << c.progId;
        EXPECT_FALSE(t->sap.gFunctions);
        EXPECT_EQ(t.sap->ui.dialogsShown, 0);
        // The search for the SAP GUI runs once in both rows, also when it finds nothing.
        ASSERT_EQ(t.fakes.files->queries.size(), 1u);
        EXPECT_EQ(t.fakes.files->queries[0].root, QStringLiteral("c:\\"));
    }
}

TEST(SapConnection, CancelledOrRefusedLogonLeavesControlsDisconnected)
{
    for (const bool refuse : {false, true}) {
        TestApp t(coretest::WithSapSystem());
        // Text is put in first, so that the empty panel checked below proves the connect cleared
        // it.
        Panel(t, 1).SetText(QStringLiteral("busy"));
        if (refuse)
            t.QueueLogon([](sapgui::LogonData& d) { d.password = QStringLiteral("wrong"); });
        else
            t.sap->ui.QueueLogon(std::nullopt);
        mconectar_Click(t.app);
        EXPECT_FALSE(t->sap.gConnected);
        EXPECT_TRUE(t->sap.gBapi && t->sap.gFunctions) << "the controls stay";
        EXPECT_FALSE(RfcLoggedOn(t)) << "the RFC logon is not tried";
        EXPECT_EQ(Panel(t, 1).Text(), QString());
        EXPECT_EQ(Panel(t, 2).Text(), QStringLiteral("Disconnected "));
        EXPECT_TRUE(t.script.msgbox.prompts().isEmpty());
        // A wrong password is reported by SAP's own error display, hence one error there and no
        // message box; a cancelled dialog reports nothing.
        EXPECT_EQ(t.sap->ui.errors.size(), refuse ? 1 : 0);
    }
}

TEST(SapConnection, BlankLanguageAsksAgainUntilCancelled)
{
    TestApp t(coretest::WithSapSystem());
    // A blank and an empty language are both turned down, each with a message and a new dialog.
    // The cancel queued third ends the loop: three dialogs, two messages.
    t.QueueLogon([](sapgui::LogonData& d) { d.language = QStringLiteral(" "); });
    t.QueueLogon([](sapgui::LogonData& d) { d.language.clear(); });
    t.sap->ui.QueueLogon(std::nullopt);
    t.script.msgbox.Answer(ui::vbOK).Answer(ui::vbOK);
    mconectar_Click(t.app);
    EXPECT_EQ(t.sap->ui.dialogsShown, 3);
    EXPECT_EQ(t.script.msgbox.texts(), QStringList(2, QStringLiteral("Enter with the language, please")));
    EXPECT_FALSE(t->sap.gConnected);
    EXPECT_EQ(Panel(t, 2).Text(), QStringLiteral("Disconnected "));
    EXPECT_EQ(t->sap.gBapi->Connection().IsConnected(), 0);
}

TEST(SapConnection, RefusedRfcLogonReleasesBothControlsAndTheNextConnectStartsOver)
{
    TestApp t(coretest::WithSapSystem());
    ConnectWithRefusedRfcLogon(t);
    EXPECT_EQ(t.script.msgbox.texts().last(), QStringLiteral(" Connection to R/3 System RFC failed! "));
    EXPECT_FALSE(t->sap.gConnected);
    // Unlike a cancelled logon, which keeps the controls, a refused RFC logon drops both,
    // including the BAPI one that was still logged on.
    EXPECT_FALSE(t->sap.gBapi);
    EXPECT_FALSE(t->sap.gFunctions);
    EXPECT_EQ(Panel(t, 2).Text(), QStringLiteral("Disconnected "));

    ASSERT_TRUE(t.LogOn());
    // One dialog from the helper's first logon and one from this logon; the refused connect
    // between them showed none.
    EXPECT_EQ(t.sap->ui.dialogsShown, 2);
}

TEST(SapConnection, RefusedRfcLogonInPortuguese)
{
    TestApp t(coretest::WithSapSystem());
    t->settings.OptPT = true;
    ConnectWithRefusedRfcLogon(t);
    EXPECT_EQ(t.script.msgbox.texts().last(), QStringLiteral(" Conexão com R/3 System RFC não concluída! "));
}

TEST(SapConnection, LogoffWithoutControlsShowsTheLoggedOffState)
{
    TestApp t;
    // Without a SAP logon there is no SAP user to name, so the tooltip takes the name from this
    // fake.
    t.fakes.user->name = QStringLiteral("maria");
    Panel(t, 2).SetText(QStringLiteral("x"));
    LogoffR3(t.app);
    EXPECT_FALSE(t->sap.gConnected);
    EXPECT_EQ(Panel(t, 2).Text(), QStringLiteral("Disconnected "));
    EXPECT_EQ(Panel(t, 2).ToolTipText(), QStringLiteral("maria is not connected "));
    EXPECT_EQ(Panel(t, 2).Picture(), t->fbitmap().imstatus(0).Picture());
    EXPECT_TRUE(t.script.msgbox.prompts().isEmpty());
}

TEST(SapConnection, DisconnectCommandLogsOffAndReleases)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    t->fvek().mdesconectar.Click.Raise();
    EXPECT_FALSE(t->sap.gConnected);
    EXPECT_FALSE(t->sap.gBapi);
    EXPECT_FALSE(t->sap.gFunctions);
}

TEST(SapConnection, SystemInformationShowsSapsDialogOrDisconnectsOnFailure)
{
    TestApp t(coretest::WithSapSystem());
    ASSERT_TRUE(t.LogOn());
    t->fvek().msapsysinfo.Click.Raise();
    ASSERT_EQ(t.sap->ui.systemInformation.size(), 1);

    // The system drops the connections while gConnected is still true, so the loss comes to light
    // with the next call.
    t.sap->system->CutConnections();
    t.script.msgbox.Answer(ui::vbOK);
    t->fvek().msapsysinfo.Click.Raise();
    const QString text = t.script.msgbox.texts().value(0);
    // Just the two ends are compared; the error's own wording in between is left open.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Error : "))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" on SAPSystemInformation"))) << text.toStdString();
    EXPECT_FALSE(t->sap.gConnected);
    EXPECT_FALSE(t->sap.gBapi);
}

TEST(SapConnection, EnsureConnectedConnectsOnlyWhenNeeded)
{
    TestApp t(coretest::WithSapSystem());
    t.sap->ui.QueueLogon(std::nullopt);
    EXPECT_FALSE(EnsureConnected(t.app));
    t.QueueLogon();
    EXPECT_TRUE(EnsureConnected(t.app));
    EXPECT_TRUE(EnsureConnected(t.app));
    // The cancelled dialog and the successful one make two; the third call finds the connection up
    // and shows none.
    EXPECT_EQ(t.sap->ui.dialogsShown, 2);
}

TEST(SapLogonCommand, StartsTheSettingOrSearchesForTheProgram)
{
    TestApp t;
    t->settings.sSapLogon = QStringLiteral("/opt/sap/saplogon.exe");
    t->fvek().msaplogon.Click.Raise();
    ASSERT_EQ(t.fakes.programs->started.size(), 1u);
    EXPECT_EQ(t.fakes.programs->started[0].program, QStringLiteral("/opt/sap/saplogon.exe"));

    // From here the path in the settings can no longer be started, which forces the search; the
    // path that is found replaces the setting.
    t.fakes.programs->startable = [](const QString& p) { return p == QLatin1String("/home/u/saplogon"); };
    t.fakes.files->Place(QStringLiteral("saplogon"), QStringLiteral("/home/u/saplogon"));
    t->fvek().msaplogon.Click.Raise();
    EXPECT_EQ(t->settings.sSapLogon, QStringLiteral("/home/u/saplogon"));
    EXPECT_EQ(t.fakes.programs->started.back().program, QStringLiteral("/home/u/saplogon"));
    EXPECT_EQ(t.script.cursor.Pointer(), ui::vbDefault);
}

TEST(SapLogonCommand, FindsTheLogonProgramInstalledBesideVek)
{
    TestApp t;
    const QString beside = t.folder.File(QStringLiteral("saplogon"));
    QFile program(beside);
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.write("#!/bin/sh\n");
    program.close();
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    t->settings.sSapLogon = QStringLiteral("c:\\sapgui\\saplogon.exe");
    // With this check the path in the settings is refused and the file written above is accepted,
    // so that file has to exist before the click.
    t.fakes.programs->startable = winsvc::FakeProgramStarter::ExistingFile;
    ASSERT_TRUE(t->fvek().msaplogon.UserClick());
    EXPECT_EQ(t->settings.sSapLogon, beside);
    ASSERT_EQ(t.fakes.programs->started.size(), 1u);
    EXPECT_EQ(t.fakes.programs->started[0].program, beside);
    EXPECT_TRUE(t.fakes.files->queries.empty()) << "no search when it is installed";
}

TEST(SapLogonCommand, NotFoundAnywhereSaysSo)
{
    TestApp t;
    t->settings.sSapLogon = QStringLiteral("/gone/saplogon.exe");
    t.fakes.programs->startable = [](const QString&) { return false; };
    t.script.msgbox.Answer(ui::vbOK);
    t->fvek().msaplogon.Click.Raise();
    EXPECT_EQ(t.script.msgbox.texts(), QStringList(QStringLiteral(" Sorry. Saplogon.exe not found in c:\\ ")));
    // The path that failed is not kept: the setting ends up empty.
    EXPECT_EQ(t->settings.sSapLogon, QString());
    EXPECT_EQ(t.script.cursor.Pointer(), ui::vbDefault);
}
