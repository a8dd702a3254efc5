// SPDX-License-Identifier: MIT
// Pairing memory rows with the target's rows: the cases of the network and milestone rules, and the cases
// where separate update and create passes would lose a row or send it twice.

#include "tables/row_matching.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace tablestest
{
namespace
{

// A row as "KEY#NUMBER" (a WBS element and a milestone number, or an activity and its network).
struct Case {
    const char* name;
    QStringList memory;
    QStringList target;
    std::vector<int> expected; // target row of each memory row, 0: created
};

std::vector<int> Match(const QStringList& memory, const QStringList& target, bool positions = true)
{
    tables::MatchRule rule;
    rule.memoryId = [&](int r) { return memory[r - 1]; };
    rule.targetId = [&](int r) { return target[r - 1]; };
    if (positions)
        rule.sameKey = [&](int m, int t) {
            return memory[m - 1].section('#', 0, 0) == target[t - 1].section('#', 0, 0);
        };
    rule.skip = [&](int r) { return memory[r - 1].endsWith('#'); };
    return tables::MatchRows(int(memory.size()), int(target.size()), rule);
}

TEST(RowMatching, CasesOfTheKeyNumberAndPositionRule)
{
    const Case cases[] = {
        {"same numbers", {"E#1", "E#2"}, {"E#1", "E#2"}, {1, 2}},
        {"other numbers, equal counts: by position", {"E#1", "E#2"}, {"E#10", "E#20"}, {1, 2}},
        {"other numbers, counts differ: created", {"E#1", "E#2"}, {"E#10"}, {0, 0}},
        {"element the target lacks: created", {"F#1"}, {"E#1"}, {0}},
        {"same number under another key: created; the next compared one row back",
         {"F#1", "E#2"},
         {"E#1", "G#2"},
         {0, 1}},
        {"first matches nothing: the next is compared one row back",
         {"X#9", "E#5", "F#6"},
         {"E#1", "F#2", "G#3"},
         {0, 1, 2}},
        {"the first target row that matches, by position or by number", {"E#2", "E#1"}, {"E#1", "E#2"}, {1, 2}},
        {"a row without number is neither sent nor counted", {"E#", "E#7"}, {"E#1", "E#2"}, {0, 2}},
        // Separate passes would update the second row in one pass and not find it in the other.
        {"not lost", {"E1#1", "E2#2"}, {"E3#7", "E2#8"}, {0, 0}},
        {"not sent twice", {"E1#1", "E2#2"}, {"E2#7", "E3#8"}, {0, 1}},
        {"a target row is taken once", {"E#1", "E#9"}, {"E#1", "E#2"}, {1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Match(c.memory, c.target), c.expected) << c.name;
}

TEST(RowMatching, KeysAloneMatchEveryRowOfTheSameKey)
{
    // WBS elements: the target holds A and B, memory B, C and A.
    EXPECT_EQ(Match({"B#", "C#", "A#"}, {"A#", "B#"}, false), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Match({"B", "C", "A"}, {"A", "B"}, false), (std::vector<int>{2, 0, 1}));
    // Two memory relations of one key both update the target's relation.
    EXPECT_EQ(Match({"FSA", "FSA"}, {"FSA"}, false), (std::vector<int>{1, 1}));
}

} // namespace
} // namespace tablestest
