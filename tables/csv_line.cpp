// SPDX-License-Identifier: MIT
#include "tables/csv_line.h"

#include "core/text_utils.h"

#include <algorithm>
#include <cstring>

namespace tables
{

// Splits lines of separated values into fields and writes such lines to a file. Reading goes
// through CsvFieldBounds, with UnquotedField for fields that open with a quote. LineWriter
// collects bytes in one growing block: Add puts separator, quotes and marks around a value, Encode
// turns it into bytes, and nothing reaches the disk before Close. The block starts as Windows-1252
// and is converted once, as a whole, when a character does not fit.
QStringList SplitCsvLine(const QString& line, QChar separator)
{
    QStringList fields;
    const char16_t* const begin = QStringView(line).utf16();
    CsvFieldBounds(begin, begin + line.size(), separator.unicode(), [&](const char16_t* start, const char16_t* end) {
        const QStringView field(start, end - start);
        // With ";" the line a;"b;""c"""; gives three fields: a, then b;"c", then an empty one
        // after the last separator.
        fields << (field.startsWith(QLatin1Char('"')) ? UnquotedField(field) : field.toString());
    });
    return fields;
}

QString UnquotedField(QStringView field)
{
    QString text;
    // Starts behind the opening quote, so the field must hold at least that one character.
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
    // i is just past the closing quote, or at the end if there was none: "ab"cd gives abcd.
    text += field.sliced(i);
    return text;
}

// The format is kept by reference and must outlive the writer. Only the first character of a
// longer separator is tested for quoting; such a separator has no separatorByte_ and is written
// through Encode.
LineWriter::LineWriter(const QString& path, const FileFormat& format, const QString& separator)
    : path_(path), format_(format), separator_(separator),
      quoteWith_(separator.isEmpty() ? u'"' : separator.front().unicode()),
      separatorByte_(separator.size() == 1 && separator.front().unicode() < 0x80 ? char(separator.front().unicode())
                                                                                 : '\0')
{
    Grow(1 << 16);
}

void LineWriter::Grow(qsizetype room)
{
    // The position is kept as an offset because resize may move the block. With 60000 bytes used
    // of 65536, a request for 10000 doubles the block to 131072.
    const qsizetype used = next_ ? next_ - block_.constData() : 0;
    if (used + room > block_.size())
        block_.resize(std::max(used + room, 2 * block_.size()));
    next_ = block_.data() + used;
    end_ = block_.data() + block_.size();
}

void LineWriter::SwitchToUtf8()
{
    // The bytes so far are decoded from Windows-1252 and written again behind the mark, so the
    // file never mixes two encodings.
    QByteArray utf8 = rt::kUtf8Mark.toByteArray();
    utf8 += rt::FromCp1252(block_.left(next_ - block_.constData())).toUtf8();
    const qsizetype used = utf8.size();
    block_ = std::move(utf8);
    next_ = block_.data() + used;
    end_ = next_;
    Grow(1 << 16);
    utf8_ = true;
}

void LineWriter::Encode(QStringView text, bool quoted)
{
    // Most characters are ASCII other than the quote: one test lets them through.
    char* byte = Room(2 * text.size());
    const char16_t* const end = text.utf16() + text.size();
    for (const char16_t* next = text.utf16(); next != end; ++next) {
        const char16_t c = *next;
        if (c < 0x80) {
            if (c == u'"' && quoted)
                *byte++ = '"';
            *byte++ = char(c);
            continue;
        }
        if (!utf8_) {
            const char b = rt::Cp1252HighByte(c);
            // A '?' here means that Windows-1252 lacks the character; a real question mark is
            // ASCII and was handled above.
            if (b != '?') {
                *byte++ = b;
                continue;
            }
            // SwitchToUtf8 measures the block by next_, so the local position must be stored
            // first.
            next_ = byte;
            SwitchToUtf8();
        } else {
            next_ = byte;
        }
        // Four bytes at most for a character, and two for each one still to come.
        byte = Room(4 + 2 * (end - next));
        // U+00E9 takes this branch and becomes the bytes C3 A9.
        if (c < 0x800) {
            *byte++ = char(0xC0 | (c >> 6));
            *byte++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && next + 1 != end && QChar::isLowSurrogate(next[1])) {
            const char32_t u = QChar::surrogateToUcs4(c, next[1]);
            ++next;
            *byte++ = char(0xF0 | (u >> 18));
            *byte++ = char(0x80 | ((u >> 12) & 0x3F));
            *byte++ = char(0x80 | ((u >> 6) & 0x3F));
            *byte++ = char(0x80 | (u & 0x3F));
        } else {
            // Half of a surrogate pair on its own has no UTF-8 form and is written as U+FFFD.
            const char16_t u = QChar::isSurrogate(c) ? char16_t(0xFFFD) : c;
            *byte++ = char(0xE0 | (u >> 12));
            *byte++ = char(0x80 | ((u >> 6) & 0x3F));
            *byte++ = char(0x80 | (u & 0x3F));
        }
    }
    next_ = byte;
}

void LineWriter::WriteHeader()
{
    Encode(format_.columns.join(separator_));
    EndLine();
}

void LineWriter::Add(int column, Kind kind, QStringView value)
{
    // Declared out here because value may go on to view it until the end of the function.
    QString cleanedText;
    if (kind == Kind::Text && column == format_.cleanedColumn &&
        (value.contains(separator_) || value.contains(QLatin1Char('"')))) {
        cleanedText = value.toString();
        // With ";" as separator, 2";A becomes 2"-A here and 2 in-A after the next step.
        if (!separator_.isEmpty())
            cleanedText = ReplaceText(cleanedText, separator_, QStringLiteral("-"));
        cleanedText = ReplaceText(cleanedText, QStringLiteral("\""), QStringLiteral(" in"));
        value = cleanedText;
    }
    // The separator precedes every column but the first, so columns must be added in order from 1
    // without gaps.
    if (column > 1) {
        if (separatorByte_)
            Put(separatorByte_);
        else
            Encode(separator_);
    }
    bool quoted = false;
    const char16_t* const end = value.utf16() + value.size();
    for (const char16_t* next = value.utf16(); next != end; ++next) {
        // Letters and digits lie above the quote: one comparison lets them through.
        const char16_t u = *next;
        if ((u <= u'"' && (u == u'"' || u == u'\r' || u == u'\n')) || u == quoteWith_) {
            quoted = true;
            break;
        }
    }
    // The opening quote goes before the mark, which thus lies inside the quotes: the code A;1 is
    // written as "_A;1".
    if (quoted)
        Put('"');
    if (kind == Kind::Code)
        Put('_');
    else if (kind == Kind::Text && rt::NeedsFormulaMark(value))
        Put('\'');
    Encode(value, quoted);
    if (quoted)
        Put('"');
}

void LineWriter::EndLine()
{
    std::memcpy(Room(2), "\r\n", 2);
    next_ += 2;
}

void LineWriter::Close()
{
    rt::AnsiWriter out(path_, rt::AnsiWriter::Replace);
    out.WriteBytes(QByteArrayView(block_.constData(), next_ - block_.constData()));
    out.Close();
}

} // namespace tables
