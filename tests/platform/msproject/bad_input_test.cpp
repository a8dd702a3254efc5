// SPDX-License-Identifier: MIT
// Hostile plan files, link and duration texts, and the calendar arithmetic at its limits: each is
// refused with the planning application's error, or read as meant, and never crashes or hangs.

#include "platform/msproject/errors.h"
#include "platform/msproject/plan_file.h"
#include "platform/msproject/project.h"
#include "tests/platform/msproject/msp_fixture.h"

#include <QFile>
#include <random>

using namespace msptest;

namespace
{

// The plans are read in place from the directory of fuzz crashes, so renaming or removing a file
// there breaks the tests that name it here.
QString Reproducer(const QString& name)
{
    return testsupport::SourcePath(QStringLiteral("../fuzz/crashes/mspdi/") + name);
}

// A file that cannot be opened gives an empty array, the same as an empty file. A test that
// compares two results has to rule out empty first.
QByteArray Bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(MspBadInput, PlanFilesWithDurationsOrLagsBeyondAPlanAreRefused)
{
    // Each file is paired with a text its own refusal must contain, so that a file refused for
    // some other reason does not pass. For the durations this is the value as it stands in the
    // file.
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"duration_huge.xml", "PT99999999999999999999H0M0S"},
        {"duration_hang.xml", "PT99999999999H0M0S"},
        {"lag_nan.xml", "nan"},
        {"lag_huge.xml", "longer than a plan can hold"},
        {"lag_negative_huge.xml", "longer than a plan can hold"},
        {"past_last_date.xml", "last date a plan can hold"},
        {"uid_max.xml", "2147483647"},
        {"minutes_per_week.xml", "minutes per week"},
        {"days_per_month.xml", "days per month"},
        {"loop.xml", "loop"},
    };
    for (const auto& c : cases) {
        // A new application for each file keeps the count of open plans below a statement about
        // that file alone.
        MspFixture f;
        try {
            f.app->FileOpen(Reproducer(QLatin1String(c.file)));
            // ADD_FAILURE records the failure and lets the loop go on to the remaining files,
            // where FAIL would leave the test.
            ADD_FAILURE() << c.file << " was opened";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), msp::kMethodFailed) << c.file;
            EXPECT_TRUE(e.description().contains(QLatin1String("cannot be read")) &&
                        e.description().contains(QLatin1String(c.says)))
                << c.file << ": " << e.description().toStdString();
        }
        // A refused file must not leave a half-read plan in the application's list.
        EXPECT_EQ(f.app->ProjectsCount(), 0) << c.file;
    }
}

TEST(MspBadInput, AnExceptionOfCenturiesIsOnePeriod)
{
    MspFixture f;
    msp::Project& p = f.app->FileOpen(Reproducer(QStringLiteral("exception_centuries.xml")));
    // Plain auto takes a copy, which is what allows the comparison at the end, after the plan it
    // came from has been closed.
    const auto exceptions = p.Calendar().Exceptions();
    ASSERT_EQ(exceptions.size(), 1u);
    // 1 June 2500 is a Tuesday, so it is the exception and not the weekend that makes the day
    // idle.
    EXPECT_EQ(p.Calendar().Day(QDate(2500, 6, 1)).working, false);
    EXPECT_EQ(p.Calendar().Day(QDate(9001, 1, 1)).working, true);
    EXPECT_EQ(p.Tasks().Item(1)->Start().ToDateTime(), At(9001, 1, 1, 8)); // the first working day after it

    // Written back as one period, and read back the same.
    const QString copy = f.program.File(QStringLiteral("copy.xml"));
    f.app->FileSaveAs(copy);
    // The period runs from before mid-2500 nearly to 9001, more than two million days. One element
    // per day would make the file enormous.
    EXPECT_EQ(Bytes(copy).count("<TimePeriod>"), 1);
    f.app->FileClose(0);
    msp::Project& again = f.app->FileOpen(copy);
    EXPECT_EQ(again.Calendar().Exceptions(), exceptions);
}

