// SPDX-License-Identifier: MIT
// Task fields reached by name, as field mappings and the import map name them.
#include "platform/msproject/application.h"
#include "platform/msproject/errors.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task.h"
#include "platform/runtime/text.h"

#include <QHash>
#include <QLocale>
#include <optional>

namespace msp
{

namespace
{

// Field names are turned into an enum value with an index, and switches over that value carry
// reads and writes to the matching Task methods. A name passes through FindKey, which remembers
// what WorkOutKey found; KeyOf raises for an unknown name, while FindField returns nothing. Writes
// arrive as a variant in SetField or as text in SetFieldText, and both share SetTextOrNumber for
// names, numbers, links and the like. Field gives typed values, and GetField builds the display
// text on top of them.
enum class F {
    ID,
    UniqueID,
    Name,
    WBS,
    Notes,
    OutlineLevel,
    OutlineNumber,
    Summary,
    Milestone,
    Start,
    Finish,
    EarlyStart,
    EarlyFinish,
    LateStart,
    LateFinish,
    Duration,
    Work,
    ConstraintType,
    ConstraintDate,
    Calendar,
    BaselineStart,
    BaselineFinish,
    ActualStart,
    ActualFinish,
    PercentComplete,
    ActualCost,
    BaselineCost,
    Successors,
    Predecessors,
    ResourceNames,
    Text,
    Number,
    Flag,
    Date,
    Cost
};

// For plain fields n stays 0; for numbered ones it counts from 1, as in the field's name.
struct Key {
    F field;
    int n = 0;
};

std::optional<Key> WorkOutKey(const QString& name)
{
    // Case, spaces and underscores are dropped, so "Baseline_Start" and "baseline start" both
    // become "baselinestart".
    QString k;
    for (QChar c : name) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('_'))
            k += c.toLower();
    }
    // Entries must be written in the reduced form, in lower case without spaces or underscores, or
    // no name can match them. Several spellings may lead to the same field.
    static const std::pair<const char*, F> kNamed[] = {
        {"id", F::ID},
        {"uniqueid", F::UniqueID},
        {"name", F::Name},
        {"wbs", F::WBS},
        {"notes", F::Notes},
        {"outlinelevel", F::OutlineLevel},
        {"oulinelevel", F::OutlineLevel},
        {"outlinenumber", F::OutlineNumber},
        {"summary", F::Summary},
        {"milestone", F::Milestone},
        {"start", F::Start},
        {"finish", F::Finish},
        {"earlystart", F::EarlyStart},
        {"earlyfinish", F::EarlyFinish},
        {"latestart", F::LateStart},
        {"latefinish", F::LateFinish},
        {"duration", F::Duration},
        {"work", F::Work},
        {"constrainttype", F::ConstraintType},
        {"constraintdate", F::ConstraintDate},
        {"calendar", F::Calendar},
        {"baselinestart", F::BaselineStart},
        {"baselinefinish", F::BaselineFinish},
        {"actualstart", F::ActualStart},
        {"actualfinish", F::ActualFinish},
        {"percentcomplete", F::PercentComplete},
        {"%complete", F::PercentComplete},
        {"actualcost", F::ActualCost},
        {"baselinecost", F::BaselineCost},
        {"successors", F::Successors},
        {"predecessors", F::Predecessors},
        {"resourcenames", F::ResourceNames},
    };
    for (const auto& [text, f] : kNamed) {
        if (k == QLatin1String(text))
            return Key{f};
    }
    static const std::tuple<const char*, F, int> kNumbered[] = {{"text", F::Text, 30},
                                                                {"number", F::Number, 20},
                                                                {"flag", F::Flag, 20},
                                                                {"date", F::Date, 10},
                                                                {"cost", F::Cost, 10}};
    // Reached only when no whole name matched. "Text12" splits into "text" and 12; "Text31" is
    // over the limit and "Text" has no number, so both end as unknown.
    for (const auto& [prefix, f, last] : kNumbered) {
        const QLatin1String p(prefix);
        if (k.startsWith(p)) {
            bool ok = false;
            const int n = k.mid(p.size()).toInt(&ok);
            if (ok && n >= 1 && n <= last)
                return Key{f, n};
        }
    }
    return std::nullopt;
}

