// SPDX-License-Identifier: MIT
// saplogon: edits the list of SAP systems the logon dialog offers (it makes sure the demo system exists).

#include "platform/sapgui/qt/saplogon_window.h"
#include "platform/sapsim/host.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    sapsim::Host host(sapsim::SapPaths::Default());
    host.EnsureDemoSystem();
    sapgui::SapLogonWindow window(host.paths().SystemListFile());
    window.show();
    return app.exec();
}
