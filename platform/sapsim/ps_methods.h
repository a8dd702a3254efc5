// SPDX-License-Identifier: MIT
#pragma once
// The Project System methods of the business objects WorkBreakdownStruct, Network and ProjectDefinition.

#include "platform/sapgui/rfc_transport.h"
#include "platform/sapsim/rfc_read_table.h"

namespace sapsim {

class System;

void WbsGetinfo(System& system, const Caller& caller, sapgui::CallFrame& frame);
void NetworkGetinfo(System& system, const Caller& caller, sapgui::CallFrame& frame);
void NetworkGetlist(System& system, const Caller& caller, sapgui::CallFrame& frame);
void WbsMaintain(System& system, const Caller& caller, sapgui::CallFrame& frame);
void NetworkMaintain(System& system, const Caller& caller, sapgui::CallFrame& frame);
void ProjectDefinitionCreateFromData(System& system, const Caller& caller, sapgui::CallFrame& frame);

} // namespace sapsim
