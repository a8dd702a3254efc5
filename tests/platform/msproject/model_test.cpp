// SPDX-License-Identifier: MIT
#include "msp_fixture.h"
#include "platform/msproject/errors.h"

#include <QFileInfo>
#include <cmath>

using namespace msptest;
using msp::PlanDate;

TEST(MspApplication, HandlesShareOneStateAndCreationCanBeRefused)
{
    MspFixture f;
    auto second = f.server.CreateObject();
    // The server hands out the same application object for each request, so a plan opened through
    // one handle is visible through the others.
    EXPECT_EQ(second.get(), f.app.get());
    f.app->FileNew();
    second.reset(); // releasing a handle keeps the plans
    EXPECT_EQ(f.app->ProjectsCount(), 1);
    // The handle that remains is the fixture's own.
    EXPECT_EQ(f.server.HandleCount(), 1);

    f.server.SetCreatable(false);
    // Turning creation off affects new requests only; the fixture's handle was obtained before.
    EXPECT_EQ(ErrorOf([&] { f.server.CreateObject(); }), rt::kCannotCreateObject);
    msp::ApplicationSettings missing = f.Settings();
    missing.creatable = false;
    // The same refusal must also hold when the settings forbid creation from the start, not just
    // when it is switched off later.
    msp::Server off(missing);
    EXPECT_EQ(ErrorOf([&] { off.CreateObject(); }), rt::kCannotCreateObject);
}

// Switched to end when released, the application keeps its plans while a handle is held or a user works in
// it (visible); otherwise the next handle reaches a new instance with only the global template kept.
TEST(MspApplication, AnApplicationEndedByItsReleaseComesBackEmpty)
{
    for (bool visible : {false, true}) {
        MspFixture f;
        // This must be set before the handles go, because the release of the last one decides
        // whether the application ends.
        f.server.SetQuitsWhenReleased(true);
        f.app->FileNew();
        f.app->SetCalculation(false);
        f.app->SetLanguage(msp::Application::Language::Portuguese);
        f.app->SetVisible(visible);
        f.app->GlobalTemplate().Put({msp::kItemMap, QStringLiteral("KeptMap"), QString()});
        // A second handle lets the test separate two cases: with both held the plan is there, and
        // only after held and f.app are both released can the application end.
        auto held = f.server.CreateObject();
        EXPECT_EQ(held->ProjectsCount(), 1) << "a handle was held";
        held.reset();
        // This releases the last handle. An invisible application ends here; a visible one goes on
        // with its plan and settings.
        f.app.reset();
        f.app = f.server.CreateObject();
        EXPECT_EQ(f.app->ProjectsCount(), visible ? 1 : 0) << visible;
        // Calculation was switched off and the language changed above, so finding both at their
        // defaults shows a new instance. When visible, the changed values are still in force.
        EXPECT_EQ(f.app->Calculation(), !visible) << visible;
        EXPECT_EQ(f.app->InterfaceLanguage() == msp::Application::Language::English, !visible) << visible;
        EXPECT_TRUE(f.app->GlobalTemplate().Find(msp::kItemMap, QStringLiteral("KeptMap"))) << visible;
    }
}

TEST(MspApplication, AFileHeldElsewhereIsRefusedForAWhile)
{
    MspFixture f;
    const QString file = f.program.File(QStringLiteral("Held.xml"));
    f.app->FileNew();
    f.app->FileSaveAs(file);
    // The plan is closed so that the calls below really open the file again.
    f.app->FileClose();
    // The file is matched by its name without folder and without regard to case. The number is how
    // many attempts fail: two are refused and the third succeeds.
    f.app->RefuseOpen(QStringLiteral("held.XML"), 2);
    EXPECT_EQ(ErrorOf([&] { f.app->FileOpen(file); }), msp::kMethodFailed);
    EXPECT_EQ(ErrorOf([&] { f.app->FileOpen(file); }), msp::kMethodFailed);
    EXPECT_EQ(f.app->FileOpen(file).Path(), QFileInfo(file).absoluteFilePath());
}

