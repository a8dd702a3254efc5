// SPDX-License-Identifier: MIT
// The finishing steps of an import: processing options taken from the imported project or network, the
// task completion that skips what the plan refuses, resource groups and placeholder activities.

#include "core/app.h"
#include "import/options_update.h"
#include "import/plan_steps.h"
#include "import/task_table.h"
#include "options/fopcoes.h"
#include "platform/msproject/project.h"
#include "platform/msproject/task.h"
#include "tests/import/import_fixture.h"

#include <gtest/gtest.h>

using importtest::FixtureProject;
using importtest::ImportApp;

namespace
{

// Adds a network whose plant, 3100, differs from the 2100 that the project test puts in the
// project definition, so the plant setting tells which of the two was the source.
void FirstNetwork(App& app)
{
    FixtureProject::Row(app.tables.gENetwork, {{"NETWORK", "N1"},
                                               {"PROFILE", "ZPSR002"},
                                               {"NETWORK_TYPE", "ZPS2"},
                                               {"PLANT", "3100"},
                                               {"MRP_CONTROLLER", "US1"},
                                               {"SCHED_TYPE", "2"},
                                               {"PROFIT_CTR", "AMK0000000"}});
}

} // namespace

TEST(OptionsUpdate, FromTheProject)
{
    // With networks, the network profile comes from the network and the control key from the
    // activities. Without them, the profile is the project definition's, ZPSR001, and the control
    // key keeps its old value. With no elements in memory, the settings taken from the first
    // element keep theirs, while the rest is still updated.
    const struct {
        const char* name;
        bool networks;
        bool elements;
        const char* network;
        const char* accountFlag;
        const char* otherField0;
        const char* controlKey;
    } cases[] = {
        {"with networks", true, true, "ZPSR002", "X", "", "ZM01"},
        {"without networks", false, true, "ZPSR001", "X", "", "OLD"},
        {"no elements in memory", true, false, "ZPSR002", "OLDFLAG", "OLDFIELD", "ZM01"},
    };
    for (const auto& c : cases) {
        ImportApp a;
        FixtureProject fixture(a.t);
        App& app = a.t.app;
        Settings& s = app.settings;
        s.ChNet = c.networks;
        // Recognizable old values, so that a setting left alone can be told from one overwritten
        // with an empty value.
        s.ControlKey = QStringLiteral("OLD");
        s.WbsAccAssEl = QStringLiteral("OLDFLAG");
        s.OtherFiel[0] = QStringLiteral("OLDFIELD");
        s.UfKey = QStringLiteral("OLDKEY");
        app.tables.gEProjectDefinition->SetValue(QStringLiteral("NETWORK_PROFILE"), QStringLiteral("ZPSR001"));
        app.tables.gEProjectDefinition->SetValue(QStringLiteral("PLANT"), QStringLiteral("2100"));
        app.tables.gEWbsElementTable->SetValue(1, QStringLiteral("WBS_ACCOUNT_ASSIGNMENT_ELEMENT"),
                                               QStringLiteral("X"));
        // Only after the flag has been set on row 1, which must exist for that.
        if (!c.elements)
            app.tables.gEWbsElementTable->Clear();
        FirstNetwork(app);
        UpdateOptionsFromProject(app);
        EXPECT_EQ(s.PerfilNet, QString::fromLatin1(c.network)) << c.name;
        EXPECT_EQ(s.PlantNet, QStringLiteral("2100")) << c.name;
        EXPECT_EQ(s.ProjCal, QStringLiteral("01")) << c.name;
        EXPECT_EQ(s.WbsAccAssEl, QString::fromLatin1(c.accountFlag)) << c.name;
        EXPECT_EQ(s.OtherFiel[0], QString::fromLatin1(c.otherField0)) << c.name;
        EXPECT_EQ(s.ControlKey, QString::fromLatin1(c.controlKey)) << c.name;
        if (c.elements) {
            EXPECT_EQ(s.OtherFiel[1], QStringLiteral()) << "the first element is a planning element";
            // The third of these settings names a plan field, while the two before it are cleared.
            EXPECT_EQ(s.OtherFiel[2], QStringLiteral("Flag5"));
            EXPECT_EQ(s.UfKey, QString()) << "an empty value clears the setting";
            EXPECT_EQ(s.ProjType, QStringLiteral("01"));
        }
        // The options form has to show what the settings now hold, without being opened for it.
        fopcoes& f = app.fopcoes();
        EXPECT_EQ(f.cbperfilnet.Text(), s.PerfilNet) << c.name;
        EXPECT_EQ(f.cbcontrolkey.Text(), s.ControlKey) << c.name;
        EXPECT_EQ(f.Combo3(0).Text(), s.OtherFiel[0]) << c.name;
        EXPECT_FALSE(f.Visible());
    }
}