// Names come again and again (a file's columns, line by line): each is worked out once.
std::optional<Key> FindKey(const QString& name)
{
    // Each thread has its own table, so no lock is needed. Names are stored as given, so two
    // spellings of one field take two entries, and unknown names are remembered too.
    thread_local QHash<QString, std::optional<Key>> known;
    if (const auto it = known.constFind(name); it != known.cend())
        return *it;
    const std::optional<Key> key = WorkOutKey(name);
    // Caps the memory that ever new names could take. Past the limit names are still found, only
    // worked out each time.
    if (known.size() < 1000)
        known.insert(name, key);
    return key;
}

Key KeyOf(const QString& name)
{
    if (const auto key = FindKey(name))
        return *key;
    // RaiseInvalid does not return, so no value has to follow it.
    RaiseInvalid(QStringLiteral("The field \"%1\" does not exist.").arg(name));
}

// Whether a text could stand inside a plain number, which holds digits, "-" and "." only.
bool InPlainNumber(QStringView part)
{
    for (const QChar c : part) {
        if (!(c.unicode() >= u'0' && c.unicode() <= u'9') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            return false;
    }
    return true;
}

double ToNumber(QStringView text, QChar decimal, const QString& currency = {})
{
    // Most values are plain numbers: read without the copies that take a sign or decimal comma out. A
    // currency symbol or decimal mark is looked for only where a plain number could hold it.
    const QStringView plainText = rt::Trimmed(text);
    // A symbol or mark made of other characters, such as a decimal comma, cannot occur in a text
    // that has already been read as a plain number, so the search is skipped for it.
    const auto holds = [&](QStringView part) { return InPlainNumber(part) && plainText.contains(part); };
    if (const std::optional<double> plain = rt::PlainDouble(plainText);
        plain && !(!currency.isEmpty() && holds(currency)) &&
        !(decimal != QLatin1Char('.') && holds(QStringView(&decimal, 1))))
        return *plain;
    // The slower road works on a copy. With a decimal comma and "kr" as the currency, "kr 12,5"
    // becomes " 12,5", then " 12.5", and after trimming 12.5.
    QString t = plainText.toString();
    if (!currency.isEmpty())
        t.remove(currency);
    // An empty cell, or one with nothing but the currency symbol, counts as 0 rather than as an
    // error.
    if (t.isEmpty())
        return 0.0;
    t.replace(decimal, QLatin1Char('.'));
    // Taking out the currency symbol can leave a space at either end, so the text is trimmed a
    // second time.
    t = t.trimmed();
    const std::optional<double> v = rt::ToDouble(t);
    if (!v)
        RaiseInvalid(QStringLiteral("The value \"%1\" is not a number.").arg(text));
    return *v;
}

double ToNumber(const QVariant& value, QChar decimal, const QString& currency = {})
{
    // Typed values skip the text rules altogether: neither the decimal mark nor the currency
    // symbol plays a part.
    if (value.typeId() != QMetaType::QString)
        return value.toDouble();
    // The view looks into a temporary string, which lives until the call has returned; the callee
    // must not keep the view.
    return ToNumber(QStringView(value.toString()), decimal, currency);
}

bool TextToFlag(const Task& task, QStringView text)
{
    // The words come from the application object that owns the plan, the same one GetField asks
    // for the word to display.
    const auto yesNo = task.Parent().Parent().ParseYesNo(text);
    if (!yesNo)
        RaiseInvalid(QStringLiteral("The value \"%1\" is not Yes or No.").arg(text));
    return *yesNo;
}

bool ToFlag(const Task& task, const QVariant& value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Any number other than 0 counts as true, so -1 and 1 both set a flag.
    if (value.typeId() != QMetaType::QString)
        return value.toDouble() != 0.0;
    return TextToFlag(task, value.toString());
}

QString NumberText(double v, QChar decimal)
{
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3. Very large
    // values switch to exponent form, such as 1e+15.
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), decimal);
    return s;
}

// These overloads let SetTextOrNumber be written once for variants, views and strings.
QString AsText(const QVariant& value) { return value.toString(); }
QString AsText(QStringView text) { return text.toString(); }
// Returns the caller's own string by reference, so storing it shares the text instead of copying
// its characters.
const QString& AsText(const QString& text) { return text; }
// Needed for the template: a QString converts equally well to a view and to a variant, so without
// this overload the call would be ambiguous.
double ToNumber(const QString& text, QChar decimal, const QString& currency = {})
{
    return ToNumber(QStringView(text), decimal, currency);
}

