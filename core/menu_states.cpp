// SPDX-License-Identifier: MIT
#include "core/menu_states.h"

#include "core/app.h"
#include "core/fvek.h"

namespace
{

// Enables or disables two fixed groups of main window items, each as a whole; the four public
// functions only fix the flag, so an item added to a list here follows both its Enable and its
// Disable call.
void SetCurveMenus(App& app, bool enabled)
{
    fvek& f = app.fvek();
    for (ui::Menu* item : {&f.mescala, &f.mimprimircurvas, &f.mcopiarcurvas, &f.mfecharcurvas})
        item->SetEnabled(enabled);
}

void SetTableMenus(App& app, bool enabled)
{
    fvek& f = app.fvek();
    for (ui::Menu* item : {&f.mtable, &f.mfields, &f.mmytable, &f.moptions, &f.mcloseqtable})
        item->SetEnabled(enabled);
}

} // namespace

void EnableCurveMenus(App& app) { SetCurveMenus(app, true); }
void DisableCurveMenus(App& app) { SetCurveMenus(app, false); }
void EnableTableMenus(App& app) { SetTableMenus(app, true); }
void DisableTableMenus(App& app) { SetTableMenus(app, false); }
