// SPDX-License-Identifier: MIT
// The print dialog of the S-curve windows: orientation kept between the printer, the main window's
// common dialog and the preview box, the printer list, set-up, preview geometry, the question before
// printing and what reaches the printer; screenshots of the preview in both orientations.

#include "core/app.h"
#include "core/fvek.h"
#include "core/startup.h"
#include "core/testing/app_fixture.h"
#include "platform/ui/testing/form_snapshot.h"
#include "projecttools/fcurvas.h"
#include "projecttools/fprinter.h"
#include "tests/projecttools/scurve_fixture.h"

#include <gtest/gtest.h>

using coretest::TestApp;
using scurvetest::MakePlan;

namespace
{

// The main window with one chart window 15480 by 11295 twips.
fcurvas& ChartWindow(TestApp& t)
{
    t->settings.SGlobal = AppVersionText();
    t->settings.OptEN = true;
    t->settings.Project = QStringLiteral("VK-1000");
    Main(t.app);
    MakePlan(t->msproject.State(), {{.start = 1, .finish = 40, .percent = 30},
                                    {.start = 10, .finish = 60, .baseStart = 8, .baseFinish = 55}});
    t.script.msgbox.Answer(ui::vbOK); // the notice of a plan behind its schedule
    EXPECT_TRUE(t->fvek().mprojetoativo.UserClick());
    auto* w = dynamic_cast<fcurvas*>(t->fvek().ActiveForm());
    EXPECT_NE(w, nullptr);
    w->Move(0, 0, 15480, 11295);
    return *w;
}

// Shows the dialog through the menu and runs body inside it.
void WithDialog(TestApp& t, std::function<void(fprinter&)> body)
{
    bool ran = false;
    t.script.display.OnModal<fprinter>(QStringLiteral("fprinter"), [&](fprinter& d) {
        ran = true;
        body(d);
        if (d.Loaded())
            d.ccancelar.UserClick();
    });
    EXPECT_TRUE(t->fvek().mimprimircurvas.UserClick());
    EXPECT_TRUE(ran);
}

} // namespace

TEST(PrintDialog, OpensInThePrintersOrientation)
{
    TestApp t;
    ChartWindow(t);
    t.script.printers.orientation = 2;
    WithDialog(t, [&](fprinter& d) {
        EXPECT_EQ(d.Caption(), QStringLiteral("Print"));
        EXPECT_EQ(d.Picture1.Width(), 5620);
        EXPECT_EQ(d.Picture1.Height(), 3970);
        EXPECT_EQ(d.Height(), 5020);
        EXPECT_EQ(d.Combo1.Text(), QStringLiteral("Office Laser - Landscape"));
        EXPECT_EQ(d.Combo1.ListCount(), 2);
        EXPECT_EQ(d.Combo1.List(1), QStringLiteral("Print to PDF"));
        EXPECT_EQ(t->fvek().CommonDialog1.Orientation(), 2);
        ui::testing::SaveFormPng(d, QStringLiteral("fprinter_landscape"));
    });
}

TEST(PrintDialog, PreviewAndPrintGeometry)
{
    TestApp t;
    ChartWindow(t);
    t.script.printers.orientation = 1;
    WithDialog(t, [&](fprinter& d) {
        ASSERT_EQ(d.Picture1.Painted().size(), 1);
        const ui::PaintedPicture p = d.Picture1.Painted().first();
        EXPECT_EQ(QList<float>({p.left, p.top, p.width, p.height}), QList<float>({80, 110, 5395, 3775}));
        EXPECT_FALSE(t.script.clipboard.GetMetafile().isNull()) << "the preview copies the chart";
        ui::testing::SaveFormPng(d, QStringLiteral("fprinter_portrait"));

        t.script.msgbox.Answer(ui::vbNo);
        d.cok.UserClick();
        EXPECT_TRUE(d.Loaded()) << "No leaves the dialog open";
        EXPECT_TRUE(t.script.printers.pages.isEmpty());
        EXPECT_EQ(t.script.msgbox.texts().last(),
                  QStringLiteral("The graphic will be send to Office Laser - Portrait"));

        t.script.msgbox.Answer(ui::vbYes);
        d.cok.UserClick();
        EXPECT_FALSE(d.Loaded()) << "Yes prints and closes";
    });
    ASSERT_EQ(t.script.printers.pages.size(), 1);
    const ui::testing::PrintedPage& page = t.script.printers.pages.first();
    EXPECT_EQ(page.device, QStringLiteral("Office Laser"));
    ASSERT_EQ(page.pictures.size(), 1);
    const ui::testing::PrintedPicture& p = page.pictures.first();
    EXPECT_EQ(QList<double>({p.left, p.top, p.width, p.height}), QList<double>({220, 380, 15480, 11295}));
}

