// SPDX-License-Identifier: MIT
// Logon through the controls' connection: the dialog, the silent logon, refusals and the lock.

#include "tests/platform/sapsim/sap_fixture.h"

#include "platform/runtime/runtime_error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Global because a Qt message handler is a plain function and cannot carry a list of its own. A
// test that uses it empties it first, or it would count the messages of an earlier test.
QStringList gMessages;

// While installed it stands in for the previous handler, so messages are collected and not
// printed.
void Capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    gMessages << message;
}

TEST(SapLogon, DialogLogonSetsTheConnectionProperties)
{
    testsupport::SapFixture sap;
    auto bapi = sap.frontEnd.CreateBapiControl();
    EXPECT_EQ(bapi->Connection().IsConnected(), 0);
    auto logon = sap.DemoLogon();
    // Typed in lower case on purpose: the connection must show the user in upper case after the
    // logon.
    logon.user = logon.user.toLower();
    // The scripted dialog answers with the logon queued here. The second argument of Logon chooses
    // the way: false shows the dialog, true logs on silently with the properties already set.
    sap.ui.QueueLogon(logon);
    ASSERT_TRUE(bapi->Connection().Logon(0, false));
    const auto& c = bapi->Connection();
    EXPECT_EQ(c.IsConnected(), 1);
    EXPECT_EQ(c.User, sap.demo.user.toUpper());
    EXPECT_EQ(c.SystemID, sap.demo.systemId);
    EXPECT_EQ(c.System, sap.demo.systemId) << "System is the ID the transfer files carry";
    EXPECT_EQ(c.client, sap.demo.client);
    EXPECT_EQ(c.Language, QStringLiteral("EN"));
    EXPECT_EQ(c.HostName, sap.demo.hostName);
    EXPECT_EQ(c.SystemNumber, sap.demo.systemNumber);
    EXPECT_EQ(c.saprelease(), QStringLiteral("46C"));

    // The RFC connection logs on silently with the copied data.
    auto functions = sap.frontEnd.CreateFunctionsControl();
    // The copy has to be made while the first connection is logged on, since its Logoff empties
    // the password that the silent logon needs.
    auto& r = functions->Connection();
    r.User = c.User;
    r.System = c.System;
    r.client = c.client;
    r.Language = c.Language;
    r.SystemID = c.SystemID;
    r.SystemNumber = c.SystemNumber;
    r.HostName = c.HostName;
    r.Password = c.Password;
    r.UseDefaultSystem = true;
    EXPECT_TRUE(r.Logon(0, true));
    // Still the one dialog of the BAPI logon, so the second connection asked nothing.
    EXPECT_EQ(sap.ui.dialogsShown, 1);

    bapi->Connection().Logoff();
    EXPECT_EQ(bapi->Connection().IsConnected(), 0);
    EXPECT_TRUE(bapi->Connection().Password.isEmpty());
    // Logging off ends the one connection only. The RFC connection has its own state and stays on.
    EXPECT_EQ(functions->Connection().IsConnected(), 1);
}

TEST(SapLogon, TheDialogOffersTheLastLogonButNeverThePassword)
{
    testsupport::SapFixture sap;
    auto first = sap.frontEnd.CreateBapiControl();
    auto logon = sap.DemoLogon();
    logon.language = QStringLiteral("pt");
    sap.ui.QueueLogon(logon);
    ASSERT_TRUE(first->Connection().Logon(0, false));
    // lastPrefill is what the dialog was offered when it opened, before the queued answer was
    // taken.
    EXPECT_TRUE(sap.ui.lastPrefill.user.isEmpty()) << "nothing to offer before the first logon";
    EXPECT_TRUE(testsupport::MatchesGolden(testsupport::ReadBytes(sap.host.paths().LastLogonFile()),
                                           QStringLiteral("platform/sapsim/golden/lastlogon.ini")));

    // The next start of the program: a new front end over the same folders.
    sapgui::ScriptedLogonUi again;
    // Nothing passes from the first front end to this one but the folders of the host, so whatever
    // it offers was read from the file.
    sapgui::FrontEnd next(sap.host.FrontEndConfig(&again, nullptr));
    auto second = next.CreateBapiControl();
    // An empty answer stands for a cancelled dialog. The logon fails, but the dialog has been
    // opened and its offer recorded.
    again.QueueLogon(std::nullopt);
    EXPECT_FALSE(second->Connection().Logon(0, false));
    const sapgui::LogonData& offered = again.lastPrefill;
    // The offer names the system in a form that the system list can look up. The ID is therefore
    // compared through the entry found, which must exist.
    EXPECT_EQ(sap.host.Systems().Find(offered.system)->systemId, sap.demo.systemId);
    EXPECT_EQ(offered.client, sap.demo.client);
    EXPECT_EQ(offered.user, sap.demo.user.toUpper());
    EXPECT_EQ(offered.language, QStringLiteral("PT"));
    EXPECT_TRUE(offered.password.isEmpty());
    EXPECT_FALSE(testsupport::ReadBytes(sap.host.paths().LastLogonFile()).contains(sap.DemoLogon().password.toUtf8()));
}