// The interface language changes the words the windows show, never whether a plan needs saving.
TEST(MspApplication, ALanguageChangeKeepsEachPlanSavedOrNot)
{
    MspFixture f;
    msp::Project& saved = f.app->FileNew();
    saved.Tasks().Add(QStringLiteral("Fundação"));
    // Saving leaves this plan unchanged since its file was written, while the second plan is never
    // saved. The language change must keep both states.
    f.app->FileSaveAs(f.program.File(QStringLiteral("Saved.xml")));
    msp::Project& edited = f.app->FileNew();
    edited.Tasks().Add(QStringLiteral("Estrutura"));
    int told = 0;
    // The listener counts notifications. A plan can thus report a change to its window while its
    // saved flag stays as it was.
    saved.AddChangeListener([&] { ++told; });
    f.app->SetLanguage(msp::Application::Language::Portuguese);
    EXPECT_TRUE(saved.Saved());
    EXPECT_FALSE(edited.Saved());
    EXPECT_EQ(told, 1) << "the plan window shows the new words";
}

TEST(MspApplication, ReportsVersionSeparatorsAndDateOrder)
{
    MspFixture f;
    EXPECT_EQ(f.app->Version(), "10.0");
    EXPECT_EQ(f.app->ListSeparator(), ",");
    // The date order is a code: 1 for month first, as under the fixture's locale, and 0 for day
    // first after the change to Brazil.
    EXPECT_EQ(f.app->DateOrder(), 1); // month first
    f.app->SetLocale(rt::LocaleProfile::PortugueseBrazil());
    EXPECT_EQ(f.app->ListSeparator(), ";");
    EXPECT_EQ(f.app->DateOrder(), 0);
    EXPECT_EQ(f.app->DateSeparator(), "/");
    // No plan was opened in this test, so asking for the active one raises an error instead of
    // returning something empty.
    EXPECT_EQ(ErrorOf([&] { f.app->ActiveProject(); }), msp::kMethodNotAvailable);
}

TEST(MspTasks, BlankRowsCountAsIdsAndOutlineMakesSummaries)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    auto& tasks = p.Tasks();
    msp::Task& wbs = tasks.Add("WBS");
    msp::Task& a = tasks.Add("A");
    // Level 2 puts A below the level-1 row before it. No call marks a task as a summary; that
    // follows from the levels of the rows beneath it.
    a.SetOutlineLevel(2);
    tasks.AddBlank();
    msp::Task& b = tasks.Add("B");
    b.SetOutlineLevel(2);
    msp::Task& c = tasks.Add("C");
    c.SetOutlineLevel(1);

    EXPECT_EQ(tasks.Count(), 5);
    EXPECT_EQ(tasks.Item(3), nullptr);
    // The blank row uses up ID 3, so B is 4.
    EXPECT_EQ(b.ID(), 4);
    EXPECT_TRUE(wbs.Summary());
    EXPECT_FALSE(a.Summary());
    EXPECT_EQ(b.OutlineParent(), &wbs);
    // A task at the top level has the project summary task, ID 0, as its parent and not null.
    EXPECT_EQ(wbs.OutlineParent()->ID(), 0);
    EXPECT_EQ(wbs.OutlineChildren(), (std::vector<msp::Task*>{&a, &b}));
    EXPECT_EQ(p.ProjectSummaryTask().OutlineChildren(), (std::vector<msp::Task*>{&wbs, &c}));
    // Blank rows count for IDs but not for outline numbers: B is the second child of the first
    // summary although an empty row lies between.
    EXPECT_EQ(b.OutlineNumber(), "1.2");

    // Inserting renumbers the rows below; a task inserted under a summary joins it.
    msp::Task& x = tasks.Add("X", 2);
    EXPECT_EQ(x.ID(), 2);
    EXPECT_EQ(b.ID(), 5);
    // X takes over row 2, which moves A to row 3, and gets level 2 like the row it displaced.
    EXPECT_EQ(x.OutlineLevel(), 2);
    x.OutlineIndent(); // the first child has no sibling above to go under
    EXPECT_EQ(x.OutlineLevel(), 2);
    // A now has X directly above at the same level, so it can go under it, and X becomes a
    // summary.
    a.OutlineIndent();
    EXPECT_TRUE(x.Summary());
    EXPECT_EQ(a.OutlineParent(), &x);
    EXPECT_EQ(x.OutlineChildren(), (std::vector<msp::Task*>{&a}));
    EXPECT_EQ(wbs.OutlineChildren(), (std::vector<msp::Task*>{&x, &b}));
    EXPECT_EQ(a.OutlineNumber(), "1.1.1");

    // A deleted summary takes its subtasks along and holds none.
    x.Delete();
    // A went with X, so B is the only child left and moves up from 1.2 to 1.1. The object x can
    // still be asked after the deletion, but it has no children.
    EXPECT_EQ(wbs.OutlineChildren(), (std::vector<msp::Task*>{&b}));
    EXPECT_TRUE(x.OutlineChildren().empty());
    EXPECT_EQ(b.OutlineNumber(), "1.1");
}

