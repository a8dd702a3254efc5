// SPDX-License-Identifier: MIT
#include "msp_fixture.h"
#include "platform/msproject/errors.h"
#include "platform/runtime/ansi_file.h"

using namespace msptest;

namespace
{

// Provides a plan with the macros installed, the settings file they read, and a way to compare
// codes. Build() must run before Codes(), which follows the plan pointer unchecked, and a macro
// works on the plan that Build() made active last.
struct MacroPlan : MspFixture {
    msp::Project* plan = nullptr;

    MacroPlan() { InstallItems(); }

    // Tasks as "level:wbs" (a trailing "*" marks a milestone); the active plan.
    msp::Project& Build(std::initializer_list<const char*> rows)
    {
        plan = &NewPlan();
        for (const char* row : rows) {
            const QString r = QString::fromLatin1(row);
            msp::Task& t = plan->Tasks().Add(QStringLiteral("T"));
            // The level is the part before the first colon and the code is all that follows it.
            // Rows must come in outline order, since a row becomes a summary only through a deeper
            // row right below it.
            t.SetOutlineLevel(r.section(QLatin1Char(':'), 0, 0).toInt());
            QString wbs = r.section(QLatin1Char(':'), 1);
            // The asterisk is removed before the code is stored. "3:P-12*" becomes a level-3 task
            // with code "P-12" and no duration.
            if (wbs.endsWith(QLatin1Char('*'))) {
                wbs.chop(1);
                t.SetDuration(0.0);
            }
            t.SetWBS(wbs);
        }
        return *plan;
    }
    void Ini(std::initializer_list<std::pair<const char*, const char*>> keys)
    {
        QStringList lines;
        // The value starts at the fourteenth column. Padding never shortens, so a key of 13 or
        // more characters would run straight into its value; "NumerarWBS" gets three blanks.
        for (const auto& [k, v] : keys)
            lines << QString::fromLatin1(k).leftJustified(13) + QString::fromLatin1(v);
        rt::WriteAnsiLines(program.File("Vek.ini"), lines);
    }
    QStringList Codes() const
    {
        QStringList out;
        // A blank row is a null entry and shows as "-", which keeps list positions in step with
        // row IDs.
        for (const auto& t : plan->Tasks())
            out << (t ? t->WBS() : QStringLiteral("-"));
        return out;
    }
};

} // namespace

TEST(MspMacros, AMacroRunsOnlyWhileItsModuleIsInstalled)
{
    // Uses the plain fixture, because MacroPlan would install the module before the first refusal
    // could be seen.
    MspFixture f;
    f.NewPlan().Tasks().Add("A").SetWBS("P-1");
    EXPECT_EQ(ErrorOf([&] { f.app->Macro("MspDizaDi"); }), msp::kMethodFailed);
    f.InstallItems();
    f.NewPlan().Tasks().Add("A").SetWBS("P-1");
    f.app->Macro("MspDizaDi");
    // The macro copied the WBS code to Text28, which proves that it ran and did not merely return
    // without an error.
    EXPECT_EQ(f.app->ActiveProject().Tasks().Item(1)->Text(28), "P-1");
    EXPECT_EQ(ErrorOf([&] { f.app->Macro("NoSuchMacro"); }), msp::kMethodFailed);

    f.app->GlobalTemplate().Remove(msp::kItemModule, "msprojectmvek");
    // The second server shares only the settings with the first, so the macro can be missing there
    // only if the removal reached the stored template.
    msp::Server again(f.Settings()); // a later start reads the template file
    auto app2 = again.CreateObject();
    app2->FileNew();
    EXPECT_EQ(ErrorOf([&] { app2->Macro("MspDizaDi"); }), msp::kMethodFailed);
}

TEST(MspMacros, NumerarPepCodesTheSummaryTasksByMask)
{
    MacroPlan f;
    f.Build({"1:X", "2:Y", "3:Z", "4:0010", "3:W", "4:0020", "2:V", "3:0030"});
    f.Ini({{"NumerarWBS", "P-100"}, {"MaskID", "1"}});
    f.app->Macro("NumerarPEP");
    // Mask 1 numbers the summaries in one run down the plan, in steps of ten and five digits,
    // whatever their level: Y, Z, W and V get 00010 to 00040. Rows without subtasks keep their
    // codes.
    EXPECT_EQ(f.Codes(), (QStringList{"P-100", "P-100-00010", "P-100-00020", "0010", "P-100-00030", "0020",
                                      "P-100-00040", "0030"}));

    f.Ini({{"NumerarWBS", "P-100"}, {"MaskID", "2"}});
    f.app->Macro("NumerarPEP");
    // Mask 2 extends the parent's code and counts afresh under each parent: Z and W are .01 and
    // .02 below P-100.01, and V is the second child of P-100. The codes from the first run are
    // replaced, not extended.
    EXPECT_EQ(f.Codes(),
              (QStringList{"P-100", "P-100.01", "P-100.01.01", "0010", "P-100.01.02", "0020", "P-100.02", "0030"}));
}

