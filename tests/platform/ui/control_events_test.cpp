// SPDX-License-Identifier: MIT
// The events the program relies on: Change on real text changes, Click of check boxes and lists set by
// code, option buttons, focus, DropDown, timers, and commands through the busy guard.

#include "platform/runtime/runtime_error.h"
#include "platform/ui/basic_controls.h"
#include "platform/ui/common_dialog_control.h"
#include "platform/ui/control_array.h"
#include "platform/ui/list_controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tab_strip.h"
#include "platform/ui/testing/scripted_ports.h"
#include "platform/ui/text_box.h"
#include "platform/ui/timer_control.h"
#include "platform/ui/toolbar.h"
#include "platform/ui/ui_context.h"

#include <gtest/gtest.h>

using namespace ui;
using ui::testing::ScriptedPorts;

namespace
{

// Drives the controls on small forms and checks which handlers run, how often and in what order.
// Most handlers append a line to their form's log, which a test compares with the expected list
// and clears before its next stage. Calls that begin with Set act as program code does, calls that
// begin with User act as the person at the screen, and the two often raise different events.
// Dialogs, timers and the event pump are scripted, so a test decides when a tick, a modal answer
// or a nested command happens.
class fopts : public Form
{
  public:
    explicit fopts(FormInit init) : Form(init, QStringLiteral("fopts"))
    {
        // Option buttons exclude each other within one container. The first three share Frame3,
        // while Other sits alone in Frame1 and keeps its value when they change.
        Option6.SetContainer(Frame3);
        Option7.SetContainer(Frame3);
        Option8.SetContainer(Frame3);
        Other.SetContainer(Frame1);
        // The first box is editable and accepts free text; the second takes only texts that match
        // an entry.
        cbplant.SetStyle(vbComboDropdown);
        cblist.SetStyle(vbComboDropdownList);
        cblist.AddItem("EQ");
        cblist.AddItem("NE");
        // Stored constants come back upper-cased: the handler writes the text it is called for.
        Text1.Change = [this] {
            log.append("Text1 " + Text1.Text());
            // This write calls the handler again from within itself. It settles because the second
            // pass writes an equal text, which is no change: "zps0001" becomes "ZPS0001", and the
            // third write raises nothing.
            Text1.SetText(Text1.Text().toUpper());
        };
        // Every box of the array gets its own handler. The index is captured by value because the
        // handler runs long after this call has returned.
        TextUf.Wire([this](TextBox& box, int index) {
            box.Change = [this, index] { log.append(QStringLiteral("TextUf(%1)").arg(index)); };
        });
        Check1.Click = [this] { log.append(QStringLiteral("Check1 %1").arg(Check1.Value())); };
        Option6.Click = [this] { log.append("Option6"); };
        Option7.Click = [this] { log.append("Option7"); };
        cbplant.Click = [this] { log.append("cbplant click " + cbplant.Text()); };
        cbplant.Change = [this] { log.append("cbplant change " + cbplant.Text()); };
        cblist.Click = [this] { log.append("cblist click " + cblist.Text()); };
        List1.Click = [this] { log.append(QStringLiteral("List1 %1").arg(List1.ListIndex())); };
        SSTab1.Click = [this](int previous) { log.append(QStringLiteral("SSTab1 from %1").arg(previous)); };
        Text1.GotFocus = [this] { log.append("Text1 got"); };
        Text1.LostFocus = [this] { log.append("Text1 lost"); };
        cbplant.GotFocus = [this] { log.append("cbplant got"); };
        cbplant.LostFocus = [this] { log.append("cbplant lost"); };
        SSTab1.SetTabs(3);
    }
    Frame Frame1{*this, "Frame1"};
    Frame Frame3{*this, "Frame3"};
    TextBox Text1{*this, "Text1"};
    // The bounds are inclusive: indexes 0, 1 and 2 exist, and 3 raises an error.
    ControlArray<TextBox> TextUf{*this, "TextUf", 0, 2};
    CheckBox Check1{*this, "Check1"};
    OptionButton Option6{*this, "Option6"};
    OptionButton Option7{*this, "Option7"};
    OptionButton Option8{*this, "Option8"};
    OptionButton Other{*this, "Other"};
    ComboBox cbplant{*this, "cbplant"};
    ComboBox cblist{*this, "cblist"};
    ListBox List1{*this, "List1"};
    TabStrip SSTab1{*this, "SSTab1"};
    QStringList log;
};

struct Ui {
    // Declared before the context, which takes its ports on construction, and therefore destroyed
    // after it.
    ScriptedPorts script;
    UiContext ui{script.ports()};
};

} // namespace

