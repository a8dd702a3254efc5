// SPDX-License-Identifier: MIT
// Install's entry point: the installer's window over the Qt ports. The installer ends when its window
// goes, whether Cancel closed it or a started bootstrapper took over.

#include "installer/finstall.h"
#include "platform/ui/qt/qt_ports.h"
#include "platform/ui/ui_context.h"
#include "platform/winsvc/file_search.h"
#include "platform/winsvc/program_starter.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    // What the program says of itself: "Install Vek - Starts the installation process".
    QApplication::setApplicationName(QStringLiteral("Install"));
    QApplication::setApplicationVersion(QStringLiteral("0.0.0.1"));
    QApplication::setQuitOnLastWindowClosed(false);

    ui::QtPorts ports;
    ui::UiContext context(ports.ports());
    // Vek's own per-user data folder, which also takes its program folder's files when that is read-only.
    installer::InstallerServices services{
        QCoreApplication::applicationDirPath(), std::make_shared<winsvc::TreeFileSearch>(),
        std::make_shared<winsvc::DetachedProgramStarter>(),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Vek")};
    fInstall& form = context.Add<fInstall>(services);
    // Quitting from inside the button's own click would pull the window from under it.
    form.AtUnload([] { QTimer::singleShot(0, [] { QCoreApplication::exit(0); }); });
    form.Show();
    return QApplication::exec();
}