TEST(MspBadInput, TextsBeyondAPlanAreRefused)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    p.Tasks().Add("A");
    msp::Task& b = p.Tasks().Add("B");
    // Twenty digits overflow a 64-bit integer, so the number must be caught as it is parsed.
    // 9999999999 weeks of 2400 working minutes are about 2.4e13 minutes, which fits the integer
    // and has to be caught by the plan's own limit.
    for (const char* text : {"1FS+99999999999999999999 days", "1FS-99999999999999999999 days", "1SS+9999999999 wks",
                             "1FS+99999999999999999999%"})
        EXPECT_EQ(ErrorOf([&] { b.SetPredecessors(QString::fromLatin1(text)); }), msp::kArgumentNotValid) << text;
    // A refused text leaves the task as it was, without a partly read link.
    EXPECT_EQ(b.Predecessors(), "");
    // The variants cover both ways into a duration, text and number. Infinity and NaN need care
    // because a NaN compares false with every limit and so slips past a plain range check.
    for (const QVariant& v :
         {QVariant(QStringLiteral("99999999999999999999d")), QVariant(QStringLiteral("9999999999 wks")),
          QVariant(1e308), QVariant(std::numeric_limits<double>::infinity()),
          QVariant(std::numeric_limits<double>::quiet_NaN())})
        EXPECT_EQ(ErrorOf([&] { b.SetDuration(v); }), msp::kArgumentNotValid) << v.toString().toStdString();
    // A start may also come as a number, and 1e300 is far outside any integer a conversion could
    // yield. The QDate after it is a valid date, one day past the last that a plan holds.
    EXPECT_EQ(ErrorOf([&] { b.SetStart(1e300); }), msp::kArgumentNotValid);
    EXPECT_EQ(ErrorOf([&] { b.SetStart(QDate(10000, 1, 1)); }), msp::kArgumentNotValid);
    // One day of 480 minutes is what a new task has, so none of the refused values was stored.
    EXPECT_EQ(b.Duration(), 480);

    // A lag that fits a plan but whose dates do not is refused when the plan is scheduled.
    b.SetPredecessors("1FS+9000 wks");
    // 9000 weeks are 63000 calendar days, a little over 172 years.
    EXPECT_EQ(b.Start().ToDateTime().date().year(), 2198);
    // This call stands outside ErrorOf, so the lag itself has to be accepted. At five working days
    // a week it spans 600000 weeks, some 11500 years, and the error comes when Start is read and
    // the dates are worked out.
    b.SetPredecessors("1FS+3000000 days");
    EXPECT_EQ(ErrorOf([&] { b.Start(); }), msp::kArgumentNotValid);
}

TEST(MspBadInput, CalendarWalksStopAtTheDatesAPlanCanHold)
{
    const msp::BaseCalendar cal(QStringLiteral("Standard"));
    const msp::PlanDate monday = msp::PlanDate::FromDateTime(At(2026, 1, 5, 8));
    // The smallest int64_t has no positive counterpart, so a walk that turns a subtraction into an
    // addition by negating must check the range first. kMaxSpan itself is refused too, because
    // from 2026 that much working time leaves the calendar in both directions.
    const int64_t extremes[] = {std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                                msp::PlanDate::kMaxSpan + 1, -msp::PlanDate::kMaxSpan - 1, msp::PlanDate::kMaxSpan};
    for (int64_t m : extremes) {
        EXPECT_EQ(ErrorOf([&] { cal.AddWorking(monday, m); }), msp::kArgumentNotValid) << m;
        EXPECT_EQ(ErrorOf([&] { cal.SubtractWorking(monday, m); }), msp::kArgumentNotValid) << m;
    }
    // The last working minute of 9999 is reachable, one more is not.
    const msp::PlanDate last = msp::PlanDate::FromDateTime(At(9999, 12, 31, 17));
    // Stepping back an hour and forward again must land on the limit itself, which shows that the
    // bound does not cut off valid time just before it.
    EXPECT_EQ(cal.AddWorking(cal.SubtractWorking(last, 60), 60), last);
    EXPECT_EQ(ErrorOf([&] { cal.AddWorking(last, 1); }), msp::kArgumentNotValid);
    // The calendar begins on this day, so there is no earlier working minute to step back to.
    const msp::PlanDate first = msp::PlanDate::FromDateTime(At(1, 1, 1, 8));
    EXPECT_EQ(cal.NextWorkingStart(first), first); // a Monday
    EXPECT_EQ(ErrorOf([&] { cal.SubtractWorking(first, 1); }), msp::kArgumentNotValid);
    // Counting must be additive over a split at any moment between the two ends. Here it is
    // checked over all the years a plan can hold, which a walk by single days would make slow.
    EXPECT_EQ(cal.WorkingBetween(first, last), cal.WorkingBetween(first, monday) + cal.WorkingBetween(monday, last));

    msp::BaseCalendar none(QStringLiteral("Never"));
    // With all seven weekdays idle and no exceptions there is no working minute to find, and a
    // search without a bound would never return.
    for (int wd = 1; wd <= 7; ++wd)
        none.SetWeekDay(wd, msp::WorkingDay::NonWorking());
    EXPECT_EQ(ErrorOf([&] { none.AddWorking(monday, 60); }), msp::kArgumentNotValid);
    EXPECT_EQ(ErrorOf([&] { none.SubtractWorking(monday, 60); }), msp::kArgumentNotValid);
    EXPECT_EQ(ErrorOf([&] { none.NextWorkingStart(monday); }), msp::kArgumentNotValid);
    EXPECT_EQ(ErrorOf([&] { none.PreviousWorkingEnd(monday); }), msp::kArgumentNotValid);
}

