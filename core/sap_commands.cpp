// SPDX-License-Identifier: MIT
#include "core/sap_commands.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/sap_connection.h"
#include "options/fopcoes.h"
#include "options/fresources.h"

// Hangs lambdas on the Click handlers of the main window's menu items; they hold app by reference,
// so app must outlive the window.
void WireSapCommands(App& app)
{
    fvek& f = app.fvek();
    f.mconectar.Click = [&app] { mconectar_Click(app); };
    f.mdesconectar.Click = [&app] { DisconnectR3(app); };
    f.msapsysinfo.Click = [&app] { ShowSapSystemInfo(app); };
    f.msaplogon.Click = [&app] { msaplogon_Click(app); };
    f.mrecursos.Click = [&app] {
        // Shown modeless, so the main window stays usable beside it, unlike the options below.
        fresources& window = app.fresources();
        window.Show(ui::vbModeless);
        window.UserActivate();
    };
    f.mopcoes.Click = [&app] { app.fopcoes().Show(ui::vbModal); };
}