// The fields a text sets as it stands or read as a number: the import map's cells reach them without a variant.
template <class V> bool SetTextOrNumber(Task& t, Key key, const V& value)
{
    const Project& p = t.Parent();
    // A false result means that nothing was written, and the caller must handle the field itself.
    switch (key.field) {
    case F::Name:
        t.SetName(AsText(value));
        return true;
    case F::WBS:
        t.SetWBS(AsText(value));
        return true;
    case F::Notes:
        t.SetNotes(AsText(value));
        return true;
    case F::OutlineLevel:
        // Rounded to the nearest whole number before the setter checks the range, so "2.6" asks
        // for level 3.
        t.SetOutlineLevel(int(std::lround(ToNumber(value, p.Decimal()))));
        return true;
    case F::ConstraintType:
        t.SetConstraintType(int(std::lround(ToNumber(value, p.Decimal()))));
        return true;
    case F::Calendar:
        t.SetCalendar(AsText(value));
        return true;
    case F::ActualCost:
        // The cost fields accept the plan's currency symbol in their text; the plain number fields
        // further down do not.
        t.SetActualCost(ToNumber(value, p.Decimal(), p.CurrencySymbol()));
        return true;
    case F::BaselineCost:
        t.SetBaselineCost(ToNumber(value, p.Decimal(), p.CurrencySymbol()));
        return true;
    case F::Successors:
        t.SetSuccessors(AsText(value));
        return true;
    case F::Predecessors:
        t.SetPredecessors(AsText(value));
        return true;
    case F::ResourceNames:
        t.SetResourceNames(AsText(value));
        return true;
    case F::Text:
        t.SetText(key.n, AsText(value));
        return true;
    case F::Number:
        t.SetNumber(key.n, ToNumber(value, p.Decimal()));
        return true;
    case F::Cost:
        t.SetCost(key.n, ToNumber(value, p.Decimal(), p.CurrencySymbol()));
        return true;
    // A field added to the enum lands here until it gets a case, so the callers must then deal
    // with it.
    default:
        return false;
    }
}

} // namespace

bool Task::IsFieldName(const QString& name)
{
    return FindField(name).has_value();
}

QVariant Task::Field(const QString& name) const
{
    // An unknown name raises here, before anything is read.
    const Key key = KeyOf(name);
    switch (key.field) {
    case F::ID:
        // Fields the schedule does not touch are read straight from the members. Dates, duration,
        // work and progress go through getters that may first bring the plan up to date.
        return id_;
    case F::UniqueID:
        return uniqueId_;
    case F::Name:
        return name_;
    case F::WBS:
        return wbs_;
    case F::Notes:
        return notes_;
    case F::OutlineLevel:
        return OutlineLevel();
    case F::OutlineNumber:
        return OutlineNumber();
    case F::Summary:
        return Summary();
    case F::Milestone:
        return milestone_;
    case F::Start:
        return Start().ToVariant();
    case F::Finish:
        return Finish().ToVariant();
    case F::EarlyStart:
        return EarlyStart().ToVariant();
    case F::EarlyFinish:
        return EarlyFinish().ToVariant();
    case F::LateStart:
        return LateStart().ToVariant();
    case F::LateFinish:
        return LateFinish().ToVariant();
    case F::Duration:
        // Given in minutes, whereas SetField takes a bare number as days. 480 read here and
        // written back unchanged would mean 480 days.
        return double(Duration());
    case F::Work:
        // Minutes again, while a bare number written to this field counts as hours.
        return double(Work());
    case F::ConstraintType:
        return constraintType_;
    case F::ConstraintDate:
        // Converted to a variant as it stands; GetField formats the PlanDate itself instead.
        return constraintDate_.ToVariant();
    case F::Calendar:
        return CalendarName();
    case F::BaselineStart:
        return baselineStart_.ToVariant();
    case F::BaselineFinish:
        return baselineFinish_.ToVariant();
    case F::ActualStart:
        return ActualStart().ToVariant();
    case F::ActualFinish:
        return ActualFinish().ToVariant();
    case F::PercentComplete:
        return PercentComplete();
    case F::ActualCost:
        return actualCost_;
    case F::BaselineCost:
        return baselineCost_;
    case F::Successors:
        return Successors();
    case F::Predecessors:
        return Predecessors();
    case F::ResourceNames:
        return ResourceNames();
    case F::Text:
        return Text(key.n);
    case F::Number:
        return Number(key.n);
    case F::Flag:
        return Flag(key.n);
    case F::Date:
        return DateField(key.n).ToVariant();
    case F::Cost:
        return Cost(key.n);
    }
    return {};
}

