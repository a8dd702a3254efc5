// SPDX-License-Identifier: MIT
// Start-up and shutdown: the settings file, the planning application's facts, the installation of the
// program's items, the main window's load and the order of closing.

#include "core/fsobre.h"
#include "core/fvek.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/testing/app_fixture.h"
#include "options/fopcoes.h"

#include <QFile>
#include <gtest/gtest.h>

using coretest::TestApp;
using coretest::TestAppOptions;

namespace
{

const QString kMissing = QStringLiteral("Microsoft Project 2000 or 2002 is not installed or it needs to be repaired!");

// Shows whether the installation ran: the template of a new TestApp is empty, and it holds 5 items
// afterwards.
int TemplateItems(App& app)
{
    return int(app.msproject.State().GlobalTemplate().Items().size());
}

} // namespace

TEST(Startup, FirstStartCreatesTheSettingsInstallsTheItemsAndWelcomes)
{
    TestApp t;
    t.fakes.user->name = QStringLiteral("maria");
    const QString ini = t.folder.File(QStringLiteral("Vek.ini"));
    ASSERT_FALSE(QFile::exists(ini));
    bool splashPainted = false;
    // The splash is gone again when Main returns, so its visibility is noted each time events are
    // processed, and the || keeps a true once seen.
    t.script.pump.OnDoEvents([&] { splashPainted = splashPainted || t->fsobre().Visible(); });

    Main(t.app);
    EXPECT_TRUE(splashPainted) << "the splash gets its turn to paint before the start-up works";

    EXPECT_TRUE(QFile::exists(ini));
    EXPECT_TRUE(t.script.msgbox.prompts().isEmpty()) << t.script.msgbox.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(TemplateItems(t.app), 5);
    EXPECT_EQ(t->settings.SGlobal, AppVersionText());
    EXPECT_EQ(t->startup.gListSep, QStringLiteral(","));
    EXPECT_EQ(t->startup.gListSepMark, QStringLiteral(",_"));
    EXPECT_EQ(t->startup.gProjVersion, QStringLiteral("2002"));
    EXPECT_EQ(t->startup.gMSProject, nullptr) << "the version check and the installation release their objects";
    fvek& f = t->fvek();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.Caption(), fvek::MainCaption());
    EXPECT_EQ(f.StatusBar1.Panels(1).Text(), QStringLiteral("Good morning maria. Welcome to Vek!"));
    EXPECT_FALSE(t->fsobre().Loaded()) << "the splash closes at the end of the main window's load";
    EXPECT_EQ(t.script.display.shown().first(), QStringLiteral("fsobre"));
    // The options dialog is loaded in advance but stays hidden.
    EXPECT_TRUE(t->fopcoes().Loaded());
    EXPECT_FALSE(t->fopcoes().Visible());

    // The file exists since the start but is empty; the settings reach it with the Unload below.
    EXPECT_EQ(QFile(ini).size(), 0) << "nothing is written before closing";
    EXPECT_TRUE(ui::Unload(f));
    EXPECT_EQ(t.endProcessCalls, 1);
    Settings written;
    ASSERT_TRUE(ReadSettings(written, ini).isEmpty());
    EXPECT_EQ(written, t->settings);
    // A bare Settings has these switches off, so their being on shows that the first start filled
    // in defaults.
    EXPECT_TRUE(written.OptEN);
    EXPECT_TRUE(written.OptELNew);
    EXPECT_TRUE(written.OptELMed);
    EXPECT_EQ(written.pstipoSF, QStringLiteral("SF"));
}

TEST(Startup, SecondStartWithTheSameVersionInstallsNothing)
{
    TestApp t;
    t->settings.SGlobal = AppVersionText();
    // The version has to be in the file, because Main reads the settings from there.
    WriteSettings(t.app);
    Main(t.app);
    EXPECT_EQ(TemplateItems(t.app), 0);
    EXPECT_EQ(t->msproject.HandleCount(), 0);
    EXPECT_TRUE(t->fvek().Visible());
}

TEST(Startup, WithoutThePlanningApplicationOneMessageAndDefaultSeparators)
{
    TestApp t({.planningApp = false});
    t.script.msgbox.Answer(ui::vbOK);
    Main(t.app);
    EXPECT_EQ(t.script.msgbox.texts(), QStringList{kMissing});
    EXPECT_EQ(t->startup.gListSep, QStringLiteral(";"));
    EXPECT_EQ(t->startup.gListSepMark, QStringLiteral(";_"));
    // The version is not recorded after a failed installation, so a later start does not take the
    // items for installed.
    EXPECT_TRUE(t->settings.SGlobal.isEmpty());
    EXPECT_TRUE(t->fvek().Visible());
}

TEST(Startup, MissingItemsFileIsReportedAndTheWindowStillOpens)
{
    TestApp t({.itemsFile = false});
    // An older version makes Main attempt the installation, which then fails for want of the items
    // file. The old value is kept, as checked below.
    t->settings.SGlobal = QStringLiteral("0.9.1");
    WriteSettings(t.app);
    t.script.msgbox.Answer(ui::vbOK);
    Main(t.app);
    ASSERT_EQ(t.script.msgbox.prompts().size(), 1);
    EXPECT_TRUE(t.script.msgbox.texts().first().contains(QStringLiteral("Vek.mpp")))
        << t.script.msgbox.texts().first().toStdString();
    EXPECT_EQ(t->settings.SGlobal, QStringLiteral("0.9.1"));
    EXPECT_TRUE(t->fvek().Visible());
}

