// SPDX-License-Identifier: MIT
#pragma once
// A fresh simulated SAP system per test: a temporary folder with the demo system (seed loaded, demo
// user), a front end that reaches it, and a scripted logon dialog.

#include "platform/sapgui/bapi_control.h"
#include "platform/sapgui/connection.h"
#include "platform/sapgui/functions_control.h"
#include "platform/sapsim/host.h"
#include "platform/sapsim/seed.h"
#include "platform/sapsim/system.h"
#include "tests/fixtures/golden.h"

namespace testsupport {

class SapFixture {
public:
    SapFixture();

    // The demo logon (system, client, user, password, language); the password may be replaced.
    sapgui::LogonData DemoLogon() const;
    // Controls logged on silently with the demo logon.
    std::shared_ptr<sapgui::BapiControl> LoggedOnBapi();
    std::shared_ptr<sapgui::FunctionsControl> LoggedOnFunctions();
    static void Fill(sapgui::Connection& connection, const sapgui::LogonData& data);
    // A further client of the demo system with SAP's customizing and no project, and the demo user in it.
    void AddEmptyClient(const QString& client);

    TempFolder folder;
    sapsim::SeedSettings demo;
    sapsim::Host host;
    sapgui::ScriptedLogonUi ui;
    sapgui::FrontEnd frontEnd;
    std::shared_ptr<sapsim::System> system;
};

} // namespace testsupport
