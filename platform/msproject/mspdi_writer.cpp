// SPDX-License-Identifier: MIT
// Writing a plan in the interchange format (MSPDI).
#include "platform/msproject/errors.h"
#include "platform/msproject/mspdi_fields.h"
#include "platform/msproject/plan_file.h"
#include "platform/msproject/project.h"
#include "platform/msproject/xml_out.h"

#include <QSaveFile>
#include <map>
#include <set>

namespace msp
{

namespace
{

// Turns a Project into MSPDI XML, either as bytes in memory or as a file that replaces the old one
// only after everything was written. Writer::Write brings the schedule up to date, numbers the
// base calendars, then emits the header, field definitions, calendars, tasks, resources and
// assignments in that order. Later sections refer to earlier ones by UID, so the calendar maps
// must be filled before tasks and resources are written. Values reach the XML through Text, which
// drops empty ones, or Always, which checks characters and raises an error naming the place kept
// in where_.
const QString kNs = QStringLiteral("http://schemas.microsoft.com/project");

// Expects 0 to 1439 for an ordinary clock time: 485 gives 08:05:00. A value of 1440 would come out
// as 24:00:00, so callers that can hold the end of a day clamp it or take it modulo 1440 first.
QString Clock(int minuteOfDay)
{
    return QStringLiteral("%1:%2:00")
        .arg(minuteOfDay / 60, 2, 10, QLatin1Char('0'))
        .arg(minuteOfDay % 60, 2, 10, QLatin1Char('0'));
}

// Hours are not folded into days, so no day length has to be known to read the value: 1500 minutes
// become PT25H0M0S.
QString IsoDuration(int64_t minutes)
{
    return QStringLiteral("PT%1H%2M0S").arg(minutes / 60).arg(minutes % 60);
}

// Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is written as 0.3,
// where seventeen digits would show 0.30000000000000004.
QString Number(double v)
{
    return QString::number(v, 'g', 15);
}

// Made for a single save: the counters and maps below start empty and are filled as the sections
// go out, so a second Write on the same object would continue the old outline numbers. It keeps a
// reference to the project, which has to outlive it.
class Writer
{
  public:
    // One element a line keeps files readable; without indentation they stay small.
    Writer(Project& project, QIODevice* sink) : p_(project), xml_(sink) {}

    void Write()
    {
        // A plan the scheduler refuses is saved with the dates it has, so that no plan is stuck
        // unsaved; its next calculation says what is wrong.
        try {
            p_.EnsureCurrent();
        } catch (const rt::RuntimeError&) {
            p_.HoldSchedule(true);
            // Set before the second calculation, so that the destructor lifts the hold even when
            // that calculation throws as well.
            held_ = true;
            p_.EnsureCurrent();
        }
        // Has to precede the header, which already looks up the UID of the project calendar.
        NumberCalendars();
        xml_.StartDocument();
        xml_.DefaultNamespace(kNs);
        xml_.StartElement(QLatin1String("Project"));
        Text("SaveVersion", QStringLiteral("9"));
        Text("Name", p_.Name());
        const SummaryInfo& info = p_.Info();
        Text("Title", info.title);
        Text("Subject", info.subject);
        Text("Company", info.company);
        Text("Manager", info.manager);
        Text("Author", info.author);
        Text("ScheduleFromStart", QStringLiteral("1"));
        Text("StartDate", p_.ProjectStart().ToIso());
        Text("FinishDate", p_.ProjectFinish().ToIso());
        Text("CurrencySymbol", p_.CurrencySymbol());
        // at() throws when the calendar is not among the base calendars, so a plan whose calendar
        // has no number is never written with a dangling reference.
        Text("CalendarUID", QString::number(calendarUid_.at(&p_.Calendar())));
        Text("DefaultStartTime", Clock(p_.DefaultStartTime()));
        // A working day that ends at midnight has the finish minute 1440, which is no clock time
        // within the day; it is written as 23:59:00.
        Text("DefaultFinishTime", Clock(std::min(p_.DefaultFinishTime(), 1439)));
        Text("MinutesPerDay", QString::number(p_.Units().minutesPerDay));
        Text("MinutesPerWeek", QString::number(p_.Units().minutesPerWeek));
        Text("DaysPerMonth", QString::number(p_.Units().daysPerMonth));
        Text("Keywords", info.keywords);
        Text("Comments", info.comments);
        WriteFieldDefinitions();
        WriteCalendars();
        WriteTasks();
        WriteResources();
        WriteAssignments();
        xml_.EndElement();
        xml_.EndDocument();
    }