TEST(ControlEvents, ChangeRunsOncePerRealChangeAndReentrantWritesSettle)
{
    Ui t;
    auto& f = t.ui.Add<fopts>();
    f.Text1.SetText("zps0001");
    EXPECT_EQ(f.Text1.Text(), "ZPS0001");
    EXPECT_EQ(f.log, QStringList({"Text1 zps0001", "Text1 ZPS0001"})) << "once for the write, once for the rewrite";

    f.log.clear();
    f.Text1.SetText("ZPS0001");
    EXPECT_TRUE(f.log.isEmpty()) << "an equal text is no change";
    // Typing first moves the focus to the box, which the writes by code above do not do, and it
    // replaces the old text.
    f.Text1.UserType("abc");
    EXPECT_EQ(f.log, QStringList({"Text1 got", "Text1 abc", "Text1 ABC"}));

    f.log.clear();
    // The second, equal write is silent. Replacing the empty selection in box 0 inserts "pre" and
    // counts as a change of its text.
    f.TextUf(2).SetText("X");
    f.TextUf(2).SetText("X");
    f.TextUf(0).SetSelText("pre");
    EXPECT_EQ(f.log, QStringList({"TextUf(2)", "TextUf(0)"}));
    EXPECT_THROW(f.TextUf(3), rt::RuntimeError);
}

TEST(ControlEvents, SelectionOfATextBox)
{
    Ui t;
    auto& f = t.ui.Add<fopts>();
    f.TextUf(1).SetText("Project Definition");
    f.TextUf(1).SetSelStart(8);
    // The length is cut to what is left: the text has 18 characters, so from position 8 at most 10
    // can be selected. After the replacement the caret stands behind the new word, at 8 + 4 = 12.
    f.TextUf(1).SetSelLength(99);
    EXPECT_EQ(f.TextUf(1).SelText(), "Definition");
    f.TextUf(1).SetSelText("Plan");
    EXPECT_EQ(f.TextUf(1).Text(), "Project Plan");
    EXPECT_EQ(f.TextUf(1).SelStart(), 12);
}

TEST(ControlEvents, CheckBoxesClickWhenCodeSetsThemOptionButtonsDoNot)
{
    Ui t;
    auto& f = t.ui.Add<fopts>();
    f.Check1.SetValue(vbChecked);
    // Four operations give three clicks, because setting the value it already has raises nothing.
    // The user's click then turns 1 into 0.
    f.Check1.SetValue(vbChecked);
    f.Check1.UserClick();
    f.Check1.SetValue(vbGrayed);
    EXPECT_EQ(f.log, QStringList({"Check1 1", "Check1 0", "Check1 2"}));
    EXPECT_THROW(f.Check1.SetValue(3), rt::RuntimeError);

    f.log.clear();
    f.Other.SetValue(true);
    f.Option6.SetValue(true);
    f.Option7.SetValue(true);
    EXPECT_TRUE(f.log.isEmpty()) << "selecting by code raises nothing";
    EXPECT_FALSE(f.Option6.Value());
    EXPECT_TRUE(f.Option7.Value());
    EXPECT_TRUE(f.Other.Value()) << "another frame is another group";

    f.Option6.UserClick();
    // A click on the option already selected raises no second event.
    f.Option6.UserClick();
    EXPECT_EQ(f.log, QStringList({"Option6"}));
    EXPECT_FALSE(f.Option7.Value());
}

