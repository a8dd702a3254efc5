// SPDX-License-Identifier: MIT
#include "platform/sapgui/last_logon.h"

#include "platform/runtime/ansi_file.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/text.h"

#include <QDir>
#include <QFileInfo>

namespace sapgui {

namespace {

// Stores the last logon's system, client, user and language as key=value lines and reads them
// back, with the same key constants on both sides. A missing file or a run-time error while
// reading gives an empty LogonData, and such an error while writing is dropped, so neither reaches
// the logon.
const QString kSystem = QStringLiteral("System");
const QString kClient = QStringLiteral("Client");
const QString kUser = QStringLiteral("User");
const QString kLanguage = QStringLiteral("Language");

} // namespace

LogonData ReadLastLogon(const QString& path)
{
    LogonData data;
    if (!QFileInfo::exists(path))
        return data;
    QStringList lines;
    try {
        lines = rt::ReadAnsiLines(path);
    } catch (const rt::RuntimeError&) {
        return data;
    }
    for (const QString& line : lines) {
        // Only the first equals sign splits, so "User=a=b" gives the value "a=b". The section
        // heading has none and is skipped; of repeated keys the last one counts.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key.compare(kSystem, Qt::CaseInsensitive) == 0)
            data.system = value;
        else if (key.compare(kClient, Qt::CaseInsensitive) == 0)
            data.client = value;
        else if (key.compare(kUser, Qt::CaseInsensitive) == 0)
            data.user = value;
        else if (key.compare(kLanguage, Qt::CaseInsensitive) == 0)
            data.language = value;
    }
    return data;
}

QStringList LastLogonLines(const LogonData& data)
{
    // The reader takes one value a line, so each value is passed through OneLine first.
    return {QStringLiteral("[LastLogon]"), kSystem + QLatin1Char('=') + rt::OneLine(data.system),
            kClient + QLatin1Char('=') + rt::OneLine(data.client), kUser + QLatin1Char('=') + rt::OneLine(data.user),
            kLanguage + QLatin1Char('=') + rt::OneLine(data.language)};
}

void WriteLastLogon(const QString& path, const LogonData& data)
{
    try {
        // Creates missing parent folders, without which the file could not be opened for writing.
        QDir().mkpath(QFileInfo(path).absolutePath());
        rt::WriteAnsiLines(path, LastLogonLines(data));
    } catch (const rt::RuntimeError&) {
    }
}

} // namespace sapgui
