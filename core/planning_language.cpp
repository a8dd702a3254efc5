// SPDX-License-Identifier: MIT
#include "core/planning_language.h"

#include "core/app.h"

// Copies the relation words, the Yes/No words and the language choice from the settings into the
// planning application; without gMSProject it does nothing.
void SetPlanningLanguage(App& app)
{
    if (!app.startup.gMSProject)
        return;
    msp::Application& msp = *app.startup.gMSProject;
    const Settings& s = app.settings;
    msp.SetCustomWords({s.tipoFS, s.tipoSS, s.tipoFF, s.tipoSF}, s.flagYes, s.flagNo);
    using L = msp::Application::Language;
    msp.SetLanguage(s.OptPT ? L::Portuguese : s.OptCT ? L::Custom : L::English);
}

msp::Application& ReachPlanningApplication(App& app)
{
    // Stored before the next call, because SetPlanningLanguage returns early while gMSProject is
    // empty.
    app.startup.gMSProject = app.msproject.CreateObject();
    SetPlanningLanguage(app);
    return *app.startup.gMSProject;
}
