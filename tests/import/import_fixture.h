// SPDX-License-Identifier: MIT
#pragma once
// A small project held in memory, made row by row in the layouts of the simulated system, that takes every
// path of the import file: every line kind, three outline levels, an element listed before its parent,
// texts holding the list separator, ";", a double quote and letters of the code page beyond ASCII,
// resources from an activity and its element, durations in days, hours and months, constraints,
// relations of each kind with lags in days and months and a percent, a successor outside the project,
// and progress.

#include "core/testing/app_fixture.h"

#include <initializer_list>
#include <utility>

namespace importtest
{

using Cells = std::initializer_list<std::pair<const char*, QString>>;

struct FixtureProject {
    explicit FixtureProject(coretest::TestApp& t);
    // Appends a row to table and writes the cells.
    static int Row(const sapgui::TablePtr& table, Cells cells);

    coretest::TestApp& t;
};

// A logged-on App with the planning application created and the list separator of its locale.
struct ImportApp {
    ImportApp();
    coretest::TestApp t;
};

} // namespace importtest
