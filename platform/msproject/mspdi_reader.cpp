// SPDX-License-Identifier: MIT
// Reading a plan in the interchange format (MSPDI).
#include "platform/msproject/application.h"
#include "platform/msproject/errors.h"
#include "platform/msproject/mspdi_fields.h"
#include "platform/msproject/plan_file.h"
#include "platform/msproject/project.h"
#include "platform/msproject/xml_in.h"

#include <QFile>
#include <QStringDecoder>
#include <QVarLengthArray>
#include <cmath>
#include <map>
#include <unordered_map>

namespace msp
{

// Restores the stored fields of a task as the file has them, without the side effects of the
// setters (a start typed in holds the task with a constraint; a file's start does not).
class PlanFileAccess
{
  public:
    // Replaces the ID an assignment got when it was made. It changes the assignment alone, so
    // Build also reports the ID to the plan.
    static void KeepUniqueID(Assignment& assignment, int uid) { assignment.uniqueId_ = uid; }
    // One <Task> element as read, kept until Build makes the task, since rows are sorted first and
    // links need both ends to exist. The defaults stand for elements the file leaves out.
    struct Record {
        int uid = 0;
        int id = 0;
        bool isNull = false;
        QString name, wbs, notes;
        int level = 1;
        PlanDate start, finish, earlyStart, earlyFinish, lateStart, lateFinish;
        int64_t duration = 0, work = 0;
        bool milestone = false;
        int percent = 0;
        int constraintType = 0;
        PlanDate constraintDate, actualStart, actualFinish, baselineStart, baselineFinish;
        int calendarUid = -1;
        double actualCost = 0, baselineCost = 0;
        // The defaults describe a finish-to-start link (type 1) without lag, shown in days (format
        // 7).
        struct Pred {
            int uid = 0;
            int type = 1;
            double lag = 0;
            int format = 7;
        };
        std::vector<Pred> preds;
        std::vector<std::pair<int, QString>> custom;
    };

    // Writes straight into the task's fields and brings numbers the plan has bounds for into
    // range: level to 1..99, percent to 0..100, and an unknown constraint type to 0. The calendar
    // may be null.
    static void Fill(Task& t, const Record& r, const BaseCalendar* calendar)
    {
        t.name_ = r.name;
        t.wbs_ = r.wbs;
        t.notes_ = r.notes;
        t.level_ = std::clamp(r.level, 1, 99);
        t.start_ = r.start;
        // A task without a finish ends where it starts, so the finish is missing only when the
        // start is too.
        t.finish_ = r.finish.IsNA() ? r.start : r.finish;
        t.earlyStart_ = r.earlyStart;
        t.earlyFinish_ = r.earlyFinish;
        t.lateStart_ = r.lateStart;
        t.lateFinish_ = r.lateFinish;
        t.duration_ = r.duration;
        t.work_ = r.work;
        t.milestone_ = r.milestone;
        t.percentComplete_ = std::clamp(r.percent, 0, 100);
        t.constraintType_ = (r.constraintType >= 0 && r.constraintType <= 7) ? r.constraintType : 0;
        t.constraintDate_ = r.constraintDate;
        t.actualStart_ = r.actualStart;
        t.actualFinish_ = r.actualFinish;
        t.baselineStart_ = r.baselineStart;
        t.baselineFinish_ = r.baselineFinish;
        t.calendar_ = calendar;
        t.actualCost_ = r.actualCost;
        t.baselineCost_ = r.baselineCost;
    }