TEST(MspTasks, SummarySpansChildrenAndDatesReadBackAsWritten)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    msp::Task& s = p.Tasks().Add("S");
    msp::Task& a = p.Tasks().Add("A");
    msp::Task& b = p.Tasks().Add("B");
    a.SetOutlineLevel(2);
    b.SetOutlineLevel(2);
    a.SetStart(At(2026, 1, 6, 8));
    // A plain number is a duration in days and a plain number of work is in hours, while text
    // carries its own unit. Both read back in minutes.
    a.SetDuration(2.0);
    // The text is read month first as 12 January, and without a time it gets the default start of
    // 8:00.
    b.SetStart("1/12/2026");
    b.SetDuration("3d");
    a.SetWork(16.0);
    b.SetWork("24h");

    EXPECT_EQ(a.Start().ToDateTime(), At(2026, 1, 6, 8));
    // A working day runs from 8:00 to 17:00 with 480 working minutes, so two days from Tuesday
    // morning end on Wednesday at 17:00.
    EXPECT_EQ(a.Finish().ToDateTime(), At(2026, 1, 7, 17));
    EXPECT_EQ(b.Finish().ToDateTime(), At(2026, 1, 14, 17));
    EXPECT_EQ(s.Start().ToDateTime(), At(2026, 1, 6, 8));
    EXPECT_EQ(s.Finish().ToDateTime(), At(2026, 1, 14, 17));
    // The summary adds up its children's work, 16 and 24 hours. Cutting B to 8 hours must show in
    // the sum at once.
    EXPECT_EQ(s.Work(), 40 * 60);
    b.SetWork(8.0);
    EXPECT_EQ(s.Work(), 24 * 60);
    // The duration of a summary is the working time between its first start and last finish, not
    // the sum of its children: 6 to 9 January and 12 to 14 January make seven days, though the
    // children last two and three.
    EXPECT_EQ(s.Duration(), 7 * 480);
    EXPECT_EQ(p.ProjectFinish().ToDateTime(), At(2026, 1, 14, 17));

    // Writing a finish sets the duration in working time (a weekend in between).
    a.SetFinish(At(2026, 1, 12, 12));
    // From Tuesday the 6th to noon on Monday the 12th there are four full days and a half day of
    // 240 minutes; the weekend adds nothing.
    EXPECT_EQ(a.Duration(), 4 * 480 + 240);
    EXPECT_EQ(a.GetField("Duration"), "4.5 days");
}

