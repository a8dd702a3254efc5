// SPDX-License-Identifier: MIT
#pragma once
// What start-up learns and keeps for the whole run: the program's version and the planning
// application's facts (list separator, version), and the application object the commands drive.

#include "platform/msproject/application.h"
#include "platform/msproject/plan_date.h"

#include <QString>
#include <memory>

struct StartupState {
    QString gAppVersion;  // "major.minor.revision"
    QString gListSep;     // the planning application's list separator; ";" without it
    QString gListSepMark; // gListSep followed by "_"
    QString gProjVersion; // "2000", "2002" or empty
    // The application object the program drives; empty when released.
    std::shared_ptr<msp::Application> gMSProject;
    // Start and finish of the plan opened last (the export sends them as the project's dates).
    msp::PlanDate gProjStart;
    msp::PlanDate gProjFinish;
};
