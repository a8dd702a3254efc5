// SPDX-License-Identifier: MIT
#include "msp_fixture.h"
#include "platform/msproject/errors.h"
#include "platform/msproject/plan_file.h"
#include "platform/runtime/ansi_file.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

using namespace msptest;

namespace
{

// Everything a plan holds, one line per item, so that two plans compare as two lists.
QStringList Describe(msp::Project& p)
{
    // Blank rows and absent calendars get text of their own, so a row that is lost or moved shows
    // as a difference in the list.
    QStringList out;
    const auto& info = p.Info();
    // The call with nine strings fills %1 to %9 in one pass, and the next arg takes the lowest
    // marker left, %10. The order of the arguments therefore has to follow the markers.
    out << QStringLiteral("plan %1|%2|%3|%4|%5|%6|%7|start %8|cal %9|hpd %10")
               .arg(info.title, info.subject, info.author, info.manager, info.keywords, info.comments, info.company,
                    p.ProjectStart().ToIso(), p.Calendar().Name())
               .arg(p.HoursPerDay());
    for (const auto& c : p.BaseCalendars()) {
        QString line = QStringLiteral("calendar %1:").arg(c->Name());
        for (int wd = 1; wd <= 7; ++wd) {
            const auto& d = c->WeekDay(wd);
            line += QStringLiteral(" %1").arg(d.working);
            for (const auto& period : d.periods)
                line += QStringLiteral("[%1-%2]").arg(period.from).arg(period.to);
        }
        // The map is keyed by the first day of a period and holds its last day, so a period that
        // came back split would add entries to the line.
        for (const auto& [day, period] : c->Exceptions())
            line += QStringLiteral(" ex%1..%2=%3/%4")
                        .arg(day)
                        .arg(period.lastDay)
                        .arg(period.day.working)
                        .arg(period.day.WorkingMinutes());
        out << line;
    }
    for (const auto& t : p.Tasks()) {
        // A blank row is a null task that still takes up an ID, so it must be described and not
        // skipped.
        if (!t) {
            out << QStringLiteral("blank");
            continue;
        }
        QString line = QStringLiteral("%1 %2 wbs=%3 lvl=%4 sum=%5 ms=%6 %7..%8 dur=%9")
                           .arg(t->ID())
                           .arg(t->Name(), t->WBS())
                           .arg(t->OutlineLevel())
                           .arg(t->Summary())
                           .arg(t->Milestone())
                           .arg(t->Start().ToIso(), t->Finish().ToIso())
                           .arg(t->Duration());
        line += QStringLiteral(" work=%1 ct=%2/%3 cal=%4 base=%5..%6 act=%7..%8 pc=%9")
                    .arg(t->Work())
                    .arg(t->ConstraintType())
                    .arg(t->ConstraintDate().ToIso(), t->CalendarName(), t->BaselineStart().ToIso(),
                         t->BaselineFinish().ToIso(), t->ActualStart().ToIso(), t->ActualFinish().ToIso())
                    .arg(t->PercentComplete());
        line += QStringLiteral(" succ=%1 res=%2").arg(t->Successors(), t->ResourceNames());
        // These eight are the custom fields that BuildSamplePlan sets. One added there is compared
        // only if it is named here too.
        for (const char* f : {"Text1", "Text28", "Number1", "Number20", "Flag1", "Flag20", "Date1", "Cost3"})
            line += QStringLiteral(" %1=%2").arg(QLatin1String(f), t->GetField(QLatin1String(f)));
        out << line;
    }
    for (const auto& r : p.Resources()) {
        out << (r ? QStringLiteral("res %1 %2 grp=%3 max=%4 cal=%5")
                        .arg(r->ID())
                        .arg(r->Name(), r->Group())
                        .arg(r->MaxUnits())
                        .arg(r->BaseCalendar() ? r->BaseCalendar()->Name() : QString())
                  : QStringLiteral("res blank"));
    }
    return out;
}

void BuildSamplePlan(msp::Application& app, msp::Project& p)
{
    app.OptionsCalendar("0:00", "8:0", 8);
    // The calendar has to exist before its days are edited and before the summary information and
    // the crane refer to it by name.
    app.BaseCalendarCreate("01");
    app.BaseCalendarEditDays("01", 7, "1", "0:00", "4:0");
    // The second argument is a weekday number in the call above and a date here. 25 December 2026
    // is a Friday, so this takes away a day of the normal week.
    app.BaseCalendarEditDays("01", QVariant("12/25/2026"), false);
    msp::SummaryInfoArgs info;
    info.title = "P-100 - Plant";
    info.subject = "Plant";
    info.author = "DEVELOPER - DEV - 100";
    info.manager = "7 / 9";
    info.keywords = "01 - Internal";
    info.comments = "Created by Vek to ACME (1000)";
    info.calendar = "01";
    app.ProjectSummaryInfo(info);

    auto& tasks = p.Tasks();
    msp::Task& root = tasks.Add("Plant");
    root.SetWBS("P-100");
    // The quotes in the name have to survive escaping in the file and in what other readers make
    // of it.
    msp::Task& a = tasks.Add("Design \"A\"");
    a.SetOutlineLevel(2);
    a.SetWBS("0010");
    a.SetStart("1/6/2026");
    a.SetDuration("3d");
    // Work given as a number is in hours. 24 agrees with three days of eight hours, so work and
    // duration do not contradict each other.
    a.SetWork(24.0);
    a.SetText(1, "user; text");
    a.SetNumber(1, 2.5);
    a.SetFlag(1, true);
    a.SetDateField(1, At(2026, 2, 1, 8));
    a.SetCost(3, 125.0);
    a.SetBaselineStart(At(2026, 1, 6));
    a.SetBaselineFinish(At(2026, 1, 8, 8));
    a.SetActualStart(At(2026, 1, 6));
    a.SetPercentComplete(50);
    msp::Task& b = tasks.Add("Build");
    b.SetOutlineLevel(2);
    b.SetCalendar("Standard");
    b.SetDuration("16h");
    b.SetConstraintType(msp::kMustStartOn);
    b.SetConstraintDate(At(2026, 1, 12, 8));
    b.SetText(28, "P-100.01");
    b.SetNumber(20, 2);
    // The blank row takes ID 4, which makes the next task number 5. The links below count on this.
    tasks.AddBlank();
    msp::Task& m = tasks.Add("Done");
    m.SetDuration(0.0);
    m.SetFlag(20, true);
    // Links name tasks by ID, so they are set once all the rows exist. Together the two calls
    // cover three link types and lags in days, in negative hours and in percent.
    a.SetSuccessors("3FS+2d,5SS-4h");
    b.SetSuccessors("5FF+50%");

    p.Resources().Add("CRANE").SetGroup("1000");
    p.Resources().AddBlank();
    // The crane must already be in the resource list here. WELD is not added above and is named
    // for the first time in the assignment below.
    app.ResourceCalendarReset(p.Name(), "CRANE", "01");
    a.SetResourceNames("CRANE[2],WELD");
}

} // namespace

