// SPDX-License-Identifier: MIT
#include "msp_fixture.h"
#include "platform/msproject/duration_text.h"
#include "platform/msproject/errors.h"

#include <cmath>
#include <vector>

using namespace msptest;

namespace
{

// Each test builds its own instance, so links never carry over between tests. The constructor adds
// T1 to T6 to an empty plan, giving them the IDs 1 to 6 that the link texts refer to.
struct LinkPlan : MspFixture {
    // Initialised after the base fixture and before the constructor body, which already adds tasks
    // through it. Moving NewPlan() into the body is not possible, because a reference must be
    // bound here.
    msp::Project& plan = NewPlan();
    LinkPlan()
    {
        for (int i = 1; i <= 6; ++i)
            plan.Tasks().Add(QStringLiteral("T%1").arg(i));
    }
    // Looks the task up by its present row ID, not by its name: once a row is inserted at the top,
    // T(3) is the task created as T2. The result is dereferenced unchecked, so the ID must not be
    // that of a blank row.
    msp::Task& T(int id) { return *plan.Tasks().Item(id); }
};

} // namespace

TEST(MspLinks, SuccessorTextIsNormalised)
{
    // A bare number means finish-to-start without lag, so "3FS" and "3FS+0d" both shrink to "3",
    // while any lag brings the type back, as in "3+2d". TI, II, TT and IT are also accepted and
    // read back as FS, SS, FF and SF.
    const struct {
        const char* written;
        const char* read;
    } cases[] = {
        {"3FS2D", "3FS+2 days"},
        {"3", "3"},
        {"3FS", "3"},
        {"3FS+0d", "3"},
        {"3SS", "3SS"},
        {"3ss+1d", "3SS+1 day"},
        {"3FF-1 wk", "3FF-1 wk"},
        {"3SF+50%", "3SF+50%"},
        {"3FS-25%", "3FS-25%"},
        {"3+2d", "3FS+2 days"},
        {"3FS+16H", "3FS+16 hrs"},
        {"3FS+30M", "3FS+30 mins"},
        {"3FS+1.5d", "3FS+1.5 days"},
        {"3FS+1mo", "3FS+1 mon"},
        {"3TI+3D", "3FS+3 days"},
        {"3II", "3SS"},
        {"3TT", "3FF"},
        {"3IT-2h", "3SF-2 hrs"},
        {"3FS-2d, 4SS, 5", "3FS-2 days,4SS,5"},
    };
    for (const auto& c : cases) {
        // A fresh plan per case keeps the links of one text from showing in the result of the
        // next.
        LinkPlan f;
        f.T(1).SetSuccessors(QString::fromLatin1(c.written));
        EXPECT_EQ(f.T(1).Successors(), QString::fromLatin1(c.read)) << c.written;
    }
}

TEST(MspLinks, SuccessorTasksFollowTheTextAndPredecessorsSeeTheSameLinks)
{
    LinkPlan f;
    f.T(2).SetSuccessors("5SS+1d,3,4FF");
    // The tasks come in the order written, 5, 3, 4, and not sorted by ID.
    EXPECT_EQ(f.T(2).SuccessorTasks(), (std::vector<msp::Task*>{&f.T(5), &f.T(3), &f.T(4)}));
    EXPECT_EQ(f.T(5).Predecessors(), "2SS+1 day");
    EXPECT_EQ(f.T(4).PredecessorTasks(), (std::vector<msp::Task*>{&f.T(2)}));

    // Writing the other side replaces that side's links only.
    f.T(3).SetPredecessors("1FS+2d");
    // Task 3 now has only task 1 before it, so its link disappears from task 2's text too. The
    // links to 5 and 4 belong to other tasks' predecessors and stay.
    EXPECT_EQ(f.T(2).Successors(), "5SS+1 day,4FF");
    EXPECT_EQ(f.T(1).Successors(), "3FS+2 days");

    // IDs in the text follow rows inserted above.
    f.plan.Tasks().Add("new", 1);
    // The new first row moves the old task 2 to ID 3, and its successors 5 and 4 to 6 and 5. Links
    // therefore hold on to tasks, and the numbers are worked out when the text is read.
    EXPECT_EQ(f.T(3).Successors(), "6SS+1 day,5FF");
}

