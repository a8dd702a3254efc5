// SPDX-License-Identifier: MIT
// Reading a plan in the interchange format (MSPDI).
#include "platform/msproject/application.h"
#include "platform/msproject/errors.h"
#include "platform/msproject/mspdi_fields.h"
#include "platform/msproject/plan_file.h"
#include "platform/msproject/project.h"

#include <QFile>
#include <QVarLengthArray>
#include <QXmlStreamReader>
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
    static void KeepUniqueID(Assignment& assignment, int uid) { assignment.uniqueId_ = uid; }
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
        struct Pred {
            int uid = 0;
            int type = 1;
            double lag = 0;
            int format = 7;
        };
        std::vector<Pred> preds;
        std::vector<std::pair<int, QString>> custom;
    };

    static void Fill(Task& t, const Record& r, const BaseCalendar* calendar)
    {
        t.name_ = r.name;
        t.wbs_ = r.wbs;
        t.notes_ = r.notes;
        t.level_ = std::clamp(r.level, 1, 99);
        t.start_ = r.start;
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
            minutes += time ? number : 0;
            break;
        case 'S':
            minutes += number / 60;
            break;
        default:
            break;
        }
        if (c != QLatin1Char('.'))
            number = 0, scale = 0;
    }
    return negative ? -minutes : minutes;
}

int ClockMinutes(const QString& text)
{
    return ParseTimeOfDay(text);
}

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

struct ResourceRec {
    int uid = 0;
    bool isNull = false;
    QString name, group, initials;
    double maxUnits = 1.0;
    int calendarUid = -1;
};

struct AssignmentRec {
    int uid = 0, taskUid = 0, resourceUid = 0;
    double units = 1.0;
};

class Reader
{
  public:
    Reader(Application& app, const QString& path) : app_(app), path_(path) {}

    std::unique_ptr<Project> Read(QIODevice& device)
    {
        xml_.setDevice(&device);
        if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("Project"))
            Fail(QStringLiteral("it is not a plan"));
        while (xml_.readNextStartElement())
            ProjectElement();
        if (xml_.hasError())
            Fail(xml_.errorString());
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

