// SPDX-License-Identifier: MIT
#include "tests/platform/sapsim/sap_fixture.h"

namespace testsupport {

// Builds a simulated system inside a temporary folder and hands out controls logged on to it. The
// host works on paths in that folder and the front end holds a pointer to the scripted dialog, so
// the member order in the header matters: folder, host and dialog are declared before what uses
// them. The demo logon data feeds both silent logons.
SapFixture::SapFixture()
    : demo(sapsim::DemoSettings()),
      host(sapsim::SapPaths{folder.File(QStringLiteral("config")), folder.File(QStringLiteral("data"))},
           sapsim::HashStrength::Minimal),
      frontEnd(host.FrontEndConfig(&ui, std::make_shared<rt::LocaleProfile>(rt::LocaleProfile::EnglishUS())))
{
    // Asking for the list creates the demo system on first use, so the lookup below has an entry
    // to dereference.
    const auto list = host.Systems();
    system = host.SystemAt(host.DatabasePath(*list.Find(demo.systemId)));
    system->SetRecording(true);
}

sapgui::LogonData SapFixture::DemoLogon() const
{
    return sapgui::LogonData{demo.description, demo.systemId, {}, {}, demo.client, demo.user, demo.password,
                             demo.language};
}

void SapFixture::AddEmptyClient(const QString& client)
{
    system->AddClient(client, QStringLiteral("Client %1").arg(client));
    sapsim::LoadSeed(*system, client, sapsim::SeedContent::CustomizingOnly);
    system->AddUser(client, demo.user, demo.password);
}

void SapFixture::Fill(sapgui::Connection& c, const sapgui::LogonData& data)
{
    c.System = data.system;
    c.SystemID = data.systemId;
    c.client = data.client;
    c.User = data.user;
    c.Password = data.password;
    c.Language = data.language;
}

std::shared_ptr<sapgui::BapiControl> SapFixture::LoggedOnBapi()
{
    auto bapi = frontEnd.CreateBapiControl();
    Fill(bapi->Connection(), DemoLogon());
    // A failed logon is recorded as a test failure, but the control is still returned.
    EXPECT_TRUE(bapi->Connection().Logon(0, true));
    return bapi;
}

std::shared_ptr<sapgui::FunctionsControl> SapFixture::LoggedOnFunctions()
{
    auto functions = frontEnd.CreateFunctionsControl();
    Fill(functions->Connection(), DemoLogon());
    EXPECT_TRUE(functions->Connection().Logon(0, true));
    return functions;
}

} // namespace testsupport
