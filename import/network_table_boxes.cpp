// SPDX-License-Identifier: MIT
#include "import/network_table_boxes.h"

#include "core/app.h"
#include "platform/ui/controls.h"

#include <utility>

namespace
{

// Keeps the five network-table boxes and their settings alike as long as the two keys compared
// here differ; once they match, both entry points do nothing. Follow leaves out the leading box,
// so its own setting must be stored by the caller.
bool Together(const App& app)
{
    return app.transfer.gSysClient != app.transfer.gTableSysClient;
}

void Follow(App& app, const NetworkTableBoxes& b, const ui::CheckBox& leader, bool flag)
{
    Settings& s = app.settings;
    const std::pair<ui::CheckBox*, bool*> all[] = {
        {&b.TNet, &s.TNet}, {&b.TAct, &s.TAct}, {&b.TActE, &s.TActE}, {&b.TActM, &s.TActM}, {&b.TRel, &s.TRel}};
    for (const auto& [box, boxFlag] : all) {
        if (box == &leader)
            continue;
        box->SetValue(leader.Value());
        *boxFlag = flag;
    }
}

} // namespace

void CoupleNetworkTables(App& app, const NetworkTableBoxes& boxes, const ui::CheckBox& clicked, bool flag)
{
    if (Together(app))
        Follow(app, boxes, clicked, flag);
}

void FollowNetworkTable(App& app, const NetworkTableBoxes& boxes)
{
    if (!Together(app))
        return;
    // Follow skips the leader's setting, so it is taken from the box first.
    app.settings.TNet = boxes.TNet.Value() == ui::vbChecked;
    Follow(app, boxes, boxes.TNet, app.settings.TNet);
}
