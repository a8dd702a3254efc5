// SPDX-License-Identifier: MIT
#pragma once
// A demo system in a temporary folder for the benchmarks, controls logged on to it, and recorded calls
// made again.

#include "platform/sapgui/bapi_control.h"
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
    void LogOn(sapgui::Control& control) const { LogOn(control, demo.description, demo.client); }

    // Logs a control's connection on with the demo user to system (a description of the logon list) and client.
    void LogOn(sapgui::Control& control, const QString& system, const QString& client) const
    {
        auto& c = control.Connection();
        c.System = system;
        c.client = client;
        c.User = demo.user;
        c.Password = demo.password;
        c.Language = demo.language;
        c.Logon(0, true);
    }

    // A business-object control logged on as LogOn does.
    std::shared_ptr<sapgui::BapiControl> Control(const QString& system, const QString& client)
    {
        auto bapi = frontEnd.CreateBapiControl();
        LogOn(*bapi, system, client);
        return bapi;
    }
};

namespace bench
{

// The business-object calls of a recording made again through bapi: its Maintain calls only, or every call
// (the reads of what SAP holds too). Counts in failed, when given, the Maintain calls that answered a message.
inline void Replay(const QList<sapsim::RecordedCall>& calls, sapgui::BapiControl& bapi, bool maintainOnly,
                   int* failed = nullptr)
{
    for (const sapsim::RecordedCall& call : calls) {
        const QStringList parts = call.name.split(QLatin1Char('.'));
        if (parts.size() != 2)
            continue;
        const bool maintain = parts[1] == QLatin1String("Maintain");
        if (maintainOnly && !maintain)
            continue;
        // Copies: a call puts the tables and structures it returns in place of those passed.
        QHash<QString, sapgui::TablePtr> tables = call.tables;
        QHash<QString, sapgui::StructurePtr> structures = call.structures;
        QList<sapgui::Arg> args;
        for (auto it = call.scalars.begin(); it != call.scalars.end(); ++it)
            args << sapgui::Arg(it.key(), it.value());
        for (auto it = tables.begin(); it != tables.end(); ++it)
            args << sapgui::Arg(it.key(), it.value());
        for (auto it = structures.begin(); it != structures.end(); ++it)
            args << sapgui::Arg(it.key(), it.value());
        bapi.GetSAPObject(parts[0])->Call(parts[1], args);
        const sapgui::StructurePtr result = structures.value(QStringLiteral("RETURN"));
        if (failed && maintain && result && !result->Value(QStringLiteral("MESSAGE")).toString().isEmpty())
            ++*failed;
    }
}

} // namespace bench