TEST(SapLogon, CancelWrongPasswordAndBlankLanguage)
{
    testsupport::SapFixture sap;
    auto bapi = sap.frontEnd.CreateBapiControl();
    sap.ui.QueueLogon(std::nullopt);
    EXPECT_FALSE(bapi->Connection().Logon(0, false));

    auto wrong = sap.DemoLogon();
    wrong.password = QStringLiteral("not-the-password");
    sap.ui.QueueLogon(wrong);
    EXPECT_FALSE(bapi->Connection().Logon(0, false));
    // value(0) gives an empty text when there is no error, so a missing message fails the check
    // instead of reading past the list. That it is the first one also shows that cancelling
    // reported nothing.
    EXPECT_EQ(sap.ui.errors.value(0), QStringLiteral("Name or password is incorrect (repeat logon)"));
    EXPECT_EQ(bapi->Connection().IsConnected(), 0);

    auto blank = sap.DemoLogon();
    blank.language.clear();
    sap.ui.QueueLogon(blank);
    // A blank language does not stop the logon, and no default is put in its place.
    EXPECT_TRUE(bapi->Connection().Logon(0, false));
    EXPECT_TRUE(bapi->Connection().Language.isEmpty());
}

TEST(SapLogon, FifthWrongPasswordInARowLocksTheUser)
{
    testsupport::SapFixture sap;
    auto bapi = sap.frontEnd.CreateBapiControl();
    auto wrong = sap.DemoLogon();
    wrong.password = QStringLiteral("wrong");
    // Four failures are one short of the lock. The data is filled in anew each time, so no attempt
    // depends on what a refused logon leaves in the connection.
    for (int i = 0; i < 4; ++i) {
        testsupport::SapFixture::Fill(bapi->Connection(), wrong);
        EXPECT_FALSE(bapi->Connection().Logon(0, true));
    }
    EXPECT_FALSE(sap.system->IsLocked(sap.demo.client, sap.demo.user));
    // A right one in between starts the count again.
    testsupport::SapFixture::Fill(bapi->Connection(), sap.DemoLogon());
    EXPECT_TRUE(bapi->Connection().Logon(0, true));
    bapi->Connection().Logoff();
    // Had the right logon not cleared the count, the first failure here would be the fifth and
    // would lock the user at i = 1 instead of i = 5.
    for (int i = 1; i <= 5; ++i) {
        testsupport::SapFixture::Fill(bapi->Connection(), wrong);
        EXPECT_FALSE(bapi->Connection().Logon(0, true));
        EXPECT_EQ(sap.system->IsLocked(sap.demo.client, sap.demo.user), i == 5) << "after failure " << i;
    }
    // The right password no longer helps once the user is locked. Only after the unlocking below
    // does the same data get through.
    testsupport::SapFixture::Fill(bapi->Connection(), sap.DemoLogon());
    EXPECT_FALSE(bapi->Connection().Logon(0, true));
    sap.system->LockUser(sap.demo.client, sap.demo.user, false);
    EXPECT_TRUE(bapi->Connection().Logon(0, true));
}