    // Links of a file are taken as they are; a loop among them is refused when the plan is scheduled.
    static void Link(Task& from, Task& to, LinkType type, double lag, TimeUnit unit)
    {
        from.AddLink(to, type, lag, unit);
    }
};

namespace
{

using Record = PlanFileAccess::Record;

// Unique IDs stay far enough below the largest integer that counting on from them cannot overflow.
constexpr qint64 kMaxUniqueId = 999999999;

PlanDate IsoDate(QStringView text)
{
    return PlanDate::FromIso(text.trimmed());
}

// "PT16H30M0S", "P2DT4H0M0S": a duration of the interchange format, in minutes (not rounded).
double IsoMinutes(QStringView text)
{
    // The number before each letter is gathered digit by digit and added when its letter comes.
    // "P2DT4H0M0S" gives 2 * 1440 + 4 * 60 = 3120. After a point, scale is the worth of the next
    // digit: in "PT1.5H" the 5 adds 0.5, and H adds 1.5 * 60 = 90.
    double minutes = 0, number = 0, scale = 0;
    bool time = false, negative = false;
    for (QChar c : text.trimmed()) {
        if (c.isDigit()) {
            if (scale > 0) {
                number += c.digitValue() * scale;
                scale /= 10;
            } else {
                number = number * 10 + c.digitValue();
            }
            continue;
        }
        switch (c.unicode()) {
        case '-':
            negative = true;
            break;
        case '.':
            scale = 0.1;
            break;
        case 'T':
            time = true;
            break;
        case 'D':
            minutes += number * 1440;
            break;
        case 'H':
            minutes += number * 60;
            break;
        case 'M':
            // M means minutes only after the T; before it the letter stands for months, which add
            // nothing here.
            minutes += time ? number : 0;
            break;
        case 'S':
            minutes += number / 60;
            break;
        default:
            break;
        }
        // The number ends at each sign or letter except the point, which must keep the whole part
        // already read so that the fraction can be added to it.
        if (c != QLatin1Char('.'))
            number = 0, scale = 0;
    }
    return negative ? -minutes : minutes;
}

int ClockMinutes(const QString& text)
{
    return ParseTimeOfDay(text);
}

// A calendar as read. The week holds only the days the file gives, under their DayType of 1 to 7;
// exceptions hold date ranges with both ends included. For a calendar that is no base calendar,
// baseUid names the one it rests on.
struct CalendarRec {
    int uid = 0;
    QString name;
    bool base = true;
    int baseUid = -1;
    std::map<int, WorkingDay> week;
    struct Exception {
        QDate from, to;
        WorkingDay day;
    };
    std::vector<Exception> exceptions;
};

// A resource as read; one without <MaxUnits> gets 1.0, and a calendarUid of -1 stands for no
// calendar given.
struct ResourceRec {
    int uid = 0;
    bool isNull = false;
    QString name, group, initials;
    double maxUnits = 1.0;
    int calendarUid = -1;
};

// Joins a task and a resource by their unique IDs, which Build looks up once both kinds have been
// made.
struct AssignmentRec {
    int uid = 0, taskUid = 0, resourceUid = 0;
    double units = 1.0;
};

// The elements the reader takes, by name.
// clang-format off
#define MSPDI_ELEMENTS(X)                                                                                              \
    X(Project) X(Title) X(Subject) X(Company) X(Manager) X(Author) X(Keywords) X(Comments) X(StartDate)                \
    X(CurrencySymbol) X(CalendarUID) X(DefaultStartTime) X(DefaultFinishTime) X(MinutesPerDay) X(MinutesPerWeek)      \
    X(DaysPerMonth) X(Calendars) X(Tasks) X(Resources) X(Assignments) X(Calendar) X(Task) X(Resource) X(Assignment)    \
    X(WorkingTime) X(FromTime) X(ToTime) X(UID) X(Name) X(IsBaseCalendar) X(BaseCalendarUID) X(WeekDays) X(WeekDay)    \
    X(DayType) X(DayWorking) X(WorkingTimes) X(TimePeriod) X(FromDate) X(ToDate) X(ID) X(IsNull) X(WBS) X(Notes)       \
    X(OutlineLevel) X(Start) X(Finish) X(EarlyStart) X(EarlyFinish) X(LateStart) X(LateFinish) X(Duration) X(Work)     \
    X(Milestone) X(PercentComplete) X(ConstraintType) X(ConstraintDate) X(ActualStart) X(ActualFinish) X(ActualCost)   \
    X(PredecessorLink) X(ExtendedAttribute) X(Baseline) X(PredecessorUID) X(Type) X(LinkLag) X(LagFormat) X(FieldID)   \
    X(Value) X(Number) X(Cost) X(Group) X(Initials) X(MaxUnits) X(TaskUID) X(ResourceUID) X(Units)
// clang-format on

enum class El {
// The enum and kElementNames come from the same list, so an element's value is also its position
// among the names. At() rests on this when it casts a tag to El; an element added to the list
// reaches both.
#define MSPDI_ENUM(name) name,
    MSPDI_ELEMENTS(MSPDI_ENUM)
#undef MSPDI_ENUM
};

constexpr std::string_view kElementNames[] = {
#define MSPDI_NAME(name) #name,
    MSPDI_ELEMENTS(MSPDI_NAME)
#undef MSPDI_NAME
};

// Reads a plan in two stages. Read walks the XML and the element methods only fill records and
// plain members, so the sections of the file may come in different orders. Build then makes the
// project from them, when all IDs that can be referred to are known. Errors go through Fail, which
// names the file. The object serves one reading: its records are gathered once and never cleared.
class Reader
{
  public:
    // path_ is declared before xml_ and so is set first, which lets the error callback name the
    // file even while xml_ is being constructed.
    Reader(Application& app, QIODevice& device, const QString& path)
        : app_(app), path_(path), xml_(device, kElementNames, [this](const QString& why) { Fail(why); })
    {
    }

