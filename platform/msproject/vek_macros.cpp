// SPDX-License-Identifier: MIT
#include "platform/msproject/vek_macros.h"

#include "platform/msproject/macro_host.h"

namespace msp {

void RegisterVekMacros(MacroHost&) {}

} // namespace msp
