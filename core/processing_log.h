// SPDX-License-Identifier: MIT
#pragma once
// The processing log ErroMsgTable.txt in the program folder (ANSI, CR LF): headers of the runs, the
// messages SAP returned (filtered by the detail level), the error that ended a run, the closing
// summary; and the two ways the user sees results: the return message box and opening the log.
//
// Each writer opens the file for appending, writes and closes it; the writers ignore their own errors
// (an unreadable value drops its line, an unopenable file drops the output). Only the deletion that
// starts a new log reports a failure.

#include <QString>

struct App;
namespace rt
{
class RuntimeError;
}

QString ErrorLogPath(const App& app);

// code: "ET", "EN", "IT" or "TR"; mode: "IM" (reading into tables) or "EM" (export from memory).
void WriteLogHeader(App& app, const QString& code, const QString& mode);
void WriteExportLogHeader(App& app);
// Logs the return message of the last call, or the error when one is given; the fourth and every
// later call before a summary offers support.
void LogError(App& app, const rt::RuntimeError* error = nullptr);
void OfferSupport(App& app);
// The rows of gEMessageTable that pass the detail level.
void LogMessageTable(App& app);
void LogSummary(App& app);
// gReturn's MESSAGE in a box; raises 91 without a return structure.
void ShowReturnMessage(App& app);
// Opens the log with its associated program when "Show Error Log" is on.
void OpenErrorLog(App& app);
