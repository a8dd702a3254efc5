// SPDX-License-Identifier: MIT
#pragma once
// The module "MSProjectmVek": the program's macros, run by name on the active plan. They take no
// arguments; their inputs come from Vek.ini in the program folder. Each changes nothing when it fails
// and raises a run-time error that names the task when it cannot go on.

#include <QString>

namespace msp
{

class MacroHost;

inline const QString kVekModule = QStringLiteral("MSProjectmVek");

void RegisterVekMacros(MacroHost& host);

} // namespace msp
