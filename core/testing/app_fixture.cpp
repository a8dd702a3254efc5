// SPDX-License-Identifier: MIT
#include "core/testing/app_fixture.h"

#include <QFile>

namespace coretest
{

namespace
{

AppParts MakeParts(TestApp& t, const TestAppOptions& o)
{
    AppParts parts;
    parts.folder = rt::ProgramFolder(t.folder.path());
    parts.ports = t.script.ports();
    parts.services = t.fakes.Services();
    parts.msproject.configFolder = t.config.path();
    parts.msproject.locale = o.locale;
    parts.msproject.version = o.planningVersion;
    parts.msproject.creatable = o.planningApp;
    auto clock = std::make_unique<rt::FakeClock>(o.now);
    t.clock = clock.get();
    parts.clock = std::move(clock);
    parts.locale = o.locale;
    if (o.itemsFile)
        QFile::copy(testsupport::SourcePath(QStringLiteral("../data/msproject/Vek.mpp")),
                    t.folder.File(QStringLiteral("Vek.mpp")));
    return parts;
}

} // namespace

TestApp::TestApp(TestAppOptions options) : app(MakeParts(*this, options))
{
    app.endProcess = [this] { ++endProcessCalls; };
}

} // namespace coretest