TEST(OptionsUpdate, FromTheNetwork)
{
    // Network and activity are independent sources: the network gives plant, profit center and
    // type, the activity gives user field key, control key and currency. If either is missing,
    // only its own settings keep their old values.
    const struct {
        const char* name;
        bool network;
        bool activity;
        const char* plant;
        const char* profitCenter;
        const char* userKey;
        const char* controlKey;
    } cases[] = {
        {"first network and first activity", true, true, "3100", "AMK0000000", "ZUF9", "ZM01"},
        {"no network read", false, true, "OLD", "OLD", "ZUF9", "ZM01"},
        {"no activity read", true, false, "3100", "AMK0000000", "OLD", "OLD"},
    };
    for (const auto& c : cases) {
        ImportApp a;
        FixtureProject fixture(a.t);
        App& app = a.t.app;
        Settings& s = app.settings;
        for (QString* setting :
             {&s.PerfilProj, &s.CompCode, &s.PlantNet, &s.ProfitCtr, &s.TipoNet, &s.UfKey, &s.ControlKey, &s.SCurrency})
            *setting = QStringLiteral("OLD");
        // Emptied in every case, so that the network added next is the first one, and so that the
        // case without a network really has none.
        app.tables.gENetwork->Clear();
        if (c.network)
            FirstNetwork(app);
        // Written before the table may be cleared, since the value needs an existing row 1.
        app.tables.gEActivityTable->SetValue(1, QStringLiteral("USER_FIELD_KEY"), QStringLiteral("ZUF9"));
        if (!c.activity)
            app.tables.gEActivityTable->Clear();
        UpdateOptionsFromNetwork(app);
        EXPECT_EQ(s.PlantNet, QString::fromLatin1(c.plant)) << c.name;
        EXPECT_EQ(s.ProfitCtr, QString::fromLatin1(c.profitCenter)) << c.name;
        EXPECT_EQ(s.TipoNet, QString::fromLatin1(c.network ? "ZPS2" : "OLD")) << c.name;
        EXPECT_EQ(s.UfKey, QString::fromLatin1(c.userKey)) << c.name;
        EXPECT_EQ(s.ControlKey, QString::fromLatin1(c.controlKey)) << c.name;
        EXPECT_EQ(s.SCurrency, QString::fromLatin1(c.activity ? "BRL" : "OLD")) << c.name;
        // The project's settings are not the network's.
        EXPECT_EQ(s.PerfilProj, QStringLiteral("OLD")) << c.name;
        EXPECT_EQ(s.CompCode, QStringLiteral("OLD")) << c.name;
        fopcoes& f = app.fopcoes();
        EXPECT_EQ(f.cbplantnet.Text(), s.PlantNet) << c.name;
        EXPECT_EQ(f.cbprofitctr.Text(), s.ProfitCtr) << c.name;
        EXPECT_EQ(f.TextUf(0).Text(), s.UfKey) << c.name;
        EXPECT_EQ(f.cbcontrolkey.Text(), s.ControlKey) << c.name;
        EXPECT_FALSE(f.Visible()) << c.name;
    }
}

