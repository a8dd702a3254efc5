// SPDX-License-Identifier: MIT
#include "export/object_rows.h"

#include <QHash>

#include <algorithm>

std::pair<int, int> RowsOfOneObject(const sapgui::TablePtr& table, const QStringList& keyFields)
{
    if (!table || table->RowCount() == 0)
        return {0, 0};
    // The fields are looked up once, not per row: the check runs over every row of a large call.
    std::vector<int> fields;
    fields.reserve(size_t(keyFields.size()));
    for (const QString& field : keyFields)
        fields.push_back(table->FieldIndex(field));
    // Rows that name an object, by the hash of their key values; rows of one hash are compared value by
    // value. No key text is built per row: a large call has tens of thousands of rows.
    std::vector<std::pair<size_t, int>> named;
    named.reserve(size_t(table->RowCount()));
    for (int r = 1; r <= table->RowCount(); ++r) {
        size_t hash = 0;
        bool all = true;
        for (const int f : fields) {
            const QString value = table->Text(r, f);
            all = all && !value.isEmpty();
            hash = qHash(value, hash);
        }
        if (all)
            named.emplace_back(hash, r);
    }
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto same = [&](int a, int b) {
        for (const int f : fields)
            if (table->Text(a, f) != table->Text(b, f))
                return false;
        return true;
    };
    // The pair whose later row comes first, with the first row of that object.
    std::pair<int, int> found{0, 0};
    for (size_t begin = 0, end = 0; begin < named.size(); begin = end) {
        for (end = begin + 1; end < named.size() && named[end].first == named[begin].first; ++end)
            ;
        for (size_t later = begin + 1; later < end; ++later) {
            const int row = named[later].second;
            if (found.second != 0 && row >= found.second)
                break;
            for (size_t earlier = begin; earlier < later; ++earlier) {
                if (same(named[earlier].second, row)) {
                    found = {named[earlier].second, row};
                    break;
                }
            }
            if (found.second == row)
                break;
        }
    }
    return found;
}
