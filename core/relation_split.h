// SPDX-License-Identifier: MIT
#pragma once
// Takes one item of a predecessor list ("12FS+2d") apart into the relation type in the SAP PS system's
// words, the lag and the lag's unit.

#include <QString>

struct Settings;

// The parts of the last relation item taken apart; the import and the network export write them too.
struct RelationParts {
    QString gRelType;    // in SAP PS's words
    QString gRelLag;     // "+2", "-1.5"; empty without a lag
    QString gRelLagUnit; // "DAY", "H", "%" or ""
};

void SplitRelation(RelationParts& out, const QString& item, const Settings& settings);