    std::unique_ptr<Project> Read()
    {
        if (!xml_.NextStart() || At() != El::Project)
            Fail(QStringLiteral("it is not a plan"));
        while (xml_.NextStart())
            ProjectElement();
        // Setters and the scheduler raise errors that do not know the file. Those are raised again
        // through Fail with the path added, while errors that already carry kMethodFailed pass
        // unchanged, so a message is not wrapped twice.
        try {
            auto project = Build();
            // A plan that cannot be scheduled (a loop of links, dates past the last one a plan can
            // hold) is refused here, not at the first read of a date.
            if (app_.Calculation())
                project->EnsureCurrent();
            return project;
        } catch (const rt::RuntimeError& e) {
            if (e.number() == kMethodFailed)
                throw;
            Fail(e.description());
        }
    }

  private:
    [[noreturn]] void Fail(const QString& why)
    {
        RaiseFailed(QStringLiteral("The file \"%1\" cannot be read: %2").arg(path_, why));
    }

    // Valid for the element the last NextStart stopped at; a further step moves it on, so methods
    // that test several names keep a copy.
    El At() const { return El(xml_.Tag()); }

    // Texts that are not stored are read from libxml2's UTF-8 in place; only a text beyond ASCII takes
    // the way through QString, so that numbers read exactly as QString reads them.
    QStringView Wide(QByteArrayView utf8)
    {
        // The view points into the shared wide_ buffer and lasts only until the next call of Wide.
        // Texts of up to 256 bytes need no heap allocation.
        wide_.resize(utf8.size());
        const QChar* end = utf8_.appendToBuffer(wide_.data(), utf8);
        return QStringView(wide_.data(), end - wide_.data());
    }
    static bool Ascii(QByteArrayView text)
    {
        return std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
    }
    // Empty, never null, as a text of the file has always been.
    QString Value()
    {
        const QByteArrayView text = xml_.Text();
        return text.isEmpty() ? QStringLiteral("") : QString::fromUtf8(text);
    }
    // A whole number: 0, and ok false, when the text is none or out of range.
    template <typename T> T Whole(bool* ok = nullptr)
    {
        // The type asked for sets the range: "4294967296" is 0 as an int but keeps its value as a
        // qint64. The lambda is generic because the digits arrive as bytes or as UTF-16.
        const auto convert = [ok](auto digits) -> T {
            if constexpr (std::is_same_v<T, int>)
                return digits.trimmed().toInt(ok);
            else
                return digits.trimmed().toLongLong(ok);
        };
        const QByteArrayView text = xml_.Text();
        return Ascii(text) ? convert(text) : convert(Wide(text));
    }
    int Int() { return Whole<int>(); }
    qint64 Long() { return Whole<qint64>(); }
    double Double()
    {
        // The name is fetched before the text is read, for use in the error message below.
        const QString name = xml_.Name();
        const QByteArrayView text = xml_.Text();
        const double v = Ascii(text) ? text.trimmed().toDouble() : Wide(text).trimmed().toDouble();
        // Text that is no number reads as 0 and passes; what is refused here is an infinity or a
        // NaN, which would spread through later arithmetic.
        if (!std::isfinite(v))
            Fail(QStringLiteral("the number \"%1\" of <%2> is not valid").arg(Wide(text).trimmed(), name));
        return v;
    }
    PlanDate Date() { return IsoDate(Wide(xml_.Text())); }
    // A duration of a task: never negative, and no longer than a plan can hold.
    int64_t Minutes()
    {
        const QString name = xml_.Name();
        const QStringView text = Wide(xml_.Text());
        const double minutes = IsoMinutes(text);
        // The range is tested on the double, before the conversion to an integer below, because
        // converting a double beyond the integer's range is undefined.
        if (!FitsPlanSpan(minutes) || minutes < 0)
            Fail(QStringLiteral("the duration \"%1\" of <%2> is not valid or longer than a plan can hold")
                     .arg(text.trimmed(), name));
        return int64_t(std::llround(minutes));
    }
    // A unique ID, or -1 when the text is none.
    qint64 Uid()
    {
        // Read as 64 bits and with ok, so that a text that is no number gives -1 and a number too
        // large for an int keeps its size. CheckedUid then refuses both, where Int() would turn
        // them into a valid-looking 0.
        bool ok = false;
        const qint64 v = Whole<qint64>(&ok);
        return ok ? v : -1;
    }
    // Other IDs are counted on from a unique ID, so it must leave room above. A blank row's does not
    // matter (the writer numbers blank rows itself).
    int CheckedUid(qint64 uid, bool isNull, const char* what)
    {
        // Must come before the range test, so that an odd ID on a row that does not use it cannot
        // stop the whole file from being read.
        if (isNull)
            return 0;
        if (uid < 0 || uid > kMaxUniqueId)
            Fail(QStringLiteral("the unique ID %1 of a %2 is not valid").arg(uid).arg(QLatin1String(what)));
        return int(uid);
    }

