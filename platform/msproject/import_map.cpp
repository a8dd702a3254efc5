// SPDX-License-Identifier: MIT
// Import maps: a CSV file whose header names task fields becomes a plan, one task per line.
#include "platform/msproject/application.h"
#include "platform/msproject/errors.h"
#include "platform/msproject/plan_file.h"
#include "platform/msproject/project.h"
#include "platform/runtime/ansi_file.h"
#include "platform/runtime/text.h"

#include <QFileInfo>
#include <algorithm>
#include <bit>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace msp
{

namespace
{

struct MapSettings {
    QChar delimiter = QLatin1Char(';');
    QChar quote = QLatin1Char('"');
};

// The map item holds "key=value" lines; what it does not say keeps the defaults.
MapSettings SettingsOf(const PlanItem& map)
{
    MapSettings s;
    for (const QString& line : map.content.split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char('='), 0, 0).trimmed().toLower();
        const QString value = line.section(QLatin1Char('='), 1);
        if (key == QLatin1String("delimiter") && !value.isEmpty())
            s.delimiter = value[0];
        else if (key == QLatin1String("quote") && !value.isEmpty())
            s.quote = value[0];
    }
    return s;
}

// The fields of one line: views into the line, or into a copy of a field whose quotes came out. A plan
// of thousands of lines is split without a string per field.
struct LineFields {
    std::vector<QStringView> fields; // the first `count`; the rest is room kept for the next line
    qsizetype count = 0;
    std::vector<QString> unquoted; // their texts stay in place when the list grows

    qsizetype size() const { return count; }
    QStringView operator[](qsizetype i) const { return fields[size_t(i)]; }
    void Clear()
    {
        count = 0;
        unquoted.clear();
    }
    void Push(QStringView field)
    {
        if (size_t(count) == fields.size()) [[unlikely]]
            fields.resize(std::max<size_t>(16, fields.size() * 2));
        fields[size_t(count++)] = field;
    }
};

// A field that holds a quote, from its start up to the delimiter that ends it (or the end of the line):
// quoted runs lose their quotes and keep delimiters, a doubled quote inside them is one quote. Returns
// where the field ends.
qsizetype QuotedField(QStringView text, const MapSettings& s, qsizetype start, LineFields& out)
{
    QString field;
    bool quoted = false;
    qsizetype run = start; // start of the characters not yet added to field
    qsizetype i = start;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c != s.quote)
                continue;
            field += text.sliced(run, i - run);
            if (i + 1 < text.size() && text[i + 1] == s.quote) {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
            run = i + 1;
        } else if (c == s.quote) {
            field += text.sliced(run, i - run);
            quoted = true;
            run = i + 1;
        } else if (c == s.delimiter) {
            break;
        }
    }
    field += text.sliced(run, i - run);
    out.unquoted.push_back(std::move(field));
    out.Push(out.unquoted.back());
    return i;
}

// The line must outlive the fields. Most fields hold no quote: they are slices of the line, found by a
// walk that looks for nothing else.
void SplitFields(QStringView text, const MapSettings& s, LineFields& out)
{
    out.Clear();
    const qsizetype n = text.size();
    const QChar delimiter = s.delimiter, quote = s.quote;
    for (qsizetype i = 0;; ++i) {
        const qsizetype start = i;
        while (i < n && text[i] != delimiter && text[i] != quote)
            ++i;
        if (i < n && text[i] == quote)
            i = QuotedField(text, s, start, out);
        else
            out.Push(text.sliced(start, i - start));
        if (i >= n)
            return;
    }
}