TEST(FinishingSteps, ARefusedValueLeavesOnlyThatField)
{
    ImportApp a;
    App& app = a.t.app;
    msp::Project& plan = app.startup.gMSProject->ActiveProject();
    for (const char* name : {"A", "B", "C"})
        plan.Tasks().Add(QString::fromLatin1(name)).SetDuration(QStringLiteral("2d"));
    ImportRun run;
    run.lines.resize(3);
    run.Size();
    // All three values of the first task are refused: successors that are no task number, a
    // percentage above 100, as CompletionPercent can return for 50 of 40, and a text that is no
    // date. None of them may stop the work on tasks 2 and 3.
    run.tasks[1].successors = QStringLiteral("N90010");
    run.tasks[1].percentComplete = 125;
    run.tasks[1].actualStart = QStringLiteral("not a date");
    run.tasks[2].successors = QStringLiteral("3");
    run.tasks[2].percentComplete = 50;
    // This marker makes the task a milestone and sets its constraint type to 2, both checked at
    // the end.
    run.tasks[3].marker = QStringLiteral("SF");
    app.transfer.gTaskCount = 3;
    CompleteTasks(app, run, plan, true);
    msp::Task& first = *plan.Tasks().Item(1);
    EXPECT_EQ(first.Successors(), QString());
    EXPECT_EQ(first.PercentComplete(), 0);
    EXPECT_EQ(plan.Tasks().Item(2)->Successors(), QStringLiteral("3"));
    EXPECT_EQ(plan.Tasks().Item(2)->PercentComplete(), 50);
    EXPECT_TRUE(plan.Tasks().Item(3)->Milestone());
    EXPECT_EQ(plan.Tasks().Item(3)->ConstraintType(), 2);
}

// The walk numbers tasks past 32,767 in a large project: the last leaf element still gets its placeholder.
TEST(FinishingSteps, PlaceholderBeyondSixteenBitTaskNumbers)
{
    ImportApp a;
    App& app = a.t.app;
    msp::Project& plan = app.startup.gMSProject->ActiveProject();
    // Just past 32,767, the largest signed 16-bit number. The loop adds 32,769 tasks, the leaf is
    // number 32,770 and its placeholder has to be 32,771.
    constexpr int kTasks = 32770;
    for (int i = 1; i < kTasks; ++i)
        plan.Tasks().Add(QString()).SetWBS(QStringLiteral("1"));
    msp::Task& leaf = plan.Tasks().Add(QStringLiteral("P-1-01"));
    leaf.SetWBS(QStringLiteral("P-1-01"));
    leaf.SetDuration(QStringLiteral("2d"));
    // Queued before the call, because the step reports its count in a message box.
    a.t.script.msgbox.Answer(ui::vbOK);
    CreatePlaceholderActivities(app, plan);
    // One task more than before: the fillers get no placeholder.
    ASSERT_EQ(plan.Tasks().Count(), kTasks + 1);
    EXPECT_EQ(plan.Tasks().Item(kTasks + 1)->Name(), QStringLiteral("* Created by Vek *"));
    EXPECT_EQ(plan.Tasks().Item(kTasks + 1)->WBS(), QStringLiteral("32771"));
    EXPECT_EQ(a.t.script.msgbox.texts(), QStringList{QStringLiteral("1 activities have been created by Vek")});
}

