// SPDX-License-Identifier: MIT
#include "tables/read_tables.h"

#include "core/app.h"
#include "core/bapi_parameters.h"
#include "core/status_message.h"
#include "platform/runtime/ansi_file.h"
#include "platform/runtime/text.h"
#include "platform/sapgui/cell.h"
#include "tables/csv_line.h"
#include "tables/project_folder.h"

#include <QFileInfo>
#include <algorithm>
#include <cstring>
#include <vector>

namespace tables
{

namespace
{

// A file that cannot be read as the format says; its text names the file and line.
struct ReadFailure {
    QString text;
};

[[noreturn]] void Fail(const FileFormat& format, int line, const QString& what)
{
    QString text = format.FileName();
    if (line > 0)
        text += QStringLiteral(", line ") + QString::number(line);
    throw ReadFailure{text + QStringLiteral(": ") + what};
}

// Whether a file's bytes are UTF-8 text, as rt::IsUtf8Text answers: the run of ASCII a folder file begins
// with, often the whole file, is passed over eight bytes at a time first.
bool IsUtf8File(const QByteArray& bytes)
{
    const char* const data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    for (quint64 word = 0; i + 8 <= size; i += 8) {
        std::memcpy(&word, data + i, 8);
        if (word & 0x8080808080808080ULL)
            break;
    }
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    if (i == size)
        return false;
    // From the ASCII byte before: a mark is taken only where it begins the file.
    return rt::IsUtf8Text(i == 0 ? QByteArrayView(bytes) : QByteArrayView(bytes).sliced(i - 1));
}

// The data lines of a file, one at a time, split into their fields: the header is checked first, blank
// lines (blanks alone, or bare separators: a spreadsheet saves its empty rows so) are skipped, and each
// line's field count is checked as the line is reached. Lines are split in the file's own bytes; a field is
// decoded only when asked for, as most fields repeat the one above them.
class RecordReader
{
  public:
    RecordReader(App& app, const QString& path, const FileFormat& format)
        : format_(format), bytes_(rt::ReadRegularFile(path)),
          sep_(app.startup.gListSep.isEmpty() ? QLatin1Char(';') : app.startup.gListSep.at(0)),
          utf8_(IsUtf8File(bytes_))
    {
        if (utf8_) {
            next_ = bytes_.size() - rt::WithoutUtf8Mark(bytes_).size();
            if (sep_.unicode() < 0x80)
                sepByte_ = sep_.unicode();
        } else {
            // A separator the code page cannot write ("?" stands for it) splits no line, as in the decoded
            // text.
            const char byte = rt::Cp1252Byte(sep_);
            if (byte != '?' || sep_ == QLatin1Char('?'))
                sepByte_ = static_cast<unsigned char>(byte);
        }
        if (!NextLine())
            Fail(format, 0, QStringLiteral("the file has no header line"));
        Decode(LineBytes());
        const QStringList fields = SplitCsvLine(text_, sep_);
        bool same = fields.size() == format.columns.size();
        for (qsizetype c = 0; same && c < fields.size(); ++c)
            same = rt::Trim(fields[c]).compare(format.columns[c], Qt::CaseInsensitive) == 0;
        if (!same)
            Fail(format, lineNumber_,
                 QStringLiteral("the header is not the list of the %1 columns of %2 separated by \"%3\"")
                     .arg(format.columns.size())
                     .arg(format.table, QString(sep_)));
    }

    // Moves to the next record; false at the end of the file.
    bool Next()
    {
        if (!NextLine())
            return false;
        Split();
        const qsizetype columns = format_.columns.size();
        if (qsizetype(raw_.size()) != columns)
            Fail(format_, lineNumber_,
                 QStringLiteral("%1 fields where the header has %2").arg(raw_.size()).arg(columns));
        return true;
    }

    // At most the number of records still to come, give or take a last line without its end.
    int LinesLeft() const
    {
        return int(std::count(bytes_.constData() + next_, bytes_.constData() + bytes_.size(), '\n')) + 1;
    }

    // The bytes of column c (from 1) of the record, quotes and all; valid while the reader lives.
    QByteArrayView Raw(int c) const { return raw_[size_t(c - 1)]; }
    // The text of column c, without the quotes a spreadsheet put around it; valid until the next call.
    QStringView Field(int c)
    {
        const QByteArrayView raw = Raw(c);
        Decode(raw);
        if (!raw.isEmpty() && raw.front() == '"')
            text_ = UnquotedField(text_);
        return text_;
    }
    int Line() const { return lineNumber_; }

  private:
    void Decode(QByteArrayView bytes)
    {
        if (utf8_)
            text_ = QString::fromUtf8(bytes);
        else
            rt::FromCp1252(bytes, text_);
    }