    // Runs on normal return and when an exception leaves Write, so a hold taken for the save does
    // not outlast it. A schedule that calculated at the first attempt is not touched.
    ~Writer()
    {
        if (held_)
            p_.HoldSchedule(false);
    }

    const QByteArray& Bytes() const { return xml_.Utf8(); }
    bool Written() const { return xml_.Written(); }

  private:
    // For optional fields: an empty value leaves the element out altogether. Fields that must be
    // present even when empty, such as a task's name, go through Always.
    void Text(const char* name, const QString& value)
    {
        if (!value.isEmpty())
            Always(name, value);
    }
    // Carriage returns go as character references, which a reader keeps (a bare CR LF reads back as
    // LF); a character XML cannot hold at all stops the save with the field and task named.
    void Always(const char* name, const QString& value)
    {
        xml_.StartElement(QLatin1String(name));
        // Start of the text not yet sent. Plain characters go out in runs; a carriage return ends
        // the run, is written as a reference and moves the start past itself. For "a\r\nb" the
        // pieces are "a", the reference and "\nb".
        qsizetype from = 0;
        for (qsizetype i = 0; i < value.size(); ++i) {
            const char16_t c = value[i].unicode();
            if (c == u'\r') {
                xml_.Characters(QStringView(value).mid(from, i - from));
                xml_.EntityReference(QLatin1String("#13"));
                from = i + 1;
            } else if (!XmlCanHold(value, i)) {
                RaiseFailed(QStringLiteral("The plan cannot be saved: %1 of %2 holds the character U+%3, which the "
                                           "file cannot hold.")
                                .arg(QLatin1String(name), where_)
                                .arg(int(c), 4, 16, QLatin1Char('0')));
            }
        }
        // Sends what follows the last carriage return, or the whole value when there was none.
        xml_.Characters(QStringView(value).mid(from));
        xml_.EndElement();
    }

    // XML 1.0 holds tab, line feed, carriage return and the characters from U+0020 on, except
    // unpaired surrogates and U+FFFE/U+FFFF.
    static bool XmlCanHold(const QString& s, qsizetype i)
    {
        const QChar c = s[i];
        if (c.unicode() < 0x20)
            return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
        // Characters beyond U+FFFF take two UTF-16 units, and the caller tests each unit by
        // itself. Both halves therefore look at their neighbour: a high one needs a low one after
        // it, a low one needs a high one before it.
        if (c.isHighSurrogate())
            return i + 1 < s.size() && s[i + 1].isLowSurrogate();
        if (c.isLowSurrogate())
            return i > 0 && s[i - 1].isHighSurrogate();
        return c.unicode() != 0xFFFE && c.unicode() != 0xFFFF;
    }

    // Numbers the base calendars from 1 in list order. With three of them they get 1 to 3 and
    // nextCalendarUid_ becomes 4, the first number free for a resource calendar. The map is keyed
    // by address, so the calendar list must not change during the save.
    void NumberCalendars()
    {
        int uid = 0;
        for (const auto& c : p_.BaseCalendars())
            calendarUid_[c.get()] = ++uid;
        nextCalendarUid_ = uid + 1;
    }

    // Declares just the custom fields that hold a value in at least one task. It uses the same
    // emptiness test as WriteTask, so a value written there has its definition here.
    void WriteFieldDefinitions()
    {
        for (const auto& t : p_.Tasks()) {
            if (!t || !t->HasCustomFields())
                continue;
            for (const auto& f : CustomFieldIds()) {
                if (!CustomFieldValue(*t, f).isEmpty())
                    used_.insert(f.fieldId);
            }
        }
        if (used_.empty())
            return;
        xml_.StartElement(QLatin1String("ExtendedAttributes"));
        // Runs through the field list again instead of the set, so definitions come out in the
        // order of that list and a field used by many tasks is declared once.
        for (const auto& f : CustomFieldIds()) {
            if (!used_.count(f.fieldId))
                continue;
            xml_.StartElement(QLatin1String("ExtendedAttribute"));
            Always("FieldID", QString::number(f.fieldId));
            Always("FieldName", f.name);
            xml_.EndElement();
        }
        xml_.EndElement();
    }

