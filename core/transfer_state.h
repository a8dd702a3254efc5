// SPDX-License-Identifier: MIT
#pragma once
// The running transfer's title: set by each transfer command before its first dialog, read as the
// caption of the project and network dialogs and as the process line of the log headers. It keeps its
// last value after the command ends.

#include <QString>

struct TransferState {
    QString gProcessTitle;
};