TEST(MspLinks, RefusesUnknownTasksAndWordsWithoutChangingAnything)
{
    LinkPlan f;
    f.T(1).SetSuccessors("2");
    // The blank becomes row 7, so "7" below names an existing row that holds no task, while "9"
    // names no row at all.
    f.plan.Tasks().AddBlank();
    // "1" would link the task to itself. "2,9" starts with a valid link, which shows that one bad
    // entry refuses the whole text.
    for (const char* bad : {"9", "7", "1", "3XX", "abc", "3FS+2 parsecs", "2,9"})
        EXPECT_EQ(ErrorOf([&] { f.T(1).SetSuccessors(QString::fromLatin1(bad)); }), msp::kArgumentNotValid) << bad;
    EXPECT_EQ(f.T(1).Successors(), "2");
}

TEST(MspLinks, CustomWordsAndRegionalSeparators)
{
    LinkPlan f;
    // The four words stand for FS, SS, FF and SF in that order, so "2AA" is read as SS and "3BA"
    // as SF. They apply to input only: the text still reads back with the built-in words.
    f.app->SetCustomWords({"AB", "AA", "BB", "BA"}, "Ja", "Nein");
    f.T(1).SetSuccessors("2AA,3BA+1d");
    EXPECT_EQ(f.T(1).Successors(), "2SS,3SF+1 day");
    f.T(1).SetField("Flag2", "Ja");
    EXPECT_TRUE(f.T(1).Flag(2));

    // Here the comma is the decimal mark and the semicolon separates links, so "2FS+1,5d;4" is two
    // links and not three.
    f.app->SetLocale(rt::LocaleProfile::PortugueseBrazil());
    f.T(1).SetSuccessors("2FS+1,5d;4");
    EXPECT_EQ(f.T(1).Successors(), "2FS+1,5 days;4");
}

// The rules a plan reads and writes link texts with are kept between calls: each setting they follow
// must show in the next text at once.
TEST(MspLinks, TextFollowsLanguageAndDayLength)
{
    LinkPlan f;
    f.T(1).SetSuccessors("2SS+1d,3");
    EXPECT_EQ(f.T(1).Successors(), "2SS+1 day,3");
    f.app->SetLanguage(msp::Application::Language::Portuguese);
    // Only the link type follows the language; the unit is still written "day".
    EXPECT_EQ(f.T(1).Successors(), "2II+1 day,3");
    f.app->SetLanguage(msp::Application::Language::English);
    f.plan.SetHoursPerDay(4);
    // The lag is kept as working time: one day of 8 hours is 480 minutes, which makes two days of
    // 4 hours.
    EXPECT_EQ(f.T(1).Successors(), "2SS+2 days,3");
    f.plan.SetDaysPerMonth(10);
    f.T(1).SetSuccessors("2SS+1mo");
    f.plan.SetHoursPerDay(8);
    // With 10 days of 4 hours the month was written as 2400 minutes. At 8 hours a day a month has
    // 4800, so the same lag reads as half a month.
    EXPECT_EQ(f.T(1).Successors(), "2SS+0.5 mons");
}

// Lags and durations are whole hundredths, written digit by digit; every amount reads as the general
// number form with twelve digits would write it, in either decimal mark.
TEST(MspLinks, AmountsReadAsTheGeneralNumberForm)
{
    // Besides plain hundredths the list holds negative zero, fractions that do not end, and
    // amounts around the point where twelve digits no longer suffice and the general form turns to
    // an exponent.
    std::vector<double> values = {0.0,  -0.0,   0.125,         1.0 / 3,       2.0 / 3 * 100, 7.5 / 8, 1e-3, 0.005,
                                  1e10, 1.5e10, 9999999999.99, 99999999999.9, 1e12,          1e13,    1e300};
    for (int k = 0; k <= 20000; ++k)
        values.push_back(double(k) / 100);
    for (long long k : {123456789LL, 999999999999LL, 100000000000LL, 4567890123LL, 99999999901LL})
        values.push_back(double(k) / 100);
    for (double lag : {37.5, 450.0, 7.0, 1.0 / 7, 1234.5678}) // minutes over a 7.5-hour day and others
        values.push_back(std::round(lag / 450 * 100) / 100);
    for (const QChar decimal : {QLatin1Char('.'), QLatin1Char(',')}) {
        for (const double v : values) {
            // Qt's own formatting is the yardstick. It uses a point whatever the locale, so the
            // mark is swapped afterwards.
            QString number = QString::number(v, 'g', 12);
            number.replace(QLatin1Char('.'), decimal);
            EXPECT_EQ(msp::FormatAmount(v, msp::TimeUnit::Percent, decimal), number + QLatin1Char('%')) << v;
            EXPECT_EQ(msp::FormatAmount(v, msp::TimeUnit::Days, decimal),
                      number + (std::fabs(v) == 1.0 ? QStringLiteral(" day") : QStringLiteral(" days")))
                << v;
        }
    }
}
