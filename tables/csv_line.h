// SPDX-License-Identifier: MIT
#pragma once
// The lines of a project folder file. Values are joined with the list separator; a field enclosed in
// double quotes (a quote inside doubled) is taken without them, separators and line ends inside it
// included.

#include "platform/runtime/ansi_file.h"
#include "platform/runtime/csv_cell.h"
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

// The lines of a file, gathered in memory and written on Close: values joined by the separator. A value
// holding the separator, a double quote, CR or LF is enclosed in double quotes (a quote inside doubled); a
// code column carries "_" in front of its value; a text that would start a formula carries an apostrophe in
// front; the cleaned column of the format keeps its cleaning (the separator as "-", a double quote as " in").
// The file is in Windows-1252, or in UTF-8 behind the byte-order mark as soon as a text does not fit it.
class LineWriter
{
  public:
    // How a column's value is written: text (quoted and marked as needed), code ("_" in front), or a
    // number or date (as it is).
    enum class Kind { Text, Code, Plain };

    LineWriter(const QString& path, const FileFormat& format, const QString& separator);

    // The columns of the format, as the first line.
    void WriteHeader();
    // The value of a column (from 1) of the line being written.
    void Add(int column, QStringView value) { Add(column, format_.IsCode(column) ? Kind::Code : Kind::Text, value); }
    void Add(int column, Kind kind, QStringView value);
    void EndLine();
    void Close();

  private:
    // Where the next bytes go, with room for count of them.
    char* Room(qsizetype count)
    {
        if (end_ - next_ < count)
            Grow(count);
        return next_;
    }
    void Grow(qsizetype room);
    void Put(char byte) { *Room(1) = byte, ++next_; }
    // The text in the file's encoding, a double quote doubled when quoted.
    void Encode(QStringView text, bool quoted = false);
    void SwitchToUtf8();

    QString path_;
    const FileFormat& format_;
    QString separator_;
    char16_t quoteWith_; // the character that makes a value quoted besides '"', CR and LF
    char separatorByte_; // the separator's byte when it is one ASCII character, else 0
    bool utf8_ = false;
    QByteArray block_;
    char* next_ = nullptr; // into block_
    char* end_ = nullptr;
};

} // namespace tables