TEST(ControlEvents, ListIndexSetByCodeClicksAndComboTextFollows)
{
    Ui t;
    auto& f = t.ui.Add<fopts>();
    f.cbplant.AddItem("1000 > Hamburg");
    f.cbplant.AddItem("2000 > Lisboa");
    // Choosing by index raises Click and not Change, and repeating the same index raises nothing.
    f.cbplant.SetListIndex(1);
    f.cbplant.SetListIndex(1);
    EXPECT_EQ(f.cbplant.Text(), "2000 > Lisboa");
    // Writing the text raises Change even when it moves the index to an entry. The box keeps the
    // spelling that was written, not that of the entry.
    f.cbplant.SetText("1000 > HAMBURG");
    EXPECT_EQ(f.cbplant.ListIndex(), 0) << "a text equal to an entry, case aside, selects it";
    f.cbplant.SetText("3000");
    EXPECT_EQ(f.cbplant.ListIndex(), -1) << "an editable box does not keep its index for a typed text";
    // Clearing removes the entries but leaves the text of an editable box alone, and no event
    // follows.
    f.cbplant.Clear();
    EXPECT_EQ(f.cbplant.Text(), "3000");
    EXPECT_EQ(f.log,
              QStringList({"cbplant click 2000 > Lisboa", "cbplant change 1000 > HAMBURG", "cbplant change 3000"}));

    f.log.clear();
    // The fixed list works the other way: a match raises Click, and the text becomes the entry's
    // own spelling, "NE".
    f.cblist.SetText("ne");
    EXPECT_EQ(f.cblist.ListIndex(), 1);
    EXPECT_EQ(f.cblist.Text(), "NE");
    try {
        f.cblist.SetText("LIKE");
        FAIL() << "a drop-down list took a text it does not hold";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), 383);
    }
    f.List1.AddItem("b");
    // Inserting at 0 puts "a" ahead of "b", so index 0 is "a" below.
    f.List1.AddItem("a", 0);
    f.List1.SetListIndex(0);
    // Unlike an option button, a list reports a user's click on the row that is already selected.
    f.List1.UserClick(0);
    EXPECT_EQ(f.List1.Text(), "a");
    // The handler receives the tab that was left, here 0. Setting the same tab again is silent.
    f.SSTab1.SetTab(2);
    f.SSTab1.SetTab(2);
    EXPECT_EQ(f.log, QStringList({"cblist click NE", "List1 0", "List1 0", "SSTab1 from 0"}));
}

TEST(ControlEvents, FocusMovesWithLostFocusBeforeGotFocus)
{
    Ui t;
    auto& f = t.ui.Add<fopts>();
    EXPECT_THROW(f.Text1.SetFocus(), rt::RuntimeError) << "a hidden form cannot take the focus";
    // The form has to be visible before any of its controls can take the focus.
    f.Show();
    f.Text1.SetFocus();
    f.cbplant.UserPick(0);
    EXPECT_EQ(f.log, QStringList({"Text1 got"})) << "no entry 0: nothing happens";
    // Typing into another control moves the focus first, so the lost and got events both come
    // before the change.
    f.cbplant.UserType("x");
    f.Text1.SetFocus();
    EXPECT_EQ(f.log,
              QStringList({"Text1 got", "Text1 lost", "cbplant got", "cbplant change x", "cbplant lost", "Text1 got"}));
    // A disabled control treats the two sides differently: code that asks for the focus gets an
    // error, while the user's typing is turned down with false.
    f.Text1.SetEnabled(false);
    EXPECT_THROW(f.Text1.SetFocus(), rt::RuntimeError);
    EXPECT_FALSE(f.Text1.UserType("refused"));
}

