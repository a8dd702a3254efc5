// SPDX-License-Identifier: MIT
#include "import/project_csv.h"

#include "core/app.h"
#include "core/status_message.h"
#include "core/text_utils.h"
#include "import/activity_durations.h"
#include "import/conversions.h"
#include "import/task_table.h"
#include "platform/runtime/ansi_file.h"
#include "platform/runtime/conversions.h"
#include "platform/runtime/csv_cell.h"
#include "platform/sapgui/cell.h"

#include <QDate>
#include <array>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace
{

// clang-format off
const char* const kHeader[] = {
    "WBS",          "Name",           "Calendar", "Duration", "Start",  "OulineLevel", "BaselineStart", "BaselineFinish",
    "Text30",       "Work",           "Text22",   "Text1",    "Text2",  "Text3",       "Text4",         "Date1",
    "Date2",        "Number1",        "Number2",  "Flag1",    "Flag2",  "Text5",       "Text6",         "Text7",
    "Text8",        "Text21",         "Flag3",    "Flag4",    "Flag5",  "Text9",       "Text10",        "Text11",
    "Text15",       "Text19",         "Text20",   "Text26",   "Text12", "Text16",      "Text17",        "Text18",
    "Text23",       "Text24",         "Text25",   "Cost3",    "Text13", "Cost4",       "Text14",        "ActualCost",
    "BaselineCost", "ConstraintDate", "Resource Names"};
// clang-format on
constexpr int kColumns = 51;

// Columns by their position in the header (from 1).
// clang-format off
enum Col {
    cWbs = 1, cName, cCalendar, cDuration, cStart, cLevel, cBaselineStart, cBaselineFinish, cText30, cWork, cText22,
    cText1, cText2, cText3, cText4, cDate1, cDate2, cNumber1, cNumber2, cFlag1, cFlag2, cText5, cText6, cText7, cText8,
    cText21, cFlag3, cFlag4, cFlag5, cText9, cText10, cText11, cText15, cText19, cText20, cText26, cText12, cText16,
    cText17, cText18, cText23, cText24, cText25, cCost3, cText13, cCost4, cText14, cActualCost, cBaselineCost,
    cConstraintDate, cResources
};
// clang-format on

// One line of the file in the making, in the file's bytes: columns (from 1) are put in any order, a
// column put again replaces its text, and the line is joined in column order at the end. No string is
// made per field.
class Line
{
    static constexpr size_t kBlock = 16;

  public:
    explicit Line(const rt::LocaleProfile& locale) : locale_(locale), bytes_(4096, '\0') {}

    void Clear()
    {
        used_ = 0;
        spans_.fill({0, 0});
    }
    void Put(int column, QStringView text)
    {
        char* out = Room(size_t(text.size()));
        for (const QChar c : text)
            *out++ = rt::Cp1252Byte(c);
        Took(column, size_t(text.size()));
    }
    // A text as it stands, unless it holds a character that could shift the columns or the lines (";", a
    // double quote, CR, LF or the list separator): then nothing is put and the answer is false.
    bool PutPlain(int column, QStringView text, QChar listSeparator)
    {
        char* out = Room(size_t(text.size()));
        for (const QChar c : text) {
            if (rt::BreaksCsvField(c, QLatin1Char(';'), listSeparator))
                return false;
            *out++ = rt::Cp1252Byte(c);
        }
        Took(column, size_t(text.size()));
        return true;
    }
    // A number as the system prints it into a file: " 5 ", "-2.5 ".
    void Number(int column, double v)
    {
        char digits[24];
        const char* end = rt::WholeDigits(v, digits);
        if (!end) {
            Put(column, QString((v < 0 ? QString() : QStringLiteral(" ")) + rt::CStr(v, locale_) + QLatin1Char(' ')));
            return;
        }
        const size_t size = size_t(end - digits) + (v < 0 ? 1 : 2);
        char* out = Room(size);
        if (!(v < 0))
            *out++ = ' ';
        out = std::copy(static_cast<const char*>(digits), end, out);
        *out = ' ';
        Took(column, size);
    }
    void AppendTo(std::string& out) const
    {
        size_t size = kColumns + 1;
        for (int c = 1; c <= kColumns; ++c)
            size += size_t(spans_[size_t(c)].second);
        const size_t at = out.size();
        // Most texts are a few bytes: each is copied as one block of kBlock bytes, the line then cut back.
        out.resize(at + size + kBlock);
        char* to = out.data() + at;
        for (int c = 1; c <= kColumns; ++c) {
            const auto [start, n] = spans_[size_t(c)];
            const char* from = bytes_.data() + start;
            if (n <= int(kBlock))
                std::memcpy(to, from, kBlock);
            else
                std::memcpy(to, from, size_t(n));
            to += n;
            *to++ = c < kColumns ? ';' : '\r';
        }
        *to = '\n';
        out.resize(at + size);
    }

  private:
    // The room is nearly always there already: only growing it is a call.
    // A block can be read from any text's start.
    char* Room(size_t size)
    {
        if (used_ + size + kBlock > bytes_.size()) [[unlikely]]
            Grow(size);
        return bytes_.data() + used_;
    }
    [[gnu::noinline]] void Grow(size_t size) { bytes_.resize(std::max(bytes_.size() * 2, used_ + size + kBlock)); }
    void Took(int column, size_t size)
    {
        spans_[size_t(column)] = {int(used_), int(size)};
        used_ += size;
    }

    const rt::LocaleProfile& locale_;
    std::string bytes_;
    size_t used_ = 0;
    std::array<std::pair<int, int>, kColumns + 1> spans_{};
};

// A cell's text as the file takes it: the cell itself where it needs no change, else a text of its own.
class CellText
{
  public:
    explicit CellText(const QString* cell) : text_(cell) {}
    explicit CellText(QString&& own) : own_(std::move(own)), text_(&own_) {}
    CellText(const CellText&) = delete;
    CellText& operator=(const CellText&) = delete;
    operator QStringView() const { return *text_; }
    const QString& Text() const { return *text_; }

  private:
    QString own_;
    const QString* text_;
};

// The cells of one line kind's table as the file wants them. Field positions are looked up once per name.
class Cells
{
  public:
    Cells(App& app, const sapgui::TablePtr& table)
        : app_(app), table_(table), listSep_(app.startup.gListSep),
          yes_(Quoted(FlagToYesNo(app.settings, QStringLiteral("X")))),
          no_(Quoted(FlagToYesNo(app.settings, QString())))
    {
    }

    // A text whole: quoted where it could shift the columns or the lines, so SAP gets it back unchanged.
    CellText Text(int row, const char* field) const
    {
        const Field& f = Find(field);
        if (!f.plain)
            return CellText(Quoted(Converted(row, f)));
        const QString& cell = table_->Cell(row, f.index);
        if (rt::NeedsCsvQuotes(cell, QLatin1Char(';'), listSep_))
            return CellText(Quoted(cell));
        return CellText(&cell);
    }
    // Text, put into its column.
    void PutText(Line& line, int column, int row, const char* field) const
    {
        const Field& f = Find(field);
        // A one-character list separator is looked for while the text is put.
        if (!f.plain || listSep_.size() > 1 ||
            !line.PutPlain(column, table_->Cell(row, f.index), listSep_.isEmpty() ? QLatin1Char(';') : listSep_[0]))
            line.Put(column, Text(row, field));
    }
    CellText Raw(int row, const char* field) const
    {
        const Field& f = Find(field);
        if (!f.plain)
            return CellText(Converted(row, f));
        return CellText(&table_->Cell(row, f.index));
    }
    double Value(int row, const char* field) const
    {
        const Field& f = Find(field);
        return sapgui::NumberFromInternal(*f.def, table_->Cell(row, f.index));
    }
    // A date in the short date format; the empty date keeps its SAP text (it begins "00").
    const QString& Date(int row, const char* field) const
    {
        const QString& sap = table_->Cell(row, Find(field).index);
        if (sap.isEmpty() || EmptyDate(sap))
            return zeroDate_;
        // A project holds few dates many times over, and formatting one is slow; a date of eight digits is
        // found by its number.
        const auto format = [&] {
            return QDate::fromString(sap, QStringLiteral("yyyyMMdd")).toString(app_.locale.shortDateFormat);
        };
        if (const int number = EightDigits(sap); number >= 0) {
            auto it = dates_.find(number);
            if (it == dates_.end())
                it = dates_.emplace(number, format()).first;
            return it->second;
        }
        auto it = otherDates_.find(sap);
        if (it == otherDates_.end())
            it = otherDates_.emplace(sap, format()).first;
        return it->second;
    }
    // A column the planning application reads as a date: the empty date is "NA" there.
    const QString& DateOrNa(int row, const char* field) const
    {
        const QString& date = Date(row, field);
        return EmptyDate(date) ? na_ : date;
    }
    // The Yes/No words may be the user's own, typed in the options.
    const QString& Flag(int row, const char* field) const
    {
        return static_cast<QStringView>(Raw(row, field)).isEmpty() ? no_ : yes_;
    }

    // The file's own ";" and the list separator of the lists inside its fields.
    QString Quoted(const QString& text) const { return rt::CsvQuoted(text, QLatin1Char(';'), listSep_); }

  private:
    struct Field {
        const char* name = nullptr;
        int index = 0;
        const sapgui::FieldDef* def = nullptr;
        bool plain = false; // texts are their internal form; only dates and numbers need converting
    };

    QString Converted(int row, const Field& f) const
    {
        return sapgui::FromInternal(*f.def, table_->Cell(row, f.index)).toString();
    }
    // Names are the literals of this file, far fewer than the slots: a name's address finds its slot.
    // A name found at its first slot, as nearly all are, costs no call.
    static size_t SlotOf(const char* name) { return (reinterpret_cast<uintptr_t>(name) * 0x9e3779b97f4a7c15ULL) >> 55; }
    const Field& Find(const char* name) const
    {
        const Field& f = fields_[SlotOf(name)];
        if (f.name == name) [[likely]]
            return f;
        return Probe(name);
    }
    [[gnu::noinline]] const Field& Probe(const char* name) const
    {
        const size_t mask = fields_.size() - 1;
        size_t s = SlotOf(name);
        for (size_t probe = 0; probe < fields_.size(); ++probe, s = (s + 1) & mask) {
            Field& f = fields_[s];
            if (f.name == name)
                return f;
            if (!f.name) {
                const int index = table_->FieldIndex(QString::fromLatin1(name));
                const sapgui::FieldDef& def = table_->layout().field(index);
                f = {name, index, &def, def.type != sapgui::AbapType::Dats && !sapgui::IsNumeric(def.type)};
                return f;
            }
        }
        // More names than slots would have walked the slots for ever.
        throw std::logic_error("Project.csv: more field names than the look-up holds");
    }
    // The text of the empty date, and any date text that begins as it does.
    static bool EmptyDate(const QString& text)
    {
        return text.size() >= 2 && text[0] == QLatin1Char('0') && text[1] == QLatin1Char('0');
    }
    // The number of a text of eight ASCII digits; -1 for any other text.
    static int EightDigits(const QString& text)
    {
        if (text.size() != 8)
            return -1;
        int number = 0;
        for (const QChar c : text) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
            number = number * 10 + (c.unicode() - u'0');
        }
        return number;
    }

    App& app_;
    const sapgui::TablePtr& table_;
    const QString listSep_;
    const QString yes_, no_;
    const QString zeroDate_ = QStringLiteral("00000000"), na_ = QStringLiteral("NA");
    mutable std::array<Field, 512> fields_{}; // eight slots a name or more: few names share a first slot
    mutable std::unordered_map<int, QString> dates_;
    mutable std::unordered_map<QString, QString> otherDates_;
};

