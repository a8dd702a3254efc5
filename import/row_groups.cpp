// SPDX-License-Identifier: MIT
#include "import/row_groups.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <string>

namespace
{

// The hash of the parts' joined text, four characters a step read as one word, mixed once at the end:
// keys are short, and are joined on the stack.
uint32_t HashOf(QStringView a, QStringView b)
{
    const size_t n = size_t(a.size() + b.size());
    char16_t room[64];
    std::u16string large;
    char16_t* joined = room;
    // Up to 64 characters fit on the stack; a longer key moves to the heap string, which must
    // outlive the hashing.
    if (n > std::size(room)) {
        large.resize(n);
        joined = large.data();
    }
    // An empty view may carry a null pointer, which memcpy does not accept even for zero bytes.
    if (!a.isEmpty())
        std::memcpy(joined, a.utf16(), size_t(a.size()) * sizeof(char16_t));
    if (!b.isEmpty())
        std::memcpy(joined + a.size(), b.utf16(), size_t(b.size()) * sizeof(char16_t));
    // Starting from the length separates keys that differ only in trailing zero characters, which
    // the zero-filled last word would otherwise make equal.
    uint64_t h = n, word = 0;
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        std::memcpy(&word, joined + i, sizeof word);
        h = (h ^ word) * 0x9e3779b97f4a7c15ULL;
        h ^= h >> 31;
    }
    // Cleared so that the bytes a short tail leaves unused do not vary. A key of 10 characters
    // takes two full steps, then its last 2 characters go into this word.
    word = 0;
    std::memcpy(&word, joined + i, (n - i) * sizeof(char16_t));
    h = (h ^ word) * 0x9e3779b97f4a7c15ULL;
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ULL;
    return uint32_t(h ^ (h >> 32));
}

// Whether a key is the text of a joined to b.
bool IsJoined(QStringView key, QStringView a, QStringView b)
{
    // The length is compared first, which also keeps first() and sliced() within the key.
    return key.size() == a.size() + b.size() && key.first(a.size()) == a && key.sliced(a.size()) == b;
}

} // namespace

RowGroups::RowGroups(const sapgui::TablePtr& table, const char* field, const char* second)
{
    if (!table)
        return;
    const int n = table->RowCount();
    const int first = table->FieldIndex(QString::fromLatin1(field));
    const int other = second ? table->FieldIndex(QString::fromLatin1(second)) : -1;
    // A power of two lets a mask replace the modulo, and at least twice as many slots as rows
    // leaves empty ones to end each probe. 3 rows give 8 slots, 4 rows give 16.
    slots_.assign(std::bit_ceil(size_t(n) * 2 + 2), Slot());
    groupOf_.assign(size_t(n) + 1, -1);
    keys_.reserve(size_t(n) * 16);
    std::vector<int> counts;
    for (int r = 1; r <= n; ++r) {
        const QStringView a = table->Cell(r, first), b = other < 0 ? QStringView() : table->Cell(r, other);
        const uint32_t hash = HashOf(a, b);
        Slot& slot = slots_[SlotOf(a, b, hash)];
        // A new key takes the next number, so groups are numbered by their first row. Its end is
        // pushed after its text, since Key reads the start of the following group as the end of
        // this one.
        if (slot.group < 0) {
            slot = {hash, int(counts.size())};
            counts.push_back(0);
            for (const QStringView part : {a, b})
                keys_.insert(keys_.end(), part.utf16(), part.utf16() + part.size());
            keyStarts_.push_back(qsizetype(keys_.size()));
        }
        groupOf_[size_t(r)] = slot.group;
        ++counts[size_t(slot.group)];
    }
    // Running totals turn sizes into ranges: groups of 2, 1 and 3 rows give starts 0, 2, 3, 6.
    starts_.resize(counts.size() + 1);
    for (size_t g = 0; g < counts.size(); ++g)
        starts_[g + 1] = starts_[g] + counts[g];
    rows_.resize(size_t(n));
    // A write position per group; placing rows in ascending order keeps table order inside each
    // group.
    std::vector<int> next(starts_.begin(), starts_.end() - 1);
    for (int r = 1; r <= n; ++r)
        rows_[size_t(next[size_t(groupOf_[size_t(r)])]++)] = r;
}

size_t RowGroups::SlotOf(QStringView a, QStringView b, uint32_t hash) const
{
    const size_t mask = slots_.size() - 1;
    // Walks on from the hash's slot, wrapping at the end, until it meets the key or an empty slot.
    // The text is compared only when the full hashes agree.
    for (size_t s = hash & mask;; s = (s + 1) & mask) {
        const Slot& slot = slots_[s];
        if (slot.group < 0 || (slot.hash == hash && IsJoined(Key(slot.group), a, b)))
            return s;
    }
}

int RowGroups::Find(QStringView a, QStringView b) const
{
    // A default or absent-table object has no slots, and the mask in SlotOf would be meaningless.
    if (slots_.empty())
        return -1;
    return slots_[SlotOf(a, b, HashOf(a, b))].group;
}

RowsByGroup::RowsByGroup(const RowGroups& groups, const sapgui::TablePtr& table, const char* field,
                         const char* second)
{
    if (!table)
        return;
    const int n = table->RowCount();
    const int first = table->FieldIndex(QString::fromLatin1(field));
    const int other = second ? table->FieldIndex(QString::fromLatin1(second)) : -1;
    std::vector<int> groupOf(size_t(n) + 1);
    starts_.assign(size_t(groups.Count()) + 1, 0);
    for (int r = 1; r <= n; ++r) {
        const int group = groups.Find(table->Cell(r, first), other < 0 ? QStringView() : table->Cell(r, other));
        groupOf[size_t(r)] = group;
        // Counted one place further on, so the sums below become starts in place: sizes 2, 0 and 1
        // are stored as 0, 2, 0, 1 and become 0, 2, 2, 3.
        if (group >= 0)
            ++starts_[size_t(group) + 1];
    }
    for (size_t g = 1; g < starts_.size(); ++g)
        starts_[g] += starts_[g - 1];
    rows_.resize(size_t(starts_.back()));
    std::vector<int> next(starts_.begin(), starts_.end() - 1);
    for (int r = 1; r <= n; ++r)
        if (const int group = groupOf[size_t(r)]; group >= 0)
            rows_[size_t(next[size_t(group)]++)] = r;
}

