// SPDX-License-Identifier: MIT
// The installation package: the build tree's install rules make a package folder; Install, run from it as a
// user runs it, writes its list (into the user's data folder when the system owns the package folder) and
// starts the package's setup program, which installs Vek into a folder of a scratch home with a desktop
// entry that validates, and the installed Vek starts.

#include "installer/finstall.h"
#include "installer/package_setup.h"
#include "platform/ui/testing/scripted_ports.h"
#include "platform/ui/ui_context.h"
#include "tests/fixtures/file_access.h"
#include "tests/fixtures/golden.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace
{

using testsupport::MatchesGolden;
using testsupport::ReadBytes;
using testsupport::TempFolder;
using testsupport::WithoutFileOverride;

void MakeFile(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs a program to its end; its output when it failed.
QString RunToEnd(const QString& program, const QStringList& arguments, const QProcessEnvironment& env = {},
                 int seconds = 120)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (!p.waitForFinished(seconds * 1000)) {
        p.kill();
        p.waitForFinished();
        return program + QStringLiteral(" did not end: ") + QString::fromLocal8Bit(p.readAll());
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll());
    return {};
}

} // namespace

TEST(Package, TheDesktopEntryOfAnInstallation)
{
    EXPECT_TRUE(MatchesGolden(installer::DesktopEntry(QStringLiteral("/home/maria/Vek")).toUtf8(),
                              QStringLiteral("installer/golden/vek.desktop")));
    EXPECT_TRUE(MatchesGolden(installer::DesktopEntry(QStringLiteral("/home/maria/My \"$Apps\"/Vek")).toUtf8(),
                              QStringLiteral("installer/golden/vek_quoted.desktop")));
}