// The user fields and the other columns that element and activity lines share.
void UserFields(Line& f, const Cells& c, int row)
{
    c.PutText(f, cText22, row, "USER_FIELD_KEY");
    c.PutText(f, cText1, row, "USER_FIELD_CHAR20_1");
    c.PutText(f, cText2, row, "USER_FIELD_CHAR20_2");
    c.PutText(f, cText3, row, "USER_FIELD_CHAR10_1");
    c.PutText(f, cText4, row, "USER_FIELD_CHAR10_2");
    f.Put(cDate1, c.DateOrNa(row, "USER_FIELD_DATE1"));
    f.Put(cDate2, c.DateOrNa(row, "USER_FIELD_DATE2"));
    f.Number(cNumber1, c.Value(row, "USER_FIELD_QUAN1"));
    f.Number(cNumber2, c.Value(row, "USER_FIELD_QUAN2"));
    f.Put(cFlag1, c.Flag(row, "USER_FIELD_FLAG1"));
    f.Put(cFlag2, c.Flag(row, "USER_FIELD_FLAG2"));
    c.PutText(f, cText9, row, "PROFIT_CTR");
    f.Number(cCost3, c.Value(row, "USER_FIELD_CURR1") * 10);
    c.PutText(f, cText13, row, "USER_FIELD_CUKY1");
    f.Number(cCost4, c.Value(row, "USER_FIELD_CURR2") * 10);
    c.PutText(f, cText14, row, "USER_FIELD_CUKY2");
}

