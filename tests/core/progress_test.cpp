// SPDX-License-Identifier: MIT
// The progress display: the look of each kind, AdvanceWork's steps, the rounding of the percentage,
// StopWork and the timer's reset.

#include "core/fbitmap.h"
#include "core/fvek.h"
#include "core/progress.h"
#include "core/startup.h"
#include "core/testing/app_fixture.h"

#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{
// Runs the progress display from start to stop on a started application and checks form, cursor,
// timer and gProgress after each step. StartWork sets the look and enables the timer, AdvanceWork
// raises gProgress while pumping events, DrawWork paints the value, and StopWork hides the bar and
// leaves 1.01 for the next timer tick to clear. The tests call Start first, and it stores the
// version text in the settings before Main, so that startup already finds it there.
void Start(TestApp& t)
{
    t->settings.SGlobal = AppVersionText();
    Main(t.app);
}
} // namespace

TEST(Progress, KindsSetColourAndCaption)
{
    // The last row differs from the first only in case. Kinds are compared exactly, so "import"
    // matches none and the form keeps its initial colour and the caption "Label1".
    const struct {
        const char* kind;
        ui::OleColor colour;
        const char* caption;
    } cases[] = {{"Import", ui::RGB(128, 128, 255), "Downloading..."},
                 {"Export", ui::RGB(255, 0, 0), "Uploading..."},
                 {"CurvaS", ui::RGB(192, 192, 255), "'S' Curve..."},
                 {"import", ui::RGB(192, 192, 255), "Label1"}};
    for (const auto& c : cases) {
        // The look stays on the form from one run to the next, so each kind needs a new
        // application.
        TestApp t;
        Start(t);
        fvek& f = t->fvek();
        // Set to true first, so that the check at the end proves StartWork clears it.
        t->log.gMessageLogged = true;
        StartWork(t.app, QString::fromLatin1(c.kind));
        EXPECT_EQ(f.Picture2.BackColor(), c.colour) << c.kind;
        EXPECT_EQ(f.Label1.Caption(), QString::fromLatin1(c.caption)) << c.kind;
        EXPECT_TRUE(f.Picture1.Visible() && f.Picture2.Visible() && f.Picture3.Visible());
        EXPECT_EQ(t.script.cursor.Pointer(), ui::vbHourglass);
        EXPECT_TRUE(f.Timer1.Enabled());
        EXPECT_EQ(f.Timer1.Interval(), 30);
        EXPECT_EQ(f.BackColor(), ui::vbWindowBackground);
        EXPECT_EQ(f.StatusBar1.Panels(2).Picture(), t->fbitmap().imstatus(2).Picture());
        EXPECT_FALSE(t->log.gMessageLogged);
    }
}

TEST(Progress, UnknownKindKeepsThePreviousLook)
{
    TestApp t;
    Start(t);
    StartWork(t.app, QStringLiteral("Export"));
    StopWork(t.app);
    // A kind that is not known sets neither colour nor caption, so those of the export before it
    // remain.
    StartWork(t.app, QStringLiteral("Other"));
    EXPECT_EQ(t->fvek().Picture2.BackColor(), ui::RGB(255, 0, 0));
    EXPECT_EQ(t->fvek().Label1.Caption(), QStringLiteral("Uploading..."));
}

TEST(Progress, AdvanceWorkAddsItsShareInOneHundredSteps)
{
    // 50 percent over a hundred steps adds 0.005 each, 0.5 in all. Zero still takes all hundred
    // steps, and a negative share moves the bar back: -10 ends at -0.1, with no lower limit.
    const struct {
        int percent;
        float expected;
    } cases[] = {{50, 0.5f}, {0, 0.0f}, {-10, -0.1f}, {100, 1.0f}};
    for (const auto& c : cases) {
        TestApp t;
        Start(t);
        StartWork(t.app, QStringLiteral("Export"));
        // Read after StartWork, so only the calls made by AdvanceWork are counted.
        const int before = t.script.pump.calls();
        AdvanceWork(t.app, c.percent);
        EXPECT_EQ(t.script.pump.calls() - before, 100) << c.percent;
        // Adding a hundred small floats gathers rounding errors, so the sum is compared with a
        // tolerance.
        EXPECT_NEAR(t->progress.gProgress, c.expected, 1e-5) << c.percent;
    }
}

