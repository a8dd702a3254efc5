// SPDX-License-Identifier: MIT
#include "tables/row_matching.h"

namespace tables
{

std::vector<int> MatchRows(int memoryRows, int targetRows, const MatchRule& rule)
{
    std::vector<int> match(size_t(std::max(memoryRows, 0)), 0);
    QHash<QString, std::vector<int>> byId;
    byId.reserve(targetRows);
    for (int t = targetRows; t >= 1; --t)
        byId[rule.targetId(t)].push_back(t); // last in, so back() is the first in table order
    const bool positions = rule.sameKey && memoryRows == targetRows;
    std::vector<char> taken(size_t(targetRows) + 1, 0);
    int unmatched = 0;
    for (int m = 1; m <= memoryRows; ++m) {
        if (rule.skip && rule.skip(m))
            continue;
        int found = 0;
        auto it = byId.find(rule.memoryId(m));
        if (it != byId.end()) {
            std::vector<int>& rows = it.value();
            while (!rows.empty() && positions && taken[size_t(rows.back())])
                rows.pop_back();
            if (!rows.empty())
                found = rows.back();
        }
        if (positions) {
            const int p = m - unmatched;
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

} // namespace tables
