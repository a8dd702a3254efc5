// SPDX-License-Identifier: MIT
#pragma once
// The business-object methods of the simulated system, dispatched by "Object.Method".

#include "platform/sapgui/rfc_transport.h"
#include "platform/sapsim/rfc_read_table.h"

namespace sapsim {

class System;

void CallBusinessObject(System& system, const Caller& caller, sapgui::CallFrame& frame);

// A new, empty output table or structure of a method parameter, placed into the frame.
sapgui::TablePtr OutputTable(System& system, sapgui::CallFrame& frame, const QString& parameter);
sapgui::StructurePtr OutputStructure(System& system, sapgui::CallFrame& frame, const QString& parameter);

} // namespace sapsim
