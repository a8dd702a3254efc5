// SPDX-License-Identifier: MIT
#include "platform/sapsim/host.h"

#include "platform/sapsim/seed.h"
#include "platform/sapsim/session.h"
#include "platform/sapsim/system.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace sapsim {

// Maps system entries to database files and hands out one System per file for as long as someone
// holds it. SystemAt keeps weak references keyed by absolute path, so sessions share a System and
// the map does not keep it alive. Systems runs the demo check before it first reads the list;
// AddSystem goes through it too, so the list it then loads and saves already has the demo entry.
// The transport factory makes a new Session per call and resolves the entry's path at that time.
SapPaths SapPaths::Default()
{
    return SapPaths{QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/sapgui"),
                    QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/sapsim")};
}

Host::Host(SapPaths paths, HashStrength strength) : paths_(std::move(paths)), strength_(strength) {}

std::shared_ptr<System> Host::SystemAt(const QString& database)
{
    const QString key = QFileInfo(database).absoluteFilePath();
    if (auto existing = systems_.value(key).lock())
        return existing;
    auto system = System::Open(key, strength_);
    // This also replaces an expired reference left from an earlier System of the same file.
    systems_.insert(key, system);
    return system;
}

QString Host::DatabasePath(const sapgui::SystemEntry& entry) const
{
    if (QDir::isAbsolutePath(entry.database))
        return entry.database;
    return QDir(paths_.dataFolder).filePath(entry.database);
}

void Host::EnsureDemoSystem()
{
    const SeedSettings demo = DemoSettings();
    sapgui::SystemList list = sapgui::SystemList::Load(paths_.SystemListFile());
    const QString database = demo.systemId + QStringLiteral(".sqlite");
    if (auto entry = list.Find(demo.systemId); entry && QFileInfo::exists(DatabasePath(*entry)))
        return;
    QDir().mkpath(paths_.dataFolder);
    const QString path = QDir(paths_.dataFolder).filePath(database);
    // When just the list entry was lost, the existing database is kept and only the entry is
    // written anew.
    if (!QFileInfo::exists(path)) {
        auto system = CreateSystem(path, demo.client, demo.clientText, demo.user, demo.password, strength_);
        // The map holds the system weakly, so once this block ends a later SystemAt opens the file
        // again unless someone else still holds it.
        systems_.insert(QFileInfo(path).absoluteFilePath(), system);
    }
    list.entries.removeIf([&](const sapgui::SystemEntry& e) { return e.systemId == demo.systemId; });
    list.entries.prepend(sapgui::SystemEntry{demo.description, demo.systemId, demo.hostName, demo.systemNumber, database});
    list.Save(paths_.SystemListFile());
}

std::shared_ptr<System> Host::AddSystem(const sapgui::SystemEntry& entry, const QString& client, const QString& user,
                                       const QString& password, SeedContent content)
{
    Systems();
    QDir().mkpath(paths_.dataFolder);
    const QString path = DatabasePath(entry);
    std::shared_ptr<System> system;
    // With an existing database the client, user, password and content arguments have no effect.
    if (QFileInfo::exists(path)) {
        system = SystemAt(path);
    } else {
        system = CreateSystem(path, client, QStringLiteral("Client %1").arg(client), user, password, strength_, content);
        systems_.insert(QFileInfo(path).absoluteFilePath(), system);
    }
    sapgui::SystemList list = sapgui::SystemList::Load(paths_.SystemListFile());
    list.entries.removeIf([&](const sapgui::SystemEntry& e) { return e.systemId == entry.systemId; });
    list.entries.append(entry);
    list.Save(paths_.SystemListFile());
    return system;
}

sapgui::SystemList Host::Systems()
{
    if (!demoChecked_) {
        EnsureDemoSystem();
        // Set after the call, so that a raised error leaves the check to be tried again.
        demoChecked_ = true;
    }
    return sapgui::SystemList::Load(paths_.SystemListFile());
}

sapgui::TransportFactory Host::TransportFactory()
{
    // The lambda keeps a bare pointer to this Host, which must outlive the factory and its copies.
    return [this](const sapgui::SystemEntry& entry) -> std::unique_ptr<sapgui::RfcTransport> {
        return std::make_unique<Session>(SystemAt(DatabasePath(entry)));
    };
}

sapgui::FrontEndConfig Host::FrontEndConfig(sapgui::LogonUi* ui, sapgui::LocalePtr locale)
{
    return sapgui::FrontEndConfig{TransportFactory(), [this] { return Systems(); }, ui, std::move(locale),
                                  paths_.LastLogonFile()};
}

std::shared_ptr<System> CreateSystem(const QString& database, const QString& client, const QString& clientText,
                                     const QString& user, const QString& password, HashStrength strength,
                                     SeedContent content)
{
    auto system = System::Create(database, strength);
    system->AddClient(client, clientText);
    // The client is added before the seed and the user, which both name it.
    LoadSeed(*system, client, content);
    system->AddUser(client, user, password);
    return system;
}

} // namespace sapsim