    // An exception covers the days firstDay..lastDay (day indexes); weekdays have none.
    void WriteDay(int dayType, const WorkingDay& day, int64_t firstDay = 0, int64_t lastDay = -1)
    {
        xml_.StartElement(QLatin1String("WeekDay"));
        Always("DayType", QString::number(dayType));
        Always("DayWorking", day.working ? QStringLiteral("1") : QStringLiteral("0"));
        // The default arguments make lastDay smaller than firstDay, which is how a plain weekday
        // skips the period.
        if (lastDay >= firstDay) {
            xml_.StartElement(QLatin1String("TimePeriod"));
            Always("FromDate", PlanDate::FromMinutes(firstDay * 1440).ToIso());
            // Both ends are inclusive, so the last day ends at its minute 1439. An exception for
            // day 100 alone runs from minute 144000 to 145439.
            Always("ToDate", PlanDate::FromMinutes(lastDay * 1440 + 1439).ToIso());
            xml_.EndElement();
        }
        if (day.working && !day.periods.empty()) {
            xml_.StartElement(QLatin1String("WorkingTimes"));
            for (const auto& period : day.periods) {
                xml_.StartElement(QLatin1String("WorkingTime"));
                Always("FromTime", Clock(period.from));
                // A period that ends at midnight has the end minute 1440; the remainder writes it
                // as 00:00:00.
                Always("ToTime", Clock(period.to % 1440));
                xml_.EndElement();
            }
            xml_.EndElement();
        }
        xml_.EndElement();
    }

    void WriteCalendars()
    {
        xml_.StartElement(QLatin1String("Calendars"));
        for (const auto& c : p_.BaseCalendars()) {
            where_ = QStringLiteral("calendar %1").arg(calendarUid_.at(c.get()));
            xml_.StartElement(QLatin1String("Calendar"));
            Always("UID", QString::number(calendarUid_.at(c.get())));
            Always("Name", c->Name());
            Always("IsBaseCalendar", QStringLiteral("1"));
            Always("BaseCalendarUID", QStringLiteral("-1"));
            xml_.StartElement(QLatin1String("WeekDays"));
            for (int wd = 1; wd <= 7; ++wd)
                WriteDay(wd, c->WeekDay(wd));
            // Exceptions share the element of the weekdays and are told apart by day type 0 and
            // their dates; the map key is the first day and the entry holds the last.
            for (const auto& [first, period] : c->Exceptions())
                WriteDay(0, period.day, first, period.lastDay);
            xml_.EndElement();
            xml_.EndElement();
        }
        // Each resource with a calendar of its own gets one that derives from its base calendar.
        for (const auto& r : p_.Resources()) {
            if (!r || !r->BaseCalendar())
                continue;
            // Numbers continue after those of the base calendars, so the two kinds cannot collide.
            // The number is remembered because WriteResources has to write the same one in the
            // resource's CalendarUID.
            const int uid = nextCalendarUid_++;
            resourceCalendarUid_[r.get()] = uid;
            xml_.StartElement(QLatin1String("Calendar"));
            Always("UID", QString::number(uid));
            Always("Name", r->Name());
            Always("IsBaseCalendar", QStringLiteral("0"));
            Always("BaseCalendarUID", QString::number(calendarUid_.at(r->BaseCalendar())));
            xml_.EndElement();
        }
        xml_.EndElement();
    }

    void WriteDate(const char* name, PlanDate d)
    {
        if (!d.IsNA())
            Always(name, d.ToIso());
    }

    // Keeps one counter for each open outline level. Going up cuts off the deeper counters, so
    // they start again from zero next time: levels 1, 2, 2, 1, 2 give 1, 1.1, 1.2, 2, 2.1. It must
    // be called once per task in list order, with a level of at least 1, since back() needs an
    // element.
    QString NextOutlineNumber(int level)
    {
        outline_.resize(size_t(level), 0);
        ++outline_.back();
        QString out;
        for (size_t i = 0; i < outline_.size(); ++i) {
            if (i)
                out += QLatin1Char('.');
            out += QString::number(outline_[i]);
        }
        return out;
    }

