// SPDX-License-Identifier: MIT
#pragma once
// The fifteen user fields that WBS element and activity rows carry when user fields are transferred:
// each comes from the plan field its setting names, or from the setting's constant. The two currency
// amounts are kept ten times larger in the plan (as the import writes them) and go to SAP divided by 10.

#include <QString>

struct App;
namespace msp
{
class Task;
}
namespace sapgui
{
class Table;
}

// Writes the user fields into a data row; an empty currency text leaves its field blank. A currency text
// that is no number raises 13.
void WriteUserFields(App& app, sapgui::Table& table, int row, const msp::Task& task);
// "x" in all fifteen user fields of an update row (a currency amount left out included).
void FlagUserFields(sapgui::Table& flags, int row);
