// SPDX-License-Identifier: MIT
#pragma once
// The lines of a project folder file. The writer joins values with the list separator and writes no
// quotes; the reader splits a line at the separator, but a spreadsheet that saved the file again encloses
// fields in double quotes (a quote inside doubled), and such a field is taken without them, separators
// inside it included.

#include "platform/runtime/ansi_file.h"
#include "tables/project_folder.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace tables
{

QStringList SplitCsvLine(const QString& line, QChar separator);
// The same fields appended to fields as views: into line, or for a quoted field into its text without
// the quotes, appended to unquoted (whose strings must outlive the views).
void SplitCsvFields(QStringView line, QChar separator, std::vector<QStringView>& fields, QStringList& unquoted);

// Writes the lines of a file in the ANSI code page, gathered into blocks: values joined by the separator,
// "_" in front of the value of a code column; the separator inside a value is written as "-" and, in the
// cleaned column of the format, a double quote as " in". The file is replaced on Close only.
class LineWriter
{
  public:
    LineWriter(const QString& path, const FileFormat& format, const QString& separator);

    // The columns of the format, as the first line.
    void WriteHeader();
    // The value of a column (from 1) of the line being written.
    void Add(int column, QStringView value) { Add(column, format_.IsCode(column), value); }
    void Add(int column, bool code, QStringView value);
    void EndLine();
    void Close();

  private:
    // Where the next bytes go, with room for count of them.
    char* Room(qsizetype count)
    {
        if (end_ - next_ < count)
            Flush(count);
        return next_;
    }
    void Flush(qsizetype room);
    void Encode(QStringView text);

    rt::AnsiWriter out_;
    const FileFormat& format_;
    QString separator_;
    QByteArray block_;
    char* next_ = nullptr; // into block_
    char* end_ = nullptr;
};

} // namespace tables
