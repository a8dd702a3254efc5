// SPDX-License-Identifier: MIT
#pragma once
// Cells of the CSV files that spreadsheets open. A text that begins with "=", "+", "-", "@", a tab or a
// CR (after any apostrophes) would start a formula there: it is written with an apostrophe in front,
// which the reader takes off again, so every text reads back exactly and none is run.

#include <QChar>
#include <QString>
#include <QStringView>

namespace rt
{

bool NeedsFormulaMark(QStringView text);
// The text of a cell as it was before the writer marked it.
QStringView WithoutFormulaMark(QStringView text);
// A field of a line joined by separator: enclosed in double quotes (a quote inside doubled) when it holds
// the separator, a double quote, CR or LF, or the other text given (a second separator).
QString CsvQuoted(const QString& text, QChar separator, QStringView other = {});
// Whether CsvQuoted quotes the text.
bool NeedsCsvQuotes(QStringView text, QChar separator, QStringView other = {});
// Whether one character makes CsvQuoted quote a text, the other separator being one character.
inline bool BreaksCsvField(QChar c, QChar separator, QChar other)
{
    return c == separator || c == other || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}
// A text as a cell of a line joined by separator: marked as above, then quoted as CsvQuoted.
QString CsvCell(QStringView text, QChar separator);

} // namespace rt
