// SPDX-License-Identifier: MIT
#pragma once
// The options dialog of a fresh App, loaded from the settings the test has set.

#include "core/testing/app_fixture.h"
#include "options/fopcoes.h"

namespace optionstest
{

inline fopcoes& Loaded(coretest::TestApp& t)
{
    fopcoes& f = t->fopcoes();
    ui::Load(f);
    return f;
}

} // namespace optionstest
