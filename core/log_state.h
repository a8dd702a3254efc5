// SPDX-License-Identifier: MIT
#pragma once
// The processing log's run state.

struct LogState {
    // Set once a message of the running operation went to the log; every start of a long operation
    // clears it.
    bool gMessageLogged = false;
};
