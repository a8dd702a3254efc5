// SPDX-License-Identifier: MIT
#pragma once
// Where the simulated systems live and how the front end reaches them: the system list, the database
// folder, one shared System per database file, and the demo system "DEV" that first use creates from the
// seed so that the program works on a fresh machine.

#include "platform/sapgui/front_end.h"
#include "platform/sapsim/passwords.h"
#include "platform/sapsim/seed.h"

#include <QHash>

#include <memory>

namespace sapsim {

class System;

struct SapPaths {
    QString configFolder; // holds saplogon.ini
    QString dataFolder;   // holds the system databases

    QString SystemListFile() const { return configFolder + QStringLiteral("/saplogon.ini"); }
    QString LastLogonFile() const { return configFolder + QStringLiteral("/lastlogon.ini"); }
    // Per-user folders of the desktop.
    static SapPaths Default();
};

class Host {
public:
    explicit Host(SapPaths paths, HashStrength strength = HashStrength::Interactive);

    const SapPaths& paths() const { return paths_; }
    // The system of a database file, shared by every session of this process.
    std::shared_ptr<System> SystemAt(const QString& database);
    // The system list, after making sure the demo system and its entry exist.
    sapgui::SystemList Systems();
    void EnsureDemoSystem();
    // A further system in the data folder, offered by the system list: its database with one client, the
    // seed's customizing (and the demo project unless content says otherwise) and one user. An entry of
    // the same system ID is replaced; its database is kept when it exists.
    std::shared_ptr<System> AddSystem(const sapgui::SystemEntry& entry, const QString& client, const QString& user,
                                      const QString& password, SeedContent content = SeedContent::CustomizingOnly);
    // The database path of an entry (relative names live in the data folder).
    QString DatabasePath(const sapgui::SystemEntry& entry) const;

    sapgui::TransportFactory TransportFactory();
    // Everything a front end needs to reach the simulated systems. The host must outlive the front end.
    sapgui::FrontEndConfig FrontEndConfig(sapgui::LogonUi* ui, sapgui::LocalePtr locale);

private:
    SapPaths paths_;
    HashStrength strength_;
    QHash<QString, std::weak_ptr<System>> systems_;
    bool demoChecked_ = false;
};

// A new system database with one client, the seed loaded into it and one user.
std::shared_ptr<System> CreateSystem(const QString& database, const QString& client, const QString& clientText,
                                     const QString& user, const QString& password, HashStrength strength,
                                     SeedContent content = SeedContent::CustomizingAndDemo);

} // namespace sapsim
