// SPDX-License-Identifier: MIT
#pragma once
// The planning application speaks the program's language: relation types and Yes/No in English, in
// Portuguese, or in the user's own words (OptCT), so that what the program writes into a plan and reads
// back from it are the same words. Run whenever the program creates or reaches the application.

struct App;
namespace msp
{
class Application;
}

void SetPlanningLanguage(App& app);
// Creates (or reaches) the planning application as gMSProject, speaking the program's language.
msp::Application& ReachPlanningApplication(App& app);
