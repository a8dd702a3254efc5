// SPDX-License-Identifier: MIT
#pragma once
// Activity rows of the network call: one per activity task, its number (written into the task's WBS)
// as the activity key. The row writers are callable on their own.

#include <QString>

struct NetworkRun;
namespace msp
{
class Task;
}
namespace sapgui
{
class Table;
}

// Writes an activity row (update: the update stage's fields); answers whether a factory calendar went in.
bool WriteActivityRow(NetworkRun& n, sapgui::Table& table, int row, const msp::Task& task, bool update);
void WriteActivityFlags(NetworkRun& n, sapgui::Table& flags, int row, const msp::Task& task, bool calendarSent);
