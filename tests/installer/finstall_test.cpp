// SPDX-License-Identifier: MIT
// The installer driven as a user drives it: pointer over the buttons, Install and Cancel clicked, the
// setup list read back byte for byte, the bootstrapper started (or not) from the installer's folder.

#include "installer/finstall.h"
#include "platform/runtime/ansi_file.h"
#include "platform/ui/testing/form_snapshot.h"
#include "platform/ui/testing/scripted_ports.h"
#include "platform/ui/ui_context.h"
#include "tests/fixtures/file_access.h"
#include "tests/fixtures/golden.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{

using testsupport::MatchesGolden;
using testsupport::ReadBytes;
using testsupport::TempFolder;
using testsupport::WithoutFileOverride;

// Drives the installer's window over scripted ports and temporary folders, and checks the setup
// list it writes, the program it starts and the messages it shows. InstallerRun builds the window
// for one test, with one folder as the package and another as the root of the front end search. A
// click on Install writes setup.lst, falling back to the user's folder when one is given, then
// starts setup.exe and unloads the window; a failure shows a message and leaves the window loaded.
// Files and permissions a test depends on must be in place before the click.
void MakeFile(const QString& path, const QByteArray& bytes = {})
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One installer run: its folder, a drive root for the search, and the window over scripted ports.
struct InstallerRun {
    TempFolder folder;
    TempFolder drive;
    // Members are initialised in this order: context is built from ports, and the constructor body
    // uses the folders and fakeStarter.
    ui::testing::ScriptedPorts ports;
    ui::UiContext context{ports.ports()};
    std::shared_ptr<winsvc::FakeProgramStarter> fakeStarter = std::make_shared<winsvc::FakeProgramStarter>();
    // Refers to the form that context holds; the object outlives its unloading, so tests can still
    // read Loaded() and sSapLogon afterwards.
    fInstall* form = nullptr;

    explicit InstallerRun(std::shared_ptr<winsvc::ProgramStarter> starter = {}, const QString& userFolder = {})
    {
        // Without a starter passed in, starts are recorded in fakeStarter; with one passed in,
        // fakeStarter takes no part and its lists say nothing.
        form = &context.Add<fInstall>(
            installer::InstallerServices{folder.path(), std::make_shared<winsvc::TreeFileSearch>(drive.path()),
                                         starter ? std::move(starter) : fakeStarter, userFolder});
    }
    QString SetupList() const { return folder.File(QStringLiteral("setup.lst")); }
    QString Bootstrapper() const { return folder.File(QStringLiteral("setup.exe")); }
    void ClickInstall()
    {
        form->Show();
        form->Command1.UserMouseMove(0, 0, 100, 100);
        ASSERT_TRUE(form->Command1.UserClick());
    }
};

} // namespace

TEST(Installer, WindowShowsTitleAndTheHintOfTheButtonUnderThePointer)
{
    InstallerRun run;
    fInstall& f = *run.form;
    EXPECT_EQ(f.Caption(), QStringLiteral("Install Vek"));
    EXPECT_EQ(f.Command1.Caption(), QStringLiteral("Install"));
    EXPECT_EQ(f.Command2.Caption(), QStringLiteral("Cancel"));
    EXPECT_EQ(f.Label2.Caption(), QStringLiteral("Vek - Project Planning for SAP R/3 Project System"));
    EXPECT_EQ(f.Label1.Caption(), QString());
    EXPECT_FALSE(f.Image1.Visible());

    struct Step {
        ui::Control* over;
        const char* hint;
        bool arrow;
    };
    // Command1 comes again after Command2 to show that its hint and arrow return once they were
    // replaced; Image4 has no hint and must clear the last one.
    const Step steps[] = {
        {&f.Command1, "    Press install to continue", true},
        {&f.Command2, "    Exit without installing Vek", false},
        {&f.Command1, "    Press install to continue", true},
        {&f.Image4, "", false},
    };
    for (const Step& step : steps) {
        step.over->UserMouseMove(0, 0, 60, 60);
        EXPECT_EQ(f.Label1.Caption(), QString::fromUtf8(step.hint)) << step.over->Name().toStdString();
        EXPECT_EQ(f.Image1.Visible(), step.arrow) << step.over->Name().toStdString();
    }
}

TEST(Installer, CancelEndsWithoutWritingOrStarting)
{
    InstallerRun run;
    run.form->Show();
    ASSERT_TRUE(run.form->Command2.UserClick());
    EXPECT_FALSE(run.form->Loaded());
    EXPECT_FALSE(QFile::exists(run.SetupList()));
    EXPECT_TRUE(run.fakeStarter->started.empty());
}

