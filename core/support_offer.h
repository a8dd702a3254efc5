// SPDX-License-Identifier: MIT
#pragma once
// Where support requests go. The program keeps no address of its own: the address, and which of the
// two mail forms it takes, come from the small file Support.ini in the program folder,
//
//     Address=help@example.com
//     Mail=PT            (the Portuguese form; anything else, or no line, the English one)
//
// Without an address the support offer ends quietly.

#include "platform/runtime/program_folder.h"

#include <QString>

struct SupportConfig {
    QString address;
    bool portuguese = false;
};

SupportConfig ReadSupportConfig(const rt::ProgramFolder& folder);

// The "mailto:" link asking for support with the log attached, every part percent-encoded so that
// nothing in the address or the path can add to or change the mail.
QString SupportMailLink(const SupportConfig& config, const QString& logPath);
