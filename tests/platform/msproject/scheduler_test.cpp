// SPDX-License-Identifier: MIT
// Scheduling cases, one file each under schedule/: every line a task (fields by name, applied in
// order; links once all tasks exist), then "=>", its expected start and finish and further fields.
// A "calendar" line adds a base calendar with exception days ("2026-01-07=off", "...=08:00-12:00").
#include "msp_fixture.h"
#include "platform/msproject/errors.h"

#include <QFile>

using namespace msptest;

namespace
{

// Builds plans task by task and checks the dates the scheduler gives them. ScheduleCase runs once
// per text file: it creates tasks and sets fields while reading, holds links and expected values
// back, writes the links once the last task exists, and only then compares. Each Expectation is
// one field of one task, with its value as the file spells it. The other tests cover calculation
// switched off and links that form a loop.
struct Expectation {
    int id;
    QString field;
    QString value;
};

// Each word is split at its first equals sign, so the dashes in the date do no harm when the hours
// are split at theirs: 2026-01-07=08:00-12:00 gives one shift from 08:00 to 12:00. The form has no
// room for a second shift.
void AddCalendar(msp::Application& app, msp::Project& p, const QStringList& words)
{
    app.BaseCalendarCreate(words.value(1));
    msp::BaseCalendar& cal = p.BaseCalendars().Get(words.value(1));
    for (const QString& w : words.mid(2)) {
        const QDate date = QDate::fromString(w.section(QLatin1Char('='), 0, 0), Qt::ISODate);
        const QString hours = w.section(QLatin1Char('='), 1);
        if (hours == QLatin1String("off")) {
            cal.SetException(date, msp::WorkingDay::NonWorking());
        } else {
            cal.SetException(date,
                             msp::WorkingDay::Working({{msp::ParseTimeOfDay(hours.section(QLatin1Char('-'), 0, 0)),
                                                        msp::ParseTimeOfDay(hours.section(QLatin1Char('-'), 1))}}));
        }
    }
}

class ScheduleCase : public ::testing::TestWithParam<const char*>
{
};

TEST_P(ScheduleCase, DatesMatchTheHandComputedOnes)
{
    const QString file = QStringLiteral("platform/msproject/schedule/%1.txt").arg(QLatin1String(GetParam()));
    QFile in(testsupport::SourcePath(file));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();

    MspFixture f;
    msp::Project& p = f.NewPlan();
    std::vector<std::pair<msp::Task*, QStringList>> links;
    std::vector<Expectation> expected;
    for (const QString& raw : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.front() == QLatin1String("calendar")) {
            AddCalendar(*f.app, p, words);
            continue;
        }
        msp::Task& t = p.Tasks().Add(words.value(1));
        ASSERT_EQ(t.ID(), words.front().toInt()) << file.toStdString();
        // Word 0 is the ID and word 1 the name. With two fields the arrow is word 4, mid(2, 2)
        // takes words 2 and 3, and start, finish and further fields begin at words 5, 6 and 7.
        const qsizetype arrow = words.indexOf(QStringLiteral("=>"));
        for (const QString& w : words.mid(2, arrow - 2)) {
            const QString field = w.section(QLatin1Char('='), 0, 0), value = w.section(QLatin1Char('='), 1);
            // A predecessor may stand on a later line, so the link waits. The stored pointer
            // relies on a task keeping its address while others are added.
            if (field == QLatin1String("Predecessors"))
                links.emplace_back(&t, QStringList{value});
            else
                t.SetField(field, value);
        }
        expected.push_back({t.ID(), QStringLiteral("Start"), words.value(arrow + 1)});
        expected.push_back({t.ID(), QStringLiteral("Finish"), words.value(arrow + 2)});
        for (const QString& w : words.mid(arrow + 3))
            expected.push_back({t.ID(), w.section(QLatin1Char('='), 0, 0), w.section(QLatin1Char('='), 1)});
    }
    for (const auto& [t, text] : links)
        t->SetPredecessors(text.front());

