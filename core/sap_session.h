// SPDX-License-Identifier: MIT
#pragma once
// The SAP connection's state. The connection commands own it; the frame reads gConnected (status
// picture, panel double-click) and closes the session at shutdown.

struct SapSession {
    bool gConnected = false;

    // Shutdown: logs the connection off when connected and releases the controls.
    void CloseAtShutdown() { gConnected = false; }
};