TEST(Installer, SetupListWithoutSapFrontEndListsSapFilesAndStartsTheBootstrapper)
{
    InstallerRun run;
    // The front end lies outside the root and only a link below the root leads there: links are never
    // followed, so this machine has no front end.
    MakeFile(run.folder.File(QStringLiteral("outside/sap/saplogon")));
    std::filesystem::create_directory_symlink(run.folder.File(QStringLiteral("outside")).toStdString(),
                                              run.drive.File(QStringLiteral("sap-link")).toStdString());
    // A file name that only begins with the sought name is no front end either.
    MakeFile(run.drive.File(QStringLiteral("Documents/saplogon.txt")));

    run.ClickInstall();
    EXPECT_TRUE(MatchesGolden(ReadBytes(run.SetupList()), QStringLiteral("installer/golden/setup_without_sap.lst")));
    ASSERT_EQ(run.fakeStarter->started.size(), 1u);
    EXPECT_EQ(run.fakeStarter->started[0].program, run.Bootstrapper());
    EXPECT_TRUE(run.fakeStarter->started[0].arguments.isEmpty());
    EXPECT_TRUE(run.form->sSapLogon.isEmpty());
    EXPECT_FALSE(run.form->Loaded()) << "the installer ends once the bootstrapper runs";
    EXPECT_EQ(run.ports.cursor.Pointer(), ui::vbDefault);
    // The first pointer set is the hourglass and the last is the default, so the busy pointer is
    // put back even though the window has gone.
    EXPECT_EQ(run.ports.cursor.history().first(), ui::vbHourglass);
}

TEST(Installer, SetupListWithSapFrontEndAnywhereBelowTheRootAndNeverGrowing)
{
    InstallerRun run;
    MakeFile(run.drive.File(QStringLiteral("Program Files/SAP/FrontEnd/SAPgui/SapLogon")), "#!/bin/sh\n");
    // An old, longer list is replaced, not appended to.
    MakeFile(run.SetupList(), QByteArray(5000, 'x'));

    // The first pass unloads the window and ClickInstall shows it again; the second pass then
    // writes over the first pass's list, which must match the same golden file and not hold its
    // entries twice.
    for (int pass = 0; pass < 2; ++pass) {
        run.ClickInstall();
        EXPECT_TRUE(MatchesGolden(ReadBytes(run.SetupList()), QStringLiteral("installer/golden/setup_with_sap.lst")))
            << "pass " << pass;
    }
    EXPECT_EQ(run.form->sSapLogon, run.drive.File(QStringLiteral("Program Files/SAP/FrontEnd/SAPgui/SapLogon")));
    EXPECT_EQ(run.fakeStarter->started.size(), 2u);
}

TEST(Installer, MissingBootstrapperIsReportedAfterTheListIsWritten)
{
    // The real starter finds no setup.exe, since this folder never gets one, and that gives error
    // 53.
    InstallerRun run(std::make_shared<winsvc::DetachedProgramStarter>());
    run.ports.msgbox.Answer(ui::vbOK);
    run.ClickInstall();

    ASSERT_EQ(run.ports.msgbox.prompts().size(), 1);
    EXPECT_EQ(run.ports.msgbox.prompts()[0].prompt,
              QStringLiteral("Error 53: File not found on ") + run.Bootstrapper());
    EXPECT_EQ(run.ports.msgbox.prompts()[0].style, ui::vbOKOnly);
    EXPECT_TRUE(QFile::exists(run.SetupList()));
    EXPECT_TRUE(run.form->Loaded()) << "the user may try again or cancel";
    EXPECT_EQ(run.ports.cursor.Pointer(), ui::vbDefault);
}