    // The id is the task's row in the list, while the UID stays with the task; links and
    // assignments refer to the UID.
    void WriteTask(Task& t, int id)
    {
        where_ = QStringLiteral("task %1").arg(id);
        xml_.StartElement(QLatin1String("Task"));
        Always("UID", QString::number(t.UniqueID()));
        Always("ID", QString::number(id));
        Always("Name", t.Name());
        // The stand-in keeps durations as given and derives nothing from work: fixed duration. Without a
        // type other planning programs take fixed work and recompute the durations.
        Always("Type", QStringLiteral("1"));
        Text("WBS", t.WBS());
        Always("OutlineNumber", NextOutlineNumber(t.OutlineLevel()));
        Always("OutlineLevel", QString::number(t.OutlineLevel()));
        WriteDate("Start", t.Start());
        WriteDate("Finish", t.Finish());
        Always("Duration", IsoDuration(t.Duration()));
        Always("DurationFormat", QStringLiteral("7"));
        Always("Work", IsoDuration(t.Work()));
        Always("Milestone", t.Milestone() ? QStringLiteral("1") : QStringLiteral("0"));
        Always("Summary", t.Summary() ? QStringLiteral("1") : QStringLiteral("0"));
        Always("PercentComplete", QString::number(t.PercentComplete()));
        WriteDate("EarlyStart", t.EarlyStart());
        WriteDate("EarlyFinish", t.EarlyFinish());
        WriteDate("LateStart", t.LateStart());
        WriteDate("LateFinish", t.LateFinish());
        Always("ConstraintType", QString::number(t.ConstraintType()));
        // A task without its own calendar gets -1; any other calendar must have been numbered by
        // NumberCalendars, or at() throws.
        Always("CalendarUID", t.Calendar() ? QString::number(calendarUid_.at(t.Calendar())) : QStringLiteral("-1"));
        WriteDate("ConstraintDate", t.ConstraintDate());
        WriteDate("ActualStart", t.ActualStart());
        WriteDate("ActualFinish", t.ActualFinish());
        // Costs are written in hundredths of the currency unit: 12.5 becomes 1250. The baseline
        // cost below follows the same rule.
        if (t.ActualCost() != 0)
            Always("ActualCost", Number(t.ActualCost() * 100));
        Text("Notes", t.Notes());
        for (Task* pred : t.PredecessorTasks()) {
            // Link type and lag are kept on the predecessor's side, so its successor links are
            // searched for those that lead to this task. Two links between the same pair give two
            // elements.
            for (const Link& link : pred->SuccessorLinks()) {
                if (link.task != &t)
                    continue;
                xml_.StartElement(QLatin1String("PredecessorLink"));
                Always("PredecessorUID", QString::number(pred->UniqueID()));
                Always("Type", QString::number(int(link.type)));
                Always("CrossProject", QStringLiteral("0"));
                // Lags are kept in tenths of a minute, percent lags in tenths of a percent.
                Always("LinkLag", QString::number(std::llround(link.lag * 10)));
                Always("LagFormat", QString::number(LagFormatOf(link.lagUnit)));
                xml_.EndElement();
            }
        }
        if (t.HasCustomFields()) {
            for (const auto& f : CustomFieldIds()) {
                const QString v = CustomFieldValue(t, f);
                if (v.isEmpty())
                    continue;
                xml_.StartElement(QLatin1String("ExtendedAttribute"));
                Always("FieldID", QString::number(f.fieldId));
                Always("Value", v);
                xml_.EndElement();
            }
        }
        // One baseline value is enough to open the element; dates that are NA and a zero cost are
        // then left out one by one.
        if (!t.BaselineStart().IsNA() || !t.BaselineFinish().IsNA() || t.BaselineCost() != 0) {
            xml_.StartElement(QLatin1String("Baseline"));
            Always("Number", QStringLiteral("0"));
            WriteDate("Start", t.BaselineStart());
            WriteDate("Finish", t.BaselineFinish());
            if (t.BaselineCost() != 0)
                Always("Cost", Number(t.BaselineCost() * 100));
            xml_.EndElement();
        }
        xml_.EndElement();
    }

