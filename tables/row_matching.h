// SPDX-License-Identifier: MIT
#pragma once
// Pairs the rows of a memory table with the rows of what the target system holds, in one pass, so that
// the updates and the creations of a kind are decided once: no memory row is sent twice, none is lost.
//
// A memory row matches the first target row (in table order) that has the same key and either the same
// number, or, when both tables have as many rows, the same position among the rows not yet passed over
// (memory row i against target row i - u, u counting the earlier memory rows that matched nothing). A
// target row taken by one memory row is not given to another where positions count. Target rows are
// found through an index of their identifying text, so a pass costs memory rows + target rows.

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace tables
{

struct MatchRule {
    // The text that identifies a row: key and number run together.
    std::function<QString(int memoryRow)> memoryId;
    std::function<QString(int targetRow)> targetId;
    // Whether the two rows share the key (checked for the position rule); empty: positions never count.
    std::function<bool(int memoryRow, int targetRow)> sameKey;
    // A memory row that is neither matched nor counted (an activity without a number).
    std::function<bool(int memoryRow)> skip;
    // The key alone, for MatchInOrder.
    std::function<QString(int memoryRow)> memoryKey;
    std::function<QString(int targetRow)> targetKey;
};

// For each memory row (index 0 for row 1), the target row it matches, or 0.
std::vector<int> MatchRows(int memoryRows, int targetRows, const MatchRule& rule);
// For rows whose numbers each system gives on its own (milestones between systems): the k-th memory row
// of a key matches the k-th target row of that key, in table order, or 0 when the target has fewer.
std::vector<int> MatchInOrder(int memoryRows, int targetRows, const MatchRule& rule);

} // namespace tables