    QByteArrayView LineBytes() const { return QByteArrayView(bytes_.constData() + begin_, end_ - begin_); }

    bool Blank() const
    {
        for (char c : LineBytes())
            if (c != ' ' && static_cast<unsigned char>(c) != sepByte_)
                return false;
        return true;
    }

    // Finds the next line that is not blank; a CR LF, a LF and a lone CR each end a line, as
    // ReadAnsiLines splits them, unless they are inside a quoted field.
    bool NextLine()
    {
        const char* const data = bytes_.constData();
        const qsizetype size = bytes_.size();
        while (next_ < size) {
            qsizetype end = next_;
            bool quoted = false;
            bool fieldStart = true;
            bool closed = false; // a quoted field's closing quote just passed: a quote now is a doubled one
            for (; end < size; ++end) {
                const char c = data[end];
                if (quoted) {
                    if (c == '"') {
                        quoted = false;
                        closed = true;
                    }
                    continue;
                }
                if (c == '\n' || c == '\r')
                    break;
                if (c == '"' && (fieldStart || closed)) {
                    quoted = true;
                    closed = fieldStart = false;
                    continue;
                }
                closed = false;
                fieldStart = static_cast<unsigned char>(c) == sepByte_;
            }
            begin_ = next_;
            end_ = end;
            if (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n')
                ++end;
            next_ = end + 1;
            ++lineNumber_;
            if (!Blank())
                return true;
        }
        return false;
    }

    void Split()
    {
        raw_.clear();
        const char* const data = bytes_.constData();
        CsvFieldBounds(data + begin_, data + end_, sepByte_,
                       [&](const char* start, const char* end) { raw_.emplace_back(start, end - start); });
    }

    const FileFormat& format_;
    const QByteArray bytes_;
    const QChar sep_;
    const bool utf8_;
    unsigned sepByte_ = 256;
    qsizetype next_ = 0;
    qsizetype begin_ = 0; // the line found last
    qsizetype end_ = 0;
    int lineNumber_ = 0;
    std::vector<QByteArrayView> raw_; // into bytes_
    QString text_;                    // the field decoded last
};

// Fields of type CHAR that SAP fills with leading zeros on input when their value is all digits, as it
// does NUMC fields: a spreadsheet drops those zeros when it saves the folder.
bool ZeroFilledOnInput(const sapgui::FieldDef& field)
{
    static const QStringList names = {QStringLiteral("RESPSBL_CCTR"),        QStringLiteral("REQUEST_CCTR"),
                                      QStringLiteral("COST_ELEM"),           QStringLiteral("PROFIT_CTR"),
                                      QStringLiteral("VENDOR_NO"),           QStringLiteral("NETWORK"),
                                      QStringLiteral("NETWORK_PREDECESSOR"), QStringLiteral("NETWORK_SUCCESSOR"),
                                      QStringLiteral("ORDER")};
    return field.type == sapgui::AbapType::Char && names.contains(field.name);
}

bool AllDigits(QStringView value)
{
    if (value.isEmpty())
        return false;
    for (QChar c : value)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// What a field of the file stores into its memory field; zeros go in front into room.
QStringView StoredValue(bool code, const sapgui::FieldDef& field, QStringView value, QString& room)
{
    if (code && value.startsWith(QLatin1Char('_')))
        value = value.sliced(1);
    if (sapgui::IsNumeric(field.type))
        return rt::TrimBlanks(value);
    if (field.type == sapgui::AbapType::Dats) {
        value = rt::TrimBlanks(value);
        if (value == QLatin1String("0"))
            value = {};
        return value;
    }
    if (!code)
        value = rt::WithoutFormulaMark(value);
    if (ZeroFilledOnInput(field) && value.size() < field.length && AllDigits(value)) {
        room = QString(field.length - value.size(), QLatin1Char('0'));
        room += value;
        return room;
    }
    return value;
}

// What the reader does with one column of a file, worked out once per file.
struct Column {
    int field = 0; // in the memory layout
    bool code = false;
};

std::vector<Column> ColumnFields(const FileFormat& format, const sapgui::Layout& layout)
{
    std::vector<Column> columns;
    for (int c = 1; c <= format.readColumns; ++c) {
        const int index = layout.IndexOf(format.columns[c - 1]);
        if (index < 0)
            Fail(format, 0, QStringLiteral("no field ") + format.columns[c - 1]);
        columns.push_back({index, format.IsCode(c)});
    }
    return columns;
}

// The memory values of the records of one file. A column that repeats the text of the record before it
// shares that record's value instead of converting the text again.
class RecordValues
{
  public:
    RecordValues(const FileFormat& format, const sapgui::DataObject& object)
        : format_(format), layout_(object.layout()), locale_(*object.locale()), columns_(ColumnFields(format, layout_)),
          lastRaw_(columns_.size()), lastValue_(columns_.size())
    {
    }

    // Stores the fields of the reader's record through store(field index, internal value); a value the
    // field cannot hold fails with the line and the column.
    template <typename Store> void Take(RecordReader& record, Store store)
    {
        for (int c = 1; c <= format_.readColumns; ++c) {
            const size_t i = size_t(c - 1);
            const Column& column = columns_[i];
            const QByteArrayView raw = record.Raw(c);
            if (!seen_ || raw.size() != lastRaw_[i].size() ||
                std::memcmp(raw.data(), lastRaw_[i].data(), size_t(raw.size())) != 0) {
                const QStringView text = record.Field(c);
                const sapgui::FieldDef& field = layout_.field(column.field);
                try {
                    lastValue_[i] =
                        sapgui::TextToInternal(field, StoredValue(column.code, field, text, filled_), locale_);
                } catch (const rt::RuntimeError& e) {
                    Fail(format_, record.Line(),
                         format_.columns[c - 1] + QStringLiteral(" \"") + text.toString() + QStringLiteral("\": ") +
                             e.description());
                }
                lastRaw_[i] = raw;
            }
            store(column.field, lastValue_[i]);
        }
        seen_ = true;
    }

  private:
    const FileFormat& format_;
    const sapgui::Layout& layout_;
    const rt::LocaleProfile& locale_;
    const std::vector<Column> columns_;
    std::vector<QByteArrayView> lastRaw_; // into the file's bytes
    std::vector<QString> lastValue_;
    QString filled_;
    bool seen_ = false;
};

// A file that is not there at all: a link to nothing is there, and refused by the reading.
bool Missing(const QString& path)
{
    const QFileInfo info(path);
    return !info.exists() && !info.isSymLink();
}

void ReadProjectDefinition(App& app, const QString& folder)
{
    const FileFormat& format = Format(FolderFile::ProjectDefinition);
    SetStatusMessage(app, format.table);
    const QString path = FolderFilePath(folder, FolderFile::ProjectDefinition);
    if (Missing(path))
        return;
    sapgui::Structure& definition = *app.tables.gEProjectDefinition;
    RecordReader record(app, path, format);
    RecordValues values(format, definition);
    bool any = false;
    while (record.Next()) {
        values.Take(record, [&](int field, const QString& value) { definition.SetCell(field, value); });
        any = true;
    }
    if (any)
        app.settings.ProjDesc = definition.Value(QStringLiteral("Description")).toString();
}

void ReadTableFile(App& app, const QString& folder, FolderFile file)
{
    const FileFormat& format = Format(file);
    SetStatusMessage(app, format.table);
    const QString path = FolderFilePath(folder, file);
    if (Missing(path))
        return;
    sapgui::Table& table = *MemoryTable(app, file);
    RecordReader record(app, path, format);
    table.Reserve(table.RowCount() + record.LinesLeft());
    RecordValues values(format, table);
    while (record.Next()) {
        const int row = table.AppendRow();
        values.Take(record, [&](int field, const QString& value) { table.SetCell(row, field, value); });
    }
}

bool Ticked(const App& app, FolderFile file)
{
    const Settings& s = app.settings;
    switch (file) {
    case FolderFile::WbsHierarchie:
        return s.TWbsH;
    case FolderFile::WbsElement:
        return s.TWbs;
    case FolderFile::WbsMilestone:
        return s.TWbsM;
    case FolderFile::Network:
        return s.TNet;
    case FolderFile::Activity:
        return s.TAct;
    case FolderFile::ActivityElement:
        return s.TActE;
    case FolderFile::ActivityMilestone:
        return s.TActM;
    case FolderFile::Relation:
        return s.TRel;
    default:
        return false;
    }
}

void ReportReadFailure(App& app, const QString& text)
{
    SetStatusMessage(app, QString());
    if (app.settings.OptPT)
        app.ui.MsgBox(QStringLiteral("As tabelas não puderam ser lidas: ") + text, ui::vbExclamation);
    else
        app.ui.MsgBox(QStringLiteral("The tables could not be read: ") + text, ui::vbExclamation);
}

} // namespace

int16_t PrepareMemoryTables(App& app, bool& connected)
{
    connected = false;
    try {
        sapgui::BapiControl& bapi = Bapi(app);
        MaintainParameters& m = app.maintain;
        ProjectTables& t = app.tables;
        m.gWbsObject = bapi.GetSAPObject(QStringLiteral("WorkBreakdownStruct"));
        m.gNetworkObject = bapi.GetSAPObject(QStringLiteral("Network"));
        const QString maintain = QStringLiteral("Maintain");
        const QString getinfo = QStringLiteral("Getinfo");
        t.gEProjectDefinition = bapi.DimAsStructure(m.gWbsObject, maintain, QStringLiteral("IProjectDefinition"));
        t.gEWbsElementTable = bapi.DimAsTable(m.gWbsObject, maintain, QStringLiteral("IWbsElementTable"));
        t.gEWbsHierarchieTable = bapi.DimAsTable(m.gWbsObject, maintain, QStringLiteral("IWbsHierarchieTable"));
        t.gEWbsMilestoneTable = bapi.DimAsTable(m.gWbsObject, maintain, QStringLiteral("IWbsMilestoneTable"));
        t.gENetwork = bapi.DimAsTable(m.gWbsObject, maintain, QStringLiteral("INetwork"));
        m.gINetworkList = bapi.DimAsTable(m.gNetworkObject, getinfo, QStringLiteral("INetworkList"));
        t.gEActivityTable = bapi.DimAsTable(m.gNetworkObject, getinfo, QStringLiteral("EActivity"));
        t.gEActivityMilestone = bapi.DimAsTable(m.gWbsObject, maintain, QStringLiteral("IActivityMilestone"));
        t.gEActivityElement = bapi.DimAsTable(m.gNetworkObject, getinfo, QStringLiteral("EActivityElement"));
        t.gERelation = bapi.DimAsTable(m.gWbsObject, maintain, QStringLiteral("IRelation"));
        t.gEComponent = bapi.DimAsTable(m.gNetworkObject, getinfo, QStringLiteral("EComponent"));
    } catch (const rt::RuntimeError& e) {
        app.ui.MsgBox(QStringLiteral("Erro: ") + e.description(), ui::vbExclamation);
        return 0;
    }
    connected = true;
    return 1;
}

bool ReadProjectTables(App& app)
{
    SetStatusMessage(app, QStringLiteral("Reading Tables (csv)"));
    if (!IsSafeFolderName(app.settings.Project)) {
        ReportReadFailure(app, QStringLiteral("\"") + app.settings.Project +
                                   QStringLiteral("\" cannot name a project folder"));
        return false;
    }
    if (PrepareMemoryTables(app, app.sap.gConnected) == 0)
        return false;
    const QString folder = app.settings.FolderTable;
    const bool all = app.tablesState.gChangeMode == QLatin1String("Excel");
    try {
        ReadProjectDefinition(app, folder);
        for (FolderFile file : AllFiles()) {
            if (file == FolderFile::SystemClient || file == FolderFile::ProjectDefinition ||
                file == FolderFile::Component)
                continue;
            if (all || Ticked(app, file))
                ReadTableFile(app, folder, file);
        }
    } catch (const ReadFailure& failure) {
        ReportReadFailure(app, failure.text);
        return false;
    } catch (const rt::RuntimeError& e) {
        ReportReadFailure(app, QStringLiteral("Error ") + QString::number(e.number()) + QStringLiteral(": ") +
                                   e.description());
        return false;
    }
    SetStatusMessage(app, QStringLiteral("Reading Tables...OK"));
    return true;
}

QString FolderProject(App& app, const QString& folder)
{
    const QString path = FolderFilePath(folder, FolderFile::ProjectDefinition);
    if (Missing(path))
        return {};
    try {
        RecordReader record(app, path, Format(FolderFile::ProjectDefinition));
        if (record.Next())
            return rt::WithoutFormulaMark(record.Field(1)).trimmed().toString();
    } catch (const ReadFailure&) {
    } catch (const rt::RuntimeError&) {
        // The reading proper reports what is wrong with the file.
    }
    return {};
}

void ReadSystemClient(App& app)
{
    SetStatusMessage(app, QStringLiteral("Reading SystemClient (csv)"));
    SetStatusMessage(app, QStringLiteral("SystemClient OK"));
    const FileFormat& format = Format(FolderFile::SystemClient);
    try {
        RecordReader record(app, FolderFilePath(app.settings.FolderTable, FolderFile::SystemClient), format);
        // The last record holds, once every line has been read.
        QString key;
        bool any = false;
        while (record.Next()) {
            key = rt::WithoutFormulaMark(record.Field(1)).toString();
            key += rt::WithoutFormulaMark(record.Field(2));
            key += rt::WithoutFormulaMark(record.Field(4));
            any = true;
        }
        if (any)
            app.transfer.gTableSysClient = key;
    } catch (const ReadFailure& failure) {
        app.ui.MsgBox(QStringLiteral("Error: ") + failure.text);
    } catch (const rt::RuntimeError& e) {
        app.ui.MsgBox(QStringLiteral("Error ") + QString::number(e.number()) + QStringLiteral(": ") + e.description());
    }
}

} // namespace tables
