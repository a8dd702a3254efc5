// SPDX-License-Identifier: MIT
#include "platform/sapgui/system_list.h"

#include "platform/runtime/ansi_file.h"
#include "platform/runtime/text.h"

#include <QDir>
#include <QFileInfo>

namespace sapgui {

namespace {
// Reads and writes the system list as INI text, one bracketed section per system. Load hands the
// file's lines to Parse, and Save writes what Lines builds, so Parse and Lines must agree on the
// format. They share these key names, and a key changed here no longer matches files already
// saved. Find searches the loaded entries and returns a copy, so changing its result leaves the
// list alone.
const QString kDescription = QStringLiteral("Description");
const QString kSystemId = QStringLiteral("SystemID");
const QString kHost = QStringLiteral("HostName");
const QString kNumber = QStringLiteral("SystemNumber");
const QString kDatabase = QStringLiteral("Database");
} // namespace

SystemList SystemList::Load(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {};
    return Parse(rt::ReadAnsiLines(path));
}

SystemList SystemList::Parse(const QStringList& lines)
{
    SystemList list;
    SystemEntry* current = nullptr;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        // The name in the brackets is ignored: any such line starts an entry, blank until its keys
        // follow.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            list.entries.append(SystemEntry{});
            // Taken anew after each append, which may move the entries in memory.
            current = &list.entries.last();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Skips lines before the first section and lines without an equals sign.
        if (!current || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // The split is at the first equals sign, so "Database=a=b.db" keeps "a=b.db".
        const QString value = line.mid(eq + 1).trimmed();
        if (key.compare(kDescription, Qt::CaseInsensitive) == 0)
            current->description = value;
        else if (key.compare(kSystemId, Qt::CaseInsensitive) == 0)
            current->systemId = value;
        else if (key.compare(kHost, Qt::CaseInsensitive) == 0)
            current->hostName = value;
        else if (key.compare(kNumber, Qt::CaseInsensitive) == 0)
            current->systemNumber = value;
        else if (key.compare(kDatabase, Qt::CaseInsensitive) == 0)
            current->database = value;
    }
    return list;
}

void SystemList::Save(const QString& path) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    rt::WriteAnsiLines(path, Lines());
}

QStringList SystemList::Lines() const
{
    QStringList lines;
    int n = 0;
    auto line = [&](const QString& key, const QString& value) { lines << key + QLatin1Char('=') + rt::OneLine(value); };
    for (const auto& e : entries) {
        lines << QStringLiteral("[System%1]").arg(++n);
        line(kDescription, e.description);
        line(kSystemId, e.systemId);
        line(kHost, e.hostName);
        line(kNumber, e.systemNumber);
        line(kDatabase, e.database);
        lines << QString();
    }
    return lines;
}

std::optional<SystemEntry> SystemList::Find(const QString& nameOrId) const
{
    // The whole list is searched by description first, so a description "DEV" in the second entry
    // wins over the ID "DEV" in the first.
    for (const auto& e : entries)
        if (e.description.compare(nameOrId, Qt::CaseInsensitive) == 0)
            return e;
    for (const auto& e : entries)
        if (e.systemId.compare(nameOrId, Qt::CaseInsensitive) == 0)
            return e;
    return std::nullopt;
}

} // namespace sapgui