TEST(Progress, DrawWorkSizesTheBarAndCentresTheRoundedPercentage)
{
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true halves. They round to the
    // even neighbour, 12 and 38; rounding halves up would give 13.
    const struct {
        float progress;
        const char* text;
    } cases[] = {{0.5f, "50 %"}, {0.125f, "12 %"}, {0.375f, "38 %"}, {0.0f, "0 %"}};
    for (const auto& c : cases) {
        TestApp t;
        Start(t);
        fvek& f = t->fvek();
        StartWork(t.app, QStringLiteral("Export"));
        t->progress.gProgress = c.progress;
        DrawWork(t.app);
        EXPECT_NEAR(f.Picture2.Width(), c.progress * f.Picture1.ScaleWidth(), 1.0) << c.text;
        // Both boxes print the same text at the same place, measured on the full width of
        // Picture1, so the percentage reads on unbroken where the bar ends.
        for (ui::PictureBox* box : {&f.Picture1, &f.Picture2}) {
            const auto printed = box->Printed();
            // One entry only: the text of an earlier drawing must be cleared before the new one is
            // printed.
            ASSERT_EQ(printed.size(), 1);
            EXPECT_EQ(printed[0].text, QString::fromLatin1(c.text));
            // The width is measured on a text with an added "/", so the printed one sits slightly
            // left of the true centre.
            const QString measured = QString::fromLatin1(c.text).replace(QStringLiteral(" %"), QStringLiteral(" /%"));
            EXPECT_NEAR(printed[0].x, (f.Picture1.ScaleWidth() - f.Picture1.TextWidth(measured)) / 2, 0.5);
        }
    }
}

TEST(Progress, StopWorkEndsTheDisplayAndTheNextTickResetsIt)
{
    for (bool connected : {false, true}) {
        TestApp t;
        Start(t);
        fvek& f = t->fvek();
        StartWork(t.app, QStringLiteral("Import"));
        AdvanceWork(t.app, 30);
        // Set just before StopWork, which picks the status picture by the connection at that
        // moment: 1 when connected, otherwise 0.
        t->sap.gConnected = connected;
        StopWork(t.app);
        // The value is 1.01 although only 30 percent was advanced; it lies beyond a full bar.
        EXPECT_FLOAT_EQ(t->progress.gProgress, 1.01f);
        EXPECT_EQ(t.script.cursor.Pointer(), ui::vbDefault);
        EXPECT_FALSE(f.Picture1.Visible());
        EXPECT_EQ(f.BackColor(), ui::vbApplicationWorkspace);
        EXPECT_EQ(f.StatusBar1.Panels(2).Picture(), t->fbitmap().imstatus(connected ? 1 : 0).Picture());
        // The timer has to outlive StopWork, because its next tick sets the progress to 0 and then
        // disables it.
        EXPECT_TRUE(f.Timer1.Enabled());
        t.script.timers.TickRunning();
        EXPECT_FLOAT_EQ(t->progress.gProgress, 0.0f);
        EXPECT_FALSE(f.Timer1.Enabled());
    }
}

TEST(Progress, StopWorkWithoutStartLeavesTheTimerStopped)
{
    TestApp t;
    Start(t);
    // StopWork does not enable the timer itself. Without a StartWork no tick follows, and the
    // progress stays at 1.01.
    StopWork(t.app);
    EXPECT_FALSE(t->fvek().Timer1.Enabled());
    EXPECT_FLOAT_EQ(t->progress.gProgress, 1.01f);
}
