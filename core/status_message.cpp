// SPDX-License-Identifier: MIT
#include "core/status_message.h"

#include "core/app.h"
#include "core/fvek.h"

// Writes straight to the panel, so each message replaces the last.
void SetStatusMessage(App& app, const QString& text)
{
    app.fvek().StatusBar1.Panels(1).SetText(text);
}