// The next line of the file from `start`, as a view into its text; `start` moves past its end. A line
// break inside quotes belongs to the field, as the writers quote texts whole.
QStringView NextRecord(QStringView text, qsizetype& start, const MapSettings& s)
{
    const qsizetype size = text.size();
    // A line without a lone carriage return whose quotes pair up ends at its line feed, found without
    // walking it.
    if (const qsizetype feed = text.indexOf(QLatin1Char('\n'), start); feed >= 0) {
        const qsizetype end = feed > start && text[feed - 1] == QLatin1Char('\r') ? feed - 1 : feed;
        const QStringView line = text.sliced(start, end - start);
        // Quotes are counted from the first, which most lines lack or hold only in their last fields.
        const qsizetype quote = line.indexOf(s.quote);
        if (!((quote >= 0 && line.sliced(quote).count(s.quote) % 2 != 0) || line.contains(QLatin1Char('\r')))) {
            start = feed + 1;
            return line;
        }
    }
    bool quoted = false;
    qsizetype i = start;
    for (; i < size; ++i) {
        const QChar c = text[i];
        if (c == s.quote)
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\r') || c == QLatin1Char('\n')))
            break;
    }
    const QStringView record = text.sliced(start, i - start);
    if (i + 1 < size && text[i] == QLatin1Char('\r') && text[i + 1] == QLatin1Char('\n'))
        ++i;
    start = i + 1;
    return record;
}

// Bits of the characters from p (16, fewer at the end of the text) that end a field or need a look: the
// delimiter, the quote, the line feed and the carriage return.
class Marks
{
  public:
    explicit Marks(const MapSettings& s) : delimiter_(s.delimiter.unicode()), quote_(s.quote.unicode())
    {
#if defined(__SSE2__)
        vDelimiter_ = _mm_set1_epi16(short(delimiter_));
        vQuote_ = _mm_set1_epi16(short(quote_));
#endif
    }
    // Settings whose delimiter or quote is a line break, or both one character, take the careful walk.
    bool Usable() const
    {
        const auto lineBreak = [](char16_t c) { return c == u'\n' || c == u'\r'; };
        return delimiter_ != quote_ && !lineBreak(delimiter_) && !lineBreak(quote_);
    }
    uint32_t Of(const char16_t* p, qsizetype count) const
    {
#if defined(__SSE2__)
        if (count == 16) {
            const auto any = [&](const char16_t* at) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
                return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(x, vDelimiter_), _mm_cmpeq_epi16(x, vQuote_)),
                                    _mm_or_si128(_mm_cmpeq_epi16(x, _mm_set1_epi16('\n')),
                                                 _mm_cmpeq_epi16(x, _mm_set1_epi16('\r'))));
            };
            return uint32_t(_mm_movemask_epi8(_mm_packs_epi16(any(p), any(p + 8))));
        }
#endif
        uint32_t bits = 0;
        for (qsizetype k = 0; k < count; ++k) {
            const char16_t c = p[k];
            if (c == delimiter_ || c == quote_ || c == u'\n' || c == u'\r')
                bits |= 1u << k;
        }
        return bits;
    }

  private:
    char16_t delimiter_, quote_;
#if defined(__SSE2__)
    __m128i vDelimiter_, vQuote_;
#endif
};

