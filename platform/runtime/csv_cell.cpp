// SPDX-License-Identifier: MIT
#include "platform/runtime/csv_cell.h"

namespace rt
{

bool NeedsFormulaMark(QStringView text)
{
    // Apostrophes are skipped so that a text already beginning with one is marked as well: "'=1"
    // is written as "''=1", and taking one off gives "'=1" back.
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
    // Takes off one apostrophe, and only where the writer would have put it: "'abc" keeps its own.
    return text.startsWith(QLatin1Char('\'')) && NeedsFormulaMark(text.sliced(1)) ? text.sliced(1) : text;
}

bool NeedsCsvQuotes(QStringView text, QChar separator, QStringView other)
{
    // A longer second separator counts only as a whole; its single characters do not force quotes.
    if (other.size() > 1 && text.contains(other))
        return true;
    // Without a one-character second separator the first stands in, so the test in the loop gains
    // nothing extra.
    const QChar one = other.size() == 1 ? other[0] : separator;
    for (const QChar c : text)
        if (BreaksCsvField(c, separator, one))
            return true;
    return false;
}

QString CsvQuoted(const QString& text, QChar separator, QStringView other)
{
    if (!NeedsCsvQuotes(text, separator, other))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString CsvCell(QStringView text, QChar separator)
{
    // Marked before quoting, so the apostrophe lands inside the quotes: =a;b with ";" becomes
    // "'=a;b".
    QString cell = text.toString();
    if (NeedsFormulaMark(text))
        cell.prepend(QLatin1Char('\''));
    return CsvQuoted(cell, separator);
}

} // namespace rt
