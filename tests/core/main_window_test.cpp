// SPDX-License-Identifier: MIT
// The main window: its state after start-up, the toolbar and status bar dispatch, the View and Window
// commands, resizing and pop-up menus.

#include "core/fbitmap.h"
#include "core/fvek.h"
#include "core/startup.h"
#include "core/testing/app_fixture.h"
#include "platform/msproject/plan_window.h"

#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{
// Runs the real start-up over a fresh app, then acts on the main window as a user would and checks
// its controls, the settings and the scripted display. Started stores the current version text and
// the wish for both bars in the settings before it calls Main, so whatever else start-up should
// find has to be set before Started. Handlers that a test replaces are replaced after it, once the
// window is wired.
fvek& Started(TestApp& t, bool bars = false)
{
    t->settings.SGlobal = AppVersionText();
    t->settings.Tool = bars;
    t->settings.Status = bars;
    Main(t.app);
    return t->fvek();
}
} // namespace

TEST(MainWindow, EmptySettingsGiveTheDesignedWindowWithoutBars)
{
    TestApp t;
    // Set before start-up, because the tooltip of panel 2 is built from this name.
    t.fakes.user->name = QStringLiteral("maria");
    fvek& f = Started(t);
    EXPECT_FALSE(f.Toolbar1.Visible());
    EXPECT_FALSE(f.mtoolbar.Checked());
    EXPECT_FALSE(f.StatusBar1.Visible());
    EXPECT_FALSE(f.mstatusbar.Checked());
    EXPECT_EQ(f.ScaleWidth(), 10620);
    EXPECT_EQ(f.Caption(), QStringLiteral("Vek - Dizezedir oru DAZ E/3 Ziduvuz Evazor"));
    EXPECT_EQ(f.StatusBar1.Panels(2).Text(), QStringLiteral("Disconnected "));
    EXPECT_EQ(f.StatusBar1.Panels(2).ToolTipText(), QStringLiteral("maria is not connected "));
    EXPECT_EQ(f.StatusBar1.Panels(2).Picture(), t->fbitmap().imstatus(0).Picture());
    EXPECT_EQ(f.StatusBar1.Panels(2).Width(), 1700);
    EXPECT_EQ(f.StatusBar1.Panels(3).Width(), 740);
    EXPECT_EQ(f.StatusBar1.Panels(3).Style(), ui::sbrTime);
    EXPECT_FALSE(f.StatusBar1.Panels(3).ToolTipText().isEmpty());
    const Settings& s = t->settings;
    // No language, log mode or detail level was chosen above, so these are the defaults that
    // start-up fills in.
    EXPECT_TRUE(s.OptEN && s.OptELNew && s.OptELMed);
    EXPECT_EQ(QStringList({s.pstipoFS, s.pstipoSS, s.pstipoFF, s.pstipoSF}), QStringList({"FS", "SS", "FF", "SF"}));
    EXPECT_FALSE(f.mescala.Checked());
    EXPECT_FALSE(f.mpastetable.Enabled());
    for (ui::Menu* m : {&f.mescala, &f.mimprimircurvas, &f.mcopiarcurvas, &f.mfecharcurvas, &f.mtable, &f.mfields,
                        &f.mmytable, &f.moptions, &f.mcloseqtable})
        EXPECT_FALSE(m->Enabled()) << m->Name().toStdString();
    EXPECT_TRUE(f.msimples.Enabled());
    EXPECT_FALSE(f.mcurvasr3.Enabled());
    EXPECT_FALSE(f.mverificarpep.Enabled());
    // Button numbers and picture numbers run apart: button 16 shows picture 13. The picture list
    // counts from 1, so 0 on button 4 means no picture.
    EXPECT_EQ(f.Toolbar1.Buttons(16).Image(), 13);
    EXPECT_EQ(f.Toolbar1.Buttons(4).Image(), 0);
    EXPECT_EQ(f.mauxiliogeral.Bitmap(), t->fbitmap().Image1(20).Picture());
    EXPECT_EQ(f.msair.Bitmap(), t->fbitmap().Image1(3).Picture());
}