TEST(Package, SetupInstallsThePackageFilesAndKeepsTheUsersSettings)
{
    struct Case {
        const char* name;
        const char* missing; // a file the package lacks
        bool earlier;        // an earlier installation with the user's own Vek.ini
        const char* problem; // the start of what setup says, empty when installed
    };
    const Case cases[] = {
        {"a fresh installation", nullptr, false, ""},
        {"over an earlier one", nullptr, true, ""},
        {"a package without the program", "vek", false, "The package has no vek in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder package, home;
        for (const QString& name : installer::PackageFiles())
            if (name != QLatin1String(c.missing ? c.missing : ""))
                MakeFile(package.File(name), name.toUtf8() + " of the package");
        const QString folder = home.File(QStringLiteral("Apps/Vek"));
        const QString applications = home.File(QStringLiteral(".local/share/applications"));
        if (c.earlier)
            MakeFile(folder + QStringLiteral("/Vek.ini"), "Tool         False\r\n");

        const QString problem = installer::InstallPackage(package.path(), folder, applications);
        if (*c.problem)
            EXPECT_TRUE(problem.startsWith(QString::fromLatin1(c.problem))) << problem.toStdString();
        else
            EXPECT_EQ(problem, QString());
        const QString entry = applications + QStringLiteral("/vek.desktop");
        if (*c.problem) {
            EXPECT_FALSE(QFile::exists(entry));
            continue;
        }
        for (const QString& name : installer::PackageFiles()) {
            const QByteArray expected = c.earlier && name == QLatin1String("Vek.ini")
                                            ? QByteArray("Tool         False\r\n")
                                            : name.toUtf8() + " of the package";
            EXPECT_EQ(ReadBytes(folder + QLatin1Char('/') + name), expected) << name.toStdString();
        }
        EXPECT_FALSE(QImage(folder + QStringLiteral("/vek.png")).isNull());
        EXPECT_EQ(ReadBytes(entry), installer::DesktopEntry(folder).toUtf8());
    }
}

// The package folder as make package leaves it, which the user owns, and as the .deb installs it, owned by
// the system: there Install writes its list into the user's own data folder.
TEST(Package, InstallFromThePackageFolderInstallsVekForTheUser)
{
    TempFolder scratch;
    const QString prefix = scratch.File(QStringLiteral("package"));
    ASSERT_EQ(RunToEnd(QStringLiteral(VEK_CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(VEK_BINARY_DIR),
                                                           QStringLiteral("--prefix"), prefix}),
              QString());
    const QString packageFolder = prefix + QStringLiteral("/bin");
    for (const char* name : {"Install", "setup.exe", "vek", "sapsim", "saplogon", "Vek.mpp", "vek.html", "Vek.ini"})
        EXPECT_TRUE(QFileInfo(packageFolder + QLatin1Char('/') + QLatin1String(name)).isFile()) << name;

    const struct {
        const char* name;
        bool installedBySystem;
    } cases[] = {{"the package folder", false}, {"the package installed by the system", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString home = scratch.File(QString::fromLatin1(c.installedBySystem ? "home-system" : "home"));
        ASSERT_TRUE(QDir().mkpath(home));
        const QString userFolder = home + QStringLiteral("/.local/share/Vek");

        // Install, as the user clicks it in the package folder.
        ui::testing::ScriptedPorts ports;
        ui::UiContext context{ports.ports()};
        auto starter = std::make_shared<winsvc::FakeProgramStarter>();
        starter->startable = winsvc::FakeProgramStarter::ExistingFile;
        TempFolder drive;
        fInstall& form = context.Add<fInstall>(installer::InstallerServices{
            packageFolder, std::make_shared<winsvc::TreeFileSearch>(drive.path()), starter, userFolder});
        form.Show();
        {
            std::optional<WithoutFileOverride> asEverybody;
            if (c.installedBySystem) {
                std::filesystem::permissions(packageFolder.toStdString(),
                                             std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
                asEverybody.emplace();
            }
            ASSERT_TRUE(form.Command1.UserClick());
        }
        std::filesystem::permissions(packageFolder.toStdString(), std::filesystem::perms::owner_all);
        EXPECT_EQ(ports.msgbox.texts(), QStringList());
        const QString list = (c.installedBySystem ? userFolder : packageFolder) + QStringLiteral("/setup.lst");
        EXPECT_TRUE(MatchesGolden(ReadBytes(list), QStringLiteral("installer/golden/setup_without_sap.lst")));
        if (c.installedBySystem)
            EXPECT_FALSE(QFile::exists(packageFolder + QStringLiteral("/setup.lst")));
        QFile::remove(packageFolder + QStringLiteral("/setup.lst"));
        ASSERT_EQ(starter->started.size(), 1u) << "the package's setup program is there to start";
        const QString setup = starter->started[0].program;
        EXPECT_EQ(setup, packageFolder + QStringLiteral("/setup.exe"));

        // The setup program with the folder the user confirms, in a scratch home.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const QString folder = installer::DefaultInstallFolder(home);
        ASSERT_EQ(RunToEnd(setup, {QStringLiteral("--folder"), folder}, env), QString());
        const QString entry = home + QStringLiteral("/.local/share/applications/vek.desktop");
        ASSERT_TRUE(QFile::exists(entry));
        EXPECT_EQ(ReadBytes(entry), installer::DesktopEntry(folder).toUtf8());
        const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        if (validate.isEmpty())
            ADD_FAILURE() << "desktop-file-validate is missing (Debian package desktop-file-utils)";
        else
            EXPECT_EQ(RunToEnd(validate, {entry}), QString());

        // The installed program starts and keeps running until it is ended.
        QProcess vek;
        vek.setProcessEnvironment(env);
        vek.setProcessChannelMode(QProcess::MergedChannels);
        vek.setWorkingDirectory(home);
        vek.start(folder + QStringLiteral("/vek"), {});
        ASSERT_TRUE(vek.waitForStarted(10000));
        EXPECT_FALSE(vek.waitForFinished(3000)) << "vek ended at once: " << vek.readAll().toStdString();
        vek.kill();
        vek.waitForFinished();
    }
}
