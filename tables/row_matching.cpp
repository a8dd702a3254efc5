// SPDX-License-Identifier: MIT
#include "tables/row_matching.h"

namespace tables
{

namespace
{

// The target rows by their text; back() of each is the first in table order.
QHash<QString, std::vector<int>> TargetIndex(int targetRows, const std::function<QString(int)>& text)
{
    QHash<QString, std::vector<int>> index;
    index.reserve(targetRows);
    // Counting down leaves the lowest row at the end of each vector, where it can be popped
    // cheaply: target rows 2 and 5 with the same text are stored as 5, 2.
    for (int t = targetRows; t >= 1; --t)
        index[text(t)].push_back(t);
    return index;
}

} // namespace

std::vector<int> MatchRows(int memoryRows, int targetRows, const MatchRule& rule)
{
    std::vector<int> match(size_t(std::max(memoryRows, 0)), 0);
    QHash<QString, std::vector<int>> byId = TargetIndex(targetRows, rule.targetId);
    const bool positions = rule.sameKey && memoryRows == targetRows;
    // Rows count from 1, so slot 0 stays unused.
    std::vector<char> taken(size_t(targetRows) + 1, 0);
    int unmatched = 0;
    for (int m = 1; m <= memoryRows; ++m) {
        if (rule.skip && rule.skip(m))
            continue;
        int found = 0;
        auto it = byId.find(rule.memoryId(m));
        if (it != byId.end()) {
            std::vector<int>& rows = it.value();
            // Rows taken by position can still stand in the index, so they are dropped here. Where
            // positions do not count, nothing is dropped and several memory rows with one text get
            // the same target row.
            while (!rows.empty() && positions && taken[size_t(rows.back())])
                rows.pop_back();
            if (!rows.empty())
                found = rows.back();
        }
        if (positions) {
            // A skipped row is not counted as unmatched, so it keeps its place. If only row 1
            // matched nothing, row 3 is compared with target row 2.
            const int p = m - unmatched;
            // The lower row wins: with 5 found by text and a free row 3 of the same key at the
            // position, 3 is taken.
            if (p >= 1 && p <= targetRows && !taken[size_t(p)] && (found == 0 || p < found) && rule.sameKey(m, p))
                found = p;
            if (found)
                taken[size_t(found)] = 1;
        }
        if (found)
            match[size_t(m - 1)] = found;
        else
            ++unmatched;
    }
    return match;
}

std::vector<int> MatchInOrder(int memoryRows, int targetRows, const MatchRule& rule)
{
    std::vector<int> match(size_t(std::max(memoryRows, 0)), 0);
    QHash<QString, std::vector<int>> byKey = TargetIndex(targetRows, rule.targetKey);
    for (int m = 1; m <= memoryRows; ++m) {
        auto it = byKey.find(rule.memoryKey(m));
        if (it == byKey.end() || it.value().empty())
            continue;
        match[size_t(m - 1)] = it.value().back();
        // Popping gives each target row out once: of three memory rows with a key that two target
        // rows have, the third keeps 0.
        it.value().pop_back();
    }
    return match;
}

} // namespace tables