namespace
{

// The walks as they were, one day at a time: what the counted walks must agree with.
msp::PlanDate SlowAdd(const msp::BaseCalendar& cal, msp::PlanDate from, int64_t left)
{
    // There is no stop at the last date, so the calendar must have enough working time ahead. With
    // periods 480-720 and 780-1020, 30 minutes from minute 700 use 20 up to 720, and the other 10
    // end at 790.
    int64_t day = from.DayIndex();
    int minute = from.MinuteOfDay();
    // The step also runs after the continue for an idle day. Only the first day starts at the
    // given minute, later ones at midnight.
    for (;; ++day, minute = 0) {
        const msp::WorkingDay& hours = cal.DayAt(day);
        if (!hours.working)
            continue;
        for (const auto& p : hours.periods) {
            if (minute >= p.to)
                continue;
            const int start = std::max(minute, p.from);
            // An exact fit ends at the close of its period, not at the start of the next: 240
            // minutes from 480 give 720, not 780.
            if (left <= p.to - start)
                return msp::PlanDate::FromMinutes(day * 1440 + start + left);
            left -= p.to - start;
        }
    }
}

msp::PlanDate SlowSubtract(const msp::BaseCalendar& cal, msp::PlanDate to, int64_t left)
{
    // The mirror of SlowAdd, with the same need for working time, here before the moment. 30
    // minutes back from minute 790 use 10 down to 780, and the other 20 end at 700.
    int64_t day = to.DayIndex();
    int minute = to.MinuteOfDay();
    for (;; --day, minute = 1440) {
        const msp::WorkingDay& hours = cal.DayAt(day);
        if (!hours.working)
            continue;
        // Periods are stored in ascending order, so walking back takes the latest first.
        for (auto p = hours.periods.rbegin(); p != hours.periods.rend(); ++p) {
            if (minute <= p->from)
                continue;
            const int end = std::min(minute, p->to);
            // An exact fit stops at the opening of its period and does not move to the close of
            // the one before.
            if (left <= end - p->from)
                return msp::PlanDate::FromMinutes(day * 1440 + end - left);
            left -= end - p->from;
        }
    }
}

int64_t SlowBetween(const msp::BaseCalendar& cal, msp::PlanDate a, msp::PlanDate b)
{
    int64_t sum = 0;
    for (int64_t day = a.DayIndex(); day <= b.DayIndex(); ++day) {
        // Only the first and last day are clipped. When both are the same day both limits apply:
        // from 700 to 790 the periods 480-720 and 780-1020 give 20 + 10 = 30.
        const int lo = day == a.DayIndex() ? a.MinuteOfDay() : 0;
        const int hi = day == b.DayIndex() ? b.MinuteOfDay() : 1440;
        const msp::WorkingDay& hours = cal.DayAt(day);
        for (const auto& p : hours.working ? hours.periods : std::vector<msp::WorkingPeriod>{})
            sum += std::max(0, std::min(hi, p.to) - std::max(lo, p.from));
    }
    return sum;
}

} // namespace

