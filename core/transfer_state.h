// SPDX-License-Identifier: MIT
#pragma once
// The state a transfer command shares with the dialogs and stages it runs: its title, how the last road
// dialog was left, which system, client and project it runs on, and the counters of rows it made.

#include "platform/runtime/integer.h"

#include <QString>

struct TransferState {
    // Set by each transfer command before its first dialog, read as the caption of the project and
    // network dialogs and as the process line of the log headers. It keeps its last value after the
    // command ends.
    QString gProcessTitle;

    // The last project, network-import or network-export dialog was left with Cancel (or its frame).
    bool gDialogCanceled = false;
    // The logged-on system, client and project of the current transfer, run together.
    QString gSysClient;
    // System, client and project definition of the CSV project folder read last; empty until one was read.
    QString gTableSysClient;
    // The system and client ("DEV/100") a transfer read its project from; set when it logs on to the target.
    QString gTransferSource;
    // Working hours per day: computed by the imports, taken from the plan by the exports.
    double gHoursPerDay = 8.0;

    // Counters of the running road. Tasks and objects only inform (summary, rate, progress) and reach
    // past 32,767 on large projects: 32-bit.
    rt::Long gTaskCount;
    rt::Long gObjectCount;
    rt::Integer gNetworkCount;
    rt::Integer gWbsMilestoneRow;
    rt::Integer gActivityMilestoneRow;
    rt::Integer gRelationRow;
    rt::Integer gActivityElementRow;
};
