// SPDX-License-Identifier: MIT
#pragma once
// A demo system in a temporary folder for the benchmarks, and controls logged on to it.

#include "platform/sapgui/connection.h"
#include "platform/sapgui/front_end.h"
#include "platform/sapsim/host.h"
#include "platform/sapsim/seed.h"
#include "platform/sapsim/system.h"

#include <QTemporaryDir>

struct BenchSystem {
    QTemporaryDir dir;
    sapsim::Host host{sapsim::SapPaths{dir.filePath(QStringLiteral("cfg")), dir.filePath(QStringLiteral("db"))},
                      sapsim::HashStrength::Minimal};
    sapgui::FrontEnd frontEnd{host.FrontEndConfig(nullptr, nullptr)};
    sapsim::SeedSettings demo = sapsim::DemoSettings();
    std::shared_ptr<sapsim::System> system = host.SystemAt(host.DatabasePath(*host.Systems().Find(demo.systemId)));

    // Logs a control's connection on with the demo logon.
    void LogOn(sapgui::Control& control) const
    {
        auto& c = control.Connection();
        c.System = demo.description;
        c.client = demo.client;
        c.User = demo.user;
        c.Password = demo.password;
        c.Language = demo.language;
        c.Logon(0, true);
    }
};
