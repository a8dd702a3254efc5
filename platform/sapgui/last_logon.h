// SPDX-License-Identifier: MIT
#pragma once
// The last logon the dialog completed (system, client, user and language, never the password), which the
// next logon dialog offers: one section of key=value lines, cp1252, CR LF, beside the system list.

#include "platform/sapgui/rfc_transport.h"

namespace sapgui {

// Nothing when the file is missing or unreadable.
LogonData ReadLastLogon(const QString& path);
QStringList LastLogonLines(const LogonData& data);
// Failing to remember is no reason to fail the logon: a file that cannot be written is left as it was.
void WriteLastLogon(const QString& path, const LogonData& data);

} // namespace sapgui