// The line from `start` split into its fields in one walk that finds the characters to look at 16 at a
// time, when its fields are plain or quoted whole ("a;b;"c[1]""): a plan's lines are. Returns where the next
// line starts, or -1 (nothing split) for a line that needs NextRecord and SplitFields.
qsizetype SplitPlainLine(QStringView text, qsizetype start, const MapSettings& s, const Marks& marks,
                         QStringView& line, LineFields& out)
{
    out.Clear();
    const char16_t* data = text.utf16();
    const qsizetype n = text.size();
    const char16_t delimiter = s.delimiter.unicode(), quote = s.quote.unicode();
    qsizetype fieldStart = start;
    QStringView quotedField; // the inside of a field quoted whole
    bool quoted = false;
    // The field that ends at `end`.
    const auto take = [&](qsizetype end) __attribute__((always_inline)) {
        out.Push(quoted ? quotedField : text.sliced(fieldStart, end - fieldStart));
        quoted = false;
    };
    for (qsizetype b = start;;) {
        const qsizetype count = std::min<qsizetype>(16, n - b);
        uint32_t bits = marks.Of(data + b, count);
        qsizetype jump = -1;
        while (bits != 0) {
            const qsizetype p = b + std::countr_zero(bits);
            bits &= bits - 1;
            const char16_t c = data[p];
            if (c == delimiter) {
                take(p);
                fieldStart = p + 1;
            } else if (c == u'\n' || (c == u'\r' && p + 1 < n && data[p + 1] == u'\n')) {
                take(p);
                line = text.sliced(start, p - start);
                return p + (c == u'\n' ? 1 : 2);
            } else if (c == quote && p == fieldStart && !quoted) {
                // A closing quote that a delimiter or the line's end follows, with nothing to look at inside.
                qsizetype close = p + 1;
                while (close < n && data[close] != quote && data[close] != delimiter && data[close] != u'\n' &&
                       data[close] != u'\r')
                    ++close;
                const qsizetype after = close + 1;
                if (close >= n || data[close] != quote ||
                    !(after == n || data[after] == delimiter || data[after] == u'\n' || data[after] == u'\r'))
                    return -1;
                quotedField = text.sliced(p + 1, close - p - 1);
                quoted = true;
                jump = after;
                break;
            } else {
                return -1; // a quote inside a field, or a lone carriage return
            }
        }
        if (jump >= 0) {
            b = jump;
            continue;
        }
        b += count;
        if (b >= n) {
            take(n);
            line = text.sliced(start, n - start);
            return n;
        }
    }
}

bool IsDateColumn(const QString& column)
{
    const QString c = column.toLower();
    return c == QLatin1String("start") || c == QLatin1String("finish") || c.startsWith(QLatin1String("baseline")) ||
           c.startsWith(QLatin1String("date")) || c == QLatin1String("constraintdate") ||
           c == QLatin1String("actualstart") || c == QLatin1String("actualfinish");
}

// A column of the file that names a task field.
struct FieldColumn {
    int c;
    QString name;
    Task::FieldId id;
    bool date;
    bool startOrFinish;
    bool calendar = false;
    bool keepsText = false;
    QString last; // the last text of a calendar column or one that keeps its text: the next line often repeats it
};

void SetColumn(Project& p, Task& t, FieldColumn& column, const LineFields& fields, int lineNumber,
               const QString& path)
{
    const int c = column.c;
    if (c >= fields.size())
        return;
    const QStringView trimmed = rt::Trimmed(fields[c]);
    // An empty field leaves the field as a new task has it; a zero date ("00/00/0000") is no date. A task
    // always has a start and a finish: "NA" there leaves it where a new task starts.
    // Both are looked for in place: most cells of a date column are neither.
    const auto zeroDate = [&] { return trimmed.size() >= 2 && trimmed[0] == u'0' && trimmed[1] == u'0'; };
    const auto na = [&] {
        return trimmed.size() == 2 && (trimmed[0] == u'N' || trimmed[0] == u'n') &&
               (trimmed[1] == u'A' || trimmed[1] == u'a');
    };
    if (trimmed.isEmpty() || (column.date && zeroDate()) || (column.startOrFinish && na()))
        return;
    // One task on a calendar the plan lacks stays on the project calendar rather than losing the whole plan;
    // the program that asked for the import sees which and says so.
    if ((column.calendar || column.keepsText) && column.last != trimmed)
        column.last = trimmed.toString();
    if (column.calendar && !p.BaseCalendars().Find(column.last))
        return;
    try {
        if (column.calendar) {
            t.SetCalendar(column.last);
        } else if (column.keepsText) {
            t.SetFieldText(column.id, column.name, column.last);
        } else {
            t.SetFieldText(column.id, column.name, trimmed);
        }
    } catch (const rt::RuntimeError& e) {
        RaiseFailed(QStringLiteral("Line %1, column \"%2\" of \"%3\": %4")
                        .arg(lineNumber)
                        .arg(column.name, QFileInfo(path).fileName(), e.description()));
    }
}

} // namespace

