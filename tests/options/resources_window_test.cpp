// SPDX-License-Identifier: MIT
// The resources window against a fresh simulated system and the planning application: the value lists,
// the selection sent for plant and category, the list of work centers and the resources they become.

#include "core/app.h"
#include "core/fvek.h"
#include "core/testing/app_fixture.h"
#include "options/fresources.h"
#include "platform/ui/testing/form_snapshot.h"

#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{

// Opens the resources window on a simulated SAP system and follows work centers from the selection
// sent, through the list rows, to resources in a plan. Window logs on, opens the form from its
// menu command and then empties the call log, so the calls a test inspects are its own. Tests set
// the two filters, raise Update to fill the list, select rows and raise Add. Answers to message
// boxes and dialogs must be queued before the click that shows them. Tests about opening or
// connecting build a TestApp themselves, because Window is already logged on.
struct Window {
    Window() : t(coretest::WithSapSystem())
    {
        EXPECT_TRUE(t.LogOn());
        t->fvek().mrecursos.Click.Raise();
        t.sap->system->ClearCalls();
    }
    QString Status() { return t->fvek().StatusBar1.Panels(1).Text(); }
    // Returns the selection lines of the latest call. At least one call must have been logged
    // since the constructor cleared them, because last() needs a list that is not empty.
    QStringList LastOptions()
    {
        return coretest::TableColumn(t.sap->system->calls().last().tables.value(QStringLiteral("OPTIONS")),
                                     QStringLiteral("TEXT"));
    }
    msp::Project& NewPlan()
    {
        msp::Project& plan = t->msproject.State().FileNew();
        return plan;
    }
    // Row numbers start at 1. Rows selected earlier stay selected, so a second call adds to the
    // selection.
    void Select(std::initializer_list<int> rows)
    {
        for (int row : rows)
            w.ListView1.ListItems(row).SetSelected(true);
    }

    // Must stay declared before w: members are initialized in declaration order, and w is bound
    // through t.
    TestApp t;
    fresources& w = t->fresources();
};

} // namespace

TEST(ResourcesWindow, OpensWithTheStoredFiltersAndFillsItsListsOnce)
{
    TestApp t(coretest::WithSapSystem());
    // The filters are read from the settings when the window opens, so they are set before the
    // menu command is raised.
    t->settings.WCPlant = QStringLiteral("2100");
    t->settings.WCCategory = QStringLiteral("0005");
    // Only queued here; opening the window needs no connection, and the first value list uses the
    // logon.
    t.QueueLogon();
    t->fvek().mrecursos.Click.Raise();
    fresources& w = t->fresources();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(w.cbplantnet.Text(), QStringLiteral("2100"));
    EXPECT_EQ(w.cbwccategory.Text(), QStringLiteral("0005"));
    EXPECT_EQ(w.cadd.ToolTipText(), QStringLiteral("Add selected resources to active project"));

    ASSERT_TRUE(w.cbplantnet.UserDropDown());
    EXPECT_EQ(w.cbplantnet.List(0), QStringLiteral("2100 > Planta São Paulo"));
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(), QStringLiteral("%1 Plant").arg(w.cbplantnet.ListCount()));
    ASSERT_TRUE(w.cbwccategory.UserDropDown());
    EXPECT_EQ(w.cbwccategory.List(2), QStringLiteral("0007 > Labor group"));
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(), QStringLiteral("3 Category"));
    const qsizetype reads = t.sap->system->calls().size();
    // A marker text: had the second opening run the fill again, the panel would show a count in
    // its place.
    t->fvek().StatusBar1.Panels(1).SetText(QStringLiteral("kept"));
    ASSERT_TRUE(w.cbplantnet.UserDropDown());
    // The list is filled already, so opening it again sends no further call.
    EXPECT_EQ(t.sap->system->calls().size(), reads);
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(), QStringLiteral("kept"));
}

TEST(ResourcesWindow, TheCategoryListThatConnectsIsReadInTheLogonLanguage)
{
    TestApp t(coretest::WithSapSystem());
    t.QueueLogon();
    ASSERT_TRUE(t->fvek().mrecursos.UserClick());
    fresources& w = t->fresources();
    // No connection exists yet, so this opening has to log on before it can read.
    ASSERT_TRUE(w.cbwccategory.UserDropDown());
    EXPECT_TRUE(t->sap.gConnected);
    // The same three entries appear as when the plant list had connected beforehand, so logging on
    // in the middle of the opening costs no rows.
    EXPECT_EQ(w.cbwccategory.ListCount(), 3);
    EXPECT_EQ(t->fvek().StatusBar1.Panels(1).Text(), QStringLiteral("3 Category"));
}

