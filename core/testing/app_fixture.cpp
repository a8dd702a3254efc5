// SPDX-License-Identifier: MIT
#include "core/testing/app_fixture.h"

#include "core/sap_connection.h"
#include "shell/main_window_commands.h"

#include <QFile>

namespace coretest
{

namespace
{

// Builds an App out of the fixture's own folders, scripted ports, fakes and options, then wires
// the main window onto it. MakeParts runs while the app member is being initialised and both reads
// and assigns other members of the same TestApp, so app has to stay declared after them. LogOn
// first queues a logon and then runs the connect command, which needs a TestApp made with
// sapSystem.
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
    // Kept before the move below empties the unique_ptr; it is the test's only way to the clock.
    t.clock = clock.get();
    parts.clock = std::move(clock);
    parts.locale = o.locale;
    if (o.sapSystem) {
        t.sap = std::make_unique<testsupport::SapFixture>();
        parts.sapFrontEnd = std::make_shared<sapgui::FrontEnd>(
            t.sap->host.FrontEndConfig(&t.sap->ui, std::make_shared<rt::LocaleProfile>(o.locale)));
    }
    if (o.itemsFile)
        QFile::copy(testsupport::SourcePath(QStringLiteral("../data/msproject/Vek.mpp")),
                    t.folder.File(QStringLiteral("Vek.mpp")));
    return parts;
}

} // namespace

TestApp::TestApp(TestAppOptions options) : app(MakeParts(*this, options))
{
    app.endProcess = [this] { ++endProcessCalls; };
    BuildMainWindow(app);
}

void TypeCustomWords(Settings& s)
{
    s.tipoFS = QStringLiteral("ea");
    s.tipoSS = QStringLiteral("aa");
    s.tipoFF = QStringLiteral("ee");
    s.tipoSF = QStringLiteral("ae");
    s.flagYes = QStringLiteral("Ja");
    s.flagNo = QStringLiteral("Nein");
}

QStringList TableColumn(const sapgui::TablePtr& table, const QString& field)
{
    QStringList values;
    // Table rows count from 1; a null table gives an empty list.
    for (int row = 1; table && row <= table->RowCount(); ++row)
        values.append(table->Value(row, field).toString());
    return values;
}

// Dereferences sap, which stays null unless sapSystem was set.
void TestApp::QueueLogon(const std::function<void(sapgui::LogonData&)>& edit)
{
    sapgui::LogonData logon = sap->DemoLogon();
    if (edit)
        edit(logon);
    sap->ui.QueueLogon(logon);
}

bool TestApp::LogOn()
{
    QueueLogon();
    mconectar_Click(app);
    return app.sap.gConnected;
}

} // namespace coretest