    void ProjectElement()
    {
        // Handles one child of <Project>. Simple values go into members and the four lists into
        // their record vectors; nothing touches a project yet. Unknown elements are skipped with
        // all they contain.
        const El n = At();
        if (n == El::Title)
            info_.title = Value();
        else if (n == El::Subject)
            info_.subject = Value();
        else if (n == El::Company)
            info_.company = Value();
        else if (n == El::Manager)
            info_.manager = Value();
        else if (n == El::Author)
            info_.author = Value();
        else if (n == El::Keywords)
            info_.keywords = Value();
        else if (n == El::Comments)
            info_.comments = Value();
        else if (n == El::StartDate)
            start_ = Date();
        else if (n == El::CurrencySymbol)
            currency_ = Value();
        else if (n == El::CalendarUID)
            calendarUid_ = Int();
        else if (n == El::DefaultStartTime)
            defaultStart_ = ClockMinutes(Value());
        else if (n == El::DefaultFinishTime)
            defaultFinish_ = ClockMinutes(Value());
        else if (n == El::MinutesPerDay)
            minutesPerDay_ = Long();
        else if (n == El::MinutesPerWeek)
            minutesPerWeek_ = Long();
        else if (n == El::DaysPerMonth)
            daysPerMonth_ = Long();
        else if (n == El::Calendars)
            Each(El::Calendar, [this] { CalendarElement(); });
        else if (n == El::Tasks)
            Each(El::Task, [this] { TaskElement(); });
        else if (n == El::Resources)
            Each(El::Resource, [this] { ResourceElement(); });
        else if (n == El::Assignments)
            Each(El::Assignment, [this] { AssignmentElement(); });
        else
            xml_.Skip();
    }

    // Runs f at each child of the given name until the current element ends. f must read its
    // element to the end, as the loops over NextStart do, or the next step would land inside it
    // instead of on its sibling.
    template <typename F> void Each(El child, F f)
    {
        while (xml_.NextStart()) {
            if (At() == child)
                f();
            else
                xml_.Skip();
        }
    }