void ElementLine(Line& f, const Cells& c, int row)
{
    c.PutText(f, cWbs, row, "WBS_ELEMENT");
    c.PutText(f, cName, row, "DESCRIPTION");
    c.PutText(f, cCalendar, row, "CALENDAR");
    f.Number(cDuration, c.Value(row, "WBS_BASIC_DURATION"));
    f.Put(cStart, c.DateOrNa(row, "WBS_BASIC_START_DATE"));
    f.Put(cBaselineStart, c.DateOrNa(row, "WBS_FORECAST_START_DATE"));
    f.Put(cBaselineFinish, c.DateOrNa(row, "WBS_FORECAST_FINISH_DATE"));
    UserFields(f, c, row);
    c.PutText(f, cText5, row, "JOINT_VENTURE");
    c.PutText(f, cText6, row, "RECOVERY_IND");
    c.PutText(f, cText7, row, "EQUITY_TYPE");
    c.PutText(f, cText8, row, "JV_OBJECT_TYPE");
    c.PutText(f, cText21, row, "SHORT_ID");
    f.Put(cFlag3, c.Flag(row, "WBS_ACCOUNT_ASSIGNMENT_ELEMENT"));
    f.Put(cFlag4, c.Flag(row, "WBS_PLANNING_ELEMENT"));
    f.Put(cFlag5, c.Flag(row, "WBS_BILLING_ELEMENT"));
    c.PutText(f, cText10, row, "RESPSBL_CCTR");
    c.PutText(f, cText11, row, "REQUEST_CCTR");
    c.PutText(f, cText15, row, "PROJ_TYPE");
    c.PutText(f, cText19, row, "RESPONSIBLE_NO");
    c.PutText(f, cText20, row, "APPLICANT_NO");
    c.PutText(f, cText26, row, "INVEST_PROFILE");
}

