// SPDX-License-Identifier: MIT
#include "platform/winsvc/win_services.h"

#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

namespace {

using namespace winsvc;

TEST(DesktopServices, AnswerWhatThisPlatformHas)
{
    const WinServices services = WinServices::Desktop();

    // An account without a name in the user database still has the one its session gives it.
    const bool hadLogname = qEnvironmentVariableIsSet("LOGNAME");
    // qgetenv gives an empty array for an unset variable as well as for an empty one, so the flag
    // above is needed to restore the right state.
    const QByteArray logname = qgetenv("LOGNAME");
    // The blanks around the name make the trimming check below meaningful if the name comes from
    // this variable.
    qputenv("LOGNAME", " planner ");
    const QString name = services.user->Name();
    if (hadLogname)
        qputenv("LOGNAME", logname);
    else
        qunsetenv("LOGNAME");
    // The name depends on the account running the test, so only its form is checked: not empty, no
    // outer blanks, no NUL.
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(name, name.trimmed());
    EXPECT_FALSE(name.contains(QChar(0)));

    EXPECT_EQ(services.registry->QueryValue(RegistryRoot::LocalMachine,
                                            QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                                            QStringLiteral("PATH")),
              std::nullopt);

    // A blank document name and a missing help file are answered with false, not with an
    // exception.
    EXPECT_FALSE(services.documents->Open(QStringLiteral("  ")));
    EXPECT_FALSE(services.help->Show(QStringLiteral("/nonexistent/vek.chm")));
}

TEST(DetachedProgramStarter, StartsWithoutAShellOrRaisesFileNotFound)
{
    DetachedProgramStarter starter;
    // The argument reaches the program as one piece. A shell given the same text unquoted would
    // read the semicolon as the start of a second command.
    EXPECT_NO_THROW(starter.Start(QStringLiteral("true"), {QStringLiteral("; false")}));

    // An empty name, a blank one, a missing path and a whole command line all fail alike. The last
    // is taken as a single program name and is not split at its spaces.
    for (const QString& program : {QString(), QStringLiteral(" "), QStringLiteral("/nonexistent/saplogon.exe"),
                                   QStringLiteral("true ; echo")}) {
        try {
            starter.Start(program);
            // ADD_FAILURE records the failure without leaving the test, so the remaining names are
            // still tried.
            ADD_FAILURE() << "started " << program.toStdString();
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.number(), rt::kFileNotFound);
            EXPECT_EQ(e.description(), QStringLiteral("File not found"));
        }
    }
}

TEST(RecordingWinServices, RecordWhatWouldHaveHappened)
{
    RecordingWinServices fakes;
    // The services and the fakes share their objects: settings changed on fakes after this line
    // take effect in services, and calls on services show up in fakes.
    const WinServices services = fakes.Services();
    // Refuses just this one path, so the same test can follow a failed start, a search and a
    // second start with the path found.
    fakes.programs->startable = [](const QString& program) { return program != QStringLiteral("c:/sap/saplogon.exe"); };
    fakes.files->Place(QStringLiteral("saplogon.exe"), QStringLiteral("/drive/sap/saplogon.exe"));

    const QString mail = QStringLiteral("mailto:support@example.com?subject=Support Vek App");
    EXPECT_TRUE(services.documents->Open(mail));
    fakes.documents->accepts = false;
    EXPECT_FALSE(services.documents->Open(QStringLiteral("mailto:x")));
    // The refused document is listed too, since opened records the requests and not only the
    // successes.
    EXPECT_EQ(fakes.documents->opened, QStringList({mail, QStringLiteral("mailto:x")}));

    EXPECT_THROW(services.programs->Start(QStringLiteral("c:/sap/saplogon.exe")), rt::RuntimeError);
    const QString found = services.files->Find(QStringLiteral("c:\\"), QStringLiteral("SAPLOGON.EXE"));
    services.programs->Start(found);
    const QString page = QStringLiteral("https://example.com/support.html");
    services.programs->Start(QStringLiteral("/usr/bin/browser"), {page});
    // A start lands in exactly one of two lists: the one that threw is here, the two that worked
    // are in started.
    EXPECT_EQ(fakes.programs->refused, (std::vector<StartedProgram>{{QStringLiteral("c:/sap/saplogon.exe"), {}}}));
    EXPECT_EQ(fakes.programs->started,
              (std::vector<StartedProgram>{{QStringLiteral("/drive/sap/saplogon.exe"), {}},
                                           {QStringLiteral("/usr/bin/browser"), {page}}}));
    // The query is kept as it was asked, with its capitals, though the file was placed under a
    // name in small letters.
    EXPECT_EQ(fakes.files->queries,
              (std::vector<FileSearchQuery>{{QStringLiteral("c:\\"), QStringLiteral("SAPLOGON.EXE")}}));

    // From here on the starter looks at the real disk instead of the rule set above.
    fakes.programs->startable = FakeProgramStarter::ExistingFile;
    EXPECT_THROW(services.programs->Start(QStringLiteral("/nonexistent/setup.exe")), rt::RuntimeError);
    EXPECT_EQ(fakes.programs->refused.back().program, QStringLiteral("/nonexistent/setup.exe"));

    EXPECT_TRUE(services.help->Show(QStringLiteral("/prog/vek.chm")));
    EXPECT_EQ(fakes.help->shown, QStringList{QStringLiteral("/prog/vek.chm")});

    EXPECT_EQ(services.user->Name(), QStringLiteral("tester"));
}

TEST(FakeRegistry, AnswersAbsentUnlessATestGaveTheValue)
{
    FakeRegistry registry;
    const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
    EXPECT_EQ(registry.QueryValue(RegistryRoot::LocalMachine, key, QStringLiteral("PATH")), std::nullopt);

    // The stored text ends in an explicit NUL, and the comparison below expects to get it back.
    const RegistryValue stored{kRegString, QStringLiteral("C:\\msinfo32.exe") + QChar(0)};
    registry.SetValue(RegistryRoot::LocalMachine, key, QStringLiteral("PATH"), stored);
    EXPECT_EQ(registry.QueryValue(RegistryRoot::LocalMachine, key.toUpper(), QStringLiteral("path")), stored)
        << "names ignore case; the terminating NUL stays for the caller to cut";
    // The root is part of the address: the same key and name under another root are still absent.
    EXPECT_EQ(registry.QueryValue(RegistryRoot::CurrentUser, key, QStringLiteral("PATH")), std::nullopt);
    // All three lookups count, including the two that found nothing, while SetValue adds no query.
    EXPECT_EQ(registry.queries.size(), 3u);
}

} // namespace
