// SPDX-License-Identifier: MIT
#pragma once
// The system list of the front end (saplogon.ini): one entry per system with its description, system
// ID, host, system number and the database file of the simulated system.

#include <QList>
#include <QString>

#include <optional>

namespace sapgui {

struct SystemEntry {
    QString description;
    QString systemId;
    QString hostName;
    QString systemNumber;
    QString database;

    bool operator==(const SystemEntry&) const = default;
};

class SystemList {
public:
    QList<SystemEntry> entries;

    // A missing file gives an empty list.
    static SystemList Load(const QString& path);
    static SystemList Parse(const QStringList& lines);
    // Replaces the file atomically.
    void Save(const QString& path) const;
    // The file's lines; line breaks inside a value are dropped, so no value can start an entry.
    QStringList Lines() const;
    // By description, else by system ID, without regard to case.
    std::optional<SystemEntry> Find(const QString& nameOrId) const;
};

} // namespace sapgui