TEST(Installer, UnwritableFolderIsReportedAndNothingStarts)
{
    InstallerRun run;
    // The bootstrapper is there, so the folder's permissions are the only thing in the way; it has
    // to be made before they are taken away.
    MakeFile(run.Bootstrapper(), "#!/bin/sh\n");
    std::filesystem::permissions(run.folder.path().toStdString(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    run.ports.msgbox.Answer(ui::vbOK);
    {
        // The guard lasts for the click only: a process with root's right to override file
        // permissions could still write into the read-only folder.
        WithoutFileOverride asEverybody;
        run.ClickInstall();
    }
    // Removing files from a folder needs write permission on it, so the permissions are given back
    // before the temporary folder goes away.
    std::filesystem::permissions(run.folder.path().toStdString(), std::filesystem::perms::owner_all);

    EXPECT_EQ(run.ports.msgbox.texts(),
              QStringList{QStringLiteral("Error 70: Permission denied on ") + run.SetupList()});
    EXPECT_TRUE(run.fakeStarter->started.empty());
    EXPECT_TRUE(run.fakeStarter->refused.empty());
    EXPECT_FALSE(QFile::exists(run.SetupList()));
    EXPECT_TRUE(run.form->Loaded());
    EXPECT_EQ(run.ports.cursor.Pointer(), ui::vbDefault);
}

// An installed package's folder belongs to the system: the list goes into the user's own data folder, in
// the same format, and the bootstrapper still starts from the package. Only when that folder refuses too is
// the error shown, naming the file Install last tried.
TEST(Installer, AReadOnlyPackageWritesItsListIntoTheUsersFolder)
{
    const struct {
        const char* name;
        bool userFolderWritable;
    } cases[] = {{"the user's folder takes the list", true}, {"the user's folder refuses it too", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        // Only home exists at this point: in the first case Install has to create the path down to
        // this folder itself.
        const QString userFolder = home.File(QStringLiteral(".local/share/Vek"));
        InstallerRun run({}, userFolder);
        MakeFile(run.Bootstrapper(), "#!/bin/sh\n");
        const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec;
        std::filesystem::permissions(run.folder.path().toStdString(), readOnly);
        if (!c.userFolderWritable) {
            // To refuse the list the folder must exist first and then lose its write permission;
            // if it were missing, Install could create it.
            ASSERT_TRUE(QDir().mkpath(userFolder));
            std::filesystem::permissions(userFolder.toStdString(), readOnly);
        }
        if (!c.userFolderWritable)
            run.ports.msgbox.Answer(ui::vbOK);
        {
            WithoutFileOverride asEverybody;
            run.ClickInstall();
        }
        std::filesystem::permissions(run.folder.path().toStdString(), std::filesystem::perms::owner_all);
        if (!c.userFolderWritable)
            std::filesystem::permissions(userFolder.toStdString(), std::filesystem::perms::owner_all);

        const QString list = userFolder + QStringLiteral("/setup.lst");
        EXPECT_FALSE(QFile::exists(run.SetupList()));
        if (c.userFolderWritable) {
            // The refusal by the package folder is not reported when the user's folder takes the
            // list.
            EXPECT_EQ(run.ports.msgbox.texts(), QStringList());
            EXPECT_TRUE(MatchesGolden(ReadBytes(list), QStringLiteral("installer/golden/setup_without_sap.lst")));
            ASSERT_EQ(run.fakeStarter->started.size(), 1u);
            EXPECT_EQ(run.fakeStarter->started[0].program, run.Bootstrapper());
            EXPECT_FALSE(run.form->Loaded());
        } else {
            // Two refusals give one message, and it names the second file.
            EXPECT_EQ(run.ports.msgbox.texts(), QStringList{QStringLiteral("Error 70: Permission denied on ") + list});
            EXPECT_FALSE(QFile::exists(list));
            EXPECT_TRUE(run.fakeStarter->started.empty());
            EXPECT_TRUE(run.form->Loaded());
        }
        EXPECT_EQ(run.ports.cursor.Pointer(), ui::vbDefault);
    }
}

TEST(Installer, StartsTheBootstrapperOnceWithoutWaitingForIt)
{
    InstallerRun run(std::make_shared<winsvc::DetachedProgramStarter>());
    // The script appends one line per run, so a second start would show as a second line.
    const QString marker = run.folder.File(QStringLiteral("started.txt"));
    const QString gate = run.folder.File(QStringLiteral("gate"));
    // The bootstrapper waits until the test opens the gate: Install must be back before that.
    MakeFile(run.Bootstrapper(), "#!/bin/sh\n"
                                 "here=$(dirname \"$0\")\n"
                                 "n=0\n"
                                 "while [ ! -e \"$here/gate\" ] && [ $n -lt 400 ]; do sleep 0.05; n=$((n+1)); done\n"
                                 "echo \"$# $(head -n 1 \"$here/setup.lst\")\" >> \"$here/started.txt\"\n");
    // A file newly written by QFile is not executable, so the script needs this before it can
    // start. Its loop gives up after 400 waits of 0.05 seconds, about 20 seconds, so it ends even
    // if the gate never opens.
    QFile::setPermissions(run.Bootstrapper(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    run.ClickInstall();
    EXPECT_FALSE(run.form->Loaded());
    // Still absent, because the script is waiting for the gate: the click came back without
    // waiting for it.
    EXPECT_FALSE(QFile::exists(marker));
    MakeFile(gate);

    QDeadlineTimer deadline(20000);
    while (!QFile::exists(marker) && !deadline.hasExpired())
        QThread::msleep(20);
    // The file can appear before its line is written; the extra wait covers that and gives a
    // second start time to show.
    QThread::msleep(200);
    ASSERT_TRUE(QFile::exists(marker)) << "the bootstrapper never ran";
    // The 0 is the argument count and the rest is the first line of setup.lst, which the script
    // found beside itself.
    EXPECT_EQ(rt::ReadAnsiLines(marker), QStringList{QStringLiteral("0 [Bootstrap]")});
}

TEST(Installer, ScreenshotOfTheWindowWithTheInstallHint)
{
    InstallerRun run;
    run.form->Show();
    run.form->Command1.UserMouseMove(0, 0, 60, 60);
    // Runs the pending paint events before the window is saved as a picture.
    QCoreApplication::processEvents();
    ui::testing::SaveFormPng(*run.form, QStringLiteral("fInstall"));
}