// Sizes past the 16-bit range print as they are: a chart window 40000 by 33000 twips.
TEST(PrintDialog, AWindowWiderThanSixteenBitsPrints)
{
    TestApp t;
    fcurvas& w = ChartWindow(t);
    w.Move(0, 0, 40000, 33000);
    WithDialog(t, [&](fprinter& d) {
        ASSERT_EQ(d.Picture1.Painted().size(), 1);
        const ui::PaintedPicture p = d.Picture1.Painted().first();
        // 40000 x 5620 / 15480 - 225 = 14296.96; 33000 x 3970 / 11295 - 195 = 11403.94
        EXPECT_EQ(QList<float>({p.width, p.height}), QList<float>({14297, 11404}));
        t.script.msgbox.Answer(ui::vbYes);
        d.cok.UserClick();
        EXPECT_FALSE(d.Loaded());
    });
    ASSERT_EQ(t.script.printers.pages.size(), 1);
    const ui::testing::PrintedPicture& p = t.script.printers.pages.first().pictures.first();
    EXPECT_EQ(QList<double>({p.left, p.top, p.width, p.height}), QList<double>({220, 380, 40000, 33000}));
}

// Set-up: only the orientation is taken; the preview box takes its shape when the pointer next moves over
// the dialog. A printer chosen in the list becomes the current one.
TEST(PrintDialog, SetupAndPrinterChoice)
{
    TestApp t;
    ChartWindow(t);
    t.script.printers.orientation = 2;
    WithDialog(t, [&](fprinter& d) {
        t.script.dialogs.ChoosePrinter(QStringLiteral("Plotter"), ui::cdlPortrait);
        d.csetup.UserClick();
        const ui::DialogRequest& request = t.script.dialogs.requests().last();
        EXPECT_EQ(request.kind, ui::DialogKind::Printer);
        EXPECT_EQ(request.state.Flags, 64);
        EXPECT_FALSE(request.state.PrinterDefault);
        EXPECT_TRUE(request.state.CancelError);
        EXPECT_EQ(t.script.printers.orientation, 1);
        EXPECT_EQ(t.script.printers.current, 0) << "the set-up's printer does not become current";
        EXPECT_EQ(d.Picture1.Width(), 5620) << "not reshaped yet";
        d.UserMouseMove(0, 0, 300, 300);
        EXPECT_EQ(d.Picture1.Width(), 3970);
        EXPECT_EQ(d.Height(), 6680);
        EXPECT_EQ(d.Combo1.Text(), QStringLiteral("Office Laser - Portrait"));

        t.script.dialogs.Cancel();
        d.csetup.UserClick();
        EXPECT_TRUE(t.script.msgbox.prompts().size() == 1) << "a cancelled set-up says nothing";

        d.Combo1.UserPick(QStringLiteral("Print to PDF"));
        EXPECT_EQ(t.script.printers.current, 1);
        EXPECT_EQ(d.Combo1.Text(), QStringLiteral("Print to PDF"));
        d.UserMouseMove(0, 0, 300, 300);
        EXPECT_EQ(d.Combo1.Text(), QStringLiteral("Print to PDF - Portrait"));
    });
}

TEST(PrintDialog, PrintingErrorsAreToldAndTheDialogStays)
{
    TestApp t;
    ChartWindow(t);
    WithDialog(t, [&](fprinter& d) {
        t.script.printers.failNextJob = 482;
        t.script.msgbox.Answer(ui::vbYes).Answer(ui::vbOK);
        d.cok.UserClick();
        EXPECT_EQ(t.script.msgbox.texts().last(), QStringLiteral("Error: 482 Printer error"));
        EXPECT_TRUE(d.Loaded());
    });
    EXPECT_TRUE(t.script.printers.pages.isEmpty());
}

TEST(PrintDialog, ClosesSilentlyWithoutAChartWindowOrPrinter)
{
    {
        TestApp t;
        t->settings.SGlobal = AppVersionText();
        Main(t.app);
        ShowPrintDialog(t.app);
        EXPECT_FALSE(t->fprinter().Loaded());
    }
    {
        TestApp t;
        ChartWindow(t);
        t.script.printers.names.clear();
        ShowPrintDialog(t.app);
        EXPECT_FALSE(t->fprinter().Loaded());
    }
    // no modal script ran: the scripted display would have failed the test
}