TEST(MspFiles, PlanSavedAsMspdiReadsBackEqual)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    BuildSamplePlan(*f.app, p);
    // The description is taken while the plan is open, since p must not be used once the plan has
    // been closed.
    const QStringList before = Describe(p);
    const QString path = f.program.File("plan.xml");
    f.app->FileSaveAs(path);
    EXPECT_EQ(p.Name(), "plan.xml");
    f.app->FileClose(0);
    // With no plan left open, what FileOpen returns can only have come from the file.
    ASSERT_EQ(f.app->ProjectsCount(), 0);

    msp::Project& back = f.app->FileOpen(path);
    EXPECT_EQ(Describe(back), before);
    EXPECT_EQ(back.Name(), "plan.xml");
}

TEST(MspFiles, MspdiOfASmallPlanMatchesItsGoldenFile)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    BuildSamplePlan(*f.app, p);
    // The golden file pins the written form, which a round trip cannot do: a mistake made alike in
    // writing and reading would cancel out there. A change to the sample plan changes this file as
    // well.
    EXPECT_TRUE(testsupport::MatchesGolden(msp::MspdiBytes(p), "platform/msproject/golden/sample_plan.xml"));
}

TEST(MspFiles, AnIndependentReaderTakesTheTasksAndLinks)
{
    const QString stylesheet = QStringLiteral("/usr/share/planner/stylesheets/msp2planner.xsl");
    // A missing stylesheet fails the test instead of skipping it, so the check cannot drop out
    // unnoticed.
    ASSERT_TRUE(QFile::exists(stylesheet)) << "install the test packages (make test-deps)";
    MspFixture f;
    msp::Project& p = f.NewPlan();
    BuildSamplePlan(*f.app, p);
    const QString path = f.program.File("plan.xml");
    f.app->FileSaveAs(path);

    QProcess xslt;
    xslt.start(QStringLiteral("xsltproc"), {stylesheet, path});
    // This is also false when xsltproc cannot be started, so a missing program ends the test here.
    ASSERT_TRUE(xslt.waitForFinished(30000));
    ASSERT_EQ(xslt.exitCode(), 0) << xslt.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(xslt.readAllStandardOutput());
    for (const char* name : {"name=\"Plant\"", "name=\"Design &quot;A&quot;\"", "name=\"Build\"", "name=\"Done\""})
        EXPECT_TRUE(out.contains(QLatin1String(name))) << name << "\n" << out.toStdString();
    // Task 5 has predecessors 2 (start-start) and 3 (finish-finish); task 3 has predecessor 2.
    EXPECT_TRUE(out.contains(QLatin1String("predecessor-id=\"2\" type=\"FS\""))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("predecessor-id=\"2\" type=\"SS\""))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("predecessor-id=\"3\" type=\"FF\""))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("name=\"CRANE\""))) << out.toStdString();
    // Read as fixed work, the reader would recompute the durations from the work.
    EXPECT_EQ(out.count(QLatin1String("scheduling=\"fixed-work\"")), 0) << out.toStdString();
    // 57600 seconds are the 16 hours given to Build. The [^>]* parts keep the match inside one
    // element, so the duration of another task cannot satisfy it.
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("name=\"Build\"[^>]*duration=\"57600\"[^>]*"
                                                               "scheduling=\"fixed-duration\""))))
        << out.toStdString();
}

