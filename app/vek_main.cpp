// SPDX-License-Identifier: MIT
// Vek's entry point: builds the App over the Qt ports, the desktop's services and the planning
// application, declares and wires the main window, and hands over to Main. The program then lives in the
// main window; closing it ends the event loop.

#include "core/app.h"
#include "core/fvek.h"
#include "core/startup.h"
#include "platform/msproject/plan_window.h"
#include "platform/sapgui/qt/logon_dialog.h"
#include "platform/sapsim/host.h"
#include "platform/ui/qt/qt_ports.h"
#include "shell/main_window_commands.h"

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vek"));
    // The main window's unload decides when the program ends, not the last window closing.
    QApplication::setQuitOnLastWindowClosed(false);

    ui::QtPorts ports;
    AppParts parts;
    parts.folder = rt::ProgramFolder::Resolve(QCoreApplication::applicationDirPath());
    parts.ports = ports.ports();
    parts.services = winsvc::WinServices::Desktop();
    parts.msproject.configFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    // The simulated SAP systems of this user, reached through the front end's Qt logon dialog.
    sapsim::Host sapHost(sapsim::SapPaths::Default());
    sapgui::QtLogonUi sapLogon;
    parts.sapFrontEnd = std::make_shared<sapgui::FrontEnd>(
        sapHost.FrontEndConfig(&sapLogon, std::make_shared<rt::LocaleProfile>(parts.locale)));
    App app(std::move(parts));
    app.endProcess = [] { QCoreApplication::exit(0); };
    msp::PlanWindowHost planWindow(app.msproject.State());
    BuildMainWindow(app);

    Main(app);
    // A main window that did not come up leaves nothing to work with.
    if (!app.fvek().Loaded() || !app.fvek().Visible())
        return 1;
    return QApplication::exec();
}
