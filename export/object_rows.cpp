// SPDX-License-Identifier: MIT
#include "export/object_rows.h"

#include <QHash>

std::pair<int, int> RowsOfOneObject(const sapgui::TablePtr& table, const QStringList& keyFields)
{
    if (!table || table->RowCount() == 0)
        return {0, 0};
    // The fields are looked up once, not per row: the check runs over every row of a large call.
    std::vector<int> fields;
    fields.reserve(size_t(keyFields.size()));
    for (const QString& field : keyFields)
        fields.push_back(table->FieldIndex(field));
    QHash<QString, int> seen;
    seen.reserve(table->RowCount());
    QString key;
    for (int r = 1; r <= table->RowCount(); ++r) {
        key.clear();
        bool named = true;
        for (const int f : fields) {
            const QString value = table->Text(r, f);
            named = named && !value.isEmpty();
            key += value;
            key += QChar(0x1f);
        }
        if (!named)
            continue;
        if (const int first = seen.value(key); first > 0)
            return {first, r};
        seen.insert(key, r);
    }
    return {0, 0};
}
