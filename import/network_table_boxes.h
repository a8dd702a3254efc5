// SPDX-License-Identifier: MIT
#pragma once
// The network-table boxes of the project dialog and the network export dialog. While the folder read
// last belongs to another system, client or project (gTableSysClient differs from gSysClient), the
// network tables can only go together, so switching one switches the others with their settings.

namespace ui
{
class CheckBox;
}
struct App;

struct NetworkTableBoxes {
    ui::CheckBox& TNet;
    ui::CheckBox& TAct;
    ui::CheckBox& TActE;
    ui::CheckBox& TActM;
    ui::CheckBox& TRel;
};

// After `clicked` set its setting to `flag`: the other boxes and settings follow it.
void CoupleNetworkTables(App& app, const NetworkTableBoxes& boxes, const ui::CheckBox& clicked, bool flag);
// The network box decides for the others (as the dialogs load).
void FollowNetworkTable(App& app, const NetworkTableBoxes& boxes);