TEST(MspFiles, OpenRefusesWhatItCannotRead)
{
    MspFixture f;
    const QString mpp = f.program.File("old.mpp");
    QFile file(mpp);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Eight leading bytes and 512 zeros hold no plan at all. The message asked for below names the
    // format, so the user learns why the file is refused and not just that it is.
    file.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(512, '\0'));
    // Closing flushes the bytes to disk before the application reads them.
    file.close();
    try {
        f.app->FileOpen(mpp);
        FAIL() << "a binary plan was opened";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), msp::kMethodFailed);
        EXPECT_TRUE(e.description().contains("binary plan format")) << e.description().toStdString();
    }
    EXPECT_EQ(ErrorOf([&] { f.app->FileOpen(f.program.File("missing.xml")); }), msp::kMethodFailed);
    const QString csv = f.program.File("Project.csv");
    rt::WriteAnsiLines(csv, {"Name", "A"});
    EXPECT_EQ(ErrorOf([&] { f.app->FileOpen(csv); }), msp::kMethodFailed); // no map given
    f.app->FileNew();
    EXPECT_EQ(ErrorOf([&] { f.app->FileSave(); }), msp::kMethodFailed); // never saved under a name
    // The one plan is that of FileNew: neither the three refused opens nor the refused save added
    // or removed any.
    EXPECT_EQ(f.app->ProjectsCount(), 1);
}
