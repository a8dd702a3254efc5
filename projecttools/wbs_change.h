// SPDX-License-Identifier: MIT
#pragma once
// The WBS change on the project tables held in memory: ChangeValue replaces a code's leading From text by
// the To text; AlterarPepExcel applies it to the project definition and the WBS fields of the WBS,
// network, activity and activity-element tables. Activity milestones, relations and components are left
// alone. Errors are not trapped: the first one ends the change, the rows done keep their new codes.

#include <QString>

struct App;

// To and the rest of value when value begins with From (exact case); otherwise value.
QString ChangeValue(const QString& value, const QString& From, const QString& To);

// With From = AlterarDe and To = AlterarPara.
void AlterarPepExcel(App& app);
