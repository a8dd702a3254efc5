// SPDX-License-Identifier: MIT
#pragma once
// The interchange format's numbers for the custom task fields (its "extended attributes") and its
// codes for link types and lag units.

#include "platform/msproject/duration_text.h"

#include <QString>
#include <vector>

namespace msp
{

class Task;

enum class CustomKind { Text, Number, Flag, Date, Cost };

struct CustomFieldId {
    QString name; // "Text1", "Number20" ...
    int fieldId;
    CustomKind kind;
    int n;
};

// Every custom field the plan keeps, in the order the plan files list them.
const std::vector<CustomFieldId>& CustomFieldIds();
// The field name of an interchange number, or an empty text.
QString CustomFieldName(int fieldId);

// The interchange text of a custom field of a task ("1" for a set flag, ISO dates), or an empty text
// when the field holds nothing.
QString CustomFieldValue(const Task& task, const CustomFieldId& field);

int LagFormatOf(TimeUnit unit);
TimeUnit UnitOfLagFormat(int format);

} // namespace msp