TEST(MspMacros, APlanTheMacroLeftAsItWasStaysSaved)
{
    const struct {
        const char* name;
        const char* code; // NumerarWBS
        bool saved;       // afterwards
    } cases[] = {{"the codes the plan has", "P-100", true}, {"new codes", "P-200", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MacroPlan f;
        f.Build({"1:P-100", "2:P-100-00010", "3:0010"});
        f.Ini({{"NumerarWBS", c.code}, {"MaskID", "1"}});
        // Building the plan counts as a change, so the flag is set by hand just before the macro.
        // With "P-100" the macro works out the codes already there, and writing an equal code must
        // not clear the flag.
        f.plan->SetSaved(true);
        f.app->Macro("NumerarPEP");
        EXPECT_EQ(f.plan->Saved(), c.saved);
    }
}

TEST(MspMacros, NumerarPepStopsBeforeAnyChangeBelowLevelSix)
{
    MacroPlan f;
    f.Build({"1:A", "2:B", "3:C", "4:D", "5:E", "6:F", "7:G", "8:0010"});
    f.Ini({{"NumerarWBS", "P-9"}, {"MaskID", "2"}});
    try {
        f.app->Macro("NumerarPEP");
        FAIL() << "a level-7 element was coded";
    } catch (const rt::RuntimeError& e) {
        // G is a summary at level 7 because row 8 lies below it, and the message names its row.
        EXPECT_TRUE(e.description().contains("Task 7")) << e.description().toStdString();
    }
    // Even the levels above G, which could have been coded, are untouched: the depth is checked
    // for the whole plan before the first code is written.
    EXPECT_EQ(f.Codes(), (QStringList{"A", "B", "C", "D", "E", "F", "G", "0010"}));
    f.plan->Tasks().Item(8)->SetOutlineLevel(6); // G becomes an activity: level 6 is the deepest element
    f.app->Macro("NumerarPEP");
    // Each level below the first adds two digits, except the sixth, which adds three.
    EXPECT_EQ(f.Codes().at(5), QStringLiteral("P-9.01.01.01.01.001"));
}

TEST(MspMacros, AlterarPepChangesSummariesAndLongCodesOnly)
{
    MacroPlan f;
    f.Build({"1:P-12", "2:P-12.01", "3:P-123", "3:P-12", "3:P-12*", "2:P-12.02", "3:P-12.02.1"});
    f.Ini({{"AlterarDe", "P-12"}, {"AlterarPara", "Q-99"}});
    // The old code is replaced as a leading part, so "P-123" becomes "Q-993". Row 4 has the same
    // text as the old code but is an activity with four characters, so it stays.
    f.app->Macro("AlterarPEP");
    // Activities keep four-character codes; a milestone's code is changed only when it is long.
    EXPECT_EQ(f.Codes(), (QStringList{"Q-99", "Q-99.01", "Q-993", "P-12", "P-12", "Q-99.02", "Q-99.02.1"}));
}

TEST(MspMacros, VerificarPepFlagsLevelOneTasksOfAnotherDefinition)
{
    MacroPlan f;
    f.Build({"1:P-1", "2:P-1.1", "1:P-2", "1:P-1"});
    f.app->Macro("VerificarPEP");
    std::vector<bool> flags;
    for (const auto& t : f.plan->Tasks())
        flags.push_back(t->Flag(20));
    // Only the third row is flagged: it is at level 1 and its P-2 differs from the P-1 of the
    // first row. The subtask P-1.1 is not judged.
    EXPECT_EQ(flags, (std::vector<bool>{false, false, true, false}));
}

TEST(MspMacros, CriarAtvGivesEveryLeafElementOnePlaceholder)
{
    MacroPlan f;
    msp::Project& p = f.Build({"1:P-1", "2:P-1.1", "2:P-1.2", "2:0010", "2:P-1.3", "2:M1*"});
    // The calendar must exist before a task can be given it.
    f.app->BaseCalendarCreate("01");
    // The reference stays with the task, not the row: after the macro this element is in row 4,
    // below the first placeholder.
    msp::Task& leaf = *p.Tasks().Item(3);
    leaf.SetDuration("3d");
    leaf.SetCalendar("01");
    leaf.SetBaselineStart(At(2026, 1, 5, 8));
    leaf.SetBaselineFinish(At(2026, 1, 7, 17));
    p.Tasks().Item(2)->SetOutlineLevel(2);
    f.app->Macro("CriarAtv");

    // A placeholder's code is its own new row number in four digits, hence 0003, 0005 and 0008
    // with the earlier insertions counted. The activity 0010, the milestone and the summary P-1
    // get none.
    EXPECT_EQ(f.Codes(), (QStringList{"P-1", "P-1.1", "0003", "P-1.2", "0005", "0010", "P-1.3", "0008", "M1"}));
    msp::Task& added = *p.Tasks().Item(5);
    EXPECT_EQ(added.Name(), "* Created by Vek *");
    EXPECT_EQ(added.OutlineParent(), &leaf);
    // The placeholder takes over the element's values, here three days of 480 minutes, because the
    // element turns into a summary and its own dates then come from below.
    EXPECT_EQ(added.Duration(), 3 * 480);
    EXPECT_EQ(added.CalendarName(), "01");
    EXPECT_EQ(added.BaselineFinish().ToDateTime(), At(2026, 1, 7, 17));
    EXPECT_TRUE(leaf.Summary());
}

TEST(MspMacros, TheTwoConversionsAreInverses)
{
    MacroPlan f;
    f.Build({"1:P-1", "2:P-1.1", "3:0010", "2:M*"});
    const QStringList before = f.Codes();
    f.app->Macro("MspDizaDi");
    EXPECT_EQ(f.plan->Tasks().Item(3)->Text(28), "0010");
    EXPECT_DOUBLE_EQ(f.plan->Tasks().Item(3)->Number(20), 3.0);
    // Overwriting the codes first makes sure the second macro really restores them from the custom
    // fields; without this, a macro that did nothing would pass.
    for (const auto& t : f.plan->Tasks())
        t->SetWBS(QStringLiteral("changed"));
    f.app->Macro("DizaDiMsp");
    EXPECT_EQ(f.Codes(), before);
}

TEST(MspViews, ViewsAndTablesOfTheTemplateApplyAndMissingOnesRaise)
{
    MspFixture f;
    f.NewPlan();
    // The view is unknown until the template items are installed, whereas "Gantt Chart" is there
    // from the start.
    EXPECT_EQ(ErrorOf([&] { f.app->ViewApply("Vek"); }), msp::kMethodFailed);
    f.app->ViewApply("Gantt Chart");
    f.InstallItems();
    f.NewPlan();
    f.app->ViewApply("Vek");
    f.app->ViewApply("Vek_PT");
    EXPECT_EQ(f.app->CurrentView(), "Vek_PT");
    // Installing the items does not make every name valid: a view that is not among them still
    // raises.
    EXPECT_EQ(ErrorOf([&] { f.app->ViewApply("Diza DI"); }), msp::kMethodFailed);
    f.app->TableLayout(901, {5, 2});
    EXPECT_EQ(f.app->LayoutCalls().size(), 1u);
}

TEST(MspApplicationCommands, SummaryInfoSelectionAndBaseline)
{
    MspFixture f;
    msp::Project& p = f.NewPlan();
    msp::Task& a = p.Tasks().Add("A");
    p.Tasks().AddBlank();
    p.Tasks().Add("B").SetDuration("2d");

    msp::SummaryInfoArgs bad;
    bad.title = "never set";
    // The unknown calendar spoils the whole call. The title is valid and still must not be stored,
    // so the arguments are checked before any is applied.
    bad.calendar = "Nope";
    EXPECT_EQ(ErrorOf([&] { f.app->ProjectSummaryInfo(bad); }), msp::kArgumentNotValid);
    EXPECT_EQ(p.Info().title, "");

    // Outline rows are opened up first so that the selection does not depend on what was
    // collapsed.
    f.app->OutlineShowAllTasks();
    f.app->SelectAll();
    ASSERT_EQ(f.app->ActiveSelection().tasks.size(), 3u); // the blank row is a selected entry too
    // Code that walks the selection must expect null entries, one for each blank row.
    EXPECT_EQ(f.app->ActiveSelection().tasks[1], nullptr);

    EXPECT_TRUE(a.BaselineStart().IsNA());
    f.app->BaselineSave(true, 0, 0);
    // Saving the baseline copies the present dates, and the blank row between A and B does not
    // stop it.
    EXPECT_EQ(a.BaselineStart(), a.Start());
    EXPECT_EQ(p.Tasks().Item(3)->BaselineFinish(), p.Tasks().Item(3)->Finish());
    f.app->FileClose(0);
    // Closing the plan empties the selection, so no pointers to its tasks are left in it.
    EXPECT_TRUE(f.app->ActiveSelection().tasks.empty());
}