std::optional<Task::FieldId> Task::FindField(const QString& name)
{
    // An empty name is turned away before the lookup, so it takes no place in the table of known
    // names.
    const std::optional<Key> key = name.isEmpty() ? std::nullopt : FindKey(name);
    if (!key)
        return std::nullopt;
    // The enum is local to these functions, so the ID carries it as an int. Its number follows the
    // order of the enumerators and should not be kept beyond the running program.
    return FieldId{int(key->field), key->n};
}

void Task::SetField(const QString& name, const QVariant& value)
{
    const Key key = KeyOf(name);
    // The name goes along only for messages; the ID alone decides which field is written.
    SetField(FieldId{int(key.field), key.n}, name, value);
}

void Task::SetField(FieldId id, const QString& name, const QVariant& value)
{
    // The ID must come from FindField. The cast does no checking, and a number that matches no
    // case would write nothing.
    const Key key{F(id.field), id.n};
    switch (key.field) {
    case F::ID:
    case F::UniqueID:
    case F::Summary:
    case F::OutlineNumber:
    case F::EarlyStart:
    case F::EarlyFinish:
    case F::LateStart:
    case F::LateFinish:
        // Raising leaves the function, so control does not fall through into the milestone case.
        RaiseInvalid(QStringLiteral("The field \"%1\" is read-only.").arg(name));
    case F::Milestone:
        // Flags take a bool, a number or a yes/no word, which ToFlag sorts out before the setter
        // runs.
        SetMilestone(ToFlag(*this, value));
        return;
    case F::Start:
        SetStart(value);
        return;
    case F::Finish:
        SetFinish(value);
        return;
    case F::Duration:
        SetDuration(value);
        return;
    case F::Work:
        SetWork(value);
        return;
    case F::ConstraintDate:
        SetConstraintDate(value);
        return;
    case F::BaselineStart:
        SetBaselineStart(value);
        return;
    case F::BaselineFinish:
        SetBaselineFinish(value);
        return;
    case F::ActualStart:
        SetActualStart(value);
        return;
    case F::ActualFinish:
        SetActualFinish(value);
        return;
    case F::PercentComplete:
        SetPercentComplete(value);
        return;
    case F::Flag:
        SetFlag(key.n, ToFlag(*this, value));
        return;
    case F::Date:
        SetDateField(key.n, value);
        return;
    case F::Name:
    case F::WBS:
    case F::Notes:
    case F::OutlineLevel:
    case F::ConstraintType:
    case F::Calendar:
    case F::ActualCost:
    case F::BaselineCost:
    case F::Successors:
    case F::Predecessors:
    case F::ResourceNames:
    case F::Text:
    case F::Number:
    case F::Cost:
        // The result can be ignored, because each field listed above has a case in
        // SetTextOrNumber.
        SetTextOrNumber(*this, key, value);
        return;
    }
}

bool Task::KeepsText(FieldId id)
{
    // Calendar, links and resource names also arrive as text, but the task does not keep them as
    // it stands: a calendar name, for instance, is looked up and held as a pointer. They are left
    // out for that reason.
    switch (F(id.field)) {
    case F::Name:
    case F::WBS:
    case F::Notes:
    case F::Text:
        return true;
    default:
        return false;
    }
}

void Task::SetFieldText(FieldId id, const QString& name, const QString& text)
{
    // The string is offered whole first, so a field that keeps text can share it. Other fields go
    // on as a view, where the same template refuses them once more before the typed cases are
    // tried.
    if (!SetTextOrNumber(*this, Key{F(id.field), id.n}, text))
        SetFieldText(id, name, QStringView(text));
}

