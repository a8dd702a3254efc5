// SPDX-License-Identifier: MIT
#pragma once
// Fields of a plan's task as the texts the exports send to SAP PS, the constraint codes, the activity
// number, and bringing the planning application to the screen. The conversions are pure functions of
// their arguments; dates and numbers are written under the regional settings.

#include "platform/runtime/locale_profile.h"

#include <QString>

struct App;
namespace msp
{
class Task;
}

// The named field's value ("Text1".."Text30", "Date1".."Date4", "ActualStart", "ActualFinish",
// "BaselineStart", "BaselineFinish", "Number1".."Number4", "Cost1".."Cost4", "% Complete",
// "Flag1".."Flag5"; case matters), or the constant for a blank name or an empty value, except that a
// constant "X" is never the fallback of an empty value.
QString TaskFieldText(const QString& fieldName, const QString& constant, const msp::Task& task,
                      const rt::LocaleProfile& locale);
// "" for the value "NA"; otherwise the baseline start or finish as text ("NA" when unset).
QString BaselineText(const QString& value, const QString& fieldName, const msp::Task& task,
                     const rt::LocaleProfile& locale);
// SAP's constraint code ("1", "2", "3") of a start or finish constraint; "" for the others.
QString StartConstraint(const msp::Task& task);
QString FinishConstraint(const msp::Task& task);
// Whether the task's WBS is an activity number of its own (one to four characters, no ".").
bool HasActivityNumber(const msp::Task& task);
// The four-character activity number: the task's WBS when it is one (whatever the ID), else derived
// from the last four digits of the ID; summary tasks and milestones keep their WBS.
QString ActivityNumber(const msp::Task& task);
// Makes the planning application visible, then brings the main window to the front.
void ShowMSProject(App& app);