TEST(ResourcesWindow, UpdateSendsOneSelectionLinePerFilter)
{
    struct Case {
        const char* plant;
        const char* category;
        QStringList lines;
        int rows;
    };
    // Without filters a single empty line is sent and all 7 rows return. With both, the plant line
    // comes first and the category line starts with AND; text after the arrow is not sent, so
    // "0005 > Person" becomes '0005'.
    const Case cases[] = {
        {"", "", {QString()}, 7},
        {"2100 > Planta São Paulo", "", {QStringLiteral("WERKS EQ '2100'")}, 4},
        {"", "0001", {QStringLiteral("VERWE EQ '0001'")}, 2},
        {"2100", "0005 > Person", {QStringLiteral("WERKS EQ '2100'"), QStringLiteral("AND VERWE EQ '0005'")}, 2},
    };
    for (const Case& c : cases) {
        Window x;
        // UTF-8 is needed here because a plant name in the table holds a letter outside ASCII.
        x.w.cbplantnet.SetText(QString::fromUtf8(c.plant));
        x.w.cbwccategory.SetText(QString::fromUtf8(c.category));
        x.w.cupdate.Click.Raise();
        EXPECT_EQ(x.LastOptions(), c.lines) << c.plant << c.category;
        EXPECT_EQ(x.w.ListView1.Count(), c.rows) << c.plant << c.category;
        EXPECT_EQ(x.Status(), QStringLiteral("%1 Work Center").arg(c.rows));
    }
}

TEST(ResourcesWindow, UpdateLaysOutTheColumnsAndCutsTheRows)
{
    Window x;
    x.w.cbplantnet.SetText(QStringLiteral("2100"));
    x.w.cupdate.Click.Raise();
    // Update also writes the filters back to the settings, an empty one included.
    EXPECT_EQ(x.t->settings.WCPlant, QStringLiteral("2100"));
    EXPECT_EQ(x.t->settings.WCCategory, QString());
    EXPECT_EQ(x.w.LabelProj(0).Caption(), QStringLiteral("Plant"));
    EXPECT_EQ(x.w.LabelProj(1).Caption(), QStringLiteral("Work Center Category"));
    EXPECT_EQ(x.w.cbwccategory.ToolTipText(), QStringLiteral("Work Center Category"));
    ui::ListView& list = x.w.ListView1;
    ASSERT_EQ(list.ColumnCount(), 15);
    EXPECT_EQ(list.ColumnHeaders(1).Text(), QStringLiteral("Row"));
    EXPECT_EQ(list.ColumnHeaders(1).Width(), 580);
    // Headers count from 1 and the row number takes the first, so key C1 sits on header 2 and its
    // values are in SubItems(1).
    EXPECT_EQ(list.ColumnHeaders(2).Key(), QStringLiteral("C1"));
    EXPECT_EQ(list.ColumnHeaders(2).Text(), QStringLiteral("Work Center"));
    EXPECT_EQ(list.ColumnHeaders(2).Width(), 1100);
    EXPECT_EQ(list.ColumnHeaders(3).Width(), 700) << "Plant: five characters";
    EXPECT_EQ(list.View(), ui::lvwReport);
    EXPECT_TRUE(list.MultiSelect());
    ui::ListItem first = list.ListItems(1);
    EXPECT_EQ(first.Key(), QStringLiteral("R1"));
    EXPECT_EQ(first.Text(), QStringLiteral("1"));
    // The trailing blank shows that cells are cut at the field's width and not trimmed.
    EXPECT_EQ(first.SubItems(1), QStringLiteral("ENG-MEC "));
    EXPECT_EQ(first.SubItems(2), QStringLiteral("2100"));
    EXPECT_EQ(first.SubItems(3), QStringLiteral("0005"));
}

TEST(ResourcesWindow, AddAsksAndCreatesResourcesWithTheirGroup)
{
    Window x;
    msp::Project& plan = x.NewPlan();
    // Added beforehand so that one of the selected work centers already has a resource of its
    // name.
    plan.Resources().Add(QStringLiteral("SOLDA"));
    x.w.cbplantnet.SetText(QStringLiteral("2100"));
    x.w.cupdate.Click.Raise();
    // Row 4 is SOLDA, which the question still lists although no second resource will be made for
    // it.
    x.Select({1, 2, 4});
    x.t.script.msgbox.Answer(ui::vbYes);
    x.w.cadd.Click.Raise();
    ASSERT_EQ(x.t.script.msgbox.prompts().size(), 1);
    const ui::MsgBoxPrompt& box = x.t.script.msgbox.prompts()[0];
    // The names appear without the padding their list cells carry.
    EXPECT_EQ(box.prompt, QStringLiteral("Would you like to add the selected resources ENG-MEC ENG-ELE SOLDA\r\n to ") +
                              plan.Name() + QLatin1Char('?'));
    EXPECT_EQ(box.style, ui::vbYesNo | ui::vbQuestion);
    // One resource existed and two are new, which gives 3; the new ones follow SOLDA and take
    // their plant as the group.
    ASSERT_EQ(plan.Resources().Count(), 3) << "SOLDA exists already";
    EXPECT_EQ(plan.Resources().Item(2)->Name(), QStringLiteral("ENG-MEC"));
    EXPECT_EQ(plan.Resources().Item(2)->Group(), QStringLiteral("2100"));
    EXPECT_EQ(plan.Resources().Item(3)->Name(), QStringLiteral("ENG-ELE"));
    EXPECT_EQ(x.Status(), QStringLiteral("2 resources added to ") + plan.Name());

    // Add asks again although nothing is left to create. With no resource added, the status is
    // emptied and does not report a count of 0.
    x.t.script.msgbox.Answer(ui::vbYes);
    x.w.cadd.Click.Raise();
    EXPECT_EQ(plan.Resources().Count(), 3) << "existing names are skipped";
    EXPECT_EQ(x.Status(), QString());
}

