// SPDX-License-Identifier: MIT
#pragma once
// The SAP connection: the BAPI control, the RFC control and whether both are logged on. Every command
// that touches SAP tests gConnected first (EnsureConnected). The connection commands own it; the frame
// reads gConnected and closes the session at shutdown.

#include "platform/runtime/runtime_error.h"
#include "platform/sapgui/bapi_control.h"
#include "platform/sapgui/connection.h"
#include "platform/sapgui/functions_control.h"

#include <QString>
#include <memory>

struct SapSession {
    std::shared_ptr<sapgui::BapiControl> gBapi;           // empty until created
    std::shared_ptr<sapgui::FunctionsControl> gFunctions; // empty until created
    bool gConnected = false;
    QString gLogonLanguage; // one character: the language key of the selections

    // Shutdown: logs the BAPI connection off when connected (the RFC one is only released); errors are
    // ignored.
    void CloseAtShutdown()
    {
        if (gConnected && gBapi) {
            try {
                gBapi->Connection().Logoff();
            } catch (const rt::RuntimeError&) {
            }
        }
        gConnected = false;
        gBapi.reset();
        gFunctions.reset();
    }
};
