// SPDX-License-Identifier: MIT
// Task fields as the texts sent to SAP: every known field name, the fallback to the constant (and the
// "X" exception), constraint codes and activity numbers, on tasks of the planning application.

#include "core/app.h"
#include "core/fvek.h"
#include "core/task_fields.h"
#include "core/testing/app_fixture.h"
#include "platform/msproject/tasks.h"

#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{

// Turns tasks of a project plan into the texts meant for SAP and compares them with expected
// values. PlanFixture starts the program, creates a project application from it and opens a new
// plan; the tests place tasks at chosen IDs, set their fields and pass them to the text functions,
// mostly with the US profile so that dates and decimals have a known form. The cases turn on which
// source wins: the value of the field, the constant given as fallback, or an empty text. The last
// test hands the same application to the program and checks which window comes forward.
class PlanFixture
{
  public:
    // Members are initialised in the order they are declared: t, application, plan. Each needs the
    // one before it, so plan must stay below application.
    PlanFixture() : application(t->msproject.CreateObject()), plan(application->FileNew(false)) {}

    // A task with the given ID (blank rows fill the places before it).
    msp::Task& TaskWithId(int id, const QString& wbs = {})
    {
        // For ID 7 in an empty plan six blank rows are added and the task becomes row 7. If the
        // plan already has that many rows the loop adds none and the task lands behind them, so
        // IDs must be requested in rising order.
        while (plan.Tasks().Count() < id - 1)
            plan.Tasks().AddBlank();
        msp::Task& task = plan.Tasks().Add(QStringLiteral("T%1").arg(id));
        task.SetWBS(wbs);
        return task;
    }

    TestApp t;
    std::shared_ptr<msp::Application> application;
    msp::Project& plan;
    rt::LocaleProfile us = rt::LocaleProfile::EnglishUS();
};

} // namespace

TEST(TaskFields, EveryKnownFieldName)
{
    PlanFixture p;
    msp::Task& task = p.TaskWithId(1);
    // Each slot gets a value containing its own number, so a lookup that reads the wrong slot is
    // noticed.
    for (int n = 1; n <= 30; ++n)
        task.SetText(n, QStringLiteral("t%1").arg(n));
    for (int n = 1; n <= 4; ++n) {
        task.SetDateField(n, QDateTime(QDate(2026, 3, n), QTime(0, 0)));
        task.SetNumber(n, n + 0.5);
        // The fourth cost is 401, a whole number, so the text has to come out without a decimal
        // point.
        task.SetCost(n, n * 100.25);
    }
    for (int n = 1; n <= 5; ++n)
        task.SetFlag(n, true);
    task.SetBaselineStart(QDateTime(QDate(2026, 2, 2), QTime(8, 0)));
    // Midnight is chosen on purpose: the expected text is the date alone, "2/6/2026", while the
    // 08:00 baseline start keeps its time.
    task.SetBaselineFinish(QDateTime(QDate(2026, 2, 6), QTime(0, 0)));
    task.SetActualStart(QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
    // No line sets the percentage; with both actual dates in place the table below expects "100"
    // for "% Complete".
    task.SetActualFinish(QDateTime(QDate(2026, 1, 5), QTime(17, 0)));

    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(TaskFieldText(QStringLiteral("Text%1").arg(n), QStringLiteral("K"), task, p.us),
                  QStringLiteral("t%1").arg(n));
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(TaskFieldText(QStringLiteral("Date%1").arg(n), {}, task, p.us), QStringLiteral("3/%1/2026").arg(n));
        EXPECT_EQ(TaskFieldText(QStringLiteral("Number%1").arg(n), {}, task, p.us), QStringLiteral("%1.5").arg(n));
        EXPECT_EQ(TaskFieldText(QStringLiteral("Cost%1").arg(n), {}, task, p.us), QString::number(n * 100.25));
    }
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(TaskFieldText(QStringLiteral("Flag%1").arg(n), {}, task, p.us), QStringLiteral("X"));
    const struct {
        const char* name;
        const char* text;
    } named[] = {{"BaselineStart", "2/2/2026 08:00"},
                 {"BaselineFinish", "2/6/2026"},
                 {"ActualStart", "1/5/2026 08:00"},
                 {"ActualFinish", "1/5/2026 17:00"},
                 {"% Complete", "100"}};
    for (const auto& c : named)
        EXPECT_EQ(TaskFieldText(QString::fromLatin1(c.name), QStringLiteral("K"), task, p.us),
                  QString::fromLatin1(c.text))
            << c.name;

    // Names outside the list select nothing: the constant, or "" for "X".
    for (const char* unknown : {"text1", "Text31", "Text01", "Date5", "Number5", "Cost5", "Flag6", "Start", "Name"}) {
        // Matching is exact: "text1" differs in case, "Text01" has a leading zero, and "Text31" or
        // "Flag6" lie past the last slot.
        EXPECT_EQ(TaskFieldText(QString::fromLatin1(unknown), QStringLiteral("K"), task, p.us), QStringLiteral("K"))
            << unknown;
        EXPECT_EQ(TaskFieldText(QString::fromLatin1(unknown), QStringLiteral("X"), task, p.us), QString()) << unknown;
    }
}