// WBS and activity milestones share their columns and what the task table records of them.
void MilestoneLine(Line& f, const Cells& c, int row, bool activity, ImportTask& task)
{
    c.PutText(f, cWbs, row, "MILESTONE_NUMBER");
    c.PutText(f, cName, row, "DESCRIPTION");
    f.Put(cDuration, QStringLiteral("0"));
    f.Put(cStart, c.DateOrNa(row, "SCHED_MILESTONE_DATE_BASIC"));
    QString date = c.DateOrNa(row, "SCHED_MILESTONE_DATE_FORECAST");
    if (date == QLatin1String("NA"))
        date = c.DateOrNa(row, "SCHED_MILESTONE_DATE_BASIC");
    f.Put(cBaselineStart, date);
    f.Put(cBaselineFinish, date);
    if (activity)
        c.PutText(f, cText30, row, "NETWORK");
    const QString fixed = c.Date(row, "FIXED_MILESTONE_DATE_BASIC");
    task.marker = fixed.startsWith(QLatin1String("00")) ? QStringLiteral("S") : QStringLiteral("SF");
    task.actualStart = c.DateOrNa(row, "ACTUAL_DATE");
    task.percentComplete = c.Value(row, "PERCENTAGE_OF_COMPLETION");
}

} // namespace

