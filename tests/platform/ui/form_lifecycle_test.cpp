// SPDX-License-Identifier: MIT
// The form lifecycle: lazy load on first touch, nested loads, Unload back to design, modal scripts, MDI.

#include "platform/ui/basic_controls.h"
#include "platform/ui/list_controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/testing/scripted_ports.h"
#include "platform/ui/text_box.h"
#include "platform/ui/ui_context.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace ui;
using ui::testing::ScriptedPorts;

namespace
{

// Drives forms through their life against a scripted display: registered but unloaded, loaded by
// the first touch of a control, unloaded back to their design values, shown modally and arranged
// as MDI children. The small form classes set design values in their constructors and count or
// trace what their handlers do, so the tests can check the order of events as well as the results.
// Every test builds its own ports and context, so no form or script carries over to the next.
class fsecond;

// Its Load touches its own controls and, when asked, a second form whose Load touches this one again.
class ffirst : public Form
{
  public:
    explicit ffirst(FormInit init) : Form(init, QStringLiteral("ffirst"))
    {
        // Writes made inside the constructor are design values: they load nothing, and they are
        // what Unload brings back.
        Text1.SetText(QStringLiteral("design"));
        List1.AddItem(QStringLiteral("design item"));
        Load = [this] { Form_Load(); };
    }
    TextBox Text1{*this, QStringLiteral("Text1")};
    ListBox List1{*this, QStringLiteral("List1")};
    int loads = 0;
    // Null keeps Load to this form's own controls. It has to be set before the first touch,
    // because Load reads it.
    fsecond* other = nullptr;
    QStringList* trace = nullptr;

  private:
    void Form_Load();
};

class fsecond : public Form
{
  public:
    explicit fsecond(FormInit init, ffirst& first) : Form(init, QStringLiteral("fsecond")), first_(first)
    {
        Load = [this] {
            ++loads;
            // Reading Text1 here happens while ffirst's Load is still running, so it must return
            // the current text and not start that Load again.
            if (first_.trace)
                first_.trace->append(QStringLiteral("fsecond load, ffirst text ") + first_.Text1.Text());
            first_.Text1.SetText(QStringLiteral("from fsecond"));
        };
    }
    Label Label1{*this, QStringLiteral("Label1")};
    int loads = 0;

  private:
    ffirst& first_;
};

void ffirst::Form_Load()
{
    ++loads;
    if (trace)
        trace->append(QStringLiteral("ffirst load"));
    List1.AddItem(QStringLiteral("loaded item"));
    Text1.SetText(Text1.Text() + QStringLiteral(" loaded"));
    // This touch loads fsecond, whose Load runs to its end before the caption is written. It comes
    // last so that the nested Load finds the text "design loaded", and so that its own write to
    // Text1 is not overwritten.
    if (other)
        other->Label1.SetCaption(QStringLiteral("touched by ffirst"));
}

// A dialog with OK and Cancel that hide it.
class fdialog : public Form
{
  public:
    explicit fdialog(FormInit init) : Form(init, QStringLiteral("fdialog"))
    {
        cok.SetDefault(true);
        ccancelar.SetCancel(true);
        cok.Click = [this] {
            // The text is copied into a plain member before hiding, so the caller can read the
            // accepted value without touching a control.
            accepted = Text1.Text();
            Hide();
        };
        ccancelar.Click = [this] { Hide(); };
        QueryUnload = [this](int& cancel, int mode) {
            lastMode = mode;
            // Any nonzero value refuses the close and leaves the form loaded.
            cancel = refuseClose ? 1 : 0;
        };
    }
    TextBox Text1{*this, QStringLiteral("Text1")};
    CommandButton cok{*this, QStringLiteral("cok")};
    CommandButton ccancelar{*this, QStringLiteral("ccancelar")};
    QString accepted;
    bool refuseClose = false;
    int lastMode = -1;
};

// The order of the members matters: the context is built from the ports and is destroyed before
// them.
struct Ui {
    ScriptedPorts script;
    UiContext ui{script.ports()};
};

} // namespace

