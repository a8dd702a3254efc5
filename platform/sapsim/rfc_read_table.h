// SPDX-License-Identifier: MIT
#pragma once
// RFC_READ_TABLE as SAP's classic module behaves: one table per call, the requested fields of each row
// in internal format at their full widths in DATA-WA (512 characters at most), FIELDS completed with
// offsets, lengths, types and texts, OPTIONS as the selection, ROWSKIPS then ROWCOUNT (0 = all), only
// the logged-on client's rows, in key order.

#include "platform/sapgui/rfc_transport.h"

namespace sapsim {

class System;

struct Caller {
    QString client;
    QString user;
    QString language;
};

// Fills frame's FIELDS and DATA in place; sets frame.exception on SAP's exceptions.
void RfcReadTable(System& system, const Caller& caller, sapgui::CallFrame& frame);

} // namespace sapsim