    // The text of the current element, without the copies readElementText makes; valid until the
    // next call.
    QStringView Text()
    {
        text_.clear();
        for (int depth = 1; depth > 0 && !xml_.atEnd();) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::Characters:
                if (depth == 1)
                    text_.append(xml_.text().data(), xml_.text().size());
                break;
            case QXmlStreamReader::StartElement:
                ++depth;
                break;
            case QXmlStreamReader::EndElement:
                --depth;
                break;
            default:
                break;
            }
        }
        return QStringView(text_.data(), text_.size());
    }
    QString Value() { return Text().toString(); }
    int Int() { return Text().trimmed().toInt(); }
    qint64 Long() { return Text().trimmed().toLongLong(); }
    double Double()
    {
        const QString name = ElementName();
        const QStringView text = Text().trimmed();
        const double v = text.toDouble();
        if (!std::isfinite(v))
            Fail(QStringLiteral("the number \"%1\" of <%2> is not valid").arg(text, name));
        return v;
    }
    PlanDate Date() { return IsoDate(Text()); }
    // A duration of a task: never negative, and no longer than a plan can hold.
    int64_t Minutes()
    {
        const QString name = ElementName();
        const QStringView text = Text();
        const double minutes = IsoMinutes(text);
        if (!FitsPlanSpan(minutes) || minutes < 0)
            Fail(QStringLiteral("the duration \"%1\" of <%2> is not valid or longer than a plan can hold")
                     .arg(text.trimmed(), name));
        return int64_t(std::llround(minutes));
    }
    // A unique ID, or -1 when the text is none.
    qint64 Uid()
    {
        bool ok = false;
        const qint64 v = Text().trimmed().toLongLong(&ok);
        return ok ? v : -1;
    }
    // Other IDs are counted on from a unique ID, so it must leave room above. A blank row's does not
    // matter (the writer numbers blank rows itself).
    int CheckedUid(qint64 uid, bool isNull, const char* what)
    {
        if (isNull)
            return 0;
        if (uid < 0 || uid > kMaxUniqueId)
            Fail(QStringLiteral("the unique ID %1 of a %2 is not valid").arg(uid).arg(QLatin1String(what)));
        return int(uid);
    }
    QString ElementName() const { return xml_.name().toString(); }

    void ProjectElement()
    {
        const auto n = xml_.name();
        if (n == QLatin1String("Title"))
            info_.title = Value();
        else if (n == QLatin1String("Subject"))
            info_.subject = Value();
        else if (n == QLatin1String("Company"))
            info_.company = Value();
        else if (n == QLatin1String("Manager"))
            info_.manager = Value();
        else if (n == QLatin1String("Author"))
            info_.author = Value();
        else if (n == QLatin1String("Keywords"))
            info_.keywords = Value();
        else if (n == QLatin1String("Comments"))
            info_.comments = Value();
        else if (n == QLatin1String("StartDate"))
            start_ = Date();
        else if (n == QLatin1String("CurrencySymbol"))
            currency_ = Value();
        else if (n == QLatin1String("CalendarUID"))
            calendarUid_ = Int();
        else if (n == QLatin1String("DefaultStartTime"))
            defaultStart_ = ClockMinutes(Value());
        else if (n == QLatin1String("DefaultFinishTime"))
            defaultFinish_ = ClockMinutes(Value());
        else if (n == QLatin1String("MinutesPerDay"))
            minutesPerDay_ = Long();
        else if (n == QLatin1String("MinutesPerWeek"))
            minutesPerWeek_ = Long();
        else if (n == QLatin1String("DaysPerMonth"))
            daysPerMonth_ = Long();
        else if (n == QLatin1String("Calendars"))
            Each(QStringLiteral("Calendar"), [this] { CalendarElement(); });
        else if (n == QLatin1String("Tasks"))
            Each(QStringLiteral("Task"), [this] { TaskElement(); });
        else if (n == QLatin1String("Resources"))
            Each(QStringLiteral("Resource"), [this] { ResourceElement(); });
        else if (n == QLatin1String("Assignments"))
            Each(QStringLiteral("Assignment"), [this] { AssignmentElement(); });
        else
            xml_.skipCurrentElement();
    }

    template <typename F> void Each(const QString& child, F f)
    {
        while (xml_.readNextStartElement()) {
            if (xml_.name() == child)
                f();
            else
                xml_.skipCurrentElement();
        }
    }

    WorkingDay ReadWorkingTimes()
    {
        WorkingDay day{true, {}};
        Each(QStringLiteral("WorkingTime"), [&] {
            int from = -1, to = -1;
            while (xml_.readNextStartElement()) {
                if (xml_.name() == QLatin1String("FromTime"))
                    from = ClockMinutes(Value());
                else if (xml_.name() == QLatin1String("ToTime"))
                    to = ClockMinutes(Value());
                else
                    xml_.skipCurrentElement();
            }
            if (from >= 0 && to >= 0)
                day.periods.push_back({from, to <= from ? to + 1440 : to});
        });
        return day;
    }

    void CalendarElement()
    {
        CalendarRec c;
        while (xml_.readNextStartElement()) {
            const auto n = xml_.name();
            if (n == QLatin1String("UID"))
                c.uid = Int();
            else if (n == QLatin1String("Name"))
                c.name = Value();
            else if (n == QLatin1String("IsBaseCalendar"))
                c.base = Int() != 0;
            else if (n == QLatin1String("BaseCalendarUID"))
                c.baseUid = Int();
            else if (n == QLatin1String("WeekDays"))
                Each(QStringLiteral("WeekDay"), [&] { WeekDayElement(c); });
            else
                xml_.skipCurrentElement();
        }
        calendars_.push_back(std::move(c));
    }

    void WeekDayElement(CalendarRec& c)
    {
        int type = -1;
        bool working = false;
        WorkingDay times;
        QDate from, to;
        while (xml_.readNextStartElement()) {
            const auto n = xml_.name();
            if (n == QLatin1String("DayType"))
                type = Int();
            else if (n == QLatin1String("DayWorking"))
                working = Int() != 0;
            else if (n == QLatin1String("WorkingTimes"))
                times = ReadWorkingTimes();
            else if (n == QLatin1String("TimePeriod")) {
                while (xml_.readNextStartElement()) {
                    if (xml_.name() == QLatin1String("FromDate"))
                        from = Date().Date();
                    else if (xml_.name() == QLatin1String("ToDate"))
                        to = Date().Date();
                    else
                        xml_.skipCurrentElement();
                }
            } else
                xml_.skipCurrentElement();
        }
        WorkingDay day = working ? times : WorkingDay::NonWorking();
        day.working = working;
        if (type >= 1 && type <= 7)
            c.week[type] = day;
        else if (type == 0 && from.isValid() && (!to.isValid() || to >= from))
            c.exceptions.push_back({from, to.isValid() ? to : from, day});
    }

    void TaskElement()
    {
        Record r;
        qint64 uid = 0;
        while (xml_.readNextStartElement()) {
            const auto n = xml_.name();
            if (n == QLatin1String("UID"))
                uid = Uid();
            else if (n == QLatin1String("ID"))
                r.id = Int();
            else if (n == QLatin1String("IsNull"))
                r.isNull = Int() != 0;
            else if (n == QLatin1String("Name"))
                r.name = Value();
            else if (n == QLatin1String("WBS"))
                r.wbs = Value();
            else if (n == QLatin1String("Notes"))
                r.notes = Value();
            else if (n == QLatin1String("OutlineLevel"))
                r.level = Int();
            else if (n == QLatin1String("Start"))
                r.start = Date();
            else if (n == QLatin1String("Finish"))
                r.finish = Date();
            else if (n == QLatin1String("EarlyStart"))
                r.earlyStart = Date();
            else if (n == QLatin1String("EarlyFinish"))
                r.earlyFinish = Date();
            else if (n == QLatin1String("LateStart"))
                r.lateStart = Date();
            else if (n == QLatin1String("LateFinish"))
                r.lateFinish = Date();
            else if (n == QLatin1String("Duration"))
                r.duration = Minutes();
            else if (n == QLatin1String("Work"))
                r.work = Minutes();
            else if (n == QLatin1String("Milestone"))
                r.milestone = Int() != 0;
            else if (n == QLatin1String("PercentComplete"))
                r.percent = Int();
            else if (n == QLatin1String("ConstraintType"))
                r.constraintType = Int();
            else if (n == QLatin1String("ConstraintDate"))
                r.constraintDate = Date();
            else if (n == QLatin1String("CalendarUID"))
                r.calendarUid = Int();
            else if (n == QLatin1String("ActualStart"))
                r.actualStart = Date();
            else if (n == QLatin1String("ActualFinish"))
                r.actualFinish = Date();
            else if (n == QLatin1String("ActualCost"))
                r.actualCost = Double() / 100;
            else if (n == QLatin1String("PredecessorLink"))
                r.preds.push_back(ReadPredecessor());
            else if (n == QLatin1String("ExtendedAttribute"))
                r.custom.push_back(ReadExtended());
            else if (n == QLatin1String("Baseline"))
                ReadBaseline(r);
            else
                xml_.skipCurrentElement();
        }
        r.uid = CheckedUid(uid, r.isNull || r.id == 0, "task");
        tasks_.push_back(std::move(r));
    }

    Record::Pred ReadPredecessor()
    {
        Record::Pred p;
        while (xml_.readNextStartElement()) {
            const auto n = xml_.name();
            if (n == QLatin1String("PredecessorUID"))
                p.uid = Int();
            else if (n == QLatin1String("Type"))
                p.type = Int();
            else if (n == QLatin1String("LinkLag")) {
                p.lag = Double() / 10;
                if (!FitsPlanSpan(p.lag))
                    Fail(QStringLiteral("the lag %1 is longer than a plan can hold").arg(p.lag));
            } else if (n == QLatin1String("LagFormat"))
                p.format = Int();
            else
                xml_.skipCurrentElement();
        }
        return p;
    }

    std::pair<int, QString> ReadExtended()
    {
        std::pair<int, QString> out;
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("FieldID"))
                out.first = Int();
            else if (xml_.name() == QLatin1String("Value"))
                out.second = Value();
            else
                xml_.skipCurrentElement();
        }
        return out;
    }

    void ReadBaseline(Record& r)
    {
        int number = 0;
        PlanDate start, finish;
        double cost = 0;
        while (xml_.readNextStartElement()) {
            const auto n = xml_.name();
            if (n == QLatin1String("Number"))
                number = Int();
            else if (n == QLatin1String("Start"))
                start = Date();
            else if (n == QLatin1String("Finish"))
                finish = Date();
            else if (n == QLatin1String("Cost"))
                cost = Double() / 100;
            else
                xml_.skipCurrentElement();
        }
        if (number == 0) {
            r.baselineStart = start;
            r.baselineFinish = finish;
            r.baselineCost = cost;
        }
    }

    void ResourceElement()
    {
        ResourceRec r;
        qint64 uid = 0;
        while (xml_.readNextStartElement()) {
            const auto n = xml_.name();
            if (n == QLatin1String("UID"))
                uid = Uid();
            else if (n == QLatin1String("IsNull"))
                r.isNull = Int() != 0;
            else if (n == QLatin1String("Name"))
                r.name = Value();
            else if (n == QLatin1String("Group"))
                r.group = Value();
            else if (n == QLatin1String("Initials"))
                r.initials = Value();
            else if (n == QLatin1String("MaxUnits"))
                r.maxUnits = Double();
            else if (n == QLatin1String("CalendarUID"))
                r.calendarUid = Int();
            else
                xml_.skipCurrentElement();
        }
        r.uid = CheckedUid(uid, r.isNull, "resource");
        resources_.push_back(std::move(r));
    }

    void AssignmentElement()
    {
        AssignmentRec a;
        while (xml_.readNextStartElement()) {
            const auto n = xml_.name();
            if (n == QLatin1String("UID"))
                a.uid = Int();
            else if (n == QLatin1String("TaskUID"))
                a.taskUid = Int();
            else if (n == QLatin1String("ResourceUID"))
                a.resourceUid = Int();
            else if (n == QLatin1String("Units"))
                a.units = Double();
            else
                xml_.skipCurrentElement();
        }
        assignments_.push_back(a);
    }

    std::unique_ptr<Project> Build()
    {
        auto project = std::make_unique<Project>(app_, QString());
        Project& p = *project;
        if (minutesPerDay_ != 0)
            p.SetHoursPerDay(double(minutesPerDay_) / 60.0);
        if (minutesPerWeek_ != 0)
            p.SetMinutesPerWeek(minutesPerWeek_);
        if (daysPerMonth_ != 0)
            p.SetDaysPerMonth(daysPerMonth_);
        if (defaultStart_ >= 0 && defaultFinish_ >= 0)
            p.SetDefaultTimes(defaultStart_, defaultFinish_ <= defaultStart_ ? 1440 : defaultFinish_);
        if (!currency_.isEmpty())
            p.SetCurrencySymbol(currency_);
        p.Info() = info_;

        std::unordered_map<int, const BaseCalendar*> calendarByUid;
        for (const CalendarRec& c : calendars_) {
            if (!c.base)
                continue;
            BaseCalendar* cal = p.BaseCalendars().Find(c.name);
            if (!cal)
                cal = &p.BaseCalendars().Add(c.name.isEmpty() ? QStringLiteral("Calendar %1").arg(c.uid) : c.name);
            for (const auto& [wd, day] : c.week)
                cal->SetWeekDay(wd, day);
            for (const auto& e : c.exceptions)
                cal->SetExceptionPeriod(e.from, e.to, e.day);
            calendarByUid[c.uid] = cal;
        }
        for (const CalendarRec& c : calendars_) {
            if (!c.base && calendarByUid.count(c.baseUid))
                calendarByUid[c.uid] = calendarByUid[c.baseUid];
        }
        if (const auto it = calendarByUid.find(calendarUid_); it != calendarByUid.end())
            p.SetCalendar(it->second->Name());
        if (!start_.IsNA())
            p.SetProjectStart(start_.ToDateTime());

        std::stable_sort(tasks_.begin(), tasks_.end(), [](const Record& a, const Record& b) { return a.id < b.id; });
        std::unordered_map<int, Task*> taskByUid;
        for (const Record& r : tasks_) {
            if (r.id == 0 || r.level == 0)
                continue; // the project summary task is the plan's own
            if (r.isNull) {
                p.Tasks().AddBlank();
                continue;
            }
            Task& t = p.Tasks().Restore(r.uid);
            const auto cal = calendarByUid.find(r.calendarUid);
            PlanFileAccess::Fill(t, r, cal == calendarByUid.end() ? nullptr : cal->second);
            for (const auto& [fieldId, value] : r.custom) {
                const QString field = CustomFieldName(fieldId);
                if (field.isEmpty() || value.isEmpty())
                    continue;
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
        for (const Record& r : tasks_) {
            const auto succ = taskByUid.find(r.uid);
            if (succ == taskByUid.end())
                continue;
            for (const auto& pred : r.preds) {
                const auto from = taskByUid.find(pred.uid);
                if (from == taskByUid.end() || from->second == succ->second)
                    continue;
                const LinkType type = pred.type >= 0 && pred.type <= 3 ? LinkType(pred.type) : LinkType::FS;
                PlanFileAccess::Link(*from->second, *succ->second, type, pred.lag, UnitOfLagFormat(pred.format));
            }
        }

        std::unordered_map<int, Resource*> resourceByUid;
        for (const ResourceRec& r : resources_) {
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
            if (const auto it = calendarByUid.find(r.calendarUid); it != calendarByUid.end())
                res.SetBaseCalendar(it->second);
            resourceByUid[r.uid] = &res;
        }
        for (const AssignmentRec& a : assignments_) {
            const auto t = taskByUid.find(a.taskUid);
            const auto r = resourceByUid.find(a.resourceUid);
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
    QXmlStreamReader xml_;
    QVarLengthArray<QChar, 256> text_;
    SummaryInfo info_;
    PlanDate start_;
    QString currency_;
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
    return Reader(app, path).Read(file);
}

std::unique_ptr<Project> ReadMspdi(Application& app, QIODevice& device, const QString& name)
{
    return Reader(app, name).Read(device);
}

} // namespace msp
