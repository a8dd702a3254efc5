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
    std::vector<QString> values(fields.size());
    for (int r = 1; r <= table->RowCount(); ++r) {
        bool named = true;
        qsizetype size = 0;
        for (size_t i = 0; i < fields.size(); ++i) {
            values[i] = table->Text(r, fields[i]);
            named = named && !values[i].isEmpty();
            size += values[i].size() + 1;
        }
        if (!named)
            continue;
        QString key;
        key.reserve(size);
        for (const QString& value : values) {
            key += value;
            key += QChar(0x1f);
        }
        if (const int first = seen.value(key); first > 0)
            return {first, r};
        seen.insert(key, r);
    }
    return {0, 0};
}
