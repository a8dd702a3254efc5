// SPDX-License-Identifier: MIT
// The about box, the system-information button, and the web commands over the Windows services.

#include "core/build_info.h"
#include "core/fsobre.h"
#include "core/fvek.h"
#include "core/startup.h"
#include "core/testing/app_fixture.h"
#include "core/windows_services.h"

#include <QFile>
#include <gtest/gtest.h>

using coretest::TestApp;

namespace
{
// Drives the about box and the two web commands against fakes for the registry, program starts and
// opened documents, with scripted answers for message boxes and modal forms. Each test or case
// makes its own TestApp, so settings, recorded calls and loaded forms do not carry over. The
// pattern is to set fakes and answers first, then click, then compare what the fakes recorded.
const QString kMsinfo = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kLocation = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");
constexpr auto kLocalMachine = winsvc::RegistryRoot::LocalMachine;
} // namespace

TEST(AboutBox, TextsFollowTheVersionAndTheLanguage)
{
    for (bool portuguese : {false, true}) {
        TestApp t;
        t->startup.gAppVersion = QStringLiteral("0.3.80");
        t->settings.OptPT = portuguese;
        fsobre& f = t->fsobre();
        EXPECT_EQ(f.Label1.Caption(), QStringLiteral("Version 0.3.80 08Sep2004"));
        // The title is Portuguese in both runs; of the texts checked here, only Label3 follows the
        // language.
        EXPECT_EQ(f.Caption(), QStringLiteral("Sobre o Vek"));
        EXPECT_EQ(f.Command1.Caption(), QStringLiteral("OK"));
        EXPECT_EQ(f.cmdSysInfo.Caption(), QStringLiteral("System Info..."));
        EXPECT_EQ(f.Label5.ToolTipText(), QStringLiteral("Vek Home Page"));
        // Comparing with the flag tests both ways: the text must begin with "Aviso" in Portuguese
        // and must not otherwise.
        EXPECT_EQ(f.Label3.Caption().startsWith(QStringLiteral("Aviso")), portuguese);
        EXPECT_EQ(f.cmdSysInfo.Top(), 4860);
    }
}

TEST(AboutBox, HelpItemShowsItModallyAndOkUnloadsIt)
{
    TestApp t;
    fsobre& f = t->fsobre();
    // The click has to be scripted before Show, because a modal Show does not return until the box
    // is closed.
    t.script.display.OnModal<fsobre>(QStringLiteral("fsobre"), [](fsobre& box) { box.Command1.UserClick(); });
    f.Show(ui::vbModal);
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(t.script.display.shown(), QStringList{QStringLiteral("fsobre (modal)")});
}