TEST(FormLifecycle, FirstTouchLoadsOnceAndLoadMayTouchItsOwnControls)
{
    Ui t;
    auto& f = t.ui.Add<ffirst>();
    EXPECT_FALSE(f.Loaded()) << "declaring a form does not load it";
    EXPECT_EQ(f.loads, 0);

    EXPECT_EQ(f.Text1.Text(), "design loaded") << "reading a control loads the form first";
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.List1.ListCount(), 2);
    f.Text1.SetText("x");
    f.Show();
    EXPECT_EQ(f.loads, 1);
}

TEST(FormLifecycle, AWriteToAControlOfAnUnloadedFormLoadsItBeforeTheWrite)
{
    Ui t;
    auto& f = t.ui.Add<ffirst>();
    // The touch runs Load first, so the text goes from "design" to "design loaded" to "imported".
    // Writing first would end in "imported loaded".
    f.Text1.SetText("imported");
    EXPECT_EQ(f.loads, 1);
    EXPECT_EQ(f.Text1.Text(), "imported") << "the write comes after Load, not before it";
}

TEST(FormLifecycle, LoadsThatTouchEachOtherNestOnce)
{
    Ui t;
    QStringList trace;
    auto& first = t.ui.Add<ffirst>();
    auto& second = t.ui.Add<fsecond>(first);
    // Both links are set before Show, since Load reads them, and setting a plain pointer does not
    // load the form.
    first.other = &second;
    first.trace = &trace;

    first.Show();
    EXPECT_EQ(first.loads, 1);
    EXPECT_EQ(second.loads, 1);
    EXPECT_EQ(trace, QStringList({"ffirst load", "fsecond load, ffirst text design loaded"}));
    EXPECT_EQ(first.Text1.Text(), "from fsecond");
    EXPECT_EQ(second.Label1.Caption(), "touched by ffirst");
}

TEST(FormLifecycle, UnloadResetsTheControlsAndTheNextTouchLoadsAgain)
{
    Ui t;
    auto& f = t.ui.Add<ffirst>();
    f.Show();
    f.Text1.SetText("edited");
    f.List1.AddItem("run-time item");
    int unloads = 0;
    f.Unload = [&](int&) { ++unloads; };

    EXPECT_TRUE(Unload(f));
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(f.Loaded());
    EXPECT_TRUE(t.ui.LoadedForms().isEmpty());

    // This read itself starts the second load. The list is back to two rows, the design item and
    // the loaded item, and the run-time item is gone. Loading by touch does not show the form.
    EXPECT_EQ(f.Text1.Text(), "design loaded") << "design text, then Load once more";
    EXPECT_EQ(f.loads, 2);
    EXPECT_EQ(f.List1.ListCount(), 2);
    EXPECT_FALSE(f.Visible());
}

TEST(FormLifecycle, QueryUnloadCanRefuseTheCloseBox)
{
    Ui t;
    auto& f = t.ui.Add<fdialog>();
    f.Show();
    f.Text1.SetText("kept");
    f.refuseClose = true;
    f.UserClose();
    EXPECT_EQ(f.lastMode, vbFormControlMenu);
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(f.Text1.Text(), "kept");
    f.refuseClose = false;
    f.UserClose();
    EXPECT_FALSE(f.Loaded());
}

TEST(FormLifecycle, AModalFormRunsItsScriptAndReturns)
{
    Ui t;
    auto& f = t.ui.Add<fdialog>();
    // The script plays the user while Show is waiting, and it has to end with the form hidden or
    // unloaded. Enter presses the default button, so cok's handler stores the typed text and hides
    // the form.
    t.script.display.OnModal<fdialog>("fdialog", [](fdialog& d) {
        EXPECT_TRUE(d.ShownModal());
        d.Text1.UserType("ZPS0001");
        EXPECT_TRUE(UserPressEnter(d));
    });
    f.Show(vbModal);
    EXPECT_EQ(f.accepted, "ZPS0001");
    EXPECT_FALSE(f.Visible());
    EXPECT_TRUE(f.Loaded()) << "OK hides the dialog; it stays loaded";
    EXPECT_FALSE(f.ShownModal());

    t.script.display.OnModal<fdialog>("fdialog", [](fdialog& d) { d.UserClose(); });
    f.Show(vbModal);
    EXPECT_FALSE(f.Loaded()) << "the close box unloads";
    EXPECT_EQ(t.script.display.shown(), QStringList({"fdialog (modal)", "fdialog (modal)"}));
}