TEST(TaskFields, EmptyValuesFallBackToTheConstantButNeverToX)
{
    PlanFixture p;
    msp::Task& task = p.TaskWithId(1);
    // A blank field name returns the constant as it stands, even "X". A known field without a
    // value returns the constant too, except that "X" becomes empty: "Flag1" with "X" gives "". An
    // unset cost counts as no value and yields "7", but zero percent complete is a value, so "%
    // Complete" with "9" gives "0".
    const struct {
        const char* field;
        const char* constant;
        const char* result;
    } cases[] = {
        {"", "ABC", "ABC"},        {" ", "ABC", "ABC"},      {"", "X", "X"},
        {" ", "X", "X"},           {"Text3", "K", "K"},      {"Text3", "", ""},
        {"Date2", "", ""},         {"Date2", "C", "C"},      {"Number1", "0", "0"},
        {"Cost1", "7", "7"},       {"Flag1", "X", ""},       {"Flag1", "", ""},
        {"Flag1", "N", "N"},       {"% Complete", "9", "0"}, {"BaselineStart", "", ""},
        {"ActualFinish", "X", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TaskFieldText(QString::fromLatin1(c.field), QString::fromLatin1(c.constant), task, p.us),
                  QString::fromLatin1(c.result))
            << '"' << c.field << "\" / \"" << c.constant << '"';

    // Once the field has a value it replaces the constant "0", and the decimal sign follows the
    // profile passed in.
    task.SetNumber(1, 2.5);
    EXPECT_EQ(
        TaskFieldText(QStringLiteral("Number1"), QStringLiteral("0"), task, rt::LocaleProfile::PortugueseBrazil()),
        QStringLiteral("2,5"));
}

TEST(TaskFields, BaselineText)
{
    PlanFixture p;
    msp::Task& task = p.TaskWithId(1);
    // Without a baseline the result is "NA", although the first argument is "x".
    EXPECT_EQ(BaselineText(QStringLiteral("x"), QStringLiteral("BaselineStart"), task, p.us), QStringLiteral("NA"));
    task.SetBaselineStart(QDateTime(QDate(2026, 2, 2), QTime(0, 0)));
    task.SetBaselineFinish(QDateTime(QDate(2026, 2, 9), QTime(17, 0)));
    // With a baseline set, a first argument of "NA" gives an empty text, while "x" gives the date.
    EXPECT_EQ(BaselineText(QStringLiteral("NA"), QStringLiteral("BaselineStart"), task, p.us), QString());
    EXPECT_EQ(BaselineText(QStringLiteral("x"), QStringLiteral("BaselineStart"), task, p.us),
              QStringLiteral("2/2/2026"));
    EXPECT_EQ(BaselineText(QStringLiteral("x"), QStringLiteral("BaselineFinish"), task, p.us),
              QStringLiteral("2/9/2026 17:00"));
    EXPECT_EQ(BaselineText(QStringLiteral("x"), QStringLiteral("Start"), task, p.us), QString());
}

TEST(TaskFields, Constraints)
{
    PlanFixture p;
    msp::Task& task = p.TaskWithId(1);
    task.SetConstraintDate(QDateTime(QDate(2026, 1, 12), QTime(8, 0)));
    // The row is the constraint type, the columns are the start code and the finish code. Types 2,
    // 4 and 5 give start codes 1, 2 and 3; types 3, 6 and 7 give the same codes for the finish;
    // types 0 and 1 give neither.
    const char* expected[][2] = {{"", ""}, {"", ""}, {"1", ""}, {"", "1"}, {"2", ""}, {"3", ""}, {"", "2"}, {"", "3"}};
    for (int type = 0; type <= 7; ++type) {
        task.SetConstraintType(type);
        EXPECT_EQ(StartConstraint(task), QString::fromLatin1(expected[type][0])) << type;
        EXPECT_EQ(FinishConstraint(task), QString::fromLatin1(expected[type][1])) << type;
    }
}

TEST(TaskFields, ActivityNumber)
{
    // A WBS of up to four letters or digits is used: "12" is padded to "0012", "ab" becomes "AB"
    // without padding. An empty WBS, one with a point, or a longer one such as "P-100-1" falls
    // back to the task ID, padded or cut to its last four digits: 7 gives "0007" and 12345 gives
    // "2345".
    const struct {
        const char* wbs;
        int id;
        const char* number;
    } cases[] = {{"12", 30, "0012"},       {"ab", 30, "AB"},      {"1.2", 7, "0007"},  {"", 15, "0015"},
                 {"P-100-1", 123, "0123"}, {"12", 12345, "0012"}, {"abcd", 9, "ABCD"}, {"0020", 3, "0020"},
                 {"", 12345, "2345"},      {"0010", 10040, "0010"}, {"1.2", 10040, "0040"}, {"0000", 5, "0000"},
                 {"9999", 5, "9999"},      {"0x1f", 5, "0X1F"}};
    for (const auto& c : cases) {
        // A new plan for each case is needed because the IDs do not rise from case to case.
        PlanFixture p;
        EXPECT_EQ(ActivityNumber(p.TaskWithId(c.id, QString::fromLatin1(c.wbs))), QString::fromLatin1(c.number))
            << c.wbs << " / " << c.id;
    }

    PlanFixture p;
    msp::Task& summary = p.TaskWithId(1, QStringLiteral("1.2"));
    // Indenting task 2 under task 1 is what turns task 1 into a summary task.
    p.TaskWithId(2).OutlineIndent();
    msp::Task& milestone = p.TaskWithId(3, QStringLiteral("1.2"));
    milestone.SetMilestone(true);
    ASSERT_TRUE(summary.Summary());
    // Summary tasks and milestones keep their WBS unchanged, where an ordinary task with "1.2"
    // would get a number from its ID.
    EXPECT_EQ(ActivityNumber(summary), QStringLiteral("1.2"));
    EXPECT_EQ(ActivityNumber(milestone), QStringLiteral("1.2"));
}

TEST(TaskFields, ShowMSProjectMakesItVisibleAndBringsTheMainWindowForward)
{
    PlanFixture p;
    App& app = p.t.app;
    app.startup.gMSProject = p.application;
    ShowMSProject(app);
    EXPECT_TRUE(p.application->Visible());
    EXPECT_EQ(app.ui.ActiveForm(), static_cast<ui::Form*>(&app.fvek()));
    // The second call starts with the window already visible and must not hide it again.
    ShowMSProject(app);
    EXPECT_TRUE(p.application->Visible());
}
