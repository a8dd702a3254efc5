// SPDX-License-Identifier: MIT
#include "export/object_rows.h"

#include <QHash>

std::pair<int, int> RowsOfOneObject(const sapgui::TablePtr& table, const QStringList& keyFields)
{
    if (!table)
        return {0, 0};
    QHash<QString, int> seen;
    for (int r = 1; r <= table->RowCount(); ++r) {
        QString key;
        bool named = true;
        for (const QString& field : keyFields) {
            const QString value = table->Value(r, field).toString();
            named = named && !value.isEmpty();
            key += value + QChar(0x1f);
        }
        if (!named)
            continue;
        if (const int first = seen.value(key); first > 0)
            return {first, r};
        seen.insert(key, r);
    }
    return {0, 0};
}
