// SPDX-License-Identifier: MIT
#pragma once
// The App context: the few records of shared state that the program's forms and operations reach.
// The program holds one; each test builds a fresh one over a temporary program folder and fakes.

#include "core/settings.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/locale_profile.h"
#include "platform/runtime/program_folder.h"
#include "platform/runtime/runtime_error.h"

#include <memory>

struct App {
    explicit App(rt::ProgramFolder folder, std::unique_ptr<rt::Clock> clockSource = std::make_unique<rt::SystemClock>(),
                 rt::LocaleProfile localeProfile = rt::LocaleProfile::System())
        : programFolder(std::move(folder)), clock(std::move(clockSource)), locale(std::move(localeProfile))
    {
    }

    rt::ProgramFolder programFolder;
    std::unique_ptr<rt::Clock> clock;
    rt::LocaleProfile locale;
    rt::Err err; // the pending error of steps run with errors trapped

    Settings settings;
};
