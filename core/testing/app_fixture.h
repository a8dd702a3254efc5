// SPDX-License-Identifier: MIT
#pragma once
// A fresh App for one test: a temporary program folder (with Vek.ini absent and Vek.mpp present unless
// asked otherwise), a temporary folder for the planning application's global template, scripted ports,
// recording Windows services and a fake clock. Nothing is loaded or shown until the test does it.
//
//     TestApp t;                         // or TestApp t({.planningApp = false});
//     Main(t.app);                       // start as the program does
//     t.script.msgbox.Answer(ui::vbOK);  // answers for message boxes, modal scripts on t.script.display
//     t.fakes.user->name = "maria";      // what the services answer and record

#include "core/app.h"
#include "platform/ui/testing/scripted_ports.h"
#include "tests/fixtures/golden.h"

#include <QDateTime>

namespace coretest
{

struct TestAppOptions {
    bool itemsFile = true;      // Vek.mpp in the program folder
    bool planningApp = true;    // the planning application can be created
    QString planningVersion = QStringLiteral("10.0");
    rt::LocaleProfile locale = rt::LocaleProfile::EnglishUS();
    QDateTime now = QDateTime(QDate(2026, 1, 5), QTime(9, 0)); // a Monday morning
};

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
    App app;

    App* operator->() { return &app; }
};

} // namespace coretest