TEST(MspBadInput, CountedWalksAgreeWithDayByDayWalks)
{
    // The fixed seed makes a failing round repeat. Each pick draws from the same sequence, so
    // adding or moving one changes all the cases after it.
    std::mt19937 random(20261217);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    for (int round = 0; round < 20; ++round) {
        msp::BaseCalendar cal(QStringLiteral("C"));
        if (round % 3 == 1)
            cal.SetWeekDay(7, msp::WorkingDay::Working({{pick(0, 600), 900}}));
        if (round % 4 == 2)
            cal.SetWeekDay(pick(2, 6), msp::WorkingDay::NonWorking());
        // Up to six exceptions of 1 to 61 days start within the same 700 days, so they may overlap
        // and a later one may have to split an earlier one.
        for (int e = pick(0, 6); e > 0; --e) {
            const QDate from = QDate(2026, 1, 1).addDays(pick(0, 700));
            const msp::WorkingDay day = pick(0, 1) ? msp::WorkingDay::NonWorking()
                                                   : msp::WorkingDay::Working({{pick(0, 700), pick(701, 1440)}});
            cal.SetExceptionPeriod(from, from.addDays(pick(0, 60)), day);
        }
        // The day may or may not lie in an exception, and clearing must cope with both.
        if (round % 5 == 0)
            cal.ClearException(QDate(2026, 1, 1).addDays(pick(0, 700)));
        for (int probe = 0; probe < 15; ++probe) {
            // Start days reach 760, the last day an exception can cover (700 + 60), so probes fall
            // before, inside and between exceptions.
            const msp::PlanDate at = msp::PlanDate::FromMinutes(
                msp::PlanDate::FromDate(QDate(2026, 1, 1).addDays(pick(0, 760)), 0).minutes() + pick(0, 1439));
            // About a quarter of the walks stay short, where clipping within a day matters. The
            // others go up to 400000 minutes, about 833 days of 480, and can cross all the
            // exceptions.
            const int64_t minutes = pick(1, 4) == 1 ? pick(1, 600) : pick(1, 400000);
            SCOPED_TRACE(testing::Message()
                         << "round " << round << " from " << at.ToIso().toStdString() << " + " << minutes);
            const msp::PlanDate end = cal.AddWorking(at, minutes);
            EXPECT_EQ(end, SlowAdd(cal, at, minutes));
            EXPECT_EQ(cal.SubtractWorking(at, minutes), SlowSubtract(cal, at, minutes));
            // Adding a negative amount must be the same as subtracting. It starts from end, which
            // often lies exactly on the edge of a period.
            EXPECT_EQ(cal.AddWorking(end, -minutes), SlowSubtract(cal, end, minutes));
            EXPECT_EQ(cal.WorkingBetween(at, end), SlowBetween(cal, at, end));
            // The first working minute at or after a moment starts where one minute of work from it ends.
            EXPECT_EQ(cal.NextWorkingStart(at).minutes(), SlowAdd(cal, at, 1).minutes() - 1);
            // The same in reverse: from minute 750, between periods 480-720 and 780-1020, one
            // minute back gives 719, and 719 + 1 is the close at 720.
            EXPECT_EQ(cal.PreviousWorkingEnd(at).minutes(), SlowSubtract(cal, at, 1).minutes() + 1);
        }
    }
}

