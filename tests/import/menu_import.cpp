// SPDX-License-Identifier: MIT
#include "tests/import/menu_import.h"

#include "core/app.h"
#include "core/fvek.h"
#include "core/startup.h"
#include "import/fexpimp.h"
#include "import/fimportnet.h"
#include "platform/msproject/project.h"
#include "platform/sapsim/database.h"

#include <gtest/gtest.h>

namespace importtest
{

// Plays the import commands of a running main window as clicks. Both dialog helpers register a
// script for the modal form first and only then click the menu item, because the form opens inside
// that click. ImportNetworks builds on InNetworkDialog, and all of them share the app and settings
// prepared by the constructor.
MenuImport::MenuImport() : t(coretest::WithSapSystem())
{
    Main(t.app);
    Settings& s = t->settings;
    s.OptEN = true;
    s.OptPT = s.OptCT = false;
    s.ChWbs = s.ChNet = true;
    t.QueueLogon();
}

void MenuImport::Sql(const QString& statement)
{
    t.sap->system->db().Exec(statement);
}

void MenuImport::ImportProject(const std::function<void(fexpimp&)>& boxes)
{
    t.script.display.OnModal<fexpimp>(QStringLiteral("fexpimp"), [boxes](fexpimp& f) {
        EXPECT_TRUE(f.cbprojeto.UserPick(0));
        if (boxes)
            boxes(f);
        f.cok.UserClick();
    });
    EXPECT_TRUE(t->fvek().mimportar.UserClick());
}

void MenuImport::InNetworkDialog(const std::function<void(fimportnet&)>& script)
{
    t.script.display.OnModal<fimportnet>(QStringLiteral("fimportnet"), [script](fimportnet& f) {
        script(f);
        // A script that clicked OK may already have closed the form; otherwise Cancel ends it so
        // the menu click can return.
        if (f.Loaded())
            f.ccancelar.UserClick();
    });
    EXPECT_TRUE(t->fvek().mimportarnetwork.UserClick());
}

void MenuImport::ImportNetworks()
{
    Settings& s = t->settings;
    // With the other two flags off, the dialog opens on the plant range.
    s.OptNet = s.OptTex = false;
    s.OptPlt = true;
    s.LowPlt = s.HighPlt = QStringLiteral("2100");
    InNetworkDialog([](fimportnet& f) {
        f.CUpdate.UserClick();
        EXPECT_TRUE(f.List1.UserClick(0));
        // Passing true adds row 1 to the selection and keeps row 0.
        EXPECT_TRUE(f.List1.UserClick(1, true));
        f.cok.UserClick();
    });
}

msp::Project& MenuImport::Plan()
{
    return t->startup.gMSProject->ActiveProject();
}

QString MenuImport::Status()
{
    return t->fvek().StatusBar1.Panels(1).Text();
}

} // namespace importtest