// Showing without a script both records a failure and throws. EXPECT_THROW absorbs the exception,
// which leaves exactly the one recorded failure that EXPECT_NONFATAL_FAILURE demands.
static void ShowModalWithoutScript()
{
    ScriptedPorts script;
    UiContext ui(script.ports());
    auto& f = ui.Add<fdialog>();
    f.SetCaption("Processing Options for MSProject");
    EXPECT_THROW(f.Show(vbModal), ui::testing::ScriptError);
}

static void ScriptThatLeavesTheFormOpen()
{
    ScriptedPorts script;
    UiContext ui(script.ports());
    auto& f = ui.Add<fdialog>();
    script.display.OnModal("fdialog", [](Form&) {});
    EXPECT_THROW(f.Show(vbModal), ui::testing::ScriptError);
}

TEST(FormLifecycle, AModalFormWithoutAFittingScriptFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(ShowModalWithoutScript(), "Processing Options for MSProject");
    EXPECT_NONFATAL_FAILURE(ScriptThatLeavesTheFormOpen(), "still open");
}

namespace
{

class fmain : public Form
{
  public:
    explicit fmain(FormInit init) : Form(init, QStringLiteral("fmain"), FormKind::MdiParent)
    {
        // Sizes are in twips. Two children then tile to 9000 / 2 = 4500 wide or 6000 / 2 = 3000
        // high.
        SetDesignClientSize(9000, 6000);
    }
    Menu mjanela{*this, QStringLiteral("mjanela"), QStringLiteral("Janela")};
};

class fchild : public Form
{
  public:
    fchild(FormInit init, QString name, QStringList& trace) : Form(init, name, FormKind::MdiChild)
    {
        // The handlers hold the caller's list by reference, so it has to exist for as long as the
        // form can raise events.
        Activate = [this, &trace] { trace.append(Name() + QStringLiteral(" activate")); };
        Deactivate = [this, &trace] { trace.append(Name() + QStringLiteral(" deactivate")); };
        Resize = [this] { ++resizes; };
    }
    int resizes = 0;
};

} // namespace

TEST(FormLifecycle, MdiChildrenActivateInsideTheirParentAndArrange)
{
    Ui t;
    QStringList trace;
    auto& parent = t.ui.Add<fmain>();
    auto& a = t.ui.Add<fchild>("fa", trace);
    auto& b = t.ui.Add<fchild>("fb", trace);

    a.Show();
    EXPECT_TRUE(parent.Loaded() && parent.Visible()) << "showing a child shows its parent";
    b.Show();
    // The old child is deactivated before the new one is activated, which gives the last two
    // entries of the trace.
    a.UserActivate();
    EXPECT_EQ(parent.ActiveForm(), &a);
    EXPECT_EQ(t.ui.ActiveForm(), &a);
    EXPECT_EQ(trace, QStringList({"fa activate", "fa deactivate", "fb activate", "fb deactivate", "fa activate"}));

    EXPECT_EQ(parent.ScaleWidth(), 9000);
    EXPECT_EQ(parent.ScaleHeight(), 6000);
    parent.Arrange(vbTileVertical);
    EXPECT_EQ(a.Left(), 0);
    EXPECT_EQ(b.Left(), 4500);
    EXPECT_EQ(b.Width(), 4500);
    EXPECT_EQ(b.Height(), 6000);
    parent.Arrange(vbTileHorizontal);
    EXPECT_EQ(b.Top(), 3000);
    EXPECT_EQ(b.Width(), 9000);
    EXPECT_GE(a.resizes, 3) << "first show and both arrangements";

    parent.PopupMenu(parent.mjanela);
    EXPECT_EQ(t.script.display.popups(), QStringList({"mjanela"}));

    // Clearing the trace isolates the close: it brings one activation of fb and no deactivation of
    // fa.
    trace.clear();
    Unload(a);
    EXPECT_EQ(parent.ActiveForm(), &b) << "closing the active child activates the one before it";
    EXPECT_EQ(trace, QStringList({"fb activate"}));
    Unload(parent);
    EXPECT_FALSE(b.Loaded()) << "unloading the parent unloads its children";
}
