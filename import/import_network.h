// SPDX-License-Identifier: MIT
#pragma once
// The network import: the networks chosen in the network dialog, read from SAP, become a new plan with one
// task per activity and activity milestone, all at outline level 1.

struct App;

void ImportNetwork(App& app);
