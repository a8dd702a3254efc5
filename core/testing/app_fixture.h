// SPDX-License-Identifier: MIT
#pragma once
// A fresh App for one test: a temporary program folder (with Vek.ini absent and Vek.mpp present unless
// asked otherwise), a temporary folder for the planning application's global template, scripted ports,
// recording Windows services and a fake clock. The main window is declared and wired as the program
// does it at start-up; nothing is loaded or shown until the test does it.
//
//     TestApp t;                         // or TestApp t({.planningApp = false});
//     Main(t.app);                       // start as the program does
//     t.script.msgbox.Answer(ui::vbOK);  // answers for message boxes, modal scripts on t.script.display
//     t.fakes.user->name = "maria";      // what the services answer and record
//
//     TestApp t({.sapSystem = true});    // a fresh simulated SAP system behind the App's front end
//     ASSERT_TRUE(t.LogOn());            // the connect command with the demo logon queued

#include "core/app.h"
#include "platform/ui/testing/scripted_ports.h"
#include "tests/fixtures/golden.h"
#include "tests/platform/sapsim/sap_fixture.h"

#include <QDateTime>
#include <memory>

namespace coretest
{

struct TestAppOptions {
    bool itemsFile = true;   // Vek.mpp in the program folder
    bool planningApp = true; // the planning application can be created
    QString planningVersion = QStringLiteral("10.0");
    rt::LocaleProfile locale = rt::LocaleProfile::EnglishUS();
    QDateTime now = QDateTime(QDate(2026, 1, 5), QTime(9, 0)); // a Monday morning
    // A simulated SAP system in a temporary folder with a scripted logon dialog; without it the App has
    // no SAP front end (creating the SAP controls fails as on a machine without them).
    bool sapSystem = false;
};

// Options for an App with a fresh simulated SAP system.
inline TestAppOptions WithSapSystem()
{
    TestAppOptions o;
    o.sapSystem = true;
    return o;
}

// The user's own words for the relation types and the flags, as a planner may type them in the options.
void TypeCustomWords(Settings& s);

// The values of one field of an SAP table, row by row (what a recorded call passed, for example).
QStringList TableColumn(const sapgui::TablePtr& table, const QString& field);

class TestApp
{
  public:
    explicit TestApp(TestAppOptions options = {});

    testsupport::TempFolder folder;
    testsupport::TempFolder config;
    ui::testing::ScriptedPorts script;
    winsvc::RecordingWinServices fakes;
    rt::FakeClock* clock = nullptr; // owned by app
    int endProcessCalls = 0;
    std::unique_ptr<testsupport::SapFixture> sap; // with sapSystem
    App app;

    App* operator->() { return &app; }

    // Queues an answer for the next logon dialog: the demo logon, changed by edit when given.
    void QueueLogon(const std::function<void(sapgui::LogonData&)>& edit = {});
    // Runs the connect command with the demo logon queued; whether the App is connected afterwards.
    bool LogOn();
};

} // namespace coretest