TEST(MspBadInput, ExceptionPeriodsSplitAndJoinAsDaysAreSetAndCleared)
{
    msp::BaseCalendar cal(QStringLiteral("C"));
    cal.SetExceptionPeriod(QDate(2026, 1, 1), QDate(2026, 12, 31), msp::WorkingDay::NonWorking());
    cal.SetException(QDate(2026, 6, 1), msp::WorkingDay::Working({{480, 720}}));
    cal.ClearException(QDate(2026, 9, 1));
    // The four are January to May, 1 June alone, 2 June to 31 August, and 2 September to December.
    // The cleared day belongs to none and falls back to the week.
    ASSERT_EQ(cal.Exceptions().size(), 4u);
    EXPECT_FALSE(cal.Day(QDate(2026, 5, 31)).working);
    EXPECT_EQ(cal.Day(QDate(2026, 6, 1)).WorkingMinutes(), 240);
    EXPECT_FALSE(cal.Day(QDate(2026, 6, 2)).working);
    EXPECT_EQ(cal.Day(QDate(2026, 9, 1)).WorkingMinutes(), 480); // a Tuesday of the week
    EXPECT_FALSE(cal.Day(QDate(2026, 12, 31)).working);
    EXPECT_EQ(cal.Day(QDate(2027, 1, 4)).WorkingMinutes(), 480);
}

TEST(MspBadInput, SaveKeepsTheOldFileWhenATextCannotBeWritten)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    p.Tasks().Add("A");
    const QString path = f.program.File(QStringLiteral("plan.xml"));
    f.app->FileSaveAs(path);
    const QByteArray good = Bytes(path);
    // Without this, two failed reads would compare as equal further down.
    ASSERT_FALSE(good.isEmpty());

    // A lone surrogate has no UTF-8 form, and the bell character of the second name is not allowed
    // in XML 1.0, so neither text can be stored in the file.
    const QString unpaired = QStringLiteral("Pump ") + QChar(0xD800) + QStringLiteral(" house");
    const QString control = QStringLiteral("Bell") + QChar(7);
    for (const QString& name : {unpaired, control}) {
        p.Tasks().Item(1)->SetName(name);
        try {
            f.app->FileSave();
            ADD_FAILURE() << "saved";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), msp::kMethodFailed);
            EXPECT_TRUE(e.description().contains(QLatin1String("Name of task 1"))) << e.description().toStdString();
        }
        // The texts have to be checked before the old file is replaced, and the plan still counts
        // as changed because nothing was saved.
        EXPECT_EQ(Bytes(path), good);
        EXPECT_FALSE(p.Saved());
    }
}

TEST(MspBadInput, LineBreaksInTextsComeBackAsWritten)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    // An XML reader turns a carriage return, alone or before a line feed, into a plain line feed
    // unless it was written as a character reference. All three kinds of break and a tab stand
    // here so that any such change shows.
    msp::Task& t = p.Tasks().Add(QStringLiteral("Line 1\r\nLine 2\rLine 3\nLine 4\tend"));
    t.SetField("Text1", QStringLiteral("a\r\nb"));
    t.SetNotes(QStringLiteral("first\r\n\r\nthird"));
    const QString path = f.program.File(QStringLiteral("plan.xml"));
    f.app->FileSaveAs(path);
    f.app->FileClose(0);
    msp::Task& back = *f.app->FileOpen(path).Tasks().Item(1);
    EXPECT_EQ(back.Name(), QStringLiteral("Line 1\r\nLine 2\rLine 3\nLine 4\tend"));
    EXPECT_EQ(back.GetField("Text1"), QStringLiteral("a\r\nb"));
    EXPECT_EQ(back.Notes(), QStringLiteral("first\r\n\r\nthird"));
}

TEST(MspBadInput, APlanThatOpenedCanBeSaved)
{
    // Opened with calculation off, a file with a loop is taken as it is; saving it works with
    // calculation off and on, and the loop is named when the plan is calculated.
    MspFixture f;
    // This has to come before the open: with calculation on, the same file is refused.
    f.app->SetCalculation(false);
    msp::Project& p = f.app->FileOpen(Reproducer(QStringLiteral("loop.xml")));
    const QString copy = f.program.File(QStringLiteral("copy.xml"));
    f.app->FileSaveAs(copy);
    f.app->SetCalculation(true);
    EXPECT_EQ(ErrorOf([&] { p.Tasks().Item(1)->Start(); }), msp::kArgumentNotValid);
    // Saving must not depend on dates that the loop makes impossible to calculate.
    f.app->FileSave();
    EXPECT_TRUE(p.Saved());
    EXPECT_TRUE(Bytes(copy).contains("<PredecessorUID>2</PredecessorUID>"));
}