std::unique_ptr<Project> ImportCsv(Application& app, const QString& path, const PlanItem& map,
                                   const Project* settingsFrom)
{
    const MapSettings settings = SettingsOf(map);
    const QByteArray bytes = rt::ReadAnsiBytes(path);
    // ASCII reads alike in both code pages, and Qt widens Latin-1 many characters a step.
    const QString text = QtPrivate::isAscii(QLatin1StringView(bytes)) ? QString::fromLatin1(bytes)
                                                                      : rt::FromCp1252(bytes);
    if (text.isEmpty())
        RaiseFailed(QStringLiteral("The file \"%1\" has no header line.").arg(QFileInfo(path).fileName()));
    auto project = std::make_unique<Project>(app, QString());
    Project& p = *project;
    if (settingsFrom) {
        for (const auto& calendar : settingsFrom->BaseCalendars()) {
            if (BaseCalendar* own = p.BaseCalendars().Find(calendar->Name()))
                *own = *calendar;
            else
                p.BaseCalendars().Add(calendar->Name(), calendar.get());
        }
        p.SetCalendar(settingsFrom->Calendar().Name());
        p.SetHoursPerDay(settingsFrom->HoursPerDay());
        p.SetMinutesPerWeek(settingsFrom->Units().minutesPerWeek);
        p.SetDefaultTimes(settingsFrom->DefaultStartTime(), settingsFrom->DefaultFinishTime());
        p.SetCurrencySymbol(settingsFrom->CurrencySymbol());
    }
    LineFields header;
    qsizetype next = 0;
    SplitFields(NextRecord(text, next, settings), settings, header);
    // Columns that name no task field are passed over, as the map maps by name.
    // Links name tasks by ID, so they are read once every line has its task.
    std::vector<FieldColumn> columns, linkColumns;
    for (int c = 0; c < header.size(); ++c) {
        const QString name = header[c].trimmed().toString();
        const std::optional<Task::FieldId> id = Task::FindField(name);
        if (!id)
            continue;
        const bool link = name.compare(QLatin1String("Successors"), Qt::CaseInsensitive) == 0 ||
                          name.compare(QLatin1String("Predecessors"), Qt::CaseInsensitive) == 0;
        const bool startOrFinish = name.compare(QLatin1String("Start"), Qt::CaseInsensitive) == 0 ||
                                   name.compare(QLatin1String("Finish"), Qt::CaseInsensitive) == 0;
        const bool calendar = name.compare(QLatin1String("Calendar"), Qt::CaseInsensitive) == 0;
        (link ? linkColumns : columns)
            .push_back({c, name, *id, IsDateColumn(name), startOrFinish, calendar, Task::KeepsText(*id), {}});
    }
    std::vector<std::pair<Task*, LineFields>> links;
    LineFields fields; // the room of one line's fields, kept from line to line
    const Marks marks(settings);
    for (int i = 1; next < text.size(); ++i) {
        QStringView line;
        if (const qsizetype after = marks.Usable() ? SplitPlainLine(text, next, settings, marks, line, fields) : -1;
            after >= 0) {
            next = after;
        } else {
            line = NextRecord(text, next, settings);
            SplitFields(line, settings, fields);
        }
        if (line.trimmed().isEmpty()) {
            p.Tasks().AddBlank();
            continue;
        }
        Task& t = p.Tasks().Add(QString());
        t.HoldFinish();
        // Most cells of a line are empty: they are passed over here.
        for (FieldColumn& column : columns) {
            if (column.c < fields.size() && !fields[column.c].isEmpty())
                SetColumn(p, t, column, fields, i + 1, path);
        }
        t.SettleFinish();
        // The copy's views stay good after the next line is split: its unquoted texts share their data.
        if (!linkColumns.empty())
            links.emplace_back(&t, fields);
    }
    for (FieldColumn& column : linkColumns) {
        for (auto& [t, fields] : links)
            SetColumn(p, *t, column, fields, t->ID() + 1, path);
    }
    return project;
}

} // namespace msp
