// SPDX-License-Identifier: MIT
#include "import/row_groups.h"

#include <bit>
#include <cstring>

namespace
{

// Two parts as one text, on the stack where they fit.
class Joined
{
  public:
    Joined(QStringView a, QStringView b)
    {
        const qsizetype n = a.size() + b.size();
        if (n > qsizetype(sizeof inline_ / sizeof inline_[0])) {
            heap_ = a.toString();
            heap_.append(b);
            view_ = heap_;
            return;
        }
        std::copy(a.begin(), a.end(), inline_);
        std::copy(b.begin(), b.end(), inline_ + a.size());
        view_ = QStringView(inline_, n);
    }
    QStringView View() const { return view_; }

  private:
    QChar inline_[64];
    QString heap_;
    QStringView view_;
};

// Keys are short: four characters a step, mixed once at the end.
uint32_t HashOf(QStringView key)
{
    const auto* c = reinterpret_cast<const char*>(key.utf16());
    const size_t n = size_t(key.size()) * 2;
    uint64_t h = n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        std::memcpy(&word, c + i, 8);
        h = (h ^ word) * 0x9e3779b97f4a7c15ULL;
        h ^= h >> 31;
    }
    if (i < n) {
        uint64_t word = 0;
        std::memcpy(&word, c + i, n - i);
        h = (h ^ word) * 0x9e3779b97f4a7c15ULL;
    }
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ULL;
    return uint32_t(h ^ (h >> 32));
}

} // namespace

RowGroups::RowGroups(const sapgui::TablePtr& table, const char* field, const char* second)
{
    if (!table)
        return;
    const int n = table->RowCount();
    const int first = table->FieldIndex(QString::fromLatin1(field));
    const int other = second ? table->FieldIndex(QString::fromLatin1(second)) : -1;
    slots_.assign(std::bit_ceil(size_t(n) * 2 + 2), Slot());
    groupOf_.assign(size_t(n) + 1, -1);
    keys_.reserve(size_t(n) * 16);
    std::vector<int> counts;
    for (int r = 1; r <= n; ++r) {
        const Joined key(table->Cell(r, first), other < 0 ? QStringView() : QStringView(table->Cell(r, other)));
        const uint32_t hash = HashOf(key.View());
        Slot& slot = slots_[SlotOf(key.View(), hash)];
        if (slot.group < 0) {
            slot = {hash, int(counts.size())};
            counts.push_back(0);
            keys_.insert(keys_.end(), key.View().utf16(), key.View().utf16() + key.View().size());
            keyStarts_.push_back(qsizetype(keys_.size()));
        }
        groupOf_[size_t(r)] = slot.group;
        ++counts[size_t(slot.group)];
    }
    starts_.resize(counts.size() + 1);
    for (size_t g = 0; g < counts.size(); ++g)
        starts_[g + 1] = starts_[g] + counts[g];
    rows_.resize(size_t(n));
    std::vector<int> next(starts_.begin(), starts_.end() - 1);
    for (int r = 1; r <= n; ++r)
        rows_[size_t(next[size_t(groupOf_[size_t(r)])]++)] = r;
}

size_t RowGroups::SlotOf(QStringView key, uint32_t hash) const
{
    const size_t mask = slots_.size() - 1;
    for (size_t s = hash & mask;; s = (s + 1) & mask) {
        const Slot& slot = slots_[s];
        if (slot.group < 0 || (slot.hash == hash && Key(slot.group) == key))
            return s;
    }
}

int RowGroups::Find(QStringView a, QStringView b) const
{
    if (slots_.empty())
        return -1;
    const Joined key(a, b);
    const QStringView k = key.View();
    return slots_[SlotOf(k, HashOf(k))].group;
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