TEST(ResourcesWindow, ManySelectedNameThreeThenDotsAndNoneAsksNothing)
{
    Window x;
    msp::Project& plan = x.NewPlan();
    // The language is switched after the window has opened, so the question must follow the
    // settings as they are at the click.
    x.t->settings.OptEN = false;
    x.t->settings.OptPT = true;
    x.w.cupdate.Click.Raise();
    // Five names are selected: the first three are written out and dots stand for the rest. Three
    // selected names, as in the test above, get no dots.
    x.Select({1, 2, 3, 4, 5});
    x.t.script.msgbox.Answer(ui::vbNo);
    x.w.cadd.Click.Raise();
    EXPECT_EQ(x.t.script.msgbox.texts(),
              QStringList(QStringLiteral("Deseja adicionar os recursos selecionados ENG-MEC ENG-ELE MONTAGEM...\r\n "
                                         "ao projeto ") +
                          plan.Name() + QLatin1Char('?')));
    EXPECT_EQ(plan.Resources().Count(), 0);
    EXPECT_EQ(x.t->startup.gMSProject->InterfaceLanguage(), msp::Application::Language::Portuguese)
        << "the window speaks to the planning application in the program's language";

    // Deselecting everything leaves the list filled, so this Add meets an empty selection and not
    // an empty list.
    for (ui::ListItem item : x.w.ListView1.AllItems())
        item.SetSelected(false);
    x.w.cadd.Click.Raise();
    // Still the one prompt from before, so the second click asked nothing.
    EXPECT_EQ(x.t.script.msgbox.prompts().size(), 1);
}

TEST(ResourcesWindow, AddWithAnEmptyListUpdatesFirstAndWithoutAPlanAsksForOne)
{
    Window x;
    // Queued first because Add, finding no open plan, shows the plan dialog during the click.
    x.t.script.dialogs.Cancel();
    x.w.cadd.Click.Raise();
    EXPECT_EQ(x.w.ListView1.Count(), 7) << "Update ran first";
    EXPECT_EQ(x.t.script.dialogs.requests().size(), 1) << "the plan dialog was shown";
    // Cancelling the plan dialog ends Add before the question about resources is reached.
    EXPECT_TRUE(x.t.script.msgbox.prompts().isEmpty());
}

TEST(ResourcesWindow, ResizeKeepsTheBoxesBetweenTheirLimits)
{
    struct Case {
        int width, combo, buttons;
    };
    // At 3000 the boxes stop at their minimum of 860 and at 10000 at their maximum of 4900. The
    // buttons keep 1660 to the right of the box width throughout, for example 3000 + 1660 = 4660.
    for (const Case c : {Case{3000, 860, 2520}, Case{6000, 3000, 4660}, Case{10000, 4900, 6560}}) {
        TestApp t;
        fresources& w = t->fresources();
        w.SetClientSize(c.width, 5000);
        // Called directly, since the window is not shown in this test.
        w.Form_Resize();
        EXPECT_EQ(w.cbplantnet.Width(), c.combo) << c.width;
        EXPECT_EQ(w.cbwccategory.Width(), c.combo) << c.width;
        EXPECT_EQ(w.cupdate.Left(), c.buttons) << c.width;
        EXPECT_EQ(w.cadd.Left(), c.buttons) << c.width;
        EXPECT_EQ(w.ListView1.Top(), 840);
        // The list starts at 840 and takes all the height below, here 4160.
        EXPECT_EQ(w.ListView1.Height(), 5000 - 840);
        EXPECT_EQ(w.ListView1.Width(), c.width);
    }
}

TEST(ResourcesWindow, Screenshot)
{
    Window x;
    x.w.SetClientSize(9000, 4200);
    x.w.cbplantnet.SetText(QStringLiteral("2100"));
    x.w.cupdate.Click.Raise();
    ui::testing::SaveFormPng(x.w, QStringLiteral("fresources"));
}

TEST(ResourcesWindow, ResourcesAndOptionsCommandsNeedNoConnection)
{
    TestApp t(coretest::WithSapSystem());
    // The options dialog is modal, so its command returns only once this handler has hidden it.
    t.script.display.OnModal(QStringLiteral("fopcoes"), [](ui::Form& f) { f.Hide(); });
    t->fvek().mopcoes.Click.Raise();
    t->fvek().mrecursos.Click.Raise();
    // Exactly one entry is expected, which also rules out a second or a modeless showing.
    EXPECT_EQ(t.script.display.shown().filter(QStringLiteral("fopcoes")),
              QStringList(QStringLiteral("fopcoes (modal)")));
    EXPECT_TRUE(t.script.display.shown().contains(QStringLiteral("fresources")));
    EXPECT_EQ(t.sap->ui.dialogsShown, 0);
    EXPECT_FALSE(t->sap.gConnected);
}
