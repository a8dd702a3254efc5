// SPDX-License-Identifier: MIT
#pragma once
// The demo system behind a started main window, with the logon queued: the imports as a user runs them
// from the menus, the dialogs played by scripts.

#include "core/testing/app_fixture.h"

#include <functional>

class fexpimp;
class fimportnet;
namespace msp
{
class Project;
}

namespace importtest
{

struct MenuImport {
    MenuImport();
    void Sql(const QString& statement);
    // Project > Import of the first project listed (VK-1000); boxes plays the user on the dialog before OK.
    void ImportProject(const std::function<void(fexpimp&)>& boxes = {});
    // Network > Import with script playing the user in the network dialog; Cancel unless the script left it.
    void InNetworkDialog(const std::function<void(fimportnet&)>& script);
    // Network > Import of the first two networks of plant 2100 (000004000001 and 001000000100).
    void ImportNetworks();
    msp::Project& Plan();
    QString Status();
    coretest::TestApp t;
};

} // namespace importtest