TEST(MainWindow, EveryCommandHasAPictureOfItsOwn)
{
    TestApp t;
    fvek& f = Started(t, true);
    // Gives the first equal pair as text, or an empty string when all differ, so a failed check
    // names the pair. The numbers are list positions from 0: "0 and 3" means pictures 1 and 4 of
    // the toolbar list, but Image1(0) and Image1(3) of the menu pictures.
    const auto distinct = [](const QList<QImage>& images) {
        for (qsizetype i = 0; i < images.size(); ++i)
            for (qsizetype j = i + 1; j < images.size(); ++j)
                if (images[i] == images[j])
                    return QStringLiteral("%1 and %2 share a picture").arg(i).arg(j);
        return QString();
    };
    QList<QImage> toolbar;
    for (int i = 1; i <= f.ImageList1.Count(); ++i)
        toolbar << f.ImageList1.Picture(i).image;
    EXPECT_EQ(toolbar.size(), 16);
    EXPECT_EQ(distinct(toolbar), QString());
    QList<QImage> menu;
    for (int i = 0; i <= 20; ++i)
        menu << t->fbitmap().Image1(i).Picture().image;
    EXPECT_EQ(distinct(menu), QString());
    EXPECT_NE(f.mqtable.Bitmap().image, f.msair.Bitmap().image) << "Tables Explorer is not Exit";
    // The button is looked up by its key, so the check holds if buttons are renumbered.
    EXPECT_EQ(f.mqtable.Bitmap().image, f.ImageList1.Picture(f.Toolbar1.Buttons(QStringLiteral("QTable")).Image()).image)
        << "a command shows the same picture in its menu and on the toolbar";
}

TEST(MainWindow, StoredGeometryAndBarsAreRestored)
{
    TestApp t;
    Settings& s = t->settings;
    s.fvekLeft = 600;
    s.fvekWidth = 9000;
    fvek& f = Started(t, true);
    EXPECT_TRUE(f.Toolbar1.Visible());
    EXPECT_TRUE(f.mtoolbar.Checked());
    EXPECT_EQ(f.Left(), 600);
    EXPECT_EQ(f.Width(), 9000);
    // Panel 1 gets the window width less 2680, which is 6320 here.
    EXPECT_EQ(f.StatusBar1.Panels(1).Width(), 9000 - 2680);
    f.mtoolbar.UserClick();
    EXPECT_FALSE(f.Toolbar1.Visible());
    EXPECT_FALSE(s.Tool);
    f.mtoolbar.UserClick();
    EXPECT_TRUE(f.Toolbar1.Visible() && s.Tool && f.mtoolbar.Checked());
    f.mstatusbar.UserClick();
    EXPECT_FALSE(f.StatusBar1.Visible() || s.Status || f.mstatusbar.Checked());
}

TEST(MainWindow, NarrowWindowLeavesPanelOneAlone)
{
    TestApp t;
    fvek& f = Started(t);
    f.UserResize(6000, 4000);
    EXPECT_EQ(f.StatusBar1.Panels(1).Width(), 6000 - 2680);
    // At this width nothing is left for panel 1 (2680 - 2680 = 0), so it keeps the 3320 it got
    // from the resize to 6000.
    f.UserResize(2680, 4000);
    EXPECT_EQ(f.StatusBar1.Panels(1).Width(), 6000 - 2680);
}

TEST(MainWindow, ToolbarKeysRunTheirMenuCommands)
{
    TestApp t;
    fvek& f = Started(t, true);
    QStringList ran;
    // Puts a recorder in place of the handler of each menu item that can run a command; submenus
    // and separators are passed over. msair, mtoolbar and mstatusbar keep their own handlers, and
    // the Exit check at the end depends on that.
    for (ui::Control* c : f.Controls())
        if (auto* m = dynamic_cast<ui::Menu*>(c);
            m && m->Items().isEmpty() && !m->IsSeparator() && m != &f.msair && m != &f.mtoolbar && m != &f.mstatusbar)
            m->Click = [&ran, m] { ran << m->Name(); };
    // mimportar still appears in the expected list: a toolbar button runs its command even while
    // the menu item is disabled.
    f.mimportar.SetEnabled(false);
    // The 20 buttons record 15 commands; the other five add nothing to the list.
    for (int button = 1; button <= 20; ++button)
        f.Toolbar1.UserClickButton(button);
    // Entries of the drop-down menu of button 16. The first runs msimples, which a plain button
    // press has already recorded, so that name is expected twice.
    for (int entry = 1; entry <= 4; ++entry)
        f.Toolbar1.UserClickButtonMenu(16, entry);
    EXPECT_EQ(ran, QStringList({"mconectar", "msaplogon", "merrorlog", "mabrir", "mimportar", "mexportar",
                                "mtransferir", "mrecursos", "mopcoes", "mimportartabelas", "mexportartabelas",
                                "mabrirtabelas", "msimples", "mqtable", "mauxiliogeral", "msimples", "mconsolidado",
                                "mactiveselection", "mprojetoativo"}));
    f.Toolbar1.UserClickButton(21);
    EXPECT_FALSE(f.Loaded()) << "Exit closes the main window";
    EXPECT_EQ(t.endProcessCalls, 1);
}

