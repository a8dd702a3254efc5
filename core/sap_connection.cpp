// SPDX-License-Identifier: MIT
#include "core/sap_connection.h"

#include "core/app.h"

void DisconnectR3(App& app)
{
    SapSession& sap = app.sap;
    const auto logoff = [](auto& control) {
        if (!control)
            return;
        try {
            if (control->Connection().IsConnected())
                control->Connection().Logoff();
        } catch (const rt::RuntimeError&) {
            // a connection SAP has already ended needs no log-off
        }
    };
    logoff(sap.gBapi);
    logoff(sap.gFunctions);
    sap.gConnected = false;
    sap.gBapi.reset();
    sap.gFunctions.reset();
}