namespace
{

void ActivityLine(App& app, Line& f, const Cells& c, int row, ImportTask& task)
{
    c.PutText(f, cWbs, row, "ACTIVITY");
    c.PutText(f, cName, row, "DESCRIPTION");
    c.PutText(f, cCalendar, row, "FACTORY_CALENDAR");
    // The pre-pass worked the duration out for the activity's hours.
    f.Put(cDuration,
          c.Quoted(task.duration.isEmpty() ? ActivityDuration(c.Value(row, "DURATION_NORMAL"),
                                                              c.Raw(row, "DURATION_NORMAL_UNIT").Text(), app.locale)
                                           : task.duration));
    f.Put(cStart, c.DateOrNa(row, "EARLY_START_DATE"));
    f.Put(cBaselineStart, c.DateOrNa(row, "EARLY_START_DATE_FC"));
    f.Put(cBaselineFinish, c.DateOrNa(row, "EARLY_FINISH_DATE_FC"));
    c.PutText(f, cText30, row, "NETWORK");
    f.Number(cWork, c.Value(row, "WORK_ACTIVITY"));
    UserFields(f, c, row);
    c.PutText(f, cText12, row, "CONTROL_KEY");
    c.PutText(f, cText16, row, "COST_ELEM");
    c.PutText(f, cText17, row, "DISTRIBUTING_KEY");
    c.PutText(f, cText18, row, "CURRENCY");
    c.PutText(f, cText23, row, "PURCH_ORG");
    c.PutText(f, cText24, row, "PUR_GROUP");
    c.PutText(f, cText25, row, "MATL_GROUP");
    f.Number(cActualCost, c.Value(row, "Actual_Cost"));
    f.Number(cBaselineCost, c.Value(row, "Planned_Cost"));
    const CellText startType = c.Raw(row, "CONSTRAINT_TYPE_START"), finishType = c.Raw(row, "CONSTRAINT_TYPE_FINISH");
    QString constraint = QStringLiteral("NA");
    if (!startType.Text().isEmpty())
        constraint = c.Date(row, "CONSTRAINT_START_DATE");
    if (!finishType.Text().isEmpty())
        constraint = c.Date(row, "CONSTRAINT_FINISH_DATE");
    task.constraintType = ConstraintTypeToMSP(startType.Text(), finishType.Text());
    if (constraint.startsWith(QLatin1String("00"))) {
        constraint = QStringLiteral("NA");
        task.constraintType = 0;
    }
    f.Put(cConstraintDate, constraint);
    f.Put(cResources, task.resources);
    task.actualStart = c.DateOrNa(row, "Actual_Start_Date");
    task.actualFinish = DateOrNAIfSet(c.Date(row, "Actual_Finish_Date"), c.Raw(row, "Complete").Text());
    task.percentComplete =
        CompletionPercent(c.Value(row, "Work_Actual"), c.Value(row, "Work_Forecast"), task.actualFinish);
}

} // namespace

QString ImportFilePath(App& app)
{
    return app.programFolder.File(QStringLiteral("Project.csv"));
}

void WriteImportFile(App& app, ImportRun& run, const QString& path, const std::function<void(int line)>& afterLine)
{
    const ProjectTables& t = app.tables;
    rt::AnsiWriter file(path, rt::AnsiWriter::Replace);
    // The whole file goes out in one buffer: a conversion and a write per line cost more than the lines.
    std::string text;
    text.reserve(size_t(run.Count() + 1) * 160);
    for (const char* name : kHeader) {
        text += name;
        text += ';';
    }
    text.pop_back();
    text += "\r\n";
    const Cells elements(app, t.gEWbsElementTable), wbsMilestones(app, t.gEWbsMilestoneTable);
    const Cells activities(app, t.gEActivityTable), activityMilestones(app, t.gEActivityMilestone);
    Line f(app.locale);
    // "Creating 00012 KEY DESCRIPTION", made in one piece.
    StatusTexts statusTexts;
    const auto creating = [&](int i, const Cells& c, int row, const char* key) {
        char16_t digits[16];
        const CellText code = c.Raw(row, key), description = c.Raw(row, "DESCRIPTION");
        SetStatusMessage(app, statusTexts.Next({u"Creating ", StatusTexts::Digits(digits, i, 5), u" ", code, u" ",
                                                description}));
    };
    for (int i = 1; i <= run.Count(); ++i) {
        const ImportLine& line = run.lines[size_t(i - 1)];
        ImportTask& task = run.tasks[size_t(i)];
        f.Clear();
        switch (line.kind) {
        case ImportLine::WbsElement:
            creating(i, elements, line.row, "WBS_ELEMENT");
            ElementLine(f, elements, line.row);
            break;
        case ImportLine::WbsMilestone:
            MilestoneLine(f, wbsMilestones, line.row, false, task);
            break;
        case ImportLine::Activity:
            creating(i, activities, line.row, "ACTIVITY");
            ActivityLine(app, f, activities, line.row, task);
            break;
        case ImportLine::ActivityMilestone:
            MilestoneLine(f, activityMilestones, line.row, true, task);
            break;
        }
        f.Number(cLevel, line.level);
        f.AppendTo(text);
        if (afterLine)
            afterLine(i);
    }
    file.WriteBytes(QByteArrayView(text.data(), qsizetype(text.size())));
    file.Close();
}