TEST(MainWindow, PanelDoubleClickConnectsOnlyWhenDisconnected)
{
    TestApp t;
    fvek& f = Started(t, true);
    int connects = 0;
    f.mconectar.Click = [&] { ++connects; };
    // Only the second of the three double clicks counts: panel 1 does not connect, and the last
    // one finds gConnected already set.
    f.StatusBar1.UserDblClickPanel(1);
    f.StatusBar1.UserDblClickPanel(2);
    t->sap.gConnected = true;
    f.StatusBar1.UserDblClickPanel(2);
    EXPECT_EQ(connects, 1);
}

TEST(MainWindow, RightClicksPopUpTheirMenus)
{
    TestApp t;
    fvek& f = Started(t, true);
    f.UserMouseUp(ui::vbRightButton, 0, 100, 100);
    f.StatusBar1.UserMouseUp(ui::vbRightButton, 0, 10, 10);
    // The left click adds nothing, so just two pop-ups are expected.
    f.StatusBar1.UserMouseUp(ui::vbLeftButton, 0, 10, 10);
    EXPECT_EQ(t.script.display.popups(), QStringList({"mprojeto", "mr3system"}));
}

TEST(MainWindow, WindowMenuArrangesTheChildren)
{
    TestApp t;
    fvek& f = Started(t);
    class fchild : public ui::Form
    {
      public:
        explicit fchild(ui::FormInit init, const QString& name) : Form(init, name, ui::FormKind::MdiChild) {}
    };
    auto& a = t->ui.Add<fchild>(QStringLiteral("fa"));
    auto& b = t->ui.Add<fchild>(QStringLiteral("fb"));
    a.Show();
    b.Show();
    // Each arrangement starts from the one before and has to undo it: side by side shares Top,
    // stacked shares Left, and the last one sets the second child lower and further right.
    f.mvertical.UserClick();
    EXPECT_EQ(a.Top(), b.Top());
    EXPECT_NE(a.Left(), b.Left());
    f.mhorizontal.UserClick();
    EXPECT_EQ(a.Left(), b.Left());
    EXPECT_NE(a.Top(), b.Top());
    f.mtabular.UserClick();
    EXPECT_LT(a.Left(), b.Left());
    EXPECT_LT(a.Top(), b.Top());
}

TEST(MainWindow, ExitAsksAboutTheChangedPlansOfThePlanWindow)
{
    using Answer = msp::PlanWindow::SaveAnswer;
    TestApp t;
    fvek& f = Started(t);
    msp::Application& planning = t->msproject.State();
    msp::PlanWindowHost host(planning);
    // The added task leaves the plan with unsaved changes; without it there would be nothing to
    // ask about on exit.
    planning.FileNew(false).Tasks().Add("Kick-off");
    planning.SetVisible(true);
    Answer answer = Answer::Cancel;
    int asked = 0;
    // Captures by reference, so changing answer later changes the reply to the next question.
    host.Window()->SetSaveQuestion([&](const QString&) {
        ++asked;
        return answer;
    });
    f.msair.UserClick();
    EXPECT_TRUE(f.Loaded()) << "Cancel keeps Vek running";
    EXPECT_EQ(t.endProcessCalls, 0);
    answer = Answer::No;
    f.UserClose();
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(t.endProcessCalls, 1);
    // One plan is open and two exits were tried, by menu and by the frame, so the question came
    // once for each.
    EXPECT_EQ(asked, 2);
}
