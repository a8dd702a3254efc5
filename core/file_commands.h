// SPDX-License-Identifier: MIT
#pragma once
// The main window's commands on plans, tables and the processing log that need no SAP connection:
// New MSP, Open MSP, Open Table in Excel, the error-log settings, Error Log and Error Return. The
// transfer title that every transfer command sets lives here too.

#include <QString>

struct App;

// gProcessTitle: the English title, replaced by the Portuguese one when Portuguese is set.
void SetProcessTitle(App& app, const QString& english, const QString& portuguese);

void mnovo_Click(App& app);
void mabrir_Click(App& app);
void mabrirtabelas_Click(App& app);
void merrorlogset_Click(App& app);
void merrorlog_Click(App& app);
void mereturn_Click(App& app);

// Assigns the commands above to their menu items of the main window.
void WireFileCommands(App& app);