    WorkingDay ReadWorkingTimes()
    {
        WorkingDay day{true, {}};
        Each(El::WorkingTime, [&] {
            // -1 marks a time not given; a period lacking either end is dropped below.
            int from = -1, to = -1;
            while (xml_.NextStart()) {
                if (At() == El::FromTime)
                    from = ClockMinutes(Value());
                else if (At() == El::ToTime)
                    to = ClockMinutes(Value());
                else
                    xml_.Skip();
            }
            if (from >= 0 && to >= 0)
                day.periods.push_back({from, to <= from ? to + 1440 : to});
        });
        return day;
    }

    void CalendarElement()
    {
        // Collects only; whether this becomes a calendar of its own or stands for another is
        // settled in Build, since the base may come later in the file.
        CalendarRec c;
        while (xml_.NextStart()) {
            const El n = At();
            if (n == El::UID)
                c.uid = Int();
            else if (n == El::Name)
                c.name = Value();
            else if (n == El::IsBaseCalendar)
                c.base = Int() != 0;
            else if (n == El::BaseCalendarUID)
                c.baseUid = Int();
            else if (n == El::WeekDays)
                Each(El::WeekDay, [&] { WeekDayElement(c); });
            else
                xml_.Skip();
        }
        calendars_.push_back(std::move(c));
    }

    // One <WeekDay> is either a day of the week or, with DayType 0, a dated exception. The kind is
    // decided after the loop, when type, times and dates have all been read.
    void WeekDayElement(CalendarRec& c)
    {
        int type = -1;
        bool working = false;
        WorkingDay times;
        QDate from, to;
        while (xml_.NextStart()) {
            const El n = At();
            if (n == El::DayType)
                type = Int();
            else if (n == El::DayWorking)
                working = Int() != 0;
            else if (n == El::WorkingTimes)
                times = ReadWorkingTimes();
            else if (n == El::TimePeriod) {
                while (xml_.NextStart()) {
                    if (At() == El::FromDate)
                        from = Date().Date();
                    else if (At() == El::ToDate)
                        to = Date().Date();
                    else
                        xml_.Skip();
                }
            } else
                xml_.Skip();
        }
        // The times count only for a working day; if <DayWorking> is 0 or left out, they are
        // dropped even when the file lists some.
        WorkingDay day = working ? times : WorkingDay::NonWorking();
        day.working = working;
        // Types 1 to 7 set a weekday, and a later entry for the same day replaces the earlier one.
        // Type 0 needs a start date; without an end date it covers that single day, and a range
        // that ends before it starts is ignored, as are other types.
        if (type >= 1 && type <= 7)
            c.week[type] = day;
        else if (type == 0 && from.isValid() && (!to.isValid() || to >= from))
            c.exceptions.push_back({from, to.isValid() ? to : from, day});
    }

    void TaskElement()
    {
        Record r;
        // Kept apart from the record until the loop ends, since whether it must be valid depends
        // on <IsNull> and <ID>, which may follow it.
        qint64 uid = 0;
        while (xml_.NextStart()) {
            const El n = At();
            if (n == El::UID)
                uid = Uid();
            else if (n == El::ID)
                r.id = Int();
            else if (n == El::IsNull)
                r.isNull = Int() != 0;
            else if (n == El::Name)
                r.name = Value();
            else if (n == El::WBS)
                r.wbs = Value();
            else if (n == El::Notes)
                r.notes = Value();
            else if (n == El::OutlineLevel)
                r.level = Int();
            else if (n == El::Start)
                r.start = Date();
            else if (n == El::Finish)
                r.finish = Date();
            else if (n == El::EarlyStart)
                r.earlyStart = Date();
            else if (n == El::EarlyFinish)
                r.earlyFinish = Date();
            else if (n == El::LateStart)
                r.lateStart = Date();
            else if (n == El::LateFinish)
                r.lateFinish = Date();
            else if (n == El::Duration)
                r.duration = Minutes();
            else if (n == El::Work)
                r.work = Minutes();
            else if (n == El::Milestone)
                r.milestone = Int() != 0;
            else if (n == El::PercentComplete)
                r.percent = Int();
            else if (n == El::ConstraintType)
                r.constraintType = Int();
            else if (n == El::ConstraintDate)
                r.constraintDate = Date();
            else if (n == El::CalendarUID)
                r.calendarUid = Int();
            else if (n == El::ActualStart)
                r.actualStart = Date();
            else if (n == El::ActualFinish)
                r.actualFinish = Date();
            else if (n == El::ActualCost)
                r.actualCost = Double() / 100;
            else if (n == El::PredecessorLink)
                r.preds.push_back(ReadPredecessor());
            else if (n == El::ExtendedAttribute)
                r.custom.push_back(ReadExtended());
            else if (n == El::Baseline)
                ReadBaseline(r);
            else
                xml_.Skip();
        }
        // A row with ID 0 is not made into a task by Build, so its unique ID is not checked either
        // and becomes 0, like that of a blank row.
        r.uid = CheckedUid(uid, r.isNull || r.id == 0, "task");
        tasks_.push_back(std::move(r));
    }