TEST(Startup, PlanningApplicationVersions)
{
    const struct {
        const char* version;
        // Empty for a version the program has no year for; CheckProjectVersion still returns 1 in
        // that case.
        const char* expected;
    } cases[] = {{"9.0", "2000"}, {"10.0", "2002"}, {"11.0", ""}};
    for (const auto& c : cases) {
        TestApp t({.planningVersion = QString::fromLatin1(c.version)});
        EXPECT_EQ(CheckProjectVersion(t.app), 1);
        EXPECT_EQ(t->startup.gProjVersion, QString::fromLatin1(c.expected)) << c.version;
    }
}

// Vek.ini as another program (or a damaged disk) left it.
static void WriteIni(TestApp& t, const QByteArray& bytes)
{
    QFile ini(t.folder.File(QStringLiteral("Vek.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The file is closed when ini goes out of scope, so the bytes are on disk before the caller
    // runs Main.
    ini.write(bytes);
}

TEST(Startup, BadSettingsLineIsReportedAndStartUpGoesOn)
{
    TestApp t;
    WriteIni(t, "fvekWidth    40000\r\nTool         True\r\n");
    t.script.msgbox.Answer(ui::vbOK);
    Main(t.app);
    EXPECT_EQ(t.script.msgbox.prompts().size(), 1);
    EXPECT_TRUE(t->settings.Tool) << "the line after the bad one is read";
    EXPECT_TRUE(t->fvek().Toolbar1.Visible());
}

TEST(Startup, TheShippedSettingsShowTheToolbarAndStatusBarOnAFirstStart)
{
    const struct {
        const char* name;
        bool shipped;
        bool shown;
    } cases[] = {{"the Vek.ini an installation brings", true, true}, {"no Vek.ini at all", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestApp t;
        // Takes the file from the source tree, so a change to the shipped settings shows up in
        // this test.
        if (c.shipped)
            WriteIni(t, testsupport::ReadBytes(QStringLiteral(VEK_SOURCE_DIR "/data/settings/Vek.ini")));
        Main(t.app);
        EXPECT_EQ(t->fvek().Toolbar1.Visible(), c.shown);
        EXPECT_EQ(t->fvek().StatusBar1.Visible(), c.shown);
        EXPECT_EQ(t->fvek().mtoolbar.Checked(), c.shown);
        EXPECT_EQ(t->fvek().mstatusbar.Checked(), c.shown);
    }
}

TEST(Startup, ManyBadSettingsLinesGiveAFewMessagesAndACount)
{
    TestApp t;
    // The valid line stands last, which proves that reading goes on after the messages have
    // stopped.
    WriteIni(t, QByteArray("fvekWidth    40000\r\n").repeated(5000) + "Tool         True\r\n");
    // The <= queues one answer more than the limit, for the closing message with the count. With
    // 5000 bad lines, 3 are shown one by one and 4997 are counted.
    for (int i = 0; i <= kSettingsProblemsShown; ++i)
        t.script.msgbox.Answer(ui::vbOK);
    Main(t.app);
    const QStringList texts = t.script.msgbox.texts();
    ASSERT_EQ(texts.size(), kSettingsProblemsShown + 1);
    EXPECT_EQ(texts.first(), QStringLiteral("Overflow in Vek.ini, line 1 (fvekWidth)"));
    EXPECT_EQ(texts.last(), QStringLiteral("4997 more lines of Vek.ini are not valid; they were skipped."));
    EXPECT_TRUE(t->settings.Tool);
}

TEST(Startup, SettingsWithCarriageReturnsAloneAreRead)
{
    TestApp t;
    // No line feed anywhere: if a carriage return alone did not end a line, all three settings
    // would be read as one.
    WriteIni(t, "Tool         True\rProjDef      P-100\rfvekWidth    9000\r");
    Main(t.app);
    EXPECT_TRUE(t->settings.Tool);
    EXPECT_EQ(t->settings.ProjDef, QStringLiteral("P-100"));
    EXPECT_EQ(t->settings.fvekWidth, 9000);
}

TEST(Shutdown, ChildWindowsCloseFirstAndGeometryOutside16BitsIsKept)
{
    TestApp t;
    Main(t.app);
    fvek& f = t->fvek();
    QStringList order;
    class fchild : public ui::Form
    {
      public:
        fchild(ui::FormInit init, QStringList& order) : Form(init, QStringLiteral("fchild"), ui::FormKind::MdiChild)
        {
            Unload = [&order](int&) { order << QStringLiteral("child"); };
        }
    };
    t->ui.Add<fchild>(order).Show();
    // This replaces the window's own handler, so it has to call MainWindowUnload itself, or the
    // geometry would not be saved.
    f.Unload = [&, &app = t.app](int&) {
        order << QStringLiteral("main");
        MainWindowUnload(app);
    };
    // Differs from the position set next, so the -15 expected below must come from closing the
    // window.
    t->settings.fvekLeft = 300;
    // Left, top, width, height. The width of 40000 is above the 16-bit limit of 32767, while the
    // negative left fits.
    f.Move(-15, 600, 40000, 7000);
    // Just the flag is set, with no controls behind it; closing must still clear it.
    t->sap.gConnected = true;
    ui::Unload(f);
    EXPECT_EQ(order, (QStringList{QStringLiteral("child"), QStringLiteral("main")}));
    EXPECT_EQ(t->settings.fvekLeft, -15);
    EXPECT_EQ(t->settings.fvekTop, 600);
    EXPECT_EQ(t->settings.fvekWidth, 0) << "a width beyond 16 bits leaves the setting as it was";
    EXPECT_FALSE(t->sap.gConnected);
    EXPECT_EQ(t.endProcessCalls, 1);
}