TEST(SapLogon, PasswordNeverReachesAFileOrTheLog)
{
    gMessages.clear();
    // Installed before the fixture is built and taken out after it is gone, so messages from
    // setting up and closing down are searched too.
    const QtMessageHandler previous = qInstallMessageHandler(Capture);
    QStringList passwords;
    {
        testsupport::SapFixture sap;
        passwords << sap.demo.password;
        const QString other = QStringLiteral("Xq7-unique-secret");
        passwords << other;
        sap.system->AddUser(sap.demo.client, QStringLiteral("SECOND"), other);
        auto bapi = sap.frontEnd.CreateBapiControl();
        auto logon = sap.DemoLogon();
        logon.user = QStringLiteral("SECOND");
        logon.password = other;
        sap.ui.QueueLogon(logon);
        EXPECT_TRUE(bapi->Connection().Logon(0, false));
        // The wrong password contains the right one, so a message that quotes the failed attempt
        // is caught by either entry of the list.
        logon.password = QStringLiteral("wrong-") + other;
        passwords << logon.password;
        testsupport::SapFixture::Fill(bapi->Connection(), logon);
        EXPECT_FALSE(bapi->Connection().Logon(0, true));

        // The search runs while the system is still open, so files that exist only during its life
        // are read as well.
        QDirIterator files(sap.folder.path(), QDir::Files, QDirIterator::Subdirectories);
        int seen = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            ++seen;
            for (const QString& p : passwords) {
                EXPECT_FALSE(bytes.contains(p.toUtf8())) << file.fileName().toStdString();
                // A password that was merely encoded in Base64 before it was stored counts as
                // written too.
                EXPECT_FALSE(bytes.contains(p.toUtf8().toBase64())) << file.fileName().toStdString();
            }
        }
        EXPECT_GE(seen, 2); // the system list and the database
    }
    qInstallMessageHandler(previous);
    // With no messages captured the loop below would pass without checking anything.
    EXPECT_FALSE(gMessages.isEmpty());
    for (const QString& message : gMessages)
        for (const QString& p : passwords)
            EXPECT_FALSE(message.contains(p)) << message.toStdString();
}

TEST(SapLogon, TheLogTellsOfOneLogonOncePerUser)
{
    testsupport::SapFixture sap;
    auto bapi = sap.frontEnd.CreateBapiControl();
    auto functions = sap.frontEnd.CreateFunctionsControl();
    gMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(Capture);
    // Counts the messages so far that contain "logged on". The counts are taken into variables, so
    // that the previous handler is back before anything is compared.
    auto loggedOn = [] { return int(gMessages.filter(QStringLiteral("logged on")).size()); };
    // The program's logon: the dialog for the BAPI connection, then the RFC connection silently.
    sap.ui.QueueLogon(sap.DemoLogon());
    EXPECT_TRUE(bapi->Connection().Logon(0, false));
    testsupport::SapFixture::Fill(functions->Connection(), sap.DemoLogon());
    EXPECT_TRUE(functions->Connection().Logon(0, true));
    // Two connections of the same user are on at this point, and they must have given one message
    // between them.
    const int once = loggedOn();
    bapi->Connection().Logoff();
    functions->Connection().Logoff();
    sap.ui.QueueLogon(sap.DemoLogon());
    EXPECT_TRUE(bapi->Connection().Logon(0, false));
    const int twice = loggedOn();
    qInstallMessageHandler(previous);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(twice, 2) << "a logon after both ended is told again";
}

TEST(SapLogon, SwitchedOffComponentCannotBeCreated)
{
    testsupport::SapFixture sap;
    sap.frontEnd.SetComponentEnabled(sapgui::kBapiProgId, false);
    try {
        // Asked for in lower case, so the switch has to hold whatever the spelling of the name.
        sap.frontEnd.CreateObject(QStringLiteral("sap.bapi.1"));
        FAIL() << "created a switched-off component";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), 429);
    }
    EXPECT_NE(sap.frontEnd.CreateObject(sapgui::kFunctionsProgId), nullptr);
    // Switching the component on again takes effect in the same front end. The cast also checks
    // that the object created is the BAPI control and not just some object.
    sap.frontEnd.SetComponentEnabled(sapgui::kBapiProgId, true);
    EXPECT_NE(std::dynamic_pointer_cast<sapgui::BapiControl>(sap.frontEnd.CreateObject(sapgui::kBapiProgId)), nullptr);
}

TEST(SapLogon, SystemInformationGoesToTheDialog)
{
    testsupport::SapFixture sap;
    auto bapi = sap.LoggedOnBapi();
    bapi->Connection().SystemInformation();
    ASSERT_EQ(sap.ui.systemInformation.size(), 1);
    EXPECT_TRUE(sap.ui.systemInformation[0].contains(QStringLiteral("46C")));
}

} // namespace