    for (const Expectation& e : expected) {
        const msp::Task& t = *p.Tasks().Item(e.id);
        const QVariant actual = t.Field(e.field);
        // The expected text decides the comparison: if it reads as a date, both sides go through
        // ToIso, so two spellings of one time match; otherwise the field is compared as text.
        const msp::PlanDate date = msp::PlanDate::FromIso(e.value);
        const QString shown =
            date.IsNA() ? actual.toString() : msp::PlanDate::FromDateTime(actual.toDateTime()).ToIso();
        const QString want = date.IsNA() ? e.value : date.ToIso();
        EXPECT_EQ(shown, want) << file.toStdString() << ", task " << e.id << " " << t.Name().toStdString() << ", "
                               << e.field.toStdString();
    }
}

// A new case file runs only once its name, without .txt, is listed here.
INSTANTIATE_TEST_SUITE_P(Files, ScheduleCase,
                         ::testing::Values("finish_start", "start_start", "finish_finish", "start_finish",
                                           "constraints", "calendar", "summary", "progress"));

} // namespace

TEST(MspScheduler, CalculationOffKeepsDatesUntilOneRecalculation)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    f.app->SetCalculation(false);
    msp::Task& a = p.Tasks().Add("A");
    msp::Task& b = p.Tasks().Add("B");
    a.SetDuration("3d");
    b.SetPredecessors("1");
    EXPECT_EQ(b.Start().ToDateTime(), At(2026, 1, 5, 8)); // not scheduled yet
    f.app->CalculateProject();
    // A takes 5, 6 and 7 January, so B starts on the 8th; with A cut to one day, B moves to the
    // 6th.
    EXPECT_EQ(b.Start().ToDateTime(), At(2026, 1, 8, 8));
    f.app->SetCalculation(true);
    a.SetDuration("1d");
    EXPECT_EQ(b.Start().ToDateTime(), At(2026, 1, 6, 8)); // scheduled again on the next read
}

TEST(MspScheduler, LoopsAreRefusedNamingTheirTasks)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    for (const char* n : {"A", "B", "C", "D"})
        p.Tasks().Add(n);
    p.Tasks().Item(1)->SetSuccessors("2");
    p.Tasks().Item(2)->SetSuccessors("3");
    // With calculation on the closing link is refused as it is written, and nothing changes.
    try {
        // The link to task 4 would be fine alone, but the value is taken whole or not at all: C
        // ends up with no successors.
        p.Tasks().Item(3)->SetSuccessors("4,1");
        FAIL() << "a loop was accepted";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), msp::kArgumentNotValid);
        EXPECT_TRUE(e.description().contains("3 \"C\" -> 1 \"A\" -> 2 \"B\" -> 3 \"C\""))
            << e.description().toStdString();
    }
    EXPECT_EQ(p.Tasks().Item(3)->Successors(), "");

    // With calculation off it is refused all the same: a loop could never be scheduled later.
    f.app->SetCalculation(false);
    EXPECT_EQ(ErrorOf([&] { p.Tasks().Item(3)->SetSuccessors("1"); }), msp::kArgumentNotValid);
    EXPECT_EQ(ErrorOf([&] { p.Tasks().Item(1)->SetPredecessors("3"); }), msp::kArgumentNotValid);
    EXPECT_EQ(p.Tasks().Item(3)->Successors(), "");
    f.app->CalculateProject();
}

TEST(MspScheduler, ALinkFromASubtaskToItsOwnSummaryIsALoop)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    p.Tasks().Add("S");
    p.Tasks().Add("A").SetOutlineLevel(2);
    // This write goes through, unlike the loops above; the error comes when Start is read. A
    // summary takes its dates from its subtasks, so A would wait for a date that depends on A.
    p.Tasks().Item(2)->SetSuccessors("1");
    EXPECT_EQ(ErrorOf([&] { p.Tasks().Item(2)->Start(); }), msp::kArgumentNotValid);
}
