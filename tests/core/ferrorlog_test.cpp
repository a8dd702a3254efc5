// SPDX-License-Identifier: MIT
// The error-log settings dialog: what it shows of the settings, the exclusive groups, the check box,
// its captions in each language, and a screenshot.

#include "core/app.h"
#include "core/ferrorlog.h"
#include "core/fvek.h"
#include "core/testing/app_fixture.h"
#include "platform/ui/testing/form_snapshot.h"

#include <gtest/gtest.h>

using coretest::TestApp;

// Drives the dialog over a fresh app in each test and compares its controls with the Settings
// fields behind them. The first test opens it through the menu item, so its checks run in a
// callback while the modal form is up; the others reach the form straight from the app. Each test
// fills in the settings before it touches the form, which loads its buttons from them.
TEST(ErrorLogDialog, LoadSelectsTheFirstSetFlagOfEachGroup)
{
    TestApp t;
    Settings& s = t->settings;
    // Two flags of one group are set at once here and on the next line, a state the dialog itself
    // cannot produce. Loading has to settle on the first, and the checks after the dialog show
    // that the surplus flags are cleared in Settings too.
    s.OptELNew = s.OptELAdd = true;
    s.OptELMin = s.OptELMax = true;
    s.ChEL = true;
    // Registered before the click below, because the form is shown, checked and closed by OK
    // inside that click.
    t.script.display.OnModal<ferrorlog>(QStringLiteral("ferrorlog"), [](ferrorlog& d) {
        EXPECT_TRUE(d.Option1.Value());
        EXPECT_FALSE(d.Option2.Value());
        EXPECT_TRUE(d.Option3.Value());
        EXPECT_FALSE(d.Option5.Value());
        EXPECT_EQ(d.CheckEL.Value(), ui::vbChecked);
        d.cok.UserClick();
    });
    t->fvek().merrorlogset.Click.Raise();
    EXPECT_EQ(t.script.display.shown(), QStringList{QStringLiteral("ferrorlog (modal)")});
    EXPECT_TRUE(s.OptELNew && !s.OptELAdd);
    EXPECT_TRUE(s.OptELMin && !s.OptELMed && !s.OptELMax);
    EXPECT_FALSE(t->ferrorlog().Loaded());
}

TEST(ErrorLogDialog, ClicksApplyAtOnceWithinTheirGroup)
{
    TestApp t;
    Settings& s = t->settings;
    s.OptELNew = true;
    s.OptELMed = true;
    ferrorlog& d = t->ferrorlog();
    d.Option2.UserClick();
    EXPECT_TRUE(s.OptELAdd && !s.OptELNew);
    // The group starts on OptELMed, so going to Max, Min and back to Med presses each of its three
    // buttons. Every step also checks that the flag just left is cleared.
    d.Option5.UserClick();
    EXPECT_TRUE(s.OptELMax && !s.OptELMed && !s.OptELMin);
    d.Option3.UserClick();
    EXPECT_TRUE(s.OptELMin && !s.OptELMax);
    d.Option4.UserClick();
    EXPECT_TRUE(s.OptELMed && !s.OptELMin);
    EXPECT_TRUE(d.Option4.Value() && !d.Option3.Value() && !d.Option5.Value());
    d.Option1.UserClick();
    EXPECT_TRUE(s.OptELNew && !s.OptELAdd);

    d.CheckEL.UserClick();
    EXPECT_TRUE(s.ChEL);
    // ChEL is true from the click above, so a handler that took grey for unchecked would turn it
    // off here.
    d.CheckEL.SetValue(ui::vbGrayed);
    EXPECT_TRUE(s.ChEL) << "the grey state leaves the setting";
    d.CheckEL.SetValue(ui::vbUnchecked);
    EXPECT_FALSE(s.ChEL);
    // Closing this way never presses cok, so the settings can only hold what the clicks themselves
    // stored.
    d.UserClose();
    EXPECT_FALSE(d.Loaded());
    EXPECT_TRUE(s.OptELNew && s.OptELMed && !s.ChEL) << "closing by the frame keeps the choices";
}

TEST(ErrorLogDialog, CaptionsInEachLanguageAndScreenshots)
{
    const struct {
        const char* name;
        bool en, pt;
        const char* frame4;
        const char* option4Tip;
    } languages[] = {
        {"EN", true, false, "      File", "New Networks and Milestones numbers are returned, when they are created"},
        {"PT", false, true, "      Arquivo", "Números novos de Redes e Marcos são retornados, quando são criados"}};
    for (const auto& l : languages) {
        SCOPED_TRACE(l.name);
        TestApp t;
        t->settings.OptEN = l.en;
        t->settings.OptPT = l.pt;
        t->settings.OptELAdd = t->settings.OptELMed = t->settings.ChEL = true;
        ferrorlog& d = t->ferrorlog();
        d.Show();
        EXPECT_EQ(d.Caption(), QStringLiteral("Error Log"));
        EXPECT_EQ(d.Frame4.Caption(), QString::fromUtf8(l.frame4));
        EXPECT_EQ(d.Option4.ToolTipText(), QString::fromUtf8(l.option4Tip));
        EXPECT_EQ(d.Image7.ToolTipText(), QStringLiteral("Error Log"));
        // The language name goes into the picture's name, giving ferrorlog_EN and ferrorlog_PT, so
        // the second pass does not replace the first.
        ui::testing::SaveFormPng(d, QStringLiteral("ferrorlog_%1").arg(l.name));
    }
}