TEST(FinishingSteps, PlaceholdersUnderLeafElementsAndGroupsFromPlants)
{
    ImportApp a;
    App& app = a.t.app;
    msp::Project& plan = app.startup.gMSProject->ActiveProject();
    plan.BaseCalendars().Add(QStringLiteral("01"));
    // A parent and two children, the children indented once all three exist. The parent is no
    // leaf, so two placeholders are expected, not three.
    for (const char* code : {"P-1", "P-1-01", "P-1-02"}) {
        msp::Task& t = plan.Tasks().Add(QString::fromLatin1(code));
        t.SetWBS(QString::fromLatin1(code));
        t.SetDuration(QStringLiteral("3d"));
        t.SetCalendar(QStringLiteral("01"));
    }
    plan.Tasks().Item(2)->OutlineIndent();
    plan.Tasks().Item(3)->OutlineIndent();
    a.t.script.msgbox.Answer(ui::vbOK);
    CreatePlaceholderActivities(app, plan);
    ASSERT_EQ(plan.Tasks().Count(), 5);
    // Each placeholder goes directly below its element and pushes the later tasks down: P-1-02
    // moves from 3 to 4 and its own placeholder becomes 5. The WBS is that final position, padded
    // to four digits.
    EXPECT_EQ(plan.Tasks().Item(3)->Name(), QStringLiteral("* Created by Vek *"));
    EXPECT_EQ(plan.Tasks().Item(3)->WBS(), QStringLiteral("0003"));
    // One level below its element, which is at level 2; duration and calendar are the element's as
    // well.
    EXPECT_EQ(plan.Tasks().Item(3)->OutlineLevel(), 3);
    EXPECT_EQ(plan.Tasks().Item(3)->GetField(QStringLiteral("Duration")), QStringLiteral("3 days"));
    EXPECT_EQ(plan.Tasks().Item(3)->CalendarName(), QStringLiteral("01"));
    EXPECT_EQ(plan.Tasks().Item(5)->WBS(), QStringLiteral("0005"));
    EXPECT_EQ(a.t.script.msgbox.texts(), QStringList{QStringLiteral("2 activities have been created by Vek")});

    // Created only now, because the groups are looked up in the SAP tables it fills, while the
    // placeholders above came from the plan alone.
    FixtureProject fixture(a.t);
    plan.Resources().Add(QStringLiteral("WELD"));
    // Two names that differ in letter case only: the group goes to the exact match, and the other
    // resource stays without one.
    plan.Resources().Add(QStringLiteral("crane"));
    plan.Resources().Add(QStringLiteral("CRANE"));
    CreateResourceGroups(app, plan);
    EXPECT_EQ(plan.Resources().Item(1)->Group(), QStringLiteral("2000")) << "the element's plant wins";
    EXPECT_EQ(plan.Resources().Item(2)->Group(), QString()) << "letter case matters";
    EXPECT_EQ(plan.Resources().Item(3)->Group(), QStringLiteral("1000"));
}

// Near the plan's task limit the walk goes past 32,767 positions: the placeholders there are made like the
// others, numbered by their position.
TEST(FinishingSteps, PlaceholdersPastThe16BitPositions)
{
    ImportApp a;
    App& app = a.t.app;
    msp::Project& plan = app.startup.gMSProject->ActiveProject();
    // Calculation is off before more than 32,000 tasks are added one by one.
    app.startup.gMSProject->SetCalculation(false);
    constexpr int kFiller = 32770;
    for (int i = 1; i <= kFiller; ++i) {
        // Milestones get no placeholder, so the fillers only push the two elements to positions
        // 32,771 and 32,772.
        plan.Tasks().Add(QStringLiteral("Marco")).SetMilestone(true);
    }
    for (const char* code : {"P-1-01", "P-1-02"}) {
        msp::Task& t = plan.Tasks().Add(QString::fromLatin1(code));
        t.SetWBS(QString::fromLatin1(code));
        t.SetDuration(QStringLiteral("2d"));
    }
    a.t.script.msgbox.Answer(ui::vbOK);
    CreatePlaceholderActivities(app, plan);
    // Two elements and two placeholders after the fillers. The first placeholder takes 32,772 and
    // moves P-1-02 to 32,773, so the second lands on 32,774. Numbers of more than four digits are
    // written in full.
    ASSERT_EQ(plan.Tasks().Count(), kFiller + 4);
    EXPECT_EQ(plan.Tasks().Item(kFiller + 2)->Name(), QStringLiteral("* Created by Vek *"));
    EXPECT_EQ(plan.Tasks().Item(kFiller + 2)->WBS(), QStringLiteral("32772"));
    EXPECT_EQ(plan.Tasks().Item(kFiller + 4)->WBS(), QStringLiteral("32774"));
    EXPECT_EQ(a.t.script.msgbox.texts(), QStringList{QStringLiteral("2 activities have been created by Vek")});
}