    Record::Pred ReadPredecessor()
    {
        Record::Pred p;
        while (xml_.NextStart()) {
            const El n = At();
            if (n == El::PredecessorUID)
                p.uid = Int();
            else if (n == El::Type)
                p.type = Int();
            else if (n == El::LinkLag) {
                // The file gives lags in tenths: 4800 becomes 480 minutes, and for a percent
                // format 500 becomes 50.
                p.lag = Double() / 10;
                if (!FitsPlanSpan(p.lag))
                    Fail(QStringLiteral("the lag %1 is longer than a plan can hold").arg(p.lag));
            } else if (n == El::LagFormat)
                p.format = Int();
            else
                xml_.Skip();
        }
        return p;
    }

    std::pair<int, QString> ReadExtended()
    {
        std::pair<int, QString> out;
        while (xml_.NextStart()) {
            if (At() == El::FieldID)
                out.first = Int();
            else if (At() == El::Value)
                out.second = Value();
            else
                xml_.Skip();
        }
        return out;
    }

    void ReadBaseline(Record& r)
    {
        // A baseline without <Number> counts as number 0.
        int number = 0;
        PlanDate start, finish;
        double cost = 0;
        while (xml_.NextStart()) {
            const El n = At();
            if (n == El::Number)
                number = Int();
            else if (n == El::Start)
                start = Date();
            else if (n == El::Finish)
                finish = Date();
            else if (n == El::Cost)
                cost = Double() / 100;
            else
                xml_.Skip();
        }
        // Only baseline 0 has a place in the record; others are read through, so the XML position
        // stays right, and then dropped. Costs were divided by 100 above, so 12345 is kept as
        // 123.45.
        if (number == 0) {
            r.baselineStart = start;
            r.baselineFinish = finish;
            r.baselineCost = cost;
        }
    }

    void ResourceElement()
    {
        ResourceRec r;
        // Checked after the loop, as for tasks, because <IsNull> may come after <UID>.
        qint64 uid = 0;
        while (xml_.NextStart()) {
            const El n = At();
            if (n == El::UID)
                uid = Uid();
            else if (n == El::IsNull)
                r.isNull = Int() != 0;
            else if (n == El::Name)
                r.name = Value();
            else if (n == El::Group)
                r.group = Value();
            else if (n == El::Initials)
                r.initials = Value();
            else if (n == El::MaxUnits)
                r.maxUnits = Double();
            else if (n == El::CalendarUID)
                r.calendarUid = Int();
            else
                xml_.Skip();
        }
        r.uid = CheckedUid(uid, r.isNull, "resource");
        resources_.push_back(std::move(r));
    }

    void AssignmentElement()
    {
        // Not checked here: Build drops an assignment whose task or resource it cannot find.
        AssignmentRec a;
        while (xml_.NextStart()) {
            const El n = At();
            if (n == El::UID)
                a.uid = Int();
            else if (n == El::TaskUID)
                a.taskUid = Int();
            else if (n == El::ResourceUID)
                a.resourceUid = Int();
            else if (n == El::Units)
                a.units = Double();
            else
                xml_.Skip();
        }
        assignments_.push_back(a);
    }