// With calculation off, summaries read between task-by-task changes (as an import's progress pass
// reads them) show what the roll-up of the whole plan shows afterwards.
TEST(MspTasks, SummariesReadBetweenChangesAgreeWithTheWholeRollUp)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    f.app->SetCalculation(false);
    // Two top summaries, the first with a nested summary; leaves of a few days each.
    const int levels[] = {1, 2, 3, 3, 2, 1, 2, 2};
    // Rows 3 and 4 lie under summary 2, which lies with row 5 under summary 1; rows 7 and 8 lie
    // under summary 6. The starts move on a day per row and the durations repeat as one, two and
    // three days, so the summaries' spans differ.
    for (int i = 0; i < int(std::size(levels)); ++i) {
        msp::Task& t = p.Tasks().Add(QStringLiteral("T%1").arg(i + 1));
        t.SetOutlineLevel(levels[i]);
        t.SetStart(At(2026, 1, 5 + i, 8));
        t.SetDuration(double(i % 3 + 1));
    }
    // Puts the values that a summary takes from its subtasks into one text, so a single comparison
    // covers them and a failure prints both sides.
    auto state = [&](msp::Task& t) {
        return QStringList{t.Start().ToIso(),
                           t.Finish().ToIso(),
                           QString::number(t.Duration()),
                           QString::number(t.Work()),
                           QString::number(t.PercentComplete()),
                           t.ActualStart().ToIso()}
            .join(QLatin1Char('|'));
    };
    auto summaries = [&] {
        QStringList states;
        for (int id = 1; id <= p.Tasks().Count(); ++id)
            if (p.Tasks().Item(id)->Summary())
                states << state(*p.Tasks().Item(id));
        return states;
    };
    for (int id = 1; id <= p.Tasks().Count(); ++id) {
        msp::Task& t = *p.Tasks().Item(id);
        // Only leaves are written to. Each gets different work and progress, so a summary that
        // missed one of them would show a wrong total.
        if (!t.Summary()) {
            t.SetWork(double(8 * id));
            t.SetPercentComplete(id * 10);
        }
        // This must be read before the next line, which rolls up the whole plan. Read afterwards,
        // both sides would come from the same roll-up and could not disagree.
        const QStringList between = summaries();
        p.ProjectSummaryTask(); // the whole plan rolled up
        EXPECT_EQ(between, summaries()) << "after the change of task " << id;
    }
    // Rows 3 and 4 have 24 and 32 hours, in minutes here. Summary 1 adds the 40 hours of row 5 and
    // counts the nested work once only.
    EXPECT_EQ(p.Tasks().Item(2)->Work(), (8 * 3 + 8 * 4) * 60) << "the nested summary sums its own leaves";
    EXPECT_EQ(p.Tasks().Item(1)->Work(), (8 * 3 + 8 * 4 + 8 * 5) * 60);
}

TEST(MspTasks, FieldsByNameAndByMember)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    msp::Task& t = p.Tasks().Add("T");
    t.SetField("Text3", "abc");
    t.SetField("Number1", "2.5");
    t.SetField("Flag5", "Yes");
    // The Portuguese word for yes is accepted while the interface is English, just like "Yes"
    // above.
    t.SetField("Flag1", "Sim");
    t.SetField("Cost3", 125.0);
    t.SetField("Date1", "3/2/2026");
    t.SetField("% Complete", 50);
    // The name is accepted in this spelling, and the blanks around the number do no harm; an error
    // here would end the test.
    t.SetField("OulineLevel", " 1 ");

    EXPECT_EQ(t.Text(3), "abc");
    EXPECT_DOUBLE_EQ(t.Number(1), 2.5);
    EXPECT_TRUE(t.Flag(5));
    EXPECT_TRUE(t.Flag(1));
    EXPECT_DOUBLE_EQ(t.Cost(3), 125.0);
    // A date given without a time gets the default start time of the day.
    EXPECT_EQ(t.DateField(1).ToDateTime(), At(2026, 3, 2, 8));
    EXPECT_EQ(t.PercentComplete(), 50);
    // The same value can be reached with and without the percent sign and blank in the name.
    EXPECT_EQ(t.Field("PercentComplete").toInt(), 50);
    EXPECT_EQ(t.ActualStart(), t.Start()); // progress starts the task

    // Unset dates read as "NA".
    EXPECT_EQ(t.Field("Date2").toString(), "NA");
    EXPECT_EQ(t.Field("BaselineStart").toString(), "NA");
    // A set date comes back as a date value and an unset one as the text "NA", so a caller has to
    // look at the type before converting.
    EXPECT_EQ(t.Field("Start").typeId(), QMetaType::QDateTime);
    EXPECT_EQ(t.GetField("Flag5"), "Yes");
    EXPECT_EQ(t.GetField("Calendar"), "None");
    t.SetField("Date1", "NA");
    EXPECT_TRUE(t.DateField(1).IsNA());
}

