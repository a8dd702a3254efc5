// SPDX-License-Identifier: MIT
#include "platform/winsvc/file_associations.h"
#include "platform/winsvc/windows_path.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTextStream>

namespace winsvc {

namespace {

using IniGroups = QHash<QString, QHash<QString, QString>>;

// Desktop entries and MIME lists are INI-like, with ";"-separated lists that QSettings would mangle.
IniGroups ReadIni(const QString& path)
{
    // A file that cannot be opened gives no groups, so callers see the same result as for a file
    // without the wanted entry.
    IniGroups groups;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    QTextStream in(&file);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Drops the two brackets: "[MIME Cache]" has 12 characters, and the 10 from position 1
            // are "MIME Cache".
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The first occurrence of a key within its group wins, and a line with nothing before "="
        // is dropped. The split is at the first "=", so a value may itself contain one.
        if (equals > 0 && !groups[group].contains(line.left(equals).trimmed()))
            groups[group].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return groups;
}

QStringList DesktopIds(const QString& listFile, const QString& group, const QString& mimeType)
{
    // A missing file, group or type ends as an empty text and so as an empty list. The trailing
    // separator adds no id: "a.desktop;b.desktop;" gives two.
    return ReadIni(listFile).value(group).value(mimeType).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// The program of an Exec line: its first word, quotes and backslash escapes removed.
QString FirstWord(const QString& exec)
{
    // Quotes only switch the mode and are not copied, so a quoted space stays in the word:
    // "/opt/my app/run" in quotes followed by %f gives /opt/my app/run. Leading spaces are skipped
    // because the word is still empty.
    QString word;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char('\\') && quoted && i + 1 < exec.size())
            word += exec[++i];
        else if (c.isSpace() && !quoted && !word.isEmpty())
            break;
        else if (!c.isSpace() || quoted)
            word += c;
    }
    return word;
}

QString ResolveProgram(const QString& program)
{
    // A name with a slash is tested as a path and must be an executable file; a bare name is
    // looked up on the search path. Either way a failure gives the empty text, which makes the
    // callers try the next candidate.
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo info(program);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return program.isEmpty() ? QString() : QStandardPaths::findExecutable(program);
}

} // namespace

MimeDefaultAssociations::MimeDefaultAssociations(QStringList configFolders, QStringList dataFolders)
    : configFolders_(configFolders.isEmpty() ? QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation)
                                             : std::move(configFolders)),
      dataFolders_(dataFolders.isEmpty() ? QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)
                                         : std::move(dataFolders))
{
}

QString MimeDefaultAssociations::ProgramFor(const QString& document) const
{
    const QString path = ToSlashes(document);
    if (!QFileInfo(path).isFile())
        return {};
    // The file's own type comes first and its ancestors after it, so a general program is used
    // just when no specific one resolves: text/x-c++src, for example, can fall back to text/plain.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QStringList types{type.name()};
    types += type.allAncestors();
    for (const QString& candidate : types) {
        const QString program = ProgramForType(candidate);
        if (!program.isEmpty())
            return program;
    }
    return {};
}

QString MimeDefaultAssociations::ProgramForType(const QString& mimeType) const
{
    QStringList lists;
    for (const QString& folder : configFolders_)
        lists << folder + QStringLiteral("/mimeapps.list");
    for (const QString& folder : dataFolders_)
        lists << folder + QStringLiteral("/applications/mimeapps.list");

    // The group is the outer loop, so a default in the least important list still comes before an
    // added association in the most important one. The cache ids are appended last.
    QStringList ids;
    for (const char* group : {"Default Applications", "Added Associations"}) {
        for (const QString& list : lists)
            ids += DesktopIds(list, QLatin1String(group), mimeType);
    }
    for (const QString& folder : dataFolders_) {
        const QString cache = folder + QStringLiteral("/applications/mimeinfo.cache");
        ids += DesktopIds(cache, QStringLiteral("MIME Cache"), mimeType);
    }

    // A listed id may belong to an application that is not installed or whose program is gone; it
    // gives the empty text and the next id is tried.
    for (const QString& id : ids) {
        const QString program = ProgramOfEntry(id);
        if (!program.isEmpty())
            return program;
    }
    return {};
}

QString MimeDefaultAssociations::ProgramOfEntry(const QString& desktopId) const
{
    for (const QString& folder : dataFolders_) {
        const QString path = folder + QStringLiteral("/applications/") + desktopId;
        if (!QFileInfo::exists(path))
            continue;
        const QHash<QString, QString> entry = ReadIni(path).value(QStringLiteral("Desktop Entry"));
        // The first folder that has the entry decides. A hidden entry there ends the lookup, so it
        // masks an entry with the same id in a later folder.
        if (entry.value(QStringLiteral("Hidden")) == QLatin1String("true"))
            return {};
        return ResolveProgram(FirstWord(entry.value(QStringLiteral("Exec"))));
    }
    return {};
}

QString FakeFileAssociations::ProgramFor(const QString& document) const
{
    // Recorded before the file is checked, so questions about missing documents count too. The
    // suffix is the part after the last dot, lower-cased to match the stored keys: "A.TXT" looks
    // up "txt".
    asked.append(document);
    const QFileInfo info(ToSlashes(document));
    return info.isFile() ? programs_.value(info.suffix().toLower()) : QString();
}

} // namespace winsvc
