// SPDX-License-Identifier: MIT
#pragma once

#include "msp_fixture.h"

namespace msptest
{

// A small plan: a summary with three activities, a milestone and a second phase.
inline msp::Project& SmallPlan(MspFixture& f)
{
    msp::Project& p = f.NewPlan();
    // Returns the task so that further setters can be chained. A null duration, as the summaries
    // have, skips SetDuration.
    auto add = [&](const char* name, const char* wbs, int level, const char* duration) -> msp::Task& {
        msp::Task& t = p.Tasks().Add(name);
        t.SetWBS(wbs);
        t.SetOutlineLevel(level);
        if (duration)
            t.SetDuration(QString::fromLatin1(duration));
        return t;
    };
    add("Plant", "P-100", 1, nullptr);
    add("Design", "P-100.01", 2, nullptr);
    add("Drawings", "0010", 3, "3d").SetResourceNames("ENG[2]");
    add("Review", "0020", 3, "2d").SetResourceNames("ENG");
    add("Design approved", "M010", 3, "0d");
    add("Build", "P-100.02", 2, nullptr);
    add("Foundations", "0030", 3, "4d").SetText(30, "N100");
    add("Steel", "0040", 3, "5d").SetText(30, "N100");
    // IDs follow the order of the add calls, so a task inserted above shifts the numbers used here
    // and in the tests. 7FS+1d starts Foundations a day after Review ends; 8SS+2d starts Steel two
    // days after Foundations starts.
    p.Tasks().Item(3)->SetSuccessors("4");
    p.Tasks().Item(4)->SetSuccessors("5,7FS+1d");
    p.Tasks().Item(7)->SetSuccessors("8SS+2d");
    p.Tasks().Item(3)->SetPercentComplete(100);
    p.Tasks().Item(4)->SetPercentComplete(50);
    return p;
}

} // namespace msptest