void Task::SetFieldText(FieldId id, const QString& name, QStringView text)
{
    const Key key{F(id.field), id.n};
    if (SetTextOrNumber(*this, key, text))
        return;
    const rt::LocaleProfile& locale = project_->Locale();
    switch (key.field) {
    case F::Milestone:
        SetMilestone(TextToFlag(*this, text));
        return;
    case F::Flag:
        SetFlag(key.n, TextToFlag(*this, text));
        return;
    case F::Start:
        // Joins SetStart after the reading step, so a start from a file also changes the
        // constraint and the finish.
        PutStart(TextToPlanDate(text, locale, project_->DefaultStartTime()));
        return;
    case F::Duration:
        // A number without a unit counts as days here and as hours for work, just as in the
        // variant setters.
        PutDuration(MinutesOfText(text, TimeUnit::Days));
        return;
    case F::Work:
        // Stored directly, as MinutesOfText has already refused an invalid text; the change must
        // still be reported, because summaries depend on the work.
        work_ = MinutesOfText(text, TimeUnit::Hours);
        Changed(true);
        return;
    case F::ConstraintDate:
        // The time of day depends on the constraint type already set, so a file that gives the
        // type before the date gets the matching default time.
        PutConstraintDate(TextToPlanDate(text, locale, ConstraintMinute()));
        return;
    case F::BaselineStart:
        baselineStart_ = TextToPlanDate(text, locale, project_->DefaultStartTime());
        Changed(false);
        return;
    case F::BaselineFinish:
        baselineFinish_ = TextToPlanDate(text, locale, project_->DefaultFinishTime());
        Changed(false);
        return;
    case F::Date:
        PutDateField(key.n, TextToPlanDate(text, locale, project_->DefaultStartTime()));
        return;
    default:
        // Finish, actual dates and percent complete take the variant road. Read-only fields come
        // this way too and raise their error in SetField.
        SetField(id, name, QVariant(text.toString()));
    }
}

QString Task::GetField(const QString& name) const
{
    const Key key = KeyOf(name);
    const auto& locale = project_->Locale();
    const QChar dec = project_->Decimal();
    // Read once for the cases that need a plain value. The date cases call their getters again,
    // because the variant no longer holds a PlanDate to format.
    const QVariant v = Field(name);
    switch (key.field) {
    case F::Summary:
    case F::Milestone:
    case F::Flag:
        return project_->Parent().YesNoWord(v.toBool());
    case F::Start:
        return FormatPlanDate(Start(), locale);
    case F::Finish:
        return FormatPlanDate(Finish(), locale);
    case F::EarlyStart:
        return FormatPlanDate(EarlyStart(), locale);
    case F::EarlyFinish:
        return FormatPlanDate(EarlyFinish(), locale);
    case F::LateStart:
        return FormatPlanDate(LateStart(), locale);
    case F::LateFinish:
        return FormatPlanDate(LateFinish(), locale);
    case F::ConstraintDate:
        return FormatPlanDate(constraintDate_, locale);
    case F::BaselineStart:
        return FormatPlanDate(baselineStart_, locale);
    case F::BaselineFinish:
        return FormatPlanDate(baselineFinish_, locale);
    case F::ActualStart:
        return FormatPlanDate(ActualStart(), locale);
    case F::ActualFinish:
        return FormatPlanDate(ActualFinish(), locale);
    case F::Date:
        return FormatPlanDate(DateField(key.n), locale);
    case F::Duration:
        return FormatDuration(Duration(), project_->Units(), dec);
    case F::Work:
        // Work is stored in minutes and shown in hours: 2400 minutes is formatted as 40 hours.
        return FormatAmount(double(Work()) / 60.0, TimeUnit::Hours, dec);
    case F::PercentComplete:
        return QString::number(PercentComplete()) + QLatin1Char('%');
    case F::Number:
        // Shown with the plan's decimal mark, so that the text can be read back by ToNumber.
        return NumberText(v.toDouble(), dec);
    case F::Cost:
    case F::ActualCost:
    case F::BaselineCost: {
        // Costs have exactly two decimals with the currency symbol in front: 1234.5 with a decimal
        // comma ends in "1234,50", and a minus sign comes after the symbol.
        QString s = QString::number(v.toDouble(), 'f', 2);
        s.replace(QLatin1Char('.'), dec);
        return project_->CurrencySymbol() + s;
    }
    default:
        // Names, links, IDs and the other fields without a special format use the variant's own
        // text.
        return v.toString();
    }
}

} // namespace msp
