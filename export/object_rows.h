// SPDX-License-Identifier: MIT
#pragma once
// One Maintain call carries one row per object: two rows for one object would let one overwrite the
// other in SAP (or create it twice), so a call is checked before it is made.

#include "platform/sapgui/data_object.h"

#include <QStringList>
#include <utility>

// The first two rows of a parameter table that carry one object (the same values in the key fields;
// a row with an empty key field names none); {0, 0} when every object has one row.
std::pair<int, int> RowsOfOneObject(const sapgui::TablePtr& table, const QStringList& keyFields);