// Custom fields are held sparsely: each reads what was written to it last, whatever else was written or
// put back to its initial value around it, and a task whose fields all went back holds none.
TEST(MspTasks, CustomFieldsReadWhatWasWrittenLast)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    msp::Task& t = p.Tasks().Add("T");
    const auto text = [](int n) { return QStringLiteral("t%1").arg(n); };
    const auto date = [](int n) { return At(2026, 1, n, 8); };
    // The numbers go downwards so that each new entry belongs before those already held. Text goes
    // up to 30, numbers and flags to 20, dates and costs to 10, hence the inner conditions.
    for (int n = 30; n >= 1; --n) {
        t.SetText(n, text(n));
        if (n <= 20) {
            t.SetNumber(n, n * 1.5);
            t.SetFlag(n, true);
        }
        if (n <= 10) {
            t.SetDateField(n, date(n));
            t.SetCost(n, n * 10.0);
        }
    }
    // Writing the initial value takes an entry out again. Removing each second one leaves gaps, in
    // which a wrong lookup would return a neighbour's value.
    for (int n = 2; n <= 30; n += 2) {
        t.SetText(n, QString());
        if (n <= 20) {
            t.SetNumber(n, 0);
            t.SetFlag(n, false);
        }
        if (n <= 10) {
            t.SetDateField(n, "NA");
            t.SetCost(n, 0);
        }
    }
    // Field 3 still holds 4.5 and is replaced in place; a second entry for the same number would
    // leave the old value readable.
    t.SetNumber(3, 7.25); // written again
    for (int n = 1; n <= 30; ++n) {
        const bool kept = n % 2 == 1;
        EXPECT_EQ(t.Text(n), kept ? text(n) : QString()) << n;
        if (n <= 20) {
            EXPECT_EQ(t.Number(n), n == 3 ? 7.25 : kept ? n * 1.5 : 0.0) << n;
            EXPECT_EQ(t.Flag(n), kept) << n;
        }
        if (n <= 10) {
            EXPECT_EQ(t.DateField(n).ToDateTime(), kept ? date(n) : QDateTime()) << n;
            EXPECT_EQ(t.Cost(n), kept ? n * 10.0 : 0.0) << n;
        }
    }
    // Negative zero compares equal to zero, yet it must not be dropped as the initial value. Only
    // the sign bit can show the difference.
    t.SetCost(1, -0.0);
    EXPECT_TRUE(std::signbit(t.Cost(1)));

    msp::Task& back = p.Tasks().Add("Back");
    EXPECT_FALSE(back.HasCustomFields());
    back.SetNumber(4, 2);
    back.SetFlag(6, true);
    back.SetDateField(2, date(5));
    // The fields are put back while entries of other kinds are still held, so clearing one must
    // not disturb the rest.
    back.SetNumber(4, 0);
    back.SetFlag(6, false);
    back.SetDateField(2, "NA");
    EXPECT_FALSE(back.HasCustomFields());
    // A field that is not held still reads as its initial value, as text too.
    EXPECT_EQ(back.GetField("Number4"), "0");
}

TEST(MspTasks, RefusesWhatTheApplicationRefuses)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    msp::Task& t = p.Tasks().Add("T");
    // Each call breaks one rule: a value just outside its range, such as 101 percent, Text31 or
    // constraint type 8, a word that cannot be read, a name the plan does not know, or a finish
    // before the start.
    const struct {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"percent above 100", [&] { t.SetPercentComplete(101); }},
        {"date text", [&] { t.SetField("Date1", "tomorrow"); }},
        {"start NA", [&] { t.SetStart("NA"); }},
        {"unknown calendar", [&] { t.SetCalendar("Nope"); }},
        {"unknown field", [&] { t.SetField("Text31", "x"); }},
        {"constraint type", [&] { t.SetConstraintType(8); }},
        {"flag word", [&] { t.SetField("Flag1", "Maybe"); }},
        {"finish before start", [&] { t.SetFinish(At(2025, 1, 1)); }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.call), msp::kArgumentNotValid) << c.what;
    // The refused 101 was neither stored nor cut down to 100.
    EXPECT_EQ(t.PercentComplete(), 0);
}

TEST(MspResources, EmptyEntriesAssignmentsAndResourceNames)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    p.Resources().Add("CRANE");
    p.Resources().AddBlank();
    msp::Task& t = p.Tasks().Add("T");
    // The outer quotes are dropped. CRANE is found among the resources, while WELD and Paint are
    // created behind the blank row, which gives a count of 4 with WELD in row 3.
    t.SetResourceNames("\"CRANE[2],WELD[1],Paint[50%]\"");

    EXPECT_EQ(p.Resources().Count(), 4);
    EXPECT_EQ(p.Resources().Item(2), nullptr);
    EXPECT_EQ(p.Resources().Item(3)->Name(), "WELD");
    ASSERT_EQ(t.Assignments().size(), 3u);
    EXPECT_EQ(t.Assignments()[0]->ResourceName(), "CRANE");
    EXPECT_DOUBLE_EQ(t.Assignments()[0]->Units(), 2.0);
    // Units are a factor: "[2]" is 2.0 and "[50%]" is 0.5.
    EXPECT_DOUBLE_EQ(t.Assignments()[2]->Units(), 0.5);
    // Units read back as percentages, and exactly one unit is left out, so "WELD[1]" becomes
    // "WELD".
    EXPECT_EQ(t.ResourceNames(), "CRANE[200%],WELD,Paint[50%]");
}

