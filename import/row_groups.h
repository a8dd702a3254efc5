// SPDX-License-Identifier: MIT
#pragma once
// Rows of a table grouped by the text of one key field or of two joined, in table order. A key is found by
// its parts, and the groups keep their keys side by side, so no text is made per row or per look-up and a
// look-up does not visit the table's rows; two keys are one group when their joined texts are equal,
// however the parts divide them.

#include "platform/sapgui/data_object.h"

#include <QStringView>
#include <cstdint>
#include <span>
#include <vector>

class RowGroups
{
  public:
    RowGroups() = default;
    // An absent table has no groups.
    RowGroups(const sapgui::TablePtr& table, const char* field, const char* second = nullptr);

    // The group of the key joined of a and b; -1 when no row has it.
    int Find(QStringView a, QStringView b = {}) const;
    // The group of a row of the table (from 1).
    int GroupOf(int row) const { return groupOf_[size_t(row)]; }
    // The rows of a group, in table order.
    std::span<const int> Rows(int group) const
    {
        const auto g = size_t(group);
        return {rows_.data() + starts_[g], size_t(starts_[g + 1] - starts_[g])};
    }
    // The rows of a key; none when no row has it.
    std::span<const int> RowsOf(QStringView a, QStringView b = {}) const
    {
        const int group = Find(a, b);
        return group < 0 ? std::span<const int>() : Rows(group);
    }
    int Count() const { return int(starts_.size()) - 1; }
    bool IsEmpty() const { return Count() == 0; }

  private:
    struct Slot {
        uint32_t hash = 0;
        int group = -1;
    };
    // The slot of the key joined of a and b: the one holding its group, or the empty one where it would go.
    size_t SlotOf(QStringView a, QStringView b, uint32_t hash) const;
    QStringView Key(int group) const
    {
        const auto g = size_t(group);
        return QStringView(keys_.data() + keyStarts_[g], keyStarts_[g + 1] - keyStarts_[g]);
    }

    std::vector<int> groupOf_;           // by row, from 1
    std::vector<int> starts_{0};         // group g holds rows_[starts_[g], starts_[g + 1])
    std::vector<int> rows_;              // grouped, each group in table order
    std::vector<char16_t> keys_;         // the groups' keys, one after another
    std::vector<qsizetype> keyStarts_{0}; // group g's key is keys_[keyStarts_[g], keyStarts_[g + 1])
    std::vector<Slot> slots_;
};

// The rows of another table by the group their key falls in among a RowGroups' groups, each group's rows in
// table order; a row whose key no group has is in none. A table's rows are thus found by a group already
// known, without a look-up per group.
class RowsByGroup
{
  public:
    RowsByGroup() = default;
    // An absent table has no rows.
    RowsByGroup(const RowGroups& groups, const sapgui::TablePtr& table, const char* field,
                const char* second = nullptr);

    std::span<const int> Rows(int group) const
    {
        if (starts_.empty())
            return {};
        const auto g = size_t(group);
        return {rows_.data() + starts_[g], size_t(starts_[g + 1] - starts_[g])};
    }
    bool IsEmpty() const { return rows_.empty(); }

  private:
    std::vector<int> starts_; // group g's rows are rows_[starts_[g], starts_[g + 1])
    std::vector<int> rows_;
};