TEST(AboutBox, SystemInformationFromTheRegistry)
{
    // The cases follow the order of the search: PATH first, then the location. A trailing NUL in
    // PATH must not reach the started program. In the last two cases startable is true, so the
    // message cannot come from a refused start.
    const struct {
        const char* name;
        QString path;     // the PATH value; empty: absent
        QString location; // the MSINFO location; empty: absent
        bool startable;
        QString started; // empty: the unavailable message
    } cases[] = {
        {"path", QStringLiteral("/opt/msinfo/msinfo32"), {}, true, QStringLiteral("/opt/msinfo/msinfo32")},
        {"path with NUL",
         QStringLiteral("/opt/msinfo/msinfo32") + QChar(0),
         {},
         true,
         QStringLiteral("/opt/msinfo/msinfo32")},
        {"path not startable, location not tried", QStringLiteral("/missing"), QStringLiteral("/opt"), false, {}},
        {"no registry values", {}, {}, true, {}},
        {"location without the program", {}, QStringLiteral("/nowhere"), true, {}},
    };
    for (const auto& c : cases) {
        TestApp t;
        if (!c.path.isEmpty())
            t.fakes.registry->SetString(kLocalMachine, kMsinfo, QStringLiteral("PATH"), c.path);
        if (!c.location.isEmpty())
            t.fakes.registry->SetString(kLocalMachine, kLocation, QStringLiteral("MSINFO"), c.location);
        // Gives the same answer for whatever program is asked about. Capturing the case by
        // reference is fine, as the array outlives each TestApp.
        t.fakes.programs->startable = [&c](const QString&) { return c.startable; };
        // An answer is queued only where the message is expected.
        if (c.started.isEmpty())
            t.script.msgbox.Answer(ui::vbOK);
        t->fsobre().cmdSysInfo.UserClick();
        if (c.started.isEmpty()) {
            EXPECT_EQ(t.script.msgbox.texts(), QStringList{kUnavailable}) << c.name;
            EXPECT_TRUE(t.fakes.programs->started.empty()) << c.name;
        } else {
            // Stops the test here when nothing was started, before started[0] is read.
            ASSERT_EQ(t.fakes.programs->started.size(), 1u) << c.name;
            EXPECT_EQ(t.fakes.programs->started[0].program, c.started) << c.name;
        }
        if (!c.path.isEmpty()) {
            // A single query means that PATH alone was read, also where its program could not be
            // started.
            EXPECT_EQ(t.fakes.registry->queries.size(), 1u) << c.name << ": the location is tried only without PATH";
        }
    }
}

TEST(WebCommands, HomePageLoadsTheAboutBoxHiddenAndOpensItsLink)
{
    TestApp t;
    // Reaching the form object does not load it, so the load seen further down is the command's
    // doing.
    EXPECT_FALSE(t->fsobre().Loaded());
    mhomepage_Click(t.app);
    EXPECT_EQ(t.fakes.documents->opened, QStringList{build::HomePage()});
    EXPECT_TRUE(t->fsobre().Loaded());
    EXPECT_FALSE(t->fsobre().Visible());
    EXPECT_FALSE(QFile::exists(t.folder.File(QStringLiteral("index.html"))));
    msupport_Click(t.app);
    // The list still holds the home page from the first command, hence last().
    EXPECT_EQ(t.fakes.documents->opened.last(), build::SupportPage());
}

TEST(WebCommands, NoBrowserIsSaidInTheChosenLanguage)
{
    const struct {
        bool en, pt, ct;
        const char* message;
    } cases[] = {{true, false, false, "Sorry, I did not find your Browser"},
                 {false, false, true, "Sorry, I did not find your Browser"},
                 {false, true, false, "Desculpe, não encontrei o seu Browser"}};
    for (const auto& c : cases) {
        TestApp t;
        t->settings.OptEN = c.en;
        t->settings.OptPT = c.pt;
        t->settings.OptCT = c.ct;
        // The fake now refuses to open any document, which stands for a system without a browser.
        t.fakes.documents->accepts = false;
        t.script.msgbox.Answer(ui::vbOK);
        msupport_Click(t.app);
        EXPECT_EQ(t.script.msgbox.texts(), QStringList{QString::fromUtf8(c.message)});
    }
}

TEST(WebCommands, TheLinkOfTheAboutBoxOpensItsAddress)
{
    TestApp t;
    fsobre& f = t->fsobre();
    // Pressing colours the link, clicking opens the address in its own caption.
    f.Label5.UserMouseDown(ui::vbLeftButton, 0, 10, 10);
    EXPECT_EQ(f.Label5.ForeColor(), 0xFF0000u);
    f.Label5.UserClick();
    EXPECT_EQ(f.Label5.MousePointer(), 0);
    EXPECT_EQ(t.fakes.documents->opened, QStringList{f.Label5.Caption()});
    // The move is sent to the form, not to the label: that is how leaving the link is noticed.
    f.UserMouseMove(0, 0, 300, 4000);
    EXPECT_EQ(f.Label5.ForeColor(), 0u) << "the link returns to black when the mouse leaves it";
}