namespace
{

class fvalues : public Form
{
  public:
    fvalues(FormInit init, Form& dialog) : Form(init, QStringLiteral("fvalues"))
    {
        // The list is filled when it opens; the handler may need a modal logon first.
        cbcoarea.DropDown = [this, &dialog] {
            // The modal show returns once the dialog is hidden, so the entry is added after the
            // logon and before the list opens. The dialog is held by reference and must outlive
            // this handler.
            dialog.Show(vbModal);
            cbcoarea.AddItem("1000 > Controlling area");
        };
    }
    ComboBox cbcoarea{*this, "cbcoarea"};
};

class flogon : public Form
{
  public:
    explicit flogon(FormInit init) : Form(init, QStringLiteral("flogon")) {}
};

} // namespace

TEST(ControlEvents, DropDownRunsBeforeTheListOpensAndMayShowAModalDialog)
{
    Ui t;
    auto& logon = t.ui.Add<flogon>();
    // The logon form is created first because the handler of this one refers to it.
    auto& f = t.ui.Add<fvalues>(logon);
    f.Show();
    // The script plays the user who finishes the dialog; hiding it lets the modal show return.
    t.script.display.OnModal("flogon", [](Form& d) { d.Hide(); });
    EXPECT_TRUE(f.cbcoarea.UserDropDown());
    // The pick succeeds only because the handler has filled the list by now.
    EXPECT_TRUE(f.cbcoarea.UserPick(0));
    EXPECT_EQ(f.cbcoarea.Text(), "1000 > Controlling area");
    EXPECT_EQ(t.script.display.shown(), QStringList({"fvalues", "flogon (modal)"}));
}

namespace
{

class fmainwin : public Form
{
  public:
    explicit fmainwin(FormInit init) : Form(init, QStringLiteral("fmainwin"))
    {
        Timer1.SetInterval(30);
        // The interval alone does not start the timer; a test has to enable it.
        Timer1.SetEnabled(false);
        Timer1.Timer = [this] { ++ticks; };
        mimportar.Click = [this] {
            log.append("mimportar");
            // Lets the event pump run while this command is still in progress, which is where a
            // test tries to start a second one.
            Context().DoEvents();
        };
        mopcoes.Click = [this] { log.append("mopcoes"); };
        mprojeto.Click = [this] { log.append("mprojeto opened"); };
        Toolbar1.AddButton("Opcoes", tbrDefault, 9);
        Toolbar1.AddButton({}, tbrSeparator);
        // Positions count from 1 and include the separator, so this button is number 3 and
        // "Consolidado" is its entry 2.
        auto curve = Toolbar1.AddButton("CurvaS", tbrDropdown, 13);
        curve.AddButtonMenu("Simples...", "Simples");
        curve.AddButtonMenu("Consolidado...", "Consolidado");
        Toolbar1.ButtonClick = [this](ToolbarButton b) { log.append("button " + b.Key()); };
        Toolbar1.ButtonMenuClick = [this](ButtonMenu m) { log.append("entry " + m.Key()); };
        StatusBar1.AddPanel();
        StatusBar1.AddPanel("conectar", "Disconnected ");
        StatusBar1.PanelDblClick = [this](StatusPanel p) { log.append("panel " + p.Key()); };
        // Turns a cancelled dialog into an error that the caller has to catch.
        CommonDialog1.SetCancelError(true);
    }
    TimerControl Timer1{*this, "Timer1"};
    // The parent menu is declared before its entries because they take it in their constructors. A
    // caption of "-" makes a separator.
    Menu mprojeto{*this, "mprojeto", "Projeto"};
    Menu mimportar{mprojeto, "mimportar", "Importar PS..."};
    Menu m21{mprojeto, "m21", "-"};
    Menu mopcoes{mprojeto, "mopcoes", "Opções"};
    Toolbar Toolbar1{*this, "Toolbar1"};
    StatusBar StatusBar1{*this, "StatusBar1"};
    CommonDialog CommonDialog1{*this, "CommonDialog1"};
    QStringList log;
    int ticks = 0;
};

} // namespace

