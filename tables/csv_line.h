// SPDX-License-Identifier: MIT
#pragma once
// Splitting a line of a project folder file at the list separator. The program writes no quotes, but a
// spreadsheet that saved the file again encloses fields in double quotes (a quote inside doubled), and
// such a field is taken without them, separators inside it included.

#include <QString>
#include <QStringList>

namespace tables
{

QStringList SplitCsvLine(const QString& line, QChar separator);

} // namespace tables
