// SPDX-License-Identifier: MIT
#pragma once
// How a run ends: the closing status of an export (success, not completed, canceled), the error path
// of every transfer, and the explanation of a relation whose percent lag cannot be sent as planned.

#include <QString>

struct App;
namespace rt
{
class RuntimeError;
}

// Closes an export: status, summary or the return message into the log, opening the log. Needs gReturn.
void ShowExportResult(App& app);
void ShowExportCanceled(App& app);
// prefix: "Exporta" (exports, which log the error) or "Importa".
void ShowTransferError(App& app, const QString& prefix, const rt::RuntimeError& error);
// Raises 13 when the duration or the lag is no number.
QString RelationNotValidText(App& app, const QString& wbsElement, const QString& predecessorNetwork,
                             const QString& predecessorActivity, const QString& successorNetwork,
                             const QString& successorActivity, const QString& predecessorMinutes, double hoursPerDay);
