// SPDX-License-Identifier: MIT
#include "tables/csv_line.h"

#include "core/text_utils.h"

#include <cstring>

namespace tables
{

QStringList SplitCsvLine(const QString& line, QChar separator)
{
    QStringList fields;
    const char16_t* const begin = QStringView(line).utf16();
    CsvFieldBounds(begin, begin + line.size(), separator.unicode(), [&](const char16_t* start, const char16_t* end) {
        const QStringView field(start, end - start);
        fields << (field.startsWith(QLatin1Char('"')) ? UnquotedField(field) : field.toString());
    });
    return fields;
}

QString UnquotedField(QStringView field)
{
    QString text;
    qsizetype i = 1;
    while (i < field.size()) {
        if (field[i] == QLatin1Char('"')) {
            if (i + 1 < field.size() && field[i + 1] == QLatin1Char('"')) {
                text += QLatin1Char('"');
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        text += field[i++];
    }
    text += field.sliced(i);
    return text;
}

LineWriter::LineWriter(const QString& path, const FileFormat& format, const QString& separator)
    : out_(path, rt::AnsiWriter::Replace), format_(format), separator_(separator)
{
    Flush(1 << 16);
}

void LineWriter::Flush(qsizetype room)
{
    if (next_)
        out_.WriteBytes(QByteArrayView(block_.constData(), next_ - block_.constData()));
    if (room > block_.size())
        block_.resize(room);
    next_ = block_.data();
    end_ = next_ + block_.size();
}

void LineWriter::Encode(QStringView text)
{
    char* byte = Room(text.size());
    for (QChar c : text)
        *byte++ = rt::Cp1252Byte(c);
    next_ = byte;
}

void LineWriter::WriteHeader()
{
    Encode(format_.columns.join(separator_));
    EndLine();
}

void LineWriter::Add(int column, bool code, QStringView value)
{
    const bool cleaned = column == format_.cleanedColumn;
    if (separator_.size() != 1) {
        QString text = value.toString();
        if (text.contains(separator_))
            text = ReplaceText(text, separator_, QStringLiteral("-"));
        if (cleaned && text.contains(QLatin1Char('"')))
            text = ReplaceText(text, QStringLiteral("\""), QStringLiteral(" in"));
        if (column > 1)
            Encode(separator_);
        if (code)
            Encode(u"_");
        Encode(text);
        return;
    }
    const QChar separator = separator_.front();
    // The separator, the "_" and at most three bytes (" in") for each character.
    char* byte = Room(2 + 3 * value.size());
    if (column > 1)
        *byte++ = rt::Cp1252Byte(separator);
    if (code)
        *byte++ = '_';
    // Most characters are ASCII other than the separator and the quote: one test lets them through.
    const char16_t sep = separator.unicode();
    const char16_t quote = cleaned ? u'"' : sep;
    const char16_t* const end = value.utf16() + value.size();
    for (const char16_t* next = value.utf16(); next != end; ++next) {
        const char16_t c = *next;
        if (c < 0x80 && c != sep && c != quote) {
            *byte++ = char(c);
        } else if (c == sep) {
            *byte++ = '-';
        } else if (c == quote) {
            std::memcpy(byte, " in", 3);
            byte += 3;
        } else {
            *byte++ = rt::Cp1252Byte(c);
        }
    }
    next_ = byte;
}

void LineWriter::EndLine()
{
    std::memcpy(Room(2), "\r\n", 2);
    next_ += 2;
}

void LineWriter::Close()
{
    Flush(0);
    out_.Close();
}

} // namespace tables
