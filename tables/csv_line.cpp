// SPDX-License-Identifier: MIT
#include "tables/csv_line.h"

namespace tables
{

QStringList SplitCsvLine(const QString& line, QChar separator)
{
    QStringList fields;
    QString field;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        field.clear();
        if (i < n && line[i] == QLatin1Char('"')) {
            // A quoted field runs to the quote that is not doubled; what follows it up to the separator
            // is kept as written.
            ++i;
            while (i < n) {
                if (line[i] == QLatin1Char('"')) {
                    if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += line[i++];
            }
        }
        while (i < n && line[i] != separator)
            field += line[i++];
        fields << field;
        if (i >= n)
            break;
        ++i; // the separator
    }
    return fields;
}

} // namespace tables