TEST(MspResources, ResourceItemFormsAndRefusedItems)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    msp::Task& t = p.Tasks().Add("T");
    // Blanks around a name and inside the brackets go; a name keeps its inner blanks and the units may hold
    // an opening bracket. Text, then the assignments as the plan lists them back (empty: refused).
    const struct {
        const char* text;
        const char* names;
    } cases[] = {
        {" Crane A ", "Crane A"},
        {"\tWELD \t[ 2 ] ", "WELD[200%]"},
        {"PAINT[]", "PAINT"},
        {"PAINT [ 25% ],CRANE", "PAINT[25%],CRANE"},
        {"ENG[[2]", ""},
        {"ENG]", ""},
        {"ENG[2]x", ""},
        {"ENG]x[2]", ""},
        {"ENG[2", ""},
        {"[2]", ""},
        {"E[N]G[2]", ""},
    };
    for (const auto& c : cases) {
        // Clearing first makes the later comparison meaningful: after a refused text the list must
        // still be empty, not hold the previous case.
        t.SetResourceNames("");
        const int error = ErrorOf([&] { t.SetResourceNames(c.text); });
        // An empty expected name marks a refused text; ErrorOf gives 0 when nothing was raised.
        // "PAINT[]" is accepted and counts as one unit.
        EXPECT_EQ(error, *c.names ? 0 : msp::kArgumentNotValid) << c.text;
        EXPECT_EQ(t.ResourceNames(), QString::fromLatin1(c.names)) << c.text;
    }
}

TEST(MspCalendars, WeekdaysExceptionsAndOptions)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    // Sets a day of 7.5 hours starting at midnight. It has to come before the dates below, as
    // these carry no time and take the default start.
    f.app->OptionsCalendar("0:00", "7:30", 7.5);
    f.app->BaseCalendarCreate("01");
    // Days count from Sunday as 1 to Saturday as 7, so the condition makes the weekend free and
    // gives the other days 0:00 to 7:30.
    for (int d = 1; d <= 7; ++d)
        f.app->BaseCalendarEditDays("01", d, (d == 1 || d == 7) ? "0" : "1", "0:00", "7:30");
    // A single date overrides its weekday: this Wednesday is free although Wednesdays are working
    // days.
    f.app->BaseCalendarEditDays("01", QVariant("1/7/2026"), false);
    // Editing does not create a calendar: "02" was never made, so the call is refused.
    EXPECT_EQ(ErrorOf([&] { f.app->BaseCalendarEditDays("02", 2, "1", "0:00", "8:0"); }), msp::kArgumentNotValid);

    p.SetProjectStart("1/5/2026"); // now at 0:00, the default start time
    msp::Task& t = p.Tasks().Add("T");
    t.SetCalendar("01");
    t.SetStart("1/5/2026");
    t.SetDuration("3d"); // Monday, Tuesday, (Wednesday off), Thursday
    EXPECT_EQ(t.Start().ToDateTime(), At(2026, 1, 5, 0));
    // Three days of 7.5 hours fall on the 5th, 6th and 8th, and the last ends at 7:30.
    EXPECT_EQ(t.Finish().ToDateTime(), At(2026, 1, 8, 7, 30));
    EXPECT_DOUBLE_EQ(p.HoursPerDay(), 7.5);

    // A day of 24 hours ends at "0:00".
    f.app->BaseCalendarCreate("24h");
    f.app->BaseCalendarEditDays("24h", 2, "1", "0:00", "0:00");
    // Equal start and end times mean a full day of 1440 minutes and not an empty one. The lookup
    // also finds "24h" under "24H".
    EXPECT_EQ(p.BaseCalendars().Get("24H").WeekDay(2).WorkingMinutes(), 1440);
}
