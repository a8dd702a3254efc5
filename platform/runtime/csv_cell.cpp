// SPDX-License-Identifier: MIT
#include "platform/runtime/csv_cell.h"

namespace rt
{

bool NeedsFormulaMark(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char('\''))
        ++i;
    if (i == text.size())
        return false;
    switch (text[i].unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
        return true;
    default:
        return false;
    }
}

QStringView WithoutFormulaMark(QStringView text)
{
    return text.startsWith(QLatin1Char('\'')) && NeedsFormulaMark(text.sliced(1)) ? text.sliced(1) : text;
}

QString CsvCell(QStringView text, QChar separator)
{
    QString cell;
    if (NeedsFormulaMark(text))
        cell += QLatin1Char('\'');
    cell += text;
    for (const QChar c : text) {
        if (c == separator || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            return QLatin1Char('"') + cell + QLatin1Char('"');
        }
    }
    return cell;
}

} // namespace rt
