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
#include <type_traits>

namespace tables
{

QStringList SplitCsvLine(const QString& line, QChar separator);

// Calls field(begin, end) for each field of the line [begin, end), quotes and all: a field that opens
// with a double quote runs to the quote that is not doubled, and on to the separator. Lines of bytes and
// of text split alike; separator is a character's code (one no character has splits nothing).
template <typename Char, typename Field>
void CsvFieldBounds(const Char* begin, const Char* end, unsigned separator, Field field)
{
    using Code = std::make_unsigned_t<Char>;
    const Char* i = begin;
    while (true) {
        const Char* const start = i;
        if (i < end && *i == Char('"')) {
            for (++i; i < end; ++i) {
                if (*i != Char('"'))
                    continue;
                if (i + 1 < end && i[1] == Char('"')) {
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
        }
        while (i < end && Code(*i) != separator)
            ++i;
        field(start, i);
        if (i >= end)
            break;
        ++i; // the separator
    }
}

// A field that opens with a double quote, as its text: without the quotes, a doubled quote taken as one,
// and what follows the closing quote kept as written.
QString UnquotedField(QStringView field);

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