    void WriteTasks()
    {
        xml_.StartElement(QLatin1String("Tasks"));
        // The project summary is not part of the task list, so it is written first by hand with
        // UID, ID and outline number 0. It does not go through NextOutlineNumber and leaves the
        // counters alone.
        Task& summary = p_.ProjectSummaryTask();
        xml_.StartElement(QLatin1String("Task"));
        Always("UID", QStringLiteral("0"));
        Always("ID", QStringLiteral("0"));
        Always("Name", summary.Name());
        Always("OutlineNumber", QStringLiteral("0"));
        Always("OutlineLevel", QStringLiteral("0"));
        WriteDate("Start", summary.Start());
        WriteDate("Finish", summary.Finish());
        Always("Summary", QStringLiteral("1"));
        xml_.EndElement();
        // The highest UID is found before anything is written, because an empty row needs a number
        // that no later task uses. For UID 1, an empty row and UID 7, the empty row gets 8.
        int maxUid = 0;
        for (const auto& t : p_.Tasks())
            maxUid = t ? std::max(maxUid, t->UniqueID()) : maxUid;
        int id = 0;
        for (const auto& t : p_.Tasks()) {
            // Empty rows count too, so that IDs match the positions in the list.
            ++id;
            if (t) {
                WriteTask(*t, id);
                continue;
            }
            xml_.StartElement(QLatin1String("Task"));
            Always("UID", QString::number(++maxUid));
            Always("ID", QString::number(id));
            Always("IsNull", QStringLiteral("1"));
            xml_.EndElement();
        }
        xml_.EndElement();
    }

    void WriteResources()
    {
        xml_.StartElement(QLatin1String("Resources"));
        // Empty resource rows get UIDs above the highest one in use, by the same method as empty
        // task rows.
        int maxUid = 0;
        for (const auto& r : p_.Resources())
            maxUid = r ? std::max(maxUid, r->UniqueID()) : maxUid;
        int id = 0;
        for (const auto& r : p_.Resources()) {
            ++id;
            xml_.StartElement(QLatin1String("Resource"));
            if (!r) {
                Always("UID", QString::number(++maxUid));
                Always("ID", QString::number(id));
                Always("IsNull", QStringLiteral("1"));
                xml_.EndElement();
                continue;
            }
            where_ = QStringLiteral("resource %1").arg(id);
            Always("UID", QString::number(r->UniqueID()));
            Always("ID", QString::number(id));
            Always("Name", r->Name());
            Always("Type", QStringLiteral("1"));
            Text("Initials", r->Initials());
            Text("Group", r->Group());
            Always("MaxUnits", Number(r->MaxUnits()));
            // Finds an entry only for resources that WriteCalendars gave a calendar; the others
            // get no CalendarUID.
            if (const auto it = resourceCalendarUid_.find(r.get()); it != resourceCalendarUid_.end())
                Always("CalendarUID", QString::number(it->second));
            xml_.EndElement();
        }
        xml_.EndElement();
    }

    // Assignments hang on their tasks in memory but form a section of their own in the file, tied
    // back by the UIDs of task and resource.
    void WriteAssignments()
    {
        xml_.StartElement(QLatin1String("Assignments"));
        for (const auto& t : p_.Tasks()) {
            if (!t)
                continue;
            for (const auto& a : t->Assignments()) {
                xml_.StartElement(QLatin1String("Assignment"));
                Always("UID", QString::number(a->UniqueID()));
                Always("TaskUID", QString::number(t->UniqueID()));
                Always("ResourceUID", QString::number(a->Resource().UniqueID()));
                Always("Units", Number(a->Units()));
                xml_.EndElement();
            }
        }
        xml_.EndElement();
    }

    Project& p_;
    XmlOut xml_;
    std::map<const BaseCalendar*, int> calendarUid_;
    std::map<const Resource*, int> resourceCalendarUid_;
    int nextCalendarUid_ = 1;
    std::set<int> used_;
    std::vector<int> outline_;
    // Goes into the error message when a character cannot be written; it has to be set before the
    // first value of an item.
    QString where_ = QStringLiteral("the plan");
    bool held_ = false;
};

} // namespace

QByteArray MspdiBytes(Project& project)
{
    Writer writer(project, nullptr);
    writer.Write();
    // The bytes are copied into the result before the writer, which owns the buffer, is destroyed.
    // Errors raised while writing pass on to the caller.
    return writer.Bytes();
}

void WriteMspdi(Project& project, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        RaiseFailed(QStringLiteral("The file \"%1\" cannot be written.").arg(path));
    // Until the commit the old file stays as it was; an error leaves it so.
    Writer writer(project, &file);
    writer.Write();
    // The order matters: after a failed write the commit is not tried, and QSaveFile drops its
    // temporary file when it is destroyed uncommitted.
    if (!writer.Written() || !file.commit())
        RaiseFailed(QStringLiteral("The file \"%1\" cannot be written.").arg(path));
}

} // namespace msp
