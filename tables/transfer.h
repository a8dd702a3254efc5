// SPDX-License-Identifier: MIT
#pragma once
// The transfer of a project from the logged-on SAP system and client to another: read into memory from
// the source, log off, log on to the target, send from memory.

#include <cstdint>

struct App;

namespace tables
{

// 1 when the user is logged on to another system or client; 0 when the notice or a logon was cancelled.
int16_t ReconnectSystemClient(App& app);

} // namespace tables