TEST(ControlEvents, TimersTickOnlyWhileEnabledAndLoaded)
{
    Ui t;
    auto& f = t.ui.Add<fmainwin>();
    f.Show();
    t.script.timers.TickRunning();
    EXPECT_EQ(f.ticks, 0);
    f.Timer1.SetEnabled(true);
    t.script.timers.TickRunning();
    t.script.timers.TickRunning();
    EXPECT_EQ(f.ticks, 2);
    // Unloading stops the timer although it is still enabled. The form object itself stays
    // readable, so its tick count can be checked afterwards.
    Unload(f);
    t.script.timers.TickRunning();
    EXPECT_EQ(f.ticks, 2);
    EXPECT_EQ(t.script.timers.running(), 0);
}

TEST(ControlEvents, MenusToolbarAndStatusBarRefuseASecondCommandWhileOneRuns)
{
    Ui t;
    auto& f = t.ui.Add<fmainwin>();
    f.Show();
    // This runs inside the handler of mimportar, while the guard is held. Menu, button, button
    // entry and status panel are each turned down, which makes the four refusals counted below.
    t.script.pump.OnDoEvents([&] {
        EXPECT_FALSE(f.mopcoes.UserClick());
        EXPECT_FALSE(f.Toolbar1.UserClickButton(1));
        EXPECT_FALSE(f.Toolbar1.UserClickButtonMenu(3, 2));
        EXPECT_FALSE(f.StatusBar1.UserDblClickPanel(2));
    });
    EXPECT_TRUE(f.mprojeto.UserClick());
    EXPECT_TRUE(f.mimportar.UserClick());
    EXPECT_EQ(f.log, QStringList({"mprojeto opened", "mimportar"}));
    EXPECT_EQ(t.ui.busy().refused(), 4);

    f.log.clear();
    // With no command running, a refusal now has its cause in the item itself: a separator or a
    // disabled entry.
    EXPECT_FALSE(f.m21.UserClick()) << "a separator";
    f.mopcoes.SetEnabled(false);
    EXPECT_FALSE(f.mopcoes.UserClick());
    EXPECT_FALSE(f.Toolbar1.UserClickButton(2)) << "a separator button";
    // The guard was released when the import command returned, so commands are accepted again.
    EXPECT_TRUE(f.Toolbar1.UserClickButton(3));
    EXPECT_TRUE(f.Toolbar1.UserClickButtonMenu(3, 2));
    EXPECT_TRUE(f.StatusBar1.UserDblClickPanel(2));
    EXPECT_EQ(f.log, QStringList({"button CurvaS", "entry Consolidado", "panel conectar"}));
    EXPECT_EQ(f.Toolbar1.Buttons("CurvaS").ButtonMenus(1).Text(), "Simples...");
    EXPECT_EQ(f.StatusBar1.Panels("conectar").Index(), 2);
    EXPECT_THROW(f.StatusBar1.Panels(4), rt::RuntimeError);
}

TEST(ControlEvents, TheCommonDialogControlKeepsItsFileNameAndRaises32755OnCancel)
{
    Ui t;
    auto& f = t.ui.Add<fmainwin>();
    // Answers are queued in order: the first dialog gets the file, the second is cancelled.
    t.script.dialogs.Choose("/plans/Alpha.xml").Cancel();
    f.CommonDialog1.SetDialogTitle("Open");
    f.CommonDialog1.SetFilter("Project|*.xml");
    EXPECT_TRUE(f.CommonDialog1.ShowOpen());
    EXPECT_EQ(f.CommonDialog1.FileTitle(), "Alpha.xml");
    try {
        f.CommonDialog1.ShowOpen();
        FAIL() << "cancel did not raise";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.number(), rt::kCancelSelected);
    }
    // Cancelling leaves the earlier file name in place. The second request, at index 1, also
    // carried it, so the dialog opened with the last choice.
    EXPECT_EQ(f.CommonDialog1.FileName(), "/plans/Alpha.xml");
    EXPECT_EQ(t.script.dialogs.requests().at(1).state.FileName, "/plans/Alpha.xml");
}