    // Makes the project in the order its parts depend on each other: settings, calendars, tasks,
    // links, resources, assignments. Maps from the file's unique IDs to the new objects connect
    // the steps, so each map must be full before the step that looks things up in it.
    std::unique_ptr<Project> Build()
    {
        auto project = std::make_unique<Project>(app_, QString());
        Project& p = *project;
        // Zero means the file gave no usable value, and the project keeps its own setting. The
        // plan takes hours here, so 480 minutes become 8.
        if (minutesPerDay_ != 0)
            p.SetHoursPerDay(double(minutesPerDay_) / 60.0);
        if (minutesPerWeek_ != 0)
            p.SetMinutesPerWeek(minutesPerWeek_);
        if (daysPerMonth_ != 0)
            p.SetDaysPerMonth(daysPerMonth_);
        // Both times are needed. A finish not after the start is taken as the end of the day: a
        // start of 480 with a finish of 0 gives 480 to 1440.
        if (defaultStart_ >= 0 && defaultFinish_ >= 0)
            p.SetDefaultTimes(defaultStart_, defaultFinish_ <= defaultStart_ ? 1440 : defaultFinish_);
        if (!currency_.isEmpty())
            p.SetCurrencySymbol(currency_);
        p.Info() = info_;

        // Holds base calendars first, then the others as further keys to the calendar they rest
        // on.
        std::unordered_map<int, const BaseCalendar*> calendarByUid;
        for (const CalendarRec& c : calendars_) {
            if (!c.base)
                continue;
            // A calendar the project already has under this name is changed in place instead of
            // being added again. Weekdays the file does not list keep what that calendar had.
            BaseCalendar* cal = p.BaseCalendars().Find(c.name);
            if (!cal)
                cal = &p.BaseCalendars().Add(c.name.isEmpty() ? QStringLiteral("Calendar %1").arg(c.uid) : c.name);
            for (const auto& [wd, day] : c.week)
                cal->SetWeekDay(wd, day);
            for (const auto& e : c.exceptions)
                cal->SetExceptionPeriod(e.from, e.to, e.day);
            calendarByUid[c.uid] = cal;
        }
        // Needs the loop above to be finished, so that a calendar may come before its base in the
        // file. No calendar is made here: tasks and resources that name this ID get the base
        // calendar itself.
        for (const CalendarRec& c : calendars_) {
            if (!c.base && calendarByUid.count(c.baseUid))
                calendarByUid[c.uid] = calendarByUid[c.baseUid];
        }
        // An unknown calendar ID leaves the project with the calendar it has.
        if (const auto it = calendarByUid.find(calendarUid_); it != calendarByUid.end())
            p.SetCalendar(it->second->Name());
        if (!start_.IsNA())
            p.SetProjectStart(start_.ToDateTime());

        // Rows are added in order of ID, whatever their order in the file: IDs 3, 1, 2 are made as
        // 1, 2, 3. Equal IDs keep the file's order.
        std::stable_sort(tasks_.begin(), tasks_.end(), [](const Record& a, const Record& b) { return a.id < b.id; });
        std::unordered_map<int, Task*> taskByUid;
        for (const Record& r : tasks_) {
            if (r.id == 0 || r.level == 0)
                continue; // the project summary task is the plan's own
            // A blank row is added to hold its place among the rows. It enters no map, so links
            // and assignments cannot reach it.
            if (r.isNull) {
                p.Tasks().AddBlank();
                continue;
            }
            Task& t = p.Tasks().Restore(r.uid);
            const auto cal = calendarByUid.find(r.calendarUid);
            PlanFileAccess::Fill(t, r, cal == calendarByUid.end() ? nullptr : cal->second);
            for (const auto& [fieldId, value] : r.custom) {
                const QString field = CustomFieldName(fieldId);
                // Fields the plan does not keep have no name here and are passed over, as are
                // empty values.
                if (field.isEmpty() || value.isEmpty())
                    continue;
                // The name's prefix decides the type handed to SetField: a bool for flags, a
                // double for numbers and costs, and the file's own text for the rest, dates
                // included.
                if (field.startsWith(QLatin1String("Flag")))
                    t.SetField(field, value == QLatin1String("1") ||
                                          value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
                else if (field.startsWith(QLatin1String("Number")) || field.startsWith(QLatin1String("Cost")))
                    t.SetField(field, value.toDouble());
                else
                    t.SetField(field, value);
            }
            taskByUid[r.uid] = &t;
        }
        // A second pass over the records, since a predecessor may have a higher ID than its
        // successor and would not exist yet during the first.
        for (const Record& r : tasks_) {
            const auto succ = taskByUid.find(r.uid);
            if (succ == taskByUid.end())
                continue;
            for (const auto& pred : r.preds) {
                const auto from = taskByUid.find(pred.uid);
                // A link from a task that was not made, or from a task to itself, is left out
                // without an error.
                if (from == taskByUid.end() || from->second == succ->second)
                    continue;
                // The file's numbers are those of LinkType, so a number from 0 to 3 is cast
                // directly; others become finish-to-start.
                const LinkType type = pred.type >= 0 && pred.type <= 3 ? LinkType(pred.type) : LinkType::FS;
                PlanFileAccess::Link(*from->second, *succ->second, type, pred.lag, UnitOfLagFormat(pred.format));
            }
        }

        std::unordered_map<int, Resource*> resourceByUid;
        for (const ResourceRec& r : resources_) {
            // As with tasks, a blank row keeps its place but gets no entry in the map.
            if (r.isNull) {
                p.Resources().AddBlank();
                continue;
            }
            if (r.uid == 0 && r.name.isEmpty())
                continue; // the unassigned-work placeholder some writers add
            Resource& res = p.Resources().Restore(r.uid, r.name);
            res.SetGroup(r.group);
            res.SetInitials(r.initials);
            res.SetMaxUnits(r.maxUnits);
            // When the file's calendar is not known, the resource keeps the one it was made with.
            if (const auto it = calendarByUid.find(r.calendarUid); it != calendarByUid.end())
                res.SetBaseCalendar(it->second);
            resourceByUid[r.uid] = &res;
        }
        for (const AssignmentRec& a : assignments_) {
            const auto t = taskByUid.find(a.taskUid);
            const auto r = resourceByUid.find(a.resourceUid);
            // An assignment that lacks either end is dropped, for example work on the summary row
            // or on the unassigned placeholder skipped above.
            if (t == taskByUid.end() || r == resourceByUid.end())
                continue;
            Assignment& assignment = t->second->Assign(*r->second, a.units);
            // The file's IDs stay, so that a plan saved and opened again is the same plan.
            if (a.uid > 0) {
                PlanFileAccess::KeepUniqueID(assignment, a.uid);
                p.NoteAssignmentUniqueID(a.uid);
            }
        }
        return project;
    }

    Application& app_;
    QString path_;
    XmlIn xml_;
    // Stateless, so each text is decoded by itself and a broken sequence at the end of one cannot
    // affect the next.
    QStringDecoder utf8_{QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
    QVarLengthArray<QChar, 256> wide_;
    SummaryInfo info_;
    PlanDate start_;
    QString currency_;
    // These starting values mean "not given": -1 for the ID and the times, where 0 is a real value
    // (midnight), and 0 for the lengths below, which are of no use as zero.
    int calendarUid_ = -1;
    int defaultStart_ = -1, defaultFinish_ = -1;
    int64_t minutesPerDay_ = 0, minutesPerWeek_ = 0, daysPerMonth_ = 0;
    std::vector<CalendarRec> calendars_;
    std::vector<Record> tasks_;
    std::vector<ResourceRec> resources_;
    std::vector<AssignmentRec> assignments_;
};

} // namespace

std::unique_ptr<Project> ReadMspdi(Application& app, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        RaiseFailed(QStringLiteral("The file \"%1\" cannot be opened.").arg(path));
    // The reader holds only a reference to the file, which stays open until Read has returned the
    // finished project.
    return Reader(app, file, path).Read();
}

// Reads from a device the caller has opened and still owns; name serves only for error messages.
std::unique_ptr<Project> ReadMspdi(Application& app, QIODevice& device, const QString& name)
{
    return Reader(app, device, name).Read();
}

} // namespace msp
