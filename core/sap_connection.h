// SPDX-License-Identifier: MIT
#pragma once
// The SAP connection commands.

struct App;

// Logs both connections off when logged on, clears gConnected and releases both controls.
void DisconnectR3(App& app);
